/*
 * Checks the print layouts and grid column settings in the shipped database against the window
 * definitions in the program. The layout rows of each printing window must be complete, in order
 * and show only fields that the window fills. The column widths are then measured against sample
 * contents, on screen with pixel metrics and on paper by building the report and measuring its
 * detail cells. The tests loop over printWindows(), so a window added there needs its rows in
 * reportset and the fixed counts here raised.
 */
#include "platform/report/Fonts.h"
#include "platform/report/GridReport.h"
#include "shared/print/LayoutStore.h"
#include "shared/print/PrintTexts.h"
#include "support/TestEnv.h"
#include "support/UsualTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRegularExpression>
#include "shared/Glmk.h"
#include <gtest/gtest.h>

using namespace print;

namespace
{
// The order matters: the rows read for a window are compared with this list index by index.
const QStringList kElements = {
    "PageHeader_bt",     "PageHeader_field1", "PageHeader_field2",   "PageHeader_field3",   "PageHeader_field4",
    "PageHeader_field5", "PageHeader_field6", "PageHeader_Prtline1", "PageHeader_GridHade", "PageHeader_Prtline2",
    "Detail_Grid",       "Detail_GridLine",   "PageFooter_prtline1", "PageFooter_xiaoji",   "PageFooter_prtline2",
    "PageFooter_field1", "PageFooter_field2", "PageFooter_field3",   "PageFooter_field4"};

class ShippedLayout : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
    }
};

TEST_F(ShippedLayout, EveryPrintingWindowHasItsNineteenElementsInOrder)
{
    // Fixed on purpose, together with the totals below: adding or dropping a printing window means
    // changing 98 in each place.
    ASSERT_EQ(printWindows().size(), 98u);
    for (const PrintWindow &w : printWindows()) {
        LayoutRead read = readLayout(w.name);
        // The status and the size stop the test on failure, because the loop below indexes 19 rows
        // without further checks.
        ASSERT_EQ(read.status, LayoutRead::Ok) << w.name.toStdString();
        ASSERT_EQ(read.rows.size(), 19u) << w.name.toStdString();
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(read.rows[size_t(i)].obj, kElements[i]) << w.name.toStdString();
        // Row 0 is PageHeader_bt, whose stored text is the printed title.
        EXPECT_EQ(read.rows[0].obj_Name, w.title);
    }
    // Nothing else is shipped.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM reportset")).toInt(), 98 * 19);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(DISTINCT frmName) FROM reportset")).toInt(), 98);
}

TEST_F(ShippedLayout, OnlyTheTextsAWindowFillsAreShown)
{
    // Matches a text that is exactly 字段 and one digit, such as 字段1, which marks a field the window
    // does not fill.
    static const QRegularExpression placeholder(QStringLiteral("^字段\\d$"));
    for (const PrintWindow &w : printWindows()) {
        for (const report::LayoutRow &r : readLayout(w.name).rows) {
            if (!r.obj.startsWith(QLatin1String("PageHeader_field")) && r.obj != QLatin1String("PageFooter_field2") &&
                r.obj != QLatin1String("PageFooter_field3"))
                continue;
            // A hidden row may keep its placeholder, since it is not printed.
            if (!r.visble)
                continue;
            // An element without a template gives an empty string here and so fails as well when
            // its row is visible.
            const QString tpl = w.templates.value(r.obj);
            EXPECT_FALSE(tpl.isEmpty() || placeholder.match(tpl).hasMatch())
                << w.name.toStdString() << " shows " << r.obj.toStdString();
        }
    }
}

TEST_F(ShippedLayout, ThePageSetupRowsAreThere)
{
    EXPECT_TRUE(readPageSetup(QStringLiteral("rpt_jbxx")).has_value());
    EXPECT_TRUE(readPageSetup(QStringLiteral("rpt_spczd")).has_value());
}

TEST_F(ShippedLayout, ColumnsOfCodesPhonesAndInitialsFitTheirUsualContent)
{
    // What such columns usually hold, in the program's screen font, with the
    // grid's cell padding.
    const QFontMetrics fm(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    const std::pair<const char *, const char *> usual[] = {
        {"tm", "6901234567890"},   {"dh", "0571-88886666"},         {"cz", "0571-88886666"},
        {"lxrsj", "13912345678"},  {"pysz", "QDPJCSPJZX"},          {"spbh", "PJ000001"},
        {"dwbh", "GY000001"},      {"yhzh", "6222020200112233445"}, {"sh", "91330100MA2AXXXX8K"}};
    int checked = 0;
    for (const auto &[key, sample] : usual) {
        // Finds the columns of this key in any window. Those of width 0 take no room on screen and
        // are left out.
        auto r = glmk::ExecSql(
            QStringLiteral("SELECT FormName, ColWidth FROM GridSet WHERE ColsSign=? AND ColWidth>0"), {QString::fromLatin1(key)});
        ASSERT_TRUE(r.ok());
        for (r->moveFirst(); !r->eof(); r->moveNext()) {
            // Fifteen stored units make one pixel, so a width of 1500 gives 100. The cast drops
            // any fraction, which errs on the strict side.
            const int pixels = int(r->number(QStringLiteral("ColWidth"))) / 15;
            EXPECT_GE(pixels, fm.horizontalAdvance(QString::fromLatin1(sample)) + 8)
                << r->text(QStringLiteral("FormName")).toStdString() << " " << key;
            ++checked;
        }
    }
    // Without this, a query that found no rows would let the test pass with nothing measured.
    EXPECT_GT(checked, 10);
}

// Printed as the report prints a grid laid out from its shipped rows, every
// column that shows a document number, a date, an amount or a name holds it whole in
// the printed cells' font, with a little room to spare.
TEST_F(ShippedLayout, EveryPrintedColumnHoldsDocumentNumbersDatesAmountsAndNames)
{
    int checked = 0;
    for (const PrintWindow &w : printWindows()) {
        glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT Cols, ColsSign, ColName, PrintSign FROM GridSet WHERE "
                                                         "FormName=? AND GridName='VSFlexGrid1' ORDER BY Cols, id"),
                                          {w.name});
        ASSERT_TRUE(r.ok());
        // No data rows are supplied: the widths of the detail cells are all that is examined.
        report::GridReportInput in;
        in.layout = readLayout(w.name).rows;
        for (r->moveFirst(); !r->eof(); r->moveNext()) {
            report::TableColumn c;
            c.key = r->text(QStringLiteral("ColsSign"));
            c.caption = r->text(QStringLiteral("ColName"));
            c.printed = r->number(QStringLiteral("PrintSign")) != 0;
            in.table.columns.push_back(c);
        }
        in.printColumns = readPrintColumns(w.name, QStringLiteral("VSFlexGrid1"));
        const report::BandReport rep = report::GridReportBuilder().build(in);
        // Pairs each field of the detail band with the next printed column, starting after column
        // 0. If only columns 1 and 3 are printed, the first field takes 1, the loop below skips 2
        // and the second field takes 3.
        size_t next = 1;
        for (const report::Element &e : rep.detail.elements) {
            if (e.kind != report::ElementKind::Field)
                continue;
            while (next < in.table.columns.size() && !in.table.columns[next].printed)
                ++next;
            // Fails the test if the band holds more fields than there are printed columns, before
            // the index runs past the end.
            ASSERT_LT(next, in.table.columns.size()) << w.name.toStdString();
            // The index advances even when the key has no sample text. Advancing after the check
            // below would leave later fields paired with the wrong column.
            const QString text = testenv::usualText(in.table.columns[next++].key);
            if (text.isEmpty())
                continue;
            // The font is built in the report's own units, so the measured text and the cell width
            // can be compared directly.
            const QFontMetricsF fm(report::twipsFont(e.font.name, e.font.size, e.font.bold));
            EXPECT_GE(e.width, fm.horizontalAdvance(text) + 60) << w.name.toStdString() << " " << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 150);
}

} // namespace
