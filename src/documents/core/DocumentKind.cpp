#include "documents/core/DocumentKind.h"

#include <array>

namespace posting {

static VoucherRecipe payments(const QString &settlement, const QString &clearing)
{
    return {QStringLiteral("fkb"), QStringLiteral("fkb_mx"), QStringLiteral("fkbid"), QStringLiteral("FKD-"),
            settlement, clearing, true};
}

static VoucherRecipe receipts(const QString &settlement, const QString &clearing)
{
    return {QStringLiteral("skb"), QStringLiteral("skb_mx"), QStringLiteral("skbid"), QStringLiteral("SKD-"),
            settlement, clearing, false};
}

static DocumentKind purchaseDocument(KindId id, const QString &caption, int djlx, const QString &prefix, int k)
{
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = QStringLiteral("cgb");
    d.lineTable = QStringLiteral("cgb_mx");
    d.linkColumn = QStringLiteral("cgbid");
    d.djlx = djlx;
    d.prefix = prefix;
    d.sequenceTable = QStringLiteral("cgb");
    d.side = Side::Purchase;
    d.k = k;
    d.partnerType = 1;
    d.stock = StockEffect::Warehouse;
    d.price = PriceRule::MovingAverage;
    d.partnerDebt = true;
    d.accountEffect = true;
    d.settlement = true;
    d.rebateLock = true;
    d.paymentLockText = QStringLiteral("此单已开始付款，无法");
    return d;
}

static DocumentKind salesDocument(KindId id, const QString &caption, int djlx, int sfls, const QString &prefix,
                                  int k)
{
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = QStringLiteral("xsb");
    d.lineTable = QStringLiteral("xsb_mx");
    d.linkColumn = QStringLiteral("xsbid");
    d.djlx = djlx;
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
    DocumentKind d;
    d.id = id;
    d.caption = caption;
    d.table = table;
    d.lineTable = table + QStringLiteral("_mx");
    d.linkColumn = table + QStringLiteral("id");
    d.djlx = djlx;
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

static std::array<DocumentKind, 10> buildKinds()
{
    DocumentKind receipt = purchaseDocument(KindId::PurchaseReceipt, QStringLiteral("采购入库单"), 0,
                                            QStringLiteral("CGRK-"), 1);
    receipt.memory = PriceMemory::LatestPurchase;
    receipt.rebatePayment = true;
    receipt.voucher = payments(QStringLiteral("采购入库现款结算"), QStringLiteral("采购入库清帐"));
    receipt.feeText = QStringLiteral("采购附加费用");

    // A return takes goods out at the line amount and carries no rebate
    // payment; its latest purchase price is left as it was.
    DocumentKind ret = purchaseDocument(KindId::PurchaseReturn, QStringLiteral("采购退货单"), 1,
                                        QStringLiteral("CGTH-"), -1);
    ret.voucher = payments(QStringLiteral("采购退货现款结算"), QStringLiteral("采购退货清帐"));
    ret.feeText = QStringLiteral("采购退货附加费用");

    // A sale moves no average purchase price.
    DocumentKind issue = salesDocument(KindId::SalesIssue, QStringLiteral("销售出库单"), 0, 0,
                                       QStringLiteral("XSCK-"), 1);
    issue.memory = PriceMemory::LatestSale;
    issue.rebatePayment = true;
    issue.voucher = receipts(QStringLiteral("销售出库现款结算"), QStringLiteral("销售入库清帐"));
    issue.feeText = QStringLiteral("销售附加费用");

    // Counter sale to the walk-in customer, paid at once: no debt, no
    // rebate, no fees, nothing to clear.
    DocumentKind retail = salesDocument(KindId::RetailIssue, QStringLiteral("零售出库单"), 0, 1,
                                        QStringLiteral("XSCK-"), 1);
    retail.memory = PriceMemory::LatestSale;
    retail.partnerDebt = false;
    retail.voucher = receipts(QStringLiteral("零售出库现款结算"), QString());

    DocumentKind salesReturn = salesDocument(KindId::SalesReturn, QStringLiteral("销售退货单"), 1, 0,
                                             QStringLiteral("XSTH-"), -1);
    salesReturn.voucher = receipts(QStringLiteral("销售退货现款结算"), QStringLiteral("销售退货清帐"));
    salesReturn.feeText = QStringLiteral("销售退货附加费用");
    salesReturn.releasesOrders = true;

    // Opening debts count in their natural direction; recycling documents
    // are credits of the partner, so their write-offs carry the minus sign.
    DocumentKind openingPayable =
        writtenOff(KindId::OpeningPayable, QStringLiteral("期初应付款"), QStringLiteral("cgb"), 2, 1, true);
    openingPayable.prefix = QStringLiteral("QCYF-");
    openingPayable.sequenceTable = QStringLiteral("cgb");
    DocumentKind openingReceivable =
        writtenOff(KindId::OpeningReceivable, QStringLiteral("期初应收款"), QStringLiteral("xsb"), 3, 1, false);
    openingReceivable.prefix = QStringLiteral("QCYS-");
    openingReceivable.sequenceTable = QStringLiteral("xsb");
    DocumentKind purchaseRecycling =
        writtenOff(KindId::PurchaseRecycling, QStringLiteral("采购回收单"), QStringLiteral("hsb"), 0, -1, true);
    DocumentKind salesRecycling =
        writtenOff(KindId::SalesRecycling, QStringLiteral("销售回收单"), QStringLiteral("hsb"), 1, -1, false);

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

    return {receipt, ret, issue, retail, salesReturn, openingPayable, openingReceivable, purchaseRecycling,
            salesRecycling, salesDelivery};
}

static const std::array<DocumentKind, 10> &kinds()
{
    static const std::array<DocumentKind, 10> all = buildKinds();
    return all;
}

const DocumentKind &kind(KindId id)
{
    for (const DocumentKind &d : kinds())
        if (d.id == id)
            return d;
    return kinds().front();
}

const DocumentKind *kindOfRow(const QString &table, int djlx, int sfls)
{
    for (const DocumentKind &d : kinds()) {
        if (d.table.compare(table, Qt::CaseInsensitive) != 0 || d.djlx != djlx)
            continue;
        if (d.hasSflsColumn && (d.sfls != 0) != (sfls != 0))
            continue;
        return &d;
    }
    return nullptr;
}

} // namespace posting
