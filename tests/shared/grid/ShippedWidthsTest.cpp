// The shipped column layouts hold their usual content whole in the font the
// grid draws with: a document number, a date, an amount and a quantity up to
// 9,999,999.99 and an operator's name. A layout a user stored keeps its widths.

#include "GridSetRows.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shared/grid/frmGridSet.h"
#include "support/UsualTexts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace
{

// Room a cell's text needs: the text and the delegate's margins (3 pixels a
// side) and the grid line, with a pixel to spare.
int needed(const QFontMetrics &fm, const QString &text)
{
    return fm.horizontalAdvance(text) + 8;
}

} // namespace

class ShippedWidths : public testenv::DataFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
    }
    // The test's own font (the platform's default) and the program's.
    static QFont font(int which) { return which == 0 ? QFont() : QFont(QStringLiteral("Noto Sans CJK SC"), 10); }
};

TEST_P(ShippedWidths, EveryShippedLayoutHoldsDocumentNumbersDatesAmountsQuantitiesAndNames)
{
    glmk::SqlResult layouts = glmk::ExecSql(
        QStringLiteral("SELECT FormName, GridName, MAX(Cols) AS n FROM GridSet GROUP BY FormName, GridName"));
    ASSERT_TRUE(layouts.ok());
    int checked = 0, grids = 0;
    for (layouts->moveFirst(); !layouts->eof(); layouts->moveNext()) {
        const QString form = layouts->text(QStringLiteral("FormName"));
        const QString gridName = layouts->text(QStringLiteral("GridName"));
        ui::FlexGrid grid;
        grid.setFont(font(GetParam()));
        glmk::InitGrid(&grid, 1, int(layouts->integer(QStringLiteral("n"))) + 1);
        ASSERT_TRUE(glmk::ApplyGridSet(form, &grid, gridName)) << form.toStdString();
        ++grids;
        const QFontMetrics fm(grid.view()->font());
        for (int c = 1; c < grid.cols(); ++c) {
            const QString text = testenv::usualGridText(grid.colKey(c));
            if (text.isEmpty() || !grid.colShown(c))
                continue;
            const int width = grid.view()->horizontalHeader()->sectionSize(c - 1);
            EXPECT_GE(width, needed(fm, text)) << form.toStdString() << " " << grid.colKey(c).toStdString();
            // The caption stands whole too.
            EXPECT_GE(width, needed(fm, grid.textMatrix(0, c))) << form.toStdString() << " caption";
            ++checked;
        }
    }
    EXPECT_GT(grids, 100);
    EXPECT_GT(checked, 350);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedWidths, ::testing::Values(0, 1));

class StoredWidths : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        gridtest::addRow({0, "序号", "hh", 500, 0});
        gridtest::addRow({1, "单据号", "djh", 2000, 1});
        gridtest::addRow({2, "日期", "ywrq", 1100, 0});
        // Shipped as they stand: the current width is the shipped one.
        testenv::exec(QStringLiteral("UPDATE GridSet SET Width_Sys=ColWidth"));
        glmk::InitGrid(&grid, 1, 3);
    }
    int shown(const char *key)
    {
        glmk::ApplyGridSet(QString::fromLatin1(gridtest::kForm), &grid, QString::fromLatin1(gridtest::kGrid));
        return grid.view()->horizontalHeader()->sectionSize(grid.colIndex(QString::fromLatin1(key)) - 1);
    }
    // Opens 表格设置 for the test layout, lets `drive` act and saves.
    void store(const std::function<void(frmGridSet &)> &drive)
    {
        ui::testing::queueModal([&](QDialog *d) {
            auto *dlg = qobject_cast<frmGridSet *>(d);
            drive(*dlg);
            dlg->cmdqd->click();
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(
            glmk::ShowGridSet(nullptr, QString::fromLatin1(gridtest::kForm), QString::fromLatin1(gridtest::kGrid)));
    }
    QVariant stored(const char *key)
    {
        return testenv::scalar(QStringLiteral("SELECT ColWidth FROM GridSet WHERE FormName=? AND ColsSign=?"),
                               {QString::fromLatin1(gridtest::kForm), QString::fromLatin1(key)});
    }
    ui::FlexGrid grid;
};

TEST_F(StoredWidths, AWidthStoredInTheSettingsIsDrawnAsStoredAndTheShippedOnesFollowTheFont)
{
    const int shipped = shown("djh");
    EXPECT_EQ(shipped, ui::columnTwipsToPixels(2000, grid.widthScale()));
    store([&](frmGridSet &dlg) {
        // Listed as wide as they show.
        EXPECT_EQ(dlg.VSFlexGrid1->textMatrix(1, 3).toInt(), ui::pixelsToTwips(shipped));
        dlg.VSFlexGrid1->setTextMatrix(1, 3, QStringLiteral("3000"));
    });
    EXPECT_EQ(stored("djh").toInt(), 3000);
    EXPECT_EQ(shown("djh"), 200);
    // The column left alone stays the shipped one.
    EXPECT_EQ(stored("ywrq").toInt(), 1100);
    EXPECT_EQ(shown("ywrq"), ui::columnTwipsToPixels(1100, grid.widthScale()));

    // Stored once, kept: the next save without a change writes the same.
    store([](frmGridSet &dlg) { EXPECT_EQ(dlg.VSFlexGrid1->textMatrix(1, 3), QStringLiteral("3000")); });
    EXPECT_EQ(stored("djh").toInt(), 3000);
    EXPECT_EQ(shown("djh"), 200);
}

TEST_F(StoredWidths, TheShippedNumberTypedAsAnOnScreenWidthStaysTheUsers)
{
    if (grid.widthScale() == 1.0)
        GTEST_SKIP() << "a font as wide as the original's";
    store([](frmGridSet &dlg) { dlg.VSFlexGrid1->setTextMatrix(1, 3, QStringLiteral("2000")); });
    EXPECT_NE(stored("djh").toInt(), 2000);
    EXPECT_EQ(shown("djh"), ui::twipsToPixels(2000));
    // Restoring the defaults makes it the shipped width again.
    store([](frmGridSet &dlg) { dlg.chkhfmr->click(); });
    EXPECT_EQ(stored("djh").toInt(), 2000);
    EXPECT_EQ(shown("djh"), ui::columnTwipsToPixels(2000, grid.widthScale()));
}
