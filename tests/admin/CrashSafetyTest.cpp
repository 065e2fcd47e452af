// Carry-over, its reversal, restore and backup killed at each of their steps
// in a child process: the next start leaves everything as it was before the
// operation or as it is after it, never in between, and no copy behind.
#include "AdminFixture.h"
#include "admin/Backup.h"
#include "admin/DatabaseFiles.h"
#include "admin/Intent.h"
#include "admin/Periods.h"
#include "admin/WorkProgress.h"
#include "shared/Installation.h"
#include "support/Hang.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

namespace
{

QString dumpDatabase(const QString &path)
{
    auto conn = db::Connection::open(path, db::OpenMode::ReadOnly);
    QStringList tables;
    {
        db::Statement st(*conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                               "'sqlite_%' ORDER BY name"));
        while (st.step())
            tables << st.column(0).toString();
    }
    QString out;
    for (const QString &table : tables) {
        out += QStringLiteral("[%1]\n").arg(table);
        db::Statement st(*conn, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.column(i).toString();
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

// Everything the operations touch: the files of the data folder (a live or
// closed year's database's own -wal/-shm aside, not those of a scratch
// copy) with the contents of each database, and
// the backup folder, each backup file marked by whether it carries the
// stamp of the pair that was there before.
QString snapshot(const QString &programFolder, const QString &oldStamp)
{
    QString out;
    QDir data(programFolder + QStringLiteral("/data"));
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name.endsWith(QLatin1String(".mdb-wal")) || name.endsWith(QLatin1String(".mdb-shm")) ||
            name.startsWith(QLatin1String("jxc.lock")))
            continue;
        out += name + QLatin1Char('\n');
        if (name.endsWith(QLatin1String(".mdb")) && !name.startsWith(QLatin1String("HeSui")))
            out += dumpDatabase(data.filePath(name));
    }
    QDir backups(programFolder + QStringLiteral("/backups"));
    for (const QString &name : backups.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString stamp = admin::files::pairStamp(backups.filePath(name));
        out += QStringLiteral("backup %1 %2\n").arg(name, stamp == oldStamp ? QStringLiteral("old") : QStringLiteral("new"));
    }
    return out;
}

void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << file.toStdString();
    }
}

struct ChildResult {
    bool killed = false;
    int exitCode = -1;
    QString output;
};

ChildResult runChild(const QStringList &args, const QByteArray &dieAt = {}, const QString &stepLog = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("JXC_DIE_AT"));
    env.remove(QStringLiteral("JXC_STEP_LOG"));
    if (!dieAt.isEmpty())
        env.insert(QStringLiteral("JXC_DIE_AT"), QString::fromLatin1(dieAt));
    if (!stepLog.isEmpty())
        env.insert(QStringLiteral("JXC_STEP_LOG"), stepLog);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(JXC_OPERATION_CHILD), args);
    ChildResult r;
    if (!p.waitForFinished(testenv::kHangMs)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("child did not end");
        return r;
    }
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

class CrashSafety : public admintest::AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        admintest::seedBusiness();
        pair_ = QStringLiteral("/backups/zv_main20090305101010.BAK");
    }

    // The restore of this test's backup pair in the program folder `dir`.
    QStringList restoreArgs(const QString &dir) const
    {
        return {dir, QStringLiteral("restore"), QStringLiteral("2009-03-05"), dir + pair_};
    }

    // Backs up, adds a warehouse since, and gives what a whole restore of
    // that backup leaves in a copy of this test's program folder.
    QString backupThenWholeRestore()
    {
        EXPECT_TRUE(admin::backup::backupTo(folder() + pair_).ok());
        testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
        QTemporaryDir full;
        copyFolder(folder(), full.path());
        EXPECT_EQ(runChild(restoreArgs(full.path())).exitCode, 0);
        return snapshot(full.path(), {});
    }

    // Runs the operation once to the end, then once killed at each step it
    // passes, each time on a fresh copy of this test's program folder.
    void checkEveryStep(const QString &op, const QString &loginDate, const QString &file = {})
    {
        const QString templ = folder();
        const QString oldStamp = QFileInfo::exists(templ + pair_) ? admin::files::pairStamp(templ + pair_) : QString();
        const QString before = snapshot(templ, oldStamp);

        auto argsFor = [&](const QString &dir) {
            QStringList args{dir, op, loginDate};
            if (!file.isEmpty())
                args << dir + file;
            return args;
        };

        QTemporaryDir full, logDir;
        copyFolder(templ, full.path());
        const QString log = logDir.path() + QStringLiteral("/steps.txt");
        const ChildResult done = runChild(argsFor(full.path()), {}, log);
        ASSERT_EQ(done.exitCode, 0) << done.output.toStdString();
        EXPECT_TRUE(runChild({full.path(), QStringLiteral("recover")}).output.isEmpty());
        const QString after = snapshot(full.path(), oldStamp);
        ASSERT_NE(before, after);
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList names = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(names.size(), 4) << names.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(names.contains(op + QStringLiteral(".applying")));

        int sawBefore = 0, sawAfter = 0;
        for (const QString &step : names) {
            SCOPED_TRACE(step.toStdString());
            QTemporaryDir run;
            copyFolder(templ, run.path());
            const ChildResult killed = runChild(argsFor(run.path()), step.toLatin1());
            EXPECT_TRUE(killed.killed) << killed.output.toStdString();
            const ChildResult recovered = runChild({run.path(), QStringLiteral("recover")});
            EXPECT_EQ(recovered.exitCode, 0);
            const QString state = snapshot(run.path(), oldStamp);
            if (state == before)
                ++sawBefore;
            else if (state == after)
                ++sawAfter;
            else
                ADD_FAILURE() << "neither before nor after:\n" << state.toStdString();
            // What was done or undone is said once, at that start only.
            if (step != op + QStringLiteral(".finished")) {
                EXPECT_FALSE(recovered.output.isEmpty());
            }
            EXPECT_TRUE(runChild({run.path(), QStringLiteral("recover")}).output.isEmpty());
        }
        EXPECT_GT(sawBefore, 0);
        EXPECT_GT(sawAfter, 0);
    }

    QString pair_;
};

TEST_F(CrashSafety, CarryOver)
{
    checkEveryStep(QStringLiteral("carryover"), QStringLiteral("2009-03-05"));
}

TEST_F(CrashSafety, ReverseCarryOver)
{
    ASSERT_TRUE(admin::carryOver().ok());
    checkEveryStep(QStringLiteral("reverse"), QStringLiteral("2009-04-01"));
}

TEST_F(CrashSafety, Restore)
{
    ASSERT_TRUE(admin::backup::backupTo(folder() + pair_).ok());
    // Since the backup: another warehouse and another operator.
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
    admintest::accountExec(QStringLiteral("INSERT INTO czyb (\"user\", xm) VALUES ('li', '小李')"));
    checkEveryStep(QStringLiteral("restore"), QStringLiteral("2009-03-05"), pair_);
}

// Killed while the live data file's bytes were being written over: its
// first page, written last, is not the new one, and the file may not open
// at all. The next start, before anyone opens it, puts the staged copy in
// its place whole.
TEST_F(CrashSafety, ALiveFileLeftHalfWrittenOverIsReplacedWholeAtTheNextStart)
{
    ASSERT_TRUE(admin::backup::backupTo(folder() + pair_).ok());
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
    const QStringList args{QStringLiteral("restore"), QStringLiteral("2009-03-05")};
    QTemporaryDir full, run;
    copyFolder(folder(), full.path());
    copyFolder(folder(), run.path());
    ASSERT_EQ(runChild(QStringList{full.path()} + args + QStringList{full.path() + pair_}).exitCode, 0);
    const QString after = snapshot(full.path(), {});

    EXPECT_TRUE(runChild(QStringList{run.path()} + args + QStringList{run.path() + pair_}, "restore.applying").killed);
    {
        QFile live(run.path() + QStringLiteral("/data/zv_main.mdb"));
        ASSERT_TRUE(live.open(QIODevice::ReadWrite));
        ASSERT_EQ(live.write(QByteArray(4096, '\0')), 4096);
    }
    EXPECT_EQ(runChild({run.path(), QStringLiteral("recover")}).output.trimmed(),
              QStringLiteral("上次的数据恢复被中断，现已完成。"));
    // The backup itself is as it was: its stamp is the one the full run's is.
    EXPECT_EQ(snapshot(run.path(), admin::files::pairStamp(folder() + pair_)),
              snapshot(full.path(), admin::files::pairStamp(folder() + pair_)));
    EXPECT_EQ(snapshot(run.path(), {}), after);
}

// The start's recovery met another program's write on a live file: it
// swapped the file from under it (a copy taking its name), and that
// program's commit then went into a file nobody reads. Now the start says
// why it cannot finish and keeps the record, the other program's commit
// reaches the live file, and the start after it has gone finishes the
// restore.
TEST_F(CrashSafety, AWriterOnEitherFileDuringTheStartsRecoveryKeepsItsWorkAndTheRecord)
{
    const QString after = backupThenWholeRestore();
    struct Case {
        const char *file, *write, *written;
    };
    for (const Case &c : {Case{"zv_main.mdb", "INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0077', '别的程序')",
                               "SELECT count(*) FROM ckglb WHERE ckbh='CK0077'"},
                          Case{"Account.mdb", "INSERT INTO czyb (\"user\", xm) VALUES ('other', '别的程序')",
                               "SELECT count(*) FROM czyb WHERE \"user\"='other'"}}) {
        SCOPED_TRACE(c.file);
        QTemporaryDir run;
        copyFolder(folder(), run.path());
        EXPECT_TRUE(runChild(restoreArgs(run.path()), "restore.applying").killed);
        const QString live = run.path() + QStringLiteral("/data/") + QLatin1String(c.file);
        QProcess writer;
        writer.start(QStringLiteral(JXC_OPERATION_CHILD),
                     {run.path(), QStringLiteral("hold"), live, QString::fromUtf8(c.write)});
        while (writer.state() != QProcess::NotRunning && !writer.canReadLine())
            writer.waitForReadyRead(testenv::kHangMs);
        ASSERT_EQ(writer.readLine().trimmed(), "held");
        const ChildResult refused = runChild({run.path(), QStringLiteral("recover")});
        EXPECT_TRUE(refused.output.startsWith(QStringLiteral("上次的数据恢复被中断，本次启动未能完成：数据文件“%1”正被其他程序使用。")
                                                  .arg(QDir::toNativeSeparators(live))))
            << refused.output.toStdString();
        writer.closeWriteChannel();
        ASSERT_TRUE(writer.waitForFinished(testenv::kHangMs));
        EXPECT_EQ(writer.readAll().trimmed(), "committed");
        EXPECT_EQ(admintest::fileScalar(live, QString::fromUtf8(c.written)).toInt(), 1);
        EXPECT_TRUE(QFileInfo::exists(run.path() + QStringLiteral("/data/jxc.intent")));
        EXPECT_EQ(runChild({run.path(), QStringLiteral("recover")}).output.trimmed(),
                  QStringLiteral("上次的数据恢复被中断，现已完成。"));
        EXPECT_EQ(snapshot(run.path(), {}), after);
    }
}

// A live file given a second name (a hard link) after an operation was
// killed as it applied: the start finished it under both names, where
// another program writing through the other name keeps its journal. It says
// why it cannot finish, writes nothing and keeps the record; the start
// after the name has gone finishes it.
TEST_F(CrashSafety, TheStartFinishesNoOperationWhileALiveFileHasASecondName)
{
    const QString after = backupThenWholeRestore();
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        SCOPED_TRACE(name);
        QTemporaryDir run;
        copyFolder(folder(), run.path());
        EXPECT_TRUE(runChild(restoreArgs(run.path()), "restore.applying").killed);
        const QString live = run.path() + QStringLiteral("/data/") + QLatin1String(name);
        const QString second = run.path() + QStringLiteral("/second-name.mdb");
        ASSERT_EQ(::link(QFile::encodeName(live).constData(), QFile::encodeName(second).constData()), 0);
        // What the files hold; the journal the killed operation's lock left,
        // which rolls nothing back, goes at every start.
        const auto files = [&run] {
            QStringList lines = snapshot(run.path(), {}).split(QLatin1Char('\n'));
            lines.removeIf([](const QString &line) { return line.endsWith(QLatin1String(".mdb-journal")); });
            return lines.join(QLatin1Char('\n')).toStdString();
        };
        const std::string held = files();
        const ChildResult refused = runChild({run.path(), QStringLiteral("recover")});
        EXPECT_TRUE(refused.output.startsWith(
            QStringLiteral("上次的数据恢复被中断，本次启动未能完成：数据文件“%1”另有其他链接（硬链接）。本系统将退出")
                .arg(QDir::toNativeSeparators(live))))
            << refused.output.toStdString();
        // Nothing was written, under either name.
        EXPECT_EQ(files(), held);
        ASSERT_TRUE(QFile::remove(second));
        EXPECT_EQ(runChild({run.path(), QStringLiteral("recover")}).output.trimmed(),
                  QStringLiteral("上次的数据恢复被中断，现已完成。"));
        EXPECT_EQ(snapshot(run.path(), {}), after);
    }
}

TEST_F(CrashSafety, BackupOverAnOlderPairOfTheSameName)
{
    ASSERT_TRUE(admin::backup::backupTo(folder() + pair_).ok());
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
    checkEveryStep(QStringLiteral("backup"), QStringLiteral("2009-03-05"), pair_);
}

// Killed after the staged copy of the data file went and before its journal
// files did: the next start removes those too.
TEST_F(CrashSafety, JournalFilesOfAStagedCopyGoWithIt)
{
    struct Case {
        const char *op;
        const char *loginDate;
    };
    for (const Case &c : {Case{"carryover", "2009-03-05"}, Case{"reverse", "2009-04-01"}}) {
        SCOPED_TRACE(c.op);
        const QString op = QString::fromLatin1(c.op);
        if (op == QLatin1String("reverse")) {
            ASSERT_TRUE(admin::carryOver().ok());
        }
        QTemporaryDir full, run;
        copyFolder(folder(), full.path());
        copyFolder(folder(), run.path());
        ASSERT_EQ(runChild({full.path(), op, QString::fromLatin1(c.loginDate)}).exitCode, 0);
        const QString after = snapshot(full.path(), {});

        const QByteArray step = op.toLatin1() + ".replaced-zv_main.mdb";
        EXPECT_TRUE(runChild({run.path(), op, QString::fromLatin1(c.loginDate)}, step).killed);
        const QString staged = run.path() + QStringLiteral("/data/zv_main.mdb.next");
        // A copy that took the live file's name is gone already.
        QFile::remove(staged);
        ASSERT_FALSE(QFileInfo::exists(staged));
        for (const char *side : {"-wal", "-shm"}) {
            QFile f(staged + QLatin1String(side));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_FALSE(runChild({run.path(), QStringLiteral("recover")}).output.isEmpty());
        EXPECT_EQ(snapshot(run.path(), {}), after);
    }
}

// 取消 at the start of any step, up to the one that replaces the live files:
// everything stays as it was, and the cancel is what is said.
TEST_F(CrashSafety, ACancelAtAnyStepLeavesEverythingAsItWas)
{
    ASSERT_TRUE(admin::backup::backupTo(folder() + pair_).ok());
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
    const QString oldStamp = admin::files::pairStamp(folder() + pair_);
    admin::backup::RestorePlan plan;
    ASSERT_TRUE(admin::backup::checkRestore(folder() + pair_, &plan).ok());
    struct Case {
        const char *what;
        int steps;
        std::function<admin::Outcome(admin::WorkProgress *)> run;
    };
    const Case cases[] = {
        {"restore", 3, [&](admin::WorkProgress *p) { return admin::backup::restore(plan, p); }},
        {"backup", 3, [&](admin::WorkProgress *p) { return admin::backup::backupTo(folder() + pair_, p); }},
        {"carryover", 5, [](admin::WorkProgress *p) { return admin::carryOver(p); }},
        // logged in again after the carry-over, into the year it began
        {"reverse", 4,
         [](admin::WorkProgress *p) {
             loginState().SessionYear = 2010;
             return admin::reverseCarryOver(p);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = snapshot(folder(), oldStamp);
        for (int at = 1; at <= c.steps; ++at) {
            SCOPED_TRACE(at);
            bool stop = false;
            const QString mark = QStringLiteral("第 %1 步，共 %2 步").arg(at).arg(c.steps);
            admin::Outcome o;
            {
                admin::WorkProgress progress(QStringLiteral("x"),
                                             {[&](const QString &text) { stop = stop || text.contains(mark); },
                                              [&] { return !stop; }, [&] { return !stop; }});
                o = c.run(&progress);
            }
            EXPECT_EQ(o.kind, admin::Outcome::Cancelled) << o.message.toStdString();
            EXPECT_EQ(o.message, admin::Outcome::cancelled().message);
            admin::files::finishDiscards();
            EXPECT_EQ(snapshot(folder(), oldStamp), before);
        }
        // Not cancelled, the same work goes through (the next case starts
        // from its result).
        const admin::Outcome o = c.run(nullptr);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        EXPECT_NE(snapshot(folder(), oldStamp), before);
    }
}

namespace
{
// Whether this process holds `path` open (a connection to it lives).
bool openHere(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == file)
            return true;
    return false;
}
} // namespace

// 取消 while the reversal checks the closed year's copy cuts that check
// short: the cancel is what is said, never that the copy is not ours.
TEST_F(CrashSafety, ACancelWhileTheReversalChecksTheClosedCopyIsNotADamagedFile)
{
    ASSERT_TRUE(admin::carryOver().ok());
    const QString closed = installation::dataFile(QStringLiteral("bak2009.mdb"));
    {
        // Enough rows that the check takes a while.
        auto conn = db::Connection::open(closed);
        conn->execScript(QStringLiteral("CREATE TABLE filler (n INTEGER NOT NULL);"
                                        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c WHERE n<200000) "
                                        "INSERT INTO filler SELECT n FROM c;"));
    }
    ASSERT_FALSE(openHere(closed));
    loginState().SessionYear = 2010;
    const QString before = snapshot(folder(), {});
    bool sawItOpen = false;
    admin::Outcome o;
    {
        admin::WorkProgress progress(QStringLiteral("反结转"), {{}, [&] { return !(sawItOpen = sawItOpen || openHere(closed)); },
                                                             [&] { return !sawItOpen; }});
        o = admin::reverseCarryOver(&progress);
    }
    EXPECT_TRUE(sawItOpen);
    EXPECT_EQ(o.kind, admin::Outcome::Cancelled) << o.message.toStdString();
    EXPECT_EQ(o.message, admin::Outcome::cancelled().message);
    admin::files::finishDiscards();
    EXPECT_EQ(snapshot(folder(), {}), before);
}

namespace
{
// The temporary folder of the children started meanwhile.
class ChildrensTemporaryFolder
{
public:
    ChildrensTemporaryFolder() : had_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(dir_.path()));
    }
    ~ChildrensTemporaryFolder()
    {
        if (had_)
            qputenv("TMPDIR", old_);
        else
            qunsetenv("TMPDIR");
    }
    // Every file and folder in it, the program's own folder for exports among them.
    QStringList entries() const
    {
        QStringList out;
        QDirIterator it(dir_.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next().mid(dir_.path().size() + 1);
        return out;
    }
    QStringList files() const
    {
        QStringList out;
        for (const QString &e : entries())
            if (!QFileInfo(dir_.filePath(e)).isDir())
                out << e;
        return out;
    }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray old_;
};
} // namespace

// An export over an existing workbook killed while it writes keeps the old
// file whole; the next export to that folder takes away the hidden part the
// killed one left, and nothing else. Killed before its writer removed a
// temporary file it made, the export left that file in a folder of the
// program's own, which the next export empties.
TEST_F(CrashSafety, AnExportKilledWhileWritingLeavesNoPartAfterTheNextExport)
{
    for (const char *at : {"export.writing", "export.finishing", "export.removing-temporary"}) {
        SCOPED_TRACE(at);
        QTemporaryDir out;
        const ChildrensTemporaryFolder temporary;
        const QString book = out.filePath(QStringLiteral("list.xlsx"));
        ASSERT_EQ(runChild({folder(), QStringLiteral("export"), book, QStringLiteral("10")}).exitCode, 0);
        const QString users = out.filePath(QStringLiteral(".xlsx-abcdef")); // not ours: it stays
        {
            QFile f(users);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("mine");
        }
        QFile old(book);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        old.close();
        const QDir dir(out.path());
        auto files = [&dir] { return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name).join(QLatin1Char(' ')).toStdString(); };
        ASSERT_EQ(files(), ".xlsx-abcdef list.xlsx");

        const ChildResult killed =
            runChild({folder(), QStringLiteral("export"), book, QStringLiteral("40000")}, at);
        EXPECT_TRUE(killed.killed) << killed.output.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), before);
        old.close();
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), 3) << files(); // and its part
        if (std::strcmp(at, "export.removing-temporary") == 0) {
            EXPECT_EQ(temporary.files().size(), 1) << temporary.entries().join(QLatin1Char(' ')).toStdString();
        }

        const QString other = out.filePath(QStringLiteral("other.xlsx"));
        EXPECT_EQ(runChild({folder(), QStringLiteral("export"), other, QStringLiteral("10")}).exitCode, 0);
        EXPECT_EQ(files(), ".xlsx-abcdef list.xlsx other.xlsx");
        // The program's own folder may stay, empty.
        EXPECT_LE(temporary.entries().size(), 1) << temporary.entries().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(temporary.files(), QStringList());
    }
}

// Killed while the copies a 取消 set aside are removed behind it: the next
// start removes what is left of them, says nothing, and everything is as it
// was. A program that ends on its own removes them all first.
TEST_F(CrashSafety, AKillWhileACancelledOperationsCopiesAreRemovedLeavesNothingBehind)
{
    struct Case {
        const char *op;
        const char *loginDate;
        int firstStep, lastStep; // the steps that have written a copy the rollback sets aside
    };
    for (const Case &c : {Case{"carryover", "2009-03-05", 2, 5}, Case{"reverse", "2009-04-01", 3, 4}}) {
        SCOPED_TRACE(c.op);
        const QString op = QString::fromLatin1(c.op);
        if (op == QLatin1String("reverse")) {
            ASSERT_TRUE(admin::carryOver().ok());
        }
        const QString before = snapshot(folder(), {});
        for (int at = c.firstStep; at <= c.lastStep; ++at) {
            SCOPED_TRACE(at);
            QTemporaryDir run;
            copyFolder(folder(), run.path());
            const ChildResult killed =
                runChild({run.path(), QStringLiteral("cancel"), QString::number(at), op, QString::fromLatin1(c.loginDate)},
                         op.toLatin1() + ".discarding-copy");
            EXPECT_TRUE(killed.killed) << killed.output.toStdString();
            const QDir data(run.path() + QStringLiteral("/data"));
            EXPECT_FALSE(data.entryList({QStringLiteral("jxc.discard.*")}, QDir::Files).isEmpty());
            EXPECT_TRUE(runChild({run.path(), QStringLiteral("recover")}).output.isEmpty());
            EXPECT_EQ(snapshot(run.path(), {}), before);
            // Not killed, the program waits for the removal as it ends.
            QTemporaryDir ended;
            copyFolder(folder(), ended.path());
            EXPECT_EQ(runChild({ended.path(), QStringLiteral("cancel"), QString::number(at), op,
                                QString::fromLatin1(c.loginDate)})
                          .exitCode,
                      1);
            EXPECT_EQ(snapshot(ended.path(), {}), before);
        }
    }
}

TEST_F(CrashSafety, AHalfOfAnotherPairIsRefused)
{
    const QString a = folder() + QStringLiteral("/backups/zv_main20090305101010.BAK");
    const QString b = folder() + QStringLiteral("/backups/zv_main20090305111111.BAK");
    ASSERT_TRUE(admin::backup::backupTo(a).ok());
    ASSERT_TRUE(admin::backup::backupTo(b).ok());
    ASSERT_TRUE(admin::backup::checkRestore(a, nullptr).ok());
    QFile::remove(a + QLatin1Char('L'));
    ASSERT_TRUE(QFile::copy(b + QLatin1Char('L'), a + QLatin1Char('L')));
    const admin::Outcome o = admin::backup::checkRestore(a, nullptr);
    EXPECT_EQ(o.kind, admin::Outcome::Refused);
    EXPECT_TRUE(o.message.contains(QStringLiteral("不是同一次备份"))) << o.message.toStdString();
}

TEST_F(CrashSafety, ARecordNamingOtherFilesTouchesNothing)
{
    // A record is ours, but whatever it names outside our own files is left.
    const QString outside = folder() + QStringLiteral("/outside.txt");
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();
    QFile record(installation::dataFile(QStringLiteral("jxc.intent")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(QStringLiteral("{\"op\":\"carryover\",\"phase\":\"prepare\",\"replace\":[\"../outside.txt\"],"
                                "\"created\":[\"../outside.txt\"],\"renames\":[[\"%1\",\"%1\"]]}")
                     .arg(outside)
                     .toUtf8());
    record.close();
    EXPECT_FALSE(admin::intent::recoverUnfinished().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(admin::intent::pending());
}

TEST_F(CrashSafety, AnEarlierCopyOfTheYearIsReplacedNotJoinedByAnother)
{
    // A copy of this year already there (a reversed carry-over) is replaced.
    const QString existing = installation::dataFile(QStringLiteral("bak2009.mdb"));
    admin::files::copyDatabase(installation::dataFile(QStringLiteral("zv_main.mdb")), existing);
    testenv::exec(QStringLiteral("INSERT INTO ckdbb (djh, autodjh, ywrq) VALUES ('DB-2', 'DB-2', '2009-03-04')"));
    const QStringList before = QDir(installation::dataFolder()).entryList({QStringLiteral("bak*")}, QDir::Files);
    ASSERT_TRUE(admin::carryOver().ok());
    EXPECT_EQ(admintest::fileScalar(existing, QStringLiteral("SELECT count(*) FROM ckdbb")).toInt(), 2);
    EXPECT_EQ(QDir(installation::dataFolder()).entryList({QStringLiteral("bak*")}, QDir::Files), before);
    EXPECT_EQ(
        admintest::accountScalar(QStringLiteral("SELECT BakDataName FROM CountInfo WHERE \"year\"=2009")).toString(),
        QStringLiteral("bak2009.mdb"));
}

TEST_F(CrashSafety, CarryOverOverAnEarlierCopyOfTheYear)
{
    // Killed anywhere, the earlier copy is either still the earlier one
    // (with the live files as they were) or the new one (with the year closed).
    admin::files::copyDatabase(installation::dataFile(QStringLiteral("zv_main.mdb")),
                               installation::dataFile(QStringLiteral("bak2009.mdb")));
    testenv::exec(QStringLiteral("INSERT INTO ckdbb (djh, autodjh, ywrq) VALUES ('DB-2', 'DB-2', '2009-03-04')"));
    checkEveryStep(QStringLiteral("carryover"), QStringLiteral("2009-03-05"));
}

TEST_F(CrashSafety, ReversalTakesOnlyAFileOfTheDataFolder)
{
    ASSERT_TRUE(admin::carryOver().ok());
    // An outside database of this system named by the period row.
    QTemporaryDir other;
    const QString outside = other.path() + QStringLiteral("/x.mdb");
    admin::files::copyDatabase(installation::dataFile(QStringLiteral("bak2009.mdb")), outside);
    const QString relative = QDir(installation::dataFolder()).relativeFilePath(outside);
    for (const QString &stored : {relative, outside}) {
        SCOPED_TRACE(stored.toStdString());
        admintest::accountExec(QStringLiteral("UPDATE CountInfo SET BakDataName=? WHERE \"year\"=2009"), {stored});
        loginState().SessionYear = 2010;
        const admin::Outcome o = admin::reverseCarryOver();
        EXPECT_EQ(o.kind, admin::Outcome::Failed) << o.message.toStdString();
        EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT bz FROM CountInfo WHERE \"year\"=2009")).toInt(), 1);
    }
}

// A cancel's copies were removed while the rollback made its record's removal
// durable, and that wait for the disk waited for their blocks to be freed:
// what a running operation sets aside waits until the operation is gone.
TEST_F(CrashSafety, CopiesSetAsideWaitUntilTheOperationIsGone)
{
    const QString work = installation::dataFile(QStringLiteral("zv_main.mdb.next.work"));
    const QDir data(installation::dataFolder());
    auto setAside = [&] { return data.entryList({QStringLiteral("jxc.discard.*")}, QDir::Files).size(); };
    {
        admin::intent::Operation op({admin::intent::Op::CarryOver, {QStringLiteral("zv_main.mdb")}, {}, {}});
        QFile f(work);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1 << 16, 'x'));
        f.close();
        const int foundHeld = admin::files::testing::removalsFoundHeld();
        admin::files::discardScratch(work);
        EXPECT_FALSE(QFileInfo::exists(work));
        // Until the remover has seen the copy and left it, or (unheld) taken it.
        while (admin::files::testing::removalsFoundHeld() == foundHeld && setAside() == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(setAside(), 1);
    }
    EXPECT_FALSE(admin::intent::pending());
    admin::files::finishDiscards();
    EXPECT_EQ(setAside(), 0);
}


// Killed right after a staged copy took the live file's name, before the
// journal of the lock it was taken under went and before a backup's mark
// was taken out of it: the next start takes both away, and the folder is as
// a whole run leaves it.
TEST_F(CrashSafety, AKillJustAfterACopyTookTheLiveNameLeavesNoJournalNorBackupMark)
{
    const QString after = backupThenWholeRestore();
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        SCOPED_TRACE(name);
        QTemporaryDir run;
        copyFolder(folder(), run.path());
        const QByteArray step = QByteArray("restore.moved-") + name;
        EXPECT_TRUE(runChild(restoreArgs(run.path()), step).killed);
        const QString live = run.path() + QStringLiteral("/data/") + QLatin1String(name);
        ASSERT_FALSE(QFileInfo::exists(live + QStringLiteral(".next")));
        EXPECT_EQ(runChild({run.path(), QStringLiteral("recover")}).output.trimmed(),
                  QStringLiteral("上次的数据恢复被中断，现已完成。"));
        EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
        EXPECT_EQ(snapshot(run.path(), {}), after);
    }
}

// A journal whose first byte is zero, the header an exclusive lock leaves.
bool spentJournalBeside(const QString &live)
{
    QFile journal(live + QStringLiteral("-journal"));
    return journal.open(QIODevice::ReadOnly) && journal.read(1) == QByteArray(1, '\0');
}

void leaveSpentJournal(const QString &live)
{
    QFile journal(live + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    ASSERT_EQ(journal.write(QByteArray(512, '\0')), 512);
}

// A writer at the start whose journal the start took away: its next write
// killed half-way stayed half written in the data file, and without a kill
// its commit failed. The start took the owner's lock for nobody's when the
// file's device number in the list of the system's locks was not the one
// its own stat gave (btrfs); it takes the file's own lock now, so any lock
// on it keeps its journal, whatever path the other program reached it by.
TEST_F(CrashSafety, AJournalAnotherProgramKeepsThroughAnotherPathStaysAtTheStart)
{
    QTemporaryDir run;
    copyFolder(folder(), run.path());
    const QString live = run.path() + QStringLiteral("/data/zv_main.mdb");
    const QString otherFolder = run.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QFile::link(run.path() + QStringLiteral("/data"), otherFolder));
    const QString written = QStringLiteral("SELECT count(*) FROM ckglb WHERE ckbh LIKE 'CK8_'");
    {
        QProcess keeper;
        keeper.start(QStringLiteral(JXC_OPERATION_CHILD),
                     {run.path(), QStringLiteral("keep"), otherFolder + QStringLiteral("/zv_main.mdb"),
                      QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) SELECT 'CK8' || count(*), '别的程序' || count(*) "
                                     "FROM ckglb WHERE ckbh LIKE 'CK8_'")});
        while (keeper.state() != QProcess::NotRunning && !keeper.canReadLine())
            keeper.waitForReadyRead(testenv::kHangMs);
        ASSERT_EQ(keeper.readLine().trimmed(), "held");
        ASSERT_TRUE(spentJournalBeside(live));

        EXPECT_EQ(runChild({run.path(), QStringLiteral("recover")}).exitCode, 0);
        EXPECT_TRUE(spentJournalBeside(live));

        keeper.closeWriteChannel();
        ASSERT_TRUE(keeper.waitForFinished(testenv::kHangMs));
        EXPECT_EQ(keeper.readAll().trimmed(), "committed");
    }
    EXPECT_EQ(admintest::fileScalar(live, written).toInt(), 2);
    // Nobody holds the file now: the journal left beside it goes.
    if (!QFileInfo::exists(live + QStringLiteral("-journal")))
        leaveSpentJournal(live);
    EXPECT_EQ(runChild({run.path(), QStringLiteral("recover")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
    EXPECT_EQ(admintest::fileScalar(live, written).toInt(), 2);
}

// The start told a journal spent and removed it in two steps: a writer that
// began between them wrote its rollback into a journal that then went. It
// removes it under the file's own lock, which a writer waits for: a write
// begun while the start is about to remove the journal is refused as busy,
// and goes in once the journal has gone.
TEST_F(CrashSafety, AWriterBeginningAsTheStartRemovesASpentJournalWaitsForIt)
{
    QTemporaryDir run;
    copyFolder(folder(), run.path());
    const QString live = run.path() + QStringLiteral("/data/zv_main.mdb");
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(live).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> writer(raw, sqlite3_close_v2);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    leaveSpentJournal(live);

    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JXC_PAUSE_AT"), QStringLiteral("journal-removal"));
    start.setProcessEnvironment(env);
    start.start(QStringLiteral(JXC_OPERATION_CHILD), {run.path(), QStringLiteral("recover")});
    while (start.state() != QProcess::NotRunning && !start.canReadLine())
        start.waitForReadyRead(testenv::kHangMs);
    ASSERT_EQ(start.readLine().trimmed(), "removing");
    EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    start.write("\n");
    start.closeWriteChannel();
    ASSERT_TRUE(start.waitForFinished(testenv::kHangMs));
    EXPECT_EQ(start.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
    EXPECT_EQ(sqlite3_exec(raw,
                           "BEGIN IMMEDIATE; INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0089', '别的程序'); COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(raw);
    EXPECT_EQ(admintest::fileScalar(live, QStringLiteral("SELECT count(*) FROM ckglb WHERE ckbh='CK0089'")).toInt(), 1);
}

} // namespace
