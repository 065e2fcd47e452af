/*
 * Gives the registry a name, a window kind and a factory for each of four windows. Nothing is
 * built during registration: a factory makes a new window each time it is called.
 */
#include "shell/ShellWindows.h"

#include "shell/WindowRegistry.h"
#include "shell/frmbbcx_txyysk.h"
#include "shell/frmbz_about.h"
#include "shell/frmbz_qvsl.h"
#include "shell/frmdhjm.h"

namespace shell
{

void registerWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("frmdhjm"), WindowKind::Child, [] { return new frmdhjm; });
    registry.add(QStringLiteral("frmbz_about"), WindowKind::Modal, [] { return new frmbz_about; });
    registry.add(QStringLiteral("frmbbcx_txyysk"), WindowKind::TopLevel, [] { return new frmbbcx_txyysk; });
    registry.add(QStringLiteral("frmbz_qvsl"), WindowKind::TopLevel, [] { return new frmbz_qvsl; });
}

} // namespace shell
