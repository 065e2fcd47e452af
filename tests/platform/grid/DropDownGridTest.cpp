#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{

// A window with a box, a field after it, and the list dropping under the box.
struct Window {
    QWidget w;
    QLineEdit *box = new QLineEdit(&w);
    QLineEdit *next = new QLineEdit(&w);
    ui::DropDownGrid *list = new ui::DropDownGrid(&w);

    Window()
    {
        auto *lay = new QVBoxLayout(&w);
        lay->addWidget(box);
        lay->addWidget(next);
        lay->addStretch(1);
        w.resize(500, 400);
        list->setCols(4);
        list->attach(box);
        w.show();
        QApplication::setActiveWindow(&w);
        box->setFocus();
        QCoreApplication::processEvents();
    }
    // What the window's fill does: rows from a query, first row current.
    void fill(int n)
    {
        list->setRows(1);
        for (int i = 1; i <= n; ++i)
            list->addItem(QStringLiteral("%1\tP%1\tC%1\t客户%1").arg(i));
        if (n > 0)
            list->select(1, 0);
    }
};

} // namespace

TEST(DropDownGrid, DropsUnderTheBoxInFrontOfWhatItCovers)
{
    Window t;
    EXPECT_FALSE(t.list->isVisible());
    t.fill(2);
    t.list->dropDown();
    EXPECT_TRUE(t.list->isVisible());
    const QPoint boxBottom = t.box->mapToGlobal(QPoint(0, t.box->height()));
    EXPECT_EQ(t.list->geometry().top(), boxBottom.y() + ui::twipsToPixels(60));
    EXPECT_EQ(t.list->geometry().left(), boxBottom.x() + ui::twipsToPixels(-30));
    EXPECT_EQ(t.list->width(), ui::columnTwipsToPixels(5505, t.list->widthScale()));
    EXPECT_TRUE(t.box->hasFocus()); // it never takes the focus
}

// The list reached past the bottom of a small window and was cut there; near
// the screen's bottom it would have run off the screen.
TEST(DropDownGrid, ShowsWholePastItsWindowAndAboveTheBoxWhereTheScreenEnds)
{
    const struct {
        const char *where;
        bool atScreenBottom;
    } cases[] = {{"a window shorter than the list", false}, {"a window at the bottom of the screen", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        Window t;
        t.w.resize(500, 80);
        const QRect screen = t.w.screen()->availableGeometry();
        if (c.atScreenBottom)
            t.w.move(t.w.x(), screen.bottom() - t.w.frameGeometry().height());
        QCoreApplication::processEvents();
        t.fill(12);
        t.list->dropDown();
        QCoreApplication::processEvents();
        EXPECT_TRUE(onscreen::shownWhole(t.list));
        EXPECT_TRUE(screen.contains(t.list->geometry()));
        const QRect box(t.box->mapToGlobal(QPoint(0, 0)), t.box->size());
        if (c.atScreenBottom)
            EXPECT_LT(t.list->geometry().bottom(), box.top());
        else
            EXPECT_GT(t.list->geometry().top(), box.bottom());
        EXPECT_TRUE(t.box->hasFocus());
    }
}

// The list stood in front of a window's question, and of the window when its
// owner lost the focus to another one. Another field of its own window taking
// the focus leaves it shown, over the fields below the box.
TEST(DropDownGrid, ClosesAsAQuestionOpensOrAnotherWindowTakesTheFocus)
{
    Window t;
    ui::testing::install();
    t.fill(2);
    t.list->dropDown();
    bool shownDuringQuestion = true;
    ui::testing::queueAnswer(ui::Answer::Yes, [&] { shownDuringQuestion = t.list->isVisible(); });
    ui::confirm(&t.w, QStringLiteral("单据还未保存，确认退出吗？"));
    EXPECT_FALSE(shownDuringQuestion);
    ui::testing::uninstall();

    t.list->dropDown();
    QTest::keyClick(t.box, Qt::Key_Tab);
    ASSERT_TRUE(t.next->hasFocus());
    EXPECT_TRUE(t.list->isVisible());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(t.list->isVisible());
}

TEST(DropDownGrid, DownMovesIntoTheShownListAndUpOnTheFirstRowBack)
{
    Window t;
    QSignalSpy downs(t.list, &ui::DropDownGrid::downInBox);
    // Hidden list: the focus stays, the window hears of it (lists all when empty).
    QTest::keyClick(t.box, Qt::Key_Down);
    EXPECT_TRUE(t.box->hasFocus());
    EXPECT_FALSE(t.list->keysInList());
    EXPECT_EQ(downs.count(), 1);

    t.fill(3);
    t.list->dropDown();
    QTest::keyClick(t.box, Qt::Key_Down);
    EXPECT_TRUE(t.list->keysInList());
    EXPECT_EQ(downs.count(), 2);

    // The list has the focus: the keys move its current row.
    EXPECT_FALSE(t.box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(t.list->row(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(t.list->row(), 1);
    EXPECT_TRUE(t.list->keysInList()); // row 2 -> 1 only moves
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_FALSE(t.list->keysInList());
    EXPECT_TRUE(t.box->hasFocus());
    EXPECT_TRUE(t.list->isVisible()); // still shown
    EXPECT_EQ(downs.count(), 2);

    // In the list, a letter types nothing: the list keeps the focus.
    QTest::keyClick(t.box, Qt::Key_Down);
    ASSERT_TRUE(t.list->keysInList());
    EXPECT_FALSE(t.box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_TRUE(t.list->keysInList());
    EXPECT_EQ(t.box->text(), QString());
    // Tab leaves it as it leaves the box, for the field after the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(t.next->hasFocus());
    EXPECT_FALSE(t.list->keysInList());
    EXPECT_TRUE(t.list->isVisible());
}

TEST(DropDownGrid, EnterAndClickPickTheCurrentRowAndHideTheList)
{
    Window t;
    QSignalSpy picks(t.list, &ui::DropDownGrid::picked);
    // Nothing listed: Enter in the box picks nothing and does not move on.
    QTest::keyClick(t.box, Qt::Key_Return);
    EXPECT_EQ(picks.count(), 0);
    EXPECT_TRUE(t.box->hasFocus());

    t.fill(3);
    t.list->dropDown();
    QTest::keyClick(t.box, Qt::Key_Down);
    QTest::keyClick(t.box, Qt::Key_Down);
    QTest::keyClick(t.box, Qt::Key_Return);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toInt(), 2);
    EXPECT_FALSE(t.list->isVisible());

    // The hidden list keeps its rows: Enter in the box picks the same row.
    t.box->setFocus();
    QTest::keyClick(t.box, Qt::Key_Return);
    ASSERT_EQ(picks.count(), 2);
    EXPECT_EQ(picks.at(1).at(0).toInt(), 2);

    t.list->dropDown();
    const QRect cell = t.list->view()->visualRect(t.list->view()->model()->index(2, 1));
    QTest::mouseClick(t.list->view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(t.box->hasFocus());
    ASSERT_EQ(picks.count(), 3);
    EXPECT_EQ(picks.at(2).at(0).toInt(), 3);
    EXPECT_EQ(t.list->textMatrix(3, 3), QStringLiteral("客户3"));
}

// A click on the list's header or on its empty part below the rows picked
// nothing and left the list over the window: a click anywhere in the list
// takes its current row, as a click on a row takes that row.
TEST(DropDownGrid, AClickOnTheHeaderOrBelowTheRowsPicksTheCurrentRow)
{
    const struct {
        const char *place;
        QWidget *(*widget)(QTableView *);
        QPoint (*at)(QTableView *);
    } places[] = {
        {"the header", [](QTableView *v) -> QWidget * { return v->horizontalHeader()->viewport(); },
         [](QTableView *v) { return QPoint(v->horizontalHeader()->sectionViewportPosition(3) + 5, 5); }},
        {"below the rows", [](QTableView *v) { return v->viewport(); },
         [](QTableView *v) { return QPoint(10, v->viewport()->height() - 3); }},
    };
    for (const auto &p : places) {
        SCOPED_TRACE(p.place);
        Window t;
        QSignalSpy picks(t.list, &ui::DropDownGrid::picked);
        // Nothing listed: the click takes nothing.
        t.fill(0);
        t.list->dropDown();
        QTest::mouseClick(p.widget(t.list->view()), Qt::LeftButton, {}, p.at(t.list->view()));
        EXPECT_EQ(picks.count(), 0);

        // The second row made current from the keyboard.
        t.fill(3);
        t.list->dropDown();
        QTest::keyClick(t.box, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(t.list->row(), 2);
        if (p.widget(t.list->view()) == t.list->view()->viewport()) {
            ASSERT_LT(t.list->view()->rowAt(p.at(t.list->view()).y()), 0);
        }
        QTest::mouseClick(p.widget(t.list->view()), Qt::LeftButton, {}, p.at(t.list->view()));
        ASSERT_EQ(picks.count(), 1);
        EXPECT_EQ(picks.at(0).at(0).toInt(), 2);
        EXPECT_FALSE(t.list->isVisible());
    }
}

TEST(DropDownGrid, BackspaceInTheBoxHidesTheList)
{
    Window t;
    t.box->setText(QStringLiteral("ab"));
    t.fill(1);
    t.list->dropDown();
    QTest::keyClick(t.box, Qt::Key_Backspace);
    EXPECT_FALSE(t.list->isVisible());
    EXPECT_EQ(t.box->text(), QStringLiteral("a"));
}

TEST(DropDownGrid, ColumnsFillingItsWidthShowBesideTheScrollBarWithoutAHorizontalOne)
{
    Window t;
    // The partner list's columns: hidden id, pinyin, code and name, as wide
    // as the list is placed, and more rows than it shows.
    const int widths[4] = {0, 1400, 1600, 2450};
    for (int c = 0; c < 4; ++c) {
        t.list->setColWidth(c, widths[c]);
        t.list->setColHidden(c, c == 0);
    }
    t.fill(12);
    t.list->dropDown();
    QCoreApplication::processEvents();
    auto *view = t.list->findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width());
    // As many rows as the list's height held in the original: six.
    EXPECT_GE(view->viewport()->height() / view->rowHeight(0), 6);
}
