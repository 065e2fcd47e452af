// The category manager and the category editor driven as a user drives
// them, the drag and drop through the tree's handlers.

#include "PartnerFixture.h"
#include "masterdata/partners/PartnerCategoryEditor.h"
#include "masterdata/partners/PartnerCategoryManager.h"
#include "shared/tree/CategoryTree.h"

#include <QLineEdit>
#include <QPushButton>

using namespace partners;
using ui::Answer;
using ui::testing::queueAnswer;

// Opens the supplier and customer category windows, works them through their buttons, the modal
// editor and the tree's mouse handlers, then checks the widgets and the rows of wldwb_lb and
// wldwb. SetUp fills small trees before each test: the suppliers get key0001 with key00010001 and
// key00010002, and key0002; the customers get two categories. The keys and counts expected below
// build on these. A key is "key" for the root plus four digits per level. Editor steps and answers
// are queued before the click that needs them.
class CategoryManagerTest : public PartnerTest
{
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        smallTrees();
    }
    static QTreeWidgetItem *node(PartnerCategoryManager &m, const QString &key)
    {
        // A missing key is reported by name, yet the test goes on and the caller receives null.
        QTreeWidgetItem *n = glmk::findCategoryNode(m.TreeView1, key);
        EXPECT_TRUE(n) << key.toStdString();
        return n;
    }
    static QPoint at(PartnerCategoryManager &m, QTreeWidgetItem *n)
    {
        // Scrolling comes first because visualItemRect answers in viewport coordinates for the
        // current scroll position, and the handlers take a point inside the viewport.
        m.TreeView1->scrollToItem(n);
        return m.TreeView1->visualItemRect(n).center();
    }
    // Three pixels above the viewport's lower edge, which is below the last row while the tree is
    // shorter than the viewport: a height of 300 gives y = 297.
    static QPoint nowhere(PartnerCategoryManager &m) { return {5, m.TreeView1->viewport()->height() - 3}; }
    // A user's drag of `from`, over `over` (nowhere when null), dropped there.
    static void drag(PartnerCategoryManager &m, QTreeWidgetItem *from, QTreeWidgetItem *over)
    {
        // Rows under a collapsed parent have no rectangle to aim at, so the tree is opened before
        // any point is taken.
        m.TreeView1->expandAll();
        m.TreeView1_MouseDown(Qt::LeftButton, at(m, from));
        // Press and move share one point: the move has to report a started drag without any
        // distance covered. If it does not, the failure is recorded and the remaining handlers
        // still run.
        EXPECT_TRUE(m.TreeView1_MouseMove(Qt::LeftButton, at(m, from)));
        const QPoint to = over ? at(m, over) : nowhere(m);
        m.TreeView1_DragOver(at(m, from)); // the pointer leaves from the node itself
        m.TreeView1_DragOver(to);
        m.TreeView1_DragDrop(to);
    }
};

TEST_F(CategoryManagerTest, AddingUnderTheRootThroughTheEditor)
{
    frmjbxx_gysgllb m;
    m.show();
    EXPECT_EQ(m.windowTitle(), "类别编辑");
    EXPECT_EQ(m.TreeView1->currentItem(), m.TreeView1->topLevelItem(0));
    EXPECT_EQ(m.TreeView1->topLevelItem(0)->text(0), "供应商类别");
    // Registered ahead of the click because the editor runs modally inside click(); the checks
    // after the click see the tree once the editor has closed.
    onModal<PartnerCategoryEditor>([](PartnerCategoryEditor *e) {
        EXPECT_EQ(e->windowTitle(), "供应商类别－新增");
        EXPECT_EQ(e->txtflbmc->text(), "供应商类别");
        EXPECT_FALSE(e->txtflbmc->isEnabled());
        // Setting the name also proposes a prefix from its pinyin initials, 调料 giving DL. The
        // blanks around the name do not count.
        e->txtlbmc->setText(" 调料 ");
        EXPECT_EQ(e->txtbhqz->text(), "DL");
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    m.cmdxzlb->click();
    // key0001 and key0002 are taken under the root, so the new category gets key0003. Its name
    // arrives trimmed, which a changed name does not. The selection stays on the parent.
    EXPECT_EQ(node(m, "key0003")->text(0), "调料");
    EXPECT_EQ(m.TreeView1->currentItem(), m.TreeView1->topLevelItem(0));
    EXPECT_EQ(value("SELECT ntext || pysz FROM wldwb_lb WHERE dwlx=1 AND nkey='key0003'").toString(), "调料DL");
}

TEST_F(CategoryManagerTest, AddingNeedsACategoryWithoutPartnersOfItsOwn)
{
    frmjbxx_gysgllb m;
    m.show();
    // A supplier is filed directly under key00010001, so the refusal has to come before the editor
    // opens.
    m.TreeView1->setCurrentItem(node(m, "key00010001"));
    m.cmdxzlb->click(); // no editor is queued: it must not open
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下已有供应商，无法添加！");
    // Partners only below it do not count.
    m.TreeView1->setCurrentItem(node(m, "key0001"));
    onModal<PartnerCategoryEditor>([](PartnerCategoryEditor *e) {
        EXPECT_EQ(e->txtflbmc->text(), "饮料");
        e->txtlbmc->setText("矿泉水");
        e->cmdqd->click();
    });
    m.cmdxzlb->click();
    // 0001 and 0002 are in use under key0001, which makes the new key key00010003.
    EXPECT_EQ(node(m, "key00010003")->text(0), "矿泉水");
    EXPECT_EQ(m.TreeView1->currentItem(), node(m, "key0001"));
}

TEST_F(CategoryManagerTest, TheEditorRefusesWhatTheKindAlreadyHolds)
{
    frmjbxx_gysgllb m;
    m.show();
    onModal<PartnerCategoryEditor>([](PartnerCategoryEditor *e) {
        // One editor takes four refusals in a row, so it has to stay open after each of them.
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "请填写类别名称！");
        e->txtlbmc->setText("饮料二");
        // The prefix is set after the name because setting the name overwrites it with a proposal.
        // The other way round, the blank prefix would be gone before the click.
        e->txtbhqz->setText("  ");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "请填写编号前缀！");
        e->txtbhqz->setText("YL");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "已存在该前缀编号，请更换！");
        e->txtlbmc->setText("饮料");
        e->txtbhqz->setText("YL2");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "存在该类别名称，请更换！");
        EXPECT_TRUE(e->isVisible());
        // A customer category's name is free here.
        e->txtlbmc->setText("超市");
        // CS comes without a star, as no supplier category uses that prefix.
        EXPECT_EQ(e->txtbhqz->text(), "CS");
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    m.cmdxzlb->click();
    EXPECT_EQ(node(m, "key0003")->text(0), "超市");
}

TEST_F(CategoryManagerTest, ASeventhLevelIsRefusedAndTheEditorCloses)
{
    QString key = "key0002";
    // A key has 3 + 4 × level characters. key0002 has 7, and five rounds bring it to 27, the sixth
    // and deepest level.
    while (key.size() < 27) {
        key += "0001";
        // Carrying the key in the name and the prefix keeps both unique among the suppliers.
        category(kSupplier, key, "层" + key, "C" + key);
    }
    frmjbxx_gysgllb m;
    m.show();
    m.TreeView1->setCurrentItem(node(m, key));
    onModal<PartnerCategoryEditor>([](PartnerCategoryEditor *e) {
        e->txtlbmc->setText("七");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "供应商类别过多！");
        // Closed this time: a taken name or prefix can be corrected in the editor, the depth of
        // the parent cannot.
        EXPECT_FALSE(e->isVisible());
    });
    m.cmdxzlb->click();
    // Four categories of the small tree plus five from the loop; the refused one left no row.
    EXPECT_EQ(categoryKeys(kSupplier).size(), 9);
}

// A category added below a parent another program deleted, or gave a
// supplier, since the editor opened was refused with the editor left open
// (and so was one whose insert failed); it closes after the refusal, as
// after one for a tree too deep.
TEST_F(CategoryManagerTest, AnAddAnotherProgramMadeImpossibleIsRefusedAndTheEditorCloses)
{
    // Each case pairs a statement that changes the database behind the editor's back with the
    // start of the message that must follow.
    const struct {
        const char *meanwhile;
        const char *message;
    } cases[] = {
        {"DELETE FROM wldwb_lb WHERE dwlx=1 AND nkey='key0002'", "该类别已被网络上其他用户删除，无法修改！"},
        {"INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (1, 'key0002', 'X000001', '新厂')",
         "此类别下已有供应商，无法添加！"},
        // The insert itself failing is told, and closes it too.
        {"CREATE TRIGGER refuse_lb BEFORE INSERT ON wldwb_lb BEGIN SELECT RAISE(ABORT, 'disk I/O'); END",
         "保存失败："},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // A new window per case reads the tree as the clean-up at the end of the loop left it.
        frmjbxx_gysgllb m;
        m.show();
        m.TreeView1->setCurrentItem(node(m, "key0002"));
        // Stays false if the editor never opens, so the check after the click also catches a
        // callback that did not run.
        bool closed = false;
        onModal<PartnerCategoryEditor>([&](PartnerCategoryEditor *e) {
            // Runs with the editor already open: the test made before opening has passed, and the
            // one made on saving has to notice the change.
            testenv::exec(QString::fromUtf8(c.meanwhile));
            e->txtlbmc->setText("调料");
            e->cmdqd->click();
            // Compared by its start, which leaves room for the database's own error text after
            // 保存失败：.
            EXPECT_TRUE(ui::testing::lastMessage().startsWith(QString::fromUtf8(c.message)))
                << ui::testing::lastMessage().toStdString();
            closed = !e->isVisible();
        });
        m.cmdxzlb->click();
        EXPECT_TRUE(closed);
        EXPECT_FALSE(categoryKeys(kSupplier).contains("key00020001"));
        // Puts the starting state back for the next case. The trigger has to go first, since it
        // would abort the insert that brings back key0002 after the case that deleted it.
        testenv::exec("DROP TRIGGER IF EXISTS refuse_lb");
        testenv::exec("INSERT OR IGNORE INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1, 'key0002', '食品', 'SP')");
        testenv::exec("DELETE FROM wldwb WHERE dwbh='X000001'");
    }
}

TEST_F(CategoryManagerTest, ChangingRenamesTheNodeInPlace)
{
    frmjbxx_gysgllb m;
    m.show();
    // Right after show() the root is the current node, so this click is refused without an editor.
    m.cmdxglb->click();
    EXPECT_EQ(ui::testing::lastMessage(), "无法修改顶级类别！");
    m.TreeView1->setCurrentItem(node(m, "key00010001"));
    onModal<PartnerCategoryEditor>([](PartnerCategoryEditor *e) {
        EXPECT_EQ(e->windowTitle(), "供应商类别－修改");
        EXPECT_EQ(e->txtflbmc->text(), "饮料");
        EXPECT_EQ(e->txtlbmc->text(), "啤酒");
        EXPECT_EQ(e->txtbhqz->text(), "PJ"); // the stored prefix, not a proposal
        e->txtlbmc->setText("啤");
        EXPECT_EQ(e->txtbhqz->text(), "P");
        e->txtlbmc->setText("啤酒");
        EXPECT_EQ(e->txtbhqz->text(), "PJ*"); // its own prefix counts as taken
        e->txtbhqz->setText("PJ");
        e->txtlbmc->setText(" 啤酒类"); // a typed prefix gives way to the name's
        // Set after the name, otherwise the proposal for 啤酒类 would take its place.
        e->txtbhqz->setText(" PJ ");
        e->txtlbmc->setFocus();
        // The Down key pressed in the name field must leave both texts alone; the values stored
        // below show that it does.
        QTest::keyClick(e->txtlbmc, Qt::Key_Down);
        e->cmdqd->click();
    });
    m.cmdxglb->click();
    // Name and prefix as typed, blanks included.
    EXPECT_EQ(node(m, "key00010001")->text(0), " 啤酒类");
    EXPECT_EQ(value("SELECT ntext || '|' || pysz FROM wldwb_lb WHERE dwlx=1 AND nkey='key00010001'").toString(),
              " 啤酒类| PJ ");
    // Partner codes keep the prefix they were made with.
    EXPECT_EQ(value("SELECT dwbh FROM wldwb WHERE id=?", {qingdao}).toString(), "PJ000001");
}

TEST_F(CategoryManagerTest, ChangingACategoryDeletedMeanwhileIsRefused)
{
    frmjbxx_gysgllb m;
    m.show();
    m.TreeView1->setCurrentItem(node(m, "key0002"));
    // Deleted once the window has filled its tree, so the node can still be selected and the
    // editor still opens. The loss is noticed on saving.
    testenv::exec("DELETE FROM wldwb_lb WHERE dwlx=1 AND nkey='key0002'");
    onModal<PartnerCategoryEditor>([](PartnerCategoryEditor *e) {
        e->txtlbmc->setText("副食");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "该类别已被网络上其他用户删除，无法修改！");
        // A refused change leaves the editor open, where a refused add below a deleted parent
        // closes it.
        EXPECT_TRUE(e->isVisible());
    });
    m.cmdxglb->click();
}

TEST_F(CategoryManagerTest, DeletingTakesOnlyAnEmptyLeafAfterAsking)
{
    frmjbxx_gysgllb m;
    m.show();
    struct Case {
        const char *key, *message;
    } cases[] = {{"key", "不允许删除顶级类别！"},
                 {"key0001", "该类别下有子类别，无法删除！"},
                 {"key00010002", "该类别下有供应商，无法删除！"}};
    // No answer is queued for these three, as each refusal comes before the question would be
    // asked. The key "key" is the root.
    for (const Case &c : cases) {
        m.TreeView1->setCurrentItem(node(m, QString::fromLatin1(c.key)));
        m.cmdsclb->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.key;
    }
    m.TreeView1->setCurrentItem(node(m, "key0002"));
    // Queued ahead of the click because the question is asked and answered inside it.
    queueAnswer(Answer::No);
    m.cmdsclb->click();
    EXPECT_EQ(ui::testing::lastMessage(), "确认要删除此类别吗？");
    EXPECT_EQ(ui::testing::messages().back().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui::testing::messages().back().title, "系统提示");
    EXPECT_EQ(categoryKeys(kSupplier).size(), 4);
    queueAnswer(Answer::Yes);
    m.cmdsclb->click();
    // findCategoryNode is called directly, since node() would record the wanted absence as a
    // failure.
    EXPECT_FALSE(glmk::findCategoryNode(m.TreeView1, "key0002"));
    EXPECT_EQ(m.TreeView1->currentItem(), m.TreeView1->topLevelItem(0));
    EXPECT_EQ(categoryKeys(kSupplier), (QStringList{"key0001", "key00010001", "key00010002"}));
    EXPECT_EQ(categoryKeys(kCustomer), (QStringList{"key0001", "key0002"})); // the customers' key0002 stays
}

TEST_F(CategoryManagerTest, WithoutTheRightOrInAClosedYearNothingChanges)
{
    // Index 1 is position 2, as the string counts from zero. It is changed before the window is
    // created.
    loginState().SessionRights[1] = QLatin1Char('0'); // position 2: suppliers
    frmjbxx_gysgllb s;
    s.show();
    EXPECT_FALSE(s.cmdxzlb->isEnabled() || s.cmdxglb->isEnabled() || s.cmdsclb->isEnabled());
    EXPECT_TRUE(s.cmdsx->isEnabled() && s.cmdtc->isEnabled());
    // The tree has to be as locked as the buttons: after a press, the move reports no drag.
    s.TreeView1_MouseDown(Qt::LeftButton, at(s, node(s, "key0002")));
    EXPECT_FALSE(s.TreeView1_MouseMove(Qt::LeftButton, at(s, node(s, "key0002"))));
    frmjbxx_khgllb k; // position 4 is the customers'
    k.show();
    EXPECT_TRUE(k.cmdxzlb->isEnabled());
    // The year is closed after k has been checked, so the third window differs from k by this flag
    // alone.
    loginState().PeriodWritable = 0;
    frmjbxx_khgllb closed;
    closed.show();
    EXPECT_FALSE(closed.cmdxzlb->isEnabled() || closed.cmdsclb->isEnabled());
}

TEST_F(CategoryManagerTest, DroppingMovesTheCategoryWithEverythingBelowIt)
{
    category(kSupplier, "key00020001", "面", "M");
    const qint64 noodle = partner(kSupplier, "key00020001", "M000001", "面厂");
    frmjbxx_gysgllb m;
    m.show();
    QTreeWidgetItem *food = node(m, "key0002");
    drag(m, food, node(m, "key0001"));
    EXPECT_TRUE(ui::testing::messages().empty());
    // key0001 already has children 0001 and 0002, so key0002 becomes key00010003. Its child keeps
    // its own last four digits and has the front replaced: key00020001 becomes key000100030001.
    EXPECT_EQ(glmk::categoryNodeKey(food), "key00010003");
    // The pointer taken before the drag is still good, because the drop hangs the existing node
    // elsewhere together with its children.
    EXPECT_EQ(food->parent(), node(m, "key0001"));
    EXPECT_EQ(glmk::categoryNodeKey(food->child(0)), "key000100030001");
    EXPECT_EQ(m.TreeView1->currentItem(), food);
    EXPECT_FALSE(m.dragNode());
    EXPECT_FALSE(m.dropHighlight());
    EXPECT_EQ(value("SELECT lbkey FROM wldwb WHERE id=?", {noodle}).toString(), "key000100030001");
    m.cmdsx->click(); // the stored tree looks the same
    EXPECT_EQ(node(m, "key000100030001")->text(0), "面");
}

TEST_F(CategoryManagerTest, ACategoryDroppedOnItsOwnParentKeepsItsKeyAndStandsLastUntilTheTreeIsFilledAgain)
{
    frmjbxx_gysgllb m;
    m.show();
    QTreeWidgetItem *beer = node(m, "key00010001");
    // Beer already has the lowest number under its parent, so its key stays; the node is still
    // hung in again, behind its sibling.
    drag(m, beer, node(m, "key0001"));
    EXPECT_TRUE(ui::testing::messages().empty());
    // Looks the parent up on each call, since the refresh below fills the tree anew. Name and key
    // are joined, as in 果汁key00010002.
    auto children = [&] {
        QStringList out;
        QTreeWidgetItem *drinks = node(m, "key0001");
        for (int i = 0; i < drinks->childCount(); ++i)
            out << drinks->child(i)->text(0) + glmk::categoryNodeKey(drinks->child(i));
        return out;
    };
    EXPECT_EQ(children(), (QStringList{"果汁key00010002", "啤酒key00010001"}));
    EXPECT_EQ(m.TreeView1->currentItem(), beer);
    EXPECT_FALSE(m.dragNode());
    EXPECT_FALSE(m.dropHighlight());
    EXPECT_EQ(value("SELECT lbkey FROM wldwb WHERE id=?", {qingdao}).toString(), "key00010001");
    // Filled from the table again, the children return to key order.
    m.cmdsx->click();
    EXPECT_EQ(children(), (QStringList{"啤酒key00010001", "果汁key00010002"}));
}

TEST_F(CategoryManagerTest, DropsThatChangeNothing)
{
    // An empty child as the target keeps the partner test out of play, so the first refusal comes
    // from the descent.
    category(kSupplier, "key00010003", "空", "K");
    frmjbxx_gysgllb m;
    m.show();
    // Onto its own descendant: refused, the dragged node stays marked.
    QTreeWidgetItem *drinks = node(m, "key0001");
    drag(m, drinks, node(m, "key00010003"));
    EXPECT_EQ(ui::testing::lastMessage(), "父类别不允许拖动到子类别中去！");
    EXPECT_EQ(m.dropHighlight(), drinks);
    EXPECT_EQ(m.dragNode(), drinks);
    // Onto a category that holds partners.
    drag(m, node(m, "key0002"), node(m, "key00010001"));
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下已有供应商，拖动失败！");
    // This refusal ends the drag and clears the dragged node, where the one above kept it.
    EXPECT_FALSE(m.dragNode());
    // Over empty space: the category itself is the target.
    const size_t shown = ui::testing::messages().size();
    // key0002 holds no partners, so as its own target it passes the partner test and nothing is
    // said.
    drag(m, node(m, "key0002"), nullptr);
    EXPECT_EQ(ui::testing::messages().size(), shown);
    drag(m, node(m, "key00010002"), nullptr); // it holds 汇源
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下已有供应商，拖动失败！");
    // The root does not move.
    m.TreeView1_MouseDown(Qt::LeftButton, at(m, m.TreeView1->topLevelItem(0)));
    m.TreeView1_DragOver(at(m, node(m, "key0002")));
    EXPECT_FALSE(m.dragNode());
    // With no dragged node, the drop must leave the tree alone.
    m.TreeView1_DragDrop(at(m, node(m, "key0002")));
    EXPECT_EQ(categoryKeys(kSupplier),
              (QStringList{"key0001", "key00010001", "key00010002", "key00010003", "key0002"}));
}

TEST_F(CategoryManagerTest, CustomerCategoriesMoveWithTheirCustomers)
{
    category(kCustomer, "key0003", "批发", "PF");
    frmjbxx_khgllb m;
    m.show();
    drag(m, node(m, "key0002"), node(m, "key0003"));
    // key0003 had no children, so the moved category becomes key00030001, and the lbkey of the
    // customer filed under it follows.
    EXPECT_EQ(value("SELECT lbkey FROM wldwb WHERE id=?", {hualian}).toString(), "key00030001");
    EXPECT_EQ(categoryKeys(kCustomer), (QStringList{"key0001", "key0003", "key00030001"}));
    // The suppliers have a key0002 too, and their four categories are still there.
    EXPECT_EQ(categoryKeys(kSupplier).size(), 4);
}

TEST_F(CategoryManagerTest, AMarkLeftByTheLastDragIsNotTheNextDropsTarget)
{
    category(kSupplier, "key00010003", "空", "K");
    frmjbxx_gysgllb m;
    m.show();
    // Dropped over empty space, the category stays where it was and stays marked...
    drag(m, node(m, "key0002"), nullptr);
    EXPECT_EQ(m.dropHighlight(), node(m, "key0002"));
    // ...and the next drag over empty space does not land on that mark.
    drag(m, node(m, "key00010003"), nullptr);
    // Had the old mark on key0002 been the target, 空 would have become key00020001 without a
    // message, as key0002 holds no partners. That is why the keys and the parent are checked as
    // well.
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(categoryKeys(kSupplier),
              (QStringList{"key0001", "key00010001", "key00010002", "key00010003", "key0002"}));
    EXPECT_EQ(node(m, "key00010003")->parent(), node(m, "key0001"));
}
