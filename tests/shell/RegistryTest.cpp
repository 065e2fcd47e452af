/*
 * Registers windows, viewers and commands by name with the registry, then opens, closes or runs
 * them by that name and checks what comes back. The factories and callbacks count their own runs,
 * which tells a window built anew from one brought back. Tests of child windows in an MDI area
 * hand that area to the registry before the first open. Closing only schedules deletion, so
 * deferred deletes are sent by hand before a test looks at what is left.
 */
#include "ShellTestSupport.h"

#include "shell/WindowRegistry.h"
#include "support/Hang.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

using shell::OpenAs;
using shell::WindowKind;
using shell::WindowRegistry;

namespace
{

class RegistryTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        // The login comes after the base set-up. The windows opened under it are let through; the
        // last test replaces it with an operator of limited rights.
        ShellFixture::SetUp();
        loginAs(QStringLiteral("system"));
    }
    WindowRegistry &r = WindowRegistry::instance();
    // GoogleTest builds a new fixture for each test, so the count starts at 0 every time.
    int created = 0;
    void addList(const QString &name)
    {
        // The factory holds this fixture, so it may run only while the test that registered it is
        // still going.
        r.add(name, WindowKind::Child, [this] {
            ++created;
            return new QWidget;
        });
    }
};

TEST_F(RegistryTest, UnregisteredNameOpensNothing)
{
    EXPECT_EQ(r.open(QStringLiteral("frmnothing")), nullptr);
    EXPECT_FALSE(r.contains(QStringLiteral("frmnothing")));
}

TEST_F(RegistryTest, ListWindowOpensOnceAndComesToTheFront)
{
    QMdiArea area;
    r.setMdiArea(&area);
    addList(QStringLiteral("frmjxcgl_cgrkgl"));
    addList(QStringLiteral("frmjxcgl_cgthgl"));
    QWidget *first = r.open(QStringLiteral("frmjxcgl_cgrkgl"));
    r.open(QStringLiteral("frmjxcgl_cgthgl"));
    QWidget *again = r.open(QStringLiteral("frmjxcgl_cgrkgl"));
    EXPECT_EQ(first, again);
    // Three opens but two factory runs: the third found the first window still there and activated
    // it.
    EXPECT_EQ(created, 2);
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(area.activeSubWindow()->widget(), first);
}

TEST_F(RegistryTest, ListWindowsOpenMaximizedAFixedSizeWindowKeepsItsPlace)
{
    QMdiArea area;
    // By default QMdiArea maximizes the next window activated after a maximized one, which would
    // stretch the fixed-size window once the list closes.
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area.resize(1000, 700);
    area.show();
    r.setMdiArea(&area);
    r.add(QStringLiteral("frmdhjm"), WindowKind::Child, [] {
        auto *w = new QWidget;
        w->setFixedSize(400, 300);
        return w;
    });
    addList(QStringLiteral("frmjbxx_ckgl"));
    QWidget *nav = r.open(QStringLiteral("frmdhjm"));
    auto *navFrame = qobject_cast<QMdiSubWindow *>(nav->parentWidget());
    navFrame->move(300, 200);
    // Taken after the move and before the list opens, so the last check covers both the opening
    // and the closing of the maximized window.
    const QRect navPlace = navFrame->geometry();
    QWidget *list = r.open(QStringLiteral("frmjbxx_ckgl"));
    auto *frame = qobject_cast<QMdiSubWindow *>(list->parentWidget());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_GT(list->width(), 800);
    EXPECT_FALSE(navFrame->isMaximized());
    list->close();
    // No event loop runs here, so the closed window's deletion has to be sent; the events
    // processed after it let the area settle on its remaining window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(navFrame->isMaximized());
    EXPECT_EQ(navFrame->geometry(), navPlace); // the screen stays where it was
}

// A list window is laid out and loads once, at the size it is shown at
// (maximized), not first at its own size; it comes up active with the focus
// on its first control, and restoring it gives it its own size back.
TEST_F(RegistryTest, ListWindowIsLaidOutOnceMaximizedActiveAndFocused)
{
    // Sits inside the window's layout, so each resize it records is one pass of that layout
    // reaching it, and two sizes would mean the window was laid out twice.
    struct Counted : QWidget {
        std::vector<QSize> sizes;
        int shown = 0;
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::Resize)
                sizes.push_back(static_cast<QResizeEvent *>(e)->size());
            if (e->type() == QEvent::Show)
                ++shown;
            return QWidget::event(e);
        }
    };
    for (const bool areaShown : {true, false}) {
        QMdiArea area;
        area.resize(1000, 700);
        if (areaShown) {
            area.show();
            area.activateWindow();
            // QApplication::focusWidget() is null while no window of the program is active, so the
            // focus check below needs this wait.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&area, testenv::kHangMs));
        }
        r.setMdiArea(&area);
        Counted *content = nullptr;
        QLineEdit *first = nullptr;
        // Registered again in each round, because the factory fills this round's content and first
        // by reference.
        r.add(QStringLiteral("frmjbxx_ckgl"), WindowKind::Child, [&] {
            auto *w = new QWidget;
            auto *layout = new QVBoxLayout(w);
            // A label takes no focus by default, so the first control able to take it is the line
            // edit.
            layout->addWidget(new QLabel(QStringLiteral("仓库")));
            layout->addWidget(first = new QLineEdit);
            layout->addWidget(content = new Counted);
            w->resize(640, 480);
            return w;
        });
        QWidget *w = r.open(QStringLiteral("frmjbxx_ckgl"));
        ASSERT_NE(w, nullptr);
        auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        if (!areaShown) // opened before the main window shows
            area.show();
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(area.activeSubWindow(), frame);
        EXPECT_EQ(frame->geometry(), area.viewport()->rect());
        EXPECT_EQ(content->shown, 1);
        if (areaShown) {
            // Stops the test on an empty list, as front() below needs an element.
            ASSERT_EQ(content->sizes.size(), 1u);
            EXPECT_EQ(content->sizes.front(), content->size());
            EXPECT_EQ(QApplication::focusWidget(), first);
        }
        frame->showNormal();
        EXPECT_EQ(w->size(), QSize(640, 480)) << "area shown: " << areaShown;
        // The window is deleted and the registry let go of the area while this round's area still
        // exists.
        r.close(QStringLiteral("frmjbxx_ckgl"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        r.setMdiArea(nullptr);
    }
}

TEST_F(RegistryTest, ClosedListWindowLoadsAfreshWithoutAnEmptyFrame)
{
    QMdiArea area;
    r.setMdiArea(&area);
    addList(QStringLiteral("frmjbxx_ckgl"));
    QWidget *w = r.open(QStringLiteral("frmjbxx_ckgl"));
    // Closes the content, not the frame around it; the frame has to go as well, or the area would
    // keep an empty one.
    w->close(); // its own exit button
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(r.find(QStringLiteral("frmjbxx_ckgl")), nullptr);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    r.open(QStringLiteral("frmjbxx_ckgl"));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST_F(RegistryTest, DialogIsShownModallyAndPreparedFirst)
{
    QString seenTitle;
    r.add(QStringLiteral("frmxtgl_xtsz"), WindowKind::Modal, [] { return new QDialog; });
    // Queued before openModal, which returns only once the dialog is answered. The title is read
    // while the dialog is up, which proves the preparing callback ran before it was shown, and the
    // value returned here becomes openModal's result.
    ui::testing::queueModal([&](QDialog *d) {
        seenTitle = d->windowTitle();
        return int(QDialog::Accepted);
    });
    const int result =
        r.openModal(QStringLiteral("frmxtgl_xtsz"), [](QWidget *w) { w->setWindowTitle(QStringLiteral("系统设置")); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(seenTitle, QStringLiteral("系统设置"));
}

TEST_F(RegistryTest, TopLevelWindowCanBeShownModallyAndThenNonModally)
{
    int made = 0;
    r.add(QStringLiteral("frmbbcx_txyysk"), WindowKind::TopLevel, [&] {
        ++made;
        return new QDialog;
    });
    int modalShown = 0;
    ui::testing::queueModal([&](QDialog *) {
        ++modalShown;
        return int(QDialog::Rejected);
    });
    r.openModal(QStringLiteral("frmbbcx_txyysk"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *w = r.open(QStringLiteral("frmbbcx_txyysk"), OpenAs::NonModal);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // One dialog for the modal showing and a fresh one for the non-modal; the modal count staying
    // at 1 shows the second did not go through the modal queue.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(modalShown, 1);
}

TEST_F(RegistryTest, ViewersAndCommandsRunByName)
{
    qint64 viewed = 0;
    bool ran = false;
    r.addViewer(QStringLiteral("frmjxcgl_xsckd"), [&](qint64 id, shell::ViewFrom) { viewed = id; });
    r.addCommand(QStringLiteral("xtgl_xtqy"), [&] { ran = true; });
    EXPECT_TRUE(r.view(QStringLiteral("frmjxcgl_xsckd"), 42));
    // No viewer has this name, so view answers false and the earlier 42 stays.
    EXPECT_FALSE(r.view(QStringLiteral("frmjxcgl_xsthd"), 1));
    EXPECT_TRUE(r.run(QStringLiteral("xtgl_xtqy")));
    EXPECT_EQ(viewed, 42);
    EXPECT_TRUE(ran);
}

// Whatever opens a window, the registry makes the test of its menu entry:
// a list, a viewer and a dialog alike.
TEST_F(RegistryTest, EveryOpeningMakesTheWindowsTest)
{
    addList(QStringLiteral("frmjxcgl_cgrkgl"));
    int viewed = 0;
    r.addViewer(QStringLiteral("frmjxcgl_cgrkd"), [&](qint64, shell::ViewFrom) { ++viewed; });
    r.add(QStringLiteral("frmxtgl_czygl_edit"), WindowKind::Modal, [] { return new QDialog; });
    setOperator(QStringLiteral("zhang"), rights({22, 41}));
    EXPECT_EQ(r.open(QStringLiteral("frmjxcgl_cgrkgl")), nullptr);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此权限，请与管理员联系！"));
    EXPECT_FALSE(r.view(QStringLiteral("frmjxcgl_cgrkd"), 1));
    // No answer is queued for this dialog: the refusal comes back as Rejected without showing it.
    EXPECT_EQ(r.openModal(QStringLiteral("frmxtgl_czygl_edit")), int(QDialog::Rejected));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此功能权限！"));
    // One message for each of the three refusals. The two counts at 0 show that the rights are
    // tested before a factory or viewer runs.
    EXPECT_EQ(ui::testing::messages().size(), 3u);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(viewed, 0);

    setOperator(QStringLiteral("zhang"), rights({21}));
    EXPECT_NE(r.open(QStringLiteral("frmjxcgl_cgrkgl")), nullptr);
    EXPECT_TRUE(r.view(QStringLiteral("frmjxcgl_cgrkd"), 1));
    EXPECT_EQ(viewed, 1);
    // Still the three from before: an opening that is allowed says nothing.
    EXPECT_EQ(ui::testing::messages().size(), 3u);
}

} // namespace
