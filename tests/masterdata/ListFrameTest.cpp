// The list frame as the warehouse and employee lists show it: fill by key,
// row numbers, permission, delete flow, grid settings, sort, double click.

#include "support/OnScreen.h"
#include "MasterdataFixture.h"
#include "masterdata/Employees.h"
#include "masterdata/Warehouses.h"
#include "shared/grid/frmGridSet.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>

using ui::Answer;
using ui::testing::queueAnswer;

// Drives the warehouse and employee list windows through their buttons, handlers and grids, then
// checks the grid, the recorded messages, the database and the banner. Records, rights and layout
// are put in place before the window is built, or changed behind it to see what a refresh or a
// delete makes of them. Answers to questions and callbacks for modal dialogs are queued, so they
// must be in place before the click that needs them. Grid row 0 is the header, so rows() is one
// more than the number of records shown.
class ListFrameTest : public MasterdataTest
{
protected:
    // On the fresh database the two rows get the ids 1 and 2, which later tests name directly. One
    // is the default without a remark, the other has a remark and is not the default, so the mrck
    // and bz columns each show one filled and one empty cell.
    void addWarehouses()
    {
        insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, pysz, bz, sfmr) VALUES "
                              "('CK0001', '总仓', 'ZC', NULL, 1), ('CK0002', '门店', 'MD', '前台', 0)"));
    }
};

TEST_F(ListFrameTest, OpeningFillsByColumnKeyAndNumbersTheRows)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("仓库管理"));
    EXPECT_EQ(g->cols(), 7);
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(column(g, QStringLiteral("ckmc")), (QStringList{QStringLiteral("总仓"), QStringLiteral("门店")}));
    // The grid key mrck differs from the table field sfmr: the stored 1 is shown as text and 0 as
    // an empty cell.
    EXPECT_EQ(column(g, QStringLiteral("mrck")), (QStringList{QStringLiteral("是"), QString()}));
    EXPECT_EQ(column(g, QStringLiteral("bz")), (QStringList{QString(), QStringLiteral("前台")}));
    EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The first record is selected without any click. The delete tests that call no select()
    // depend on this and act on warehouse 1.
    EXPECT_EQ(g->row(), 1);
    EXPECT_TRUE(g->colHidden(g->colIndex(QStringLiteral("id"))));
    EXPECT_EQ(g->textMatrix(0, g->colIndex(QStringLiteral("ckbh"))), QStringLiteral("仓库编号"));
    EXPECT_TRUE(w.cmdxz->isEnabled());
    EXPECT_FALSE(w.cmdcz->isEnabled()); // no search is wired in here
}

TEST_F(ListFrameTest, EmptyListAndEmptySearchShowTheHeaderOnly)
{
    frmjbxx_ckgl w;
    w.show();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    w.cmdxg->click(); // nothing to modify
    w.cmdsc->click(); // nothing to delete, nothing asked
    w.cmddy->click(); // nothing to print
    EXPECT_TRUE(ui::testing::messages().empty());

    // The rows are inserted behind the open window, so the grid learns of them only through the
    // refresh click.
    addWarehouses();
    w.cmdsx->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    // A search without a match leaves just the header. The refresh after it must drop the search
    // condition, otherwise the count would stay at 1 instead of returning to 3.
    w.zcx_ckwgfz(QStringLiteral("SELECT * FROM ckglb WHERE ckmc=?"), {QStringLiteral("无")});
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    w.cmdsx->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
}

TEST_F(ListFrameTest, AFailingQueryIsReportedNotShownAsAnEmptyList)
{
    frmjbxx_ckgl w;
    w.show();
    w.zcx_ckwgfz(QStringLiteral("SELECT * FROM no_such_table"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    // The grid looks the same as for an empty table, so the message alone tells a failure from no
    // records. ASSERT stops the test here because front() on an empty container is undefined.
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages().front().title, QStringLiteral("系统提示"));
}

TEST_F(ListFrameTest, WithoutEditPermissionAddModifyDeleteAndDoubleClickDoNothing)
{
    addWarehouses();
    // The rights string counts from 0, so index 9 is the tenth character. It is changed before the
    // window is built, because the button states are checked right after show().
    loginState().SessionRights[9] = QLatin1Char('0'); // position 10
    frmjbxx_ckgl w;
    w.show();
    EXPECT_FALSE(w.cmdxz->isEnabled());
    EXPECT_FALSE(w.cmdxg->isEnabled());
    EXPECT_FALSE(w.cmdsc->isEnabled());
    for (QPushButton *b : {w.cmdsx, w.cmdgrid, w.cmddc, w.cmddy, w.cmdtc})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The signal reaches its handler without passing through the disabled modify button, so the
    // handler has to respect the permission by itself.
    emit w.VSFlexGrid1->doubleClicked(); // no editor may open
    EXPECT_TRUE(ui::testing::messages().empty());

    // The employee list reads position 12.
    loginState().SessionRights[11] = QLatin1Char('0');
    frmjbxx_yggl e;
    e.show();
    EXPECT_FALSE(e.cmdxz->isEnabled());
}

TEST_F(ListFrameTest, ClosedPeriodKeepsRecordsAndLayoutsAsTheyAre)
{
    addWarehouses();
    // Only the period is closed and the edit right stays, which is why modify remains enabled
    // while delete and grid settings do not.
    loginState().PeriodWritable = 0;
    frmjbxx_ckgl w;
    w.show();
    EXPECT_FALSE(w.cmdsc->isEnabled());
    EXPECT_FALSE(w.cmdgrid->isEnabled());
    EXPECT_TRUE(w.cmdxg->isEnabled()); // the editor shows the record without saving
    EXPECT_TRUE(w.cmddy->isEnabled());
    // Reached without the button (a menu key), delete still deletes nothing.
    w.cmdsc_Click();
    // No answer is queued and no message may appear, so the handler has to return before it asks
    // its question.
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb")).toInt(), 2);
}

TEST_F(ListFrameTest, PrintAndExitHandlersOfAHoldingWindowReplaceTheListsOwn)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    int printed = 0, exited = 0;
    w.setPrintHandler([&] { ++printed; });
    w.setExitHandler([&] { ++exited; });
    w.cmddy->click();
    w.cmdtc->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(exited, 1);
    EXPECT_TRUE(w.isVisible()); // the holding window decides what exit closes
}

TEST_F(ListFrameTest, DeleteAnsweredNoChangesNothing)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    // The question is raised inside click(), so its answer has to be waiting beforehand.
    queueAnswer(Answer::No);
    w.cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("确认删除该仓库吗？"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    // The grid and the table are checked separately, since a row could vanish from one and remain
    // in the other.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb")).toInt(), 2);
}

TEST_F(ListFrameTest, RefusedDeleteKeepsTheRow)
{
    addWarehouses();
    // The value 1 is the id of the first warehouse, the one selected on opening. This single
    // reference is enough to block its deletion.
    insert(QStringLiteral("INSERT INTO ckdbb (fhckid) VALUES (1)"));
    frmjbxx_ckgl w;
    w.show();
    // The confirmation comes before the reference check, so a Yes is needed to reach the refusal,
    // which is then the last message.
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("调拨信息中含有该仓库记录，无法删除！"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
}

TEST_F(ListFrameTest, DeletedRowLeavesTheGridAndTheRestIsRenumbered)
{
    addWarehouses();
    // A third record puts the deleted one in the middle. Row 2 goes, the old row 3 moves up, and
    // its number must change from 3 to 2.
    insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0003', '三号')"));
    frmjbxx_ckgl w;
    w.show();
    w.VSFlexGrid1->select(2, 0);
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("ckmc")),
              (QStringList{QStringLiteral("总仓"), QStringLiteral("三号")}));
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb WHERE ckmc='门店'")).toInt(), 0);
    EXPECT_EQ(ui::testing::messages().size(), 1u); // no success message
}

TEST_F(ListFrameTest, DefaultWarehouseCanBeDeleted)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    queueAnswer(Answer::Yes);
    w.cmdsc->click(); // row 1, the default
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb WHERE sfmr=1")).toInt(), 0);
    // The refresh reads the table again and shows that the remaining warehouse did not inherit the
    // default mark.
    w.cmdsx->click();
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("mrck")), QStringList{QString()});
}

TEST_F(ListFrameTest, FailedDeleteKeepsTheRowAndSaysSo)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    // Make the clean-up of the stock rows fail: nothing may be deleted.
    testenv::exec(QStringLiteral("DROP TABLE ckglb_mx"));
    // A view under the old name can still be read, but SQLite refuses to delete from or update it.
    // Its one row has ckid 0, so it matches neither warehouse, and the delete fails at the
    // clean-up and not at an earlier check.
    testenv::exec(QStringLiteral("CREATE VIEW ckglb_mx AS SELECT 0 AS ckid, 0 AS kcsl"));
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    EXPECT_TRUE(ui::testing::lastMessage().startsWith(QStringLiteral("删除失败")));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    // The warehouse delete and the stock clean-up stand or fall together: both records must
    // survive the failed second part.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb")).toInt(), 2);
}

TEST_F(ListFrameTest, RecordGoneMeanwhileLeavesTheGridWithoutAWord)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    // The record disappears from the table while the grid still shows it as the selected row 1.
    testenv::exec(QStringLiteral("DELETE FROM ckglb WHERE ckmc='总仓'"));
    queueAnswer(Answer::Yes);
    ui::testing::messages().clear();
    onscreen::click(w.cmdsc);
    // The confirmation is the only text expected: a record that is already gone counts as deleted,
    // and its row leaves the grid like any other.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("确认删除该仓库吗？")});
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
}

TEST_F(ListFrameTest, EmployeeDeleteAsksTwice)
{
    insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三')"));
    frmjbxx_yggl w;
    w.show();
    queueAnswer(Answer::Yes);
    // Answers are used up in the order they were queued: Yes goes to the first question, Cancel to
    // the second, and the employee stays.
    queueAnswer(Answer::Cancel);
    w.cmdsc->click();
    ASSERT_EQ(ui::testing::messages().size(), 2u);
    EXPECT_EQ(ui::testing::messages()[0].text, QStringLiteral("确认删除该员工吗？"));
    EXPECT_EQ(ui::testing::messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui::testing::messages()[1].text, QStringLiteral("确实要删除你选中的记录吗"));
    EXPECT_EQ(ui::testing::messages()[1].title, QStringLiteral("确认"));
    EXPECT_EQ(ui::testing::messages()[1].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ygxxb")).toInt(), 1);

    // A referenced employee is refused before the second question.
    ui::testing::messages().clear();
    // The value 1 is the id of the only employee. Just one answer is queued afterwards, because
    // the refusal takes the place of the second question.
    insert(QStringLiteral("INSERT INTO cqkb (jbrid) VALUES (1)"));
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    ASSERT_EQ(ui::testing::messages().size(), 2u);
    EXPECT_EQ(ui::testing::messages()[1].text, QStringLiteral("存取款信息中含有该员工记录，无法删除！"));

    // The reference has to go first, or the delete would be refused again before the second
    // question.
    testenv::exec(QStringLiteral("DELETE FROM cqkb"));
    queueAnswer(Answer::Yes);
    queueAnswer(Answer::Ok);
    w.cmdsc->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ygxxb")).toInt(), 0);
}

TEST_F(ListFrameTest, SortKeepsRowNumbersInOrder)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    // Column 0 belongs to the position and not to the record. Numbers that travelled with their
    // rows would read 2, 1 once a sort swaps the two.
    w.VSFlexGrid1->sort(w.VSFlexGrid1->colIndex(QStringLiteral("ckmc")), Qt::DescendingOrder);
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(ListFrameTest, ModifyReadsTheIdColumnWhereverTheLayoutPutsIt)
{
    addWarehouses();
    // Move the id column to the end and the remark into its place.
    testenv::exec(QStringLiteral("UPDATE GridSet SET Cols=CASE ColsSign WHEN 'id' THEN 6 ELSE 1 END "
                                 "WHERE FormName='frmjbxx_ckgl' AND ColsSign IN ('id', 'mrck')"));
    // The window is built after the layout change. The id now sits in column 6 and mrck in column
    // 1, so a fixed column number would hand the editor the wrong cell.
    frmjbxx_ckgl w;
    w.show();
    EXPECT_EQ(w.idColumn(), 6);
    w.VSFlexGrid1->select(2, 0);
    qint64 seen = 0;
    onModal<frmjbxx_ckgl_edit>([&](frmjbxx_ckgl_edit *e) {
        seen = e->ckid;
        EXPECT_EQ(e->windowTitle(), QStringLiteral("仓库－修改"));
        EXPECT_EQ(e->txtckmc->text(), QStringLiteral("门店"));
    });
    w.cmdxg->click();
    // The variable stays 0 if no editor opens, so 2 proves both that the dialog came up and that
    // it got the id of the selected second row.
    EXPECT_EQ(seen, 2);
}

TEST_F(ListFrameTest, DoubleClickModifiesWhenAllowed)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    bool opened = false;
    onModal<frmjbxx_ckgl_edit>([&](frmjbxx_ckgl_edit *) { opened = true; });
    // This is the same signal that must do nothing without the edit right; here the right is
    // present and the editor has to open.
    emit w.VSFlexGrid1->doubleClicked();
    EXPECT_TRUE(opened);
}

TEST_F(ListFrameTest, SavedGridSettingsLayOutAgainAndShowTheWholeTable)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    // Narrowing the list to one record makes the two outcomes distinguishable: 2 rows mean the
    // search result was kept, 3 mean the whole table was read again.
    w.zcx_ckwgfz(QStringLiteral("SELECT * FROM ckglb WHERE ckmc=?"), {QStringLiteral("门店")});
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);

    onModal<frmGridSet>([](frmGridSet *d) { d->cmdtc->click(); }); // left without saving
    w.cmdgrid->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);

    onModal<frmGridSet>([](frmGridSet *d) {
        EXPECT_EQ(d->FormName, QStringLiteral("frmjbxx_ckgl"));
        EXPECT_EQ(d->GridName, QStringLiteral("VSFlexGrid1"));
        // This is the dialog's own grid, where each column of the list is a row. Moving row 2 down
        // therefore changes the order of the list's columns.
        d->VSFlexGrid1->select(2, 1);
        d->cmdxy->click(); // one column down
        d->cmdqd->click();
    });
    w.cmdgrid->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_GE(w.idColumn(), 0);
    // After the new layout the id may stand in another column, so modify is tried once more and
    // must still find warehouse 2.
    w.VSFlexGrid1->select(2, 0);
    qint64 seen = 0;
    onModal<frmjbxx_ckgl_edit>([&](frmjbxx_ckgl_edit *e) { seen = e->ckid; });
    w.cmdxg->click();
    EXPECT_EQ(seen, 2);
}

TEST_F(ListFrameTest, AddSelectsTheLastRowEvenWhenNothingWasSaved)
{
    addWarehouses();
    frmjbxx_ckgl w;
    w.show();
    onModal<frmjbxx_ckgl_edit>([](frmjbxx_ckgl_edit *e) {
        EXPECT_EQ(e->Editbz, QStringLiteral("Add"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("仓库－新增"));
        e->cmdtc->click();
    });
    w.cmdxz->click();
    // The selection started on row 1. It moves to the last record although the editor was left
    // without saving.
    EXPECT_EQ(w.VSFlexGrid1->row(), 2);
}

TEST_F(ListFrameTest, BannerLinkOpensOnlyWebAddresses)
{
    frmjbxx_ckgl w;
    w.show();
    for (const char *link : {"file:///etc/passwd", "abcde", "http://example.org/x"}) {
        // The link is replaced after the window is shown, so the click has to judge the value held
        // at that moment. Of the three, only the last has a web scheme.
        loginState().AdvertLinkMasterData = QString::fromLatin1(link);
        w.Imgjbxx_in_Click();
    }
    ASSERT_EQ(ui::testing::openedUrls().size(), 1);
    EXPECT_EQ(ui::testing::openedUrls().front(), QUrl(QStringLiteral("http://example.org/x")));
}

// Without its slot's row the banner stays as it was made, hand pointer and
// all; it once turned the pointer into the arrow whenever no link was held.
TEST_F(ListFrameTest, BannerWithoutItsRowKeepsTheHandPointer)
{
    // Both sources of a link are emptied before the window is built: the one held in the login
    // state and the slot's row in the table.
    loginState().AdvertLinkMasterData.clear();
    testenv::changeAdvert({QStringLiteral("DELETE FROM jsb WHERE ggbh='jbxx_in'")});
    frmjbxx_yggl w;
    w.show();
    EXPECT_TRUE(loginState().AdvertLinkMasterData.isEmpty());
    EXPECT_EQ(w.Imgjbxx_in->cursor().shape(), Qt::PointingHandCursor);
    w.Imgjbxx_in_Click();
    EXPECT_TRUE(ui::testing::openedUrls().isEmpty());
}

TEST_F(ListFrameTest, BannerShowsTheSlotsPictureAndKeepsItsLink)
{
    QByteArray png;
    QBuffer buf(&png);
    // The buffer must be open for writing before save(), which then fills png in memory without a
    // file.
    buf.open(QIODevice::WriteOnly);
    QImage(40, 10, QImage::Format_RGB32).save(&buf, "PNG");
    testenv::changeAdvert({QStringLiteral("INSERT INTO jsb (ggbh, lj, pic) VALUES ('jbxx_in', 'abcde', ?)")}, {{png}});
    frmjbxx_yggl w;
    w.show();
    EXPECT_EQ(loginState().AdvertLinkMasterData, QStringLiteral("abcde"));
    // The banner takes the size of the stored picture, here the 40 by 10 image made above.
    EXPECT_EQ(w.Imgjbxx_in->size(), QSize(40, 10));
    // Exactly five characters: the hand stays, a click opens nothing.
    EXPECT_EQ(w.Imgjbxx_in->cursor().shape(), Qt::PointingHandCursor);
    w.Imgjbxx_in_Click();
    EXPECT_TRUE(ui::testing::openedUrls().isEmpty());

    loginState().AdvertLinkMasterData = QStringLiteral("abc");
    w.ShowBanner();
    EXPECT_EQ(w.Imgjbxx_in->cursor().shape(), Qt::PointingHandCursor); // the row's link came back
    testenv::changeAdvert({QStringLiteral("UPDATE jsb SET lj=NULL")});
    loginState().AdvertLinkMasterData = QStringLiteral("ab");
    w.ShowBanner();
    // The row still exists but brings no link, and the held one has only two characters, so the
    // arrow appears. With no row at all the hand stays, as the test before this one shows.
    EXPECT_EQ(w.Imgjbxx_in->cursor().shape(), Qt::ArrowCursor);
}
