// The returnable-article list: cells by column key in the number formats of
// the login, the delete with its reference checks, permission, searches that
// outlive the grid settings, and the print title.

#include "masterdata/MasterdataFixture.h"
#include "masterdata/misc/Articles.h"

using ui::Answer;
using ui::testing::queueAnswer;

namespace
{

// Drives the article window frmjbxx_hswpgl against a test database and reads the outcome from its
// grid, the message log and the tables. Every test first fills hswpb through addArticles, then
// builds and shows the window and clicks its real buttons. Where a test changes rights or the
// stored layout, it does so before the window is built. Answers to the delete question are queued
// before the click that asks it. Grid row 0 is the header, so three articles make rows() 4 and
// article 1 sits in row 1.
class ArticleListTest : public MasterdataTest
{
protected:
    // 啤酒瓶 (1), 周转箱 (2), 停用物品 (3).
    void addArticles()
    {
        // Each row serves its own checks: article 1 has a fractional stock, article 2 a negative
        // stock and the only remark, article 3 is the disabled one. The ids are written out
        // because the reference lines of the delete tests name articles 1 and 2 directly.
        insert(
            QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, pysz, bz, kcsl, hsjg_kh, hsjg_gys, tybz, pjdj) VALUES "
                           "(1, 'WP0001', '啤酒瓶', 'PJP', NULL, 1234.5, 0.5, 0.4, 0, 0.45),"
                           "(2, 'WP0002', '周转箱', 'ZZX', '塑料', -3, 12, 10.25, 0, 11),"
                           "(3, 'WP0003', '停用物品', 'TYWP', NULL, 0, 1, 1, 1, 1)"));
    }
    static int articles() { return testenv::scalar(QStringLiteral("SELECT count(*) FROM hswpb")).toInt(); }
};

TEST_F(ArticleListTest, CellsFollowTheColumnKeysAndTheDecimalsOfTheLogin)
{
    addArticles();
    // The two settings differ on purpose, so a column formatted with the wrong one shows at once:
    // stock 1234.5 takes two decimals and reads 1,234.50, the price 0.5 takes four and reads
    // 0.5000.
    loginState().QuantityDecimals = 2;
    loginState().AmountDecimals = 4;
    frmjbxx_hswpgl w;
    w.show();
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("回收物品管理"));
    EXPECT_EQ(w.lblpath->text(), QStringLiteral("路径：基本信息\\回收物品管理"));
    EXPECT_EQ(g->cols(), 10);
    EXPECT_EQ(column(g, QStringLiteral("wpmc")),
              (QStringList{QStringLiteral("啤酒瓶"), QStringLiteral("周转箱"), QStringLiteral("停用物品")}));
    EXPECT_EQ(column(g, QStringLiteral("kcsl")),
              (QStringList{QStringLiteral("1,234.50"), QStringLiteral("-3.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(column(g, QStringLiteral("hsjg_kh")),
              (QStringList{QStringLiteral("0.5000"), QStringLiteral("12.0000"), QStringLiteral("1.0000")}));
    EXPECT_EQ(column(g, QStringLiteral("hsjg_gys")).at(1), QStringLiteral("10.2500"));
    EXPECT_EQ(column(g, QStringLiteral("tybz")),
              (QStringList{QStringLiteral("否"), QStringLiteral("否"), QStringLiteral("是")}));
    EXPECT_EQ(column(g, QStringLiteral("bz")), (QStringList{QString(), QStringLiteral("塑料"), QString()}));
    EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The first article is current as soon as the list is shown. Later tests rely on this when
    // they click delete without selecting a row.
    EXPECT_EQ(g->row(), 1);

    // Changed while the window is open: the refresh has to format with the login's present
    // decimals, not with those it started with. Without decimals 1234.5 rounds up to 1,235.
    loginState().QuantityDecimals = 0;
    loginState().AmountDecimals = 2;
    w.cmdsx->click();
    EXPECT_EQ(column(g, QStringLiteral("kcsl")).first(), QStringLiteral("1,235.")); // "#,##0." keeps its point
    EXPECT_EQ(column(g, QStringLiteral("hsjg_kh")).first(), QStringLiteral("0.50"));
}

TEST_F(ArticleListTest, KeysTheListDoesNotKnowStayEmpty)
{
    addArticles();
    // A layout that shows the average price where the remark was.
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColsSign='pjdj', ColName='平均单价' WHERE FormName='frmjbxx_hswpgl' "
                       "AND ColsSign='bz'"));
    frmjbxx_hswpgl w;
    w.show();
    // The table does hold prices in pjdj (0.45, 11 and 1), so three empty cells show that the list
    // fills only the keys it knows, not whatever column happens to have the same name.
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("pjdj")), QStringList(3, QString()));
    // A search that selects fewer columns leaves the others empty.
    w.zcx_hswpwgfz(QStringLiteral("SELECT id, wpmc FROM hswpb WHERE wpmc=?"), {QStringLiteral("周转箱")});
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wpbh")), QStringList{QString()});
    // The disabled flag is the exception: its cell shows a word for yes or no, and a result
    // without tybz reads as not disabled instead of empty.
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("tybz")), QStringList{QStringLiteral("否")});
}

TEST_F(ArticleListTest, DeleteIsRefusedByTheFirstTableThatNamesTheArticle)
{
    addArticles();
    // Each line names article 2 in one table only, and each table has its own refusal text. The
    // order of the cases matters for the clean-up at the end of the loop.
    struct Case {
        const char *setup;
        const char *message;
    } cases[] = {
        {"INSERT INTO hsb_mx (hsbid, wpid, sl) VALUES (1, 2, 5)", "回收信息中含有该回收物品记录，无法删除！"},
        {"INSERT INTO bsbyb_wpmx (bsbybid, wpid, sl) VALUES (1, 2, 1)", "报损报溢信息中含有该回收物品记录，无法删除！"},
        {"INSERT INTO qckcb_wp (wpid, qcsl) VALUES (2, 10)", "期初信息中含有该回收物品记录，无法删除！"},
    };
    frmjbxx_hswpgl w;
    w.show();
    for (const Case &c : cases) {
        testenv::exec(QString::fromUtf8(c.setup));
        ui::testing::messages().clear();
        // Row 2 is article 2, the one all the setup lines name. It is selected anew in each round,
        // so the outcome doesn't depend on where the last refusal left the cursor.
        w.VSFlexGrid1->select(2, 0);
        queueAnswer(Answer::Yes);
        w.cmdsc->click();
        // The question comes before the reference check: even a delete that will be refused is
        // confirmed first, which is why an answer is queued in every round.
        EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("确认删除该回收物品吗？"), QString::fromUtf8(c.message)}))
            << c.setup;
        EXPECT_EQ(ui::testing::messages().back().icon, ui::Icon::Information);
        EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
        EXPECT_EQ(articles(), 3);
        // Take the line away again, so the next table is the first to name it.
        testenv::exec(QStringLiteral("DELETE FROM hsb_mx"));
        // The opening-stock line needs no removal, since its case is the last one.
        testenv::exec(QStringLiteral("DELETE FROM bsbyb_wpmx"));
    }
}

TEST_F(ArticleListTest, RecyclingLineAndOpeningStockRefuseWithTheRecyclingMessageOnly)
{
    addArticles();
    testenv::exec(QStringLiteral("INSERT INTO hsb_mx (hsbid, wpid, sl) VALUES (1, 1, 5)"));
    testenv::exec(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl) VALUES (1, 10)"));
    frmjbxx_hswpgl w;
    w.show();
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("回收信息中含有该回收物品记录，无法删除！"));
    // One question and one refusal. A second refusal for the opening-stock line would make three.
    EXPECT_EQ(ui::testing::messages().size(), 2u);
}

TEST_F(ArticleListTest, StockDoesNotHoldAnArticleThatNothingNames)
{
    addArticles();
    frmjbxx_hswpgl w;
    w.show();
    queueAnswer(Answer::No);
    w.cmdsc->click();
    EXPECT_EQ(articles(), 3);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);

    queueAnswer(Answer::Yes);
    // The row refused with No is still current, so this click asks about the same article again.
    // Its stock is no obstacle; only lines in other tables are.
    w.cmdsc->click(); // 啤酒瓶, 1,234.50 in stock
    EXPECT_EQ(articles(), 2);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wpmc")),
              (QStringList{QStringLiteral("周转箱"), QStringLiteral("停用物品")}));
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(ui::testing::messages().size(), 2u); // no success message
}

TEST_F(ArticleListTest, PermissionPositionEightGatesAddModifyAndDelete)
{
    addArticles();
    // The rights are counted from 1 but indexed from 0, so position eight is index 7.
    loginState().SessionRights[7] = QLatin1Char('0');
    frmjbxx_hswpgl w;
    w.show();
    EXPECT_FALSE(w.cmdxz->isEnabled());
    EXPECT_FALSE(w.cmdxg->isEnabled());
    EXPECT_FALSE(w.cmdsc->isEnabled());
    for (QPushButton *b : {w.cmdsx, w.cmdgrid, w.cmddc, w.cmddy, w.cmdtc})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The signal is emitted directly because a double-click reaches the window without passing a
    // button; disabling the three buttons would not stop it.
    emit w.VSFlexGrid1->doubleClicked();
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(ArticleListTest, WithoutAnIdColumnModifyAndDeleteDoNothing)
{
    addArticles();
    // With the key renamed, the grid has no id column from which to tell the article. No answer is
    // queued, as the delete must stop before it asks anything.
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColsSign='xid' WHERE FormName='frmjbxx_hswpgl' AND ColsSign='id'"));
    frmjbxx_hswpgl w;
    w.show();
    w.cmdxg->click();
    w.cmdsc->click();
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(articles(), 3);
}

TEST_F(ArticleListTest, SearchResultOutlivesGridSettingsLeftWithoutSaving)
{
    addArticles();
    frmjbxx_hswpgl w;
    w.show();
    // The doubled backslash is C++ escaping; SQLite receives a single one as the escape character.
    // The pattern Z% fits ZZX alone, so one row out of three is left.
    w.zcx_hswpwgfz(QStringLiteral("SELECT * FROM hswpb WHERE pysz LIKE ? ESCAPE '\\'"), {QStringLiteral("Z%")});
    ASSERT_EQ(column(w.VSFlexGrid1, QStringLiteral("wpmc")), QStringList{QStringLiteral("周转箱")});
    w.cmdgrid->click(); // the settings dialog is left with 退出
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wpmc")), QStringList{QStringLiteral("周转箱")});
    // Refresh is what ends a search: the list goes back to all three articles.
    w.cmdsx->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
}

TEST_F(ArticleListTest, PrintKeepsTheStoredTitle)
{
    addArticles();
    // A title of the user's own is stored before printing, so a print that wrote a default title
    // over it would be noticed.
    testenv::exec(QStringLiteral("UPDATE reportset SET obj_Name='瓶箱清单' WHERE frmName='frmjbxx_hswpgl' "
                                 "AND obj='PageHeader_bt'"));
    frmjbxx_hswpgl w;
    w.show();
    w.cmddy->click();
    // Reads the report settings back after the print. The header title must be as it was, while
    // the footer must now carry the name of the logged-in operator.
    auto stored = [](const char *obj) {
        return testenv::scalar(
                   QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName='frmjbxx_hswpgl' AND obj=?"),
                   {QString::fromLatin1(obj)})
            .toString();
    };
    EXPECT_EQ(stored("PageHeader_bt"), QStringLiteral("瓶箱清单"));
    EXPECT_EQ(stored("PageFooter_field1"), QStringLiteral("制单人：") + loginState().SessionOperatorName);
}

} // namespace
