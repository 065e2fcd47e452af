/*
 * Drives the page setup dialog frmymsz against a test window whose layout and grid columns the
 * fixture puts into the database. Each test queues a callback that runs while the modal dialog is
 * open, edits or clicks there, then checks the rows of GridSet and reportset. The dialog reports
 * through bz: -1 after a successful save, 0 when nothing was saved. Most tests go through open(),
 * which makes a fresh dialog each time; the close box test keeps one dialog and shows it twice.
 */
#include "shared/print/frmymsz.h"
#include "platform/report/Fonts.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/print/PrintFixture.h"
#include "support/TestEnv.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cmath>
#include <gtest/gtest.h>

using namespace print;
using printtest::kForm;

namespace
{
// A shipped print width as the dialog lists it: as wide as the layout's
// 10-point 宋体 prints it.
QString onPaper(int width)
{
    // The scale depends on the font, so the expected text is calculated and not written as a
    // number. Rounding to a whole number matches the dialog, which lists widths without decimals.
    return QString::number(
        std::round(width * ui::columnScale(report::twipsFont(QStringLiteral("宋体"), 10, false), 1.0)));
}

class Ymsz : public printtest::Fixture
{
protected:
    // Shows the dialog and runs `act` while it is open; returns bz.
    int open(const std::function<void(frmymsz &)> &act, const QString &form = kForm)
    {
        // The form and grid names must be set before the dialog is shown, as they select the rows
        // it loads.
        frmymsz dlg;
        dlg.FormName = form;
        dlg.GridName = printtest::kGrid.toLower(); // found without regard to case
        // Queued before execModal, which does not return until the dialog has closed. Capturing
        // act by reference is fine because it runs within this call.
        ui::testing::queueModal([&](QDialog *d) {
            act(*qobject_cast<frmymsz *>(d));
            // The result code is of no interest to the tests; bz tells whether a save took place.
            return int(QDialog::Rejected);
        });
        ui::execModal(&dlg);
        return dlg.bz;
    }

    QVariant grid(const char *column, int cols)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text.
        // Callers pass literals. The form is fixed to kForm, so a test on another window has to
        // run its own query.
        return testenv::scalar(
            QStringLiteral("SELECT %1 FROM GridSet WHERE FormName=? AND Cols=?").arg(QLatin1String(column)),
            {kForm, cols});
    }
    QVariant element(const char *column, const char *obj)
    {
        return testenv::scalar(
            QStringLiteral("SELECT %1 FROM reportset WHERE frmName=? AND obj=?").arg(QLatin1String(column)),
            {kForm, QString::fromLatin1(obj)});
    }
};

TEST_F(Ymsz, LoadShowsPrintColumnsTitleAndSwitches)
{
    open([](frmymsz &d) {
        ui::FlexGrid *g = d.VSFlexGrid1;
        ASSERT_EQ(g->rows(), 5); // header and Cols 1..4, without the row numbers
        EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("列名"));
        EXPECT_EQ(g->textMatrix(0, 3), QStringLiteral("是否打印"));
        // Column 0 holds the Cols number of each row and is hidden by its zero width.
        EXPECT_EQ(g->colWidth(0), 0);
        EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("1"));
        EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("单据号"));
        // Row 3 is the amount column, stored 1800 wide and shown at its printed width.
        EXPECT_EQ(g->textMatrix(3, 2), onPaper(1800));
        EXPECT_TRUE(g->cellChecked(3, 3));
        EXPECT_FALSE(g->cellChecked(4, 3));
        EXPECT_TRUE(g->isColCheckBox(3));
        const QAbstractItemModel *m = g->view()->model();
        // Model columns start at grid column 1: captions cannot be edited here, widths can.
        EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
        EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

        // The title comes from the layout of the purchase receipt list that the fixture copied.
        EXPECT_EQ(d.txtbtnr->text(), QStringLiteral("采购入库单列表"));
        EXPECT_EQ(d.cmbztmc->currentText(), QStringLiteral("宋体"));
        EXPECT_EQ(d.cmbztmc->count(), 3);
        EXPECT_EQ(d.cmbztdx->currentText(), QStringLiteral("16"));
        EXPECT_EQ(d.cmbztdx->count(), 16);
        EXPECT_TRUE(d.chkct->isChecked());
        EXPECT_TRUE(d.chkzdr->isChecked());
        EXPECT_FALSE(d.chkjbr->isChecked());
        EXPECT_FALSE(d.chkdwqz->isChecked());
        EXPECT_TRUE(d.chkym->isChecked());
        EXPECT_TRUE(d.chkwgx->isChecked());
        EXPECT_TRUE(d.chkywx2->isChecked());
        // The box is hidden but still loaded, because OK writes its state back to the layout.
        EXPECT_FALSE(d.chkywx2->isVisible());
        EXPECT_FALSE(d.Check5->isChecked());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("页面设置"));
    });
}

TEST_F(Ymsz, OkSavesWidthsFlagsTitleAndSwitches)
{
    const int bz = open([](frmymsz &d) {
        ui::FlexGrid *g = d.VSFlexGrid1;
        // A text that is no number and an empty one are both stored as width 0, without stopping
        // the save.
        g->setTextMatrix(1, 2, QStringLiteral("abc"));
        g->setTextMatrix(2, 2, QString());
        // A typed width is stored as it stands: 2100 in the cell gives 2100 in PrintWidth, with no
        // scaling back.
        g->setTextMatrix(3, 2, QStringLiteral("2100"));
        g->setCellChecked(3, 3, false);
        g->setCellChecked(4, 3, true);
        // The blanks around the title are trimmed on saving.
        d.txtbtnr->setText(QStringLiteral("  本月采购 "));
        // The second font in the list, 隶书.
        d.cmbztmc->setCurrentIndex(1);
        d.cmbztdx->setCurrentText(QStringLiteral("20"));
        d.chkct->setChecked(false);
        d.chkjbr->setChecked(true);
        d.chkwgx->setChecked(false);
        d.Command1->click();
    });
    EXPECT_EQ(bz, -1);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 1).toDouble(), 0);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 3).toDouble(), 2100);
    EXPECT_EQ(grid("PrintSign", 3).toInt(), 0);
    EXPECT_EQ(grid("PrintSign", 4).toInt(), 1);
    EXPECT_EQ(element("obj_Name", "PageHeader_bt").toString(), QStringLiteral("本月采购"));
    EXPECT_EQ(element("Font_Name", "PageHeader_bt").toString(), QStringLiteral("隶书"));
    EXPECT_EQ(element("Font_Size", "PageHeader_bt").toInt(), 20);
    // Unchecking chkct clears the bold flag of the title.
    EXPECT_EQ(element("Font_Bold", "PageHeader_bt").toInt(), 0);
    EXPECT_EQ(element("visble", "PageFooter_field2").toInt(), 1);
    EXPECT_EQ(element("visble", "Detail_GridLine").toInt(), 0);
    EXPECT_EQ(element("visble", "PageFooter_prtline2").toInt(), 1); // written back as loaded
}

TEST_F(Ymsz, APrintWidthWithThousandsCommasOrSpelledAsNanIsReadAsTheGridSettingsReadIt)
{
    // "nan" failed the whole OK with the database's own words, "inf" printed
    // a column without end, and "2,100" printed one 0 wide.
    const int bz = open([](frmymsz &d) {
        ui::FlexGrid *g = d.VSFlexGrid1;
        g->setTextMatrix(1, 2, QStringLiteral("nan"));
        g->setTextMatrix(2, 2, QStringLiteral("inf"));
        // The comma counts as a thousands separator, so this is stored as 2100.
        g->setTextMatrix(3, 2, QStringLiteral("2,100"));
        d.Command1->click();
    });
    EXPECT_EQ(bz, -1) << ui::testing::lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 1).toDouble(), 0);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 3).toDouble(), 2100);
}

TEST_F(Ymsz, StoredFontOrSizeOutsideTheListsShowsNoChoiceAndStaysStored)
{
    // Neither the size nor the font is among the choices of the dialog, so both combo boxes start
    // with nothing selected. OK must then leave these two columns alone instead of writing an
    // empty choice.
    testenv::exec(QStringLiteral("UPDATE reportset SET Font_Size=15, Font_Name='Arial' WHERE frmName=? AND "
                                 "obj='PageHeader_bt'"),
                  {kForm});
    const int bz = open([](frmymsz &d) {
        EXPECT_EQ(d.cmbztdx->currentIndex(), -1);
        EXPECT_EQ(d.cmbztmc->currentIndex(), -1);
        d.Command1->click();
    });
    EXPECT_EQ(bz, -1);
    EXPECT_EQ(element("Font_Size", "PageHeader_bt").toInt(), 15);
    EXPECT_EQ(element("Font_Name", "PageHeader_bt").toString(), QStringLiteral("Arial"));
}

TEST_F(Ymsz, WindowWithoutLayoutRowsSavesItsPrintColumnsOnly)
{
    // Adds grid columns for this window but no rows in reportset, so there is no title, font or
    // switch to load.
    printtest::addGridLayout(QStringLiteral("frmtest_bare"));
    const int bz = open(
        [](frmymsz &d) {
            EXPECT_TRUE(d.txtbtnr->text().isEmpty());
            EXPECT_EQ(d.cmbztmc->currentIndex(), -1);
            EXPECT_EQ(d.cmbztdx->currentIndex(), -1);
            for (QCheckBox *c : {d.chkzdr, d.chkjbr, d.chkdwqz, d.chkym, d.chkwgx, d.chkywx2})
                EXPECT_FALSE(c->isChecked());
            d.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("3000"));
            d.Command1->click();
        },
        QStringLiteral("frmtest_bare"));
    EXPECT_EQ(bz, -1);
    EXPECT_DOUBLE_EQ(testenv::scalar(QStringLiteral("SELECT PrintWidth FROM GridSet WHERE FormName='frmtest_bare' AND "
                                                    "Cols=1"))
                         .toDouble(),
                     3000);
    // Saving must not create layout rows for a window that has none.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM reportset WHERE frmName='frmtest_bare'")).toInt(),
              0);
}

TEST_F(Ymsz, RestoreDefaultsShowsTheShippedColumnsAndOkStoresThem)
{
    // Together with the next statement this turns both flags round: Cols 0 ships unprinted and is
    // set to print, Cols 1 ships printed and is set not to. Restoring therefore has to change
    // both.
    testenv::exec(QStringLiteral("UPDATE GridSet SET PrintWidth=999, PrintSign=0 WHERE FormName=? AND Cols IN (0, 1)"),
                  {kForm});
    testenv::exec(QStringLiteral("UPDATE GridSet SET PrintSign=1 WHERE FormName=? AND Cols=0"), {kForm});
    const int bz = open([](frmymsz &d) {
        d.Check5->click();
        ui::FlexGrid *g = d.VSFlexGrid1;
        // A header and Cols 0 to 4. With the row-number column listed, row r shows Cols r - 1, so
        // row 2 below is the document number.
        ASSERT_EQ(g->rows(), 6); // the row-number column too
        EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("0"));
        EXPECT_EQ(g->textMatrix(2, 2), onPaper(2000));
        d.Command1->click();
    });
    EXPECT_EQ(bz, -1);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 0).toDouble(), 400);
    EXPECT_EQ(grid("PrintSign", 0).toInt(), 0);
    // The list showed the printed width of this column, but the shipped 2000 is what gets stored,
    // so an untouched width does not drift with each save.
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 1).toDouble(), 2000);
    EXPECT_EQ(grid("PrintSign", 1).toInt(), 1);
}

TEST_F(Ymsz, UncheckingRestoreDefaultsDiscardsTheEdits)
{
    open([](frmymsz &d) {
        // Before the restore box is clicked, row 1 is Cols 1, the document number.
        d.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("1"));
        d.Check5->click();
        d.Check5->click();
        // The edit to 1 is gone: the second click loads the columns again.
        EXPECT_EQ(d.VSFlexGrid1->textMatrix(2, 2), onPaper(2000)); // row 1 is Cols 0 now
    });
}

TEST_F(Ymsz, CancelWritesNothing)
{
    const int bz = open([](frmymsz &d) {
        d.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("1"));
        d.txtbtnr->setText(QStringLiteral("别的"));
        d.Command2->click();
    });
    EXPECT_EQ(bz, 0);
    EXPECT_DOUBLE_EQ(grid("PrintWidth", 1).toDouble(), 2000);
    EXPECT_EQ(element("obj_Name", "PageHeader_bt").toString(), QStringLiteral("采购入库单列表"));
}

TEST_F(Ymsz, ClosingWithTheCloseBoxAfterAnEarlierSaveReportsNoChange)
{
    // open() would make a new dialog for each showing, and the point here is what a second showing
    // does to the bz left by the first.
    frmymsz dlg;
    dlg.FormName = kForm;
    dlg.GridName = printtest::kGrid;
    ui::testing::queueModal([](QDialog *d) {
        qobject_cast<frmymsz *>(d)->Command1->click();
        return int(QDialog::Accepted);
    });
    ui::execModal(&dlg);
    ASSERT_EQ(dlg.bz, -1);
    ui::testing::queueModal([](QDialog *d) {
        d->close();
        return int(QDialog::Rejected);
    });
    ui::execModal(&dlg);
    // A leftover -1 would tell the caller that this showing had saved something.
    EXPECT_EQ(dlg.bz, 0);
}

// Settings saved while another program is in the middle of a write to the
// data file showed SQLite's own words ("database is locked"): the file is
// named, and what to do, as for any other save.
TEST_F(Ymsz, SettingsSavedWhileAnotherProgramWritesTheFileNameItAndWhatToDo)
{
    // Read before the other writer starts, for comparison once it has let go.
    const QVariant title = element("obj_Name", "PageHeader_bt");
    testenv::OtherWriter other;
    const int bz = open([](frmymsz &d) {
        d.txtbtnr->setText(QStringLiteral("本月采购"));
        d.Command1->click();
    });
    // The lock has to last until the dialog has tried to save, and is released before the layout
    // is read again.
    other.letGo();
    EXPECT_EQ(bz, 0);
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("打印设置保存失败：") + testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_EQ(element("obj_Name", "PageHeader_bt"), title);
}

TEST_F(Ymsz, ClosedYearCannotChangeTheLayout)
{
    // Has to come before open(), because the dialog decides from the login state whether OK is
    // enabled.
    printtest::openClosedYear(folder());
    const int bz = open([](frmymsz &d) {
        EXPECT_FALSE(d.Command1->isEnabled());
        // A click on a disabled button does nothing, so the handler is called directly to show
        // that it refuses by itself as well.
        d.Command1_Click();
    });
    EXPECT_EQ(bz, 0);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("当前为已结转年度的数据，打印设置不能修改！"));
}

} // namespace
