#pragma once
// What every picker window has in common: a fixed modal dialog without
// minimise and maximise boxes, centred on the screen, whose opening steps run
// each time it is shown (the caller sets its public members before that).

#include "platform/ui/Dialogs.h"

#include <QDialog>

namespace pickers {

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit PickerDialog(QWidget *parent, const QString &caption, QSize size);

    // The opening steps; run once, when the window is first shown.
    virtual void Form_Load() = 0;

protected:
    // The control that takes the focus whenever the window becomes active
    // (the keyword box of the searchable pickers); none by default.
    virtual QWidget *activationFocus() const { return nullptr; }
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool loaded_ = false;
};

// True for a key press of Return or Enter (the keypad's too).
bool isEnterPress(const QEvent *event);

// Shows a new picker of type W modally; it is gone again when this returns.
template <class W> void runPicker(QWidget *parent)
{
    W window(parent);
    ui::execModal(&window);
}

} // namespace pickers
