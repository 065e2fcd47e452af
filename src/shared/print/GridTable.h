#pragma once
// What the report takes from a grid: every column's key, caption, alignment
// and print flag (the header cell data), and the displayed texts of the data
// rows, hidden columns included, as the grid holds them.

#include "platform/report/GridReport.h"

namespace ui
{
class FlexGrid;
}

namespace print
{
// Cell data of column 0 that marks a sub-total or total row: the printed
// page sums leave such rows out.
inline constexpr const char *kTotalRowMark = "total";

// The table reads the grid's texts when they are printed: the grid must
// outlive it and the reports made from it.
report::TableData tableFromGrid(const ui::FlexGrid &grid);
} // namespace print
