/*
 * Supplies the navigation screen's content as three constant tables, each built on the first call
 * to its function and then handed out by reference. The tables are joined by the panel name: a
 * section names the panel it belongs to, and buttons and links name the panel they sit on, so a
 * name must be spelled alike in all three. Sections and buttons are written out in full, while
 * links are put together from two shorter lists whose coordinates follow from row order or a slot
 * number. Nothing alters the tables after they are built, so pointers into them stay good while
 * the program runs.
 */
#include "shell/NavTable.h"

#include <cstring>

namespace shell::nav
{

// Rows run from top to bottom of the screen. Each bar stands 70 to 90 twips above its label, so
// moving a label means moving both numbers. The last two sections stay usable before go-live; the
// opening stock and balance links sit on one of them, PicJbxx.
const std::vector<Section> &sections()
{
    // A function-local static is built on first use, so a caller running during another file's
    // static initialisation still finds it complete.
    static const std::vector<Section> s{
        {"lblcggl", "采 购 管 理", 2080, 2010, "PicCggl", 0x4a8bd0, true},
        {"lblxsgl", "销 售 管 理", 2640, 2550, "PicXsgl", 0x48a868, true},
        {"lblckgl", "仓 库 管 理", 3210, 3120, "PicCkgl", 0xd08a3a, true},
        {"lblqtgl", "其 它 管 理", 3780, 3710, "PicQtgl", 0x8a6ac8, true},
        {"lbljbxx", "基 本 信 息", 4400, 4320, "PicJbxx", 0x3aa0a8, false},
        {"lblxtwh", "系 统 维 护", 5000, 4920, "PicXtwh", 0x7a8490, false},
    };
    return s;
}

// Most panels share a grid: lefts of 660, 2910, 5160 and 7410 (2250 apart) and tops of 1050 and
// 3540. PicCkgl sets its lower row at 3510 and PicQtgl has positions of its own, so the numbers
// can't be derived from a row's place in the table.
const std::vector<Button> &buttons()
{
    using G = Gate;
    constexpr auto L = Opening::List;
    constexpr auto M = Opening::Modal;
    // The values are matched to Button's fields by position alone. Left and top are both int and
    // the texts are all const char *, so two of them swapped would still compile.
    static const std::vector<Button> b{
        {"PicCggl", "UCcgrk", "采购入库", 660, 1050, G::at(21), "frmjxcgl_cgrkgl", L, "document-new", false},
        {"PicCggl", "UCcgth", "采购退货", 2910, 1050, G::at(21), "frmjxcgl_cgthgl", L, "edit-undo", false},
        {"PicCggl", "UCcghs", "采购回收", 5160, 1050, G::at(25), "frmjxcgl_cghsgl", L, "view-refresh", false},
        {"PicCggl", "UCcgfl", "采购返利", 7410, 1050, G::at(27), "frmjxcgl_cgflgl", L, "emblem-favorite", false},
        {"PicCggl", "UCfkd", "付款单", 660, 3540, G::at(29), "frmjxcgl_fkdgl", L, "mail-send", false},
        {"PicXsgl", "UCxssh", "销售送货出库", 660, 1050, G::at(23), "frmjxcgl_xsshckgl", L, "go-jump", false},
        {"PicXsgl", "UCxsck", "销售出库", 2910, 1050, G::at(23), "frmjxcgl_xsckgl", L, "go-next", false},
        {"PicXsgl", "UClsck", "零售出库", 5160, 1050, G::at(23), "frmjxcgl_lsckgl", L, "accessories-calculator", false},
        {"PicXsgl", "UCxsth", "销售退货", 7410, 1050, G::at(23), "frmjxcgl_xsthgl", L, "go-previous", false},
        {"PicXsgl", "UCxshs", "销售回收", 660, 3540, G::at(25), "frmjxcgl_xshsgl", L, "view-refresh", false},
        {"PicXsgl", "UCxsfl", "销售返利", 2910, 3540, G::at(27), "frmjxcgl_xsflgl", L, "emblem-favorite", false},
        {"PicXsgl", "UCskd", "收款单", 5160, 3540, G::at(29), "frmjxcgl_skdgl", L, "mail-read", false},
        {"PicCkgl", "UCbsby", "商品报损报溢", 660, 1050, G::at(31), "frmjxcgl_bsbygl", L, "dialog-warning", false},
        {"PicCkgl", "UCckdb", "仓库调拨", 2910, 1050, G::at(31), "frmjxcgl_ckdbgl", L, "media-playlist-shuffle", false},
        {"PicCkgl", "UCspcz", "商品拆装", 5160, 1050, G::at(31), "frmjxcgl_spczgl", L, "edit-cut", false},
        {"PicCkgl", "UCjrjc", "借入借出", 7410, 1050, G::at(31), "frmjxcgl_jrjcgl", L, "mail-send-receive", false},
        {"PicCkgl", "UCwpsy", "物品报损报溢", 660, 3510, G::at(31), "frmjxcgl_bsbywpgl", L, "dialog-warning", false},
        {"PicCkgl", "UCkcmx", "库存明细", 2910, 3510, G::at(48), "frmbbcx_kcmx", L, "edit-find", false},
        {"PicCkgl", "UCkcje", "库存金额", 5160, 3510, G::at(48), "frmbbcx_kcjetj", L, "accessories-calculator", false},
        {"PicQtgl", "UCqtsz", "其它收支", 750, 990, G::at(33), "frmqtgl_qtszgl", L, "document-properties", false},
        {"PicQtgl", "UCcqk", "存取款", 2850, 990, G::at(33), "frmqtgl_cqkgl", L, "document-save", false},
        {"PicQtgl", "UCfltx", "返利提现", 5130, 1020, G::at(33), "frmqtgl_fltxgl", L, "emblem-downloads", false},
        {"PicQtgl", "UCqtgl", "欠条管理", 7320, 1050, G::at(33), "frmqtgl_qtgl", L, "accessories-text-editor", false},
        {"PicJbxx", "UCgys", "供应商管理", 660, 1050, G::at(1), "frmjbxx_gysgl", L, "address-book-new", false},
        {"PicJbxx", "UCkh", "客户管理", 2910, 1050, G::at(3), "frmjbxx_khgl", L, "contact-new", false},
        {"PicJbxx", "UCsp", "商品管理", 5160, 1050, G::at(5), "frmjbxx_spgl", L, "emblem-package", false},
        {"PicJbxx", "UCck", "仓库管理", 7410, 1050, G::at(9), "frmjbxx_ckgl", L, "go-home", false},
        {"PicJbxx", "UCwp", "回收物品管理", 660, 3540, G::at(7), "frmjbxx_hswpgl", L, "view-refresh", false},
        {"PicJbxx", "UCyhzh", "银行账户", 2910, 3540, G::at(11), "frmjbxx_qtgl_yhzhgl", L, "dialog-password", false},
        {"PicJbxx", "UCyg", "员工管理", 5160, 3540, G::at(11), "frmjbxx_yggl", L, "system-users", false},
        {"PicJbxx", "UCfjfy", "辅助信息", 7410, 3540, G::at(11), "frmjbxx_qtgl_qtgl", L, "applications-other", false},
        {"PicXtwh", "UCsjbf", "数据备份", 660, 1050, G::none(), "frmxtgl_sjbf", M, "document-save-as", false},
        {"PicXtwh", "UCsjhf", "数据恢复", 2910, 1050, G::administrator(), "frmxtgl_sjhf", M, "document-revert", true},
        {"PicXtwh", "UCxtsz", "系统设置", 5160, 1050, G::administrator(), "frmxtgl_xtsz", M, "preferences-system",
         false},
        {"PicXtwh", "UCczy", "操作员管理", 7410, 1050, G::administrator(), "frmxtgl_czygl", L, "system-users", false},
        {"PicXtwh", "UCmmxg", "密码修改", 660, 3540, G::none(), "frmxtgl_mmxg", Opening::NonModal, "dialog-password",
         false},
    };
    return b;
}

// The result holds the reports first and the master data links after them. A panel's links are
// therefore not one unbroken run: pick them by panel name, not by a range of indexes.
const std::vector<Link> &links()
{
    // The lambda is called on the spot, which lets the loops below fill a vector that is const
    // afterwards, and runs them only once.
    static const std::vector<Link> l = [] {
        std::vector<Link> v;
        // Eleven report rows, 585 or 600 twips apart. PicCggl and PicXsgl use all of them; a
        // twelfth report on a panel needs another entry here first, as the index isn't checked.
        constexpr int tops[11] = {1050, 1650, 2235, 2835, 3420, 4020, 4620, 5205, 5805, 6390, 6990};
        struct R {
            const char *panel, *name, *caption;
            int position;
            const char *window;
        };
        // A panel's reports must stand together and in display order, since their tops are counted
        // from the rows before. A panel taken up again further down would start over at the first
        // top and cover its earlier links.
        const R reports[] = {
            {"PicCggl", "Lblcg1", "☆ 采购明细表", 41, "frmbbcx_cgbb_cgmxb"},
            {"PicCggl", "Lblcg2", "☆ 商品采购汇总表", 41, "frmbbcx_cgbb_spcghzb"},
            {"PicCggl", "Lblcg3", "☆ 商品采购排行", 41, "frmbbcx_cgbb_spcgph"},
            {"PicCggl", "lblcg4", "☆ 供应商供货汇总表", 41, "frmbbcx_cgbb_gysghhzb"},
            {"PicCggl", "Lblcg5", "☆ 供应商供货明细表", 41, "frmbbcx_cgbb_gysghmxb"},
            {"PicCggl", "Lblcg6", "☆ 供应商供货排行", 41, "frmbbcx_cgbb_gysghph"},
            {"PicCggl", "Lblcg7", "☆ 员工采购汇总表", 41, "frmbbcx_cgbb_ygcghzb"},
            {"PicCggl", "Lblcg8", "☆ 员工采购明细表", 41, "frmbbcx_cgbb_ygcgmxb"},
            {"PicCggl", "Lblcg9", "☆ 员工采购排行", 41, "frmbbcx_cgbb_ygcgph"},
            {"PicCggl", "Lblcg10", "☆ 应付款汇总表", 43, "frmbbcx_yfkbb_yfkhzb"},
            {"PicCggl", "Lblcg11", "☆ 应付款明细表", 43, "frmbbcx_yfkbb_yfkmxbb"},
            {"PicXsgl", "Lblxs1", "☆ 销售利润统计", 42, "frmbbcx_xslrtj"},
            {"PicXsgl", "Lblxs2", "☆ 商品销售汇总表", 42, "frmbbcx_xsbb_spxshzb"},
            {"PicXsgl", "Lblxs3", "☆ 商品销售排行", 42, "frmbbcx_xsbb_spxsph"},
            {"PicXsgl", "Lblxs4", "☆ 客户销售汇总表", 42, "frmbbcx_xsbb_khxshzb"},
            {"PicXsgl", "Lblxs5", "☆ 客户销售明细表", 42, "frmbbcx_xsbb_khxsmxb"},
            {"PicXsgl", "Lblxs6", "☆ 客户销售排行", 42, "frmbbcx_xsbb_khxsph"},
            {"PicXsgl", "Lblxs7", "☆ 员工销售汇总表", 42, "frmbbcx_xsbb_ygxshzb"},
            {"PicXsgl", "Lblxs8", "☆ 员工销售明细表", 42, "frmbbcx_xsbb_ygxsmxb"},
            {"PicXsgl", "Lblxs9", "☆ 员工销售排行", 42, "frmbbcx_xsbb_ygxsph"},
            {"PicXsgl", "Lblxs10", "☆ 应收款汇总表", 43, "frmbbcx_yskbb_yskhzb"},
            {"PicXsgl", "Lblxs11", "☆ 应收款明细表", 43, "frmbbcx_yskbb_yskmxbb"},
            {"PicCkgl", "Lblck1", "☆ 报损报溢汇总表", 46, "frmbbcx_bsbybb_bsbyhzb"},
            {"PicCkgl", "Lblck2", "☆ 报损报溢明细表", 46, "frmbbcx_bsbybb_bsbymxb"},
            {"PicCkgl", "Lblck3", "☆ 仓库调拨汇总表", 46, "frmbbcx_ckdbbb_ckdbhzb"},
            {"PicCkgl", "Lblck4", "☆ 仓库调拨明细表", 46, "frmbbcx_ckdbbb_ckdbmxb"},
            {"PicCkgl", "Lblck5", "☆ 商品拆装汇总表", 46, "frmbbcx_spczbb_spczhzb"},
            {"PicCkgl", "Lblck6", "☆ 商品拆装明细表", 46, "frmbbcx_spczbb_spczmxb"},
            {"PicCkgl", "Lblck7", "☆ 借入借出汇总表", 46, "frmbbcx_jrjcbb_jrjchzb"},
            {"PicCkgl", "Lblck8", "☆ 借入借出明细表", 46, "frmbbcx_jrjcbb_jrjcmxb"},
        };
        const char *lastPanel = "";
        int index = 0;
        for (const R &r : reports) {
            // Compares the text, because equal literals need not share an address. Lblcg11 is the
            // eleventh row of its panel, so index 10 and top 6990; Lblxs1 then changes panel and
            // goes back to index 0 and top 1050.
            index = std::strcmp(lastPanel, r.panel) == 0 ? index + 1 : 0;
            lastPanel = r.panel;
            v.push_back({r.panel, r.name, r.caption, 10050, tops[index], r.position, r.window, LinkKind::Report});
        }
        // Columns 2400 twips apart; the fourth is reached only through slot 6.
        constexpr int lefts[4] = {1290, 3690, 6090, 8490};
        struct D {
            const char *panel, *name, *caption;
            int slot; // 0..2 upper row, 3..5 lower row
            int position;
            const char *window;
        };
        // Here the slot fixes the place, so the order of rows doesn't move a link. A window that
        // also has a button above carries the same permission position in both tables, such as 5
        // for frmjbxx_spgl; change them together.
        const D data[] = {
            {"PicCggl", "Lbldcg1", "供应商管理", 0, 1, "frmjbxx_gysgl"},
            {"PicCggl", "Lbldcg2", "商品管理", 1, 5, "frmjbxx_spgl"},
            {"PicCggl", "Lbldcg3", "仓库管理", 2, 9, "frmjbxx_ckgl"},
            {"PicCggl", "Lbldcg4", "回收物品管理", 3, 7, "frmjbxx_hswpgl"},
            {"PicCggl", "Lbldcg5", "员工管理", 4, 11, "frmjbxx_yggl"},
            {"PicCggl", "Lbldcg6", "银行账户管理", 5, 11, "frmjbxx_qtgl_yhzhgl"},
            {"PicXsgl", "Lbldxs1", "客户管理", 0, 3, "frmjbxx_khgl"},
            {"PicXsgl", "Lbldxs2", "商品管理", 1, 5, "frmjbxx_spgl"},
            {"PicXsgl", "Lbldxs3", "仓库管理", 2, 9, "frmjbxx_ckgl"},
            {"PicXsgl", "Lbldxs4", "回收物品管理", 3, 7, "frmjbxx_hswpgl"},
            {"PicXsgl", "Lbldxs5", "员工管理", 4, 11, "frmjbxx_yggl"},
            {"PicXsgl", "Lbldxs6", "银行账户管理", 5, 11, "frmjbxx_qtgl_yhzhgl"},
            {"PicCkgl", "Lbldck1", "仓库管理", 0, 9, "frmjbxx_ckgl"},
            {"PicCkgl", "Lbldck2", "商品管理", 1, 5, "frmjbxx_spgl"},
            {"PicCkgl", "Lbldck3", "商品单位", 2, 11, "frmjbxx_qtgl_spdw"},
            {"PicJbxx", "Lbldjb1", "期初商品库存", 0, 13, "frmjbxx_qcxx_qckc"},
            {"PicJbxx", "Lbldjb2", "期初应付款", 1, 13, "frmjbxx_qcxx_qcyfk"},
            {"PicJbxx", "Lbldjb3", "期初应收款", 2, 13, "frmjbxx_qcxx_qcysk"},
            {"PicJbxx", "Lbldjb4", "期初物品库存", 6, 13, "frmjbxx_qcxx_qckcwp"},
            {"PicQtgl", "Lbldqt1", "附加费用", 0, 11, "frmjbxx_qtgl_fjfy"},
        };
        for (const D &d : data) {
            // Slot 6 is tested first: 6 % 3 is 0, which would lay it over slot 0. Slot 4 gives
            // column 1, so left 3690, and top 7680 from the next line.
            const int left = d.slot == 6 ? lefts[3] : lefts[d.slot % 3];
            // Slot 6 lies outside 3 to 5 and so stays on the upper row, at 8490, 6990.
            const int top = (d.slot >= 3 && d.slot <= 5) ? 7680 : 6990;
            v.push_back({d.panel, d.name, d.caption, left, top, d.position, d.window, LinkKind::MasterData});
        }
        return v;
    }();
    return l;
}

// Gives the matches in table order: for PicQtgl the four from UCqtsz to UCqtgl. An unknown name
// gives an empty vector; a null one is not allowed, as strcmp reads it. The pointers belong to the
// table and are not to be deleted.
std::vector<const Button *> panelButtons(const char *panel)
{
    std::vector<const Button *> out;
    // The loop variable has to be a reference: the address of a copy would dangle once its pass
    // ended.
    for (const Button &b : buttons())
        if (std::strcmp(b.panel, panel) == 0)
            out.push_back(&b);
    return out;
}

} // namespace shell::nav
