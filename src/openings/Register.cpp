/*
 * Ties the name of each opening-balance window to a factory in the window registry, so a window is
 * built only when its factory is called. The lists are registered as child windows, the partner
 * debt query as a modal one.
 */
#include "openings/Register.h"

#include "openings/OpeningLists.h"
#include "openings/frmjbxx_qkcx.h"
#include "shell/WindowRegistry.h"

namespace openings {

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjbxx_qcxx_qckc"), WindowKind::Child, [] { return new frmjbxx_qcxx_qckc; });
    registry.add(QStringLiteral("frmjbxx_qcxx_qckcwp"), WindowKind::Child, [] { return new frmjbxx_qcxx_qckcwp; });
    registry.add(QStringLiteral("frmjbxx_qcxx_qcyfk"), WindowKind::Child, [] { return new frmjbxx_qcxx_qcyfk; });
    registry.add(QStringLiteral("frmjbxx_qcxx_qcysk"), WindowKind::Child, [] { return new frmjbxx_qcxx_qcysk; });
    registry.add(QStringLiteral("frmjbxx_qkcx"), WindowKind::Modal, [] { return new frmjbxx_qkcx; });
}

} // namespace openings
