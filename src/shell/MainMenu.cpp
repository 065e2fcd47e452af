/*
 * Holds the main menu as static tables: the groups of the menu bar, then one row for each item,
 * separator and sub-menu. The main window turns the rows into menus in table order and keys its
 * actions by name. That name is also what a click brings back: findMenuItem leads from it to the
 * row, whose gate is checked before the row's action runs. The list of items held back before
 * go-live is partly derived from the item table, so a change to a row's parent can change that
 * list as well. Every table is built on first use, stays unchanged and is handed out by reference.
 */
#include "shell/MainMenu.h"

namespace shell
{

namespace
{
// A row without a gate of its own still names one, because menuClick passes the gate of whichever
// row it runs to checkGate. Separator and sub-menu rows carry it to fill the column; their gate is
// not consulted on a click.
constexpr Gate kNone = Gate::none();
constexpr Gate kAdmin = Gate::administrator();
// Keeps the gate column short; the number goes to Gate::at unchanged. Gates play no part in
// greying: refreshAvailability does not look at them, so an item can be enabled and still be
// refused when clicked.
constexpr Gate at(int p)
{
    return Gate::at(p);
}
// The action decides how the rest of a row is read. Open needs a registered window name, Command
// is looked up in the registry under the item's own name, and Special is told apart by name in
// MDIfrmmain::runSpecial, so a new Special row needs a branch there. OpenNonModal has no short
// form here and is written out in its row.
constexpr MenuAction kOpen = MenuAction::Open;
constexpr MenuAction kSep = MenuAction::Separator;
constexpr MenuAction kSub = MenuAction::Submenu;
constexpr MenuAction kCmd = MenuAction::Command;
constexpr MenuAction kSpecial = MenuAction::Special;
} // namespace

// The order here is the order on the menu bar. Each name is a parent that item rows refer to, so
// renaming a group means changing the parent of its rows too. The groups are not items:
// findMenuItem("xtgl") gives nullptr.
const std::vector<MenuGroupDef> &menuGroups()
{
    // Captions hold UTF-8 and are read with fromUtf8, while names are read with fromLatin1 and so
    // must stay plain ASCII.
    static const std::vector<MenuGroupDef> groups{
        {"xtgl", "系统管理"}, {"jxcgl", "进销存管理"}, {"qtgl", "其它管理"},
        {"bbcx", "报表查询"}, {"jbxx", "基本信息"},    {"bz", "帮助"},
    };
    return groups;
}

// Rows are name, caption, parent, gate, action, window. Names must be unique: with a duplicate,
// the window's action map would keep the later action while findMenuItem finds the earlier row.
const std::vector<MenuItemDef> &menuItems()
{
    // A sub-menu's row must stand before the rows inside it: buildMenu looks the parent up with
    // menus.at(), which throws for a name not added yet. So bbcx_cgbb comes before
    // bbcx_cgbb_cgmxb. The main window also fetches xtgl_xtqy, xtgl_sjcsh and xtgl_dhjm by name
    // with at(), so those rows cannot be dropped or renamed alone. Parent and window are not to be
    // inferred from the name: bbcx_hswphz sits under bbcx_hsbb, and bbcx_qtszbb opens
    // frmbbcx_qtszmxb. jbxx_qtgl_spdw and jbxx_qtgl_fjfy share one window; the first is Special
    // because it also switches the tab.
    static const std::vector<MenuItemDef> items{
        // 系统管理
        {"xtgl_xtqy", "系统启用", "xtgl", kNone, kCmd, nullptr},
        {"xtgl_g1", "-", "xtgl", kNone, kSep, nullptr},
        {"xtgl_sjcsh", "数据初始化", "xtgl", kAdmin, kOpen, "frmxtgl_sjcsh"},
        {"xtgl_sjbf", "数据备份", "xtgl", kNone, kOpen, "frmxtgl_sjbf"},
        {"xtgl_sjhf", "数据恢复", "xtgl", kAdmin, kOpen, "frmxtgl_sjhf"},
        {"xtgl_g2", "-", "xtgl", kNone, kSep, nullptr},
        {"xtgl_czygl", "操作员管理", "xtgl", kAdmin, kOpen, "frmxtgl_czygl"},
        {"xtgl_mmxg", "密码修改", "xtgl", kNone, kOpen, "frmxtgl_mmxg"},
        {"xtgl_xtsz", "系统设置", "xtgl", kAdmin, kOpen, "frmxtgl_xtsz"},
        {"xtgl_dhjm", "导航界面", "xtgl", kNone, kSpecial, "frmdhjm"},
        {"xtgl_qdtx", "启动提醒", "xtgl", at(43), MenuAction::OpenNonModal, "frmbbcx_txyysk"},
        {"xtgl_g3", "-", "xtgl", kNone, kSep, nullptr},
        {"xtgl_nzjz", "数据结转", "xtgl", kAdmin, kCmd, nullptr},
        {"xtgl_fjz", "反结转", "xtgl", kAdmin, kCmd, nullptr},
        {"xtgl_g4", "-", "xtgl", kNone, kSep, nullptr},
        {"xtgl_tcxt", "退出系统", "xtgl", kNone, kSpecial, nullptr},
        // 进销存管理
        {"jxcgl_cgrk", "采购入库单", "jxcgl", at(21), kOpen, "frmjxcgl_cgrkgl"},
        {"jxcgl_cgth", "采购退货单", "jxcgl", at(21), kOpen, "frmjxcgl_cgthgl"},
        {"jxcgl_cghs", "采购回收单", "jxcgl", at(25), kOpen, "frmjxcgl_cghsgl"},
        {"jxcgl_cgfl", "采购返利单", "jxcgl", at(27), kOpen, "frmjxcgl_cgflgl"},
        {"jxcgl_fkd", "付款单", "jxcgl", at(29), kOpen, "frmjxcgl_fkdgl"},
        {"jxcgl_g1", "-", "jxcgl", kNone, kSep, nullptr},
        {"jxcgl_xssh", "销售送货出库单", "jxcgl", at(23), kOpen, "frmjxcgl_xsshckgl"},
        {"jxcgl_xsck", "销售出库单", "jxcgl", at(23), kOpen, "frmjxcgl_xsckgl"},
        {"jxcgl_lsck", "零售出库单", "jxcgl", at(23), kOpen, "frmjxcgl_lsckgl"},
        {"jxcgl_xsth", "销售退货单", "jxcgl", at(23), kOpen, "frmjxcgl_xsthgl"},
        {"jxcgl_xshs", "销售回收单", "jxcgl", at(25), kOpen, "frmjxcgl_xshsgl"},
        {"jxcgl_xsfl", "销售返利单", "jxcgl", at(27), kOpen, "frmjxcgl_xsflgl"},
        {"jxcgl_skd", "收款单", "jxcgl", at(29), kOpen, "frmjxcgl_skdgl"},
        {"jxcgl_g2", "-", "jxcgl", kNone, kSep, nullptr},
        {"jxcgl_ckdb", "仓库调拨", "jxcgl", at(31), kOpen, "frmjxcgl_ckdbgl"},
        {"jxcgl_spcz", "商品拆装", "jxcgl", at(31), kOpen, "frmjxcgl_spczgl"},
        {"jxcgl_jrjc", "借入借出", "jxcgl", at(31), kOpen, "frmjxcgl_jrjcgl"},
        {"jxcgl_bsby", "商品报损/报溢", "jxcgl", at(31), kOpen, "frmjxcgl_bsbygl"},
        {"jxcgl_bsbywp", "物品报损/报溢", "jxcgl", at(31), kOpen, "frmjxcgl_bsbywpgl"},
        // 其它管理
        {"qtgl_qtsz", "其它收支", "qtgl", at(33), kOpen, "frmqtgl_qtszgl"},
        {"qtgl_cqkgl", "存取款管理", "qtgl", at(33), kOpen, "frmqtgl_cqkgl"},
        {"qtgl_fltxgl", "返利提现管理", "qtgl", at(33), kOpen, "frmqtgl_fltxgl"},
        {"qtgl_qtgl", "欠条管理", "qtgl", at(33), kOpen, "frmqtgl_qtgl"},
        {"qtgl_djgl", "定金管理", "qtgl", at(33), kOpen, "frmqtgl_djgl"},
        // 报表查询
        {"bbcx_cgbb", "采购报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_cgbb_cgmxb", "采购明细表", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_cgmxb"},
        {"bbcx_cgbb_spcghzb", "商品采购汇总表", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_spcghzb"},
        {"bbcx_cgbb_spcgph", "商品采购排行", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_spcgph"},
        {"bbcx_cgbb_gysghhzb", "供应商供货汇总表", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_gysghhzb"},
        {"bbcx_cgbb_gysghmxb", "供应商供货明细表", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_gysghmxb"},
        {"bbcx_cgbb_gysghph", "供应商供货排行", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_gysghph"},
        {"bbcx_cgbb_ygcghzb", "员工采购汇总表", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_ygcghzb"},
        {"bbcx_cgbb_ygcgmxb", "员工采购明细表", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_ygcgmxb"},
        {"bbcx_cgbb_ygcgph", "员工采购排行", "bbcx_cgbb", at(41), kOpen, "frmbbcx_cgbb_ygcgph"},
        {"bbcx_yfkbb", "应付款报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_yfkbb_yfkhzb", "应付款汇总表", "bbcx_yfkbb", at(43), kOpen, "frmbbcx_yfkbb_yfkhzb"},
        {"bbcx_yfkbb_yfkmxbb", "应付款明细表", "bbcx_yfkbb", at(43), kOpen, "frmbbcx_yfkbb_yfkmxbb"},
        {"bbcx_yfkbb_yfkmxb", "已付款明细表", "bbcx_yfkbb", at(43), kOpen, "frmbbcx_yfkbb_yfkmxb"},
        {"bbcx_g1", "-", "bbcx", kNone, kSep, nullptr},
        {"bbcx_xsbb", "销售报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_xsbb_xslrtj", "销售利润统计", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xslrtj"},
        {"bbcx_xsbb_xsmxb", "销售明细表", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_xsmxb"},
        {"bbcx_xsbb_spxshzb", "商品销售汇总表", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_spxshzb"},
        {"bbcx_xsbb_spxsph", "商品销售排行", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_spxsph"},
        {"bbcx_xsbb_khxshzb", "客户销售汇总表", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_khxshzb"},
        {"bbcx_xsbb_khxsmxb", "客户销售明细表", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_khxsmxb"},
        {"bbcx_xsbb_khxsph", "客户销售排行", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_khxsph"},
        {"bbcx_xsbb_ygxshzb", "员工销售汇总表", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_ygxshzb"},
        {"bbcx_xsbb_ygxsmxb", "员工销售明细表", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_ygxsmxb"},
        {"bbcx_xsbb_ygxsph", "员工销售排行", "bbcx_xsbb", at(42), kOpen, "frmbbcx_xsbb_ygxsph"},
        {"bbcx_yskbb", "应收款报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_yskbb_yskhzb", "应收款汇总表", "bbcx_yskbb", at(43), kOpen, "frmbbcx_yskbb_yskhzb"},
        {"bbcx_yskbb_yskmxbb", "应收款明细表", "bbcx_yskbb", at(43), kOpen, "frmbbcx_yskbb_yskmxbb"},
        {"bbcx_yskbb_yskmxb", "已收款明细表", "bbcx_yskbb", at(43), kOpen, "frmbbcx_yskbb_yskmxb"},
        {"bbcx_g3", "-", "bbcx", kNone, kSep, nullptr},
        {"bbcx_hsbb", "回收报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_hswphz", "回收物品汇总表", "bbcx_hsbb", at(44), kOpen, "frmbbcx_hswphz"},
        {"bbcx_hswpmx", "回收物品明细表", "bbcx_hsbb", at(44), kOpen, "frmbbcx_hswpmx"},
        {"bbcx_hsbb_yghshzb", "员工回收汇总表", "bbcx_hsbb", at(44), kOpen, "frmbbcx_hsbb_yghshzb"},
        {"bbcx_hsbb_yghsmxb", "员工回收明细表", "bbcx_hsbb", at(44), kOpen, "frmbbcx_hsbb_yghsmxb"},
        {"bbcx_hsbb_dwhshzb", "单位回收汇总表", "bbcx_hsbb", at(44), kOpen, "frmbbcx_hsbb_dwhshzb"},
        {"bbcx_hsbb_dwhsmxb", "单位回收明细表", "bbcx_hsbb", at(44), kOpen, "frmbbcx_hsbb_dwhsmxb"},
        {"bbcx_flbb", "返利报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_flhz", "返利汇总", "bbcx_flbb", at(45), kOpen, "frmbbcx_flhz"},
        {"bbcx_flmx", "返利明细", "bbcx_flbb", at(45), kOpen, "frmbbcx_flmx"},
        {"bbcx_g4", "-", "bbcx", kNone, kSep, nullptr},
        {"bbcx_bsbybb", "报损报溢报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_bsbybb_bsbyhzb", "报损报溢汇总表", "bbcx_bsbybb", at(46), kOpen, "frmbbcx_bsbybb_bsbyhzb"},
        {"bbcx_bsbybb_bsbymxb", "报损报溢明细表", "bbcx_bsbybb", at(46), kOpen, "frmbbcx_bsbybb_bsbymxb"},
        {"bbcx_ckdbbb", "仓库调拨报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_ckdbbb_ckdbhzb", "仓库调拨汇总表", "bbcx_ckdbbb", at(46), kOpen, "frmbbcx_ckdbbb_ckdbhzb"},
        {"bbcx_ckdbbb_ckdbmxb", "仓库调拨明细表", "bbcx_ckdbbb", at(46), kOpen, "frmbbcx_ckdbbb_ckdbmxb"},
        {"bbcx_spczbb", "商品拆装报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_spczbb_spczhzb", "商品拆装汇总表", "bbcx_spczbb", at(46), kOpen, "frmbbcx_spczbb_spczhzb"},
        {"bbcx_spczbb_spczmxb", "商品拆装明细表", "bbcx_spczbb", at(46), kOpen, "frmbbcx_spczbb_spczmxb"},
        {"bbcx_jrjcbb", "借入借出报表", "bbcx", kNone, kSub, nullptr},
        {"bbcx_jrjcbb_jrjchzb", "借入借出汇总表", "bbcx_jrjcbb", at(46), kOpen, "frmbbcx_jrjcbb_jrjchzb"},
        {"bbcx_jrjcbb_jrjcmxb", "借入借出明细表", "bbcx_jrjcbb", at(46), kOpen, "frmbbcx_jrjcbb_jrjcmxb"},
        {"bbcx_g2", "-", "bbcx", kNone, kSep, nullptr},
        {"bbcx_qtszbb", "其它收支报表", "bbcx", at(47), kOpen, "frmbbcx_qtszmxb"},
        {"bbcx_wlzmtjb", "往来账目统计", "bbcx", at(47), kOpen, "frmbbcx_wlzmtjb"},
        {"bbcx_kcmx", "商品库存明细", "bbcx", at(48), kOpen, "frmbbcx_kcmx"},
        {"bbcx_kcjetj", "库存金额统计", "bbcx", at(48), kOpen, "frmbbcx_kcjetj"},
        // 基本信息
        {"jbxx_gysgl", "供应商管理", "jbxx", at(1), kOpen, "frmjbxx_gysgl"},
        {"jbxx_khgl", "客户管理", "jbxx", at(3), kOpen, "frmjbxx_khgl"},
        {"jbxx_g1", "-", "jbxx", kNone, kSep, nullptr},
        {"jbxx_spgl", "商品管理", "jbxx", at(5), kOpen, "frmjbxx_spgl"},
        {"jbxx_ckgl", "仓库管理", "jbxx", at(9), kOpen, "frmjbxx_ckgl"},
        {"jbxx_hswpgl", "回收物品管理", "jbxx", at(7), kOpen, "frmjbxx_hswpgl"},
        {"jbxx_g2", "-", "jbxx", kNone, kSep, nullptr},
        {"jbxx_qtgl", "其它管理", "jbxx", kNone, kSub, nullptr},
        {"jbxx_qtgl_yggl", "员工管理", "jbxx_qtgl", at(11), kOpen, "frmjbxx_yggl"},
        {"jbxx_qtgl_yhzh", "银行账户", "jbxx_qtgl", at(11), kOpen, "frmjbxx_qtgl_yhzhgl"},
        {"jbxx_qtgl_spdw", "商品单位", "jbxx_qtgl", at(11), kSpecial, "frmjbxx_qtgl_qtgl"},
        {"jbxx_qtgl_fjfy", "附加费用", "jbxx_qtgl", at(11), kOpen, "frmjbxx_qtgl_qtgl"},
        {"jbxx_qcxx", "期初信息", "jbxx", kNone, kSub, nullptr},
        {"jbxx_qcxx_qckc", "期初商品库存", "jbxx_qcxx", at(13), kOpen, "frmjbxx_qcxx_qckc"},
        {"jbxx_qcxx_qckcwp", "期初物品库存", "jbxx_qcxx", at(13), kOpen, "frmjbxx_qcxx_qckcwp"},
        {"jbxx_qcxx_qcyfk", "期初应付款", "jbxx_qcxx", at(13), kOpen, "frmjbxx_qcxx_qcyfk"},
        {"jbxx_qcxx_qcysk", "期初应收款", "jbxx_qcxx", at(13), kOpen, "frmjbxx_qcxx_qcysk"},
        // 帮助
        {"bz_bz", "帮助", "bz", kNone, kSpecial, nullptr},
        {"bz_fwzvwz", "访问产品网站", "bz", kNone, kSpecial, nullptr},
        {"bz_g1", "-", "bz", kNone, kSep, nullptr},
        {"bz_gy", "关于软件...", "bz", kNone, kOpen, "frmbz_about"},
        {"bz_sl", "样张图片", "bz", kNone, kSpecial, "frmbz_qvsl"},
    };
    return items;
}

// The pointer leads into the static table, so callers may keep it and must not delete it. The
// match is exact, including case.
const MenuItemDef *findMenuItem(const QString &name)
{
    // A linear scan is enough for a table of this size. Separators and sub-menus are found too, so
    // callers have to look at the action before using the window, which is null in those rows.
    for (const MenuItemDef &d : menuItems())
        if (name == QLatin1String(d.name))
            return &d;
    // An unknown or empty name ends here; menuClick then does nothing and itemRegistered answers
    // false.
    return nullptr;
}

// The names that setMenuByGoLive greys while GoLiveFlag is not 1. Being absent from this list does
// not enable an item by itself: its window or command must be registered as well.
const QStringList &itemsDisabledBeforeGoLive()
{
    // Filled once by the lambda, which calls menuItems() and so has the item table built first.
    // menuItems() must therefore never call back into this function.
    static const QStringList items = [] {
        // These 28 names are kept by hand. They include every item of jxcgl and qtgl, which the
        // loop below does not cover, so a new item there that must wait for go-live has to be
        // added here. The same holds for bbcx_flbb, whose two items are listed singly, and for
        // bbcx_wlzmtjb, which sits directly under bbcx.
        QStringList l{QStringLiteral("jxcgl_cgrk"),  QStringLiteral("jxcgl_cgth"),       QStringLiteral("jxcgl_cghs"),
                      QStringLiteral("jxcgl_cgfl"),  QStringLiteral("jxcgl_fkd"),        QStringLiteral("jxcgl_xssh"),
                      QStringLiteral("jxcgl_xsck"),  QStringLiteral("jxcgl_lsck"),       QStringLiteral("jxcgl_xsth"),
                      QStringLiteral("jxcgl_xshs"),  QStringLiteral("jxcgl_xsfl"),       QStringLiteral("jxcgl_skd"),
                      QStringLiteral("jxcgl_bsby"),  QStringLiteral("jxcgl_bsbywp"),     QStringLiteral("jxcgl_ckdb"),
                      QStringLiteral("jxcgl_spcz"),  QStringLiteral("jxcgl_jrjc"),       QStringLiteral("qtgl_qtsz"),
                      QStringLiteral("qtgl_cqkgl"),  QStringLiteral("qtgl_fltxgl"),      QStringLiteral("qtgl_qtgl"),
                      QStringLiteral("qtgl_djgl"),   QStringLiteral("bbcx_xsbb_xslrtj"), QStringLiteral("bbcx_flhz"),
                      QStringLiteral("bbcx_flmx"),   QStringLiteral("bbcx_hswphz"),      QStringLiteral("bbcx_hswpmx"),
                      QStringLiteral("bbcx_wlzmtjb")};
        // Whole report sub-menus whose items all wait for go-live.
        for (const char *sub : {"bbcx_cgbb", "bbcx_xsbb", "bbcx_yfkbb", "bbcx_yskbb", "bbcx_hsbb", "bbcx_jrjcbb",
                                "bbcx_spczbb", "bbcx_bsbybb", "bbcx_ckdbbb"})
            for (const MenuItemDef &d : menuItems())
                if (QLatin1String(d.parent) == QLatin1String(sub) && !l.contains(QLatin1String(d.name)))
                    l << QString::fromLatin1(d.name);
        // The loop goes by the parent column, so a new row in one of its nine sub-menus is held
        // back without a change here. Those sub-menus have 39 items; bbcx_xsbb_xslrtj, bbcx_hswphz
        // and bbcx_hswpmx are already in the list and are skipped, so 36 are added to the 28,
        // giving 64. The sub-menus' own names are left out: refreshAvailability passes over them,
        // and they still open to show their greyed items.
        return l;
    }();
    return items;
}

} // namespace shell
