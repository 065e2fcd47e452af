// A start waiting for another computer's takeover of the lock: how long it
// waits, and the window it shows meanwhile.
#include "platform/core/Clock.h"
#include "platform/core/LockFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Progress.h"
#include "shared/Installation.h"
#include "shell/InstanceLock.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// pc-b on a shared folder where pc-a's start was killed in its takeover of
// a killed copy's empty lock: its guard stays, naming pc-a, whose process
// this computer cannot see. The steady clock stands still but for the
// test, which moves it on 100 ms at each look of the waiting start.
class GuardWait : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        testenv::DataFixture::SetUp();
        shell::releaseInstanceLock();
        const QString guard = installation::dataFile(QStringLiteral("jxc.lock.guard"));
        ASSERT_TRUE(QDir().mkpath(guard));
        QFile owner(guard + QStringLiteral("/owner"));
        ASSERT_TRUE(owner.open(QIODevice::WriteOnly));
        owner.write(QByteArray::number(qint64(::getpid())) + "\njxc\npc-a\n\n\n1-1-abc\n");
        owner.close();
        QFile lock(installation::dataFile(QStringLiteral("jxc.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        jxc::clock::setSteadyMs(0);
    }
    void TearDown() override
    {
        jxc::lockfile::testing::setFileSystem({});
        jxc::clock::setSteadyMs(-1);
        ui::testing::setBusyDelay(-1);
        shell::releaseInstanceLock();
        testenv::closeTopLevelWindows();
        testenv::DataFixture::TearDown();
    }
    // The folder as pc-b's start finds it; `look` runs at each look again,
    // `viewed` (where given) tells the size pc-b's view gives of a name.
    static void startAsAnotherComputer(std::function<void()> look,
                                       std::function<qint64(const QByteArray &, qint64)> viewed = {})
    {
        jxc::lockfile::testing::FileSystem fs;
        fs.viewed = std::move(viewed);
        fs.type = [](int) { return long(0x6969); }; // NFS
        fs.computer = QStringLiteral("pc-b");
        fs.lock = [](int, int) { return 0; }; // pc-a's locks are out of this kernel's sight
        fs.polled = [look] {
            jxc::clock::setSteadyMs(jxc::clock::steadyMs() + 100);
            look();
        };
        jxc::lockfile::testing::setFileSystem(std::move(fs));
    }
    static QString waitingText()
    {
        return QStringLiteral("计算机“pc-a”上的本系统正在启动，本系统等它启动完成后才能运行，请稍候...");
    }
};

TEST_F(GuardWait, LastsThirtySecondsOfTheClockAndSaysAfterASecondWhomItWaitsFor)
{
    int looks = 0;
    int labelsAtASecond = -1;
    startAsAnotherComputer([&] {
        if (++looks == 10)
            labelsAtASecond = int(ui::testing::progressLabels().size());
    });
    EXPECT_EQ(shell::acquireInstanceLock(), shell::InstanceLock::Elsewhere);
    EXPECT_EQ(looks, 300);
    EXPECT_EQ(labelsAtASecond, 0); // nothing shown before it has waited a second
    EXPECT_EQ(ui::testing::progressLabels(), QStringList{waitingText()});
    EXPECT_TRUE(shell::lockRefusalMessage(shell::InstanceLock::Elsewhere)
                    .contains(QDir::toNativeSeparators(installation::dataFile(QStringLiteral("jxc.lock.guard")))));
    EXPECT_FALSE(shell::instanceLockHeld());
}

// pc-b's view of the guard's holder file is old at first (sshfs keeps the
// size it saw of a name a while: here a holder's text of two bytes less,
// as a computer of a shorter name wrote it), then as the file stands. The
// guard has not changed hands meanwhile: the wait is the 30 s from its
// first sight of that holder, not counted afresh when its view caught up.
TEST_F(GuardWait, AHolderReadShortByAnOldViewIsWaitedForNoLongerThanThirtySeconds)
{
    int looks = 0;
    startAsAnotherComputer([&] { ++looks; },
                           [&](const QByteArray &name, qint64 size) { return name == "owner" && looks < 50 ? size - 2 : size; });
    EXPECT_EQ(shell::acquireInstanceLock(), shell::InstanceLock::Elsewhere);
    EXPECT_EQ(looks, 300);
    EXPECT_EQ(jxc::lockfile::refusal().computer, QStringLiteral("pc-a"));
}

// The window shown for real: its 取消 ends the wait at the next look, and
// the start is refused as at the wait's end.
TEST_F(GuardWait, ItsWindowsCancelEndsTheWaitAtOnce)
{
    ui::testing::uninstall();
    ui::testing::setBusyDelay(0);
    int looks = 0;
    int lookAtFirstSight = -1;
    int looksAfterTheClick = 0;
    QString shown;
    startAsAnotherComputer([&] {
        ++looks;
        if (lookAtFirstSight >= 0) {
            ++looksAfterTheClick;
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *notice = qobject_cast<QProgressDialog *>(w);
            if (!notice || !notice->isVisible())
                continue;
            lookAtFirstSight = looks;
            shown = notice->labelText();
            for (QPushButton *b : notice->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("取消"))
                    onscreen::click(b);
        }
    });
    EXPECT_EQ(shell::acquireInstanceLock(), shell::InstanceLock::Elsewhere);
    EXPECT_GE(lookAtFirstSight, 10);
    EXPECT_LT(looks, 300);
    EXPECT_EQ(shown, waitingText());
    EXPECT_EQ(looksAfterTheClick, 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog *>(w) && w->isVisible());
}

} // namespace
