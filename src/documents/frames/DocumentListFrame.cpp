/*
 * Builds the list query of one document kind, turns its rows into grid cells and runs add, edit
 * and delete. goodsDocumentList fills a descriptor that the frame keeps in kind_. The period
 * controls lead to refill and a search to fillNarrowed; both take their SQL from listStatement,
 * which appends conditions to the descriptor's select, and pass it to the base's fill. cellFormat
 * then decides how each column is shown, and amountTotal walks the rows of the last fill again.
 * The chosen month is read from cmbmonthTag, not from the combo box, so the two must be set
 * together.
 */
#include "documents/frames/DocumentListFrame.h"
#include "documents/core/DataFile.h"

#include "documents/core/Posting.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/EntryWindows.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DateTyping.h"
#include "platform/ui/Dialogs.h"
#include "shared/DayRange.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <optional>

namespace frames
{

namespace
{
// The order carries meaning: positions 0 to 11 are months 1 to 12 and position 12 is "全部".
// buildFilter and cmbmonth_Click compute with these positions.
const char *const kMonths[] = {"一月", "二月", "三月", "四月", "五月",   "六月",  "七月",
                               "八月", "九月", "十月", "十一月", "十二月", "全部"};

// The positions of an amount column's fields in the result; empty when the
// result lacks one of them (the column stays blank).
std::vector<int> amountFields(const ListColumn &c, const db::Recordset &rs)
{
    std::vector<int> cols;
    for (const QString &f : c.fields) {
        const int col = rs.fieldIndex(f);
        if (col < 0)
            return {};
        cols.push_back(col);
    }
    return cols;
}

// The exact sum of the current row's fields as stored; none when any of
// them is Null. Its text rounds it once.
std::optional<double> amountOf(const std::vector<int> &cols, const db::Recordset &r)
{
    fmt::Sum sum = fmt::Sum::atFigures(fmt::amountDecimals());
    for (int col : cols) {
        // One Null empties the whole cell instead of counting as 0: with sfje 100 and flfk Null,
        // the fkje column stays blank and does not show 100.
        if (r.isNullAt(col))
            return std::nullopt;
        sum.add(r.numberAt(col));
    }
    return sum.value();
}
} // namespace

// Turns a goods kind's texts and its posting descriptor into a list descriptor. The caption also
// ends the path label, and the noun goes into the three button captions.
DocumentListKind goodsDocumentList(posting::KindId id, const GoodsListTexts &t)
{
    const posting::DocumentKind &k = posting::kind(id);
    listframe::ListFrameConfig list;
    list.formName = t.formName;
    list.caption = t.caption;
    list.path = QStringLiteral("路径：进销存管理\\") + t.caption;
    list.addCaption = QStringLiteral("新增%1(&A)").arg(t.noun);
    list.modifyCaption = QStringLiteral("修改%1(&E)").arg(t.noun);
    list.deleteCaption = QStringLiteral("删除%1(&D)").arg(t.noun);
    list.editRight = t.editRight;
    list.searchCaption = t.searchCaption;
    list.gridCols = t.gridCols;
    // Their 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    list.bannerSlot = t.bannerSlot;
    list.bannerLink = t.bannerLink;
    list.bannerName = t.bannerName;
    // Table and type code are the descriptor's own, never input.
    const QString h = k.table;
    using C = ListColumn;
    // The select has to end inside its WHERE clause, because listStatement continues it with " AND
    // ..." and puts the order last. The joins are inner ones, so a document whose partner,
    // employee, warehouse or account has no matching row is not listed. Columns are qualified with
    // the table name so that the joined tables cannot make them ambiguous.
    return {
        .posting = id,
        .list = list,
        .entryName = t.entryName,
        .select = QStringLiteral("SELECT %1.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM %1 "
                                 "INNER JOIN wldwb ON %1.dwid = wldwb.id INNER JOIN ygxxb ON %1.jbrid = ygxxb.id "
                                 "INNER JOIN ckglb ON %1.ckid = ckglb.id INNER JOIN yhzhb ON %1.yhzhid = yhzhb.id "
                                 "WHERE %1.djlx = %2")
                          .arg(h)
                          .arg(k.djlx) +
                      (t.onlyRetail ? QStringLiteral(" AND %1.sfls = %2").arg(h).arg(k.sfls) : QString()),
        .dateColumn = h + QStringLiteral(".ywrq"),
        .order = QStringLiteral("ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(h),
        .deleteQuestion = t.deleteQuestion,
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, t.dateFormat},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("yhzh"), {QStringLiteral("yhmc")}, C::Text},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount},
                    {QStringLiteral("hjje"), {QStringLiteral("hjje")}, C::Amount},
                    {QStringLiteral("yhhje"), {QStringLiteral("yhhje")}, C::Amount},
                    {QStringLiteral("sfje"), {QStringLiteral("sfje")}, C::Amount},
                    {QStringLiteral("fkje"), {QStringLiteral("sfje"), QStringLiteral("flfk")}, C::Amount},
                    {QStringLiteral("qkje"), {QStringLiteral("qkje")}, C::Amount}},
    };
}

// The base is constructed before kind_, so it reads kind.list while the argument is still whole;
// the move comes after. buildFilter adds the period panel once both are ready.
DocumentListFrame::DocumentListFrame(DocumentListKind kind, QWidget *parent)
    : ListFrame(kind.list, parent), kind_(std::move(kind))
{
    buildFilter();
}

// Both radio buttons share one parent, which makes them exclude each other. The signals are
// connected last, so setting the opening state does not start a fill.
void DocumentListFrame::buildFilter()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("FilterPanel"));
    optmonth = new QRadioButton(panel);
    optmonth->setObjectName(QStringLiteral("optmonth"));
    cmbmonth = new QComboBox(panel);
    cmbmonth->setObjectName(QStringLiteral("cmbmonth"));
    for (const char *m : kMonths)
        cmbmonth->addItem(QString::fromUtf8(m));
    // The range reads "○ [from] 至 [to]": the option stands before the pickers
    // and "至" between them, whatever the font makes of blanks.
    optqz = new QRadioButton(panel);
    optqz->setObjectName(QStringLiteral("optqz"));
    auto *to = new QLabel(QStringLiteral("至"), panel);
    to->setObjectName(QStringLiteral("lblqz"));
    dtpqsrq = ui::makeDateBox(panel, ui::DateBoxUse::Period);
    dtpqsrq->setObjectName(QStringLiteral("dtpqsrq"));
    dtpjzrq = ui::makeDateBox(panel, ui::DateBoxUse::Period);
    dtpjzrq->setObjectName(QStringLiteral("dtpjzrq"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(optmonth);
    row->addWidget(cmbmonth);
    row->addSpacing(ui::twipsToPixels(250));
    row->addWidget(optqz);
    row->addWidget(dtpqsrq);
    row->addWidget(to);
    row->addWidget(dtpjzrq);
    panel->adjustSize();

    // The opening state; nothing refills before the window is shown.
    const QDate today = loginState().BusinessDate;
    optmonth->setChecked(true);
    // A business date in March selects position 2 and tag "3"; without a valid business date the
    // list opens on "全部", position 12 and tag "0".
    cmbmonth->setCurrentIndex(today.isValid() ? today.month() - 1 : 12);
    cmbmonthTag = QString::number(today.isValid() ? today.month() : 0);
    dtpqsrq->setDate(today);
    dtpjzrq->setDate(today);
    cmbmonth->setEnabled(true);
    dtpqsrq->setEnabled(false);
    dtpjzrq->setEnabled(false);
    setTopPanel(panel);

    // activated and clicked report the user's action, not a change made by code, so these slots
    // need no guard of their own.
    connect(cmbmonth, &QComboBox::activated, this, &DocumentListFrame::cmbmonth_Click);
    connect(optmonth, &QRadioButton::clicked, this, &DocumentListFrame::opt_Click);
    connect(optqz, &QRadioButton::clicked, this, &DocumentListFrame::opt_Click);
    for (QDateEdit *d : {dtpqsrq, dtpjzrq}) {
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // dateChanged also fires when code sets a date. The check keeps a picker that is not
            // in force, or a window not yet shown, from running the query.
            if (optqz->isChecked() && isVisible())
                refill();
        });
    }
}

void DocumentListFrame::cmbmonth_Click()
{
    const int index = cmbmonth->currentIndex();
    // Position 2 gives "3"; position 12 and an empty selection (-1) both give "0", which
    // listStatement takes as no period.
    cmbmonthTag = QString::number(index >= 0 && index < 12 ? index + 1 : 0);
    refill();
}

// Runs after the radio buttons have switched, so optmonth already tells the new choice. The
// controls of the other choice are disabled, and the list is filled at once.
void DocumentListFrame::opt_Click()
{
    const bool byMonth = optmonth->isChecked();
    cmbmonth->setEnabled(byMonth);
    dtpqsrq->setEnabled(!byMonth);
    dtpjzrq->setEnabled(!byMonth);
    refill();
}

// Appends in a fixed order: period, extra condition, ORDER BY. The placeholders are positional, so
// values must be added to params in the same order as their question marks appear in the SQL.
DocumentListFrame::Statement DocumentListFrame::listStatement(const QString &extraCondition,
                                                              const QVariantList &extraParams) const
{
    Statement s{kind_.select, {}};
    QDate first, last;
    if (optmonth->isChecked()) {
        const int month = cmbmonthTag.toInt();
        if (month >= 1 && month <= 12) {
            // The year is the business date's. If that date is invalid its year is 0, the built
            // date is invalid too, and the period is left out below.
            first = QDate(loginState().BusinessDate.year(), month, 1);
            // Going to the next month and one day back finds the month's length: 2024-02-01
            // becomes 2024-03-01, then 2024-02-29.
            last = first.addMonths(1).addDays(-1);
        }
    } else {
        first = dtpqsrq->date();
        last = dtpjzrq->date();
    }
    if (first.isValid()) {
        // A range on the stored ISO date, so the date index serves it.
        s.sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(kind_.dateColumn);
        s.params << first.toString(Qt::ISODate) << glmk::DayRangeEnd(last);
    }
    if (!extraCondition.isEmpty()) {
        // The brackets keep an OR inside the condition from reaching past the kind and period
        // conditions before it, since AND binds tighter.
        s.sql += QStringLiteral(" AND (") + extraCondition + QLatin1Char(')');
        s.params << extraParams;
    }
    s.sql += QLatin1Char(' ') + kind_.order;
    return s;
}

void DocumentListFrame::refill()
{
    // standingCondition is passed without values, so it must not contain a placeholder.
    const Statement s = listStatement(standingCondition);
    fill(s.sql, s.params);
}

void DocumentListFrame::fillNarrowed(const QString &extraCondition, const QVariantList &extraParams)
{
    // standingCondition is not added here; a search that needs it has to include it in its own
    // condition. The next refill replaces the narrowed rows.
    const Statement s = listStatement(extraCondition, extraParams);
    fill(s.sql, s.params);
}

// Looks up field positions once and hands them to the returned functions, which then read row
// after row. They capture by value, so they do not depend on this call's locals. Keys match
// whatever their case, and a key the kind does not list falls to the base class.
listframe::CellFormat DocumentListFrame::cellFormat(const QString &key, const db::Recordset &rs) const
{
    for (const ListColumn &c : kind_.columns) {
        if (c.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        switch (c.format) {
        case ListColumn::Amount: {
            // The sum of its fields; blank when any of them is missing or Null.
            std::vector<int> cols = amountFields(c, rs);
            if (cols.empty())
                return listframe::emptyCell();
            // The first function gives the cell's text, the second the same sum as a number; both
            // are empty for a row with a Null field.
            return {[cols](const db::Recordset &r) {
                        const std::optional<double> sum = amountOf(cols, r);
                        return sum ? fmt::amount(*sum) : QString();
                    },
                    [cols](const db::Recordset &r) { return amountOf(cols, r); }};
        }
        case ListColumn::Date:
            return listframe::fieldDate(rs, c.fields.value(0));
        case ListColumn::ShortDate:
            return listframe::fieldShortDate(rs, c.fields.value(0));
        case ListColumn::Coded: {
            const int col = rs.fieldIndex(c.fields.value(0));
            // A field absent from the result leaves the column blank, while a Null or unlisted
            // code in a present field shows the `otherwise` text.
            if (col < 0)
                return listframe::emptyCell();
            return [col, codes = c.codes, otherwise = c.otherwise](const db::Recordset &r) {
                if (!r.isNullAt(col))
                    for (const auto &[code, text] : codes)
                        if (r.numberAt(col) == code)
                            return text;
                return otherwise;
            };
        }
        case ListColumn::Text:
            return listframe::fieldText(rs, c.fields.value(0));
        }
    }
    return ListFrame::cellFormat(key, rs);
}

double DocumentListFrame::amountTotal(const QString &key) const
{
    if (!filledRows())
        return 0;
    // Moving through the rows changes the recordset's position, so the walk uses the copy and
    // leaves the frame's own cursor where it was.
    db::Recordset rs = *filledRows(); // the same rows, a cursor of its own
    for (const ListColumn &c : kind_.columns) {
        if (c.format != ListColumn::Amount || c.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const std::vector<int> cols = amountFields(c, rs);
        // A column whose fields are not all in the result shows blank cells, so its total is 0.
        if (cols.empty())
            return 0;
        fmt::Sum total = fmt::amountSum();
        // Record positions count from 1, so the last row is recordCount() itself.
        for (int row = 1; row <= rs.recordCount(); ++row) {
            rs.setAbsolutePosition(row);
            if (const std::optional<double> sum = amountOf(cols, rs))
                total.add(*sum);
        }
        return total.value();
    }
    return 0;
}

void DocumentListFrame::openEditor(listframe::EditorMode mode, qint64 id)
{
    // A stored document opens in its own kind's window, whichever list shows it.
    // A kind kept apart from the goods documents has one entry window.
    const QString window = mode == listframe::EditorMode::Add || kind_.prepareEntry
                               ? kind_.entryName
                               : entryWindowOf(posting::kind(kind_.posting).table, id, kind_.entryName);
    // Copied into a local so the callback holds the function itself and needs no access to the
    // frame.
    const auto prepare = kind_.prepareEntry;
    shell::WindowRegistry::instance().openModal(window, [mode, id, prepare](QWidget *w) {
        // A kind's own prepareEntry takes precedence and receives the id as passed. Otherwise an
        // EntryFrame is told by Editbz and documentId, with 0 for a new document.
        if (prepare)
            prepare(w, mode == listframe::EditorMode::Add, id);
        else if (auto *entry = qobject_cast<EntryFrame *>(w)) {
            entry->Editbz = mode == listframe::EditorMode::Add ? QStringLiteral("Add") : QStringLiteral("Edit");
            entry->documentId = mode == listframe::EditorMode::Add ? 0 : id;
        }
    });
    if (kind_.refillAfterEntry)
        refill();
}

void DocumentListFrame::cmdxz_Click()
{
    // The entry window refreshes the list itself after a save.
    openEditor(listframe::EditorMode::Add, 0);
}

void DocumentListFrame::cmdsc_Click()
{
    qint64 id = 0;
    // This method is public and can be called without the button, so the button's state and the
    // right to write are tested here again. Without a current row there is nothing to delete.
    if (!cmdsc->isEnabled() || !loginState().isWritable() || !currentId(&id))
        return;
    if (ui::msgBox(this, kind_.deleteQuestion, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    const posting::DocumentKind &k = posting::kind(kind_.posting);
    // Vouchers and other kinds kept apart supply their own remove; the goods documents go through
    // posting::remove, which needs the kind descriptor as well.
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        return kind_.remove ? kind_.remove(conn, id, posting::Session::fromLogin())
                            : posting::remove(conn, k, id, posting::Session::fromLogin());
    });
    if (!result.ok()) {
        // A declined result ends without a message; other failures show the text the posting
        // module returned.
        if (!result.declined)
            ui::info(this, result.message);
        // Missing means the record is already gone, so the row on screen is stale; kinds that ask
        // for it get a fresh list even though this delete failed.
        if (result.lock == posting::LockReason::Missing && kind_.refillWhenGone)
            refill();
        return;
    }
    ui::info(this, QStringLiteral("删除成功!"));
    refill();
}

} // namespace frames
