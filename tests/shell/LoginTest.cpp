#include "ShellTestSupport.h"

#include "platform/core/Clock.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/ReadAhead.h"
#include "shared/Tmp.h"
#include "shell/Login.h"
#include "shell/OverdueQuery.h"
#include "shell/MDIfrmmain.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/ClickLabel.h"
#include "shell/UCtrl.h"
#include "shell/frmdhjm.h"
#include "shell/frmload.h"
#include "platform/ui/Progress.h"
#include "support/OnScreen.h"
#include "support/Hang.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

using shell::LoginOutcome;
using shell::Period;

namespace
{

// Periods: 2007 closed, then 2009 open (2008 is a gap).
std::vector<Period> closedThenOpen()
{
    return {{2007, QDate(2007, 1, 1), QDate(2007, 12, 31), true, QStringLiteral("bak2007.mdb")},
            {2009, QDate(2009, 1, 1), QDate(2199, 1, 1), false, QString()}};
}

// Periods: 2007 and 2008 closed, nothing open.
std::vector<Period> twoClosed()
{
    return {{2007, QDate(2007, 1, 1), QDate(2007, 12, 31), true, QStringLiteral("bak2007.mdb")},
            {2008, QDate(2008, 1, 1), QDate(2008, 12, 31), true, QStringLiteral("bak2008.mdb")}};
}

TEST(PeriodChoice, CasesOfTheLoginDate)
{
    struct Case {
        const char *what;
        std::vector<Period> periods;
        QDate date;
        bool refused;
        const char *file;
        int writable;
        int year; // -1: left as it was
    } cases[] = {
        {"no periods: any date, live file", {}, QDate(1990, 5, 1), false, "zv_main.mdb", 1, -1},
        {"earliest begin date itself", closedThenOpen(), QDate(2007, 1, 1), false, "bak2007.mdb", 0, 2007},
        {"one day before the earliest", closedThenOpen(), QDate(2006, 12, 31), true, "", 0, -1},
        {"inside the open period", closedThenOpen(), QDate(2009, 3, 5), false, "zv_main.mdb", 1, 2009},
        {"2198-12-31 still passes", closedThenOpen(), QDate(2198, 12, 31), false, "zv_main.mdb", 1, 2009},
        {"2199-01-01 is refused", closedThenOpen(), QDate(2199, 1, 1), true, "", 0, -1},
        {"a gap between periods", closedThenOpen(), QDate(2008, 6, 1), false, "bak2008.mdb", 0, 2008},
        {"after the last end date", twoClosed(), QDate(2009, 5, 1), false, "zv_main.mdb", 1, 2008},
        {"inside a closed year", twoClosed(), QDate(2008, 12, 31), false, "bak2008.mdb", 0, 2008},
    };
    for (const Case &c : cases) {
        const shell::PeriodChoice got = shell::choosePeriod(c.periods, c.date);
        EXPECT_EQ(got.refused, c.refused) << c.what;
        if (c.refused)
            continue;
        EXPECT_EQ(got.file, QString::fromLatin1(c.file)) << c.what;
        EXPECT_EQ(got.writable, c.writable) << c.what;
        EXPECT_EQ(got.year.value_or(-1), c.year) << c.what;
    }
}

TEST(PeriodChoice, StoredFileNameCannotLeaveTheDataFolder)
{
    std::vector<Period> p{
        {2008, QDate(2008, 1, 1), QDate(2008, 12, 31), true, QStringLiteral("../../etc/bak2008.mdb")}};
    EXPECT_EQ(shell::choosePeriod(p, QDate(2008, 2, 1)).file, QStringLiteral("bak2008.mdb"));
}

class LoginTest : public shelltest::ShellFixture
{
protected:
    void addOperator(const QString &user, const QString &password, const QVariant &xm, const QVariant &qx)
    {
        glmk::OpenAccount()->exec(QStringLiteral("INSERT INTO czyb (\"user\", password, xm, qx) VALUES (?,?,?,?)"),
                                  {user, Tmp::HashPassword(user, password), xm, qx});
    }
    void setPeriods(const QString &rows)
    {
        auto acc = glmk::OpenAccount();
        acc->exec(QStringLiteral("DELETE FROM CountInfo"));
        if (!rows.isEmpty())
            acc->execScript(
                QStringLiteral("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES ") + rows);
    }
    void copyLiveFileTo(const QString &name)
    {
        ASSERT_TRUE(QFile::copy(installation::dataFile(QStringLiteral("zv_main.mdb")), installation::dataFile(name)));
    }
};

TEST_F(LoginTest, SystemWithEmptyPasswordOnAFreshInstall)
{
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 3, 5)), LoginOutcome::LoggedIn);
    const LoginState &s = loginState();
    EXPECT_EQ(s.SessionUser, QStringLiteral("system"));
    EXPECT_EQ(s.SessionOperatorName, QStringLiteral("系统管理员"));
    EXPECT_EQ(s.SessionRights.size(), 48);
    EXPECT_EQ(s.BusinessDate, QDate(2009, 3, 5));
    EXPECT_EQ(s.PeriodDbFile, QStringLiteral("zv_main.mdb"));
    EXPECT_EQ(s.PeriodWritable, 1);
    EXPECT_EQ(s.SessionYear, 2009);
    EXPECT_EQ(s.GoLiveFlag, 0);
    EXPECT_EQ(s.AmountDecimals, 4);
    EXPECT_EQ(s.QuantityDecimals, 2);
    EXPECT_NE(s.SessionOperatorId, 0);
}

TEST_F(LoginTest, PasswordChecks)
{
    addOperator(QStringLiteral("zhang"), QStringLiteral("abc"), QStringLiteral("张三"), QString(48, QLatin1Char('1')));
    struct Case {
        const char *user;
        const char *password;
        LoginOutcome outcome;
    } cases[] = {
        {"zhang", "abc", LoginOutcome::LoggedIn},      {"zhang", "  abc  ", LoginOutcome::LoggedIn},
        {" zhang ", "abc", LoginOutcome::LoggedIn},    {"zhang", "abd", LoginOutcome::WrongCredentials},
        {"zhang", "", LoginOutcome::WrongCredentials}, {"nobody", "abc", LoginOutcome::WrongCredentials},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::logIn(QString::fromUtf8(c.user), QString::fromUtf8(c.password), QDate(2009, 3, 5)), c.outcome)
            << c.user << "/" << c.password;
    EXPECT_EQ(shell::loginMessage(LoginOutcome::WrongCredentials), QStringLiteral("登录信息输入错误，请重新输入！"));
}

TEST_F(LoginTest, DateBeforeTheFirstPeriodIsRefused)
{
    EXPECT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2008, 12, 31)), LoginOutcome::InvalidDate);
    EXPECT_EQ(shell::loginMessage(LoginOutcome::InvalidDate), QStringLiteral("该登录日期无效，无法登录！"));
}

TEST_F(LoginTest, ClosedYearOpensItsCopyReadOnly)
{
    setPeriods(
        QStringLiteral("(2008,'2008-01-01','2008-12-31',1,'bak2008.mdb'), (2009,'2009-01-01','2199-01-01',0,'')"));
    copyLiveFileTo(QStringLiteral("bak2008.mdb"));
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2008, 7, 1)), LoginOutcome::LoggedIn);
    EXPECT_EQ(loginState().PeriodDbFile, QStringLiteral("bak2008.mdb"));
    EXPECT_EQ(loginState().PeriodWritable, 0);
    EXPECT_EQ(loginState().SessionYear, 2008);
    EXPECT_TRUE(glmk::OpenData()->isReadOnly());
}

TEST_F(LoginTest, LoginWithMissingPeriodFileIsRefused)
{
    setPeriods(
        QStringLiteral("(2008,'2008-01-01','2008-12-31',1,'bak2008.mdb'), (2009,'2009-01-01','2199-01-01',0,'')"));
    EXPECT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2008, 7, 1)), LoginOutcome::PeriodFileUnreadable);
    EXPECT_TRUE(shell::loginMessage(LoginOutcome::PeriodFileUnreadable).contains(QStringLiteral("bak2008.mdb")));
}

TEST_F(LoginTest, LoginWithUnreadablePeriodFileIsRefused)
{
    setPeriods(
        QStringLiteral("(2008,'2008-01-01','2008-12-31',1,'bak2008.mdb'), (2009,'2009-01-01','2199-01-01',0,'')"));
    QFile junk(installation::dataFile(QStringLiteral("bak2008.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2008, 7, 1)), LoginOutcome::PeriodFileUnreadable);
}

TEST_F(LoginTest, NoPeriodsAcceptsAnyDateOnTheLiveFile)
{
    setPeriods(QString());
    loginState().SessionYear = 0;
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(1999, 1, 1)), LoginOutcome::LoggedIn);
    EXPECT_EQ(loginState().PeriodDbFile, QStringLiteral("zv_main.mdb"));
    EXPECT_EQ(loginState().PeriodWritable, 1);
    EXPECT_EQ(loginState().SessionYear, 0);
}

TEST_F(LoginTest, SettingsRowGivesGoLiveAndDecimals)
{
    loginAs(QStringLiteral("system"));
    testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=1, jews=2, xsws=3"));
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 3, 5)), LoginOutcome::LoggedIn);
    EXPECT_EQ(loginState().GoLiveFlag, 1);
    EXPECT_EQ(loginState().AmountDecimals, 2);
    EXPECT_EQ(loginState().QuantityDecimals, 3);

    testenv::exec(QStringLiteral("DELETE FROM xtglb"));
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 3, 5)), LoginOutcome::LoggedIn);
    EXPECT_EQ(loginState().GoLiveFlag, 0);
    EXPECT_EQ(loginState().AmountDecimals, 4);
    EXPECT_EQ(loginState().QuantityDecimals, 2);
}

TEST_F(LoginTest, OperatorWithoutRightsNeverKeepsAnEarlierOperatorsRights)
{
    addOperator(QStringLiteral("li"), QString(), QVariant(), QVariant());
    // system gets as far as the date check, then li logs in.
    EXPECT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2000, 1, 1)), LoginOutcome::InvalidDate);
    ASSERT_FALSE(loginState().SessionRights.isEmpty());
    ASSERT_EQ(shell::logIn(QStringLiteral("li"), QString(), QDate(2009, 3, 5)), LoginOutcome::LoggedIn);
    EXPECT_TRUE(loginState().SessionRights.isEmpty());
    EXPECT_TRUE(loginState().SessionOperatorName.isEmpty());
}

TEST_F(LoginTest, WindowListsOperatorsAndLogsInWithEnter)
{
    addOperator(QStringLiteral("zhang"), QStringLiteral("abc"), QStringLiteral("张三"), QString(48, QLatin1Char('1')));
    auto *w = new frmload;
    QPointer<frmload> guard(w);
    EXPECT_EQ(w->cboyhm->count(), 2);
    EXPECT_EQ(w->cboyhm->currentText(), QStringLiteral("system"));
    EXPECT_EQ(w->dtpdlrq->date(), QDate(2009, 3, 5));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("系统登录"));
    QSignalSpy loggedIn(w, &frmload::loggedIn);

    w->cboyhm->setCurrentIndex(1);
    QTest::keyClicks(w->txtmm, QStringLiteral("abx"));
    QTest::keyClick(w->txtmm, Qt::Key_Return);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("登录信息输入错误，请重新输入！"));
    EXPECT_EQ(loggedIn.count(), 0);
    ASSERT_TRUE(guard);

    // Enter in the date picker only moves on.
    w->txtmm->setText(QStringLiteral("abc"));
    QTest::keyClick(w->dtpdlrq, Qt::Key_Return);
    EXPECT_EQ(loggedIn.count(), 0);

    QTest::keyClick(w->txtmm, Qt::Key_Return);
    EXPECT_EQ(loggedIn.count(), 1);
    EXPECT_EQ(loginState().SessionUser, QStringLiteral("zhang"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

// A clerk opens the program, types the password and presses Enter: the
// first operator comes chosen, whoever logged in last, and the focus waits
// for the password.
TEST_F(LoginTest, TheFirstOperatorComesChosenAndThePasswordAndEnterLogIn)
{
    addOperator(QStringLiteral("zhang"), QStringLiteral("abc"), QStringLiteral("张三"), QString(48, QLatin1Char('1')));
    const auto typeIntoTheFocus = [](frmload *w, const QString &password) {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w, testenv::kHangMs));
        QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus, w->txtmm);
        if (!focus)
            return;
        QTest::keyClicks(focus, password);
        QTest::keyClick(focus, Qt::Key_Return);
    };

    QPointer<frmload> first = new frmload;
    QSignalSpy firstIn(first, &frmload::loggedIn);
    first->cboyhm->setCurrentIndex(first->cboyhm->findText(QStringLiteral("zhang")));
    typeIntoTheFocus(first, QStringLiteral("abc"));
    EXPECT_EQ(firstIn.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete first;

    QPointer<frmload> next = new frmload;
    ASSERT_GT(next->cboyhm->count(), 1);
    EXPECT_EQ(next->cboyhm->currentIndex(), 0);
    const QString firstName = next->cboyhm->itemText(0);
    ASSERT_NE(firstName, QStringLiteral("zhang"));
    QSignalSpy nextIn(next, &frmload::loggedIn);
    typeIntoTheFocus(next, QString()); // the shipped operator's empty password
    // a small fixed window: nothing for a window manager to maximise
    if (next) {
        EXPECT_EQ(next->minimumSize(), next->maximumSize());
    }
    EXPECT_EQ(nextIn.count(), 1);
    EXPECT_EQ(loginState().SessionUser, firstName);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete next;
}

// Digits typed into the date box replace the part the caret stands in and go
// on to the next, however the box took the focus: tabbed into from the
// password, or clicked on a part of the date.
// The login window's opening stops at an account file it cannot read: the
// list of names stays empty and the date box is not set to today either, so
// nothing on it looks like a login that could go on.
TEST_F(LoginTest, AnUnreadableAccountFileLeavesNoNamesAndNoDateOfToday)
{
    glmk::ReleaseConnections();
    QFile junk(glmk::AccountConnString());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    frmload w;
    onscreen::show(&w);
    EXPECT_EQ(w.cboyhm->count(), 0);
    EXPECT_NE(w.dtpdlrq->date(), jxc::clock::today());
}

TEST_F(LoginTest, DigitsTypedIntoTheDateBoxSetTheDate)
{
    struct Case {
        const char *way;
        const char *before; // the text left of the click; nullptr: Tab from the password
        const char *typed;
        QDate date;
    } cases[] = {
        {"Tab", nullptr, "20090610", QDate(2009, 6, 10)},
        {"click on the year", "20", "20090610", QDate(2009, 6, 10)},
        {"click on the month", "2009-0", "1120", QDate(2009, 11, 20)},
        {"click on the day", "2009-03-1", "17", QDate(2009, 3, 17)},
        {"Tab, a date typed whole with -", nullptr, "2026-11-20", QDate(2026, 11, 20)},
        {"Tab, a date typed whole with /", nullptr, "2026/11/20", QDate(2026, 11, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        frmload w;
        onscreen::show(&w);
        ASSERT_EQ(QApplication::focusWidget(), w.txtmm);
        if (c.before) {
            onscreen::clickInText(w.dtpdlrq, int(qstrlen(c.before)));
        } else {
            onscreen::press(Qt::Key_Tab);
        }
        ASSERT_TRUE(w.dtpdlrq->hasFocus());
        onscreen::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.dtpdlrq->date(), c.date);
    }
}

// One Tab leaves the date box, wherever the caret stands in the date, as it
// leaves a date picker; Shift+Tab comes back.
TEST_F(LoginTest, OneTabLeavesTheDateBoxFromAnyPartOfTheDate)
{
    for (const int at : {2, 6, 9}) { // in the year, the month, the day
        SCOPED_TRACE(at);
        frmload w;
        onscreen::show(&w);
        onscreen::clickInText(w.dtpdlrq, at);
        ASSERT_TRUE(w.dtpdlrq->hasFocus());
        onscreen::press(Qt::Key_Tab);
        EXPECT_FALSE(w.dtpdlrq->hasFocus());
        QWidget *next = QApplication::focusWidget();
        onscreen::press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_TRUE(w.dtpdlrq->hasFocus());
        EXPECT_NE(next, nullptr);
    }
}

TEST_F(LoginTest, LoggingInAsSystemShowsTheMainWindow)
{
    shell::registerWindows(shell::WindowRegistry::instance());
    auto *login = new frmload;
    QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
    login->show();
    login->cmdqd->click();
    auto *main = qobject_cast<MDIfrmmain *>(shell::WindowRegistry::instance().mainWindow());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->menuBar()->actions().size(), 6);
    EXPECT_EQ(main->Stb1[3]->text(), QStringLiteral("当前用户：system"));
    EXPECT_NE(shell::WindowRegistry::instance().find(QStringLiteral("frmdhjm")), nullptr);
}

// A data file of version 3, the last before the headers kept their lines'
// decimals: its first login brings it up to date, each older document given
// the decimals its lines add up at, under a notice of how far it is. A 取消 there leaves the file as it was and the
// login window open without a word; the next login goes through.
TEST_F(LoginTest, AnOlderFilesLoginShowsItsUpgradeAndACancelLeavesTheFileAsItWas)
{
    {
        auto data = db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb")));
        data->exec(QStringLiteral("INSERT INTO cgb (hjje) VALUES (0.11)"));
        const qint64 id = data->lastInsertId();
        for (const double sl : {0.55, 0.45})
            data->exec(QStringLiteral("INSERT INTO cgb_mx (cgbid, sl, dj) VALUES (?, ?, 0.11)"), {id, sl});
        for (const char *table : {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"})
            data->execScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN jexs").arg(QLatin1String(table)));
        data->execScript(QStringLiteral("PRAGMA user_version=3"));
    }
    glmk::ReleaseConnections();
    const auto fileAsItStands = [] {
        auto data = db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb")), db::OpenMode::ReadOnly);
        return QStringLiteral("version %1, decimals kept %2")
            .arg(data->scalar(QStringLiteral("PRAGMA user_version")).toInt())
            .arg(data->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('cgb') WHERE name = 'jexs'"))
                         .toInt() == 0
                     ? QStringLiteral("none")
                     : data->scalar(QStringLiteral("SELECT group_concat(jexs) FROM cgb")).toString())
            .toStdString();
    };
    ASSERT_EQ(fileAsItStands(), "version 3, decimals kept none");
    const QString notice = QStringLiteral("正在升级数据文件，已处理 %1 / %2 张单据，请稍候...");

    QPointer<frmload> login = new frmload;
    QSignalSpy loggedIn(login, &frmload::loggedIn);
    login->show();
    ui::testing::progressLabels().clear();
    const size_t shownBefore = ui::testing::messages().size();
    ui::testing::queueCancelProgressAfter(1);
    ASSERT_TRUE(onscreen::clickIfClickable(login->cmdqd));
    EXPECT_EQ(loggedIn.count(), 0);
    EXPECT_TRUE(login && login->isVisible());
    EXPECT_EQ(ui::testing::messages().size(), shownBefore);
    EXPECT_EQ(ui::testing::progressLabels(), QStringList{notice});
    EXPECT_EQ(fileAsItStands(), "version 3, decimals kept none");

    ui::testing::progressLabels().clear();
    ASSERT_TRUE(login && onscreen::clickIfClickable(login->cmdqd));
    EXPECT_EQ(loggedIn.count(), 1);
    EXPECT_EQ(ui::testing::progressLabels(), QStringList{notice});
    glmk::ReleaseConnections();
    EXPECT_EQ(fileAsItStands(), QStringLiteral("version %1, decimals kept 4").arg(dbsetup::kSchemaVersion).toStdString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A clerk types the password key by key while the login window prepares
// the login (draws the main window's first pictures and glyphs, opens the
// reminder's connections): every key lands in the box, the preparations
// end, and Enter then shows the main window with the navigation screen's
// first section dressed, as a login without them does.
TEST_F(LoginTest, KeysTypedWhileTheLoginIsPreparedLandAndTheLoginShowsTheMainWindow)
{
    shell::registerWindows(shell::WindowRegistry::instance());
    addOperator(QStringLiteral("zhang"), QStringLiteral("abc"), QStringLiteral("张三"), QString(48, QLatin1Char('1')));
    auto *login = new frmload;
    QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
    login->show();
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(QTest::qWaitForWindowActive(login, testenv::kHangMs));
    login->cboyhm->setCurrentIndex(1);
    login->txtmm->setFocus();
    for (const char key : {'a', 'b', 'c'}) {
        QTest::keyClick(login->txtmm, key);
        QCoreApplication::processEvents(); // a step of the preparations between keys
    }
    EXPECT_EQ(login->txtmm->text(), QStringLiteral("abc"));
    QElapsedTimer waited;
    waited.start();
    while (login->preparing() && waited.elapsed() < testenv::kHangMs) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_FALSE(login->preparing());
    EXPECT_EQ(login->txtmm->text(), QStringLiteral("abc"));

    QTest::keyClick(login->txtmm, Qt::Key_Return);
    auto *main = qobject_cast<MDIfrmmain *>(shell::WindowRegistry::instance().mainWindow());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->Stb1[3]->text(), QStringLiteral("当前用户：zhang"));
    auto *nav = qobject_cast<frmdhjm *>(shell::WindowRegistry::instance().find(QStringLiteral("frmdhjm")));
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->currentSection(), QStringLiteral("lbljbxx"));
    ASSERT_NE(nav->button(QStringLiteral("UCkh")), nullptr);
    EXPECT_FALSE(nav->button(QStringLiteral("UCkh"))->OutImagePath().isNull());
    EXPECT_FALSE(nav->button(QStringLiteral("UCkh"))->OnImagePath().isNull());
    EXPECT_FALSE(nav->panel(QStringLiteral("PicJbxx"))->pixmap().isNull());
    main->closeWithoutQuestion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The reminder's list is read on connections the login window has opened
// while the password is typed, on the file of the date it proposes; a
// login on another period reads on connections of its own, and those are
// the ones kept for the next read.
TEST_F(LoginTest, TheReminderIsReadOnConnectionsOpenedWhileThePasswordIsTyped)
{
    shell::registerWindows(shell::WindowRegistry::instance());
    setPeriods(
        QStringLiteral("(2008,'2008-01-01','2008-12-31',1,'bak2008.mdb'), (2009,'2009-01-01','2199-01-01',0,'')"));
    const db::ConnectionPtr live = glmk::OpenDataFile(QStringLiteral("zv_main.mdb"), true);
    live->exec(QStringLiteral("UPDATE xtglb SET qybz = 1, tx = 1"));
    live->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); // the copy takes the change
    copyLiveFileTo(QStringLiteral("bak2008.mdb"));
    glmk::ReleaseConnections();
    // Logs in on `date` once the login window has prepared; the readers it
    // opened meanwhile (`ahead`), and those the login then opened.
    const auto logIn = [](const QDate &date, int &ahead) {
        // Not counted: a reader the main window before had opened for its
        // lists, still being opened.
        EXPECT_TRUE(QTest::qWaitFor([] { return !glmk::ReadAhead::readersBeingOpened(); }, testenv::kHangMs));
        const int opened = glmk::ReadAhead::readersOpened();
        auto *login = new frmload;
        QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
        login->show(); // its activation comes once it is on screen
        EXPECT_TRUE(QTest::qWaitFor([&] { return !login->preparing(); }, testenv::kHangMs));
        ahead = glmk::ReadAhead::readersOpened() - opened;
        login->dtpdlrq->setDate(date);
        QString reminder;
        ui::testing::queueModal([&](QDialog *d) {
            reminder = d->objectName();
            return int(QDialog::Rejected);
        });
        const int beforeClick = glmk::ReadAhead::readersOpened();
        QTest::mouseClick(login->cmdqd, Qt::LeftButton);
        EXPECT_EQ(reminder, QStringLiteral("frmbbcx_txyysk"));
        const int read = glmk::ReadAhead::readersOpened() - beforeClick;
        if (auto *main = qobject_cast<MDIfrmmain *>(shell::WindowRegistry::instance().mainWindow()))
            main->closeWithoutQuestion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return read;
    };
    // One reader for each of the two reading threads, or one alone where a
    // thread started after the other had given its reader back.
    int first = 0, second = 0;
    EXPECT_EQ(logIn(QDate(2009, 3, 5), first), 0) << "the reminder read on those opened ahead";
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 2);
    // The proposed date's readers are still kept: no more are opened ahead
    // than the two threads need.
    EXPECT_GE(logIn(QDate(2008, 7, 1), second), 1) << "another period's file has readers of its own";
    EXPECT_LE(first + second, 2);
    // They, not the proposed date's, are kept for the next read of that file.
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2008, 7, 1)), LoginOutcome::LoggedIn);
    const int opened = glmk::ReadAhead::readersOpened();
    const QString sql = QStringLiteral("SELECT count(*) FROM xsb");
    glmk::ReadAhead again(sql, {});
    EXPECT_TRUE(again.take(sql, {}));
    EXPECT_EQ(glmk::ReadAhead::readersOpened(), opened);
}

TEST_F(LoginTest, SecondCopyIsRefused)
{
    QLockFile other(installation::dataFile(QStringLiteral("jxc.lock")));
    ASSERT_TRUE(other.tryLock(0));
    QPointer<frmload> w = new frmload;
    w->show();
    EXPECT_FALSE(w->Form_Activate());
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("程序已经运行！"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w); // the window closed, so the program ends
    other.unlock();
    QPointer<frmload> again = new frmload;
    EXPECT_TRUE(again->Form_Activate());
}

} // namespace
