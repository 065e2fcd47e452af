// The delivery's posting: a delivery alone moves only its fees; a
// confirmation posts generated issue, return, recycling document and
// receipt; a new confirmation and a delete give everything back exactly.

#include "PostingFixture.h"

#include "documents/sales/Delivery.h"

#include <gtest/gtest.h>

namespace
{

using delivery::Mode;

// Fixture shared by all tests here: stock and one recycled article are opened before each test,
// and the helpers take a delivery through its two steps, saved with add() and then confirmed with
// confirm() under the same id. Tests compare later balances with the snapshot in before, so a
// posting that is not fully given back shows up as a difference.
class DeliveryPosting : public PostingFixture
{
protected:
    void SetUp() override
    {
        // Runs first because the connection and the world ids used below come from the base
        // fixture.
        PostingFixture::SetUp();
        openStock(world.goods[0], world.warehouses[0], 100, 8);
        openStock(world.goods[1], world.warehouses[0], 50, 4);
        // The bottles start at 10 pieces at 2. Taking back 5 at 1 gives an average of (10 × 2 + 5
        // × 1) / 15 = 25 / 15, which later tests expect. The next insert records the same 10 at 2
        // in qckcb_wp; change both together.
        conn->exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, kcsl, pjdj) VALUES ('WP0001', '啤酒瓶', 10, 2)"));
        bottle = conn->lastInsertId();
        conn->exec(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) VALUES (?, 10, 2)"), {bottle});
        // Baseline and snapshot are taken after the last opening row. Taken earlier, they would
        // count the opening stock as a movement made by the test.
        base = ledger::baseline(*conn);
        before = testworld::balances(*conn);
    }

    // A delivery as it goes out, with nothing kept yet: 10 × 12 + 5 × 6 = 150. The zero in each
    // goods line is the kept quantity that confirmation() fills in, so confirming this draft as it
    // stands means that the customer kept nothing.
    delivery::Draft sent()
    {
        delivery::Draft d;
        d.djh = d.autodjh = QStringLiteral("XSSH-PROPOSED");
        d.ywrq = QDate(2009, 3, 4);
        d.dwid = world.customers[0];
        d.ckid = world.warehouses[0];
        d.jbrid = world.employees[0];
        d.yhzhid = world.accounts[0];
        d.zdr = QStringLiteral("管理员");
        d.goods = {{world.goods[0], 10, 0, 12, QStringLiteral("一")}, {world.goods[1], 5, 0, 6, {}}};
        return d;
    }

    // Kept 8 and 5, returned 2 of goods 1 at 6, 5 bottles taken back at 1.
    delivery::Draft confirmation(double received)
    {
        delivery::Draft d = sent();
        d.goods[0].shsl = 8;
        d.goods[1].shsl = 5;
        d.returns = {{world.goods[1], 2, 6, {}}};
        d.articles = {{bottle, 5, 1, {}}};
        // The goods kept come to 96 + 30 = 126, less 6 gives 120. Returns of 12 and bottles of 5
        // leave 103 to pay, so the customer owes 103 less the amount received.
        d.yhhje = 8 * 12 + 5 * 6 - 6; // a discount of 6
        d.sfje = received;
        return d;
    }

    // Checks with EXPECT because gtest's ASSERT macros need a function returning void, and this
    // one hands back the new id. The 0 passed as id goes with Mode::Add; a confirmation or an edit
    // passes the id of the saved delivery.
    qint64 add(const delivery::Draft &d)
    {
        const posting::Result r = delivery::save(*conn, Mode::Add, d, 0, session);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }
    // Can be called repeatedly for the same delivery: a later confirmation replaces the earlier
    // one. A failed ASSERT leaves this helper only, and the calling test continues.
    void confirm(qint64 id, const delivery::Draft &d)
    {
        const posting::Result r = delivery::save(*conn, Mode::Confirm, d, id, session);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
    }
    double count(const QString &sql, const QVariantList &params = {}) { return num(sql, params); }

    qint64 bottle = 0;
    // Balances with only the opening stock in place; a deleted delivery has to lead back to them.
    testworld::Balances before;
};

TEST_F(DeliveryPosting, DeliveryAloneMovesOnlyItsFees)
{
    delivery::Draft d = sent();
    // Fee amounts carry their sign: −30 paid out and 5 taken in lower the cash by 25, while the
    // delivery's fjfy holds the same net cost as a positive 25.
    d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -30}, {QStringLiteral("返还"), QStringLiteral("收入"), 5}};
    const double cash = yhye(world.cash);
    const qint64 id = add(d);
    // The proposed number is replaced on saving. The new one takes its date from the session's
    // business date, not from the draft's ywrq of 2009-03-04.
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM xsshckb WHERE id=?"), {id}),
              QStringLiteral("XSSH-%1-00001").arg(session.businessDate.toString(QStringLiteral("yyyy-MMdd"))));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fhje FROM xsshckb WHERE id=?"), {id}), 150);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fjfy FROM xsshckb WHERE id=?"), {id}), 25);
    EXPECT_DOUBLE_EQ(yhye(world.cash), cash - 25);
    // No issue exists before the confirmation, so the stock stays at 100 although 10 pieces are
    // out with the customer.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 100);
    expectLedger();

    // Saving it unchanged moves nothing; deleting gives the fees back.
    ASSERT_TRUE(delivery::save(*conn, Mode::Edit, d, id, session).ok());
    EXPECT_DOUBLE_EQ(yhye(world.cash), cash - 25);
    // Both fees share one row in qtszb, and saving again must not leave a second one behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 1);
    ASSERT_TRUE(delivery::remove(*conn, id, session).ok());
    EXPECT_TRUE(before.differences(testworld::balances(*conn)).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    expectLedger();
}

TEST_F(DeliveryPosting, ConfirmationPostsTheGeneratedDocuments)
{
    const qint64 id = add(sent());
    confirm(id, confirmation(50));
    const qint64 customer = world.customers[0];
    // Kept 8 and 5 leave, 2 come back; 5 bottles come in at 1.
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 92);
    // 50 − 5 kept + 2 returned = 47. The returned goods are a separate line on top of the 5 kept,
    // not part of them.
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], world.goods[1]), 47);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {bottle}), 15);
    EXPECT_NEAR(num(QStringLiteral("SELECT pjdj FROM hswpb WHERE id=?"), {bottle}), 25.0 / 15, 1e-9);
    // Owed: 120 after discount − 12 returned − 5 articles − 50 received.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT qkje FROM xsshckb WHERE id=?"), {id}), 53);
    EXPECT_DOUBLE_EQ(qkje(customer), 53);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 50);

    const delivery::Generated g = delivery::generatedOf(*conn, id);
    // Stops the test here if an id is 0, since the queries below look the documents up by these
    // ids.
    ASSERT_TRUE(g.issue && g.salesReturn && g.recycling);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE sys=1 AND dyshbid=?"), {id}), 2);
    // The issue counts as settled by 67: 50 in money plus 12 for the returns and 5 for the
    // bottles. The receipt's lines mirror this as 67 − 12 − 5 = 50, which equals its fkje.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT sfje FROM xsb WHERE id=?"), {g.issue}), 67);
    // Every generated document has its own number; the delivery's fee
    // lookup finds only the delivery.
    EXPECT_TRUE(text(QStringLiteral("SELECT autodjh FROM xsb WHERE id=?"), {g.issue}).startsWith(QStringLiteral("XSCK-")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb WHERE sys=1")), 1);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM skb")), 50);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM skb_mx WHERE xsbid=?"), {g.issue}), 67);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM skb_mx WHERE xsbid=?"), {g.salesReturn}), -12);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM skb_mx WHERE hsbid=?"), {g.recycling}), -5);
    // The receipt's lines once carried the open amounts as wfje: they write
    // off only, and leave what was paid and open before them at 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb_mx WHERE yfje <> 0 OR wfje <> 0")), 0);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT zjsj FROM spxxb_jg WHERE spid=?"), {world.goods[0]}), 12);
    expectLedger();

    // A second confirmation replaces the first: only what it says holds.
    delivery::Draft again = confirmation(0);
    again.goods[0].shsl = 10;
    again.returns.clear();
    again.yhhje = 150;
    confirm(id, again);
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 90);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], world.goods[1]), 45);
    EXPECT_DOUBLE_EQ(qkje(customer), 145);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 0);
    // One row instead of two: the first confirmation's return has to disappear when the new one
    // has none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE dyshbid=?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hsb WHERE dyshbid=?"), {id}), 1);
    expectLedger();

    ASSERT_TRUE(delivery::remove(*conn, id, session).ok());
    // The tolerance is needed because the bottles' average went through 25 / 15, which a double
    // cannot hold exactly. Comparing with an empty list makes a failure print the balances that
    // differ.
    EXPECT_EQ(before.differences(testworld::balances(*conn), 1e-6), QStringList());
    EXPECT_NEAR(num(QStringLiteral("SELECT pjdj FROM hswpb WHERE id=?"), {bottle}), 2, 1e-9);
    // Balances alone would not reveal leftover rows, so the heads and lines of each document are
    // counted as well.
    for (const char *t : {"xsb", "xsb_mx", "hsb", "hsb_mx", "skb", "skb_mx", "xsshckb", "xsshckb_mx"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    expectLedger();
}

// The generated documents are read and posted by their own kinds' rows:
// each is an ordinary issue, return or recycling document that its own
// list cannot change or delete while the delivery owns it.
TEST_F(DeliveryPosting, GeneratedDocumentsAreOrdinaryDocumentsOfTheirKinds)
{
    const qint64 id = add(sent());
    confirm(id, confirmation(30));
    const delivery::Generated g = delivery::generatedOf(*conn, id);
    const testworld::Balances confirmed = testworld::balances(*conn);
    // Each generated document is paired with its table and the kind it must be read back as. Issue
    // and return share xsb, so the table alone does not tell them apart.
    const struct {
        const char *table;
        qint64 doc;
        posting::KindId kind;
    } generated[] = {{"xsb", g.issue, posting::KindId::SalesIssue},
                     {"xsb", g.salesReturn, posting::KindId::SalesReturn},
                     {"hsb", g.recycling, posting::KindId::SalesRecycling}};
    for (const auto &c : generated) {
        const std::optional<posting::Snapshot> doc = posting::loadSnapshot(*conn, QLatin1String(c.table), c.doc);
        // Both parts are checked before the next line follows doc->kind: the snapshot may be
        // empty, and its kind may be null.
        ASSERT_TRUE(doc && doc->kind) << c.table;
        EXPECT_EQ(doc->kind->id, c.kind) << c.table;
        // Removal through the document's own kind must be refused with the lock reason Generated.
        // The comparison after the loop shows that the three refusals moved nothing.
        const posting::Result r = posting::remove(*conn, posting::kind(c.kind), c.doc, session);
        EXPECT_EQ(r.lock, posting::LockReason::Generated) << c.table;
    }
    EXPECT_EQ(confirmed.differences(testworld::balances(*conn)), QStringList());
    // The recycling document took its articles in as a sales recycling
    // document saved on its own would: 5 at 1 onto 10 at 2.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {bottle}), 15);
    EXPECT_NEAR(num(QStringLiteral("SELECT pjdj FROM hswpb WHERE id=?"), {bottle}), 25.0 / 15, 1e-9);
    expectLedger();
}

// A receipt is written even when no money came in, because it carries the write-off: 17 on the
// issue against −12 for the return and −5 for the bottles, which adds up to a fkje of 0.
TEST_F(DeliveryPosting, NothingReceivedStillWritesOffReturnsAndArticles)
{
    const qint64 id = add(sent());
    confirm(id, confirmation(0));
    const delivery::Generated g = delivery::generatedOf(*conn, id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 1);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM skb")), 0);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM skb_mx WHERE xsbid=?"), {g.issue}), 17);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), 0);
    expectLedger();
}

TEST_F(DeliveryPosting, AllKeptZeroDeliveryIsConfirmedAndOpensOnlyForConfirmation)
{
    const qint64 id = add(sent());
    delivery::Draft none = sent();
    confirm(id, none);
    EXPECT_TRUE(delivery::confirmed(*conn, id));
    // The issue lists every delivered goods with nothing kept, and each of
    // its lines sets the latest sale price.
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(spid || ':' || sl, ' ') FROM (SELECT spid, sl FROM xsb_mx "
                                  "WHERE xsbid = (SELECT id FROM xsb WHERE dyshbid=?) ORDER BY id)"),
                   {id}),
              QStringLiteral("%1:0.0 %2:0.0").arg(world.goods[0]).arg(world.goods[1]));
    // Prices are set even though nothing was kept: 12 and 6 come from the delivery's lines. The
    // expected text relies on the first goods having the smaller id.
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(spid || ':' || zjsj, ' ') FROM (SELECT spid, zjsj FROM spxxb_jg "
                                  "WHERE zjsj IS NOT NULL ORDER BY spid)")),
              QStringLiteral("%1:12.0 %2:6.0").arg(world.goods[0]).arg(world.goods[1]));
    delivery::Draft moved = sent();
    moved.dwid = world.customers[1];
    // After the confirmation, Mode::Edit is refused, whereas Mode::Confirm stays open, as the
    // repeated confirmations in other tests show. The issue must still name the first customer.
    const posting::Result r = delivery::save(*conn, Mode::Edit, moved, id, session);
    EXPECT_EQ(r.message, QStringLiteral("此单已开始收货，无法再修改送货数据！"));
    EXPECT_EQ(num(QStringLiteral("SELECT dwid FROM xsb WHERE dyshbid=?"), {id}), world.customers[0]);
    ASSERT_TRUE(delivery::remove(*conn, id, session).ok());
    EXPECT_EQ(before.differences(testworld::balances(*conn)), QStringList());
    expectLedger();
}

TEST_F(DeliveryPosting, RefusalsChangeNothing)
{
    const qint64 id = add(sent());
    const testworld::Balances saved = testworld::balances(*conn);
    // Each case breaks one thing in an otherwise valid confirmation, so the message can only come
    // from that change. The id 999 stands for a master record that does not exist.
    struct Case {
        const char *what;
        std::function<void(delivery::Draft &)> change;
        QString message;
    } cases[] = {
        {"article gone", [](delivery::Draft &d) { d.articles = {{999, 1, 1, {}}}; },
         QStringLiteral("回收物品信息有误，请检查！")},
        {"goods gone", [](delivery::Draft &d) { d.returns = {{999, 1, 1, {}}}; },
         QStringLiteral("商品信息有误，请检查！")},
        {"no lines", [](delivery::Draft &d) { d.goods.clear(); }, QStringLiteral("无送货明细，无法保存!")},
    };
    for (const Case &c : cases) {
        delivery::Draft d = confirmation(10);
        c.change(d);
        EXPECT_EQ(delivery::save(*conn, Mode::Confirm, d, id, session).message, c.message) << c.what;
    }
    // Checked once after the three refusals: they must leave neither a moved balance nor a
    // delivery marked as confirmed.
    EXPECT_TRUE(saved.differences(testworld::balances(*conn)).isEmpty());
    EXPECT_FALSE(delivery::confirmed(*conn, id));

    // A second delivery under a number another one holds.
    delivery::Draft other = sent();
    // The number is read back from the saved row because saving may store another one than the
    // draft proposed.
    other.djh = text(QStringLiteral("SELECT djh FROM xsshckb WHERE id=?"), {id});
    EXPECT_EQ(delivery::save(*conn, Mode::Add, other, 0, session).message, QStringLiteral("已存在该单据号,请更换!"));
}

// Kept quantities above what went out (11 of 10) or below nothing (−2) were
// refused: the issue takes each as its quantity, as a sales issue's line
// takes any quantity, and the stock moves by it.
TEST_F(DeliveryPosting, AKeptQuantityAboveWhatWentOutOrBelowNothingIsTheIssuesQuantity)
{
    // Keeping 11 leaves 100 − 11 = 89 in stock, and keeping −2 raises it to 102. Each pass deletes
    // its delivery at the end, so the next one starts from the opening balances again.
    for (const double kept : {11.0, -2.0}) {
        SCOPED_TRACE(kept);
        const qint64 id = add(sent());
        delivery::Draft d = confirmation(10);
        d.goods[0].shsl = kept;
        // Follows the kept quantity without a discount: 11 × 12 + 30 = 162, or −2 × 12 + 30 = 6.
        d.yhhje = kept * 12 + 5 * 6;
        confirm(id, d);
        const delivery::Generated g = delivery::generatedOf(*conn, id);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT sl FROM xsb_mx WHERE xsbid=? AND spid=?"), {g.issue, world.goods[0]}),
                         kept);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT shsl FROM xsshckb_mx WHERE xsshckbid=? AND spid=?"),
                             {id, world.goods[0]}),
                         kept);
        EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 100 - kept);
        EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], world.goods[0]), 100 - kept);
        expectLedger();
        // Confirmed again unchanged it moves nothing; deleted it gives all back.
        const testworld::Balances confirmed = testworld::balances(*conn);
        confirm(id, d);
        EXPECT_EQ(confirmed.differences(testworld::balances(*conn)), QStringList());
        ASSERT_TRUE(delivery::remove(*conn, id, session).ok());
        EXPECT_EQ(before.differences(testworld::balances(*conn), 1e-6), QStringList());
        expectLedger();
    }
}

// A rebate flag on a single line of the generated return is enough to block both deleting the
// delivery and confirming it again, each with its own message. The flag is set directly in the
// table, before the snapshot, so that the comparison covers the refused calls only.
TEST_F(DeliveryPosting, RebatedReturnLineLocksTheDelivery)
{
    const qint64 id = add(sent());
    confirm(id, confirmation(20));
    const qint64 ret = delivery::generatedOf(*conn, id).salesReturn;
    conn->exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE xsbid=?"), {ret});
    const testworld::Balances saved = testworld::balances(*conn);
    EXPECT_EQ(delivery::remove(*conn, id, session).message, QStringLiteral("此单已返利，无法删除！"));
    EXPECT_EQ(delivery::save(*conn, Mode::Confirm, confirmation(0), id, session).message,
              QStringLiteral("出库单已返利，无法再修改！"));
    EXPECT_TRUE(saved.differences(testworld::balances(*conn)).isEmpty());
}

// The receipt that a confirmation generates does not lock the delivery, since other tests delete
// it afterwards. One entered separately does: here 10 is paid on the 103 left open by a
// confirmation with nothing received.
TEST_F(DeliveryPosting, UserReceiptOnAGeneratedDocumentLocksTheDelivery)
{
    const qint64 id = add(sent());
    confirm(id, confirmation(0));
    const posting::VoucherKind &rk = posting::voucherKind(posting::VoucherSide::Receipt);
    const posting::VoucherDraft v =
        testworld::allocatedVoucher(*conn, rk, world.customers[0], 10, world.accounts[0], world.employees[0],
                                    QDate(2009, 3, 5), session.amountDecimals);
    ASSERT_TRUE(posting::saveVoucher(*conn, rk, v, 0, session).ok());
    EXPECT_EQ(delivery::remove(*conn, id, session).message, QStringLiteral("此单已开始付款，无法删除！"));
    EXPECT_EQ(delivery::lockText(*conn, id, session, true), QStringLiteral("此单已开始收款，无法修改！"));
    expectLedger();
}

// A delivery without articles must save even when the article table is empty; a failed save would
// show in add() and as an id of 0.
TEST_F(DeliveryPosting, NoArticlesInMasterDataDoesNotStopADelivery)
{
    conn->exec(QStringLiteral("DELETE FROM hswpb"));
    EXPECT_NE(add(sent()), 0);
}

} // namespace
