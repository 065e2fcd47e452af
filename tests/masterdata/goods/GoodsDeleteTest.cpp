// The goods delete: every table that names the goods holds it, then stock
// left in a warehouse and the total stock; a free goods goes with its zero
// stock rows and its price row after one confirmation.

#include "support/OnScreen.h"
#include "GoodsFixture.h"
#include "masterdata/goods/frmjbxx_spgl.h"

#include <QPushButton>

using ui::Answer;
using ui::testing::queueAnswer;

// Drives the delete button of the goods list against database rows and checks what it says and
// what is left. Each test adds goods and the rows that name them, makes one goods current with
// select(), clicks cmdscsp, then reads the recorded messages and counts rows. SetUp() adds the
// category key0001 first, as the goods here are filed under it. An answer to the confirmation must
// be queued before the click, because the results are read right after it.
class GoodsDeleteTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    }

    // The list with the goods' row current.
    void select(frmjbxx_spgl &w, qint64 id)
    {
        w.show();
        // The row is found by id, so the sort order of the list does not matter. Row 0 is the
        // heading, so a goods that is listed has a row above 0.
        const int row = w.VSFlexGrid1->findRow(QString::number(id), w.VSFlexGrid1->colIndex(QStringLiteral("id")));
        ASSERT_GT(row, 0);
        w.VSFlexGrid1->select(row, 0);
    }
};

TEST_F(GoodsDeleteTest, EveryTableThatNamesTheGoodsHoldsIt)
{
    struct Case {
        const char *table, *message;
    } cases[] = {{"cgb_mx", "采购信息中含有该商品记录，无法删除！"},
                 {"xsb_mx", "销售信息中含有该商品记录，无法删除！"},
                 {"dhb_mx", "订货信息中含有该商品记录，无法删除！"},
                 {"jrjcb_mx", "借入借出信息中含有该商品记录，无法删除！"},
                 {"czqb_mx", "拆装信息中含有该商品记录，无法删除！"},
                 {"czhb_mx", "拆装信息中含有该商品记录，无法删除！"},
                 {"bsbyb_mx", "报损报溢信息中含有该商品记录，无法删除！"},
                 {"ckdbb_mx", "调拨信息中含有该商品记录，无法删除！"},
                 {"qckcb", "期初信息中含有该商品记录，无法删除！"},
                 {"xsshckb_mx", "送货信息中含有该商品记录，无法删除！"},
                 {"flb_mx", "返利信息中含有该商品记录，无法删除！"}};
    // Each pass makes a goods of its own, with the table's name as code and name, so that a single
    // table names it: the first goods has a cgb_mx row and no xsb_mx row.
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const qint64 id = goods(QStringLiteral("key0001"), table, table);
        insert(QStringLiteral("INSERT INTO %1 (spid) VALUES (?)").arg(table), {id});
        ui::testing::messages().clear();
        frmjbxx_spgl w;
        select(w, id);
        w.cmdscsp->click();
        // One message means that the refusal came without a confirmation before it.
        ASSERT_EQ(ui::testing::messages().size(), 1u) << c.table;
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.table;
        EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
        EXPECT_EQ(count(QStringLiteral("spxxb"), QStringLiteral("id=?"), {id}), 1) << c.table;
    }
}

TEST_F(GoodsDeleteTest, TheFirstTableInOrderSpeaks)
{
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    // The later table gets its row first, so the expected message follows the order of the checks
    // and not the order of the inserts.
    insert(QStringLiteral("INSERT INTO xsb_mx (spid) VALUES (?)"), {id});
    insert(QStringLiteral("INSERT INTO cgb_mx (spid) VALUES (?)"), {id});
    frmjbxx_spgl w;
    select(w, id);
    w.cmdscsp->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("采购信息中含有该商品记录，无法删除！"));
}

TEST_F(GoodsDeleteTest, StockLeftAnywhereHoldsTheGoods)
{
    const qint64 a = warehouse(QStringLiteral("CK0001"), QStringLiteral("总仓"));
    const qint64 b = warehouse(QStringLiteral("CK0002"), QStringLiteral("门店"));
    const qint64 inStock = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    // The first warehouse holds 0 and the second 5, so a check that looked at one stock row only
    // would miss the rest.
    stock(a, inStock, 0);
    stock(b, inStock, 5);
    // A delivery line is asked only after the stock.
    insert(QStringLiteral("INSERT INTO xsshckb_mx (spid) VALUES (?)"), {inStock});
    // The total of 3 stands in the goods row while its one warehouse row is 0, so the stock check
    // lets this goods through and the total refuses it.
    const qint64 counted = goods(QStringLiteral("key0001"), QStringLiteral("PJ000002"), QStringLiteral("雪花"), 3);
    stock(a, counted, 0);
    struct Case {
        qint64 id;
        const char *message;
    } cases[] = {{inStock, "库存数量不为0，无法删除！"}, {counted, "商品数量不为0，无法删除！"}};
    for (const Case &c : cases) {
        frmjbxx_spgl w;
        select(w, c.id);
        onscreen::click(w.cmdscsp);
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(count(QStringLiteral("ckglb_mx")), 3);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 2);
}

TEST_F(GoodsDeleteTest, AFreeGoodsGoesWithItsZeroStockRowsKeepsItsPriceRowAndTheRowsAreRenumbered)
{
    const qint64 a = warehouse(QStringLiteral("CK0001"), QStringLiteral("总仓"));
    const qint64 b = warehouse(QStringLiteral("CK0002"), QStringLiteral("门店"));
    std::vector<qint64> ids;
    for (int i = 1; i <= 5; ++i)
        ids.push_back(
            goods(QStringLiteral("key0001"), QStringLiteral("PJ00000%1").arg(i), QStringLiteral("商品%1").arg(i)));
    // The third of five goes, so the rows numbered 1, 2, 4 and 5 must become 1 to 4.
    const qint64 id = ids[2];
    stock(a, id, 0);
    stock(b, id, 0);
    insert(QStringLiteral("INSERT INTO spxxb_jg (spid, yssj) VALUES (?, 5)"), {id});
    frmjbxx_spgl w;
    select(w, id);
    queueAnswer(Answer::Ok);
    w.cmdscsp->click();
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    const auto &asked = ui::testing::messages().front();
    EXPECT_EQ(asked.text, QStringLiteral("确实要删除你选中的记录吗"));
    EXPECT_EQ(asked.title, QStringLiteral("确认"));
    EXPECT_EQ(asked.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(count(QStringLiteral("spxxb"), QStringLiteral("id=?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("ckglb_mx"), QStringLiteral("spid=?"), {id}), 0);
    // The price row is expected to stay: it still counts 1 where the goods and both its stock rows
    // count 0.
    EXPECT_EQ(count(QStringLiteral("spxxb_jg"), QStringLiteral("spid=?"), {id}), 1);
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_FALSE(column(w.VSFlexGrid1, QStringLiteral("id")).contains(QString::number(id)));
}

TEST_F(GoodsDeleteTest, CancelLeavesEverythingAndAnEmptyListAsksNothing)
{
    // Without a goods there is no row to delete, so the click has to end before the question; no
    // answer is queued for it.
    frmjbxx_spgl empty;
    empty.show();
    empty.cmdscsp->click();
    EXPECT_TRUE(ui::testing::messages().empty());

    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    frmjbxx_spgl w;
    select(w, id);
    queueAnswer(Answer::Cancel);
    w.cmdscsp->click();
    EXPECT_EQ(count(QStringLiteral("spxxb")), 1);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
}

TEST_F(GoodsDeleteTest, AStaleRowIsAskedForAndLeavesTheList)
{
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    frmjbxx_spgl w;
    select(w, id);
    // The goods leaves the table while the open list still shows it.
    testenv::exec(QStringLiteral("DELETE FROM spxxb"));
    queueAnswer(Answer::Ok);
    w.cmdscsp->click();
    ASSERT_EQ(ui::testing::messages().size(), 1u); // asked, and nothing said after
    EXPECT_EQ(ui::testing::messages().front().text, QStringLiteral("确实要删除你选中的记录吗"));
    // Only the heading row is left.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
}
