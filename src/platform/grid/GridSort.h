#pragma once
#include "platform/grid/FlexGridModel.h"

namespace ui
{
// Old grid row numbers of the data rows in their new order when sorted by
// the values of column col.
std::vector<int> sortedRowOrder(const FlexGridModel &model, int col, Qt::SortOrder order);
} // namespace ui
