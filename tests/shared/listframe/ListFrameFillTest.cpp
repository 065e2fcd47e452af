// The list fill hands the grid its result: every reader (cells, sorting,
// export, print snapshot) sees the texts each column's format gives.

#include "support/TestEnv.h"

#include "platform/grid/FlexGrid.h"
#include "shared/Format.h"
#include "shared/grid/GridExport.h"
#include "shared/listframe/ListFrame.h"

namespace
{

// A concrete list with five grid columns whose keys, apart from hh, equal the field names the test
// queries return. Its overrides format two columns and leave the editor, delete and refresh hooks
// empty, so the tests drive fill() alone.
class LinesList : public listframe::ListFrame
{
public:
    LinesList() : ListFrame(listframe::ListFrameConfig{QStringLiteral("test_lines"), {}, {}, {}, {}, {}, 0, {}, {}, 5})
    {
        static const char *const keys[] = {"hh", "id", "spmc", "je", "tybz"};
        VSFlexGrid1->setCols(5);
        for (int c = 0; c < 5; ++c) {
            VSFlexGrid1->setColKey(c, QString::fromLatin1(keys[c]));
            VSFlexGrid1->setColWidth(c, 800);
        }
        // Hiding id takes it out of the snapshot and the export, while textMatrix and currentId
        // still reach it.
        VSFlexGrid1->setColHidden(1, true);
    }

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override
    {
        // The field helpers also settle what a NULL gives: the tests expect an empty text for je
        // and the second word, 否, for tybz.
        if (listframe::isOneOf(key, {"je"}))
            return listframe::fieldNumber(rs, key, &fmt::amount);
        if (listframe::isOneOf(key, {"tybz"}))
            return listframe::fieldFlag(rs, key, QStringLiteral("是"), QStringLiteral("否"));
        return ListFrame::cellFormat(key, rs);
    }
    void openEditor(listframe::EditorMode, qint64) override {}
    listframe::DeleteRules deleteRules() const override { return {}; }
    void refresh() override {}
};

// Row 8 has no name and no amount and row 9 no flag, so a NULL is met in each of the three
// formatted kinds of column.
const char *const kLines = "SELECT column1 AS id, column2 AS spmc, column3 AS je, column4 AS tybz FROM (VALUES "
                           "(7, '乙', 12.5, 1), (8, NULL, NULL, 0), (9, '甲', 3, NULL))";

// Starts at row 1 because row 0 holds the headings; an empty list therefore gives an empty result.
QStringList column(const ui::FlexGrid *g, int c)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, c);
    return out;
}

} // namespace

class ListFrameFillTest : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
    }
};

TEST_F(ListFrameFillTest, CellsSortingExportAndSnapshotSeeEachColumnsFormat)
{
    LinesList list;
    list.fill(QString::fromUtf8(kLines));
    ui::FlexGrid *g = list.VSFlexGrid1;
    ASSERT_EQ(g->rows(), 4);
    const QStringList amounts{fmt::amount(12.5), "", fmt::amount(3)};
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(g, 1), QStringList({"7", "8", "9"}));
    EXPECT_EQ(column(g, 2), QStringList({"乙", "", "甲"}));
    EXPECT_EQ(column(g, 3), amounts);
    EXPECT_EQ(column(g, 4), QStringList({"是", "否", "否"}));
    qint64 id = 0;
    // A fill leaves the first data row current, so the id read back is 7.
    ASSERT_TRUE(list.currentId(&id));
    EXPECT_EQ(id, 7);

    const ui::GridSnapshot s = g->snapshot(); // what printing reads: the shown columns
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0], QStringList({"1", "乙", amounts[0], "是"}));
    const QList<QStringList> exported = glmk::ExportedRows(*g);
    // The export counts the heading row: four entries, with the third record at index 3. The
    // snapshot above holds records only, so its first is at index 0.
    ASSERT_EQ(exported.size(), 4);
    EXPECT_EQ(exported[3], QStringList({"3", "甲", amounts[2], "否"}));

    // Sorted by value, the ids travel with their rows.
    g->sort(3, Qt::DescendingOrder);
    // By value 12.5 comes before 3 and the NULL goes last, giving 7, 9, 8. Compared as texts, "3"
    // would rank above "12" and put id 9 first.
    EXPECT_EQ(column(g, 1), QStringList({"7", "9", "8"}));
}

TEST_F(ListFrameFillTest, ARefillReplacesTheRowsAndAnEmptyResultLeavesNone)
{
    LinesList list;
    list.fill(QString::fromUtf8(kLines));
    list.fill(QStringLiteral("SELECT 5 AS id, ? AS spmc, 1 AS je, 1 AS tybz"), {QStringLiteral("丙")});
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(list.VSFlexGrid1->textMatrix(1, 2), QStringLiteral("丙"));
    // The condition is false for the only row, so just the heading row is left.
    list.fill(QStringLiteral("SELECT 1 AS id WHERE 0"));
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
}
