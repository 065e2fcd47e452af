/*
 * Exercises the path from report data to a printed page: a GridReportBuilder or a hand-made
 * BandReport supplies the bands, paginate() splits the records over a page area, and writePdf(),
 * paintAll() or PagePainter draws them. Finished PDFs are read back through pdfprobe, while
 * layOut() shows what would be drawn without a file. Lengths are in twips, 1440 to the inch, and
 * page ranges are zero-based with an exclusive end. Where a test computes its own Pagination to
 * predict a PDF's content, it must use the same page layout as the writer.
 */
#include "platform/report/BandReport.h"
#include "platform/report/Fonts.h"
#include "platform/report/GridReport.h"
#include "platform/report/Layouts.h"
#include "platform/report/PageSetup.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/PrintedCells.h"
#include "platform/report/ReportOutput.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <iostream>
#include <QPdfWriter>
#include <QSizeF>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

using namespace report;

namespace
{
// Builds a report with one field, which is also the totalled one. Records hold the texts "1", "2"
// and so on, and the amounts match them, so an expected total can be worked out from the record
// numbers.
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
    // The callback gets a zero-based index, so record 0 has the amount 1, like its text.
    r.recordAmount = [](int record) { return record + 1.0; };
    return r;
}
} // namespace

TEST(Pagination, FillsTheRoomBetweenHeaderAndFooter)
{
    // Each pair in pages is the first record of a page and the one after its last: {7, 10} means
    // records 7, 8 and 9.
    struct Case {
        int records;
        double band;
        std::vector<std::pair<int, int>> pages;
    };
    // A page of 1000 less a header of 200 and a footer of 100 leaves 700, which is seven bands of
    // 100. The 5000 band exceeds that room, yet each page must take at least one record or the
    // paging would never advance.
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
    // Splits into records 0 to 6 and 7 to 9, as in the ten-record case above.
    BandReport r = bands(10, 200, 100, 100);
    // What is summed is the amount each record keeps, not its text.
    r.records[0] = {QStringLiteral("1,000.50")};
    r.records[1] = {QStringLiteral("abc")};
    r.recordAmount = [](int record) { return record == 0 ? 1000.5 : record == 1 ? 0.0 : record + 1.0; };
    Pagination p = paginate(r, PageArea{5000, 1000});
    PageInfo first = pageInfo(r, p, 0);
    PageInfo second = pageInfo(r, p, 1);
    // The first page comes to 1025.5 and the second to 27. The record with the text "abc" counts
    // as 0 because its amount says so.
    EXPECT_DOUBLE_EQ(*first.pageTotal, 1000.5 + 0 + 3 + 4 + 5 + 6 + 7);
    EXPECT_DOUBLE_EQ(*second.pageTotal, 8 + 9 + 10);
    EXPECT_DOUBLE_EQ(*first.grandTotal, *second.grandTotal);
    EXPECT_EQ(second.page, 2);
    EXPECT_EQ(second.pageCount, 2);
    // Without a total field the page total is absent, which is different from a total of zero.
    r.totalField.clear();
    EXPECT_FALSE(pageInfo(r, p, 0).pageTotal.has_value());
}

TEST(Pagination, TotalLinesAreNotSummedAgain)
{
    BandReport r = bands(4, 200, 100, 100); // records 1, 2, 3, 4
    r.records[2] = {QStringLiteral("3")};   // the sub-total of the two above
    r.records[3] = {QStringLiteral("3")};   // the report's own total line
    r.recordAmount = [](int record) { return record < 2 ? record + 1.0 : 3.0; };
    // One flag per record, in record order. Only the first two amounts count, 1 + 2 = 3; adding
    // the two total lines as well would give 9.
    r.unsummed = {false, false, true, true};
    Pagination p = paginate(r, PageArea{5000, 10000});
    EXPECT_DOUBLE_EQ(*pageInfo(r, p, 0).pageTotal, 3);
    EXPECT_DOUBLE_EQ(*pageInfo(r, p, 0).grandTotal, 3);
}

TEST(PageSetupTest, StoredValuesOverTheDefaultPage)
{
    const auto papers = standardPapers();
    // An empty PageSetup yields the defaults: upright A4 with margins of 25.4 mm, one inch.
    QPageLayout def = pageLayout(PageSetup{}, papers);
    EXPECT_EQ(def.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(def.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(def.margins(QPageLayout::Millimeter).left(), 25.4, 0.01);
    // Two margins of 1440 twips make the 2880 taken off each side, leaving about 9026 by 13958
    // twips.
    EXPECT_NEAR(pageArea(def).width, 210 / 25.4 * 1440 - 2880, 10);
    EXPECT_NEAR(pageArea(def).height, 297 / 25.4 * 1440 - 2880, 10);

    PageSetup s;
    s.paperSize = 9;
    s.orientation = 2;
    // 567 twips are 567 / 1440 * 25.4, or just over 10 mm, hence the tolerance of 0.01 below.
    s.topMargin = 567;
    QPageLayout a4 = pageLayout(s, papers);
    EXPECT_EQ(a4.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(a4.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(a4.margins(QPageLayout::Millimeter).top(), 10, 0.01);
    EXPECT_NEAR(a4.margins(QPageLayout::Millimeter).left(), 25.4, 0.01); // unset: default

    // Going back from layout to setup must return the stored codes and the margin unrounded, so
    // that saving an untouched setup does not shift the page.
    PageSetup back = setupOf(a4, papers);
    EXPECT_EQ(back.paperSize, 9);
    EXPECT_EQ(back.orientation, 2);
    EXPECT_NEAR(*back.topMargin, 567, 1e-6);

    s.paperSize = 4242; // unknown code: the default paper stays, the rest applies
    QPageLayout odd = pageLayout(s, papers);
    EXPECT_EQ(odd.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(odd.orientation(), QPageLayout::Landscape);
}

TEST(PageSetupTest, MarginsChosenInMillimetresAreKeptExactly)
{
    const auto papers = standardPapers();
    const QPageLayout chosen(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 12.5, 7, 30),
                             QPageLayout::Millimeter);
    const PageSetup s = setupOf(chosen, papers);
    // 10 mm are about 566.93 twips. The setup has to carry the fraction: a whole 567 would already
    // miss this tolerance.
    EXPECT_NEAR(*s.leftMargin, 10 * 1440 / 25.4, 1e-6);
    const QMarginsF back = pageLayout(s, papers).margins(QPageLayout::Millimeter);
    EXPECT_NEAR(back.left(), 10, 0.005);
    EXPECT_NEAR(back.top(), 12.5, 0.005);
    EXPECT_NEAR(back.right(), 7, 0.005);
    EXPECT_NEAR(back.bottom(), 30, 0.005);
    // A paper outside the offered list keeps its driver code.
    PageSetup b5;
    b5.paperSize = QPageSize(QPageSize::Statement).windowsId();
    // Guards the round trip below: Qt reports 0 for a page size that has no Windows code, and then
    // the test would prove nothing.
    ASSERT_GT(*b5.paperSize, 0);
    const QPageLayout l = pageLayout(b5, papers);
    EXPECT_EQ(l.pageSize().id(), QPageSize::Statement);
    EXPECT_EQ(setupOf(l, papers).paperSize, b5.paperSize);
}

TEST(PageSetupTest, CustomPaperByItsCode)
{
    auto papers = standardPapers();
    // The custom paper is known only through this list, so both pageLayout() and setupOf() need
    // the extended one to translate the code to a size and back.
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
    // The print columns are derived from the table, so they are computed again after the width has
    // changed.
    in.printColumns = testlayout::printColumns(in.table);
    GridReportBuilder b;
    BandReport r = b.build(in);
    PageSetup letter;
    letter.paperSize = 1;
    const QPageLayout layout = pageLayout(letter, standardPapers());
    // Gives the record range of each page, from which the expected subtotals are worked out. It
    // holds for the file only because writePdf() gets the same layout.
    const Pagination p = paginate(r, pageArea(layout));
    ASSERT_EQ(p.pageCount(), 3);
    ASSERT_EQ(writePdf(r, layout, path), 3);
    ASSERT_EQ(pdfprobe::pageCount(path), 3);
    const QStringList pages = pdfprobe::pages(path);
    ASSERT_EQ(pages.size(), 3);
    double grand = 0;
    // Row i has the amount 1.5 * i, so sixty rows add up to 1.5 * 1830 = 2745.00.
    for (int i = 1; i <= 60; ++i)
        grand += 1.5 * i;
    for (int i = 0; i < 3; ++i) {
        double sub = 0;
        for (int rec = p.pages[i].first; rec < p.pages[i].second; ++rec)
            sub += 1.5 * (rec + 1);
        // The expected strings have no gaps, even across the three column headings, so the page
        // text is compared in its squeezed form.
        const QString text = pdfprobe::squeezed(pages[i]);
        const QString subText = QString::number(sub, 'f', 2);
        EXPECT_TRUE(text.contains(QStringLiteral("小计：") + subText)) << i << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("总计：") + QString::number(grand, 'f', 2))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("本页小计(大写):") + testlayout::capitals(sub)))
            << i << text.toStdString();
        // The page number, the title and the headings are looked for on each page, since they
        // belong to the repeated bands and not to the records.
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
    // A4 on its side is 297 by 210 mm, about 842 by 595 points. Only the start of the probe's
    // answer is compared.
    EXPECT_TRUE(pdfprobe::pageSize(path).startsWith(QStringLiteral("842 x 595")))
        << pdfprobe::pageSize(path).toStdString();
}

TEST(PdfOutput, UnwritablePathWritesNothing)
{
    // Failure is reported as a count of 0 pages, and the absent folder is not created on the way.
    GridReportBuilder b;
    EXPECT_EQ(writePdf(b.build(testlayout::input(2)), pageLayout(PageSetup{}, standardPapers()),
                       QStringLiteral("/nonexistent-folder/x.pdf")),
              0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/x.pdf")));
}

// A printout written to a file keeps the permissions of the file it
// replaces, and a new one gets what the umask gives; a file read-only by its
// mode is not written over, by root either (whom access() lets write it).
TEST(PdfOutput, AFileKeepsItsPermissionsAndAReadOnlyOneIsLeftAlone)
{
    // A new file gets 0666 less the umask: 0600 under 077, 0644 under 022. The next two cases pair
    // an existing mode with a umask that would give another one, so a replacement that took its
    // mode from the umask would show.
    const struct {
        mode_t umask;
        int existing; // the mode of the file there; -1: none
        int written;  // the mode after; -1: nothing written, the file as it was
    } cases[] = {
        {077, -1, 0600}, {022, -1, 0644}, {022, 0600, 0600}, {077, 0640, 0640}, {022, 0444, -1},
    };
    GridReportBuilder b;
    const BandReport r = b.build(testlayout::input(2));
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << c.umask << ", file " << c.existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray name = QFile::encodeName(path);
        if (c.existing >= 0) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's own");
            f.close();
            // The mode is set explicitly because the one from open() depends on the umask the
            // tests happen to run under.
            ASSERT_EQ(::chmod(name.constData(), mode_t(c.existing)), 0);
        }
        // The umask belongs to the whole process, so it is changed for the one call only and
        // restored before any assertion can leave the test early.
        const mode_t before = ::umask(c.umask);
        const int pages = writePdf(r, pageLayout(PageSetup{}, standardPapers()), path);
        ::umask(before);
        struct stat st {};
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        if (c.written < 0) {
            // A refusal must return 0 and leave both the mode and the content as they were;
            // checking the mode alone would miss a file that was emptied.
            EXPECT_EQ(pages, 0);
            EXPECT_EQ(int(st.st_mode & 07777), c.existing);
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("the user's own"));
            continue;
        }
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(int(st.st_mode & 07777), c.written) << std::oct << (st.st_mode & 07777);
    }
}

TEST(Fonts, WindowsNamesMapToTheInstalledCjkFonts)
{
    EXPECT_EQ(mapFontFamily(QStringLiteral("宋体")), QStringLiteral("AR PL UMing CN"));
    // The leading blank must not prevent the match. A name that is not known, as in the last
    // mapping, falls back to a font that has Chinese glyphs.
    EXPECT_EQ(mapFontFamily(QStringLiteral(" 楷体_GB2312")), QStringLiteral("AR PL UKai CN"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("隶书")), QStringLiteral("AR PL UKai CN"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("黑体")), QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("NoSuchFont")), QStringLiteral("WenQuanYi Zen Hei"));
    // A point is 20 twips, so 12 points become a pixel size of 240: one font pixel stands for one
    // twip of the layout.
    EXPECT_EQ(twipsFont(QStringLiteral("宋体"), 12, true).pixelSize(), 240);
}

namespace
{
// A report whose printed columns are `widths` twips wide, one row of `cells`.
GridReportInput wideInput(const std::vector<double> &widths, const QStringList &cells)
{
    GridReportInput in = testlayout::input(0);
    // This first column is not printed, so its 400 twips do not count towards the print width. It
    // still takes the first place in the row, which is why the row starts with "1" and the columns
    // for `widths` start at index 1.
    in.table.columns = {{QStringLiteral("hh"), QString(), HAlign::Center, false, 400}};
    QStringList row{QStringLiteral("1")};
    for (size_t i = 0; i < widths.size(); ++i) {
        in.table.columns.push_back({QStringLiteral("c%1").arg(i), QStringLiteral("列%1").arg(i), HAlign::Left, true,
                                    widths[i]});
        // value() gives an empty string when there are fewer cells than widths, so the row always
        // has one entry per column.
        row << cells.value(qsizetype(i));
    }
    in.table.rows = {row};
    in.printColumns = testlayout::printColumns(in.table);
    return in;
}
} // namespace

// Every printed cell keeps its text a margin inside its column, as the
// screen grid does: a right-aligned figure ran into the left-aligned text
// of the next column ("8,235.00采购入库现款结算"), a right-aligned date into
// the employee's name. The generic report's captions and lines, wrapped or
// not, and a band report's own fields; a figure that fits inside the
// margins still prints whole.
TEST(PdfOutput, EveryPrintedCellKeepsAMarginInsideItsColumn)
{
    // Figures and dates are set right-aligned, each followed by a left-aligned text, so that
    // neighbouring texts meet at the column border where a missing margin would show.
    const QString figure = QStringLiteral("18,235.00"), date = QStringLiteral("2009/3/5");
    const QString kind = QStringLiteral("采购入库现款结算"), name = QStringLiteral("张三");
    FontSpec font{QStringLiteral("宋体"), 9, false};
    // Room for the text in the lines' font and its two margins, and a little more.
    const auto room = [&font](const QString &text) {
        // The font is captured by reference, so it must be set before a width is asked for; grid()
        // and band() each do that first.
        return twipsTextWidth(text, font.name, font.size, font.bold) + 2 * kCellMargin + 10;
    };
    const auto grid = [&](bool wraps) {
        // The column widths have to be measured in the font the lines will really be printed in,
        // so it is taken from the layout before wideInput() is called.
        for (const LayoutRow &row : testlayout::input(0).layout)
            if (row.obj == QStringLiteral("Detail_Grid"))
                font = {row.Font_Name, row.Font_Size, row.Font_Bold};
        GridReportInput in = wideInput({room(figure), room(kind), room(date), room(name)}, {figure, kind, date, name});
        // Index 1 is the figure and 3 the date, as index 0 is the unprinted column.
        in.table.columns[1].align = HAlign::Right;
        in.table.columns[3].align = HAlign::Right;
        for (LayoutRow &row : in.layout)
            if (row.obj == QStringLiteral("Detail_Grid"))
                row.Font_WordWrap = wraps ? QStringLiteral("True") : QStringLiteral("False");
        GridReportBuilder b;
        return b.build(in);
    };
    const auto band = [&] {
        font = {QStringLiteral("宋体"), 9, false};
        BandReport r;
        r.detail.height = 300;
        double left = 0;
        for (const auto &[key, align, text] : {std::tuple{"a", HAlign::Right, figure}, std::tuple{"b", HAlign::Left, kind},
                                               std::tuple{"c", HAlign::Right, date}, std::tuple{"d", HAlign::Left, name}}) {
            Element e;
            e.kind = ElementKind::Field;
            e.name = e.dataField = QString::fromLatin1(key);
            e.left = left;
            e.width = room(text);
            e.height = 300;
            e.font = font;
            e.align = align;
            // The fields stand edge to edge, so only the margins inside them keep the texts apart.
            left += e.width;
            r.detail.elements.push_back(e);
            r.addField(e.name);
        }
        // The values follow the order in which addField() named the fields.
        r.records = {{figure, kind, date, name}};
        return r;
    };
    const struct {
        const char *layout;
        BandReport report;
        // Four captions and four values make 8 for the generic report; the band report has no
        // captions. The minimum matters because a check that looked at no cells would find no
        // faults either.
        int cells; // at least
    } cases[] = {
        {"the generic report", grid(false), 8},
        {"the generic report, its lines wrapping", grid(true), 8},
        {"a band report's fields", band(), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        const Pagination p = paginate(c.report, PageArea{20000, 20000});
        int cells = 0;
        const QStringList faults = printedcells::cellsNearTheirEdges(c.report, p, kCellMargin, &cells);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(cells, c.cells);
        PagePainter pages(c.report, p);
        QStringList drawn;
        for (const Drawn &d : pages.layOut(0))
            drawn << d.text;
        // Finding the full text among the drawn items shows that the margins did not cost a
        // fitting value any of its characters.
        for (const QString &whole : {figure, kind, date, name})
            EXPECT_TRUE(drawn.contains(whole)) << whole.toStdString();
    }
}

TEST(PdfOutput, WideReportIsScaledToThePrintableWidth)
{
    // Eleven columns of 1500 twips: far wider than an A4 page's 8.3 inches.
    QStringList cells;
    for (int i = 0; i < 11; ++i)
        cells << QStringLiteral("第%1列").arg(i);
    GridReportBuilder b;
    const BandReport r = b.build(wideInput(std::vector<double>(11, 1500), cells));
    ASSERT_DOUBLE_EQ(r.printWidth, 16500);
    const QPageLayout layout = pageLayout(PageSetup{}, standardPapers());
    const Pagination p = paginate(r, pageArea(layout));
    // The page offers about 9026 twips for 16500, a scale near 0.547. The area is then given in
    // the report's own units, so its width becomes 16500 again.
    EXPECT_NEAR(p.scale, pageArea(layout).width / 16500, 1e-9);
    EXPECT_NEAR(p.area.width, 16500, 1e-6);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.pdf"));
    ASSERT_EQ(writePdf(r, layout, path), 1);
    const double right = layout.paintRect(QPageLayout::Point).right();
    const double left = layout.paintRect(QPageLayout::Point).left();
    QStringList seen;
    // Stays at -1 if the title is not found as one word, and then the check of the centre at the
    // end fails too.
    double titleMid = -1;
    for (const auto &w : pdfprobe::words(path)) {
        seen << w.text;
        // One point of tolerance past the right margin.
        EXPECT_LE(w.xMax, right + 1) << w.text.toStdString();
        if (w.text == QStringLiteral("商品销售明细"))
            titleMid = (w.xMin + w.xMax) / 2;
    }
    for (const QString &c : cells)
        EXPECT_TRUE(seen.contains(c)) << c.toStdString();
    EXPECT_NEAR(titleMid, (left + right) / 2, 15); // centred over the page's columns
}

TEST(PdfOutput, NarrowReportIsNotEnlarged)
{
    GridReportBuilder b;
    const BandReport r = b.build(testlayout::input(3));
    // The scale only ever shrinks a report to fit; one narrower than the page keeps its size of
    // 1.0.
    EXPECT_DOUBLE_EQ(paginate(r, pageArea(pageLayout(PageSetup{}, standardPapers()))).scale, 1.0);
}

TEST(PdfOutput, CellsKeepTheirTextInsideTheirColumn)
{
    GridReportBuilder b;
    // A bar code in a column too narrow for it, a name beside it.
    const BandReport r = b.build(wideInput({700, 1500}, {QStringLiteral("6901234567890"), QStringLiteral("五粮液")}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.pdf"));
    ASSERT_EQ(writePdf(r, pageLayout(PageSetup{}, standardPapers()), path), 1);
    const QString text = pdfprobe::squeezed(pdfprobe::rawText(path));
    // The file's text is examined, not its look: a mere clip would hide the end of the number but
    // leave all its digits in the text. So the cell's string itself must have been shortened,
    // keeping its start.
    EXPECT_FALSE(text.contains(QStringLiteral("6901234567890"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("6901"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("五粮液")));
}

TEST(PdfOutput, TextLayerReadsBackEveryIdeographInEveryFace)
{
    // Ideographs that the Noto CJK faces draw with the glyphs of Kangxi
    // radicals, which a PDF then names by the radical.
    const QString words = QStringLiteral("客户工音首一二八十人青食手金行里厂欠页");
    for (const char *face : {"宋体", "楷体_GB2312", "黑体", "隶书"}) {
        // One wide column, so that the words are not cut and a mismatch comes from the characters
        // themselves.
        GridReportInput in = wideInput({6000}, {words});
        for (auto &row : in.layout)
            row.Font_Name = QString::fromUtf8(face);
        GridReportBuilder b;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cjk.pdf"));
        ASSERT_EQ(writePdf(b.build(in), pageLayout(PageSetup{}, standardPapers()), path), 1);
        const QString text = pdfprobe::squeezed(pdfprobe::rawText(path));
        EXPECT_TRUE(text.contains(words)) << face << ": " << text.toStdString();
    }
}

TEST(PdfOutput, OnlyTheAskedPagesArePainted)
{
    GridReportBuilder b;
    const BandReport r = b.build(testlayout::input(200));
    const QPageLayout layout = pageLayout(PageSetup{}, standardPapers());
    const int total = paginate(r, pageArea(layout)).pageCount();
    // With at least four pages, the third is not the last, so the record after it exists and its
    // absence below means something.
    ASSERT_GE(total, 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("range.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageLayout(layout);
        // Page numbers count from 1 here, so pages 2 and 3 are the entries 1 and 2 of p.pages.
        // Starting past the last page paints nothing and must add no page to the file.
        EXPECT_EQ(paintAll(writer, r, 2, 3), 2);
        EXPECT_EQ(paintAll(writer, r, total + 1, 0), 0);
    }
    const QStringList pages = pdfprobe::pages(path);
    ASSERT_EQ(pages.size(), 2);
    const Pagination p = paginate(r, pageArea(layout));
    const QString first = pdfprobe::squeezed(pages[0]), second = pdfprobe::squeezed(pages[1]);
    // Item names count from 1 and records from 0. The page's first item is therefore number first
    // + 1, and number first is the last item of the page before.
    EXPECT_TRUE(first.contains(QStringLiteral("商品%1").arg(p.pages[1].first + 1)));
    EXPECT_FALSE(first.contains(QStringLiteral("商品%1").arg(p.pages[1].first)));
    // The exclusive end equals the number of the last item on the page, so end + 1 is the first
    // item of the next one.
    EXPECT_TRUE(second.contains(QStringLiteral("商品%1").arg(p.pages[2].second)));
    EXPECT_FALSE(second.contains(QStringLiteral("商品%1").arg(p.pages[2].second + 1)));
}

TEST(PdfOutput, ACellWellInsideItsBoxIsDrawnWithoutAClipAndLooksTheSame)
{
    GridReportBuilder b;
    // A bar code cut to a narrow column, a name well inside its own.
    const BandReport r = b.build(wideInput({700, 1500}, {QStringLiteral("6901234567890"), QStringLiteral("五粮液")}));
    const QPageLayout layout = pageLayout(PageSetup{}, standardPapers());
    const Pagination p = paginate(r, pageArea(layout));
    PagePainter pages(r, p);
    // Kept in a variable because name and code point into it, and because the comparison painting
    // further down draws the same items again.
    const std::vector<Drawn> drawn = pages.layOut(0);
    const Drawn *name = nullptr, *code = nullptr;
    for (const Drawn &d : drawn) {
        if (d.text == QStringLiteral("五粮液"))
            name = &d;
        // Matched by its beginning, since the full number is no longer there.
        if (d.text.startsWith(QStringLiteral("6901")))
            code = &d;
    }
    ASSERT_TRUE(name && code);
    EXPECT_FALSE(name->clipped);
    EXPECT_NE(code->text, QStringLiteral("6901234567890")); // cut to what fits
    // Wrapped text may run below its box: those cells keep their clip.
    GridReportInput wrapped = wideInput({700, 1500}, {QStringLiteral("6901234567890"), QStringLiteral("五粮液")});
    for (LayoutRow &row : wrapped.layout)
        if (row.obj == QStringLiteral("Detail_Grid"))
            row.Font_WordWrap = QStringLiteral("True");
    const BandReport wraps = b.build(wrapped);
    const Pagination wrapPages = paginate(wraps, pageArea(layout));
    PagePainter wrapPainter(wraps, wrapPages);
    int clipped = 0;
    for (const Drawn &d : wrapPainter.layOut(0))
        clipped += d.clipped ? 1 : 0;
    // One row of two cells, and both keep the clip.
    EXPECT_EQ(clipped, 2);

    // Drawn as before, every cell inside a clip of its box and 2000 twips
    // above and below: the same pixels.
    const QSize size = layout.paintRectPixels(300).size();
    QImage ours(size, QImage::Format_RGB32), before(size, QImage::Format_RGB32);
    // A new QImage has undefined content, so both need the same background before they can be
    // compared.
    ours.fill(Qt::white);
    before.fill(Qt::white);
    {
        QPainter painter(&ours);
        pages.paint(painter, 300, 0);
    }
    {
        QPainter painter(&before);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.scale(pages.scaleFor(300), pages.scaleFor(300));
        for (const Drawn &d : drawn) {
            if (d.isLine) {
                painter.setPen(d.pen);
                painter.drawLine(d.line);
                continue;
            }
            painter.setPen(Qt::black);
            painter.setFont(d.font);
            // The saved state is restored after each text, so that one cell's clip does not cut
            // the next.
            painter.save();
            // For a box 300 high the clip starts 2300 above its top and is 4900 high, ending 2300
            // below its bottom. Sideways it is exactly the box.
            if (!(d.flags & Qt::TextDontClip)) // a cell
                painter.setClipRect(QRectF(d.box.left(), d.box.top() - d.box.height() - 2000, d.box.width(),
                                           d.box.height() * 3 + 4000));
            painter.drawText(d.box, d.flags, d.text);
            painter.restore();
        }
    }
    EXPECT_TRUE(ours == before);
}

TEST(PdfOutput, CellsAreNotEachWrittenInsideAClip)
{
    // Every cell of a plain report stands well inside its column: a page of
    // sixty lines draws no clip at all.
    GridReportBuilder b;
    const BandReport r = b.build(testlayout::input(60));
    const Pagination p = paginate(r, pageArea(pageLayout(PageSetup{}, standardPapers())));
    PagePainter pages(r, p);
    int cells = 0;
    for (const Drawn &d : pages.layOut(0)) {
        EXPECT_FALSE(d.clipped) << d.text.toStdString();
        // Counts the items that are cells: lines and texts flagged TextDontClip add 0. The total
        // checked at the end shows that the page was really full and the loop did not pass over
        // nothing.
        cells += d.isLine || (d.flags & Qt::TextDontClip) ? 0 : 1;
    }
    EXPECT_GT(cells, 60);
}

TEST(PdfOutput, ATextAsWideAsItsCellIsKeptWholeAndCutInANarrowerOne)
{
    // Texts are measured from their characters; at a cell's width (its
    // column less the two margins) they are measured whole, as they are drawn.
    const QString text = QStringLiteral("1,234,567.89 五粮液");
    // The exact limit: the text's advance in the cell's own font plus the margin on either side.
    const double width =
        QFontMetricsF(twipsFont(QStringLiteral("宋体"), 9, false)).horizontalAdvance(text) + 2 * kCellMargin;
    struct Case {
        double cell;
        bool whole;
    };
    // Half a twip too little is still accepted, 0.6 is not. The wide case shows that spare room
    // changes nothing.
    for (const Case &c : {Case{width - 0.5, true}, Case{width - 0.6, false}, Case{width + 40, true}}) {
        BandReport r;
        r.detail.height = 300;
        Element e;
        e.kind = ElementKind::Field;
        e.name = e.dataField = QStringLiteral("a");
        e.width = c.cell;
        e.height = 300;
        e.font = {QStringLiteral("宋体"), 9, false};
        e.align = HAlign::Right;
        r.detail.elements = {e};
        r.addField(QStringLiteral("a"));
        r.records = {{text}};
        const Pagination laidOut = paginate(r, PageArea{20000, 20000});
        PagePainter pages(r, laidOut);
        const std::vector<Drawn> drawn = pages.layOut(0);
        // The report has a single field and no other elements, so exactly one item is expected,
        // and drawn[0] is it.
        ASSERT_EQ(drawn.size(), 1u);
        if (c.whole)
            EXPECT_EQ(drawn[0].text, text) << c.cell;
        else
            EXPECT_EQ(drawn[0].text, text.right(text.size() - 1)) << c.cell;
    }
}
