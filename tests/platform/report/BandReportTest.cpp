#include "platform/report/BandReport.h"
#include "platform/report/Fonts.h"
#include "platform/report/GridReport.h"
#include "platform/report/Layouts.h"
#include "platform/report/PageSetup.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"

#include <QFile>
#include <QSizeF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace
{
BandReport bands(int records, double headerH, double bandH, double footerH)
{
    BandReport r;
    r.pageHeader.height = headerH;
    r.detail.height = bandH;
    r.pageFooter.height = footerH;
    r.addField(QStringLiteral("hj"));
    r.totalField = QStringLiteral("hj");
    for (int i = 1; i <= records; ++i)
        r.records.push_back({QString::number(i)});
    return r;
}
} // namespace

TEST(Pagination, FillsTheRoomBetweenHeaderAndFooter)
{
    struct Case {
        int records;
        double band;
        std::vector<std::pair<int, int>> pages;
    };
    const Case cases[] = {
        {0, 100, {{0, 0}}},           // nothing to print: one page
        {10, 100, {{0, 7}, {7, 10}}}, // 700 of room
        {7, 100, {{0, 7}}},           // exactly full
        {3, 0, {{0, 3}}},             // bands without height never overflow
        {2, 5000, {{0, 1}, {1, 2}}},  // a band taller than the page still prints
    };
    for (const Case &c : cases) {
        BandReport r = bands(c.records, 200, c.band, 100);
        Pagination p = paginate(r, PageArea{5000, 1000});
        EXPECT_EQ(p.pages, c.pages) << c.records << " records of " << c.band;
    }
}

TEST(Pagination, PageTotalsAndGrandTotal)
{
    BandReport r = bands(10, 200, 100, 100);
    r.records[0] = {QStringLiteral("1,000.50")};
    r.records[1] = {QStringLiteral("abc")};
    Pagination p = paginate(r, PageArea{5000, 1000});
    PageInfo first = pageInfo(r, p, 0);
    PageInfo second = pageInfo(r, p, 1);
    EXPECT_DOUBLE_EQ(*first.pageTotal, 1000.5 + 0 + 3 + 4 + 5 + 6 + 7);
    EXPECT_DOUBLE_EQ(*second.pageTotal, 8 + 9 + 10);
    EXPECT_DOUBLE_EQ(*first.grandTotal, *second.grandTotal);
    EXPECT_EQ(second.page, 2);
    EXPECT_EQ(second.pageCount, 2);
    r.totalField.clear();
    EXPECT_FALSE(pageInfo(r, p, 0).pageTotal.has_value());
}

TEST(Pagination, TotalLinesAreNotSummedAgain)
{
    BandReport r = bands(4, 200, 100, 100); // records 1, 2, 3, 4
    r.records[2] = {QStringLiteral("3")};   // the sub-total of the two above
    r.records[3] = {QStringLiteral("3")};   // the report's own total line
    r.unsummed = {false, false, true, true};
    Pagination p = paginate(r, PageArea{5000, 10000});
    EXPECT_DOUBLE_EQ(*pageInfo(r, p, 0).pageTotal, 3);
    EXPECT_DOUBLE_EQ(*pageInfo(r, p, 0).grandTotal, 3);
}

TEST(Pagination, ReadAmount)
{
    EXPECT_DOUBLE_EQ(readAmount(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_DOUBLE_EQ(readAmount(QStringLiteral(" -4 ")), -4);
    EXPECT_DOUBLE_EQ(readAmount(QStringLiteral("")), 0);
    EXPECT_DOUBLE_EQ(readAmount(QStringLiteral("abc")), 0);
}

TEST(PageSetupTest, StoredValuesOverTheDefaultPage)
{
    const auto papers = standardPapers();
    QPageLayout def = pageLayout(PageSetup{}, papers);
    EXPECT_EQ(def.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(def.orientation(), QPageLayout::Portrait);
    EXPECT_DOUBLE_EQ(def.margins(QPageLayout::Point).left(), 72);
    EXPECT_NEAR(pageArea(def).width, 12240 - 2880, 0.01);
    EXPECT_NEAR(pageArea(def).height, 15840 - 2880, 0.01);

    PageSetup s;
    s.paperSize = 9;
    s.orientation = 2;
    s.topMargin = 567;
    QPageLayout a4 = pageLayout(s, papers);
    EXPECT_EQ(a4.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(a4.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(a4.margins(QPageLayout::Point).top(), 567 / 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(a4.margins(QPageLayout::Point).left(), 72); // unset: default

    PageSetup back = setupOf(a4, papers);
    EXPECT_EQ(back.paperSize, 9);
    EXPECT_EQ(back.orientation, 2);
    EXPECT_NEAR(*back.topMargin, 567, 1e-6);

    s.paperSize = 4242; // unknown code: the default paper stays, the rest applies
    QPageLayout odd = pageLayout(s, papers);
    EXPECT_EQ(odd.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(odd.orientation(), QPageLayout::Landscape);
}

TEST(PageSetupTest, CustomPaperByItsCode)
{
    auto papers = standardPapers();
    papers.push_back({kFirstCustomPaperCode, QStringLiteral("禾穗自定义"),
                      QPageSize(QSizeF(241, 93), QPageSize::Millimeter, QStringLiteral("禾穗自定义"))});
    PageSetup s;
    s.paperSize = kFirstCustomPaperCode;
    QPageLayout l = pageLayout(s, papers);
    EXPECT_NEAR(l.pageSize().size(QPageSize::Millimeter).width(), 241, 0.01);
    EXPECT_EQ(setupOf(l, papers).paperSize, kFirstCustomPaperCode);
}

TEST(PdfOutput, ThreePagesWithSubtotalsTotalAndPageNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    auto in = testlayout::input(60);
    in.table.columns[1].printWidth = 4500; // room for the capitals left of the subtotal
    in.printColumns = testlayout::printColumns(in.table);
    GridReportBuilder b;
    BandReport r = b.build(in);
    const QPageLayout layout = pageLayout(PageSetup{}, standardPapers());
    const Pagination p = paginate(r, pageArea(layout));
    ASSERT_EQ(p.pageCount(), 3);
    ASSERT_EQ(writePdf(r, layout, path), 3);
    ASSERT_EQ(pdfprobe::pageCount(path), 3);
    const QStringList pages = pdfprobe::pages(path);
    ASSERT_EQ(pages.size(), 3);
    double grand = 0;
    for (int i = 1; i <= 60; ++i)
        grand += 1.5 * i;
    for (int i = 0; i < 3; ++i) {
        double sub = 0;
        for (int rec = p.pages[i].first; rec < p.pages[i].second; ++rec)
            sub += 1.5 * (rec + 1);
        const QString text = pdfprobe::squeezed(pages[i]);
        const QString subText = QString::number(sub, 'f', 2);
        EXPECT_TRUE(text.contains(QStringLiteral("小计：") + subText)) << i << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("总计：") + QString::number(grand, 'f', 2))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("本页小计(大写):") + testlayout::capitals(sub)))
            << i << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(i + 1))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("商品销售明细"))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("商品名称数量金额"))) << i;
    }
    EXPECT_TRUE(pdfprobe::squeezed(pages[0]).contains(QStringLiteral("商品1")));
    EXPECT_TRUE(pdfprobe::squeezed(pages[2]).contains(QStringLiteral("商品60")));
}

TEST(PdfOutput, PaperAndOrientationReachTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a4.pdf"));
    PageSetup s;
    s.paperSize = 9;
    s.orientation = 2;
    GridReportBuilder b;
    ASSERT_EQ(writePdf(b.build(testlayout::input(2)), pageLayout(s, standardPapers()), path), 1);
    EXPECT_TRUE(pdfprobe::pageSize(path).startsWith(QStringLiteral("842 x 595")))
        << pdfprobe::pageSize(path).toStdString();
}

TEST(PdfOutput, UnwritablePathWritesNothing)
{
    GridReportBuilder b;
    EXPECT_EQ(writePdf(b.build(testlayout::input(2)), pageLayout(PageSetup{}, standardPapers()),
                       QStringLiteral("/nonexistent-folder/x.pdf")),
              0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST(Fonts, WindowsNamesMapToTheInstalledCjkFonts)
{
    EXPECT_EQ(mapFontFamily(QStringLiteral("宋体")), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(mapFontFamily(QStringLiteral(" 楷体_GB2312")), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("隶书")), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("黑体")), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("NoSuchFont")), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(twipsFont(QStringLiteral("宋体"), 12, true).pixelSize(), 240);
}
