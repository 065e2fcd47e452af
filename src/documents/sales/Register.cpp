#include "documents/sales/Register.h"

#include "documents/frames/EntryWindows.h"
#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesDelivery.h"
#include "documents/sales/SalesIssue.h"
#include "documents/sales/SalesReturn.h"
#include "shell/WindowRegistry.h"

namespace sales
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_xsckgl"), WindowKind::Child, [] { return new frmjxcgl_xsckgl; });
    registry.add(QStringLiteral("frmjxcgl_lsckgl"), WindowKind::Child, [] { return new frmjxcgl_lsckgl; });
    registry.add(QStringLiteral("frmjxcgl_xsthgl"), WindowKind::Child, [] { return new frmjxcgl_xsthgl; });
    // Reports, vouchers and the reminder name the sales issue window for any
    // xsb document. Looking one up, they see a retail sale there too (a sales
    // issue to the walk-in customer, settled in full); the sales list's 修改
    // opens it in the retail window, as the sales issue window's save would
    // post it by the sales issue's rules.
    frames::addEntryWindow<frmjxcgl_xsckd>(registry, posting::KindId::SalesIssue, QStringLiteral("frmjxcgl_xsckd"));
    frames::showForLookUps(QStringLiteral("frmjxcgl_xsckd"), posting::KindId::RetailIssue);
    frames::addEntryWindow<frmjxcgl_lsckd>(registry, posting::KindId::RetailIssue, QStringLiteral("frmjxcgl_lsckd"));
    frames::addEntryWindow<frmjxcgl_xsthd>(registry, posting::KindId::SalesReturn, QStringLiteral("frmjxcgl_xsthd"));
    registry.add(QStringLiteral("frmjxcgl_xsshckgl"), WindowKind::Child, [] { return new frmjxcgl_xsshckgl; });
    registry.add(QStringLiteral("frmjxcgl_xsshckd"), WindowKind::Modal, [] { return new frmjxcgl_xsshckd; });
}

} // namespace sales
