#include "shared/print/LayoutStore.h"
#include "shared/print/PrintTexts.h"
#include "support/TestEnv.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>
#include "shared/Glmk.h"
#include <gtest/gtest.h>

using namespace print;

namespace
{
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
} // namespace

TEST_F(ShippedLayout, EveryPrintingWindowHasItsNineteenElementsInOrder)
{
    ASSERT_EQ(printWindows().size(), 98u);
    for (const PrintWindow &w : printWindows()) {
        LayoutRead read = readLayout(w.name);
        ASSERT_EQ(read.status, LayoutRead::Ok) << w.name.toStdString();
        ASSERT_EQ(read.rows.size(), 19u) << w.name.toStdString();
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(read.rows[size_t(i)].obj, kElements[i]) << w.name.toStdString();
        EXPECT_EQ(read.rows[0].obj_Name, w.title);
    }
    // Nothing else is shipped.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM reportset")).toInt(), 98 * 19);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(DISTINCT frmName) FROM reportset")).toInt(), 98);
}

TEST_F(ShippedLayout, OnlyTheTextsAWindowFillsAreShown)
{
    static const QRegularExpression placeholder(QStringLiteral("^字段\\d$"));
    for (const PrintWindow &w : printWindows()) {
        for (const report::LayoutRow &r : readLayout(w.name).rows) {
            if (!r.obj.startsWith(QLatin1String("PageHeader_field")) && r.obj != QLatin1String("PageFooter_field2") &&
                r.obj != QLatin1String("PageFooter_field3"))
                continue;
            if (!r.visble)
                continue;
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
        auto r = glmk::ExecSql(
            QStringLiteral("SELECT FormName, ColWidth FROM GridSet WHERE ColsSign=? AND ColWidth>0"), {QString::fromLatin1(key)});
        ASSERT_TRUE(r.ok());
        for (r->moveFirst(); !r->eof(); r->moveNext()) {
            const int pixels = int(r->number(QStringLiteral("ColWidth"))) / 15;
            EXPECT_GE(pixels, fm.horizontalAdvance(QString::fromLatin1(sample)) + 8)
                << r->text(QStringLiteral("FormName")).toStdString() << " " << key;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}
