// The report statements on a small history whose figures are worked out by
// hand, two decimals for amounts and quantities.

#include "ReportFixture.h"

#include "reports/ReportCatalog.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/Glmk.h"

using namespace reports;
using testenv::exec;

class ReportQueriesTest : public ReportFixture
{
protected:
    // Receipts of 10 at 2.00 and 90 at 3.00 and a return of 5 at 3.00 from
    // the first supplier; one more receipt the day after the range.
    void purchases()
    {
        doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}, {1, 90, 3.0}});
        doc("cgb", 1, QStringLiteral("CT-001"), QStringLiteral("2009-03-15"), 1, {{1, 5, 3.0}});
        doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-16"), 1, {{1, 1, 1.0}});
    }
};

TEST_F(ReportQueriesTest, EveryReportRunsOnAnEmptyDatabase)
{
    for (const ReportDef *def : allReports()) {
        ReportResult r = runReport(*def, range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
        EXPECT_TRUE(r.ok) << def->formName.toStdString() << ": " << r.error.toStdString();
    }
    EXPECT_EQ(allReports().size(), 48u); // forty-seven windows, the stock value with two grids
}

// The employee details shipped their hidden partner code with the key for
// its caption: shown through the layout dialog it read "dwbh".
TEST_F(ReportQueriesTest, EmployeeDetailsPartnerCodeColumnHasACaption)
{
    // Only the ids (and the category key) a report fills for itself may go
    // without a caption of their own.
    glmk::SqlResult r = glmk::ExecSql(
        QStringLiteral("SELECT FormName, ColsSign FROM GridSet WHERE ColName = ColsSign AND ColsSign NOT LIKE '%id' "
                       "AND ColsSign NOT IN ('hh', 'lbkey')"));
    ASSERT_TRUE(r);
    QStringList bare;
    for (const ReportDef *def : allReports())
        for (r->moveFirst(); !r->eof(); r->moveNext())
            if (r->text(QStringLiteral("FormName")).compare(def->formName, Qt::CaseInsensitive) == 0)
                bare << def->formName + QLatin1Char('.') + r->text(QStringLiteral("ColsSign"));
    EXPECT_TRUE(bare.isEmpty()) << bare.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ReportQueriesTest, PurchaseDetailSignsReturnsAndIncludesTheLastDay)
{
    purchases();
    const ReportTable t = run("frmbbcx_cgbb_cgmxb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"CG-002", "CG-002", "CT-001", ""}));
    EXPECT_EQ(column(t, QStringLiteral("djlx")), L({"采购入库", "采购入库", "采购退货", ""}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), L({"10.00", "90.00", "-5.00", ""}));
    EXPECT_EQ(column(t, QStringLiteral("dj")), L({"2.00", "3.00", "3.00", ""}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"20.00", "270.00", "-15.00", "275.00"}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"290.00", "290.00", "-15.00", "275.00"}));
    EXPECT_EQ(t.cell(3, QStringLiteral("ywrq")), QStringLiteral("总合计："));
    EXPECT_EQ(t.rows[3].kind, RowKind::Total);
}

TEST_F(ReportQueriesTest, SupplierSummaryHasReceiptAndReturnRowsAndSubtotals)
{
    purchases();
    doc("cgb", 0, QStringLiteral("CG-003"), QStringLiteral("2009-03-03"), 2, {{2, 4, 1.5}});
    const ReportTable t = run("frmbbcx_cgbb_gysghhzb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("dwbh")), L({"S01", "S01", "合 计:", "S02", "S02", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("djlx")), L({"采购入库", "采购退货", "", "采购入库", "采购退货", "", "", ""}));
    // The average is the plain mean of the line prices.
    EXPECT_EQ(column(t, QStringLiteral("pjdj")), L({"2.50", "3.00", "", "1.50", "0.00", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("hjsl")), L({"100.00", "-5.00", "95.00", "4.00", "0.00", "4.00", "", "99.00"}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"290.00", "-15.00", "275.00", "6.00", "0.00", "6.00", "", "281.00"}));
}

TEST_F(ReportQueriesTest, OneSupplierAndOneKindNarrowTheDetail)
{
    purchases();
    doc("cgb", 0, QStringLiteral("CG-003"), QStringLiteral("2009-03-03"), 2, {{2, 4, 1.5}}, 1, 2);
    FilterValues f = range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15"));
    f.partner = 1;
    f.kind = 1;
    ReportTable t = run("frmbbcx_cgbb_gysghmxb", f);
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"CT-001", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"-15.00", "-15.00", "", "-15.00"}));
    f = range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15"));
    f.warehouse = 2;
    t = run("frmbbcx_cgbb_gysghmxb", f);
    EXPECT_EQ(column(t, QStringLiteral("dwmc")), L({"乙供应商", "", "", ""}));
}

TEST_F(ReportQueriesTest, RankingListsEveryPartnerWithNetAndBalance)
{
    purchases();
    exec(QStringLiteral("UPDATE wldwb SET qkje = 275 WHERE id = 1"));
    const ReportTable t = run("frmbbcx_cgbb_gysghph", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("dwmc")), L({"甲供应商", "乙供应商"}));
    EXPECT_EQ(column(t, QStringLiteral("cgje")), L({"290.00", "0.00"}));
    EXPECT_EQ(column(t, QStringLiteral("thje")), L({"-15.00", "0.00"}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"275.00", "0.00"}));
    EXPECT_EQ(column(t, QStringLiteral("qkje")), L({"275.00", "0.00"}));
}

TEST_F(ReportQueriesTest, GoodsSummaryAndRankingOnTheSalesSide)
{
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 10, 5.0}, {2, 3, 4.0}});
    doc("xsb", 1, QStringLiteral("XT-001"), QStringLiteral("2009-03-06"), 3, {{1, 2, 5.0}});
    ReportTable t = run("frmbbcx_xsbb_spxshzb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("spbh")), L({"SP001", "SP001", "合 计:", "SP002", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), L({"10.00", "-2.00", "8.00", "3.00", "3.00", "", "11.00"}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"50.00", "-10.00", "40.00", "12.00", "12.00", "", "52.00"}));
    t = run("frmbbcx_xsbb_spxsph", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("crsl")), L({"10.00", "3.00"}));
    EXPECT_EQ(column(t, QStringLiteral("ctje")), L({"-10.00", "0.00"}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"40.00", "12.00"}));
}

TEST_F(ReportQueriesTest, EmployeeReportsGroupByTheHandlingEmployee)
{
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 10, 5.0}}, 1);
    doc("xsb", 0, QStringLiteral("XS-002"), QStringLiteral("2009-03-06"), 4, {{1, 1, 5.0}}, 2);
    ReportTable t = run("frmbbcx_xsbb_ygxsmxb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("ygbh")), L({"YG00001", "合 计:", "YG00002", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"50.00", "50.00", "5.00", "5.00", "", "55.00"}));
    t = run("frmbbcx_xsbb_ygxsph", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("cgje")), L({"50.00", "5.00"}));
}

// The employee purchase and sales summaries: per employee and goods a row of
// receipts (issues) and one of returns, returns negated, the average the
// plain mean of the line prices, an amount subtotal per employee and the
// grand total under an empty row; one employee narrows it.
struct EmployeeSummaryCase {
    const char *form, *table, *partner, *in, *out;
};

class EmployeeSummary : public ReportQueriesTest, public ::testing::WithParamInterface<EmployeeSummaryCase> {};

TEST_P(EmployeeSummary, RowsPerEmployeeAndGoodsWithSubtotals)
{
    const EmployeeSummaryCase &c = GetParam();
    const qint64 partner = QString::fromLatin1(c.partner).toLongLong();
    doc(c.table, 0, QStringLiteral("D-1"), QStringLiteral("2009-03-02"), partner, {{1, 1, 1.0}, {1, 9, 3.0}}, 1);
    doc(c.table, 1, QStringLiteral("D-2"), QStringLiteral("2009-03-03"), partner, {{1, 5, 2.0}}, 1);
    doc(c.table, 0, QStringLiteral("D-3"), QStringLiteral("2009-03-04"), partner, {{2, 2, 4.0}}, 2);
    doc(c.table, 0, QStringLiteral("D-4"), QStringLiteral("2009-04-01"), partner, {{2, 7, 1.0}}, 1);
    reports::FilterValues f = range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31"));
    ReportTable t = run(c.form, f);
    const QString in = QString::fromUtf8(c.in), out = QString::fromUtf8(c.out);
    EXPECT_EQ(column(t, QStringLiteral("ygbh")),
              L({"YG00001", "YG00001", "合 计:", "YG00002", "YG00002", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("djlx")), (QStringList{in, out, {}, in, out, {}, {}, {}}));
    EXPECT_EQ(column(t, QStringLiteral("hjsl")), L({"10.00", "-5.00", "", "2.00", "0.00", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("pjdj")), L({"2.00", "2.00", "", "4.00", "0.00", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"28.00", "-10.00", "18.00", "8.00", "0.00", "8.00", "", "26.00"}));

    f.employee = 2;
    t = run(c.form, f);
    EXPECT_EQ(column(t, QStringLiteral("ygbh")), L({"YG00002", "YG00002", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"8.00", "0.00", "8.00", "", "8.00"}));

    // A range without documents: no rows and no totals.
    t = run(c.form, range(QStringLiteral("2009-05-01"), QStringLiteral("2009-05-31")));
    EXPECT_EQ(column(t, QStringLiteral("ygbh")), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Sides, EmployeeSummary,
    ::testing::Values(EmployeeSummaryCase{"frmbbcx_cgbb_ygcghzb", "cgb", "1", "采购入库", "采购退货"},
                      EmployeeSummaryCase{"frmbbcx_xsbb_ygxshzb", "xsb", "3", "销售出库", "销售退货"}),
    [](const ::testing::TestParamInfo<EmployeeSummaryCase> &i) {
        return std::string(QByteArray(i.param.table) == "cgb" ? "Purchase" : "Sales");
    });

// The four summaries per partner or employee and goods: a group with a
// document of the range that has no lines (an opening balance) was left
// out, its sub-total of 0 missing; it stands as that sub-total alone, its
// code and name nowhere, and its "合 计:" merges with the one above.
struct LinelessGroupCase {
    const char *form, *table;
    int opening;          // the kind of an opening balance
    qint64 dwid, jbrid;   // the opening's partner and employee
    const char *groupKey; // the group's code column
    const char *first;    // the code of the group with lines
    const char *quantity; // the lineless sub-total's quantity
};

class LinelessGroup : public ReportQueriesTest, public ::testing::WithParamInterface<LinelessGroupCase> {};

TEST_P(LinelessGroup, AGroupWithoutLinesShowsItsSubtotalOfZeroAlone)
{
    const LinelessGroupCase &c = GetParam();
    const qint64 partner = QByteArray(c.table) == "cgb" ? 1 : 3;
    doc(c.table, 0, QStringLiteral("D-1"), QStringLiteral("2009-03-02"), partner, {{1, 2, 3.0}}, 1);
    doc(c.table, c.opening, QStringLiteral("QC-1"), QStringLiteral("2009-03-03"), c.dwid, {}, c.jbrid, 0, 40);
    // An opening of the partner with lines, without an employee: no group of its own.
    doc(c.table, c.opening, QStringLiteral("QC-0"), QStringLiteral("2009-03-04"), partner, {}, 0, 0, 10);
    const QString key = QString::fromLatin1(c.groupKey);
    ReportTable t = run(c.form, range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31")));
    const QString first = QString::fromUtf8(c.first);
    EXPECT_EQ(column(t, key), (QStringList{first, first, QStringLiteral("合 计:"), QStringLiteral("合 计:"), {},
                                           QStringLiteral("总 合 计:")}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"6.00", "0.00", "6.00", "0.00", "", "6.00"}));
    EXPECT_EQ(column(t, QStringLiteral("hjsl"))[3], QString::fromUtf8(c.quantity));
    EXPECT_EQ(column(t, QStringLiteral("djlx"))[3], QString());
    EXPECT_EQ(t.rows[3].kind, RowKind::Subtotal);
    EXPECT_TRUE(t.rows[2].merge.sameText(0, t.rows[3].merge));

    // The opening alone in the range: its sub-total and the total of 0.
    t = run(c.form, range(QStringLiteral("2009-03-03"), QStringLiteral("2009-03-03")));
    EXPECT_EQ(column(t, key), (QStringList{QStringLiteral("合 计:"), {}, QStringLiteral("总 合 计:")}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"0.00", "", "0.00"}));
}

INSTANTIATE_TEST_SUITE_P(
    Summaries, LinelessGroup,
    ::testing::Values(LinelessGroupCase{"frmbbcx_cgbb_gysghhzb", "cgb", 2, 2, 1, "dwbh", "S01", "0.00"},
                      LinelessGroupCase{"frmbbcx_xsbb_khxshzb", "xsb", 3, 4, 1, "dwbh", "K01", "0.00"},
                      LinelessGroupCase{"frmbbcx_cgbb_ygcghzb", "cgb", 2, 2, 2, "ygbh", "YG00001", ""},
                      LinelessGroupCase{"frmbbcx_xsbb_ygxshzb", "xsb", 3, 4, 2, "ygbh", "YG00001", ""}),
    [](const ::testing::TestParamInfo<LinelessGroupCase> &i) {
        return std::string(i.param.form).substr(std::string(i.param.form).rfind('_') + 1);
    });

// Two lines of 0.5 at 2.01 come to 1.005 each, held as a double just below
// it: each line rounds to 1.01 in its document and in the details, and the
// sums of the summaries and rankings added the products first (2.01).
TEST_F(ReportQueriesTest, SummedAmountsAreTheSumOfTheRoundedLineAmounts)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 0.5, 2.01}, {1, 0.5, 2.01}});
    struct Case {
        const char *form, *key;
        int row;
    } cases[] = {
        {"frmbbcx_cgbb_cgmxb", "je", 2},     // the detail's total, as before
        {"frmbbcx_cgbb_gysghhzb", "hjje", 0}, {"frmbbcx_cgbb_gysghph", "cgje", 0},
        {"frmbbcx_cgbb_spcgph", "crje", 0},   {"frmbbcx_cgbb_ygcghzb", "hjje", 0},
        {"frmbbcx_xslrtj", "xcje", 0},
        {"frmbbcx_cgbb_ygcgph", "cgje", 0},
    };
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-02"), 3, {{1, 0.5, 2.01}, {1, 0.5, 2.01}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const ReportTable t = run(c.form, range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31")));
        ASSERT_GT(int(t.rows.size()), c.row);
        EXPECT_EQ(t.cell(c.row, QString::fromLatin1(c.key)), QStringLiteral("2.02"));
    }
}

// The account movements over no account (none stored, or the chosen one
// deleted before the query) showed nothing; they show their total of 0.
TEST_F(ReportQueriesTest, AccountMovementsWithoutAnAccountShowTheirTotalOfZero)
{
    FilterValues f = range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31"));
    f.account = 99;
    ReportTable t = run("frmbbcx_wlzmtjb", f);
    EXPECT_EQ(column(t, QStringLiteral("yhbh")), L({"总合计："}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"0.00"}));
    exec(QStringLiteral("DELETE FROM yhzhb"));
    t = run("frmbbcx_wlzmtjb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31")));
    EXPECT_EQ(column(t, QStringLiteral("yhbh")), L({"总合计："}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"0.00"}));
}

// The open payables and receivables total all partners: over one picked
// partner they showed a total row, and over partners without an open
// document nothing at all; now no total, and the total alone.
TEST_F(ReportQueriesTest, OpenItemsTotalOnlyOverAllPartnersAndAloneWithoutOpenDocuments)
{
    struct Case {
        const char *form, *table, *open;
        qint64 partner;
    } cases[] = {{"frmbbcx_yfkbb_yfkmxbb", "cgb", "yfje", 1}, {"frmbbcx_yskbb_yskmxbb", "xsb", "ysje", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const qint64 id = doc(c.table, 0, QStringLiteral("D-1"), QStringLiteral("2009-03-02"), c.partner, {{1, 2, 3.0}}, 1, 1, 6);
        exec(QStringLiteral("UPDATE wldwb SET qkje = 6 WHERE id = ?"), {c.partner});
        FilterValues f;
        f.partner = c.partner;
        ReportTable t = run(c.form, f);
        EXPECT_EQ(column(t, QStringLiteral("djh")), L({"D-1"}));
        EXPECT_EQ(column(t, QString::fromLatin1(c.open)), L({"6.00"}));
        t = run(c.form);
        EXPECT_EQ(column(t, QStringLiteral("dwbh")).last(), QStringLiteral("总合计："));
        EXPECT_EQ(column(t, QString::fromLatin1(c.open)).last(), QStringLiteral("6.00"));

        exec(QStringLiteral("UPDATE %1 SET qkje = 0 WHERE id = ?").arg(QString::fromLatin1(c.table)), {id});
        exec(QStringLiteral("UPDATE wldwb SET qkje = 0"));
        t = run(c.form);
        EXPECT_EQ(column(t, QStringLiteral("dwbh")), L({"总合计："}));
        EXPECT_EQ(column(t, QString::fromLatin1(c.open)), L({"0.00"}));
        EXPECT_EQ(column(t, QStringLiteral("qkje")), L({"0.00"}));
        EXPECT_EQ(column(run(c.form, f), QStringLiteral("dwbh")), QStringList{});
    }
}

// Borrowing documents of the range without a goods line: no goods row,
// the total of 0 alone; none at all: nothing.
TEST_F(ReportQueriesTest, BorrowingSummaryOfLinelessDocumentsShowsItsTotalAlone)
{
    borrowing(1, QStringLiteral("JR-001"), QStringLiteral("2009-03-05"), 1, {});
    ReportTable t = run("frmbbcx_jrjcbb_jrjchzb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31")));
    EXPECT_EQ(column(t, QStringLiteral("dwmc")), L({"总合计："}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"0.00"}));
    t = run("frmbbcx_jrjcbb_jrjchzb", range(QStringLiteral("2009-04-01"), QStringLiteral("2009-04-30")));
    EXPECT_EQ(column(t, QStringLiteral("dwmc")), QStringList{});
}

// The grouped details (and the goods summaries, the lines by goods) listed
// a line whose goods or warehouse record is gone with empty names, and a
// document whose employee is gone under an empty employee. A line is listed
// with its goods, warehouse and partner on record (by employee, its employee
// too); a group found in the range without such a line stands as its
// sub-total of 0 alone.
TEST_F(ReportQueriesTest, GroupedDetailsLeaveOutLinesWhoseGoodsOrWarehouseIsGone)
{
    exec(QStringLiteral("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw) VALUES (3, 'key0001', 'SP003', '芬达', '瓶')"));
    exec(QStringLiteral("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (3, 'CK03', '三仓库')"));
    const struct Case {
        const char *form;
        const char *head;
        qint64 partner, other; // the two partners of the documents
        const char *label;     // the key of the sub-totals' label
        QStringList labels, djh, je;
        size_t loneSubtotal;   // the row of the group without a listed line
    } cases[] = {
        {"frmbbcx_xsbb_ygxsmxb", "xsb", 3, 4, "ygbh", L({"YG00001", "合 计:", "合 计:", "", "总 合 计:"}),
         L({"D-001", "", "", "", ""}), L({"20.00", "20.00", "0.00", "", "20.00"}), 2},
        {"frmbbcx_cgbb_ygcgmxb", "cgb", 1, 2, "ygbh", L({"YG00001", "合 计:", "合 计:", "", "总 合 计:"}),
         L({"D-001", "", "", "", ""}), L({"20.00", "20.00", "0.00", "", "20.00"}), 2},
        {"frmbbcx_xsbb_khxsmxb", "xsb", 3, 4, "dwbh", L({"K01", "K01", "合 计:", "合 计:", "", "总 合 计:"}),
         L({"D-001", "D-003", "", "", "", ""}), L({"20.00", "5.00", "25.00", "0.00", "", "25.00"}), 3},
        {"frmbbcx_cgbb_gysghmxb", "cgb", 1, 2, "dwbh", L({"S01", "S01", "合 计:", "合 计:", "", "总 合 计:"}),
         L({"D-001", "D-003", "", "", "", ""}), L({"20.00", "5.00", "25.00", "0.00", "", "25.00"}), 3},
        // By goods: the goods gone is found from its lines and stands last.
        {"frmbbcx_xsbb_spxshzb", "xsb", 3, 4, "spbh", L({"SP001", "SP001", "合 计:", "合 计:", "", "总 合 计:"}),
         L({"D-001", "D-003", "", "", "", ""}), L({"20.00", "5.00", "25.00", "0.00", "", "25.00"}), 3},
        {"frmbbcx_cgbb_spcghzb", "cgb", 1, 2, "spbh", L({"SP001", "SP001", "合 计:", "合 计:", "", "总 合 计:"}),
         L({"D-001", "D-003", "", "", "", ""}), L({"20.00", "5.00", "25.00", "0.00", "", "25.00"}), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        // Employee 1: a line of goods on record and one of goods gone, and a
        // document of a warehouse gone. Employee 2 (the other partner): only
        // a line of goods gone. Employee 9 (gone): a document of the first
        // partner.
        doc(c.head, 0, QStringLiteral("D-001"), QStringLiteral("2009-03-05"), c.partner, {{1, 10, 2.0}, {3, 1, 7.0}}, 1, 1);
        doc(c.head, 0, QStringLiteral("D-002"), QStringLiteral("2009-03-06"), c.other, {{3, 2, 7.0}}, 2, 1);
        doc(c.head, 0, QStringLiteral("D-003"), QStringLiteral("2009-03-07"), c.partner, {{1, 1, 5.0}}, 9, 1);
        doc(c.head, 0, QStringLiteral("D-004"), QStringLiteral("2009-03-08"), c.partner, {{1, 3, 2.0}}, 1, 3);
        exec(QStringLiteral("DELETE FROM spxxb WHERE id = 3"));
        exec(QStringLiteral("DELETE FROM ckglb WHERE id = 3"));
        const ReportTable t = run(c.form, range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31")));
        EXPECT_EQ(column(t, QString::fromLatin1(c.label)), c.labels);
        EXPECT_EQ(column(t, QStringLiteral("djh")), c.djh);
        EXPECT_EQ(column(t, QStringLiteral("je")), c.je);
        for (size_t r = 0; r < t.rows.size(); ++r)
            if (t.rows[r].kind == RowKind::Data) {
                EXPECT_EQ(t.cell(int(r), QStringLiteral("spmc")), QStringLiteral("可乐")) << r;
                EXPECT_EQ(t.cell(int(r), QStringLiteral("ckmc")), QStringLiteral("主仓库")) << r;
            }
        ASSERT_GT(t.rows.size(), c.loneSubtotal);
        EXPECT_EQ(t.rows[c.loneSubtotal].kind, RowKind::Subtotal);
        exec(QStringLiteral("DELETE FROM %1_mx").arg(QString::fromLatin1(c.head)));
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.head)));
        exec(QStringLiteral("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw) VALUES (3, 'key0001', 'SP003', '芬达', '瓶')"));
        exec(QStringLiteral("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (3, 'CK03', '三仓库')"));
    }
}

TEST_F(ReportQueriesTest, ProfitTotalsSumWhatIsShownAndCloseWithOtherIncome)
{
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 10, 5.0}, {2, 3, 4.0}});
    doc("xsb", 1, QStringLiteral("XT-001"), QStringLiteral("2009-03-06"), 3, {{1, 2, 5.0}});
    exec(QStringLiteral("INSERT INTO qtszb (djh, ywrq, hjje) VALUES ('QT-1', '2009-03-10', -5)"));
    const ReportTable t = run("frmbbcx_xslrtj", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    // The profit is summed from the stored values: no row keeps a text yet.
    EXPECT_FALSE(t.rows[0].cells.keepsTexts());
    EXPECT_FALSE(t.rows[1].cells.keepsTexts());
    EXPECT_EQ(column(t, QStringLiteral("spbh")), L({"SP001", "SP002", "合计：", "其它收支费用：", "总合计："}));
    EXPECT_EQ(column(t, QStringLiteral("hjsl")), L({"8.00", "3.00", "11.00", "", ""}));
    // A goods without a purchase price costs nothing and stays in the totals;
    // the price column adds up as every other.
    EXPECT_EQ(column(t, QStringLiteral("pjjj")), L({"2.00", "0.00", "2.00", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("cgje")), L({"16.00", "0.00", "16.00", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("lrze")), L({"24.00", "12.00", "36.00", "-5.00", "31.00"}));
    EXPECT_EQ(t.rows[3].kind, RowKind::Closing);
}

TEST_F(ReportQueriesTest, AccountMovementCountsMoneyWhereAndWhenItMoved)
{
    const qint64 cg = doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 100, 1.5}});
    const qint64 xs = doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-03"), 3, {{1, 10, 3.0}});
    const qint64 xt = doc("xsb", 1, QStringLiteral("XT-001"), QStringLiteral("2009-03-04"), 3, {{1, 1, 3.0}});
    // The receipt's settlement in the range, and a later payment of its rest
    // that grows its paid amount but belongs to April.
    voucher("fkb", QStringLiteral("FK-1"), QStringLiteral("2009-03-02"), 1, 1, {{cg, 100}});
    voucher("fkb", QStringLiteral("FK-2"), QStringLiteral("2009-04-02"), 1, 1, {{cg, 50}});
    exec(QStringLiteral("UPDATE cgb SET sfje = 150, yhzhid = 1 WHERE id = ?"), {cg});
    voucher("skb", QStringLiteral("SK-1"), QStringLiteral("2009-03-03"), 3, 2, {{xs, 30}, {xt, -3}});
    exec(QStringLiteral("INSERT INTO qtszb (djh, ywrq, hjje, yhzhid) VALUES ('QT-1', '2009-03-10', -5, 1)"));
    exec(QStringLiteral("INSERT INTO cqkb (djh, ywrq, zczhid, zrzhid, je) VALUES ('CQ-1', '2009-03-11', 1, 2, 20)"));

    const ReportTable t = run("frmbbcx_wlzmtjb", range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    ASSERT_EQ(t.rows.size(), 21u);
    EXPECT_EQ(column(t, QStringLiteral("je")).mid(0, 10),
              L({"-100.00", "0.00", "0.00", "0.00", "0.00", "0.00", "-5.00", "0.00", "-20.00", "-125.00"}));
    EXPECT_EQ(column(t, QStringLiteral("je")).mid(10, 10),
              L({"0.00", "0.00", "0.00", "30.00", "-3.00", "0.00", "0.00", "20.00", "0.00", "47.00"}));
    EXPECT_EQ(t.cell(20, QStringLiteral("yhbh")), QStringLiteral("总合计："));
    EXPECT_EQ(t.cell(20, QStringLiteral("je")), QStringLiteral("-78.00"));
}

// Supplier 1: an opening payable of 200 from the year-end carry-over, a
// receipt of 290 and a payment of 100 before the range; a return of 15 and a
// payment of 50 in it; a receipt of 40 after it. Supplier 2 only paid.
class DebtReportsTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        const qint64 op = doc("cgb", 2, QStringLiteral("QC-001"), QStringLiteral("2009-01-01"), 1, {}, 0, 0, 200, 200);
        const qint64 cg = doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 100, 2.9}}, 1, 1, 140);
        const qint64 ct = doc("cgb", 1, QStringLiteral("CT-001"), QStringLiteral("2009-03-12"), 1, {{1, 5, 3.0}}, 1, 1, 15);
        doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-20"), 1, {{1, 10, 4.0}}, 1, 1, 40);
        voucher("fkb", QStringLiteral("FK-1"), QStringLiteral("2009-03-05"), 1, 1, {{cg, 100}});
        voucher("fkb", QStringLiteral("FK-2"), QStringLiteral("2009-03-12"), 1, 1, {{cg, 50}}, 9); // employee gone
        voucher("fkb", QStringLiteral("FK-3"), QStringLiteral("2009-03-13"), 2, 1, {{0, 10}});
        Q_UNUSED(op);
        Q_UNUSED(ct);
        exec(QStringLiteral("UPDATE wldwb SET qkje = 365 WHERE id = 1"));
        exec(QStringLiteral("UPDATE wldwb SET qkje = -10 WHERE id = 2"));
    }
};

TEST_F(DebtReportsTest, PayablesSummaryWorksTheOpeningOutOfEarlierMovements)
{
    const ReportTable t = run("frmbbcx_yfkbb_yfkhzb", range(QStringLiteral("2009-03-10"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("dwbh")), L({"S01", "S02", "总合计："}));
    EXPECT_EQ(column(t, QStringLiteral("qcyf")), L({"390.00", "0.00", "390.00"}));
    EXPECT_EQ(column(t, QStringLiteral("cgje")), L({"0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(t, QStringLiteral("ctje")), L({"15.00", "0.00", "15.00"}));
    EXPECT_EQ(column(t, QStringLiteral("bqyf")), L({"-15.00", "0.00", "-15.00"}));
    EXPECT_EQ(column(t, QStringLiteral("bqfk")), L({"50.00", "10.00", "60.00"}));
    EXPECT_EQ(column(t, QStringLiteral("qkje")), L({"365.00", "-10.00", "355.00"}));
}

// A range that ends before it starts holds no movement, yet it listed every
// supplier with the balance owed on its first date.
TEST_F(DebtReportsTest, AnInvertedRangeListedTheBalancesOfThePayablesSummary)
{
    const ReportTable t = run("frmbbcx_yfkbb_yfkhzb", range(QStringLiteral("2009-03-15"), QStringLiteral("2009-03-10")));
    EXPECT_TRUE(t.rows.empty());
    // A range of one day still reads its opening.
    EXPECT_EQ(column(run("frmbbcx_yfkbb_yfkhzb", range(QStringLiteral("2009-03-10"), QStringLiteral("2009-03-10"))),
                     QStringLiteral("qcyf")),
              L({"390.00", "390.00"}));
}

TEST_F(DebtReportsTest, OpenPayablesListOpeningsAndReturns)
{
    const ReportTable t = run("frmbbcx_yfkbb_yfkmxbb");
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"QC-001", "CG-001", "CT-001", "CG-002", ""}));
    EXPECT_EQ(column(t, QStringLiteral("djlx")), L({"期初应付", "采购入库", "采购退货", "采购入库", ""}));
    EXPECT_EQ(column(t, QStringLiteral("yfje")), L({"200.00", "140.00", "-15.00", "40.00", "355.00"}));
}

// The second supplier paid 10 ahead (FK-3 writes off no document): it has no
// open document, yet what the suppliers are owed is 365 - 10. The total added
// up the listed rows and showed 365, the payables summary 355.
TEST_F(DebtReportsTest, TheOpenItemsTotalLeftOutAPrepaymentWithoutAnOpenDocument)
{
    ReportTable t = run("frmbbcx_yfkbb_yfkmxbb");
    ASSERT_EQ(column(t, QStringLiteral("dwbh")).last(), QStringLiteral("总合计："));
    EXPECT_EQ(column(t, QStringLiteral("dwbh")).count(QStringLiteral("S02")), 0);
    EXPECT_EQ(t.cell(4, QStringLiteral("yfje")), QStringLiteral("355.00"));
    EXPECT_EQ(t.cell(4, QStringLiteral("qkje")), QStringLiteral("355.00"));

    const qint64 xs = doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-02"), 3, {{1, 10, 5.0}}, 1, 1, 50);
    voucher("skb", QStringLiteral("SK-1"), QStringLiteral("2009-03-05"), 4, 1, {{0, 20}});
    exec(QStringLiteral("UPDATE wldwb SET qkje = 50 WHERE id = 3"));
    exec(QStringLiteral("UPDATE wldwb SET qkje = -20 WHERE id = 4"));
    t = run("frmbbcx_yskbb_yskmxbb");
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"XS-001", ""}));
    EXPECT_EQ(column(t, QStringLiteral("ysje")), L({"50.00", "30.00"}));
    EXPECT_EQ(column(t, QStringLiteral("qkje")), L({"50.00", "30.00"}));
    Q_UNUSED(xs);
    // Over one partner there is no total.
    FilterValues one;
    one.partner = 3;
    EXPECT_EQ(column(run("frmbbcx_yskbb_yskmxbb", one), QStringLiteral("ysje")), L({"50.00"}));
}

TEST_F(DebtReportsTest, PaymentsDetailKeepsVouchersOfMissingEmployees)
{
    const ReportTable t = run("frmbbcx_yfkbb_yfkmxb", range(QStringLiteral("2009-03-10"), QStringLiteral("2009-03-15")));
    EXPECT_EQ(column(t, QStringLiteral("fkdjh")), L({"FK-2", "FK-3", ""}));
    EXPECT_EQ(column(t, QStringLiteral("fkmxdjh")), L({"CG-001", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("fkje")), L({"50.00", "10.00", "60.00"}));
    EXPECT_EQ(column(t, QStringLiteral("zfkje")), L({"50.00", "10.00", "60.00"}));
}

TEST_F(ReportQueriesTest, StockListAlarmsAndStockValueTotalAsShown)
{
    // A goods filed under no category is listed nowhere.
    exec(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc) VALUES ('key9999', 'SP009', '无类别')"));
    EXPECT_FALSE(column(run("frmbbcx_kcmx"), QStringLiteral("spbh")).contains(QStringLiteral("SP009")));
    exec(QStringLiteral("DELETE FROM spxxb WHERE spbh = 'SP009'"));
    FilterValues f;
    f.alarm = 3; // above the upper limit
    EXPECT_EQ(column(run("frmbbcx_kcmx", f), QStringLiteral("spbh")), L({"SP001"}));
    f.alarm = 2; // below the lower limit
    EXPECT_EQ(column(run("frmbbcx_kcmx", f), QStringLiteral("spbh")), L({"SP002"}));
    exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (2, 2, 0.33)"));
    f = {};
    f.warehouse = 2;
    ReportTable t = run("frmbbcx_kcmx", f);
    EXPECT_EQ(column(t, QStringLiteral("dqsl")), L({"0.33"}));
    EXPECT_EQ(column(t, QStringLiteral("pjjj")), L({""}));

    exec(QStringLiteral("UPDATE spxxb SET dqsl = 0.33, pjjj = 1.01"));
    exec(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc, dqsl, pjjj) VALUES ('key0001', 'SP003', '果汁', 0.33, 1.01)"));
    t = run("frmbbcx_kcjetj");
    // Each value shows 0.33 (0.3333 rounded); the total adds what is shown.
    EXPECT_EQ(column(t, QStringLiteral("kcje")), L({"0.33", "0.33", "0.33", "", "0.99"}));
    // Its label stands in the window's third column, whichever key is there.
    EXPECT_EQ(t.rows[4].kind, RowKind::Total);
}

TEST_F(ReportQueriesTest, StockLedgerListsPurchaseThenSalesLinesOfTheGoods)
{
    purchases();
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 10, 5.0}});
    FilterValues f = range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-31"));
    f.ledgerGoods = 1;
    const ReportTable t = run("frmbbcx_kcmx_cgxs", f);
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"CG-001", "CT-001", "CG-002", "CG-002", "XS-001"}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), L({"1.00", "5.00", "10.00", "90.00", "10.00"}));
    EXPECT_EQ(t.cell(4, QStringLiteral("dwmc")), QStringLiteral("丙客户"));
}

TEST_F(ReportQueriesTest, AFailingStatementIsReportedNotCutShort)
{
    ReportDef def = *findReport(QStringLiteral("frmbbcx_cgbb_cgmxb"));
    def.sql.replace(QLatin1String("spxxb s"), QLatin1String("no_such_table s"));
    purchases();
    const ReportResult r = runReport(def, range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("no_such_table")));
    EXPECT_TRUE(r.table.rows.empty());
}

TEST(ReportNumbers, FormatAndReadBackAsTheProgramDoes)
{
    for (double v : {0.0, -0.004, 0.005, 2.675, -2.675, 999.995, 1234567.891, -1000.0, 0.3333, 1e12 + 0.5}) {
        for (int d : {0, 2, 4}) {
            EXPECT_EQ(formatNumber(v, d), fmt::number(v, d)) << v << " " << d;
            EXPECT_DOUBLE_EQ(readNumber(formatNumber(v, d)), fmt::numberInOutsideText(fmt::number(v, d))) << v << " " << d;
        }
    }
}

// The rows keep the statement's values and make their texts when read: the
// texts, merge ids and totals are those of the values formatted at once.
TEST_F(ReportQueriesTest, StatementRowsShowTheirValuesFormattedAndTotalThemAsShown)
{
    ReportDef def;
    def.sql = QStringLiteral(
        "SELECT column1 AS _grp, column2 AS spmc, column3 AS je, column4 AS sl, column5 AS bz FROM (VALUES "
        "(1, 'a', 0.125, 1, NULL), (1, 'b', -0.125, 2.5, 'x'), (2, 'c', '1234.5', NULL, 7), (10, 'd', 1e20, 3, 1.5))");
    def.amountKeys = QStringList{QStringLiteral("je")};
    def.quantityKeys = QStringList{QStringLiteral("sl")};
    def.merges = {{QStringLiteral("spmc"), QStringLiteral("_grp")}};
    def.totals.groupField = QStringLiteral("_grp");
    def.totals.labelKey = QStringLiteral("spmc");
    def.totals.sumKeys = QStringList{QStringLiteral("je"), QStringLiteral("sl")};
    ReportResult r = runReport(def, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const ReportTable &t = r.table;
    const QString huge = formatNumber(1e20, 2);
    const QString hugeTotal = formatNumber(readNumber(huge), 2);
    const QString total = formatNumber(1234.5 + readNumber(huge), 2);
    EXPECT_EQ(column(t, QStringLiteral("je")),
              QStringList({"0.13", "-0.13", "0.00", "1,234.50", "1,234.50", huge, hugeTotal, "", total}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), QStringList({"1.00", "2.50", "3.50", "", "0.00", "3.00", "3.00", "", "6.50"}));
    EXPECT_EQ(column(t, QStringLiteral("bz")), QStringList({"", "x", "", "7", "", "1.5", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("spmc")).mid(0, 4), QStringList({"a", "b", "合 计:", "c"}));
    QStringList merge;
    for (const ReportRow &row : t.rows)
        if (row.kind == RowKind::Data)
            merge << row.merge[0];
    EXPECT_EQ(merge, QStringList({"1", "1", "2", "10"}));

    // A cell changed keeps the other texts of its row.
    ReportTable copy = t;
    copy.rows[1].cells[1] = QStringLiteral("changed");
    EXPECT_EQ(copy.cell(1, QStringLiteral("spmc")), QStringLiteral("changed"));
    EXPECT_EQ(copy.cell(1, QStringLiteral("je")), QStringLiteral("-0.13"));
    EXPECT_EQ(t.cell(1, QStringLiteral("spmc")), QStringLiteral("b"));
}

// A long statement's values are kept column by column, as small as they
// allow; every cell still reads as the statement gave it: whole numbers
// past 32 bits after small ones and texts in the same column, reals after
// whole numbers, nulls, repeated texts, a text longer than the blocks texts
// are kept in, one longer than the memory those blocks are parts of, and
// blobs.
TEST_F(ReportQueriesTest, KeptValuesOfEveryKindReadBackAsTheStatementGaveThem)
{
    ReportDef def;
    def.sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "SELECT i AS id, "
        "CASE WHEN i % 7 = 0 THEN 'name ' || (i / 3) WHEN i = 39000 THEN 5000000000 * i ELSE -i END AS mixed, "
        "CASE WHEN i = 30000 THEN i + 0.5 WHEN i % 11 = 0 THEN NULL ELSE i END AS num, "
        "'goods ' || (i / 2) AS text, "
        "CASE WHEN i = 20000 THEN printf('%.*c', 300000, 'x') WHEN i = 25001 THEN printf('%.*c', 3000000, 'y') "
        "  WHEN i % 5 = 0 THEN x'41420043' ELSE '' END AS odd "
        "FROM n");
    def.totals.total = false;
    ReportResult r = runReport(def, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto rs = glmk::ExecSql(def.sql);
    ASSERT_TRUE(rs.ok());
    ASSERT_EQ(int(r.table.rows.size()), rs->recordCount());
    ASSERT_EQ(r.table.statementRows(), 40000);
    int row = 0, differ = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row)
        for (int c = 0; c < rs->fieldCount(); ++c)
            if (r.table.rows[size_t(row)].cells.textOf(size_t(c)) != rs->textAt(c) && ++differ < 5)
                ADD_FAILURE() << "row " << row << " column " << c << ": "
                              << r.table.rows[size_t(row)].cells.textOf(size_t(c)).left(40).toStdString() << " for "
                              << rs->textAt(c).left(40).toStdString();
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(r.table.cell(38999, QStringLiteral("mixed")), QStringLiteral("195000000000000"));
    EXPECT_EQ(r.table.cell(29999, QStringLiteral("num")), QStringLiteral("30000.5"));
    EXPECT_EQ(r.table.cell(19999, QStringLiteral("odd")).size(), 300000);
    EXPECT_EQ(r.table.cell(25000, QStringLiteral("odd")), QString(3000000, QLatin1Char('y')));
}

// A statement's own caption and blank rows (named in `_row`) stay where they
// stand among rows that keep their values: sub-totals close before them,
// carry their group's name and add up only the data rows.
TEST_F(ReportQueriesTest, CaptionRowsOfAStatementStandAmongKeptValuesAndTotalNothing)
{
    ReportDef def;
    def.sql = QStringLiteral(
        "SELECT column1 AS _grp, column2 AS spbh, column3 AS spmc, column4 AS je, column5 AS _row FROM (VALUES "
        "(NULL, 'Before:', NULL, 99, 'caption'), (1, 'A1', 'a', 1.5, NULL), (1, 'A2', 'a', 2, 'data'), "
        "(NULL, NULL, NULL, NULL, 'blank'), (NULL, 'After:', NULL, NULL, 'caption'), (2, 'B1', 'b', 4, NULL))");
    def.amountKeys = QStringList{QStringLiteral("je")};
    def.merges = {{QStringLiteral("spmc"), QStringLiteral("_grp")}};
    def.totals.groupField = QStringLiteral("_grp");
    def.totals.labelKey = QStringLiteral("spbh");
    def.totals.sumKeys = QStringList{QStringLiteral("je")};
    def.totals.carryKeys = QStringList{QStringLiteral("spmc")};
    def.totals.blankBeforeTotal = false;
    ReportResult r = runReport(def, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const ReportTable &t = r.table;
    std::vector<RowKind> kinds;
    for (const ReportRow &row : t.rows)
        kinds.push_back(row.kind);
    EXPECT_EQ(kinds, (std::vector<RowKind>{RowKind::Caption, RowKind::Data, RowKind::Data, RowKind::Subtotal,
                                           RowKind::Blank, RowKind::Caption, RowKind::Data, RowKind::Subtotal,
                                           RowKind::Total}));
    EXPECT_EQ(column(t, QStringLiteral("spbh")),
              L({"Before:", "A1", "A2", "合 计:", "", "After:", "B1", "合 计:", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("spmc")), L({"", "a", "a", "a", "", "", "b", "b", ""}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"99.00", "1.50", "2.00", "3.50", "", "", "4.00", "4.00", "7.50"}));
    // The carried name merges with its group's cells above it.
    EXPECT_EQ(t.rows[3].merge[0], t.rows[1].merge[0]);
    EXPECT_NE(t.rows[7].merge[0], t.rows[3].merge[0]);
}

// A report of the statement `sql`: the amounts `je` by the groups `_grp`,
// their sub-totals labelled in `spbh`.
static ReportDef amountsByGroup(const char *sql)
{
    ReportDef def;
    def.sql = QString::fromUtf8(sql);
    def.amountKeys = QStringList{QStringLiteral("je")};
    def.totals.groupField = QStringLiteral("_grp");
    def.totals.labelKey = QStringLiteral("spbh");
    def.totals.sumKeys = QStringList{QStringLiteral("je")};
    return def;
}

static std::vector<RowKind> kindsOf(const ReportTable &t)
{
    std::vector<RowKind> kinds;
    for (const ReportRow &row : t.rows)
        kinds.push_back(row.kind);
    return kinds;
}

// A line a statement reads only to find its group ('unlisted') is not
// listed nor added up, wherever it stands among its group's rows; a group
// of such lines alone stands as its sub-total of 0, once, in its place.
TEST_F(ReportQueriesTest, UnlistedLinesOnlyFindTheirGroup)
{
    ReportDef def = amountsByGroup(
        "SELECT column1 AS _grp, column2 AS spbh, column3 AS je, column4 AS _row FROM (VALUES "
        "(1, 'A1', 1.5, NULL), (1, 'gone', 9, 'unlisted'), (1, 'A2', 2, NULL), "
        "(2, 'gone', 7, 'unlisted'), (2, 'B1', 4, NULL), "
        "(3, 'gone', 5, 'unlisted'), (3, 'gone', 6, 'unlisted'), (4, 'D1', 1, NULL))");
    def.merges = {{QStringLiteral("spbh"), {}}};
    ReportResult r = runReport(def, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const ReportTable &t = r.table;
    using K = RowKind;
    EXPECT_EQ(kindsOf(t), (std::vector<RowKind>{K::Data, K::Data, K::Subtotal, K::Data, K::Subtotal, K::Subtotal, K::Data,
                                           K::Subtotal, K::Blank, K::Total}));
    EXPECT_EQ(column(t, QStringLiteral("spbh")),
              L({"A1", "A2", "合 计:", "B1", "合 计:", "合 计:", "D1", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("je")),
              L({"1.50", "2.00", "3.50", "4.00", "4.00", "0.00", "1.00", "1.00", "", "8.50"}));
    // The lone sub-total merges as the others do.
    EXPECT_EQ(t.rows[5].merge[0], t.rows[4].merge[0]);
    EXPECT_EQ(t.statementRows(), 8);
    // Unlisted lines alone: the sub-total of 0 and the total.
    def.sql = QStringLiteral("SELECT 3 AS _grp, 'gone' AS spbh, 5 AS je, 'unlisted' AS _row");
    r = runReport(def, {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(column(r.table, QStringLiteral("spbh")), L({"合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(r.table, QStringLiteral("je")), L({"0.00", "", "0.00"}));
}

// Every row of every report as text, for comparing two runs.
static QStringList allCells(const ReportTable &t)
{
    QStringList out;
    for (int r = 0; r < int(t.rows.size()); ++r)
        for (const QString &key : t.keys)
            out << t.cell(r, key);
    return out;
}

TEST_F(ReportQueriesTest, ARangeEndingOnTheLastDayADateBoxTakesFindsItsDocuments)
{
    purchases();
    recyclingRebateAndLoss();
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-04"), 3, {{1, 2, 5.0}});
    // Nothing after 9999-12-30: a range to the next day shows the same.
    for (const ReportDef *def : allReports()) {
        if (!(def->filters & Dates))
            continue;
        SCOPED_TRACE(def->formName.toStdString());
        const ReportTable before = run(def->formName.toLatin1().constData(),
                                       range(QStringLiteral("2009-03-01"), QStringLiteral("9999-12-30")));
        const ReportTable last = run(def->formName.toLatin1().constData(),
                                     range(QStringLiteral("2009-03-01"), QStringLiteral("9999-12-31")));
        EXPECT_EQ(allCells(last), allCells(before));
    }
    // And a document of that day, at any time of it, is in.
    doc("cgb", 0, QStringLiteral("CG-LAST"), QStringLiteral("9999-12-31"), 1, {{1, 1, 1.0}});
    doc("cgb", 0, QStringLiteral("CG-LATE"), QStringLiteral("9999-12-31 23:59:59"), 1, {{1, 1, 1.0}});
    const ReportTable t = run("frmbbcx_cgbb_cgmxb", range(QStringLiteral("9999-12-31"), QStringLiteral("9999-12-31")));
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"CG-LATE", "CG-LAST", ""}));
}
