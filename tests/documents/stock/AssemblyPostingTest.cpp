/*
 * Posts stock assembly documents straight through save and remove and reads the effect back from
 * the database. Such a document takes one list of goods out of a warehouse and puts another list
 * in, so the tests follow quantities, warehouse stock, average prices and cash through adding,
 * editing, deleting and refusal. Each test opens its stock first, takes the ledger baseline next
 * and posts after that, so the baseline describes the state before the first document. An id of 0
 * passed to save adds a document; the id of a stored one edits it.
 */
#include "../core/PostingFixture.h"
#include <functional>

using namespace posting;

namespace {

class AssemblyPosting : public PostingFixture {
protected:
    // Held by reference, because the snapshot test compares the address of this very object with
    // the kind that loadSnapshot reports.
    const DocumentKind &assembly = kind(KindId::Assembly);

    // Supplies a valid header so that a test states just its two sides: the first list goes into
    // lines and leaves stock, the second goes into secondLines and enters it. djh and autodjh
    // start out equal; after the save the stored autodjh begins with SPCZ-, so the placeholder
    // does not survive.
    Draft assemblyDraft(std::initializer_list<DraftLine> consumed, std::initializer_list<DraftLine> produced)
    {
        Draft d;
        d.djh = QStringLiteral("PROPOSED");
        d.autodjh = QStringLiteral("PROPOSED");
        d.ywrq = QDate(2009, 3, 4);
        d.ckid = world.warehouses[0];
        d.jbrid = world.employees[0];
        d.zdr = QStringLiteral("管理员");
        d.lines = consumed;
        d.secondLines = produced;
        return d;
    }
};

TEST_F(AssemblyPosting, ConsumedLeaveAtNoPriceProducedEnterAtTheirAverage)
{
    const qint64 bottle = world.goods[0], giftSet = world.goods[1], wh = world.warehouses[0];
    openStock(bottle, wh, 10, 5);
    openStock(giftSet, wh, 2, 30);
    // The baseline has to follow the opening stock and precede the save. Taken earlier, it would
    // miss the stock that was just opened.
    base = ledger::baseline(*conn);
    const double cash = yhye(world.cash);
    const testworld::Balances before = testworld::balances(*conn);

    Draft d = assemblyDraft({{bottle, 6, 5, QStringLiteral(" 拆 ")}}, {{giftSet, 1, 33.333, {}}});
    // A draft carries an expense as a negative amount and an income as a positive one, while fjfy
    // stores the net cost: 12 − 2 = 10. Cash falls by the same 10.
    d.fees = {{QStringLiteral("包装费"), QStringLiteral("支出"), -12}, {QStringLiteral("废料"), QStringLiteral("收入"), 2}};
    const Result r = save(*conn, assembly, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    EXPECT_DOUBLE_EQ(dqsl(bottle), 4);
    EXPECT_DOUBLE_EQ(pjjj(bottle), 5);
    EXPECT_DOUBLE_EQ(kcsl(wh, bottle), 4);
    EXPECT_DOUBLE_EQ(dqsl(giftSet), 3);
    // The unrounded line amount 33.333 enters the average, not a shown one.
    EXPECT_DOUBLE_EQ(pjjj(giftSet), (30 * 2 + 33.333) / 3);
    EXPECT_DOUBLE_EQ(kcsl(wh, giftSet), 3);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT czqhjje FROM czb WHERE id=?"), {r.id}), 30);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT czhhjje FROM czb WHERE id=?"), {r.id}), 33.333);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fjfy FROM czb WHERE id=?"), {r.id}), 10);
    EXPECT_TRUE(text(QStringLiteral("SELECT autodjh FROM czb WHERE id=?"), {r.id}).startsWith(QStringLiteral("SPCZ-")));
    // The blanks around the remark must survive, so the text is compared with them and not
    // trimmed.
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM czqb_mx")), QStringLiteral(" 拆 "));
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM qtszb WHERE sys=1")), QStringLiteral("拆装附加费用"));
    EXPECT_DOUBLE_EQ(yhye(world.cash), cash - 10);
    expectLedger();

    const Result gone = remove(*conn, assembly, r.id, session);
    ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty())
        << before.differences(testworld::balances(*conn)).join(QLatin1Char(';')).toStdString();
    // Counts cannot be negative, so one sum of 0 proves that the header, both line tables and the
    // fee voucher are all empty.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM czb")) + num(QStringLiteral("SELECT COUNT(*) FROM czqb_mx"))
                  + num(QStringLiteral("SELECT COUNT(*) FROM czhb_mx")) + num(QStringLiteral("SELECT COUNT(*) FROM qtszb")),
              0);
    expectLedger();
}

// Saved unchanged, a goods both consumed and produced keeps its price; a
// delete gives the consumed quantity back before the produced one leaves at
// its own price (it once took the produced goods out first).
TEST_F(AssemblyPosting, SameGoodsOnBothSidesKeepsItsPriceUnchangedAndIsDeletedConsumedFirst)
{
    const qint64 x = world.goods[0], wh = world.warehouses[0];
    openStock(x, wh, 10, 5);
    base = ledger::baseline(*conn);
    // The consumed side is booked first: 6 remain at 5, then 4 enter at 10. With the produced side
    // first the average would be (50 + 40) / 14, about 6.43, instead of 7.
    const Result r = save(*conn, assembly, assemblyDraft({{x, 4, 5, {}}}, {{x, 4, 10, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(dqsl(x), 10);
    EXPECT_DOUBLE_EQ(pjjj(x), 7); // (5 × 6 + 40) / 10

    std::optional<Snapshot> stored = loadSnapshot(*conn, QStringLiteral("czb"), r.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, &assembly);
    ASSERT_EQ(stored->lines.size(), 1u);
    ASSERT_EQ(stored->secondLines.size(), 1u);
    Draft same = assemblyDraft({{x, 4, 5, {}}}, {{x, 4, 10, {}}});
    same.djh = stored->header.djh;
    // Undoing the stored version and booking it again by plain averaging would pass through 5.8
    // and end at (5.8 × 6 + 40) / 10 = 7.48. The price must stay at 7 instead.
    ASSERT_TRUE(save(*conn, assembly, same, r.id, session).ok());
    EXPECT_DOUBLE_EQ(pjjj(x), 7);
    EXPECT_DOUBLE_EQ(dqsl(x), 10);

    ASSERT_TRUE(remove(*conn, assembly, r.id, session).ok());
    EXPECT_DOUBLE_EQ(pjjj(x), 5.8); // (7 × 14 − 4 × 10) / 10
    EXPECT_DOUBLE_EQ(dqsl(x), 10);
    expectLedger();
}

// Stock at or below zero never divides the average or turns it negative.
TEST_F(AssemblyPosting, AveragePriceGuardsHoldAroundZeroStock)
{
    const qint64 a = world.goods[0], b = world.goods[1], c = world.goods[2], wh = world.warehouses[0];
    openStock(a, wh, 2, 4);
    openStock(b, wh, 0, 8);
    // Goods c gets a price but no stock, so any change to the 9 can come from this document alone.
    conn->exec(QStringLiteral("UPDATE spxxb SET pjjj=9 WHERE id=?"), {c});
    base = ledger::baseline(*conn);
    // a: 2 in stock, 5 consumed; b: produced into no stock at 10; c: produced 3
    // into -3 after a consumption of 3 in the same document.
    const Result r = save(*conn, assembly, assemblyDraft({{a, 5, 4, {}}, {c, 3, 9, {}}}, {{b, 5, 10, {}}, {c, 3, 2, {}}}),
                          0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(dqsl(a), -3);
    EXPECT_DOUBLE_EQ(pjjj(a), 4);
    EXPECT_DOUBLE_EQ(pjjj(b), 10); // nothing on hand before: the movement's own price
    EXPECT_DOUBLE_EQ(dqsl(c), 0);
    EXPECT_DOUBLE_EQ(pjjj(c), 9); // nothing on hand after: the price stays
    expectLedger();
    ASSERT_TRUE(remove(*conn, assembly, r.id, session).ok());
    EXPECT_DOUBLE_EQ(dqsl(a), 2);
    EXPECT_DOUBLE_EQ(dqsl(b), 0);
    // No quantity is left to spread a value over, so the test asks just for a price that is not
    // negative.
    EXPECT_GE(pjjj(b), 0);
    expectLedger();
}

TEST_F(AssemblyPosting, EditMovesStockFromTheStoredWarehouseToTheChosenOne)
{
    const qint64 a = world.goods[0], b = world.goods[1];
    const qint64 w0 = world.warehouses[0], w1 = world.warehouses[1];
    openStock(a, w0, 10, 5);
    openStock(a, w1, 10, 5);
    base = ledger::baseline(*conn);
    const Result r = save(*conn, assembly, assemblyDraft({{a, 2, 5, {}}}, {{b, 1, 10, {}}}), 0, session);
    ASSERT_TRUE(r.ok());
    Draft moved = assemblyDraft({{a, 2, 5, {}}}, {{b, 1, 10, {}}});
    // An edit must carry the number the document was stored under; the helper's placeholder is not
    // that number.
    moved.djh = text(QStringLiteral("SELECT djh FROM czb WHERE id=?"), {r.id});
    moved.ckid = w1;
    ASSERT_TRUE(save(*conn, assembly, moved, r.id, session).ok());
    // The old version returns its 2 to the first warehouse (8 + 2 = 10), and the new one takes 2
    // from the second (10 − 2 = 8).
    EXPECT_DOUBLE_EQ(kcsl(w0, a), 10);
    EXPECT_DOUBLE_EQ(kcsl(w1, a), 8);
    EXPECT_DOUBLE_EQ(kcsl(w0, b), 0);
    EXPECT_DOUBLE_EQ(kcsl(w1, b), 1);
    expectLedger();
}

// A refusal after the reversal of the stored version gives all of it back.
TEST_F(AssemblyPosting, RefusedSavesChangeNothing)
{
    const qint64 a = world.goods[0], b = world.goods[1];
    openStock(a, world.warehouses[0], 10, 5);
    base = ledger::baseline(*conn);
    const Result first = save(*conn, assembly, assemblyDraft({{a, 2, 5, {}}}, {{b, 1, 10, {}}}), 0, session);
    ASSERT_TRUE(first.ok());
    Draft other = assemblyDraft({{a, 1, 5, {}}}, {{b, 1, 10, {}}});
    // This number differs from autodjh and is kept as typed, which lets the cases below collide
    // with it.
    other.djh = QStringLiteral("SECOND");
    const Result second = save(*conn, assembly, other, 0, session);
    ASSERT_TRUE(second.ok());
    const testworld::Balances before = testworld::balances(*conn);

    // One way to spoil a good draft. An id of 0 tries it as an addition, another id as an edit of
    // that document; message is the beginning of the expected refusal.
    struct Case {
        const char *what;
        std::function<void(Draft &)> spoil;
        qint64 id;
        const char *message;
    };
    const Case cases[] = {
        {"number of another document on edit", [](Draft &d) { d.djh = QStringLiteral("SECOND"); }, first.id,
         "已存在该单据号,请更换！"},
        {"number taken on add", [](Draft &d) { d.djh = QStringLiteral("SECOND"); }, 0, "已存在该单据号,请更换!"},
        {"produced goods gone", [](Draft &d) { d.secondLines.push_back({999999, 1, 1, {}}); }, first.id, "操作有误！"},
        {"no produced line", [](Draft &d) { d.secondLines.clear(); }, first.id, "无拆装后明细，无法保存!"},
        {"no warehouse", [](Draft &d) { d.ckid = 0; }, 0, "请选择仓库"},
    };
    for (const Case &c : cases) {
        // The quantities 7 and 3 differ from those stored, and FIRST-EDIT is a free number. The
        // spoiled field is thus the reason for the refusal, and a half-applied save would show in
        // the balances.
        Draft d = assemblyDraft({{a, 7, 5, {}}}, {{b, 3, 10, {}}});
        d.djh = QStringLiteral("FIRST-EDIT");
        c.spoil(d);
        const Result r = save(*conn, assembly, d, c.id, session);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << c.what << ": " << r.message.toStdString();
        // The tolerance is 0.0 because a rollback restores the old figures themselves; even a
        // small rounding difference would mean they had been calculated again.
        EXPECT_TRUE(before.differences(testworld::balances(*conn), 0.0).isEmpty()) << c.what;
    }
    // One consumed line belongs to each of the two stored documents, so 2 means that no refused
    // save added or lost a line.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM czqb_mx")), 2);
    expectLedger();
}

} // namespace
