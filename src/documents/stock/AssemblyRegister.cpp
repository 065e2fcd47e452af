/*
 * Enters the goods assembly list as a child window and its document as a modal one, then ties the
 * Assembly kind to the document window's registered name.
 */
#include "documents/stock/AssemblyRegister.h"

#include "documents/frames/EntryWindows.h"
#include "documents/stock/Assembly.h"

namespace stock
{

void registerAssemblyWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_spczgl"), WindowKind::Child, [] { return new frmjxcgl_spczgl; });
    registry.add(QStringLiteral("frmjxcgl_spczd"), WindowKind::Modal, [] { return new frmjxcgl_spczd; });
    frames::registerEntryWindow(posting::KindId::Assembly, QStringLiteral("frmjxcgl_spczd"));
}

} // namespace stock
