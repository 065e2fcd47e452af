/*
 * Builds one descriptor per kind of document and hands them out by id or by the columns of a
 * stored header row. Small builder functions fill in what a family of documents has in common, and
 * buildKinds then sets what differs from kind to kind. The table is built on first use, kept for
 * the life of the program and never changed, so callers may hold the references and pointers they
 * get. Fields that no builder sets keep the defaults of DocumentKind. The order of the finished
 * table matters, since both lookups take the first row that fits.
 */
#include "documents/core/DocumentKind.h"

#include <vector>

namespace posting {

// The values fill VoucherRecipe by position, so the order here must follow the order of its
// fields. Most of them are strings, and a swapped pair would still compile.
static VoucherRecipe payments(const QString &settlement, const QString &clearing)
{
    return {QStringLiteral("fkb"), QStringLiteral("fkb_mx"), QStringLiteral("fkbid"), QStringLiteral("FKD-"),
            settlement, clearing, true};
}

// The closing false has to be written out, because paysOut is true by default and a receipt would
// otherwise count as money leaving the account.
static VoucherRecipe receipts(const QString &settlement, const QString &clearing)
{
    return {QStringLiteral("skb"), QStringLiteral("skb_mx"), QStringLiteral("skbid"), QStringLiteral("SKD-"),
            settlement, clearing, false};
}

// The caller still has to set the voucher, the fee text and the text for missing lines, which
// differ between a receipt and its return.
static DocumentKind purchaseDocument(KindId id, const QString &caption, int djlx, const QString &prefix, int k)
{
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = QStringLiteral("cgb");
    d.keepsRoundedAt = true;
    d.lineTable = QStringLiteral("cgb_mx");
    d.linkColumn = QStringLiteral("cgbid");
    d.djlx = djlx;
    d.prefix = prefix;
    // Receipts, returns and opening payables all name cgb here, so their numbers share one day
    // sequence although their prefixes differ.
    d.sequenceTable = QStringLiteral("cgb");
    d.side = Side::Purchase;
    // The sign applied to the partner's debt: an open amount of 200 raises it by 200 at k = 1 and
    // lowers it by 200 at k = -1.
    d.k = k;
    d.partnerType = 1;
    d.stock = StockEffect::Warehouse;
    d.price = PriceRule::MovingAverage;
    d.partnerDebt = true;
    d.accountEffect = true;
    d.settlement = true;
    d.rebateLock = true;
    // Only the stem of the sentence; the refused action is appended to it, so it must end just
    // before the verb.
    d.paymentLockText = QStringLiteral("此单已开始付款，无法");
    return d;
}

// Unlike the purchase builder this one leaves price at None, so no sales kind built here moves the
// average purchase price.
static DocumentKind salesDocument(KindId id, const QString &caption, int djlx, int sfls, const QString &prefix,
                                  int k)
{
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = QStringLiteral("xsb");
    d.keepsRoundedAt = true;
    d.lineTable = QStringLiteral("xsb_mx");
    d.linkColumn = QStringLiteral("xsbid");
    d.djlx = djlx;
    // Counter sales and ordinary sales share xsb and djlx 0, and this flag alone tells their rows
    // apart in kindOfRow.
    d.sfls = sfls;
    d.hasSysColumn = true;
    d.hasSflsColumn = true;
    d.prefix = prefix;
    d.sequenceTable = QStringLiteral("xsb");
    d.side = Side::Sales;
    d.k = k;
    d.partnerType = 2;
    d.stock = StockEffect::Warehouse;
    d.partnerDebt = true;
    d.accountEffect = true;
    d.settlement = true;
    d.rebateLock = true;
    d.paymentLockText = QStringLiteral("此单已开始收款，无法");
    return d;
}

// A document that vouchers write off but that its own store posts: no stock,
// price, account or settlement here.
static DocumentKind writtenOff(KindId id, const QString &caption, const QString &table, int djlx, int k,
                               bool purchase)
{
    // Account effect, settlement, stock and price stay at their defaults, which are all off.
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = table;
    d.keepsRoundedAt = true;
    // The line table and link column are derived from the header's name: "xsb" gives "xsb_mx" and
    // "xsbid". A table that does not follow this pattern cannot be described through this
    // function.
    d.lineTable = table + QStringLiteral("_mx");
    d.linkColumn = table + QStringLiteral("id");
    d.djlx = djlx;
    // Both flags must agree with what the other builders say of the same table: cgb has neither
    // column, xsb has both.
    d.hasSysColumn = table != QLatin1String("cgb");
    d.hasSflsColumn = table == QLatin1String("xsb");
    d.side = purchase ? Side::Purchase : Side::Sales;
    d.k = k;
    d.partnerType = purchase ? 1 : 2;
    d.partnerDebt = true;
    d.voucher = purchase ? payments({}, {}) : receipts({}, {});
    d.paymentLockText = purchase ? QStringLiteral("此单已开始付款，无法") : QStringLiteral("此单已开始收款，无法");
    d.postedHere = false;
    return d;
}

// Returnable articles handed back (purchase side) or taken back (sales
// side): article stock instead of goods stock, no warehouse, no rebate. Both
// run against their side's natural direction (k = -1): a supplier's debt and
// a customer's debt both fall by the open amount, and the settlement voucher
// carries negative amounts.
static DocumentKind recyclingDocument(KindId id, const QString &caption, int djlx, const QString &prefix, Side side)
{
    // The price rule is left at None; the sales side turns averaging on afterwards, while the
    // purchase side keeps None.
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = QStringLiteral("hsb");
    d.keepsRoundedAt = true;
    d.lineTable = QStringLiteral("hsb_mx");
    d.linkColumn = QStringLiteral("hsbid");
    d.djlx = djlx;
    d.hasSysColumn = true;
    // These two are true by default and must be cleared, or the descriptor would claim a ckid and
    // rebate columns that hsb is described as lacking.
    d.hasWarehouseColumn = false;
    d.hasRebateColumn = false;
    d.itemColumn = QStringLiteral("wpid");
    d.noLinesText = QStringLiteral("无回收明细，无法保存!");
    d.prefix = prefix;
    d.sequenceTable = QStringLiteral("hsb");
    d.side = side;
    d.k = -1;
    d.partnerType = side == Side::Purchase ? 1 : 2;
    d.stock = StockEffect::Articles;
    d.partnerDebt = true;
    d.accountEffect = true;
    d.settlement = true;
    return d;
}

// A document that moves stock without money owed: no side, no account, no
// price; its fees alone move the cash account.
static DocumentKind stockDocument(KindId id, const QString &caption, const QString &table, const QString &lineTable,
                                  const QString &link, const QString &prefix, int djlx, int stockSign)
{
    // Callers adjust the result for what their table has beyond this, such as a partner, a header
    // total or a second line table.
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = table;
    d.lineTable = lineTable;
    d.linkColumn = link;
    d.djlx = djlx;
    d.prefix = prefix;
    d.sequenceTable = table;
    d.side = Side::None;
    d.stock = StockEffect::Warehouse;
    // With Side::None there is no purchase or sale to give the direction, so this sign carries it:
    // +1 in, -1 out, and 0 for a transfer, which does both.
    d.stockSign = stockSign;
    d.partner = false;
    d.money = HeaderMoney::None;
    d.linePrices = false;
    d.kindSwitch = true;
    return d;
}

// Four kinds share the header table bsbyb: djlx tells loss from surplus, and the warehouse mark
// tells goods from articles.
static DocumentKind lossOrSurplus(KindId id, const QString &caption, int djlx, bool articles)
{
    // The stock sign follows from djlx: 0 is a loss and gives -1, 1 is a surplus and gives +1.
    DocumentKind d = stockDocument(id, caption, QStringLiteral("bsbyb"),
                                   articles ? QStringLiteral("bsbyb_wpmx") : QStringLiteral("bsbyb_mx"),
                                   QStringLiteral("bsbybid"), QStringLiteral("BSBY-"), djlx, djlx == 0 ? -1 : 1);
    d.feeText = QStringLiteral("报损报溢附加费用");
    d.noLinesText = QStringLiteral("无报损报溢明细，无法保存!");
    d.numberTakenOnEdit = QStringLiteral("已存在该单据号,请更换!");
    // Articles need all three changes together: their own stock, their own line column, and the
    // mark by which kindOfRow finds their rows, which store warehouse 0.
    if (articles) {
        d.stock = StockEffect::Articles;
        d.itemColumn = QStringLiteral("wpid");
        d.mark = RowMark::WithoutWarehouse;
    } else {
        d.mark = RowMark::WithWarehouse;
    }
    return d;
}

// The sign is passed in because it does not follow the order of djlx: 1 and 4 bring stock in, 2
// and 3 take it out.
static DocumentKind borrowingDocument(KindId id, const QString &caption, int djlx, int stockSign)
{
    DocumentKind d = stockDocument(id, caption, QStringLiteral("jrjcb"), QStringLiteral("jrjcb_mx"),
                                   QStringLiteral("jrjcbid"), QStringLiteral("JRJC-"), djlx, stockSign);
    // The partner is required again, but partnerType stays 0 and partnerDebt false, so these
    // documents name a partner without moving a debt.
    d.partner = true;
    d.money = HeaderMoney::Total;
    d.linePrices = true;
    d.keepsRoundedAt = true;
    d.feeText = QStringLiteral("借入借出附加费用");
    d.noLinesText = QStringLiteral("无借入借出表明细，无法保存!");
    return d;
}

// Some kinds copy texts from kinds prepared above them, so the order of the blocks matters as well
// as that of the returned list.
static std::vector<DocumentKind> buildKinds()
{
    DocumentKind receipt = purchaseDocument(KindId::PurchaseReceipt, QStringLiteral("采购入库单"), 0,
                                            QStringLiteral("CGRK-"), 1);
    receipt.memory = PriceMemory::LatestPurchase;
    receipt.rebatePayment = true;
    receipt.voucher = payments(QStringLiteral("采购入库现款结算"), QStringLiteral("采购入库清帐"));
    receipt.feeText = QStringLiteral("采购附加费用");
    receipt.noLinesText = QStringLiteral("无采购明细，无法保存!");

    // A return takes goods out at the line amount and carries no rebate
    // payment; its latest purchase price is left as it was.
    DocumentKind ret = purchaseDocument(KindId::PurchaseReturn, QStringLiteral("采购退货单"), 1,
                                        QStringLiteral("CGTH-"), -1);
    ret.voucher = payments(QStringLiteral("采购退货现款结算"), QStringLiteral("采购退货清帐"));
    ret.feeText = QStringLiteral("采购退货附加费用");
    ret.noLinesText = QStringLiteral("无退货明细，无法保存!");

    // A sale moves no average purchase price.
    DocumentKind issue = salesDocument(KindId::SalesIssue, QStringLiteral("销售出库单"), 0, 0,
                                       QStringLiteral("XSCK-"), 1);
    // Set here and not in salesDocument, because a sales return must not overwrite the latest sale
    // price.
    issue.memory = PriceMemory::LatestSale;
    issue.rebatePayment = true;
    issue.voucher = receipts(QStringLiteral("销售出库现款结算"), QStringLiteral("销售入库清帐"));
    issue.feeText = QStringLiteral("销售附加费用");
    issue.noLinesText = QStringLiteral("无销售明细，无法保存!");

    // Counter sale to the walk-in customer, paid at once: no debt, no
    // rebate, no fees, nothing to clear.
    DocumentKind retail = salesDocument(KindId::RetailIssue, QStringLiteral("零售出库单"), 0, 1,
                                        QStringLiteral("XSCK-"), 1);
    retail.memory = PriceMemory::LatestSale;
    // Undoes what salesDocument has just set, so it has to come after that call.
    retail.partnerDebt = false;
    retail.voucher = receipts(QStringLiteral("零售出库现款结算"), QString());
    retail.releasesOrders = true;
    retail.removeNeedsPartner = true;
    // Copied from the ordinary sale, whose text must already be set at this point.
    retail.noLinesText = issue.noLinesText;

    DocumentKind salesReturn = salesDocument(KindId::SalesReturn, QStringLiteral("销售退货单"), 1, 0,
                                             QStringLiteral("XSTH-"), -1);
    salesReturn.voucher = receipts(QStringLiteral("销售退货现款结算"), QStringLiteral("销售退货清帐"));
    salesReturn.feeText = QStringLiteral("销售退货附加费用");
    salesReturn.noLinesText = ret.noLinesText;
    salesReturn.releasesOrders = true;

    // Opening debts count in their natural direction and are saved by the
    // openings; here only vouchers write them off.
    DocumentKind openingPayable =
        writtenOff(KindId::OpeningPayable, QStringLiteral("期初应付款"), QStringLiteral("cgb"), 2, 1, true);
    // The prefix differs from that of receipts, but the number is drawn from the same day sequence
    // of cgb.
    openingPayable.prefix = QStringLiteral("QCYF-");
    openingPayable.sequenceTable = QStringLiteral("cgb");
    DocumentKind openingReceivable =
        writtenOff(KindId::OpeningReceivable, QStringLiteral("期初应收款"), QStringLiteral("xsb"), 3, 1, false);
    openingReceivable.prefix = QStringLiteral("QCYS-");
    openingReceivable.sequenceTable = QStringLiteral("xsb");

    // Recycling: articles handed back leave the stock at the average price
    // as it stands; articles taken back are averaged in at their line amount.
    DocumentKind purchaseRecycling = recyclingDocument(KindId::PurchaseRecycling, QStringLiteral("采购回收单"), 0,
                                                       QStringLiteral("CGHS-"), Side::Purchase);
    purchaseRecycling.voucher = payments(QStringLiteral("采购回收现款结算"), QStringLiteral("采购回收清帐"));
    purchaseRecycling.feeText = QStringLiteral("采购回收附加费用");
    purchaseRecycling.paymentLockText = QStringLiteral("此单已开始付款，无法");

    DocumentKind salesRecycling = recyclingDocument(KindId::SalesRecycling, QStringLiteral("销售回收单"), 1,
                                                    QStringLiteral("XSHS-"), Side::Sales);
    // Only the articles taken back change the average price, which is why this is not in
    // recyclingDocument.
    salesRecycling.price = PriceRule::MovingAverage;
    salesRecycling.voucher = receipts(QStringLiteral("销售回收现款结算"), QStringLiteral("销售回收清帐"));
    salesRecycling.feeText = QStringLiteral("销售回收附加费用");
    salesRecycling.paymentLockText = QStringLiteral("此单已开始收款，无法");

    // Out of one warehouse into another (the same one is allowed); the
    // total stock stays as it was.
    DocumentKind transfer = stockDocument(KindId::WarehouseTransfer, QStringLiteral("仓库调拨单"),
                                          QStringLiteral("ckdbb"), QStringLiteral("ckdbb_mx"), QStringLiteral("ckdbbid"),
                                          QStringLiteral("CKDB-"), 0, 0);
    // Replaces the Warehouse effect set by stockDocument, which would change the total stock of
    // the goods as well.
    transfer.stock = StockEffect::Transfer;
    transfer.warehouseColumn = QStringLiteral("fhckid");
    transfer.destinationColumn = QStringLiteral("shckid");
    // The table has no type code, so djlx stays 0 and a caller of kindOfRow must pass 0 to find
    // the row.
    transfer.hasDjlxColumn = false;
    transfer.feeText = QStringLiteral("仓库调拨附加费用");
    transfer.noLinesText = QStringLiteral("无仓库调拨表明细，无法保存!");
    transfer.warehouseWord = QStringLiteral("发货仓库");
    transfer.destinationWord = QStringLiteral("收货仓库");

    // Goods consumed leave the warehouse at no price; goods produced enter at
    // their own unit cost, which moves their average purchase price.
    DocumentKind assembly = stockDocument(KindId::Assembly, QStringLiteral("商品拆装单"), QStringLiteral("czb"),
                                          QStringLiteral("czqb_mx"), QStringLiteral("czbid"), QStringLiteral("SPCZ-"),
                                          0, -1);
    assembly.hasDjlxColumn = false;
    assembly.kindSwitch = false;
    assembly.linePrices = true;
    assembly.keepsRoundedAt = true;
    // An assembly has two sums, czqhjje for the goods consumed and czhhjje for those produced, and
    // so needs both total columns below.
    assembly.money = HeaderMoney::Total;
    assembly.feeText = QStringLiteral("拆装附加费用");
    assembly.totalColumn = QStringLiteral("czqhjje");
    assembly.secondLineTable = QStringLiteral("czhb_mx");
    assembly.secondPrice = PriceRule::MovingAverage;
    assembly.secondTotalColumn = QStringLiteral("czhhjje");
    // The two line tables may have been rounded at different decimals, so each has its own column
    // for them.
    assembly.secondRoundedAtColumn = QStringLiteral("czhjexs");
    assembly.noLinesText = QStringLiteral("无拆装前明细，无法保存!");
    assembly.noSecondLinesText = QStringLiteral("无拆装后明细，无法保存!");

    // Filled in by hand, since no builder fits: it moves no stock, debt or account here, and
    // stock, price and the money effects keep their defaults.
    DocumentKind salesDelivery;
    salesDelivery.id = KindId::SalesDelivery;
    salesDelivery.caption = QStringLiteral("销售送货出库单");
    salesDelivery.table = QStringLiteral("xsshckb");
    salesDelivery.lineTable = QStringLiteral("xsshckb_mx");
    salesDelivery.linkColumn = QStringLiteral("xsshckbid");
    salesDelivery.prefix = QStringLiteral("XSSH-");
    salesDelivery.sequenceTable = QStringLiteral("xsshckb");
    salesDelivery.side = Side::Sales;
    salesDelivery.partnerType = 2;
    salesDelivery.feeText = QStringLiteral("销售送货出库附加费用");
    salesDelivery.postedHere = false;

    // For bsbyb the goods kinds must stay ahead of the article kinds: a lookup that does not know
    // the warehouse gets the first row with the right djlx.
    return {receipt,
            ret,
            issue,
            retail,
            salesReturn,
            openingPayable,
            openingReceivable,
            purchaseRecycling,
            salesRecycling,
            transfer,
            lossOrSurplus(KindId::GoodsLoss, QStringLiteral("商品报损单"), 0, false),
            lossOrSurplus(KindId::GoodsSurplus, QStringLiteral("商品报溢单"), 1, false),
            lossOrSurplus(KindId::ArticleLoss, QStringLiteral("物品报损单"), 0, true),
            lossOrSurplus(KindId::ArticleSurplus, QStringLiteral("物品报溢单"), 1, true),
            borrowingDocument(KindId::Borrowing, QStringLiteral("借入单"), 1, 1),
            borrowingDocument(KindId::Lending, QStringLiteral("借出单"), 2, -1),
            borrowingDocument(KindId::BorrowedReturn, QStringLiteral("借入还出单"), 3, -1),
            borrowingDocument(KindId::LentReturn, QStringLiteral("借出还入单"), 4, 1),
            assembly,
            salesDelivery};
}

static const std::vector<DocumentKind> &kinds()
{
    // Built on the first call, not at program start, so it does not depend on the order in which
    // other static objects are set up. The language runs this initialisation once even if several
    // threads arrive together.
    static const std::vector<DocumentKind> all = buildKinds();
    return all;
}

// The reference points into the static table and stays valid until the program ends.
const DocumentKind &kind(KindId id)
{
    for (const DocumentKind &d : kinds())
        if (d.id == id)
            return d;
    // Reached only for an id without a row in the table; the first row, the purchase receipt, is
    // then given back so that the reference always refers to something.
    return kinds().front();
}

// For example, xsb with djlx 0 and sfls 1 passes over the ordinary sale and gives the retail kind.
// The row bsbyb, djlx 0, ckid 0 passes over GoodsLoss and gives ArticleLoss.
const DocumentKind *kindOfRow(const QString &table, int djlx, int sfls, qint64 ckid)
{
    for (const DocumentKind &d : kinds()) {
        // Table names are compared without regard to case, so "CGB" finds the kinds of cgb.
        if (d.table.compare(table, Qt::CaseInsensitive) != 0 || d.djlx != djlx)
            continue;
        // Only zero or not zero counts, so any non-zero sfls means retail. For tables without the
        // column the argument is ignored.
        if (d.hasSflsColumn && (d.sfls != 0) != (sfls != 0))
            continue;
        // A negative ckid means the warehouse is unknown and skips this test; kinds marked Any
        // pass it with every warehouse.
        if (ckid >= 0 && ((d.mark == RowMark::WithWarehouse && ckid == 0)
                          || (d.mark == RowMark::WithoutWarehouse && ckid != 0)))
            continue;
        return &d;
    }
    // Callers have to test for this before using the result, for instance with cgb and a djlx
    // other than 0, 1 or 2.
    return nullptr;
}

} // namespace posting
