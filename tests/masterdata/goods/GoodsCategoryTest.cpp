// Category changes without a window: first free numbers, the depth limit,
// unique names and prefixes, deletes and moves with their goods.

#include "GoodsFixture.h"
#include "masterdata/goods/GoodsCategories.h"

using goods::CategoryOutcome;

class GoodsCategoryTest : public GoodsTest
{
protected:
    // The stored category keys in text order. Because a child's key starts with its parent's key,
    // this order puts each parent ahead of its subtree.
    static QStringList keys()
    {
        QStringList out;
        auto r = glmk::ExecSql(QStringLiteral("SELECT nkey FROM spxxb_lb ORDER BY nkey"));
        for (r->moveFirst(); !r->eof(); r->moveNext())
            out << r->text(QStringLiteral("nkey"));
        return out;
    }
    // Reads the category key of one goods row from the database, to see whether a move took the
    // goods along.
    static QString lbkey(qint64 id)
    {
        return testenv::scalar(QStringLiteral("SELECT lbkey FROM spxxb WHERE id=?"), {id}).toString();
    }
};

TEST_F(GoodsCategoryTest, ANewCategoryTakesTheFirstFreeNumberUnderItsParent)
{
    // A key is its parent's key plus a four-digit number, and "key" alone stands for the root,
    // which has no row of its own. The first category in an empty table is therefore key0001.
    EXPECT_EQ(goods::addCategory(QStringLiteral("key"), QStringLiteral("饮料"), QStringLiteral("YL")).key,
              QStringLiteral("key0001"));
    // Numbers 0001 and 0003 are taken, so the next category must fill the gap at 0002, and the one
    // after that gets 0004.
    category(QStringLiteral("key00010001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key00010003"), QStringLiteral("白酒"), QStringLiteral("BJ"));
    const CategoryOutcome out =
        goods::addCategory(QStringLiteral("key0001"), QStringLiteral("红酒"), QStringLiteral("HJ"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    EXPECT_EQ(out.key, QStringLiteral("key00010002"));
    // Joins name, prefix and expanded flag to check the whole row at once; a new category is
    // stored collapsed, with nexpanded 0.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT ntext || '/' || pysz || '/' || nexpanded FROM spxxb_lb "
                                             "WHERE nkey='key00010002'"))
                  .toString(),
              QStringLiteral("红酒/HJ/0"));
    EXPECT_EQ(goods::addCategory(QStringLiteral("key0001"), QStringLiteral("果酒"), QStringLiteral("GJ")).key,
              QStringLiteral("key00010004"));
}

TEST_F(GoodsCategoryTest, TheSixthLevelGetsNoSubCategory)
{
    const QString sixth = QStringLiteral("key000100010001000100010001");
    // Three characters for "key" and six levels of four digits: 3 + 6 * 4 = 27, the longest key
    // permitted.
    ASSERT_EQ(sixth.size(), 27);
    category(sixth, QStringLiteral("第六层"), QStringLiteral("L6"));
    const CategoryOutcome out = goods::addCategory(sixth, QStringLiteral("第七层"), QStringLiteral("L7"));
    EXPECT_EQ(out.kind, CategoryOutcome::Refused);
    EXPECT_EQ(out.message, QStringLiteral("商品类别过多！"));
    // A different name or prefix could not cure this refusal, so the outcome tells the editor to
    // close. Refusals for duplicates leave it open.
    EXPECT_TRUE(out.closesEditor);
    EXPECT_EQ(count(QStringLiteral("spxxb_lb")), 1);
}

TEST_F(GoodsCategoryTest, PrefixesAndNamesStayUniqueWithoutRegardToCase)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("Wine"), QStringLiteral("WN"));
    // Each row breaks one rule alone: 白酒 is a free name with a taken prefix, and XX a free prefix
    // with a taken name. Lower-case pj and wine must still match the stored PJ and Wine.
    struct Case {
        const char *name, *prefix, *message;
        CategoryOutcome::Focus focus;
    } cases[] = {{"白酒", "pj", "已存在该前缀编号，请更换！", CategoryOutcome::Focus::Unchanged},
                 {"wine", "XX", "存在该类别名称，请更换！", CategoryOutcome::Focus::Name}};
    for (const Case &c : cases) {
        const CategoryOutcome out =
            goods::addCategory(QStringLiteral("key"), QString::fromUtf8(c.name), QString::fromUtf8(c.prefix));
        EXPECT_EQ(out.message, QString::fromUtf8(c.message)) << c.name;
        // The outcome also says where the editor should put the cursor: a taken name sends it to
        // the name field, a taken prefix leaves it where it is.
        EXPECT_EQ(out.focus, c.focus) << c.name;
        EXPECT_FALSE(out.closesEditor);
    }
    EXPECT_EQ(count(QStringLiteral("spxxb_lb")), 2);
}

TEST_F(GoodsCategoryTest, APrefixIsProposedFromTheInitialsWithStarsWhileTaken)
{
    // Spaces around the name are dropped before the initials are taken, and a name of spaces alone
    // yields an empty prefix rather than stars.
    EXPECT_EQ(goods::proposePrefix(QStringLiteral(" 啤酒 ")), QStringLiteral("PJ"));
    EXPECT_EQ(goods::proposePrefix(QStringLiteral("   ")), QString());
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("瓶酒"), QStringLiteral("pj*"));
    // PJ is taken by the first category and PJ* by the second, whose lower-case pj* counts as the
    // same prefix. A second star gives the first free one, PJ**.
    EXPECT_EQ(goods::proposePrefix(QStringLiteral("啤酒")), QStringLiteral("PJ**"));
}

TEST_F(GoodsCategoryTest, ARenameKeepsItsOwnNameAndRefusesAnothers)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
    // Saving a category unchanged must succeed, so the duplicate checks have to leave out the
    // category being renamed.
    EXPECT_TRUE(goods::renameCategory(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ")).ok());
    CategoryOutcome out =
        goods::renameCategory(QStringLiteral("key0001"), QStringLiteral("白酒"), QStringLiteral("PJ"));
    EXPECT_EQ(out.message, QStringLiteral("存在该类别名称，请更换！"));
    // A rename asks for the name to be selected as well, where adding a category just moves the
    // focus to it.
    EXPECT_EQ(out.focus, CategoryOutcome::Focus::NameSelected);
    out = goods::renameCategory(QStringLiteral("key0001"), QStringLiteral("扎啤"), QStringLiteral("bj"));
    EXPECT_EQ(out.message, QStringLiteral("已存在该前缀编号，请更换！"));
    // Name and prefix are both free here, so the refusal can come from nothing but the missing row
    // of key0009.
    out = goods::renameCategory(QStringLiteral("key0009"), QStringLiteral("扎啤"), QStringLiteral("ZP"));
    EXPECT_EQ(out.message, QStringLiteral("该类别已被网络上其他用户删除，无法修改！"));
    // The refused attempts above must not have changed the row; this valid one writes the new name
    // and prefix together.
    EXPECT_TRUE(goods::renameCategory(QStringLiteral("key0001"), QStringLiteral("扎啤"), QStringLiteral("ZP")).ok());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT ntext || pysz FROM spxxb_lb WHERE nkey='key0001'")).toString(),
              QStringLiteral("扎啤ZP"));
}

TEST_F(GoodsCategoryTest, OnlyAnEmptyLeafIsDeletedAndItsNumberIsUsedAgain)
{
    category(QStringLiteral("key0001"), QStringLiteral("饮料"), QStringLiteral("YL"));
    category(QStringLiteral("key00010001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("食品"), QStringLiteral("SP"));
    category(QStringLiteral("key0003"), QStringLiteral("调料"), QStringLiteral("TL"));
    // key0001 holds goods as well as a sub-category, so both refusals would apply to it. The
    // message about sub-categories is expected, which fixes the order of the two checks.
    goods(QStringLiteral("key0001"), QStringLiteral("X"), QStringLiteral("放错的商品"));
    goods(QStringLiteral("key00010001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    struct Case {
        const char *key, *message;
    } cases[] = {{"key", "不允许删除顶级类别！"},
                 {"key0001", "该类别下有子类别，无法删除！"},
                 {"key00010001", "该类别下有货品，无法删除！"}};
    for (const Case &c : cases) {
        // deleteCategory has to refuse by itself with the same message, even when the caller has
        // not run checkCategoryDelete first.
        EXPECT_EQ(goods::checkCategoryDelete(QString::fromLatin1(c.key)).message, QString::fromUtf8(c.message));
        EXPECT_EQ(goods::deleteCategory(QString::fromLatin1(c.key)).message, QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(goods::checkCategoryDelete(QStringLiteral("key0002")).ok());
    EXPECT_TRUE(goods::deleteCategory(QStringLiteral("key0002")).ok());
    // key0003 still exists, yet the new category gets the number just freed and not 0004: numbers
    // are filled from the lowest gap, not counted on from the highest.
    EXPECT_EQ(goods::addCategory(QStringLiteral("key"), QStringLiteral("日用"), QStringLiteral("RY")).key,
              QStringLiteral("key0002"));
}

TEST_F(GoodsCategoryTest, AMoveReKeysTheSubtreeAndItsGoods)
{
    // The branch to move is key00020003 with one child that holds goods. Its new parent key0005
    // already has children 0001 and 0002, so the branch must become 0003 there.
    category(QStringLiteral("key0002"), QStringLiteral("酒类"), QStringLiteral("JL"));
    category(QStringLiteral("key00020003"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key000200030001"), QStringLiteral("国产啤酒"), QStringLiteral("GC"));
    category(QStringLiteral("key0005"), QStringLiteral("饮品"), QStringLiteral("YP"));
    category(QStringLiteral("key00050001"), QStringLiteral("果汁"), QStringLiteral("GZ"));
    category(QStringLiteral("key00050002"), QStringLiteral("茶"), QStringLiteral("CH"));
    const qint64 beer = goods(QStringLiteral("key000200030001"), QStringLiteral("GC000001"), QStringLiteral("青岛"));
    const CategoryOutcome out = goods::moveCategory(QStringLiteral("key00020003"), QStringLiteral("key0005"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    EXPECT_EQ(out.key, QStringLiteral("key00050003"));
    // The leading part of the key is replaced throughout the branch while the rest is kept:
    // key00020003 0001 becomes key00050003 0001. The old parent key0002 stays behind without
    // children.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("key0002"), QStringLiteral("key0005"), QStringLiteral("key00050001"),
                                   QStringLiteral("key00050002"), QStringLiteral("key00050003"),
                                   QStringLiteral("key000500030001")}));
    // Goods refer to their category by key, so they must be given the new key in the same move or
    // they would belong to a category that no longer exists.
    EXPECT_EQ(lbkey(beer), QStringLiteral("key000500030001"));
    EXPECT_EQ(
        testenv::scalar(QStringLiteral("SELECT ntext || pysz FROM spxxb_lb WHERE nkey='key000500030001'")).toString(),
        QStringLiteral("国产啤酒GC"));
}

TEST_F(GoodsCategoryTest, MovesAreRefusedInTheOrderTheDropChecksThem)
{
    // key0001 reaches four levels below itself (longest key 23 characters).
    for (const char *k :
         {"key0001", "key00010001", "key000100010001", "key0001000100010001", "key00010001000100010001"})
        category(QString::fromLatin1(k), QString::fromLatin1(k), QString::fromLatin1(k).mid(3));
    category(QStringLiteral("key0002"), QStringLiteral("二"), QStringLiteral("E"));
    category(QStringLiteral("key00020001"), QStringLiteral("二一"), QStringLiteral("EY"));
    category(QStringLiteral("key0003"), QStringLiteral("有货"), QStringLiteral("YH"));
    goods(QStringLiteral("key0003"), QStringLiteral("H1"), QStringLiteral("货"));
    // The rows pin which rule wins when several apply. Dropping key0003 on itself would move
    // nothing, but its goods are noticed first and it is refused; key0002, which holds no goods,
    // does the same silently. The last row differs from a real move because 0002 is still the
    // lowest free number once its own is left out.
    struct Case {
        const char *from, *to;
        CategoryOutcome::Kind kind;
        const char *message;
    } cases[] = {
        {"key0001", "key00020001", CategoryOutcome::Refused, "类别层已超出系统限制！"}, // 11 + 4 + 16 = 31
        {"key0002", "key0003", CategoryOutcome::Refused, "此类别下已有货品，拖动失败！"},
        {"key0003", "key0003", CategoryOutcome::Refused, "此类别下已有货品，拖动失败！"},
        {"key0002", "key0002", CategoryOutcome::NoOp, ""},
        {"key0002", "key00020001", CategoryOutcome::Refused, "父类别不允许拖动到子类别中去！"},
        {"key0002", "key", CategoryOutcome::NoOp, ""}, // on its own parent, its number the first free
    };
    for (const Case &c : cases) {
        const CategoryOutcome out = goods::moveCategory(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(out.kind, c.kind) << c.from << " -> " << c.to;
        EXPECT_EQ(out.message, QString::fromUtf8(c.message)) << c.from << " -> " << c.to;
    }
    // None of the refused or empty moves may have touched the five keys of the key0001 branch.
    EXPECT_EQ(count(QStringLiteral("spxxb_lb"), QStringLiteral("nkey LIKE 'key0001%'")), 5);
    // The same branch fits under a parent one level higher: 7 for the parent, 4 for the new number
    // and 16 for the levels below make exactly 27. Number 0001 is taken under key0002, so it
    // becomes 0002.
    const CategoryOutcome out = goods::moveCategory(QStringLiteral("key0001"), QStringLiteral("key0002"));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.key, QStringLiteral("key00020002"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT max(length(nkey)) FROM spxxb_lb")).toInt(), 27);
}

TEST_F(GoodsCategoryTest, DroppedOnItsOwnParentItTakesASmallerFreeNumber)
{
    category(QStringLiteral("key0001"), QStringLiteral("饮料"), QStringLiteral("YL"));
    // This is the sole child, so number 0001 is free and smaller than its own 0003.
    category(QStringLiteral("key00010003"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key000100030001"), QStringLiteral("国产"), QStringLiteral("GC"));
    const qint64 beer = goods(QStringLiteral("key000100030001"), QStringLiteral("GC000001"), QStringLiteral("青岛"));
    const CategoryOutcome out = goods::moveCategory(QStringLiteral("key00010003"), QStringLiteral("key0001"));
    ASSERT_TRUE(out.ok());
    // Dropping a category on the parent it already has is thus not always without effect: it
    // closes the gap, and its sub-category and goods are given new keys as in any other move.
    EXPECT_EQ(out.key, QStringLiteral("key00010001"));
    EXPECT_EQ(lbkey(beer), QStringLiteral("key000100010001"));
}

TEST_F(GoodsCategoryTest, AMoveThatFailsHalfwayWritesNothing)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("饮品"), QStringLiteral("YP"));
    const qint64 beer = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    // The trigger makes the database reject any change to a goods row, so the move breaks down
    // when it gives the goods their new key.
    testenv::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON spxxb BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const CategoryOutcome out = goods::moveCategory(QStringLiteral("key0001"), QStringLiteral("key0002"));
    EXPECT_EQ(out.kind, CategoryOutcome::Failed);
    EXPECT_TRUE(testenv::shortFailureLogged(out.message, QStringLiteral("写入数据库失败"), QStringLiteral("refused")));
    // Both tables must read as before. Categories with new keys beside goods with old ones would
    // leave those goods without a category, so the two writes have to stand or fall together.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("key0001"), QStringLiteral("key0002")}));
    EXPECT_EQ(lbkey(beer), QStringLiteral("key0001"));
}

TEST_F(GoodsCategoryTest, TheExpandedStateIsStoredPerKey)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    EXPECT_TRUE(goods::storeExpanded(QStringLiteral("key0001"), true));
    // With a single category in the table the query needs no key. The flag is written both ways,
    // as 1 and as 0.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nexpanded FROM spxxb_lb")).toInt(), 1);
    EXPECT_TRUE(goods::storeExpanded(QStringLiteral("key0001"), false));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT nexpanded FROM spxxb_lb")).toInt(), 0);
}
