#include "documents/purchase/Register.h"

#include "documents/frames/RegisterEntry.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"

namespace purchase
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_cgrkgl"), WindowKind::Child, [] { return new frmjxcgl_cgrkgl; });
    frames::registerEntryWindow<frmjxcgl_cgrkd>(registry, QStringLiteral("frmjxcgl_cgrkd"));
    registry.add(QStringLiteral("frmjxcgl_cgthgl"), WindowKind::Child, [] { return new frmjxcgl_cgthgl; });
    frames::registerEntryWindow<frmjxcgl_cgthd>(registry, QStringLiteral("frmjxcgl_cgthd"));
}

} // namespace purchase
