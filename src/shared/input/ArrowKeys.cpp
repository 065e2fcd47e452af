#include "shared/input/ArrowKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace glmk
{

void ArrowKeys::set(QLineEdit *field, ArrowTargets targets)
{
    targets_[field] = std::move(targets);
    field->installEventFilter(this);
}

static int selectionStart(const QLineEdit *box)
{
    return box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
}

bool ArrowKeys::atStart(const QLineEdit *box)
{
    return selectionStart(box) == 0 && !box->hasSelectedText();
}

bool ArrowKeys::atEnd(const QLineEdit *box)
{
    const int n = int(box->text().trimmed().size());
    const int start = selectionStart(box);
    const int length = int(box->selectedText().size());
    // The caret (or the selection's start) at the end of the trimmed text,
    // or exactly the trimmed length selected from the first character.
    return start == n || (start == 0 && length == n);
}

bool ArrowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto it = targets_.find(watched);
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (it == targets_.end() || !box)
        return false;
    const ArrowTargets &t = it->second;
    auto *key = static_cast<QKeyEvent *>(event);
    // Left over a selection drops it with the caret at its start, as in the
    // edit boxes users know (Qt steps back from the caret instead), so the
    // next Left from a box just entered moves on.
    if (key->key() == Qt::Key_Left && box->hasSelectedText() && !(key->modifiers() & Qt::ShiftModifier)) {
        box->setCursorPosition(box->selectionStart());
        return true;
    }
    QWidget *to = nullptr;
    switch (key->key()) {
    case Qt::Key_Up:
        to = t.up;
        break;
    case Qt::Key_Down:
        to = t.downBy ? t.downBy() : t.down;
        break;
    case Qt::Key_Left:
        to = atStart(box) ? t.left : nullptr;
        break;
    case Qt::Key_Right:
        to = atEnd(box) ? t.right : nullptr;
        break;
    default:
        return false;
    }
    // A target that cannot take the focus leaves it where it is.
    if (!to || !to->isEnabled() || !to->isVisible())
        return false;
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace glmk
