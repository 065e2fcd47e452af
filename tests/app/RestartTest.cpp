// The operations that ask for a new start, run on the program as a process
// (tests/app/ProgramRun.cpp): each must end the program by itself, run once,
// and leave a folder the next start logs into.
#include "admin/Backup.h"
#include "platform/db/Database.h"
#include "platform/xlsx/Workbook.h"
#include "shared/DatabaseSetup.h"
#include "shared/Installation.h"
#include "support/Hang.h"
#include "support/StoredRows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>
#include <vector>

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
    ProgramEnd run(const QString &op, const QString &file = {}, const QByteArray &dieAt = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("JXC_DIE_AT"));
        env.remove(QStringLiteral("JXC_LOCK_FS"));
        if (!fileSystem_.isEmpty())
            env.insert(QStringLiteral("JXC_LOCK_FS"), QString::fromLatin1(fileSystem_));
        if (!dieAt.isEmpty())
            env.insert(QStringLiteral("JXC_DIE_AT"), QString::fromLatin1(dieAt));
        env.remove(QStringLiteral("JXC_TERM_AT"));
        if (!termAt_.isEmpty())
            env.insert(QStringLiteral("JXC_TERM_AT"), QString::fromLatin1(termAt_));
        for (const auto &[name, value] : locale_)
            value.isEmpty() ? env.remove(name) : env.insert(name, value);
        p.setProcessEnvironment(env);
        if (asAnyUser_)
            p.setChildProcessModifier([] {
                // Root too is held to the files' modes, as every other user is.
                for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                    ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
            });
        QStringList args{folder_.path(), date_, op};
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
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -9;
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

    // A start refused before the login: it said `sentence` alone, no login
    // window came up, and the program ended.
    static void expectRefusedAtTheStart(const ProgramEnd &r, const QString &sentence)
    {
        EXPECT_EQ(r.exitCode, 4) << r;
        EXPECT_EQ(r.lines, QStringList{QStringLiteral("message: ") + sentence}) << r;
    }

    void setLive()
    {
        auto conn = db::Connection::open(QDir(folder_.path()).filePath(QStringLiteral("data/zv_main.mdb")));
        conn->exec(QStringLiteral("UPDATE xtglb SET qybz=1"));
    }

    QString dataFile(const QString &name) const { return QDir(folder_.path()).filePath(QStringLiteral("data/") + name); }

    // A purchase receipt CGRK-1 of the login date into a warehouse of its
    // own, one line at `price` for each of the `quantities` of one goods.
    void receipt(double price, std::initializer_list<double> quantities) const
    {
        auto data = db::Connection::open(dataFile(QStringLiteral("zv_main.mdb")));
        data->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
        const qint64 ckid = data->lastInsertId();
        data->exec(QStringLiteral("INSERT INTO spxxb (spbh, spmc) VALUES ('SP0001', '啤酒')"));
        const qint64 spid = data->lastInsertId();
        double total = 0;
        for (const double sl : quantities)
            total += sl * price;
        data->exec(QStringLiteral("INSERT INTO cgb (djh, ywrq, ckid, djlx, hjje) VALUES ('CGRK-1', ?, ?, 0, ?)"),
                   {date_, ckid, QString::number(total, 'f', 2).toDouble()});
        const qint64 cgbid = data->lastInsertId();
        for (const double sl : quantities)
            data->exec(QStringLiteral("INSERT INTO cgb_mx (cgbid, spid, sl, dj) VALUES (?, ?, ?, ?)"), {cgbid, spid, sl, price});
    }

    // The data file as version 3 made it: without its headers' jexs.
    void makeTheDataFileOlder() const
    {
        auto conn = db::Connection::open(dataFile(QStringLiteral("zv_main.mdb")));
        for (const char *table : {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"})
            conn->execScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN jexs").arg(QLatin1String(table)));
        conn->execScript(QStringLiteral("PRAGMA user_version=3"));
    }
    int dataFileVersion() const { return rows(QStringLiteral("zv_main.mdb"), QStringLiteral("PRAGMA user_version")); }
    int headersWithTheirDecimals() const
    {
        return rows(QStringLiteral("zv_main.mdb"),
                    QStringLiteral("SELECT count(*) FROM pragma_table_info('cgb') WHERE name='jexs'"));
    }

    // The lock file of the data folder, holding `text`.
    void writeLock(const QByteArray &text) const
    {
        QFile lock(dataFile(QStringLiteral("jxc.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(lock.write(text), text.size());
    }

    // A start on the data folder as a network file system has it, as the
    // computer `computer` (whose kernel sees no lock of this one's), held
    // where JXC_LOCK_HOLD says (`hold`, unless empty); waits for the first
    // line it writes ("waiting": its login window came up) and gives it.
    QByteArray startOnASharedFolder(QProcess &p, const char *computer, const char *hold = "")
    {
        startAs(p, computer, hold ? std::map<QString, QString>{{QStringLiteral("JXC_LOCK_HOLD"), QString::fromLatin1(hold)}}
                                  : std::map<QString, QString>{});
        return firstLineOf(p);
    }
    // The same without waiting, the start's seams of program_run set as
    // `seams` says; as this computer on its own folder where `computer` is
    // empty.
    void startAs(QProcess &p, const char *computer, const std::map<QString, QString> &seams = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"JXC_LOCK_HOLD", "JXC_LOCK_FS", "JXC_LOCK_COMPUTER", "JXC_LOCK_GUARDED", "JXC_LOCK_KILL_AT", "JXC_LOCK_GUARD_POLLS"})
            env.remove(QString::fromLatin1(name));
        if (*computer) {
            env.insert(QStringLiteral("JXC_LOCK_FS"), QStringLiteral("network"));
            env.insert(QStringLiteral("JXC_LOCK_COMPUTER"), QString::fromLatin1(computer));
        }
        for (const auto &[name, value] : seams)
            if (!value.isEmpty())
                env.insert(name, value);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(JXC_PROGRAM_RUN), {folder_.path(), date_, QStringLiteral("wait")});
    }
    // What the lock entries of the data folder are (the lock, its makings,
    // the guard of takeovers and its levels).
    std::string lockEntries() const
    {
        return QDir(dataFile({}))
            .entryList({QStringLiteral("jxc.lock*")}, QDir::AllEntries | QDir::Hidden | QDir::System)
            .join(QLatin1Char(' '))
            .toStdString();
    }
    static QByteArray firstLineOf(QProcess &p)
    {
        while (p.state() != QProcess::NotRunning && !p.canReadLine())
            p.waitForReadyRead(testenv::kHangMs);
        return p.readLine().trimmed();
    }
    // Ends a start by ending its input (a login window is left by 退出);
    // what it wrote since.
    static QStringList endOf(QProcess &p)
    {
        p.closeWriteChannel();
        if (!p.waitForFinished(testenv::kHangMs))
            p.kill();
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A start's refusal for a copy that may run on the computer `computer`.
    QString refusedForRunningOn(const char *computer) const
    {
        return QStringLiteral("计算机“%1”上的本系统可能正在使用这些数据（锁文件“%2”），本系统无法运行。请先退出该计算机上的"
                              "本系统；如果它并未运行，请删除锁文件“%2”后重新启动本系统。")
            .arg(QString::fromLatin1(computer), QDir::toNativeSeparators(dataFile(QStringLiteral("jxc.lock"))));
    }

    // A row count of a live file, read as it stands.
    int rows(const QString &file, const QString &sql) const
    {
        return db::Connection::open(dataFile(file), db::OpenMode::ReadOnly)->scalar(sql).toInt();
    }

    // Live, a backup taken, and then, after it, a warehouse and an operator
    // that a restore of it would take away.
    QString backupThenChange()
    {
        startAgain();
        setLive();
        installation::setProgramFolder(folder_.path());
        const QString copy = QDir(folder_.path()).filePath(QStringLiteral("sybak/zv_main20090305100000.BAK"));
        EXPECT_TRUE(admin::backup::backupTo(copy).ok());
        db::Connection::open(dataFile(QStringLiteral("zv_main.mdb")))
            ->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
        db::Connection::open(dataFile(QStringLiteral("Account.mdb")))
            ->exec(QStringLiteral("INSERT INTO czyb (\"user\", xm) VALUES ('li', '小李')"));
        return copy;
    }
    int marksSinceTheBackup() const
    {
        return rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT count(*) FROM ckglb WHERE ckbh='CK0002'")) +
               rows(QStringLiteral("Account.mdb"), QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"='li'"));
    }

    QTemporaryDir folder_;
    bool asAnyUser_ = false;
    QByteArray fileSystem_; // the data folder's file system as program_run stands it in (empty: its own)
    QByteArray termAt_;     // the named point of an operation the desktop ends the program at (empty: none)
    std::map<QString, QString> locale_; // locale variables the start is given (empty: unset), else the test's own
    QString date_ = QStringLiteral("2009-03-05"); // the login date of the next run
};

// Another program writing a database file: it holds its write open until
// it goes.
class Writer
{
public:
    explicit Writer(const QString &file)
    {
        p_.start(QStringLiteral(JXC_PROGRAM_RUN), {QStringLiteral("-"), QStringLiteral("2009-03-05"),
                                                   QStringLiteral("hold"), file});
        while (p_.state() != QProcess::NotRunning && !p_.canReadLine())
            p_.waitForReadyRead(testenv::kHangMs);
        held_ = p_.readLine().trimmed() == "held";
    }
    ~Writer()
    {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(testenv::kHangMs))
            p_.kill();
        p_.waitForFinished();
    }
    bool held() const { return held_; }
    qint64 pid() const { return p_.processId(); }

private:
    QProcess p_;
    bool held_ = false;
};

// The data folder on a small file system of its own, filled but for `room`
// bytes, while this lives (root only: skipped() otherwise).
class SmallDisk
{
public:
    SmallDisk(const QString &data, qint64 room) : data_(data)
    {
        if (!aside_.isValid() || !copyAll(data_, aside_.path()))
            return;
        if (::mount("tmpfs", QFile::encodeName(data_).constData(), "tmpfs", 0, "size=16m,mode=0700") != 0)
            return;
        mounted_ = true;
        copyAll(aside_.path(), data_);
        const int fd = ::open(QFile::encodeName(data_ + QStringLiteral("/filler")).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'x');
        off_t size = 0;
        for (ssize_t n; fd >= 0 && (n = ::write(fd, block.constData(), size_t(block.size()))) > 0;)
            size += n;
        filled_ = fd >= 0 && ::ftruncate(fd, std::max<off_t>(0, size - off_t(room))) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    ~SmallDisk()
    {
        if (!mounted_)
            return;
        QFile::remove(data_ + QStringLiteral("/filler"));
        QTemporaryDir now;
        copyAll(data_, now.path());
        ::umount2(QFile::encodeName(data_).constData(), MNT_DETACH);
        copyAll(now.path(), data_);
    }
    bool skipped() const { return !mounted_ || !filled_; }

private:
    static bool copyAll(const QString &from, const QString &to)
    {
        const QDir dir(from);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(QDir(to).filePath(name));
            if (!QFile::copy(dir.filePath(name), QDir(to).filePath(name)))
                return false;
        }
        return true;
    }
    QString data_;
    QTemporaryDir aside_;
    bool mounted_ = false;
    bool filled_ = false;
};

// The temporary folder of the programs started while this lives.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const QString &path)
        : had_(qEnvironmentVariableIsSet("TMPDIR")), before_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TemporaryFolder()
    {
        if (had_)
            qputenv("TMPDIR", before_);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool had_;
    QByteArray before_;
};

// What a start made in the temporary folder `folder` beyond the folders it
// always makes there (the exports' own, Qt's runtime folder): every entry
// of it, its folders' included.
QStringList madeInTemporaryFolder(const QString &folder)
{
    QStringList made;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.size() + 1);
        if (name != QStringLiteral("jxc-xlsx-%1").arg(::getuid()) && !name.startsWith(QLatin1String("runtime-")))
            made << name;
    }
    return made;
}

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

// The reversal is refused from inside the closed year and ends the program
// from the year after it; carried over again, the year's copy is replaced,
// not joined by another.
TEST_F(ProgramRestart, TheReversalEndsTheProgramAndACarryOverAgainReplacesTheYearsCopy)
{
    startAgain();
    setLive();
    const ProgramEnd first = run(QStringLiteral("carryover"));
    ASSERT_TRUE(first.ended()) << first;
    ASSERT_EQ(first.count(QStringLiteral("message: 数据转结成功！")), 1) << first;

    date_ = QStringLiteral("2009-03-01"); // inside the closed year
    const ProgramEnd refused = run(QStringLiteral("reverse"));
    EXPECT_EQ(refused.count(QStringLiteral("message: 2010年数据已启用,无法反结转！")), 1) << refused;
    EXPECT_EQ(refused.count(QStringLiteral("stays open")), 1) << refused;

    date_ = QStringLiteral("2009-03-06");
    const ProgramEnd reversed = run(QStringLiteral("reverse"));
    EXPECT_TRUE(reversed.ended()) << reversed;
    EXPECT_EQ(reversed.count(QStringLiteral("message: 反结转成功！")), 1) << reversed;
    EXPECT_EQ(reversed.count(QStringLiteral("stays open")), 0) << reversed;

    date_ = QStringLiteral("2009-03-05");
    startAgain();
    db::Connection::open(dataFile(QStringLiteral("zv_main.mdb")))
        ->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
    const ProgramEnd again = run(QStringLiteral("carryover"));
    EXPECT_TRUE(again.ended()) << again;
    EXPECT_EQ(again.count(QStringLiteral("message: 数据转结成功！")), 1) << again;
    const QDir data(QDir(folder_.path()).filePath(QStringLiteral("data")));
    EXPECT_EQ(data.entryList({QStringLiteral("bak*")}, QDir::Files), QStringList{QStringLiteral("bak2009.mdb")});
    EXPECT_EQ(rows(QStringLiteral("bak2009.mdb"), QStringLiteral("SELECT count(*) FROM ckglb WHERE ckbh='CK0002'")), 1);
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

// The file name of the program this test runs.
QByteArray thisTest()
{
    return QFile::encodeName(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName());
}

// A lock file that names no running copy: empty (a kill, or a power cut,
// between its making and its first bytes reaching the disk), garbled, naming
// a process that is gone, one of another program (whatever program the file
// names) or one of an earlier boot. Every start said
// "程序已经运行！" though nothing ran; it is taken over, as a killed copy's
// lock is, and an ordinary end removes it. So is the lock of a killed copy
// its parent has not reaped yet: its process number stands, but it runs
// nothing.
TEST_F(ProgramRestart, ALockFileNamingNoRunningCopyIsTakenOver)
{
    startAgain();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray live = QByteArray::number(qint64(::getpid()));
    // A child that has ended, left unreaped.
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0)
        ::_exit(0);
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, id_t(killed), &ended, WEXITED | WNOWAIT), 0);
    // The copy's lock names the program a start runs.
    const QByteArray program = QFile::encodeName(QFileInfo(QStringLiteral(JXC_PROGRAM_RUN)).fileName());
    const std::pair<const char *, QByteArray> locks[] = {
        {"empty", QByteArray()},
        {"garbled", QByteArray("\xff\xfe\x00\x01jxc\n\x80\x00\n", 11)},
        {"a process that is gone", "2147483000\njxc\n" + host + '\n'},
        {"a process of another program", live + "\njxc\n" + host + '\n'},
        {"a process of another program, named as such", live + '\n' + thisTest() + '\n' + host + '\n'},
        {"a process of an earlier boot",
         live + "\njxc\n" + host + '\n' + QSysInfo::machineUniqueId() + "\nan-earlier-boot\n"},
        {"a killed copy not reaped yet",
         QByteArray::number(qint64(killed)) + '\n' + program + '\n' + host + '\n' + QSysInfo::machineUniqueId() + '\n' +
             QSysInfo::bootUniqueId() + '\n'},
    };
    for (const auto &[what, text] : locks) {
        SCOPED_TRACE(what);
        writeLock(text);
        startAgain();
        EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("jxc.lock"))));
    }
    ::waitpid(killed, nullptr, 0);
}

// A lock file naming a process that runs this program on this machine (of
// another data folder) is a running copy's as far as a start can tell: it
// is refused, and the file stays as it was.
TEST_F(ProgramRestart, ALockFileNamingALiveProcessIsRefused)
{
    startAgain();
    // A process of this program that runs on, at work on a file of its own.
    const QTemporaryDir elsewhere;
    const QString itsFile = QDir(elsewhere.path()).filePath(QStringLiteral("its.mdb"));
    db::Connection::open(itsFile, db::OpenMode::Create);
    const Writer anotherCopy(itsFile);
    ASSERT_TRUE(anotherCopy.held());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray program = QFile::encodeName(QFileInfo(QStringLiteral(JXC_PROGRAM_RUN)).fileName());
    for (const QByteArray &text : {QByteArray::number(anotherCopy.pid()) + '\n' + program + '\n' + host + '\n'}) {
        SCOPED_TRACE(text.toStdString());
        writeLock(text);
        expectRefusedAtTheStart(run(QStringLiteral("login")), QStringLiteral("程序已经运行！"));
        QFile lock(dataFile(QStringLiteral("jxc.lock")));
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        EXPECT_EQ(lock.readAll(), text);
        lock.close();
        ASSERT_TRUE(lock.remove());
        startAgain();
    }
}

// The lock entry `path` as lstat sees it (0: none).
mode_t entryType(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// A lock file naming another computer that nobody holds: a folder copied
// from there after a crash, or a computer renamed. Every start said
// "程序已经运行！". On a local file system every lock on the file is this
// kernel's: it is taken over. Where that computer's lock may be out of
// sight (a network file system, or one whose locks fail) the start is
// refused, naming the computer and the lock file, and the file stays; a
// file naming this computer is judged there as anywhere.
TEST_F(ProgramRestart, ALockFileNamingAnotherComputerStopsAStartOnlyWhereThatComputersLockIsOutOfSight)
{
    startAgain();
    const QString lockFile = dataFile(QStringLiteral("jxc.lock"));
    const QByteArray otherpc("4242\njxc\notherpc\n\n\n");
    const QByteArray gone = "2147483000\njxc\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    const QByteArray renamed = "2147483000\njxc\nthe-old-name-of-this-computer\n" + QSysInfo::machineUniqueId() + "\n\n";
    const struct {
        QByteArray fileSystem, text;
        bool refused;
    } cases[] = {
        {"", otherpc, false},           {"network", otherpc, true}, {"lockless", otherpc, true},
        {"network", gone, false},       {"lockless", gone, false},  {"network", renamed, false},
        {"", "2147483000\njxc\nanother-machine\n", false},
    };
    for (const auto &[fileSystem, text, refused] : cases) {
        SCOPED_TRACE(fileSystem.toStdString() + ": " + text.toStdString());
        if (text == renamed && QSysInfo::machineUniqueId().isEmpty())
            continue; // no machine id to tell this computer by
        writeLock(text);
        fileSystem_ = fileSystem;
        const ProgramEnd r = run(QStringLiteral("login"));
        fileSystem_.clear();
        if (!refused) {
            EXPECT_TRUE(r.ended()) << r;
            EXPECT_EQ(r.count(QStringLiteral("message: 程序已经运行！")), 0) << r;
            EXPECT_EQ(entryType(lockFile), 0u);
            continue;
        }
        expectRefusedAtTheStart(
            r, QStringLiteral("计算机“otherpc”上的本系统可能正在使用这些数据（锁文件“%1”），本系统无法运行。"
                              "请先退出该计算机上的本系统；如果它并未运行，请删除锁文件“%1”后重新启动本系统。")
                   .arg(QDir::toNativeSeparators(lockFile)));
        EXPECT_EQ(contentOf(lockFile), text);
        ASSERT_TRUE(QFile::remove(lockFile));
        startAgain();
    }
}

// What holds the lock file's name but is no file the program can open.
// Every start said the data folder could not be written. What can go
// without loss goes, itself and never what it points to, and the start
// runs: nothing is made or written through a link, a FIFO opens without
// waiting, and a second name's file keeps its bytes.
TEST_F(ProgramRestart, WhatHoldsTheLockFilesNameAndCanGoIsReplacedWithoutFollowingIt)
{
    startAgain();
    const QString lockFile = dataFile(QStringLiteral("jxc.lock"));
    const QString own = QDir(folder_.path()).filePath(QStringLiteral("own.txt"));
    const QString fifo = QDir(folder_.path()).filePath(QStringLiteral("a-fifo"));
    const QString missing = QDir(folder_.path()).filePath(QStringLiteral("missing/jxc.lock"));
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own\n");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto link = [&](const QString &target) { return QFile::link(target, lockFile); };
    const std::pair<const char *, std::function<bool()>> entries[] = {
        {"an empty folder", [&] { return QDir().mkdir(lockFile); }},
        {"a link to a missing file", [&] { return link(missing); }},
        {"a link to /dev/null", [&] { return link(QStringLiteral("/dev/null")); }},
        {"a link to a file of the user's", [&] { return link(own); }},
        {"a link to a FIFO", [&] { return link(fifo); }},
        {"a link to itself", [&] { return link(lockFile); }},
        {"a second name of a file of the user's",
         [&] { return ::link(QFile::encodeName(own).constData(), QFile::encodeName(lockFile).constData()) == 0; }},
    };
    for (const auto &[what, make] : entries) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(make());
        startAgain();
        EXPECT_EQ(entryType(lockFile), 0u);
    }
    // A file system that counts every file's names as one (sshfs) hides
    // the second name: a lock file found there is still never written into.
    ASSERT_EQ(::link(QFile::encodeName(own).constData(), QFile::encodeName(lockFile).constData()), 0);
    fileSystem_ = "sshfs";
    startAgain();
    fileSystem_.clear();
    EXPECT_EQ(entryType(lockFile), 0u);
    EXPECT_EQ(entryType(QFileInfo(missing).path()), 0u);
    EXPECT_EQ(contentOf(own), "the user's own\n");
    EXPECT_EQ(entryType(fifo), mode_t(S_IFIFO));
    EXPECT_EQ(entryType(QStringLiteral("/dev/null")), mode_t(S_IFCHR));
}

// What holds the lock file's name and cannot go without loss, or cannot be
// opened: a FIFO, a folder with something in it, another user's file. The
// start is refused naming the lock file and what to do, and leaves it as
// it was; gone, the next start runs.
TEST_F(ProgramRestart, WhatHoldsTheLockFilesNameAndCannotGoIsNamed)
{
    startAgain();
    const QString lockFile = dataFile(QStringLiteral("jxc.lock"));
    const QString native = QDir::toNativeSeparators(lockFile);
    const QString noFile = QStringLiteral("锁文件“%1”不是普通文件，本系统无法运行。请删除或移走它后重新启动本系统。").arg(native);
    const QString unopenable =
        QStringLiteral("锁文件“%1”不能打开，本系统无法运行。请检查该文件的权限，或删除该文件后重新启动本系统。").arg(native);
    const QString inside = lockFile + QStringLiteral("/kept");
    const struct {
        const char *what;
        std::function<bool()> make;
        QString message;
        bool asAnotherUser;
    } entries[] = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(lockFile).constData(), 0600) == 0; }, noFile, false},
        {"a folder with a file in it",
         [&] {
             QFile f(inside);
             return QDir().mkdir(lockFile) && f.open(QIODevice::WriteOnly) && f.write("kept\n") == 5;
         },
         noFile, false},
        // Root opens any file: the start runs without its power over files'
        // modes, as another user's would.
        {"a file of another user",
         [&] {
             QFile f(lockFile);
             return f.open(QIODevice::WriteOnly) && f.write("4242\njxc\n") == 9 && f.setPermissions(QFile::ReadOwner) &&
                    ::chown(QFile::encodeName(lockFile).constData(), 65534, 65534) == 0;
         },
         unopenable, true},
    };
    for (const auto &[what, make, message, asAnotherUser] : entries) {
        SCOPED_TRACE(what);
        if (asAnotherUser && ::geteuid() != 0) {
            std::cout << "skipped (only root can give a file to another user): " << what << '\n';
            continue;
        }
        ASSERT_TRUE(make());
        const mode_t type = entryType(lockFile);
        asAnyUser_ = asAnotherUser;
        expectRefusedAtTheStart(run(QStringLiteral("login")), message);
        asAnyUser_ = false;
        EXPECT_EQ(entryType(lockFile), type);
        if (type == S_IFDIR) {
            EXPECT_EQ(contentOf(inside), "kept\n");
            QDir(lockFile).removeRecursively();
        } else {
            if (type == S_IFREG) {
                EXPECT_EQ(contentOf(lockFile), "4242\njxc\n");
            }
            ASSERT_TRUE(QFile::remove(lockFile));
        }
        startAgain();
    }
}

// Copies started together, with no lock file, an empty one, a killed
// copy's, a link or an empty folder in its place: one comes to its login
// window, every other says "程序已经运行！" and ends while it waits there.
TEST_F(ProgramRestart, CopiesStartedTogetherNeverBothRun)
{
    startAgain();
    const QString lockFile = dataFile(QStringLiteral("jxc.lock"));
    const std::function<void()> locks[] = {
        [] {},
        [&] { writeLock({}); },
        [&] { writeLock("2147483000\njxc\n" + QSysInfo::machineHostName().toUtf8() + '\n'); },
        [&] { QFile::link(QDir(folder_.path()).filePath(QStringLiteral("missing")), lockFile); },
        [&] { QDir().mkdir(lockFile); },
    };
    constexpr int kCopies = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(lockFile);
        locks[round % 5]();
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->start(QStringLiteral(JXC_PROGRAM_RUN), {folder_.path(), date_, QStringLiteral("wait")});
        }
        int waiting = 0;
        for (const auto &copy : copies) {
            while (copy->state() != QProcess::NotRunning && !copy->canReadLine())
                copy->waitForReadyRead(testenv::kHangMs);
            if (copy->peek(8) == "waiting\n")
                ++waiting;
        }
        EXPECT_EQ(waiting, 1);
        int refused = 0;
        for (const auto &copy : copies) {
            copy->closeWriteChannel();
            if (!copy->waitForFinished(testenv::kHangMs))
                copy->kill();
            copy->waitForFinished();
            if (copy->exitCode() == 4 &&
                copy->readAllStandardOutput() == QStringLiteral("message: 程序已经运行！\n").toUtf8())
                ++refused;
        }
        EXPECT_EQ(refused, kCopies - 1);
    }
    startAgain();
}

// Two computers starting together on one shared folder (a network file
// system: neither kernel sees the other's lock), the first held between
// the making of its lock file and its text. The second took the empty file
// for a killed copy's, put its own in its place, and both came to their
// login windows on one data file. The lock file's text now comes with the
// file: the second runs, and the first, let go, is refused naming the
// second computer; so with a killed copy's empty file in the lock's place.
TEST_F(ProgramRestart, TwoComputersStartedTogetherOnASharedFolderNeverBothRun)
{
    startAgain();
    const QString lockFile = dataFile(QStringLiteral("jxc.lock"));
    for (const bool killedCopysFile : {false, true}) {
        SCOPED_TRACE(killedCopysFile ? "a killed copy's empty lock file" : "no lock file");
        if (killedCopysFile)
            writeLock({});
        QProcess first, second;
        ASSERT_EQ(startOnASharedFolder(first, "pc-a", "made"), "holding");
        EXPECT_EQ(startOnASharedFolder(second, "pc-b"), "waiting");
        first.write("\n");
        EXPECT_EQ(endOf(first), QStringList{QStringLiteral("message: ") + refusedForRunningOn("pc-b")});
        EXPECT_EQ(first.exitCode(), 4);
        endOf(second);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(entryType(lockFile), 0u);
        EXPECT_EQ(QDir(dataFile({})).entryList({QStringLiteral("jxc.lock*")}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
    startAgain();
}

// Computers starting together on a shared folder whose lock file a power
// cut left empty (or garbled), the first slowed in its takeover: held
// between its judging of the file as a killed copy's and its taking of the
// name, as a rename over a slow network would hold it. Another start took
// the same file over meanwhile and ran, and the first then took its file
// away (putting it back where that still could be) and ran beside it, or a
// third ran beside the second. The takeover is now one start's at a time:
// the others wait for it (each finds the first's guard: "guarded"), and,
// the first let go at any point of their waits, one of them all runs (the
// first, or one that put its file in the place the first had just
// emptied) and every other is refused naming it.
TEST_F(ProgramRestart, ATakeoverIsMadeByOneStartAtATime)
{
    startAgain();
    const std::map<QString, QString> tellGuarded{{QStringLiteral("JXC_LOCK_GUARDED"), QStringLiteral("1")}};
    const char *const others[] = {"pc-b", "pc-c", "pc-d"};
    for (int round = 0; round < 8; ++round) {
        const int count = 2 + round % 2;    // two or three others
        const int seenWaiting = round % 4;  // how many of them the test saw wait before it let the first go
        SCOPED_TRACE(round);
        writeLock(round % 3 == 2 ? QByteArray("\xff\xfe\x00\x01jxc\n", 8) : QByteArray());
        QProcess first;
        ASSERT_EQ(startOnASharedFolder(first, "pc-a", "retiring"), "holding");
        std::vector<std::unique_ptr<QProcess>> later;
        for (int i = 0; i < count; ++i) {
            later.push_back(std::make_unique<QProcess>());
            startAs(*later.back(), others[i], tellGuarded);
        }
        for (int i = 0; i < std::min(seenWaiting, count); ++i)
            EXPECT_EQ(firstLineOf(*later[size_t(i)]), "guarded");
        first.write("\n");
        // What each came to: its login window ("waiting") or a refusal.
        std::vector<QProcess *> all{&first};
        std::vector<const char *> computers{"pc-a"};
        for (int i = 0; i < count; ++i) {
            all.push_back(later[size_t(i)].get());
            computers.push_back(others[i]);
        }
        std::vector<QByteArray> outcomes;
        for (QProcess *p : all) {
            QByteArray line = firstLineOf(*p);
            while (line == "guarded")
                line = firstLineOf(*p);
            outcomes.push_back(line);
        }
        ASSERT_EQ(std::count(outcomes.begin(), outcomes.end(), QByteArray("waiting")), 1);
        const char *runs =
            computers[size_t(std::find(outcomes.begin(), outcomes.end(), QByteArray("waiting")) - outcomes.begin())];
        for (size_t i = 0; i < all.size(); ++i) {
            const QStringList rest = endOf(*all[i]);
            EXPECT_EQ(rest.join(QLatin1Char('\n')).toStdString(), "");
            if (outcomes[i] == "waiting") {
                EXPECT_EQ(all[i]->exitCode(), 0);
                continue;
            }
            EXPECT_EQ(outcomes[i].toStdString(), ("message: " + refusedForRunningOn(runs)).toStdString());
            EXPECT_EQ(all[i]->exitCode(), 4);
        }
        EXPECT_EQ(lockEntries(), "");
    }
    startAgain();
}

// A computer whose view of the shared folder lags (sshfs keeps a name's old
// size a while) found a killed copy's lock file empty or garbled and waited
// for another computer's takeover of it; that computer put its own lock in
// its place and ran, and the first, still seeing the old size under the
// lock's name, read the new lock as the old one, took it over and ran
// beside it. A lock another computer placed is now judged as it stands,
// never by this computer's old view of it: the start is refused naming
// the computer that runs.
TEST_F(ProgramRestart, ALockAnotherComputerPlacedIsNeverTakenForAKilledCopysByAnOldViewOfIt)
{
    startAgain();
    for (const QByteArray &left : {QByteArray(), QByteArray("\xff\xfe\x00\x01jxc\n", 8)}) {
        SCOPED_TRACE(left.isEmpty() ? "empty" : "garbled");
        writeLock(left);
        QProcess first, lagging;
        ASSERT_EQ(startOnASharedFolder(first, "pc-a", "retiring"), "holding");
        startAs(lagging, "pc-b",
                {{QStringLiteral("JXC_LOCK_FS"), QStringLiteral("lagging")},
                 {QStringLiteral("JXC_LOCK_GUARDED"), QStringLiteral("1")}});
        ASSERT_EQ(firstLineOf(lagging), "guarded");
        first.write("\n");
        EXPECT_EQ(firstLineOf(first), "waiting");
        EXPECT_EQ(endOf(lagging), QStringList{QStringLiteral("message: ") + refusedForRunningOn("pc-a")});
        EXPECT_EQ(lagging.exitCode(), 4);
        endOf(first);
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_EQ(lockEntries(), "");
    }
    startAgain();
}

// A lock file a writer makes under the lock's name and only then fills (an
// earlier build, or a file system that gives no file a second name) is
// empty for a moment: on a shared folder another computer's start found it
// so and took it over at once, beside the copy that was filling it. It now
// takes an empty or partial lock for a killed copy's only once it stayed
// so; filled meanwhile, it is judged by what it says.
TEST_F(ProgramRestart, AnEmptyLockIsTakenOverOnlyOnceItStayedEmpty)
{
    startAgain();
    for (const QByteArray &left : {QByteArray(), QByteArray("4242\njx", 7)}) {
        SCOPED_TRACE(left.isEmpty() ? "empty" : "partial");
        writeLock(left);
        QProcess later;
        ASSERT_EQ(startOnASharedFolder(later, "pc-b", "settling"), "holding");
        writeLock("4242\njxc\npc-a\n\n\n"); // its writer on pc-a, done
        later.write("\n");
        EXPECT_EQ(endOf(later), QStringList{QStringLiteral("message: ") + refusedForRunningOn("pc-a")});
        EXPECT_EQ(later.exitCode(), 4);
        EXPECT_EQ(lockEntries(), "jxc.lock");
    }
    startAgain();
}

// A start killed (kill -9) at each call of its takeover that makes, moves or
// removes a name, of a killed copy's lock on this computer or of an empty
// one on a shared folder: then three starting together (the killed one's
// computer among them) never both run, and none is refused for good: one
// comes to its login window, every other is refused naming the one that
// runs. What the killed start left goes once a start of its computer runs.
TEST_F(ProgramRestart, AStartKilledInItsTakeoverLeavesOneStartToRunAfterIt)
{
    startAgain();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char *what;
        QByteArray lock;
        std::vector<const char *> computers; // the killed one's first
    } cases[] = {
        {"this computer", "2147483000\njxc\n" + host + '\n', {"", "", ""}},
        {"a shared folder", QByteArray(), {"pc-a", "pc-b", "pc-c"}},
    };
    for (const auto &[what, lock, computers] : cases) {
        SCOPED_TRACE(what);
        int kills = 0;
        for (int call = 1; call < 100; ++call) {
            SCOPED_TRACE(call);
            writeLock(lock);
            QProcess killed;
            startAs(killed, computers[0], {{QStringLiteral("JXC_LOCK_KILL_AT"), QString::number(call)}});
            if (firstLineOf(killed) == "waiting") { // past its last such call
                endOf(killed);
                break;
            }
            killed.waitForFinished(testenv::kHangMs);
            ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit);
            ++kills;
            std::vector<std::unique_ptr<QProcess>> starts;
            for (const char *computer : computers) {
                starts.push_back(std::make_unique<QProcess>());
                startAs(*starts.back(), computer);
            }
            std::vector<QByteArray> firsts;
            for (const auto &p : starts)
                firsts.push_back(firstLineOf(*p));
            const auto running = std::find(firsts.begin(), firsts.end(), QByteArray("waiting"));
            EXPECT_EQ(std::count(firsts.begin(), firsts.end(), QByteArray("waiting")), 1);
            for (size_t i = 0; i < starts.size(); ++i) {
                const QStringList rest = endOf(*starts[i]);
                if (firsts[i] == "waiting" || running == firsts.end()) {
                    EXPECT_EQ(starts[i]->exitCode(), firsts[i] == "waiting" ? 0 : 4);
                    continue;
                }
                // Refused naming the one that runs, or the killed one whose
                // lock file it found before that was taken over.
                const char *runs = computers[size_t(running - firsts.begin())];
                const auto refusal = [](const char *computer, const QString &forIt) {
                    return (QStringLiteral("message: ") + (*computer ? forIt : QStringLiteral("程序已经运行！")))
                        .toStdString();
                };
                const std::string said = firsts[i].toStdString();
                if (said != refusal(computers[0], refusedForRunningOn(computers[0]))) {
                    EXPECT_EQ(said, refusal(runs, refusedForRunningOn(runs)));
                }
                EXPECT_EQ(rest.join(QLatin1Char('\n')).toStdString(), "");
                EXPECT_EQ(starts[i]->exitCode(), 4);
            }
            // What a start of this computer killed left went with the one that ran.
            if (!*computers[0]) {
                EXPECT_EQ(lockEntries(), "");
            }
        }
        EXPECT_GE(kills, 5);
        // A start of the killed one's computer, alone.
        writeLock(lock);
        QProcess again;
        startAs(again, computers[0]);
        EXPECT_EQ(firstLineOf(again), "waiting");
        endOf(again);
        EXPECT_EQ(lockEntries(), "");
    }
    startAgain();
}

// The end a desktop asks for (SIGTERM at its logout or shutdown, SIGHUP,
// SIGINT) ended the program where it stood, leaving its lock file: every
// other computer on the folder was then refused naming it. The program now
// ends as 退出系统 ends it, without its question, from the login window, the
// main window, 退出系统's question or a document being typed (which is not
// saved): the lock file goes, and no database keeps a journal.
TEST_F(ProgramRestart, AnEndTheDesktopAsksForEndsTheProgramAsItsExitDoesWithoutAQuestion)
{
    startAgain();
    const QDir data(dataFile({}));
    const struct {
        int signal;
        const char *where;
    } cases[] = {
        {SIGTERM, "login"},    {SIGTERM, "main"}, {SIGTERM, "question"}, {SIGTERM, "document"},
        {SIGHUP, "document"}, {SIGHUP, "login"}, {SIGINT, "question"},   {SIGINT, "main"},
    };
    for (const auto &[signal, where] : cases) {
        SCOPED_TRACE(std::to_string(signal) + " at " + where);
        const QString at = QString::fromLatin1(where);
        QProcess p;
        p.start(QStringLiteral(JXC_PROGRAM_RUN), at == QLatin1String("login")
                                                     ? QStringList{folder_.path(), date_, QStringLiteral("wait")}
                                                     : QStringList{folder_.path(), date_, QStringLiteral("end-with"), at});
        ASSERT_EQ(firstLineOf(p), "waiting");
        ASSERT_EQ(::kill(pid_t(p.processId()), signal), 0);
        ASSERT_TRUE(p.waitForFinished(testenv::kHangMs));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const QStringList said =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The question a user had up before, and nothing after it.
        EXPECT_EQ(said, at == QLatin1String("question") ? QStringList{QStringLiteral("message: 确定退出本系统吗？")}
                                                        : QStringList());
        EXPECT_EQ(lockEntries(), "");
        EXPECT_EQ(data.entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm"), QStringLiteral("*-journal")},
                                 QDir::Files | QDir::Hidden),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT count(*) FROM ckglb WHERE ckbh='CK0077'")),
                  0);
        startAgain();
    }
}

// A program folder's files, its folders' included, copied into `to`.
void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy = QDir(to).filePath(file.mid(from.size() + 1));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
}

// A window left open as the desktop ends the program: the program_run
// arguments after the login date that leave it there.
struct LeftOpen {
    QStringList args;
};

// The windows the program opens, each left open in a process of its own as
// the desktop ends it: every window a list's 新增 and 修改 open (new and
// stored documents of every kind but the rebates, a record editor), what
// their buttons open (a line editor, a picker, the fees, the print preview), every
// window the menu or the registry opens (a search dialog), every list and
// report together, and a message box or a file dialog over a window. A
// new document asked whether to close unsaved, whose answer the end took
// as the box's Esc, 否, stayed open, and so did the program, its lock held.
// Now each ends as 退出系统 ends it: exit code 0, no lock file or journal
// left, nothing stored, and the next start goes to the login without a
// question. Shared out over a few test cases, each runs a few processes
// at once.
class EveryWindowEnd : public ProgramRestart, public ::testing::WithParamInterface<int>
{
};
constexpr int kEndShares = 4;
constexpr int kEndsAtOnce = 6;

TEST_P(EveryWindowEnd, EndsTheProgramAsItsExitDoes)
{
    startAgain();
    QStringList stops;
    {
        // On a folder of its own: each window is walked to from the folder
        // as the first start left it.
        QTemporaryDir walked;
        copyFolder(folder_.path(), walked.path());
        QProcess p;
        p.start(QStringLiteral(JXC_PROGRAM_RUN), {walked.path(), date_, QStringLiteral("stops")});
        ASSERT_TRUE(p.waitForFinished(testenv::kHangMs));
        ASSERT_EQ(p.exitCode(), 0);
        for (const QString &line :
             QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("stop: ")))
                stops << line.mid(6);
    }
    const QString newReceipt = QStringLiteral("采购入库单 > frmjxcgl_cgrkgl > 新增采购单(A) > frmjxcgl_cgrkd");
    for (const QString &kind :
         {newReceipt, QStringLiteral("采购入库单 > frmjxcgl_cgrkgl > 修改采购单(E) > frmjxcgl_cgrkd"),
          QStringLiteral("定金管理 > frmqtgl_djgl > 新增定金(A) > frmqtgl_djd"),
          QStringLiteral("欠条管理 > frmqtgl_qtgl > 新增欠条(A) > frmqtgl_qtd"),
          QStringLiteral("商品报损/报溢 > frmjxcgl_bsbygl > 修改损溢单(E) > frmjxcgl_bsbyd"),
          QStringLiteral("定金管理 > frmqtgl_djgl > 修改定金(E) > frmqtgl_djd"),
          QStringLiteral("付款单 > frmjxcgl_fkdgl > 修改付款单(E) > frmjxcgl_fkd"),
          QStringLiteral("存取款管理 > frmqtgl_cqkgl > 修改存取单(E) > frmqtgl_cqkd"),
          newReceipt + QStringLiteral(" > 新增商品(A) > frmjxcgl_cgrkd_edit > > > frmxz_sp"),
          QStringLiteral("仓库管理 > frmjbxx_ckgl > 修改仓库(E) > frmjbxx_ckgl_edit"),
          QStringLiteral("采购入库单 > frmjxcgl_cgrkgl > 修改采购单(E) > frmjxcgl_cgrkd > 打印(P) > report::ReportPreview"),
          QStringLiteral("registry > frmjxcgl_search"), QStringLiteral("registry > frmbbcx_txyysk")})
        EXPECT_TRUE(stops.contains(kind)) << kind.toStdString();
    std::vector<LeftOpen> cases{{{QStringLiteral("end-with"), QStringLiteral("lists")}},
                                // A message box over a new document: 保存 with nothing in it.
                                {{QStringLiteral("end-in"), newReceipt, QStringLiteral("cmdbc")}},
                                // The restore's file dialog.
                                {{QStringLiteral("end-in"), QStringLiteral("数据恢复 > frmxtgl_sjhf"),
                                  QStringLiteral("cmdpath")}},
                                // A new document's own question, "单据还未保存，确认退出吗？",
                                // up as the end comes: its 退出 clicked, and its close box,
                                // whose close the window system delivers.
                                {{QStringLiteral("end-in"), newReceipt, QStringLiteral("cmdtc")}},
                                {{QStringLiteral("end-in"), newReceipt, QStringLiteral("closebox")}}};
    for (const QString &stop : stops)
        cases.push_back({{QStringLiteral("end-in"), stop}});
    std::vector<LeftOpen> mine;
    for (size_t i = GetParam(); i < cases.size(); i += kEndShares)
        mine.push_back(cases[i]);

    const int asked[] = {SIGTERM, SIGHUP, SIGINT};
    for (size_t first = 0; first < mine.size(); first += kEndsAtOnce) {
        const size_t n = std::min<size_t>(kEndsAtOnce, mine.size() - first);
        std::vector<std::unique_ptr<QTemporaryDir>> folders;
        std::vector<std::unique_ptr<QProcess>> runs;
        for (size_t i = 0; i < n; ++i) {
            folders.push_back(std::make_unique<QTemporaryDir>());
            copyFolder(folder_.path(), folders.back()->path());
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral(JXC_PROGRAM_RUN),
                               QStringList{folders.back()->path(), date_} + mine[first + i].args);
        }
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(mine[first + i].args.join(QLatin1Char(' ')).toStdString());
            QProcess &p = *runs[i];
            EXPECT_EQ(firstLineOf(p), "waiting");
            if (const pid_t pid = pid_t(p.processId()); pid > 0)
                ::kill(pid, asked[(first + i) % 3]);
        }
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(mine[first + i].args.join(QLatin1Char(' ')).toStdString());
            QProcess &p = *runs[i];
            const bool finished = p.waitForFinished(testenv::kHangMs);
            EXPECT_TRUE(finished);
            if (!finished) {
                p.kill();
                p.waitForFinished();
            }
            const QStringList said =
                QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0) << said.join(QLatin1Char('\n')).toStdString();
            const QDir data(QDir(folders[i]->path()).filePath(QStringLiteral("data")));
            EXPECT_EQ(data.entryList({QStringLiteral("jxc.lock*"), QStringLiteral("*-wal"), QStringLiteral("*-shm"),
                                      QStringLiteral("*-journal")},
                                     QDir::AllEntries | QDir::Hidden | QDir::System),
                      QStringList());
            const QStringList stored = said.filter(QRegularExpression(QStringLiteral("^stored: ")));
            EXPECT_EQ(stored.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
            if (stored.size() == 1) {
                EXPECT_EQ(stored.front().mid(8).toLatin1(), testenv::storedRows(folders[i]->path()));
            }
            for (const QString &line : said)
                EXPECT_FALSE(line.startsWith(QLatin1String("not reached")) || line == QLatin1String("still running"))
                    << line.toStdString();
        }
        // The next start on each folder: to the login and 退出系统's question
        // alone.
        for (size_t i = 0; i < n; ++i)
            runs[i]->start(QStringLiteral(JXC_PROGRAM_RUN),
                           {folders[i]->path(), date_, QStringLiteral("login")});
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(mine[first + i].args.join(QLatin1Char(' ')).toStdString());
            QProcess &p = *runs[i];
            EXPECT_TRUE(p.waitForFinished(testenv::kHangMs));
            EXPECT_EQ(p.exitCode(), 0);
            const QStringList said =
                QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_EQ(said.filter(QRegularExpression(QStringLiteral("^message: "))),
                      QStringList{QStringLiteral("message: 确定退出本系统吗？")});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, EveryWindowEnd, ::testing::Range(0, kEndShares));

// The desktop's end asked while a restore replaces the live files: the
// work goes no further and stays as a kill leaves it, its record for the
// next start to finish; the lock file goes with the program, so that start
// may be another computer's.
TEST_F(ProgramRestart, AnEndTheDesktopAsksForInTheMiddleOfARestoreLeavesItForTheNextStart)
{
    const QString copy = backupThenChange();
    termAt_ = "restore.applying";
    const ProgramEnd ended = run(QStringLiteral("restore"), copy);
    termAt_.clear();
    EXPECT_EQ(ended.exitCode, 0) << ended;
    EXPECT_EQ(ended.lines, QStringList()) << ended;
    EXPECT_EQ(lockEntries(), "");
    EXPECT_EQ(marksSinceTheBackup(), 2);
    const ProgramEnd next = startAgain();
    EXPECT_EQ(next.count(QStringLiteral("message: 上次的数据恢复被中断，现已完成。")), 1) << next;
    EXPECT_EQ(marksSinceTheBackup(), 0);
}

// The guard of a takeover left by a start killed in it: on this computer
// (its process gone) the next start takes it over at once; of another
// computer on a shared folder, whose process cannot be seen from here, it
// stops a start only as that computer's lock file would, naming the
// computer and the guard once the wait for it is over, and that computer's
// next start takes it over.
TEST_F(ProgramRestart, AKilledStartsGuardStopsNoStartForGood)
{
    startAgain();
    const QString guard = dataFile(QStringLiteral("jxc.lock.guard"));
    const auto leaveGuard = [&](const QByteArray &text) {
        ASSERT_TRUE(QDir().mkdir(guard));
        QFile owner(guard + QStringLiteral("/owner"));
        ASSERT_TRUE(owner.open(QIODevice::WriteOnly));
        owner.write(text);
    };
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    writeLock({});
    leaveGuard("2147483000\njxc\n" + host + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() +
               "\n1-1-abc\n");
    startAgain();
    EXPECT_EQ(lockEntries(), "");

    // A process of this computer's that runs no copy stands for pc-a's killed one.
    writeLock({});
    leaveGuard(QByteArray::number(qint64(::getpid())) + "\njxc\npc-a\n\n\n1-1-abc\n");
    QProcess other;
    startAs(other, "pc-b", {{QStringLiteral("JXC_LOCK_GUARD_POLLS"), QStringLiteral("3")}});
    EXPECT_EQ(endOf(other),
              QStringList{QStringLiteral("message: 计算机“pc-a”上的本系统可能正在使用这些数据（锁文件“%1”），本系统无法运行。"
                                         "请先退出该计算机上的本系统；如果它并未运行，请删除锁文件“%1”后重新启动本系统。")
                              .arg(QDir::toNativeSeparators(guard))});
    EXPECT_EQ(other.exitCode(), 4);
    QProcess itself;
    startAs(itself, "pc-a");
    EXPECT_EQ(firstLineOf(itself), "waiting");
    endOf(itself);
    EXPECT_EQ(itself.exitCode(), 0);
    EXPECT_EQ(lockEntries(), "");
    startAgain();
}

// What a start of one computer killed in its takeover left (the guard, or a
// level of it not yet placed) is cleared by that computer's next start even
// where another computer's lock refuses it: else that other computer, its
// own copy killed since, waits on the guard and the first on that lock, and
// neither starts again.
TEST_F(ProgramRestart, AKilledStartsGuardGoesWithItsComputersNextStartThatAnotherComputersLockRefuses)
{
    startAgain();
    for (const char *left : {"jxc.lock.guard", "jxc.lock.guard.1-1-abc"}) {
        SCOPED_TRACE(left);
        const QString guard = dataFile(QString::fromLatin1(left));
        ASSERT_TRUE(QDir().mkdir(guard));
        QFile owner(guard + QStringLiteral("/owner"));
        ASSERT_TRUE(owner.open(QIODevice::WriteOnly));
        // A process of this computer's that runs no copy stands for pc-a's killed one.
        owner.write(QByteArray::number(qint64(::getpid())) + "\njxc\npc-a\n\n\n1-1-abc\n");
        owner.close();
        writeLock("2147483000\njxc\npc-b\n\n\n"); // pc-b's copy, killed
        QProcess first;
        startAs(first, "pc-a");
        EXPECT_EQ(endOf(first), QStringList{QStringLiteral("message: ") + refusedForRunningOn("pc-b")});
        EXPECT_EQ(first.exitCode(), 4);
        EXPECT_EQ(lockEntries(), "jxc.lock");
        QProcess itself;
        startAs(itself, "pc-b", {{QStringLiteral("JXC_LOCK_GUARD_POLLS"), QStringLiteral("3")}});
        EXPECT_EQ(firstLineOf(itself), "waiting");
        endOf(itself);
        EXPECT_EQ(itself.exitCode(), 0);
        EXPECT_EQ(lockEntries(), "");
        startAgain();
    }
}

// A start waiting for another computer's takeover gives its wait up when
// the desktop asks the program to end, and ends.
TEST_F(ProgramRestart, AStartWaitingForAnotherComputersTakeoverEndsWhenTheDesktopAsks)
{
    startAgain();
    const QString guard = dataFile(QStringLiteral("jxc.lock.guard"));
    ASSERT_TRUE(QDir().mkdir(guard));
    QFile owner(guard + QStringLiteral("/owner"));
    ASSERT_TRUE(owner.open(QIODevice::WriteOnly));
    owner.write("4242\njxc\npc-a\n\n\n1-1-abc\n");
    owner.close();
    writeLock({}); // a killed copy's, taken over under the guard
    QProcess waiting;
    startAs(waiting, "pc-b",
            {{QStringLiteral("JXC_LOCK_GUARDED"), QStringLiteral("1")},
             {QStringLiteral("JXC_LOCK_GUARD_POLLS"), QStringLiteral("100000000")}});
    ASSERT_EQ(firstLineOf(waiting), "guarded");
    ASSERT_EQ(::kill(pid_t(waiting.processId()), SIGTERM), 0);
    EXPECT_TRUE(waiting.waitForFinished(testenv::kHangMs));
    if (waiting.state() != QProcess::NotRunning) {
        waiting.kill();
        waiting.waitForFinished();
    }
    EXPECT_EQ(lockEntries(), "jxc.lock jxc.lock.guard");
    ASSERT_TRUE(QDir(guard).removeRecursively());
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
// an export in the program's own folder of them, the folder of the new
// data file an upgrade of an earlier build made in the temporary folder,
// never another program's.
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
    // An upgrade of an earlier build killed as it made its new file, and
    // another as it had made it.
    const QString upgrading = temporary.filePath(QStringLiteral("jxc-Ab12Cd"));
    const QString upgraded = temporary.filePath(QStringLiteral("jxc-EfGhIj"));
    ASSERT_TRUE(QDir().mkpath(upgrading) && QDir().mkpath(upgraded));
    const QStringList left = {data.filePath(QStringLiteral("jxc.discard.4242.1.zv_main.mdb.next")),
                              data.filePath(QStringLiteral("jxc.discard.4242.2.zv_main.mdb.next-wal")),
                              scratch + QStringLiteral("/tmp.AbCdEf0123"),
                              upgrading + QStringLiteral("/shipped.mdb.new"),
                              upgrading + QStringLiteral("/shipped.mdb.new-wal"),
                              upgrading + QStringLiteral("/shipped.mdb.new-shm"),
                              upgraded + QStringLiteral("/shipped.mdb")};
    // Folders of the same look that are not such an upgrade's.
    const QString notes = temporary.filePath(QStringLiteral("jxc-Kl56Mn/shipped.mdb"));
    const QString longer = temporary.filePath(QStringLiteral("jxc-Op78QrS/shipped.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notes).absolutePath()) && QDir().mkpath(QFileInfo(longer).absolutePath()));
    const QStringList others = {temporary.filePath(QStringLiteral("tmp.AbCdEf4567")), notes,
                                temporary.filePath(QStringLiteral("jxc-Kl56Mn/notes.txt")), longer};
    for (const QString &file : left + others) {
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
    EXPECT_FALSE(QFileInfo::exists(upgrading));
    EXPECT_FALSE(QFileInfo::exists(upgraded));
    for (const QString &file : others)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

// A restore refused under another program's write lock on either file left
// the main window open and its record behind: what was saved afterwards was
// gone after the next start, which finished the restore over it (and in
// between the data and account files came from different backups). Now
// nothing changes, nothing is left for a start to finish, and the work
// saved afterwards stays.
TEST_F(ProgramRestart, WorkSavedAfterARefusedRestoreSurvivesTheNextStart)
{
    const QString copy = backupThenChange();
    for (const char *held : {"zv_main.mdb", "Account.mdb"}) {
        SCOPED_TRACE(held);
        const QString other = QLatin1String(held) == QLatin1String("zv_main.mdb") ? QStringLiteral("Account.mdb")
                                                                                   : QStringLiteral("zv_main.mdb");
        ProgramEnd refused;
        {
            const Writer writer(dataFile(QLatin1String(held)));
            ASSERT_TRUE(writer.held());
            refused = run(QStringLiteral("restore-then-save"), copy);
        }
        EXPECT_TRUE(refused.ended()) << refused;
        EXPECT_EQ(refused.count(QStringLiteral("saved: ") + other), 1) << refused;
        bool said = false;
        for (const QString &line : refused.lines)
            said = said || line.startsWith(QStringLiteral("message: 数据恢复失败：数据文件“%1”正被其他程序使用，数据未作改动。"
                                                          "请关闭该程序后重新进行数据恢复。")
                                               .arg(QDir::toNativeSeparators(dataFile(QLatin1String(held)))));
        EXPECT_TRUE(said) << refused;
        EXPECT_EQ(marksSinceTheBackup(), 2);
        const ProgramEnd next = startAgain();
        EXPECT_EQ(next.lines.filter(QStringLiteral("上次的")), QStringList()) << next;
        EXPECT_EQ(marksSinceTheBackup(), 2);
        EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT count(*) FROM ckglb WHERE ckbh='CK0099'")) +
                      rows(QStringLiteral("Account.mdb"), QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"='later'")),
                  1);
        db::Connection::open(dataFile(QStringLiteral("zv_main.mdb")))->exec(QStringLiteral("DELETE FROM ckglb WHERE ckbh='CK0099'"));
        db::Connection::open(dataFile(QStringLiteral("Account.mdb")))->exec(QStringLiteral("DELETE FROM czyb WHERE \"user\"='later'"));
    }
}

// A restore killed as it began to replace the live files, and the next start
// meeting another program's write on either file: that start finished the
// restore by swapping the file from under the writer (whose commit then went
// nowhere), or, failing, let the user work on the old files for a later
// start to finish the restore over. Now it says why it cannot finish, ends
// before the login, and the start after the writer has gone finishes it.
TEST_F(ProgramRestart, AStartThatCannotFinishARestoreEndsBeforeTheLogin)
{
    const QString copy = backupThenChange();
    for (const char *held : {"zv_main.mdb", "Account.mdb"}) {
        SCOPED_TRACE(held);
        const QString before = QDir(folder_.path()).filePath(QStringLiteral("before"));
        QDir(before).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(before));
        for (const char *name : {"zv_main.mdb", "Account.mdb"})
            ASSERT_TRUE(QFile::copy(dataFile(QLatin1String(name)), before + QLatin1Char('/') + QLatin1String(name)));
        const ProgramEnd killed = run(QStringLiteral("restore"), copy, "restore.applying");
        EXPECT_EQ(killed.exitCode, -9) << killed;
        {
            const Writer writer(dataFile(QLatin1String(held)));
            ASSERT_TRUE(writer.held());
            const ProgramEnd stopped = run(QStringLiteral("login"));
            EXPECT_EQ(stopped.exitCode, 4) << stopped; // no login window came up
            EXPECT_EQ(stopped.lines.filter(QStringLiteral("本次启动未能完成：数据文件“%1”正被其他程序使用")
                                               .arg(QDir::toNativeSeparators(dataFile(QLatin1String(held)))))
                          .size(),
                      1)
                << stopped;
            EXPECT_EQ(marksSinceTheBackup(), 2);
        }
        const ProgramEnd finished = startAgain();
        EXPECT_EQ(finished.count(QStringLiteral("message: 上次的数据恢复被中断，现已完成。")), 1) << finished;
        EXPECT_EQ(marksSinceTheBackup(), 0);
        // The live files as they were for the next case.
        for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
            QFile::remove(dataFile(QLatin1String(name)));
            ASSERT_TRUE(QFile::copy(before + QLatin1Char('/') + QLatin1String(name), dataFile(QLatin1String(name))));
        }
    }
}

// A start on a nearly full disk said "程序已经运行！" (no room for the lock
// file), "登录信息输入错误" or that the data file does not exist (no room for
// the databases' shared memory); it names the full disk and ends.
// With the lock of a killed copy left in the folder, it said "程序已经运行！"
// (the stale lock cannot be taken over without room to write).
TEST_F(ProgramRestart, AStartOnANearlyFullDiskNamesTheFullDisk)
{
    startAgain();
    const QString data = QDir(folder_.path()).filePath(QStringLiteral("data"));
    for (const bool killedCopysLock : {false, true})
    for (const qint64 room : {0, 4 << 10, 64 << 10}) {
        SCOPED_TRACE(room);
        SCOPED_TRACE(killedCopysLock);
        if (killedCopysLock) {
            QFile lock(QDir(data).filePath(QStringLiteral("jxc.lock")));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write("2147483000\njxc\n" + QSysInfo::machineHostName().toLocal8Bit() + '\n');
        }
        ProgramEnd full;
        {
            const SmallDisk disk(data, room);
            if (disk.skipped())
                GTEST_SKIP() << "no small file system can be mounted here";
            full = run(QStringLiteral("login"));
        }
        EXPECT_EQ(full.exitCode, 4) << full;
        EXPECT_EQ(full.lines,
                  QStringList{QStringLiteral("message: 数据文件夹“%1”所在的磁盘空间不足，本系统无法运行。请清理磁盘后重新启动本系统。")
                                  .arg(QDir::toNativeSeparators(data))})
            << full;
        startAgain();
    }
}

// A data file of the version before: its login built a whole new data file
// in the temporary folder to bring it up to date, which needs nothing of
// it, so with that folder full, or on a one-disk machine with 1 to 2.5 MB
// left, the login said the file did not exist or could not be read and
// left it as it was. The login brings it up to date writing nothing but
// the file and its WAL.
TEST_F(ProgramRestart, AnOlderDataFileIsBroughtUpToDateWithoutTheTemporaryFolder)
{
    startAgain();
    {
        SCOPED_TRACE("a full temporary folder");
        QTemporaryDir temporary;
        const SmallDisk full(temporary.path(), 0);
        if (full.skipped())
            GTEST_SKIP() << "no small file system can be mounted here";
        makeTheDataFileOlder();
        const TemporaryFolder folder(temporary.path());
        const ProgramEnd login = run(QStringLiteral("login"));
        EXPECT_TRUE(login.ended()) << login;
        EXPECT_EQ(login.lines.filter(QStringLiteral("无法登录")), QStringList()) << login;
        EXPECT_EQ(dataFileVersion(), dbsetup::kSchemaVersion);
        EXPECT_EQ(headersWithTheirDecimals(), 1);
    }
    const QString data = QDir(folder_.path()).filePath(QStringLiteral("data"));
    for (const qint64 room : {1100 << 10, 2000 << 10}) {
        SCOPED_TRACE(room);
        makeTheDataFileOlder();
        ProgramEnd login;
        QStringList made;
        {
            const SmallDisk disk(data, room);
            if (disk.skipped())
                GTEST_SKIP() << "no small file system can be mounted here";
            const QString temporary = QDir(data).filePath(QStringLiteral("tmp")); // on the same disk
            ASSERT_TRUE(QDir().mkpath(temporary));
            const TemporaryFolder folder(temporary);
            login = run(QStringLiteral("login"));
            made = madeInTemporaryFolder(temporary);
        }
        EXPECT_TRUE(login.ended()) << login;
        EXPECT_EQ(login.lines.filter(QStringLiteral("无法登录")), QStringList()) << login;
        EXPECT_EQ(made, QStringList());
        EXPECT_EQ(dataFileVersion(), dbsetup::kSchemaVersion);
        EXPECT_EQ(headersWithTheirDecimals(), 1);
    }
}

// A login that finds no room on the data folder's disk to bring a file of
// the version before up to date (another program filled the disk after
// the start found room) names the disk and what to do, as the start does,
// and leaves the file whole at its version; the next login once there is
// room brings it up to date.
TEST_F(ProgramRestart, ALoginWithoutRoomToBringTheFileUpToDateNamesTheDisk)
{
    startAgain();
    makeTheDataFileOlder();
    const QString data = QDir(folder_.path()).filePath(QStringLiteral("data"));
    const QString more = QDir(data).filePath(QStringLiteral("another-programs-file"));
    ProgramEnd full, again;
    int versionAfterTheRefusal = 0;
    {
        const SmallDisk disk(data, 2 << 20);
        if (disk.skipped())
            GTEST_SKIP() << "no small file system can be mounted here";
        full = run(QStringLiteral("fill-then-login"), more);
        ASSERT_TRUE(QFile::remove(more));
        versionAfterTheRefusal = dataFileVersion();
        EXPECT_EQ(
            rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT count(*) FROM pragma_integrity_check WHERE "
                                                               "integrity_check<>'ok'")),
            0);
        again = run(QStringLiteral("login"));
    }
    EXPECT_TRUE(full.ended()) << full;
    EXPECT_EQ(full.lines,
              QStringList{QStringLiteral("message: 数据文件夹“%1”所在的磁盘空间不足，无法登录！请清理磁盘后重新登录。")
                              .arg(QDir::toNativeSeparators(data))})
        << full;
    EXPECT_EQ(versionAfterTheRefusal, 3);
    EXPECT_TRUE(again.ended()) << again;
    EXPECT_EQ(again.lines.filter(QStringLiteral("无法登录")), QStringList()) << again;
    EXPECT_EQ(dataFileVersion(), dbsetup::kSchemaVersion);
    EXPECT_EQ(headersWithTheirDecimals(), 1);
}

// Another program keeping a data file to itself (an exclusive lock, as the
// sqlite3 shell takes with "PRAGMA locking_mode=EXCLUSIVE" and a write) had
// the login say "登录信息输入错误，请重新输入！" after seconds, or that the
// data file did not exist or could not be read; the start names the file
// and the other program, and ends.
TEST_F(ProgramRestart, AnotherProgramKeepingADataFileToItselfIsNamedAtTheStart)
{
    startAgain();
    for (const char *name : {"Account.mdb", "zv_main.mdb"}) {
        SCOPED_TRACE(name);
        const QString file = dataFile(QLatin1String(name));
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other,
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; CREATE TABLE other_program (x); "
                               "DROP TABLE other_program; COMMIT",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const ProgramEnd held = run(QStringLiteral("login"));
        sqlite3_close_v2(other);
        expectRefusedAtTheStart(held, QStringLiteral("数据文件“%1”正被其他程序使用，本系统无法运行。请关闭该程序后重新启动本系统。")
                                          .arg(QDir::toNativeSeparators(file)));
        startAgain();
    }
}

// The login of a data file of an earlier version while another program
// writes it: the file's bringing up to date waited for that program and the
// login then said the file did not exist or could not be read. It names
// the file and the other program, as the start does, and once that program
// has gone the next login brings the file up to date.
TEST_F(ProgramRestart, ALoginHeldUpByAnotherProgramsWriteNamesTheFileAndTheProgram)
{
    startAgain();
    const QString file = dataFile(QStringLiteral("zv_main.mdb"));
    db::Connection::open(file)->execScript(QStringLiteral("PRAGMA user_version=%1").arg(dbsetup::kSchemaVersion - 1));
    ProgramEnd held;
    {
        const Writer writer(file);
        ASSERT_TRUE(writer.held());
        held = run(QStringLiteral("login"));
    }
    EXPECT_TRUE(held.ended()) << held;
    EXPECT_EQ(held.lines,
              QStringList{QStringLiteral("message: 数据文件“%1”正被其他程序使用，无法登录！请关闭该程序后重新登录。")
                              .arg(QDir::toNativeSeparators(file))})
        << held;
    EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("PRAGMA user_version")), dbsetup::kSchemaVersion - 1);
    startAgain();
    EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("PRAGMA user_version")), dbsetup::kSchemaVersion);
}

// A data file of version 3 (the last before the headers kept their lines'
// decimals) holding a receipt of 0.55 × 0.11 + 0.45 × 0.11 saved at four
// decimals (0.0605 + 0.0495 = 0.11, which 0.06 + 0.05 make too): its login
// brings it up to date, the receipt keeps the four decimals its lines add up
// at, and 采购明细表 shows the amounts it stored.
TEST_F(ProgramRestart, AnOlderFilesLoginKeepsEachDocumentsDecimalsAndItsReportShowsWhatItStored)
{
    startAgain();
    setLive();
    receipt(0.11, {0.55, 0.45});
    {
        auto data = db::Connection::open(dataFile(QStringLiteral("zv_main.mdb")));
        for (const char *table : {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"})
            data->execScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN jexs").arg(QLatin1String(table)));
        data->execScript(QStringLiteral("PRAGMA user_version=3"));
    }
    const ProgramEnd shown = run(QStringLiteral("report"), QStringLiteral("bbcx_cgbb_cgmxb"));
    EXPECT_TRUE(shown.ended()) << shown;
    EXPECT_EQ(shown.count(QStringLiteral("je: 0.0605")), 1) << shown;
    EXPECT_EQ(shown.count(QStringLiteral("je: 0.0495")), 1) << shown;
    EXPECT_EQ(shown.count(QStringLiteral("je: 0.0600")), 0) << shown;
    EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("PRAGMA user_version")), dbsetup::kSchemaVersion);
    EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT jexs FROM cgb WHERE djh = 'CGRK-1'")), 4);
}

// Started with LC_ALL naming the C locale, as scripts, containers and
// service managers start programs, 采购明细表 showed its dates as "5 Mar
// 2009": where no locale is chosen they show in the program's own form, as
// Qt's file dialog does. A locale chosen gives its own (Qt's, whether or
// not the computer made it). A program it starts (the spreadsheet of an
// export, the PDF viewer) is given the locale the program was started with:
// it was given LC_TIME=zh_CN.UTF-8 and no LC_ALL, which a computer without
// that locale cannot set, so that program fell back to plain ASCII "C".
TEST_F(ProgramRestart, StartedWithNoLocaleChosenAReportShowsItsDatesInTheProgramsOwnForm)
{
    startAgain();
    setLive();
    receipt(2, {1});
    const struct {
        std::map<QString, QString> locale;
        const char *shown;
    } cases[] = {{{{"LC_ALL", "C"}, {"LC_TIME", ""}, {"LANG", "en_US.UTF-8"}}, "2009/3/5"},
                 {{{"LC_ALL", "C.UTF-8"}, {"LC_TIME", ""}, {"LANG", ""}}, "2009/3/5"},
                 {{{"LC_ALL", "POSIX"}, {"LC_TIME", "en_US.UTF-8"}, {"LANG", ""}}, "2009/3/5"},
                 {{{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", "C"}}, "2009/3/5"},
                 {{{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", ""}}, "2009/3/5"},
                 {{{"LC_ALL", "en_US.UTF-8"}, {"LC_TIME", ""}, {"LANG", ""}}, "3/5/09"},
                 // Numbers in Arabic-Indic digits, dates in English: the
                 // export wrote the dates as texts.
                 {{{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "ar_EG.UTF-8"}}, "3/5/09"},
                 // Dates in Arabic-Indic digits, numbers in English.
                 {{{"LC_ALL", ""}, {"LC_TIME", "ar_EG.UTF-8"}, {"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", ""}},
                  "\u0665\u200f/\u0663\u200f/\u0662\u0660\u0660\u0669"}};
    for (const auto &c : cases) {
        locale_ = c.locale;
        QStringList set;
        for (const char *name : {"LC_ALL", "LC_TIME", "LANG"})
            set << QLatin1String(name) + QLatin1Char('=') + c.locale.at(QLatin1String(name));
        SCOPED_TRACE(set.join(QLatin1Char(' ')).toStdString());
        const ProgramEnd shown = run(QStringLiteral("report"), QStringLiteral("bbcx_cgbb_cgmxb"));
        EXPECT_TRUE(shown.ended()) << shown;
        EXPECT_EQ(shown.count(QStringLiteral("ywrq: ") + QString::fromUtf8(c.shown)), 1) << shown;
        EXPECT_EQ(shown.count(QStringLiteral("file dialog: ") + QString::fromUtf8(c.shown)), 1) << shown;
        EXPECT_EQ(shown.count(QStringLiteral("child: ") + set.join(QLatin1Char(' '))), 1) << shown;
        // Exported as a date cell, whatever the locale's digits.
        const std::vector<xlsx::Sheet> sheets =
            xlsx::readWorkbook(QDir(folder_.path()).filePath(QStringLiteral("report.xlsx")));
        ASSERT_EQ(sheets.size(), 1u) << shown;
        int dated = 0;
        for (int row = 1; row < sheets[0].rowCount(); ++row)
            for (int col = 0; col < 32; ++col)
                dated += sheets[0].cell(row, col) == QVariant(double(QDate(1899, 12, 30).daysTo(QDate(2009, 3, 5))));
        EXPECT_EQ(dated, 1) << shown;
    }
    locale_.clear();
}

// A data or account file with a second name (a hard link): a writer through
// that name killed half-way left its journal beside it, and the next start
// opened the half written file as if whole. The start names the file and
// ends, as it does for a file another program keeps to itself.
TEST_F(ProgramRestart, ADataFileWithASecondNameIsNamedAtTheStart)
{
    startAgain();
    const QString second = QDir(folder_.path()).filePath(QStringLiteral("second-name.mdb"));
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        SCOPED_TRACE(name);
        const QString file = dataFile(QLatin1String(name));
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
        const ProgramEnd linked = run(QStringLiteral("login"));
        ASSERT_TRUE(QFile::remove(second));
        expectRefusedAtTheStart(
            linked, QStringLiteral("数据文件“%1”另有其他链接（硬链接），本系统无法运行。请删除其他链接后重新启动本系统。")
                        .arg(QDir::toNativeSeparators(file)));
        startAgain();
    }
}

// A second name (a hard link) given to the data file while the program runs:
// another program writing through that name keeps its journal beside it,
// and the program's own writes went on into the same file from a journal of
// their own. A write is refused, naming the file and what to do, and the
// file keeps what it held; once the name is gone the next start runs.
TEST_F(ProgramRestart, AWriteAfterTheDataFileGotASecondNameIsRefusedNamingIt)
{
    startAgain();
    const QString second = QDir(folder_.path()).filePath(QStringLiteral("second-name.mdb"));
    const int switched = rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT tx FROM xtglb"));
    const ProgramEnd linked = run(QStringLiteral("link-then-switch"), second);
    EXPECT_TRUE(linked.ended()) << linked;
    const QString file = QDir::toNativeSeparators(QFileInfo(dataFile(QStringLiteral("zv_main.mdb"))).absoluteFilePath());
    EXPECT_EQ(linked.lines,
              (QStringList{QStringLiteral("message: 启动提醒设置保存失败：写入数据库失败，数据文件“%1”另有其他链接（硬链接），"
                                          "数据未能保存。请退出本系统，删除其他链接后重新启动本系统。详细原因已记入日志文件 %2。")
                               .arg(file, QDir::toNativeSeparators(QDir(folder_.path()).filePath(QStringLiteral("jxc.log")))),
                           QStringLiteral("message: 确定退出本系统吗？"), QStringLiteral("linked"), switched ? QStringLiteral("switch: on") : QStringLiteral("switch: off")}))
        << linked;
    ASSERT_TRUE(QFile::remove(second));
    EXPECT_EQ(rows(QStringLiteral("zv_main.mdb"), QStringLiteral("SELECT tx FROM xtglb")), switched);
    startAgain();
}

// A data or account file that cannot be written (its mode 0400 in a folder
// that can) let the login through and failed the first save; the start
// names the file and ends, as it does for a data folder that cannot be
// written.
TEST_F(ProgramRestart, AReadOnlyDataFileIsNamedAtTheStart)
{
    startAgain();
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        SCOPED_TRACE(name);
        const QString file = dataFile(QLatin1String(name));
        const QFile::Permissions writable = QFileInfo(file).permissions();
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
        asAnyUser_ = true;
        const ProgramEnd readOnly = run(QStringLiteral("login"));
        asAnyUser_ = false;
        QFile::setPermissions(file, writable);
        expectRefusedAtTheStart(readOnly, QStringLiteral("数据文件“%1”不能写入，本系统无法运行。请检查该文件的权限。")
                                              .arg(QDir::toNativeSeparators(file)));
        startAgain();
    }
}

} // namespace
