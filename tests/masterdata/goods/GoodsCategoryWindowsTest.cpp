// The category manager and the category editor driven as a user drives
// them: buttons, typing, and dragging a category onto another node.

#include "GoodsFixture.h"
#include "masterdata/goods/frmjbxx_spgl_editlb.h"
#include "masterdata/goods/frmjbxx_spgllb.h"
#include "shared/tree/CategoryTree.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using ui::Answer;
using ui::testing::queueAnswer;

class GoodsCategoryWindowsTest : public GoodsTest
{
protected:
    // The starting tree is 饮料, stored as expanded, with 啤酒 below it, and 食品 beside it. 啤酒 has the
    // prefix BEER and not its initials PJ, so tests can tell a stored prefix from a proposed one.
    void SetUp() override
    {
        GoodsTest::SetUp();
        category(QStringLiteral("key0001"), QStringLiteral("饮料"), QStringLiteral("YL"), true);
        category(QStringLiteral("key00010001"), QStringLiteral("啤酒"), QStringLiteral("BEER"));
        category(QStringLiteral("key0002"), QStringLiteral("食品"), QStringLiteral("SP"));
    }

    // Makes the node with this text the current one, which is what the manager's buttons act on. A
    // failed ASSERT_NE returns from this helper alone; the calling test goes on with the previous
    // selection.
    static void select(QTreeWidget *tree, const QString &text)
    {
        QTreeWidgetItem *n = node(tree, text);
        ASSERT_NE(n, nullptr);
        tree->setCurrentItem(n);
    }

    // A mouse event on the tree's viewport over a node (or below every node).
    static void mouse(QTreeWidget *tree, QEvent::Type type, QTreeWidgetItem *over, Qt::MouseButtons held)
    {
        const QPoint at = over ? tree->visualItemRect(over).center() : QPoint(5, tree->viewport()->height() - 3);
        // Qt reports a move with no causing button and puts the pressed ones in the separate
        // button state, here held. Press and release do name the left button.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, tree->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent delivers the event at once, so the tree has dealt with it by the time this
        // returns and the next event can follow.
        QApplication::sendEvent(tree->viewport(), &e);
    }

    // The children of a node in the order the tree shows them, each as its
    // text followed by its key.
    static QStringList children(QTreeWidget *tree, const QString &text)
    {
        QStringList out;
        QTreeWidgetItem *parent = node(tree, text);
        for (int i = 0; i < parent->childCount(); ++i)
            out << parent->child(i)->text(0) + glmk::categoryNodeKey(parent->child(i));
        return out;
    }

    // Plays a whole drag: press, moves over the dragged node so that the drag begins there, a move
    // to the target and the release. The release passes no held button, since Qt's state no longer
    // includes the one being let go. A null target lets go below the nodes.
    static void drag(QTreeWidget *tree, QTreeWidgetItem *from, QTreeWidgetItem *to)
    {
        mouse(tree, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(tree, QEvent::MouseMove, from, Qt::LeftButton);
        mouse(tree, QEvent::MouseMove, from, Qt::LeftButton);
        mouse(tree, QEvent::MouseMove, to, Qt::LeftButton);
        mouse(tree, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST_F(GoodsCategoryWindowsTest, TheManagerShowsEveryCategoryUnderItsOwnRoot)
{
    frmjbxx_spgllb m;
    m.show();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("类别编辑"));
    // treeTexts indents by two spaces per level, so the comparison covers nesting and order as
    // well as names. The root is a node of the window alone, with the bare key "key" and no row in
    // the table.
    EXPECT_EQ(treeTexts(m.TreeView1), (QStringList{QStringLiteral("货品类别"), QStringLiteral("  饮料"),
                                                   QStringLiteral("    啤酒"), QStringLiteral("  食品")}));
    EXPECT_EQ(glmk::categoryNodeKey(m.TreeView1->currentItem()), QStringLiteral("key"));
    // Expanding in the manager is not stored.
    node(m.TreeView1, QStringLiteral("饮料"))->setExpanded(false);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nexpanded FROM spxxb_lb WHERE nkey='key0001'")).toInt(), 1);
}

TEST_F(GoodsCategoryWindowsTest, WithoutPosition6NothingChangesAndNothingDrags)
{
    // The rights are a string counted from 0, so index 5 is position 6.
    loginState().SessionRights[5] = QLatin1Char('0');
    frmjbxx_spgllb m;
    m.show();
    EXPECT_FALSE(m.cmdxzlb->isEnabled());
    EXPECT_FALSE(m.cmdxglb->isEnabled());
    EXPECT_FALSE(m.cmdsclb->isEnabled());
    EXPECT_TRUE(m.cmdsx->isEnabled());
    drag(m.TreeView1, node(m.TreeView1, QStringLiteral("食品")), node(m.TreeView1, QStringLiteral("饮料")));
    // A completed drop would have changed key0002 to a key under key0001. The unchanged key and
    // the absence of messages show that the drag did not even begin, rather than being refused at
    // the end.
    EXPECT_EQ(count(QStringLiteral("spxxb_lb"), QStringLiteral("nkey='key0002'")), 1);
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(GoodsCategoryWindowsTest, AddingUnderACategoryWithGoodsIsRefused)
{
    goods(QStringLiteral("key00010001"), QStringLiteral("BEER000001"), QStringLiteral("青岛"));
    bool opened = false;
    // Registered just to notice whether the editor opens. The refusal must come before it, so that
    // the user does not fill in a category that cannot be saved.
    onModal<frmjbxx_spgl_editlb>([&](frmjbxx_spgl_editlb *) { opened = true; });
    frmjbxx_spgllb m;
    m.show();
    select(m.TreeView1, QStringLiteral("啤酒"));
    m.cmdxzlb->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此类别下已有货品，无法添加！"));
    EXPECT_FALSE(opened);
}

TEST_F(GoodsCategoryWindowsTest, AddingThroughTheEditorProposesThePrefixAndRebuildsTheTree)
{
    frmjbxx_spgllb m;
    m.show();
    select(m.TreeView1, QStringLiteral("饮料"));
    onModal<frmjbxx_spgl_editlb>([](frmjbxx_spgl_editlb *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("货品类别－新增"));
        EXPECT_EQ(e->txtflbmc->text(), QStringLiteral("饮料"));
        EXPECT_TRUE(e->txtlbmc->text().isEmpty());
        // A prefix entered before the name is not kept: the next change of the name replaces it
        // with the initials.
        e->txtbhqz->setText(QStringLiteral("手写"));
        e->txtlbmc->insert(QStringLiteral("白酒"));          // as an input method commits it
        EXPECT_EQ(e->txtbhqz->text(), QStringLiteral("BJ")); // typing the name overwrites it
        e->cmdqd->click();
    });
    m.cmdxzlb->click();
    EXPECT_TRUE(ui::testing::messages().empty());
    // 啤酒 already has number 0001 under 饮料, so the new category is stored as 0002.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT ntext || pysz FROM spxxb_lb WHERE nkey='key00010002'")).toString(),
              QStringLiteral("白酒BJ"));
    EXPECT_NE(node(m.TreeView1, QStringLiteral("白酒")), nullptr);
    // After the tree is rebuilt the parent is current again, not the new category, so another one
    // can be added beside it straight away.
    EXPECT_EQ(m.TreeView1->currentItem()->text(0), QStringLiteral("饮料"));
}

TEST_F(GoodsCategoryWindowsTest, TheEditorRefusesEmptyAndTakenEntriesAndStaysOpen)
{
    frmjbxx_spgllb m;
    m.show();
    struct Case {
        const char *name, *prefix, *message;
    } cases[] = {{"   ", "X", "请填写类别名称！"},
                 {"白酒", "  ", "请填写编号前缀！"},
                 {"白酒", "sp", "已存在该前缀编号，请更换！"},
                 {"食品", "SP1", "存在该类别名称，请更换！"}};
    for (const Case &c : cases) {
        // A fresh editor for each case, shown without blocking, so the test can see whether it is
        // still open after the button. Its mode and tree are set before it is shown.
        frmjbxx_spgl_editlb e;
        e.Editbz = QStringLiteral("Add");
        e.tree = m.TreeView1;
        e.show();
        e.txtlbmc->setText(QString::fromUtf8(c.name));
        // Must follow the name, because setting the name fills in a proposed prefix and would
        // overwrite the one under test.
        e.txtbhqz->setText(QString::fromUtf8(c.prefix));
        e.cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.message;
        EXPECT_TRUE(e.isVisible()) << c.message;
    }
    EXPECT_EQ(count(QStringLiteral("spxxb_lb")), 3);
}

TEST_F(GoodsCategoryWindowsTest, TooManyLevelsClosesTheEditorWithoutACategory)
{
    QString key = QStringLiteral("key0002");
    // Adds levels 2 to 6 below key0002, one under the other. The last key has 7 + 5 * 4 = 27
    // characters, the limit.
    for (int level = 2; level <= 6; ++level) {
        key += QStringLiteral("0001");
        category(key, QStringLiteral("第%1层").arg(level), QStringLiteral("L%1").arg(level));
    }
    frmjbxx_spgllb m;
    m.show();
    select(m.TreeView1, QStringLiteral("第6层"));
    frmjbxx_spgl_editlb e;
    e.Editbz = QStringLiteral("Add");
    e.tree = m.TreeView1;
    e.show();
    e.txtlbmc->setText(QStringLiteral("第七层"));
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("商品类别过多！"));
    // Unlike the refusals for empty or taken entries, this one closes the editor, as no other
    // entry would help.
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(count(QStringLiteral("spxxb_lb"), QStringLiteral("ntext='第七层'")), 0);
}

TEST_F(GoodsCategoryWindowsTest, EditingShowsTheStoredPrefixAndRenamesTheNode)
{
    frmjbxx_spgllb m;
    m.show();
    select(m.TreeView1, QStringLiteral("啤酒"));
    onModal<frmjbxx_spgl_editlb>([](frmjbxx_spgl_editlb *e) {
        onscreen::show(e);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("货品类别－修改"));
        EXPECT_EQ(e->txtflbmc->text(), QStringLiteral("饮料"));
        EXPECT_EQ(e->txtlbmc->text(), QStringLiteral("啤酒"));
        EXPECT_EQ(e->txtbhqz->text(), QStringLiteral("BEER")); // stored, not the initials
        onscreen::type(QStringLiteral("扎啤"));                // over the selected name
        // Typing the name replaces even a stored prefix with the new initials, so a rename changes
        // both unless the prefix is typed again.
        EXPECT_EQ(e->txtbhqz->text(), QStringLiteral("ZP"));
        onscreen::click(e->cmdqd);
    });
    m.cmdxglb->click();
    // The node keeps its place and stays current; its text alone changes, to match the stored row.
    EXPECT_EQ(m.TreeView1->currentItem()->text(0), QStringLiteral("扎啤"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT ntext || '/' || pysz FROM spxxb_lb WHERE nkey='key00010001'"))
                  .toString(),
              QStringLiteral("扎啤/ZP"));

    // The root has no row to edit, so the button answers with a message.
    select(m.TreeView1, QStringLiteral("货品类别"));
    m.cmdxglb->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无法修改顶级类别！"));
}

TEST_F(GoodsCategoryWindowsTest, ARenameIsComparedTrimmedButStoredAndShownAsTyped)
{
    // An empty prefix here means that the proposed one is left as it is. The first row gets ZP in
    // spite of the leading space, since initials come from the trimmed name. The last two rows
    // match 食品 and SP once trimmed, so they are refused and the stored row keeps 啤酒 and BEER.
    struct Case {
        const char *name, *prefix, *message, *storedName, *storedPrefix;
    } cases[] = {{" 扎啤", "", "", " 扎啤", "ZP"},
                 {"扎啤 ", " ZP", "", "扎啤 ", " ZP"},
                 {" 食品", "ZP", "存在该类别名称，请更换！", "啤酒", "BEER"},
                 {"扎啤", " sp ", "已存在该前缀编号，请更换！", "啤酒", "BEER"}};
    for (const Case &c : cases) {
        // The accepted cases rename this row, so it is set back before each one, and a new manager
        // then reads it from the database.
        testenv::exec(QStringLiteral("UPDATE spxxb_lb SET ntext='啤酒', pysz='BEER' WHERE nkey='key00010001'"));
        // Without this an earlier refusal would still be the last message, and a case that expects
        // none would fail.
        ui::testing::messages().clear();
        frmjbxx_spgllb m;
        m.show();
        select(m.TreeView1, QStringLiteral("啤酒"));
        onModal<frmjbxx_spgl_editlb>([&](frmjbxx_spgl_editlb *e) {
            onscreen::show(e);
            onscreen::type(QString::fromUtf8(c.name));
            if (*c.prefix) {
                onscreen::click(e->txtbhqz);
                // The second case stores " ZP" and not "ZP ZP", so what is typed here replaces the
                // proposed prefix instead of adding to it.
                onscreen::type(QString::fromUtf8(c.prefix));
            }
            onscreen::click(e->cmdqd);
            // The editor stays open exactly when a refusal is expected.
            EXPECT_EQ(e->isVisible(), *c.message != 0) << c.name;
        });
        onscreen::click(m.cmdxglb);
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT ntext || '/' || pysz FROM spxxb_lb WHERE nkey='key00010001'"))
                      .toString(),
                  QString::fromUtf8(c.storedName) + QLatin1Char('/') + QString::fromUtf8(c.storedPrefix))
            << c.name;
        if (!*c.message) {
            EXPECT_EQ(m.TreeView1->currentItem()->text(0), QString::fromUtf8(c.storedName)) << c.name;
        }
    }
}

TEST_F(GoodsCategoryWindowsTest, AClosedYearProposesButDoesNotStore)
{
    // With the period closed the buttons that write are off, but the proposal still works because
    // it just looks up which prefixes are taken.
    loginState().PeriodWritable = 0;
    frmjbxx_spgllb m;
    m.show();
    EXPECT_FALSE(m.cmdsclb->isEnabled());
    frmjbxx_spgl_editlb e;
    e.Editbz = QStringLiteral("Add");
    e.tree = m.TreeView1;
    e.show();
    e.txtlbmc->setText(QStringLiteral("白酒"));
    EXPECT_EQ(e.txtbhqz->text(), QStringLiteral("BJ"));
    EXPECT_FALSE(e.cmdqd->isEnabled());
}

TEST_F(GoodsCategoryWindowsTest, DeleteAsksFirstAndTakesTheNodeAway)
{
    frmjbxx_spgllb m;
    m.show();
    // This refusal comes before the question, so no answer needs to be queued for it.
    select(m.TreeView1, QStringLiteral("饮料"));
    m.cmdsclb->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该类别下有子类别，无法删除！"));

    select(m.TreeView1, QStringLiteral("食品"));
    // Answering No must leave all three categories in place; the same click with Yes then deletes
    // the row and takes its node out of the tree.
    queueAnswer(Answer::No);
    m.cmdsclb->click();
    EXPECT_EQ(ui::testing::messages().back().text, QStringLiteral("真的要删除此类别吗？"));
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    EXPECT_EQ(count(QStringLiteral("spxxb_lb")), 3);
    queueAnswer(Answer::Yes);
    m.cmdsclb->click();
    EXPECT_EQ(count(QStringLiteral("spxxb_lb")), 2);
    EXPECT_EQ(node(m.TreeView1, QStringLiteral("食品")), nullptr);
}

TEST_F(GoodsCategoryWindowsTest, DraggingACategoryOntoAnotherMovesItWithItsGoods)
{
    // 食品 has no children yet, so 啤酒 becomes key00020001 and its goods must carry that key too.
    const qint64 beer = goods(QStringLiteral("key00010001"), QStringLiteral("BEER000001"), QStringLiteral("青岛"));
    frmjbxx_spgllb m;
    m.show();
    drag(m.TreeView1, node(m.TreeView1, QStringLiteral("啤酒")), node(m.TreeView1, QStringLiteral("食品")));
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT lbkey FROM spxxb WHERE id=?"), {beer}).toString(),
              QStringLiteral("key00020001"));
    // The tree must agree with the database without being refilled: the node hangs under its new
    // parent, is current, and the drag has ended.
    EXPECT_EQ(node(m.TreeView1, QStringLiteral("啤酒"))->parent()->text(0), QStringLiteral("食品"));
    EXPECT_EQ(m.TreeView1->currentItem()->text(0), QStringLiteral("啤酒"));
    EXPECT_FALSE(m.dragging());
}

TEST_F(GoodsCategoryWindowsTest, AMovedCategoryStandsLastUnderItsNewParentUntilTheTreeIsFilledAgain)
{
    // 面点 holds number 0002, which leaves 0001 free. The moved category thus has the smaller key
    // but is appended after 面点, and display order and key order differ until the next refill.
    category(QStringLiteral("key00020002"), QStringLiteral("面点"), QStringLiteral("MD"));
    frmjbxx_spgllb m;
    m.show();
    QTreeWidget *t = m.TreeView1;
    drag(t, node(t, QStringLiteral("啤酒")), node(t, QStringLiteral("食品")));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nkey FROM spxxb_lb WHERE ntext='啤酒'")).toString(),
              QStringLiteral("key00020001"));
    EXPECT_EQ(children(t, QStringLiteral("食品")),
              (QStringList{QStringLiteral("面点key00020002"), QStringLiteral("啤酒key00020001")}));
    EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("啤酒"));
    // Refilling reads the categories in key order, which puts 啤酒 with 0001 first.
    m.cmdsx->click();
    EXPECT_EQ(children(t, QStringLiteral("食品")),
              (QStringList{QStringLiteral("啤酒key00020001"), QStringLiteral("面点key00020002")}));
}

TEST_F(GoodsCategoryWindowsTest, ACategoryDroppedOnItsOwnParentKeepsItsNumberAndStandsLastUntilTheTreeIsFilledAgain)
{
    // 啤酒 already has the lowest number, so dropping it on its own parent changes no key. Its node
    // is still taken out and appended, which puts it behind 白酒.
    category(QStringLiteral("key00010002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
    frmjbxx_spgllb m;
    m.show();
    QTreeWidget *t = m.TreeView1;
    drag(t, node(t, QStringLiteral("啤酒")), node(t, QStringLiteral("饮料")));
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nkey FROM spxxb_lb WHERE ntext='啤酒'")).toString(),
              QStringLiteral("key00010001"));
    EXPECT_EQ(children(t, QStringLiteral("饮料")),
              (QStringList{QStringLiteral("白酒key00010002"), QStringLiteral("啤酒key00010001")}));
    EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("啤酒"));
    EXPECT_EQ(m.dropHighlight(), nullptr);
    m.cmdsx->click();
    EXPECT_EQ(children(t, QStringLiteral("饮料")),
              (QStringList{QStringLiteral("啤酒key00010001"), QStringLiteral("白酒key00010002")}));
}

TEST_F(GoodsCategoryWindowsTest, DropsThatMoveNothing)
{
    // The handlers are called directly here, which fixes exactly which node each step gets without
    // depending on pixel positions.
    frmjbxx_spgllb m;
    m.show();
    QTreeWidget *t = m.TreeView1;
    // The root cannot be dragged: the highlight goes at the first movement.
    m.TreeView1_MouseDown(t->topLevelItem(0));
    m.TreeView1_MouseMove(Qt::LeftButton);
    m.TreeView1_DragOver(node(t, QStringLiteral("食品")));
    EXPECT_EQ(m.dropHighlight(), nullptr);
    // With the drag given up at the first movement, the drop that follows must do nothing and say
    // nothing, even though 食品 was passed over.
    m.TreeView1_DragDrop();
    EXPECT_TRUE(ui::testing::messages().empty());

    // Onto its own sub-category: refused, the highlight back on the dragged node.
    QTreeWidgetItem *drinks = node(t, QStringLiteral("饮料"));
    m.TreeView1_MouseDown(drinks);
    m.TreeView1_MouseMove(Qt::LeftButton);
    m.TreeView1_DragOver(node(t, QStringLiteral("啤酒")));
    m.TreeView1_DragDrop();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("父类别不允许拖动到子类别中去！"));
    EXPECT_EQ(m.dropHighlight(), drinks);

    // Released over no node: dropped on itself, which moves nothing...
    ui::testing::messages().clear();
    QTreeWidgetItem *food = node(t, QStringLiteral("食品"));
    m.TreeView1_MouseDown(food);
    m.TreeView1_MouseMove(Qt::LeftButton);
    // Leaving the nodes resets the target to the dragged node itself, so the highlight returns to
    // 食品 instead of staying on the last node passed.
    m.TreeView1_DragOver(nullptr);
    EXPECT_EQ(m.dropHighlight(), food);
    m.TreeView1_DragDrop();
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(m.dropHighlight(), food); // nothing happened
    // ...but says so when it holds goods.
    goods(QStringLiteral("key0002"), QStringLiteral("SP000001"), QStringLiteral("面包"));
    // Same drop on itself, but the check for goods comes before the check for an unchanged place,
    // so it is refused aloud. Passing over the node first and then off it makes no difference to
    // the target.
    m.TreeView1_MouseDown(food);
    m.TreeView1_MouseMove(Qt::LeftButton);
    m.TreeView1_DragOver(food);
    m.TreeView1_DragOver(nullptr);
    m.TreeView1_DragDrop();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此类别下已有货品，拖动失败！"));
    // The highlight is cleared after this refusal, whereas a drop into its own sub-category puts
    // it back on the dragged node.
    EXPECT_EQ(m.dropHighlight(), nullptr);
    // None of the drops above may have changed a key.
    EXPECT_EQ(count(QStringLiteral("spxxb_lb"), QStringLiteral("nkey IN ('key0001','key00010001','key0002')")), 3);
}
