/*
 * Drives the main window's start-up against fake child windows and a test database, then checks
 * what it shows, stores and opens. The fixture logs in and stands in for the reminder dialog; each
 * test sets up login state, tables or the clock first, because loading the window reads them, and
 * then calls startUp(). That returns the names of the dialogs shown and leaves the window in main
 * for closer checks. Tests that start several windows get rid of one before the next.
 */
#include "ShellTestSupport.h"

#include "platform/core/Clock.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shell/MDIfrmmain.h"
#include "shell/StartUp.h"
#include "shell/WindowRegistry.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace
{

class MainWindowTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shelltest::registerFakeWindows();
        // A bare dialog stands in for the reminder. Its object name must match the one the tests
        // look for, since startUp() tells dialogs apart by that name alone.
        shell::WindowRegistry::instance().add(QStringLiteral("frmbbcx_txyysk"), shell::WindowKind::TopLevel, [] {
            auto *d = new QDialog;
            d->setObjectName(QStringLiteral("frmbbcx_txyysk"));
            return d;
        });
        // The date shows up again in the status bar test, as 2009年5月6日.
        loginAs(QStringLiteral("system"), QDate(2009, 5, 6));
    }
    // Counts the modal windows the start-up shows, by object name.
    QStringList startUp()
    {
        // Names are kept in the order shown. Each queued answer serves one dialog and rejects it,
        // so a start-up can get past three of them without a user.
        QStringList shown;
        for (int i = 0; i < 3; ++i)
            ui::testing::queueModal([&shown](QDialog *d) {
                shown << d->objectName();
                return int(QDialog::Rejected);
            });
        auto *m = new MDIfrmmain;
        m->show();
        // Called directly, so the dialogs have been answered and the list filled before startUp()
        // returns.
        m->MDIForm_Load();
        main = m;
        return shown;
    }
    // Becomes null when the window is deleted, so it never dangles between two start-ups of one
    // test.
    QPointer<MDIfrmmain> main;
};

TEST_F(MainWindowTest, StatusBarShowsDateAndUser)
{
    loginState().SessionUser = QStringLiteral("system");
    startUp();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("禾穗进销存管理系统（酒水行业版）"));
    EXPECT_EQ(main->Stb1[1]->text(), QStringLiteral("业务日期：2009年5月6日"));
    EXPECT_EQ(main->Stb1[3]->text(), QStringLiteral("当前用户：system"));
    EXPECT_FALSE(main->Stb1[0]->text().isEmpty());
    // The navigation screen stands as the first child, without a frame.
    QWidget *nav = shell::WindowRegistry::instance().find(QStringLiteral("frmdhjm"));
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->parentWidget()->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainWindowTest, CashAccountIsFoundOrStaysZero)
{
    // Zeroed first, so that a value left in the shared login state cannot pass for a result.
    loginState().CashAccountId = 0;
    testenv::exec(QStringLiteral("DELETE FROM yhzhb"));
    startUp();
    EXPECT_EQ(loginState().CashAccountId, 0);
    delete main;
    testenv::exec(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc) VALUES ('YH01', '工行')"));
    // The second row on purpose: taking simply the first account would give YH01 and fail the
    // check.
    testenv::exec(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc) VALUES ('YH02', '现金')"));
    const qint64 cash = testenv::scalar(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc='现金'")).toLongLong();
    startUp();
    EXPECT_EQ(loginState().CashAccountId, cash);
}

TEST_F(MainWindowTest, ReminderAtStartUpNeedsPosition43GoLiveAndTheSwitch)
{
    // The first case has all three conditions met; each of the others turns off just one, so a
    // failure points at the condition that was ignored.
    struct Case {
        bool right43;
        int qybz;
        int tx;
        bool shown;
    } cases[] = {{true, 1, 1, true}, {false, 1, 1, false}, {true, 0, 1, false}, {true, 1, 0, false}};
    for (const Case &c : cases) {
        loginState().SessionRights = c.right43 ? rights({43}) : rights({1});
        testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=?, tx=?"), {c.qybz, c.tx});
        const QStringList shown = startUp();
        EXPECT_EQ(shown.contains(QStringLiteral("frmbbcx_txyysk")), c.shown) << c.right43 << c.qybz << c.tx;
        delete main;
    }
}

TEST_F(MainWindowTest, SamplePicturesOnDaysDivisibleByFour)
{
    // 4, 8, 24 and 28 must show the pictures; 5, 25 and 30 must not.
    for (int day : {4, 8, 24, 28, 5, 25, 30}) {
        jxc::clock::setNow(QDateTime(QDate(2009, 6, day), QTime(9, 0)));
        const QStringList shown = startUp();
        EXPECT_EQ(shown.contains(QStringLiteral("frmbz_qvsl")), day % 4 == 0) << day;
        delete main;
    }
}

TEST_F(MainWindowTest, OpensMaximizedAndKeepsTheNavigationScreenAtItsSize)
{
    // launch() replaces startUp() here, so the answers to its dialogs have to be queued by hand.
    for (int i = 0; i < 3; ++i)
        ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    main = MDIfrmmain::launch();
    EXPECT_TRUE(main->isMaximized());
    // Without this option Qt would carry the maximized state of one child window over to the next
    // one activated.
    EXPECT_TRUE(main->mdiArea->testOption(QMdiArea::DontMaximizeSubWindowOnActivation));
}

// The start placement is half of what is left over: (19200 - 15360) / 2 = 1920 across and (15360 -
// 11520) / 2 = 1920 down. For the resize placement, the last three checks each change one argument
// of the centred case, and each alone sends the screen to the corner.
TEST_F(MainWindowTest, NavigationPlacement)
{
    // 1280 x 1024 at 15 twips a pixel: centred in a 1024 x 768 area.
    EXPECT_EQ(shell::navigationStartPlacement(1280 * 15, 1024 * 15, 15, 15), QPointF(1920, 1920));
    EXPECT_EQ(shell::navigationStartPlacement(1024 * 15, 768 * 15, 15, 15), QPointF(0, 0));
    EXPECT_EQ(shell::navigationResizePlacement(1280, 19200, 15035), QPointF(1770, 1950));
    EXPECT_EQ(shell::navigationResizePlacement(1024, 19200, 15035), QPointF(0, 0));
    EXPECT_EQ(shell::navigationResizePlacement(1280, 15330, 15035), QPointF(0, 0));
    EXPECT_EQ(shell::navigationResizePlacement(1280, 19200, 10640), QPointF(0, 0));
}

TEST_F(MainWindowTest, DocumentNumberSeesRowsOfItsOwnOpenTransaction)
{
    startUp();
    auto conn = main->dataConnection();
    const QString first = main->SwTimeDJH(QStringLiteral("cgb"), QDate(2009, 5, 6));
    EXPECT_EQ(first, QStringLiteral("2009-0506-00001"));
    // The row is inserted on the window's own connection and not committed, so numbering through
    // another connection would miss it and hand out 00001 again. Its number also carries a prefix,
    // which must not keep it from being counted.
    db::Transaction tx(*conn);
    conn->exec(
        QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq) VALUES (?,?,?)"),
        {QStringLiteral("QCYF-2009-0506-00001"), QStringLiteral("QCYF-2009-0506-00001"), QStringLiteral("2009-05-06")});
    EXPECT_EQ(main->SwTimeDJH(QStringLiteral("cgb"), QDate(2009, 5, 6)), QStringLiteral("2009-0506-00002"));
}

TEST_F(MainWindowTest, ExitPageOnDaysDivisibleByEightOpensOnlyWebLinks)
{
    // Day 16 meets both conditions. Day 12 divides by four but not by eight; days 8 and 24 divide
    // by eight, but their links are not web addresses.
    struct Case {
        int day;
        const char *link;
        bool opened;
    } cases[] = {{16, "http://example.com/tp", true},
                 {12, "http://example.com/tp", false},
                 {8, "javascript:alert(1)", false},
                 {24, "abc", false}};
    for (const Case &c : cases) {
        jxc::clock::setNow(QDateTime(QDate(2009, 3, c.day), QTime(9, 0)));
        testenv::changeAdvert({QStringLiteral("DELETE FROM jsb"), QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ('tp', ?)")},
                              {{}, {QString::fromLatin1(c.link)}});
        // Emptied for each case, so the count after closing belongs to this window alone.
        ui::testing::openedUrls().clear();
        startUp();
        main->closeWithoutQuestion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ui::testing::openedUrls().size(), c.opened ? 1 : 0) << c.day << c.link;
    }
}

// On a 1024 x 768 screen the panels' widths add up to more than the bar:
// the panel before the date was drawn over it, its border through the date.
TEST_F(MainWindowTest, AtA1024ScreenNoStatusBarPanelIsDrawnOverTheDate)
{
    loginState().SessionUser = QStringLiteral("system");
    // A month and day of two digits each make the date text long, the hard case for fitting it in.
    loginState().BusinessDate = QDate(2009, 12, 31);
    startUp();
    main->resize(1024, 768);
    // Lets the pending resize and layout events run before the geometry is read.
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QLabel *panel = main->Stb1[i];
        EXPECT_TRUE(main->statusBar()->rect().contains(panel->geometry()));
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
        if (i > 0) {
            // QRect::right() is the last pixel inside, so panels that just touch pass: one ending
            // at 99 and the next starting at 100.
            EXPECT_LT(main->Stb1[i - 1]->geometry().right(), panel->geometry().left());
        }
    }
    EXPECT_EQ(main->Stb1[1]->text(), QStringLiteral("业务日期：2009年12月31日"));
}

} // namespace
