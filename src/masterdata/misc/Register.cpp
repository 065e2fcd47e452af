/*
 * Gives the shell one factory for each window name, and the article picker one callback for its
 * new-record editor. No window is built at registration: a factory makes a fresh window, without a
 * parent, whenever it is called.
 */
#include "masterdata/misc/Register.h"

#include "masterdata/misc/Articles.h"
#include "masterdata/misc/NameEditor.h"
#include "masterdata/misc/NameLists.h"
#include "pickers/NewRecordEditors.h"
#include "shell/WindowRegistry.h"

namespace masterdata::misc
{

// The names registered are the class names themselves, so renaming a class does not change the
// string by which its window is looked up.
void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjbxx_qtgl_qtgl"), WindowKind::Child, [] { return new frmjbxx_qtgl_qtgl; });
    registry.add(QStringLiteral("frmjbxx_qtgl_fjfy"), WindowKind::Child, [] { return new frmjbxx_qtgl_fjfy; });
    registry.add(QStringLiteral("frmjbxx_qtgl_spdw"), WindowKind::Child, [] { return new frmjbxx_qtgl_spdw; });
    registry.add(QStringLiteral("frmjbxx_hswpgl"), WindowKind::Child, [] { return new frmjbxx_hswpgl; });
    registry.add(QStringLiteral("frmjbxx_qtgl_fjfy_edit"), WindowKind::Modal,
                 [] { return new frmjbxx_qtgl_fjfy_edit; });
    registry.add(QStringLiteral("frmjbxx_qtgl_spdw_edit"), WindowKind::Modal,
                 [] { return new frmjbxx_qtgl_spdw_edit; });
    registry.add(QStringLiteral("frmjbxx_hswpgl_edit"), WindowKind::Modal, [] { return new frmjbxx_hswpgl_edit; });

    // The editor lives on the stack for this one call, built anew with the request's picker and
    // titled before it is shown.
    pickers::setNewRecordEditor(pickers::NewRecordKind::Article, [](const pickers::NewRecordRequest &request) {
        frmjbxx_hswpgl_edit editor(request.picker);
        editor.setWindowTitle(request.caption);
        listframe::showNewAdd(editor);
    });
}

} // namespace masterdata::misc
