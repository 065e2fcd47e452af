// The supplier, customer and partner pickers driven as a user drives them.

#include "PickerFixture.h"

#include "pickers/NewRecordEditors.h"
#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_wldw.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pickers;

namespace {

class PartnerPickerTest : public pickertest::PickerFixture {
protected:
    void TearDown() override
    {
        // The adding test registers a lambda holding a reference to its own vector, so the
        // supplier editor is cleared after each test.
        setNewRecordEditor(NewRecordKind::Supplier, {});
        pickertest::PickerFixture::TearDown();
    }
};

TEST_F(PartnerPickerTest, OpensWithEveryEnabledSupplierAndTheCategoryTree)
{
    // An old name is planted to show that opening the window empties it, before the user does
    // anything.
    loginState().PickedPartnerName = "旧名";
    frmxz_gys w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "选择供应商");
    EXPECT_EQ(w.Frame1->title(), "供应商类别");
    EXPECT_EQ(w.Frame2->title(), "供应商信息");
    EXPECT_EQ(w.cmdxzdw->text(), "新增供应商(&A)");
    EXPECT_EQ(loginState().PickedPartnerName, "");
    EXPECT_EQ(w.cmbcxtj->currentText(), "全部");
    EXPECT_FALSE(w.cmbcxtj->isEditable());
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"可口可乐公司", "百事公司", "茅台酒厂"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "hh"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "sslb"), (QStringList{"华北饮料", "华南饮料", "酒厂"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "lxrsj"), (QStringList{"13800000001", "", ""}));
    // The first row is current from the start, so 选择 works without a click on the grid. The
    // closed-period test relies on this.
    EXPECT_EQ(w.VSFlexGrid1->row(), 1);
    // The id is hidden from the user but remains a column of the grid, so colIndex still finds it.
    EXPECT_TRUE(w.VSFlexGrid1->colHidden(w.VSFlexGrid1->colIndex("id")));

    QTreeWidgetItem *root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), "供应商类别");
    EXPECT_EQ(w.TreeView1->currentItem(), root);
    EXPECT_EQ(root->childCount(), 2); // 饮料供应商 and 酒厂; the customer category 超市 is not here
}

// Derives from DataFixture directly and logs in by itself, since its one test takes the partner
// table away and needs none of the picker rows.
class UnreadablePickerTest : public testenv::DataFixture {};

TEST_F(UnreadablePickerTest, UnreadableListIsReportedNotShownEmpty)
{
    // An empty list would read as "no such supplier", and the user would add it again.
    loginAs();
    // After the rename each query that names wldwb fails as the database's "no such table" error,
    // which is the text looked for in the log below.
    testenv::exec(QStringLiteral("ALTER TABLE wldwb RENAME TO wldwb_gone"));
    frmxz_gys w;
    w.show();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    // A short message for the user; the database's own words go to the log.
    const QString shown = ui::testing::lastMessage();
    // Just the opening words are compared, so the message may go on after them.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("查询失败，数据未能读取。"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("wldwb"))) << shown.toStdString();
    QFile log(glmk::LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("no such table")));
}

TEST_F(PartnerPickerTest, TreeClickNarrowsToTheCategoryAndBelow)
{
    frmxz_gys w;
    w.show();
    // key0001 has no supplier shown as its own: 可口可乐公司 is in 华北饮料 and 百事公司 in 华南饮料, both below it.
    // The inner node must gather them, while key00010002 alone gives 百事公司.
    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key0001"));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"可口可乐公司", "百事公司"}));
    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key00010002"));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), QStringList{"百事公司"});
    // The root stands for the whole tree, so clicking it lifts the narrowing and all three
    // suppliers return.
    clickNode(w.TreeView1, w.TreeView1->topLevelItem(0));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc").size(), 3);
}

TEST_F(PartnerPickerTest, QueryButtonEnterAndPinyinTyping)
{
    frmxz_gys w;
    w.show();
    // Under "全部" typing changes nothing until 查询 or Enter.
    w.txtgjz->insert("百事"); // as an input method commits it
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc").size(), 3);
    // In a dialog Enter may press the default button, so the search box has to take the key for
    // itself.
    QTest::keyClick(w.txtgjz, Qt::Key_Return);
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), QStringList{"百事公司"});
    EXPECT_TRUE(w.isVisible()); // Enter searched; it did not choose

    w.txtgjz->clear();
    w.cmbcxtj->setCurrentIndex(w.cmbcxtj->findText("供应商编号"));
    QTest::keyClicks(w.txtgjz, "0003");
    // The condition is 供应商编号, not the pinyin one, so the typed text takes effect with this click.
    w.cmdcx->click();
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), QStringList{"茅台酒厂"});

    // Under the pinyin caption every keystroke filters by the initials' prefix.
    w.txtgjz->clear();
    w.cmbcxtj->setCurrentIndex(w.cmbcxtj->findText("拼音首字"));
    QTest::keyClicks(w.txtgjz, "b");
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), QStringList{"百事公司"});
    // Deleting the last letter leaves an empty prefix, which every supplier matches, so the full
    // list returns without a button.
    QTest::keyClick(w.txtgjz, Qt::Key_Backspace);
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc").size(), 3);
    QTest::keyClicks(w.txtgjz, "x");
    // No supplier's initials begin with x; the header row alone remains.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);

    w.cmdxs->click();
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc").size(), 3);
}

TEST_F(PartnerPickerTest, ChoosingHandsBackNameAndIdAndCloses)
{
    frmxz_gys w;
    w.show();
    clickRow(w.VSFlexGrid1, 2);
    w.cmdxz->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(loginState().PickedPartnerName, "百事公司");
    // The expected id is looked up by name, so the check does not rely on the order in which the
    // rows were inserted.
    EXPECT_EQ(loginState().PickedPartnerId, partnerId("百事公司"));

    frmxz_gys again;
    again.show();
    // A new window is needed because the choice closed the first. Row 3 must replace both the name
    // and the id of the earlier choice.
    doubleClickRow(again.VSFlexGrid1, 3);
    EXPECT_EQ(loginState().PickedPartnerName, "茅台酒厂");
    EXPECT_EQ(loginState().PickedPartnerId, partnerId("茅台酒厂"));
}

// Leaving empties the name, which says nothing was chosen; the id is written
// only by a choice and keeps what an earlier picker left there.
TEST_F(PartnerPickerTest, LeavingEmptiesTheNameButNeverClearsTheId)
{
    // Planted as if an earlier pick had succeeded, so that the emptied name and the surviving 11
    // can both be seen. A caller must test the name, because the id says nothing about whether
    // this window chose.
    loginState().PickedPartnerName = "可口可乐公司";
    loginState().PickedPartnerId = 11;
    frmxz_gys w;
    w.show();
    QTest::mouseClick(w.cmdtc, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(loginState().PickedPartnerName, "");
    EXPECT_EQ(loginState().PickedPartnerId, 11);
}

TEST_F(PartnerPickerTest, ChoosingOnAnEmptyGridKeepsTheWindowOpen)
{
    frmxz_gys w;
    w.show();
    w.txtgjz->insert("没有这家");
    w.cmdcx->click();
    // Asserted first, because with a row left in the grid the button would choose it and close the
    // window.
    ASSERT_EQ(w.VSFlexGrid1->rows(), 1);
    w.cmdxz->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(loginState().PickedPartnerName, "");
}

TEST_F(PartnerPickerTest, AddingASupplierOnlyInALeafCategory)
{
    std::vector<NewRecordRequest> opened;
    // The lambda stands for the supplier editor and saves one record under the category key it
    // receives. It refers to the local vector, which is why TearDown unregisters it.
    setNewRecordEditor(NewRecordKind::Supplier, [&](const NewRecordRequest &r) {
        opened.push_back(r);
        testenv::exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz) VALUES (1, ?, 'GYS0009', '新供应商', 'XGYS')",
                      {r.categoryKey});
    });
    frmxz_gys w;
    w.show();
    w.cmdxzdw->click(); // the root is selected
    EXPECT_EQ(ui::testing::lastMessage(), "无法直接在顶级类别下添加供应商！");
    EXPECT_EQ(ui::testing::messages().back().title, "系统提示");

    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key0001"));
    w.cmdxzdw->click();
    // key0001 has categories below it, and new suppliers go into leaves.
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下已有类别，无法添加！");
    // Both refusals must come before the editor is opened, not after the user has filled it in.
    EXPECT_TRUE(opened.empty());

    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key00010002"));
    w.cmdxzdw->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].caption, "供应商_新增");
    EXPECT_EQ(opened[0].categoryKey, "key00010002");
    EXPECT_EQ(opened[0].categoryText, "华南饮料");
    // The request carries the asking window, and it must be this one and not another picker.
    EXPECT_EQ(opened[0].picker, &w);
    // The grid shows the category again, with the new supplier, which is not chosen.
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"百事公司", "新供应商"}));
    EXPECT_EQ(loginState().PickedPartnerName, "");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PartnerPickerTest, ClosedPeriodOffersNoAddButtonButStillPicks)
{
    // Set before the window is built, so that the button already has the right state when it is
    // shown.
    loginState().PeriodWritable = 0;
    frmxz_kh w;
    w.show();
    EXPECT_FALSE(w.cmdxzdw->isEnabled());
    // No row was clicked: the choice takes the first row, 零散客户, which is current on opening. A
    // closed period stops adding, not choosing.
    w.cmdxz->click();
    EXPECT_EQ(loginState().PickedPartnerName, "零散客户");
}

TEST_F(PartnerPickerTest, CustomerPickerListsCustomersWithTheWalkInCustomer)
{
    frmxz_kh w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "选择客户");
    EXPECT_EQ(w.cmdxzdw->text(), "新增客户(&A)");
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "客户类别");
    // Customers share the table with the suppliers, so none of the three suppliers may turn up
    // here. The walk-in customer, code lskh, stands first.
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"零散客户", "家乐福超市"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "dwbh"), (QStringList{"lskh", "KH0001"}));
    w.cmdxzdw->click();
    // The root is refused as in the supplier picker, but the message must name customers.
    EXPECT_EQ(ui::testing::lastMessage(), "无法直接在顶级类别下添加客户！");
}

TEST_F(PartnerPickerTest, PickRunsTheCallingProtocol)
{
    ui::testing::queueModal([](QDialog *d) {
        // qobject_cast gives null for a window of another class, so this also checks that pick()
        // opened the customer picker.
        auto *w = qobject_cast<frmxz_kh *>(d);
        EXPECT_TRUE(w);
        doubleClickRow(w->VSFlexGrid1, 2);
        return QDialog::Accepted;
    });
    EXPECT_TRUE(frmxz_kh::pick());
    EXPECT_EQ(loginState().PickedPartnerName, "家乐福超市");
    EXPECT_EQ(loginState().PickedPartnerId, 21);

    ui::testing::queueModal([](QDialog *d) {
        static_cast<frmxz_gys *>(d)->cmdtc->click();
        return QDialog::Rejected;
    });
    // Leaving must give false even though the id from the pick before is still in LoginState.
    EXPECT_FALSE(frmxz_gys::pick());
    EXPECT_EQ(loginState().PickedPartnerId, 21); // as the last choice left it
}

// The picker's main path through the screen alone: a click into the search
// box, the name typed, Enter, a click on the row and on 选择; then Esc.
TEST_F(PartnerPickerTest, ASupplierIsFoundAndChosenThroughTheScreenAlone)
{
    ui::testing::queueModal([](QDialog *d) {
        auto *w = qobject_cast<frmxz_gys *>(d);
        EXPECT_TRUE(w);
        if (!w)
            return int(QDialog::Rejected);
        // Keyboard focus belongs to the active window. Without this call
        // QApplication::focusWidget() could be null or point elsewhere, and the keys would have no
        // proper target.
        QApplication::setActiveWindow(w);
        QTest::mouseClick(w->txtgjz, Qt::LeftButton);
        // The keys are sent to the widget that has the focus, not straight to the search box, so a
        // click that failed to move the focus would show up.
        QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus, w->txtgjz);
        QTest::keyClicks(focus, "0003"); // the code, as Chinese comes through an input method
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(column(w->VSFlexGrid1, "dwmc"), QStringList{"茅台酒厂"});
        clickRow(w->VSFlexGrid1, 1);
        QTest::mouseClick(w->cmdxz, Qt::LeftButton);
        return int(QDialog::Rejected); // what 选择 decided stands
    });
    EXPECT_TRUE(frmxz_gys::pick());
    EXPECT_EQ(loginState().PickedPartnerName, "茅台酒厂");
    EXPECT_EQ(loginState().PickedPartnerId, partnerId("茅台酒厂"));

    ui::testing::queueModal([](QDialog *d) {
        QApplication::setActiveWindow(d);
        // The focus is put into the search box first, so Esc has to pass through it and still
        // close the dialog.
        QTest::mouseClick(static_cast<frmxz_gys *>(d)->txtgjz, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return int(QDialog::Accepted); // Esc decided otherwise
    });
    // Each of the two scripts returns the opposite of what its user did, so pick() cannot give the
    // expected answers by passing on the returned code.
    EXPECT_FALSE(frmxz_gys::pick());
    EXPECT_EQ(loginState().PickedPartnerName, "");
    EXPECT_EQ(loginState().PickedPartnerId, partnerId("茅台酒厂"));
}

TEST_F(PartnerPickerTest, PartnerPickerOffersBothKindsOnTwoTabs)
{
    // Both old values are planted: opening must empty the name but leave the id at 99 until
    // something is chosen.
    loginState().PickedPartnerName = "旧名";
    loginState().PickedPartnerId = 99;
    frmxz_wldw w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "选择往来单位");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.SSTab1->tabText(0), " 供 应 商 ");
    EXPECT_EQ(w.SSTab1->tabText(1), " 客   户 ");
    EXPECT_EQ(loginState().PickedPartnerName, "");
    EXPECT_EQ(loginState().PickedPartnerId, 99);
    // Searched by object name, cmdxzdw, which is the add button's name in the one-kind pickers.
    EXPECT_EQ(w.findChildren<QPushButton *>("cmdxzdw").size(), 0); // no add button here
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc"), (QStringList{"可口可乐公司", "百事公司", "茅台酒厂"}));
    EXPECT_EQ(column(w.VSFlexGrid2, "dwmc"), (QStringList{"零散客户", "家乐福超市"}));
    EXPECT_EQ(w.TreeView2->topLevelItem(0)->text(0), "客户类别");
    // The object name equals the member name, so the box can be reached by findChild as well as
    // through the window.
    EXPECT_EQ(w.findChild<QComboBox *>("cmbcxtjkh"), w.cmbcxtjkh);
    EXPECT_EQ(w.cmbcxtjkh->itemText(0), "全部");

    // Each tab searches on its own; the choice comes from the tab that was used.
    w.SSTab1->setCurrentIndex(1);
    w.cmbcxtjkh->setCurrentIndex(w.cmbcxtjkh->findText("拼音首字"));
    // Capitals match here as the small b does in the supplier picker, and again each letter
    // filters without a button.
    QTest::keyClicks(w.txtgjzkh, "JL");
    EXPECT_EQ(column(w.VSFlexGrid2, "dwmc"), QStringList{"家乐福超市"});
    // The supplier grid on the other tab keeps its three rows, so the two tabs must not share a
    // keyword or a filter.
    EXPECT_EQ(column(w.VSFlexGrid1, "dwmc").size(), 3);
    w.cmdxzkh->click();
    EXPECT_EQ(loginState().PickedPartnerName, "家乐福超市");
    // The id belongs to the customer tab's row, though the supplier grid has a current row of its
    // own.
    EXPECT_EQ(loginState().PickedPartnerId, 21);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PartnerPickerTest, PartnerPickerLeavesWithNothingFromEitherTab)
{
    for (int tab : {0, 1}) {
        // Set again in each pass, so that the second tab is tested from the same start as the
        // first.
        loginState().PickedPartnerId = 12;
        frmxz_wldw w;
        w.show();
        w.SSTab1->setCurrentIndex(tab);
        // Each tab has its own leave button, cmdtc on the first and cmdtc2 on the second. Both
        // must reject, empty the name and leave the id at 12.
        QTest::mouseClick(tab == 0 ? w.cmdtc : w.cmdtc2, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(loginState().PickedPartnerName, "");
        EXPECT_EQ(loginState().PickedPartnerId, 12);
    }
}

} // namespace
