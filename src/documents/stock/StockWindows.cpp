/*
 * Configures the shared document frames for warehouse transfers, goods and article loss or
 * surplus, and borrowing or lending. Builder functions return plain descriptions: an EntryKind for
 * a document window, a DocumentListKind for a list. Each window's constructor hands one to its
 * frame base, then adjusts the widgets the base has created: object names, length limits, hidden
 * buttons, tab order. A document's line editor is reached through the lineEditor factory in its
 * EntryKind. Loss and surplus share one table, split between two lists by the stored warehouse id.
 */
#include "documents/stock/StockWindows.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/TabOrder.h"
#include "shared/LoginState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stock
{

namespace
{
using posting::KindId;
using C = frames::ListColumn;

// The lists of the stock documents share their banner, rights and grid.
listframe::ListFrameConfig stockList(const QString &form, const QString &caption, const QString &noun,
                                     const QString &searchCaption, int gridCols = 12)
{
    // Callers vary the names, the captions and, for the article list, the column count; what is
    // set here without a parameter changes all four lists at once.
    listframe::ListFrameConfig list;
    list.formName = form;
    list.caption = caption;
    // The caption is appended to the path, so 仓库调拨管理 is shown as 路径：进销存管理\仓库调拨管理 and cannot drift
    // from the window's caption.
    list.path = QStringLiteral("路径：进销存管理\\") + caption;
    // With the noun 调拨单 this gives 新增调拨单(&A). Qt takes the letter after the ampersand as the
    // shortcut, so A, E and D must stay distinct within the window.
    list.addCaption = QStringLiteral("新增%1(&A)").arg(noun);
    list.modifyCaption = QStringLiteral("修改%1(&E)").arg(noun);
    list.deleteCaption = QStringLiteral("删除%1(&D)").arg(noun);
    list.editRight = 32;
    list.searchCaption = searchCaption;
    list.gridCols = gridCols;
    // Their 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    list.bannerSlot = QStringLiteral("ck");
    list.bannerLink = &LoginState::AdvertLinkStock;
    list.bannerName = QStringLiteral("Imgck");
    return list;
}

// The first string is the grid column's key, the list after it the result field that fills it.
// Here they differ: column jbr shows ygmc, so every select using this column must join ygxxb and
// return ygmc.
const C kEmployee{QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text};
const C kFees{QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount};
const C kDate{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::Date};
// Same key and field as kDate, differing in format alone. The borrowing list uses kDate, the other
// three this one.
const C kShortDate{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate};

using F = frames::HeaderField;
const QString kRemark = QStringLiteral("备    注：");
// The transfer's and the loss/surplus line editors' unit label.
const QString kUnit = QStringLiteral("单位：");

// Newest date first, and within one date the highest autodjh first. Both columns are qualified
// because the selects join other tables; arg() replaces both places of %1, so ckdbb gives "ORDER
// BY ckdbb.ywrq DESC, ckdbb.autodjh DESC".
QString order(const QString &table)
{
    return QStringLiteral("ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(table);
}

// ------------------------------------------------------------- transfers

frames::EntryKind transferEntry()
{
    // Designated initializers must follow the order in which EntryKind declares its members, so a
    // new entry goes at its declared place, not at the end. A transfer has no partner, account or
    // totals, and their labels stay empty. It is the one kind here with a destination warehouse,
    // which brings its own label, its own prompt when none is chosen and its own message when it
    // has been deleted.
    return {
        .posting = KindId::WarehouseTransfer,
        .formName = QStringLiteral("frmjxcgl_ckdbd"),
        .title = QStringLiteral("仓库调拨单"),
        .partnerLabel = {},
        .dateLabel = QStringLiteral("业务日期："),
        .warehouseLabel = QStringLiteral("发货仓库："),
        .accountLabel = {},
        .linesCaption = QStringLiteral("调拨明细"),
        .totalLabel = {},
        .paidLabel = {},
        .owedLabel = {},
        .clearing = false,
        .listName = QStringLiteral("frmjxcgl_ckdbgl"),
        .gridCols = 9,
        .noLines = QStringLiteral("无仓库调拨表明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择发货仓库"),
        .lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            // The factory is where the general frame meets this document's own line editor. It
            // captures nothing, so the description can outlive the function that built it.
            return new frmjxcgl_ckdbd_edit(grid, parent);
        },
        .destinationLabel = QStringLiteral("收货仓库："),
        .noDestination = QStringLiteral("请选择收货仓库"),
        .goneWarehouse = QStringLiteral("该发货仓库已经删除！"),
        .goneDestination = QStringLiteral("该收货仓库已经删除！"),
        // Number and both warehouses, then date and remark; employee and
        // maker under the lines.
        .arrangement = {.rows = {{{F::Number}, {F::Warehouse}, {F::Destination}}, {{F::Date}, {F::Remark, 2}}},
                        .underGrid = {F::Employee, F::Maker},
                        .required = {F::Number, F::Warehouse, F::Destination, F::Date, F::Employee, F::Maker}},
        .remarkLabel = kRemark,
        .parkedKeys = {QStringLiteral("spid"), QStringLiteral("spbh"), QStringLiteral("spmc"), QStringLiteral("ggxh"),
                       QStringLiteral("spdw"), QStringLiteral("sl"), QStringLiteral("bz")},
        .feeCheck = true,
    };
}

frames::DocumentListKind transferList()
{
    // A transfer points at ckglb twice, so the table is joined twice and each warehouse name gets
    // an alias of its own, fhckmc and shckmc, which the columns below read. The joins are inner: a
    // transfer whose warehouse or employee row no longer exists drops out of the list. WHERE 1=1
    // excludes nothing; it ends the select in a WHERE clause, as the loss lists end in a real
    // condition, while the sort order is held apart.
    return {
        .posting = KindId::WarehouseTransfer,
        .list = stockList(QStringLiteral("frmjxcgl_ckdbgl"), QStringLiteral("仓库调拨管理"), QStringLiteral("调拨单"),
                          QStringLiteral("仓库调拨单查询")),
        .entryName = QStringLiteral("frmjxcgl_ckdbd"),
        // The source warehouse is ckglb, the destination ckglb_1.
        .select = QStringLiteral("SELECT ckdbb.*, ckglb_1.ckmc AS shckmc, ckglb.ckmc AS fhckmc, ygxxb.ygmc FROM "
                                 "((ckdbb INNER JOIN ckglb ON ckdbb.fhckid = ckglb.id) "
                                 "INNER JOIN ckglb AS ckglb_1 ON ckdbb.shckid = ckglb_1.id) "
                                 "INNER JOIN ygxxb ON ckdbb.jbrid = ygxxb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("ckdbb.ywrq"),
        .order = order(QStringLiteral("ckdbb")),
        .deleteQuestion = QStringLiteral("确认删除该仓库调拨单记录吗？"),
        .columns = {kShortDate,
                    {QStringLiteral("fhck"), {QStringLiteral("fhckmc")}, C::Text},
                    {QStringLiteral("shck"), {QStringLiteral("shckmc")}, C::Text},
                    kEmployee,
                    kFees},
    };
}

// ------------------------------------------------------ loss and surplus

frames::KindChoice lossChoice(KindId kind, bool surplus)
{
    // All the texts grow from one word: surplus gives 报溢, 报溢单 and 报溢明细, plus the title spaced out
    // as 报 溢 单. The flag is not checked against kind, so a caller has to pass a matching pair.
    const QString word = surplus ? QStringLiteral("报溢") : QStringLiteral("报损");
    return {word, kind, word + QStringLiteral("单"), word + QStringLiteral("明细"),
            surplus ? QStringLiteral("报 溢 单") : QStringLiteral("报 损 单")};
}

// Describes the goods window, or the article window when articles is true. The kind, title and
// lines caption set at the start are those of a loss, agreeing with the first of the two choices;
// the second choice carries the surplus kind and its texts. Articles have no warehouse: the label
// is empty, the field is missing from the arrangement and from the required fields, and the grid
// has 7 columns instead of 9.
frames::EntryKind lossEntry(bool articles)
{
    frames::EntryKind k{
        .posting = articles ? KindId::ArticleLoss : KindId::GoodsLoss,
        .formName = articles ? QStringLiteral("frmjxcgl_bsbywpd") : QStringLiteral("frmjxcgl_bsbyd"),
        .title = QStringLiteral("报损单"),
        .partnerLabel = {},
        .dateLabel = QStringLiteral("业务日期："),
        .warehouseLabel = articles ? QString() : QStringLiteral("仓库名称："),
        .accountLabel = {},
        .linesCaption = QStringLiteral("报损明细"),
        .totalLabel = {},
        .paidLabel = {},
        .owedLabel = {},
        .clearing = false,
        .listName = articles ? QStringLiteral("frmjxcgl_bsbywpgl") : QStringLiteral("frmjxcgl_bsbygl"),
        .gridCols = articles ? 7 : 9,
        .noLines = QStringLiteral("无报损报溢明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择仓库"),
        .lineEditor = {},
        .choices = {lossChoice(articles ? KindId::ArticleLoss : KindId::GoodsLoss, false),
                    lossChoice(articles ? KindId::ArticleSurplus : KindId::GoodsSurplus, true)},
        .remarkLabel = kRemark,
        .feeCheck = true,
    };
    // Goods: number, date and kind; warehouse, employee and maker; the
    // remark across. Articles have no warehouse and put the kind beside the
    // number.
    if (articles)
        k.arrangement = {.rows = {{{F::Number}, {F::Kind}}, {{F::Date}, {F::Employee}, {F::Maker}}, {{F::Remark, 3}}},
                         .required = {F::Number, F::Date, F::Employee}};
    else
        k.arrangement = {.rows = {{{F::Number}, {F::Date}, {F::Kind}},
                                  {{F::Warehouse}, {F::Employee}, {F::Maker}},
                                  {{F::Remark, 3}}},
                         .required = {F::Number, F::Warehouse, F::Employee, F::Maker}};
    // The initializer above left lineEditor empty, so both branches have to set it. The editor
    // must match the flag, because the two classes configure their lines differently.
    if (articles)
        k.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            return new frmjxcgl_bsbywpd_edit(grid, parent);
        };
    else
        k.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            return new frmjxcgl_bsbyd_edit(grid, parent);
        };
    return k;
}

// Code 0 is listed as 报损; 报溢 stands after the table and is tied to no code. Both loss lists share
// this column.
const C kLossKind{QStringLiteral("djlx"), {QStringLiteral("djlx")}, C::Coded, {{0, QStringLiteral("报损")}},
                  QStringLiteral("报溢")};

frames::DocumentListKind lossList()
{
    // Goods and article documents lie in the same table, bsbyb, and the warehouse id tells them
    // apart: this list takes ckid <> 0, the article list ckid=0. The two conditions must stay
    // opposites, or a document would show in both lists or in neither. Surplus documents are
    // listed here too, although posting names the loss kind, since the select does not filter by
    // djlx.
    return {
        .posting = KindId::GoodsLoss,
        .list = stockList(QStringLiteral("frmjxcgl_bsbygl"), QStringLiteral("报损报溢管理"), QStringLiteral("损溢单"),
                          QStringLiteral("报损报溢查询")),
        .entryName = QStringLiteral("frmjxcgl_bsbyd"),
        .select = QStringLiteral("SELECT bsbyb.*, ygxxb.ygmc, ckglb.ckmc FROM "
                                 "(bsbyb INNER JOIN ygxxb ON bsbyb.jbrid = ygxxb.id) "
                                 "INNER JOIN ckglb ON bsbyb.ckid = ckglb.id WHERE bsbyb.ckid <> 0"),
        .dateColumn = QStringLiteral("bsbyb.ywrq"),
        .order = order(QStringLiteral("bsbyb")),
        .deleteQuestion = QStringLiteral("确认删除该报损报溢记录吗？"),
        .columns = {kShortDate, kLossKind, kEmployee, kFees},
        .refillAfterEntry = true,
    };
}

frames::DocumentListKind articleLossList()
{
    // The warehouse join of the goods list is left out on purpose: with ckid at 0, an inner join
    // would keep a document only if ckglb had a row with id 0. Nothing in the columns below reads
    // a warehouse name.
    return {
        .posting = KindId::ArticleLoss,
        // No warehouse: ten columns, the row numbers and the nine keys.
        .list = stockList(QStringLiteral("frmjxcgl_bsbywpgl"), QStringLiteral("回收物品报损报溢管理"),
                          QStringLiteral("损溢单"), QStringLiteral("回收物品报损报溢查询"), 10),
        .entryName = QStringLiteral("frmjxcgl_bsbywpd"),
        // An article document stores no warehouse.
        .select = QStringLiteral("SELECT bsbyb.*, ygxxb.ygmc FROM bsbyb INNER JOIN ygxxb ON bsbyb.jbrid = ygxxb.id "
                                 "WHERE bsbyb.ckid=0"),
        .dateColumn = QStringLiteral("bsbyb.ywrq"),
        .order = order(QStringLiteral("bsbyb")),
        .deleteQuestion = QStringLiteral("确认删除该报损报溢记录吗？"),
        .columns = {kShortDate, kLossKind, kEmployee, kFees},
        .refillAfterEntry = true,
    };
}

// ------------------------------------------------- borrowing and lending

frames::KindChoice borrowingChoice(KindId kind, const QString &word)
{
    // For 借入还出 the texts become 借入还出单 and 借入还出明细. Unlike the loss choices, no separately spaced
    // title is given.
    return {word, kind, word + QStringLiteral("单"), word + QStringLiteral("明细")};
}

frames::EntryKind borrowingEntry()
{
    // One window enters four kinds. Posting, title and lines caption start out as those of
    // Borrowing, the first of the choices, and have to change together with it. This is the one
    // stock document with a partner and a total amount, so its parked keys also hold dj and je,
    // which a transfer's do not.
    return {
        .posting = KindId::Borrowing,
        .formName = QStringLiteral("frmjxcgl_jrjcd"),
        .title = QStringLiteral("借入单"),
        .partnerLabel = QStringLiteral("对方单位："),
        .dateLabel = QStringLiteral("业务日期："),
        .warehouseLabel = QStringLiteral("仓库名称："),
        .accountLabel = {},
        .linesCaption = QStringLiteral("借入明细"),
        .totalLabel = QStringLiteral("合计金额："),
        .paidLabel = {},
        .owedLabel = {},
        .disabledPartnersOffered = true,
        // Enter in the partner box takes a row of a shown list only: after
        // a choice, the picker or a click beside it, it takes none.
        .partnerEnterNeedsShownList = true,
        .clearing = false,
        .editorCaption = QStringLiteral("借货明细"),
        .listName = QStringLiteral("frmjxcgl_jrjcgl"),
        .gridCols = 11,
        .noPartner = QStringLiteral("请选择对方单位！"),
        // A name typed over the choice names no partner of that id: stored,
        // the document would name a partner the window no longer showed.
        .wrongPartner = QStringLiteral("无该单位，请重新选择单位！"),
        .noLines = QStringLiteral("无借入借出表明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择仓库"),
        .lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            return new frmjxcgl_jrjcd_edit(grid, parent);
        },
        .choices = {borrowingChoice(KindId::Borrowing, QStringLiteral("借入")),
                    borrowingChoice(KindId::Lending, QStringLiteral("借出")),
                    borrowingChoice(KindId::BorrowedReturn, QStringLiteral("借入还出")),
                    borrowingChoice(KindId::LentReturn, QStringLiteral("借出还入"))},
        // Partner, date and number; warehouse, kind and remark; the total,
        // employee and maker under the lines.
        .arrangement = {.rows = {{{F::Partner}, {F::Date}, {F::Number}}, {{F::Warehouse}, {F::Kind}, {F::Remark}}},
                        .underGrid = {F::Employee, F::Maker},
                        .required = {F::Partner, F::Date, F::Warehouse, F::Employee, F::Maker}},
        .remarkLabel = kRemark,
        .parkedKeys = {QStringLiteral("spid"), QStringLiteral("spbh"), QStringLiteral("spmc"), QStringLiteral("ggxh"),
                       QStringLiteral("spdw"), QStringLiteral("sl"), QStringLiteral("dj"), QStringLiteral("je"),
                       QStringLiteral("bz")},
        .partnerAfterLines = true,
        .feeCheck = true,
    };
}

frames::DocumentListKind borrowingList()
{
    // Four tables meet through inner joins, so a document needs an existing partner, employee and
    // warehouse to be listed. The codes 1 to 4 in the kind column carry the same words, in the
    // same order, as the window's choices; a reworded kind needs both changed. There is no text
    // beside the table here, unlike in the loss lists.
    return {
        .posting = KindId::Borrowing,
        .list = stockList(QStringLiteral("frmjxcgl_jrjcgl"), QStringLiteral("借入借出管理"), QStringLiteral("借货单"),
                          QStringLiteral("借入借出单查询")),
        .entryName = QStringLiteral("frmjxcgl_jrjcd"),
        .select = QStringLiteral("SELECT jrjcb.*, wldwb.dwmc, ckglb.ckmc, ygxxb.ygmc FROM "
                                 "((jrjcb INNER JOIN wldwb ON jrjcb.dwid = wldwb.id) "
                                 "INNER JOIN ygxxb ON jrjcb.jbrid = ygxxb.id) "
                                 "INNER JOIN ckglb ON jrjcb.ckid = ckglb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("jrjcb.ywrq"),
        .order = order(QStringLiteral("jrjcb")),
        .deleteQuestion = QStringLiteral("确认删除该借入借出单记录吗？"),
        .columns = {kDate,
                    {QStringLiteral("djlx"),
                     {QStringLiteral("djlx")},
                     C::Coded,
                     {{1, QStringLiteral("借入")},
                      {2, QStringLiteral("借出")},
                      {3, QStringLiteral("借入还出")},
                      {4, QStringLiteral("借出还入")}}},
                    {QStringLiteral("hjje"), {QStringLiteral("hjje")}, C::Amount},
                    kFees,
                    kEmployee},
    };
}

} // namespace

// The item settings are fixed when the base is built. This is the only editor here that sets
// keepsChoice; otherwise its settings equal those of the goods loss editor.
frmjxcgl_ckdbd_edit::frmjxcgl_ckdbd_edit(ui::FlexGrid *transferGrid, QWidget *parent)
    : LineEditorFrame(transferGrid, frames::PriceSide::Purchase,
                      frames::LineItems{.prices = false,
                                        .uniqueItems = true,
                                        .keepsChoice = true,
                                        .unitLabel = kUnit,
                                        .remarkLabel = kRemark,
                                        .listWidths = {1200, 1300, 2000}},
                      parent)
{
    // Set after the base constructor has run, so this name stands over one the base may have
    // given. Code that finds the window by object name depends on the exact spelling.
    setObjectName(QStringLiteral("frmjxcgl_ckdbd_edit"));
}

// The description is built and handed over before this class's own members exist. The base creates
// the boxes, so they can be renamed and limited only in the body.
frmjxcgl_ckdbd::frmjxcgl_ckdbd(QWidget *parent) : EntryFrame(transferEntry(), parent)
{
    // The printout names the source warehouse by this box.
    cbockmc->setObjectName(QStringLiteral("cbofhck"));
    // Label1 is a reference to the base's Label7, bound before this body runs, so the base's own
    // label is what gets renamed.
    Label1->setObjectName(QStringLiteral("Label1"));
    // The window sets no limit of its own; a remark holds what a text column holds.
    txtbz->setMaxLength(255);
    txtzdr->setMaxLength(30);
    // A transfer window keeps its size: no box maximises it.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void frmjxcgl_ckdbd::kindLoaded()
{
    // expandedTo takes the larger value in each direction: a window of 800 by 500 with a minimum
    // hint of 820 by 480 is fixed at 820 by 500. The size is thus frozen without cutting off
    // widgets that need more room.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

// The base must be complete first, since Imgck copies the label pointer the base holds.
frmjxcgl_ckdbgl::frmjxcgl_ckdbgl(QWidget *parent) : DocumentListFrame(transferList(), parent), Imgck(Imgjbxx_in) {}

frmjxcgl_bsbyd_edit::frmjxcgl_bsbyd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : LineEditorFrame(documentGrid, frames::PriceSide::Purchase,
                      frames::LineItems{.prices = false,
                                        .uniqueItems = true,
                                        .unitLabel = kUnit,
                                        .remarkLabel = kRemark,
                                        .listWidths = {1200, 1300, 2000}},
                      parent)
{
    setObjectName(QStringLiteral("frmjxcgl_bsbyd_edit"));
}

// Passing false selects the goods description, with its warehouse field. One window serves loss
// and surplus through the two choices in it.
frmjxcgl_bsbyd::frmjxcgl_bsbyd(QWidget *parent) : EntryFrame(lossEntry(false), parent)
{
    // The loss and surplus windows keep their stored column layout.
    cmdbgsz->hide();
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Loss and surplus remarks stop at 250 characters, in both windows, where a transfer's may run
    // to 255.
    txtbz->setMaxLength(250);
}

frmjxcgl_bsbygl::frmjxcgl_bsbygl(QWidget *parent) : DocumentListFrame(lossList(), parent), Imgck(Imgjbxx_in) {}

// With articles set, this editor passes neither a unit label nor list widths, which the goods
// editor does.
frmjxcgl_bsbywpd_edit::frmjxcgl_bsbywpd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : LineEditorFrame(documentGrid, frames::PriceSide::Purchase,
                      frames::LineItems{.prices = false, .uniqueItems = true, .articles = true, .remarkLabel = kRemark},
                      parent)
{
    setObjectName(QStringLiteral("frmjxcgl_bsbywpd_edit"));
    // The base's name box and its button keep their C++ members but get article names as object
    // names. A lookup by the old names finds nothing in this editor any more.
    txtspmc->setObjectName(QStringLiteral("txtwpmc"));
    cmdspmc->setObjectName(QStringLiteral("cmdwpmc"));
}

frmjxcgl_bsbywpd::frmjxcgl_bsbywpd(QWidget *parent) : EntryFrame(lossEntry(true), parent)
{
    // The description has no entry for the button texts, so the base's captions are replaced here.
    // The shortcut letters have to stay unique in the window.
    cmdxz->setText(QStringLiteral("新增物品(&A)"));
    cmdxg->setText(QStringLiteral("修改物品(&E)"));
    cmdsc->setText(QStringLiteral("删除物品(&D)"));
    // These object names match the reference members in the header, so the buttons answer to one
    // name in code and in lookups.
    cmdxz->setObjectName(QStringLiteral("cmdxzwp"));
    cmdxg->setObjectName(QStringLiteral("cmdxgwp"));
    cmdsc->setObjectName(QStringLiteral("cmdscwp"));
    cmdbgsz->hide();
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    txtbz->setMaxLength(250);
}

frmjxcgl_bsbywpgl::frmjxcgl_bsbywpgl(QWidget *parent)
    : DocumentListFrame(articleLossList(), parent), Imgck(Imgjbxx_in)
{
    // This list opens a document only from a double click on its rows: one
    // on the column headers sorts and opens nothing.
    disconnect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, nullptr);
    // The disconnect has to come first: it removes every double-click connection from this grid to
    // this window, and would take the new one along if it ran afterwards.
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        // Row 0 holds the headers. The button's state is checked too, so a double click cannot
        // open a document while the modify button is disabled.
        if (cmdxg->isEnabled() && VSFlexGrid1->mouseRow() != 0)
            cmdxg_Click();
    });
}

// Passes no LineItems, whereas the other three editors all switch prices off; borrowed and lent
// lines carry dj and je.
frmjxcgl_jrjcd_edit::frmjxcgl_jrjcd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : LineEditorFrame(documentGrid, frames::PriceSide::Purchase, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_jrjcd_edit"));
}

frmjxcgl_jrjcd::frmjxcgl_jrjcd(QWidget *parent) : EntryFrame(borrowingEntry(), parent)
{
    // The kind box goes by cmbdjlx here, both as object name and as the header's reference to it.
    cbodjlx->setObjectName(QStringLiteral("cmbdjlx"));
    lblbt->setObjectName(QStringLiteral("lblbt"));
    txtdwmc->setMaxLength(30);
    txtzdr->setMaxLength(30);
    // The fees follow the employee; the maker comes last, after the lines.
    QWidget *order[] = {txtdwmc, cmddwmc, dtpdqrq, txtdjh, cbockmc, cbodjlx, txtbz,       cbojbr,  cmdfjfy,
                        cmdxz,   cmdxg,   cmdsc,   cmdbgsz, cmddy, cmdbc,  cmdtc, VSFlexGrid1->view(), txtzdr};
    // The chain lists widgets the base created, so it can be set only here. The grid is entered by
    // its view(), a widget of its own. A widget added to this window needs its place in the array;
    // the local name order hides the function order() above.
    ui::setTabChain({std::begin(order), std::end(order)});
}

frmjxcgl_jrjcgl::frmjxcgl_jrjcgl(QWidget *parent) : DocumentListFrame(borrowingList(), parent), Imgck(Imgjbxx_in) {}

} // namespace stock
