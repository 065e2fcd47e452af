// The fee types and units window with its two tabs, and the two lists of
// their own: what opening shows, tabs, permission, delete, print titles,
// exit, and where the editors put what they saved.

#include "masterdata/misc/NameLists.h"
#include "masterdata/MasterdataFixture.h"
#include "masterdata/misc/NameEditor.h"
#include "platform/ui/Colors.h"
#include "shared/grid/frmGridSet.h"
#include "platform/report/PdfProbe.h"

#include <QFile>
#include <QTabBar>
#include <QTest>

#include <QTabWidget>

using ui::Answer;
using ui::testing::queueAnswer;

namespace
{

// Opens the combined window for fees and units and the two lists of their own, and checks what
// they show, print, delete and take over from their editors. The combined window holds two pages
// with a grid and buttons each, and its title and path line follow the tab shown. Its layout and
// print title are stored under its own name, apart from those of the single lists. Names are
// inserted before a window is built, because opening it fills the grids. Row 0 of a grid is the
// header, so an empty list has one row.
class NameListsTest : public MasterdataTest
{
protected:
    // Three fees and two units, so the two grids can't be mistaken for each other by their row
    // counts. The last fee has a NULL name, to see that such a row is still listed.
    void addNames()
    {
        insert(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('运费'), ('装卸费'), (NULL)"));
        insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('箱'), ('瓶')"));
    }
    // Returns the header title kept for the given window. Printing may rewrite it, so tests
    // compare it before and after.
    static QString storedTitle(const char *form)
    {
        return testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName=? AND obj='PageHeader_bt'"),
                               {QString::fromLatin1(form)})
            .toString();
    }
};

TEST_F(NameListsTest, CombinedWindowOpensOnFeesWithBothListsFilled)
{
    addNames();
    frmjbxx_qtgl_qtgl w;
    w.show();
    EXPECT_EQ(w.objectName(), QStringLiteral("frmjbxx_qtgl_qtgl"));
    EXPECT_EQ(w.findChild<QTabWidget *>(QStringLiteral("SSTab1")), w.SSTab1);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.SSTab1->tabText(0), QStringLiteral("附加费用"));
    EXPECT_EQ(w.SSTab1->tabText(1), QStringLiteral("商品单位"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("附加费用管理"));
    EXPECT_EQ(w.lblpath->text(), QStringLiteral("路径：基本信息\\附加费用"));

    // A Null name leaves its cell empty; the row is numbered all the same.
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("fymc")),
              (QStringList{QStringLiteral("运费"), QStringLiteral("装卸费"), QString()}));
    EXPECT_EQ(rowNumbers(w.VSFlexGrid1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")), (QStringList{QStringLiteral("箱"), QStringLiteral("瓶")}));
    // The grid is found by this name, and its layout is stored under it as well.
    EXPECT_EQ(w.VSFlexGrid2->objectName(), QStringLiteral("VSFlexGrid2"));
    EXPECT_EQ(w.VSFlexGrid2->textMatrix(0, w.VSFlexGrid2->colIndex(QStringLiteral("dwmc"))),
              QStringLiteral("商品单位"));
    // The id column is hidden from the user but has to be in the grid, as modify and delete take
    // the record from it.
    EXPECT_TRUE(w.VSFlexGrid1->colHidden(w.VSFlexGrid1->colIndex(QStringLiteral("id"))));

    // The captions on the two pages differ except for the exit buttons, and the shortcuts repeat.
    // That works because only one page is shown at a time.
    struct Button {
        QPushButton *b;
        const char *name, *caption;
    } buttons[] = {{w.cmdxzfy, "cmdxzfy", "新增费用(&A)"}, {w.cmdxgfy, "cmdxgfy", "修改费用(&E)"},
                   {w.cmdscfy, "cmdscfy", "删除费用(&D)"}, {w.cmdsxfy, "cmdsxfy", "刷新(&R)"},
                   {w.cmddcfy, "cmddcfy", "导出(&T)"},     {w.cmddyfy, "cmddyfy", "打印(&P)"},
                   {w.cmdtcfy, "cmdtcfy", "退出(&X)"},     {w.cmdxzdw, "cmdxzdw", "新增单位(&A)"},
                   {w.cmdxgdw, "cmdxgdw", "修改单位(&E)"}, {w.cmdscdw, "cmdscdw", "删除单位(&D)"},
                   {w.cmdtcdw, "cmdtcdw", "退出(&X)"}};
    for (const Button &b : buttons) {
        EXPECT_EQ(b.b->objectName(), QLatin1String(b.name));
        EXPECT_EQ(b.b->text(), QString::fromUtf8(b.caption));
        EXPECT_TRUE(b.b->isEnabled()) << b.name;
    }
    // Buttons of both pages exist and are enabled from the start; which of them can be seen
    // depends on the tab alone.
    EXPECT_TRUE(w.cmdxzfy->isVisible());
    EXPECT_FALSE(w.cmdxzdw->isVisible());
    // No search or grid settings on this window.
    EXPECT_FALSE(w.feePage()->cmdcz->isVisible());
    EXPECT_FALSE(w.feePage()->cmdgrid->isVisible());
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(NameListsTest, EachPagesGridStartsAtTheTopOfItsPage)
{
    frmjbxx_qtgl_qtgl w;
    w.resize(1000, 700);
    w.show();
    // The size stays the same while the page changes, so both grids are measured under equal
    // conditions.
    for (int page : {0, 1}) {
        w.SSTab1->setCurrentIndex(page);
        masterdata::misc::NameList *list = page == 0 ? w.feePage() : w.unitPage();
        ui::FlexGrid *grid = page == 0 ? w.VSFlexGrid1 : w.VSFlexGrid2;
        // Nothing of the page stands above the grid, so no band is left
        // empty there; the buttons stay under it.
        for (QWidget *c : list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && c != grid) {
                // Anything visible beside the grid must begin at its lower edge or below it.
                EXPECT_GE(c->y(), grid->geometry().bottom()) << c->objectName().toStdString();
            }
        EXPECT_LE(grid->y(), 10) << page;
        // A grid that starts at the top could still be squeezed flat; it has to take up more than
        // half of its page.
        EXPECT_GT(grid->height(), list->height() / 2) << page;
    }
}

// The banner stood where a list of its own puts it, 80 twips lower than
// this window's place for it.
TEST_F(NameListsTest, TheBannerAndThePathLineStandWhereTheCombinedWindowPutsThem)
{
    frmjbxx_qtgl_qtgl w;
    w.show();
    // Two sizes, one larger and one smaller, because a layout step that runs on resizing could
    // move the banner or the path line away again.
    for (const QSize size : {QSize(1000, 700), QSize(800, 560)}) {
        w.resize(size);
        // Lets pending resize and layout events run before the positions are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Imgjbxx_in->pos(), QPoint(ui::twipsToPixels(100), ui::twipsToPixels(20)));
        EXPECT_EQ(w.lblpath->pos(), QPoint(ui::twipsToPixels(200), ui::twipsToPixels(440)));
    }
}

TEST_F(NameListsTest, TheTabShownNamesTheWindow)
{
    frmjbxx_qtgl_qtgl w;
    w.show();
    // The index is changed in code, not by a mouse click; title and path have to follow the change
    // itself, whatever caused it.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("商品单位管理"));
    EXPECT_EQ(w.lblpath->text(), QStringLiteral("路径：基本信息\\商品单位"));
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_FALSE(w.VSFlexGrid1->isVisible());
    EXPECT_TRUE(w.cmdxzdw->isVisible());
    // The path line belongs to the window and not to a page, so it must not vanish with the first
    // one.
    EXPECT_TRUE(w.lblpath->isVisible());
    w.SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("附加费用管理"));
    EXPECT_EQ(w.lblpath->text(), QStringLiteral("路径：基本信息\\附加费用"));
}

TEST_F(NameListsTest, EachGridReadsTheIdFromItsOwnIdColumn)
{
    addNames();
    // The unit grid shows its name first and its id last.
    testenv::exec(QStringLiteral("UPDATE GridSet SET Cols=3-Cols WHERE FormName='frmjbxx_qtgl_qtgl' "
                                 "AND GridName='VSFlexGrid2' AND Cols IN (1, 2)"));
    frmjbxx_qtgl_qtgl w;
    w.show();
    // The update exchanges the two columns: 3-1 is 2 and 3-2 is 1. The id is now column 2 in the
    // unit grid but still 1 in the fee grid, so a window that used one position for both would
    // read a name where it needs an id.
    ASSERT_EQ(w.VSFlexGrid2->colIndex(QStringLiteral("id")), 2);
    ASSERT_EQ(w.VSFlexGrid1->colIndex(QStringLiteral("id")), 1);
    w.SSTab1->setCurrentIndex(1);
    w.VSFlexGrid2->select(2, 0);
    // Starts at 0, which is no id of the inserted units, so the comparison at the end also fails
    // if no editor ever opens.
    qint64 seen = 0;
    onModal<frmjbxx_qtgl_spdw_edit>([&](frmjbxx_qtgl_spdw_edit *e) {
        seen = e->dwid;
        EXPECT_EQ(e->txtdwmc->text(), QStringLiteral("瓶"));
    });
    // The double-click has to open the same editor as the modify button, for the row selected
    // above.
    emit w.VSFlexGrid2->doubleClicked();
    EXPECT_EQ(seen, testenv::scalar(QStringLiteral("SELECT id FROM fz_dwb WHERE dwmc='瓶'")).toLongLong());
}

TEST_F(NameListsTest, DeleteAsksFirstThenRemovesTheRowAndRenumbers)
{
    addNames();
    frmjbxx_qtgl_qtgl w;
    w.show();
    // The answer must be waiting before the click, which asks at once. With No the row count stays
    // at 4: the header and three fees.
    queueAnswer(Answer::No);
    w.cmdscfy->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("确认删除该附加费用吗？"));
    EXPECT_EQ(ui::testing::messages().back().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);

    // From here on the unit page is tested. The log is emptied so that the question about the fee
    // doesn't count.
    w.SSTab1->setCurrentIndex(1);
    ui::testing::messages().clear();
    queueAnswer(Answer::Yes);
    w.cmdscdw->click(); // row 1, "箱"
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("确认删除该商品单位吗？")});
    EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")), QStringList{QStringLiteral("瓶")});
    // The row left over moves up from number 2 to number 1; the numbers are not stored with the
    // records.
    EXPECT_EQ(rowNumbers(w.VSFlexGrid2), QStringList{QStringLiteral("1")});
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(dwmc) FROM fz_dwb")).toString(),
              QStringLiteral("瓶"));
    // Deleting a unit leaves the grid on the other page as it was.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
}

TEST_F(NameListsTest, WithoutEditPermissionBothPagesOnlyShow)
{
    addNames();
    // A single right covers adding, modifying and deleting on both pages. It is taken away before
    // the window is built.
    loginState().SessionRights[11] = QLatin1Char('0'); // position 12
    frmjbxx_qtgl_qtgl w;
    w.show();
    for (QPushButton *b : {w.cmdxzfy, w.cmdxgfy, w.cmdscfy, w.cmdxzdw, w.cmdxgdw, w.cmdscdw})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // What only shows or outputs data stays available: refresh, export, print and exit.
    for (QPushButton *b : {w.cmdsxfy, w.cmddcfy, w.cmddyfy, w.cmdtcfy, w.cmdsxdw, w.cmddcdw, w.cmddydw, w.cmdtcdw})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    emit w.VSFlexGrid1->doubleClicked(); // no editor may open
    w.cmdsxfy->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);

    // The list of its own obeys the same right, but keeps its grid settings, since these change no
    // data.
    frmjbxx_qtgl_spdw own;
    own.show();
    EXPECT_FALSE(own.cmdxz->isEnabled());
    EXPECT_TRUE(own.cmdgrid->isEnabled());
}

TEST_F(NameListsTest, EachPrintOfTheCombinedWindowTitlesItsPage)
{
    // Printing needs rows; an empty list leaves the stored title alone, as another test here
    // shows.
    addNames();
    frmjbxx_qtgl_qtgl w;
    w.show();
    // The combined window has one stored title for two pages, so each print writes the title of
    // its page first. The title found afterwards is that of the page printed last.
    w.cmddyfy->click();
    EXPECT_EQ(storedTitle("frmjbxx_qtgl_qtgl"), QStringLiteral("附加费用"));
    w.SSTab1->setCurrentIndex(1);
    w.cmddydw->click();
    EXPECT_EQ(storedTitle("frmjbxx_qtgl_qtgl"), QStringLiteral("商品单位"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName='frmjbxx_qtgl_qtgl' "
                                             "AND obj='PageFooter_field1'"))
                  .toString(),
              QStringLiteral("制单人：") + loginState().SessionOperatorName);
    // The lists of their own print the title stored for them.
    testenv::exec(QStringLiteral("UPDATE reportset SET obj_Name='费用一览' WHERE frmName='frmjbxx_qtgl_fjfy' "
                                 "AND obj='PageHeader_bt'"));
    frmjbxx_qtgl_fjfy own;
    own.show();
    own.cmddy->click();
    EXPECT_EQ(storedTitle("frmjbxx_qtgl_fjfy"), QStringLiteral("费用一览"));
    // Still the title of the unit page: printing the list of its own changes nothing for the
    // combined window.
    EXPECT_EQ(storedTitle("frmjbxx_qtgl_qtgl"), QStringLiteral("商品单位"));
}

TEST_F(NameListsTest, AClosedYearPrintsEachPageUnderItsOwnTitle)
{
    addNames();
    // A closed year's copy, opened read-only: its stored title stays the
    // shipped one, and the unit page prints under its own all the same.
    ASSERT_TRUE(QFile::copy(glmk::DataConnString(), folder() + QStringLiteral("/data/bak2008.mdb")));
    // Switches the login to the copied file, and the next line closes the period for writing.
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    const QString stored = storedTitle("frmjbxx_qtgl_qtgl");
    // A precondition for the checks on the PDF: if the stored title were already that of the unit
    // page, its absence from the print would prove nothing.
    ASSERT_NE(stored, QStringLiteral("商品单位"));
    frmjbxx_qtgl_qtgl w;
    w.show();
    // A real click on the tab, at the centre of its rectangle, to reach the page the way a user
    // does. The next line makes sure the click arrived before anything is printed.
    QTest::mouseClick(w.SSTab1->tabBar(), Qt::LeftButton, {}, w.SSTab1->tabBar()->tabRect(1).center());
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    const QString pdf = folder() + QStringLiteral("/units.pdf");
    pdfprobe::printToPdf(w.cmddydw, pdf);
    // The text of all pages is joined and squeezed, so neither a page break nor spacing can hide a
    // match.
    const QString text = pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    EXPECT_TRUE(text.contains(QStringLiteral("箱"))) << text.toStdString();
    // The title has to be given to the print directly: it can't be stored first in a closed year,
    // so a print that relied on the stored one would show the wrong heading.
    EXPECT_FALSE(text.contains(stored)) << text.toStdString();
    EXPECT_EQ(storedTitle("frmjbxx_qtgl_qtgl"), stored);
}

TEST_F(NameListsTest, EmptyListsOfferNothingToModifyDeleteOrPrint)
{
    // No names are added, so both grids consist of their header only.
    frmjbxx_qtgl_qtgl w;
    w.show();
    const QString title = storedTitle("frmjbxx_qtgl_qtgl");
    // No answer is queued: delete has to stop before its question, and print before it writes a
    // title.
    for (QPushButton *b : {w.cmdxgfy, w.cmdscfy, w.cmddyfy})
        b->click();
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(storedTitle("frmjbxx_qtgl_qtgl"), title);
}

TEST_F(NameListsTest, ExitOnEitherPageClosesTheWindow)
{
    frmjbxx_qtgl_qtgl w;
    w.show();
    w.SSTab1->setCurrentIndex(1);
    // The exit button sits on a page, yet it has to close the whole window.
    w.cmdtcdw->click();
    EXPECT_FALSE(w.isVisible());
    // The page itself must not be hidden. isVisibleTo tells whether it would be seen if the tab
    // widget were, so it holds although the window is closed.
    EXPECT_TRUE(w.unitPage()->isVisibleTo(w.SSTab1));
}

TEST_F(NameListsTest, OwnListsShowWhatTheirEditorSavedAndLeaveTheCombinedWindowAlone)
{
    frmjbxx_qtgl_fjfy fees;
    fees.show();
    EXPECT_EQ(fees.windowTitle(), QStringLiteral("附加费用"));
    EXPECT_EQ(fees.lblpath->text(), QStringLiteral("路径：基本信息\\附加费用"));
    EXPECT_FALSE(fees.Imgjbxx_in->isVisible()); // the fee list has no banner
    EXPECT_EQ(fees.cmdcz->text(), QStringLiteral("查找(&Q)"));
    // The combined window is opened before the fee is added, so it could be changed by mistake if
    // the editor wrote into the wrong grid.
    frmjbxx_qtgl_qtgl combined;
    combined.show();

    onModal<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("附加费用－新增"));
        e->txtfymc->setText(QStringLiteral("运费"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    fees.cmdxz->click();
    EXPECT_EQ(column(fees.VSFlexGrid1, QStringLiteral("fymc")), QStringList{QStringLiteral("运费")});
    EXPECT_EQ(fees.VSFlexGrid1->row(), 1);
    // Only the header: the new fee went to the list that opened the editor. The combined window
    // would show it after a refresh.
    EXPECT_EQ(combined.VSFlexGrid1->rows(), 1);
    // The refresh reads the table again, so the row appended by the editor is confirmed by the one
    // really saved.
    fees.cmdsx->click();
    EXPECT_EQ(column(fees.VSFlexGrid1, QStringLiteral("fymc")), QStringList{QStringLiteral("运费")});

    frmjbxx_qtgl_spdw units;
    units.show();
    EXPECT_EQ(units.windowTitle(), QStringLiteral("商品单位"));
    // Tests the flag of the banner itself: unlike on the fee list, it has not been hidden
    // explicitly.
    EXPECT_FALSE(units.Imgjbxx_in->isHidden());
    onModal<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit *e) {
        e->txtdwmc->setText(QStringLiteral("打"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    units.cmdxz->click();
    EXPECT_EQ(column(units.VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("打")});
}

TEST_F(NameListsTest, OwnListsKeepTheirLayoutApart)
{
    insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('箱')"));
    frmjbxx_qtgl_spdw units;
    units.show();
    // The dialog arrives as a plain QDialog. The cast is checked before use, so a wrong dialog is
    // reported as a failure and doesn't crash the run.
    ui::testing::queueModal([](QDialog *d) {
        auto *dialog = qobject_cast<frmGridSet *>(d);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_EQ(dialog->FormName, QStringLiteral("frmjbxx_qtgl_spdw"));
            EXPECT_EQ(dialog->GridName, QStringLiteral("VSFlexGrid1"));
        }
        // Leaves the settings without saving; the list must then still show its one unit.
        return int(QDialog::Rejected);
    });
    units.cmdgrid->click();
    EXPECT_EQ(units.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(units.config().formName, QStringLiteral("frmjbxx_qtgl_spdw"));
}

// The fee list of its own carries no banner and reads none, so the link the
// other lists hold stays; the unit list reads its slot as every list does.
TEST_F(NameListsTest, OnlyTheUnitListOfItsOwnReadsTheBanner)
{
    testenv::changeAdvert({QStringLiteral("DELETE FROM jsb WHERE ggbh='jbxx_in'"),
                           QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ('jbxx_in', 'http://example.org/ad')")});
    // A link that differs from the one in the table, so it can be seen afterwards whether a window
    // has read the banner.
    loginState().AdvertLinkMasterData = QStringLiteral("http://example.org/before");
    {
        frmjbxx_qtgl_fjfy fees;
        fees.show();
        EXPECT_FALSE(fees.Imgjbxx_in->isVisible());
        // The fee list leaves the login's link untouched. The block ends here and destroys the
        // list before the unit list opens, so the change seen below comes from the unit list.
        EXPECT_EQ(loginState().AdvertLinkMasterData, QStringLiteral("http://example.org/before"));
    }
    frmjbxx_qtgl_spdw units;
    units.show();
    EXPECT_TRUE(units.Imgjbxx_in->isVisible());
    EXPECT_EQ(loginState().AdvertLinkMasterData, QStringLiteral("http://example.org/ad"));
}

} // namespace
