/*
 * Registers two voucher lists as Child windows and two voucher entry windows as Modal ones. Both
 * entry windows get the same viewer, which opens the stored voucher with the editing controls
 * disabled and cmddy enabled.
 */
#include "documents/money/Register.h"

#include "documents/money/Vouchers.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QPushButton>

namespace money
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_fkdgl"), WindowKind::Child, [] { return new frmjxcgl_fkdgl; });
    registry.add(QStringLiteral("frmjxcgl_skdgl"), WindowKind::Child, [] { return new frmjxcgl_skdgl; });
    registry.add(QStringLiteral("frmjxcgl_fkd"), WindowKind::Modal, [] { return new frmjxcgl_fkd; });
    registry.add(QStringLiteral("frmjxcgl_skd"), WindowKind::Modal, [] { return new frmjxcgl_skd; });
    // The payables and receivables reports open a stored voucher to look at.
    for (const QString &name : {QStringLiteral("frmjxcgl_fkd"), QStringLiteral("frmjxcgl_skd")}) {
        // The name is captured by copy because the loop variable is gone by the time a viewer is
        // called.
        registry.addViewer(name, [&registry, name](qint64 id, shell::ViewFrom) {
            registry.openModal(name, [id](QWidget *w) {
                // One cast serves both names only while both entry classes derive from
                // VoucherFrame; static_cast does not check it.
                auto *entry = static_cast<VoucherFrame *>(w);
                entry->Editbz = QStringLiteral("Edit");
                entry->voucherId = id;
                entry->cmdbc->setEnabled(false);
                entry->cmdxgje->setEnabled(false);
                entry->cmdfp->setEnabled(false);
                entry->chkqk->setEnabled(false);
                entry->cmddy->setEnabled(true);
            });
        });
    }
}

} // namespace money
