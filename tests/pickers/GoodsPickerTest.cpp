// The goods picker driven as a user drives it.

#include "PickerFixture.h"

#include "pickers/NewRecordEditors.h"
#include "pickers/frmxz_sp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace pickers;

namespace {

class GoodsPickerTest : public pickertest::PickerFixture {
protected:
    void TearDown() override
    {
        // The adding test registers a lambda that refers to its local vector; the registration
        // must not outlive that test.
        setNewRecordEditor(NewRecordKind::Goods, {});
        pickertest::PickerFixture::TearDown();
    }
    // Chooses the row of a goods by its name.
    static void chooseGoods(frmxz_sp &w, const QString &name)
    {
        const int row = column(w.VSFlexGrid1, "spmc").indexOf(name) + 1;
        // A goods that is not listed gives row 0, the header. ASSERT_GT returns from this helper
        // alone, so the calling test runs on and its own checks fail as well.
        ASSERT_GT(row, 0) << name.toStdString();
        clickRow(w.VSFlexGrid1, row);
        w.cmdxz->click();
    }
};

TEST_F(GoodsPickerTest, OpensWithEnabledGoodsStockFormattedAndTheTree)
{
    frmxz_sp w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "商品选择");
    EXPECT_EQ(w.Frame1->title(), "商品类别");
    EXPECT_EQ(w.Frame2->title(), "商品信息");
    EXPECT_TRUE(w.cmbcxtj->isEditable());
    EXPECT_EQ(w.cmbcxtj->currentText(), "全部");
    // 全部 is the last entry of this list, though it is the one shown at the start.
    EXPECT_EQ(w.cmbcxtj->itemText(w.cmbcxtj->count() - 1), "全部");
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc"),
              (QStringList{"青岛啤酒", "百威啤酒", "茅台", "特价50%白酒", "特价500白酒"}));
    // The quantities follow the order of the names above: 青岛啤酒 has 1,234.50 and 茅台 a negative
    // stock, which is shown with its sign and not as 0.
    EXPECT_EQ(column(w.VSFlexGrid1, "dqsl"), (QStringList{"1,234.50", "10.00", "-2.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "sslb")[0], "国产啤酒");
    EXPECT_FALSE(w.framewait->isVisible());

    QTreeWidgetItem *root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), "商品类别");
    EXPECT_EQ(w.TreeView1->currentItem(), root);
    EXPECT_EQ(glmk::findCategoryNode(w.TreeView1, "key00050001"), nullptr); // its parent has no row
}

TEST_F(GoodsPickerTest, OpeningAgainShowsEveryChangeMadeSince)
{
    // Each call builds a new window and destroys it on return. The two columns are handed out as
    // string lists, so they can be compared after the window has gone.
    auto open = [] {
        frmxz_sp w;
        w.show();
        return std::make_pair(column(w.VSFlexGrid1, "spmc"), column(w.VSFlexGrid1, "dqsl"));
    };
    const auto first = open();
    // With no change in between, two openings must agree; this is the base line for the changes
    // below.
    EXPECT_EQ(open(), first);
    // Another connection's change, one through the runner, other decimals.
    testenv::exec("UPDATE spxxb SET spmc='青岛纯生' WHERE spmc='青岛啤酒'");
    // This update did not pass through glmk::ExecSql, so a list kept from the last opening and
    // renewed only by the program's own writes would still say 青岛啤酒.
    EXPECT_EQ(open().first[0], "青岛纯生");
    glmk::ExecSql(QStringLiteral("UPDATE spxxb SET dqsl=7 WHERE spmc='青岛纯生'"));
    EXPECT_EQ(open().second[0], "7.00");
    loginState().QuantityDecimals = 0;
    // With no decimals the format still writes its point, so 7 shows as "7." and not as "7".
    EXPECT_EQ(open().second[0], "7.");
}

TEST_F(GoodsPickerTest, TreeSearchAndShowAll)
{
    frmxz_sp w;
    w.show();
    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key0001"));
    // The click takes in the categories below: 青岛啤酒 belongs to 国产啤酒, which is key00010001, a child
    // of the clicked key0001.
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc"), (QStringList{"青岛啤酒", "百威啤酒"}));

    QTest::keyClicks(w.txtgjz, "SP0003");
    QTest::keyClick(w.txtgjz, Qt::Key_Return);
    // The keyword search is not held to the clicked category: 茅台 is not among the goods of
    // key0001, yet it is found while that node was the last one clicked.
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc"), QStringList{"茅台"});

    // A typed condition that is no caption makes 查询 do nothing.
    w.cmbcxtj->setEditText("没有的列");
    w.cmdcx->click();
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc"), QStringList{"茅台"});

    w.txtgjz->clear();
    w.cmbcxtj->setEditText("拼音首字");
    QTest::keyClicks(w.txtgjz, "tj");
    // No button is pressed here. Under 拼音首字 each typed letter filters the list, even when the
    // caption was typed into the box rather than picked from it.
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc"), (QStringList{"特价50%白酒", "特价500白酒"}));

    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key0001"));
    w.cmdxs->click();
    // All five goods are back although "tj" still stands in the box, so this button must load the
    // list without looking at the keyword. It also moves the tree back to the root, to match what
    // the grid shows.
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc").size(), 5);
    EXPECT_EQ(w.TreeView1->currentItem(), w.TreeView1->topLevelItem(0));
    EXPECT_EQ(w.txtgjz->text(), "tj"); // keyword and condition stay
}

TEST_F(GoodsPickerTest, ChoiceHandsBackTheGoodsAndItsPrices)
{
    frmxz_sp w;
    w.show();
    chooseGoods(w, "青岛啤酒");
    const LoginState &s = loginState();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(s.PickedGoodsName, "青岛啤酒");
    EXPECT_EQ(s.PickedGoodsCode, "SP0001");
    // The goods id is handed back as text, unlike the article and partner ids, which are numbers.
    EXPECT_EQ(s.PickedGoodsId, "1");
    EXPECT_EQ(s.PickedGoodsUnit, "瓶");
    EXPECT_EQ(s.PickedGoodsSpec, "500ml");
    EXPECT_EQ(s.PickedCategoryText, "国产啤酒");
    EXPECT_DOUBLE_EQ(s.PickedSalePrice, 5.5);
    EXPECT_DOUBLE_EQ(s.PickedPurchasePrice, 3.25);
    EXPECT_DOUBLE_EQ(s.PickedCustomerRebatePrice, 0.2);
    EXPECT_DOUBLE_EQ(s.PickedSupplierRebatePrice, 0.1);
}

TEST_F(GoodsPickerTest, GoodsWithoutPriceRowDoesNotInheritThePreviousGoodsPrices)
{
    frmxz_sp first;
    first.show();
    chooseGoods(first, "青岛啤酒");
    ASSERT_DOUBLE_EQ(loginState().PickedSalePrice, 5.5);

    frmxz_sp second;
    second.show();
    // Opening the window is enough to reset the price, before anything is chosen.
    EXPECT_DOUBLE_EQ(loginState().PickedSalePrice, 0);
    chooseGoods(second, "百威啤酒"); // no price row, Null rebate prices
    const LoginState &s = loginState();
    EXPECT_EQ(s.PickedGoodsName, "百威啤酒");
    // Zero must be written for a price that is missing. A value simply skipped could leave 5.5,
    // the price of 青岛啤酒, standing beside 百威啤酒.
    EXPECT_DOUBLE_EQ(s.PickedSalePrice, 0);
    EXPECT_DOUBLE_EQ(s.PickedPurchasePrice, 0);
    EXPECT_DOUBLE_EQ(s.PickedCustomerRebatePrice, 0);
    EXPECT_DOUBLE_EQ(s.PickedSupplierRebatePrice, 0);
}

TEST_F(GoodsPickerTest, LeavingHandsBackNothing)
{
    frmxz_sp first;
    first.show();
    // The first choice leaves real values behind, a sale price of 1688 among them, so that the
    // checks below prove they were cleared.
    chooseGoods(first, "茅台");
    frmxz_sp w;
    w.show();
    w.cmdtc->click();
    const LoginState &s = loginState();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(s.PickedGoodsName, "");
    // "No goods" is the text "0", not an empty string, while name and code are empty. In this
    // picker the code and prices are cleared on leaving too, which the article picker does not do.
    EXPECT_EQ(s.PickedGoodsId, "0");
    EXPECT_EQ(s.PickedGoodsCode, "");
    EXPECT_DOUBLE_EQ(s.PickedSalePrice, 0);
    EXPECT_DOUBLE_EQ(s.PickedPurchasePrice, 0);
}

TEST_F(GoodsPickerTest, DoubleClickChoosesAndEmptyGridDoesNot)
{
    frmxz_sp w;
    w.show();
    w.txtgjz->insert("没有的商品");
    w.cmdcx->click();
    // The search found nothing, so there is no data row to choose and the button must leave the
    // window open.
    w.cmdxz->click();
    EXPECT_TRUE(w.isVisible());
    w.cmdxs->click();
    // 茅台 is the third goods in the full list. Hitting it on row 3 also shows that the full list is
    // back after the empty search.
    doubleClickRow(w.VSFlexGrid1, 3);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(loginState().PickedGoodsName, "茅台");
    EXPECT_DOUBLE_EQ(loginState().PickedSalePrice, 1688);
}

// Tab in the list walked its cells one by one, a row and then the next, so
// a clerk at the keyboard never got from the list to 选择; like every list
// that takes no typing, it now hands the focus on to the next control.
TEST_F(GoodsPickerTest, TabLeavesTheListForTheChooseButtonInsteadOfWalkingItsCells)
{
    frmxz_sp w;
    onscreen::show(&w);
    onscreen::settle();
    // The starting focus is asserted because every later key goes to whichever widget holds the
    // focus; from another start the steps below would mean something else.
    ASSERT_EQ(QApplication::focusWidget(), w.txtgjz);
    ASSERT_GT(w.VSFlexGrid1->rows(), 3);
    // In a Qt item view the viewport receives the mouse, so the click is aimed there and not at
    // the grid around it.
    onscreen::click(w.VSFlexGrid1->view()->viewport());
    ASSERT_TRUE(w.VSFlexGrid1->isAncestorOf(QApplication::focusWidget()));
    onscreen::press(Qt::Key_Down);
    // Remembered before Tab is pressed. The last check compares the choice with this row, so it
    // fails if Tab moved the current row on its way out.
    const int row = w.VSFlexGrid1->row();
    onscreen::press(Qt::Key_Tab);
    EXPECT_FALSE(w.VSFlexGrid1->isAncestorOf(QApplication::focusWidget()));
    // Past the add button beside it, to 选择.
    for (int i = 0; i < 2 && QApplication::focusWidget() != w.cmdxz; ++i)
        onscreen::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.cmdxz);
    // Space presses the focused button, so the goods is chosen from the keyboard alone.
    onscreen::press(Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(loginState().PickedGoodsName, w.VSFlexGrid1->text(row, "spmc"));
}

TEST_F(GoodsPickerTest, AddingGoodsOnlyInALeafCategory)
{
    std::vector<NewRecordRequest> opened;
    // The lambda plays the editor: it keeps a copy of the request for the checks and inserts a
    // goods into the category it was given, as a saved entry would.
    setNewRecordEditor(NewRecordKind::Goods, [&](const NewRecordRequest &r) {
        opened.push_back(r);
        testenv::exec("INSERT INTO spxxb (lbkey, spmc, spbh, pysz) VALUES (?, '新啤酒', 'SP0010', 'XPJ')",
                      {r.categoryKey});
    });
    frmxz_sp w;
    w.show();
    // The root is still current after opening, and it takes no goods directly.
    w.cmdxzsp->click();
    EXPECT_EQ(ui::testing::lastMessage(), "无法直接在顶级类别下添加商品！");
    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key0001"));
    w.cmdxzsp->click();
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下已有类别，无法添加！");
    clickNode(w.TreeView1, glmk::findCategoryNode(w.TreeView1, "key00010001"));
    w.cmdxzsp->click();
    // Exactly one request shows that the two refusals above stopped before the editor was called.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].caption, "商品_新增");
    EXPECT_EQ(opened[0].categoryText, "国产啤酒");
    // The grid is loaded again for the selected leaf, so the new goods appears and 百威啤酒, which is
    // in another category, stays out.
    EXPECT_EQ(column(w.VSFlexGrid1, "spmc"), (QStringList{"青岛啤酒", "新啤酒"}));
}

TEST_F(GoodsPickerTest, BusyLabelCountsItsPoints)
{
    frmxz_sp w;
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        // The timer handler is called directly, so the test neither waits nor needs a visible
        // window. The label shows 4, 5, 0, 1 and 2 points in turn: after five it starts again with
        // none.
        w.timerwait_Timer();
        shown << w.lblwait->text();
    }
    EXPECT_EQ(shown, (QStringList{"数据载入中，请稍后....", "数据载入中，请稍后.....", "数据载入中，请稍后",
                                  "数据载入中，请稍后.", "数据载入中，请稍后.."}));
}

TEST_F(GoodsPickerTest, PickRunsTheCallingProtocol)
{
    ui::testing::queueModal([](QDialog *d) {
        auto *w = qobject_cast<frmxz_sp *>(d);
        EXPECT_TRUE(w);
        // The double-click makes the choice itself; pick() must then report success and leave the
        // goods in LoginState for the caller.
        doubleClickRow(w->VSFlexGrid1, 1);
        return QDialog::Accepted;
    });
    EXPECT_TRUE(frmxz_sp::pick());
    EXPECT_EQ(loginState().PickedGoodsName, "青岛啤酒");
}

} // namespace
