/*
 * Drives the column settings dialog as a user would and checks what it lists, what it writes to
 * GridSet and what it reports to the caller. Each test queues a handler that acts on the dialog
 * once ShowGridSet opens it, then reads the table back with stored(). The list holds one row per
 * offered column: row number, position, caption, width, alignment, shown flag and key, in columns
 * 0 to 6. The result of ShowGridSet follows the dialog's xg flag, which a successful save sets.
 */
#include "GridSetRows.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/grid/frmGridSet.h"
#include "support/OnScreen.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using gridtest::addRow;

namespace
{

// The list's fixed row-number column is no column of its view.
constexpr int ColWidthInView = 2;

// Starts at row 1 because row 0 is the header, so a layout without offered columns gives an empty
// list.
QStringList listColumn(frmGridSet &dlg, int c)
{
    QStringList out;
    for (int r = 1; r < dlg.VSFlexGrid1->rows(); ++r)
        out << dlg.VSFlexGrid1->textMatrix(r, c);
    return out;
}

// The field is a column name, which SQL cannot take as a bound value, so it is put into the text;
// the form and key are bound.
QVariant stored(const char *key, const char *field)
{
    return testenv::scalar(
        QStringLiteral("SELECT %1 FROM GridSet WHERE FormName=? AND ColsSign=?").arg(QLatin1String(field)),
        {QString::fromLatin1(gridtest::kForm), QString::fromLatin1(key)});
}

} // namespace

class GridSetDialogTest : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        addRow({0, "行号", "hh", 500, 0});
        addRow({1, "编号", "spbh", 1500, 1});
        addRow({2, "名称", "spmc", 2000, 1});
        // The two flags differ in effect: dj has only Vis 0, so it is listed but unticked, while
        // id below has Visible 0 and is not listed at all.
        addRow({3, "单价", "dj", 1200, 2, 1, 0});
        addRow({4, "内部", "id", 0, 0, 0, 0});
        addRow({5, "金额", "je", 1300, 0});
    }
    // Opens the dialog as a window's settings button does and lets `drive`
    // act as the user; returns whether the window should lay out again.
    bool open(const std::function<void(frmGridSet &)> &drive)
    {
        // Has to be queued before ShowGridSet, which runs the dialog. The handler returns Rejected
        // even after a save, so the bool that open() gives back comes from the dialog's own flag
        // and not from this code.
        ui::testing::queueModal([&](QDialog *d) {
            auto *dlg = qobject_cast<frmGridSet *>(d);
            drive(*dlg);
            return int(QDialog::Rejected);
        });
        return glmk::ShowGridSet(nullptr, QString::fromLatin1(gridtest::kForm), QStringLiteral("vsflexgrid1"));
    }
};

TEST_F(GridSetDialogTest, ListsTheOfferedColumnsInPositionOrder)
{
    open([](frmGridSet &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("表格设置"));
        // Column 6 holds the keys. hh, at position 0, and id, not Visible, are left out, which is
        // why the positions in column 1 below skip from 3 to 5 while the row numbers in column 0
        // run on.
        EXPECT_EQ(listColumn(dlg, 6), QStringList({"spbh", "spmc", "dj", "je"}));
        EXPECT_EQ(listColumn(dlg, 0), QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(listColumn(dlg, 1), QStringList({"1", "2", "3", "5"}));
        EXPECT_EQ(listColumn(dlg, 4), QStringList({"左对齐", "左对齐", "右对齐", "居中对齐"}));
        EXPECT_EQ(listColumn(dlg, 5), QStringList({"1", "1", "0", "1"}));
        EXPECT_FALSE(dlg.VSFlexGrid1->colShown(1));
        EXPECT_FALSE(dlg.VSFlexGrid1->colShown(6));
        EXPECT_EQ(dlg.VSFlexGrid1->textMatrix(0, 4), QStringLiteral("对齐方式"));
        EXPECT_TRUE(dlg.VSFlexGrid1->isColCheckBox(5));
        EXPECT_EQ(dlg.VSFlexGrid1->row(), 1);
    });
}

TEST_F(GridSetDialogTest, MovingTheThirdRowToTheTopAndSavingHandsOutThePositionsAgain)
{
    const bool saved = open([](frmGridSet &dlg) {
        dlg.VSFlexGrid1->setRow(1);
        dlg.cmdsy->click(); // first row up: nothing
        EXPECT_EQ(listColumn(dlg, 6), QStringList({"spbh", "spmc", "dj", "je"}));
        dlg.VSFlexGrid1->setRow(4);
        dlg.cmdxy->click(); // last row down: nothing
        EXPECT_EQ(listColumn(dlg, 6), QStringList({"spbh", "spmc", "dj", "je"}));
        // The selection moves with the row: the first click takes dj from row 3 to 2, the second
        // from 2 to 1.
        dlg.VSFlexGrid1->setRow(3);
        dlg.cmdsy->click();
        dlg.cmdsy->click();
        EXPECT_EQ(dlg.VSFlexGrid1->row(), 1);
        EXPECT_EQ(listColumn(dlg, 6), QStringList({"dj", "spbh", "spmc", "je"}));
        // Positions stay where they are while the columns move past them, so the same set 1, 2, 3,
        // 5 is dealt out in the new order. Position 4 still belongs to id, which the list does not
        // offer, and no two columns end up sharing a place.
        EXPECT_EQ(listColumn(dlg, 1), QStringList({"1", "2", "3", "5"}));
        dlg.cmdqd->click();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(stored("dj", "Cols").toInt(), 1);
    EXPECT_EQ(stored("spbh", "Cols").toInt(), 2);
    EXPECT_EQ(stored("spmc", "Cols").toInt(), 3);
    EXPECT_EQ(stored("je", "Cols").toInt(), 5);
    EXPECT_EQ(stored("hh", "Cols").toInt(), 0);
    EXPECT_EQ(stored("id", "Cols").toInt(), 4);
}

TEST_F(GridSetDialogTest, EditedCaptionsWidthsAlignmentAndShownFlagAreSaved)
{
    open([](frmGridSet &dlg) {
        ui::FlexGrid *g = dlg.VSFlexGrid1;
        g->setTextMatrix(1, 2, QStringLiteral("商品编号"));
        g->setTextMatrix(1, 3, QStringLiteral("abc")); // letters: saved as 0
        // The comma is read as a thousands separator, so 1800 is stored.
        g->setTextMatrix(2, 3, QStringLiteral("1,800"));
        g->setTextMatrix(2, 4, QStringLiteral("右对齐"));
        g->setTextMatrix(3, 4, QStringLiteral("乱写")); // unknown text: unchanged
        g->setCellChecked(3, 5, true);
        g->setTextMatrix(4, 5, QString()); // empty: old value kept
        dlg.cmdqd->click();
    });
    EXPECT_EQ(stored("spbh", "ColName").toString(), QStringLiteral("商品编号"));
    EXPECT_EQ(stored("spbh", "ColWidth").toInt(), 0);
    EXPECT_EQ(stored("spmc", "ColWidth").toInt(), 1800);
    EXPECT_EQ(stored("spmc", "Alignment").toInt(), 2);
    EXPECT_EQ(stored("dj", "Alignment").toInt(), 2);
    EXPECT_EQ(stored("dj", "Vis").toInt(), 1);
    EXPECT_EQ(stored("je", "Vis").toInt(), 1);
}

// Settings saved while another program is in the middle of a write to the
// data file said "表格设置保存失败，设置未作修改。", no cause: the file is
// named, and what to do, as for any other save.
TEST_F(GridSetDialogTest, SettingsSavedWhileAnotherProgramWritesTheFileNameItAndWhatToDo)
{
    // Holds its write open across the whole dialog, so the save meets it; it is let go before the
    // table is read back.
    testenv::OtherWriter other;
    const bool laidOut = open([](frmGridSet &dlg) {
        dlg.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("商品编号"));
        dlg.cmdqd->click();
    });
    other.letGo();
    EXPECT_FALSE(laidOut);
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("表格设置保存失败：") + testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_EQ(stored("spbh", "ColName").toString(), QStringLiteral("编号"));
}

TEST_F(GridSetDialogTest, RestoreDefaultsListsAndSavesTheSysValues)
{
    // addRow gives every row a default shown flag of 1. Setting it to 0 for je makes restoring
    // work both ways: je goes from 1 to 0 and dj from 0 to 1.
    testenv::exec(QStringLiteral("UPDATE GridSet SET Vis_Sys=0 WHERE ColsSign='je'"));
    open([](frmGridSet &dlg) {
        dlg.chkhfmr->click();
        EXPECT_TRUE(dlg.chkhfmr->isChecked());
        EXPECT_EQ(listColumn(dlg, 2), QStringList({"默认编号", "默认名称", "默认单价", "默认金额"}));
        // Unticking lists the current values again and writes nothing.
        dlg.chkhfmr->click();
        EXPECT_EQ(listColumn(dlg, 2), QStringList({"编号", "名称", "单价", "金额"}));
        // The third click leaves the box ticked, so the save below writes the defaults.
        dlg.chkhfmr->click();
        dlg.cmdqd->click();
    });
    EXPECT_EQ(stored("spbh", "ColName").toString(), QStringLiteral("默认编号"));
    // The default width is the row's width plus one, 1500 + 1, which tells it apart from the
    // current value.
    EXPECT_EQ(stored("spbh", "ColWidth").toInt(), 1501);
    EXPECT_EQ(stored("spbh", "Alignment").toInt(), 2);
    EXPECT_EQ(stored("dj", "Vis").toInt(), 1);
    EXPECT_EQ(stored("je", "Vis").toInt(), 0);
    EXPECT_EQ(stored("id", "ColName").toString(), QStringLiteral("内部")); // not offered: untouched
}

TEST_F(GridSetDialogTest, ExitWritesNothingAndReportsNoChange)
{
    const bool saved = open([](frmGridSet &dlg) {
        dlg.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("改了"));
        dlg.cmdtc->click();
        EXPECT_EQ(dlg.xg, 0);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(stored("spbh", "ColName").toString(), QStringLiteral("编号"));
}

TEST_F(GridSetDialogTest, EmptyLayoutShowsNothingAndSaveDoesNothing)
{
    // Queued directly because open() always names the test form, which has rows.
    ui::testing::queueModal([](QDialog *d) {
        auto *dlg = qobject_cast<frmGridSet *>(d);
        EXPECT_EQ(dlg->VSFlexGrid1->rows(), 1);
        dlg->chkhfmr->click();
        EXPECT_EQ(dlg->VSFlexGrid1->rows(), 1);
        dlg->cmdqd->click();
        EXPECT_TRUE(dlg->isVisible()); // stays open
        dlg->cmdtc->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(glmk::ShowGridSet(nullptr, QStringLiteral("frmNoLayout"), QStringLiteral("VSFlexGrid1")));
}

// The flag is the one dialog's: 确定 sets it, 退出 clears it, and a close by
// the window's box leaves what the last use left, unless the caller cleared it
// before showing the dialog.
TEST_F(GridSetDialogTest, XgIsKeptByTheBoxUnlessTheCallerClearsItFirst)
{
    enum class Leave { Save, Exit, Box };
    // The steps form one sequence, since the flag carries over from pass to pass. Save gives true,
    // a box close after clearing false, Save true again; two box closes without clearing keep that
    // true, Exit makes it false, and the last box close keeps the false.
    const struct {
        Leave leave;
        bool clearFirst, laidOut;
    } steps[] = {{Leave::Save, true, true},  {Leave::Box, true, false}, {Leave::Save, true, true},
                 {Leave::Box, false, true},  {Leave::Box, false, true}, {Leave::Exit, false, false},
                 {Leave::Box, false, false}};
    for (const auto &step : steps) {
        // The step's way of leaving is copied into the handler, which therefore does not depend on
        // the loop variable.
        ui::testing::queueModal([leave = step.leave](QDialog *d) {
            auto *dlg = qobject_cast<frmGridSet *>(d);
            if (leave == Leave::Save)
                dlg->cmdqd->click();
            else if (leave == Leave::Exit)
                dlg->cmdtc->click();
            else
                d->close();
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(glmk::ShowGridSet(nullptr, QString::fromLatin1(gridtest::kForm), QString::fromLatin1(gridtest::kGrid),
                                    glmk::ColumnOrder::Movable, step.clearFirst),
                  step.laidOut)
            << int(step.leave) << step.clearFirst;
    }
}

TEST_F(GridSetDialogTest, XgStaysZeroWhenTheSaveFails)
{
    // je is last in the list, so spbh has been updated by the time the trigger refuses.
    // RAISE(ABORT) undoes only the statement that hit it; taking back the earlier rows needs a
    // transaction around the whole save.
    testenv::exec(QStringLiteral("CREATE TRIGGER no_layout_change BEFORE UPDATE ON GridSet WHEN NEW.ColsSign='je' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const bool saved = open([](frmGridSet &dlg) {
        dlg.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("改了"));
        dlg.cmdqd->click();
        EXPECT_EQ(dlg.xg, 0);
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_FALSE(saved);
    // Stops the test here if nothing was shown, since back() on an empty container is undefined.
    ASSERT_FALSE(ui::testing::messages().empty());
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    // All or nothing: the row written before the refused one was rolled back.
    EXPECT_EQ(stored("spbh", "ColName").toString(), QStringLiteral("编号"));
}

TEST_F(GridSetDialogTest, ClosedPeriodCannotSaveALayout)
{
    loginState().PeriodWritable = 0;
    open([](frmGridSet &dlg) {
        EXPECT_FALSE(dlg.cmdqd->isEnabled());
        dlg.VSFlexGrid1->setTextMatrix(1, 2, QStringLiteral("改了"));
        // A click on a disabled button does nothing in Qt, so the handler is called directly to
        // show that it refuses the save by itself.
        dlg.cmdqd_Click();
        EXPECT_EQ(dlg.xg, 0);
    });
    EXPECT_EQ(stored("spbh", "ColName").toString(), QStringLiteral("编号"));
}

TEST_F(GridSetDialogTest, AWidthTooLargeForTheColumnKeepsTheStoredOneInsteadOfWrappingRound)
{
    // Typed as a user types into the list: double-click the width cell, keys, Enter.
    const auto typeWidth = [](frmGridSet &dlg, int row, const char *typed) {
        QTableView *v = dlg.VSFlexGrid1->view();
        // The header row is not part of the view's model either, so list row 1 is view row 0, and
        // list column 3 is view column 2.
        const QRect cell = v->visualRect(v->model()->index(row - 1, ColWidthInView));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell.center());
        onscreen::settle();
        onscreen::type(QString::fromLatin1(typed));
        onscreen::press(Qt::Key_Return);
        onscreen::settle();
        // Confirms that the typed text reached the list before anything is saved. A failed ASSERT
        // leaves only this lambda, not the test.
        ASSERT_EQ(dlg.VSFlexGrid1->textMatrix(row, 3), QString::fromLatin1(typed));
    };
    open([&](frmGridSet &dlg) {
        onscreen::show(&dlg);
        typeWidth(dlg, 1, "99999999999"); // was stored as 1215752191
        // 3000000000 is above 2147483647, the largest 32-bit int, and would wrap to -1294967296.
        // The 3000000 typed below fits and is stored as typed.
        typeWidth(dlg, 2, "3000000000");  // was stored negative: a column gone
        typeWidth(dlg, 4, "3000000");
        onscreen::click(dlg.cmdqd);
    });
    // Read as 64-bit values, so the check itself cannot narrow an oversized number into one that
    // looks right.
    EXPECT_EQ(stored("spbh", "ColWidth").toLongLong(), 1500);
    EXPECT_EQ(stored("spmc", "ColWidth").toLongLong(), 2000);
    EXPECT_EQ(stored("je", "ColWidth").toLongLong(), 3000000);
}
