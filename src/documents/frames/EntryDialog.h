#pragma once
// Opening and closing a document window, written once. The window loads
// when it is first shown; Esc, 退出 and the close box all close it the same
// way: a new document not yet saved asks "单据还未保存，确认退出吗？" and
// "否" keeps the window open (the end the desktop asks for closes it without
// the question); otherwise the fee lines the fees sheet held for the window
// are forgotten (a window with fees) and the window closes with the result
// it has.

#include "platform/ui/KeptOnEscape.h"
#include <QDialog>

class QCloseEvent;

namespace frames
{

void closeEntry(QDialog *window, QCloseEvent *event, bool unsaved, bool fees = true);

// A document window that is a dialog of its own (not an EntryFrame).
class EntryDialog : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    using ui::KeptOnEscape::KeptOnEscape;

    virtual void Form_Load() = 0;
    void cmdtc_Click() { close(); }

protected:
    // A new document the user has not saved: closing asks first.
    virtual bool unsaved() const = 0;
    // The window keeps fee lines in the fees sheet.
    bool hasFees = true;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override { close(); }

private:
    bool loaded_ = false;
};

} // namespace frames
