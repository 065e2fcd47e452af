/*
 * Checks the report GridReportBuilder makes from a layout, a grid table and print columns, against
 * positions worked out by hand in twips, 20 to the point. A test takes testlayout::input(),
 * usually changes one thing in it, calls build() and searches the sections of the BandReport by
 * text, kind or name. Subtotal and total get their final text and place only after build(): the
 * footer tests copy pageFooter, put raw amounts in it and call beforeFooter() on the copy. With
 * the standard input the printout is 4000 wide and the amount column ends at its right edge.
 */
#include "platform/report/GridReport.h"
#include "platform/report/Fonts.h"
#include "platform/report/Layouts.h"
#include "platform/ui/Colors.h"

#include <gtest/gtest.h>

using namespace report;

namespace
{
// The pointer leads into s.elements, so it holds only while that section lives unchanged. Of equal
// texts the first wins; null means the text is not in the section.
const Element *byText(const Section &s, const QString &text)
{
    for (const Element &e : s.elements)
        if (e.text == text)
            return &e;
    return nullptr;
}

// Keeps the order of the elements, so tests can name lines by index: in the header [0] lies above
// the captions and [1] below them.
std::vector<const Element *> lines(const Section &s)
{
    std::vector<const Element *> out;
    for (const Element &e : s.elements)
        if (e.kind == ElementKind::Line)
            out.push_back(&e);
    return out;
}

// The remark printed too: 2000 right of the amount column's edge at 4000.
GridReportInput withRoomRightOfTheAmount()
{
    auto in = testlayout::input(3);
    in.table.columns[4].printed = true;
    // The print columns carry their own copy of the print flags, so they are derived again once
    // the table's flag has changed.
    in.printColumns = testlayout::printColumns(in.table);
    return in;
}

// A page whose amounts add up to `subtotal`.
PageInfo summed(double subtotal)
{
    PageInfo page;
    // Both sums get the same value, as on a report of a single page.
    page.pageTotal = page.grandTotal = subtotal;
    return page;
}

void removeKey(GridReportInput &in, const char *key)
{
    auto &l = in.layout;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const LayoutRow &r) { return r.obj == QLatin1String(key); }),
            l.end());
}
} // namespace

TEST(GridReport, PrintableWidthCountsPrintedColumnsOnly)
{
    GridReportBuilder b;
    // Columns 1 to 3 count. The row numbers (400) and the remark (2000) are not printed and add
    // nothing.
    BandReport r = b.build(testlayout::input(3));
    EXPECT_DOUBLE_EQ(r.printWidth, 1500 + 1000 + 1500);
}

// Shipped widths were made for the original's 9-point 宋体: they print as
// wide as the detail font needs for the same texts.
TEST(GridReport, ShippedWidthsPrintAsWideAsTheDetailFontNeeds)
{
    auto in = testlayout::input(3);
    for (PrintColumn &c : in.printColumns)
        c.stored = false;
    // Only the goods column keeps its width; quantity and amount are scaled. With a scale of 1.2
    // the printout would be 1500 + 2500 * 1.2 = 4500 wide.
    in.printColumns[1].stored = true;
    const LayoutRow *dg = nullptr;
    for (const LayoutRow &r : in.layout)
        if (r.obj == QLatin1String("Detail_Grid"))
            dg = &r;
    ASSERT_TRUE(dg);
    const double scale = ui::columnScale(twipsFont(dg->Font_Name, dg->Font_Size, dg->Font_Bold), 1.0);
    EXPECT_GT(scale, 1.0); // a larger font than the original's 9 points
    BandReport r = GridReportBuilder().build(in);
    EXPECT_NEAR(r.printWidth, in.printColumns[1].width + (1000 + 1500) * scale, 1e-6);
}

TEST(GridReport, TitleIsCentredOverPrintedColumns)
{
    GridReportBuilder b;
    BandReport r = b.build(testlayout::input(3));
    const Element *t = byText(r.pageHeader, QStringLiteral("商品销售明细"));
    ASSERT_TRUE(t);
    // The 200 is the title row's own Width, added to the measured text. The height is 16 points *
    // 20 = 320 plus the row's Height of 120, so 440.
    EXPECT_DOUBLE_EQ(t->width, twipsTextWidth(t->text, QStringLiteral("宋体"), 16, true) + 200);
    EXPECT_DOUBLE_EQ(t->left, (4000 - t->width) / 2);
    EXPECT_DOUBLE_EQ(t->height, 16 * 20 + 120);
}

TEST(GridReport, TitleWiderThanThePrintoutStartsAtZero)
{
    auto in = testlayout::input(3);
    // Fourteen full-width characters at 16 points take about 14 * 320 = 4480. With 200 added,
    // centring over 4000 would give a left of about -340, which has to come out as 0.
    in.layout[0].obj_Name = QStringLiteral("一个非常非常长的报表标题文字");
    GridReportBuilder b;
    BandReport r = b.build(in);
    EXPECT_DOUBLE_EQ(byText(r.pageHeader, in.layout[0].obj_Name)->left, 0);
}

TEST(GridReport, HeaderTextsSitLeftCentreAndRightInTwoRows)
{
    GridReportBuilder b;
    BandReport r = b.build(testlayout::input(3));
    const double titleBottom = 16 * 20 + 120; // title height + top 0
    const Element *f1 = byText(r.pageHeader, QStringLiteral("客户:张三"));
    const Element *f3 = byText(r.pageHeader, QStringLiteral("单据号:XS-1"));
    const Element *f4 = byText(r.pageHeader, QStringLiteral("仓库名称:一号库"));
    const Element *f6 = byText(r.pageHeader, QStringLiteral("业务日期:2009-03-01至2009-03-05"));
    ASSERT_TRUE(f1 && f3 && f4 && f6);
    EXPECT_EQ(byText(r.pageHeader, QStringLiteral("字段2")), nullptr); // invisible
    EXPECT_DOUBLE_EQ(f1->left, 0);
    EXPECT_DOUBLE_EQ(f1->top, 200 + titleBottom);
    EXPECT_DOUBLE_EQ(f3->left + f3->width, 4000);
    const double row2 = titleBottom + 200 + 10 * 20; // b of the first row
    EXPECT_DOUBLE_EQ(f4->top, 60 + row2);
    EXPECT_DOUBLE_EQ(f6->left + f6->width, 4000);
    // Line 1 below the second row, then the captions, then line 2.
    const double line1 = 60 + (row2 + 60 + 200);
    auto ls = lines(r.pageHeader);
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_DOUBLE_EQ(ls[0]->y1, line1);
    EXPECT_DOUBLE_EQ(ls[0]->x2, 4000);
    const Element *cap = byText(r.pageHeader, QStringLiteral("商品名称"));
    ASSERT_TRUE(cap);
    EXPECT_DOUBLE_EQ(cap->top, line1);
    EXPECT_DOUBLE_EQ(cap->width, 1500);
    // Goods (1500) and quantity (1000) stand before the amount.
    EXPECT_DOUBLE_EQ(byText(r.pageHeader, QStringLiteral("金额"))->left, 2500);
    EXPECT_EQ(byText(r.pageHeader, QStringLiteral("备注")), nullptr); // not printed
    EXPECT_DOUBLE_EQ(ls[1]->y1, line1 + 330);
    EXPECT_DOUBLE_EQ(r.pageHeader.height, line1 + 330);
}

TEST(GridReport, DetailBindsCellsAndNamesTheAmountColumn)
{
    GridReportBuilder b;
    BandReport r = b.build(testlayout::input(3));
    ASSERT_EQ(r.fields.size(), 3);
    // The table's key for this column is "je", but the report binds it as "hj", and the total
    // refers to it by that name.
    EXPECT_EQ(r.fields.at(2), QStringLiteral("hj"));
    EXPECT_EQ(r.totalField, QStringLiteral("hj"));
    EXPECT_DOUBLE_EQ(b.amountEdge(), 4000);
    ASSERT_EQ(r.records.size(), 3u);
    // A record holds the three printed cells only. Row 2 has the amount 1.5 * 2.
    EXPECT_EQ(r.records[1], (QStringList{QStringLiteral("商品2"), QStringLiteral("1"), QStringLiteral("3.00")}));
    // cell height 260 at top/2; line at top/2 + (top + 260); band 2*top + 260
    EXPECT_DOUBLE_EQ(r.detail.height, 60 + 60 + 260);
    EXPECT_EQ(r.detail.elements[0].align, HAlign::Left);
    EXPECT_EQ(r.detail.elements[2].align, HAlign::Right);
    // With a top of 60 the cells start at 30 and the line lies at 350, which leaves 30 of the
    // band's 380 below it.
    EXPECT_DOUBLE_EQ(lines(r.detail)[0]->y1, 30 + 320);
}

TEST(GridReport, NoAmountColumnLeavesTheSubtotalRowEmpty)
{
    auto in = testlayout::input(3);
    // The amount column is found by its key, so renaming "je" leaves the report without one,
    // though the column still prints and still has its figures.
    in.table.columns[3].key = QStringLiteral("dj");
    GridReportBuilder b;
    BandReport r = b.build(in);
    EXPECT_TRUE(r.totalField.isEmpty());
    Section footer = r.pageFooter;
    // beforeFooter() writes into the section it is given; the copy keeps r.pageFooter as built.
    r.beforeFooter(footer, PageInfo{});
    EXPECT_TRUE(footer.find(QStringLiteral("xj"))->text.isEmpty());
    EXPECT_TRUE(footer.find(QStringLiteral("xjdx"))->text.isEmpty());
}

TEST(GridReport, SubtotalEndsAtTheAmountColumnAndTheTotalFollows)
{
    GridReportBuilder b;
    BandReport r = b.build(testlayout::input(3));
    Section footer = r.pageFooter;
    footer.find(QStringLiteral("xj"))->text = QStringLiteral("9.00");
    footer.find(QStringLiteral("zj"))->text = QStringLiteral("9.00");
    r.beforeFooter(footer, summed(9));
    const Element *xj = footer.find(QStringLiteral("xj"));
    const Element *zj = footer.find(QStringLiteral("zj"));
    const Element *xjdx = footer.find(QStringLiteral("xjdx"));
    EXPECT_EQ(xj->text, QStringLiteral("小计：9.00"));
    EXPECT_DOUBLE_EQ(xj->width, twipsTextWidth(xj->text, QStringLiteral("宋体"), 10, false));
    // The label makes the text longer, so the box is fitted to the new text while its right edge
    // stays on the amount column's edge.
    EXPECT_DOUBLE_EQ(xj->left + xj->width, 4000);
    EXPECT_EQ(zj->text, QStringLiteral("总计：9.00"));
    // The amount edge is the printable width: the total goes left of the subtotal.
    EXPECT_DOUBLE_EQ(zj->left, 4000 - 2 * zj->width);
    EXPECT_EQ(xjdx->text, QStringLiteral("本页小计(大写):九点〇〇"));
    EXPECT_DOUBLE_EQ(b.amountEdge(), 4000);
}

TEST(GridReport, TotalFollowsTheSubtotalWhenThereIsRoom)
{
    GridReportBuilder b;
    // The printout is 6000 wide and the subtotal ends at 4000. The short total fits into the 2000
    // left over, so it starts where the subtotal ends.
    BandReport r = b.build(withRoomRightOfTheAmount());
    Section footer = r.pageFooter;
    footer.find(QStringLiteral("xj"))->text = QStringLiteral("9.00");
    footer.find(QStringLiteral("zj"))->text = QStringLiteral("9.00");
    r.beforeFooter(footer, summed(9));
    EXPECT_DOUBLE_EQ(footer.find(QStringLiteral("zj"))->left, 4000);
}

// Digits are about half as wide as Chinese characters: counted as wide as
// the font is high, the total would not seem to fit right of the subtotal.
TEST(GridReport, TheTotalIsPlacedByItsWidthInItsFontNotByItsCharacterCount)
{
    GridReportBuilder b;
    BandReport r = b.build(withRoomRightOfTheAmount());
    ASSERT_DOUBLE_EQ(r.printWidth, 6000);
    Section footer = r.pageFooter;
    footer.find(QStringLiteral("xj"))->text = QStringLiteral("4,759.4600");
    footer.find(QStringLiteral("zj"))->text = QStringLiteral("4,759.4600");
    r.beforeFooter(footer, summed(4759.46));
    const Element *xj = footer.find(QStringLiteral("xj"));
    const Element *zj = footer.find(QStringLiteral("zj"));
    EXPECT_EQ(zj->text, QStringLiteral("总计：4,759.4600"));
    // The text has 13 characters, which at 200 each would take 2600, more than the 2000 free. The
    // two asserts below make sure this text still tells the two ways of measuring apart.
    const double real = twipsTextWidth(zj->text, QStringLiteral("宋体"), 10, false);
    ASSERT_LE(4000 + real, 6000);
    ASSERT_GT(4000 + zj->text.size() * 200.0, 6000);
    EXPECT_DOUBLE_EQ(zj->width, real);
    EXPECT_DOUBLE_EQ(xj->left + xj->width, 4000);
    EXPECT_DOUBLE_EQ(zj->left, 4000); // right of "小计：", not left of it
    EXPECT_GE(zj->left, xj->left + xj->width);
}

TEST(GridReport, FooterRowsAndPageNumber)
{
    GridReportBuilder b;
    BandReport r = b.build(testlayout::input(3));
    const Section &f = r.pageFooter;
    // line1 at 0; subtotal row at 60, b = 260 + 60; line2 at 60 + 320
    const double h2 = 60 + 320;
    const Element *zdr = byText(f, QStringLiteral("制单人：系统管理员"));
    const Element *jbr = byText(f, QStringLiteral("经办人"));
    const Element *qz = byText(f, QStringLiteral("收货单位(签字)"));
    ASSERT_TRUE(zdr && jbr && qz);
    // The texts hang 100 below the second line, which lies at 380, so they start at 480.
    EXPECT_DOUBLE_EQ(zdr->top, 100 + h2);
    // The texts stand a quarter of the printed width apart: 4000 / 4 = 1000.
    EXPECT_DOUBLE_EQ(jbr->left, 1000);
    EXPECT_DOUBLE_EQ(qz->left, 2000);
    const Element *slash = byText(f, QStringLiteral("/"));
    ASSERT_TRUE(slash);
    // The slash ends 600 before the right edge, the width of three characters at 10 points.
    EXPECT_DOUBLE_EQ(slash->left + slash->width + 3 * 200, 4000);
    int numbers = 0;
    for (const Element &e : f.elements)
        if (e.summary == Summary::PageNumber || e.summary == Summary::PageCount)
            ++numbers;
    EXPECT_EQ(numbers, 2);
    EXPECT_DOUBLE_EQ(f.height, 100 + h2 + 200);
}

TEST(GridReport, CompanyLinesPushTheFooterTextsDown)
{
    struct Case {
        QString bz;
        double offset;
        int companyFields;
    };
    // One company line takes 425 and moves the texts from 480 to 905. The remark adds a second
    // line and moves them to 1330.
    for (const Case &c : {Case{QString(), 425, 1}, Case{QStringLiteral("欢迎惠顾"), 850, 2}}) {
        auto in = testlayout::input(3);
        in.company = CompanyLines{
            1,   QStringLiteral("禾穗商行"), QStringLiteral("12345"), QStringLiteral(" "), QStringLiteral("东街1号"),
            c.bz};
        GridReportBuilder b;
        BandReport r = b.build(in);
        const double h2 = 60 + 320;
        // The value that is a single blank has no part in the line; the others are joined by two
        // spaces.
        const Element *name =
            byText(r.pageFooter, QStringLiteral("单位名称：禾穗商行  联系电话：12345  单位地址：东街1号"));
        ASSERT_TRUE(name) << c.offset;
        EXPECT_DOUBLE_EQ(name->top, h2);
        EXPECT_DOUBLE_EQ(name->height, 425);
        EXPECT_EQ(name->font.size, 10); // the second layout row's font
        if (!c.bz.isEmpty()) {
            EXPECT_TRUE(byText(r.pageFooter, c.bz));
        }
        // The height of 425 tells company lines from the other footer elements, so it serves to
        // count them.
        int lines425 = 0;
        for (const Element &e : r.pageFooter.elements)
            lines425 += e.height == 425 ? 1 : 0;
        EXPECT_EQ(lines425, c.companyFields);
        EXPECT_DOUBLE_EQ(byText(r.pageFooter, QStringLiteral("制单人：系统管理员"))->top, 100 + h2 + c.offset);
        EXPECT_DOUBLE_EQ(r.pageFooter.height, 100 + h2 + c.offset + 200);
    }
}

TEST(GridReport, MissingKeyCutsItsSectionShort)
{
    auto in = testlayout::input(3);
    // The header is built row by row and stops at the missing one: the first text stays, while the
    // second row of texts and the captions, which come later, are gone.
    removeKey(in, "PageHeader_field3");
    GridReportBuilder b;
    BandReport r = b.build(in);
    EXPECT_TRUE(byText(r.pageHeader, QStringLiteral("客户:张三")));
    EXPECT_FALSE(byText(r.pageHeader, QStringLiteral("仓库名称:一号库")));
    EXPECT_FALSE(byText(r.pageHeader, QStringLiteral("商品名称")));
    EXPECT_EQ(r.detail.elements.size(), 4u); // the other sections are whole
}

TEST(GridReport, KeysAreComparedWithLetterCase)
{
    auto in = testlayout::input(3);
    // Row 0 is the title; its key now differs in case alone.
    in.layout[0].obj = QStringLiteral("pageheader_bt");
    GridReportBuilder b;
    BandReport r = b.build(in);
    EXPECT_TRUE(r.pageHeader.elements.empty()); // a missing title leaves the whole header empty
    EXPECT_FALSE(r.detail.elements.empty());
}

TEST(GridReport, EmptyLayoutBuildsNothing)
{
    auto in = testlayout::input(3);
    in.layout.clear();
    GridReportBuilder b;
    BandReport r = b.build(in);
    EXPECT_TRUE(r.pageHeader.elements.empty());
    EXPECT_TRUE(r.detail.elements.empty());
    // The table still has three rows, but without a layout they give no records.
    EXPECT_TRUE(r.records.empty());
}

TEST(GridReport, PrintColumnsPairWithGridColumnsByPosition)
{
    auto in = testlayout::input(2);
    // Fewer layout rows than columns: the rest print 0 wide with their own flag.
    in.printColumns.resize(3);
    GridReportBuilder b;
    BandReport r = b.build(in);
    // The three entries pair with row numbers, goods and quantity: 1500 + 1000. The amount prints
    // with no width.
    EXPECT_DOUBLE_EQ(r.printWidth, 2500);
    EXPECT_DOUBLE_EQ(byText(r.pageHeader, QStringLiteral("金额"))->width, 0);
    // More layout rows than columns: the extra rows are ignored.
    auto more = testlayout::input(2);
    more.printColumns.push_back({900, true, true});
    EXPECT_DOUBLE_EQ(b.build(more).printWidth, 4000);
    // A null print flag keeps the grid's own flag and adds no width.
    auto keep = testlayout::input(2);
    keep.printColumns[1].sign.reset();
    BandReport k = b.build(keep);
    // The goods entry still holds 1500, but without a flag it is not counted: 1000 + 1500 remain.
    EXPECT_DOUBLE_EQ(k.printWidth, 2500);
    EXPECT_TRUE(byText(k.pageHeader, QStringLiteral("商品名称")));
}

TEST(GridReport, WithoutGridLineTheBandIsOneTopShorter)
{
    auto in = testlayout::input(2);
    // Row 11 of the standard layout is Detail_GridLine. Hiding it makes the band 320 high instead
    // of 380.
    in.layout[11].visble = false;
    GridReportBuilder b;
    EXPECT_DOUBLE_EQ(b.build(in).detail.height, 60 + 260);
}

TEST(GridReport, ZeroSubtotalStillPrintsItsRow)
{
    GridReportBuilder b;
    BandReport r = b.build(testlayout::input(3));
    Section footer = r.pageFooter;
    footer.find(QStringLiteral("xj"))->text = QStringLiteral("0.00");
    footer.find(QStringLiteral("zj"))->text = QStringLiteral("0.00");
    // Zero is an amount like any other: label and capitals are printed. They stay empty when there
    // is no amount column.
    r.beforeFooter(footer, summed(0));
    EXPECT_EQ(footer.find(QStringLiteral("xj"))->text, QStringLiteral("小计：0.00"));
    EXPECT_EQ(footer.find(QStringLiteral("xjdx"))->text, QStringLiteral("本页小计(大写):〇点〇〇"));
}

TEST(GridReport, HiddenPageNumberPrintsNothingOfIt)
{
    auto in = testlayout::input(3);
    // Row 18 is PageFooter_field4. Number and count must both go, and the row's own text must not
    // appear in their place.
    in.layout[18].visble = false;
    GridReportBuilder b;
    BandReport r = b.build(in);
    for (const Element &e : r.pageFooter.elements) {
        EXPECT_NE(e.summary, Summary::PageNumber);
        EXPECT_NE(e.summary, Summary::PageCount);
        EXPECT_NE(e.text, QStringLiteral("第0页"));
    }
}
