// Windows inside the main window as the user moves between them: where a
// window opened maximized stands, and which window is on top after another
// one closes.
#include "AppFixture.h"

#include "platform/ui/Colors.h"
#include "shared/Installation.h"
#include "platform/db/Database.h"
#include "support/OnScreen.h"
#include "support/TestScreen.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace
{

class MainWindowFramesTest : public apptest::AppFixture
{
protected:
    MDIfrmmain *goLiveAndLogIn()
    {
        db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb")))
            ->exec(QStringLiteral("UPDATE xtglb SET qybz=1"));
        MDIfrmmain *main = logInAsSystem();
        if (main) {
            main->showNormal();
            main->resize(1024, 768);
            onscreen::show(main);
        }
        return main;
    }
    // Live and logged in, the main window on the 800×600 screen, not
    // maximized, a little smaller than the screen.
    MDIfrmmain *liveOnTheSmallScreen()
    {
        MDIfrmmain *main = goLiveAndLogIn();
        QScreen *small = testenv::smallScreen();
        if (!main || !small)
            return nullptr;
        main->hide();
        testenv::putOnSmallScreen(main);
        main->resize(small->availableGeometry().size() - QSize(20, 40));
        onscreen::show(main);
        settle();
        return main->screen() == small ? main : nullptr;
    }
    static QWidget *window(const char *name)
    {
        return shell::WindowRegistry::instance().find(QString::fromLatin1(name));
    }
    static QMdiSubWindow *frameOf(QWidget *w)
    {
        return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST_F(MainWindowFramesTest, OperatorListOpensFillingTheMainWindowAndStandsAtItsPlaceWhenRestored)
{
    MDIfrmmain *main = goLiveAndLogIn();
    ASSERT_NE(main, nullptr);
    QMdiArea *area = main->mdiArea;
    // From the menu, and from the navigation screen's 操作员管理.
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"menu", [main] { main->menuClick(QStringLiteral("xtgl_czygl")); }},
        {"navigation",
         [main] {
             QWidget *nav = window("frmdhjm");
             ASSERT_NE(nav, nullptr);
             onscreen::click(nav->findChild<QWidget *>(QStringLiteral("lblxtwh")));
             onscreen::click(nav->findChild<QWidget *>(QStringLiteral("UCczy")));
         }},
    };
    for (const auto &[way, open] : ways) {
        SCOPED_TRACE(way);
        open();
        settle();
        QWidget *w = window("frmxtgl_czygl");
        QMdiSubWindow *frame = frameOf(w);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(frame->geometry(), area->viewport()->rect());
        for (const char *name : {"cmdgrid", "cmdtc", "cmdxz"}) {
            auto *b = w->findChild<QPushButton *>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(area->viewport()->rect().contains(QRect(b->mapTo(area->viewport(), QPoint()), b->size())))
                << name;
        }
        // Restored, it stands 1000 twips from the left and 500 from the top.
        frame->showNormal();
        settle();
        EXPECT_EQ(frame->pos(), QPoint(ui::twipsToPixels(1000), ui::twipsToPixels(500)));
        onscreen::click(w->findChild<QPushButton *>(QStringLiteral("cmdtc")));
        settle();
        EXPECT_EQ(window("frmxtgl_czygl"), nullptr);
    }
}

TEST_F(MainWindowFramesTest, ClosingAReportLeavesTheOneOpenedBeforeOnTopOfTheNavigationScreen)
{
    MDIfrmmain *main = goLiveAndLogIn();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(window("frmdhjm"), nullptr);
    main->menuClick(QStringLiteral("bbcx_cgbb_cgmxb"));
    settle();
    main->menuClick(QStringLiteral("bbcx_xsbb_xsmxb"));
    settle();
    QWidget *purchases = window("frmbbcx_cgbb_cgmxb");
    QWidget *sales = window("frmbbcx_xsbb_xsmxb");
    ASSERT_TRUE(purchases && sales);
    onscreen::click(sales->findChild<QPushButton *>(QStringLiteral("cmdtc")));
    settle();
    ASSERT_EQ(window("frmbbcx_xsbb_xsmxb"), nullptr);

    QMdiArea *area = main->mdiArea;
    EXPECT_EQ(area->activeSubWindow(), frameOf(purchases));
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), frameOf(purchases));
    EXPECT_TRUE(frameOf(purchases)->isMaximized());
    // What the user sees is the purchase report: its buttons take a click
    // (the navigation screen, centred, would lie over 查询).
    onscreen::click(purchases->findChild<QPushButton *>(QStringLiteral("cmdcx")));
    onscreen::click(purchases->findChild<QPushButton *>(QStringLiteral("cmdtc")));
    settle();
    EXPECT_EQ(window("frmbbcx_cgbb_cgmxb"), nullptr);
}

TEST_F(MainWindowFramesTest, OnAScreen800PixelsWideEveryButtonOfAListAndADocumentWindowIsReachedInsideIt)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    MDIfrmmain *main = liveOnTheSmallScreen();
    ASSERT_NE(main, nullptr);
    QMdiArea *area = main->mdiArea;

    // The supplier list keeps the width its ten bottom buttons need, more
    // than the main window has: the main window scrolls to the last of them.
    main->menuClick(QStringLiteral("jbxx_gysgl"));
    settle();
    QWidget *list = window("frmjbxx_gysgl");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->width(), area->viewport()->width());
    QScrollBar *bar = area->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    settle();
    auto *exit = list->findChild<QPushButton *>(QStringLiteral("cmdtc"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(exit->mapTo(area->viewport(), QPoint()), exit->size())));
    onscreen::click(exit);
    settle();
    EXPECT_EQ(window("frmjbxx_gysgl"), nullptr);

    // The purchase receipt opens inside the screen; its controls scroll
    // inside it, and Tab brings 保存 and 退出 into view, where they are
    // clicked.
    main->menuClick(QStringLiteral("jxcgl_cgrk"));
    settle();
    QWidget *receipts = window("frmjxcgl_cgrkgl");
    ASSERT_NE(receipts, nullptr);
    bool seen = false;
    ui::testing::queueModal([&](QDialog *d) {
        seen = true;
        QCoreApplication::processEvents();
        const QRect screen = small->availableGeometry();
        EXPECT_EQ(d->screen(), small);
        EXPECT_TRUE(screen.contains(d->frameGeometry())) << d->frameGeometry().width() << "x" << d->frameGeometry().height();
        auto *scroll = d->findChild<QScrollArea *>();
        EXPECT_NE(scroll, nullptr);
        auto *save = d->findChild<QPushButton *>(QStringLiteral("cmdbc"));
        auto *leave = d->findChild<QPushButton *>(QStringLiteral("cmdtc"));
        if (!scroll || !save || !leave)
            return int(QDialog::Rejected);
        const auto inView = [&](QWidget *w) {
            return scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint()), w->size()));
        };
        for (int i = 0; i < 60 && QApplication::focusWidget() != leave; ++i)
            onscreen::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), leave);
        EXPECT_TRUE(inView(leave));
        // 退出 closes the window, which may be gone once the click is over.
        const QPointer<QDialog> open(d);
        onscreen::click(leave);
        return open && open->result() != -1 ? open->result() : int(QDialog::Rejected);
    });
    // A window of its own opens on the screen the pointer is on; the
    // pointer goes back for the tests after this one.
    const QPoint pointer = QCursor::pos();
    const auto back = qScopeGuard([pointer] { QCursor::setPos(pointer); });
    QCursor::setPos(small->geometry().center());
    onscreen::click(receipts->findChild<QPushButton *>(QStringLiteral("cmdxz")));
    settle();
    EXPECT_TRUE(seen);
}

// On an 800×600 screen every document window 新增 opens from its list opens
// inside the screen, its frame included.
TEST_F(MainWindowFramesTest, OnAScreen800By600EveryNewDocumentWindowOpensInsideIt)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    MDIfrmmain *main = liveOnTheSmallScreen();
    ASSERT_NE(main, nullptr);
    const QPoint pointer = QCursor::pos();
    const auto back = qScopeGuard([pointer] { QCursor::setPos(pointer); });
    QCursor::setPos(small->geometry().center());
    const std::pair<const char *, const char *> lists[] = {
        {"jxcgl_cgrk", "frmjxcgl_cgrkgl"}, {"jxcgl_cgth", "frmjxcgl_cgthgl"},     {"jxcgl_cghs", "frmjxcgl_cghsgl"},
        {"jxcgl_cgfl", "frmjxcgl_cgflgl"}, {"jxcgl_fkd", "frmjxcgl_fkdgl"},       {"jxcgl_xssh", "frmjxcgl_xsshckgl"},
        {"jxcgl_xsck", "frmjxcgl_xsckgl"}, {"jxcgl_lsck", "frmjxcgl_lsckgl"},     {"jxcgl_xsth", "frmjxcgl_xsthgl"},
        {"jxcgl_xshs", "frmjxcgl_xshsgl"}, {"jxcgl_xsfl", "frmjxcgl_xsflgl"},     {"jxcgl_skd", "frmjxcgl_skdgl"},
        {"jxcgl_ckdb", "frmjxcgl_ckdbgl"}, {"jxcgl_spcz", "frmjxcgl_spczgl"},     {"jxcgl_jrjc", "frmjxcgl_jrjcgl"},
        {"jxcgl_bsby", "frmjxcgl_bsbygl"}, {"jxcgl_bsbywp", "frmjxcgl_bsbywpgl"}, {"qtgl_qtsz", "frmqtgl_qtszgl"},
        {"qtgl_cqkgl", "frmqtgl_cqkgl"},   {"qtgl_fltxgl", "frmqtgl_fltxgl"},     {"qtgl_qtgl", "frmqtgl_qtgl"},
        {"qtgl_djgl", "frmqtgl_djgl"}};
    for (const auto &[item, name] : lists) {
        SCOPED_TRACE(name);
        main->menuClick(QString::fromLatin1(item));
        settle();
        QWidget *list = window(name);
        ASSERT_NE(list, nullptr);
        auto *add = list->findChild<QPushButton *>(QStringLiteral("cmdxz"));
        ASSERT_NE(add, nullptr);
        QString seen;
        ui::testing::queueModal([&](QDialog *d) {
            QCoreApplication::processEvents();
            seen = d->objectName();
            EXPECT_EQ(d->screen(), small);
            const QRect frame = d->frameGeometry(), screen = small->availableGeometry();
            EXPECT_TRUE(screen.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            // Framed from where its frame stands with a whole title bar, as
            // a window manager may frame a new window, it still fits.
            const int title = d->style()->pixelMetric(QStyle::PM_TitleBarHeight) - (d->y() - frame.y());
            EXPECT_LE(frame.bottom() + std::max(title, 0), screen.bottom())
                << frame.y() << " " << frame.height() << " and a title bar of " << title;
            return int(QDialog::Rejected);
        });
        ui::testing::queueAnswer(ui::Answer::Yes); // 单据还未保存，确认退出吗？
        onscreen::click(add);
        settle();
        EXPECT_FALSE(seen.isEmpty());
        ui::testing::reset();
        list->close();
        settle();
    }
}

} // namespace
