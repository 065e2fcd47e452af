// Purchase and sales returns through the posting module: the average price a
// purchase return leaves, the refund and its negative settlement voucher,
// clearing, and the rebate lock that keeps a sales return's lines as the
// rebate saw them.

#include "PostingFixture.h"

using namespace posting;

namespace {

const DocumentKind &purchaseReturn()
{
    return kind(KindId::PurchaseReturn);
}

const DocumentKind &salesReturn()
{
    return kind(KindId::SalesReturn);
}

// Stock 10 at 5 (or as given), then a return of s units for the amount a.
struct ReturnPriceCase {
    const char *name;
    double q, p;    // on hand before
    double s, a;    // returned quantity and line amount
    double dqsl;    // stock after
    double pjjj;    // average price after
};

class PurchaseReturnPrice : public PostingFixture, public ::testing::WithParamInterface<ReturnPriceCase> {};

TEST_P(PurchaseReturnPrice, TakesGoodsOutAtTheLineAmount)
{
    const ReturnPriceCase &c = GetParam();
    const qint64 g = world.goods[0];
    openStock(g, world.warehouses[0], c.q, c.p);
    base = ledger::baseline(*conn);
    const Result r = save(*conn, purchaseReturn(), draft(purchaseReturn(), {{g, c.s, c.a / c.s, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(dqsl(g), c.dqsl);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], g), c.dqsl);
    EXPECT_NEAR(pjjj(g), c.pjjj, 1e-9);
    EXPECT_GE(pjjj(g), 0);
    expectLedger();
    // The delete gives the stock back; the price follows the inverse movement
    // unless a guard held it.
    ASSERT_TRUE(remove(*conn, purchaseReturn(), r.id, session).ok());
    EXPECT_DOUBLE_EQ(dqsl(g), c.q);
    EXPECT_GE(pjjj(g), 0);
    expectLedger();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseReturnPrice,
    ::testing::Values(ReturnPriceCase{"BelowTheAverage", 10, 5, 4, 24, 6, 26.0 / 6},
                      ReturnPriceCase{"AllOnHand", 4, 5, 4, 20, 0, 5},
                      // More than on hand: no average of a negative stock.
                      ReturnPriceCase{"MoreThanOnHand", 4, 5, 5, 30, -1, 5},
                      // 10 at 5, 9 back for 90: (50 − 90) / 1 would be −40.
                      ReturnPriceCase{"DearerThanTheStockIsWorth", 10, 5, 9, 90, 1, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PostingFixture, PurchaseReturnRefundAndClearing)
{
    const qint64 g = world.goods[0], supplier = world.suppliers[0];
    openStock(g, world.warehouses[0], 20, 10);
    base = ledger::baseline(*conn);
    // 300 back, 100 refunded at once into the account.
    Draft d = draft(purchaseReturn(), {{g, 10, 30, {}}}, 100);
    const Result r = save(*conn, purchaseReturn(), d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(qkje(supplier), -200);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 100);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM fkb WHERE sys=1")), -100);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM fkb_mx")), -100);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT wfje FROM fkb_mx")), -300);
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM fkb")), QStringLiteral("采购退货现款结算"));
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM cgb")).left(5), QStringLiteral("CGTH-"));
    expectLedger();

    // The supplier pays the rest back in cash.
    const Clearing c = clearingAmount(*conn, purchaseReturn(), r.id, session);
    ASSERT_TRUE(c.ok()) << c.message.toStdString();
    EXPECT_DOUBLE_EQ(c.amount, 200);
    ASSERT_TRUE(clear(*conn, purchaseReturn(), r.id, c.amount, world.employees[0], QStringLiteral("管理员"), session).ok());
    EXPECT_DOUBLE_EQ(qkje(supplier), 0);
    EXPECT_DOUBLE_EQ(yhye(world.cash), 200);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM fkb WHERE sys=0")), -200);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT yfje FROM fkb_mx JOIN fkb ON fkb.id = fkbid WHERE sys=0")), -100);
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM fkb WHERE sys=0")), QStringLiteral("采购退货清帐"));
    EXPECT_EQ(lockOf(*conn, purchaseReturn(), r.id, session, true), LockReason::Payment);
    EXPECT_EQ(save(*conn, purchaseReturn(), d, r.id, session).message, QStringLiteral("此单已开始付款，无法修改！"));
    expectLedger();
}

TEST_F(PostingFixture, SalesReturnBringsGoodsBackAndRefunds)
{
    const qint64 g = world.goods[0], h = world.goods[1], customer = world.customers[0];
    openStock(g, world.warehouses[0], 5, 4);
    base = ledger::baseline(*conn);
    const double price = pjjj(g);
    // The same goods on two lines, one into a warehouse that never held it.
    Draft d = draft(salesReturn(), {{g, 2, 10, {}}, {g, 3, 10, {}}, {h, 1, 20, {}}}, 70);
    d.ckid = world.warehouses[1];
    const Result r = save(*conn, salesReturn(), d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(dqsl(g), 10);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[1], g), 5);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ckglb_mx WHERE ckid=? AND spid=?"), {world.warehouses[1], g}), 1);
    EXPECT_DOUBLE_EQ(pjjj(g), price); // a sale's return moves no purchase price
    EXPECT_DOUBLE_EQ(qkje(customer), 0); // refunded in full
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), -70);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM skb")), -70);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT wfje FROM skb_mx")), -70);
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM xsb")).left(5), QStringLiteral("XSTH-"));
    expectLedger();

    // Saved again unchanged: balances where they were, a new voucher.
    const testworld::Balances before = testworld::balances(*conn);
    d.djh = text(QStringLiteral("SELECT djh FROM xsb"));
    d.autodjh = d.djh;
    ASSERT_TRUE(save(*conn, salesReturn(), d, r.id, session).ok());
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM skb")), 1);
    expectLedger();
}

// A rebate document marks the lines it covers (yfl = 1). Editing the return
// would write its lines anew, without the mark and under new ids, so the
// rebate would name lines that no longer exist and the goods could be rebated
// a second time: the marked lines lock the edit as they lock the delete.
TEST_F(PostingFixture, RebatedLinesLockTheSalesReturn)
{
    const qint64 g = world.goods[0];
    Draft d = draft(salesReturn(), {{g, 2, 10, {}}, {world.goods[1], 1, 5, {}}});
    const Result r = save(*conn, salesReturn(), d, 0, session);
    ASSERT_TRUE(r.ok());
    const qint64 line = qint64(num(QStringLiteral("SELECT MIN(id) FROM xsb_mx")));
    conn->exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE id=?"), {line});
    base = ledger::baseline(*conn);
    const testworld::Balances before = testworld::balances(*conn);

    EXPECT_EQ(lockOf(*conn, salesReturn(), r.id, session, true), LockReason::Rebate);
    d.djh = text(QStringLiteral("SELECT djh FROM xsb"));
    d.lines[0].sl = 3;
    const Result edited = save(*conn, salesReturn(), d, r.id, session);
    EXPECT_EQ(edited.message, QStringLiteral("此单已有商品开始返利，无法修改！"));
    EXPECT_EQ(remove(*conn, salesReturn(), r.id, session).message, QStringLiteral("此单已有商品开始返利，无法删除！"));

    EXPECT_EQ(num(QStringLiteral("SELECT yfl FROM xsb_mx WHERE id=?"), {line}), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM xsb_mx WHERE xsbid=?"), {r.id}), 2);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT sl FROM xsb_mx WHERE id=?"), {line}), 2);
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 0.0).isEmpty());
    expectLedger();
}

} // namespace

namespace {

// A sales return's or retail issue's lines that name a customer order give
// their quantity back to that order's line of the same goods and reopen the
// order when the document is deleted; other orders and lines without an
// order line stay.
class OrdersReleased : public PostingFixture, public ::testing::WithParamInterface<KindId> {};

TEST_P(OrdersReleased, DeletingReleasesTheOrdersItsLinesName)
{
    const DocumentKind &k = kind(GetParam());
    const qint64 g = world.goods[0], h = world.goods[1];
    conn->exec(QStringLiteral("INSERT INTO dhb (id, wcbz) VALUES (7, 1), (8, 1)"));
    conn->exec(QStringLiteral("INSERT INTO dhb_mx (dhbid, spid, sl, shsl) VALUES (7, ?, 10, 10), (8, ?, 5, 5)"),
               {g, g});
    // A retail sale is paid in full at once.
    const double paid = k.id == KindId::RetailIssue ? 40 : 0;
    const Result r = save(*conn, k, draft(k, {{g, 4, 10, {}}, {h, 0, 1, {}}}, paid), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // As a line taken over from an order would carry it.
    conn->exec(QStringLiteral("UPDATE xsb_mx SET yrdhbid=7 WHERE xsbid=?"), {r.id});
    ASSERT_TRUE(remove(*conn, k, r.id, session).ok());
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT shsl FROM dhb_mx WHERE dhbid=7")), 6);
    EXPECT_EQ(num(QStringLiteral("SELECT wcbz FROM dhb WHERE id=7")), 0);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT shsl FROM dhb_mx WHERE dhbid=8")), 5);
    EXPECT_EQ(num(QStringLiteral("SELECT wcbz FROM dhb WHERE id=8")), 1);
    expectLedger();
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrdersReleased, ::testing::Values(KindId::SalesReturn, KindId::RetailIssue),
                         [](const ::testing::TestParamInfo<KindId> &i) {
                             return std::string(i.param == KindId::SalesReturn ? "SalesReturn" : "RetailIssue");
                         });

} // namespace

namespace {

// A sales issue under several locks at once: the delete names the receipt
// before the rebate before the delivery; the entry window shows the rebate
// over the delivery over the receipt.
struct LockOrderCase {
    const char *name;
    bool paid, rebated, generated;
    LockReason modify, remove;
};

class SalesLockOrder : public PostingFixture, public ::testing::WithParamInterface<LockOrderCase> {};

TEST_P(SalesLockOrder, NamesTheLockTheUserIsTold)
{
    const LockOrderCase &c = GetParam();
    const DocumentKind &issue = kind(KindId::SalesIssue);
    const Result r = save(*conn, issue, draft(issue, {{world.goods[0], 1, 10, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    if (c.paid) {
        conn->exec(QStringLiteral("INSERT INTO skb (djh, autodjh, dwid, yhzhid, jbrid, fkje, sys) "
                                  "VALUES ('SK-1', 'SKD-2009-0305-00009', ?, ?, ?, 0, 0)"),
                   {world.customers[0], world.accounts[0], world.employees[0]});
        conn->exec(QStringLiteral("INSERT INTO skb_mx (skbid, xsbid, hxje) VALUES (last_insert_rowid(), ?, 0)"), {r.id});
    }
    if (c.rebated)
        conn->exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE xsbid=?"), {r.id});
    if (c.generated)
        conn->exec(QStringLiteral("UPDATE xsb SET sys=1 WHERE id=?"), {r.id});
    EXPECT_EQ(lockOf(*conn, issue, r.id, session, true), c.modify);
    EXPECT_EQ(lockOf(*conn, issue, r.id, session, false), c.remove);
    const Result refused = remove(*conn, issue, r.id, session);
    EXPECT_EQ(refused.lock, c.remove);
    EXPECT_EQ(refused.message, lockText(issue, c.remove, false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SalesLockOrder,
    ::testing::Values(LockOrderCase{"PaidAndRebated", true, true, false, LockReason::Rebate, LockReason::Payment},
                      LockOrderCase{"PaidAndGenerated", true, false, true, LockReason::Generated, LockReason::Payment},
                      LockOrderCase{"RebatedAndGenerated", false, true, true, LockReason::Rebate, LockReason::Rebate},
                      LockOrderCase{"AllThree", true, true, true, LockReason::Rebate, LockReason::Payment}),
    [](const ::testing::TestParamInfo<LockOrderCase> &i) { return std::string(i.param.name); });

} // namespace
