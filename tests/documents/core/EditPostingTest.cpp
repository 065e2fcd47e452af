// An edit takes the stored document back and posts the new one, movement by
// movement with the average-price guards at each; goods whose lines are the
// same before and after keep their price. Edits that once netted the stored
// lines against the new ones gave prices no purchase ever had (30 from
// receipts at 10 and 12, 120 from 10 and 20) or lost a correction.

#include "PostingFixture.h"

#include <QStringList>

using namespace posting;

namespace {

// Goods by their place in the fixture's world: 0 is X, 1 is Y.
struct Move {
    int goods;
    double sl, dj;
};

struct Doc {
    KindId kind;
    std::vector<Move> lines;
    std::vector<Move> produced = {}; // an assembly's second list
    int warehouse = 0;
};

struct Step {
    enum What { New, Edit, Delete } what;
    Doc doc;      // the new document, or the edited one's new form
    int target;   // the document edited or deleted: its place among the case's new ones
    const char *prices; // of X, then Y when given, after the step
    double stock;       // of X after the step
};

struct Case {
    const char *name;
    std::vector<Step> steps;
    const char *rows = nullptr; // X's warehouse rows after the last step: first/second warehouse
};

using K = KindId;
constexpr auto New = Step::New;
constexpr auto Edit = Step::Edit;
constexpr auto Delete = Step::Delete;

const Case kCases[] = {
    {"a receipt repriced 10 → 12 with 1 of 10 left, and back",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::SalesIssue, {{0, 9, 15}}}, 0, "10.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 10, 12}}}, 0, "12.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 1}}},
    {"a receipt repriced 10 → 5 with 1 of 10 left, and back",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::SalesIssue, {{0, 9, 15}}}, 0, "10.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 10, 5}}}, 0, "5.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 1}}},
    // Back to 10 @ 10, nothing is left: the guard keeps 20.
    {"a sold-out receipt raised to 11 @ 20, and back",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::SalesIssue, {{0, 10, 15}}}, 0, "10.0000", 0},
      {Edit, {K::PurchaseReceipt, {{0, 11, 20}}}, 0, "20.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "20.0000", 0}}},
    // Taking the second receipt back empties the stock: the guard keeps the
    // average, and the new line sets its own price.
    {"the second of two receipts repriced 9 → 11, and back",
     {{New, {K::PurchaseReceipt, {{0, 10, 5}}}, 0, "5.0000", 10},
      {New, {K::PurchaseReceipt, {{0, 10, 9}}}, 0, "7.0000", 20},
      {New, {K::SalesIssue, {{0, 10, 15}}}, 0, "7.0000", 10},
      {Edit, {K::PurchaseReceipt, {{0, 10, 11}}}, 1, "11.0000", 10},
      {Edit, {K::PurchaseReceipt, {{0, 10, 9}}}, 1, "9.0000", 10}}},
    {"a receipt repriced where no guard applies, and back to the start",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::PurchaseReceipt, {{0, 10, 20}}}, 0, "15.0000", 20},
      {New, {K::SalesIssue, {{0, 5, 30}}}, 0, "15.0000", 15},
      {Edit, {K::PurchaseReceipt, {{0, 10, 13}}}, 0, "17.0000", 15},
      {Edit, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "15.0000", 15}}},
    {"a receipt repriced after the stock went below zero and was bought again",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::SalesIssue, {{0, 15, 15}}}, 0, "10.0000", -5},
      {New, {K::PurchaseReceipt, {{0, 10, 14}}}, 0, "14.0000", 5},
      {Edit, {K::PurchaseReceipt, {{0, 10, 12}}}, 0, "12.0000", 5}}},
    {"a return raised above the stock",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::PurchaseReceipt, {{0, 10, 12}}}, 0, "11.0000", 20},
      {New, {K::PurchaseReturn, {{0, 5, 12}}}, 0, "10.6667", 15},
      {Edit, {K::PurchaseReturn, {{0, 25, 12}}}, 2, "11.0000", -5}}},
    // Taken back and posted again, the unchanged save would give 12.48.
    {"an assembly saved unchanged, then with its produced price raised",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::Assembly, {{0, 4, 10}}, {{0, 4, 15}}}, 0, "12.0000", 10},
      {Edit, {K::Assembly, {{0, 4, 10}}, {{0, 4, 15}}}, 1, "12.0000", 10},
      {Edit, {K::Assembly, {{0, 4, 10}}, {{0, 4, 20}}}, 1, "14.4800", 10}}},
    {"an assembly deleted: consumed goods back first",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::Assembly, {{0, 4, 10}}, {{0, 4, 15}}}, 0, "12.0000", 10},
      {Delete, {}, 1, "10.8000", 10}}},
    // Taken back and posted again it would fall to 10.
    {"a receipt moved to another warehouse keeps the price",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::PurchaseReceipt, {{0, 10, 20}}}, 0, "15.0000", 20},
      {New, {K::SalesIssue, {{0, 15, 30}}}, 0, "15.0000", 5},
      {Edit, {K::PurchaseReceipt, {{0, 10, 10}}, {}, 1}, 0, "15.0000", 5}},
     "-5/10"},
    {"one goods of a receipt repriced: the other keeps its price",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}, {1, 10, 10}}}, 0, "10.0000 10.0000", 10},
      {New, {K::PurchaseReceipt, {{1, 10, 20}}}, 0, "10.0000 15.0000", 10},
      {New, {K::SalesIssue, {{0, 9, 30}, {1, 15, 30}}}, 0, "10.0000 15.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 10, 12}, {1, 10, 10}}}, 0, "12.0000 15.0000", 1}}},
    // The walk gives the last line's new price to the one unit left; a raw
    // comparison within a millionth of the document's worth took the retyped
    // price for the stored one.
    {"a price retyped by its last decimal on a receipt worth a million",
     {{New, {K::PurchaseReceipt, {{0, 100000, 10}, {0, 1, 10}}}, 0, "10.0000", 100001},
      {New, {K::SalesIssue, {{0, 100000, 12}}}, 0, "10.0000", 1},
      {Edit, {K::PurchaseReceipt, {{0, 100000, 10}, {0, 1, 10.0001}}}, 0, "10.0001", 1}}},
    {"a sale edited moves stock, never the price",
     {{New, {K::PurchaseReceipt, {{0, 10, 10}}}, 0, "10.0000", 10},
      {New, {K::SalesIssue, {{0, 4, 15}}}, 0, "10.0000", 6},
      {Edit, {K::SalesIssue, {{0, 12, 15}}}, 1, "10.0000", -2},
      {Edit, {K::SalesIssue, {{0, 4, 18}}}, 1, "10.0000", 6}}},
};

class EditPosting : public PostingFixture {
protected:
    Draft draftOf(const Doc &doc)
    {
        const auto lines = [this](const std::vector<Move> &moves) {
            std::vector<DraftLine> out;
            for (const Move &m : moves)
                out.push_back({world.goods[m.goods], m.sl, m.dj, {}});
            return out;
        };
        Draft d = draft(kind(doc.kind), {});
        d.lines = lines(doc.lines);
        d.secondLines = lines(doc.produced);
        d.ckid = world.warehouses[doc.warehouse];
        d.yhhje = 0;
        for (const DraftLine &l : d.lines)
            d.yhhje += l.sl * l.dj;
        return d;
    }

    QString prices(int count)
    {
        QStringList out;
        for (int g = 0; g < count; ++g)
            out << QString::number(pjjj(world.goods[g]), 'f', 4);
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(EditPosting, AnEditTakesTheStoredLinesBackAndPostsTheNewOnesMovementByMovement)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        if (&c != &kCases[0]) { // each case on a fresh data file
            TearDown();
            SetUp();
        }
        std::vector<std::pair<KindId, qint64>> docs;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step &s = c.steps[i];
            SCOPED_TRACE(i);
            Result r;
            if (s.what == New) {
                r = save(*conn, kind(s.doc.kind), draftOf(s.doc), 0, session);
                docs.emplace_back(s.doc.kind, r.id);
            } else if (s.what == Edit) {
                const auto [k, id] = docs.at(size_t(s.target));
                Draft d = draftOf(s.doc);
                d.djh = text(QStringLiteral("SELECT djh FROM %1 WHERE id=?").arg(kind(k).table), {id});
                r = save(*conn, kind(k), d, id, session);
            } else {
                const auto [k, id] = docs.at(size_t(s.target));
                r = remove(*conn, kind(k), id, session);
            }
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
            const QString expected = QString::fromUtf8(s.prices);
            EXPECT_EQ(prices(int(expected.count(QLatin1Char(' '))) + 1), expected);
            EXPECT_NEAR(dqsl(world.goods[0]), s.stock, 1e-9);
            expectLedger();
        }
        if (c.rows) {
            EXPECT_EQ(QStringLiteral("%1/%2")
                          .arg(kcsl(world.warehouses[0], world.goods[0]))
                          .arg(kcsl(world.warehouses[1], world.goods[0])),
                      QString::fromUtf8(c.rows));
        }
    }
}

// A loss stored with more quantity decimals than the session now keeps (the
// setting was lowered since) is moved to another warehouse with its quantity
// as the window shows it: equal after rounding, and the total stock still
// moves as its rows do.
TEST_F(EditPosting, AnEditEqualOnlyAfterRoundingKeepsTheTotalStockTheSumOfItsRows)
{
    const qint64 x = world.goods[0];
    openStock(x, world.warehouses[0], 20, 10);
    const DocumentKind &loss = kind(KindId::GoodsLoss);
    const Result r = save(*conn, loss, draft(loss, {{x, 10.4, 0, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    Session integral = session;
    integral.quantityDecimals = 0;
    Draft d = draft(loss, {{x, 10, 0, {}}});
    d.ckid = world.warehouses[1];
    d.djh = text(QStringLiteral("SELECT djh FROM bsbyb WHERE id=?"), {r.id});
    ASSERT_TRUE(save(*conn, loss, d, r.id, integral).ok());
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[0], x), 20);
    EXPECT_DOUBLE_EQ(kcsl(world.warehouses[1], x), -10);
    EXPECT_DOUBLE_EQ(dqsl(x), 10);
    EXPECT_DOUBLE_EQ(pjjj(x), 10);
    expectLedger();
}

// A line that sold nothing still records its price as the latest sale price.
TEST_F(EditPosting, ASalesLineOfQuantityZeroSetsTheLatestSalePrice)
{
    const qint64 x = world.goods[0];
    const auto latest = [&] { return num(QStringLiteral("SELECT zjsj FROM spxxb_jg WHERE spid=?"), {x}); };
    const DocumentKind &issue = kind(KindId::SalesIssue);
    const Result r = save(*conn, issue, draft(issue, {{x, 0, 18, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(latest(), 18);
    Draft d = draft(issue, {{x, 0, 19, {}}});
    d.djh = text(QStringLiteral("SELECT djh FROM xsb WHERE id=?"), {r.id});
    ASSERT_TRUE(save(*conn, issue, d, r.id, session).ok());
    EXPECT_DOUBLE_EQ(latest(), 19);
    const DocumentKind &retail = kind(KindId::RetailIssue);
    ASSERT_TRUE(save(*conn, retail, draft(retail, {{x, 0, 21, {}}}, 0), 0, session).ok());
    EXPECT_DOUBLE_EQ(latest(), 21);
    expectLedger();
}

} // namespace
