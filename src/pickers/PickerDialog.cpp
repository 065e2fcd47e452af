/*
 * Gives the pickers their fixed window and runs their opening steps on the first show. showEvent
 * settles the size, centres the window, calls Form_Load and sets the focus; changeEvent returns
 * the focus to the same control whenever the window becomes active again.
 */
#include "pickers/PickerDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace pickers {

PickerDialog::PickerDialog(QWidget *parent, const QString &caption, QSize size) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size);
    setModal(true);
}

void PickerDialog::showEvent(QShowEvent *event)
{
    if (!loaded_) {
        loaded_ = true;
        // Its own size, unless the font in use needs more: nothing is cut.
        setFixedSize(size().expandedTo(minimumSizeHint()));
        // The final size must be set before this point, because the centre is worked out from
        // rect().
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        Form_Load();
        if (QWidget *w = activationFocus())
            w->setFocus();
    }
    QDialog::showEvent(event);
}

void PickerDialog::changeEvent(QEvent *event)
{
    // The same event also comes when the window loses activation; isActiveWindow leaves that case
    // out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (QWidget *w = activationFocus())
            w->setFocus();
    QDialog::changeEvent(event);
}

bool isEnterPress(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace pickers
