// The recycling, rebate, loss and surplus, borrowing, transfer and assembly
// reports on small histories whose figures are worked out by hand (two
// decimals for amounts and quantities).

#include "ReportFixture.h"

#include "reports/ReportCatalog.h"

using namespace reports;
using testenv::exec;

// Writes small document histories straight into the header tables and their _mx line tables, runs
// a report by its form name over a date range, and compares whole columns of shown text. Nothing
// passes through posting, so a history may hold what these tests need: a document without lines,
// or a line naming a record that does not exist. Expected lists are positional: entry i is row i
// of the table, with captions, sub-totals, blank rows and the grand total counted, so one extra
// row shifts every later entry. Figures are compared as formatted, thousands separators included.
class MovementReportsTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The ids are fixed because the tests name articles by number. Article 9 must stay unused:
        // a later test takes it for an article whose record is gone.
        exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP01', '啤酒瓶'), (2, 'WP02', '周转箱')"));
    }

    // A document of `table` with its lines in `table`_mx: the header's own
    // columns and values, then one row per line (the link column first).
    qint64 header(const QString &table, const QString &cols, const QVariantList &values)
    {
        // One placeholder per value, so cols and values must agree in number and order. Only the
        // table and column names are spliced into the statement; the values are bound.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols, marks.join(QLatin1Char(','))), values);
        // Finds the new document by the largest id, which holds as long as new ids ascend and
        // nothing else inserts into the table in between.
        return testenv::scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(table)).toLongLong();
    }
    // Each row gives its values in the order of cols, without the link, which is put in front
    // here. An empty list inserts nothing, and that is how a test gets a document with no line.
    void lines(const QString &table, const QString &link, qint64 id, const QString &cols,
               std::initializer_list<QVariantList> rows)
    {
        for (const QVariantList &r : rows) {
            // The document's id has to lead, since the statement names the link column before
            // cols; the row's own values are then appended one by one.
            QVariantList v{id};
            v += r;
            QStringList marks;
            for (int i = 0; i < v.size(); ++i)
                marks << QStringLiteral("?");
            exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)").arg(table, link, cols, marks.join(QLatin1Char(','))), v);
        }
    }
    // Recycling: djlx 0 handed back to a supplier, 1 taken back from a customer.
    qint64 hs(int djlx, const char *djh, const char *ywrq, qint64 dwid, qint64 jbrid, std::initializer_list<QVariantList> l)
    {
        // Reads each line as article, quantity, price, so that order is fixed for callers: {1, 2,
        // 0.5} and {2, 1, 3.0} give 1 + 3 = 4. The total is stored positive for both kinds, which
        // leaves the signs seen in the reports to the reports themselves. No lines give 0.
        double total = 0;
        for (const QVariantList &r : l)
            total += r[1].toDouble() * r[2].toDouble();
        const qint64 id = header(QStringLiteral("hsb"), QStringLiteral("djh, autodjh, ywrq, dwid, jbrid, djlx, hjje"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QString::fromLatin1(ywrq), dwid, jbrid,
                                  djlx, total});
        lines(QStringLiteral("hsb_mx"), QStringLiteral("hsbid"), id, QStringLiteral("wpid, sl, dj"), l);
        return id;
    }
    // Unlike hs, takes both header amounts from the caller instead of adding up the lines, so hjje
    // and flje can differ from each other and from the lines. The reports label djlx 0 as 采购返利 and
    // 1 as 销售返利.
    qint64 fl(int djlx, const char *djh, const char *ywrq, qint64 dwid, double hjje, double flje,
              std::initializer_list<QVariantList> l)
    {
        const qint64 id = header(QStringLiteral("flb"), QStringLiteral("djh, autodjh, ywrq, dwid, djlx, hjje, flje"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QString::fromLatin1(ywrq), dwid, djlx,
                                  hjje, flje});
        lines(QStringLiteral("flb_mx"), QStringLiteral("flbid"), id, QStringLiteral("spid, flsl, fldj"), l);
        return id;
    }
    // Both ends count: the article summary includes documents of the 1st and the 15th and leaves
    // out one of the 16th.
    FilterValues march() const { return range(QStringLiteral("2009-03-01"), QStringLiteral("2009-03-15")); }
};

// With no documents written, the reports differ in what they still show: most give no row, two
// give their total, and the assembly summary gives its captions.
TEST_F(MovementReportsTest, EveryNewReportRunsOnAnEmptyDatabase)
{
    // Pins the size of the catalog, so adding or removing a report means changing this number too.
    EXPECT_EQ(allReports().size(), 48u);
    for (const char *form : {"frmbbcx_hswphz", "frmbbcx_hswpmx", "frmbbcx_hsbb_dwhshzb", "frmbbcx_hsbb_yghshzb",
                             "frmbbcx_hsbb_yghsmxb", "frmbbcx_hsbb_dwhsmxb", "frmbbcx_flmx", "frmbbcx_bsbybb_bsbyhzb",
                             "frmbbcx_bsbybb_bsbymxb", "frmbbcx_jrjcbb_jrjchzb", "frmbbcx_ckdbbb_ckdbhzb",
                             "frmbbcx_ckdbbb_ckdbmxb", "frmbbcx_spczbb_spczmxb"}) {
        EXPECT_TRUE(run(form, march()).rows.empty()) << form;
    }
    // These two close with their total row all the same.
    for (const char *form : {"frmbbcx_flhz", "frmbbcx_jrjcbb_jrjcmxb"}) {
        const ReportTable t = run(form, march());
        // Has to stop the test on an empty table, because back() on an empty vector is undefined.
        ASSERT_FALSE(t.rows.empty()) << form;
        EXPECT_EQ(t.rows.back().kind, RowKind::Total);
    }
    // The summary's captions belong to the report, so both stay, with the blank row between them.
    // The assembly detail repeats its captions per document and is therefore empty here, in the
    // list above.
    EXPECT_EQ(column(run("frmbbcx_spczbb_spczhzb", march()), QStringLiteral("spbh")), L({"拆装前明细:", "", "拆装后明细:"}));
}

TEST_F(MovementReportsTest, ArticleSummaryGivesPurchaseSalesAndTheirDifference)
{
    // Two prices on unequal quantities tell the averages apart: the plain one is (1 + 4) / 2 =
    // 2.50, one weighted by quantity would be 14 / 11 = 1.27.
    hs(0, "HS-001", "2009-03-01", 1, 1, {{1, 10, 1.0}, {1, 1, 4.0}});
    hs(1, "HS-002", "2009-03-15", 3, 1, {{1, 3, 2.0}});
    hs(1, "HS-003", "2009-03-10", 3, 2, {{2, 4, 0.5}});
    hs(0, "HS-004", "2009-03-16", 1, 1, {{2, 100, 1.0}}); // after the range
    const ReportTable t = run("frmbbcx_hswphz", march());
    // An article gets its three rows even when one kind has no document in the range: 周转箱 shows a
    // purchase row of zeros, its only purchase being of the 16th.
    EXPECT_EQ(column(t, QStringLiteral("wpmc")),
              L({"啤酒瓶", "啤酒瓶", "啤酒瓶", "周转箱", "周转箱", "周转箱", "总合计："}));
    EXPECT_EQ(column(t, QStringLiteral("djlx")), L({"采购回收", "销售回收", "合 计:", "采购回收", "销售回收", "合 计:", ""}));
    EXPECT_EQ(column(t, QStringLiteral("hssl")), L({"11.00", "-3.00", "8.00", "0.00", "-4.00", "-4.00", ""}));
    // The plain average of the line prices, never negated.
    EXPECT_EQ(column(t, QStringLiteral("pjdj")), L({"2.50", "2.00", "", "0.00", "0.50", "", ""}));
    // Sales are negative, so 合 计: is purchases less sales, 14 − 6 = 8 and 0 − 2 = −2, and the
    // grand total adds those sub-totals to 6.00.
    EXPECT_EQ(column(t, QStringLiteral("hsje")), L({"14.00", "-6.00", "8.00", "0.00", "-2.00", "-2.00", "6.00"}));
    // Row 2 is the first article's 合 计: row; it carries the article's id like the rows above it.
    EXPECT_EQ(t.cell(2, QStringLiteral("wpid")), QStringLiteral("1"));

    FilterValues one = march();
    one.article = 2;
    // The three rows of article 2 and the grand total.
    EXPECT_EQ(run("frmbbcx_hswphz", one).rows.size(), 4u);
}

TEST_F(MovementReportsTest, RecyclingDetailSignsSalesAndTotalsTheShownAmounts)
{
    hs(0, "HS-001", "2009-03-02", 1, 1, {{1, 10, 0.5}});
    hs(0, "HS-002", "2009-03-03", 1, 1, {{1, 2, 0.5}, {2, 1, 3.0}});
    hs(1, "HS-003", "2009-03-04", 3, 1, {{1, 3, 2.0}});
    const ReportTable t = run("frmbbcx_hswpmx", march());
    // Purchases come before sales, and within a kind the newest date first: HS-003 is the latest
    // document of all, yet stands last as a sale.
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"HS-002", "HS-002", "HS-001", "HS-003", ""}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), L({"2.00", "1.00", "10.00", "-3.00", ""}));
    EXPECT_EQ(column(t, QStringLiteral("dj")), L({"0.50", "3.00", "0.50", "2.00", ""}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"1.00", "3.00", "5.00", "-6.00", "3.00"}));
    // The document's total repeats on each of its lines, but the total row counts a document once:
    // 4 + 5 − 6 = 3.00, where adding the cells would give 7.00.
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"4.00", "4.00", "5.00", "-6.00", "3.00"}));
    EXPECT_EQ(t.cell(4, QStringLiteral("ywrq")), QStringLiteral("总合计："));

    FilterValues sales = march();
    sales.kind = 1;
    EXPECT_EQ(column(run("frmbbcx_hswpmx", sales), QStringLiteral("je")), L({"-6.00", "-6.00"}));
}

// An article of a partner recycled both ways stands on one row, what was
// handed back taken from what was taken back (it stood on a row per kind).
TEST_F(MovementReportsTest, PartnerSummaryNetsArticlesTakenBackInAndHandedBackOutOnOneRow)
{
    // One article at two prices: quantity 1 + 9 = 10, amount 2 + 36 = 38, plain average price
    // 3.00, not 38 / 10 = 3.80.
    hs(1, "HS-001", "2009-03-02", 3, 1, {{1, 1, 2.0}, {1, 9, 4.0}});
    hs(1, "HS-002", "2009-03-03", 4, 1, {{2, 2, 1.0}});
    hs(0, "HS-003", "2009-03-04", 4, 1, {{2, 1, 1.0}}); // a customer's articles handed back
    hs(0, "HS-004", "2009-03-04", 1, 1, {{1, 5, 1.0}});
    FilterValues f = march(); // customers
    const ReportTable t = run("frmbbcx_hsbb_dwhshzb", f);
    EXPECT_EQ(column(t, QStringLiteral("dwbh")), L({"K01", "合 计:", "K02", "合 计:", "", "总 合 计:"}));
    // A negative index means the table has no such column; a row that nets both kinds has no
    // single kind to show.
    EXPECT_LT(t.keyIndex(QStringLiteral("djlx")), 0);
    EXPECT_EQ(column(t, QStringLiteral("hjsl")), L({"10.00", "", "1.00", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("pjdj")), L({"3.00", "", "1.00", "", "", ""}));
    // The sign runs opposite to the article summary and the details: here goods taken back count
    // as positive. K02 took part both ways, 2 − 1 = 1.00.
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"38.00", "38.00", "1.00", "1.00", "", "39.00"}));

    f.partnerKind = 1;
    // The supplier's article was handed back, so by the same rule it is negative.
    EXPECT_EQ(column(run("frmbbcx_hsbb_dwhshzb", f), QStringLiteral("hjje")), L({"-5.00", "-5.00", "", "-5.00"}));
}

TEST_F(MovementReportsTest, EmployeeSummaryShowsTheChosenKindAndZerosForTheOther)
{
    // Quantity 1 + 3 = 4, amount 2 + 12 = 14, plain average (2 + 4) / 2 = 3.00. The amounts of
    // this summary are not negated for sales.
    hs(1, "HS-001", "2009-03-02", 3, 2, {{1, 1, 2.0}, {1, 3, 4.0}});
    FilterValues f = march();
    f.kind = 1;
    ReportTable t = run("frmbbcx_hsbb_yghshzb", f);
    EXPECT_EQ(column(t, QStringLiteral("ygbh")), L({"YG00002", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("hjsl")), L({"4.00", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("pjdj")), L({"3.00", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"14.00", "14.00", "", "14.00"}));
    EXPECT_EQ(t.cell(0, QStringLiteral("djlx")), QStringLiteral("销售回收"));
    // The employee has sales documents only, yet keeps a row when purchases are chosen: the kind
    // decides the figures and the label, not who is listed.
    f.kind = 0;
    t = run("frmbbcx_hsbb_yghshzb", f);
    EXPECT_EQ(column(t, QStringLiteral("hjje")), L({"0.00", "0.00", "", "0.00"}));
    EXPECT_EQ(t.cell(0, QStringLiteral("djlx")), QStringLiteral("采购回收"));
}

// An employee is found from the lines; a partner from its documents, so
// one whose documents hold no line stands as its sub-total of 0 alone (it
// was left out).
TEST_F(MovementReportsTest, GroupedRecyclingDetailsSubtotalTheirGroupsAndAPartnerWithoutLinesAlone)
{
    hs(0, "HS-001", "2009-03-02", 1, 1, {{1, 10, 0.5}});
    hs(1, "HS-002", "2009-03-05", 3, 1, {{1, 4, 0.5}});
    hs(1, "HS-003", "2009-03-06", 4, 2, {{2, 2, 1.0}});
    hs(1, "HS-004", "2009-03-06", 2, 2, {}); // a partner whose only document has no line
    const ReportTable e = run("frmbbcx_hsbb_yghsmxb", march());
    // Employee 2 also signed HS-004, which has no line; that adds neither a row nor an amount to
    // the group that HS-003 gives.
    EXPECT_EQ(column(e, QStringLiteral("ygbh")),
              L({"YG00001", "YG00001", "合 计:", "YG00002", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(e, QStringLiteral("sl")), L({"10.00", "-4.00", "", "-2.00", "", "", ""}));
    // Purchases positive, sales negative: 5 − 2 = 3 for the first employee, −2 for the second,
    // 1.00 over all.
    EXPECT_EQ(column(e, QStringLiteral("je")), L({"5.00", "-2.00", "3.00", "-2.00", "-2.00", "", "1.00"}));
    EXPECT_EQ(column(e, QStringLiteral("dwmc")), L({"甲供应商", "丙客户", "", "丁客户", "", "", ""}));

    FilterValues one = march();
    one.partner = 2;
    const ReportTable alone = run("frmbbcx_hsbb_dwhsmxb", one);
    // Three rows remain for a partner without lines: its sub-total, the blank row and the grand
    // total.
    EXPECT_EQ(column(alone, QStringLiteral("dwbh")), L({"合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(alone, QStringLiteral("je")), L({"0.00", "", "0.00"}));
    const ReportTable p = run("frmbbcx_hsbb_dwhsmxb", march());
    // The two sub-totals in a row are S01's and that of the partner without lines, which has no
    // data row of its own.
    EXPECT_EQ(column(p, QStringLiteral("dwbh")),
              L({"K01", "合 计:", "K02", "合 计:", "S01", "合 计:", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(p, QStringLiteral("je")), L({"-2.00", "-2.00", "-2.00", "-2.00", "5.00", "5.00", "0.00", "", "1.00"}));
    // The lone sub-total does not name its partner either.
    EXPECT_EQ(column(p, QStringLiteral("dwmc"))[6], QString());
    // Of another kind than its document, the partner is not listed.
    one.kind = 0;
    // HS-004 is of kind 1, so choosing kind 0 leaves the partner no document to be listed for.
    EXPECT_TRUE(run("frmbbcx_hsbb_dwhsmxb", one).rows.empty());
}

// A partner or employee whose recycling documents of the range hold no line
// was left out of the summaries; it stands as its sub-total of 0.
TEST_F(MovementReportsTest, RecyclingSummariesLeftOutAPartnerOrEmployeeWhoseDocumentsHoldNoLine)
{
    hs(1, "HS-001", "2009-03-02", 3, 1, {{1, 2, 0.5}});
    hs(1, "HS-002", "2009-03-03", 4, 2, {});
    const ReportTable p = run("frmbbcx_hsbb_dwhshzb", march());
    // The second 合 计: in a row is partner 4's: its document HS-002 lies in the range but has no
    // line.
    EXPECT_EQ(column(p, QStringLiteral("dwbh")), L({"K01", "合 计:", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(p, QStringLiteral("dwmc")), L({"丙客户", "", "", "", ""}));
    EXPECT_EQ(column(p, QStringLiteral("hjje")), L({"1.00", "1.00", "0.00", "", "1.00"}));
    FilterValues sales = march();
    sales.kind = 1;
    const ReportTable e = run("frmbbcx_hsbb_yghshzb", sales);
    // The same holds by employee: the second sub-total is employee 2's, who signed HS-002.
    EXPECT_EQ(column(e, QStringLiteral("ygbh")), L({"YG00001", "合 计:", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(e, QStringLiteral("hjje")), L({"1.00", "1.00", "0.00", "", "1.00"}));
    // Suppliers have no document in the range: nothing.
    FilterValues suppliers = march();
    suppliers.partnerKind = 1;
    EXPECT_TRUE(run("frmbbcx_hsbb_dwhshzb", suppliers).rows.empty());
}

// A line whose article record is gone, or by employee whose partner is, stood
// in the recycling details as a row without its name; the employee or
// partner stays with a sub-total of what is left.
TEST_F(MovementReportsTest, RecyclingDetailsListedLinesOfArticlesOrPartnersThatAreGone)
{
    // hs adds the missing article's line into the header as well, 5 + 5 = 10, so a sub-total of
    // 5.00 below shows that it is made from the listed lines, not from the header.
    hs(0, "HS-001", "2009-03-02", 1, 1, {{1, 10, 0.5}, {9, 5, 1.0}}); // article 9 does not exist
    hs(1, "HS-002", "2009-03-03", 8, 2, {{1, 2, 1.0}});               // nor partner 8
    const ReportTable e = run("frmbbcx_hsbb_yghsmxb", march());
    // Employee 2's only line belongs to partner 8, so the line drops out and the bare sub-total of
    // 0.00 stays.
    EXPECT_EQ(column(e, QStringLiteral("ygbh")), L({"YG00001", "合 计:", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(e, QStringLiteral("je")), L({"5.00", "5.00", "0.00", "", "5.00"}));
    const ReportTable p = run("frmbbcx_hsbb_dwhsmxb", march());
    // Partner 8 gets no group at all, not even a sub-total: without a partner record there is
    // nothing to group under.
    EXPECT_EQ(column(p, QStringLiteral("dwbh")), L({"S01", "合 计:", "", "总 合 计:"}));
    EXPECT_EQ(column(p, QStringLiteral("wpmc")), L({"啤酒瓶", "", "", ""}));
    EXPECT_EQ(column(p, QStringLiteral("je")), L({"5.00", "5.00", "", "5.00"}));
    // A partner whose only line names an article gone: its sub-total of 0.
    FilterValues one = march();
    one.kind = 0;
    // Points every line at the missing article. With kind 0 chosen just HS-001 is left, so its
    // partner and its employee each come down to a sub-total of 0.
    exec(QStringLiteral("UPDATE hsb_mx SET wpid = 9"));
    EXPECT_EQ(column(run("frmbbcx_hsbb_dwhsmxb", one), QStringLiteral("je")), L({"0.00", "", "0.00"}));
    EXPECT_EQ(column(run("frmbbcx_hsbb_yghsmxb", one), QStringLiteral("je")), L({"0.00", "", "0.00"}));
}

TEST_F(MovementReportsTest, RebateSummaryListsEveryLineEvenOfAGoodsRecordGone)
{
    // Two lines of 0.33333 make the rounding visible: as shown they add up to 0.66, unrounded to
    // 0.67.
    fl(0, "FL-001", "2009-03-02", 1, 0.67, 0.67, {{1, 1, 0.33333}, {1, 1, 0.33333}});
    fl(1, "FL-002", "2009-03-03", 3, 2000, 2000, {{1, 100, 20.0}});
    fl(0, "FL-003", "2009-03-04", 1, 5, 5, {{9, 5, 1.0}, {2, 0, 7.0}}); // goods 9 does not exist
    const ReportTable t = run("frmbbcx_flhz", march());
    // Missing goods have an empty code, and their line heads the list as a group with its own
    // sub-total, rather than being dropped.
    EXPECT_EQ(column(t, QStringLiteral("spbh")), L({"", "合 计:", "SP001", "SP001", "SP001", "合 计:", "SP002", "合 计:",
                                                    "", "总 合 计:"}));
    EXPECT_EQ(column(t, QStringLiteral("djh")), L({"FL-003", "", "FL-001", "FL-001", "FL-002", "", "FL-003", "", "", ""}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), L({"5.00", "", "1.00", "1.00", "-100.00", "", "0.00", "", "", ""}));
    // A quantity of 0 shows its rate as 0; the sums add the amounts as shown.
    EXPECT_EQ(column(t, QStringLiteral("dj")), L({"1.00", "", "0.33", "0.33", "20.00", "", "0.00", "", "", ""}));
    // The SP001 sub-total is 0.33 + 0.33 − 2,000.00 = −1,999.34; from unrounded amounts it would
    // be −1,999.33. The grand total adds the sub-totals: 5.00 − 1,999.34 + 0.00 = −1,994.34.
    EXPECT_EQ(column(t, QStringLiteral("je")),
              L({"5.00", "5.00", "0.33", "0.33", "-2,000.00", "-1,999.34", "0.00", "0.00", "", "-1,994.34"}));

    FilterValues none = range(QStringLiteral("2009-01-01"), QStringLiteral("2009-01-31"));
    const ReportTable empty = run("frmbbcx_flhz", none);
    // A range without rebates still ends with the blank row and a total of 0.00.
    EXPECT_EQ(column(empty, QStringLiteral("spbh")), L({"", "总 合 计:"}));
    EXPECT_EQ(column(empty, QStringLiteral("je")), L({"", "0.00"}));
}

TEST_F(MovementReportsTest, RebateDetailSignsSalesRebatesAndHasNoTotal)
{
    // hjje 10 and flje 8 are kept apart on purpose, so that the two amount columns cannot be
    // mistaken for each other.
    fl(0, "FL-001", "2009-03-02", 1, 10, 8, {{1, 5, 2.0}});
    fl(1, "FL-002", "2009-03-02", 3, 6, 6, {{2, 3, 2.0}});
    const ReportTable t = run("frmbbcx_flmx", march());
    EXPECT_EQ(column(t, QStringLiteral("djlx")), L({"采购返利", "销售返利"}));
    EXPECT_EQ(column(t, QStringLiteral("sl")), L({"5.00", "-3.00"}));
    EXPECT_EQ(column(t, QStringLiteral("je")), L({"10.00", "-6.00"}));
    // 8.00 can only be the header's flje, as the line makes 5 × 2 = 10. It takes the same sign as
    // the line: negative for a sales rebate.
    EXPECT_EQ(column(t, QStringLiteral("flje")), L({"8.00", "-6.00"}));
    EXPECT_EQ(column(t, QStringLiteral("dwmc")), L({"甲供应商", "丙客户"}));
}

// The rebate detail listed a line whose partner or goods record is gone, as
// a row without its name.
TEST_F(MovementReportsTest, RebateDetailListedLinesWhosePartnerOrGoodsIsGone)
{
    fl(0, "FL-001", "2009-03-02", 1, 10, 8, {{1, 5, 2.0}, {9, 1, 1.0}}); // goods 9 does not exist
    fl(1, "FL-002", "2009-03-02", 8, 6, 6, {{2, 3, 2.0}});               // nor partner 8
    const ReportTable t = run("frmbbcx_flmx", march());
    // Both missing records cost their lines: goods 9 on a document that otherwise stays, and
    // partner 8 although the goods of its line exist. The rebate summary, by contrast, keeps a
    // line of missing goods.
    EXPECT_EQ(column(t, QStringLiteral("spbh")), L({"SP001"}));
    EXPECT_EQ(column(t, QStringLiteral("dwmc")), L({"甲供应商"}));
}

TEST_F(MovementReportsTest, LossAndSurplusByWarehouse)
{
    // These lines have a quantity and no price. djlx 0 is shown as 报损 and 1 as 报溢.
    auto bs = [&](int djlx, const char *djh, const char *ywrq, qint64 ckid, std::initializer_list<QVariantList> l) {
        const qint64 id = header(QStringLiteral("bsbyb"), QStringLiteral("djh, autodjh, ywrq, ckid, djlx"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QString::fromLatin1(ywrq), ckid, djlx});
        lines(QStringLiteral("bsbyb_mx"), QStringLiteral("bsbybid"), id, QStringLiteral("spid, sl"), l);
    };
    bs(0, "BS-001", "2009-03-02", 1, {{1, 2}, {2, 1}});
    bs(0, "BS-002", "2009-03-05", 2, {{1, 1234.5}});
    bs(1, "BY-001", "2009-03-05", 1, {{1, 3}});
    ReportTable s = run("frmbbcx_bsbybb_bsbyhzb", march());
    EXPECT_EQ(column(s, QStringLiteral("djlx")), L({"报损", "报损", "报溢"}));
    // Goods are added up over the warehouses, 2 + 1,234.5 = 1,236.50, and losses are not negated:
    // the kind column alone tells them from surpluses.
    EXPECT_EQ(column(s, QStringLiteral("sl")), L({"1,236.50", "1.00", "3.00"}));
    FilterValues one = march();
    one.warehouse = 1;
    s = run("frmbbcx_bsbybb_bsbyhzb", one);
    // With warehouse 1 chosen, BS-002 of the other warehouse falls away and goods 1 drops to 2.00.
    EXPECT_EQ(column(s, QStringLiteral("sl")), L({"2.00", "1.00", "3.00"}));

    const ReportTable d = run("frmbbcx_bsbybb_bsbymxb", march());
    // Newest date first, losses before surpluses within a date.
    EXPECT_EQ(column(d, QStringLiteral("djh")), L({"BS-002", "BY-001", "BS-001", "BS-001"}));
    EXPECT_EQ(column(d, QStringLiteral("ckmc")), L({"分仓库", "主仓库", "主仓库", "主仓库"}));
}

TEST_F(MovementReportsTest, BorrowingTotalsAreSignedByDirection)
{
    // Writes no total into the header, so the amounts expected below come from quantity × price of
    // the lines.
    auto jr = [&](int djlx, const char *djh, const char *ywrq, qint64 dwid, std::initializer_list<QVariantList> l) {
        const qint64 id = header(QStringLiteral("jrjcb"), QStringLiteral("djh, autodjh, ywrq, dwid, ckid, djlx"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QString::fromLatin1(ywrq), dwid, 1, djlx});
        lines(QStringLiteral("jrjcb_mx"), QStringLiteral("jrjcbid"), id, QStringLiteral("spid, sl, dj"), l);
    };
    jr(1, "JR-001", "2009-03-02", 1, {{1, 10, 2.0}});  // borrowed in: 20
    jr(3, "JR-002", "2009-03-03", 1, {{1, 4, 2.0}});   // borrowed goods returned: -8
    jr(2, "JC-001", "2009-03-04", 3, {{2, 5, 1.0}});   // lent out: -5
    jr(4, "JC-002", "2009-03-05", 3, {{2, 0.004, 1.0}}); // lent goods back: 0.004 shows 0.00
    const ReportTable s = run("frmbbcx_jrjcbb_jrjchzb", march());
    EXPECT_EQ(column(s, QStringLiteral("dwmc")), L({"丙客户", "丙客户", "甲供应商", "甲供应商", "总合计："}));
    EXPECT_EQ(column(s, QStringLiteral("djlx")), L({"借出", "借出还入", "借入", "借入还出", ""}));
    EXPECT_EQ(column(s, QStringLiteral("hjsl")), L({"-5.00", "0.00", "10.00", "-4.00", ""}));
    // Kinds 1 and 4 bring goods in and count as positive, 2 and 3 take them out and count as
    // negative: 20 − 8 − 5 + 0 = 7.00.
    EXPECT_EQ(column(s, QStringLiteral("hjje")), L({"-5.00", "0.00", "20.00", "-8.00", "7.00"}));

    const ReportTable d = run("frmbbcx_jrjcbb_jrjcmxb", march());
    // Oldest date first, the reverse of the loss and surplus detail.
    EXPECT_EQ(column(d, QStringLiteral("djh")), L({"JR-001", "JR-002", "JC-001", "JC-002", ""}));
    EXPECT_EQ(column(d, QStringLiteral("hjje")), L({"20.00", "-8.00", "-5.00", "0.00", "7.00"}));
    EXPECT_EQ(d.cell(4, QStringLiteral("ywrq")), QStringLiteral("总合计："));
}

// The borrowing detail listed, and totalled, a line whose warehouse, partner
// or goods record is gone, though the summary beside it leaves them out.
TEST_F(MovementReportsTest, BorrowingDetailListedLinesWhoseWarehousePartnerOrGoodsIsGone)
{
    // Each call after the first breaks one reference and keeps the others valid, so each of the
    // three is checked by itself.
    auto jr = [&](const char *djh, qint64 dwid, qint64 ckid, qint64 spid) {
        const qint64 id = header(QStringLiteral("jrjcb"), QStringLiteral("djh, autodjh, ywrq, dwid, ckid, djlx"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QStringLiteral("2009-03-02"), dwid,
                                  ckid, 1});
        lines(QStringLiteral("jrjcb_mx"), QStringLiteral("jrjcbid"), id, QStringLiteral("spid, sl, dj"), {{spid, 1, 2.0}});
    };
    jr("JR-001", 1, 1, 1);
    jr("JR-002", 8, 1, 1); // partner 8, warehouse 9 and goods 9 do not exist
    jr("JR-003", 1, 9, 1);
    jr("JR-004", 1, 1, 9);
    const ReportTable d = run("frmbbcx_jrjcbb_jrjcmxb", march());
    EXPECT_EQ(column(d, QStringLiteral("djh")), L({"JR-001", ""}));
    // The total leaves the dropped lines out as well: 2.00, not 8.00 for four lines of 1 × 2.
    EXPECT_EQ(column(d, QStringLiteral("hjje")), L({"2.00", "2.00"}));
}

TEST_F(MovementReportsTest, TransfersBySourceAndDestination)
{
    auto db = [&](const char *djh, const char *ywrq, qint64 from, qint64 to, std::initializer_list<QVariantList> l) {
        const qint64 id = header(QStringLiteral("ckdbb"), QStringLiteral("djh, autodjh, ywrq, fhckid, shckid"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QString::fromLatin1(ywrq), from, to});
        lines(QStringLiteral("ckdbb_mx"), QStringLiteral("ckdbbid"), id, QStringLiteral("spid, sl"), l);
    };
    db("DB-001", "2009-03-02", 1, 2, {{1, 5}, {2, 1}});
    db("DB-002", "2009-03-03", 1, 2, {{1, 7}});
    db("DB-003", "2009-03-04", 2, 1, {{1, 2}});
    ReportTable s = run("frmbbcx_ckdbbb_ckdbhzb", march());
    // One row per source, destination and goods: 5 + 7 = 12 for goods 1. The transfer the other
    // way stays a row of its own and is not netted against it.
    EXPECT_EQ(column(s, QStringLiteral("chck")), L({"主仓库", "主仓库", "分仓库"}));
    EXPECT_EQ(column(s, QStringLiteral("hjsl")), L({"12.00", "1.00", "2.00"}));
    FilterValues f = march();
    f.destWarehouse = 1;
    s = run("frmbbcx_ckdbbb_ckdbhzb", f);
    EXPECT_EQ(column(s, QStringLiteral("shck")), L({"主仓库"}));
    // Starts again from a fresh filter. With the destination still set, source and destination
    // would both be warehouse 1, which matches none of these transfers.
    f = march();
    f.sourceWarehouse = 1;
    EXPECT_EQ(column(run("frmbbcx_ckdbbb_ckdbmxb", f), QStringLiteral("djh")), L({"DB-001", "DB-001", "DB-002"}));
}

TEST_F(MovementReportsTest, AssemblyReportsShowTheirSectionsUnderCaptionRows)
{
    // One document with two line tables: czqb_mx holds the lines before the assembly, czhb_mx
    // those after it, both linked by czbid.
    auto cz = [&](const char *djh, const char *ywrq, qint64 ckid, std::initializer_list<QVariantList> before,
                  std::initializer_list<QVariantList> after) {
        const qint64 id = header(QStringLiteral("czb"), QStringLiteral("djh, autodjh, ywrq, ckid"),
                                 {QString::fromLatin1(djh), QString::fromLatin1(djh), QString::fromLatin1(ywrq), ckid});
        lines(QStringLiteral("czqb_mx"), QStringLiteral("czbid"), id, QStringLiteral("spid, sl, dj"), before);
        lines(QStringLiteral("czhb_mx"), QStringLiteral("czbid"), id, QStringLiteral("spid, sl, dj"), after);
    };
    // The two lines of goods 1 make 20 + 8 = 28 at a plain average of 3.00, so the amount cannot
    // be had from the summary row as 12 × 3 = 36.
    cz("CZ-001", "2009-03-02", 1, {{1, 10, 2.0}, {1, 2, 4.0}}, {{2, 1, 28.0}});
    cz("CZ-002", "2009-03-03", 2, {}, {{2, 1, 5.0}});
    const ReportTable s = run("frmbbcx_spczbb_spczhzb", march());
    // The two lines of goods 1 merge into one row, while SP002 of the two documents keeps two
    // rows, 28.00 and 5.00.
    EXPECT_EQ(column(s, QStringLiteral("spbh")), L({"拆装前明细:", "SP001", "", "拆装后明细:", "SP002", "SP002"}));
    EXPECT_EQ(s.rows[0].kind, RowKind::Caption);
    EXPECT_EQ(s.rows[2].kind, RowKind::Blank);
    EXPECT_EQ(column(s, QStringLiteral("sl")), L({"", "12.00", "", "", "1.00", "1.00"}));
    EXPECT_EQ(column(s, QStringLiteral("dj")), L({"", "3.00", "", "", "28.00", "5.00"}));
    EXPECT_EQ(column(s, QStringLiteral("je")), L({"", "28.00", "", "", "28.00", "5.00"}));
    FilterValues one = march();
    one.warehouse = 2;
    EXPECT_EQ(column(run("frmbbcx_spczbb_spczhzb", one), QStringLiteral("spbh")),
              L({"拆装前明细:", "", "拆装后明细:", "SP002"}));

    const ReportTable d = run("frmbbcx_spczbb_spczmxb", march());
    // Here the captions repeat for each document, also over an empty section: CZ-002 has nothing
    // before the assembly. No blank row stands between the sections.
    EXPECT_EQ(column(d, QStringLiteral("spbh")),
              L({"拆装前明细:", "SP001", "SP001", "拆装后明细:", "SP002", "拆装前明细:", "拆装后明细:", "SP002"}));
    // Caption rows carry the document number too, so they can be told apart by document.
    EXPECT_EQ(column(d, QStringLiteral("djh")), L({"CZ-001", "CZ-001", "CZ-001", "CZ-001", "CZ-001", "CZ-002", "CZ-002",
                                                   "CZ-002"}));
    EXPECT_EQ(column(d, QStringLiteral("je")), L({"", "20.00", "8.00", "", "28.00", "", "", "5.00"}));
}

// A line naming goods whose record is gone stood in both assembly reports as
// a row without goods; the loss and transfer reports leave such lines out.
TEST_F(MovementReportsTest, AssemblyReportsListedLinesOfGoodsThatAreGone)
{
    const qint64 id = header(QStringLiteral("czb"), QStringLiteral("djh, autodjh, ywrq, ckid"),
                             {QStringLiteral("CZ-001"), QStringLiteral("CZ-001"), QStringLiteral("2009-03-02"), 1});
    lines(QStringLiteral("czqb_mx"), QStringLiteral("czbid"), id, QStringLiteral("spid, sl, dj"),
          {{1, 1, 10.0}, {99, 9, 20.0}});
    lines(QStringLiteral("czhb_mx"), QStringLiteral("czbid"), id, QStringLiteral("spid, sl, dj"), {{99, 1, 190.0}});
    EXPECT_EQ(column(run("frmbbcx_spczbb_spczhzb", march()), QStringLiteral("spbh")),
              L({"拆装前明细:", "SP001", "", "拆装后明细:"}));
    const ReportTable d = run("frmbbcx_spczbb_spczmxb", march());
    EXPECT_EQ(column(d, QStringLiteral("spbh")), L({"拆装前明细:", "SP001", "拆装后明细:"}));
    EXPECT_EQ(column(d, QStringLiteral("je")), L({"", "10.00", ""}));
}
