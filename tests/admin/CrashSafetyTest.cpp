// Carry-over, its reversal, restore and backup killed at each of their steps
// in a child process: the next start leaves everything as it was before the
// operation or as it is after it, never in between, and no copy behind.
#include "AdminFixture.h"
#include "admin/Backup.h"
#include "admin/DatabaseFiles.h"
#include "admin/Intent.h"
#include "admin/Periods.h"
#include "shared/Installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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

// Everything the operations touch: the files of the data folder (a
// database's own -wal/-shm aside) with the contents of each database, and
// the backup folder, each backup file marked by whether it carries the
// stamp of the pair that was there before.
QString snapshot(const QString &programFolder, const QString &oldStamp)
{
    QString out;
    QDir data(programFolder + QStringLiteral("/data"));
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")) ||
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
    if (!p.waitForFinished(60000)) {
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
            if (step != op + QStringLiteral(".finished"))
                EXPECT_FALSE(recovered.output.isEmpty());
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

TEST_F(CrashSafety, BackupOverAnOlderPairOfTheSameName)
{
    ASSERT_TRUE(admin::backup::backupTo(folder() + pair_).ok());
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二仓')"));
    checkEveryStep(QStringLiteral("backup"), QStringLiteral("2009-03-05"), pair_);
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

TEST_F(CrashSafety, ClosedYearCopyIsNeverWrittenOver)
{
    // A copy of this year already there (a reversed carry-over) stays as it is.
    const QString existing = installation::dataFile(QStringLiteral("bak2009.mdb"));
    admin::files::copyDatabase(installation::dataFile(QStringLiteral("zv_main.mdb")), existing);
    testenv::exec(QStringLiteral("INSERT INTO ckdbb (djh, autodjh, ywrq) VALUES ('DB-2', 'DB-2', '2009-03-04')"));
    ASSERT_TRUE(admin::carryOver().ok());
    EXPECT_EQ(admintest::fileScalar(existing, QStringLiteral("SELECT count(*) FROM ckdbb")).toInt(), 1);
    const QString second = installation::dataFile(QStringLiteral("bak2009_2.mdb"));
    EXPECT_EQ(admintest::fileScalar(second, QStringLiteral("SELECT count(*) FROM ckdbb")).toInt(), 2);
    EXPECT_EQ(
        admintest::accountScalar(QStringLiteral("SELECT BakDataName FROM CountInfo WHERE \"year\"=2009")).toString(),
        QStringLiteral("bak2009_2.mdb"));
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

} // namespace
