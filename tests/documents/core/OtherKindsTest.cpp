/*
 * Runs the posting module for the kinds of document other than the plain purchase receipt. The
 * parameterised test saves the same two lines under each kind, compares stock, debt, account,
 * voucher and fee effects with that kind's row in the table, then locks, unlocks and deletes the
 * document and expects every balance back. The remaining tests cover how a stored row determines
 * its kind, which drafts are refused and in what words. Every expected number follows from the
 * line total of 40 and the payment of 30.
 */
#include "PostingFixture.h"

using namespace posting;

namespace {

// What one save of two lines (goods 0: 4 at 5, goods 1: 2 at 10; total 40,
// 30 paid at once) does under each kind's descriptor.
struct KindCase {
    const char *name;
    KindId kind;
    // Multiplied by the line quantity: goods a moves 4 units, so -1 takes its stock from 50 to 46.
    double stock;            // change of each goods' stock per unit
    // 40 due less 30 paid leaves 10, negative where the document is a return. A retail sale is
    // agreed at 30 and paid in full, so it leaves 0.
    double partnerDebt;      // change of the partner's debt
    double account;          // change of the chosen account
    const char *voucherTable;
    const char *voucherText;
    // The amount on the voucher's header, the amount its line settles, and the amount that was
    // open before that settlement. All three are negative for returns, because the money flows the
    // other way.
    double fkje, hxje, wfje;
    const char *memoryColumn; // "" = none
    const char *feeText;      // "" = fees refused
    const char *lockText;
};

class OtherKinds : public PostingFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(OtherKinds, PostAndGiveBackByTheirDescriptor)
{
    const KindCase &c = GetParam();
    const DocumentKind &k = kind(c.kind);
    const qint64 a = world.goods[0], b = world.goods[1];
    // Stock on hand, so that no price guard applies on the way back.
    openStock(a, world.warehouses[0], 50, 2);
    openStock(b, world.warehouses[0], 50, 3);
    // Taken again so that the baseline includes the opening stock just written by hand.
    base = ledger::baseline(*conn);
    const testworld::Balances before = testworld::balances(*conn);
    Draft d = draft(k, {{a, 4, 5, {}}, {b, 2, 10, {}}}, 30);
    // The lines still add up to 40; the agreed amount is lowered to 30, which is why this kind
    // expects wfje 30 instead of 40.
    if (k.id == KindId::RetailIssue)
        d.sfje = d.yhhje = 30; // a retail sale is paid in full
    // For a kind that takes no fees the same draft must fail with a fee and then pass without it,
    // which shows that the fee alone caused the refusal.
    if (QString::fromUtf8(c.feeText).isEmpty()) {
        d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -5}};
        EXPECT_FALSE(save(*conn, k, d, 0, session).ok());
        d.fees.clear();
    } else {
        d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -5}};
    }
    const Result r = save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const qint64 partner = d.dwid;

    EXPECT_DOUBLE_EQ(dqsl(a), 50 + 4 * c.stock);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], b), 50 + 2 * c.stock);
    EXPECT_DOUBLE_EQ(qkje(partner), c.partnerDebt);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), c.account);
    // sys=1 marks the settlement voucher that the posting writes itself; the user's voucher
    // inserted further down has sys 0.
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM %1 WHERE sys=1").arg(QLatin1String(c.voucherTable))),
              QString::fromUtf8(c.voucherText));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM %1").arg(QLatin1String(c.voucherTable))), c.fkje);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM %1_mx").arg(QLatin1String(c.voucherTable))), c.hxje);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT wfje FROM %1_mx").arg(QLatin1String(c.voucherTable))), c.wfje);
    const QString memory = QString::fromUtf8(c.memoryColumn);
    // The remembered price is the unit price of b's line, 10. Kinds without such a column must
    // leave spxxb_jg without a single row.
    if (!memory.isEmpty())
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT %1 FROM spxxb_jg WHERE spid=?").arg(memory), {b}), 10);
    else
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM spxxb_jg")), 0);
    if (!QString::fromUtf8(c.feeText).isEmpty()) {
        EXPECT_EQ(text(QStringLiteral("SELECT bz FROM qtszb")), QString::fromUtf8(c.feeText));
        // The fee is taken from the cash account, not from the account chosen on the document, so
        // the two balances can be checked apart.
        EXPECT_DOUBLE_EQ(yhye(world.cash), -5);
    }
    Snapshot s = *loadSnapshot(*conn, k.table, r.id);
    EXPECT_EQ(s.kind->id, k.id);
    EXPECT_TRUE(s.header.autodjh.startsWith(k.prefix));
    expectLedger();

    // A user's voucher naming it locks it.
    const VoucherRecipe &v = k.voucher;
    // Table, line table and link column come from the descriptor, so one block builds the locking
    // voucher for payment and receipt vouchers alike.
    conn->exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, dwid, yhzhid, jbrid, sys) VALUES ('U', 'U', ?, ?, ?, 0)")
                   .arg(v.table),
               {partner, world.cash, world.employees[0]});
    const qint64 user = conn->lastInsertId();
    conn->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(v.lineTable, v.voucherKey, k.linkColumn),
               {user, r.id});
    // The document's own settlement voucher was there all along, so it is the user's voucher that
    // brings up this message.
    EXPECT_EQ(remove(*conn, k, r.id, session).message, QString::fromUtf8(c.lockText));
    // With the line and the header of the user's voucher gone the lock falls away, and the delete
    // below can succeed.
    conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(v.lineTable, v.voucherKey), {user});
    conn->exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(v.table), {user});

    // The comparison allows 1e-9 because average prices are worked out and taken back in floating
    // point.
    const Result gone = remove(*conn, k, r.id, session);
    ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty())
        << before.differences(testworld::balances(*conn), 1e-9).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.voucherTable))), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    expectLedger();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OtherKinds,
    ::testing::Values(
        KindCase{"PurchaseReceipt", KindId::PurchaseReceipt, 1, 10, -30, "fkb", "采购入库现款结算", 30, 30, 40, "zjjj",
                 "采购附加费用", "此单已开始付款，无法删除！"},
        KindCase{"PurchaseReturn", KindId::PurchaseReturn, -1, -10, 30, "fkb", "采购退货现款结算", -30, -30, -40, "",
                 "采购退货附加费用", "此单已开始付款，无法删除！"},
        KindCase{"SalesIssue", KindId::SalesIssue, -1, 10, 30, "skb", "销售出库现款结算", 30, 30, 40, "zjsj",
                 "销售附加费用", "此单已开始收款，无法删除！"},
        KindCase{"RetailIssue", KindId::RetailIssue, -1, 0, 30, "skb", "零售出库现款结算", 30, 30, 30, "zjsj", "",
                 "此单已开始收款，无法删除！"},
        KindCase{"SalesReturn", KindId::SalesReturn, 1, -10, -30, "skb", "销售退货现款结算", -30, -30, -40, "",
                 "销售退货附加费用", "此单已开始收款，无法删除！"}),
    [](const auto &info) { return std::string(info.param.name); });

// Sales and retail issues share the table xsb, so the kind has to be read from the row. The delete
// is handed the wrong descriptor on purpose: a retail reversal must still return the 8 paid to the
// account.
TEST_F(PostingFixture, TheStoredRowDecidesTheKind)
{
    const DocumentKind &retail = kind(KindId::RetailIssue);
    Draft d = draft(retail, {{world.goods[0], 1, 8, {}}}, 8);
    const Result r = save(*conn, retail, d, 0, session);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(loadSnapshot(*conn, QStringLiteral("xsb"), r.id)->kind->id, KindId::RetailIssue);
    // Deleting it through the sales issue list still reverses it as retail.
    ASSERT_TRUE(remove(*conn, kind(KindId::SalesIssue), r.id, session).ok());
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 0);
    // An issue made by a delivery cannot be changed on its own.
    const Result issue = save(*conn, kind(KindId::SalesIssue), draft(kind(KindId::SalesIssue), {{world.goods[0], 1, 8, {}}}),
                              0, session);
    // Sets the mark by hand on an ordinary sales issue; the refusal then names the delivery as the
    // document's origin.
    conn->exec(QStringLiteral("UPDATE xsb SET sys=1 WHERE id=?"), {issue.id});
    EXPECT_EQ(remove(*conn, kind(KindId::SalesIssue), issue.id, session).message,
              QStringLiteral("此单由销售送货出库单生成，无法删除！"));
    // Opening payables are described for the vouchers but posted by their own store.
    ASSERT_NE(kindOfRow(QStringLiteral("cgb"), 2, 0), nullptr);
    // The kind has a descriptor, so looking it up succeeds, yet save must refuse it.
    EXPECT_FALSE(kindOfRow(QStringLiteral("cgb"), 2, 0)->postedHere);
    // The draft is built as for a receipt, with a supplier and one ordinary line.
    EXPECT_FALSE(save(*conn, kind(KindId::OpeningPayable), draft(kind(KindId::PurchaseReceipt), {{world.goods[0], 1, 8, {}}}),
                      0, session)
                     .ok());
}

// A draft without lines was refused in words no window uses.
TEST_F(PostingFixture, ADraftWithoutLinesIsRefusedInTheWordsOfItsWindow)
{
    const struct {
        KindId kind;
        const char *message;
    } cases[] = {
        {KindId::PurchaseReceipt, "无采购明细，无法保存!"},   {KindId::PurchaseReturn, "无退货明细，无法保存!"},
        {KindId::SalesIssue, "无销售明细，无法保存!"},        {KindId::RetailIssue, "无销售明细，无法保存!"},
        {KindId::SalesReturn, "无退货明细，无法保存!"},       {KindId::PurchaseRecycling, "无回收明细，无法保存!"},
        {KindId::SalesRecycling, "无回收明细，无法保存!"},    {KindId::WarehouseTransfer, "无仓库调拨表明细，无法保存!"},
        {KindId::GoodsLoss, "无报损报溢明细，无法保存!"},     {KindId::GoodsSurplus, "无报损报溢明细，无法保存!"},
        {KindId::ArticleLoss, "无报损报溢明细，无法保存!"},   {KindId::ArticleSurplus, "无报损报溢明细，无法保存!"},
        {KindId::Borrowing, "无借入借出表明细，无法保存!"},   {KindId::Lending, "无借入借出表明细，无法保存!"},
        {KindId::BorrowedReturn, "无借入借出表明细，无法保存!"}, {KindId::LentReturn, "无借入借出表明细，无法保存!"},
        {KindId::Assembly, "无拆装前明细，无法保存!"},
    };
    for (const auto &c : cases) {
        const DocumentKind &k = kind(c.kind);
        // The messages are compared exactly, punctuation included. Several kinds share one text,
        // so the caption is printed to tell which case failed.
        EXPECT_EQ(save(*conn, k, draft(k, {}), 0, session).message, QString::fromUtf8(c.message)) << k.caption.toStdString();
    }
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")) + num(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
}

TEST_F(PostingFixture, RetailIssueMustBePaidInFull)
{
    const DocumentKind &retail = kind(KindId::RetailIssue);
    // One unit at 8 with 7 paid is 1 short. A retail sale may not leave a debt, so nothing is
    // stored.
    EXPECT_EQ(save(*conn, retail, draft(retail, {{world.goods[0], 1, 8, {}}}, 7), 0, session).message,
              QStringLiteral("付款金额不能小于优惠后金额！"));
    // No row with id 1 exists because the save above was refused, and a missing document is
    // reported as deleted by another user.
    EXPECT_EQ(clearingAmount(*conn, retail, 1, session).message, QStringLiteral("该单据已被网络其他用户删除！"));
}

} // namespace
