/*
 * Settles a dialog's close event: a refusal returns before the fee lines are dropped, a consent
 * ends the dialog.
 */
#include "documents/frames/Closing.h"

#include "documents/frames/FeeSheet.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QDialog>

namespace frames
{

void closeEntry(QDialog *window, QCloseEvent *event, bool unsaved, bool fees)
{
    if (unsaved && ui::msgBox(window, QStringLiteral("单据还未保存，确认退出吗？"), ui::Buttons::YesNo,
                              ui::Icon::Question) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    if (fees)
        forgetFees();
    event->accept();
    // A result other than Accepted leaves as Rejected, so callers see one of two values.
    window->done(window->result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace frames
