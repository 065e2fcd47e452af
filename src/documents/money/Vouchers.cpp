/*
 * Gives payment and receipt vouchers their windows by handing side-specific settings to the shared
 * VoucherFrame and DocumentListFrame. The two entry windows differ only in the VoucherWindow they
 * pass up, and both lists come from one function that branches on the side. A list passes the
 * chosen voucher's mode and id to the entry frame through prepareEntry and deletes through
 * posting::removeVoucher. Entry and list know each other by window name, so the names in both
 * settings must agree.
 */
#include "documents/money/Vouchers.h"

#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

#include <QPushButton>

namespace money
{

namespace
{
using posting::VoucherSide;

// The order of documentWindows matters, because a settled document's djlx picks its window: djlx
// 0, the value the purchase receipt list selects, stands for the first name, frmjxcgl_cgrkd.
// listName must equal the formName voucherList gives the payment list, frmjxcgl_fkdgl.
VoucherWindow paymentWindow()
{
    return {.side = VoucherSide::Payment,
            .formName = QStringLiteral("frmjxcgl_fkd"),
            .title = QStringLiteral("付款单"),
            .heading = QStringLiteral("付 款 单"),
            .partnerLabel = QStringLiteral("供 应 商："),
            .dateLabel = QStringLiteral("付款日期："),
            .accountLabel = QStringLiteral("付款账户："),
            .amountLabel = QStringLiteral("本次付款金额："),
            .detailCaption = QStringLiteral("付款明细"),
            .dialogName = QStringLiteral("frmjxcgl_fkd_edit"),
            .listName = QStringLiteral("frmjxcgl_fkdgl"),
            .documentWindows = {QStringLiteral("frmjxcgl_cgrkd"), QStringLiteral("frmjxcgl_cgthd")},
            .recyclingWindow = QStringLiteral("frmjxcgl_cghsd")};
}

// Fields are named in the order VoucherWindow declares them, which designated initialisers
// require; a new field has to be inserted at its declared place here and in paymentWindow.
VoucherWindow receiptWindow()
{
    return {.side = VoucherSide::Receipt,
            .formName = QStringLiteral("frmjxcgl_skd"),
            .title = QStringLiteral("收款单"),
            .heading = QStringLiteral("收 款 单"),
            .partnerLabel = QStringLiteral("客    户："),
            .dateLabel = QStringLiteral("收款日期："),
            .accountLabel = QStringLiteral("收款账户："),
            .amountLabel = QStringLiteral("本次收款金额："),
            .detailCaption = QStringLiteral("收款明细"),
            .dialogName = QStringLiteral("frmjxcgl_skd_edit"),
            .listName = QStringLiteral("frmjxcgl_skdgl"),
            .documentWindows = {QStringLiteral("frmjxcgl_xsckd"), QStringLiteral("frmjxcgl_xsthd")},
            .recyclingWindow = QStringLiteral("frmjxcgl_xshsd")};
}

// Takes the side as an argument because it runs while VoucherList is still constructing its base
// class, before side_ is set. The table name comes from the posting kind, so the query, the date
// column and the sort order stay on one table.
frames::DocumentListKind voucherList(VoucherSide side)
{
    using C = frames::ListColumn;
    const bool pay = side == VoucherSide::Payment;
    const posting::VoucherKind &vk = posting::voucherKind(side);
    const QString t = vk.tables.table;
    listframe::ListFrameConfig list;
    list.formName = pay ? QStringLiteral("frmjxcgl_fkdgl") : QStringLiteral("frmjxcgl_skdgl");
    list.caption = pay ? QStringLiteral("付款单管理") : QStringLiteral("收款单管理");
    list.path = QStringLiteral("路径：进销存管理\\") + list.caption;
    list.addCaption = pay ? QStringLiteral("新增付款单(&A)") : QStringLiteral("新增收款单(&A)");
    list.modifyCaption = pay ? QStringLiteral("修改付款单(&E)") : QStringLiteral("修改收款单(&E)");
    list.deleteCaption = pay ? QStringLiteral("删除付款单(&D)") : QStringLiteral("删除收款单(&D)");
    list.editRight = 30;
    list.searchCaption = pay ? QStringLiteral("付款单查询") : QStringLiteral("收款单查询");
    list.gridCols = 13;
    // Their 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    list.bannerSlot = QStringLiteral("sfkje");
    // A pointer to member: the link is read from a LoginState when needed, not copied while the
    // list is being set up.
    list.bannerLink = &LoginState::AdvertLinkMoney;
    list.bannerName = QStringLiteral("Imgsfkje");
    // One arg call fills every %1 in the query with the voucher table. The inner joins leave out a
    // voucher whose employee, partner or account row is missing. WHERE 1=1 holds for each row and
    // gives further AND conditions a clause to follow.
    frames::DocumentListKind k{
        .posting = posting::KindId::PurchaseReceipt,
        .list = list,
        .entryName = pay ? QStringLiteral("frmjxcgl_fkd") : QStringLiteral("frmjxcgl_skd"),
        .select = QStringLiteral("SELECT %1.*, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM %1 "
                                 "INNER JOIN ygxxb ON %1.jbrid = ygxxb.id INNER JOIN wldwb ON %1.dwid = wldwb.id "
                                 "INNER JOIN yhzhb ON %1.yhzhid = yhzhb.id WHERE 1=1")
                      .arg(t),
        .dateColumn = t + QStringLiteral(".ywrq"),
        .order = QStringLiteral("ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(t),
        .deleteQuestion = pay ? QStringLiteral("确认删除该付款记录吗？") : QStringLiteral("确认删除该收款记录吗？"),
        .columns = {{QStringLiteral("gysmc"), {QStringLiteral("dwmc")}, C::Text},
                    {QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, pay ? C::ShortDate : C::Date},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("yhzh"), {QStringLiteral("yhmc")}, C::Text},
                    {QStringLiteral("fkje"), {QStringLiteral("fkje")}, C::Amount}},
    };
    // The lambda outlives this function but vk only refers to the object voucherKind returned, so
    // that object has to live as long as the list does.
    k.remove = [&vk](db::Connection &conn, qint64 id, const posting::Session &session) {
        return posting::removeVoucher(conn, vk, id, session);
    };
    // A widget that is no VoucherFrame is left alone. Adding resets the id to 0, so an id passed
    // along from the list's current row cannot reach a new voucher.
    k.prepareEntry = [](QWidget *w, bool add, qint64 id) {
        if (auto *entry = qobject_cast<VoucherFrame *>(w)) {
            entry->Editbz = add ? QStringLiteral("Add") : QStringLiteral("Edit");
            entry->voucherId = add ? 0 : id;
        }
    };
    return k;
}
} // namespace

frmjxcgl_fkd::frmjxcgl_fkd(QWidget *parent) : VoucherFrame(paymentWindow(), parent) {}

frmjxcgl_skd::frmjxcgl_skd(QWidget *parent) : VoucherFrame(receiptWindow(), parent) {}

VoucherList::VoucherList(posting::VoucherSide side, QWidget *parent)
    : DocumentListFrame(voucherList(side), parent), side_(side)
{
}

// Runs its own checks first and leaves the question and the removal to the base class.
void VoucherList::cmdsc_Click()
{
    qint64 id = 0;
    if (!cmdsc->isEnabled() || !currentId(&id))
        return;
    const posting::VoucherKind &vk = posting::voucherKind(side_);
    // Whether the voucher is still there is known before the question.
    auto stored = glmk::ExecSql(QStringLiteral("SELECT sys FROM %1 WHERE id=?").arg(vk.tables.table), {id});
    // This has to come before sys is read, since an empty result has no row to read from. If the
    // query itself failed, neither check applies and the base class carries on.
    if (stored.ok() && stored->eof()) {
        ui::info(this, QStringLiteral("此单已被删除！"));
        return;
    }
    // A nonzero sys marks a voucher made by a document; the refusal text comes from the side's
    // posting kind.
    if (stored.ok() && stored->integer(QStringLiteral("sys")) != 0) {
        ui::info(this, vk.systemDelete);
        return;
    }
    DocumentListFrame::cmdsc_Click();
}

// Imgsfkje is a second name for the label the base class already created, which works because
// bases are constructed before members.
frmjxcgl_fkdgl::frmjxcgl_fkdgl(QWidget *parent) : VoucherList(VoucherSide::Payment, parent), Imgsfkje(Imgjbxx_in) {}

frmjxcgl_skdgl::frmjxcgl_skdgl(QWidget *parent) : VoucherList(VoucherSide::Receipt, parent), Imgsfkje(Imgjbxx_in) {}

} // namespace money
