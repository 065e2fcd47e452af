/*
 * Registers the purchase windows under the names by which other windows' settings refer to them,
 * such as the payment voucher's documentWindows, so a name changed here must change there too.
 */
#include "documents/purchase/Register.h"

#include "documents/frames/EntryWindows.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"

namespace purchase
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    // The registry receives a factory, so registering creates no window.
    registry.add(QStringLiteral("frmjxcgl_cgrkgl"), WindowKind::Child, [] { return new frmjxcgl_cgrkgl; });
    registry.add(QStringLiteral("frmjxcgl_cgthgl"), WindowKind::Child, [] { return new frmjxcgl_cgthgl; });
    frames::addEntryWindow<frmjxcgl_cgrkd>(registry, posting::KindId::PurchaseReceipt, QStringLiteral("frmjxcgl_cgrkd"));
    frames::addEntryWindow<frmjxcgl_cgthd>(registry, posting::KindId::PurchaseReturn, QStringLiteral("frmjxcgl_cgthd"));
}

} // namespace purchase
