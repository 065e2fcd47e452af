// The printed assembly document's layout, built from two grids as printed.

#include "documents/stock/AssemblyPrint.h"
#include "platform/report/Fonts.h"
#include "platform/report/PrintedCells.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

stock::PrintedGrid grid(int rows)
{
    stock::PrintedGrid g;
    g.columns = {{500, report::HAlign::Center, QStringLiteral("序号")},
                 {0, std::nullopt, QStringLiteral("商品ID")},
                 {2000, report::HAlign::Left, QStringLiteral("商品名称")},
                 {1500, report::HAlign::Right, QStringLiteral("金额")}};
    for (int r = 1; r <= rows; ++r)
        g.rows.push_back({QString::number(r), QStringLiteral("7"), QStringLiteral("商品%1").arg(r),
                          QStringLiteral("%1.00").arg(r * 10)});
    return g;
}

TEST(AssemblyPrint, ConsumedLinesThenProducedLinesThenSignatures)
{
    const stock::AssemblyTexts texts{QStringLiteral("SPCZ-1"), QStringLiteral("2009-03-05"), QStringLiteral("一号仓库"),
                                     QStringLiteral("60.00"),  QStringLiteral("30.00"),      QStringLiteral("张三"),
                                     QStringLiteral("管理员")};
    const report::BandReport r = stock::assemblyReport(grid(3), grid(2), texts);
    EXPECT_DOUBLE_EQ(r.printWidth, 4000); // the hidden column takes no room
    // Captions, three consumed lines, captions, two produced lines, signatures.
    ASSERT_EQ(r.records.size(), 8u);
    const std::vector<int> bands{0, 1, 1, 1, 2, 3, 3, 4};
    EXPECT_EQ(r.recordBand, bands);
    EXPECT_EQ(r.records[3].at(r.fieldIndex(QStringLiteral("q2"))), QStringLiteral("商品3"));
    EXPECT_EQ(r.records[6].at(r.fieldIndex(QStringLiteral("h3"))), QStringLiteral("20.00"));
    report::BandReport copy = r;
    const report::Element *total = copy.bands[0].find(QStringLiteral("fldqhjje"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->text, QStringLiteral("￥:60.00"));
    EXPECT_DOUBLE_EQ(total->left + total->width, 4000); // right-aligned to the table's end
    EXPECT_EQ(copy.bands[2].find(QStringLiteral("fldhhjje"))->text, QStringLiteral("￥:30.00"));
    EXPECT_EQ(copy.pageHeader.find(QStringLiteral("lbldjh"))->text, QStringLiteral("单据号：SPCZ-1"));
    EXPECT_EQ(copy.bands[4].find(QStringLiteral("lbljbr"))->text, QStringLiteral("张三"));

    // Every band fits: the whole document is on one page of ordinary paper,
    // and a short page spreads the lines over several.
    EXPECT_EQ(report::paginate(r, {11000, 15000}).pageCount(), 1);
    const report::Pagination small = report::paginate(r, {11000, 3 * 283 + 283 + 3 * 283});
    EXPECT_GT(small.pageCount(), 2);
    int printed = 0;
    for (const auto &[from, to] : small.pages)
        printed += to - from;
    EXPECT_EQ(printed, 8);
}

// "/" between the page number and the page count stands once, at the right
// end of the signature band that ends the document; no page repeats it in a
// footer of its own.
TEST(AssemblyPrint, PageNumberAndCountStandOnceAtTheEndOfTheSignatureBandNotOnEveryPage)
{
    const stock::AssemblyTexts texts{QStringLiteral("SPCZ-1"), QStringLiteral("2009-03-05"), QStringLiteral("一号仓库"),
                                     QStringLiteral("60.00"),  QStringLiteral("30.00"),      QStringLiteral("张三"),
                                     QStringLiteral("管理员")};
    report::BandReport r = stock::assemblyReport(grid(3), grid(2), texts);
    EXPECT_TRUE(r.pageFooter.elements.empty());
    EXPECT_DOUBLE_EQ(r.pageFooter.height, 0);
    const report::Element *slash = r.bands[4].find(QStringLiteral("Field2"));
    const report::Element *count = r.bands[4].find(QStringLiteral("Field3"));
    ASSERT_TRUE(slash && count && r.bands[4].find(QStringLiteral("Field1")));
    EXPECT_EQ(slash->text, QStringLiteral("/"));
    EXPECT_DOUBLE_EQ(count->left + count->width, r.printWidth);

    // Spread over pages, only the last page shows "/", with its number and the count.
    const report::Pagination pages = report::paginate(r, {11000, 3 * 283 + 283 + 3 * 283});
    ASSERT_GT(pages.pageCount(), 2);
    report::PagePainter painter(r, pages);
    for (int p = 0; p < pages.pageCount(); ++p) {
        const std::vector<report::Drawn> drawn = painter.layOut(p);
        QStringList texts;
        for (const report::Drawn &d : drawn)
            texts << d.text;
        const bool last = p == pages.pageCount() - 1;
        EXPECT_EQ(texts.contains(QStringLiteral("/")), last) << "page " << p + 1;
        if (last) {
            const qsizetype at = texts.indexOf(QStringLiteral("/"));
            EXPECT_EQ(texts.at(at - 1), QString::number(pages.pageCount()));
            EXPECT_EQ(texts.at(at + 1), QString::number(pages.pageCount()));
        }
    }
}

// The printed document keeps a margin inside every column of its two grids,
// as the screen grid does: a right-aligned amount stood against the name of
// the next column, the captions against their neighbours.
TEST(AssemblyPrint, EveryCellKeepsAMarginInsideItsColumn)
{
    const QString amount = QStringLiteral("18,235.00"), name = QStringLiteral("采购入库商品");
    const auto room = [](const QString &text) {
        return int(std::ceil(report::twipsTextWidth(text, QStringLiteral("宋体"), 10, false) +
                             2 * report::kCellMargin)) +
               10;
    };
    stock::PrintedGrid g;
    g.columns = {{room(QStringLiteral("序号")), report::HAlign::Center, QStringLiteral("序号")},
                 {room(amount), report::HAlign::Right, QStringLiteral("金额")},
                 {room(name), report::HAlign::Left, QStringLiteral("商品名称")}};
    g.rows = {{QStringLiteral("1"), amount, name}};
    const stock::AssemblyTexts texts{
        QStringLiteral("SPCZ-1"), QStringLiteral("2009-03-05"), QStringLiteral("一号仓库"), amount, amount,
        QStringLiteral("张三"),   QStringLiteral("管理员")};
    const report::BandReport r = stock::assemblyReport(g, g, texts);
    int cells = 0;
    const QStringList faults =
        printedcells::cellsNearTheirEdges(r, report::paginate(r, {11000, 15000}), report::kCellMargin, &cells);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(cells, 12); // two grids' captions and lines
}

} // namespace
