/*
 * Holds the two constant descriptions, supplier and customer, from which the shared windows and
 * store functions take their names, texts, rights and table filter. Each is filled on first use
 * and handed out by reference, so callers may keep its address for the life of the program.
 */
#include "masterdata/partners/PartnerKind.h"

namespace partners
{

const PartnerKind &supplierKind()
{
    // The language runs this initializer once even when threads meet here.
    static const PartnerKind k = [] {
        PartnerKind s;
        s.dwlx = 1;
        s.tree = glmk::CategoryKind::Supplier;
        s.noun = QStringLiteral("供应商");
        s.listForm = QStringLiteral("frmjbxx_gysgl");
        s.editorForm = QStringLiteral("frmjbxx_gysgl_editgys");
        s.categoryManagerForm = QStringLiteral("frmjbxx_gysgllb");
        s.categoryEditorForm = QStringLiteral("frmjbxx_gysgl_editlb");
        s.importForm = QStringLiteral("frmjbxx_gysgl_dr");
        s.pickerMode = QStringLiteral("gys");
        s.editRight = 2;
        s.editCategoriesCaption = QStringLiteral("编辑类别(&D)");
        // Each name must match a table in sources() of the store, or it adds no check. Tables not
        // named here are still asked, after these.
        s.firstChecks = {QStringLiteral("cgb"), QStringLiteral("jrjcb"), QStringLiteral("fkb"), QStringLiteral("qckb")};
        s.lxrsjUp = QStringLiteral("txtjhdz");
        return s;
    }();
    return k;
}

const PartnerKind &customerKind()
{
    static const PartnerKind k = [] {
        PartnerKind c;
        c.dwlx = 2;
        c.tree = glmk::CategoryKind::Customer;
        c.noun = QStringLiteral("客户");
        c.listForm = QStringLiteral("frmjbxx_khgl");
        c.editorForm = QStringLiteral("frmjbxx_khgl_editkh");
        c.categoryManagerForm = QStringLiteral("frmjbxx_khgllb");
        c.categoryEditorForm = QStringLiteral("frmjbxx_khgl_editlb");
        c.importForm = QStringLiteral("frmjbxx_khgl_dr");
        c.pickerMode = QStringLiteral("kh");
        c.editRight = 4;
        c.editCategoriesCaption = QStringLiteral("编辑类别(&E)");
        c.firstChecks = {QStringLiteral("xsshckb"), QStringLiteral("xsb"), QStringLiteral("jrjcb"),
                         QStringLiteral("skb"), QStringLiteral("qckb")};
        // Suppliers leave this empty, which switches off the protection in updatePartner and
        // deletePlan.
        c.systemCode = QStringLiteral("lskh");
        // The customer editor's Up from the mobile box skips the delivery
        // address and lands in the address, as it always has.
        c.lxrsjUp = QStringLiteral("txtdz");
        return c;
    }();
    return k;
}

} // namespace partners
