// The fee-type and unit editors: the continue-adding loop into the list that
// opened them, trimmed and case-blind unique names, renames, labels from the
// layout, records gone meanwhile, closed periods and refused writes.

#include "masterdata/misc/NameEditor.h"
#include "masterdata/MasterdataFixture.h"
#include "masterdata/misc/NameLists.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

using ui::Answer;
using ui::testing::queueAnswer;

namespace
{

// Runs the editors for fee types and units, both on their own and opened from the lists. Mode and
// record id are set before show(), which loads the name and the label; cmdqd then checks, writes
// and reports. In Add mode a save asks whether to go on and appends to the list that opened the
// editor, in Edit mode it changes the current row and closes, and in NewAdd mode it touches no
// list. Refused saves leave the editor open, which the helper addRefusedFee depends on.
class NameEditorTest : public MasterdataTest
{
protected:
    // Without a condition the 1 is true for every row, so the whole table is counted. The
    // two-argument arg() fills both places in one pass, so a percent sign inside the condition is
    // not taken for a placeholder.
    static int count(const QString &table, const QString &where = QStringLiteral("1"))
    {
        return testenv::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // Gives 0 for a name that isn't in the table, because an invalid value converts to 0.
    static qint64 feeId(const QString &name)
    {
        return testenv::scalar(QStringLiteral("SELECT id FROM fz_fyb WHERE fymc=?"), {name}).toLongLong();
    }
    // Adds 运费 through the editor the list's 新增 opens, which a refused
    // save leaves open.
    static void addRefusedFee(frmjbxx_qtgl_fjfy &list)
    {
        list.show();
        // The handler has to be in place before the click on add below, which runs the dialog to
        // its end. No answer is queued, as a refused save never gets as far as the question about
        // continuing.
        onModal<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit *e) {
            e->txtfymc->setText(QStringLiteral("运费"));
            e->cmdqd->click();
            EXPECT_TRUE(e->isVisible());
        });
        list.cmdxz->click();
    }
};

TEST_F(NameEditorTest, ContinueAddingAppendsEachNameToTheListThatOpenedIt)
{
    insert(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('运费')"));
    frmjbxx_qtgl_qtgl w;
    w.show();
    onModal<frmjbxx_qtgl_fjfy_edit>([&](frmjbxx_qtgl_fjfy_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("附加费用－新增"));
        EXPECT_EQ(e->Editbz, QStringLiteral("Add"));
        EXPECT_EQ(e->lblfymc->text(), QStringLiteral("费用名称："));
        EXPECT_EQ(e->focusWidget(), e->txtfymc);
        // The blanks around the first name are typed on purpose; the list and the table must both
        // end up with the trimmed one. Each Yes leaves the same editor open, emptied and with the
        // focus back in the field.
        for (const char *name : {" 装卸费 ", "保险费"}) {
            e->txtfymc->setText(QString::fromUtf8(name));
            queueAnswer(Answer::Yes);
            e->cmdqd->click();
            EXPECT_TRUE(e->txtfymc->text().isEmpty());
            EXPECT_EQ(e->focusWidget(), e->txtfymc);
        }
        // Behind the editor the list already shows both.
        EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
        // No after the third name ends the loop and closes the editor, which lets the click that
        // opened it return.
        e->txtfymc->setText(QStringLiteral("包装费"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    w.cmdxzfy->click();
    // One question for each of the three names saved, and no other message among them.
    EXPECT_EQ(messageTexts(), QStringList(3, QStringLiteral("添加成功，是否继续添加？")));
    EXPECT_EQ(ui::testing::messages().front().title, QStringLiteral("系统提示"));
    EXPECT_EQ(ui::testing::messages().front().icon, ui::Icon::Question);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("fymc")),
              (QStringList{QStringLiteral("运费"), QStringLiteral("装卸费"), QStringLiteral("保险费"),
                           QStringLiteral("包装费")}));
    // The appended row carries the id the database gave the new record. Modify and delete find
    // their record by that cell, so a row with only a name would be of no use to them.
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("id")).last(), QString::number(feeId(QStringLiteral("包装费"))));
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // The row added last becomes the current one: one fee from the start and three added make row
    // 4.
    EXPECT_EQ(w.VSFlexGrid1->row(), 4);
    EXPECT_EQ(count(QStringLiteral("fz_fyb"), QStringLiteral("fymc='装卸费'")), 1);
}

TEST_F(NameEditorTest, NamesAreTrimmedAndUniqueWhateverTheLetterCase)
{
    const qint64 box = insert(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('Box fee')"));
    const qint64 cart = insert(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('搬运费')"));
    // The cases run in this order on the same two fees. BOX FEE with blanks is trimmed and then
    // equals Box fee but for the case, so it is refused, and so is box fee for the other record. A
    // record never collides with itself: the fee 搬运费 may be saved unchanged, and Box fee may
    // become Box Fee.
    struct Case {
        const char *mode;
        qint64 id;
        const char *typed, *message;
    } cases[] = {
        {"NewAdd", 0, "   ", "费用名称不允许为空！"},
        {"NewAdd", 0, " BOX FEE ", "费用名称已存在，请重新输入！"},
        {"Edit", cart, "box fee", "费用名称已存在，请重新输入！"},
        {"Edit", cart, " 搬运费 ", "修改成功！"},
        {"Edit", box, "Box Fee", "修改成功！"},
        {"Edit", cart, "短途搬运费", "修改成功！"},
    };
    for (const Case &c : cases) {
        ui::testing::messages().clear();
        // A new editor for every case, opened by no list, so mode and id are all it has to go by.
        frmjbxx_qtgl_fjfy_edit e;
        e.Editbz = QString::fromLatin1(c.mode);
        e.fyid = c.id;
        e.show();
        e.txtfymc->setText(QString::fromUtf8(c.typed));
        e.cmdqd->click();
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.mode << " " << c.typed;
        EXPECT_EQ(ui::testing::messages().back().icon, ui::Icon::Information);
        // Both refusals are known by how their text ends. After one, the focus returns to the
        // field and the text stays exactly as typed, blanks included.
        if (QString::fromUtf8(c.message).endsWith(QStringLiteral("请重新输入！")) ||
            QString::fromUtf8(c.message).endsWith(QStringLiteral("为空！"))) {
            EXPECT_EQ(e.focusWidget(), e.txtfymc);
            EXPECT_EQ(e.txtfymc->text(), QString::fromUtf8(c.typed)); // left for correcting
        }
    }
    // None of the refused cases added a row, and the renames changed the two that were there.
    EXPECT_EQ(count(QStringLiteral("fz_fyb")), 2);
    EXPECT_EQ(count(QStringLiteral("fz_fyb"), QStringLiteral("id=%1 AND fymc='Box Fee'").arg(box)), 1);
    EXPECT_EQ(count(QStringLiteral("fz_fyb"), QStringLiteral("id=%1 AND fymc='短途搬运费'").arg(cart)), 1);
}

TEST_F(NameEditorTest, RenameChangesOnlyTheNameCellOfTheCurrentRowAndNoGoods)
{
    insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('箱'), ('瓶'), ('件')"));
    // The goods record keeps its unit as text, not as an id, so it can show whether a rename
    // reaches beyond the unit table.
    insert(QStringLiteral("INSERT INTO spxxb (spbh, spmc, spdw) VALUES ('SP000001', '啤酒', '瓶')"));
    frmjbxx_qtgl_qtgl w;
    w.show();
    w.SSTab1->setCurrentIndex(1);
    w.VSFlexGrid2->select(2, 0);
    // Read before the rename, to show afterwards that the row still stands for the same record.
    const QString idBefore = w.VSFlexGrid2->text(2, QStringLiteral("id"));
    onModal<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("商品单位－修改"));
        EXPECT_EQ(e->txtdwmc->text(), QStringLiteral("瓶"));
        e->txtdwmc->setText(QStringLiteral("支"));
        e->cmdqd->click();
        // In Edit mode a save closes the editor without asking whether to continue.
        EXPECT_FALSE(e->isVisible());
    });
    w.cmdxgdw->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")),
              (QStringList{QStringLiteral("箱"), QStringLiteral("支"), QStringLiteral("件")}));
    EXPECT_EQ(w.VSFlexGrid2->text(2, QStringLiteral("id")), idBefore);
    // The goods keep the name they were saved with; renaming a unit is no change to existing
    // records.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spdw FROM spxxb")).toString(), QStringLiteral("瓶"));
}

TEST_F(NameEditorTest, UnitLabelFollowsTheUnitGridsCaption)
{
    frmjbxx_qtgl_spdw_edit shipped;
    // Set before show(), because the window settles its title and label while it opens.
    shipped.Editbz = QStringLiteral("NewAdd");
    shipped.show();
    EXPECT_EQ(shipped.windowTitle(), QStringLiteral("商品单位_编辑"));
    EXPECT_EQ(shipped.lbldwmc->text(), QStringLiteral("商品单位："));

    testenv::exec(QStringLiteral("UPDATE GridSet SET ColName='计量单位' WHERE FormName='frmjbxx_qtgl_qtgl' "
                                 "AND GridName='VSFlexGrid2' AND ColsSign='dwmc'"));
    // The fee grid's caption is not the unit editor's.
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColName='费用' WHERE FormName='frmjbxx_qtgl_qtgl' "
                                 "AND GridName='VSFlexGrid1' AND ColsSign='fymc'"));
    // An editor opened after the change reads the layout anew; the one opened before it is no
    // evidence here.
    frmjbxx_qtgl_spdw_edit renamed;
    renamed.Editbz = QStringLiteral("NewAdd");
    renamed.show();
    EXPECT_EQ(renamed.lbldwmc->text(), QStringLiteral("计量单位："));

    // No grid name is needed in this condition, since only the unit grid of this window has a dwmc
    // column. With no caption stored, the label falls back to its built-in text.
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColName=NULL WHERE FormName='frmjbxx_qtgl_qtgl' "
                                 "AND ColsSign='dwmc'"));
    frmjbxx_qtgl_spdw_edit unnamed;
    unnamed.Editbz = QStringLiteral("NewAdd");
    unnamed.show();
    EXPECT_EQ(unnamed.lbldwmc->text(), QStringLiteral("商品单位："));
}

TEST_F(NameEditorTest, UnitGoneBeforeLoadingOrBeforeSavingIsSaidAndNothingWritten)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('箱')"));
    {
        frmjbxx_qtgl_spdw_edit e;
        e.Editbz = QStringLiteral("Edit");
        // An id that no row has stands for a unit deleted between the click in the list and the
        // opening of the editor.
        e.dwid = id + 10;
        e.show();
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("该单位已被网络上其他用户删除！")});
        EXPECT_TRUE(e.txtdwmc->text().isEmpty());
        // Nothing was loaded, so nothing can be saved over it.
        EXPECT_FALSE(e.cmdqd->isEnabled());
    }
    // The message of the first editor is dropped, so the check after the save sees only its own.
    ui::testing::messages().clear();
    frmjbxx_qtgl_spdw_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.dwid = id;
    e.show();
    EXPECT_EQ(e.txtdwmc->text(), QStringLiteral("箱"));
    // The row disappears while the editor is open. The update then hits no record, which has to be
    // reported and not passed off as a success.
    testenv::exec(QStringLiteral("DELETE FROM fz_dwb"));
    e.txtdwmc->setText(QStringLiteral("盒"));
    e.cmdqd->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("该单位已被其他用户删除！")});
    EXPECT_TRUE(e.isVisible());
    // The save must not bring the deleted unit back as a new row.
    EXPECT_EQ(count(QStringLiteral("fz_dwb")), 0);
}

TEST_F(NameEditorTest, ClosedPeriodOpensWithoutSaving)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('运费')"));
    // Set before the editor opens. The name is still loaded and can be read; only saving is
    // blocked, while the exit button works.
    loginState().PeriodWritable = 0;
    frmjbxx_qtgl_fjfy_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.fyid = id;
    e.show();
    EXPECT_EQ(e.txtfymc->text(), QStringLiteral("运费"));
    EXPECT_FALSE(e.cmdqd->isEnabled());
    EXPECT_TRUE(e.cmdtc->isEnabled());
}

TEST_F(NameEditorTest, RefusedInsertIsReportedAndNoRowReachesTheList)
{
    // The trigger makes SQLite refuse each insert with a text of its own, so that text can be told
    // apart from the message shown to the user.
    testenv::exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON fz_fyb BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    frmjbxx_qtgl_fjfy list;
    addRefusedFee(list);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    // The user gets the short sentence, while the database's own words are checked as a separate
    // part.
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("保存失败：写入数据库失败"),
                                            QStringLiteral("disk full")));
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    // Only the header is left: a row may go into the list only after the insert has succeeded.
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
}

// A name saved while another program is in the middle of a write to the
// data file said only "写入数据库失败，数据未能保存。": the file is named, and
// what to do, as for a document.
TEST_F(NameEditorTest, ASaveWhileAnotherProgramWritesTheFileNamesItAndWhatToDo)
{
    // Keeps the data file busy from here on, so the save below runs into the lock.
    testenv::OtherWriter other;
    frmjbxx_qtgl_fjfy list;
    addRefusedFee(list);
    // The lock is released once the save has failed and before the fee table is counted.
    other.letGo();
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("保存失败：") + testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_EQ(count(QStringLiteral("fz_fyb")), 0);
}

TEST_F(NameEditorTest, EnterMovesFromTheNameToOk)
{
    frmjbxx_qtgl_fjfy_edit e;
    e.Editbz = QStringLiteral("NewAdd");
    e.show();
    // Qt gives a widget the keyboard focus only in the active window; without this setFocus would
    // merely be remembered.
    QApplication::setActiveWindow(&e);
    e.txtfymc->setFocus();
    QTest::keyClick(e.txtfymc, Qt::Key_Return);
    QCoreApplication::processEvents(); // the move follows the key event
    EXPECT_EQ(e.focusWidget(), e.cmdqd);
    // Enter moves to the button but doesn't press it, so nothing is saved yet.
    EXPECT_EQ(count(QStringLiteral("fz_fyb")), 0);
}

} // namespace
