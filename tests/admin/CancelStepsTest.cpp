// Each step of a long administration operation either stops on the
// notice's 取消 (a click on it, or Esc) and leaves everything as it was, or
// shows the button grey with the note that the step finishes by itself,
// and then finishes.
#include "AdminFixture.h"
#include "admin/AdminCommands.h"
#include "admin/Backup.h"
#include "admin/DatabaseFiles.h"
#include "admin/Periods.h"
#include "admin/WorkProgress.h"
#include "admin/frmxtgl_sjbf.h"
#include "admin/frmxtgl_sjcsh.h"
#include "admin/frmxtgl_sjhf.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "shared/Installation.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace admin;
using ui::testing::lastMessage;

namespace
{

// What the notice showed when the test asked for its cancel.
struct Seen {
    bool asked = false;
    bool buttonEnabled = false;
    QString text;
    // Just after the press: the notice's text, and whether it is still up.
    QString textAfter;
    bool upAfter = false;
};

enum class Ask { Click, Esc, Both };

// Runs `start` while the work pauses in step `at` (after the step's commit
// when `committed`), where the notice's 取消 is clicked or Esc pressed on it
// (or both, the click first).
Seen cancelInStep(int at, bool committed, Ask ask, const std::function<void()> &start)
{
    std::mutex lock;
    std::condition_variable released;
    bool paused = false, goOn = false;
    admin::testing::pauseInSteps([&](int step, bool afterCommit) {
        if (step != at || afterCommit != committed)
            return;
        std::unique_lock<std::mutex> held(lock);
        paused = true;
        // Minutes: only a hang ends the wait.
        released.wait_for(held, std::chrono::minutes(2), [&] { return goOn; });
    });
    Seen seen;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        {
            std::lock_guard<std::mutex> held(lock);
            if (!paused || goOn)
                return;
        }
        auto *notice = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!notice || !notice->isVisible())
            return;
        auto *label = notice->findChild<QLabel *>();
        auto *button = notice->findChild<QPushButton *>();
        // The step's text and, past its commit, the grey button are told to
        // the notice through its events: they show a moment after the pause.
        if (!label || !button || !label->text().contains(QStringLiteral("第 %1 步").arg(at)))
            return;
        if (committed && button->isEnabled())
            return;
        if (ask != Ask::Click && QGuiApplication::focusWindow() != notice->windowHandle())
            return;
        seen = {true, button->isEnabled(), label->text()};
        // A grey button takes no click through the screen: the click lands
        // on it all the same, as the user's does.
        if (ask != Ask::Esc && button->isEnabled())
            onscreen::click(button);
        else if (ask != Ask::Esc)
            QTest::mouseClick(button, Qt::LeftButton);
        if (ask != Ask::Click)
            QTest::keyClick(notice, Qt::Key_Escape);
        seen.textAfter = label->text();
        seen.upAfter = notice->isVisible();
        {
            std::lock_guard<std::mutex> held(lock);
            goOn = true;
        }
        released.notify_all();
    });
    driver.start();
    ui::testing::showRealProgress(true);
    start();
    ui::testing::showRealProgress(false);
    driver.stop();
    admin::testing::pauseInSteps({});
    return seen;
}

// What the notice showed (its text and frame) at each step of the work that
// `start` runs, and once more after the step past its commit.
std::vector<std::pair<QString, QRect>> noticeAtEveryStep(const std::function<void()> &start)
{
    std::mutex lock;
    std::condition_variable released;
    int pausedIn = 0;
    bool committed = false, waiting = false;
    admin::testing::pauseInSteps([&](int step, bool afterCommit) {
        std::unique_lock<std::mutex> held(lock);
        pausedIn = step;
        committed = afterCommit;
        waiting = true;
        // Minutes: only a hang ends the wait.
        released.wait_for(held, std::chrono::minutes(2), [&] { return !waiting; });
    });
    std::vector<std::pair<QString, QRect>> seen;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        std::lock_guard<std::mutex> held(lock);
        if (!waiting)
            return;
        auto *notice = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!notice || !notice->isVisible())
            return;
        // The step's text, and past its commit the note, reach the notice
        // through its events: they show a moment after the pause.
        const QString text = notice->labelText();
        if (!text.contains(QStringLiteral("第 %1 步").arg(pausedIn)) ||
            committed != text.endsWith(ui::uncancellableNote()))
            return;
        seen.emplace_back(text, notice->frameGeometry());
        waiting = false;
        released.notify_all();
    });
    look.start();
    ui::testing::showRealProgress(true);
    start();
    ui::testing::showRealProgress(false);
    look.stop();
    admin::testing::pauseInSteps({});
    return seen;
}

// The tables' rows of both live files and the data folder's files (but the
// copies a cancel threw away, removed behind it).
QStringList dataState(const QStringList &alsoFiles = {})
{
    QStringList out;
    for (const QString &path : {files::liveDataFile(), files::liveAccountFile()}) {
        auto conn = db::Connection::open(path, db::OpenMode::ReadOnly);
        if (path == files::liveAccountFile())
            out << QStringLiteral("periods ") +
                       conn->scalar(QStringLiteral("SELECT group_concat(\"year\" || ':' || bz) FROM CountInfo"))
                           .toString();
        db::Recordset tables =
            conn->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
        for (tables.moveFirst(); !tables.eof(); tables.moveNext()) {
            const QString table = tables.text(QStringLiteral("name"));
            out << table + QLatin1Char('=') +
                       conn->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toString();
        }
    }
    for (const QString &name : QDir(installation::dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!name.contains(QLatin1String("discard")))
            out << name;
    for (const QString &file : alsoFiles)
        out << file + (QFileInfo::exists(file) ? QStringLiteral(" exists") : QStringLiteral(" missing"));
    return out;
}

class CancelSteps : public admintest::AdminFixture
{
};

struct Operation {
    const char *name;
    int steps;
    // Its steps that go on to their end once their commit is past.
    std::vector<int> committing;
    std::function<void()> run;
    QString done;
};

// Each operation is cancelled in each of its steps, through the screen, and
// is left unchanged; past a commit its 取消 is grey, says why, and a click
// and Esc leave it to finish.
TEST_F(CancelSteps, EveryStepOfALongOperationStopsOnItsCancelOrSaysItCannot)
{
    admintest::seedBusiness();
    QTemporaryDir target;
    const QString copy = QDir(target.path()).filePath(QStringLiteral("zv_main20090305100000.BAK"));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    const QString again = QDir(target.path()).filePath(QStringLiteral("zv_main20090305110000.BAK"));
    std::unique_ptr<QWidget> window;
    const Operation operations[] = {
        {"backup", 3, {3},
         [&] {
             auto *w = new frmxtgl_sjbf;
             window.reset(w);
             onscreen::show(w);
             QFile::remove(again);
             w->txtpath->setText(again);
             w->cmdqd->click();
         },
         QStringLiteral("数据备份完毕！")},
        {"restore", 3, {3},
         [&] {
             auto *w = new frmxtgl_sjhf;
             window.reset(w);
             onscreen::show(w);
             w->txtpath->setText(copy);
             w->cmdhf->click();
         },
         QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！")},
        {"carry-over", 5, {5}, [] { runCarryOver(nullptr); }, QStringLiteral("数据转结成功！")},
        {"reversal", 4, {4},
         [] {
             loginState().SessionYear = 2010;
             runReverseCarryOver(nullptr);
         },
         QStringLiteral("反结转成功！")},
        {"initialisation", 1, {1},
         [&] {
             auto *w = new frmxtgl_sjcsh;
             window.reset(w);
             onscreen::show(w);
             w->cmdqd->click();
         },
         QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！")},
    };
    for (const Operation &op : operations) {
        SCOPED_TRACE(op.name);
        const QStringList before = dataState({again});
        for (int step = 1; step <= op.steps; ++step)
            for (const bool byEsc : {false, true}) {
                SCOPED_TRACE(step);
                SCOPED_TRACE(byEsc ? "Esc" : "click");
                const Seen seen = cancelInStep(step, false, byEsc ? Ask::Esc : Ask::Click, op.run);
                EXPECT_TRUE(seen.asked);
                EXPECT_TRUE(seen.buttonEnabled);
                EXPECT_FALSE(seen.text.contains(ui::uncancellableNote()));
                // Up until the work has undone itself, saying so.
                EXPECT_TRUE(seen.upAfter);
                EXPECT_EQ(seen.textAfter, QStringLiteral("正在取消，请稍候..."));
                EXPECT_EQ(lastMessage(), QStringLiteral("已取消，数据未作改动。"));
                EXPECT_EQ(dataState({again}), before);
            }
        for (const int step : op.committing) {
            SCOPED_TRACE(step);
            const Seen seen = cancelInStep(step, true, Ask::Both, op.run);
            EXPECT_TRUE(seen.asked);
            EXPECT_FALSE(seen.buttonEnabled);
            EXPECT_TRUE(seen.text.endsWith(QLatin1Char('\n') + ui::uncancellableNote())) << seen.text.toStdString();
            EXPECT_EQ(seen.textAfter, seen.text);
            EXPECT_TRUE(seen.upAfter);
            EXPECT_EQ(lastMessage(), op.done);
        }
    }
}

// The carry-over's notice grew from 233 to 270 pixels and moved 18 left
// between its first and its fifth step (反结转's by 2): each opens with room
// for the widest of its steps and keeps its size and place at every step.
TEST_F(CancelSteps, TheCarryOverNoticesKeepTheirSizeAndPlaceAtEveryStep)
{
    admintest::seedBusiness();
    const struct Case {
        const char *name;
        size_t steps;
        std::function<void()> run;
        QString done;
    } cases[] = {
        {"carry-over", 5, [] { runCarryOver(nullptr); }, QStringLiteral("数据转结成功！")},
        {"reversal", 4,
         [] {
             loginState().SessionYear = 2010;
             runReverseCarryOver(nullptr);
         },
         QStringLiteral("反结转成功！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto seen = noticeAtEveryStep(c.run);
        EXPECT_EQ(lastMessage(), c.done);
        // Every step, and the last once more past its commit.
        ASSERT_EQ(seen.size(), c.steps + 1);
        for (const auto &[text, frame] : seen)
            EXPECT_EQ(frame, seen.front().second) << text.toStdString() << ": " << frame.x() << "," << frame.y()
                                                  << " " << frame.width() << "x" << frame.height();
    }
}

} // namespace
