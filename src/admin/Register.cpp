#include "admin/Register.h"

#include "admin/AdminCommands.h"
#include "admin/frmxtgl_czygl.h"
#include "admin/frmxtgl_czygl_edit.h"
#include "admin/frmxtgl_czygl_qx.h"
#include "admin/frmxtgl_mmxg.h"
#include "admin/frmxtgl_sjbf.h"
#include "admin/frmxtgl_sjcsh.h"
#include "admin/frmxtgl_sjhf.h"
#include "admin/frmxtgl_xtsz.h"
#include "shell/WindowRegistry.h"

namespace admin
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmxtgl_czygl"), WindowKind::Child, [] { return new frmxtgl_czygl; });
    registry.add(QStringLiteral("frmxtgl_czygl_edit"), WindowKind::Modal, [] { return new frmxtgl_czygl_edit; });
    registry.add(QStringLiteral("frmxtgl_czygl_qx"), WindowKind::Modal, [] { return new frmxtgl_czygl_qx; });
    registry.add(QStringLiteral("frmxtgl_mmxg"), WindowKind::Modal, [] { return new frmxtgl_mmxg; });
    registry.add(QStringLiteral("frmxtgl_xtsz"), WindowKind::Modal, [] { return new frmxtgl_xtsz; });
    registry.add(QStringLiteral("frmxtgl_sjbf"), WindowKind::Modal, [] { return new frmxtgl_sjbf; });
    registry.add(QStringLiteral("frmxtgl_sjhf"), WindowKind::Modal, [] { return new frmxtgl_sjhf; });
    registry.add(QStringLiteral("frmxtgl_sjcsh"), WindowKind::Modal, [] { return new frmxtgl_sjcsh; });
    auto parent = [&registry] { return registry.mainWindow(); };
    registry.addCommand(QStringLiteral("xtgl_xtqy"), [parent] { runGoLive(parent()); });
    registry.addCommand(QStringLiteral("xtgl_nzjz"), [parent] { runCarryOver(parent()); });
    registry.addCommand(QStringLiteral("xtgl_fjz"), [parent] { runReverseCarryOver(parent()); });
}

} // namespace admin
