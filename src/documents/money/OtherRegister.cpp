/*
 * Registers eight windows by name, four as Child and four as Modal, each with a factory that makes
 * a new window without a parent. Two of the modal entry windows also get a viewer, which opens
 * them by the same name with a callback that sets "Edit" mode and the record id and disables the
 * save button.
 */
#include "documents/money/OtherRegister.h"

#include "documents/money/IncomeExpense.h"
#include "documents/money/Memos.h"
#include "documents/money/Transfer.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>

namespace money
{

void registerOtherWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmqtgl_cqkgl"), WindowKind::Child, [] { return new frmqtgl_cqkgl; });
    registry.add(QStringLiteral("frmqtgl_cqkd"), WindowKind::Modal, [] { return new frmqtgl_cqkd; });
    registry.add(QStringLiteral("frmqtgl_qtszgl"), WindowKind::Child, [] { return new frmqtgl_qtszgl; });
    registry.add(QStringLiteral("frmqtgl_qtszd"), WindowKind::Modal, [] { return new frmqtgl_qtszd; });
    registry.add(QStringLiteral("frmqtgl_qtgl"), WindowKind::Child, [] { return new frmqtgl_qtgl; });
    registry.add(QStringLiteral("frmqtgl_qtd"), WindowKind::Modal, [] { return new frmqtgl_qtd; });
    registry.add(QStringLiteral("frmqtgl_djgl"), WindowKind::Child, [] { return new frmqtgl_djgl; });
    registry.add(QStringLiteral("frmqtgl_djd"), WindowKind::Modal, [] { return new frmqtgl_djd; });

    // Reports open a stored document to look at: nothing can be saved there.
    registry.addViewer(QStringLiteral("frmqtgl_qtszd"), [&registry](qint64 id, shell::ViewFrom) {
        // The id is copied into the callback, so it does not depend on the viewer's own parameter
        // staying alive.
        registry.openModal(QStringLiteral("frmqtgl_qtszd"), [id](QWidget *w) {
            // The cast is unchecked: the factory registered above under this name must keep making
            // this class, or the writes below go to the wrong type.
            auto *entry = static_cast<frmqtgl_qtszd *>(w);
            entry->Editbz = QStringLiteral("Edit");
            entry->qtszbid = id;
            entry->cmdbc->setEnabled(false);
            entry->cmddy->setEnabled(true);
        });
    });
    registry.addViewer(QStringLiteral("frmqtgl_djd"), [&registry](qint64 id, shell::ViewFrom) {
        registry.openModal(QStringLiteral("frmqtgl_djd"), [id](QWidget *w) {
            auto *entry = static_cast<frmqtgl_djd *>(w);
            entry->Editbz = QStringLiteral("Edit");
            entry->djbid = id;
            entry->cmdbc->setEnabled(false);
            // Voiding changes the stored deposit too, so this command is switched off along with
            // the save.
            entry->cmdzf->setEnabled(false);
        });
    });
}

} // namespace money
