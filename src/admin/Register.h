#pragma once
// The administration windows and commands, registered with the shell so the
// menu and the navigation screen open them behind their gates.

namespace shell
{
class WindowRegistry;
}

namespace admin
{

// Windows frmxtgl_czygl (child), frmxtgl_czygl_edit, frmxtgl_czygl_qx,
// frmxtgl_mmxg, frmxtgl_xtsz, frmxtgl_sjbf, frmxtgl_sjhf, frmxtgl_sjcsh
// (modal) and the commands xtgl_xtqy (go-live), xtgl_nzjz (carry-over) and
// xtgl_fjz (reverse carry-over).
void registerWindows(shell::WindowRegistry &registry);

} // namespace admin
