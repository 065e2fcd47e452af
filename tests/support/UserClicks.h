#pragma once
// A user's mouse on a grid row, a column header and a tree node: the click lands on the cell
// (the first shown column) or the node as drawn, scrolled into view first.

class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui
{
class FlexGrid;
}

namespace testenv
{

void clickRow(ui::FlexGrid *grid, int row);
// A click and then a double-click, as a user's double-click arrives.
void doubleClickRow(ui::FlexGrid *grid, int row);
// The same on the header of the column whose key is `key` (a click sorts).
void clickHeader(ui::FlexGrid *grid, const QString &key);
void doubleClickHeader(ui::FlexGrid *grid, const QString &key);
void clickNode(QTreeWidget *tree, QTreeWidgetItem *node);
void doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node);

} // namespace testenv
