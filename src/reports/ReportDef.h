#pragma once
// A report as data: its filters, its one statement, the formats of its
// columns, the rows it totals and where a line leads. The frame (engine and
// window) does the rest the same way for every report.
//
// The statement takes its values as numbered parameters, always the same
// ones, of which it uses what it needs:
//   ?1 first date, ?2 last date (ISO; a range compares as
//      `d >= ?1 AND d < ?17`, so the whole last day counts), ?3 document
//      kind (-1 all, else the stored djlx), ?4 warehouse (0 all), ?5 partner (0 all), ?6 goods
//      (0 all), ?7 employee (0 all), ?8 account (0 all), ?9 alarm choice
//      (0 all goods, 1 any alarm, 2 below the lower limit, 3 above the
//      upper), ?10 goods of the stock ledger, ?11 quantity decimals,
//      ?12 amount decimals, ?13 returnable article (0 all), ?14 source
//      warehouse and ?15 destination warehouse of a transfer (0 all),
//      ?16 partner kind (wldwb.dwlx: 1 suppliers, 2 customers), ?17 the
//      end of the last day (glmk::DayRangeEnd, 9999-12-31 included),
//      ?18 1 at the window's first fill since it opened, else 0.
// Its result columns are named by grid column key; a column whose name
// begins with "_" is for the frame only (group and merge ids).

#include "shared/grid/GridLayout.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reports
{

enum Filter : unsigned {
    Dates = 1u << 0,
    Kind = 1u << 1,      // cbodjlx
    Warehouse = 1u << 2, // cbockmc
    Supplier = 1u << 3,  // optalldw / optonedw / txtdwmc / cmddwmc
    Customer = 1u << 4,
    Goods = 1u << 5,    // optallsp / optonesp / txtspmc / cmdspmc
    Employee = 1u << 6, // optallyg / optoneyg / cboygmc
    Account = 1u << 7,  // cboyhzh
    Alarm = 1u << 8,    // cbokcbj
    Period = 1u << 9,   // optmonth / cmbmonth / optqz (the stock ledger)
    Article = 1u << 10, // optallwp / optonewp / txtwpmc / cmdwpmc
    AnyPartner = 1u << 11, // the partner filter over suppliers and customers alike
    Transfer = 1u << 12,   // cbochck / cboshck
    PartnerKind = 1u << 13, // optkh / optgys
};

struct FilterValues {
    QDate from, to;
    int kind = -1;
    qint64 warehouse = 0, partner = 0, goods = 0, employee = 0, account = 0;
    int alarm = 0;
    qint64 ledgerGoods = 0;
    qint64 article = 0, sourceWarehouse = 0, destWarehouse = 0;
    int partnerKind = 2;
    bool firstFill = false;
};

// A statement marks its own caption and blank rows (the sections of a
// report) in a column named `_row` holding 'caption' or 'blank', and the
// sub-total of a group it found without rows ('subtotal': kept as given).
// A line it reads to find its group but does not list is 'unlisted': where
// the rows of a group (a run of equal values of totals.groupField) are
// unlisted lines alone, they stand as the group's sub-total of 0 alone, so
// one pass over the lines finds the groups without a listed line.
enum class RowKind : unsigned char { Data, Subtotal, Blank, Total, Closing, Caption };

struct ReportValues; // the rows of a statement as it gave them (ReportEngine.cpp)

// The texts of a row, used like a vector of texts. The rows of a report's
// statement keep the values as it gave them and make a text only when it
// is first read, so a long report costs little more than its statement;
// changing a cell (non-const access) makes every text of the row first.
// A row read from a statement points into the values its table keeps
// (ReportTable::values): it is small and costs no allocation until read.
class ReportCells
{
public:
    ReportCells() = default;
    // Row `row` of values: its columns, or with mergeIds the group ids of
    // the report's merges. The values outlive the cells (the table keeps
    // them).
    ReportCells(const ReportValues *values, int row, bool mergeIds);
    ReportCells(const ReportCells &other);
    ReportCells &operator=(const ReportCells &other);
    ReportCells(ReportCells &&) noexcept = default;
    ReportCells &operator=(ReportCells &&) noexcept = default;
    ~ReportCells() = default;

    size_t size() const;
    bool empty() const { return size() == 0; }
    const QString &operator[](size_t k) const;
    QString &operator[](size_t k);
    void resize(size_t n, const QString &fill = QString());
    void reserve(size_t n);
    void push_back(QString text);

    // The number the statement gave (the stored figure, all its decimals;
    // a written cell's text read back), whether two rows show the same text
    // in a column, and whether a cell shows none: from the stored values
    // where they tell it, without making texts.
    double storedNumber(size_t k) const;
    // The number the statement gave for a cell still showing it; none for
    // a cell that holds a text, or was written.
    std::optional<double> storedFigure(size_t k) const;
    bool sameText(size_t k, const ReportCells &other) const;
    bool shownEmpty(size_t k) const;
    // The stored date a cell of a date column shows (shortDateKeys,
    // dateKeys); none for any other cell, and for one written since.
    std::optional<QDate> storedDate(size_t k) const;
    // The text operator[] gives, made anew when not made yet and not kept:
    // for a reader that keeps what it needs itself (the grid).
    QString textOf(size_t k) const;
    // Whether the row holds texts of its own: made by a read or written.
    bool keepsTexts() const { return text_ != nullptr; }

private:
    bool stored(size_t k) const; // the cell's text is still to be made from a value
    int valueCol(size_t k) const;    // the statement's column of a stored cell, or -1
    std::vector<QString> &texts() const;
    void settle();
    mutable std::unique_ptr<std::vector<QString>> text_; // made or written texts
    const ReportValues *values_ = nullptr;
    int row_ = 0;
    bool mergeIds_ = false;
};

struct ReportRow {
    RowKind kind = RowKind::Data;
    // A closing row in the body's font, where the others are bold.
    bool plain = false;
    ReportCells cells; // one per ReportTable::keys
    ReportCells merge; // one per ReportDef::merges: cells merge only within equal ids
    // The exact sums a sub-total or total row shows, by column, with the
    // text each was shown as: a cell written over since keeps none.
    struct Sum {
        size_t col = 0;
        double value = 0;
        QString shown;
    };
    // Used as a vector of them. A data row has none and pays a pointer for
    // them, not an empty vector: a long summary keeps half a million rows.
    class Sums
    {
    public:
        Sums() = default;
        Sums(const Sums &o) : sums_(o.sums_ ? std::make_unique<std::vector<Sum>>(*o.sums_) : nullptr) {}
        Sums &operator=(const Sums &o)
        {
            if (this != &o)
                sums_ = o.sums_ ? std::make_unique<std::vector<Sum>>(*o.sums_) : nullptr;
            return *this;
        }
        Sums(Sums &&) noexcept = default;
        Sums &operator=(Sums &&) noexcept = default;
        ~Sums() = default;

        void push_back(Sum s)
        {
            if (!sums_)
                sums_ = std::make_unique<std::vector<Sum>>();
            sums_->push_back(std::move(s));
        }
        size_t size() const { return sums_ ? sums_->size() : 0; }
        bool empty() const { return size() == 0; }
        const Sum &operator[](size_t i) const { return (*sums_)[i]; }
        const Sum *begin() const { return sums_ ? sums_->data() : nullptr; }
        const Sum *end() const { return sums_ ? sums_->data() + sums_->size() : nullptr; }

    private:
        std::unique_ptr<std::vector<Sum>> sums_;
    };
    Sums sums;
    // The figure cell k shows: a sum above, or the statement's number.
    std::optional<double> figure(size_t k) const;
};

struct ReportTable {
    QStringList keys;
    std::vector<ReportRow> rows;
    // The statement's values the rows read from (copies of the table share
    // them).
    std::shared_ptr<const ReportValues> values;
    int keyIndex(const QString &key) const { return int(keys.indexOf(key)); }
    QString cell(int row, const QString &key) const
    {
        const int k = keyIndex(key);
        return k < 0 ? QString() : rows[size_t(row)].cells[size_t(k)];
    }
    int dataRows() const;
    // The rows the statement gave, before a hook or the totals added any.
    int statementRows() const;
};

struct ReportResult {
    bool ok = false;
    QString error; // the statement's failure, for the message box
    ReportTable table;
};

// Sub-totals close every run of equal `groupField` values; the total row
// follows the last data row (after an empty row when blankBeforeTotal).
// Every sum adds the values the statement gave exactly (the amounts as the
// documents stored them) and is rounded once, to the decimals it shows.
struct TotalsSpec {
    QString groupField; // "" : no sub-totals
    QString labelKey;
    QString subtotalLabel = QStringLiteral("合 计:");
    QString totalLabel = QStringLiteral("总 合 计:");
    bool blankBeforeTotal = true;
    bool total = true;
    QStringList sumKeys;
    // Total rows write the sum of the first key into the second as well.
    std::vector<std::pair<QString, QString>> copies;
    // Sub-total rows repeat these cells of their group's rows (the group's
    // name stands beside its sum).
    QStringList carryKeys;
    // The total row's label column and sums where they differ from the
    // sub-totals' (empty: the same).
    QString totalLabelKey;
    QStringList totalSumKeys;
    // The total row shows (as 0) when no row was found.
    bool totalWhenEmpty = false;
    // A statement over the report's parameters: when the report found no row
    // but this finds one (a voucher of the range without write-off lines),
    // the total row shows, as 0.
    QString totalWhenFound;
    // A statement over the report's parameters whose one row gives the total
    // row's sums, a column per sum key, in place of the rows added up (a
    // figure the rows cannot hold, such as balances without a document).
    QString totalSums;
    // The total row shows only while the report is over all partners.
    bool allPartnersOnly = false;
    // The sums show with the amount decimals, those of quantities too.
    bool sumsInAmountDecimals = false;
    // > 0: the total row's label stands in this grid column, whichever key
    // the layout put there, rather than under labelKey.
    int totalLabelColumn = 0;
};

struct MergeSpec {
    QString key;
    QString groupField; // "" : equal neighbours merge anywhere
};

struct DrillTarget {
    QString kindText; // "" : any text
    QString window;
    // The document's window keeps the grid settings its load gave it (saving
    // and clearing off): the recycling and loss documents open so.
    bool leavesGridSettings = false;
};

// "cmdcx cmddy cmddc cmdtc" as a list of control names.
inline QStringList buttonRow(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct ReportDef;
// What a report needs beyond its declaration (closing rows from a second
// statement). Runs on the filled table before totals; false stops the fill
// with the error set.
using ReportHook = std::function<bool(const ReportDef &, const FilterValues &, ReportTable &, QString *error)>;

struct ReportDef {
    QString formName;
    QString caption;
    int gridCols = 16;
    unsigned filters = Dates;
    QStringList kindItems;   // cbodjlx: first = djlx 0, second = djlx 1, last = all
    int defaultKind = 0;     // index of the item selected at opening
    QString partnerAllText;  // "全部供应商" / "全部客户"
    QString partnerOneText;  // "供应商" / "客户"
    QString extraWarehouseItem; // an item after the warehouses that selects `second`
    bool allWarehousesLast = false; // "全部仓库" after the warehouses rather than before
    // An empty result leaves 导出 disabled until a query ends with rows.
    bool exportNeedsRows = false;
    QString sql;
    QStringList quantityKeys;
    QStringList amountKeys;
    QStringList boldKeys; // whole columns in bold
    // Columns of stored dates shown in the system's short date form
    // (jxc::systemdate); they merge equal days and sort by the day.
    QStringList shortDateKeys;
    // Columns of stored dates shown as stored ("2026-12-01"): the business
    // date wherever a report shows it so. Each keeps its day, as a short
    // date column does, for a printout or an export to take.
    QStringList dateKeys = {QStringLiteral("ywrq")};
    std::vector<MergeSpec> merges;
    bool sortable = false;   // header click sorts data rows; others stay put
    // A header click sorts every row as one run: the empty, total and
    // closing rows with the data rows.
    bool totalsSortWithRows = false;
    bool numberRows = false; // row numbers in column 0
    // Fixed: the grid settings move no column and the columns stand where
    // they were shipped, so what is written into a column by its number
    // (a totals label) stays under the column it was meant for.
    glmk::ColumnOrder columnOrder = glmk::ColumnOrder::Movable;
    // 设置 reads the flag the grid-settings dialog's last use left (closed by
    // its box after a save anywhere, the window lays out and queries again);
    // off: it clears the flag before showing the dialog.
    bool gridSetKeepsFlag = true;
    // The command buttons, left to right, by control name: cmdcx 查询,
    // cmddy 打印, cmdsz 设置 (cmdbgsz, cmdgrid 表格设置), cmddj 单据 (cmdxg
    // 查看采购单), cmddc 导出, cmdtc 退出. A window without cmdcx fills on
    // opening and on every filter change.
    QStringList buttons = buttonRow("cmdcx cmddy cmdsz cmddj cmddc cmdtc");
    // Buttons that stand in a row under the grid rather than beside the
    // filters: those before a "|" at its left edge, the rest at its right.
    QStringList footButtons;
    // The filters in rows of their own, by control name ("|" starts the
    // next row), each after its caption; empty: one row in the frame's order.
    QStringList filterRows;
    // 查询 with one partner, goods or article wanted and none chosen empties
    // the grid before it stops (the others leave the rows as they stand).
    bool emptiedUnchosen = false;
    // Every query that runs leaves the employee list open to a pick, under
    // all employees too (where the pick restricts nothing).
    bool employeeListOpenAfterQuery = false;
    // Filters a query greys while it runs beyond those every query greys
    // (its dates and its kind and warehouse drop-downs), by control name:
    // the employee list a summary counts on, the partner picker of a debt
    // report. The option buttons, the lists that only narrow a detail and
    // the other pickers stay open.
    QStringList waitWithQuery;
    // The window keeps the close box of its title bar; the others are
    // closed by their 退出 (or with the main window) only.
    bool closeBox = false;
    // The title bar offers minimising (maximising always).
    bool minimiseBox = true;
    TotalsSpec totals;
    QString drillIdKey;   // "" : no drill-down
    QString drillKindKey = QStringLiteral("djlx");
    std::vector<DrillTarget> drill;
    ReportHook hook;
    bool hasButton(const char *name) const
    {
        return buttons.contains(QLatin1String(name)) || footButtons.contains(QLatin1String(name));
    }
    // The stock value's returnable articles, shown in a second grid.
    const ReportDef *second = nullptr;
    QString gridName = QStringLiteral("VSFlexGrid1");
    // Names of the kind and warehouse drop-downs where a window names them
    // otherwise, and the texts of its partner options and labels.
    QString kindControl = QStringLiteral("cbodjlx");
    QString warehouseControl = QStringLiteral("cbockmc");
    QString datesLabel = QStringLiteral("业务日期从");
    QString kindLabel = QStringLiteral("单据类型：");
    // Caption rows write their text under this key (column 0 when the
    // layout has none).
    QString captionKey = QStringLiteral("spbh");
};

} // namespace reports
