#include "platform/grid/DropDownGrid.h"

#include "platform/ui/Colors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui
{

DropDownGrid::DropDownGrid(QWidget *parent) : FlexGrid(parent)
{
    hide();
    setSortOnHeaderClick(false);
    connect(this, &FlexGrid::keyDown, this, [this](GridKey *k) {
        if (k->key == Qt::Key_Up && row() <= 1 && box_) {
            box_->setFocus();
            k->handled = true;
        } else if (k->key == Qt::Key_Return || k->key == Qt::Key_Enter) {
            pickCurrent();
            k->handled = true;
        }
    });
    connect(this, &FlexGrid::clicked, this, [this] {
        if (mouseRow() >= 1)
            pickCurrent();
    });
}

void DropDownGrid::attach(QLineEdit *box)
{
    if (box_)
        box_->removeEventFilter(this);
    box_ = box;
    if (box_)
        box_->installEventFilter(this);
}

void DropDownGrid::setPlacement(int dxTwips, int dyTwips, int widthTwips, int heightTwips)
{
    dx_ = dxTwips;
    dy_ = dyTwips;
    w_ = widthTwips;
    h_ = heightTwips;
}

void DropDownGrid::dropDown()
{
    if (box_ && parentWidget()) {
        const QPoint bottomLeft = box_->mapTo(parentWidget()->window(), QPoint(0, box_->height()));
        const QPoint inParent = parentWidget()->mapFrom(parentWidget()->window(), bottomLeft);
        // Its width holds its columns, so it widens with them, and beside
        // them its vertical scroll bar: a horizontal one would take the
        // place of a row and scroll the names out of sight.
        int width = columnTwipsToPixels(w_, widthScale());
        if (const auto *view = findChild<QTableView *>()) {
            const int rowNumbers = view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0;
            const int needed = view->horizontalHeader()->length() + rowNumbers +
                               view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth() +
                               (this->width() - view->width());
            width = std::max(width, needed);
        }
        setGeometry(inParent.x() + twipsToPixels(dx_), inParent.y() + twipsToPixels(dy_), width, twipsToPixels(h_));
    }
    raise();
    show();
}

void DropDownGrid::closeUp()
{
    hide();
}

void DropDownGrid::pickCurrent()
{
    if (hasItems() && row() >= 1) {
        emit picked(row());
        closeUp();
    }
}

bool DropDownGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        switch (ke->key()) {
        case Qt::Key_Down:
            // Both tests run: a shown list takes the focus, and the window
            // may then list everything for an empty box.
            if (isVisible())
                view()->setFocus();
            emit downInBox();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (enterInBoxPicks_) {
                pickCurrent();
                return true;
            }
            break;
        case Qt::Key_Backspace:
            if (backspaceHides_)
                closeUp();
            break;
        default:
            break;
        }
    }
    return FlexGrid::eventFilter(watched, event);
}

} // namespace ui
