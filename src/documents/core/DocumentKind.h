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
    Warehouse // ckglb_mx of the header's warehouse and spxxb.dqsl together
};

enum class PriceRule {
    None,
    // spxxb.pjjj follows every stock movement: inward at the line's own
    // price, outward at the line amount, with the guards against negative
    // prices and division by (nearly) zero.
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
    PurchaseRecycling,
    SalesRecycling,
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
    // Lock texts: "此单已开始付款，无法" + "修改！" / "删除！".
    QString paymentLockText;
    // false: another store saves and reverses the document (opening debts,
    // recycling documents); save, remove and loadSnapshot leave it alone and
    // only the vouchers of its side move its paid and open amounts.
    bool postedHere = true;
};

// The descriptor of a kind.
const DocumentKind &kind(KindId id);

// The kind of a stored header row: its table, djlx and flags decide, never
// the window that opened it. nullptr for a row of a kind not described; a
// kind with postedHere false is described for the vouchers that write it off.
const DocumentKind *kindOfRow(const QString &table, int djlx, int sfls);

} // namespace posting
