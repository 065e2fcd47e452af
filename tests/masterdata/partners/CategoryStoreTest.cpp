// Categories of one partner kind: add, change, delete and move, with the
// other kind's tree, which shares the table and the keys, left alone.

#include "masterdata/partners/CategoryStore.h"
#include "PartnerFixture.h"

using namespace partners;

// Calls the category store's functions without any window, checking the returned outcome and then
// the rows. An outcome is ok, Refused with a message, or Unchanged, and carries the new key after
// an add or a move. The fixture alone leaves the suppliers without categories and the customers
// with key0001, so tests build the trees they need first. Keys are "key" plus four digits per
// level and repeat between the kinds, which dwlx keeps apart (1 suppliers, 2 customers).
class CategoryStoreTest : public PartnerTest
{
protected:
    static QString lbkey(qint64 id) { return value("SELECT lbkey FROM wldwb WHERE id=?", {id}).toString(); }
    // A chain of categories under parent, one per level, down to `depth` levels below the root.
    static QString chain(int dwlx, QString parent, int depth, const QString &tag)
    {
        // Three characters for "key" plus four per level: from key0001 to depth 6 the key grows
        // from 7 to 27 characters and five categories are added. A parent already that deep comes
        // back as it is, with nothing inserted.
        while (parent.size() < 3 + 4 * depth) {
            parent += QStringLiteral("0001");
            // The full key within name and prefix keeps both unique in the kind.
            category(dwlx, parent, tag + parent, tag + parent);
        }
        return parent;
    }
};

TEST_F(CategoryStoreTest, AddTakesTheLowestFreeNumberUnderItsParent)
{
    category(kSupplier, "key0001", "甲", "J");
    category(kSupplier, "key0003", "丙", "B");
    // 0001 and 0003 are in use, so the gap at 0002 is filled rather than 0004 appended.
    const CategoryOutcome o = addCategory(supplierKind(), "key", "  乙 ", " Y ");
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(o.key, "key0002");
    // Adding trims both name and prefix, and the new category starts collapsed (nexpanded 0).
    EXPECT_EQ(value("SELECT ntext || '|' || pysz || '|' || nexpanded FROM wldwb_lb WHERE dwlx=1 AND nkey='key0002'")
                  .toString(),
              "乙|Y|0");
    // A parent without children numbers them from 0001.
    EXPECT_EQ(addCategory(supplierKind(), "key0002", "乙一", "Y1").key, "key00020001");
    // The customers number their own tree: 零散客户 holds key0001 there.
    EXPECT_EQ(addCategory(customerKind(), "key", "批发", "PF").key, "key0002");
}

TEST_F(CategoryStoreTest, NamesAndPrefixesAreUniqueWithinTheKindOnly)
{
    category(kSupplier, "key0001", "饮料", "YL");
    category(kCustomer, "key0002", "超市", "CS");
    struct Case {
        const char *name, *prefix, *message;
    } cases[] = {{"饮料二", "YL", "已存在该前缀编号，请更换！"},
                 {"饮料", "YL2", "存在该类别名称，请更换！"},
                 {"饮料", "YL", "已存在该前缀编号，请更换！"}, // the prefix is asked first
                 {" 饮料 ", "X", "存在该类别名称，请更换！"}};
    // The cases share one table: while each is refused, none leaves a row that could upset the
    // next. Names are compared trimmed, so " 饮料 " collides with 饮料.
    for (const Case &c : cases) {
        const CategoryOutcome o = addCategory(supplierKind(), "key", c.name, c.prefix);
        EXPECT_EQ(o.kind, CategoryOutcome::Refused) << c.name;
        EXPECT_EQ(o.message, QString::fromUtf8(c.message)) << c.name;
    }
    // A customer category with the same name and prefix does not stop a supplier one.
    EXPECT_TRUE(addCategory(supplierKind(), "key", "超市", "CS").ok());
    // key0002 belongs to the accepted add; the refused ones used up no number.
    EXPECT_EQ(categoryKeys(kSupplier), (QStringList{"key0001", "key0002"}));
}

TEST_F(CategoryStoreTest, ASeventhLevelAndAParentHoldingPartnersTakeNoCategory)
{
    const QString sixth = chain(kSupplier, "key", 6, "S");
    // Makes sure the chain really ends at the sixth level (3 + 4 × 6), since a shorter one would
    // still have room for the add below.
    ASSERT_EQ(sixth.size(), 27);
    EXPECT_EQ(addCategory(supplierKind(), sixth, "七", "Q").message, "供应商类别过多！");
    // The customers' chain starts at the shipped 零散客户 key0001.
    EXPECT_EQ(addCategory(customerKind(), chain(kCustomer, "key0001", 6, "C"), "七", "Q").message, "客户类别过多！");
    category(kSupplier, "key0002", "有货", "YH");
    partner(kSupplier, "key0002", "YH000001", "某厂");
    EXPECT_EQ(addCategory(supplierKind(), "key0002", "子", "Z").message, "此类别下已有供应商，无法添加！");
    // No key0009 exists, and a missing parent is answered like one that somebody else deleted.
    EXPECT_EQ(addCategory(supplierKind(), "key0009", "子", "Z").message, "该类别已被网络上其他用户删除，无法修改！");
}

TEST_F(CategoryStoreTest, PrefixProposalAppendsStarsUntilFree)
{
    // The pinyin initials of ke kou ke le, taken without the surrounding blanks.
    EXPECT_EQ(proposePrefix(supplierKind(), " 可口可乐 "), "KKKL");
    category(kSupplier, "key0001", "可口可乐", "KKKL");
    EXPECT_EQ(proposePrefix(supplierKind(), "可口可乐"), "KKKL*");
    category(kSupplier, "key0002", "可口可乐二", "KKKL*");
    // KKKL and KKKL* are both in use now, so a second star is needed.
    EXPECT_EQ(proposePrefix(supplierKind(), "可口可乐"), "KKKL**");
    EXPECT_EQ(proposePrefix(customerKind(), "可口可乐"), "KKKL");
    // A blank name yields no letters, and the empty prefix gets no star.
    EXPECT_EQ(proposePrefix(supplierKind(), "   "), "");
}

TEST_F(CategoryStoreTest, ChangeKeepsItsOwnNameAndPrefixAndStoresThemAsTyped)
{
    category(kSupplier, "key0001", "饮料", "YL");
    category(kSupplier, "key0002", "食品", "SP");
    // The category's own row is left out of the uniqueness test; otherwise saving unchanged values
    // would be refused. proposePrefix differs, as it counts every stored prefix of the kind.
    EXPECT_TRUE(changeCategory(supplierKind(), "key0001", "饮料", "YL").ok());
    EXPECT_EQ(changeCategory(supplierKind(), "key0001", "食品", "X").message, "存在该类别名称，请更换！");
    EXPECT_EQ(changeCategory(supplierKind(), "key0001", "X", "SP").message, "已存在该前缀编号，请更换！");
    EXPECT_EQ(changeCategory(supplierKind(), "key0009", "X", "X").message, "该类别已被网络上其他用户删除，无法修改！");
    // Checked trimmed, stored as typed.
    EXPECT_EQ(changeCategory(supplierKind(), "key0001", " 食品 ", "X").message, "存在该类别名称，请更换！");
    ASSERT_TRUE(changeCategory(supplierKind(), "key0001", " 酒水 ", " JS ").ok());
    EXPECT_EQ(value("SELECT ntext || '|' || pysz FROM wldwb_lb WHERE dwlx=1 AND nkey='key0001'").toString(),
              " 酒水 | JS ");
}

TEST_F(CategoryStoreTest, DeleteRefusesSubCategoriesFirstThenPartners)
{
    smallTrees();
    // deleteRefusal gives the reason ahead of a delete, and deleteCategory refuses by itself too,
    // so a caller that skips the question is still stopped.
    EXPECT_EQ(deleteRefusal(supplierKind(), "key0001").message, "该类别下有子类别，无法删除！");
    EXPECT_EQ(deleteCategory(supplierKind(), "key00010002").message, "该类别下有供应商，无法删除！");
    EXPECT_EQ(deleteCategory(customerKind(), "key0001").message, "该类别下有客户，无法删除！"); // 零散客户
    EXPECT_TRUE(deleteRefusal(supplierKind(), "key0002").ok());
    category(kCustomer, "key0003", "空", "K");
    ASSERT_TRUE(deleteCategory(supplierKind(), "key0002").ok());
    EXPECT_EQ(categoryKeys(kSupplier), (QStringList{"key0001", "key00010001", "key00010002"}));
    EXPECT_EQ(categoryKeys(kCustomer), (QStringList{"key0001", "key0002", "key0003"})); // the customers' key0002 stays
}

TEST_F(CategoryStoreTest, MoveRekeysTheSubtreeAndItsPartnersTogether)
{
    // The example: key0001 with child key00010002 holding a supplier, dropped
    // on key0003 whose children are key00030001 and key00030003.
    category(kSupplier, "key0001", "甲", "J");
    category(kSupplier, "key00010002", "甲二", "J2");
    category(kSupplier, "key0003", "丙", "B");
    category(kSupplier, "key00030001", "丙一", "B1");
    category(kSupplier, "key00030003", "丙三", "B3");
    const qint64 s = partner(kSupplier, "key00010002", "J2000001", "某厂");
    // The customers' key0001 and its partner are another tree.
    category(kCustomer, "key00010001", "散客一", "SK1");
    const qint64 c = partner(kCustomer, "key00010001", "SK1000001", "某店");

    const CategoryOutcome o = moveCategory(supplierKind(), "key0001", "key0003");
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    // 0001 and 0003 are taken below key0003, so the moved category gets 0002. Below it the old
    // front key0001 is replaced: key00010002 becomes key000300020002, both in wldwb_lb and in the
    // supplier's lbkey.
    EXPECT_EQ(o.key, "key00030002");
    EXPECT_EQ(categoryKeys(kSupplier),
              (QStringList{"key0003", "key00030001", "key00030002", "key000300020002", "key00030003"}));
    EXPECT_EQ(lbkey(s), "key000300020002");
    // The name shows that this is the former key00010002, carried along with its data.
    EXPECT_EQ(value("SELECT ntext FROM wldwb_lb WHERE dwlx=1 AND nkey='key000300020002'").toString(), "甲二");
    EXPECT_EQ(categoryKeys(kCustomer), (QStringList{"key0001", "key00010001"}));
    EXPECT_EQ(lbkey(c), "key00010001");
}

TEST_F(CategoryStoreTest, MoveRefusals)
{
    category(kSupplier, "key0001", "甲", "J");
    category(kSupplier, "key00010001", "甲一", "J1");
    category(kSupplier, "key0002", "乙", "Y");
    partner(kSupplier, "key0002", "Y000001", "乙厂");
    // moveCategory and moveRefusal give the same refusal, so a caller can ask first and still rely
    // on the move to check.
    EXPECT_EQ(moveCategory(supplierKind(), "key0001", "key0002").message, "此类别下已有供应商，拖动失败！");
    EXPECT_EQ(moveRefusal(supplierKind(), "key0001", "key0002").message, "此类别下已有供应商，拖动失败！");
    // key00010001 starts with key0001, which makes it a descendant of the category being moved.
    EXPECT_EQ(moveCategory(supplierKind(), "key0001", "key00010001").message, "父类别不允许拖动到子类别中去！");
    // A category without partners dropped on itself is no error, only Unchanged.
    EXPECT_EQ(moveCategory(supplierKind(), "key0001", "key0001").kind, CategoryOutcome::Unchanged);
    // The dragged category as the target runs the partner test on itself.
    EXPECT_EQ(moveCategory(supplierKind(), "key0002", "key0002").message, "此类别下已有供应商，拖动失败！");
    EXPECT_EQ(categoryKeys(kSupplier), (QStringList{"key0001", "key00010001", "key0002"}));
}

TEST_F(CategoryStoreTest, MoveRespectsTheDepthOfTheWholeSubtree)
{
    // key0001's deepest descendant has 23 characters.
    category(kSupplier, "key0001", "甲", "J");
    const QString deep = chain(kSupplier, "key0001", 5, "D");
    ASSERT_EQ(deep.size(), 23);
    category(kSupplier, "key0002", "乙", "Y");
    category(kSupplier, "key00020001", "乙一", "Y1");
    // The subtree reaches 16 characters below key0001 (23 - 7). Under key00020001 the category
    // would have 15 and its deepest descendant 31, past the limit of 27.
    EXPECT_EQ(moveCategory(supplierKind(), "key0001", "key00020001").message, "类别层已超出系统限制！");
    // One level higher it just fits: 11 + 16 = 27. It is numbered 0002 because 乙一 holds 0001.
    const CategoryOutcome ok = moveCategory(supplierKind(), "key0001", "key0002");
    ASSERT_TRUE(ok.ok()) << ok.message.toStdString();
    EXPECT_EQ(ok.key, "key00020002");
    EXPECT_EQ(value("SELECT max(length(nkey)) FROM wldwb_lb WHERE dwlx=1").toInt(), 27);
    // A deep customer subtree under the same key is not counted.
    const QString customers = chain(kCustomer, "key0001", 6, "C");
    ASSERT_EQ(customers.size(), 27);
    category(kSupplier, "key0005", "戊", "W");
    // key0005 has no descendants, so below key00020002 it needs just 15 characters.
    EXPECT_TRUE(moveCategory(supplierKind(), "key0005", "key00020002").ok());
}

TEST_F(CategoryStoreTest, MovingOntoItsParentOrTheRootTakesTheLowestFreeNumber)
{
    category(kSupplier, "key0002", "乙", "Y");
    category(kSupplier, "key00020003", "乙三", "Y3");
    // Moving onto its own parent renumbers a category when a lower number is free, here 0001
    // instead of 0003.
    EXPECT_EQ(moveCategory(supplierKind(), "key00020003", "key0002").key, "key00020001");
    // Now it holds the lowest number, and the same move finds nothing to do.
    EXPECT_EQ(moveCategory(supplierKind(), "key00020001", "key0002").kind, CategoryOutcome::Unchanged);
    const CategoryOutcome top = moveCategory(supplierKind(), "key00020001", "key");
    // key0002 stands alone at the top level, so 0001 is free there.
    EXPECT_EQ(top.key, "key0001");
    EXPECT_EQ(categoryKeys(kSupplier), (QStringList{"key0001", "key0002"}));
}

TEST_F(CategoryStoreTest, ExpandedStateIsStoredForTheKindOnly)
{
    category(kSupplier, "key0001", "甲", "J");
    // Both kinds have a key0001; an update by key alone would expand the customers' category as
    // well.
    EXPECT_TRUE(setCategoryExpanded(supplierKind(), "key0001", true));
    EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=1").toInt(), 1);
    EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=2").toInt(), 0); // the customers' key0001
    EXPECT_TRUE(setCategoryExpanded(supplierKind(), "key0001", false));
    EXPECT_EQ(value("SELECT nexpanded FROM wldwb_lb WHERE dwlx=1").toInt(), 0);
}
