#pragma once
// A user's mouse on a grid row and a tree node: the click lands on the cell
// (the first shown column) or the node as drawn, scrolled into view first.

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
void clickNode(QTreeWidget *tree, QTreeWidgetItem *node);
void doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node);

} // namespace testenv
