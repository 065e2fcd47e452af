/*
 * Ties the goods windows to the shell by name, with factories that build a window when they are
 * run. It also gives the pickers a callback that opens the goods editor to add a record.
 */
#include "masterdata/goods/Register.h"

#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_dr.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/goods/frmjbxx_spgllb.h"
#include "pickers/NewRecordEditors.h"
#include "platform/ui/Dialogs.h"
#include "shell/WindowRegistry.h"

namespace goods
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    const QString list = QStringLiteral("frmjbxx_spgl");
    registry.add(list, WindowKind::Child, [] { return new frmjbxx_spgl; });
    registry.add(QStringLiteral("frmjbxx_spgl_editsp"), WindowKind::Modal, [] { return new frmjbxx_spgl_editsp; });
    registry.add(QStringLiteral("frmjbxx_spgllb"), WindowKind::Modal, [] { return new frmjbxx_spgllb; });
    // Opened by name, the import refreshes the goods list if it is open.
    registry.add(QStringLiteral("frmjbxx_spgl_dr"), WindowKind::Modal, [&registry, list] {
        auto *importer = new frmjbxx_spgl_dr;
        // The lookup runs at each opening, so it finds the list open at that moment. The cast
        // gives null when there is none, and the import then skips its refresh. The registry is
        // captured by reference and must outlive this factory.
        importer->list = qobject_cast<frmjbxx_spgl *>(registry.find(list));
        return importer;
    });

    pickers::setNewRecordEditor(pickers::NewRecordKind::Goods, [](const pickers::NewRecordRequest &request) {
        frmjbxx_spgl_editsp editor(request.picker);
        // "NewAdd" makes the editor take its category from the request, and with no list set it
        // adds no grid row.
        editor.Editbz = QStringLiteral("NewAdd");
        editor.newAddCategoryKey = request.categoryKey;
        editor.newAddCategoryText = request.categoryText;
        editor.setWindowTitle(request.caption);
        ui::execModal(&editor);
    });
}

} // namespace goods
