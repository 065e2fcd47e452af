#include "documents/sales/Register.h"

#include "documents/frames/EntryWindows.h"
#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesIssue.h"
#include "shell/WindowRegistry.h"

namespace sales
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_xsckgl"), WindowKind::Child, [] { return new frmjxcgl_xsckgl; });
    registry.add(QStringLiteral("frmjxcgl_xsckd"), WindowKind::Modal, [] { return new frmjxcgl_xsckd; });
    registry.add(QStringLiteral("frmjxcgl_lsckgl"), WindowKind::Child, [] { return new frmjxcgl_lsckgl; });
    registry.add(QStringLiteral("frmjxcgl_lsckd"), WindowKind::Modal, [] { return new frmjxcgl_lsckd; });
    frames::registerEntryWindow(posting::KindId::SalesIssue, QStringLiteral("frmjxcgl_xsckd"));
    frames::registerEntryWindow(posting::KindId::RetailIssue, QStringLiteral("frmjxcgl_lsckd"));
    // Reports, vouchers and the reminder name the sales issue window for any
    // xsb issue; a retail one still opens in the retail window.
    frames::addEntryViewer(registry, QStringLiteral("frmjxcgl_xsckd"), QStringLiteral("xsb"));
    frames::addEntryViewer(registry, QStringLiteral("frmjxcgl_lsckd"), QStringLiteral("xsb"));
}

} // namespace sales
