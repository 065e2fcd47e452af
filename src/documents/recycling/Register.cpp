/*
 * Registers the recycling lists as child windows and hands the entry windows to the shared helper
 * together with their posting kind.
 */
#include "documents/recycling/Register.h"

#include "documents/frames/EntryWindows.h"
#include "documents/recycling/Recycling.h"
#include "shell/WindowRegistry.h"

namespace recycling
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjxcgl_cghsgl"), WindowKind::Child, [] { return new frmjxcgl_cghsgl; });
    registry.add(QStringLiteral("frmjxcgl_xshsgl"), WindowKind::Child, [] { return new frmjxcgl_xshsgl; });
    // The kind given here has to be the one the window's constructor passes to its frame.
    frames::addEntryWindow<frmjxcgl_cghsd>(registry, posting::KindId::PurchaseRecycling, QStringLiteral("frmjxcgl_cghsd"));
    frames::addEntryWindow<frmjxcgl_xshsd>(registry, posting::KindId::SalesRecycling, QStringLiteral("frmjxcgl_xshsd"));
}

} // namespace recycling
