#include "shared/print/GridTable.h"

#include "platform/grid/FlexGrid.h"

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
    t.rows.reserve(size_t(qMax(0, grid.rows() - 1)));
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.append(grid.textMatrix(r, c));
        t.rows.push_back(std::move(row));
        t.totalRows.push_back(grid.cellData(r, 0).toString() == QLatin1String(kTotalRowMark));
    }
    return t;
}

} // namespace print
