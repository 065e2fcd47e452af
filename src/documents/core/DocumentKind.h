#pragma once
// What one kind of document posts, as data. Every goods, money and stock
// document is one row of this table; the posting module reads the row and
// never the window that entered the document.

#include <QString>

namespace posting {

// The side decides the sign of stock and money: a purchase brings goods in
// and money out, a sale the reverse.
enum class Side { None, Purchase, Sales };

enum class StockEffect {
    None,
    Warehouse, // ckglb_mx of the header's warehouse and spxxb.dqsl together
    Transfer,  // out of the header's warehouse into its destination; spxxb untouched
    Articles   // hswpb.kcsl of the returnable article of each line
};

// Which rows of a header table shared by goods and returnable-article
// documents a kind owns: an article document stores warehouse 0.
enum class RowMark { Any, WithWarehouse, WithoutWarehouse };

// The money columns a header carries.
enum class HeaderMoney {
    None,  // no amounts at all
    Total, // hjje only, the sum of the rounded line amounts
    Full   // hjje, yhhje, sfje, flfk, qkje and the account
};

enum class PriceRule {
    None,
    // spxxb.pjjj follows every stock movement: inward at the line's own
    // price, outward at the line amount, with the guards against negative
    // prices and division by (nearly) zero. For returnable articles the
    // price is hswpb.pjdj, under the same guards.
    MovingAverage
};

// The latest price a save records for each goods; a reversal leaves it.
enum class PriceMemory { None, LatestPurchase /* spxxb_jg.zjjj */, LatestSale /* spxxb_jg.zjsj */ };

// The voucher that records money paid or received at once by the save
// itself (sys = 1), and the clearing voucher (sys = 0).
struct VoucherRecipe {
    QString table;      // "fkb" or "skb"
    QString lineTable;  // "fkb_mx" or "skb_mx"
    QString voucherKey; // the line's column naming the voucher: "fkbid" / "skbid"
    QString prefix;     // "FKD-" or "SKD-"
    QString settlementText; // bz of the settlement voucher
    QString clearingText;   // bz of the clearing voucher; empty = no clearing
    // Money out of the account (payments) or into it (receipts).
    bool paysOut = true;
};

// Why a stored document cannot be changed or deleted now.
enum class LockReason {
    None,
    Payment,      // a user's voucher (sys = 0) writes it off
    Rebate,       // a line is covered by a rebate document (yfl = 1)
    Generated,    // made by another document (sys = 1)
    ClosedPeriod, // the period's file is read-only
    Missing       // the document no longer exists
};

enum class KindId {
    PurchaseReceipt,
    PurchaseReturn,
    SalesIssue,
    RetailIssue,
    SalesReturn,
    // Saved by their own stores; here only vouchers write them off.
    OpeningPayable,
    OpeningReceivable,
    PurchaseRecycling, // hsb djlx 0: articles handed back to a supplier
    SalesRecycling,    // hsb djlx 1: articles taken back from a customer
    WarehouseTransfer,
    GoodsLoss,
    GoodsSurplus,
    ArticleLoss,
    ArticleSurplus,
    Borrowing,      // 借入
    Lending,        // 借出
    BorrowedReturn, // 借入还出
    LentReturn,     // 借出还入
    Assembly,       // czb: goods consumed and produced
    // Posted by its own module (documents/sales/Delivery): described here for
    // its number and the windows that show it.
    SalesDelivery
};

struct DocumentKind {
    KindId id;
    QString caption;    // "采购入库单"
    QString table;      // header table: "cgb"
    QString lineTable;  // "cgb_mx"
    QString linkColumn; // the line's column naming the header, and the voucher
                        // line's column naming the document: "cgbid"
    int djlx = 0;
    int sfls = 0;             // retail flag of xsb; 0 where the table has none
    bool hasSysColumn = false; // header carries sys (made by another document)
    bool hasSflsColumn = false;
    bool hasWarehouseColumn = true; // header carries ckid
    bool hasRebateColumn = true;    // header carries flfk, lines carry yfl
    QString itemColumn = QStringLiteral("spid"); // the line's goods or article column
    QString noLinesText;       // the refusal of a draft without lines, as its window words it
    QString noSecondLinesText; // the same for the second lines
    QString prefix;           // of djh/autodjh: "CGRK-"
    QString sequenceTable;    // whose day sequence the number shares: "cgb"
    Side side = Side::None;
    int k = 1;                // +1 natural direction, -1 its return
    int partnerType = 0;      // wldwb.dwlx of the partner: 1 supplier, 2 customer
    StockEffect stock = StockEffect::None;
    PriceRule price = PriceRule::None;
    PriceMemory memory = PriceMemory::None;
    bool partnerDebt = false;   // wldwb.qkje += k·qkje
    bool rebatePayment = false; // wldwb.flje -= flfk
    bool accountEffect = false; // yhzhb.yhye of the header's account by sfje
    bool settlement = false;    // writes a settlement voucher for sfje ≠ 0
    VoucherRecipe voucher;      // the voucher tables of this kind's side
    QString feeText;            // bz of the fee document; empty = no fees
    bool rebateLock = false;    // lines carry yfl
    // Its delete lowers the delivered quantity (dhb_mx.shsl) of the
    // customer-order lines its lines name (yrdhbid) and reopens those orders.
    bool releasesOrders = false;
    // Its delete is refused when the partner's record is gone, although it
    // moves no debt of the partner.
    bool removeNeedsPartner = false;
    // Lock texts: "此单已开始付款，无法" + "修改！" / "删除！".
    QString paymentLockText;
    // false: another store saves and reverses the document (opening debts,
    // recycling documents); save, remove and loadSnapshot leave it alone and
    // only the vouchers of its side move its paid and open amounts.
    bool postedHere = true;

    // Kinds without a side: +1 brings stock in, -1 takes it out.
    int stockSign = 0;
    // The header's columns: its warehouse, a transfer's destination, the
    // partner, the type code and the money columns.
    QString warehouseColumn = QStringLiteral("ckid");
    QString destinationColumn;     // "shckid" of a transfer; empty otherwise
    bool partner = true;           // dwid, required
    bool hasDjlxColumn = true;
    HeaderMoney money = HeaderMoney::Full;
    RowMark mark = RowMark::Any;
    // Whether lines carry a price.
    bool linePrices = true;
    // The header keeps the amount decimals its lines were rounded at (jexs).
    bool keepsRoundedAt = false;
    // The window switches between the kinds of its table (报损/报溢,
    // 借入/借出…): an edit may save a stored document as another such kind.
    bool kindSwitch = false;
    // Refusal texts of the save. A number another document has: a new
    // document is told with an ASCII mark, a stored one here.
    QString numberTakenOnEdit = QStringLiteral("已存在该单据号,请更换！");
    QString warehouseWord = QStringLiteral("仓库");
    QString destinationWord;
    // The header column holding the sum of the rounded amounts of lineTable.
    QString totalColumn = QStringLiteral("hjje");
    // A second line table whose lines move stock the other way, by their own
    // price rule, with their own total column (assembly: goods consumed out
    // at no price, goods produced in at their moving average).
    QString secondLineTable;
    PriceRule secondPrice = PriceRule::None;
    QString secondTotalColumn;
    // The header's column of the amount decimals the second table's lines
    // were rounded at: an edit may work one table's lines out at the
    // decimals set now and give the other's back as stored.
    QString secondRoundedAtColumn;
};

// The descriptor of a kind.
const DocumentKind &kind(KindId id);

// The kind of a stored header row: its table, djlx and flags decide, never
// the window that opened it. nullptr for a row of a kind not described; a
// kind with postedHere false is described for the vouchers that write it off.
// ckid is the row's warehouse, where its table is shared by goods and
// article documents; -1 when not known.
const DocumentKind *kindOfRow(const QString &table, int djlx, int sfls, qint64 ckid = -1);

} // namespace posting
