#include "platform/grid/DropDownGrid.h"

#include "platform/ui/Colors.h"
#include "platform/ui/WhenModalOpens.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui
{

// Holds the focus in the box's window while the list has it: the list's own
// window is never the active one. It takes no click and no Tab, is never
// drawn, and hands the keys to the list.
class ListFocus final : public QWidget
{
public:
    ListFocus(DropDownGrid *list, QWidget *window) : QWidget(window), list_(list)
    {
        setObjectName(QStringLiteral("dropDownFocus"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        show();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!list_ || !list_->keyInList(event))
            event->ignore();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        // Another field of the window taking the focus leaves the list
        // where it stands; another window or a popup closes it.
        if (list_ && (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason))
            list_->closeUp();
    }
    bool focusNextPrevChild(bool) override { return false; }

private:
    QPointer<DropDownGrid> list_;
};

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
            giveFocusBack();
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

DropDownGrid::~DropDownGrid()
{
    delete focus_;
}

bool DropDownGrid::keysInList() const
{
    return focus_ && focus_->window()->focusWidget() == focus_;
}

void DropDownGrid::takeFocus()
{
    QWidget *window = box_->window();
    if (!focus_ || focus_->parentWidget() != window) {
        delete focus_;
        focus_ = new ListFocus(this, window);
    }
    focus_->setFocus(Qt::OtherFocusReason);
}

void DropDownGrid::giveFocusBack()
{
    if (keysInList() && box_)
        box_->setFocus(Qt::OtherFocusReason);
}

bool DropDownGrid::keyInList(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QCoreApplication::sendEvent(view(), key);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // On to the field before or after the box, as from the box.
        if (QPointer<QLineEdit> box = box_) {
            giveFocusBack();
            QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(box, &again);
        }
        return true;
    default:
        // A character typed in the list types nothing; other keys are the
        // window's, as in the box.
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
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

QSize DropDownGrid::droppedSize() const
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
    return {width, twipsToPixels(h_)};
}

void DropDownGrid::place()
{
    const QSize size = droppedSize();
    const int height = size.height();
    const QPoint boxTop = box_->mapToGlobal(QPoint(0, 0));
    QRect at(boxTop.x() + twipsToPixels(dx_), boxTop.y() + box_->height() + twipsToPixels(dy_), size.width(), height);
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
    giveFocusBack();
    watchOwners(false);
    hide();
}

void DropDownGrid::hideEvent(QHideEvent *event)
{
    // However the window hides the list (its own hide() included), the
    // focus does not stay with a list no longer shown.
    giveFocusBack();
    FlexGrid::hideEvent(event);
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
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A click on the header or below the rows takes the current row, as
        // a click on a row takes that one (the view tells those itself).
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (watched == view()->horizontalHeader()->viewport() ||
            (watched == view()->viewport() && !view()->indexAt(at).isValid())) {
            pickCurrent();
            return true;
        }
    }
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
    }
    if (fromBox && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A key sent to the box itself while the list has the focus is
        // the list's, as the keyboard's would be.
        if (keysInList()) {
            keyInList(ke);
            return true;
        }
        switch (ke->key()) {
        case Qt::Key_Down:
            // Both tests run: a shown list takes the keys, and the window
            // may then list everything for an empty box.
            if (isVisible())
                takeFocus();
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
