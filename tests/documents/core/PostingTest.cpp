/*
 * Tests purchase receipts through their whole life: posting, editing, deleting, locking, clearing
 * and refusal. Most tests save a draft, read the balances back by SQL and let the ledger checker
 * confirm that documents and balances still agree. Refusals are checked in two ways, by their
 * exact message and by comparing balances taken before and after. The moving average has its own
 * parameterised suite, because its edge cases at zero and below are easiest to see as a table.
 * Editing reverses the stored document and posts the new one, so many tests depend on the reversal
 * being exact.
 */
#include "PostingFixture.h"

#include "documents/core/StockMovement.h"
#include "PropertyRun.h"

using namespace posting;

namespace {

// Fee lines pair this word with a negative amount and the other with a positive one; the sum is
// what moves the cash account.
const QString kExpense = QStringLiteral("支出");
const QString kIncome = QStringLiteral("收入");

class ReceiptPosting : public PostingFixture {};

TEST_F(ReceiptPosting, PostsStockPricesDebtAccountFeesAndSettlement)
{
    const qint64 a = world.goods[0], b = world.goods[1], ck = world.warehouses[0], sup = world.suppliers[0];
    openStock(a, ck, 10, 2);
    base = ledger::baseline(*conn);
    // The lines come to 10 × 3 + 5 × 4 = 50. With 48 agreed, 30 paid and 5 taken from the rebate
    // balance, 48 - 30 - 5 = 13 stays owed.
    Draft d = draft(receipt, {{a, 10, 3, QStringLiteral(" 行备注 ")}, {b, 5, 4, {}}}, 30, 5);
    d.yhhje = 48;
    d.bz = QStringLiteral("  到货  ");
    d.feeDjh = d.feeAutodjh = QStringLiteral("QTSZ-2009-0305-00001");
    d.fees = {{QStringLiteral("运费"), kExpense, -20}, {QStringLiteral("装卸"), kIncome, 5}};

    const Result r = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    EXPECT_DOUBLE_EQ(dqsl(a), 20);
    // (10 × 2 + 10 × 3) ÷ 20 = 2.5. Neither the discount of 2 nor the fees enter the average, as
    // goods b at exactly 4 also shows.
    EXPECT_DOUBLE_EQ(pjjj(a), 2.5);
    EXPECT_DOUBLE_EQ(dqsl(b), 5);
    EXPECT_DOUBLE_EQ(pjjj(b), 4);
    EXPECT_DOUBLE_EQ(kcsl(ck, a), 20);
    EXPECT_DOUBLE_EQ(kcsl(ck, b), 5);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT zjjj FROM spxxb_jg WHERE spid=?"), {a}), 3);
    EXPECT_DOUBLE_EQ(qkje(sup), 13);
    // Spending rebate lowers the partner's rebate balance, which may go below zero.
    EXPECT_DOUBLE_EQ(flje(sup), -5);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), -30);
    // -20 + 5: fees go through the cash account, while the 30 paid left the chosen account.
    EXPECT_DOUBLE_EQ(yhye(world.cash), -15);

    Snapshot s = *loadSnapshot(*conn, QStringLiteral("cgb"), r.id);
    // The draft is dated 4 March but the number says 0305, so the date in a number does not come
    // from ywrq.
    EXPECT_EQ(s.header.autodjh, QStringLiteral("CGRK-2009-0305-00001"));
    EXPECT_EQ(s.header.djh, s.header.autodjh); // the proposal became the drawn number
    // Spaces around the header's note are trimmed, while the note on a line is kept exactly as
    // typed.
    EXPECT_EQ(s.header.bz, QStringLiteral("到货"));
    EXPECT_EQ(s.lines.at(0).bz, QStringLiteral(" 行备注 "));
    EXPECT_DOUBLE_EQ(s.header.hjje, 50);
    EXPECT_DOUBLE_EQ(s.header.qkje, 13);
    // The header keeps the fees as a positive cost, the fee document keeps them as the signed sum
    // -15.
    EXPECT_DOUBLE_EQ(s.header.fjfy, 15);
    EXPECT_EQ(s.fees.autodjh, QStringLiteral("QTSZ-2009-0305-00001"));
    EXPECT_DOUBLE_EQ(s.fees.hjje, -15);
    EXPECT_EQ(s.fees.lines.size(), 2u);
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM qtszb WHERE id=?"), {s.fees.id}), QStringLiteral("采购附加费用"));

    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM fkb")), QStringLiteral("FKD-2009-0305-00001"));
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM fkb")), QStringLiteral("采购入库现款结算"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM fkb")), 35); // includes the rebate payment
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT sys FROM fkb")), 1);
    // The voucher's line settles only the 30 of money; its header shows 30 + 5 = 35. wfje is the
    // agreed amount before the payment.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM fkb_mx WHERE cgbid=?"), {r.id}), 30);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT wfje FROM fkb_mx WHERE cgbid=?"), {r.id}), 48);
    expectLedger();
}

// 2 × 10 less 4 of rebate leaves 16 owed. The rebate balance falls even though no money moved, and
// rebate alone does not call for a voucher.
TEST_F(ReceiptPosting, NothingPaidWritesNoVoucherAndNoFeesNoFeeDocument)
{
    const Result r = save(*conn, receipt, draft(receipt, {{world.goods[0], 2, 10, {}}}, 0, 4), 0, session);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 0);
    EXPECT_DOUBLE_EQ(qkje(world.suppliers[0]), 16);
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), -4);
    expectLedger();
}

// q and p are the stock and average price before the save, expectedQ and expectedP those after it.
// The lines leave the goods id at 0 for the test to fill in.
struct PriceCase {
    const char *name;
    KindId kind;
    double q, p;
    std::vector<DraftLine> lines;
    double expectedQ, expectedP;
};

class MovingAverage : public PostingFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(MovingAverage, FollowsEachLineWithoutNegativePrices)
{
    const PriceCase &c = GetParam();
    const qint64 a = world.goods[0];
    // Only the goods row is set, not the stock per warehouse, so this test does not run the ledger
    // check.
    conn->exec(QStringLiteral("UPDATE spxxb SET dqsl=?, pjjj=? WHERE id=?"), {c.q, c.p, a});
    const DocumentKind &k = kind(c.kind);
    Draft d = draft(k, {});
    // Copied by value: the cases are const and are built before the data file is seeded, so the
    // real goods id can only be put in here.
    for (DraftLine l : c.lines) {
        l.spid = a;
        d.lines.push_back(l);
        // draft() was called without lines and left the total at 0, so it is summed here.
        d.yhhje += l.sl * l.dj;
    }
    d.sfje = k.id == KindId::RetailIssue ? d.yhhje : 0;
    const Result r = save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_NEAR(dqsl(a), c.expectedQ, 1e-9);
    EXPECT_NEAR(pjjj(a), c.expectedP, 1e-9);
}

// The average moves only with purchases and purchase returns, and only when the result makes
// sense. ReturnAtLineAmount: (10 × 4 - 4 × 1) ÷ 6 = 6. TwoLinesOneAfterTheOther: 10 at 2 gives 2,
// then (20 + 40) ÷ 20 = 3. When the stock ends at zero or below there is nothing to divide by, and
// the old price stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingAverage,
    ::testing::Values(
        PriceCase{"Inward", KindId::PurchaseReceipt, 10, 2, {{0, 10, 3, {}}}, 20, 2.5},
        PriceCase{"TwoLinesOneAfterTheOther", KindId::PurchaseReceipt, 0, 0, {{0, 10, 2, {}}, {0, 10, 4, {}}}, 20, 3},
        PriceCase{"InwardToZeroKeepsPrice", KindId::PurchaseReceipt, -5, 10, {{0, 5, 12, {}}}, 0, 10},
        // The old formula gave (5 × −4 + 18) ÷ 2 = −1.
        PriceCase{"InwardFromNegativeStockTakesOwnPrice", KindId::PurchaseReceipt, -4, 5, {{0, 6, 3, {}}}, 2, 3},
        PriceCase{"ReturnAtLineAmount", KindId::PurchaseReturn, 10, 4, {{0, 4, 1, {}}}, 6, 6},
        // (1 × 10 − 25) ÷ 5 would be −3.
        PriceCase{"ReturnThatWouldMakePriceNegativeKeepsIt", KindId::PurchaseReturn, 10, 1, {{0, 5, 5, {}}}, 5, 1},
        PriceCase{"ReturnToZeroKeepsPrice", KindId::PurchaseReturn, 5, 2, {{0, 5, 2, {}}}, 0, 2},
        PriceCase{"ReturnBelowZeroKeepsPrice", KindId::PurchaseReturn, 2, 2, {{0, 5, 1, {}}}, -3, 2},
        PriceCase{"SaleMovesNoPrice", KindId::SalesIssue, 10, 4, {{0, 14, 9, {}}}, -4, 4},
        PriceCase{"SalesReturnMovesNoPrice", KindId::SalesReturn, 10, 4, {{0, 3, 9, {}}}, 13, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// Goods and returnable articles take the same step: their own stock and
// price columns, the average only where the rule asks for it, and a missing
// row refused by name.
TEST_F(ReceiptPosting, GoodsAndArticlesTakeTheSameAveragedStep)
{
    conn->exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, kcsl, pjdj) VALUES ('WP9', '箱', 10, 2)"));
    const qint64 article = conn->lastInsertId();
    const qint64 goods = world.goods[0];
    conn->exec(QStringLiteral("UPDATE spxxb SET dqsl=10, pjjj=2 WHERE id=?"), {goods});
    // Reads stock and price as one string, so a single comparison covers both. SQLite writes a
    // real as "20.0", hence the decimals in the expected texts.
    const auto stockOf = [&](posting::AveragedStock::Item item, qint64 id) {
        const QString sql = item == posting::AveragedStock::Item::Goods
                                ? QStringLiteral("SELECT dqsl || '/' || pjjj FROM spxxb WHERE id=?")
                                : QStringLiteral("SELECT kcsl || '/' || pjdj FROM hswpb WHERE id=?");
        return text(sql, {id});
    };
    // The cases build on each other and must run in this order: each starts from the stock and
    // price the previous one for the same item left. The goods go from 10 at 2 to (20 + 40) ÷ 20 =
    // 3, then lose 5 units with the price untouched because averaged is false.
    struct Case {
        posting::AveragedStock::Item item;
        qint64 id;
        double moved, unitPrice;
        bool averaged;
        const char *expected;
    } cases[] = {
        {posting::AveragedStock::Item::Goods, goods, 10, 4, true, "20.0/3.0"},
        {posting::AveragedStock::Item::Goods, goods, -5, 9, false, "15.0/3.0"},
        {posting::AveragedStock::Item::Articles, article, 10, 4, true, "20.0/3.0"},
        // Out at a line amount that would make the average negative: it stays.
        {posting::AveragedStock::Item::Articles, article, -10, 10, true, "10.0/3.0"},
    };
    // In the last case 20 × 3 - 10 × 10 = -40 would have to be spread over 10 units, so the price
    // stays at 3 while the stock still falls.
    for (const Case &c : cases) {
        posting::AveragedStock(*conn, c.item, QStringLiteral("商品")).move(c.id, c.moved, c.unitPrice, c.averaged);
        EXPECT_EQ(stockOf(c.item, c.id), QLatin1String(c.expected)) << c.expected;
    }
    try {
        // The name given to the constructor is what the error text shows for the missing row.
        posting::AveragedStock(*conn, posting::AveragedStock::Item::Articles, QStringLiteral("回收物品"))
            .move(999, 1, 1);
        // Reached only if move returns without throwing, which must count as a failure.
        ADD_FAILURE() << "a missing article moved";
    } catch (const posting::PostingError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("操作有误！回收物品（id 999）已不存在。"));
    }
}

TEST_F(ReceiptPosting, PostingAndReversalUseTheSameUnroundedAmount)
{
    const qint64 a = world.goods[0];
    openStock(a, world.warehouses[0], 7, 1.1);
    base = ledger::baseline(*conn);
    // 3 × 0.33335 shows as 1.0001 in the grid; the posting and the reversal
    // both use 1.00005.
    const Result r = save(*conn, receipt, draft(receipt, {{a, 3, 0.33335, {}}}), 0, session);
    ASSERT_TRUE(r.ok());
    // (7.7 + 1.00005) ÷ 10 = 0.870005. The reversal computes (8.70005 - 1.00005) ÷ 7 = 1.1. If one
    // of the two used the rounded 1.0001, the price would come back about 0.000007 off, far
    // outside the tolerance of 1e-12.
    EXPECT_NEAR(pjjj(a), (7 * 1.1 + 3 * 0.33335) / 10, 1e-12);
    ASSERT_TRUE(remove(*conn, receipt, r.id, session).ok());
    EXPECT_NEAR(pjjj(a), 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(dqsl(a), 7);
    expectLedger();
}

// The edit changes warehouse, supplier, account, lines and fees together, so a reversal that used
// the new values instead of the stored ones would leave something behind on the old side.
TEST_F(ReceiptPosting, EditTakesBackTheStoredDocumentAndPostsTheNewOne)
{
    const qint64 a = world.goods[0], b = world.goods[1];
    Draft d = draft(receipt, {{a, 10, 3, {}}}, 10, 2);
    d.fees = {{QStringLiteral("运费"), kExpense, -8}};
    const Result first = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(first.ok());
    const Snapshot stored = *loadSnapshot(*conn, QStringLiteral("cgb"), first.id);

    // Starting from the stored document keeps its own numbers in the draft; only the fields set
    // below differ.
    Draft e = property::draftOf(stored);
    e.ckid = world.warehouses[1];
    e.dwid = world.suppliers[1];
    e.yhzhid = world.accounts[1];
    e.lines = {{b, 4, 5, {}}, {a, 1, 2, {}}};
    // 4 × 5 + 1 × 2 = 22; 7 paid leaves 15 owed to the second supplier.
    e.yhhje = 22;
    e.sfje = 7;
    e.flfk = 0;
    e.fees = {{QStringLiteral("运费"), kExpense, -3}, {QStringLiteral("返还"), kIncome, 1}};
    const Result second = save(*conn, receipt, e, first.id, session);
    ASSERT_TRUE(second.ok()) << second.message.toStdString();
    // The row is kept, so links to the document by id stay valid after an edit.
    EXPECT_EQ(second.id, first.id);

    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], a), 0);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[1], a), 1);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[1], b), 4);
    EXPECT_DOUBLE_EQ(dqsl(a), 1);
    // The first supplier owed amount was 30 - 10 - 2 = 18 and must be gone completely.
    EXPECT_DOUBLE_EQ(qkje(world.suppliers[0]), 0);
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), 0);
    EXPECT_DOUBLE_EQ(qkje(world.suppliers[1]), 15);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 0);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[1]), -7);
    // Only the new fees count, -3 + 1; the old -8 has been returned to cash.
    EXPECT_DOUBLE_EQ(yhye(world.cash), -2);
    // One fee document under its old number, one new settlement voucher.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 1);
    // The edited document keeps its fee number, while the settlement voucher is deleted and
    // written anew.
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM qtszb")), stored.fees.autodjh);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 1);
    // The old settlement voucher went in the same transaction, so its number is free again.
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM fkb")), QStringLiteral("FKD-2009-0305-00001"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM fkb")), 7);
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM cgb WHERE id=?"), {first.id}), stored.header.autodjh);
    expectLedger();
}

// Two lines of the same goods make the reversal undo two averaging steps: from 3 at 7 the price
// goes to 31 ÷ 7 and then to 40 ÷ 8 = 5. Saving again has to end at 5 as well, within rounding.
TEST_F(ReceiptPosting, SavingUnchangedChangesNoBalance)
{
    openStock(world.goods[0], world.warehouses[0], 3, 7);
    base = ledger::baseline(*conn);
    Draft d = draft(receipt, {{world.goods[0], 4, 2.5, {}}, {world.goods[0], 1, 9, {}}}, 3, 1);
    d.fees = {{QStringLiteral("运费"), kExpense, -6}};
    const Result r = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(r.ok());
    const testworld::Balances before = testworld::balances(*conn);
    const Result again = save(*conn, receipt, property::draftOf(*loadSnapshot(*conn, QStringLiteral("cgb"), r.id)),
                              r.id, session);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty())
        << before.differences(testworld::balances(*conn), 1e-9).join(QLatin1Char('\n')).toStdString();
    expectLedger();
}

TEST_F(ReceiptPosting, DeleteGivesEveryBalanceBackAndRemovesOnlyWhatItOwns)
{
    openStock(world.goods[0], world.warehouses[0], 6, 3);
    base = ledger::baseline(*conn);
    const testworld::Balances before = testworld::balances(*conn);
    Draft d = draft(receipt, {{world.goods[0], 4, 2.5, {}}}, 6, 1);
    d.fees = {{QStringLiteral("运费"), kExpense, -6}};
    const Result r = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(r.ok());
    // Read back from the table because save replaced the proposed number; the user's document
    // below needs the real one.
    const QString autodjh = text(QStringLiteral("SELECT autodjh FROM cgb WHERE id=?"), {r.id});
    // An income document of the user naming the same number is not the
    // receipt's fee document.
    conn->exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, dyautodjh, hjje, yhzhid, sys) VALUES "
                              "('QT-1', 'QT-1', ?, 0, ?, 0)"),
               {autodjh, world.cash});

    const Result gone = remove(*conn, receipt, r.id, session);
    ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb_mx")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")) + num(QStringLiteral("SELECT COUNT(*) FROM fkb_mx")), 0);
    // group_concat puts all numbers left into one text, so this also proves that no second fee
    // document remains.
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(djh) FROM qtszb")), QStringLiteral("QT-1"));
    // Latest purchase price is not given back.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT zjjj FROM spxxb_jg WHERE spid=?"), {world.goods[0]}), 2.5);
    // Deleting what is already gone is an error, not a silent success.
    EXPECT_FALSE(remove(*conn, receipt, r.id, session).ok());
}

TEST_F(ReceiptPosting, LocksAreTestedInsideTheTransaction)
{
    const Result r = save(*conn, receipt, draft(receipt, {{world.goods[0], 4, 2.5, {}}}, 4), 0, session);
    ASSERT_TRUE(r.ok());
    // The receipt already has a settlement voucher for the 4 paid, but one written by the posting
    // itself does not lock it.
    EXPECT_EQ(lockOf(*conn, receipt, r.id, session, true), LockReason::None);
    // A user's voucher written off against the receipt after the window loaded.
    conn->exec(QStringLiteral("INSERT INTO fkb (djh, autodjh, dwid, yhzhid, jbrid, fkje, sys) VALUES ('U1','U1',?,?,?,2,0)"),
               {world.suppliers[0], world.cash, world.employees[0]});
    // lastInsertId is evaluated before this insert runs, so it still gives the id of the voucher
    // header above.
    conn->exec(QStringLiteral("INSERT INTO fkb_mx (fkbid, cgbid, hxje) VALUES (?,?,2)"), {conn->lastInsertId(), r.id});
    const testworld::Balances before = testworld::balances(*conn);

    // The window's view of the lock may be out of date, so remove and save look again themselves.
    // The result carries the reason as well as the text.
    Result refused = remove(*conn, receipt, r.id, session);
    EXPECT_EQ(refused.message, QStringLiteral("此单已开始付款，无法删除！"));
    EXPECT_EQ(refused.lock, LockReason::Payment);
    refused = save(*conn, receipt, draft(receipt, {{world.goods[1], 1, 1, {}}}), r.id, session);
    EXPECT_EQ(refused.message, QStringLiteral("此单已开始付款，无法修改！"));

    // Paid and rebated: a delete names the payment, a change the rebate.
    conn->exec(QStringLiteral("UPDATE cgb_mx SET yfl=1 WHERE cgbid=?"), {r.id});
    EXPECT_EQ(remove(*conn, receipt, r.id, session).message, QStringLiteral("此单已开始付款，无法删除！"));
    // With both locks present the order of the tests depends on the operation, so the same row
    // gives two different messages.
    EXPECT_EQ(save(*conn, receipt, draft(receipt, {{world.goods[1], 1, 1, {}}}), r.id, session).message,
              QStringLiteral("此单已有商品开始返利，无法修改！"));

    // A copy, so the fixture's own session stays writable.
    Session closed = session;
    closed.writable = false;
    EXPECT_EQ(lockOf(*conn, receipt, r.id, closed, true), LockReason::ClosedPeriod);
    // A closed period also stops a new document, which has no stored row that could be locked.
    EXPECT_FALSE(save(*conn, receipt, draft(receipt, {{world.goods[1], 1, 1, {}}}), 0, closed).ok());
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")), 1);
}

// Deleting must not depend on lines being found: the snapshot still loads, and the header's qkje
// of 50 alone is enough to bring the supplier's debt back to 0.
TEST_F(ReceiptPosting, HeaderWithoutLinesCanBeDeleted)
{
    // A header whose lines were lost still holds its debt on the supplier.
    conn->exec(QStringLiteral("INSERT INTO cgb (djh, autodjh, dwid, ckid, jbrid, yhzhid, hjje, yhhje, qkje, djlx) "
                              "VALUES ('H1', 'CGRK-2009-0301-00001', ?, ?, ?, ?, 50, 50, 50, 0)"),
               {world.suppliers[0], world.warehouses[0], world.employees[0], world.accounts[0]});
    const qint64 id = conn->lastInsertId();
    conn->exec(QStringLiteral("UPDATE wldwb SET qkje = 50 WHERE id=?"), {world.suppliers[0]});
    ASSERT_TRUE(loadSnapshot(*conn, QStringLiteral("cgb"), id).has_value());
    const Result r = remove(*conn, receipt, id, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(qkje(world.suppliers[0]), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")), 0);
}

TEST_F(ReceiptPosting, MissingRowsRollBackWithAMessageNamingThem)
{
    const testworld::Balances before = testworld::balances(*conn);
    // The first line is valid and the second names goods that do not exist, so work done for the
    // first must be undone too.
    Result r = save(*conn, receipt, draft(receipt, {{world.goods[0], 1, 1, {}}, {987654, 2, 3, {}}}, 1), 0, session);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.id, 0);
    EXPECT_TRUE(r.message.contains(QStringLiteral("商品")) && r.message.contains(QStringLiteral("987654")))
        << r.message.toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb_mx")), 0);
    // Also shows that no warehouse row made for the valid first line was left behind.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ckglb_mx")), 0);
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty());

    // The next save draws the first number of the day again: the refused one
    // left nothing behind.
    r = save(*conn, receipt, draft(receipt, {{world.goods[0], 1, 1, {}}}, 1), 0, session);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM cgb")), QStringLiteral("CGRK-2009-0305-00001"));

    // The stored supplier has gone: its reversal cannot be posted.
    conn->exec(QStringLiteral("DELETE FROM wldwb WHERE id=?"), {world.suppliers[0]});
    // The reversal has no row to take the debt back from. Skipping that step would lose the amount
    // silently, so the whole delete is refused and receipt, voucher and stock stay as they were.
    const Result del = remove(*conn, receipt, r.id, session);
    EXPECT_TRUE(del.message.contains(QStringLiteral("供应商"))) << del.message.toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 1);
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 1);

    // The paying account has gone.
    Draft d = draft(receipt, {{world.goods[1], 1, 1, {}}}, 1);
    // The first supplier was deleted above; another one is used so that the missing account is
    // what gets reported.
    d.dwid = world.suppliers[1];
    d.yhzhid = 4242;
    EXPECT_EQ(save(*conn, receipt, d, 0, session).message, QStringLiteral("该银行账户已经删除！"));
    // Restored so that the warehouse is now the only missing row.
    d.yhzhid = world.accounts[0];
    d.ckid = 4243;
    EXPECT_EQ(save(*conn, receipt, d, 0, session).message, QStringLiteral("该仓库已经删除！"));
}

// Balances were running sums of doubles with no bound: a save could take
// one past what a double holds whole, and the cents drifted from there.
TEST_F(ReceiptPosting, AMovementThatWouldTakeABalancePastFifteenDigitsStoresNothingAndNamesIt)
{
    const qint64 sup = world.suppliers[0], bank = world.accounts[0];
    const QString supplier = text(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {sup});
    const QString account = text(QStringLiteral("SELECT yhmc FROM yhzhb WHERE id=?"), {bank});
    // 10 bought, 4 paid from the bank, 3 of the rebate balance spent: 3 owed.
    struct Case {
        const char *table, *column;
        qint64 id;
        // The save adds 3 to the debt, -3 to the rebate balance and -4 to the account, so each
        // case ends at 100000000001 or its negative. Twelve digits before the point and four after
        // it make sixteen, one too many.
        double balance; // one step from the edge at four decimals
        QString named;
    } cases[] = {
        {"wldwb", "qkje", sup, 99999999998.0, QStringLiteral("供应商“%1”的欠款").arg(supplier)},
        {"wldwb", "flje", sup, -99999999998.0, QStringLiteral("供应商“%1”的返利余额").arg(supplier)},
        {"yhzhb", "yhye", bank, -99999999997.0, QStringLiteral("账户“%1”的余额").arg(account)},
    };
    for (const Case &c : cases) {
        const QString set =
            QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(QLatin1String(c.table), QLatin1String(c.column));
        conn->exec(set, {c.balance, c.id});
        const testworld::Balances before = testworld::balances(*conn);
        // 10 bought, with a payment, a rebate and a fee, so that a refusal has every kind of row
        // to leave out: receipt, lines, voucher and fee document.
        Draft d = draft(receipt, {{world.goods[0], 10, 1, {}}}, 4, 3);
        d.fees = {{QStringLiteral("运费"), kExpense, -2}};
        const Result r = save(*conn, receipt, d, 0, session);
        EXPECT_EQ(r.message, c.named + QStringLiteral("太大：最多15位有效数字（含小数位），无法保存！"));
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")) + num(QStringLiteral("SELECT COUNT(*) FROM cgb_mx")) +
                      num(QStringLiteral("SELECT COUNT(*) FROM fkb")) +
                      num(QStringLiteral("SELECT COUNT(*) FROM qtszb")),
                  0)
            << c.column;
        EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty()) << c.column;
        EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 0);
        // Back to 0, or the next case would be refused for this balance instead of its own.
        conn->exec(set, {0, c.id});
    }
    // At the edge itself the same save is taken, and the balance is exact.
    conn->exec(QStringLiteral("UPDATE wldwb SET qkje=? WHERE id=?"), {99999999996.9999, sup});
    ASSERT_TRUE(save(*conn, receipt, draft(receipt, {{world.goods[0], 10, 1, {}}}, 4, 3), 0, session).ok());
    // Compared with EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ would accept a result a few units in
    // the last place away. 99999999996.9999 + 3 uses exactly fifteen digits.
    EXPECT_EQ(qkje(sup), 99999999999.9999);
}

TEST_F(ReceiptPosting, DuplicateNumbersAreRefusedAndChangeNothing)
{
    Draft d = draft(receipt, {{world.goods[0], 1, 1, {}}}, 1);
    d.djh = QStringLiteral("NO-1");
    const Result a = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(a.ok());
    d.djh = QStringLiteral("NO-2");
    const Result b = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(b.ok());
    // Matches NO-1: case and surrounding spaces do not make a number different.
    d.djh = QStringLiteral(" no-1 ");
    EXPECT_EQ(save(*conn, receipt, d, 0, session).message, QStringLiteral("已存在该单据号,请更换!"));
    const testworld::Balances before = testworld::balances(*conn);
    // Other goods and another amount, so an edit carried out halfway would show in the balances.
    d.lines = {{world.goods[2], 5, 5, {}}};
    // The text for an edit ends in a full-width exclamation mark, the one for a new document in an
    // ASCII one.
    EXPECT_EQ(save(*conn, receipt, d, b.id, session).message, QStringLiteral("已存在该单据号,请更换！"));
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb_mx WHERE cgbid=?"), {b.id}), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 2);
    // A document's own number is no duplicate when that document is saved again.
    d.djh = QStringLiteral("NO-2");
    EXPECT_TRUE(save(*conn, receipt, d, b.id, session).ok());
}

TEST_F(ReceiptPosting, GeneratedNumbersAreUniqueInTheirTable)
{
    // A user's voucher typed with the number the settlement would take.
    conn->exec(QStringLiteral("INSERT INTO fkb (djh, autodjh, dwid, yhzhid, jbrid, sys) VALUES "
                              "('FKD-2009-0305-00001', 'FKD-USER-1', ?, ?, ?, 0)"),
               {world.suppliers[0], world.cash, world.employees[0]});
    // The fee number the sheet proposed was taken meanwhile.
    conn->exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, hjje, yhzhid) VALUES "
                              "('QTSZ-2009-0305-00001', 'QTSZ-2009-0305-00001', 0, ?)"),
               {world.cash});
    Draft d = draft(receipt, {{world.goods[0], 1, 10, {}}}, 10);
    // feeDjh equal to feeAutodjh means the number is only a proposal, so save may replace it when
    // it is taken.
    d.feeDjh = d.feeAutodjh = QStringLiteral("QTSZ-2009-0305-00001");
    d.fees = {{QStringLiteral("运费"), kExpense, -1}};
    const Result r = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // The typed voucher holds number 1 in djh although its autodjh is different, so the drawn
    // number has to be free in djh too.
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM fkb WHERE sys=1")), QStringLiteral("FKD-2009-0305-00002"));
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM qtszb WHERE sys=1")), QStringLiteral("QTSZ-2009-0305-00002"));

    // A fee number the user chose and another document holds is refused.
    d.feeAutodjh = QStringLiteral("QTSZ-2009-0305-00009");
    // feeDjh now differs from feeAutodjh, which makes it the user's choice. It is refused, not
    // quietly replaced by the next free number.
    d.feeDjh = QStringLiteral("QTSZ-2009-0305-00001");
    d.djh = QStringLiteral("OTHER");
    EXPECT_EQ(save(*conn, receipt, d, 0, session).message, QStringLiteral("单据号重复，请更换！"));
}

TEST_F(ReceiptPosting, ClearingPaysTheRestInCashAndLocksTheReceipt)
{
    // Cash starts at 500, pays 60 with the receipt to reach 440, and pays the remaining 40 on
    // clearing to end at 400.
    conn->exec(QStringLiteral("UPDATE yhzhb SET yhye = 500 WHERE id=?"), {world.cash});
    base = ledger::baseline(*conn);
    Draft d = draft(receipt, {{world.goods[0], 10, 10, {}}}, 60);
    // The receipt is paid from cash as well, so both payments show on one balance.
    d.yhzhid = world.cash;
    const Result r = save(*conn, receipt, d, 0, session);
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(yhye(world.cash), 440);

    const Clearing c = clearingAmount(*conn, receipt, r.id, session);
    ASSERT_TRUE(c.ok()) << c.message.toStdString();
    EXPECT_DOUBLE_EQ(c.amount, 40);
    const Result done = clear(*conn, receipt, r.id, c.amount, world.employees[1], QStringLiteral("张三"), session);
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    EXPECT_DOUBLE_EQ(yhye(world.cash), 400);
    EXPECT_DOUBLE_EQ(qkje(world.suppliers[0]), 0);
    // The receipt itself is updated too: 60 + 40 paid and nothing open.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT sfje FROM cgb")), 100);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT qkje FROM cgb")), 0);
    // The clearing voucher is stored with sys 0, like one a user wrote. That is why it locks the
    // receipt afterwards, which the settlement voucher does not.
    db::Recordset v = conn->query(QStringLiteral("SELECT * FROM fkb WHERE sys=0"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(v.text(QStringLiteral("bz")), QStringLiteral("采购入库清帐"));
    EXPECT_EQ(v.text(QStringLiteral("djh")), QStringLiteral("FKD-2009-0305-00002"));
    // Dated 5 March, not 4 March like the receipt it clears.
    EXPECT_EQ(v.text(QStringLiteral("ywrq")), QStringLiteral("2009-03-05"));
    // The employee passed to clear, not the one on the receipt.
    EXPECT_EQ(v.integer(QStringLiteral("jbrid")), world.employees[1]);
    EXPECT_DOUBLE_EQ(v.number(QStringLiteral("fkje")), 40);
    db::Recordset l = conn->query(QStringLiteral("SELECT * FROM fkb_mx WHERE fkbid=?"), {v.integer(QStringLiteral("id"))});
    EXPECT_DOUBLE_EQ(l.number(QStringLiteral("hxje")), 40);
    // wfje is what was open before this voucher and yfje what had been paid before it: 40 + 60 =
    // 100.
    EXPECT_DOUBLE_EQ(l.number(QStringLiteral("wfje")), 40);
    EXPECT_DOUBLE_EQ(l.number(QStringLiteral("yfje")), 60);
    EXPECT_EQ(lockOf(*conn, receipt, r.id, session, true), LockReason::Payment);
    EXPECT_EQ(clearingAmount(*conn, receipt, r.id, session).message, QStringLiteral("本单欠款为零，无法清帐！"));
    expectLedger();
}

TEST_F(ReceiptPosting, ClearingIsRefusedWithoutEmployeeOrCashAccount)
{
    const Result r = save(*conn, receipt, draft(receipt, {{world.goods[0], 2, 10, {}}}), 0, session);
    ASSERT_TRUE(r.ok());
    const testworld::Balances before = testworld::balances(*conn);
    // A window that never had an employee chosen names 0.
    Result refused = clear(*conn, receipt, r.id, 20, 0, QStringLiteral("张三"), session);
    EXPECT_EQ(refused.message, QStringLiteral("请先选择经办人，再清帐！"));
    // The amount is what the user was shown. 19 no longer matches the 20 owed, so clearing stops
    // instead of paying a different sum.
    refused = clear(*conn, receipt, r.id, 19, world.employees[0], QStringLiteral("张三"), session);
    EXPECT_EQ(refused.message, QStringLiteral("本单欠款已经变化，请重新清帐！"));
    // The cash account is found by its name, so renaming it is enough to make clearing impossible
    // even though the row is still there.
    conn->exec(QStringLiteral("UPDATE yhzhb SET yhmc='保险柜' WHERE id=?"), {world.cash});
    EXPECT_EQ(clearingAmount(*conn, receipt, r.id, session).message, QStringLiteral("找不到现金账户，无法清帐！"));
    EXPECT_FALSE(clear(*conn, receipt, r.id, 20, world.employees[0], QStringLiteral("张三"), session).ok());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 0);
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty());
}

// The caller owns the transaction. The second save must undo only its own work: if it rolled back
// everything, the first receipt would be lost as well and there would be nothing left to commit.
TEST_F(ReceiptPosting, SavesInsideACallersTransactionAsSavepoints)
{
    conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
    const Result ok = save(*conn, receipt, draft(receipt, {{world.goods[0], 2, 10, {}}}, 5), 0, session);
    const Result bad = save(*conn, receipt, draft(receipt, {{123456, 2, 10, {}}}, 5), 0, session);
    conn->exec(QStringLiteral("COMMIT"));
    EXPECT_TRUE(ok.ok());
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM cgb")), 1);
    expectLedger();
}

} // namespace
