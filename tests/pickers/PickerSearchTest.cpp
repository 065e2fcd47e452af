// The searches of the pickers without a window: which statements they build
// and which rows those find, and that typed text and layout expressions
// cannot change a statement's meaning.

#include "PickerFixture.h"

#include "pickers/PickerSearch.h"
#include "pickers/PickerSpecs.h"
#include "shared/Glmk.h"

using namespace pickers;
using glmk::CategoryKind;

namespace {

class PickerSearchTest : public pickertest::PickerFixture {
protected:
    static QStringList names(const std::optional<SqlQuery> &q, const QString &field)
    {
        QStringList out;
        if (!q)
            return {QStringLiteral("<nothing happens>")};
        auto r = glmk::ExecSql(q->sql, q->params);
        EXPECT_TRUE(r.ok()) << r.error().toStdString() << " in " << q->sql.toStdString();
        if (r.ok())
            for (r->moveFirst(); !r->eof(); r->moveNext())
                out << r->text(field);
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
};

TEST_F(PickerSearchTest, FieldGuardAdmitsOnlyColumnsOfThePickersTables)
{
    const FieldGuard guard = FieldGuard::forTables({QStringLiteral("wldwb"), QStringLiteral("wldwb_lb")});
    struct Case {
        const char *expression;
        bool allowed;
    } cases[] = {
        {"wldwb.dwmc", true},
        {" WLDWB.DWMC ", true},
        {"dwmc", true},
        {"wldwb_lb.ntext", true},
        {"ntext", true}, // only in the category table
        {"pysz", false}, // in both tables: ambiguous
        {"wldwb.pysz", true},
        {"spxxb.spmc", false},
        {"wldwb.nosuch", false},
        {"dwmc || 'x'", false},
        {"1=1 OR wldwb.dwmc", false},
        {"wldwb.dwmc) OR (1=1", false},
        {"", false},
        {"wldwb.dwmc;DROP TABLE wldwb", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(guard.allows(QString::fromUtf8(c.expression)), c.allowed) << c.expression;
}

TEST_F(PickerSearchTest, ConditionItemsFollowEachPickersRules)
{
    // Supplier picker: "全部" first, then every offered column that has a width and a place.
    EXPECT_EQ(
        PickerSearch(partnerSearch(CategoryKind::Supplier, false)).conditionItems(),
        (QStringList{"全部", "所属类别", "供应商编号", "供应商名称", "拼音首字", "联系人", "联系人手机", "交货地址"}));
    // Goods picker: shown columns but never row number, stock or category, "全部" last.
    EXPECT_EQ(PickerSearch(goodsSearch()).conditionItems(),
              (QStringList{"商品编号", "商品名称", "拼音首字", "规格型号", "单位", "全部"}));
    // Article picker: the article list's captions without flag and price columns, "全部" last.
    EXPECT_EQ(PickerSearch(articleSearch()).conditionItems(),
              (QStringList{"物品编号", "物品名称", "拼音首字", "全部"}));
}

TEST_F(PickerSearchTest, OnlyEnabledRowsOfTheKindInACategoryOfTheKindAreEverListed)
{
    const PickerSearch suppliers(partnerSearch(CategoryKind::Supplier, false));
    const PickerSearch customers(partnerSearch(CategoryKind::Customer, true));
    const QStringList allSuppliers{"可口可乐公司", "百事公司", "茅台酒厂"};
    EXPECT_EQ(names(suppliers.all(), "dwmc"), allSuppliers); // ordered by category key
    EXPECT_EQ(sorted(names(suppliers.showAll(), "dwmc")), sorted(allSuppliers));
    EXPECT_EQ(names(suppliers.category("key"), "dwmc"), allSuppliers);
    EXPECT_EQ(names(suppliers.query("全部", ""), "dwmc"), allSuppliers);
    EXPECT_EQ(names(suppliers.query("全部", "停用"), "dwmc"), QStringList());
    EXPECT_EQ(names(customers.all(), "dwmc"), (QStringList{"零散客户", "家乐福超市"}));

    const PickerSearch goods(goodsSearch());
    EXPECT_EQ(names(goods.all(), "spmc"), (QStringList{"青岛啤酒", "百威啤酒", "茅台", "特价50%白酒", "特价500白酒"}));
    EXPECT_EQ(names(goods.query("全部", "啤酒"), "spmc"), (QStringList{"青岛啤酒", "百威啤酒"}));

    const PickerSearch articles(articleSearch());
    EXPECT_EQ(sorted(names(articles.showAll(), "wpmc")), sorted({"啤酒瓶", "周转箱"}));
    EXPECT_EQ(names(articles.query("全部", "停用"), "wpmc"), QStringList());
}

TEST_F(PickerSearchTest, CategoryListsItsOwnAndEverySubCategorysRows)
{
    const PickerSearch suppliers(partnerSearch(CategoryKind::Supplier, false));
    EXPECT_EQ(names(suppliers.category("key0001"), "dwmc"), (QStringList{"可口可乐公司", "百事公司"}));
    EXPECT_EQ(names(suppliers.category("key00010002"), "dwmc"), QStringList{"百事公司"});
    const PickerSearch goods(goodsSearch());
    EXPECT_EQ(names(goods.category("key0001"), "spmc"), (QStringList{"青岛啤酒", "百威啤酒"}));
    EXPECT_EQ(names(goods.category("key0002"), "spmc"), (QStringList{"茅台", "特价50%白酒", "特价500白酒"}));
}

TEST_F(PickerSearchTest, SearchByNameCodeAndPinyinInitials)
{
    const PickerSearch suppliers(partnerSearch(CategoryKind::Supplier, false));
    struct Case {
        const char *condition, *keyword;
        QStringList expected;
    } cases[] = {
        {"全部", "公司", {"可口可乐公司", "百事公司"}},
        {"全部", "  gys0003 ", {"茅台酒厂"}}, // trimmed, letter case ignored
        {"供应商编号", "0002", {"百事公司"}},
        {"供应商名称", "0002", {}},                       // one column only
        {"拼音首字", "GS", {"可口可乐公司", "百事公司"}}, // 查询 matches anywhere
        {"所属类别", "华南", {"百事公司"}},
        {"联系人", "", {"可口可乐公司", "百事公司"}}, // empty keyword: any value that is not Null
        {"没有的列", "公司", {"<nothing happens>"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(suppliers.query(QString::fromUtf8(c.condition), QString::fromUtf8(c.keyword)), "dwmc"),
                  c.expected)
            << c.condition << " / " << c.keyword;

    // Typing filters by the initials' prefix, and only under the pinyin caption.
    EXPECT_EQ(names(suppliers.live("拼音首字", "kk"), "dwmc"), QStringList{"可口可乐公司"});
    EXPECT_EQ(names(suppliers.live("拼音首字", "GS"), "dwmc"), QStringList());
    EXPECT_EQ(names(suppliers.live("全部", "KK"), "dwmc"), QStringList{"<nothing happens>"});
    EXPECT_EQ(names(PickerSearch(articleSearch()).live("拼音首字", "Z"), "wpmc"), QStringList{"<nothing happens>"});
}

TEST_F(PickerSearchTest, SearchTextIsDataNotSql)
{
    const PickerSearch goods(goodsSearch());
    struct Case {
        const char *condition, *keyword;
        QStringList expected;
    } cases[] = {
        {"全部", "%", {"特价50%白酒"}},        // % is a character, not a wildcard
        {"商品编号", "SP_0", {"特价50%白酒"}}, // _ too: SPX06 does not match
        {"全部", "' OR '1'='1", {}},           {"商品名称", "\\", {}}, {"全部", "x'); DELETE FROM spxxb; --", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(goods.query(QString::fromUtf8(c.condition), QString::fromUtf8(c.keyword)), "spmc"), c.expected)
            << c.keyword;
    EXPECT_EQ(names(goods.live("拼音首字", "TJ_J"), "spmc"), QStringList());
    EXPECT_EQ(testenv::scalar("SELECT count(*) FROM spxxb").toInt(), 7);

    // Every value travels as a parameter: the statement holds none of the typed text.
    const auto q = goods.query("全部", "青岛'啤酒");
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->sql.contains("青岛"));
    EXPECT_TRUE(q->params.contains("%青岛'啤酒%"));
}

TEST_F(PickerSearchTest, LayoutExpressionsOutsideThePickersColumnsAreNotRun)
{
    testenv::exec("UPDATE GridSet SET FieldName='1=1 OR wldwb.dwmc' WHERE FormName='frmxz_gys' AND ColsSign='dwmc'");
    testenv::exec("UPDATE GridSet SET FieldName='czyb.password' WHERE FormName='frmxz_gys' AND ColsSign='dwbh'");
    const PickerSearch suppliers(partnerSearch(CategoryKind::Supplier, false));
    // The one-column searches on such a column find nothing ...
    EXPECT_EQ(names(suppliers.query("供应商名称", "zzz"), "dwmc"), QStringList());
    EXPECT_EQ(names(suppliers.query("供应商编号", ""), "dwmc"), QStringList());
    // ... and "全部" searches the other columns only.
    EXPECT_EQ(names(suppliers.query("全部", "百事"), "dwmc"), QStringList());
    EXPECT_EQ(names(suppliers.query("全部", "BSGS"), "dwmc"), QStringList{"百事公司"});
}

TEST_F(PickerSearchTest, AllSearchWithoutUsableColumnFindsNothing)
{
    testenv::exec("UPDATE GridSet SET Vis=0 WHERE FormName='frmxz_gys'");
    const PickerSearch suppliers(partnerSearch(CategoryKind::Supplier, false));
    EXPECT_EQ(names(suppliers.query("全部", ""), "dwmc"), QStringList());
    // A caption offered but not shown makes 查询 do nothing.
    EXPECT_TRUE(suppliers.conditionItems().contains("供应商名称"));
    EXPECT_FALSE(suppliers.query("供应商名称", "公司"));
}

TEST_F(PickerSearchTest, PartnerPickerSkipsBalanceColumnsUnderAll)
{
    testenv::exec(
        "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Visible, Vis) "
        "VALUES ('frmxz_gys','VSFlexGrid1',10,'返利','flje','wldwb.flje',900,1,1)");
    testenv::exec("UPDATE wldwb SET flje=777 WHERE id=13");
    EXPECT_EQ(names(PickerSearch(partnerSearch(CategoryKind::Supplier, false)).query("全部", "777"), "dwmc"),
              QStringList{"茅台酒厂"});
    EXPECT_EQ(names(PickerSearch(partnerSearch(CategoryKind::Supplier, true)).query("全部", "777"), "dwmc"),
              QStringList());
}

} // namespace
