// Recycling of returnable articles through the posting module: article
// stock and its average price, partner debt, account, fees, settlement and
// clearing, for articles handed back to a supplier and taken back from a
// customer.
#include "PostingFixture.h"

using namespace posting;

namespace {

// Tests put opening stock in place with openArticle(), post through the two kinds below, and read
// stock and average price straight from hswpb. Handing back lowers an article's stock and taking
// back raises it. Both kinds store their documents in hsb, and the partner, account and fee side
// is checked alongside.
class RecyclingPosting : public PostingFixture {
protected:
    // Opening article stock q at price p, as the openings would post it.
    void openArticle(qint64 wpid, double q, double p)
    {
        // Both writes belong together: the opening row explains the stock that the update puts on
        // the article.
        conn->exec(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) VALUES (?,?,?)"), {wpid, q, p});
        // The quantity is added but the price is overwritten, not averaged, so call this once for
        // each article, before any document moves it.
        conn->exec(QStringLiteral("UPDATE hswpb SET kcsl = kcsl + ?, pjdj = ? WHERE id=?"), {q, p, wpid});
    }
    double stock(qint64 wpid) { return num(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {wpid}); }
    double price(qint64 wpid) { return num(QStringLiteral("SELECT pjdj FROM hswpb WHERE id=?"), {wpid}); }
    // sfje is the amount paid at once; by default the whole document stays open.
    Result saveNew(const DocumentKind &k, std::initializer_list<DraftLine> lines, double sfje = 0)
    {
        return save(*conn, k, draft(k, lines, sfje), 0, session);
    }

    const DocumentKind &handBack = kind(KindId::PurchaseRecycling);
    const DocumentKind &takeBack = kind(KindId::SalesRecycling);
};

// What differs between the two kinds when the same document is posted: signs, tables and texts.
struct RecyclingCase {
    const char *name;
    KindId kind;
    // -1 when articles go out, 1 when they come in.
    double stock;       // change of each article's stock per unit
    double partnerDebt; // of a save worth 150 with 100 paid at once
    // Balance of the first account after the 100 is paid, which starts from 0.
    double account;
    const char *voucherTable, *voucherText, *feeText, *lockText, *prefix;
};

// Joins the posting fixture with a parameter, so one test body runs for both kinds.
class RecyclingKinds : public RecyclingPosting, public ::testing::WithParamInterface<RecyclingCase> {};

TEST_P(RecyclingKinds, PostAndGiveBackEveryBalance)
{
    const RecyclingCase &c = GetParam();
    const DocumentKind &k = kind(c.kind);
    const qint64 a = world.articles[0], b = world.articles[1];
    openArticle(a, 100, 2);
    openArticle(b, 100, 3);
    // Taken after the openings, so the ledger check counts only what the documents move.
    base = ledger::baseline(*conn);
    const testworld::Balances before = testworld::balances(*conn);

    // 20 at 5 and 10 at 5 make 150, of which 100 is paid and 50 stays open.
    Draft d = draft(k, {{a, 20, 5, {}}, {b, 10, 5, {}}}, 100);
    d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -5}};
    const Result r = save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    // 20 units leave 80 when handed back and 120 when taken back.
    EXPECT_DOUBLE_EQ(stock(a), 100 + 20 * c.stock);
    EXPECT_DOUBLE_EQ(stock(b), 100 + 10 * c.stock);
    // -50 for both kinds: the open 50 counts against the usual direction of the partner's debt.
    EXPECT_DOUBLE_EQ(qkje(d.dwid), c.partnerDebt);
    EXPECT_DOUBLE_EQ(yhye(world.accounts[0]), c.account);
    // The fee goes through cash, while the settlement of 100 goes through the first account, so
    // the two can be checked apart.
    EXPECT_DOUBLE_EQ(yhye(world.cash), -5);
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM qtszb")), QString::fromUtf8(c.feeText));
    const QString vt = QString::fromUtf8(c.voucherTable);
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM %1 WHERE sys=1").arg(vt)), QString::fromUtf8(c.voucherText));
    // The settlement carries negated amounts and names the document by hsbid.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM %1").arg(vt)), -100);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT hxje FROM %1_mx WHERE hsbid=?").arg(vt), {r.id}), -100);
    // The settlement line carries the document's whole 150 in wfje next to the 100 settled in
    // hxje, both negated.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT wfje FROM %1_mx WHERE hsbid=?").arg(vt), {r.id}), -150);
    // The document keeps its open amount as a positive 50, while the partner's balance shows -50.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT qkje FROM hsb WHERE id=?"), {r.id}), 50);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fjfy FROM hsb WHERE id=?"), {r.id}), 5);
    EXPECT_EQ(num(QStringLiteral("SELECT djlx FROM hsb WHERE id=?"), {r.id}), k.djlx);
    EXPECT_TRUE(text(QStringLiteral("SELECT autodjh FROM hsb WHERE id=?"), {r.id}).startsWith(QString::fromUtf8(c.prefix)));
    // Recycling lines reuse the snapshot's spid for the article id.
    EXPECT_EQ(loadSnapshot(*conn, QStringLiteral("hsb"), r.id)->lines.at(0).spid, a);
    expectLedger();

    // Saving it unchanged moves nothing.
    const testworld::Balances saved = testworld::balances(*conn);
    Draft again = d;
    // The draft still holds its proposed number, so the stored one is copied in to make this an
    // unchanged save.
    again.djh = text(QStringLiteral("SELECT djh FROM hsb WHERE id=?"), {r.id});
    ASSERT_TRUE(save(*conn, k, again, r.id, session).ok());
    EXPECT_TRUE(saved.differences(testworld::balances(*conn), 1e-9).isEmpty());
    expectLedger();

    // A user's voucher naming it locks it.
    const VoucherRecipe &v = k.voucher;
    // sys=0 marks a voucher entered by a user. The document's own settlement has sys=1 and doesn't
    // lock it, as the unchanged save above shows.
    conn->exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, dwid, yhzhid, jbrid, sys) VALUES ('U', 'U', ?, ?, ?, 0)")
                   .arg(v.table),
               {d.dwid, world.cash, world.employees[0]});
    // Read before the next insert, which would replace it with the id of the line.
    const qint64 user = conn->lastInsertId();
    conn->exec(QStringLiteral("INSERT INTO %1 (%2, hsbid) VALUES (?, ?)").arg(v.lineTable, v.voucherKey), {user, r.id});
    EXPECT_EQ(remove(*conn, k, r.id, session).message, QString::fromUtf8(c.lockText));
    // The voucher has to go again, line first and then head, or the delete below would stay
    // locked.
    conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(v.lineTable, v.voucherKey), {user});
    conn->exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(v.table), {user});

    ASSERT_TRUE(remove(*conn, k, r.id, session).ok());
    // Compared with the state after the openings: stock, debt and accounts must all be back, the
    // fee included.
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty())
        << before.differences(testworld::balances(*conn), 1e-9).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM %1").arg(vt)), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM hsb_mx")), 0);
    expectLedger();
}

// Debt moves the same way for both kinds. Stock and account are mirrored: a hand-back brings 100
// in and uses fkb, a take-back pays 100 out and uses skb.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RecyclingKinds,
    ::testing::Values(RecyclingCase{"PurchaseRecycling", KindId::PurchaseRecycling, -1, -50, 100, "fkb",
                                    "采购回收现款结算", "采购回收附加费用", "此单已开始付款，无法删除！", "CGHS-"},
                      RecyclingCase{"SalesRecycling", KindId::SalesRecycling, 1, -50, -100, "skb",
                                    "销售回收现款结算", "销售回收附加费用", "此单已开始收款，无法删除！", "XSHS-"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecyclingPosting, HandingBackKeepsTheAveragePriceAndItsDeleteRestoresTheStock)
{
    const qint64 a = world.articles[0];
    openArticle(a, 5, 2);
    // Stock passing through exactly 0 leaves the price as it was, so the
    // delete brings back stock 5 at 2.
    const Result r = saveNew(handBack, {{a, 5, 9, {}}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(stock(a), 0);
    // The hand-back's own price of 9 has no effect on the average.
    EXPECT_DOUBLE_EQ(price(a), 2);
    ASSERT_TRUE(remove(*conn, handBack, r.id, session).ok());
    EXPECT_DOUBLE_EQ(stock(a), 5);
    EXPECT_DOUBLE_EQ(price(a), 2);
    // Two lines of one article each post on top of the other; stock may go negative.
    ASSERT_TRUE(saveNew(handBack, {{a, 2, 1, {}}, {a, 5, 1, {}}}).ok());
    // 5 - 2 - 5 = -2, with the price still at 2.
    EXPECT_DOUBLE_EQ(stock(a), -2);
    EXPECT_DOUBLE_EQ(price(a), 2);
    expectLedger();
}

// Opening stock and price, the quantity and price taken back, and what both must be afterwards.
struct AverageCase {
    const char *name;
    double stock, price, sl, dj;
    double stockAfter, priceAfter;
};

class TakingBackAverages : public RecyclingPosting, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(TakingBackAverages, AtTheStoredAmountAndBackExactly)
{
    const AverageCase &c = GetParam();
    const qint64 a = world.articles[0];
    // An opening stock of 0 or below is posted the same way, which gives the edge cases their
    // starting point.
    openArticle(a, c.stock, c.price);
    const Result r = saveNew(takeBack, {{a, c.sl, c.dj, {}}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(stock(a), c.stockAfter);
    EXPECT_NEAR(price(a), c.priceAfter, 1e-12);
    EXPECT_GE(price(a), 0);
    ASSERT_TRUE(remove(*conn, takeBack, r.id, session).ok());
    EXPECT_DOUBLE_EQ(stock(a), c.stock);
    // The old price is only required back where there was stock to carry it. From 0 or below, the
    // check is just that the price isn't negative.
    if (c.stock > 0) {
        EXPECT_NEAR(price(a), c.price, 1e-12);
    }
    EXPECT_GE(price(a), 0);
    expectLedger();
}

// With stock on hand the price is the weighted average: (10 * 2 + 5 * 3) / 15 = 35 / 15. From -2,
// taking back 6 at 2 gives 4 at the incoming price 2, where averaging in the negative stock would
// give (-2 + 12) / 4 = 2.5. Reaching exactly 0 keeps the old price.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakingBackAverages,
    ::testing::Values(AverageCase{"Averaged", 10, 2, 5, 3, 15, 35.0 / 15},
                      // the unrounded sl·dj, not a rounded display amount
                      AverageCase{"Unrounded", 3, 1, 3, 0.33333, 6, (3 + 0.99999) / 6},
                      AverageCase{"FromNothing", 0, 0, 4, 1.5, 4, 1.5},
                      AverageCase{"FromNegativeStock", -2, 1, 6, 2, 4, 2},
                      AverageCase{"ThroughZeroKeepsThePrice", -5, 2, 5, 3, 0, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecyclingPosting, ReversalNeverDividesByANegativeStock)
{
    const qint64 a = world.articles[0];
    const Result in = saveNew(takeBack, {{a, 5, 2, {}}});
    ASSERT_TRUE(saveNew(handBack, {{a, 8, 1, {}}}).ok());
    // 5 taken back and 8 handed back leave -3, so the stock being reversed has already gone out.
    EXPECT_DOUBLE_EQ(stock(a), -3);
    ASSERT_TRUE(remove(*conn, takeBack, in.id, session).ok());
    EXPECT_DOUBLE_EQ(stock(a), -8);
    // The delete takes the stock from -3 to -8 and the price keeps the 2 it had.
    EXPECT_DOUBLE_EQ(price(a), 2);
    expectLedger();
}

TEST_F(RecyclingPosting, BothKindsShareOneNumberSpace)
{
    // The take-back is saved first so that it gets number 1; the hand-back then goes on with 2
    // despite its other prefix.
    const Result s = saveNew(takeBack, {{world.articles[0], 1, 1, {}}});
    const Result p = saveNew(handBack, {{world.articles[0], 1, 1, {}}});
    const QString day = QStringLiteral("-%1-").arg(session.businessDate.toString(QStringLiteral("yyyy-MMdd")));
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM hsb WHERE id=?"), {s.id}), QStringLiteral("XSHS") + day + "00001");
    EXPECT_EQ(text(QStringLiteral("SELECT autodjh FROM hsb WHERE id=?"), {p.id}), QStringLiteral("CGHS") + day + "00002");
    Draft d = draft(handBack, {{world.articles[0], 1, 1, {}}});
    // The number belongs to a take-back, and a hand-back is still refused it.
    d.djh = text(QStringLiteral("SELECT djh FROM hsb WHERE id=?"), {s.id});
    EXPECT_EQ(save(*conn, handBack, d, 0, session).message, QStringLiteral("已存在该单据号,请更换!"));
    d = draft(handBack, {});
    EXPECT_EQ(save(*conn, handBack, d, 0, session).message, QStringLiteral("无回收明细，无法保存!"));
    d = draft(handBack, {{world.articles[0], 1, 1, {}}});
    // An account is required although nothing is paid at once. The message speaks of a paying
    // account here and of a receiving one for the other kind.
    d.yhzhid = 0;
    EXPECT_EQ(save(*conn, handBack, d, 0, session).message, QStringLiteral("请选择付款账户"));
    d = draft(takeBack, {{world.articles[0], 1, 1, {}}});
    d.yhzhid = 0;
    EXPECT_EQ(save(*conn, takeBack, d, 0, session).message, QStringLiteral("请选择收款账户"));
    // An article deleted meanwhile rolls the save back with a message.
    const testworld::Balances before = testworld::balances(*conn);
    // The first line and the payment of 1 are valid and only the second article doesn't exist. The
    // balances must show no trace of the valid part.
    d = draft(takeBack, {{world.articles[1], 1, 1, {}}, {987654, 1, 1, {}}}, 1);
    const Result gone = save(*conn, takeBack, d, 0, session);
    EXPECT_FALSE(gone.ok());
    EXPECT_TRUE(gone.message.contains(QStringLiteral("回收物品")));
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty());
    expectLedger();
}

TEST_F(RecyclingPosting, ClearingSettlesTheOpenAmountWithNegatedVouchers)
{
    // One test can take both kinds because their vouchers sit in different tables, so each sys=0
    // query below finds a single row.
    for (const DocumentKind *k : {&handBack, &takeBack}) {
        SCOPED_TRACE(k->caption.toStdString());
        // 10 at 6 is 60, less 40 paid leaves 20 to clear.
        Draft d = draft(*k, {{world.articles[0], 10, 6, {}}}, 40);
        const Result r = save(*conn, *k, d, 0, session);
        ASSERT_TRUE(r.ok());
        // Clearing moves cash rather than the first account. Both values are read after the save,
        // so the checks see the clearing alone.
        const double debt = qkje(d.dwid), cash = yhye(world.cash);
        const Clearing c = clearingAmount(*conn, *k, r.id, session);
        EXPECT_DOUBLE_EQ(c.amount, 20);
        ASSERT_TRUE(clear(*conn, *k, r.id, c.amount, world.employees[0], QStringLiteral("张三"), session).ok());
        // The partner's open credit is paid out instead: its debt rises back.
        EXPECT_DOUBLE_EQ(qkje(d.dwid), debt + 20);
        // The 20 comes in when articles were handed back to a supplier and goes out when they were
        // taken from a customer.
        EXPECT_DOUBLE_EQ(yhye(world.cash), cash + (k->side == Side::Purchase ? 20 : -20));
        // The document ends up fully paid: 40 at the save plus 20 from the clearing.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT sfje FROM hsb WHERE id=?"), {r.id}), 60);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT qkje FROM hsb WHERE id=?"), {r.id}), 0);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT fkje FROM %1 WHERE sys=0").arg(k->voucher.table)), -20);
        EXPECT_EQ(text(QStringLiteral("SELECT bz FROM %1 WHERE sys=0").arg(k->voucher.table)), k->voucher.clearingText);
        // The clearing voucher has sys=0, so it locks the document just as a user's own voucher
        // does.
        EXPECT_EQ(lockOf(*conn, *k, r.id, session, true), LockReason::Payment);
        // With nothing open any more, a second clearing is refused.
        EXPECT_EQ(clearingAmount(*conn, *k, r.id, session).message, QStringLiteral("本单欠款为零，无法清帐！"));
        expectLedger();
    }
}

} // namespace
