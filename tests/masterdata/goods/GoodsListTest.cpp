// The goods list: its category tree, the fill by node, add and modify
// through the goods editor, grid settings, merged categories, the category
// panel and printing.

#include "GoodsFixture.h"
#include "support/CategoryListLayout.h"
#include "support/OnScreen.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/goods/frmjbxx_spgllb.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Colors.h"
#include "shared/grid/frmGridSet.h"
#include "shared/listframe/SearchHook.h"
#include "support/Hang.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTableView>
#include <QFrame>
#include <QTest>
#include <QTimer>

using ui::Answer;
using ui::testing::queueAnswer;

// Drives the goods list window against a small stored catalogue and checks the grid, the tree, the
// messages and the database rows that result. SetUp stores four categories and two goods, and each
// test then builds its own frmjbxx_spgl, so rights, rows and settings a window should find on
// opening are set before it is built or shown. Modal dialogs are handled by functions registered
// with onModal before the click that opens them, because that click returns only after the dialog
// has closed.
class GoodsListTest : public GoodsTest
{
protected:
    // The base SetUp runs first, because the helpers below write to the tables it prepares. Keys
    // nest by prefix: key00010001 and key00010002 lie under key0001, which itself lies under the
    // root "key". Tests count on these goods and their order, beer in grid row 1 and liquor in row
    // 2.
    void SetUp() override
    {
        GoodsTest::SetUp();
        // The last argument is the stored expanded state: the closed-year test reads nexpanded
        // back as 1 for this key, while categories made without it start at 0.
        category(QStringLiteral("key0001"), QStringLiteral("饮料"), QStringLiteral("YL"), true);
        category(QStringLiteral("key00010001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
        category(QStringLiteral("key00010002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
        category(QStringLiteral("key0002"), QStringLiteral("食品"), QStringLiteral("SP"));
        beer = goods(QStringLiteral("key00010001"), QStringLiteral("PJ000001"), QStringLiteral("青岛啤酒"), 1234.5);
        // Gives beer values that differ from liquor's defaults, so the format checks see both
        // sides: a price of 3.0000 against 0.0000, and the flag as 是 against 否.
        testenv::exec(QStringLiteral("UPDATE spxxb SET pjjj=3, tybz=1, spdw='瓶' WHERE id=?"), {beer});
        liquor = goods(QStringLiteral("key00010002"), QStringLiteral("BJ000001"), QStringLiteral("二锅头"));
    }

    // Clicks a node with a real mouse event, so the window reacts as it does to a user. It returns
    // void because ASSERT_NE needs that; a missing node ends only this helper, and the calling
    // test runs on with the failure recorded.
    static void click(QTreeWidget *tree, const QString &text)
    {
        QTreeWidgetItem *n = node(tree, text);
        ASSERT_NE(n, nullptr) << text.toStdString();
        // visualItemRect is in viewport coordinates, so a node scrolled out of view has to be
        // brought in first or the click would miss it.
        tree->scrollToItem(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
    }

    // Ids of the two goods as stored, used to address their rows in spxxb and to check which one
    // the editor has loaded.
    qint64 beer = 0, liquor = 0;
};

TEST_F(GoodsListTest, OpeningShowsTheTreeAndEveryGoodsInItsFormats)
{
    frmjbxx_spgl w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("商品管理"));
    // treeTexts indents by two spaces a level, so this fixes the nesting as well as the order: the
    // root and the search node are both top-level items.
    EXPECT_EQ(treeTexts(w.TreeView1),
              (QStringList{QStringLiteral("商品类别"), QStringLiteral("  饮料"), QStringLiteral("    啤酒"),
                           QStringLiteral("    白酒"), QStringLiteral("  食品"), QStringLiteral("查找商品")}));
    // The root is selected on opening. Its key "key" is the beginning of each category key, which
    // fits the list showing both goods at once.
    EXPECT_EQ(w.selectedKey(), QStringLiteral("key"));
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(g->cols(), 24);
    EXPECT_EQ(column(g, QStringLiteral("spmc")), (QStringList{QStringLiteral("青岛啤酒"), QStringLiteral("二锅头")}));
    EXPECT_EQ(column(g, QStringLiteral("sslb")), (QStringList{QStringLiteral("啤酒"), QStringLiteral("白酒")}));
    EXPECT_EQ(column(g, QStringLiteral("dqsl")), (QStringList{QStringLiteral("1,234.50"), QStringLiteral("0.00")}));
    EXPECT_EQ(column(g, QStringLiteral("pjjj")), (QStringList{QStringLiteral("3.0000"), QStringLiteral("0.0000")}));
    EXPECT_EQ(column(g, QStringLiteral("tybz")), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    EXPECT_EQ(column(g, QStringLiteral("id")), (QStringList{QString::number(beer), QString::number(liquor)}));
    EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Row 0 is the header, so 1 is the first goods row.
    EXPECT_EQ(g->row(), 1);
    EXPECT_TRUE(w.cmdxzsp->isEnabled());
    EXPECT_TRUE(w.cmdscsp->isEnabled());
    EXPECT_TRUE(w.cmddr->isEnabled());
    EXPECT_FALSE(w.cmdczsp->isEnabled()); // no search is wired in here
    EXPECT_FALSE(w.Image1->isVisible());
    EXPECT_EQ(w.lblpath->text(), QStringLiteral("路径：基本信息\\商品管理"));

    // The grid in its frame "商品信息"; search joins the left group, import
    // and export stand left of refresh, print and exit.
    EXPECT_EQ(w.Frame2->title(), QStringLiteral("商品信息"));
    EXPECT_EQ(w.VSFlexGrid1->parentWidget(), w.Frame2);
    // Listed from right to left on purpose: sorting by x has to turn the order round, so the
    // captions compared below come from the real positions and not from this list.
    std::vector<QPushButton *> row{w.cmdtc, w.cmddy, w.cmdsx, w.cmddc, w.cmddr, w.cmdczsp, w.cmdscsp, w.cmdxgsp, w.cmdxzsp};
    std::sort(row.begin(), row.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList order;
    for (QPushButton *b : row)
        order << b->text();
    EXPECT_EQ(order, (QStringList{QStringLiteral("新增商品(&A)"), QStringLiteral("修改商品(&E)"),
                                  QStringLiteral("删除商品(&D)"), QStringLiteral("查找商品(&Q)"),
                                  QStringLiteral("导入(&T)"), QStringLiteral("导出(&T)"), QStringLiteral("刷新(&R)"),
                                  QStringLiteral("打印(&P)"), QStringLiteral("退出(&X)")}));
}

TEST_F(GoodsListTest, GoodsStoredWhileTheWindowIsBuiltAreListedWhenItOpens)
{
    // The window reads its goods while it is being built; what is stored
    // before it shows them is in the list all the same.
    frmjbxx_spgl w;
    // One new row and one renamed row, both written between construction and show(), so neither an
    // added nor a changed record may be missed on opening.
    const qint64 wine = goods(QStringLiteral("key00010002"), QStringLiteral("BJ000002"), QStringLiteral("汾酒"));
    testenv::exec(QStringLiteral("UPDATE spxxb SET spmc='崂山啤酒' WHERE id=?"), {beer});
    w.show();
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("spmc")),
              (QStringList{QStringLiteral("崂山啤酒"), QStringLiteral("二锅头"), QStringLiteral("汾酒")}));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("id")),
              (QStringList{QString::number(beer), QString::number(liquor), QString::number(wine)}));
}

TEST_F(GoodsListTest, ANodeListsTheGoodsOfItsSubtreeAndTheSearchNodeNone)
{
    frmjbxx_spgl w;
    w.show();
    // 饮料 has no goods of its own but gets 2 rows, because key0001 is the beginning of both
    // key00010001 and key00010002. The root comes last to show that the list fills again after two
    // empty results.
    struct Case {
        const char *node;
        int rows;
    } cases[] = {{"饮料", 2}, {"白酒", 1}, {"食品", 0}, {"查找商品", 0}, {"商品类别", 2}};
    for (const Case &c : cases) {
        click(w.TreeView1, QString::fromUtf8(c.node));
        // rows() counts the header row, hence the subtraction; an empty list still has one row.
        EXPECT_EQ(w.VSFlexGrid1->rows() - 1, c.rows) << c.node;
    }
    // Moving through the tree with the keys lists as a click does.
    w.TreeView1->setFocus();
    // Starting at the root, which is expanded, one press of Down lands on its first child, 饮料.
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    QTest::keyClick(w.TreeView1, Qt::Key_Down);
    EXPECT_EQ(w.selectedText(), QStringLiteral("饮料"));
    EXPECT_EQ(w.VSFlexGrid1->rows() - 1, 2);
    click(w.TreeView1, QStringLiteral("白酒"));
    // Refresh fills again for the selected node, not for the whole list, so only the one liquor
    // remains.
    w.cmdsx->click();
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("spmc")), QStringList{QStringLiteral("二锅头")});
    // The fill method the search dialog calls back, with its keyword as a parameter.
    w.zcx_spxxbsql_wgfz(QStringLiteral("SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb "
                                       "ON spxxb.lbkey = spxxb_lb.nkey WHERE spxxb.spmc LIKE ? ORDER BY lbkey"),
                        {QStringLiteral("%啤%")});
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("spmc")), QStringList{QStringLiteral("青岛啤酒")});
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(GoodsListTest, DoubleClickingTheSearchNodeOpensTheSearch)
{
    std::vector<QWidget *> opened;
    // The first function answers whether a search is available, which is what enables cmdczsp
    // below; the second stands in for opening the dialog and notes the list that asked for it.
    listframe::setSearchHook({[](const QString &) { return true; },
                              [&](const listframe::SearchCaller &c) { opened.push_back(c.list); }});
    // Clears the hook in a destructor so that it also happens when an ASSERT leaves the test
    // early. The hook outlives the window and holds a reference to opened, and the opening test
    // expects the search button disabled without one.
    struct Reset {
        ~Reset() { listframe::setSearchHook({}); }
    } reset;
    frmjbxx_spgl w;
    w.show();
    EXPECT_TRUE(w.cmdczsp->isEnabled());
    // 食品 is the counter-check: an ordinary node gets the same double click and must open nothing,
    // so exactly one call is expected in the end.
    for (const char *text : {"食品", "查找商品"}) {
        QTreeWidgetItem *n = node(w.TreeView1, QString::fromUtf8(text));
        const QPoint at = w.TreeView1->visualItemRect(n).center();
        QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.TreeView1->viewport(), Qt::LeftButton, {}, at);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), &w);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
}

TEST_F(GoodsListTest, TreeFillLeavesOutOrphansAndOpensThePathToTheLastCategory)
{
    // No category key0005 exists, so this one has no parent to hang under.
    category(QStringLiteral("key00050001"), QStringLiteral("孤儿"));
    category(QStringLiteral("key0003"), QStringLiteral("调料"));
    category(QStringLiteral("key00030001"), QStringLiteral("酱油")); // the last shown, under a collapsed parent
    // 调料 is stored as collapsed but is shown expanded, since the last category lies beneath it.
    // The stored flag must still read 0 afterwards, so expanding during the fill may not be
    // written back as if the user had done it.
    frmjbxx_spgl w;
    w.show();
    EXPECT_EQ(node(w.TreeView1, QStringLiteral("孤儿")), nullptr);
    EXPECT_TRUE(node(w.TreeView1, QStringLiteral("调料"))->isExpanded());
    EXPECT_FALSE(node(w.TreeView1, QStringLiteral("食品"))->isExpanded());
    // Building the tree stores nothing.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nexpanded FROM spxxb_lb WHERE nkey='key0003'")).toInt(), 0);
}

TEST_F(GoodsListTest, ExpandingAndCollapsingStoresThatNodeOnly)
{
    // Sets the child's flag to 1 beforehand. Collapsing the parent must leave it alone, and a
    // write that reached the whole subtree would show up as 0.
    testenv::exec(QStringLiteral("UPDATE spxxb_lb SET nexpanded=1 WHERE nkey='key00010001'"));
    frmjbxx_spgl w;
    w.show();
    QTreeWidgetItem *drinks = node(w.TreeView1, QStringLiteral("饮料"));
    drinks->setExpanded(false);
    // Reads the database afresh on each call, so it sees what was stored and not what the tree
    // displays.
    auto flag = [](const char *key) {
        return testenv::scalar(QStringLiteral("SELECT nexpanded FROM spxxb_lb WHERE nkey=?"),
                               {QString::fromLatin1(key)})
            .toInt();
    };
    EXPECT_EQ(flag("key0001"), 0);
    EXPECT_EQ(flag("key00010001"), 1);
    drinks->setExpanded(true);
    EXPECT_EQ(flag("key0001"), 1);
    // Compares the number of expanded rows before and after, so toggling the root would be noticed
    // whichever category it wrote to by mistake.
    const int before = count(QStringLiteral("spxxb_lb"), QStringLiteral("nexpanded=1"));
    w.TreeView1->topLevelItem(0)->setExpanded(false); // the root has no row
    w.TreeView1->topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(count(QStringLiteral("spxxb_lb"), QStringLiteral("nexpanded=1")), before);
}

TEST_F(GoodsListTest, AddIsRefusedOutsideALeafCategory)
{
    bool opened = false;
    // The handler only notes that an editor appeared; the flag must still be false after all three
    // refusals.
    onModal<frmjbxx_spgl_editsp>([&](frmjbxx_spgl_editsp *) { opened = true; });
    frmjbxx_spgl w;
    w.show();
    // Each case meets a different refusal: the root, the search node, and a category that has
    // subcategories of its own.
    struct Case {
        const char *node, *notice;
    } cases[] = {{"商品类别", "无法直接在顶级类别下添加商品！"},
                 {"查找商品", "添加商品时，商品类别不能为查找商品！"},
                 {"饮料", "此类别下已有类别，无法添加！"}};
    for (const Case &c : cases) {
        w.TreeView1->setCurrentItem(node(w.TreeView1, QString::fromUtf8(c.node)));
        w.cmdxzsp->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.notice)) << c.node;
        EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    }
    EXPECT_FALSE(opened);
}

TEST_F(GoodsListTest, AddedGoodsIsTheCurrentLastRowWithZeroStock)
{
    frmjbxx_spgl w;
    w.show();
    click(w.TreeView1, QStringLiteral("啤酒"));
    onModal<frmjbxx_spgl_editsp>([](frmjbxx_spgl_editsp *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("商品_新增"));
        EXPECT_EQ(e->Editbz, QStringLiteral("Add"));
        EXPECT_EQ(e->txtlb->text(), QStringLiteral("啤酒"));
        // The proposed number continues the category's series: PJ000001 is taken by beer, so the
        // next is PJ000002.
        EXPECT_EQ(e->txtspbh->text(), QStringLiteral("PJ000002"));
        e->txtspmc->insert(QStringLiteral("雪花啤酒"));
        e->cmbspdw->setEditText(QStringLiteral("瓶"));
        // The answer has to be queued before the click, because the question whether to go on
        // adding comes up inside it. No ends the adding after this one goods.
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    w.cmdxzsp->click();
    ui::FlexGrid *g = w.VSFlexGrid1;
    // Header, beer and the new goods make 3. The liquor is not counted, as the list is still that
    // of the 啤酒 node.
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->text(2, QStringLiteral("spmc")), QStringLiteral("雪花啤酒"));
    EXPECT_EQ(g->text(2, QStringLiteral("spbh")), QStringLiteral("PJ000002"));
    // The editor was given no short code; it is derived from the name, the pinyin initials of 雪花啤酒
    // (xue hua pi jiu).
    EXPECT_EQ(g->text(2, QStringLiteral("pysz")), QStringLiteral("XHPJ"));
    EXPECT_EQ(g->text(2, QStringLiteral("dqsl")), QStringLiteral("0.00"));
    EXPECT_EQ(g->text(2, QStringLiteral("pjjj")), QStringLiteral("0.0000"));
    EXPECT_EQ(g->text(2, QStringLiteral("pjsj")), QString()); // shown once the list is filled again
    EXPECT_EQ(g->text(2, QStringLiteral("tybz")), QStringLiteral("否"));
    EXPECT_EQ(g->text(2, QStringLiteral("sslb")), QStringLiteral("啤酒"));
    EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(ui::testing::messages().back().text, QStringLiteral("添加商品成功,是否继续添加？"));
}

TEST_F(GoodsListTest, ModifyByDoubleClickRewritesTheCurrentRowWithWhatIsStored)
{
    testenv::exec(QStringLiteral("UPDATE spxxb SET fljg_kh=0.5 WHERE id=?"), {liquor});
    frmjbxx_spgl w;
    w.show();
    w.VSFlexGrid1->select(2, 0);
    // Checks that the editor loaded the selected goods, then changes it. The stored 0.5 appears
    // with four decimals.
    onModal<frmjbxx_spgl_editsp>([this](frmjbxx_spgl_editsp *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("商品_修改"));
        EXPECT_EQ(e->spid, liquor);
        EXPECT_EQ(e->txtspmc->text(), QStringLiteral("二锅头"));
        EXPECT_EQ(e->txtfljg_kh->text(), QStringLiteral("0.5000"));
        e->txtfljg_kh->clear(); // no number: the stored price stays, and the list shows it
        e->txtspmc->setText(QStringLiteral("红星二锅头"));
        e->cmbspdw->setEditText(QStringLiteral("瓶"));
        e->cmdqd->click();
    });
    ui::FlexGrid *g = w.VSFlexGrid1;
    QTableView *view = g->view();
    // The view's model leaves out the header row and the grid's first column, so grid row 2 is
    // model row 1 and the column index is one lower than colIndex gives.
    const QModelIndex idx = view->model()->index(1, g->colIndex(QStringLiteral("spmc")) - 1);
    view->scrollTo(idx);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(idx).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(idx).center());
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->text(2, QStringLiteral("spmc")), QStringLiteral("红星二锅头"));
    EXPECT_EQ(g->text(2, QStringLiteral("pysz")), QStringLiteral("HXEGT"));
    EXPECT_EQ(g->text(2, QStringLiteral("id")), QString::number(liquor));
    // The box was empty when saved, so 0.5000 can only come from the stored record: the row is
    // rewritten from the database and not from the editor's fields.
    EXPECT_EQ(g->text(2, QStringLiteral("fljg_kh")), QStringLiteral("0.5000"));
}

TEST_F(GoodsListTest, AModifiedRowKeepsTheStockAndAveragePricesItShowed)
{
    frmjbxx_spgl w;
    w.show();
    ui::FlexGrid *g = w.VSFlexGrid1;
    g->select(2, 0);
    const QStringList keys{QStringLiteral("dqsl"), QStringLiteral("pjjj"), QStringLiteral("pjsj")};
    // Takes the texts as displayed before the edit; for the stock that is 0.00.
    QStringList shown;
    for (const QString &key : keys)
        shown << g->text(2, key);
    onModal<frmjbxx_spgl_editsp>([this](frmjbxx_spgl_editsp *e) {
        // A document posted meanwhile moves the stock and the averages.
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl=99, pjjj=7, pjsj=8 WHERE id=?"), {liquor});
        e->txtspmc->setText(QStringLiteral("红星二锅头"));
        e->cmbspdw->setEditText(QStringLiteral("瓶"));
        e->cmdqd->click();
    });
    w.cmdxgsp->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(g->text(2, QStringLiteral("spmc")), QStringLiteral("红星二锅头"));
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(g->text(2, keys[i]), shown[i]) << keys[i].toStdString();
}

TEST_F(GoodsListTest, WithoutPosition6AddModifyAndDeleteAreDisabled)
{
    // Position 6 is index 5, counting from 0. It is taken away before the window is built.
    loginState().SessionRights[5] = QLatin1Char('0');
    bool opened = false;
    onModal<frmjbxx_spgl_editsp>([&](frmjbxx_spgl_editsp *) { opened = true; });
    frmjbxx_spgl w;
    w.show();
    EXPECT_FALSE(w.cmdxzsp->isEnabled());
    EXPECT_FALSE(w.cmdxgsp->isEnabled());
    EXPECT_FALSE(w.cmdscsp->isEnabled());
    EXPECT_FALSE(w.cmddr->isEnabled()); // an import adds goods too
    EXPECT_TRUE(w.cmdsx->isEnabled());
    QTableView *view = w.VSFlexGrid1->view();
    // A double click opens the editor without going through a button, so a disabled cmdxgsp alone
    // does not prove the right is respected. Model row 0 is the first goods row, so the click does
    // land on a goods.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 3)).center());
    EXPECT_FALSE(opened);
}

TEST_F(GoodsListTest, GridSettingsAreTheAdministratorsAndRefillAllGoods)
{
    frmjbxx_spgl w;
    w.show();
    // The user changes after the window is open, and the click still refuses: the check reads the
    // login at that moment.
    loginState().SessionUser = QStringLiteral("zhang");
    bool opened = false;
    onModal<frmGridSet>([&](frmGridSet *) { opened = true; });
    w.cmdbgsz->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("只有系统管理员才具有此功能！"));
    EXPECT_FALSE(opened);

    loginState().SessionUser = QStringLiteral("system");
    // Narrows the list to one goods first. Confirming the settings must then give 3 rows, the
    // header and both goods, even though the click had chosen 白酒.
    click(w.TreeView1, QStringLiteral("白酒"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
    ui::testing::reset();
    ui::testing::install();
    onModal<frmGridSet>([](frmGridSet *d) { d->cmdqd->click(); });
    w.cmdbgsz->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
}

TEST_F(GoodsListTest, MergedCategoriesShowEachNameOncePerRun)
{
    // A second beer makes a run of equal names in the category column, 啤酒 twice and then 白酒.
    goods(QStringLiteral("key00010001"), QStringLiteral("PJ000002"), QStringLiteral("雪花啤酒"));
    frmjbxx_spgl w;
    w.show();
    ui::FlexGrid *g = w.VSFlexGrid1;
    const int sslb = g->colIndex(QStringLiteral("sslb"));
    // Two settings work together: the column is marked as mergeable from the start, and the check
    // box switches only the grid's merge mode.
    EXPECT_TRUE(g->mergeCol(sslb));
    EXPECT_NE(g->mergeCells(), ui::MergeMode::Free);
    w.chkhblb->click();
    EXPECT_EQ(g->mergeCells(), ui::MergeMode::Free);
    w.chkhblb->click();
    EXPECT_EQ(g->mergeCells(), ui::MergeMode::FixedOnly);
}

TEST_F(GoodsListTest, HidingTheCategoryPanelGivesItsPlaceToTheGrid)
{
    frmjbxx_spgl w;
    w.resize(1024, 768);
    onscreen::show(&w);
    // The left button row starts under the goods frame, wherever it lies
    // (at the smallest width it moves left as far as its room asks).
    const auto underTheFrame = [&w] {
        EXPECT_EQ(w.cmdxzsp->x(), w.Frame2->x() + ui::twipsToPixels(120));
        EXPECT_GT(w.cmdxzsp->y(), w.Frame2->geometry().bottom());
    };
    underTheFrame();
    // The grid lies in its frame, which takes the panel's place.
    const QRect before = w.Frame2->geometry();
    onscreen::click(w.cmdyclb);
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_TRUE(w.Image1->isVisible());
    EXPECT_FALSE(w.Image2->isVisible());
    EXPECT_LT(w.Frame2->geometry().left(), before.left());
    EXPECT_GT(w.Frame2->geometry().width(), before.width());
    // A widened frame is no use if the grid inside stays narrow, so the grid is measured as well.
    EXPECT_GT(w.VSFlexGrid1->width(), before.width() / 2);
    underTheFrame();
    onscreen::click(w.Image1);
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_FALSE(w.Image1->isVisible());
    EXPECT_EQ(w.Frame2->geometry(), before);
    underTheFrame();
}

TEST_F(GoodsListTest, TheListLaysItselfOutByItsSizeWithThePanelShownOrHidden)
{
    frmjbxx_spgl w;
    w.resize(1000, 700);
    onscreen::show(&w);
    // In order from left to right, as the opening test reads the captions; the first four form the
    // left group.
    const std::vector<QPushButton *> row{w.cmdxzsp, w.cmdxgsp, w.cmdscsp, w.cmdczsp, w.cmddr,
                                         w.cmddc,   w.cmdsx,   w.cmddy,   w.cmdtc};
    listlayout::expectPlaces(w, row, 4);
    // The places are checked in three states, so a layout that is right at first but wrong after
    // hiding or restoring the panel is caught too.
    onscreen::click(w.cmdyclb);
    listlayout::expectPlaces(w, row, 4);
    onscreen::click(w.Image1);
    listlayout::expectPlaces(w, row, 4);
}

TEST_F(GoodsListTest, TheWindowKeepsItsMinimumSize)
{
    frmjbxx_spgl w;
    w.show();
    // Asks for 666 by 400 pixels, less than the minimum, and Qt holds the window at its minimum
    // size instead.
    w.resize(10000 / 15, 6000 / 15);
    EXPECT_EQ(w.size(), w.minimumSize());
    // The width itself is therefore 11880 twips, which is 792 pixels at 15 twips to the pixel.
    EXPECT_EQ(ui::pixelsToTwips(w.width()) + 120, 12000);
}

TEST_F(GoodsListTest, PrintWritesTheOperatorIntoTheFooter)
{
    frmjbxx_spgl w;
    w.show();
    w.cmddy->click();
    // The footer is looked up where printing stores it, in the reportset row for this window and
    // this field, and not on a printed page.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName='frmjbxx_spgl' "
                                             "AND obj='PageFooter_field1'"))
                  .toString(),
              QStringLiteral("制单人：") + loginState().SessionOperatorName);
}

TEST_F(GoodsListTest, AfterTheCategoryManagerTheTreeIsRebuiltAndTheGridKept)
{
    frmjbxx_spgl w;
    w.show();
    // Leaves one row in the grid, which makes it possible to tell a kept list from a refilled one.
    click(w.TreeView1, QStringLiteral("白酒"));
    onModal<frmjbxx_spgllb>([](frmjbxx_spgllb *) {
        testenv::exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key0003', '调料', 'TL')"));
    });
    w.cmdxglb->click();
    EXPECT_NE(node(w.TreeView1, QStringLiteral("调料")), nullptr);
    // After the rebuild the selection is back at the root, while the grid still holds the 白酒 list.
    // Selecting the root during a rebuild must not trigger a fill, or both goods would appear
    // here.
    EXPECT_EQ(w.selectedKey(), QStringLiteral("key"));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("spmc")), QStringList{QStringLiteral("二锅头")});
}

TEST_F(GoodsListTest, AClosedYearListsButNeitherDeletesNorImports)
{
    // Set before the window is built, as its buttons are expected to be disabled from the start.
    loginState().PeriodWritable = 0;
    frmjbxx_spgl w;
    w.show();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_FALSE(w.cmdscsp->isEnabled());
    EXPECT_FALSE(w.cmddr->isEnabled());
    EXPECT_FALSE(w.cmdbgsz->isEnabled());
    node(w.TreeView1, QStringLiteral("饮料"))->setExpanded(false);
    // With a writable period the same collapse stores 0; here the 1 from SetUp has to survive, so
    // looking through the tree writes nothing.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nexpanded FROM spxxb_lb WHERE nkey='key0001'")).toInt(), 1);
}

// The busy label of a fill: up (painted, its timer running) while a fill
// that takes long reads, over the grid cut back to its header row (the rows
// before stayed painted under it), never for one that answers at once.
TEST_F(GoodsListTest, TheBusyLabelShowsWhileALongFillReadsAndNeverForAQuickOne)
{
    frmjbxx_spgl w;
    w.resize(1000, 700);
    w.show();
    // A window that is not yet exposed gets no paint events, and the counts below would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testenv::kHangMs));
    // Watches the label from inside the fill, which has finished by the time the click returns.
    // Returning false lets the label paint as usual. The colours are taken at the first paint
    // only, when leftover rows would still be visible.
    struct Spy : QObject {
        frmjbxx_spgl *w = nullptr;
        int paints = 0;
        bool ticking = false;
        std::set<QRgb> rowsShown; // the colours over the grid's rows at the first paint
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                if (paints == 0)
                    rowsShown = onscreen::shownColours(w->VSFlexGrid1->view()->viewport(), w->framewait);
                ++paints;
                ticking = w->timerwait->isActive();
            }
            return false;
        }
    } spy;
    spy.w = &w;
    w.framewait->installEventFilter(&spy);
    const auto refresh = [&w] { QTest::mouseClick(w.cmdsx, Qt::LeftButton, {}, w.cmdsx->rect().center()); };

    // Nothing but the time gone puts the notice up, and only a hang would
    // go on this long.
    ui::testing::setBusyDelay(testenv::kHangMs);
    refresh();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(spy.paints, 0);

    // Puts the goods rows on the screen at once, so that there is something old to be seen if the
    // next fill failed to clear it.
    w.VSFlexGrid1->view()->viewport()->repaint();
    ui::testing::setBusyDelay(0); // every fill now counts as long
    refresh();
    // The delay is not tied to this window, so it is changed back right after the one fill that
    // needs it.
    ui::testing::setBusyDelay(-1);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_GE(spy.paints, 1);
    // A single colour means bare background; rows still painted there would add the colours of
    // their text and lines. Without a paint the set would be empty and this would fail as well.
    EXPECT_EQ(spy.rowsShown.size(), 1u);
    // Noted during the paint, because the timer has stopped again once the fill is done, as the
    // last checks confirm.
    EXPECT_TRUE(spy.ticking);
    EXPECT_FALSE(w.framewait->isVisible());
    EXPECT_FALSE(w.timerwait->isActive());
    w.framewait->removeEventFilter(&spy);
}
