// The operations that ask for a new start, run on the program as a process
// (tests/app/ProgramRun.cpp): each must end the program by itself, run once,
// and leave a folder the next start logs into.
#include "admin/Backup.h"
#include "platform/db/Database.h"
#include "shared/Installation.h"
#include "support/Hang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{

struct ProgramEnd {
    int exitCode = -1;
    QStringList lines; // what the program wrote as it ended
    int count(const QString &line) const { return int(lines.count(line)); }
    bool ended() const { return exitCode == 0 && !lines.contains(QStringLiteral("still running")); }
};

std::ostream &operator<<(std::ostream &os, const ProgramEnd &r)
{
    return os << "exit code " << r.exitCode << ":\n" << r.lines.join(QLatin1Char('\n')).toStdString();
}

class ProgramRestart : public ::testing::Test
{
protected:
    ProgramEnd run(const QString &op, const QString &file = {})
    {
        QProcess p;
        if (asAnyUser_)
            p.setChildProcessModifier([] {
                // Root too is held to the files' modes, as every other user is.
                for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                    ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
            });
        QStringList args{folder_.path(), QStringLiteral("2009-03-05"), op};
        if (!file.isEmpty())
            args << file;
        p.start(QStringLiteral(JXC_PROGRAM_RUN), args);
        ProgramEnd r;
        if (!p.waitForFinished(testenv::kHangMs)) {
            p.kill();
            p.waitForFinished();
            r.lines << QStringLiteral("did not end");
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }

    // A start after the one before: it logs in and ends through 退出系统.
    ProgramEnd startAgain()
    {
        ProgramEnd r = run(QStringLiteral("login"));
        EXPECT_TRUE(r.ended()) << r;
        EXPECT_EQ(r.count(QStringLiteral("message: 程序已经运行！")), 0) << r;
        return r;
    }

    void setLive()
    {
        auto conn = db::Connection::open(QDir(folder_.path()).filePath(QStringLiteral("data/zv_main.mdb")));
        conn->exec(QStringLiteral("UPDATE xtglb SET qybz=1"));
    }

    QTemporaryDir folder_;
    bool asAnyUser_ = false;
};

TEST_F(ProgramRestart, TheProgramEndsByItselfAfterGoLiveAndCarryOverAndStartsAgain)
{
    EXPECT_EQ(startAgain().count(QStringLiteral("offered: xtgl_xtqy")), 1);

    const ProgramEnd goLive = run(QStringLiteral("golive"));
    EXPECT_TRUE(goLive.ended()) << goLive;
    EXPECT_EQ(goLive.count(QStringLiteral("message: 启用成功，请重新运行系统！")), 1) << goLive;
    const ProgramEnd live = startAgain();
    EXPECT_EQ(live.count(QStringLiteral("offered: xtgl_xtqy")), 0) << live;

    const ProgramEnd carryOver = run(QStringLiteral("carryover"));
    EXPECT_TRUE(carryOver.ended()) << carryOver;
    EXPECT_EQ(carryOver.count(QStringLiteral("message: 数据转结成功！")), 1) << carryOver;
    startAgain();
}

// Every connection closes as the program ends, so no database file of the
// data folder keeps a journal beside it, the advertisement files included.
TEST_F(ProgramRestart, AnOrdinaryExitLeavesNoJournalBesideAnyDatabase)
{
    const QDir data(QDir(folder_.path()).filePath(QStringLiteral("data")));
    auto journals = [&data] {
        return data.entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm"), QStringLiteral("*-journal")},
                              QDir::Files | QDir::Hidden)
            .join(QLatin1Char(' '))
            .toStdString();
    };
    startAgain();
    ASSERT_FALSE(data.entryList({QStringLiteral("HeSui_js*.mdb")}, QDir::Files).isEmpty());
    EXPECT_EQ(journals(), "");
    setLive();
    const ProgramEnd carryOver = run(QStringLiteral("carryover"));
    EXPECT_TRUE(carryOver.ended()) << carryOver;
    EXPECT_EQ(journals(), "");
    startAgain();
    EXPECT_EQ(journals(), "");
}

TEST_F(ProgramRestart, RestoreAndInitialisationRunOnceCloseTheirWindowAndEndTheProgram)
{
    startAgain();
    setLive();
    installation::setProgramFolder(folder_.path());
    const QString copy = QDir(folder_.path()).filePath(QStringLiteral("sybak/zv_main20090305100000.BAK"));
    ASSERT_TRUE(admin::backup::backupTo(copy).ok());

    const ProgramEnd initialise = run(QStringLiteral("initialise"));
    EXPECT_TRUE(initialise.ended()) << initialise;
    EXPECT_EQ(initialise.count(QStringLiteral("message: 系统初始化完成！请重启本系统，以使设置生效！")), 1)
        << initialise;
    EXPECT_EQ(startAgain().count(QStringLiteral("offered: xtgl_xtqy")), 1); // no longer live

    const ProgramEnd restore = run(QStringLiteral("restore"), copy);
    EXPECT_TRUE(restore.ended()) << restore;
    EXPECT_EQ(restore.count(QStringLiteral("message: 数据恢复成功,请重启本系统，以使设置生效！")), 1) << restore;
    const ProgramEnd restored = startAgain();
    EXPECT_EQ(restored.count(QStringLiteral("offered: xtgl_xtqy")), 0) << restored; // live as backed up
    EXPECT_EQ(restored.count(QStringLiteral("offered: xtgl_sjcsh")), 1) << restored;
}

// A copy started while another runs showed its message over the corner of
// its own login window, drawn at the same moment; it says so alone, in the
// middle of the screen, and ends.
TEST_F(ProgramRestart, ASecondCopyShowsOnlyItsMessageInTheMiddleOfTheScreenAndEnds)
{
    startAgain();
    QLockFile running(QDir(folder_.path()).filePath(QStringLiteral("data/jxc.lock")));
    ASSERT_TRUE(running.tryLock(0));
    const ProgramEnd second = run(QStringLiteral("seen"));
    running.unlock();
    EXPECT_EQ(second.exitCode, 4) << second; // no login window came up
    EXPECT_EQ(second.lines, QStringList({QStringLiteral("message: 程序已经运行！"), QStringLiteral("centred")}))
        << second;
    startAgain();
}

// A data folder that cannot be written is named as such, even with the lock
// of a killed copy left in it; no running copy is made up, no login window
// shows, and the program ends by itself.
TEST_F(ProgramRestart, AReadOnlyDataFolderIsNamedNotTakenForARunningCopy)
{
    startAgain();
    const QString data = QDir(folder_.path()).filePath(QStringLiteral("data"));
    QFile lock(QDir(data).filePath(QStringLiteral("jxc.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483000\njxc\n" + QSysInfo::machineHostName().toLocal8Bit() + '\n');
    lock.close();
    const QFile::Permissions writable = QFileInfo(data).permissions();
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
    asAnyUser_ = true;
    const ProgramEnd readOnly = run(QStringLiteral("login"));
    asAnyUser_ = false;
    QFile::setPermissions(data, writable);
    EXPECT_EQ(readOnly.exitCode, 4) << readOnly;
    EXPECT_EQ(readOnly.count(QStringLiteral("message: 程序已经运行！")), 0) << readOnly;
    EXPECT_EQ(readOnly.count(QStringLiteral("message: 数据文件夹“%1”不能写入，本系统无法运行。请检查该文件夹的权限。")
                                 .arg(QDir::toNativeSeparators(data))),
              1)
        << readOnly;
    startAgain(); // writable again, it starts and takes the stale lock over
}

// What a program killed meanwhile left goes at the next start: the copies a
// cancelled operation set aside in the data folder, the temporary files of
// an export in the program's own folder of them, never another program's.
TEST_F(ProgramRestart, WhatAKilledProgramLeftGoesAtTheNextStart)
{
    startAgain();
    QTemporaryDir temporary;
    const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QDir data(QDir(folder_.path()).filePath(QStringLiteral("data")));
    const QString scratch = temporary.filePath(QStringLiteral("jxc-xlsx-%1/Ab12Cd").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(scratch));
    const QStringList left = {data.filePath(QStringLiteral("jxc.discard.4242.1.zv_main.mdb.next")),
                              data.filePath(QStringLiteral("jxc.discard.4242.2.zv_main.mdb.next-wal")),
                              scratch + QStringLiteral("/tmp.AbCdEf0123")};
    const QString others = temporary.filePath(QStringLiteral("tmp.AbCdEf4567"));
    for (const QString &file : left + QStringList{others}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    }
    startAgain();
    if (hadTemporary)
        qputenv("TMPDIR", oldTemporary);
    else
        qunsetenv("TMPDIR");
    for (const QString &file : left)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_TRUE(QFileInfo::exists(others));
}

} // namespace
