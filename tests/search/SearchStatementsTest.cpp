// The narrowed statements of both search dialogs without a window: what each
// source offers and searches, that typed text and layout expressions cannot
// change a statement's meaning, and the period of a document list.

#include "SearchFixture.h"

using namespace search;

namespace
{

class SearchStatementsTest : public SearchTest
{
protected:
    static Outcome run(const QString &form, const QString &condition, const QString &keyword, const Period &p = {})
    {
        const Source *s = masterSource(form) ? masterSource(form) : documentSource(form);
        EXPECT_NE(s, nullptr) << form.toStdString();
        return SearchStatements(*s, QStringLiteral("VSFlexGrid1")).keyword(condition, keyword, p);
    }
    static QStringList items(const QString &form)
    {
        const Source *s = masterSource(form) ? masterSource(form) : documentSource(form);
        return SearchStatements(*s, QStringLiteral("VSFlexGrid1")).conditionItems();
    }
    static Period march2009() { return {Period::Month, 2009, 3, {}, {}}; }
};

TEST_F(SearchStatementsTest, EverySourceStatementRunsAndItsTablesAreKnownToTheGuard)
{
    std::vector<Source> all = masterSources();
    all.insert(all.end(), documentSources().begin(), documentSources().end());
    EXPECT_EQ(documentSources().size(), 22u);
    for (const Source &s : all) {
        QString sql = s.select + QStringLiteral(" WHERE ") + (s.fixed.isEmpty() ? QStringLiteral("1") : s.fixed);
        if (!s.order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + s.order;
        auto r = glmk::ExecSql(sql);
        EXPECT_TRUE(r.ok()) << s.form.toStdString() << ": " << r.error().toStdString();
        const glmk::FieldGuard guard = glmk::FieldGuard::forStatement(s.select);
        if (!s.pinyin.isEmpty()) {
            EXPECT_TRUE(guard.allows(s.pinyin)) << s.form.toStdString();
        }
        // Every document header has its number, which no joined table shares.
        if (s.period) {
            EXPECT_TRUE(guard.allows("djh")) << s.form.toStdString();
        }
    }
}

TEST_F(SearchStatementsTest, TheGuardKnowsTablesJoinedTwiceByTheirAliases)
{
    const glmk::FieldGuard transfers = glmk::FieldGuard::forStatement(documentSource("frmjxcgl_ckdbgl")->select);
    struct Case {
        const char *expression;
        const char *written; // "" refused
    } cases[] = {
        {"ckglb.ckmc", "\"ckglb\".\"ckmc\""},
        {" CKGLB_1.CKMC ", "\"ckglb_1\".\"ckmc\""},
        {"ckmc", ""}, // both warehouses: ambiguous
        {"djh", "\"djh\""},
        {"ckdbb.bz", "\"ckdbb\".\"bz\""},
        {"bz", ""},
        {"ygmc", "\"ygmc\""},
        {"wldwb.dwmc", ""}, // not joined here
        {"ckglb_2.ckmc", ""},
        {"djh || 'x'", ""},
        {"djh) OR (1=1", ""},
        {"djh;DROP TABLE ckdbb", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(transfers.column(QString::fromUtf8(c.expression)), QString::fromUtf8(c.written)) << c.expression;
    const glmk::FieldGuard moves = glmk::FieldGuard::forStatement(documentSource("frmqtgl_cqkgl")->select);
    EXPECT_EQ(moves.column("yhzhb_1.yhmc"), "\"yhzhb_1\".\"yhmc\"");
    EXPECT_EQ(moves.column("yhmc"), "");
}

TEST_F(SearchStatementsTest, OfferedColumnsFollowTheShownLayoutWithoutTheSourcesExcludedKeys)
{
    // The supplier list ships its layout: amounts, category and the disabled flag are not offered.
    const QStringList suppliers = items("frmjbxx_gysgl");
    EXPECT_EQ(suppliers.first(), "供应商编号");
    for (const char *never : {"序号", "所属类别", "欠款金额", "返利金额", "停用", "ID"})
        EXPECT_FALSE(suppliers.contains(QString::fromUtf8(never))) << never;
    EXPECT_TRUE(suppliers.contains("拼音首字"));
    EXPECT_FALSE(items("frmjbxx_spgl").contains("当前数量"));

    // A column switched off by the user, a hidden one and a row without a key
    // are not offered; two rows of the same caption give two items.
    const QString form = QStringLiteral("frmjxcgl_cgrkgl");
    layoutRow(form, 1, "单据编号", "djh", "djh");
    layoutRow(form, 2, "供应商", "dwmc", "wldwb.dwmc", true, false);
    layoutRow(form, 3, "经办人", "ygmc", "ygxxb.ygmc", false, true);
    layoutRow(form, 4, "备注", {}, "cgb.bz");
    layoutRow(form, 5, "付款金额", "fkje", "sfje");
    layoutRow(form, 6, "单据编号", "autodjh", "autodjh");
    layoutRow(form, 7, "单号", "DJH2", "djh");
    EXPECT_EQ(items(form), (QStringList{"单据编号", "单据编号", "单号"}));
}

TEST_F(SearchStatementsTest, HostileKeywordsAreFoundLiterallyAndChangeNothing)
{
    warehouse("CK0001", "一号库", "YHK", "O'Neil's");
    warehouse("CK0002", "二号库", "EHK", "满50%减");
    warehouse("CK0003", "三号库", "SHK", "a_b");
    warehouse("CK0004", "四号库", "SHK2", "axb; DROP TABLE ckglb");
    warehouse("CK0005", "五号库", "WHK", "50 percent\\");
    struct Case {
        const char *condition;
        const char *keyword;
        QStringList codes;
    } cases[] = {
        {"备注", "'", {"CK0001"}},
        {"备注", "O'Neil's", {"CK0001"}},
        {"备注", "%", {"CK0002"}},
        {"备注", "50%", {"CK0002"}},
        {"备注", "_", {"CK0003"}},
        {"备注", "a_b", {"CK0003"}},
        {"备注", "; DROP TABLE ckglb", {"CK0004"}},
        {"备注", "\\", {"CK0005"}},
        {"全部", "' OR '1'='1", {}},
        {"全部", "%", {"CK0002"}},
        {"全部", "  二号库 ", {"CK0002"}},
        {"仓库名称", "号库", {"CK0001", "CK0002", "CK0003", "CK0004", "CK0005"}},
        // An empty keyword finds every value that is there.
        {"备注", "", {"CK0001", "CK0002", "CK0003", "CK0004", "CK0005"}},
    };
    for (const Case &c : cases) {
        const Outcome o = run("frmjbxx_ckgl", QString::fromUtf8(c.condition), QString::fromUtf8(c.keyword));
        ASSERT_EQ(o.kind, Outcome::Run) << c.keyword;
        // The statement's text is that of any other keyword.
        EXPECT_EQ(o.statement.sql, run("frmjbxx_ckgl", QString::fromUtf8(c.condition), "x").statement.sql);
        EXPECT_EQ(found(o.statement, "ckbh"), c.codes) << c.condition << " / " << c.keyword;
    }
    EXPECT_EQ(testenv::scalar("SELECT count(*) FROM ckglb").toInt(), 5);
}

TEST_F(SearchStatementsTest, LayoutExpressionsOutsideTheListsStatementAreRefusedNotRun)
{
    warehouse("CK0001", "一号库", "YHK");
    const QString form = QStringLiteral("frmjbxx_ckgl");
    // The shipped warehouse layout, with one caption's expression tampered with.
    testenv::exec("UPDATE GridSet SET FieldName='1=1 OR ckmc' WHERE FormName='frmjbxx_ckgl' AND ColsSign='bz'");
    Outcome o = run(form, "备注", "x");
    EXPECT_EQ(o.kind, Outcome::Refused);
    EXPECT_EQ(o.message, "“备注”列不能用于查询！");
    // "全部" leaves the unusable column out and searches the others.
    o = run(form, "全部", "一号");
    ASSERT_EQ(o.kind, Outcome::Run);
    EXPECT_FALSE(o.statement.sql.contains("1=1"));
    EXPECT_EQ(found(o.statement, "ckbh"), QStringList{"CK0001"});

    // A caption no row has: nothing happens.
    EXPECT_EQ(run(form, "没有这一列", "x").kind, Outcome::Nothing);
    // No column left to search under "全部": refused, not a broken statement.
    testenv::exec("UPDATE GridSet SET FieldName=NULL WHERE FormName='frmjbxx_ckgl'");
    o = run(form, "全部", "x");
    EXPECT_EQ(o.kind, Outcome::Refused);
    EXPECT_EQ(o.message, "该列表没有可以查询的列！");
    // A chosen column without an expression finds nothing.
    o = run(form, "仓库名称", "");
    ASSERT_EQ(o.kind, Outcome::Run);
    EXPECT_EQ(found(o.statement, "ckbh"), QStringList{});
}

TEST_F(SearchStatementsTest, PartnerSearchesStayWithinTheirKind)
{
    smallTrees();
    // "全部" with an empty keyword: every supplier of a supplier category, disabled ones too.
    Outcome o = run("frmjbxx_gysgl", "全部", "");
    EXPECT_EQ(found(o.statement, "dwmc"), (QStringList{"青岛啤酒厂", "燕京", "汇源"}));
    o = run("frmjbxx_khgl", "全部", "");
    EXPECT_EQ(found(o.statement, "dwmc"), (QStringList{"零散客户", "华联"}));
    o = run("frmjbxx_khgl", "供应商名称", "");
    EXPECT_EQ(o.kind, Outcome::Nothing);
    o = run("frmjbxx_khgl", "客户名称", "华");
    EXPECT_EQ(found(o.statement, "dwbh"), QStringList{"CS000001"});
}

TEST_F(SearchStatementsTest, PinyinNarrowsByInitialsOnlyInThePinyinColumn)
{
    warehouse("CK0001", "一号库", "YHK");
    warehouse("CK0002", "二号库", "EHK");
    warehouse("CK0003", "原料库", "YLK");
    const SearchStatements s(*masterSource("frmjbxx_ckgl"), "VSFlexGrid1");
    Outcome o = s.pinyin("拼音首字", "y");
    ASSERT_EQ(o.kind, Outcome::Run);
    EXPECT_EQ(found(o.statement, "ckbh"), (QStringList{"CK0001", "CK0003"}));
    // Typing begins the initials; 查询 finds them anywhere.
    EXPECT_EQ(found(s.pinyin("拼音首字", "hk").statement, "ckbh"), QStringList{});
    EXPECT_EQ(found(s.keyword("拼音首字", "hk").statement, "ckbh"), (QStringList{"CK0001", "CK0002"}));
    EXPECT_EQ(found(s.pinyin("拼音首字", "_").statement, "ckbh"), QStringList{});
    EXPECT_EQ(s.pinyin("仓库名称", "y").kind, Outcome::Nothing);
    EXPECT_EQ(s.pinyin("全部", "y").kind, Outcome::Nothing);
    // The account list has no pinyin column: typing never searches.
    EXPECT_EQ(SearchStatements(*masterSource("frmjbxx_qtgl_yhzhgl"), "VSFlexGrid1").pinyin("账户名称", "x").kind,
              Outcome::Nothing);
}

TEST_F(SearchStatementsTest, DocumentSearchesStayWithinTheListsKindAndPeriod)
{
    purchases();
    const QString f = QStringLiteral("frmjxcgl_cgrkgl");
    EXPECT_EQ(items(f), (QStringList{"单据编号", "供应商", "仓库", "经办人", "备注"}));
    struct Case {
        const char *condition;
        const char *keyword;
        Period period;
        QStringList djh;
    } cases[] = {
        // Receipts only (not the return TH1), newest first, higher number first within a date.
        {"全部", "", march2009(), {"CG3", "CG5", "CG2", "CG1"}},
        {"全部", "", {Period::AllDates, 0, 0, {}, {}}, {"CG3", "CG5", "CG2", "CG1", "CG4"}},
        {"全部", "", {Period::Month, 2009, 2, {}, {}}, {}},
        {"供应商", "青岛", march2009(), {"CG3", "CG5", "CG1"}},
        {"备注", "50%", march2009(), {"CG1"}},
        {"备注", "a_b", march2009(), {"CG3"}},
        {"全部", "O'Brien; DROP TABLE cgb", march2009(), {"CG2"}},
        {"全部", "一号库", march2009(), {"CG3", "CG5", "CG2", "CG1"}},
        // Both ends of a range are inclusive; a start after the end finds nothing.
        {"全部", "", {Period::Range, 0, 0, QDate(2009, 3, 1), QDate(2009, 3, 5)}, {"CG5", "CG2", "CG1"}},
        {"全部", "", {Period::Range, 0, 0, QDate(2009, 3, 6), QDate(2009, 3, 5)}, {}},
    };
    for (const Case &c : cases) {
        const Outcome o = run(f, QString::fromUtf8(c.condition), QString::fromUtf8(c.keyword), c.period);
        ASSERT_EQ(o.kind, Outcome::Run) << c.condition << " / " << c.keyword;
        EXPECT_EQ(found(o.statement, "djh"), c.djh) << c.condition << " / " << c.keyword;
    }
    EXPECT_EQ(testenv::scalar("SELECT count(*) FROM cgb").toInt(), 6);
}

TEST_F(SearchStatementsTest, ListsWhoseTwoKeyListsDifferSearchAsTheirRowsSay)
{
    purchases();
    // Loss documents: the warehouse is offered alone but not searched under "全部".
    const QString loss = QStringLiteral("frmjxcgl_bsbygl");
    layoutRow(loss, 1, "单据编号", "djh", "djh");
    layoutRow(loss, 2, "仓库", "ckmc", "ckglb.ckmc");
    insert("INSERT INTO bsbyb (djh, autodjh, ywrq, ckid, jbrid) VALUES ('BS1', 'ABS1', '2009-03-03', ?, ?)",
           {store, clerk});
    EXPECT_EQ(items(loss), (QStringList{"单据编号", "仓库"}));
    EXPECT_EQ(found(run(loss, "仓库", "一号", march2009()).statement, "djh"), QStringList{"BS1"});
    EXPECT_EQ(found(run(loss, "全部", "一号", march2009()).statement, "djh"), QStringList{});

    // Retail issues: the customer name is searched under "全部" but never offered.
    const QString retail = QStringLiteral("frmjxcgl_lsckgl");
    layoutRow(retail, 1, "单据编号", "djh", "djh");
    layoutRow(retail, 2, "客户", "dwmc", "wldwb.dwmc");
    for (const auto &[djh, sfls] : {std::pair{"LS1", 1}, std::pair{"XS1", 0}})
        insert("INSERT INTO xsb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, djlx, sfls) "
               "VALUES (?, ?, '2009-03-03', ?, ?, ?, 1, 0, ?)",
               {djh, QStringLiteral("A") + djh, lskh, store, clerk, sfls});
    EXPECT_EQ(items(retail), QStringList{"单据编号"});
    EXPECT_EQ(found(run(retail, "全部", "零散", march2009()).statement, "djh"), QStringList{"LS1"});
    EXPECT_EQ(run(retail, "客户", "零散", march2009()).kind, Outcome::Nothing);
}

} // namespace
