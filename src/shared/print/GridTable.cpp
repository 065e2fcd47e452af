#include "shared/print/GridTable.h"

#include "platform/grid/FlexGrid.h"
#include "shared/input/StoredFigure.h"

namespace print
{
namespace
{
std::optional<report::HAlign> alignOf(ui::Align a)
{
    switch (a) {
    case ui::Align::Left:
        return report::HAlign::Left;
    case ui::Align::Right:
        return report::HAlign::Right;
    case ui::Align::Center:
        return report::HAlign::Center;
    case ui::Align::General:
        break;
    }
    return std::nullopt;
}
} // namespace

report::TableData tableFromGrid(const ui::FlexGrid &grid)
{
    report::TableData t;
    const int cols = grid.cols();
    t.columns.reserve(size_t(cols));
    for (int c = 0; c < cols; ++c) {
        report::TableColumn col;
        col.key = grid.colKey(c);
        col.caption = grid.textMatrix(0, c);
        col.align = alignOf(grid.colAlignment(c));
        col.printed = grid.cellData(0, c).toString() == QLatin1String("1");
        col.printWidth = grid.colWidth(c);
        t.columns.push_back(col);
    }
    // The texts stay in the grid, read when a page shows them: a printout of
    // a long report copies none of them, and the grid keeps none it made for
    // the printout (the totals read a whole column, a PDF every line).
    const int rows = qMax(0, grid.rows() - 1);
    t.cellRows = rows;
    t.cell = [&grid](int r, int c) { return grid.passingText(r + 1, c); };
    // A number cell is summed as the grid keeps it, rounded once as the
    // total is shown: the cell's text shows it rounded already.
    t.figure = [&grid](int r, int c) { return glmk::CellFigureAt(&grid, r + 1, c); };
    t.totalRows.reserve(size_t(rows));
    for (int r = 1; r <= rows; ++r)
        t.totalRows.push_back(grid.cellData(r, 0).toString() == QLatin1String(kTotalRowMark));
    return t;
}

} // namespace print
