/*
 * Maps window names to factories in the shell's registry and hands the pickers one callback per
 * partner kind for creating a record on the spot. Each factory constructs its window only when
 * invoked, so registering builds none. The callbacks come from one template, as both editors take
 * the same settings.
 */
#include "masterdata/partners/Register.h"

#include "masterdata/partners/PartnerCategoryManager.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerImportDialog.h"
#include "masterdata/partners/PartnerList.h"
#include "pickers/NewRecordEditors.h"
#include "platform/ui/Dialogs.h"
#include "shell/WindowRegistry.h"

namespace partners
{

namespace
{
// A picker's add button: the editor in "NewAdd", filing the partner in the
// picker's selected category; the picker refills its list afterwards.
template <class Editor> pickers::NewRecordEditor newAddEditor()
{
    return [](const pickers::NewRecordRequest &request) {
        Editor editor(request.picker);
        // Mode, category and caption go in before execModal: the editor is a local object and is
        // destroyed as soon as the callback ends.
        editor.Editbz = QStringLiteral("NewAdd");
        editor.setCategory(request.categoryKey, request.categoryText);
        editor.setWindowTitle(request.caption);
        ui::execModal(&editor);
    };
}
} // namespace

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjbxx_gysgl"), WindowKind::Child, [] { return new frmjbxx_gysgl; });
    registry.add(QStringLiteral("frmjbxx_khgl"), WindowKind::Child, [] { return new frmjbxx_khgl; });
    registry.add(QStringLiteral("frmjbxx_gysgl_editgys"), WindowKind::Modal, [] { return new frmjbxx_gysgl_editgys; });
    registry.add(QStringLiteral("frmjbxx_khgl_editkh"), WindowKind::Modal, [] { return new frmjbxx_khgl_editkh; });
    registry.add(QStringLiteral("frmjbxx_gysgllb"), WindowKind::Modal, [] { return new frmjbxx_gysgllb; });
    registry.add(QStringLiteral("frmjbxx_khgllb"), WindowKind::Modal, [] { return new frmjbxx_khgllb; });
    registry.add(QStringLiteral("frmjbxx_gysgl_dr"), WindowKind::Modal, [] { return new frmjbxx_gysgl_dr; });
    registry.add(QStringLiteral("frmjbxx_khgl_dr"), WindowKind::Modal, [] { return new frmjbxx_khgl_dr; });
    // Both instantiations convert to the same callback type, so a swapped pair would still compile
    // and open the customer editor from the supplier picker.
    pickers::setNewRecordEditor(pickers::NewRecordKind::Supplier, newAddEditor<frmjbxx_gysgl_editgys>());
    pickers::setNewRecordEditor(pickers::NewRecordKind::Customer, newAddEditor<frmjbxx_khgl_editkh>());
}

} // namespace partners
