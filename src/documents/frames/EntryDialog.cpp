#include "documents/frames/EntryDialog.h"

#include "platform/ui/DesignPlaces.h"

#include "documents/frames/FeeSheet.h"
#include "platform/ui/Dialogs.h"
#include "shared/listframe/EditorSteps.h"

#include <QCloseEvent>

namespace frames
{

void closeEntry(QDialog *window, QCloseEvent *event, bool unsaved, bool fees)
{
    if (unsaved && !ui::confirmLeaving(window, QStringLiteral("单据还未保存，确认退出吗？"))) {
        event->ignore();
        return;
    }
    if (fees)
        forgetFees();
    event->accept();
    window->done(window->result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void EntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
    // A window laid out by its resize rules takes its design once loaded.
    if (auto *places = dynamic_cast<ui::DesignPlaces *>(layout()); places && !places->designTaken())
        places->takeDesign();
}

void EntryDialog::closeEvent(QCloseEvent *event)
{
    closeEntry(this, event, unsaved(), hasFees);
}

} // namespace frames
