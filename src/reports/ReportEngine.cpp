#include "reports/ReportEngine.h"

#include "platform/db/Database.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <sqlite3.h>

namespace reports
{

int ReportTable::dataRows() const
{
    int n = 0;
    for (const ReportRow &r : rows)
        n += r.kind == RowKind::Data ? 1 : 0;
    return n;
}

QVariantList bindValues(const FilterValues &f)
{
    const LoginState &s = loginState();
    auto iso = [](const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
    return {iso(f.from),
            iso(f.to),
            f.kind,
            f.warehouse,
            f.partner,
            f.goods,
            f.employee,
            f.account,
            f.alarm,
            f.ledgerGoods,
            int(s.QuantityDecimals),
            int(s.AmountDecimals),
            f.article,
            f.sourceWarehouse,
            f.destWarehouse,
            f.partnerKind};
}

int decimalsOf(const ReportDef &def, const QString &key)
{
    if (def.amountKeys.contains(key))
        return loginState().AmountDecimals;
    if (def.quantityKeys.contains(key))
        return loginState().QuantityDecimals;
    return -1;
}

QString formatNumber(double value, int decimals)
{
    // fmt::number's text without its detours: the value rounded half away
    // from zero as a whole number of the last decimal (the same nudge
    // against binary error), then its digits with the point and the
    // thousands commas put in. A report formats every number of every row.
    static const double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals < 0 || decimals > 8 || !std::isfinite(value))
        return fmt::number(value, decimals);
    const double scaled = value * scales[decimals];
    const double nudged = scaled + (scaled >= 0 ? 1e-9 : -1e-9) * std::max(1.0, std::fabs(scaled) * 1e-6);
    const double whole = std::round(nudged);
    if (std::fabs(whole) > 9.0e15)
        return fmt::number(value, decimals);
    long long units = std::llabs(static_cast<long long>(whole));
    char digits[32];
    int n = 0;
    do {
        digits[n++] = char('0' + units % 10);
        units /= 10;
    } while (units > 0 || n <= decimals);
    // digits holds the number backwards, at least decimals + 1 of them.
    char out[48];
    int o = 0;
    if (whole < 0)
        out[o++] = '-';
    const int intDigits = n - decimals;
    for (int i = 0; i < intDigits; ++i) {
        out[o++] = digits[n - 1 - i];
        const int left = intDigits - i - 1;
        if (left > 0 && left % 3 == 0)
            out[o++] = ',';
    }
    out[o++] = '.';
    for (int i = decimals - 1; i >= 0; --i)
        out[o++] = digits[i];
    return QString::fromLatin1(out, o);
}

double readNumber(const QString &text)
{
    char buf[64];
    int n = 0;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c.isSpace())
            continue;
        if (n >= int(sizeof buf) - 1 || c.unicode() > 127)
            return fmt::parse(text);
        buf[n++] = char(c.unicode());
    }
    buf[n] = 0;
    return n ? std::strtod(buf, nullptr) : 0.0;
}

QString formatCell(const ReportDef &def, const QString &key, double value)
{
    const int d = decimalsOf(def, key);
    return formatNumber(value, d < 0 ? loginState().AmountDecimals : d);
}

namespace
{

// The text of a stored value as the report shows it: numbers of quantity
// and amount columns with their decimals, everything else as stored.
QString shownText(const db::Recordset &rs, int col, int decimals)
{
    switch (rs.typeAt(col)) {
    case 0:
        return QString();
    case 1:
        if (decimals < 0)
            return QString::number(rs.integerAt(col));
        return formatNumber(double(rs.integerAt(col)), decimals);
    case 2:
        if (decimals < 0)
            return QString::number(rs.numberAt(col), 'g', 15);
        return formatNumber(rs.numberAt(col), decimals);
    default: {
        const QString t = rs.textAt(col);
        if (decimals < 0)
            return t;
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? formatNumber(v, decimals) : QString();
    }
    }
}

// A made text that came out empty: not null, so it is not made again.
const QString &madeEmpty()
{
    static const QString empty = QStringLiteral("");
    return empty;
}

} // namespace

struct ReportValues {
    mutable db::Recordset rs; // its cursor moves as texts are made
    int cols = 0;
    std::vector<int> decimals;  // per column, -1 for text
    std::vector<int> mergeCols; // per merge, the column of its group id or -1

    const db::Recordset &at(int row) const
    {
        rs.setAbsolutePosition(row + 1);
        return rs;
    }
    QString text(int row, int col) const
    {
        return col < 0 ? QString() : shownText(at(row), col, decimals[size_t(col)]);
    }
};

ReportCells::ReportCells(std::shared_ptr<const ReportValues> values, int row, bool mergeIds)
    : values_(std::move(values)), row_(row), mergeIds_(mergeIds)
{
}

size_t ReportCells::size() const
{
    if (!values_)
        return text_.size();
    return mergeIds_ ? values_->mergeCols.size() : size_t(values_->cols);
}

const QString &ReportCells::operator[](size_t k) const
{
    if (!values_)
        return text_[k];
    if (text_.empty())
        text_.resize(size());
    QString &t = text_[k];
    if (t.isNull()) {
        QString made = textOf(k);
        t = made.isNull() ? madeEmpty() : std::move(made);
    }
    return t;
}

QString &ReportCells::operator[](size_t k)
{
    settle();
    return text_[k];
}

void ReportCells::resize(size_t n, const QString &fill)
{
    settle();
    text_.resize(n, fill);
}

void ReportCells::reserve(size_t n)
{
    settle();
    text_.reserve(n);
}

void ReportCells::push_back(QString text)
{
    settle();
    text_.push_back(std::move(text));
}

QString ReportCells::textOf(size_t k) const
{
    if (!values_ || (!text_.empty() && !text_[k].isNull()))
        return text_[k];
    return values_->text(row_, mergeIds_ ? values_->mergeCols[k] : int(k));
}

double ReportCells::shownNumber(size_t k) const
{
    static const double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (values_ && !mergeIds_ && (text_.empty() || text_[k].isNull())) {
        const int col = int(k);
        const int d = values_->decimals[k];
        const db::Recordset &rs = values_->at(row_);
        const int type = rs.typeAt(col);
        if (type == 0)
            return 0;
        if ((type == 1 || type == 2) && d >= 0 && d <= 8) {
            // What formatNumber shows, read back: the value rounded as it
            // rounds, as a whole number of the last decimal over its scale.
            const double value = rs.numberAt(col);
            const double scaled = value * scales[d];
            const double nudged = scaled + (scaled >= 0 ? 1e-9 : -1e-9) * std::max(1.0, std::fabs(scaled) * 1e-6);
            const double whole = std::round(nudged);
            if (std::isfinite(value) && std::fabs(whole) <= 9.0e15)
                return (whole == 0 ? 0.0 : whole) / scales[d];
        }
    }
    return readNumber(textOf(k));
}

bool ReportCells::sameText(size_t k, const ReportCells &other) const
{
    const bool stored = values_ && !mergeIds_ && (text_.empty() || text_[k].isNull());
    const bool otherStored = other.values_ && !other.mergeIds_ && (other.text_.empty() || other.text_[k].isNull());
    if (stored && otherStored && values_ == other.values_) {
        // Whole numbers (the ids reports group by) compare by value.
        const db::Recordset &rs = values_->at(row_);
        const int col = int(k);
        if (rs.typeAt(col) == 1 && values_->decimals[k] < 0) {
            const qint64 a = rs.integerAt(col);
            const db::Recordset &o = values_->at(other.row_);
            if (o.typeAt(col) == 1)
                return a == o.integerAt(col);
        }
    }
    return textOf(k) == other.textOf(k);
}

void ReportCells::settle()
{
    if (!values_)
        return;
    const size_t n = size();
    if (text_.empty())
        text_.resize(n);
    for (size_t k = 0; k < n; ++k)
        std::as_const(*this)[k];
    values_.reset();
}

namespace
{

ReportRow totalRow(const ReportDef &def, const ReportTable &t, RowKind kind, const QString &label,
                   const std::vector<double> &sums, const std::vector<int> &sumCols)
{
    ReportRow row;
    row.kind = kind;
    row.cells.resize(size_t(t.keys.size()));
    row.merge.resize(def.merges.size(), QStringLiteral("#") + QString::number(int(kind)));
    const int label_ = t.keyIndex(def.totals.labelKey);
    if (label_ >= 0)
        row.cells[size_t(label_)] = label;
    for (size_t i = 0; i < sumCols.size(); ++i)
        if (sumCols[i] >= 0)
            row.cells[size_t(sumCols[i])] = formatCell(def, t.keys[sumCols[i]], sums[i]);
    for (const auto &[from, to] : def.totals.copies) {
        const int f = t.keyIndex(from), c = t.keyIndex(to);
        if (f >= 0 && c >= 0)
            row.cells[size_t(c)] = row.cells[size_t(f)];
    }
    return row;
}

} // namespace

void addTotals(const ReportDef &def, ReportTable &t)
{
    const TotalsSpec &spec = def.totals;
    if (t.dataRows() == 0 && !(spec.total && spec.totalWhenEmpty))
        return;
    std::vector<int> carryCols;
    for (const QString &k : spec.carryKeys)
        carryCols.push_back(t.keyIndex(k));
    size_t groupStart = 0; // the group's first row in out
    std::vector<int> sumCols;
    for (const QString &k : spec.sumKeys)
        sumCols.push_back(t.keyIndex(k));
    std::vector<double> groupSums(sumCols.size(), 0.0), allSums(sumCols.size(), 0.0);
    const int groupCol = spec.groupField.isEmpty() ? -1 : t.keyIndex(spec.groupField);

    std::vector<ReportRow> out;
    out.reserve(t.rows.size() + t.rows.size() / 4 + 2);
    bool inGroup = false;
    ReportCells group; // the cells of the group's first row
    auto closeGroup = [&] {
        if (!inGroup)
            return;
        ReportRow sub = totalRow(def, t, RowKind::Subtotal, spec.subtotalLabel, groupSums, sumCols);
        for (int c : carryCols)
            if (c >= 0)
                sub.cells[size_t(c)] = std::as_const(out[groupStart].cells)[size_t(c)];
        // A carried name merges with its group's cells above it.
        for (size_t m = 0; m < def.merges.size(); ++m)
            if (spec.carryKeys.contains(def.merges[m].key) && m < out[groupStart].merge.size())
                sub.merge[m] = std::as_const(out[groupStart].merge)[m];
        out.push_back(std::move(sub));
        std::fill(groupSums.begin(), groupSums.end(), 0.0);
        inGroup = false;
    };
    size_t firstClosing = t.rows.size();
    for (size_t r = 0; r < t.rows.size(); ++r) {
        ReportRow &row = t.rows[r];
        if ((row.kind == RowKind::Caption || row.kind == RowKind::Blank || row.kind == RowKind::Subtotal) &&
            firstClosing == t.rows.size()) {
            // The statement's own section rows, and sub-totals a report's
            // hook wrote, stay where they stand.
            closeGroup();
            out.push_back(std::move(row));
            continue;
        }
        if (row.kind != RowKind::Data) {
            firstClosing = std::min(firstClosing, r);
            continue;
        }
        // Read only: a row's texts are made when shown, not here.
        const ReportCells &cells = row.cells;
        if (groupCol >= 0 && (!inGroup || !cells.sameText(size_t(groupCol), group))) {
            closeGroup();
            group = cells;
            inGroup = true;
            groupStart = out.size();
        }
        for (size_t i = 0; i < sumCols.size(); ++i) {
            if (sumCols[i] < 0)
                continue;
            // The value as shown: the screen adds up by hand.
            const double v = cells.shownNumber(size_t(sumCols[i]));
            groupSums[i] += v;
            allSums[i] += v;
        }
        out.push_back(std::move(row));
    }
    if (groupCol >= 0)
        closeGroup();
    if (spec.total) {
        if (spec.blankBeforeTotal) {
            ReportRow blank;
            blank.kind = RowKind::Blank;
            blank.cells.resize(size_t(t.keys.size()));
            blank.merge.resize(def.merges.size(), QStringLiteral("#blank"));
            out.push_back(std::move(blank));
        }
        ReportRow total = totalRow(def, t, RowKind::Total, spec.totalLabel, allSums, sumCols);
        if (!spec.totalLabelKey.isEmpty()) {
            const int from = t.keyIndex(spec.labelKey), to = t.keyIndex(spec.totalLabelKey);
            if (from >= 0 && to >= 0 && from != to) {
                total.cells[size_t(to)] = total.cells[size_t(from)];
                total.cells[size_t(from)].clear();
            }
        }
        if (!spec.totalSumKeys.isEmpty())
            for (size_t i = 0; i < sumCols.size(); ++i)
                if (sumCols[i] >= 0 && !spec.totalSumKeys.contains(spec.sumKeys[int(i)]))
                    total.cells[size_t(sumCols[i])].clear();
        out.push_back(std::move(total));
    }
    for (size_t r = firstClosing; r < t.rows.size(); ++r)
        if (t.rows[r].kind != RowKind::Data)
            out.push_back(std::move(t.rows[r]));
    t.rows = std::move(out);
}

ReportResult runReport(const ReportDef &def, const FilterValues &filters)
{
    ReportResult res;
    try {
        db::ConnectionPtr conn = glmk::OpenData();
        db::Statement st(*conn, def.sql);
        const QVariantList values = bindValues(filters);
        const int count = sqlite3_bind_parameter_count(st.handle());
        for (int i = 1; i <= count && i <= values.size(); ++i)
            st.bind(i, values[i - 1]);

        const int cols = st.columnCount();
        std::vector<int> decimals(size_t(cols), -1);
        for (int c = 0; c < cols; ++c) {
            res.table.keys.append(st.columnName(c));
            decimals[size_t(c)] = decimalsOf(def, res.table.keys.last());
        }
        std::vector<int> mergeCols;
        for (const MergeSpec &m : def.merges)
            mergeCols.push_back(m.groupField.isEmpty() ? -1 : res.table.keyIndex(m.groupField));

        // The rows keep the values; a text is made when it is first read.
        auto stored = std::make_shared<ReportValues>();
        stored->cols = cols;
        stored->decimals = std::move(decimals);
        stored->mergeCols = std::move(mergeCols);
        stored->rs = db::Recordset::fromStatement(st, nullptr);
        const int n = stored->rs.recordCount();
        res.table.rows.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            res.table.rows[size_t(i)].cells = ReportCells(stored, i, false);
            res.table.rows[size_t(i)].merge = ReportCells(stored, i, true);
        }
        // A statement names its caption and blank rows in `_row`.
        const int rowKindCol = int(res.table.keys.indexOf(QStringLiteral("_row")));
        for (int i = 0; rowKindCol >= 0 && i < n; ++i) {
            const db::Recordset &rs = stored->at(i);
            if (rs.typeAt(rowKindCol) != 3)
                continue;
            const QString k = rs.textAt(rowKindCol);
            res.table.rows[size_t(i)].kind = k == QLatin1String("caption") ? RowKind::Caption
                                             : k == QLatin1String("blank") ? RowKind::Blank
                                                                           : RowKind::Data;
        }
    } catch (const std::exception &e) {
        res.error = QString::fromUtf8(e.what());
        res.table.rows.clear();
        return res;
    }
    if (def.hook && !def.hook(def, filters, res.table, &res.error)) {
        res.table.rows.clear();
        return res;
    }
    addTotals(def, res.table);
    res.ok = true;
    return res;
}

QDate defaultFrom()
{
    const QDate d = loginState().BusinessDate;
    return QDate(d.year(), d.month(), 1);
}

QDate defaultTo()
{
    return loginState().BusinessDate;
}

} // namespace reports
