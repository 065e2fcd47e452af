// The warehouse and employee editors: codes, checks, default flag, the
// continue-adding loop, NewAdd, pinyin and keys.

#include "MasterdataFixture.h"
#include "masterdata/Employees.h"
#include "masterdata/Warehouses.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using ui::Answer;
using ui::testing::queueAnswer;

// Runs the warehouse and employee editors alone and from their lists, and checks what they load,
// refuse, write and report. Editbz selects the mode and ckid or ygid the record, and both are set
// before show(), which brings up the title, the proposed code or the stored values. The save
// button checks the entries, writes the record and reports by message. After a successful add it
// asks whether to go on, so that answer is queued before the click. Results are often read
// straight from ckglb, because the boxes alone do not prove what was stored.
class NamedEditorTest : public MasterdataTest
{
protected:
    // Finds a record by its name, so a test can check the stored code without knowing the id. The
    // match is exact, so it also shows that a name was saved without surrounding blanks.
    static QString ckbhOf(const QString &name)
    {
        return testenv::scalar(QStringLiteral("SELECT ckbh FROM ckglb WHERE ckmc=?"), {name}).toString();
    }
    // The condition is joined to the SQL text as it stands, so it must be a complete SQL
    // expression. The default 1 is true for every row and counts the whole table.
    static int count(const QString &where = QStringLiteral("1"))
    {
        return testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb WHERE ") + where).toInt();
    }
};

TEST_F(NamedEditorTest, FirstFreeCodeOfEachKind)
{
    // The cases build on each other because the rows stay between rounds. The empty table gives 1;
    // with 1 and 3 taken the gap 2 is proposed; then ck0002 fills that gap despite its small
    // letters, X9 does not count, and 4 is next.
    struct Case {
        const char *setup;
        const char *expected;
    } cases[] = {
        {"", "CK0001"},
        {"INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', 'a'), ('CK0003', 'b')", "CK0002"},
        {"INSERT INTO ckglb (ckbh, ckmc) VALUES ('ck0002', 'c'), ('X9', 'd')", "CK0004"},
    };
    for (const Case &c : cases) {
        // An empty setup text means no statement is run and the table is used as it is.
        if (*c.setup)
            testenv::exec(QString::fromUtf8(c.setup));
        frmjbxx_ckgl_edit e;
        e.Editbz = QStringLiteral("Add");
        e.show();
        EXPECT_EQ(e.txtckbh->text(), QLatin1String(c.expected));
    }
    frmjbxx_yggl_edit y;
    // NewAdd proposes a code just as Add does. Employee codes have five digits after the prefix,
    // warehouse codes four.
    y.Editbz = QStringLiteral("NewAdd");
    y.show();
    EXPECT_EQ(y.txtygbh->text(), QStringLiteral("YG00001"));
    EXPECT_EQ(y.windowTitle(), QStringLiteral("员工_编辑"));
}

TEST_F(NamedEditorTest, ContinueAddingLoopFromTheList)
{
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '总仓'), ('CK0003', '三仓')"));
    frmjbxx_ckgl list;
    list.show();
    // The callback is only stored here and runs inside the click on the list's add button below.
    // The list is captured by reference so that its grid can be checked while the editor is still
    // open.
    onModal<frmjbxx_ckgl_edit>([&](frmjbxx_ckgl_edit *e) {
        EXPECT_EQ(e->txtckbh->text(), QStringLiteral("CK0002"));
        EXPECT_TRUE(e->txtckmc->hasFocus() || e->focusWidget() == e->txtckmc);
        e->txtckmc->setText(QStringLiteral("二仓"));
        e->chkmrck->setChecked(true);
        // Yes keeps the editor open and prepares it for the next record; the No queued later
        // closes it after the second save.
        queueAnswer(Answer::Yes);
        e->cmdqd->click();
        // The list behind shows the new warehouse at once.
        EXPECT_EQ(list.VSFlexGrid1->rows(), 4);
        // The first save filled the gap at CK0002, so 1 to 3 are now taken and the next free code
        // is CK0004.
        EXPECT_EQ(e->txtckbh->text(), QStringLiteral("CK0004"));
        EXPECT_TRUE(e->txtckmc->text().isEmpty());
        EXPECT_TRUE(e->txtpysz->text().isEmpty());
        // The box keeps its state between records while the name and initials are emptied, so the
        // second save claims the default as well.
        EXPECT_TRUE(e->chkmrck->isChecked());
        EXPECT_EQ(e->focusWidget(), e->txtckmc);
        e->txtckmc->setText(QStringLiteral("四仓"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    list.cmdxz->click();
    EXPECT_EQ(messageTexts(),
              (QStringList{QStringLiteral("添加成功，是否继续添加？"), QStringLiteral("添加成功，是否继续添加？")}));
    EXPECT_EQ(ui::testing::messages().front().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui::testing::messages().front().icon, ui::Icon::Question);
    EXPECT_EQ(ckbhOf(QStringLiteral("二仓")), QStringLiteral("CK0002"));
    EXPECT_EQ(ckbhOf(QStringLiteral("四仓")), QStringLiteral("CK0004"));
    // The default moved on to the last one saved with the box checked.
    EXPECT_EQ(count(QStringLiteral("sfmr=1")), 1);
    // Both new warehouses were saved with the box checked. The second save must have cleared the
    // flag of the first, since one default is allowed.
    EXPECT_EQ(count(QStringLiteral("sfmr=1 AND ckmc='四仓'")), 1);
    EXPECT_EQ(list.VSFlexGrid1->rows(), 5);
    // Four records and the header make 5 rows, and the last record, the one just added, is
    // selected.
    EXPECT_EQ(list.VSFlexGrid1->row(), 4);
    EXPECT_EQ(column(list.VSFlexGrid1, QStringLiteral("ckmc")).last(), QStringLiteral("四仓"));
}

TEST_F(NamedEditorTest, EmptyAndTrimmedEntries)
{
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("NewAdd");
    e.show();
    // Code and name are both unusable here, but only the code is reported: the checks run in order
    // and stop at the first failure, with the focus on the box concerned. Blanks alone count as
    // empty.
    e.txtckbh->setText(QStringLiteral("   "));
    e.txtckmc->clear();
    e.cmdqd->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("仓库编号不允许为空！")});
    EXPECT_EQ(e.focusWidget(), e.txtckbh);

    e.txtckbh->setText(QStringLiteral("  CK0009 "));
    e.txtckmc->setText(QStringLiteral("  "));
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("仓库名称不允许为空！"));
    EXPECT_EQ(e.focusWidget(), e.txtckmc);

    e.txtckmc->setText(QStringLiteral(" 北仓 "));
    // Only this save succeeds and asks about continuing. The two refused ones above end before the
    // question and need no answer.
    queueAnswer(Answer::No);
    e.cmdqd->click();
    // The lookup uses the name without blanks and expects the code without blanks, so both entries
    // were trimmed before they were stored.
    EXPECT_EQ(ckbhOf(QStringLiteral("北仓")), QStringLiteral("CK0009"));
}

TEST_F(NamedEditorTest, CodesAndNamesAreUniqueWhateverTheLetterCase)
{
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', 'Main'), ('CK0002', '门店')"));
    // The table holds ids 1 and 2, and the Edit cases work on 2. The first four collide with a
    // stored code or name, twice only in another letter case. The fifth saves the record's own
    // values unchanged, so the check must leave out the record being edited. The sixth changes
    // both values and comes last, since it alters what the others compare with.
    struct Case {
        const char *mode;
        qint64 id;
        const char *code, *name, *message;
    } cases[] = {
        {"Add", 0, "ck0001", "新仓", "仓库编号已存在，请重新输入！"},
        {"Add", 0, "CK0005", "MAIN", "仓库名称已存在，请重新输入！"},
        {"Edit", 2, "CK0001", "门店", "仓库编号已存在，请重新输入！"},
        {"Edit", 2, "CK0002", "main", "仓库名称已存在，请重新输入！"},
        {"Edit", 2, "CK0002", "门店", "修改成功！"},
        {"Edit", 2, "CK0007", "门店二", "修改成功！"},
    };
    for (const Case &c : cases) {
        ui::testing::messages().clear();
        frmjbxx_ckgl_edit e;
        e.Editbz = QString::fromLatin1(c.mode);
        e.ckid = c.id;
        e.show();
        e.txtckbh->setText(QString::fromUtf8(c.code));
        e.txtckmc->setText(QString::fromUtf8(c.name));
        e.cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.mode << " " << c.code << " " << c.name;
    }
    EXPECT_EQ(ckbhOf(QStringLiteral("门店二")), QStringLiteral("CK0007"));
    // The count is still 2: the refused adds inserted nothing, and the edits changed the existing
    // record.
    EXPECT_EQ(count(), 2);
}

TEST_F(NamedEditorTest, DefaultFlagStaysOnOneRowAndClearingTheBoxClearsIt)
{
    testenv::exec(
        QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '总仓', 1), ('CK0002', '门店', 0)"));
    {
        // Each editor lives in its own block, so the second one loads what the first one stored
        // and cannot show a leftover state.
        frmjbxx_ckgl_edit e;
        e.Editbz = QStringLiteral("Edit");
        e.ckid = 2;
        e.show();
        EXPECT_FALSE(e.chkmrck->isChecked());
        e.chkmrck->setChecked(true);
        e.cmdqd->click();
    }
    EXPECT_EQ(count(QStringLiteral("sfmr=1")), 1);
    // Together with the count above, this shows that the flag moved from warehouse 1 to 2 and was
    // not set on both.
    EXPECT_EQ(count(QStringLiteral("sfmr=1 AND id=2")), 1);
    {
        frmjbxx_ckgl_edit e;
        e.Editbz = QStringLiteral("Edit");
        e.ckid = 2;
        e.show();
        EXPECT_TRUE(e.chkmrck->isChecked());
        e.chkmrck->setChecked(false);
        e.cmdqd->click();
    }
    // Clearing the box leaves no default at all; the flag does not go back to warehouse 1, which
    // held it earlier.
    EXPECT_EQ(count(QStringLiteral("sfmr=1")), 0);
}

// The default box toggles where the user clicks it: on its square as on
// its caption.
TEST_F(NamedEditorTest, TheDefaultBoxTogglesOnItsSquareAndItsCaption)
{
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("Add");
    e.show();
    QApplication::setActiveWindow(&e);
    // Pending events are handled first so that the layout is settled before positions are measured
    // and widgets are looked up by point.
    QCoreApplication::processEvents();
    QCheckBox *box = e.chkmrck;
    QStyleOptionButton option;
    option.initFrom(box);
    // initFrom() takes over general widget state such as the rectangle but not the caption, so the
    // text is added by hand before the style is asked for the two areas.
    option.text = box->text();
    const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    // Half the text width from the left edge lands on the caption itself. The middle of the
    // contents area could lie beyond the text when the box is wider than its caption.
    const QPoint caption(contents.left() + box->fontMetrics().horizontalAdvance(box->text()) / 2,
                         contents.center().y());
    for (const QPoint at : {square.center(), caption}) {
        // The state is read anew for each point, because the click on the caption undoes what the
        // click on the square did.
        const bool before = box->isChecked();
        // clicked where it is seen: whatever lies on top there gets the click
        QWidget *target = e.childAt(box->mapTo(&e, at));
        ASSERT_TRUE(target);
        // The point is converted from the box to the window and then into the widget found there,
        // which need not be the box.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&e, box->mapTo(&e, at)));
        EXPECT_NE(box->isChecked(), before) << "at " << at.x() << "," << at.y();
    }
}

TEST_F(NamedEditorTest, FailedSaveWritesNothingNotEvenTheClearedDefault)
{
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, sfmr) VALUES ('CK0001', '总仓', 1)"));
    // The trigger rejects the INSERT only. A save with the box checked also has to clear the old
    // default, and ABORT undoes just the failing statement, so the check at the end holds only if
    // the whole save is rolled back.
    testenv::exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ckglb BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("NewAdd");
    e.show();
    e.txtckmc->setText(QStringLiteral("二仓"));
    e.chkmrck->setChecked(true);
    e.cmdqd->click();
    // The user gets the short text, while the database's own words are looked for in the log.
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("保存失败：写入数据库失败"),
                                            QStringLiteral("disk full")));
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(count(QStringLiteral("sfmr=1 AND ckmc='总仓'")), 1);
}

TEST_F(NamedEditorTest, NewAddLeavesAnOpenListAlone)
{
    frmjbxx_ckgl list;
    list.show();
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("NewAdd");
    e.show();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("仓库_编辑"));
    e.txtckmc->setText(QStringLiteral("路边仓"));
    queueAnswer(Answer::No);
    e.cmdqd->click();
    EXPECT_EQ(count(), 1);
    // One record is in the table, yet the open list still shows its header only: NewAdd does not
    // refresh it, unlike Add started from the list.
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
}

TEST_F(NamedEditorTest, RecordDeletedByAnotherUser)
{
    {
        frmjbxx_ckgl_edit e;
        e.Editbz = QStringLiteral("Edit");
        // No record has this id, so the loss is noticed while loading and reported as soon as the
        // editor is shown.
        e.ckid = 99;
        e.show();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该仓库已被网络上其他用户删除！"));
        EXPECT_TRUE(e.txtckmc->text().isEmpty());
        EXPECT_FALSE(e.cmdqd->isEnabled()); // nothing loaded, nothing to save
    }
    const qint64 id = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '总仓')"));
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.ckid = id;
    e.show();
    // This time the record was loaded and vanishes before the save. That path has its own message,
    // must not create the record again, and leaves the editor open.
    testenv::exec(QStringLiteral("DELETE FROM ckglb"));
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该仓库已被其他用户删除！"));
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(e.isVisible());
}

TEST_F(NamedEditorTest, AnUnreadableRecordIsReportedShortTheDetailsLogged)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '总仓')"));
    // With the table renamed the query itself fails, which must be reported differently from a
    // record that is simply gone. The save button is disabled all the same, as nothing was loaded.
    testenv::exec(QStringLiteral("ALTER TABLE ckglb RENAME TO ckglb_gone"));
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.ckid = id;
    e.show();
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("查询失败，数据未能读取。"),
                                            QStringLiteral("no such table")));
    EXPECT_FALSE(e.cmdqd->isEnabled());
}

TEST_F(NamedEditorTest, LabelsFollowTheListsColumnCaptions)
{
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColName='库房名称' WHERE FormName='frmjbxx_ckgl' AND ColsSign='ckmc'"));
    // Without a caption in GridSet the label falls back to its usual text. In both cases the label
    // adds a colon that the stored caption does not have.
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColName=NULL WHERE FormName='frmjbxx_ckgl' AND ColsSign='ckbh'"));
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("Add");
    e.show();
    EXPECT_EQ(e.label(QStringLiteral("ckmc"))->text(), QStringLiteral("库房名称："));
    EXPECT_EQ(e.label(QStringLiteral("ckbh"))->text(), QStringLiteral("仓库编号："));
}

TEST_F(NamedEditorTest, ClosedYearShowsButDoesNotSave)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三')"));
    // The period is closed before the editor is shown. The record still loads for reading, and
    // only saving is switched off.
    loginState().PeriodWritable = 0;
    frmjbxx_yggl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.ygid = id;
    e.show();
    EXPECT_EQ(e.txtygmc->text(), QStringLiteral("张三"));
    EXPECT_FALSE(e.cmdqd->isEnabled());
    EXPECT_TRUE(e.cmdtc->isEnabled());
}

TEST_F(NamedEditorTest, NameFillsThePinyinBoxAndStoredInitialsAreShown)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc, pysz) VALUES ('YG00001', '张三', 'XZS')"));
    frmjbxx_yggl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.ygid = id;
    e.show();
    // Loading keeps the stored initials: deriving them from the name would have given ZS and lost
    // the XZS someone entered.
    EXPECT_EQ(e.txtpysz->text(), QStringLiteral("XZS"));
    e.txtygmc->setText(QStringLiteral("李四"));
    EXPECT_EQ(e.txtpysz->text(), QStringLiteral("LS"));
    e.txtpysz->setText(QStringLiteral("LISI"));
    // Any change of the name derives the initials again and replaces what was typed by hand: the
    // name becomes 李四A, so LISI turns into LSA.
    QTest::keyClicks(e.txtygmc, QStringLiteral("A"));
    EXPECT_EQ(e.txtpysz->text(), QStringLiteral("LSA"));
}

TEST_F(NamedEditorTest, ArrowKeysWalkTheRowsOfTheLayout)
{
    frmjbxx_ckgl_edit e;
    e.Editbz = QStringLiteral("Add");
    e.show();
    QApplication::setActiveWindow(&e);
    // Three characters give the positions used below: at 1 the caret is inside the text and Right
    // just moves it, at 3 it is at the end and Right leaves the box.
    e.txtckmc->setText(QStringLiteral("总仓库"));
    e.txtckmc->setFocus();
    e.txtckmc->setCursorPosition(1);
    QTest::keyClick(e.txtckmc, Qt::Key_Right);
    EXPECT_EQ(e.focusWidget(), e.txtckmc); // inside the name: the caret moves
    e.txtckmc->setCursorPosition(3);
    QTest::keyClick(e.txtckmc, Qt::Key_Right);
    EXPECT_EQ(e.focusWidget(), e.txtpysz);
    // Left goes back to the previous box only from the very start of the text, so the caret is put
    // at 0 and any selection removed.
    e.txtpysz->setCursorPosition(0);
    e.txtpysz->deselect();
    QTest::keyClick(e.txtpysz, Qt::Key_Left);
    EXPECT_EQ(e.focusWidget(), e.txtckmc);
    QTest::keyClick(e.txtckmc, Qt::Key_Up);
    EXPECT_EQ(e.focusWidget(), e.txtckbh);
    // The rows form a ring: Up from the first box reaches the remark at the bottom, and Down from
    // there returns to the code.
    QTest::keyClick(e.txtckbh, Qt::Key_Up);
    EXPECT_EQ(e.focusWidget(), e.txtbz);
    QTest::keyClick(e.txtbz, Qt::Key_Down);
    EXPECT_EQ(e.focusWidget(), e.txtckbh);
    QTest::keyClick(e.txtckbh, Qt::Key_Down);
    EXPECT_EQ(e.focusWidget(), e.txtckmc);
}

TEST_F(NamedEditorTest, BoxLimits)
{
    frmjbxx_ckgl_edit e;
    // The editor is never shown here, so the limits have to be set when it is constructed.
    EXPECT_EQ(e.txtckbh->maxLength(), 50);
    EXPECT_EQ(e.txtckmc->maxLength(), 20);
    EXPECT_EQ(e.txtpysz->maxLength(), 20);
    EXPECT_EQ(e.txtbz->maxLength(), 250);
}

TEST_F(NamedEditorTest, ModifyFromTheListRefillsItWithTheWholeTable)
{
    testenv::exec(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三'), ('YG00002', '李四')"));
    frmjbxx_yggl list;
    list.show();
    // The search leaves only the second employee, who then stands in grid row 1, so modify must
    // use the record's id and not its place in the table.
    list.zcx_ygwgfz(QStringLiteral("SELECT * FROM ygxxb WHERE ygmc=?"), {QStringLiteral("李四")});
    onModal<frmjbxx_yggl_edit>([](frmjbxx_yggl_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("员工－修改"));
        e->txtygmc->setText(QStringLiteral("李小四"));
        e->cmdqd->click();
    });
    list.cmdxg->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    // Both employees are back after the save: the refill drops the search and shows the changed
    // name in its old place.
    EXPECT_EQ(column(list.VSFlexGrid1, QStringLiteral("ygmc")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李小四")}));
}
