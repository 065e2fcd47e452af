/*
 * Turns a grid row, a column key or a tree node into a point on the screen and sends mouse events
 * there through QTest. The events go to the viewport, whose coordinates the points are in, not to
 * the view itself.
 */
#include "support/UserClicks.h"

#include "platform/grid/FlexGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace testenv
{

// Grid rows and columns count from 1 and the model's from 0: row 3 is model row 2.
static QPoint rowPoint(ui::FlexGrid *grid, int row)
{
    QTableView *view = grid->view();
    int col = 1;
    while (col < grid->cols() && !grid->colShown(col))
        ++col;
    const QModelIndex idx = view->model()->index(row - 1, col - 1);
    // Scrolling comes first, since it moves the rectangle read next.
    view->scrollTo(idx);
    return view->visualRect(idx).center();
}

void clickRow(ui::FlexGrid *grid, int row)
{
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
}

void doubleClickRow(ui::FlexGrid *grid, int row)
{
    const QPoint p = rowPoint(grid, row);
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, p);
}

static QPoint headerPoint(ui::FlexGrid *grid, const QString &key)
{
    QHeaderView *header = grid->view()->horizontalHeader();
    const int section = grid->colIndex(key) - 1;
    // The middle of the section, with the header's scrolling already counted in.
    return {header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2};
}

void clickHeader(ui::FlexGrid *grid, const QString &key)
{
    QTest::mouseClick(grid->view()->horizontalHeader()->viewport(), Qt::LeftButton, {}, headerPoint(grid, key));
}

void doubleClickHeader(ui::FlexGrid *grid, const QString &key)
{
    QWidget *header = grid->view()->horizontalHeader()->viewport();
    // Taken once, so both events land on the same spot.
    const QPoint p = headerPoint(grid, key);
    QTest::mouseClick(header, Qt::LeftButton, {}, p);
    QTest::mouseDClick(header, Qt::LeftButton, {}, p);
}

void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    clickNode(tree, node);
    // The rectangle is read again, as the first click may have moved the node.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

} // namespace testenv
