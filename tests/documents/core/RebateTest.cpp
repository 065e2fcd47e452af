// Rebates through the posting module: the rebatable quantity, the coverage
// marks a save writes and a reversal frees, the partner's rebate balance, the
// fee document, the question before a spent balance goes below zero, and
// the cash-out.

#include "PostingFixture.h"

#include "documents/core/Rebate.h"

using namespace posting;

namespace {

// Each test runs one path: bought() stores source documents, rebate() builds a draft in memory,
// saved() posts it, and the stored rows and partner balance are then read back by SQL. The
// connection, session and master data come from PostingFixture. expectLedger() closes most steps,
// so a test that gets its own numbers right but leaves a balance or mark inconsistent still fails.
class RebateTest : public PostingFixture {
protected:
    const RebateKind &purchase = rebateKind(RebateSide::Purchase);
    const RebateKind &sales = rebateKind(RebateSide::Sales);

    // A purchase document of supplier 0 on `day` with one line of goods g.
    qint64 bought(KindId id, const QDate &day, qint64 g, double sl, qint64 supplier = 0)
    {
        // The kind decides which way the quantity counts: sl is passed positive for returns as
        // well, and the rebatable quantity subtracts them.
        const DocumentKind &k = kind(id);
        Draft d = draft(k, {{g, sl, 2, {}}});
        // Rebate periods select by this document date, so it has to be set before the save.
        d.ywrq = day;
        // 0 keeps the partner the draft already has.
        if (supplier)
            d.dwid = supplier;
        const Result r = save(*conn, k, d, 0, session);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failed save the test goes on with whatever id the result holds.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Builds a draft without touching the database. The partner follows the kind: partnerType 1
    // takes the first supplier, otherwise the first customer. flje is left unset, and the save
    // then grants the full due total; tests that want another grant set it themselves.
    RebateDraft rebate(const RebateKind &k, std::initializer_list<RebateDraftLine> lines)
    {
        RebateDraft d;
        // A placeholder number: the stored autodjh of a new rebate begins with CGFL- or XSFL-
        // instead. A test that edits a rebate first copies the stored djh into its draft.
        d.djh = d.autodjh = QStringLiteral("PROPOSED");
        d.ywrq = QDate(2009, 3, 31);
        d.dwid = k.partnerType == 1 ? world.suppliers[0] : world.customers[0];
        d.jbrid = world.employees[0];
        d.zdr = QStringLiteral("管理员");
        d.lines = lines;
        return d;
    }

    // id 0 stores a new rebate, any other id edits that one. An edit keeps the id, unlike an edit
    // of a cash-out.
    qint64 saved(const RebateKind &k, const RebateDraft &d, qint64 id = 0)
    {
        const Result r = saveRebate(*conn, k, d, id, session);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Counts over the whole table, not one rebate, so marks left behind by an earlier step show up
    // too. The table name goes in through arg() because SQL can't bind an identifier.
    int marked(const QString &table)
    {
        return int(num(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE yfl=1").arg(table)));
    }

    // All of these days lie in March 2009, so day(1) to day(31) is the whole month.
    static QDate day(int d) { return QDate(2009, 3, d); }

    // The ledger rules and every rebate mark covered by a rebate.
    void expectLedger()
    {
        // The qualified name is needed: this method hides the base one, and an unqualified call
        // would recurse without end.
        PostingFixture::expectLedger();
        // Comparing the description with an empty string makes a failure print the broken marks
        // instead of a bare false.
        EXPECT_EQ(ledger::describe(ledger::checkRebateMarks(*conn)), QString());
    }
};

TEST_F(RebateTest, QuantityCountsUncoveredReceiptsLessReturnsWithinThePeriod)
{
    const qint64 g = world.goods[0];
    for (qint64 spid : {g, world.goods[1]})
        openStock(spid, world.warehouses[0], 100, 2);
    // In the period for supplier 0 and goods g: 10 on the 1st, 7 on the 15th, 3 returned on the
    // 20th and 5 on the 31st, so 10 + 7 - 3 + 5 = 19. The three receipts after these each differ
    // in one respect only: goods, supplier or date.
    bought(KindId::PurchaseReceipt, day(1), g, 10);
    bought(KindId::PurchaseReceipt, day(15), g, 7);
    bought(KindId::PurchaseReturn, day(20), g, 3);
    bought(KindId::PurchaseReceipt, day(31), g, 5);
    bought(KindId::PurchaseReceipt, day(15), world.goods[1], 50);                   // other goods
    bought(KindId::PurchaseReceipt, day(15), g, 40, world.suppliers[1]);            // other supplier
    bought(KindId::PurchaseReceipt, QDate(2009, 4, 1), g, 80);                      // the day after
    const qint64 s = world.suppliers[0];

    struct Case {
        QDate from, to;
        double expected;
    };
    // Both ends of a period are inclusive: the 2nd to the 30th loses the 10 and the 5 and leaves 7
    // - 3 = 4. A period holding only the return gives -3, not 0. A period whose end is before its
    // start gives 0. The open-ended one adds April's 80 to the 19.
    for (const Case &c : {Case{day(1), day(31), 19}, Case{day(2), day(30), 4}, Case{day(1), day(1), 10},
                          Case{day(31), day(31), 5}, Case{day(20), day(20), -3}, Case{day(31), day(1), 0},
                          Case{QDate(2009, 2, 1), QDate(2009, 2, 28), 0},
                          Case{day(1), QDate(9999, 12, 31), 99}}) // to the last day a date box takes
        EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, purchase, s, g, c.from, c.to), c.expected)
            << c.from.toString().toStdString() << " – " << c.to.toString().toStdString();

    // Covered lines no longer count, except for the rebate that covers them.
    const qint64 id = saved(purchase, rebate(purchase, {{g, day(1), day(15), 1, {}}}));
    // The rebate covers the 10 and the 7, which leaves the return and the last receipt: -3 + 5 =
    // 2.
    EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, purchase, s, g, day(1), day(31)), 2);
    // Passing the rebate's own id counts the lines it covers as free again: 10 + 7 = 17. An edit
    // depends on this, or it would find its own lines taken.
    EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, purchase, s, g, day(1), day(15), id), 17);
    // Own lines and still uncovered ones together: 17 + 2 = 19.
    EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, purchase, s, g, day(1), day(31), id), 19);
}

TEST_F(RebateTest, SaveCoversReceiptsAndReturnsAndGrantsTheBalance)
{
    const qint64 g = world.goods[0];
    openStock(g, world.warehouses[0], 100, 2);
    const qint64 receiptId = bought(KindId::PurchaseReceipt, day(1), g, 10);
    bought(KindId::PurchaseReturn, day(31), g, 4);
    // Dated the day before the period starts, so its line must stay unmarked.
    const qint64 outside = bought(KindId::PurchaseReceipt, QDate(2009, 2, 28), g, 9);
    base = ledger::baseline(*conn);

    // Quantity 10 - 4 = 6 at 1.5 gives a due total of 9.
    const qint64 id = saved(purchase, rebate(purchase, {{g, day(1), day(31), 1.5, QStringLiteral("季度")}}));
    // The return is marked along with the receipt. Left unmarked, it would be subtracted a second
    // time by the next rebate.
    EXPECT_EQ(marked(QStringLiteral("cgb_mx")), 2);
    EXPECT_EQ(num(QStringLiteral("SELECT yfl FROM cgb_mx WHERE cgbid=?"), {outside}), 0);
    // One link row for each covered line, which ties the marks to this rebate.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb_cgxs WHERE flbid=?"), {id}), 2);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {id}), 6);
    // hjje is the computed due total and flje the amount granted. They agree here because the
    // draft names no grant of its own; the edit further down separates them.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hjje FROM flb WHERE id=?"), {id}), 9);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT flje FROM flb WHERE id=?"), {id}), 9);
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), 9);
    EXPECT_TRUE(text(QStringLiteral("SELECT autodjh FROM flb WHERE id=?"), {id}).startsWith(QStringLiteral("CGFL-")));
    EXPECT_EQ(num(QStringLiteral("SELECT djlx FROM flb WHERE id=?"), {id}), 0);
    expectLedger();

    // The covered receipt is locked against change and delete.
    EXPECT_EQ(remove(*conn, receipt, receiptId, session).lock, LockReason::Rebate);

    // A granted rebate typed below the due total reaches the balance as typed.
    RebateDraft lower = rebate(purchase, {{g, day(1), day(31), 1.5, {}}});
    lower.djh = text(QStringLiteral("SELECT djh FROM flb WHERE id=?"), {id});
    lower.flje = 5;
    saved(purchase, lower, id);
    // The edit replaces the grant: 9 is taken back and 5 given, so the balance is 5 and not 14.
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), 5);
    // The due total still comes from the lines, 6 at 1.5, whatever was granted.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hjje FROM flb WHERE id=?"), {id}), 9);
    expectLedger();

    ASSERT_TRUE(removeRebate(*conn, id, session).ok());
    // Deleting frees both lines, so a later rebate can cover them.
    EXPECT_EQ(marked(QStringLiteral("cgb_mx")), 0);
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), 0);
    // No condition on the rebate: the link and line tables must be empty, with no orphan rows.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb_cgxs")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb_mx")), 0);
    expectLedger();
    // The same call was refused while the rebate existed, so the rebate alone was holding the
    // lock.
    EXPECT_TRUE(remove(*conn, receipt, receiptId, session).ok());
}

TEST_F(RebateTest, QuantityIsWhatTheSaveCoversNotThePreview)
{
    const qint64 g = world.goods[0];
    openStock(g, world.warehouses[0], 100, 2);
    bought(KindId::PurchaseReceipt, day(2), g, 10);
    // Reading the quantity reserves nothing; the draft saved below doesn't carry this number
    // either.
    const double preview = rebatableQuantity(*conn, purchase, world.suppliers[0], g, day(1), day(31));
    ASSERT_DOUBLE_EQ(preview, 10);
    // A receipt saved between the preview and the save is covered and counted.
    bought(KindId::PurchaseReceipt, day(3), g, 5);
    const qint64 id = saved(purchase, rebate(purchase, {{g, day(1), day(31), 2, {}}}));
    // The save counted 10 + 5 itself, which at 2 grants 30.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {id}), 15);
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), 30);

    // Reopening and saving unchanged keeps quantity, marks and balance.
    EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, purchase, world.suppliers[0], g, day(1), day(31), id), 15);
    RebateDraft same = rebate(purchase, {{g, day(1), day(31), 2, {}}});
    same.djh = text(QStringLiteral("SELECT djh FROM flb WHERE id=?"), {id});
    // The save has to count the rebate's own lines as free. Seen as already covered, they would
    // give quantity 0 and wipe out the balance of 30.
    EXPECT_EQ(saved(purchase, same, id), id);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {id}), 15);
    EXPECT_EQ(marked(QStringLiteral("cgb_mx")), 2);
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), 30);
    expectLedger();

    // A second rebate over the same period finds nothing left and is stored.
    const qint64 empty = saved(purchase, rebate(purchase, {{g, day(1), day(31), 2, {}}}));
    // All lines of the period belong to the first rebate, so this one has quantity 0 and no link
    // rows, yet it isn't refused.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {empty}), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb_cgxs WHERE flbid=?"), {empty}), 0);
    expectLedger();
}

TEST_F(RebateTest, ASpentBalanceFallsBelowZeroOnAnEditOrDelete)
{
    const qint64 g = world.goods[0];
    openStock(g, world.warehouses[0], 100, 2);
    bought(KindId::PurchaseReceipt, day(2), g, 50);
    const qint64 id = saved(purchase, rebate(purchase, {{g, day(1), day(31), 2, {}}}));
    // 50 at 2 grants 100, the amount the steps below spend from.
    ASSERT_DOUBLE_EQ(flje(world.suppliers[0]), 100);
    // A later receipt pays 60 with the rebate balance.
    Draft spend = draft(receipt, {{g, 40, 2, {}}}, 20, 60);
    // Dated after the rebate's period. Inside it, the edit below would cover these 40 as well and
    // change the due total.
    spend.ywrq = QDate(2009, 4, 2);
    ASSERT_TRUE(save(*conn, receipt, spend, 0, session).ok());
    ASSERT_DOUBLE_EQ(flje(world.suppliers[0]), 40);

    // Lowering the grant to 30 takes the balance to -30.
    RebateDraft lower = rebate(purchase, {{g, day(1), day(31), 2, {}}});
    lower.djh = text(QStringLiteral("SELECT djh FROM flb WHERE id=?"), {id});
    lower.flje = 30;
    saved(purchase, lower, id);
    // The balance of 40 loses the old grant of 100 and gains the new 30: 40 - 100 + 30 = -30.
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), -30);
    expectLedger();

    ASSERT_TRUE(removeRebate(*conn, id, session).ok());
    // Taking back the remaining 30 leaves -60, exactly what the later receipt spent.
    EXPECT_DOUBLE_EQ(flje(world.suppliers[0]), -60);
    EXPECT_EQ(marked(QStringLiteral("cgb_mx")), 0);
    expectLedger();
}

TEST_F(RebateTest, FeesBecomeAFeeDocumentThatTheReversalGivesBack)
{
    const qint64 g = world.goods[0];
    // Read before the save, so the checks below measure only what this rebate moves.
    const double cash = yhye(world.cash);
    // No receipt exists, so the rebate covers nothing and the fee is the only money involved.
    RebateDraft d = rebate(purchase, {{g, day(1), day(31), 2, {}}});
    // An expense is entered with a negative amount. It lowers the account by 12.5, while the
    // rebate's fjfy stores it as a positive 12.5.
    d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -12.5}};
    const qint64 id = saved(purchase, d);
    EXPECT_DOUBLE_EQ(yhye(world.cash), cash - 12.5);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fjfy FROM flb WHERE id=?"), {id}), 12.5);
    const QString autodjh = text(QStringLiteral("SELECT autodjh FROM flb WHERE id=?"), {id});
    // The fee document is found through the rebate's autodjh in dyautodjh, and sys=1 sets it apart
    // as one written by the module.
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM qtszb WHERE dyautodjh=? AND sys=1"), {autodjh}),
              QStringLiteral("采购返利附加费用"));
    expectLedger();
    ASSERT_TRUE(removeRebate(*conn, id, session).ok());
    EXPECT_DOUBLE_EQ(yhye(world.cash), cash);
    // The fee document goes with its rebate. Left behind, it would keep the 12.5 off the account.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    expectLedger();
}

TEST_F(RebateTest, BothKindsShareOneNumberSequenceAndOneNumberSpace)
{
    // Nothing was bought or sold, so both rebates are stored empty; only their numbers matter
    // here.
    const qint64 a = saved(purchase, rebate(purchase, {{world.goods[0], day(1), day(31), 1, {}}}));
    const qint64 b = saved(sales, rebate(sales, {{world.goods[0], day(1), day(31), 1, {}}}));
    const QString first = text(QStringLiteral("SELECT autodjh FROM flb WHERE id=?"), {a});
    const QString second = text(QStringLiteral("SELECT autodjh FROM flb WHERE id=?"), {b});
    EXPECT_TRUE(second.startsWith(QStringLiteral("XSFL-")));
    // The last five characters are the running number. It goes on from the purchase rebate to the
    // sales rebate although their prefixes differ.
    EXPECT_EQ(first.right(5).toInt() + 1, second.right(5).toInt());

    RebateDraft taken = rebate(sales, {{world.goods[0], day(1), day(31), 1, {}}});
    // The number belongs to a purchase rebate, and a sales rebate still can't take it.
    taken.djh = first;
    // The texts for a new rebate and for an edit differ only in the last character, an ASCII
    // exclamation mark here and a full-width one in the next check.
    EXPECT_EQ(saveRebate(*conn, sales, taken, 0, session).message, QStringLiteral("已存在该单据号,请更换!"));
    EXPECT_EQ(saveRebate(*conn, sales, taken, b, session).message, QStringLiteral("已存在该单据号,请更换！"));
    // The refused edit left the stored document as it was.
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM flb WHERE id=?"), {b}), second);
    // The stored line must survive as well as the head row.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb_mx WHERE flbid=?"), {b}), 1);
}

TEST_F(RebateTest, RefusalsWriteNothing)
{
    // Each case breaks one thing in an otherwise valid draft, so the message can only come from
    // that check. The name appears when a case fails.
    struct Case {
        const char *name;
        std::function<void(RebateDraft &)> change;
        QString message;
    };
    // NoNumber uses two blanks rather than an empty string, so a number of blanks counts as none.
    const std::vector<Case> cases{
        {"NoLines", [](RebateDraft &d) { d.lines.clear(); }, QStringLiteral("无返利明细，无法保存!")},
        {"NoNumber", [](RebateDraft &d) { d.djh = QStringLiteral("  "); }, QStringLiteral("单据号不能为空!")},
        {"NoEmployee", [](RebateDraft &d) { d.jbrid = 0; }, QStringLiteral("经办人不能为空！")},
        {"CustomerAsSupplier", [this](RebateDraft &d) { d.dwid = world.customers[0]; },
         QStringLiteral("无该供应商，请重新选择供应商！")},
        {"GoodsGone", [](RebateDraft &d) { d.lines[0].spid = 99999; }, QStringLiteral("商品信息有误，请检查！")},
    };
    for (const Case &c : cases) {
        // A fresh draft for every case, or the damage of one would carry over into the next.
        RebateDraft d = rebate(purchase, {{world.goods[0], day(1), day(31), 1, {}}});
        c.change(d);
        EXPECT_EQ(saveRebate(*conn, purchase, d, 0, session).message, c.message) << c.name;
    }
    // Counted after all the cases, so a row written by any one of them fails here.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb")), 0);

    // Works on a copy, which leaves the fixture's session writable. The draft saved with it is
    // valid, so the refusal comes from the session alone.
    Session closed = session;
    closed.writable = false;
    EXPECT_EQ(saveRebate(*conn, purchase, rebate(purchase, {{world.goods[0], day(1), day(31), 1, {}}}), 0, closed).lock,
              LockReason::ClosedPeriod);
}

TEST_F(RebateTest, SalesRebateCoversIssuesAndReturnsOfTheCustomer)
{
    const qint64 g = world.goods[0];
    openStock(g, world.warehouses[0], 100, 2);
    // ASSERT is allowed here because the lambda returns nothing. A failure leaves only the lambda,
    // and the test body goes on.
    const auto sold = [&](KindId id, int d, double sl, qint64 customer) {
        const DocumentKind &k = kind(id);
        Draft dr = draft(k, {{g, sl, 3, {}}});
        dr.ywrq = day(d);
        dr.dwid = customer;
        ASSERT_TRUE(save(*conn, k, dr, 0, session).ok());
    };
    sold(KindId::SalesIssue, 5, 20, world.customers[0]);
    sold(KindId::SalesReturn, 6, 2, world.customers[0]);
    sold(KindId::SalesIssue, 7, 30, world.customers[1]);
    // 20 issued less 2 returned is 18; the other customer's 30 stays out.
    EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, sales, world.customers[0], g, day(1), day(31)), 18);
    const qint64 id = saved(sales, rebate(sales, {{g, day(1), day(31), 0.5, {}}}));
    // Sales rebates mark lines in xsb_mx and leave cgb_mx alone.
    EXPECT_EQ(marked(QStringLiteral("xsb_mx")), 2);
    EXPECT_EQ(marked(QStringLiteral("cgb_mx")), 0);
    EXPECT_DOUBLE_EQ(flje(world.customers[0]), 9);
    expectLedger();

    // Moving the rebate to the other customer frees the first one's lines.
    RebateDraft moved = rebate(sales, {{g, day(1), day(31), 0.5, {}}});
    moved.djh = text(QStringLiteral("SELECT djh FROM flb WHERE id=?"), {id});
    moved.dwid = world.customers[1];
    saved(sales, moved, id);
    EXPECT_DOUBLE_EQ(flje(world.customers[0]), 0);
    // The edit counts afresh for the new partner: 30 at 0.5 is 15. The first customer's 9 is taken
    // back.
    EXPECT_DOUBLE_EQ(flje(world.customers[1]), 15);
    // Down from two marks to one: the first customer's issue and return are freed and the second
    // customer's issue is marked.
    EXPECT_EQ(marked(QStringLiteral("xsb_mx")), 1);
    expectLedger();
}

TEST_F(RebateTest, CashOutLowersTheBalanceAndAnEditIsANewRowKeepingItsNumber)
{
    const qint64 s = world.suppliers[0];
    // No receipt is needed to get a balance: the due total is 0, but a typed grant of 50 reaches
    // the balance as it is.
    saved(purchase, [&] {
        RebateDraft d = rebate(purchase, {{world.goods[0], day(1), day(31), 1, {}}});
        d.flje = 50;
        return d;
    }());
    CashOutDraft c;
    c.djh = c.autodjh = QStringLiteral("PROPOSED");
    c.ywrq = day(31);
    c.dwid = s;
    c.jbrid = world.employees[0];
    c.txje = 30;
    const double cash = yhye(world.cash);
    const Result first = saveCashOut(*conn, c, 0, session);
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_DOUBLE_EQ(flje(s), 20);
    // A cash-out lowers the rebate balance from 50 to 20 and leaves the cash account where it was.
    EXPECT_DOUBLE_EQ(yhye(world.cash), cash);
    EXPECT_TRUE(text(QStringLiteral("SELECT autodjh FROM fltxb WHERE id=?"), {first.id}).startsWith(QStringLiteral("FLTX-")));
    expectLedger();

    // 45 against the 50 given back: no question; 60 asks.
    c.djh = text(QStringLiteral("SELECT djh FROM fltxb WHERE id=?"), {first.id});
    // An edit is measured against the balance with its old amount given back: 20 + 30 = 50, which
    // covers 45 and leaves 5.
    c.txje = 45;
    int questions = 0;
    // Answers no to every question, so a save that asks one is declined, and the counter shows how
    // often that happened.
    const auto count = [&](const QString &q) {
        EXPECT_EQ(q, QStringLiteral("可返利金额小于本次提现金额，是否继续？"));
        ++questions;
        return false;
    };
    const QString number = text(QStringLiteral("SELECT autodjh FROM fltxb WHERE id=?"), {first.id});
    const Result edited = saveCashOut(*conn, c, first.id, session, count);
    ASSERT_TRUE(edited.ok());
    // The edit replaces the row, so the old id is dead and callers must go on with the returned
    // one. The autodjh carries over.
    EXPECT_NE(edited.id, first.id);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fltxb")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM fltxb WHERE id=?"), {edited.id}), number);
    EXPECT_DOUBLE_EQ(flje(s), 5);
    c.txje = 60;
    // Again with its own amount given back, 5 + 45 = 50 is less than 60, so this save asks.
    const Result declined = saveCashOut(*conn, c, edited.id, session, count);
    EXPECT_TRUE(declined.declined);
    // Still one in total: the edit to 45 asked nothing.
    EXPECT_EQ(questions, 1);
    EXPECT_DOUBLE_EQ(flje(s), 5);
    // A declined edit must leave the old row in place, although an accepted one replaces it.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT txje FROM fltxb WHERE id=?"), {edited.id}), 45);
    // The edit's first id is gone: an edit of it finds nothing.
    EXPECT_EQ(saveCashOut(*conn, c, first.id, session, count).lock, LockReason::Missing);
    expectLedger();

    Session closed = session;
    closed.writable = false;
    EXPECT_EQ(removeCashOut(*conn, edited.id, closed).lock, LockReason::ClosedPeriod);
    ASSERT_TRUE(removeCashOut(*conn, edited.id, session).ok());
    // Deleting gives back the 45 of the last accepted edit: 5 + 45 = 50.
    EXPECT_DOUBLE_EQ(flje(s), 50);
    EXPECT_EQ(removeCashOut(*conn, edited.id, session).lock, LockReason::Missing);
    expectLedger();
}

// A cash-out below nothing was refused ("提现金额不能小于0！"): it is taken as
// it stands, and −50 raises the partner's rebate balance by 50, asking
// nothing; its delete lowers it again. Nothing paid out moves nothing.
TEST_F(RebateTest, ACashOutBelowNothingRaisesTheBalanceAndOneOfNothingMovesNothing)
{
    const qint64 s = world.suppliers[0];
    // The balances run on from case to case, since nothing is deleted in between: 0 + 50 = 50,
    // then + 0.01 = 50.01, then unchanged.
    const struct {
        double txje;
        double balance;
    } cases[] = {{-50.0, 50}, {-0.01, 50.01}, {0.0, 50.01}};
    std::vector<qint64> ids;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.txje);
        CashOutDraft c;
        c.djh = c.autodjh = QStringLiteral("PROPOSED");
        c.ywrq = day(31);
        c.dwid = s;
        c.jbrid = world.employees[0];
        c.txje = k.txje;
        bool asked = false;
        // The callback would agree to go on, so the save succeeds either way and only the flag
        // reveals that a question came up.
        const Result r = saveCashOut(*conn, c, 0, session, [&asked](const QString &) { return asked = true; });
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_FALSE(asked);
        ids.push_back(r.id);
        EXPECT_DOUBLE_EQ(flje(s), k.balance);
        expectLedger();
    }
    ASSERT_TRUE(removeCashOut(*conn, ids.front(), session).ok());
    // Deleting the -50 takes its 50 back out: 50.01 - 50 = 0.01, the share of the second cash-out.
    EXPECT_DOUBLE_EQ(flje(s), 0.01);
    expectLedger();
}

// A save once covered, and counted, lines saved after its quantity was shown.
TEST_F(RebateTest, ASaveOfShownQuantitiesIsRefusedWhenTheirLinesChangedMeanwhile)
{
    const qint64 g = world.goods[0];
    openStock(g, world.warehouses[0], 100, 2);
    base = ledger::baseline(*conn);
    const qint64 s = world.suppliers[0];
    struct Case {
        const char *meanwhile;
        // Given the period's first day and the receipt the shown quantity counts.
        std::function<void(const QDate &first, qint64 shownReceipt)> change;
        // Whether the save must come back stale.
        bool refused;
    };
    // A change matters only if it alters the lines the shown quantity was counted from. The
    // receipt of January 2010 lies outside the period of every case, so that save goes through.
    const std::vector<Case> cases{
        {"nothing", [](const QDate &, qint64) {}, false},
        {"a receipt saved", [&](const QDate &first, qint64) { bought(KindId::PurchaseReceipt, first.addDays(19), g, 10); },
         true},
        {"a return saved", [&](const QDate &first, qint64) { bought(KindId::PurchaseReturn, first.addDays(20), g, 4); },
         true},
        {"the receipt deleted",
         [&](const QDate &, qint64 shown) { ASSERT_TRUE(remove(*conn, receipt, shown, session).ok()); }, true},
        {"a receipt after the period",
         [&](const QDate &, qint64) { bought(KindId::PurchaseReceipt, QDate(2010, 1, 5), g, 7); }, false},
    };
    int month = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // Every case gets a month of its own, from March on, so lines and rebates of earlier cases
        // never fall into its period. The last day is found by going to the next month's first day
        // and one back.
        const QDate first(2009, month++, 1), last = first.addMonths(1).addDays(-1);
        const qint64 shownReceipt = bought(KindId::PurchaseReceipt, first.addDays(1), g, 30);
        // Rebates of earlier cases stay stored, so the balance is compared with its value before
        // this case rather than with 0.
        const double granted = flje(s);
        const int documents = int(num(QStringLiteral("SELECT COUNT(*) FROM flb")));
        RebateDraft d = rebate(purchase, {{g, first, last, 2, {}}});
        // Must be read before the change below; these are the lines a user would have had on
        // screen.
        const Coverage lines = rebatableLines(*conn, purchase, s, g, first, last);
        // Carries the lines as well as their sum, so the save can compare what was counted and not
        // just the total.
        d.lines[0].shown = RebateShown{quantityOf(lines), lines};
        c.change(first, shownReceipt);
        const Result r = saveRebate(*conn, purchase, d, 0, session);
        EXPECT_EQ(r.stale, c.refused);
        if (c.refused) {
            // The message names the row, so the user can find the line that went out of date.
            EXPECT_TRUE(r.message.contains(QStringLiteral("第1行"))) << r.message.toStdString();
            EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb")), documents);
            EXPECT_DOUBLE_EQ(flje(s), granted);
            // What the window shows next is what the save then stores.
            const Coverage now = draftCoverage(*conn, purchase, s, d.lines).front();
            // With the refreshed lines the same draft is accepted. The shown 30 has become 40
            // after the receipt, 26 after the return and 0 after the deletion.
            d.lines[0].shown = RebateShown{quantityOf(now), now};
            ASSERT_TRUE(saveRebate(*conn, purchase, d, 0, session).ok());
        } else {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
        }
        // The rebate stored last has the highest id, whether it went in at once or on the second
        // try.
        const qint64 id = qint64(num(QStringLiteral("SELECT MAX(id) FROM flb")));
        const double flsl = num(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {id});
        EXPECT_DOUBLE_EQ(flsl, d.lines[0].shown->flsl);
        // At a rate of 2, an unchanged 30 adds 60 to the balance.
        EXPECT_DOUBLE_EQ(flje(s), granted + flsl * 2);
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM flb_cgxs WHERE flbid=?"), {id}),
                  double(d.lines[0].shown->lines.size()));
        expectLedger();
    }
}

TEST_F(RebateTest, AStoredRebatesLinesCoverWhatItsSaveCovered)
{
    const qint64 g = world.goods[0], h = world.goods[1];
    for (qint64 spid : {g, h})
        openStock(spid, world.warehouses[0], 100, 2);
    bought(KindId::PurchaseReceipt, day(2), g, 30);
    bought(KindId::PurchaseReceipt, day(3), h, 5);
    const qint64 id = saved(purchase, rebate(purchase, {{g, day(1), day(31), 2, {}}, {h, day(1), day(31), 1, {}}}));
    // Saved later, a receipt in the period is not what the stored lines cover.
    bought(KindId::PurchaseReceipt, day(4), g, 10);
    const std::optional<RebateSnapshot> doc = loadRebate(*conn, id);
    ASSERT_TRUE(doc);
    // One entry for each stored line, in line order, taken from what the save covered rather than
    // counted again from the period.
    const std::vector<Coverage> covered = storedCoverage(*conn, *doc);
    ASSERT_EQ(covered.size(), 2u);
    EXPECT_DOUBLE_EQ(quantityOf(covered[0]), 30);
    EXPECT_DOUBLE_EQ(quantityOf(covered[1]), 5);
    // Counting the period again for this rebate gives its own 30 plus the later 10. That is what a
    // new save would cover, not what is stored.
    EXPECT_DOUBLE_EQ(rebatableQuantity(*conn, purchase, world.suppliers[0], g, day(1), day(31), id), 40);
}

} // namespace
