/*
 * Puts the rebate windows into the registry under their names, each with a factory that builds a
 * new one per opening: lists as child windows, entry windows as modal ones. Two entry windows also
 * get a viewer.
 */
#include "documents/rebates/Register.h"

#include "documents/rebates/Rebates.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>

namespace rebates
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_cgflgl"), WindowKind::Child, [] { return new frmjxcgl_cgflgl; });
    registry.add(QStringLiteral("frmjxcgl_xsflgl"), WindowKind::Child, [] { return new frmjxcgl_xsflgl; });
    registry.add(QStringLiteral("frmqtgl_fltxgl"), WindowKind::Child, [] { return new frmqtgl_fltxgl; });
    registry.add(QStringLiteral("frmjxcgl_cgfld"), WindowKind::Modal, [] { return new frmjxcgl_cgfld; });
    registry.add(QStringLiteral("frmjxcgl_xsfld"), WindowKind::Modal, [] { return new frmjxcgl_xsfld; });
    registry.add(QStringLiteral("frmqtgl_fltxd"), WindowKind::Modal, [] { return new frmqtgl_fltxd; });
    // The rebate reports open a stored rebate to look at, with saving off.
    for (const QString &name : {QStringLiteral("frmjxcgl_cgfld"), QStringLiteral("frmjxcgl_xsfld")}) {
        // The stored lambda outlives the loop, so the name is captured by value; the registry is
        // held by reference and must outlive its viewers. The static cast below holds because both
        // names are registered above with classes derived from RebateEntryFrame.
        registry.addViewer(name, [&registry, name](qint64 id, shell::ViewFrom) {
            registry.openModal(name, [id](QWidget *w) {
                auto *entry = static_cast<RebateEntryFrame *>(w);
                entry->Editbz = QStringLiteral("Edit");
                entry->flbid = id;
                entry->cmdbc->setEnabled(false);
            });
        });
    }
}

} // namespace rebates
