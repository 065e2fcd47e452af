// The category picker driven as a user drives it.

#include "PickerFixture.h"

#include "pickers/frmxz_lb.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace pickers;

namespace {

class CategoryPickerTest : public pickertest::PickerFixture {
};

TEST_F(CategoryPickerTest, LeafChosenInnerCategoryAndRootRefused)
{
    // bz selects the kind of category and so the tree. A null refusal means that the choice must
    // succeed, and name is then the text expected back; in the refused cases name stays null and
    // is not read.
    struct Case {
        const char *bz, *key, *refusal, *name;
    } cases[] = {
        {"sp", "key0001", "此类别下面还有子类别，请选择子类别后，再添加商品信息！", nullptr},
        {"sp", "key", "此类别下面还有子类别，请选择子类别后，再添加商品信息！", nullptr},
        {"sp", "key00010002", nullptr, "进口啤酒"},
        {"sp", "key0002", nullptr, "白酒"},
        {"gys", "key0001", "此类别下面还有子类别，请选择子类别后，再添加供应商信息！", nullptr},
        {"gys", "key0002", nullptr, "酒厂"},
        {"kh", "key0002", nullptr, "超市"},
        {"kh", "key", "此类别下面还有子类别，请选择子类别后，再添加客户信息！", nullptr},
    };
    for (const Case &c : cases) {
        // The message list and the picked key outlive a single window. Both are emptied for each
        // case, so that neither a message nor a key from the case before can satisfy a check.
        ui::testing::messages().clear();
        loginState().PickedCategoryKey.clear();
        frmxz_lb w;
        w.bz = c.bz;
        w.show();
        QTreeWidgetItem *node = glmk::findCategoryNode(w.TreeView1, c.key);
        // The node is dereferenced by the clicks that follow, so a missing one ends the test here,
        // naming the case.
        ASSERT_TRUE(node) << c.bz << " " << c.key;
        clickNode(w.TreeView1, node);
        w.cmdxz->click();
        if (c.refusal) {
            EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.refusal)) << c.bz << " " << c.key;
            EXPECT_EQ(ui::testing::messages().back().title, "系统提示");
            EXPECT_TRUE(w.isVisible());
            // A refusal leaves the selection where it was, so the user can go on to a sub-category
            // from there.
            EXPECT_EQ(w.TreeView1->currentItem(), node);
            EXPECT_EQ(loginState().PickedCategoryKey, "");
        } else {
            EXPECT_TRUE(ui::testing::messages().empty()) << c.bz << " " << c.key;
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(loginState().PickedCategoryKey, QString::fromUtf8(c.key));
            EXPECT_EQ(loginState().PickedCategoryText, QString::fromUtf8(c.name));
        }
    }
}

TEST_F(CategoryPickerTest, TreeFollowsTheMode)
{
    frmxz_lb w;
    w.bz = "gys";
    w.show();
    QTreeWidgetItem *root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), "供应商类别");
    EXPECT_EQ(w.TreeView1->currentItem(), root);
    EXPECT_EQ(glmk::findCategoryNode(w.TreeView1, "key0002")->text(0), "酒厂"); // not the customers' 超市
    // hasFocus() is true only in an active window, which a window shown by a test need not be.
    // focusWidget() names the child that would get the focus then, so either answer will do.
    EXPECT_TRUE(w.cmdxz->hasFocus() || w.focusWidget() == w.cmdxz);

    frmxz_lb none;
    none.bz = "xx";
    none.show();
    // An unknown mode builds no tree at all, not even a root, so there is no current item when the
    // button is clicked.
    EXPECT_EQ(none.TreeView1->topLevelItemCount(), 0);
    none.cmdxz->click(); // nothing selected: nothing written, the window closes
    EXPECT_FALSE(none.isVisible());
    EXPECT_EQ(loginState().PickedCategoryKey, "");
}

TEST_F(CategoryPickerTest, EmptyTreeHandsBackTheRoot)
{
    // Deleted before the window is built. The root then has nothing below it and counts as a leaf,
    // so "key" is accepted, though the same root is refused when categories exist.
    testenv::exec("DELETE FROM spxxb_lb");
    frmxz_lb w;
    w.bz = "sp";
    w.show();
    w.cmdxz->click();
    EXPECT_EQ(loginState().PickedCategoryKey, "key");
    EXPECT_EQ(loginState().PickedCategoryText, "商品类别");
}

TEST_F(CategoryPickerTest, EnterAndDoubleClickChooseAsTheButtonDoes)
{
    frmxz_lb w;
    w.bz = "sp";
    w.show();
    QTreeWidgetItem *inner = glmk::findCategoryNode(w.TreeView1, "key0001");
    // key0001 has key00010001 below it, so the double-click must meet the same refusal as the
    // button and leave the window open.
    doubleClickNode(w.TreeView1, inner);
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下面还有子类别，请选择子类别后，再添加商品信息！");
    EXPECT_TRUE(w.isVisible());

    w.TreeView1->setCurrentItem(glmk::findCategoryNode(w.TreeView1, "key00010001"));
    // The key goes to the tree itself, and a leaf is current, so Enter must choose it and close
    // the window.
    QTest::keyClick(w.TreeView1, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(loginState().PickedCategoryKey, "key00010001");
}

// The caller empties the key it tests; the window writes key and name only
// on a choice, so leaving keeps the name an earlier choice left.
TEST_F(CategoryPickerTest, PickSetsTitleAndLeavingChoosesNothingButKeepsTheEarlierName)
{
    // Both values are planted so that the end state shows which one pick() empties and which one
    // it leaves.
    loginState().PickedCategoryKey = "key0002"; // an earlier choice
    loginState().PickedCategoryText = "白酒";
    // The script has to be queued before pick() is called. pick() opens the window itself and
    // returns when it is done, so no later line of the test could press a button in between.
    ui::testing::queueModal([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "客户类别选择");
        static_cast<frmxz_lb *>(d)->cmdtc->click();
        return QDialog::Rejected;
    });
    // A false result goes with an empty key. The caller must not go by the text, which still says
    // 白酒.
    EXPECT_FALSE(frmxz_lb::pick(nullptr, "kh"));
    EXPECT_EQ(loginState().PickedCategoryKey, "");
    EXPECT_EQ(loginState().PickedCategoryText, "白酒");

    ui::testing::queueModal([](QDialog *d) {
        auto *w = static_cast<frmxz_lb *>(d);
        EXPECT_EQ(w->windowTitle(), "商品类别选择");
        w->TreeView1->setCurrentItem(glmk::findCategoryNode(w->TreeView1, "key0002"));
        w->cmdxz->click();
        return QDialog::Accepted;
    });
    EXPECT_TRUE(frmxz_lb::pick(nullptr, "sp"));
    EXPECT_EQ(loginState().PickedCategoryText, "白酒");
}

TEST_F(CategoryPickerTest, UnreadableSubCategoryTestRefuses)
{
    frmxz_lb w;
    w.bz = "sp";
    w.show();
    w.TreeView1->setCurrentItem(glmk::findCategoryNode(w.TreeView1, "key0002"));
    // The table goes after the tree is loaded, so key0002, a leaf that is accepted elsewhere, can
    // still be selected. The choice asks the database again, and a failed query must count as "has
    // sub-categories": refusing is better than filing goods under a category that may not be a
    // leaf.
    testenv::exec("DROP TABLE spxxb_lb");
    w.cmdxz->click();
    EXPECT_EQ(ui::testing::lastMessage(), "此类别下面还有子类别，请选择子类别后，再添加商品信息！");
    EXPECT_EQ(loginState().PickedCategoryKey, "");
}

} // namespace
