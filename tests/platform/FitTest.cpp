// Windows of their own on a screen smaller than their layout.
#include "platform/ui/Fit.h"
#include "support/OnScreen.h"
#include "support/TestScreen.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// A window of its own on the 800×600 screen, fitted there as it shows.
std::unique_ptr<QDialog> windowOnTheSmallScreen(QLineEdit *&near, QLineEdit *&far, int width)
{
    auto window = std::make_unique<QDialog>();
    auto *row = new QHBoxLayout(window.get());
    near = new QLineEdit(window.get());
    far = new QLineEdit(window.get());
    near->setMinimumWidth(width - 200);
    row->addWidget(near);
    row->addStretch();
    row->addWidget(far);
    window->resize(width, 120);
    testenv::putOnSmallScreen(window.get());
    ui::fitOnScreenWhenShown(window.get());
    onscreen::show(window.get());
    onscreen::settle();
    return window;
}

bool inView(QScrollArea *scroll, QWidget *w)
{
    return scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint()), w->size()));
}

TEST(FitOnScreen, AWindowWhoseLayoutGrowsPastTheScreenAfterItIsShownIsFittedAgain)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    QLineEdit *near = nullptr;
    QLineEdit *far = nullptr;
    auto window = windowOnTheSmallScreen(near, far, 600);
    ASSERT_EQ(window->screen(), small);
    EXPECT_EQ(window->findChild<QScrollArea *>(), nullptr);
    // A control grown once the window is up (a drop-down filled with long
    // entries) takes the window's layout past the screen.
    near->setMinimumWidth(900);
    onscreen::settle();
    EXPECT_TRUE(small->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->frameGeometry().width()
        << "x" << window->frameGeometry().height();
    auto *scroll = window->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The control after the grown one is still reached, scrolled into view
    // by Tab.
    near->setFocus();
    onscreen::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), far);
    EXPECT_TRUE(inView(scroll, far));
}

// A window already scrolled whose layout then needs more (the rebate
// window's employee drop-down filled as it opens) once kept the width it
// had when fitted: its controls were squeezed over one another. What
// scrolls widens; every control keeps its own place.
TEST(FitOnScreen, AScrolledWindowWhoseLayoutGrowsScrollsFurtherRatherThanSqueezingItsControls)
{
    QLineEdit *near = nullptr;
    QLineEdit *far = nullptr;
    auto window = windowOnTheSmallScreen(near, far, 1200);
    auto *scroll = window->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const int range = scroll->horizontalScrollBar()->maximum();
    near->setMinimumWidth(1300);
    onscreen::settle();
    EXPECT_GE(near->width(), 1300);
    EXPECT_GE(far->x(), near->x() + near->width());
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), range);
}

TEST(FitOnScreen, FocusTheWindowPutsOnAControlOutOfViewBringsItIntoView)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    QLineEdit *near = nullptr;
    QLineEdit *far = nullptr;
    auto window = windowOnTheSmallScreen(near, far, 1200);
    auto *scroll = window->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    near->setFocus();
    onscreen::settle();
    ASSERT_FALSE(inView(scroll, far));
    // As a document does after "经办人不能为空！": the box named takes the focus.
    far->setFocus();
    onscreen::settle();
    EXPECT_EQ(QApplication::focusWidget(), far);
    EXPECT_TRUE(inView(scroll, far));
}

TEST(FitOnScreen, AWindowOnlyTooWideGrowsByItsScrollBarSoItsBottomRowStaysWhole)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    // As the goods picker: wider than the screen, as tall as its layout,
    // with the screen's room below it.
    QDialog window;
    auto *rows = new QVBoxLayout(&window);
    auto *wide = new QLineEdit(&window);
    wide->setMinimumSize(1000, 300);
    rows->addWidget(wide);
    auto *bottom = new QPushButton(QStringLiteral("退出(&X)"), &window);
    rows->addWidget(bottom, 0, Qt::AlignLeft);
    testenv::putOnSmallScreen(&window);
    ui::fitOnScreenWhenShown(&window);
    onscreen::show(&window);
    onscreen::settle();
    EXPECT_TRUE(small->availableGeometry().contains(window.frameGeometry()));
    auto *scroll = window.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_TRUE(inView(scroll, bottom));
}

} // namespace
