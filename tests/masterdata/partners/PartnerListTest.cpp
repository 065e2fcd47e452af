// The supplier and customer lists driven as a user drives them.

#include "masterdata/partners/PartnerList.h"
#include "PartnerFixture.h"
#include "masterdata/partners/PartnerCategoryManager.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerStore.h"
#include "shared/grid/frmGridSet.h"
#include "shared/tree/CategoryTree.h"
#include "shell/WindowRegistry.h"
#include "support/CategoryListLayout.h"
#include "support/OnScreen.h"
#include "platform/xlsx/Workbook.h"
#include "XlsxParts.h"

#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace partners;
using ui::Answer;
using ui::testing::queueAnswer;

// Opens the supplier and customer list windows, works their buttons, tree and grid, and checks
// what the user then sees as well as the rows left in the database. Both windows derive from
// PartnerList, so the helpers take that base and several tests run the same steps over the two.
// Dialogs block the click that opens them, so modal handlers, answers and file names have to be
// queued before that click. The login state and the window registry are shared by the whole
// process: most tests that change them do so before building a window, because the window reads
// them while it is built.
class PartnerListTest : public PartnerTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up empty of partners; smallTrees then files the categories and
        // partners the tests name, such as qingdao and key00010002, so the base has to be ready
        // first.
        PartnerTest::SetUp();
        smallTrees();
    }
    void TearDown() override
    {
        // The registry is a singleton. An entry left behind, such as frmjbxx_qkcx, would enable
        // cmdqk in a later test that expects it disabled.
        shell::WindowRegistry::instance().clear();
        PartnerTest::TearDown();
    }
    static QTreeWidgetItem *node(PartnerList &w, const QString &key)
    {
        QTreeWidgetItem *n = glmk::findCategoryNode(w.TreeView1, key);
        // A missing key is reported by name, but the null pointer is still returned, so a caller
        // that dereferences the result relies on the key being in the tree.
        EXPECT_TRUE(n) << key.toStdString();
        return n;
    }
    static void selectRow(PartnerList &w, const QString &name)
    {
        // The row is found by name and the column by its key, not its position, so the helper does
        // not depend on the order of the columns.
        w.VSFlexGrid1->select(w.VSFlexGrid1->findRow(name, w.VSFlexGrid1->colIndex("dwmc")), 0);
    }
};

TEST_F(PartnerListTest, OpeningShowsTheTreeAndEveryPartnerByColumnKey)
{
    frmjbxx_gysgl w;
    w.show();
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(w.windowTitle(), "供应商管理");
    EXPECT_EQ(w.Frame1->title(), "供应商类别");
    EXPECT_EQ(w.lblpath->text(), "路径：基本信息\\供应商管理");
    EXPECT_EQ(g->cols(), 25);
    EXPECT_EQ(column(g, "dwmc"), (QStringList{"青岛啤酒厂", "燕京", "汇源"}));
    EXPECT_EQ(column(g, "sslb"), (QStringList{"啤酒", "啤酒", "果汁"}));
    // A key spells the path to its category, four digits a level: "key" is the root, "key0001"
    // lies under it and "key00010001" under that. The lists pick a subtree by this shared
    // beginning.
    EXPECT_EQ(column(g, "lbkey"), (QStringList{"key00010001", "key00010001", "key00010002"}));
    // The amount is formatted for display: the stored 1234.5 shows with a thousands separator and
    // four decimals.
    EXPECT_EQ(column(g, "qkje"), (QStringList{"1,234.5000", "0.0000", "0.0000"}));
    // The flag is a number in the database and is shown as 是 for 1 and 否 for 0.
    EXPECT_EQ(column(g, "tybz"), (QStringList{"否", "是", "否"}));
    EXPECT_EQ(column(g, "id"),
              (QStringList{QString::number(qingdao), QString::number(yanjing), QString::number(huiyuan)}));
    EXPECT_EQ(rowNumbers(g), (QStringList{"1", "2", "3"}));
    // The id column is filled although hidden, so it is read here by its key like a visible one.
    EXPECT_TRUE(g->colHidden(g->colIndex("id")));
    EXPECT_EQ(g->textMatrix(0, g->colIndex("dwbh")), "供应商编号");

    // The root, then the search node; the root is selected.
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "供应商类别");
    EXPECT_EQ(w.TreeView1->currentItem(), w.TreeView1->topLevelItem(0));
    EXPECT_EQ(w.TreeView1->topLevelItem(1)->text(0), "查找供应商");
    // The search node carries a key of its own, which code must tell apart from category keys
    // because no category row stands behind it.
    EXPECT_EQ(glmk::categoryNodeKey(w.TreeView1->topLevelItem(1)), "keycz");
    EXPECT_EQ(node(w, "key0002")->text(0), "食品");

    EXPECT_EQ(w.cmdxzdw->text(), "新增供应商(&A)");
    EXPECT_EQ(w.cmdczdw->text(), "查找供应商(&Q)");
    EXPECT_EQ(w.cmdxglb->text(), "编辑类别(&D)");
    EXPECT_TRUE(w.cmdxzdw->isEnabled() && w.cmdxgdw->isEnabled() && w.cmdscdw->isEnabled());
    EXPECT_FALSE(w.cmdczdw->isEnabled()); // no search is wired in here
    EXPECT_FALSE(w.cmdqk->isEnabled());   // until the debt query exists
    EXPECT_FALSE(w.chkhblb->isChecked());
    EXPECT_FALSE(w.Image1->isVisible());
}

TEST_F(PartnerListTest, TheCustomerListIsTheSameWindowOnTheCustomers)
{
    frmjbxx_khgl w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "客户管理");
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"零散客户", "华联"}));
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "客户类别");
    EXPECT_EQ(w.TreeView1->topLevelItem(1)->text(0), "查找客户");
    // The customers' key0002 is 超市, not the suppliers' 食品.
    EXPECT_EQ(node(w, "key0002")->text(0), "超市");
    // The shortcut letter differs from the supplier window's D, so this caption cannot be built
    // from the partner word alone.
    EXPECT_EQ(w.cmdxglb->text(), "编辑类别(&E)");
    EXPECT_EQ(w.VSFlexGrid1->textMatrix(0, w.VSFlexGrid1->colIndex("dwmc")), "客户名称");
}

TEST_F(PartnerListTest, ANodeListsItsSubtreeAndTheSearchNodeNothing)
{
    // A supplier without a category of its kind is listed nowhere.
    partner(kSupplier, "key0009", "X", "无类别");
    frmjbxx_gysgl w;
    w.show();
    // The header counts as a row: 1 + 3 suppliers = 4. The fourth supplier, under key0009, is in
    // the table but has no category to join.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
    clickNode(w.TreeView1, node(w, "key00010002"));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"汇源"}));
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{"1"}));
    // No supplier is filed directly under key0001. All three come from its children key00010001
    // and key00010002.
    clickNode(w.TreeView1, node(w, "key0001"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
    clickNode(w.TreeView1, w.TreeView1->topLevelItem(1));
    // Just the header is left, so the search node empties the grid rather than keeping the
    // previous list.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    // Moving with the keys chooses too.
    w.TreeView1->setCurrentItem(node(w, "key0002"));
    // This category exists but holds no supplier, which gives the same single header row.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    w.TreeView1->setCurrentItem(node(w, "key00010001"));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"青岛啤酒厂", "燕京"}));
    // Refresh reads the database again for the node.
    partner(kSupplier, "key00010001", "PJ000003", "雪花");
    // The new supplier went straight into the table, so the grid still holds two suppliers until
    // this click reads three, 1 + 3 = 4 rows.
    w.cmdsx->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
    // The fill method the search dialog calls.
    const Query q = listQuery(supplierKind(), "key00010002");
    // The current node is still key00010001 while the query asks for key00010002: the method fills
    // the grid from the query it is given and does not consult the tree.
    w.wldwbsql_wgfz(q.sql, q.params);
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"汇源"}));
}

TEST_F(PartnerListTest, TheUsersExpandingIsStoredTheTreesOwnIsNot)
{
    // With these two gone, key00010001 is the last category, so showing it forces its parent
    // key0001 open without the user doing anything.
    testenv::exec("DELETE FROM wldwb_lb WHERE dwlx=1 AND nkey IN ('key00010002', 'key0002')");
    {
        frmjbxx_gysgl w;
        w.show();
        // key0001 opens to show the last category; that is not stored.
        EXPECT_TRUE(node(w, "key0001")->isExpanded());
        EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=1 AND nkey='key0001'").toInt(), 0);
        node(w, "key0001")->setExpanded(false);
        // A stored collapse is 0, the value already there, so it is the expansion that follows
        // which shows a change being written.
        EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=1 AND nkey='key0001'").toInt(), 0);
        node(w, "key0001")->setExpanded(true);
        EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=1 AND nkey='key0001'").toInt(), 1);
        // The customers' key0001 keeps its state.
        EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=2 AND nkey='key0001'").toInt(), 0);
        w.TreeView1->topLevelItem(1)->setExpanded(true); // the search node has no row
    }
    // Set before the second window is built. The first window left a stored 1, and the collapse
    // below would turn it into 0 if a closed period still saved the state.
    loginState().PeriodWritable = 0;
    frmjbxx_gysgl closed;
    closed.show();
    node(closed, "key0001")->setExpanded(false);
    EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=1 AND nkey='key0001'").toInt(), 1);
}

TEST_F(PartnerListTest, AddRefusesTheRootTheSearchNodeAndAnInnerCategory)
{
    struct Case {
        bool supplier;
        const char *key, *message;
    } cases[] = {{true, "key", "无法直接在顶级类别下添加供应商！"},
                 {true, "keycz", "添加供应商时，供应商类别不能为查找！"},
                 {true, "key0001", "此类别下已有类别，无法添加！"},
                 {false, "key", "无法直接在顶级类别下添加客户！"},
                 {false, "keycz", "添加客户时，客户类别不能为查找！"}};
    bool opened = false;
    // This handler is a tripwire. It runs only if some click opens a dialog, and it then sets the
    // flag checked after the loop; Rejected lets such a dialog close instead of hanging the test.
    ui::testing::queueModal([&opened](QDialog *) {
        opened = true;
        return int(QDialog::Rejected);
    });
    for (const Case &c : cases) {
        // Each case gets a new window of the right kind, so no selection carries over from the
        // case before.
        std::unique_ptr<PartnerList> w;
        if (c.supplier)
            w = std::make_unique<frmjbxx_gysgl>();
        else
            w = std::make_unique<frmjbxx_khgl>();
        w->show();
        // The opening test shows the root is already current, so for "key" this changes nothing
        // and the refusal has to come from the button.
        w->TreeView1->setCurrentItem(node(*w, QString::fromLatin1(c.key)));
        w->cmdxzdw->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.key;
    }
    EXPECT_FALSE(opened);
}

TEST_F(PartnerListTest, AddInALeafOpensTheEditorWhichAppendsTheSavedRow)
{
    frmjbxx_gysgl w;
    w.show();
    w.TreeView1->setCurrentItem(node(w, "key00010001"));
    // The handler runs inside the click on cmdxzdw further down, while the editor is open, and so
    // must be registered first.
    onModal<PartnerEditor>([](PartnerEditor *e) {
        EXPECT_EQ(e->windowTitle(), "供应商_新增");
        EXPECT_EQ(e->Editbz, "Add");
        EXPECT_EQ(e->txtlb->text(), "啤酒");
        // PJ000001 and PJ000002 are in use in this category, so the next free code is proposed.
        EXPECT_EQ(e->txtdwbh->text(), "PJ000003");
        e->txtdwmc->setText("雪花");
        // Queued ahead of the click, because the editor puts its question while cmdqd is still
        // being handled. No ends the adding after this one supplier.
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    w.cmdxzdw->click();
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"青岛啤酒厂", "燕京", "雪花"}));
    // The saved partner goes below the two listed ones and becomes the current row. Row 0 is the
    // header, so the third partner is row 3.
    EXPECT_EQ(w.VSFlexGrid1->row(), 3);
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{"1", "2", "3"}));
    // The new row's debt is shown, its rebate balance only once the list is filled again.
    EXPECT_EQ(w.VSFlexGrid1->text(3, "qkje"), "0.0000");
    EXPECT_EQ(w.VSFlexGrid1->text(3, "flje"), "");
    onscreen::click(w.cmdsx);
    EXPECT_EQ(w.VSFlexGrid1->text(3, "flje"), "0.0000");
    // The test typed only the name. The initials XH were derived from 雪花 and saved with the
    // proposed code; joining both columns checks them in one query.
    EXPECT_EQ(value("SELECT dwbh || pysz FROM wldwb WHERE dwmc='雪花'").toString(), "PJ000003XH");
}

TEST_F(PartnerListTest, ModifyOpensTheCurrentPartnerAndItsRowIsRewritten)
{
    frmjbxx_gysgl w;
    w.show();
    selectRow(w, "燕京");
    onModal<PartnerEditor>([this](PartnerEditor *e) {
        EXPECT_EQ(e->windowTitle(), "供应商_修改");
        // The editor is handed the database id of the selected row, not its position in the grid.
        EXPECT_EQ(e->dwid, yanjing);
        e->txtdwmc->setText("燕京啤酒");
        e->cmdqd->click();
    });
    w.cmdxgdw->click();
    EXPECT_EQ(ui::testing::lastMessage(), "供应商信息修改成功！");
    // The row is rewritten where it stands: the order is unchanged and the list is not filled
    // anew.
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"青岛啤酒厂", "燕京啤酒", "汇源"}));
    // Saving derives the initials from the new name, while the two rows that were not edited keep
    // the empty value they were seeded with.
    EXPECT_EQ(column(w.VSFlexGrid1, "pysz"), (QStringList{"", "YJPJ", ""}));
}

TEST_F(PartnerListTest, WithoutTheEditRightAddModifyDeleteStayDisabled)
{
    struct Case {
        bool supplier;
        int position;
    } cases[] = {{true, 2}, {false, 4}};
    bool opened = false;
    ui::testing::queueModal([&opened](QDialog *) {
        opened = true;
        return int(QDialog::Rejected);
    });
    for (const Case &c : cases) {
        // All rights are granted again on every pass, so just the one under test is missing;
        // otherwise the customer pass would still lack the supplier's right.
        loginState().SessionRights = QString(48, QLatin1Char('1'));
        // Positions count from 1 and string indexes from 0: the supplier's right 2 is index 1, the
        // customer's right 4 is index 3.
        loginState().SessionRights[c.position - 1] = QLatin1Char('0');
        std::unique_ptr<PartnerList> w;
        if (c.supplier)
            w = std::make_unique<frmjbxx_gysgl>();
        else
            w = std::make_unique<frmjbxx_khgl>();
        w->show();
        EXPECT_FALSE(w->cmdxzdw->isEnabled() || w->cmdxgdw->isEnabled() || w->cmdscdw->isEnabled()) << c.position;
        EXPECT_TRUE(w->cmdsx->isEnabled() && w->cmddy->isEnabled() && w->cmddc->isEnabled() &&
                    w->cmdxglb->isEnabled() && w->cmdbgsz->isEnabled());
        // A double click on a row opens nothing either.
        w->VSFlexGrid1->select(1, 0);
        // The signal is raised directly and does not pass through the disabled cmdxgdw, so the
        // double click handling has to respect the right by itself.
        emit w->VSFlexGrid1->doubleClicked();
    }
    EXPECT_FALSE(opened);
}

TEST_F(PartnerListTest, DeleteChecksFirstThenAsksThenRemovesTheRow)
{
    // One purchase row naming the supplier is enough to block its deletion.
    testenv::exec("INSERT INTO cgb (dwid) VALUES (?)", {qingdao});
    frmjbxx_gysgl w;
    w.show();
    selectRow(w, "青岛啤酒厂");
    w.cmdscdw->click();
    ASSERT_EQ(ui::testing::messages().size(), 1u); // refused without a question
    EXPECT_EQ(ui::testing::lastMessage(), "采购信息中含有该供应商记录，无法删除！");

    selectRow(w, "燕京");
    queueAnswer(Answer::Cancel);
    w.cmdscdw->click();
    // This refers into the live list of messages, so it is read before the next click can add to
    // that list.
    const auto &asked = ui::testing::messages().back();
    EXPECT_EQ(asked.text, "确实要删除你选中的供应商吗");
    EXPECT_EQ(asked.title, "确认");
    EXPECT_EQ(asked.buttons, ui::Buttons::OkCancel);
    // Cancel leaves the grid as it was: header plus three suppliers.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);

    queueAnswer(Answer::Ok);
    w.cmdscdw->click();
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"青岛啤酒厂", "汇源"}));
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{"1", "2"}));
    EXPECT_EQ(count("wldwb WHERE id=?", {yanjing}), 0);

    // Gone meanwhile: the checks find nothing, and after OK the row goes
    // without another word.
    testenv::exec("DELETE FROM wldwb WHERE id=?", {huiyuan});
    selectRow(w, "汇源");
    queueAnswer(Answer::Ok);
    // Clearing drops the recorded messages and leaves the queued answer in place, so what is read
    // after the click comes from this deletion alone.
    ui::testing::messages().clear();
    w.cmdscdw->click();
    EXPECT_EQ(messageTexts(), (QStringList{"确实要删除你选中的供应商吗"}));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
}

TEST_F(PartnerListTest, ACustomerDeletedMeanwhileLeavesTheListWithoutAWord)
{
    frmjbxx_khgl w;
    onscreen::show(&w);
    // Deleted after the window has been filled, so the grid still offers a row whose record no
    // longer exists.
    testenv::exec("DELETE FROM wldwb WHERE id=?", {hualian});
    selectRow(w, "华联");
    queueAnswer(Answer::Ok);
    ui::testing::messages().clear();
    onscreen::click(w.cmdscdw);
    EXPECT_EQ(messageTexts(), (QStringList{"确实要删除你选中的客户吗"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"零散客户"}));
}

TEST_F(PartnerListTest, TheWalkInCustomerIsNeverDeleted)
{
    frmjbxx_khgl w;
    w.show();
    selectRow(w, "零散客户");
    w.cmdscdw->click();
    // The refusal is the sole message, so the user is not asked to confirm a deletion that cannot
    // happen.
    EXPECT_EQ(messageTexts(), (QStringList{"此为系统定义客户，无法删除！"}));
    EXPECT_EQ(count("wldwb WHERE dwbh='lskh'"), 1);
}

TEST_F(PartnerListTest, OnlyTheAdministratorLaysTheGridOut)
{
    frmjbxx_gysgl w;
    w.show();
    // The user is changed after the window is open and the change counts, so the name is compared
    // at the click, not when the window is built.
    loginState().SessionUser = "System"; // letter case counts
    w.cmdbgsz->click();
    EXPECT_EQ(ui::testing::lastMessage(), "只有系统管理员才具有此功能！");

    loginState().SessionUser = "system";
    // Narrowing the grid to one supplier makes a refill visible: 2 rows stay 2 after leaving the
    // dialog, and become 4 after saving.
    w.TreeView1->setCurrentItem(node(w, "key00010002"));
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    onModal<frmGridSet>([](frmGridSet *d) { d->cmdtc->click(); });
    w.cmdbgsz->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2); // left without saving: nothing changes
    onModal<frmGridSet>([](frmGridSet *d) {
        // The layout goes by the name of the concrete window, not of the shared base PartnerList.
        EXPECT_EQ(d->FormName, "frmjbxx_gysgl");
        d->cmdqd->click();
    });
    w.cmdbgsz->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4); // every supplier, whatever the node
}

TEST_F(PartnerListTest, TheListLaysItselfOutByItsSizeWithThePanelShownOrHidden)
{
    frmjbxx_gysgl suppliers;
    frmjbxx_khgl customers;
    // The casts give both pointers the same type; without them the braced list has no single
    // element type to deduce.
    for (PartnerList *w : {static_cast<PartnerList *>(&suppliers), static_cast<PartnerList *>(&customers)}) {
        w->resize(1200, 760);
        onscreen::show(w);
        // Listed from left to right. The first four form the left group and the other six the
        // right group, which is what the 4 passed to expectPlaces stands for.
        const std::vector<QPushButton *> row{w->cmdxzdw, w->cmdxgdw, w->cmdscdw, w->cmdczdw, w->cmddr,
                                             w->cmddc,  w->cmdqk,  w->cmdsx,  w->cmddy,  w->cmdtc};
        listlayout::expectPlaces(*w, row, 4);
        w->cmdyclb->click();
        listlayout::expectPlaces(*w, row, 4);
        // Image1 takes the panel's place while it is hidden, and a click on it brings the panel
        // back before the window grows.
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        w->resize(1300, 800);
        listlayout::expectPlaces(*w, row, 4);
        // Narrower, the left group starts further left rather than lie over
        // the right one.
        w->resize(w->minimumWidth(), 800);
        // QRect::right() is the last pixel inside, hence the -1. If px(40) is 40 and the left
        // group ends at pixel 499, the right group may start at 540 at the latest: 499 + 40 = 539
        // = 540 - 1.
        EXPECT_GE(w->cmdczdw->geometry().right() + ui::px(40), w->cmddr->x() - 1);
        EXPECT_LT(w->cmdczdw->geometry().right(), w->cmddr->x());
    }
}

TEST_F(PartnerListTest, TheBannerSpansTheTopWithItsPictureStretched)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QImage(40, 10, QImage::Format_RGB32).save(&buf, "PNG");
    // The picture is stored before the window is built, so it is there when the window loads its
    // banner.
    testenv::changeAdvert({"INSERT INTO jsb (ggbh, lj, pic) VALUES ('jbxx_in', 'http://example.org', ?)"}, {{png}});
    frmjbxx_khgl w;
    w.show();
    // The picture is 4 to 1 and the banner 17 to 1 (12750 / 750), so the label keeps its own size
    // and the picture is distorted to fill it.
    EXPECT_EQ(w.Imgjbxx_in->size(), QSize(ui::px(12750), ui::px(750)));
    EXPECT_TRUE(w.Imgjbxx_in->hasScaledContents());
}

TEST_F(PartnerListTest, ThePanelHidesAndTheCategoryColumnMerges)
{
    frmjbxx_gysgl w;
    w.resize(1000, 700);
    w.show();
    const int gridLeft = w.Frame2->x(); // the grid's frame
    w.cmdyclb->click();
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_TRUE(w.Image1->isVisible());
    EXPECT_LT(w.Frame2->x(), gridLeft);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.Frame2->x(), gridLeft);

    const int sslb = w.VSFlexGrid1->colIndex("sslb");
    // The column is marked for merging from the start. The grid's merge mode decides whether that
    // takes effect, and the tick box switches just the mode.
    EXPECT_TRUE(w.VSFlexGrid1->mergeCol(sslb));
    EXPECT_EQ(w.VSFlexGrid1->mergedRows(1, sslb), std::make_pair(1, 1)); // unticked: no data cell merges
    w.chkhblb->click();
    EXPECT_EQ(w.VSFlexGrid1->mergeCells(), ui::MergeMode::Free);
    // The pair is the first and last row of the run. Rows 1 and 2 share the category 啤酒 and merge;
    // (1, 1) before the tick meant a row on its own.
    EXPECT_EQ(w.VSFlexGrid1->mergedRows(1, sslb), std::make_pair(1, 2));
    w.chkhblb->click();
    EXPECT_EQ(w.VSFlexGrid1->mergeCells(), ui::MergeMode::FixedOnly);
}

// 合并类别 ticked and the root chosen, 导出 wrote a category merged over
// its customers once: every row but the first of it held no 所属类别, so a
// filter on it in the workbook found one customer. Every cell holds its own
// text, and no merge is written.
TEST_F(PartnerListTest, AMergedCategoryIsExportedOnEveryCustomersRow)
{
    // With the customer already under key0002 these two make three in a row with the category 超市,
    // which gives the merge something to span.
    partner(kCustomer, QStringLiteral("key0002"), QStringLiteral("CS000002"), QStringLiteral("华润万家"));
    partner(kCustomer, QStringLiteral("key0002"), QStringLiteral("CS000003"), QStringLiteral("物美"));
    frmjbxx_khgl w;
    w.show();
    w.chkhblb->click();
    clickNode(w.TreeView1, w.TreeView1->topLevelItem(0));
    ui::FlexGrid *g = w.VSFlexGrid1;
    const int sslb = g->colIndex("sslb");
    ASSERT_EQ(g->mergeCells(), ui::MergeMode::Free);
    const auto run = g->mergedRows(g->findRow(QStringLiteral("华联"), g->colIndex("dwmc")), sslb);
    // Last minus first is 2 for a run of three rows. Without this run on screen the export checks
    // below would prove nothing, hence ASSERT.
    ASSERT_EQ(run.second - run.first, 2); // the screen shows the three as one
    const QString file = folder() + QStringLiteral("/客户.xlsx");
    // The file name and the answer both wait for the one click below, which asks for them in turn.
    ui::testing::queueFileName(file);
    queueAnswer(Answer::No);
    w.cmddc->click();
    const std::vector<xlsx::Sheet> sheets = xlsx::readWorkbook(file);
    ASSERT_FALSE(sheets.empty());
    const xlsx::Sheet &s = sheets[0];
    // Header and partners take the same row numbers in sheet and grid, so the loop below can use r
    // for both.
    ASSERT_EQ(s.rowCount(), g->rows());
    int col = 0;
    // The column is looked up by its heading, since its position in the sheet need not match the
    // grid, which has hidden columns. The bound of 40 ends the search if the heading is absent,
    // and the ASSERT then fails.
    while (col < 40 && s.cell(0, col).toString() != g->textMatrix(0, sslb))
        ++col;
    ASSERT_LT(col, 40);
    int customers = 0;
    for (int r = 1; r < g->rows(); ++r) {
        EXPECT_EQ(s.cell(r, col).toString(), g->textMatrix(r, sslb)) << r;
        customers += s.cell(r, col).toString() == QStringLiteral("超市") ? 1 : 0;
    }
    // Counting the category text guards against sheet and grid agreeing merely because both are
    // blank.
    EXPECT_EQ(customers, 3);
    // Merges are read from the file itself, because cell texts alone would not reveal one.
    EXPECT_EQ(testxlsx::mergedRanges(file), QStringList());
}

TEST_F(PartnerListTest, AClosedYearTakesNoDeleteLayoutOrImport)
{
    // Must precede the window, which sets its buttons by the period while it is built.
    loginState().PeriodWritable = 0;
    frmjbxx_gysgl w;
    w.show();
    EXPECT_FALSE(w.cmdscdw->isEnabled());
    EXPECT_FALSE(w.cmdbgsz->isEnabled());
    EXPECT_FALSE(w.cmddr->isEnabled());
    EXPECT_TRUE(w.cmdxgdw->isEnabled()); // a record is still shown, without saving
}

TEST_F(PartnerListTest, TheCategoryButtonRebuildsTheTreeAfterTheManager)
{
    frmjbxx_gysgl w;
    w.show();
    w.TreeView1->setCurrentItem(node(w, "key00010002"));
    onModal<PartnerCategoryManager>([](PartnerCategoryManager *m) {
        EXPECT_EQ(m->windowTitle(), "类别编辑");
        // The new row is written while the manager is open, standing for the user's edit. The tree
        // can show it only by being rebuilt after the dialog closes.
        category(1, "key0003", "调料", "TL");
    });
    w.cmdxglb->click();
    EXPECT_EQ(node(w, "key0003")->text(0), "调料");
    // The rebuild drops the old selection and goes back to the root, yet must not trigger the
    // refill that choosing a node normally brings: the grid keeps its header and one supplier.
    EXPECT_EQ(w.TreeView1->currentItem(), w.TreeView1->topLevelItem(0));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2); // the grid is not refilled
}

TEST_F(PartnerListTest, DebtDetailOpensTheDebtQueryForTheCurrentPartner)
{
    auto &registry = shell::WindowRegistry::instance();
    // Registered before the window is built, which is what makes cmdqk enabled here. A bare dialog
    // will do, as the test looks just at what it is handed.
    registry.add("frmjbxx_qkcx", shell::WindowKind::Modal, [] { return new QDialog; });
    frmjbxx_gysgl w;
    w.show();
    EXPECT_TRUE(w.cmdqk->isEnabled());
    selectRow(w, "汇源");
    qint64 shown = 0;
    ui::testing::queueModal([&shown](QDialog *d) {
        // The partner travels as a dynamic property and is read while the dialog is open. An unset
        // property would convert to 0, which is no partner's id, and fail the comparison.
        shown = d->property("dwid").toLongLong();
        return int(QDialog::Rejected);
    });
    w.cmdqk->click();
    EXPECT_EQ(shown, huiyuan);
}

namespace
{
// The bottom row read from the window: the buttons by their left edge.
QStringList bottomRow(QWidget &w, std::initializer_list<QPushButton *> buttons)
{
    std::vector<QPushButton *> row(buttons);
    // Sorting by position makes the result the order on screen, whatever order the caller listed
    // the buttons in.
    std::sort(row.begin(), row.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList names;
    for (QPushButton *b : row) {
        // The buttons must share one line, so each is compared with the first one passed in.
        EXPECT_EQ(b->y(), (*buttons.begin())->y()) << b->objectName().toStdString();
        names << b->objectName();
    }
    return names;
}
} // namespace

TEST_F(PartnerListTest, TheGridLiesInItsFramedPanelAndTheButtonsStandInTheirOrder)
{
    frmjbxx_gysgl suppliers;
    frmjbxx_khgl customers;
    for (PartnerList *w : {static_cast<PartnerList *>(&suppliers), static_cast<PartnerList *>(&customers)}) {
        w->resize(1200, 800);
        w->show();
        EXPECT_EQ(w->VSFlexGrid1->parentWidget(), w->Frame2);
        // The grid's geometry is relative to Frame2 and the frame's to its own parent, so the grid
        // is shifted first: at (10, 20) in a frame at (300, 50) it lies at (310, 70).
        EXPECT_TRUE(w->Frame2->geometry().contains(w->VSFlexGrid1->geometry().translated(w->Frame2->pos())));
        EXPECT_LT(w->Frame1->geometry().right(), w->Frame2->x());
        EXPECT_EQ(bottomRow(*w, {w->cmdxzdw, w->cmdxgdw, w->cmdscdw, w->cmdczdw, w->cmddr, w->cmddc, w->cmdqk,
                                 w->cmdsx, w->cmddy, w->cmdtc}),
                  (QStringList{"cmdxzdw", "cmdxgdw", "cmdscdw", "cmdczdw", "cmddr", "cmddc", "cmdqk", "cmdsx",
                               "cmddy", "cmdtc"}));
        // Hiding the categories gives their room to the panel.
        const int width = w->Frame2->width();
        // The slot is called directly. The width was taken beforehand, as the frame is resized
        // within this call.
        w->cmdyclb_Click();
        EXPECT_GT(w->Frame2->width(), width);
    }
    EXPECT_EQ(suppliers.Frame2->title(), "供应商信息");
    EXPECT_EQ(customers.Frame2->title(), "客户信息");
}
