// The document windows as a user drags their edges: the lines frame and its
// grid follow the window, the buttons stay at its foot with save and exit at
// its right edge, the header keeps its fields as designed, and a window made
// smaller than its controls keeps the lines at their last height while the
// buttons move up; no minimum size stops the drag.

#include "app/Wiring.h"
#include "documents/frames/DocumentFixture.h"
#include "documents/sales/RetailIssue.h"
#include "platform/ui/Fit.h"
#include "shell/WindowRegistry.h"
#include "support/TestScreen.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>

namespace
{

class EntryWindowSizeTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        shell::WindowRegistry::instance().clear();
        app::registerAllWindows(shell::WindowRegistry::instance());
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }
};

struct Places {
    QSize window;
    QRect header, lines, grid, add, exit;
    std::map<QString, int> fieldWidths;
};

QRect placeOf(QWidget *w, const char *name)
{
    auto *c = w->findChild<QWidget *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c ? c->geometry() : QRect();
}

Places placesOf(QWidget *w)
{
    Places p;
    p.window = w->size();
    // The rebates' header has no frame of its own: its fields tell.
    if (auto *header = w->findChild<QWidget *>(QStringLiteral("Frame1")))
        p.header = header->geometry();
    p.lines = placeOf(w, "Frame2");
    p.grid = placeOf(w, "VSFlexGrid1");
    p.add = placeOf(w, "cmdxz");
    p.exit = placeOf(w, "cmdtc");
    for (const char *field : {"txtdwmc", "dtpdqrq", "txtdjh", "cbojbr", "txtbz", "txtzdr"})
        if (auto *f = w->findChild<QWidget *>(QLatin1String(field)); f && f->isVisible())
            p.fieldWidths[QLatin1String(field)] = f->width();
    return p;
}

void resizeTo(QWidget *w, QSize size)
{
    w->resize(size);
    onscreen::settle();
}

// The buttons shown along the foot, none over another.
void expectButtonsApart(QWidget *w)
{
    std::vector<QPushButton *> shown;
    for (const char *name : {"cmdxz", "cmdxg", "cmdsc", "cmdqz", "cmdbgsz", "cmddy", "cmdbc", "cmdtc"})
        if (auto *b = w->findChild<QPushButton *>(QLatin1String(name)); b && b->isVisible())
            shown.push_back(b);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " over " << shown[j]->objectName().toStdString();
}

TEST_F(EntryWindowSizeTest, TheLinesFollowTheWindowTheHeaderKeepsItsFieldsAndNoMinimumStopsTheDrag)
{
    const char *lists[] = {"frmjxcgl_cgrkgl", "frmjxcgl_cgthgl", "frmjxcgl_xsckgl", "frmjxcgl_xsthgl",
                           "frmjxcgl_lsckgl", "frmjxcgl_cghsgl", "frmjxcgl_xshsgl", "frmjxcgl_cgflgl",
                           "frmjxcgl_xsflgl"};
    for (const char *list : lists) {
        SCOPED_TRACE(list);
        bool seen = false;
        onAdded<QDialog>(list, [&](QDialog *w) {
            seen = true;
            const Places design = placesOf(w);

            // Wider and higher: the lines frame and grid take it all, the
            // buttons move down, exit to the right; the header stays.
            resizeTo(w, design.window + QSize(200, 120));
            Places now = placesOf(w);
            EXPECT_EQ(now.header, design.header);
            EXPECT_EQ(now.fieldWidths, design.fieldWidths);
            EXPECT_EQ(now.lines, design.lines.adjusted(0, 0, 200, 120));
            EXPECT_EQ(now.grid, design.grid.adjusted(0, 0, 200, 120));
            EXPECT_EQ(now.add, design.add.translated(0, 120));
            EXPECT_EQ(now.exit, design.exit.translated(200, 120));
            expectButtonsApart(w);

            // Narrower: the header keeps its fields, cut at the right edge.
            resizeTo(w, design.window - QSize(60, 0));
            now = placesOf(w);
            EXPECT_EQ(now.window, design.window - QSize(60, 0));
            EXPECT_EQ(now.header, design.header);
            EXPECT_EQ(now.fieldWidths, design.fieldWidths);
            EXPECT_EQ(now.grid.width(), design.grid.width() - 60);
            EXPECT_EQ(now.exit, design.exit.translated(-60, 0));
            expectButtonsApart(w);

            // Lower than the lines need: they keep their last height, the
            // buttons still keep to the foot.
            const int low = design.window.height() - design.lines.height() - 40;
            resizeTo(w, QSize(design.window.width(), low));
            now = placesOf(w);
            EXPECT_EQ(now.window.height(), low);
            EXPECT_EQ(now.lines.height(), design.lines.height());
            EXPECT_EQ(now.grid.height(), design.grid.height());
            EXPECT_EQ(now.add, design.add.translated(0, low - design.window.height()));
            expectButtonsApart(w);

            // A little lower than designed first, then that low: the grid
            // keeps the height it had last.
            resizeTo(w, design.window - QSize(0, 20));
            const int before = placesOf(w).grid.height();
            EXPECT_EQ(before, design.grid.height() - 20);
            resizeTo(w, QSize(design.window.width(), low));
            EXPECT_EQ(placesOf(w).grid.height(), before);
        });
        EXPECT_TRUE(seen);
    }
}

// The four amounts of a document without rebate boxes, in one row from left
// to right, each shown whole (brought into view where the window scrolls).
void expectAmountsInOneRow(QWidget *w)
{
    std::vector<QWidget *> boxes;
    for (const char *name : {"txthjje", "txtyhhje", "txtsfje", "txtqkje"})
        boxes.push_back(w->findChild<QWidget *>(QLatin1String(name)));
    auto *scroll = w->findChild<QScrollArea *>();
    for (size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_NE(boxes[i], nullptr);
        if (scroll) {
            scroll->ensureWidgetVisible(boxes[i], 0, 0);
            onscreen::settle();
        }
        EXPECT_TRUE(onscreen::shownWhole(boxes[i])) << boxes[i]->objectName().toStdString();
        if (i == 0)
            continue;
        const QRect before(boxes[i - 1]->mapTo(w, QPoint()), boxes[i - 1]->size());
        const QRect now(boxes[i]->mapTo(w, QPoint()), boxes[i]->size());
        EXPECT_EQ(now.top(), before.top()) << boxes[i]->objectName().toStdString();
        EXPECT_GT(now.left(), before.right()) << boxes[i]->objectName().toStdString();
    }
}

TEST_F(EntryWindowSizeTest, TheAmountsOfADocumentWithoutRebateBoxesStandInOneRow)
{
    for (const char *list : {"frmjxcgl_cgthgl", "frmjxcgl_xsthgl", "frmjxcgl_lsckgl", "frmjxcgl_cghsgl",
                             "frmjxcgl_xshsgl"}) {
        SCOPED_TRACE(list);
        onAdded<QDialog>(list, [](QDialog *w) { expectAmountsInOneRow(w); });
    }
}

// On the 800×600 screen the counter sale shows its total, discounted total,
// tendered amount and change whole, side by side.
TEST_F(EntryWindowSizeTest, TheCounterSaleShowsItsFourAmountsWholeOnTheSmallScreen)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    sales::frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    testenv::putOnSmallScreen(&w);
    ui::fitOnScreenWhenShown(&w);
    onscreen::show(&w);
    onscreen::settle();
    ASSERT_EQ(w.screen(), small);
    EXPECT_TRUE(small->availableGeometry().contains(w.frameGeometry()));
    expectAmountsInOneRow(&w);
}

} // namespace
