#include "reports/ReportEngine.h"
#include "reports/StoredAmounts.h"

#include "platform/core/SystemDate.h"
#include "platform/db/Database.h"
#include "shared/DayRange.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/ReadAhead.h"

#include <cmath>
#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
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
            f.partnerKind,
            glmk::DayRangeEnd(f.to),
            int(f.firstFill)};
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
        // No number this program writes is that long or holds such a character.
        if (n >= int(sizeof buf) - 1 || c.unicode() > 127)
            return 0.0;
        buf[n++] = char(c.unicode());
    }
    buf[n] = 0;
    return n ? std::strtod(buf, nullptr) : 0.0;
}

// A number of the column `key` is shown with the column's decimals, any
// other column's with the amounts'.
static int shownDecimals(const ReportDef &def, const QString &key)
{
    const int d = decimalsOf(def, key);
    return d < 0 ? loginState().AmountDecimals : d;
}

QString formatCell(const ReportDef &def, const QString &key, double value)
{
    return formatNumber(value, shownDecimals(def, key));
}

// A sub-total's or total's sum of the column `key`: with the column's
// decimals, or the amounts' where the report says so.
static int sumDecimals(const ReportDef &def, const QString &key)
{
    return def.totals.sumsInAmountDecimals ? loginState().AmountDecimals : shownDecimals(def, key);
}

namespace kept
{

// The memory the columns of one statement's rows keep their values in:
// parts of large blocks, which a long read finds made and touched ahead on
// a thread of their own (a fresh page costs a fault as it is first
// written: a read into fresh memory paid one every 4 KB), given back for
// the next read when the rows go. A part larger than a block is its own.
class Arena
{
public:
    Arena() = default;
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;
    ~Arena()
    {
        for (void *b : blocks_)
            db::Recordset::giveLargeBlock(b);
    }

    void *take(size_t bytes)
    {
        bytes = (bytes + 15) & ~size_t(15);
        if (bytes > kBlock) {
            own_.emplace_back(new char[bytes]);
            return own_.back().get();
        }
        if (bytes > left_) {
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back(db::Recordset::takeLargeBlock());
            next_ = static_cast<char *>(blocks_.back());
            left_ = kBlock;
        }
        void *at = next_;
        next_ += bytes;
        left_ -= bytes;
        return at;
    }

private:
    static constexpr size_t kBlock = db::Recordset::kLargeBlockBytes;
    std::vector<void *> blocks_;
    std::vector<std::unique_ptr<char[]>> own_;
    char *next_ = nullptr;
    size_t left_ = 0; // of the last block
};

// Values in pieces of a fixed size, each taken as it is needed: a long
// column grows without being copied into ever larger arrays, which would
// leave the arrays it grew out of behind.
template <typename T>
class Pieces
{
public:
    // Inline: it runs for every value of a long read.
    [[gnu::always_inline]] void push_back(T v, Arena &arena)
    {
        if (next_ == end_) [[unlikely]]
            nextPiece(arena);
        *next_++ = v;
        ++size_;
    }
    T operator[](size_t i) const { return pieces_[i / kPiece][i % kPiece]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear()
    {
        pieces_.clear();
        size_ = 0;
        next_ = end_ = nullptr;
    }

private:
    [[gnu::noinline]] void nextPiece(Arena &arena)
    {
        pieces_.push_back(static_cast<T *>(arena.take(kPiece * sizeof(T))));
        next_ = pieces_.back();
        end_ = next_ + kPiece;
    }
    static constexpr size_t kPiece = 16384;
    std::vector<T *> pieces_; // in the arena of the column's rows
    size_t size_ = 0;
    T *next_ = nullptr, *end_ = nullptr; // the free part of the last piece
};

// One column of a statement's rows, kept as small as its values allow:
// a whole number that fits 32 bits, or a text (where its bytes are kept),
// takes 4 bytes a row until a column holds a real number or a larger whole
// one, then 8; a type per row only once the column mixes types (nulls
// included). A long summary keeps half a million rows of them.
class Column
{
public:
    explicit Column(Arena &arena) : arena_(&arena) {}

    // Inline into the read's loop: it runs for every value of a long read,
    // the common case (a column of one type, a value of a known type) first.
    [[gnu::always_inline]] void add(sqlite3_value *v)
    {
        const int t = sqlite3_value_type(v);
        const quint8 type = t >= SQLITE_INTEGER && t <= SQLITE_BLOB ? quint8(t) : 0;
        static_assert(SQLITE_INTEGER == 1 && SQLITE_FLOAT == 2 && SQLITE_TEXT == 3 && SQLITE_BLOB == 4);
        if (rows_ == 0)
            pure_ = type;
        if (type != pure_ || !types_.empty()) [[unlikely]]
            addType(type);
        Kept &newest = above_[newest_ ^= 1];
        switch (type) {
        case 1: {
            const qint64 i = sqlite3_value_int64(v);
            if (!wide_ && (i < INT32_MIN || i > INT32_MAX)) [[unlikely]]
                widen();
            push(wide_ ? quint64(i) : quint64(quint32(qint32(i))));
            newest.type = 0;
            break;
        }
        case 2: {
            if (!wide_) [[unlikely]]
                widen();
            const double d = sqlite3_value_double(v);
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            push(bits);
            newest.type = 0;
            break;
        }
        case 3:
        case 4: {
            // sqlite3_value_text first: the bytes counted are the text's.
            const char *p = type == 3 ? reinterpret_cast<const char *>(sqlite3_value_text(v))
                                      : static_cast<const char *>(sqlite3_value_blob(v));
            const quint32 n = quint32(sqlite3_value_bytes(v));
            const Kept k = keep(type, p, n);
            push(k.at);
            newest = k;
            break;
        }
        default:
            push(0);
            newest.type = 0;
        }
        ++rows_;
    }

    int type(size_t row) const { return types_.empty() ? pure_ : types_[row]; }
    qint64 integer(size_t row) const { return wide_ ? qint64(wideValues_[row]) : qint64(qint32(narrow_[row])); }
    double real(size_t row) const
    {
        const quint64 bits = wideValues_[row];
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QByteArrayView bytes(size_t row) const { return bytesAt(wide_ ? wideValues_[row] : narrow_[row]); }

private:
    // Texts go into blocks of kBlock bytes (parts of the arena), each as its
    // length and its bytes, a long one into a block of its own; a text is
    // found at its block's number times kBlock plus its place in the block.
    static constexpr size_t kBlock = 256 * 1024;

    QByteArrayView bytesAt(quint64 at) const
    {
        const char *p = blocks_[size_t(at / kBlock)] + at % kBlock;
        quint32 n = 0;
        std::memcpy(&n, p, sizeof n);
        return QByteArrayView(p + sizeof n, qsizetype(n));
    }
    [[gnu::always_inline]] void push(quint64 payload)
    {
        if (wide_)
            wideValues_.push_back(payload, *arena_);
        else
            narrow_.push_back(quint32(payload), *arena_);
    }
    // The rows' type, once they mix types: every row's from now on.
    [[gnu::noinline]] void addType(quint8 type)
    {
        if (types_.empty())
            for (size_t r = 0; r < rows_; ++r)
                types_.push_back(pure_, *arena_);
        types_.push_back(type, *arena_);
    }
    [[gnu::noinline]] void widen()
    {
        for (size_t r = 0; r < narrow_.size(); ++r)
            wideValues_.push_back(type(r) == 1 ? quint64(qint64(qint32(narrow_[r]))) : quint64(narrow_[r]), *arena_);
        narrow_.clear();
        wide_ = true;
    }
    // A text or blob kept: where it is (its block's number times kBlock
    // plus its place there) and its bytes; type 0 for any other value.
    struct Kept {
        quint8 type = 0;
        quint32 n = 0;
        const char *bytes = nullptr;
        quint64 at = 0;
    };

    // Where the bytes are: those of the text a row or two above when equal
    // (a name down its group, a goods name on its two rows).
    [[gnu::always_inline]] Kept keep(quint8 type, const char *p, quint32 n)
    {
        for (const Kept &above : above_)
            if (above.type == type && above.n == n && (n == 0 || std::memcmp(above.bytes, p, n) == 0))
                return above;
        const size_t need = sizeof n + n;
        if (blocks_.empty() || used_ + need > kBlock) {
            blocks_.push_back(static_cast<char *>(arena_->take(std::max(need, kBlock))));
            used_ = 0;
        }
        const quint64 at = quint64(blocks_.size() - 1) * kBlock + used_;
        if (!wide_ && at > UINT32_MAX)
            widen();
        char *to = blocks_.back() + used_;
        std::memcpy(to, &n, sizeof n);
        if (n)
            std::memcpy(to + sizeof n, p, n);
        // A long text fills its block.
        used_ = need > kBlock ? kBlock : used_ + need;
        return Kept{type, n, to + sizeof n, at};
    }

    size_t rows_ = 0;
    quint8 pure_ = 0; // the type of every row while types_ is empty
    Pieces<quint8> types_;
    bool wide_ = false;
    Pieces<quint32> narrow_;
    Pieces<quint64> wideValues_;
    Arena *arena_;
    std::vector<char *> blocks_; // in the arena
    size_t used_ = 0; // of the last block
    Kept above_[2];   // the values of the last row and the one before
    unsigned newest_ = 0; // which of them is the last row's
};

// The rows of a statement, column by column.
class Rows
{
public:
    void read(db::Statement &st)
    {
        sqlite3_stmt *h = st.handle();
        arena_ = std::make_unique<Arena>();
        columns_.clear();
        columns_.reserve(size_t(sqlite3_column_count(h)));
        for (int c = 0; c < sqlite3_column_count(h); ++c)
            columns_.emplace_back(*arena_);
        while (st.step()) {
            // One call finds the column's value; the connection is this
            // thread's alone.
            for (size_t c = 0; c < columns_.size(); ++c)
                columns_[c].add(sqlite3_column_value(h, int(c)));
            ++rows_;
        }
    }
    int count() const { return int(rows_); }
    int cols() const { return int(columns_.size()); }
    const Column &column(int col) const { return columns_[size_t(col)]; }

private:
    std::unique_ptr<Arena> arena_; // what the columns keep their values in
    std::vector<Column> columns_;
    size_t rows_ = 0;
};

// A row of Rows, read as a snapshot's current row is: storage class 0 null,
// 1 integer, 2 real, 3 text, 4 blob; a column out of range reads as null.
class Row
{
public:
    Row(const Rows &rows, int row) : rows_(rows), row_(size_t(row)) {}

    int typeAt(int col) const
    {
        return col < 0 || col >= rows_.cols() || row_ >= size_t(rows_.count()) ? 0 : rows_.column(col).type(row_);
    }
    QByteArrayView bytesAt(int col) const
    {
        return typeAt(col) == 3 ? rows_.column(col).bytes(row_) : QByteArrayView();
    }
    QString textAt(int col) const
    {
        switch (typeAt(col)) {
        case 1:
            return QString::number(rows_.column(col).integer(row_));
        case 2:
            return QString::number(rows_.column(col).real(row_), 'g', 15);
        case 3:
        case 4:
            return QString::fromUtf8(rows_.column(col).bytes(row_));
        default:
            return {};
        }
    }
    double numberAt(int col) const
    {
        switch (typeAt(col)) {
        case 1:
            return double(rows_.column(col).integer(row_));
        case 2:
            return rows_.column(col).real(row_);
        case 3:
            return textAt(col).toDouble();
        case 4:
            return rows_.column(col).bytes(row_).toByteArray().toDouble();
        default:
            return 0;
        }
    }
    qint64 integerAt(int col) const
    {
        switch (typeAt(col)) {
        case 1:
            return rows_.column(col).integer(row_);
        case 2:
            return qint64(rows_.column(col).real(row_));
        case 3:
            return textAt(col).toLongLong();
        case 4:
            return rows_.column(col).bytes(row_).toByteArray().toLongLong();
        default:
            return 0;
        }
    }

private:
    const Rows &rows_;
    size_t row_;
};

} // namespace kept

namespace
{

// The text of a stored value as the report shows it: numbers of quantity
// and amount columns with their decimals, everything else as stored.
QString shownText(const kept::Row &rs, int col, int decimals)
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

// The date a stored text begins with (an ISO date, maybe with its time).
QDate storedDateOf(const kept::Row &rs, int col)
{
    if (rs.typeAt(col) != 3)
        return QDate();
    const QByteArrayView b = rs.bytesAt(col);
    return QDate::fromString(QString::fromLatin1(b.first(std::min<qsizetype>(b.size(), 10))), Qt::ISODate);
}

// A made text that came out empty: not null, so it is not made again.
const QString &madeEmpty()
{
    static const QString empty = QStringLiteral("");
    return empty;
}

} // namespace

struct ReportValues {
    kept::Rows rs;
    int cols = 0;
    std::vector<int> decimals;  // per column, -1 for text
    std::vector<int> mergeCols; // per merge, the column of its group id or -1
    std::vector<char> shortDates; // per column, whether it shows its dates in the short form
    std::vector<char> dates;      // per column, whether it shows stored dates (in either form)

    kept::Row at(int row) const { return kept::Row(rs, row); }
    QString text(int row, int col) const
    {
        if (col < 0)
            return QString();
        if (shortDates[size_t(col)])
            if (const QDate d = storedDateOf(at(row), col); d.isValid())
                return jxc::systemdate::shortText(d);
        return shownText(at(row), col, decimals[size_t(col)]);
    }
};

int ReportTable::statementRows() const
{
    return values ? values->rs.count() : 0;
}

ReportCells::ReportCells(const ReportValues *values, int row, bool mergeIds)
    : values_(values), row_(row), mergeIds_(mergeIds)
{
}

ReportCells::ReportCells(const ReportCells &other)
    : text_(other.text_ ? std::make_unique<std::vector<QString>>(*other.text_) : nullptr), values_(other.values_),
      row_(other.row_), mergeIds_(other.mergeIds_)
{
}

ReportCells &ReportCells::operator=(const ReportCells &other)
{
    if (this != &other)
        *this = ReportCells(other);
    return *this;
}

std::vector<QString> &ReportCells::texts() const
{
    if (!text_)
        text_ = std::make_unique<std::vector<QString>>(values_ ? size() : 0);
    return *text_;
}

bool ReportCells::stored(size_t k) const
{
    return values_ && (!text_ || (*text_)[k].isNull());
}

size_t ReportCells::size() const
{
    if (!values_)
        return text_ ? text_->size() : 0;
    return mergeIds_ ? values_->mergeCols.size() : size_t(values_->cols);
}

const QString &ReportCells::operator[](size_t k) const
{
    QString &t = texts()[k];
    if (values_ && t.isNull()) {
        QString made = textOf(k);
        t = made.isNull() ? madeEmpty() : std::move(made);
    }
    return t;
}

QString &ReportCells::operator[](size_t k)
{
    settle();
    return texts()[k];
}

void ReportCells::resize(size_t n, const QString &fill)
{
    settle();
    texts().resize(n, fill);
}

void ReportCells::reserve(size_t n)
{
    settle();
    texts().reserve(n);
}

void ReportCells::push_back(QString text)
{
    settle();
    texts().push_back(std::move(text));
}

QString ReportCells::textOf(size_t k) const
{
    if (!stored(k))
        return text_ ? (*text_)[k] : QString();
    return values_->text(row_, mergeIds_ ? values_->mergeCols[k] : int(k));
}

double ReportCells::storedNumber(size_t k) const
{
    if (!mergeIds_ && stored(k)) {
        const int col = int(k);
        const kept::Row rs = values_->at(row_);
        const int type = rs.typeAt(col);
        if (type == 0)
            return 0;
        if (type == 1 || type == 2)
            return rs.numberAt(col);
    }
    return readNumber(textOf(k));
}

std::optional<double> ReportCells::storedFigure(size_t k) const
{
    if (mergeIds_ || !values_ || k >= size_t(values_->cols))
        return std::nullopt;
    const kept::Row rs = values_->at(row_);
    const int type = rs.typeAt(int(k));
    if (type != 1 && type != 2)
        return std::nullopt;
    // A text made by a read still shows the number; one written does not.
    if (!stored(k) && (*text_)[k] != values_->text(row_, int(k)))
        return std::nullopt;
    return rs.numberAt(int(k));
}

std::optional<double> ReportRow::figure(size_t k) const
{
    for (const Sum &s : sums)
        if (s.col == k)
            return cells.textOf(k) == s.shown ? std::optional(s.value) : std::nullopt;
    return cells.storedFigure(k);
}

int ReportCells::valueCol(size_t k) const
{
    return mergeIds_ ? values_->mergeCols[k] : int(k);
}

bool ReportCells::sameText(size_t k, const ReportCells &other) const
{
    if (mergeIds_ == other.mergeIds_ && values_ && values_ == other.values_ && stored(k) && other.stored(k)) {
        const int col = valueCol(k);
        if (col < 0)
            return true;
        // Whole numbers (the ids reports group by) compare by value, texts
        // shown as they are by their bytes; the cursor moves between the
        // rows, the bytes stay where the snapshot keeps them.
        const bool plain = values_->decimals[size_t(col)] < 0;
        const kept::Row rs = values_->at(row_);
        const int type = rs.typeAt(col);
        if (plain && type == 1) {
            const qint64 a = rs.integerAt(col);
            const kept::Row o = values_->at(other.row_);
            if (o.typeAt(col) == 1)
                return a == o.integerAt(col);
        } else if (plain && type == 3) {
            const kept::Row o = values_->at(other.row_);
            // A date shown in the short form is the same day whatever time
            // its stored text carries.
            if (values_->shortDates[size_t(col)] && o.typeAt(col) == 3)
                if (const QDate a = storedDateOf(rs, col), b = storedDateOf(o, col); a.isValid() && b.isValid())
                    return a == b;
            const QByteArrayView a = rs.bytesAt(col);
            if (o.typeAt(col) == 3)
                return a == o.bytesAt(col);
        } else if (type == 0) {
            if (values_->at(other.row_).typeAt(col) == 0)
                return true;
        }
    }
    return textOf(k) == other.textOf(k);
}

bool ReportCells::shownEmpty(size_t k) const
{
    if (stored(k)) {
        const int col = valueCol(k);
        if (col < 0)
            return true;
        const kept::Row rs = values_->at(row_);
        switch (rs.typeAt(col)) {
        case 0:
            return true;
        case 1:
        case 2:
            if (values_->decimals[size_t(col)] < 0)
                return false;
            break;
        case 3:
            if (values_->decimals[size_t(col)] < 0)
                return rs.bytesAt(col).isEmpty();
            break;
        default:
            break;
        }
    }
    return textOf(k).isEmpty();
}

std::optional<QDate> ReportCells::storedDate(size_t k) const
{
    if (mergeIds_ || !values_ || k >= size_t(values_->cols) || !values_->dates[k])
        return std::nullopt;
    // A text made by a read still shows the date; one written does not.
    if (!stored(k) && (*text_)[k] != values_->text(row_, int(k)))
        return std::nullopt;
    const QDate d = storedDateOf(values_->at(row_), int(k));
    return d.isValid() ? std::optional(d) : std::nullopt;
}

void ReportCells::settle()
{
    if (!values_)
        return;
    const size_t n = size();
    for (size_t k = 0; k < n; ++k)
        std::as_const(*this)[k];
    values_ = nullptr;
}

namespace
{

// What a sub-total or total row merges within: its own kind, never a group.
QString totalsMergeId(RowKind kind)
{
    return QStringLiteral("#") + QString::number(int(kind));
}

// The sub-total or total rows of one report, alike but for their sums: the
// row with its label and merge ids is made once and copied for each group
// (a report of many small groups adds a row per group).
class TotalRows
{
public:
    TotalRows(const ReportDef &def, const ReportTable &t, RowKind kind, const QString &label,
              const std::vector<int> &sumCols)
        : sumCols_(sumCols)
    {
        row_.kind = kind;
        row_.cells.resize(size_t(t.keys.size()));
        row_.merge.resize(def.merges.size(), totalsMergeId(kind));
        const int labelCol = t.keyIndex(def.totals.labelKey);
        if (labelCol >= 0)
            row_.cells[size_t(labelCol)] = label;
        for (int c : sumCols_)
            decimals_.push_back(c >= 0 ? sumDecimals(def, t.keys[c]) : loginState().AmountDecimals);
        for (const auto &[from, to] : def.totals.copies) {
            const int f = t.keyIndex(from), c = t.keyIndex(to);
            if (f >= 0 && c >= 0)
                copies_.emplace_back(size_t(f), size_t(c));
        }
    }

    ReportRow make(const std::vector<double> &sums) const
    {
        ReportRow row = row_;
        for (size_t i = 0; i < sumCols_.size(); ++i)
            if (sumCols_[i] >= 0) {
                const size_t c = size_t(sumCols_[i]);
                row.cells[c] = formatNumber(sums[i], decimals_[i]);
                row.sums.push_back({c, sums[i], row.cells[c]});
            }
        for (const auto &[from, to] : copies_) {
            row.cells[to] = row.cells[from];
            for (size_t i = 0, n = row.sums.size(); i < n; ++i)
                if (row.sums[i].col == from)
                    row.sums.push_back({to, row.sums[i].value, row.sums[i].shown});
        }
        return row;
    }

private:
    ReportRow row_;
    std::vector<int> sumCols_;
    std::vector<int> decimals_;
    std::vector<std::pair<size_t, size_t>> copies_;
};

} // namespace

void addTotals(const ReportDef &def, ReportTable &t, bool totalAlone, bool withTotal,
               const std::vector<double> *totalSums)
{
    const TotalsSpec &spec = def.totals;
    const bool total = spec.total && withTotal;
    // A group the statement found without rows of its own (a partner with
    // only an opening balance in the range) stands as its sub-total alone.
    const bool groupsFound = std::any_of(t.rows.begin(), t.rows.end(),
                                         [](const ReportRow &r) { return r.kind == RowKind::Subtotal; });
    if (t.dataRows() == 0 && !groupsFound && !(total && (spec.totalWhenEmpty || totalAlone)))
        return;
    std::vector<int> carryCols;
    for (const QString &k : spec.carryKeys)
        carryCols.push_back(t.keyIndex(k));
    std::vector<int> sumCols;
    for (const QString &k : spec.sumKeys)
        sumCols.push_back(t.keyIndex(k));
    // Each sum adds the values as the statement gave them (the amounts the
    // documents stored) exactly, and is rounded once, as it is shown.
    std::vector<fmt::Sum> groupSums, allSums;
    for (int c : sumCols) {
        const int d = c >= 0 ? sumDecimals(def, t.keys[c]) : loginState().AmountDecimals;
        groupSums.push_back(fmt::Sum::atFigures(d));
    }
    allSums = groupSums;
    const std::vector<fmt::Sum> noSums = groupSums;
    auto values = [](const std::vector<fmt::Sum> &sums) {
        std::vector<double> v;
        for (const fmt::Sum &s : sums)
            v.push_back(s.value());
        return v;
    };
    const int groupCol = spec.groupField.isEmpty() ? -1 : t.keyIndex(spec.groupField);

    // First the sums and the rows to add, each with the row it goes before;
    // the table's rows are only read here, so no text is made.
    const size_t n = t.rows.size();
    std::vector<std::pair<size_t, ReportRow>> added;
    bool inGroup = false;
    size_t groupRow = 0; // the group's first row
    const TotalRows subtotals(def, t, RowKind::Subtotal, spec.subtotalLabel, sumCols);
    // A carried name merges with its group's cells above it.
    std::vector<size_t> carriedMerges;
    for (size_t m = 0; m < def.merges.size(); ++m)
        if (spec.carryKeys.contains(def.merges[m].key))
            carriedMerges.push_back(m);
    auto closeGroup = [&](size_t before) {
        if (!inGroup)
            return;
        ReportRow sub = subtotals.make(values(groupSums));
        const ReportRow &first = t.rows[groupRow];
        for (int c : carryCols)
            if (c >= 0)
                sub.cells[size_t(c)] = first.cells[size_t(c)];
        for (size_t m : carriedMerges)
            if (m < first.merge.size())
                sub.merge[m] = first.merge[m];
        added.emplace_back(before, std::move(sub));
        groupSums = noSums;
        inGroup = false;
    };
    size_t firstClosing = n;
    for (size_t r = 0; r < n; ++r) {
        // The busy notice moves on as the rows are added up.
        if (r % 10 == 9)
            db::WorkWatch::tickNow();
        const ReportRow &row = t.rows[r];
        if ((row.kind == RowKind::Caption || row.kind == RowKind::Blank || row.kind == RowKind::Subtotal) &&
            firstClosing == n) {
            // The statement's own section rows, and sub-totals a report's
            // hook wrote, stay where they stand.
            closeGroup(r);
            continue;
        }
        if (row.kind != RowKind::Data) {
            firstClosing = std::min(firstClosing, r);
            continue;
        }
        const ReportCells &cells = row.cells;
        if (groupCol >= 0 && (!inGroup || !cells.sameText(size_t(groupCol), t.rows[groupRow].cells))) {
            closeGroup(r);
            groupRow = r;
            inGroup = true;
        }
        for (size_t i = 0; i < sumCols.size(); ++i) {
            if (sumCols[i] < 0)
                continue;
            const double v = cells.storedNumber(size_t(sumCols[i]));
            groupSums[i].add(v);
            allSums[i].add(v);
        }
    }
    if (groupCol >= 0)
        closeGroup(n);

    // What follows the last row: the empty row, the total, then the rows a
    // hook closed the report with.
    std::vector<ReportRow> tail;
    if (total) {
        if (spec.blankBeforeTotal) {
            ReportRow blank;
            blank.kind = RowKind::Blank;
            blank.cells.resize(size_t(t.keys.size()));
            blank.merge.resize(def.merges.size(), QStringLiteral("#blank"));
            tail.push_back(std::move(blank));
        }
        ReportRow total = TotalRows(def, t, RowKind::Total, spec.totalLabel, sumCols)
                               .make(totalSums && totalSums->size() == allSums.size() ? *totalSums : values(allSums));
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
        tail.push_back(std::move(total));
    }

    if (firstClosing < n) {
        // Closing rows move behind the total: the rows in their new order.
        std::vector<ReportRow> out;
        out.reserve(n + added.size() + tail.size());
        size_t a = 0;
        for (size_t r = 0; r < n; ++r) {
            for (; a < added.size() && added[a].first <= r; ++a)
                out.push_back(std::move(added[a].second));
            if (r < firstClosing || t.rows[r].kind == RowKind::Data)
                out.push_back(std::move(t.rows[r]));
        }
        for (; a < added.size(); ++a)
            out.push_back(std::move(added[a].second));
        for (ReportRow &row : tail)
            out.push_back(std::move(row));
        for (size_t r = firstClosing; r < n; ++r)
            if (t.rows[r].kind != RowKind::Data)
                out.push_back(std::move(t.rows[r]));
        t.rows = std::move(out);
        return;
    }
    // Otherwise the rows stay where they are and move down in place, from
    // the last, to make room for the added rows (the fill reserved it): a
    // long report is not copied into new memory to add its totals.
    const size_t size = n + added.size() + tail.size();
    t.rows.resize(size);
    size_t w = size;
    for (size_t i = tail.size(); i-- > 0;)
        t.rows[--w] = std::move(tail[i]);
    size_t a = added.size();
    for (size_t r = n; r-- > 0;) {
        for (; a > 0 && added[a - 1].first > r; --a)
            t.rows[--w] = std::move(added[a - 1].second);
        if (--w != r)
            t.rows[w] = std::move(t.rows[r]);
    }
    for (; a > 0; --a)
        t.rows[--w] = std::move(added[a - 1].second);
}

namespace
{

// At most how many rows the totals add to a statement's rows: a sub-total
// where the group changes (whole numbers compared, other values counted as
// a change) or a section row stands, and the closing rows.
size_t rowsToAdd(const ReportValues &v, int groupCol, int rowKindCol)
{
    const int n = v.rs.count();
    size_t added = 8;
    if (groupCol < 0)
        return added;
    qint64 previous = 0;
    bool whole = false;
    for (int i = 0; i < n; ++i) {
        const kept::Row rs = v.at(i);
        const bool isWhole = rs.typeAt(groupCol) == 1;
        const qint64 value = isWhole ? rs.integerAt(groupCol) : 0;
        if (i == 0 || !isWhole || !whole || value != previous || (rowKindCol >= 0 && rs.typeAt(rowKindCol) != 0))
            ++added;
        previous = value;
        whole = isWhole;
    }
    return added;
}

} // namespace

namespace
{

void bindReportValues(db::Statement &st, const QVariantList &values)
{
    const int count = sqlite3_bind_parameter_count(st.handle());
    for (int i = 1; i <= count && i <= values.size(); ++i)
        st.bind(i, values[i - 1]);
}

} // namespace

namespace
{

// A statement's rows as a report keeps them, with its column names.
struct ReadRows {
    QStringList keys;
    std::shared_ptr<ReportValues> values;
};

ReadRows readRows(db::Statement &st, const QVariantList &values)
{
    bindReportValues(st, values);
    ReadRows read;
    for (int c = 0; c < st.columnCount(); ++c)
        read.keys.append(st.columnName(c));
    read.values = std::make_shared<ReportValues>();
    read.values->cols = int(read.keys.size());
    read.values->rs.read(st);
    return read;
}

} // namespace

// The report's statement as the data file runs it; as it stands where the
// file cannot be opened (the read then fails as the report's own would).
static QString dataFileSql(const QString &sql)
{
    try {
        return forDataFile(*glmk::OpenData(), sql);
    } catch (const std::exception &) {
        return sql;
    }
}

ReportReadAhead::ReportReadAhead(const ReportDef &def, const FilterValues &filters)
    : read_(std::make_unique<glmk::ReadAhead>(dataFileSql(def.sql), bindValues(filters),
                                              [](db::Statement &st, const QVariantList &values) {
                                                  return std::any(readRows(st, values));
                                              }))
{
}

ReportReadAhead::~ReportReadAhead() = default;

bool ReportReadAhead::ready() const
{
    return !read_ || read_->ready();
}

ReportResult runReport(const ReportDef &def, const FilterValues &filters, ReportReadAhead *ahead)
{
    ReportResult res;
    bool totalAlone = false;
    std::vector<double> totalSums;
    const bool withTotal = !(def.totals.allPartnersOnly && filters.partner != 0);
    try {
        db::ConnectionPtr conn = glmk::OpenData();
        addStoredAmounts(*conn);
        const QString sql = forDataFile(*conn, def.sql);
        const QVariantList values = bindValues(filters);
        std::optional<ReadRows> read;
        if (ahead) {
            if (std::optional<std::any> taken = ahead->read_->takeRead(sql, values))
                if (auto *rows = std::any_cast<ReadRows>(&*taken))
                    read = std::move(*rows);
            ahead->read_.reset();
        }
        if (!read) {
            db::Statement st(*conn, sql);
            read = readRows(st, values);
        }
        res.table.keys = std::move(read->keys);
        const int cols = int(res.table.keys.size());
        // The rows keep the values; a text is made when it is first read.
        std::shared_ptr<ReportValues> stored = std::move(read->values);
        stored->decimals.assign(size_t(cols), -1);
        stored->shortDates.assign(size_t(cols), 0);
        stored->dates.assign(size_t(cols), 0);
        for (int c = 0; c < cols; ++c) {
            stored->decimals[size_t(c)] = decimalsOf(def, res.table.keys[c]);
            stored->shortDates[size_t(c)] = def.shortDateKeys.contains(res.table.keys[c], Qt::CaseInsensitive);
            stored->dates[size_t(c)] =
                stored->shortDates[size_t(c)] ||
                (stored->decimals[size_t(c)] < 0 && def.dateKeys.contains(res.table.keys[c], Qt::CaseInsensitive));
        }
        for (const MergeSpec &m : def.merges)
            stored->mergeCols.push_back(m.groupField.isEmpty() ? -1 : res.table.keyIndex(m.groupField));
        res.table.values = stored;
        const int n = stored->rs.count();
        // A statement names its caption, blank and sub-total rows in `_row`.
        const int rowKindCol = int(res.table.keys.indexOf(QStringLiteral("_row")));
        // Room for the sub-total and total rows, so that they are added in
        // place.
        const int groupCol = def.totals.groupField.isEmpty() ? -1 : res.table.keyIndex(def.totals.groupField);
        res.table.rows.reserve(size_t(n) + rowsToAdd(*stored, groupCol, rowKindCol));
        // The lines a statement reads without listing them ('unlisted'):
        // a run of a group's rows that lists none stands as the group's
        // sub-total of 0 alone, where its rows would stand.
        std::vector<int> sumCols;
        for (const QString &k : def.totals.sumKeys)
            sumCols.push_back(res.table.keyIndex(k));
        const TotalRows loneSubtotals(def, res.table, RowKind::Subtotal, def.totals.subtotalLabel, sumCols);
        const std::vector<double> noSums(sumCols.size(), 0.0);
        int groupFirst = -1;      // the statement's first row of the group read now
        bool groupListed = false; // a row of it is listed
        size_t lone = 0;          // where its sub-total of 0 stands, when it stands
        bool loneStands = false;
        for (int i = 0; i < n; ++i) {
            // The busy notice moves on as the rows are put in order, every
            // tenth row, as it does while they are read.
            if (i % 10 == 9)
                db::WorkWatch::tickNow();
            RowKind kind = RowKind::Data;
            bool unlisted = false;
            if (rowKindCol >= 0) {
                const kept::Row rs = stored->at(i);
                if (rs.typeAt(rowKindCol) == 3) {
                    const QString k = rs.textAt(rowKindCol);
                    kind = k == QLatin1String("caption")    ? RowKind::Caption
                           : k == QLatin1String("blank")    ? RowKind::Blank
                           : k == QLatin1String("subtotal") ? RowKind::Subtotal
                                                            : RowKind::Data;
                    unlisted = k == QLatin1String("unlisted");
                }
            }
            if (groupCol >= 0 &&
                (groupFirst < 0 || !ReportCells(stored.get(), i, false)
                                        .sameText(size_t(groupCol), ReportCells(stored.get(), groupFirst, false)))) {
                groupFirst = i;
                groupListed = loneStands = false;
            }
            if (unlisted) {
                if (groupCol >= 0 && !groupListed && !loneStands) {
                    lone = res.table.rows.size();
                    loneStands = true;
                    res.table.rows.push_back(loneSubtotals.make(noSums));
                }
                continue;
            }
            if (kind == RowKind::Data) {
                if (loneStands)
                    res.table.rows.erase(res.table.rows.begin() + std::ptrdiff_t(lone));
                groupListed = true;
                loneStands = false;
            }
            ReportCells merge(stored.get(), i, true);
            if (kind == RowKind::Subtotal) {
                // It merges as the sub-totals the totals add do.
                merge = ReportCells();
                merge.resize(def.merges.size(), totalsMergeId(RowKind::Subtotal));
            }
            res.table.rows.push_back({kind, false, ReportCells(stored.get(), i, false), std::move(merge), {}});
        }
        if (!def.totals.totalWhenFound.isEmpty() && res.table.dataRows() == 0) {
            db::Statement found(*conn, forDataFile(*conn, def.totals.totalWhenFound));
            bindReportValues(found, values);
            totalAlone = found.step();
        }
        if (withTotal && !def.totals.totalSums.isEmpty()) {
            db::Statement sums(*conn, forDataFile(*conn, def.totals.totalSums));
            bindReportValues(sums, values);
            if (sums.step())
                for (int c = 0; c < sums.columnCount(); ++c)
                    totalSums.push_back(sums.numberAt(c));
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
    addTotals(def, res.table, totalAlone, withTotal, totalSums.empty() ? nullptr : &totalSums);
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
