/*
 * Connects the search to the rest of the program at startup. It registers the two dialogs, fills
 * the binding map, and installs a hook with two functions: one tells a list frame whether its form
 * can be searched, the other opens the matching dialog and prepares it for the calling list. The
 * form name is the key throughout, so the same spelling has to appear in the bindings, in the
 * source tables and in what the list frame passes.
 */
#include "search/Register.h"

#include "documents/money/IncomeExpense.h"
#include "documents/money/Memos.h"
#include "documents/money/Transfer.h"
#include "documents/money/Vouchers.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"
#include "documents/recycling/Recycling.h"
#include "documents/rebates/Rebates.h"
#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesDelivery.h"
#include "documents/sales/SalesIssue.h"
#include "documents/sales/SalesReturn.h"
#include "documents/stock/StockWindows.h"
#include "documents/stock/Assembly.h"
#include "masterdata/Accounts.h"
#include "masterdata/Employees.h"
#include "masterdata/Warehouses.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/misc/Articles.h"
#include "masterdata/misc/NameLists.h"
#include "masterdata/partners/PartnerList.h"
#include "search/ListBindings.h"
#include "search/SearchDialog.h"
#include "shared/listframe/SearchHook.h"
#include "shell/WindowRegistry.h"

namespace search
{

namespace
{
// Each line pairs a form name with a member function of that list's class. fillWith checks the
// widget with dynamic_cast, so a name paired with the wrong class still compiles, but its search
// then fills nothing. The name must equal the form of a row in SearchSources.cpp exactly,
// including case, or the hook does not offer the search.
void bindLists()
{
    bindList(QStringLiteral("frmjbxx_gysgl"), fillWith(&frmjbxx_gysgl::wldwbsql_wgfz));
    bindList(QStringLiteral("frmjbxx_khgl"), fillWith(&frmjbxx_khgl::wldwbsql_wgfz));
    bindList(QStringLiteral("frmjbxx_spgl"), fillWith(&frmjbxx_spgl::zcx_spxxbsql_wgfz));
    bindList(QStringLiteral("frmjbxx_ckgl"), fillWith(&frmjbxx_ckgl::zcx_ckwgfz));
    bindList(QStringLiteral("frmjbxx_hswpgl"), fillWith(&frmjbxx_hswpgl::zcx_hswpwgfz));
    bindList(QStringLiteral("frmjbxx_yggl"), fillWith(&frmjbxx_yggl::zcx_ygwgfz));
    bindList(QStringLiteral("frmjbxx_qtgl_yhzhgl"), fillWith(&frmjbxx_qtgl_yhzhgl::zcx_yhzhwgfz));
    bindList(QStringLiteral("frmjbxx_qtgl_fjfy"), fillWith(&frmjbxx_qtgl_fjfy::zcx_fjfywgfz));
    bindList(QStringLiteral("frmjbxx_qtgl_spdw"), fillWith(&frmjbxx_qtgl_spdw::zcx_spdwwgfz));
    bindList(QStringLiteral("frmjxcgl_cgrkgl"), fillWith(&purchase::frmjxcgl_cgrkgl::cgbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_cgthgl"), fillWith(&purchase::frmjxcgl_cgthgl::cgbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_fkdgl"), fillWith(&money::frmjxcgl_fkdgl::fkbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_xsckgl"), fillWith(&sales::frmjxcgl_xsckgl::xsbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_lsckgl"), fillWith(&sales::frmjxcgl_lsckgl::xsbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_xsthgl"), fillWith(&sales::frmjxcgl_xsthgl::xsbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_skdgl"), fillWith(&money::frmjxcgl_skdgl::skbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_cghsgl"), fillWith(&recycling::frmjxcgl_cghsgl::hsbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_xshsgl"), fillWith(&recycling::frmjxcgl_xshsgl::hsbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_ckdbgl"), fillWith(&stock::frmjxcgl_ckdbgl::dbbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_bsbygl"), fillWith(&stock::frmjxcgl_bsbygl::bsbybsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_bsbywpgl"), fillWith(&stock::frmjxcgl_bsbywpgl::bsbybsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_jrjcgl"), fillWith(&stock::frmjxcgl_jrjcgl::jrjcsql_wgfz));
    bindList(QStringLiteral("frmqtgl_cqkgl"), fillWith(&money::frmqtgl_cqkgl::cqkbsql_wgfz));
    bindList(QStringLiteral("frmqtgl_qtszgl"), fillWith(&money::frmqtgl_qtszgl::qtszbsql_wgfz));
    bindList(QStringLiteral("frmqtgl_qtgl"), fillWith(&money::frmqtgl_qtgl::qtbsql_wgfz));
    bindList(QStringLiteral("frmqtgl_djgl"), fillWith(&money::frmqtgl_djgl::djbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_cgflgl"), fillWith(&rebates::frmjxcgl_cgflgl::flbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_xsflgl"), fillWith(&rebates::frmjxcgl_xsflgl::flbsql_wgfz));
    bindList(QStringLiteral("frmqtgl_fltxgl"), fillWith(&rebates::frmqtgl_fltxgl::fltxbsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_spczgl"), fillWith(&stock::frmjxcgl_spczgl::spczsql_wgfz));
    bindList(QStringLiteral("frmjxcgl_xsshckgl"), fillWith(&sales::frmjxcgl_xsshckgl::xsshckbsql_wgfz));
}

// These keys are also the object names the two dialog constructors set. As namespace-scope
// constants they can be used inside the lambdas below without being captured.
const QString kMasterDialog = QStringLiteral("frmjbxx_search");
const QString kDocumentDialog = QStringLiteral("frmjxcgl_search");
} // namespace

// The hook keeps a reference to registry, so registry must live as long as the hook can be called.
void registerWindows(shell::WindowRegistry &registry)
{
    registry.add(kMasterDialog, shell::WindowKind::Modal, [] { return new frmjbxx_search; });
    registry.add(kDocumentDialog, shell::WindowKind::Modal, [] { return new frmjxcgl_search; });
    bindLists();

    listframe::SearchHook hook;
    // Both halves are needed: the source row says what to query, the binding says who shows the
    // result. "frmjxcgl_cgrkgl" has a row in the document table and a binding, so it is offered; a
    // form with only one of them is not.
    hook.offered = [](const QString &form) {
        return (masterSource(form) || documentSource(form)) && boundList(form);
    };
    hook.open = [&registry](const listframe::SearchCaller &caller) {
        // The master table is asked first, and any other form gets the document dialog. No form
        // stands in both tables, so the order decides nothing today; keep it that way when adding
        // rows.
        const QString dialog = masterSource(caller.form) ? kMasterDialog : kDocumentDialog;
        // The callback borrows caller by reference, so it has to run before open returns. The cast
        // relies on both dialog keys creating classes derived from SearchDialog.
        registry.openModal(dialog, [&caller](QWidget *w) {
            auto *d = static_cast<SearchDialog *>(w);
            d->SourceForm = caller.form;
            d->SourceGrid = caller.grid;
            d->setSourceList(caller.list);
            d->setWindowTitle(caller.caption);
            // Has to come last: it builds the conditions from SourceForm and SourceGrid, and
            // clearing leftover text in it can already start a search that needs the list.
            d->Form_Load();
        });
    };
    listframe::setSearchHook(std::move(hook));
}

} // namespace search
