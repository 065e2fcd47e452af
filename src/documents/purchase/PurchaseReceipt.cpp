/*
 * Describes the purchase receipt to the shared document frames: one settings object for the entry
 * window, one for the list, and a line editor that the entry settings create on demand. The window
 * classes add no behaviour of their own; they pass these settings to their base constructors.
 * Entry and list refer to each other by window name and share the posting kind PurchaseReceipt.
 */
#include "documents/purchase/PurchaseReceipt.h"

namespace purchase
{

namespace
{
// listName has to match the formName set in receiptList, and formName the entryName there; a name
// changed on one side only breaks the link between the two windows.
frames::EntryKind receiptEntry()
{
    return {
        .posting = posting::KindId::PurchaseReceipt,
        .formName = QStringLiteral("frmjxcgl_cgrkd"),
        .title = QStringLiteral("采购入库单"),
        .partnerLabel = QStringLiteral("供 应 商："),
        .dateLabel = QStringLiteral("采购日期："),
        .warehouseLabel = QStringLiteral("收货仓库："),
        .accountLabel = QStringLiteral("付款账户："),
        .linesCaption = QStringLiteral("采购明细"),
        .totalLabel = QStringLiteral("采购合计："),
        .paidLabel = QStringLiteral("实付采购款："),
        .rebatePayment = true,
        .partnerChoiceLooksUp = true,
        .storedPartnerLooksUp = true,
        .listName = QStringLiteral("frmjxcgl_cgrkgl"),
        .noPartner = QStringLiteral("请选择供应商！"),
        .wrongPartner = QStringLiteral("无该供应商，请重新选择供应商！"),
        .noLines = QStringLiteral("无采购明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择收货仓库"),
        .noAccount = QStringLiteral("请选择付款账户"),
        .lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            // Each call makes a new editor on the entry window's grid and hands it the parent; the
            // declared return type lets the frame handle it as a plain LineEditorFrame.
            return new frmjxcgl_cgrkd_edit(grid, parent);
        },
        .resizeRules = true,
    };
}

// The query keeps to rows of cgb with djlx 0; without that condition documents of another djlx
// would be listed as receipts. The inner joins also drop a receipt whose partner, employee,
// warehouse or account row is missing. The fkje column names two source fields, sfje and flfk,
// where the others name one; both arrive through cgb.*, so narrowing the select would have to keep
// them.
frames::DocumentListKind receiptList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = QStringLiteral("frmjxcgl_cgrkgl");
    list.caption = QStringLiteral("采购入库管理");
    list.path = QStringLiteral("路径：进销存管理\\采购入库管理");
    list.addCaption = QStringLiteral("新增采购单(&A)");
    list.modifyCaption = QStringLiteral("修改采购单(&E)");
    list.deleteCaption = QStringLiteral("删除采购单(&D)");
    list.editRight = 22;
    list.searchCaption = QStringLiteral("采购入库查询");
    list.gridCols = 19;
    // Its 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    list.bannerSlot = QStringLiteral("cg");
    // Held as a pointer to member, so the address is taken from the login state at the time of
    // use.
    list.bannerLink = &LoginState::AdvertLinkPurchase;
    list.bannerName = QStringLiteral("Imgcg");
    return {
        .posting = posting::KindId::PurchaseReceipt,
        .list = list,
        .entryName = QStringLiteral("frmjxcgl_cgrkd"),
        .select = QStringLiteral("SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM cgb "
                                 "INNER JOIN wldwb ON cgb.dwid = wldwb.id INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id "
                                 "INNER JOIN ckglb ON cgb.ckid = ckglb.id INNER JOIN yhzhb ON cgb.yhzhid = yhzhb.id "
                                 "WHERE cgb.djlx = 0"),
        .dateColumn = QStringLiteral("cgb.ywrq"),
        .order = QStringLiteral("ORDER BY cgb.ywrq DESC, cgb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该采购记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("yhzh"), {QStringLiteral("yhmc")}, C::Text},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount},
                    {QStringLiteral("hjje"), {QStringLiteral("hjje")}, C::Amount},
                    {QStringLiteral("yhhje"), {QStringLiteral("yhhje")}, C::Amount},
                    {QStringLiteral("fkje"), {QStringLiteral("sfje"), QStringLiteral("flfk")}, C::Amount},
                    {QStringLiteral("qkje"), {QStringLiteral("qkje")}, C::Amount}},
    };
}
} // namespace

// Works on the entry window's own grid with purchase prices. Only two line options are set here;
// the rest keep the defaults LineItems declares.
frmjxcgl_cgrkd_edit::frmjxcgl_cgrkd_edit(ui::FlexGrid *receiptGrid, QWidget *parent)
    : LineEditorFrame(receiptGrid, frames::PriceSide::Purchase,
                      frames::LineItems{.unitAlignment = Qt::AlignLeft, .pickerSkipsNextChange = true}, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_cgrkd_edit"));
}

frmjxcgl_cgrkd::frmjxcgl_cgrkd(QWidget *parent) : EntryFrame(receiptEntry(), parent) {}

// Imgcg points at the label the base class made, so it must not be deleted or replaced separately.
frmjxcgl_cgrkgl::frmjxcgl_cgrkgl(QWidget *parent) : DocumentListFrame(receiptList(), parent), Imgcg(Imgjbxx_in) {}

} // namespace purchase
