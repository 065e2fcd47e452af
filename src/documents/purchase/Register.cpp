#include "documents/purchase/Register.h"

#include "documents/purchase/PurchaseReceipt.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>

namespace purchase
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_cgrkgl"), WindowKind::Child, [] { return new frmjxcgl_cgrkgl; });
    registry.add(QStringLiteral("frmjxcgl_cgrkd"), WindowKind::Modal, [] { return new frmjxcgl_cgrkd; });
    // Reports and vouchers look at a stored receipt without changing it.
    registry.addViewer(QStringLiteral("frmjxcgl_cgrkd"), [&registry](qint64 id) {
        registry.openModal(QStringLiteral("frmjxcgl_cgrkd"), [id](QWidget *w) {
            auto *entry = static_cast<frmjxcgl_cgrkd *>(w);
            entry->Editbz = QStringLiteral("Edit");
            entry->cgbid = id;
            entry->cmdbc->setEnabled(false);
            entry->cmdbgsz->setEnabled(false);
            entry->cmdqz->setEnabled(false);
            entry->cmddy->setEnabled(true);
        });
    });
}

} // namespace purchase
