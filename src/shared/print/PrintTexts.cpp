/*
 * Holds the texts each window prints around its grid, as a table of small templates, and fills
 * them from the window's controls at print time. The table is expanded once into a full template
 * set per window: common texts first, then those of the window's kind, then the window's own, with
 * later ones replacing earlier ones. Printing finds the window by name and evaluates each
 * template. One that cannot be evaluated yields no text at all, so the element keeps its stored
 * wording, while an empty result blanks it.
 */
#include "shared/print/PrintTexts.h"

#include "platform/core/SystemDate.h"
#include "shared/Glmk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace print
{
namespace
{

using K = WindowKind;

// Marks an element the window leaves as stored.
const char *const kLeave = "\x01";

// One row of the window table, holding only what differs from the window's kind. For the text
// fields from bt to z3, nullptr keeps the text set so far, an empty string blanks the element and
// kLeave takes the element out, so that its stored text stays.
struct Entry {
    const char *name;
    WindowKind kind;
    const char *title;
    const char *bt = nullptr; // a title written on every print; nullptr: the stored one stays
    const char *f1 = nullptr; // header texts; nullptr: the kind's own
    const char *f3 = nullptr;
    const char *f4 = nullptr;
    const char *f5 = nullptr;
    const char *f6 = nullptr;
    const char *z1 = nullptr; // footer texts
    const char *z3 = nullptr;
    const char *address = nullptr; // partner address label: the window prints only with a partner
    bool shortMessage = false;     // "您还没有安装打印机！" with one mark
};

// Template syntax: {a|b} takes the text of the first control found among the names, {=a} takes it
// untrimmed, {?button|x|y} gives x when the button is checked and y otherwise, and {user},
// {operator} and {partner} come from TemplateValues. Text outside braces is copied. Here the
// window may name its warehouse box either way.
const char *const kWarehouse = "仓库名称:{cbockmc|cmbckmc}";
const char *const kWarehouseWide = "仓库名称：{cbockmc|cmbckmc}";
const char *const kWarehouseAlone = "仓库名称:";
// With optalldw checked this gives "供应商:全部供应商"; unchecked, and with "ABC" in txtdwmc, it gives
// "供应商:ABC". The braces inside the second branch are evaluated only when that branch is chosen.
const char *const kSupplier = "{?optalldw|供应商:全部供应商|供应商:{txtdwmc}}";
const char *const kCustomer = "{?optalldw|客户:全部客户|客户:{txtdwmc}}";
const char *const kUnit = "{?optalldw|单位:全部单位|单位:{txtdwmc}}";
const char *const kEmployee = "{?optallyg|员工:全部员工|员工:{cboygmc}}";
const char *const kGoods = "{?optallsp|商品:全部商品|商品:{txtspmc}}";
const char *const kUser = "制单人：{user}";
const char *const kSupplierName = "供应商:{txtdwmc}";
const char *const kCustomerName = "客户:{txtdwmc}";
const char *const kSupplierAddress = "供应商地址:";
const char *const kCustomerAddress = "客户地址:";

// Names are read as Latin-1 and must match the window's form name apart from letter case; titles
// and texts are read as UTF-8. The initializers have to follow the field order of Entry. The
// control names inside the templates are not checked when the table is built: a name the window
// lacks shows only at print time, as a text that is left out.
const Entry kWindows[] = {
    // Master data and openings
    {.name = "frmjbxx_ckgl", .kind = K::MasterData, .title = "仓库信息", .shortMessage = true},
    {.name = "frmjbxx_gysgl", .kind = K::MasterData, .title = "供应商信息"},
    {.name = "frmjbxx_khgl", .kind = K::MasterData, .title = "客户信息"},
    {.name = "frmjbxx_spgl", .kind = K::MasterData, .title = "商品信息", .shortMessage = true},
    {.name = "frmjbxx_yggl", .kind = K::MasterData, .title = "员工信息", .shortMessage = true},
    {.name = "frmjbxx_qtgl_fjfy", .kind = K::MasterData, .title = "附加费用", .shortMessage = true},
    {.name = "frmjbxx_qtgl_spdw", .kind = K::MasterData, .title = "商品单位", .shortMessage = true},
    {.name = "frmjbxx_qtgl_yhzhgl", .kind = K::MasterData, .title = "银行账户", .shortMessage = true},
    {.name = "frmjbxx_hswpgl", .kind = K::MasterData, .title = "回收物品", .shortMessage = true},
    {.name = "frmjbxx_qtgl_qtgl", .kind = K::MasterData, .title = "附加费用及商品单位", .shortMessage = true},
    {.name = "frmjbxx_qcxx_qckc", .kind = K::MasterData, .title = "期初库存(商品)"},
    {.name = "frmjbxx_qcxx_qckcwp", .kind = K::MasterData, .title = "期初库存(回收物品)"},
    {.name = "frmjbxx_qcxx_qcyfk", .kind = K::MasterData, .title = "期初应付款"},
    {.name = "frmjbxx_qcxx_qcysk", .kind = K::MasterData, .title = "期初应收款"},
    {.name = "frmxtgl_czygl", .kind = K::MasterData, .title = "操作员列表", .f6 = ""},
    // Document lists
    {.name = "frmjxcgl_cgrkgl", .kind = K::DocumentList, .title = "采购入库单列表"},
    {.name = "frmjxcgl_cgthgl", .kind = K::DocumentList, .title = "采购退货单列表"},
    {.name = "frmjxcgl_cghsgl", .kind = K::DocumentList, .title = "采购回收单列表"},
    {.name = "frmjxcgl_cgflgl", .kind = K::DocumentList, .title = "采购返利单列表"},
    {.name = "frmjxcgl_fkdgl", .kind = K::DocumentList, .title = "付款单列表"},
    {.name = "frmjxcgl_xsckgl", .kind = K::DocumentList, .title = "销售出库单列表"},
    {.name = "frmjxcgl_xsthgl", .kind = K::DocumentList, .title = "销售退货单列表"},
    {.name = "frmjxcgl_xshsgl", .kind = K::DocumentList, .title = "销售回收单列表"},
    {.name = "frmjxcgl_xsflgl", .kind = K::DocumentList, .title = "销售返利单列表"},
    {.name = "frmjxcgl_skdgl", .kind = K::DocumentList, .title = "收款单列表"},
    {.name = "frmjxcgl_lsckgl", .kind = K::DocumentList, .title = "零售出库单列表"},
    {.name = "frmjxcgl_xsshckgl", .kind = K::DocumentList, .title = "送货出库单列表", .z1 = kUser},
    {.name = "frmjxcgl_ckdbgl", .kind = K::DocumentList, .title = "仓库调拨单列表"},
    {.name = "frmjxcgl_jrjcgl", .kind = K::DocumentList, .title = "借入借出单列表"},
    {.name = "frmjxcgl_spczgl", .kind = K::DocumentList, .title = "商品拆装单列表"},
    {.name = "frmjxcgl_bsbygl", .kind = K::DocumentList, .title = "商品报损报溢单列表"},
    {.name = "frmjxcgl_bsbywpgl", .kind = K::DocumentList, .title = "物品报损报溢单列表"},
    {.name = "frmqtgl_cqkgl", .kind = K::DocumentList, .title = "存取款单列表"},
    {.name = "frmqtgl_qtszgl", .kind = K::DocumentList, .title = "其他收支单列表"},
    {.name = "frmqtgl_qtgl", .kind = K::DocumentList, .title = "欠条列表", .z1 = kUser},
    {.name = "frmqtgl_fltxgl", .kind = K::DocumentList, .title = "返利提现单列表", .z1 = kUser},
    {.name = "frmqtgl_djgl", .kind = K::DocumentList, .title = "定金单列表", .z1 = kUser},
    // Report windows
    {.name = "frmbbcx_cgbb_cgmxb", .kind = K::Report, .title = "采购明细表", .f4 = kWarehouse},
    {.name = "frmbbcx_cgbb_gysghhzb", .kind = K::Report, .title = "供应商供货汇总表", .f4 = kSupplier},
    {.name = "frmbbcx_cgbb_gysghmxb", .kind = K::Report, .title = "供应商供货明细表", .f4 = kSupplier},
    {.name = "frmbbcx_cgbb_gysghph", .kind = K::Report, .title = "供应商供货排行", .f4 = kWarehouseAlone},
    {.name = "frmbbcx_cgbb_spcghzb",
     .kind = K::Report,
     .title = "商品采购汇总表",
     .f4 = kGoods,
     .f5 = "单据类型:{cbodjlx}"},
    {.name = "frmbbcx_cgbb_spcgph", .kind = K::Report, .title = "商品采购排行", .f4 = kWarehouse},
    {.name = "frmbbcx_cgbb_ygcghzb", .kind = K::Report, .title = "员工采购汇总表", .f4 = kEmployee},
    {.name = "frmbbcx_cgbb_ygcgmxb", .kind = K::Report, .title = "员工采购明细表", .f4 = kEmployee},
    {.name = "frmbbcx_cgbb_ygcgph", .kind = K::Report, .title = "员工采购排行", .f4 = kWarehouseAlone},
    {.name = "frmbbcx_xsbb_xsmxb", .kind = K::Report, .title = "销售明细表", .f4 = kWarehouse},
    {.name = "frmbbcx_xsbb_khxshzb", .kind = K::Report, .title = "客户销售汇总表", .f4 = kCustomer},
    {.name = "frmbbcx_xsbb_khxsmxb", .kind = K::Report, .title = "客户销售明细表", .f4 = kCustomer},
    {.name = "frmbbcx_xsbb_khxsph", .kind = K::Report, .title = "客户销售排行", .f4 = kWarehouseAlone},
    {.name = "frmbbcx_xsbb_spxshzb",
     .kind = K::Report,
     .title = "商品销售汇总表",
     .f4 = kGoods,
     .f5 = "单据类型:{cbodjlx}"},
    {.name = "frmbbcx_xsbb_spxsph", .kind = K::Report, .title = "商品销售排行", .f4 = kWarehouse},
    {.name = "frmbbcx_xsbb_ygxshzb", .kind = K::Report, .title = "员工销售汇总表", .f4 = kEmployee},
    {.name = "frmbbcx_xsbb_ygxsmxb", .kind = K::Report, .title = "员工销售明细表", .f4 = kEmployee},
    {.name = "frmbbcx_xsbb_ygxsph", .kind = K::Report, .title = "员工销售排行", .f4 = ""},
    {.name = "frmbbcx_xslrtj", .kind = K::Report, .title = "销售利润统计", .f4 = ""},
    {.name = "frmbbcx_wlzmtjb", .kind = K::Report, .title = "往来账目统计表", .f4 = "{=cboyhzh}"},
    {.name = "frmbbcx_qtszmxb", .kind = K::Report, .title = "其它收支报表", .f4 = kLeave},
    {.name = "frmbbcx_yfkbb_yfkhzb", .kind = K::Report, .title = "应付款汇总表", .f4 = kSupplier},
    {.name = "frmbbcx_yfkbb_yfkmxb", .kind = K::Report, .title = "已付款明细表", .f4 = kSupplier},
    {.name = "frmbbcx_yfkbb_yfkmxbb", .kind = K::Report, .title = "应付款明细表", .f4 = kSupplier, .f6 = kLeave},
    {.name = "frmbbcx_yskbb_yskhzb", .kind = K::Report, .title = "应收款汇总表", .f4 = kCustomer},
    {.name = "frmbbcx_yskbb_yskmxb", .kind = K::Report, .title = "已收款明细表", .f4 = kCustomer},
    {.name = "frmbbcx_yskbb_yskmxbb", .kind = K::Report, .title = "应收款明细表", .f4 = kCustomer, .f6 = kLeave},
    {.name = "frmbbcx_hsbb_dwhshzb", .kind = K::Report, .title = "单位回收汇总表", .f4 = "{?optkh|客户|供应商}"},
    {.name = "frmbbcx_hsbb_dwhsmxb", .kind = K::Report, .title = "单位回收明细表", .f4 = kUnit},
    {.name = "frmbbcx_hsbb_yghshzb", .kind = K::Report, .title = "员工回收汇总表", .f4 = kEmployee},
    {.name = "frmbbcx_hsbb_yghsmxb", .kind = K::Report, .title = "员工回收明细表", .f4 = kEmployee},
    {.name = "frmbbcx_hswphz",
     .kind = K::Report,
     .title = "回收物品汇总",
     .f4 = "{?optallwp|物品:全部物品|物品:{txtwpmc}}",
     .z1 = kUser},
    {.name = "frmbbcx_hswpmx", .kind = K::Report, .title = "回收物品明细", .f4 = kWarehouseAlone, .z1 = kUser},
    {.name = "frmbbcx_flhz", .kind = K::Report, .title = "返利汇总表", .f4 = kGoods, .z1 = kUser},
    {.name = "frmbbcx_flmx", .kind = K::Report, .title = "返利明细表", .f4 = kWarehouseAlone, .z1 = kUser},
    {.name = "frmbbcx_bsbybb_bsbyhzb", .kind = K::Report, .title = "报损报溢汇总表", .f4 = kWarehouse},
    {.name = "frmbbcx_bsbybb_bsbymxb", .kind = K::Report, .title = "报损报溢明细表", .f4 = kWarehouse},
    {.name = "frmbbcx_jrjcbb_jrjchzb", .kind = K::Report, .title = "借入借出汇总表", .f4 = kUnit},
    {.name = "frmbbcx_jrjcbb_jrjcmxb", .kind = K::Report, .title = "借入借出明细表", .f4 = kLeave},
    {.name = "frmbbcx_ckdbbb_ckdbhzb",
     .kind = K::Report,
     .title = "仓库调拨汇总表",
     .f4 = "出货仓库：{cbochck}",
     .f5 = "收货仓库：{cboshck}"},
    {.name = "frmbbcx_ckdbbb_ckdbmxb",
     .kind = K::Report,
     .title = "仓库调拨明细表",
     .f4 = "出货仓库：{cbochck}",
     .f5 = "收货仓库：{cboshck}"},
    {.name = "frmbbcx_spczbb_spczhzb", .kind = K::Report, .title = "商品拆装汇总表", .f4 = kWarehouseWide},
    {.name = "frmbbcx_spczbb_spczmxb",
     .kind = K::Report,
     .title = "商品拆装明细表",
     .bt = "商品拆装明细报表",
     .f4 = kWarehouseWide},
    {.name = "frmqtgl_djgl_bbcx", .kind = K::Report, .title = "单位定金统计报表", .f4 = ""},
    // Document entry windows
    {.name = "frmjxcgl_cgrkd",
     .kind = K::DocumentEntry,
     .title = "采购入库单",
     .f1 = kSupplierName,
     .z3 = "收货单位(签字)",
     .address = kSupplierAddress},
    {.name = "frmjxcgl_cgthd",
     .kind = K::DocumentEntry,
     .title = "采购退货单",
     .f1 = kSupplierName,
     .z3 = "退货单位(签字)",
     .address = kSupplierAddress},
    {.name = "frmjxcgl_cghsd",
     .kind = K::DocumentEntry,
     .title = "采购回收单",
     .f1 = kSupplierName,
     .z3 = "回收单位(签字)",
     .address = kSupplierAddress},
    {.name = "frmjxcgl_cgfld",
     .kind = K::DocumentEntry,
     .title = "采购返利单",
     .f1 = kSupplierName,
     .z3 = "返利单位(签字)",
     .address = kSupplierAddress},
    {.name = "frmjxcgl_fkd",
     .kind = K::DocumentEntry,
     .title = "付款单",
     .f1 = kSupplierName,
     .z3 = "收款单位(签字)",
     .address = kSupplierAddress},
    {.name = "frmjxcgl_xsckd",
     .kind = K::DocumentEntry,
     .title = "销售出库单",
     .f1 = kCustomerName,
     .z3 = "收货单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_xsthd",
     .kind = K::DocumentEntry,
     .title = "销售退货单",
     .f1 = kCustomerName,
     .z3 = "退货单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_xshsd",
     .kind = K::DocumentEntry,
     .title = "销售回收单",
     .f1 = kCustomerName,
     .z3 = "回收单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_xsfld",
     .kind = K::DocumentEntry,
     .title = "销售返利单",
     .bt = "销售返利单",
     .f1 = kCustomerName,
     .z3 = "返利单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_skd",
     .kind = K::DocumentEntry,
     .title = "收款单",
     .f1 = kCustomerName,
     .z3 = "收款单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_xsshckd",
     .kind = K::DocumentEntry,
     .title = "送货出库单",
     .f1 = kCustomerName,
     .z3 = "收货单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_lsckd",
     .kind = K::DocumentEntry,
     .title = "零售出库单",
     .f1 = kCustomerName,
     .z3 = "收货单位(签字)",
     .address = kCustomerAddress},
    {.name = "frmjxcgl_jrjcd",
     .kind = K::DocumentEntry,
     .title = "借入借出单",
     .f1 = "借货单位:{txtdwmc}",
     .z3 = "",
     .address = "单位地址:"},
    {.name = "frmjxcgl_ckdbd",
     .kind = K::DocumentEntry,
     .title = "仓库调拨单",
     .f1 = "发货仓库:{cbofhck}",
     .f4 = "收货仓库:{cboshck}",
     .z3 = ""},
    {.name = "frmjxcgl_bsbyd",
     .kind = K::DocumentEntry,
     .title = "商品报损报溢单",
     .f1 = "",
     .f4 = "{=cbodjlx}仓库：{=cbockmc}",
     .z3 = ""},
    {.name = "frmjxcgl_bsbywpd",
     .kind = K::DocumentEntry,
     .title = "物品报损报溢单",
     .f1 = "",
     .f4 = "{=cbodjlx}",
     .z3 = "收货单位(签字)"},
    {.name = "frmqtgl_qtszd",
     .kind = K::DocumentEntry,
     .title = "其他收支单",
     .f1 = "客户:",
     .f3 = "单据号:",
     .f4 = "单据号:{txtdjh}",
     .z3 = "收货单位(签字)"},
};

// Sets one template in the three ways an Entry field allows. Because kLeave removes a key, it
// works only after the general text has been put, which is why makeWindow calls this from the
// general to the particular.
void put(QHash<QString, QString> &t, const char *key, const char *value)
{
    if (value == nullptr)
        return;
    if (qstrcmp(value, kLeave) == 0)
        t.remove(QString::fromLatin1(key));
    else
        t.insert(QString::fromLatin1(key), QString::fromUtf8(value));
}

// Expands a table row into the complete template set of its window. The blocks below must stay in
// this order, since each put overwrites or removes what an earlier one stored under the same key.
PrintWindow makeWindow(const Entry &e)
{
    PrintWindow w;
    w.name = QString::fromLatin1(e.name);
    w.kind = e.kind;
    w.title = QString::fromUtf8(e.title);
    // An address label does double duty: it words the partner's address and also makes the window
    // refuse to print without a partner.
    w.needsPartner = e.address != nullptr;
    w.partnerAddressLabel = e.address ? QString::fromUtf8(e.address) : QString();
    w.noPrinterMessage =
        e.shortMessage ? QStringLiteral("您还没有安装打印机！") : QStringLiteral("您还没有安装打印机！！");

    QHash<QString, QString> &t = w.templates;
    // Texts every window writes.
    put(t, "PageHeader_field2", "字段2");
    put(t, "PageHeader_Prtline1", "页头_线1");
    put(t, "PageHeader_Prtline2", "页头_线2");
    put(t, "PageFooter_prtline1", "页尾_线1");
    put(t, "PageFooter_prtline2", "页尾_线2");
    put(t, "PageHeader_GridHade", "网格标头 是否显示标题栏");
    put(t, "Detail_Grid", "网格内容");
    put(t, "Detail_GridLine", "是否显示网格区域线    （0、显示   1、不显示）");
    // A fixed text: it has no braces, so evaluation returns it unchanged.
    put(t, "PageFooter_xiaoji", "小计");
    // "第", the page number of a report that has not run yet, "页".
    put(t, "PageFooter_field4", "第0页");

    // The texts of the window's kind.
    const bool entry = e.kind == K::DocumentEntry;
    // An entry window gets no general text here, so without an f1 of its own the element would
    // keep its stored text.
    put(t, "PageHeader_field1", entry ? nullptr : "字段1");
    put(t, "PageHeader_field3", entry ? "单据号:{txtdjh}" : "字段3");
    // {partner} becomes the address, contact and phone line. The four entry windows without an
    // address label give an f4 of their own, which replaces it below. Reports get nothing here and
    // rely on f4 too.
    put(t, "PageHeader_field4", entry ? "{partner}" : e.kind == K::Report ? nullptr : "字段4");
    put(t, "PageHeader_field5", "字段5");
    switch (e.kind) {
    case K::MasterData:
        put(t, "PageHeader_field6", "字段6");
        break;
    case K::DocumentList:
        // With optmonth checked the line shows the chosen month, otherwise the start and end
        // dates. This works only in windows whose controls have these names; elsewhere the stored
        // text stays.
        put(t, "PageHeader_field6", "{?optmonth|日期：{cmbmonth}|日期：{dtpqsrq}至{dtpjzrq}}");
        break;
    case K::Report:
        put(t, "PageHeader_field6", "业务日期:{dtpqsrq}至{dtpjzrq}");
        break;
    case K::DocumentEntry:
        put(t, "PageHeader_field6", "开单日期:{dtpdqrq}");
        break;
    }
    put(t, "PageFooter_field1", entry ? "制单人：{txtzdr}" : "制单人：{operator}");
    put(t, "PageFooter_field2", entry ? "经办人:{cbojbr}" : "经办人");
    put(t, "PageFooter_field3", "收货单位(签字)");

    // The window's own.
    put(t, "PageHeader_bt", e.bt);
    put(t, "PageHeader_field1", e.f1);
    put(t, "PageHeader_field3", e.f3);
    put(t, "PageHeader_field4", e.f4);
    put(t, "PageHeader_field5", e.f5);
    // For example, frmxtgl_czygl gives "" and blanks the "字段6" of its kind, while
    // frmbbcx_yfkbb_yfkmxbb gives kLeave and drops the date line, so the stored text prints.
    put(t, "PageHeader_field6", e.f6);
    put(t, "PageFooter_field1", e.z1);
    put(t, "PageFooter_field3", e.z3);
    return w;
}

// The text of a control as the user sees it.
std::optional<QString> controlText(const QWidget *window, const QString &name)
{
    // The search goes through all nested children by object name. No window or no such control
    // gives an unset result, which is not the same as a control with an empty text.
    const QWidget *w = window ? window->findChild<const QWidget *>(name) : nullptr;
    if (!w)
        return std::nullopt;
    // Dates are handled ahead of the generic property below, which would return them in the
    // control's own display format instead of the program's short one.
    if (auto *d = qobject_cast<const QDateTimeEdit *>(w))
        return jxc::systemdate::shortText(d->date());
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    // Catches other controls that expose a "text" property. A control without one counts as not
    // found.
    const QVariant v = w->property("text");
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

// Splits at the '|' that stand outside braces.
QStringList splitTop(const QString &s)
{
    // "optallsp|商品:全部商品|商品:{txtspmc}" gives three parts. A '|' between braces stays inside its
    // part, so a branch may hold {a|b} or a nested condition. Empty parts are kept, which allows a
    // condition with an empty branch.
    QStringList parts;
    int depth = 0;
    QString cur;
    for (QChar c : s) {
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        if (c == QLatin1Char('|') && depth == 0) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

// Evaluates what stands between one pair of braces. An unset result means the placeholder cannot
// be resolved, and evalTemplate then gives up the whole text.
std::optional<QString> evalPlaceholder(const QString &body, const QWidget *window, const TemplateValues &values)
{
    if (body.startsWith(QLatin1Char('?'))) {
        const QStringList parts = splitTop(body.mid(1));
        // The button name and both branches are required, though a branch may be empty. A bare '|'
        // in a branch would make a fourth part and fail here.
        if (parts.size() != 3)
            return std::nullopt;
        const QWidget *w = window ? window->findChild<const QWidget *>(parts[0]) : nullptr;
        auto *b = qobject_cast<const QAbstractButton *>(w);
        // A missing button, or a control of that name that is no button, does not count as
        // unchecked: the text is dropped as a whole.
        if (!b)
            return std::nullopt;
        // Branches are templates themselves. The recursion ends because a branch is always shorter
        // than the placeholder it came from.
        return evalTemplate(b->isChecked() ? parts[1] : parts[2], window, values);
    }
    // The three reserved words are tested before controls, so a control named "user" could be
    // reached only as {=user}.
    if (body == QLatin1String("operator"))
        return values.operatorName;
    if (body == QLatin1String("user"))
        return values.user;
    if (body == QLatin1String("partner"))
        return values.partner;
    // Takes a single control name and keeps the spaces around its text, unlike the plain form
    // below, which trims them.
    if (body.startsWith(QLatin1Char('=')))
        return controlText(window, body.mid(1));
    // The first control that exists wins, even when it is empty: for {cbockmc|cmbckmc} an empty
    // cbockmc gives an empty text and cmbckmc is not asked.
    for (const QString &name : body.split(QLatin1Char('|'))) {
        if (auto t = controlText(window, name))
            return t->trimmed();
    }
    return std::nullopt;
}

} // namespace

const std::vector<PrintWindow> &printWindows()
{
    // Built on the first call and never changed afterwards, so the pointers findPrintWindow hands
    // out stay valid while the program runs.
    static const std::vector<PrintWindow> windows = [] {
        std::vector<PrintWindow> out;
        for (const Entry &e : kWindows)
            out.push_back(makeWindow(e));
        return out;
    }();
    return windows;
}

const PrintWindow *findPrintWindow(const QString &formName)
{
    // Letter case is ignored. An unlisted window gives nullptr, which callers have to test for.
    for (const PrintWindow &w : printWindows())
        if (w.name.compare(formName, Qt::CaseInsensitive) == 0)
            return &w;
    return nullptr;
}

// Copies plain text and replaces each placeholder, all or nothing: a single unresolved placeholder
// makes the result unset, so no half-filled text is printed. Inserted control texts are not
// evaluated again, so braces typed by a user print as they are.
std::optional<QString> evalTemplate(const QString &tpl, const QWidget *window, const TemplateValues &values)
{
    QString out;
    for (int i = 0; i < tpl.size(); ++i) {
        if (tpl.at(i) != QLatin1Char('{')) {
            out += tpl.at(i);
            continue;
        }
        int depth = 0;
        int j = i;
        // Finds the brace that closes this one, counting nested pairs. In "客户:{txtdwmc}" i is 3
        // and j stops at 11, so the seven characters from position 4 are the body.
        for (; j < tpl.size(); ++j) {
            if (tpl.at(j) == QLatin1Char('{'))
                ++depth;
            else if (tpl.at(j) == QLatin1Char('}') && --depth == 0)
                break;
        }
        // An opening brace without its partner makes the whole template unusable. A stray closing
        // brace outside a placeholder is copied as text.
        if (j >= tpl.size())
            return std::nullopt;
        auto part = evalPlaceholder(tpl.mid(i + 1, j - i - 1), window, values);
        if (!part)
            return std::nullopt;
        out += *part;
        // Continues from the closing brace, which the loop's own step then passes.
        i = j;
    }
    return out;
}

QHash<QString, QString> printTexts(const PrintWindow &def, const QWidget *window, const TemplateValues &values)
{
    QHash<QString, QString> out;
    // Keys whose template cannot be evaluated are left out, and applyTexts and storeTexts then do
    // not change those rows. An empty text is kept and does blank its row.
    for (auto it = def.templates.begin(); it != def.templates.end(); ++it)
        if (auto text = evalTemplate(it.value(), window, values))
            out.insert(it.key(), *text);
    return out;
}

QString partnerDetails(qint64 partnerId, const QString &addressLabel)
{
    glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT dwdz, lxr, dh FROM wldwb WHERE id=?"), {partnerId});
    // A failed query and an unknown partner both give an empty text, which the caller cannot tell
    // apart.
    if (!r.ok() || r.rs().recordCount() == 0)
        return {};
    db::Recordset &rs = r.rs();
    rs.moveFirst();
    QString out;
    // Each part appears with its label only when its column is not null; an empty but non-null
    // value still prints the label. With address "A1", no contact and phone "55", a customer
    // document gets "客户地址:A1  单位电话:55". The two spaces belong to the later labels, so without an
    // address the text begins with them.
    if (!rs.isNull(QStringLiteral("dwdz")))
        out += addressLabel + rs.text(QStringLiteral("dwdz"));
    if (!rs.isNull(QStringLiteral("lxr")))
        out += QStringLiteral("  联系人:") + rs.text(QStringLiteral("lxr"));
    if (!rs.isNull(QStringLiteral("dh")))
        out += QStringLiteral("  单位电话:") + rs.text(QStringLiteral("dh"));
    return out;
}

} // namespace print
