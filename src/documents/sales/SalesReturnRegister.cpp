/*
 * Makes the return list, as a child window built by a factory, and the return entry window
 * available by name through the registry.
 */
#include "documents/sales/SalesReturnRegister.h"

#include "documents/sales/SalesReturn.h"
#include "documents/frames/RegisterEntry.h"

namespace sales
{

void registerReturnWindows(shell::WindowRegistry &registry)
{
    registry.add(QStringLiteral("frmjxcgl_xsthgl"), shell::WindowKind::Child, [] { return new frmjxcgl_xsthgl; });
    frames::registerEntryWindow<frmjxcgl_xsthd>(registry, QStringLiteral("frmjxcgl_xsthd"));
}

} // namespace sales
