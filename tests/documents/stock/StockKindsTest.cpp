// The stock documents through the posting module: transfers, loss and
// surplus of goods and of returnable articles, borrowing and lending.
#include "PostingFixture.h"
#include "PropertyRun.h"

using namespace posting;

namespace {

// One save of goods 0: 4 and goods 1: 2 (at 5 and 10 where lines carry a
// price), with 5 of fees, from warehouse 0 (into warehouse 1 for a
// transfer), and what it moves per unit.
struct StockCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique and made of letters, digits or underscores.
    const char *name;
    KindId kind;
    const char *table;
    // Type code expected in the stored header. It tells kinds apart within one table: in bsbyb 0
    // is a loss and 1 a surplus, for goods and articles alike.
    int djlx;
    // This and the next three are signed factors per unit on a line, not quantities: with -1, a
    // line of 4 takes the opening 50 down to 46.
    double source;      // warehouse 0 stock
    double destination; // warehouse 1 stock
    // In every case this equals source plus destination, so a transfer has -1 + 1 = 0.
    double total;       // spxxb.dqsl
    double article;     // hswpb.kcsl
    // Sum of quantity times price, 4*5 + 2*10 = 40, for the kinds whose lines carry a price, and 0
    // for the others.
    double hjje;
    const char *feeText;
};

class StockKinds : public PostingFixture, public ::testing::WithParamInterface<StockCase> {};

// Takes one document through its whole life: saved new, read back, saved again unchanged, deleted.
// Each stage is compared with balances taken earlier, so a kind that reverses differently from how
// it posts fails here.
TEST_P(StockKinds, PostEditUnchangedAndGiveBack)
{
    const StockCase &c = GetParam();
    const DocumentKind &k = kind(c.kind);
    const qint64 a = world.goods[0], b = world.goods[1];
    openStock(a, world.warehouses[0], 50, 2);
    openStock(b, world.warehouses[0], 50, 3);
    // Taken after the opening stock, which no document accounts for; the ledger check then has it
    // in its starting point.
    base = ledger::baseline(*conn);
    const testworld::Balances before = testworld::balances(*conn);

    const bool articles = k.stock == StockEffect::Articles;
    // Article kinds put articles on the lines, yet the goods a and b are still checked below:
    // their factors are 0, so both must stay at 50.
    const qint64 x = articles ? world.articles[0] : a, y = articles ? world.articles[1] : b;
    Draft d = draft(k, {{x, 4, 5, QStringLiteral("行")}, {y, 2, 10, {}}});
    // Set for every kind, though just the transfer has a destination factor. For the others
    // warehouse 1 must stay empty in spite of it.
    d.shckid = world.warehouses[1];
    // An expense is entered negative: cash falls to -5, while the document's header shows the fees
    // as a positive 5.
    d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -5}};
    // Id 0 saves a new document; the later save passes r.id to edit this one.
    const Result r = save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], a), 50 + 4 * c.source);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], b), 50 + 2 * c.source);
    // Warehouse 1 had no opening stock, so there is no 50 to add here.
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[1], a), 4 * c.destination);
    EXPECT_DOUBLE_EQ(dqsl(a), 50 + 4 * c.total);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {world.articles[0]}), 4 * c.article);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {world.articles[1]}), 2 * c.article);
    // No price moves: a surplus enters at no price, a loss leaves it.
    EXPECT_DOUBLE_EQ(pjjj(a), 2);
    // The line prices 5 and 10 differ from the opening 2 and 3 on purpose: averaging a borrowing
    // of goods 0 in would give (50*2 + 4*5) / 54, about 2.22, and fail.
    EXPECT_DOUBLE_EQ(pjjj(b), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT bz FROM qtszb")), QString::fromUtf8(c.feeText));
    EXPECT_DOUBLE_EQ(yhye(world.cash), -5);

    Snapshot s = *loadSnapshot(*conn, QString::fromUtf8(c.table), r.id);
    // The load is given a table and an id but no kind, so the kind has to be worked out from what
    // is stored; in bsbyb djlx 0 alone would fit both a goods and an article loss.
    EXPECT_EQ(s.kind->id, k.id);
    EXPECT_EQ(s.header.djlx, c.djlx);
    EXPECT_TRUE(s.header.autodjh.startsWith(k.prefix)) << s.header.autodjh.toStdString();
    EXPECT_DOUBLE_EQ(s.header.fjfy, 5);
    EXPECT_DOUBLE_EQ(s.header.hjje, c.hjje);
    // Stops the test here on a wrong count, since the next checks index into the lines.
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].spid, x);
    EXPECT_EQ(s.lines[0].bz, QStringLiteral("行"));
    expectLedger();

    // Saved again unchanged, nothing moves.
    const testworld::Balances saved = testworld::balances(*conn);
    Draft same = property::draftOf(s);
    const Result again = save(*conn, k, same, r.id, session);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    // The edit may take the old movement back and post it again in floating point, so the balances
    // are compared within 1e-9 rather than exactly.
    EXPECT_TRUE(saved.differences(testworld::balances(*conn), 1e-9).isEmpty())
        << saved.differences(testworld::balances(*conn), 1e-9).join(QLatin1Char('\n')).toStdString();
    expectLedger();

    const Result gone = remove(*conn, k, r.id, session);
    ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
    // Compared with the state before the first save, so the stock, the articles and the cash paid
    // for the fees must all have come back.
    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty())
        << before.differences(testworld::balances(*conn), 1e-9).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(c.table))), 0);
    expectLedger();
}

// The numbers in each row are djlx, source, destination, total, article and hjje. A return moves
// goods against its original: BorrowedReturn has the factors of Lending, LentReturn those of
// Borrowing, and djlx alone separates them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StockKinds,
    ::testing::Values(
        StockCase{"Transfer", KindId::WarehouseTransfer, "ckdbb", 0, -1, 1, 0, 0, 0, "仓库调拨附加费用"},
        StockCase{"GoodsLoss", KindId::GoodsLoss, "bsbyb", 0, -1, 0, -1, 0, 0, "报损报溢附加费用"},
        StockCase{"GoodsSurplus", KindId::GoodsSurplus, "bsbyb", 1, 1, 0, 1, 0, 0, "报损报溢附加费用"},
        StockCase{"ArticleLoss", KindId::ArticleLoss, "bsbyb", 0, 0, 0, 0, -1, 0, "报损报溢附加费用"},
        StockCase{"ArticleSurplus", KindId::ArticleSurplus, "bsbyb", 1, 0, 0, 0, 1, 0, "报损报溢附加费用"},
        StockCase{"Borrowing", KindId::Borrowing, "jrjcb", 1, 1, 0, 1, 0, 40, "借入借出附加费用"},
        StockCase{"Lending", KindId::Lending, "jrjcb", 2, -1, 0, -1, 0, 40, "借入借出附加费用"},
        StockCase{"BorrowedReturn", KindId::BorrowedReturn, "jrjcb", 3, -1, 0, -1, 0, 40, "借入借出附加费用"},
        StockCase{"LentReturn", KindId::LentReturn, "jrjcb", 4, 1, 0, 1, 0, 40, "借入借出附加费用"}),
    [](const auto &info) { return std::string(info.param.name); });

using StockPosting = PostingFixture;

TEST_F(StockPosting, TransferIntoItsOwnWarehouseMovesNothing)
{
    const DocumentKind &t = kind(KindId::WarehouseTransfer);
    openStock(world.goods[0], world.warehouses[0], 10, 2);
    base = ledger::baseline(*conn);
    Draft d = draft(t, {{world.goods[0], 3, 0, {}}});
    // Both movements fall on the same stock row: 10 - 3 + 3 = 10. Were one to overwrite the other,
    // 7 or 13 would be left.
    d.shckid = d.ckid;
    const Result r = save(*conn, t, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], world.goods[0]), 10);
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 10);
    expectLedger();
}

TEST_F(StockPosting, TransferStockMayGoNegative)
{
    const DocumentKind &t = kind(KindId::WarehouseTransfer);
    // No stock is opened first, so the 3 units leave an empty warehouse and the save must still
    // succeed.
    Draft d = draft(t, {{world.goods[0], 3, 0, {}}});
    d.shckid = world.warehouses[1];
    ASSERT_TRUE(save(*conn, t, d, 0, session).ok());
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], world.goods[0]), -3);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[1], world.goods[0]), 3);
    expectLedger();
}

TEST_F(StockPosting, GoodsAndArticleDocumentsShareTheirTableAndNumbers)
{
    const Result goods = save(*conn, kind(KindId::GoodsLoss), draft(kind(KindId::GoodsLoss), {{world.goods[0], 1, 0, {}}}),
                              0, session);
    const Result articles = save(*conn, kind(KindId::ArticleSurplus),
                                 draft(kind(KindId::ArticleSurplus), {{world.articles[0], 2, 0, {}}}), 0, session);
    ASSERT_TRUE(goods.ok() && articles.ok());
    EXPECT_EQ(loadSnapshot(*conn, QStringLiteral("bsbyb"), goods.id)->kind->id, KindId::GoodsLoss);
    EXPECT_EQ(loadSnapshot(*conn, QStringLiteral("bsbyb"), articles.id)->kind->id, KindId::ArticleSurplus);
    // An article document belongs to no warehouse and stores 0 for it.
    EXPECT_EQ(num(QStringLiteral("SELECT ckid FROM bsbyb WHERE id=?"), {articles.id}), 0);
    EXPECT_NE(text(QStringLiteral("SELECT autodjh FROM bsbyb WHERE id=?"), {goods.id}),
              text(QStringLiteral("SELECT autodjh FROM bsbyb WHERE id=?"), {articles.id}));
    // The same number on the other family is refused.
    Draft twin = draft(kind(KindId::GoodsSurplus), {{world.goods[0], 1, 0, {}}});
    // Takes the number of an article document for a goods document, which shows that the check
    // covers the whole table and not just one kind.
    twin.djh = text(QStringLiteral("SELECT djh FROM bsbyb WHERE id=?"), {articles.id});
    EXPECT_EQ(save(*conn, kind(KindId::GoodsSurplus), twin, 0, session).message,
              QStringLiteral("已存在该单据号,请更换!"));
    // Deleted through the goods list, an article document is still reversed as one.
    ASSERT_TRUE(remove(*conn, kind(KindId::GoodsLoss), articles.id, session).ok());
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {world.articles[0]}), 0);
    expectLedger();
}

TEST_F(StockPosting, EditTurningLossIntoSurplusMovesTwice)
{
    // Starts from no stock, so the loss of 10 leaves -10. The edit must first give those 10 back
    // and then add the surplus of 10, ending at 10; posting the surplus alone would end at 0.
    const Result r = save(*conn, kind(KindId::GoodsLoss), draft(kind(KindId::GoodsLoss), {{world.goods[0], 10, 0, {}}}),
                          0, session);
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), -10);
    // The window's kind switch saves the stored loss as a surplus.
    Draft d = draft(kind(KindId::GoodsSurplus), {{world.goods[0], 10, 0, {}}});
    // The document keeps its own number, which must not count as a duplicate of itself.
    d.djh = text(QStringLiteral("SELECT djh FROM bsbyb WHERE id=?"), {r.id});
    const Result edited = save(*conn, kind(KindId::GoodsSurplus), d, r.id, session);
    ASSERT_TRUE(edited.ok()) << edited.message.toStdString();
    EXPECT_DOUBLE_EQ(dqsl(world.goods[0]), 10);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], world.goods[0]), 10);
    EXPECT_EQ(loadSnapshot(*conn, QStringLiteral("bsbyb"), r.id)->kind->id, KindId::GoodsSurplus);
    // A goods document is never saved as an article document.
    Draft w = draft(kind(KindId::ArticleLoss), {{world.articles[0], 1, 0, {}}});
    // With the document's own number, which the edit above accepted, the refusal cannot come from
    // a number already taken.
    w.djh = d.djh;
    EXPECT_FALSE(save(*conn, kind(KindId::ArticleLoss), w, r.id, session).ok());
    // Borrowing turned into lending.
    const Result j = save(*conn, kind(KindId::Borrowing), draft(kind(KindId::Borrowing), {{world.goods[1], 5, 1, {}}}), 0,
                          session);
    ASSERT_TRUE(j.ok());
    Draft lend = draft(kind(KindId::Lending), {{world.goods[1], 5, 1, {}}});
    lend.djh = text(QStringLiteral("SELECT djh FROM jrjcb WHERE id=?"), {j.id});
    ASSERT_TRUE(save(*conn, kind(KindId::Lending), lend, j.id, session).ok());
    // Borrowing brought in 5; taken back and posted as lending it ends at -5.
    EXPECT_DOUBLE_EQ(dqsl(world.goods[1]), -5);
    EXPECT_EQ(num(QStringLiteral("SELECT djlx FROM jrjcb WHERE id=?"), {j.id}), 2);
    expectLedger();
}

TEST_F(StockPosting, RefusalsNameWhatIsMissingAndChangeNothing)
{
    const DocumentKind &t = kind(KindId::WarehouseTransfer);
    const testworld::Balances before = testworld::balances(*conn);
    // Each step below repairs what the step before was refused for and breaks one other thing, so
    // every message has a single cause.
    Draft d = draft(t, {});
    d.shckid = world.warehouses[1];
    EXPECT_EQ(save(*conn, t, d, 0, session).message, QStringLiteral("无仓库调拨表明细，无法保存!"));
    d.lines = {{world.goods[0], 1, 0, {}}};
    d.shckid = 0;
    EXPECT_EQ(save(*conn, t, d, 0, session).message, QStringLiteral("请选择收货仓库"));
    // An id with no row behind it is told apart from 0, which means nothing was chosen, and gets a
    // different message.
    d.shckid = 9999;
    EXPECT_EQ(save(*conn, t, d, 0, session).message, QStringLiteral("该收货仓库已经删除！"));
    d.shckid = world.warehouses[1];
    d.ckid = 9999;
    EXPECT_EQ(save(*conn, t, d, 0, session).message, QStringLiteral("该发货仓库已经删除！"));
    d.ckid = world.warehouses[0];
    // The first line is valid and the second is not: the refusal must leave nothing of the first
    // line behind, as the balances at the end confirm.
    d.lines = {{world.goods[0], 1, 0, {}}, {9999, 1, 0, {}}};
    EXPECT_TRUE(save(*conn, t, d, 0, session).message.contains(QStringLiteral("商品")));

    const DocumentKind &wp = kind(KindId::ArticleLoss);
    Draft w = draft(wp, {{world.articles[0], 1, 0, {}}, {9999, 1, 0, {}}});
    EXPECT_TRUE(save(*conn, wp, w, 0, session).message.contains(QStringLiteral("物品")));

    const DocumentKind &jr = kind(KindId::Borrowing);
    Draft j = draft(jr, {{world.goods[0], 1, 2, {}}});
    j.dwid = 0;
    EXPECT_EQ(save(*conn, jr, j, 0, session).message, QStringLiteral("请选择往来单位！"));

    EXPECT_TRUE(before.differences(testworld::balances(*conn), 1e-9).isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT (SELECT COUNT(*) FROM ckdbb) + (SELECT COUNT(*) FROM bsbyb) + "
                                 "(SELECT COUNT(*) FROM jrjcb)")),
              0);
}

// A header whose lines have gone can still be deleted, and takes its fee
// document and cash effect with it.
TEST_F(StockPosting, HeaderWithoutLinesIsDeletedWithItsFees)
{
    // Covers each of the three tables, with bsbyb twice because its goods and article documents
    // move different stock.
    for (KindId id : {KindId::WarehouseTransfer, KindId::GoodsLoss, KindId::ArticleSurplus, KindId::Lending}) {
        const DocumentKind &k = kind(id);
        const bool articles = k.stock == StockEffect::Articles;
        Draft d = draft(k, {{articles ? world.articles[0] : world.goods[0], 1, 1, {}}});
        d.shckid = world.warehouses[1];
        d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -5}};
        const Result r = save(*conn, k, d, 0, session);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // Goes past the posting module, so the stock the lines moved is not given back. That is
        // why the checks below look at the header, the fees and the cash, but not at stock or the
        // ledger.
        conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(k.lineTable, k.linkColumn), {r.id});
        const Result gone = remove(*conn, k, r.id, session);
        ASSERT_TRUE(gone.ok()) << gone.message.toStdString();
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id=?").arg(k.table), {r.id}), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
        // Also the starting point of the next round, which saves a fee of its own.
        EXPECT_DOUBLE_EQ(yhye(world.cash), 0);
    }
}

TEST_F(StockPosting, ClosedPeriodIsReadOnly)
{
    const DocumentKind &t = kind(KindId::WarehouseTransfer);
    Draft d = draft(t, {{world.goods[0], 1, 0, {}}});
    d.shckid = world.warehouses[1];
    const Result r = save(*conn, t, d, 0, session);
    ASSERT_TRUE(r.ok());
    // The document is saved while the session can still write; a copy is then closed, leaving the
    // fixture's own session as it was.
    Session closed = session;
    closed.writable = false;
    EXPECT_EQ(remove(*conn, t, r.id, closed).message, QStringLiteral("已结帐期间的单据，无法删除！"));
    EXPECT_EQ(lockOf(*conn, t, r.id, closed, true), LockReason::ClosedPeriod);
}

} // namespace
