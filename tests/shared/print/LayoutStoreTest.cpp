/*
 * Checks the stored side of printing: layout rows, their texts, page setup, print columns and
 * company lines. Most tests change the database through raw SQL or a store function and read the
 * result back through the matching reader, so both directions have to agree. The fixture supplies
 * the shipped rows that the expected values and row indexes rest on.
 */
#include "shared/print/LayoutStore.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/print/PrintFixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace print;
using printtest::kForm;

namespace
{
class LayoutStore : public printtest::Fixture
{
protected:
    // Reads the table directly and not through readLayout, so a check on storeTexts doesn't depend
    // on the reader being right.
    QString objName(const char *obj)
    {
        return testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName=? AND obj=?"),
                               {kForm, QString::fromLatin1(obj)})
            .toString();
    }
};

TEST_F(LayoutStore, UnknownWindowHasNoRows)
{
    // A form without rows has a status of its own, distinct from Unusable, which means rows exist
    // but can't be taken.
    EXPECT_EQ(readLayout(QStringLiteral("frmnothing")).status, LayoutRead::NoRows);
}

TEST_F(LayoutStore, TwentiethRowOrSixteenBitOverflowMakesTheLayoutUnusable)
{
    // One surplus row is enough to refuse the whole layout; deleting it makes the same rows
    // readable again.
    testenv::exec(QStringLiteral("INSERT INTO reportset (frmName, obj) VALUES (?, 'Extra')"), {kForm});
    EXPECT_EQ(readLayout(kForm).status, LayoutRead::Unusable);
    testenv::exec(QStringLiteral("DELETE FROM reportset WHERE obj='Extra'"));
    EXPECT_EQ(readLayout(kForm).status, LayoutRead::Ok);
    // A signed 16-bit number runs from -32768 to 32767. So 32768 is the first value too large, and
    // -32768 below is the last one still accepted.
    testenv::exec(QStringLiteral("UPDATE reportset SET x1=32768 WHERE frmName=? AND obj='Detail_Grid'"), {kForm});
    EXPECT_EQ(readLayout(kForm).status, LayoutRead::Unusable);
    testenv::exec(QStringLiteral("UPDATE reportset SET x1=-32768 WHERE frmName=? AND obj='Detail_Grid'"), {kForm});
    EXPECT_EQ(readLayout(kForm).status, LayoutRead::Ok);
}

TEST_F(LayoutStore, TextsAreStoredByTheirExactKeys)
{
    QHash<QString, QString> texts{{QStringLiteral("PageHeader_field6"), QStringLiteral("日期：2009年03月")},
                                  {QStringLiteral("pageheader_field1"), QStringLiteral("wrong case")}};
    // A key that matches no row is passed over and the call still succeeds: pageheader_field1
    // changes nothing and causes no failure.
    ASSERT_TRUE(storeTexts(kForm, texts));
    EXPECT_EQ(objName("PageHeader_bt"), QStringLiteral("采购入库单列表"));
    EXPECT_EQ(objName("PageHeader_field6"), QStringLiteral("日期：2009年03月"));
    EXPECT_EQ(objName("PageHeader_field1"), QStringLiteral("字段1")); // keys are compared exactly

    std::vector<report::LayoutRow> rows = readLayout(kForm).rows;
    applyTexts(rows, texts);
    EXPECT_EQ(rows[0].obj_Name, QStringLiteral("采购入库单列表"));
    EXPECT_EQ(rows[6].obj_Name, QStringLiteral("日期：2009年03月"));

    // A title goes in only where a window writes one.
    texts.insert(QStringLiteral("PageHeader_bt"), QStringLiteral("别的标题"));
    ASSERT_TRUE(storeTexts(kForm, texts));
    EXPECT_EQ(objName("PageHeader_bt"), QStringLiteral("别的标题"));
    // These rows were read before the new title was stored, so the title can only have reached
    // them through applyTexts, which works on the rows in memory.
    applyTexts(rows, texts);
    EXPECT_EQ(rows[0].obj_Name, QStringLiteral("别的标题"));
}

TEST_F(LayoutStore, ClosedYearStoresNothing)
{
    printtest::openClosedYear(folder());
    // In a closed year each of the three store functions reports false, while reading goes on
    // working and still gives the placeholder text.
    EXPECT_FALSE(storeTexts(kForm, {{QStringLiteral("PageHeader_field6"), QStringLiteral("x")}}));
    EXPECT_EQ(readLayout(kForm).rows[6].obj_Name, QStringLiteral("字段6"));
    EXPECT_FALSE(storePageSetup(QStringLiteral("rpt_jbxx"), report::PageSetup{}));
    QString error;
    EXPECT_FALSE(savePageSettings(kForm, printtest::kGrid, {}, std::nullopt, {}, &error));
}

TEST_F(LayoutStore, PageSetupIsReadAndStoredIntoAnExistingRowOnly)
{
    auto empty = readPageSetup(QStringLiteral("rpt_jbxx"));
    ASSERT_TRUE(empty);
    // The row exists but holds no settings, so the result is present and equal to a default
    // PageSetup.
    EXPECT_EQ(*empty, report::PageSetup{});

    report::PageSetup s;
    s.topMargin = 567;
    s.leftMargin = 720;
    s.bottomMargin = 567;
    s.rightMargin = 720;
    s.paperSize = 9;
    s.orientation = 2;
    ASSERT_TRUE(storePageSetup(QStringLiteral("rpt_jbxx"), s));
    EXPECT_EQ(*readPageSetup(QStringLiteral("rpt_jbxx")), s);
    // Storing updates and doesn't insert: a name without a row fails, and the table still counts
    // two rows.
    EXPECT_FALSE(storePageSetup(QStringLiteral("rpt_none"), s));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Report")).toInt(), 2);

    // A Null column keeps the default, the others apply.
    testenv::exec(QStringLiteral("UPDATE Report SET TopMargin=NULL WHERE frmName='rpt_jbxx'"));
    auto partly = readPageSetup(QStringLiteral("rpt_jbxx"));
    EXPECT_FALSE(partly->topMargin);
    EXPECT_EQ(partly->paperSize, 9);
}

TEST_F(LayoutStore, PrintColumnsComeInColumnOrder)
{
    // The grid name is passed in upper case and still finds its columns, so this lookup ignores
    // case, unlike the text keys.
    auto cols = readPrintColumns(kForm, printtest::kGrid.toUpper());
    ASSERT_EQ(cols.size(), 5u);
    EXPECT_DOUBLE_EQ(cols[3].width, 1800);
    EXPECT_EQ(cols[3].sign, true);
    EXPECT_EQ(cols[4].sign, false);
}

// A print width stored in the page settings prints as stored; a shipped
// one prints as wide as the font needs, and the settings list it so.
TEST_F(LayoutStore, AStoredPrintWidthPrintsAsStoredAndTheShippedOnesAsTheFontNeeds)
{
    // The settings list starts one column later than readPrintColumns: settings()[0] is djh, which
    // is cols[1] below, and settings()[2] is je, which is cols[3].
    auto settings = [] { return readPrintColumnSettings(kForm, printtest::kGrid, false, false); };
    const QString shippedOnPaper = settings()[0].width; // djh, shipped 2000
    EXPECT_GT(shippedOnPaper.toDouble(), 2000);
    std::vector<PrintColumnSetting> edit = settings();
    edit[1].width = QStringLiteral("3000");            // dwmc: the user's width
    edit[2].width = QStringLiteral("1800");            // je: the shipped number typed as printed
    // The whole list is handed over, yet only widths that differ from what was listed count as the
    // user's. The untouched djh stays unstored at 2000.
    ASSERT_TRUE(savePageSettings(kForm, printtest::kGrid, edit, std::nullopt, {}));

    auto cols = readPrintColumns(kForm, printtest::kGrid);
    EXPECT_FALSE(cols[1].stored);
    EXPECT_DOUBLE_EQ(cols[1].width, 2000);
    EXPECT_TRUE(cols[2].stored);
    EXPECT_DOUBLE_EQ(cols[2].width, 3000);
    EXPECT_TRUE(cols[3].stored);
    // je was listed at its wider, font-driven width, so typing 1800 is a change even though it
    // equals the shipped number. The tolerance of 1 allows for conversion between the typed and
    // the stored width.
    EXPECT_NEAR(cols[3].width, 1800, 1);
    const auto again = settings();
    EXPECT_EQ(again[0].width, shippedOnPaper);
    EXPECT_EQ(again[1].width, QStringLiteral("3000"));
}

TEST_F(LayoutStore, CompanyLinesOfTheSettingsRow)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET sfdy=1, dwmc='禾穗商行', bz='谢谢'"));
    auto c = readCompanyLines();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sfdy, 1);
    EXPECT_EQ(c->dwmc, QStringLiteral("禾穗商行"));
    testenv::exec(QStringLiteral("DELETE FROM xtglb"));
    // Without a settings row the result is empty, not a set of blank lines.
    EXPECT_FALSE(readCompanyLines());
}

} // namespace
