/*
 * Checks the glmk functions that size a FlexGrid, lay out its columns from GridSet rows, number
 * its rows and flag columns for merging. A layout test writes rows with addRow, sizes the grid
 * with InitGrid, then calls apply() and reads the grid back. InitGrid has to come first with
 * enough columns, because a row placed outside the grid makes ApplyGridSet fail.
 */
#include "shared/grid/GridLayout.h"
#include "GridSetRows.h"
#include "platform/grid/FlexGrid.h"

using gridtest::addRow;

class GridLayoutTest : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
    }
    // The grid name is passed in lower case while addRow stores "VSFlexGrid1", so a layout applied
    // through here also relies on names matching whatever their case.
    bool apply(const char *form = gridtest::kForm)
    {
        return glmk::ApplyGridSet(QString::fromLatin1(form), &grid, QStringLiteral("vsflexgrid1"));
    }
    ui::FlexGrid grid;
};

TEST_F(GridLayoutTest, InitGridGivesHeaderRowReadOnlyAndHeaderSorting)
{
    glmk::InitGrid(&grid, 1, 5);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.cols(), 5);
    EXPECT_FALSE(grid.isEditable());
    EXPECT_TRUE(grid.sortOnHeaderClick());
}

TEST_F(GridLayoutTest, ApplyLaysOutCaptionsKeysWidthsAlignmentAndPrintFlags)
{
    // Written out of position order, so the checks show that Cols places a column and not the
    // order of insertion.
    addRow({2, "名称", "spmc", 2000, 1});
    addRow({0, "行号", "hh", 500, 0});
    addRow({1, "编号", "spbh", 1500, 2, 1, 1, 0});
    addRow({3, "单价", "dj", 1200, 0});
    addRow({3, "单价", "dj", 1200, 0}, "frmOther");
    glmk::InitGrid(&grid, 1, 4);
    ASSERT_TRUE(apply());
    const char *captions[] = {"行号", "编号", "名称", "单价"};
    const char *keys[] = {"hh", "spbh", "spmc", "dj"};
    const int widths[] = {500, 1500, 2000, 1200};
    // Alignment codes in column order: 0 is centre, 2 right, 1 left, 0 centre. Header cells are
    // centred whichever code the column has.
    const ui::Align aligns[] = {ui::Align::Center, ui::Align::Right, ui::Align::Left, ui::Align::Center};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid.textMatrix(0, c), QString::fromUtf8(captions[c])) << c;
        EXPECT_EQ(grid.colKey(c), QString::fromLatin1(keys[c])) << c;
        EXPECT_EQ(grid.colWidth(c), widths[c]) << c;
        EXPECT_EQ(grid.colAlignment(c), aligns[c]) << c;
        EXPECT_EQ(grid.fixedAlignment(c), ui::Align::Center) << c;
    }
    EXPECT_EQ(grid.cellData(0, 1).toString(), QStringLiteral("0")); // PrintSign 0
    EXPECT_EQ(grid.cellData(0, 2).toString(), QStringLiteral("1"));
    EXPECT_EQ(grid.colIndex(QStringLiteral("DJ")), 3);
}

TEST_F(GridLayoutTest, VisibilityTable)
{
    // A column shows only when both flags are non-zero; -1 counts as set, so {-1, 1} shows.
    struct Case {
        int visible, vis;
        bool shown;
    } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}, {-1, 1, true}};
    int c = 1;
    for (const Case &k : cases) {
        // The temporary string behind qPrintable lives until the end of this full expression, long
        // enough for addRow to read the key.
        addRow({c, "列", qPrintable(QStringLiteral("k%1").arg(c)), 900, 1, k.visible, k.vis});
        ++c;
    }
    glmk::InitGrid(&grid, 1, c);
    for (int i = 1; i < c; ++i)
        grid.setCellData(0, i, QStringLiteral("old"));
    ASSERT_TRUE(apply());
    for (int i = 1; i < c; ++i) {
        const Case &k = cases[i - 1];
        EXPECT_EQ(grid.colShown(i), k.shown) << i;
        EXPECT_EQ(grid.colHidden(i), !k.shown) << i;
        EXPECT_EQ(grid.colWidth(i), k.shown ? 900 : 0) << i;
        // A hidden column's header data is left as it was.
        EXPECT_EQ(grid.cellData(0, i).toString(), k.shown ? QStringLiteral("1") : QStringLiteral("old")) << i;
    }
}

TEST_F(GridLayoutTest, OtherAlignmentLeavesTheColumnAsItWas)
{
    // 3 is none of the codes 0, 1 and 2, so column 1 keeps the Right set below, while code 2 turns
    // column 2 from Left to Right.
    addRow({1, "甲", "a", 900, 3});
    addRow({2, "乙", "b", 900, 2});
    glmk::InitGrid(&grid, 1, 3);
    grid.setColAlignment(1, ui::Align::Right);
    grid.setColAlignment(2, ui::Align::Left);
    ASSERT_TRUE(apply());
    EXPECT_EQ(grid.colAlignment(1), ui::Align::Right);
    EXPECT_EQ(grid.colAlignment(2), ui::Align::Right);
}

TEST_F(GridLayoutTest, UnnamedColumnsKeepTheirSettingsAndBadRowsStopTheLayout)
{
    addRow({1, "甲", "a"});
    addRow({5, "越界", "x"});
    glmk::InitGrid(&grid, 1, 4);
    grid.setTextMatrix(0, 3, QStringLiteral("原样"));
    EXPECT_FALSE(apply());                                  // Cols 5 is outside the grid
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("甲")); // applied before it
    EXPECT_EQ(grid.textMatrix(0, 3), QStringLiteral("原样"));

    ui::FlexGrid other;
    glmk::InitGrid(&other, 1, 3);
    EXPECT_TRUE(glmk::ApplyGridSet(QStringLiteral("frmNoRows"), &other, QStringLiteral("VSFlexGrid1")));
    EXPECT_EQ(other.textMatrix(0, 1), QString());
}

TEST_F(GridLayoutTest, NumberGridRowsRunsOneTwoThreeAfterSorting)
{
    glmk::InitGrid(&grid, 1, 2);
    glmk::NumberGridRows(&grid); // header only: nothing written
    EXPECT_EQ(grid.textMatrix(0, 0), QString());
    grid.setRows(4);
    const char *values[] = {"30", "10", "20"};
    for (int r = 1; r < 4; ++r)
        grid.setTextMatrix(r, 1, QString::fromLatin1(values[r - 1]));
    // Numbers 1, 2, 3 now stand beside 30, 10, 20. Sorting carries them along with their rows, so
    // the 10 reaches the top still numbered 2.
    glmk::NumberGridRows(&grid);
    grid.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("2"));
    glmk::NumberGridRows(&grid);
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(grid.textMatrix(r, 0), QString::number(r));
}

TEST_F(GridLayoutTest, NumberGridRowsPastTheOldSixteenBitLimit)
{
    // The last row number, 40000, is beyond 32767, the largest value of a signed sixteen-bit
    // integer.
    glmk::InitGrid(&grid, 40001, 2);
    glmk::NumberGridRows(&grid);
    EXPECT_EQ(grid.textMatrix(40000, 0), QStringLiteral("40000"));
}

TEST_F(GridLayoutTest, MergeGridColumnFlagsEveryColumnWithTheCaption)
{
    // Columns 1 and 3 share a caption but not a key: naming the key dwmc below flags both. A key
    // that no column has still returns true and flags nothing.
    addRow({1, "客户", "dwmc"});
    addRow({2, "商品", "spmc"});
    addRow({3, "客户", "dwmc2"});
    glmk::InitGrid(&grid, 1, 4);
    ASSERT_TRUE(apply());
    EXPECT_TRUE(glmk::MergeGridColumn(QString::fromLatin1(gridtest::kForm), &grid, QStringLiteral("VSFlexGrid1"),
                                      QStringLiteral("nokey")));
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(grid.mergeCol(c));
    glmk::MergeGridColumn(QString::fromLatin1(gridtest::kForm), &grid, QStringLiteral("VSFlexGrid1"),
                          QStringLiteral("dwmc"));
    EXPECT_TRUE(grid.mergeCol(1));
    EXPECT_FALSE(grid.mergeCol(2));
    EXPECT_TRUE(grid.mergeCol(3));
}
