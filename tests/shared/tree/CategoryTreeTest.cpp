// The one category-tree fill and the category rows behind it.

#include "shared/tree/CategoryTree.h"
#include "shared/tree/CategoryRows.h"
#include "support/TestEnv.h"

#include <QTreeWidget>

using namespace glmk;

namespace {

class CategoryTreeTest : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        testenv::DataFixture::SetUp();
        loginAs();
    }
    // "key(text)" for every node under `node`, depth first.
    static QStringList outline(QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem *child = node->child(i);
            out << categoryNodeKey(child) + "(" + child->text(0) + ")";
            out << outline(child);
        }
        return out;
    }
};

TEST(CategoryKeys, ParentIsTheKeyWithoutItsLastFourCharacters)
{
    EXPECT_EQ(parentCategoryKey("key00010002"), "key0001");
    EXPECT_EQ(parentCategoryKey("key0001"), "key");
    EXPECT_EQ(parentCategoryKey("key"), "");
    EXPECT_EQ(parentCategoryKey("key0001 0002"), "key0001"); // trimmed
    EXPECT_EQ(categoryRootText(CategoryKind::Goods), "商品类别");
    EXPECT_EQ(categoryRootText(CategoryKind::Supplier), "供应商类别");
    EXPECT_EQ(categoryRootText(CategoryKind::Customer), "客户类别");
    EXPECT_EQ(categoryKindOfMode("gys"), CategoryKind::Supplier);
    EXPECT_EQ(categoryKindOfMode("GYS"), std::nullopt);
}

TEST_F(CategoryTreeTest, RowsArePlacedUnderTheirParentsAndUnplaceableRowsLeftOut)
{
    QTreeWidget tree;
    const std::vector<CategoryRow> rows{
        {"key", "根的重复", false}, // the root's key: already in the tree
        {"key0001", "饮料", true},      {"key00010001", "碳酸饮料", false},
        {"key00010001", "重复", false}, // a key already in the tree
        {"key0002", "酒类", false},     {"key00020001", "白酒", false},
        {"key00050001", "无主", false}, // parent key0005 has no row
        {"key00020002", "啤酒", false}, // rows after the bad ones still come
    };
    QTreeWidgetItem *root = FillCategoryTree(&tree, "商品类别", rows);
    tree.show();
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), "商品类别");
    EXPECT_EQ(categoryNodeKey(root), "key");
    EXPECT_EQ(outline(root), (QStringList{"key0001(饮料)", "key00010001(碳酸饮料)", "key0002(酒类)",
                                          "key00020001(白酒)", "key00020002(啤酒)"}));
    EXPECT_EQ(tree.currentItem(), root);
    // Stored states, and the path to the last category opened.
    EXPECT_TRUE(findCategoryNode(&tree, "key0001")->isExpanded());
    EXPECT_TRUE(findCategoryNode(&tree, "KEY0002")->isExpanded());
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(findCategoryNode(&tree, "key00010001")->isExpanded());
    EXPECT_EQ(findCategoryNode(&tree, "key0005"), nullptr);
}

TEST_F(CategoryTreeTest, UnreadableRowsLeaveTheRootAlone)
{
    QTreeWidget tree;
    new QTreeWidgetItem(&tree, QStringList{"旧节点"});
    QTreeWidgetItem *root = FillCategoryTree(&tree, "客户类别", std::nullopt);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(tree.currentItem(), root);
}

TEST_F(CategoryTreeTest, EachKindReadsItsOwnRows)
{
    testenv::exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0002','白酒','BJ',0),"
                  "('key0001','啤酒','PJ',1), ('key00010001','国产','GC',0)");
    testenv::exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1,'key0001','酒厂','JC'),"
                  "(1,'key00010001','北方酒厂','BF'), (2,'key0002','超市','CS')");
    QTreeWidget tree;
    FillCategoryTree(&tree, CategoryKind::Goods);
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"key0001(啤酒)", "key00010001(国产)", "key0002(白酒)"}));
    EXPECT_TRUE(findCategoryNode(&tree, "key0001")->isExpanded());
    FillCategoryTree(&tree, CategoryKind::Supplier);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "供应商类别");
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"key0001(酒厂)", "key00010001(北方酒厂)"}));
    FillCategoryTree(&tree, CategoryKind::Customer); // the shipped walk-in category comes first
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"key0001(零散客户)", "key0002(超市)"}));

    struct Case {
        CategoryKind kind;
        const char *key;
        bool inner;
    } cases[] = {
        {CategoryKind::Goods, "key", true},          {CategoryKind::Goods, "key0001", true},
        {CategoryKind::Goods, "key00010001", false}, {CategoryKind::Goods, "key0002", false},
        {CategoryKind::Supplier, "key0001", true},   {CategoryKind::Supplier, "key0002", false},
        {CategoryKind::Customer, "key0001", false}, // the supplier sub-category does not count
        {CategoryKind::Customer, "key", true},       {CategoryKind::Goods, "key000_", false},
        {CategoryKind::Goods, "key%", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hasSubCategories(c.kind, c.key), std::optional<bool>(c.inner)) << c.key;
}

TEST_F(CategoryTreeTest, FailedReadsAreToldApart)
{
    testenv::exec("DROP TABLE spxxb_lb");
    EXPECT_EQ(readCategoryRows(CategoryKind::Goods), std::nullopt);
    EXPECT_EQ(hasSubCategories(CategoryKind::Goods, "key0001"), std::nullopt);
    QTreeWidget tree;
    FillCategoryTree(&tree, CategoryKind::Goods);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}

TEST(CategoryPictures, SixPictures)
{
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(categoryPicture(i).isNull()) << i;
    EXPECT_TRUE(categoryPicture(7).isNull());
}

} // namespace
