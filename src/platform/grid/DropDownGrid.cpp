#include "platform/grid/DropDownGrid.h"

#include "platform/ui/Colors.h"
#include "platform/ui/WhenModalOpens.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui
{

DropDownGrid::DropDownGrid(QWidget *parent) : FlexGrid(parent)
{
    // A window of its own, so that nothing of the owner's cuts it, shown
    // without taking the focus: the keys stay with the box.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    view()->setFocusPolicy(Qt::NoFocus);
    // Its current row looks chosen, though its window is never the active one.
    QPalette colors = view()->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setBrush(QPalette::Inactive, role, colors.brush(QPalette::Active, role));
    view()->setPalette(colors);
    hide();
    setSortOnHeaderClick(false);
    connect(this, &FlexGrid::keyDown, this, [this](GridKey *k) {
        if (k->key == Qt::Key_Up && row() <= 1 && box_) {
            keysInList_ = false;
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
    whenModalOpens(this, [this] { closeUp(); });
}

void DropDownGrid::attach(QLineEdit *box)
{
    if (box_) {
        closeUp();
        box_->removeEventFilter(this);
    }
    box_ = box;
    boxObject_ = box;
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

void DropDownGrid::place()
{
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
    const int height = twipsToPixels(h_);
    const QPoint boxTop = box_->mapToGlobal(QPoint(0, 0));
    QRect at(boxTop.x() + twipsToPixels(dx_), boxTop.y() + box_->height() + twipsToPixels(dy_), width, height);
    if (const QScreen *screen = box_->screen()) {
        const QRect room = screen->availableGeometry();
        // No room below the box: above it, as far from its top edge.
        if (at.bottom() > room.bottom())
            at.moveBottom(std::max(boxTop.y() - 1 - twipsToPixels(dy_), room.top() + height - 1));
        if (at.right() > room.right())
            at.moveRight(room.right());
        if (at.left() < room.left())
            at.moveLeft(room.left());
    }
    setGeometry(at);
}

void DropDownGrid::dropDown()
{
    if (box_) {
        place();
        watchOwners(true);
    }
    // A window shown over the others: in front of the box's window.
    show();
}

void DropDownGrid::closeUp()
{
    keysInList_ = false;
    watchOwners(false);
    hide();
}

void DropDownGrid::watchOwners(bool on)
{
    // The box's window and what holds the box in it: a move takes the list
    // along, a hide closes it.
    for (QWidget *w = box_ ? box_->parentWidget() : nullptr; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->removeEventFilter(this);
        if (on)
            w->installEventFilter(this);
    }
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
    const bool fromBox = !box_.isNull() && watched == boxObject_;
    if (!fromBox && watched->isWidgetType() && isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (box_)
                place();
            break;
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            closeUp();
            break;
        default:
            break;
        }
    }
    if (fromBox && event->type() == QEvent::FocusOut && isVisible()) {
        // Another field of the window taking the focus leaves the list where
        // it stands until a choice or a click on the window; another window
        // or a popup taking it closes the list, which would stand in front.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            closeUp();
        else
            keysInList_ = false;
    }
    if (fromBox && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (keysInList_ && isVisible()) {
            switch (ke->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                QCoreApplication::sendEvent(view(), ke);
                return true;
            default:
                // Typing goes on in the box.
                keysInList_ = false;
                break;
            }
        }
        switch (ke->key()) {
        case Qt::Key_Down:
            // Both tests run: a shown list takes the keys, and the window
            // may then list everything for an empty box.
            if (isVisible())
                keysInList_ = true;
            emit downInBox();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (enterInBoxPicks_) {
                if (!enterNeedsShown_ || isVisible())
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
