// The returnable-article picker driven as a user drives it.

#include "PickerFixture.h"

#include "pickers/NewRecordEditors.h"
#include "pickers/frmxz_wp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/LoginState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pickers;

namespace {

class ArticlePickerTest : public pickertest::PickerFixture {
protected:
    void TearDown() override
    {
        // The editor is registered outside the test object, and the adding test registers a lambda
        // that captures a local counter by reference. Clearing it here keeps a later test from
        // calling into a stack frame that is gone.
        setNewRecordEditor(NewRecordKind::Article, {});
        pickertest::PickerFixture::TearDown();
    }
};

TEST_F(ArticlePickerTest, ListsEnabledArticlesWithPricesInTheAmountFormat)
{
    // The expected texts depend on this setting: with two decimals the price 1234.5 shows as
    // "1,234.50", with a thousands separator and a filled last place.
    loginState().AmountDecimals = 2;
    frmxz_wp w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "回收物品选择");
    EXPECT_EQ(w.cmdtj->text(), "新增(&A)");
    EXPECT_EQ(w.cmbcxtj->currentText(), "全部");
    QStringList names = column(w.VSFlexGrid1, "wpmc");
    // Sorted so that the check does not depend on the order of the list. QString compares by code
    // unit, which puts 周 before 啤.
    names.sort();
    EXPECT_EQ(names, (QStringList{"周转箱", "啤酒瓶"}));
    // indexOf counts the data rows from 0, while grid row 0 is the header, hence the + 1. A
    // missing name would give -1 + 1 = 0, the header row, and the price checks would fail.
    const int box = column(w.VSFlexGrid1, "wpmc").indexOf("周转箱") + 1;
    EXPECT_EQ(w.VSFlexGrid1->text(box, "hsjg_kh"), "1,234.50");
    EXPECT_EQ(w.VSFlexGrid1->text(box, "hsjg_gys"), "12.35");
}

TEST_F(ArticlePickerTest, SearchesByTheArticleListsColumns)
{
    frmxz_wp w;
    w.show();
    QTest::keyClicks(w.txtgjz, "zz");
    EXPECT_EQ(column(w.VSFlexGrid1, "wpmc").size(), 2); // no search while typing
    QTest::keyClick(w.txtgjz, Qt::Key_Return);
    // Neither the name 周转箱 nor its code WP0002 contains "zz", so the condition 全部 has to look at
    // more than these two columns.
    EXPECT_EQ(column(w.VSFlexGrid1, "wpmc"), QStringList{"周转箱"});
    w.txtgjz->setText("WP0001");
    w.cmbcxtj->setCurrentIndex(w.cmbcxtj->findText("物品名称"));
    w.cmdcx->click();
    // rows() includes the header, so 1 means no hit. WP0001 is a code, and under 物品名称 it must not
    // match; the same keyword under 物品编号 finds its article.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    w.cmbcxtj->setCurrentIndex(w.cmbcxtj->findText("物品编号"));
    w.cmdcx->click();
    EXPECT_EQ(column(w.VSFlexGrid1, "wpmc"), QStringList{"啤酒瓶"});
    w.txtgjz->setText("停用");
    w.cmbcxtj->setCurrentIndex(w.cmbcxtj->findText("全部"));
    w.cmdcx->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
}

TEST_F(ArticlePickerTest, ChoiceHandsBackTheShownRoundedPrices)
{
    loginState().AmountDecimals = 2;
    frmxz_wp w;
    w.show();
    w.txtgjz->setText("周转箱");
    w.cmdcx->click();
    w.cmdxz->click();
    const LoginState &s = loginState();
    EXPECT_EQ(s.PickedArticleName, "周转箱");
    EXPECT_EQ(s.PickedArticleId, 32);
    EXPECT_EQ(s.PickedArticleCode, "WP0002");
    // The price handed back agrees with the two-decimal text in the grid: "1,234.50" comes back as
    // 1234.5, so the thousands separator must not cut the number short.
    EXPECT_DOUBLE_EQ(s.PickedArticleCustomerPrice, 1234.5);
    EXPECT_DOUBLE_EQ(s.PickedArticleSupplierPrice, 12.35);
}

// Leaving empties the name and the id; the code and the two prices are
// written only by a choice and keep what the earlier choice left there.
TEST_F(ArticlePickerTest, LeavingClearsNameAndIdButNotTheEarlierCodeAndPrices)
{
    loginState().AmountDecimals = 2;
    frmxz_wp first;
    first.show();
    first.txtgjz->setText("周转箱");
    QTest::mouseClick(first.cmdcx, Qt::LeftButton);
    QTest::mouseClick(first.cmdxz, Qt::LeftButton);
    ASSERT_EQ(loginState().PickedArticleName, "周转箱");

    // The second window opens while LoginState still holds the first choice. Only with real values
    // in place can the checks tell the fields that are emptied from those that are left alone.
    frmxz_wp w;
    w.show();
    QTest::mouseClick(w.cmdtc, Qt::LeftButton);
    const LoginState &s = loginState();
    EXPECT_EQ(s.PickedArticleName, "");
    EXPECT_EQ(s.PickedArticleId, 0);
    EXPECT_EQ(s.PickedArticleCode, "WP0002");
    EXPECT_DOUBLE_EQ(s.PickedArticleCustomerPrice, 1234.5);
    EXPECT_DOUBLE_EQ(s.PickedArticleSupplierPrice, 12.35);
}

TEST_F(ArticlePickerTest, AddRefreshesAndSelectsTheLastRowEvenWhenCancelled)
{
    int opened = 0;
    // This editor inserts nothing, which is what the picker sees when the user cancels. The
    // refresh and the selection below must therefore not depend on a new record.
    setNewRecordEditor(NewRecordKind::Article, [&](const NewRecordRequest &r) {
        ++opened;
        EXPECT_EQ(r.caption, "回收物品_新增");
        EXPECT_TRUE(r.categoryKey.isEmpty());
    });
    frmxz_wp w;
    w.show();
    w.txtgjz->setText("周转箱");
    w.cmdcx->click();
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    w.cmdtj->click();
    EXPECT_EQ(opened, 1);
    // The refresh lists all articles again instead of repeating the search: the header and one hit
    // made 2 rows, the header and both articles make 3. Row 2 is then the last one.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.VSFlexGrid1->row(), 2);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ArticlePickerTest, SortingRenumbersAndTheChoiceFollowsTheCurrentRow)
{
    frmxz_wp w;
    w.show();
    const int code = w.VSFlexGrid1->colIndex("wpbh");
    // Sorting moves whole rows, yet the number column hh must still read 1, 2 from the top, so it
    // has to be filled again after the sort.
    w.VSFlexGrid1->sort(code, Qt::DescendingOrder);
    EXPECT_EQ(column(w.VSFlexGrid1, "hh"), (QStringList{"1", "2"}));
    EXPECT_EQ(column(w.VSFlexGrid1, "wpbh"), (QStringList{"WP0002", "WP0001"}));
    // After the sort row 2 holds WP0001, and the choice has to read that row of the grid as it now
    // stands.
    clickRow(w.VSFlexGrid1, 2);
    w.cmdxz->click();
    EXPECT_EQ(loginState().PickedArticleCode, "WP0001");
}

} // namespace
