/*
 * Drives the main window's menu by item name and checks what each click opens, refuses or leaves
 * alone. The fixture registers fake windows, and mainWindow() fills in the login state, loads a
 * main window and empties two shared logs: opened(), the names of windows created, and the message
 * list. A test then clicks through menuClick() and reads those logs, so anything logged earlier
 * has to be cleared first. The window registry, the login state and both logs are shared by every
 * main window a test creates.
 */
#include "ShellTestSupport.h"

#include "shared/LoginState.h"
#include "shell/MDIfrmmain.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "support/Hang.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

using shelltest::opened;

namespace
{

// One row ties a menu item to the character of the permission string that gates it and to the
// window it opens. Several items may share a position, and two items may share a window.
struct PositionCase {
    const char *item;
    // Counted from 1, so position 21 is read at index 20 of the string.
    int position;
    // Name as the registry knows it, which is also the name logged in opened(). It does not always
    // follow the item name: bbcx_qtszbb opens frmbbcx_qtszmxb.
    const char *window;
};

// Every item gated by a position of the permission string.
const PositionCase kPositionItems[] = {
    {"jxcgl_cgrk", 21, "frmjxcgl_cgrkgl"},
    {"jxcgl_cgth", 21, "frmjxcgl_cgthgl"},
    {"jxcgl_cghs", 25, "frmjxcgl_cghsgl"},
    {"jxcgl_cgfl", 27, "frmjxcgl_cgflgl"},
    {"jxcgl_fkd", 29, "frmjxcgl_fkdgl"},
    {"jxcgl_xssh", 23, "frmjxcgl_xsshckgl"},
    {"jxcgl_xsck", 23, "frmjxcgl_xsckgl"},
    {"jxcgl_lsck", 23, "frmjxcgl_lsckgl"},
    {"jxcgl_xsth", 23, "frmjxcgl_xsthgl"},
    {"jxcgl_xshs", 25, "frmjxcgl_xshsgl"},
    {"jxcgl_xsfl", 27, "frmjxcgl_xsflgl"},
    {"jxcgl_skd", 29, "frmjxcgl_skdgl"},
    {"jxcgl_ckdb", 31, "frmjxcgl_ckdbgl"},
    {"jxcgl_spcz", 31, "frmjxcgl_spczgl"},
    {"jxcgl_jrjc", 31, "frmjxcgl_jrjcgl"},
    {"jxcgl_bsby", 31, "frmjxcgl_bsbygl"},
    {"jxcgl_bsbywp", 31, "frmjxcgl_bsbywpgl"},
    {"qtgl_qtsz", 33, "frmqtgl_qtszgl"},
    {"qtgl_cqkgl", 33, "frmqtgl_cqkgl"},
    {"qtgl_fltxgl", 33, "frmqtgl_fltxgl"},
    {"qtgl_qtgl", 33, "frmqtgl_qtgl"},
    {"qtgl_djgl", 33, "frmqtgl_djgl"},
    {"bbcx_cgbb_cgmxb", 41, "frmbbcx_cgbb_cgmxb"},
    {"bbcx_cgbb_spcghzb", 41, "frmbbcx_cgbb_spcghzb"},
    {"bbcx_cgbb_spcgph", 41, "frmbbcx_cgbb_spcgph"},
    {"bbcx_cgbb_gysghhzb", 41, "frmbbcx_cgbb_gysghhzb"},
    {"bbcx_cgbb_gysghmxb", 41, "frmbbcx_cgbb_gysghmxb"},
    {"bbcx_cgbb_gysghph", 41, "frmbbcx_cgbb_gysghph"},
    {"bbcx_cgbb_ygcghzb", 41, "frmbbcx_cgbb_ygcghzb"},
    {"bbcx_cgbb_ygcgmxb", 41, "frmbbcx_cgbb_ygcgmxb"},
    {"bbcx_cgbb_ygcgph", 41, "frmbbcx_cgbb_ygcgph"},
    {"bbcx_yfkbb_yfkhzb", 43, "frmbbcx_yfkbb_yfkhzb"},
    {"bbcx_yfkbb_yfkmxbb", 43, "frmbbcx_yfkbb_yfkmxbb"},
    {"bbcx_yfkbb_yfkmxb", 43, "frmbbcx_yfkbb_yfkmxb"},
    {"bbcx_xsbb_xslrtj", 42, "frmbbcx_xslrtj"},
    {"bbcx_xsbb_xsmxb", 42, "frmbbcx_xsbb_xsmxb"},
    {"bbcx_xsbb_spxshzb", 42, "frmbbcx_xsbb_spxshzb"},
    {"bbcx_xsbb_spxsph", 42, "frmbbcx_xsbb_spxsph"},
    {"bbcx_xsbb_khxshzb", 42, "frmbbcx_xsbb_khxshzb"},
    {"bbcx_xsbb_khxsmxb", 42, "frmbbcx_xsbb_khxsmxb"},
    {"bbcx_xsbb_khxsph", 42, "frmbbcx_xsbb_khxsph"},
    {"bbcx_xsbb_ygxshzb", 42, "frmbbcx_xsbb_ygxshzb"},
    {"bbcx_xsbb_ygxsmxb", 42, "frmbbcx_xsbb_ygxsmxb"},
    {"bbcx_xsbb_ygxsph", 42, "frmbbcx_xsbb_ygxsph"},
    {"bbcx_yskbb_yskhzb", 43, "frmbbcx_yskbb_yskhzb"},
    {"bbcx_yskbb_yskmxbb", 43, "frmbbcx_yskbb_yskmxbb"},
    {"bbcx_yskbb_yskmxb", 43, "frmbbcx_yskbb_yskmxb"},
    {"bbcx_hswphz", 44, "frmbbcx_hswphz"},
    {"bbcx_hswpmx", 44, "frmbbcx_hswpmx"},
    {"bbcx_hsbb_yghshzb", 44, "frmbbcx_hsbb_yghshzb"},
    {"bbcx_hsbb_yghsmxb", 44, "frmbbcx_hsbb_yghsmxb"},
    {"bbcx_hsbb_dwhshzb", 44, "frmbbcx_hsbb_dwhshzb"},
    {"bbcx_hsbb_dwhsmxb", 44, "frmbbcx_hsbb_dwhsmxb"},
    {"bbcx_flhz", 45, "frmbbcx_flhz"},
    {"bbcx_flmx", 45, "frmbbcx_flmx"},
    {"bbcx_bsbybb_bsbyhzb", 46, "frmbbcx_bsbybb_bsbyhzb"},
    {"bbcx_bsbybb_bsbymxb", 46, "frmbbcx_bsbybb_bsbymxb"},
    {"bbcx_ckdbbb_ckdbhzb", 46, "frmbbcx_ckdbbb_ckdbhzb"},
    {"bbcx_ckdbbb_ckdbmxb", 46, "frmbbcx_ckdbbb_ckdbmxb"},
    {"bbcx_spczbb_spczhzb", 46, "frmbbcx_spczbb_spczhzb"},
    {"bbcx_spczbb_spczmxb", 46, "frmbbcx_spczbb_spczmxb"},
    {"bbcx_jrjcbb_jrjchzb", 46, "frmbbcx_jrjcbb_jrjchzb"},
    {"bbcx_jrjcbb_jrjcmxb", 46, "frmbbcx_jrjcbb_jrjcmxb"},
    {"bbcx_qtszbb", 47, "frmbbcx_qtszmxb"},
    {"bbcx_wlzmtjb", 47, "frmbbcx_wlzmtjb"},
    {"bbcx_kcmx", 48, "frmbbcx_kcmx"},
    {"bbcx_kcjetj", 48, "frmbbcx_kcjetj"},
    {"jbxx_gysgl", 1, "frmjbxx_gysgl"},
    {"jbxx_khgl", 3, "frmjbxx_khgl"},
    {"jbxx_spgl", 5, "frmjbxx_spgl"},
    {"jbxx_ckgl", 9, "frmjbxx_ckgl"},
    {"jbxx_hswpgl", 7, "frmjbxx_hswpgl"},
    {"jbxx_qtgl_yggl", 11, "frmjbxx_yggl"},
    {"jbxx_qtgl_yhzh", 11, "frmjbxx_qtgl_yhzhgl"},
    {"jbxx_qtgl_spdw", 11, "frmjbxx_qtgl_qtgl"},
    {"jbxx_qtgl_fjfy", 11, "frmjbxx_qtgl_qtgl"},
    {"jbxx_qcxx_qckc", 13, "frmjbxx_qcxx_qckc"},
    {"jbxx_qcxx_qckcwp", 13, "frmjbxx_qcxx_qckcwp"},
    {"jbxx_qcxx_qcyfk", 13, "frmjbxx_qcxx_qcyfk"},
    {"jbxx_qcxx_qcysk", 13, "frmjbxx_qcxx_qcysk"},
    {"xtgl_qdtx", 43, "frmbbcx_txyysk"},
};

// Fixture that puts a loaded main window in front of each test. The test owns the window
// mainWindow() returns and must delete it, unless the test itself makes the window close and
// delete itself.
class MenuTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shelltest::registerFakeWindows();
        // The reminder is a window of its own; a stand-in here.
        shell::WindowRegistry::instance().add(QStringLiteral("frmbbcx_txyysk"), shell::WindowKind::TopLevel, [] {
            // The factory logs its own name, so the loop over kPositionItems can check xtgl_qdtx
            // in the same way as the other items.
            opened() << QStringLiteral("frmbbcx_txyysk");
            return new QDialog;
        });
    }
    // A main window after login on a live system.
    MDIfrmmain *mainWindow(const QString &user, const QString &rightsText, int goLive = 1)
    {
        // Logs in as system first, then setOperator() replaces the user and the rights. User,
        // rights and go-live flag are all in place before the window is constructed and loaded.
        loginAs(QStringLiteral("system"));
        setOperator(user, rightsText);
        loginState().GoLiveFlag = qint16(goLive);
        auto *m = new MDIfrmmain;
        m->show();
        // Loading already opens the navigation screen, so the logs are cleared only afterwards. A
        // test then sees nothing but the results of its own clicks.
        m->MDIForm_Load();
        opened().clear();
        ui::testing::messages().clear();
        return m;
    }
    // Returns the main window to an empty state between two clicks, so that a window left open
    // cannot hide whether the next click opens one.
    void closeAllChildren(MDIfrmmain *m)
    {
        m->mdiArea->closeAllSubWindows();
        // The reminder is a top-level window outside the MDI area, so closeAllSubWindows() does
        // not reach it and it is closed by name.
        shell::WindowRegistry::instance().close(QStringLiteral("frmbbcx_txyysk"));
        // deleteLater() takes effect only when deferred deletes are processed, and no event loop
        // runs here. Without this line the closed windows could still exist at the next click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opened().clear();
        ui::testing::messages().clear();
    }
};

TEST_F(MenuTest, EveryPositionGateOpensOnlyWithItsPosition)
{
    // Each row is tried twice on one main window: first with only its own position granted, then
    // with everything granted except that position. Together this proves that the item reads
    // exactly this position and no neighbouring one.
    for (const PositionCase &c : kPositionItems) {
        MDIfrmmain *m = mainWindow(QStringLiteral("zhang"), rights({c.position}));
        m->menuClick(QString::fromLatin1(c.item));
        EXPECT_TRUE(ui::testing::messages().empty()) << c.item;
        EXPECT_TRUE(opened().contains(QString::fromLatin1(c.window))) << c.item;
        closeAllChildren(m);

        // The mirror image of the first string: 48 ones with a single zero. For jbxx_gysgl,
        // position 1, the zero lands at index 0.
        QString allBut(48, QLatin1Char('1'));
        allBut[c.position - 1] = QLatin1Char('0');
        // The rights change under a window that is already loaded, so the refusal below also shows
        // that the string is read at the click and not remembered from loading.
        setOperator(QStringLiteral("zhang"), allBut);
        m->menuClick(QString::fromLatin1(c.item));
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此权限，请与管理员联系！")) << c.item;
        // Holds only because closeAllChildren() emptied the log after the successful click above.
        EXPECT_TRUE(opened().isEmpty()) << c.item;
        delete m;
    }
}

TEST_F(MenuTest, AdministratorAndOpenItems)
{
    // Name, item and expected result. The rows with "System" show that the administrator is
    // recognised by the exact spelling "system", while xtgl_sjbf and xtgl_mmxg open for an
    // ordinary user too.
    struct Case {
        const char *user;
        const char *item;
        bool opens;
    } cases[] = {
        {"system", "xtgl_sjcsh", true},  {"system", "xtgl_sjhf", true},  {"system", "xtgl_czygl", true},
        {"system", "xtgl_xtsz", true},   {"system", "xtgl_sjbf", true},  {"system", "xtgl_mmxg", true},
        {"System", "xtgl_sjcsh", false}, {"System", "xtgl_sjhf", false}, {"System", "xtgl_czygl", false},
        {"System", "xtgl_xtsz", false},  {"zhang", "xtgl_xtsz", false},  {"zhang", "xtgl_sjbf", true},
        {"zhang", "xtgl_mmxg", true},
    };
    for (const Case &c : cases) {
        // All "1": the administrator items do not read the string.
        MDIfrmmain *m = mainWindow(QString::fromLatin1(c.user), QString(48, QLatin1Char('1')));
        // The expected window name is taken from the menu table itself. The result is dereferenced
        // below, so each item in cases has to exist in that table.
        const shell::MenuItemDef *d = shell::findMenuItem(QString::fromLatin1(c.item));
        m->menuClick(QString::fromLatin1(c.item));
        EXPECT_EQ(opened().contains(QString::fromLatin1(d->window)), c.opens) << c.user << " " << c.item;
        if (!c.opens) {
            // Administrator items refuse with a different text from position items, so this also
            // tells which of the two gates answered.
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此功能权限！")) << c.item;
        }
        delete m;
    }
}

TEST_F(MenuTest, SystemWithAnEmptyStringIsRefusedEveryPositionItem)
{
    // Being system does not override a position gate: with 48 zeros each of these items is
    // refused, just as for any other user.
    MDIfrmmain *m = mainWindow(QStringLiteral("system"), QString(48, QLatin1Char('0')));
    for (const PositionCase &c : kPositionItems) {
        // Cleared before each click, otherwise the refusal of the previous item would satisfy the
        // check for this one.
        ui::testing::messages().clear();
        m->menuClick(QString::fromLatin1(c.item));
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此权限，请与管理员联系！")) << c.item;
    }
    EXPECT_TRUE(opened().isEmpty());
    for (const char *item : {"xtgl_sjcsh", "xtgl_sjhf", "xtgl_czygl", "xtgl_xtsz", "xtgl_sjbf", "xtgl_mmxg"})
        m->menuClick(QString::fromLatin1(item));
    // Four administrator items and two open ones, none of which depends on the string. The log was
    // empty just before the loop, so the six entries come from these clicks.
    EXPECT_EQ(opened().size(), 6);
    delete m;
}

TEST_F(MenuTest, ShortPermissionStringRefusesPositionsBeyondIt)
{
    // Five characters cover positions 1 to 5. jbxx_spgl needs position 5 and opens on the last
    // character; jbxx_ckgl needs position 9, which lies past the end and counts as not granted.
    MDIfrmmain *m = mainWindow(QStringLiteral("zhang"), QStringLiteral("11111"));
    m->menuClick(QStringLiteral("jbxx_spgl"));
    EXPECT_TRUE(opened().contains(QStringLiteral("frmjbxx_spgl")));
    m->menuClick(QStringLiteral("jbxx_ckgl"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此权限，请与管理员联系！"));
    delete m;
}

TEST_F(MenuTest, GoLiveSwitchesTheMenu)
{
    // With the flag at 0 the go-live item is shown and data initialisation is hidden; the window
    // built with 1 further down shows the reverse. All rights are granted, so only the flag can
    // cause a difference.
    MDIfrmmain *before = mainWindow(QStringLiteral("system"), QString(48, QLatin1Char('1')), 0);
    EXPECT_TRUE(before->menuItem(QStringLiteral("xtgl_xtqy"))->isVisible());
    EXPECT_FALSE(before->menuItem(QStringLiteral("xtgl_sjcsh"))->isVisible());
    // Pins the length of the list. Without it the loops over the list would still pass if entries
    // dropped out of it.
    EXPECT_EQ(shell::itemsDisabledBeforeGoLive().size(), 64);
    for (const QString &name : shell::itemsDisabledBeforeGoLive())
        EXPECT_FALSE(before->menuItem(name)->isEnabled()) << name.toStdString();
    for (const char *stays :
         {"bbcx_qtszbb", "bbcx_kcmx", "bbcx_kcjetj", "jbxx_spgl", "jbxx_qcxx_qckc", "xtgl_sjbf", "xtgl_mmxg", "bz_gy"})
        EXPECT_TRUE(before->menuItem(QString::fromLatin1(stays))->isEnabled()) << stays;
    // menuClick() is called directly, bypassing the disabled action, and must still open nothing
    // although system holds all rights.
    before->menuClick(QStringLiteral("jxcgl_cgrk"));
    EXPECT_TRUE(opened().isEmpty());
    delete before;

    MDIfrmmain *after = mainWindow(QStringLiteral("system"), QString(48, QLatin1Char('1')), 1);
    EXPECT_FALSE(after->menuItem(QStringLiteral("xtgl_xtqy"))->isVisible());
    EXPECT_TRUE(after->menuItem(QStringLiteral("xtgl_sjcsh"))->isVisible());
    for (const QString &name : shell::itemsDisabledBeforeGoLive())
        EXPECT_TRUE(after->menuItem(name)->isEnabled()) << name.toStdString();
    delete after;
}

TEST_F(MenuTest, ItemsWithoutARegisteredWindowStayDisabled)
{
    // Drops the fakes from SetUp() so that exactly one window is registered when the menu is
    // loaded.
    shell::WindowRegistry::instance().clear();
    shell::WindowRegistry::instance().add(QStringLiteral("frmjbxx_spgl"), shell::WindowKind::Child,
                                          [] { return new QWidget; });
    MDIfrmmain *m = mainWindow(QStringLiteral("system"), QString(48, QLatin1Char('1')));
    EXPECT_TRUE(m->menuItem(QStringLiteral("jbxx_spgl"))->isEnabled());
    EXPECT_FALSE(m->menuItem(QStringLiteral("jbxx_ckgl"))->isEnabled());
    EXPECT_FALSE(m->menuItem(QStringLiteral("xtgl_xtqy"))->isEnabled()); // no go-live command yet
    // Registered after the main window was loaded, yet the item must be enabled by the next line,
    // without a reload or a turn of the event loop.
    shell::WindowRegistry::instance().add(QStringLiteral("frmjbxx_ckgl"), shell::WindowKind::Child,
                                          [] { return new QWidget; });
    EXPECT_TRUE(m->menuItem(QStringLiteral("jbxx_ckgl"))->isEnabled());
    delete m;
}

TEST_F(MenuTest, CarryOverItemsAreForTheAdministratorOnly)
{
    // Both commands capture this counter by reference, so they may run only while this test body
    // is active.
    int ran = 0;
    shell::WindowRegistry::instance().addCommand(QStringLiteral("xtgl_nzjz"), [&] { ++ran; });
    shell::WindowRegistry::instance().addCommand(QStringLiteral("xtgl_fjz"), [&] { ++ran; });
    MDIfrmmain *m = mainWindow(QStringLiteral("system"), QString(48, QLatin1Char('1')));
    EXPECT_TRUE(m->menuItem(QStringLiteral("xtgl_nzjz"))->isEnabled());
    EXPECT_TRUE(m->menuItem(QStringLiteral("xtgl_fjz"))->isEnabled());
    m->menuClick(QStringLiteral("xtgl_nzjz"));
    m->menuClick(QStringLiteral("xtgl_fjz"));
    EXPECT_EQ(ran, 2);
    delete m;

    // The commands stay registered for the second user. An unchanged count of 2 therefore means
    // that the gate stopped them, not that there was nothing to run.
    m = mainWindow(QStringLiteral("zhang"), QString(48, QLatin1Char('1')));
    m->menuClick(QStringLiteral("xtgl_nzjz"));
    m->menuClick(QStringLiteral("xtgl_fjz"));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无此功能权限！"));
    delete m;
}

TEST_F(MenuTest, ListChosenTwiceIsOneWindowBroughtToTheFront)
{
    MDIfrmmain *m = mainWindow(QStringLiteral("zhang"), QString(48, QLatin1Char('1')));
    m->menuClick(QStringLiteral("jxcgl_cgrk"));
    m->menuClick(QStringLiteral("jxcgl_cgth"));
    m->menuClick(QStringLiteral("jxcgl_cgrk"));
    // A name is logged when a window is created, so three clicks giving two names means the third
    // click reused the first window.
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("frmjxcgl_cgrkgl"), QStringLiteral("frmjxcgl_cgthgl")}));
    // The active window before the third click was the one of jxcgl_cgth, so this checks that the
    // reused window was also brought forward.
    EXPECT_EQ(m->mdiArea->activeSubWindow()->widget()->objectName(), QStringLiteral("frmjxcgl_cgrkgl"));
    delete m;
}

TEST_F(MenuTest, UnitsItemSwitchesTheSharedWindowToItsUnitsTab)
{
    MDIfrmmain *m = mainWindow(QStringLiteral("zhang"), QString(48, QLatin1Char('1')));
    // Both items name the same window in the table above. The sequence is fjfy, spdw, fjfy with
    // tabs 0, 1, 1: the units item selects tab 1, while the other item leaves the current tab as
    // it finds it.
    m->menuClick(QStringLiteral("jbxx_qtgl_fjfy"));
    // The window has to be open at this point, because find() is dereferenced to reach its tab
    // widget.
    auto *tabs = shell::WindowRegistry::instance().find(QStringLiteral("frmjbxx_qtgl_qtgl"))->findChild<QTabWidget *>();
    EXPECT_EQ(tabs->currentIndex(), 0);
    m->menuClick(QStringLiteral("jbxx_qtgl_spdw"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    m->menuClick(QStringLiteral("jbxx_qtgl_fjfy"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(opened().size(), 1);
    delete m;
}

TEST_F(MenuTest, ReminderItemOpensAWindowOfItsOwn)
{
    MDIfrmmain *m = mainWindow(QStringLiteral("zhang"), rights({43}));
    m->menuClick(QStringLiteral("xtgl_qdtx"));
    QWidget *w = shell::WindowRegistry::instance().find(QStringLiteral("frmbbcx_txyysk"));
    ASSERT_NE(w, nullptr);
    // True only for a top-level window. A widget placed in the MDI area would have a subwindow as
    // its parent and fail here.
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    delete m;
}

TEST_F(MenuTest, NavigationItemClosesAndReopensTheScreen)
{
    MDIfrmmain *m = mainWindow(QStringLiteral("zhang"), QString(48, QLatin1Char('1')));
    auto &r = shell::WindowRegistry::instance();
    // No click has happened yet, so the screen found here was opened by loading the main window.
    // The item's check mark has to follow it through closing and reopening.
    ASSERT_NE(r.find(QStringLiteral("frmdhjm")), nullptr);
    EXPECT_TRUE(m->menuItem(QStringLiteral("xtgl_dhjm"))->isChecked());
    m->menuClick(QStringLiteral("xtgl_dhjm"));
    // Completes the close, so that find() is asked after the screen has really been destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(r.find(QStringLiteral("frmdhjm")), nullptr);
    EXPECT_FALSE(m->menuItem(QStringLiteral("xtgl_dhjm"))->isChecked());
    m->menuClick(QStringLiteral("xtgl_dhjm"));
    EXPECT_NE(r.find(QStringLiteral("frmdhjm")), nullptr);
    EXPECT_TRUE(m->menuItem(QStringLiteral("xtgl_dhjm"))->isChecked());
    delete m;
}

TEST_F(MenuTest, ExitAsksAndNoKeepsEverythingOpen)
{
    // A QPointer turns null when the window is destroyed, which is how the test tells staying open
    // from exiting. There is no delete at the end because the confirmed exit destroys the window.
    QPointer<MDIfrmmain> m = mainWindow(QStringLiteral("zhang"), QString(48, QLatin1Char('1')));
    m->menuClick(QStringLiteral("jbxx_spgl"));
    // The answer is queued before the click because the question is asked and answered inside
    // menuClick().
    ui::testing::queueAnswer(ui::Answer::No);
    m->menuClick(QStringLiteral("xtgl_tcxt"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("确定退出本系统吗？"));
    EXPECT_EQ(ui::testing::messages().back().icon, ui::Icon::Question);
    // Carries out any deletion the refused exit might have scheduled; otherwise the check below
    // could pass on a window about to disappear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    // The navigation screen from loading plus the list opened above.
    EXPECT_EQ(m->mdiArea->subWindowList().size(), 2);

    ui::testing::queueAnswer(ui::Answer::No);
    // Closing the window directly has to respect a No just as the menu item does.
    m->close(); // the close box
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m);

    ui::testing::queueAnswer(ui::Answer::Yes);
    m->menuClick(QStringLiteral("xtgl_tcxt"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m);
}

TEST_F(MenuTest, CloseFromCodeAsksNothing)
{
    QPointer<MDIfrmmain> m = mainWindow(QStringLiteral("system"), QString(48, QLatin1Char('1')));
    shell::WindowRegistry::instance().closeMainWindow();
    EXPECT_TRUE(m); // closed from the main loop, not from inside the caller
    // Runs the event loop until the window is gone, for at most kHangMs. It returns as soon as the
    // pointer is null, so the limit costs time only on failure.
    EXPECT_TRUE(QTest::qWaitFor([&m] { return m.isNull(); }, testenv::kHangMs));
    EXPECT_TRUE(ui::testing::messages().empty());
}

} // namespace
