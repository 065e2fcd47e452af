#pragma once
// The generic grid report laid out on the band engine: a title, six header
// texts, the column captions, one band per grid row, the page subtotal, grand
// total and subtotal in capitals of the amount column, the company lines,
// footer texts and "n/m". Everything comes in as plain data (the print layout
// rows, a table of the grid's texts, the print columns, the company data), so
// this knows neither the database nor the grid widget.

#include "platform/report/BandReport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report
{

// One print layout row, its columns as stored.
struct LayoutRow {
    QString obj;
    QString obj_Name;
    bool visble = false;
    int Left = 0;
    int top = 0;
    int Height = 0;
    int Width = 0;
    int Font_Size = 0;
    QString Font_Name;
    bool Font_Bold = false;
    QString Font_WordWrap; // "True" or "False"
    int VerticalAlignment = 0;
    int Alignment = 0;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int Lineweight = 0;
    int LineStyle = 0;
};

// The layout holds at most this many rows per window.
constexpr int kLayoutRows = 19;

// A grid column as the report sees it.
struct TableColumn {
    QString key;
    QString caption;             // header text (row 0)
    std::optional<HAlign> align; // data cells; unset: the engine's default
    bool printed = false;        // the header cell's print flag
    double printWidth = 0;       // twips
};

// The grid handed to the report: every column (0 is the row numbers, never
// printed) and the displayed texts of the data rows, one text per column.
struct TableData {
    std::vector<TableColumn> columns;
    std::vector<QStringList> rows;
    // Rows read where a page needs them instead of copied into `rows`: their
    // number and one cell's text (row 0 is the first data row). Set, they
    // stand for `rows`; what they read must outlive the report.
    int cellRows = 0;
    std::function<QString(int row, int col)> cell;
    // The column whose page subtotals and total are printed; unset: the first
    // printed column with an amount key.
    std::optional<int> amountColumn;
    // Rows that already are sub-totals or totals of the rows above them;
    // the page sums leave them out. Empty: every row is summed.
    std::vector<bool> totalRows;
    // The number a cell shows as the grid keeps it (row 0 is the first data
    // row), all its decimals where the text shows fewer; none: the cell
    // shows no number. The page sums add these, never the texts.
    std::function<std::optional<double>(int row, int col)> figure;
};

// Keys that mark the amount column of a grid.
bool isAmountKey(const QString &key);

// A print column row of the grid layout, in column order: the print width and
// the print flag (unset leaves the grid's own flag).
// A shipped print width is twips for the original's font and prints as wide
// as the detail font needs (ui::columnScale); a width a user stored in the
// page settings prints as stored.
struct PrintColumn {
    double width = 0;
    std::optional<bool> sign;
    bool stored = false;
};

// The company lines of the footer, from the settings row.
struct CompanyLines {
    int sfdy = 0; // 1: print them
    QString dwmc, lxrdh, lxr, dwdz, bz;
};

struct GridReportInput {
    std::vector<LayoutRow> layout; // stored order, at most kLayoutRows
    TableData table;
    std::vector<PrintColumn> printColumns;       // one per grid column, in order
    std::optional<CompanyLines> company;         // unset: no settings row
    std::function<QString(double)> formatAmount; // the subtotal's "#,##0.00", rounded once
    std::function<QString(double)> capitals;     // the subtotal in capital numerals, as it is shown
    // Adds the figures of a page exactly; unset: as doubles.
    std::function<double(std::span<const double>)> addUp;
};

// Builds the report of one run. One builder serves a printout through its
// rebuilds: the right edge of the amount column is kept between them.
class GridReportBuilder
{
public:
    GridReportBuilder();
    // Empty layout: a report without sections (the caller has told the user).
    BandReport build(const GridReportInput &input);
    double amountEdge() const { return *amountEdge_; }

private:
    std::shared_ptr<double> amountEdge_;
};

} // namespace report
