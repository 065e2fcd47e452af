#pragma once
// A window that no button cancels: Esc leaves it open with what is being
// typed there, where a dialog would close and throw it away. Only its own
// exit button or the close box leave it.
#include <QDialog>
#include <QKeyEvent>

namespace ui
{

class KeptOnEscape : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            return;
        QDialog::keyPressEvent(event);
    }
};

} // namespace ui
