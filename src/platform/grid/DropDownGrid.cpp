#include "platform/grid/DropDownGrid.h"

#include "platform/ui/Colors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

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
        // Its width holds its columns, so it widens with them.
        setGeometry(inParent.x() + twipsToPixels(dx_), inParent.y() + twipsToPixels(dy_),
                    columnTwipsToPixels(w_, widthScale()), twipsToPixels(h_));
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
