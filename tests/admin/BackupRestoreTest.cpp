#include "AdminFixture.h"
#include "admin/Backup.h"
#include "admin/Intent.h"
#include "admin/DatabaseFiles.h"
#include "admin/WorkProgress.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace admin;

TEST(BackupNames, StampIsBusinessDateAndClockTime)
{
    const QString stamp = backup::stamp(QDate(2024, 3, 5), QTime(9, 7, 2));
    EXPECT_EQ(stamp, QStringLiteral("20240305090702"));
    const QString data = backup::dataCopyName(QStringLiteral("/srv/sybak"), stamp);
    EXPECT_EQ(data, QStringLiteral("/srv/sybak/zv_main20240305090702.BAK"));
    EXPECT_EQ(backup::accountCopyName(data), QStringLiteral("/srv/sybak/zv_main20240305090702.BAKL"));
    EXPECT_EQ(backup::dataCopyName(QStringLiteral("/"), stamp), QStringLiteral("/zv_main20240305090702.BAK"));
}

class BackupRestore : public admintest::AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        admintest::seedBusiness();
        admintest::accountExec(QStringLiteral("INSERT INTO czyb (\"user\", password, qx) VALUES ('zhang', 'x', '1')"));
        ASSERT_TRUE(target_.isValid());
        copy_ = backup::dataCopyName(target_.path(), backup::stamp(QDate(2009, 3, 5), QTime(10, 0)));
    }
    QTemporaryDir target_;
    QString copy_;
};

TEST_F(BackupRestore, BackupWritesACheckedPairAndLeavesLiveFilesInPlace)
{
    const qint64 liveSize = QFileInfo(files::liveDataFile()).size();
    auto o = backup::backupTo(copy_);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(o.message, QStringLiteral("数据备份完毕！"));
    EXPECT_TRUE(files::isSystemDatabase(copy_, dbsetup::Kind::Data));
    EXPECT_TRUE(files::isSystemDatabase(backup::accountCopyName(copy_), dbsetup::Kind::Account));
    EXPECT_EQ(admintest::fileScalar(copy_, QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 1);
    EXPECT_EQ(
        admintest::fileScalar(backup::accountCopyName(copy_), QStringLiteral("SELECT count(*) FROM czyb")).toInt(), 2);
    // nothing else was left in the folder
    EXPECT_EQ(QDir(target_.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(QFileInfo(files::liveDataFile()).size(), liveSize);
    // a second backup of the same name replaces the pair
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    EXPECT_EQ(admintest::fileScalar(copy_, QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 0);
}

TEST_F(BackupRestore, PairRestoredIntoAFreshFolderGivesTheSameData)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    QTemporaryDir fresh;
    installation::setProgramFolder(fresh.path());
    dbsetup::ensureDatabases();
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);

    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(QStringLiteral(" ") + copy_ + QStringLiteral(" "), &plan).ok());
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(o.message, QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(dwmc) FROM wldwb WHERE dwlx=1")).toString(),
              QStringLiteral("甲厂,乙厂,丙厂,丁厂"));
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"='zhang'")).toInt(), 1);
    for (const QString &f : QDir(installation::dataFolder()).entryList(QDir::Files))
        EXPECT_FALSE(f.endsWith(QLatin1String(".restore")) || f.endsWith(QLatin1String(".undo"))) << f.toStdString();
    installation::setProgramFolder(folder());
}

// A backup made by the version before, whose layout of the partner recycling
// summary holds the kind column, is restored and upgraded when it is opened.
TEST_F(BackupRestore, ABackupOfTheVersionBeforeIsRestoredAndUpgradedWhenOpened)
{
    glmk::ReleaseConnections();
    {
        auto c = db::Connection::open(files::liveDataFile());
        c->execScript(QStringLiteral("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, ColWidth) "
                                     "VALUES ('frmbbcx_hsbb_dwhshzb', 'VSFlexGrid1', 10, '回收类型', 'djlx', 1000);"
                                     "PRAGMA user_version=1"));
    }
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    ASSERT_EQ(admintest::fileScalar(copy_, QStringLiteral("PRAGMA user_version")).toInt(), 1);
    EXPECT_TRUE(files::isSystemDatabase(copy_, dbsetup::Kind::Data));
    testenv::exec(QStringLiteral("DELETE FROM cgb"));

    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    ASSERT_TRUE(backup::restore(plan).ok());
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    glmk::OpenData(); // as the program opens it
    EXPECT_EQ(testenv::scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName='frmbbcx_hsbb_dwhshzb' AND "
                                              "ColsSign='djlx'")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName='frmbbcx_hsbb_dwhshzb'"))
                  .toInt(),
              10);
}

TEST_F(BackupRestore, RestoreChecksTheChosenFiles)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    EXPECT_EQ(backup::checkRestore(QStringLiteral("  "), nullptr).message, QStringLiteral("请选择备份文件！"));
    EXPECT_EQ(backup::checkRestore(copy_ + QStringLiteral("x"), nullptr).message, QStringLiteral("数据文件不存在！"));

    // The account copy's "L" may be in either case; without it the pair is incomplete.
    const QString lower = copy_ + QLatin1Char('l');
    ASSERT_TRUE(QFile::rename(backup::accountCopyName(copy_), lower));
    backup::RestorePlan plan;
    EXPECT_TRUE(backup::checkRestore(copy_, &plan).ok());
    EXPECT_EQ(plan.accountCopy, lower);
    QFile::remove(lower);
    EXPECT_EQ(backup::checkRestore(copy_, nullptr).message, QStringLiteral("数据文件不全！"));

    // Files that are not this system's databases, or a swapped pair.
    const QString text = target_.filePath(QStringLiteral("notes.BAK"));
    for (const QString &f : {text, text + QLatin1Char('L')}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("hello");
    }
    auto o = backup::checkRestore(text, nullptr);
    EXPECT_EQ(o.kind, Outcome::Refused);
    EXPECT_TRUE(o.message.contains(QStringLiteral("不是本系统的备份文件"))) << o.message.toStdString();
    const QString swapped = target_.filePath(QStringLiteral("swap.BAK"));
    ASSERT_TRUE(QFile::copy(files::liveAccountFile(), swapped));
    ASSERT_TRUE(QFile::copy(files::liveDataFile(), swapped + QLatin1Char('L')));
    EXPECT_EQ(backup::checkRestore(swapped, nullptr).kind, Outcome::Refused);
}

// Another connection held a write of the account file: the data file was
// restored, the account file not, and the record left behind had a later
// start finish the restore over whatever was saved meanwhile. A writer on
// either file now refuses the restore before either changes, and nothing is
// left for a start to finish.
TEST_F(BackupRestore, ARestoreUnderAWriterOfEitherFileChangesNeitherAndLeavesNothingToFinish)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    admintest::accountExec(QStringLiteral("INSERT INTO czyb (\"user\", xm) VALUES ('li', '小李')"));
    for (const bool accountHeld : {false, true}) {
        SCOPED_TRACE(accountHeld);
        auto holder = accountHeld ? glmk::OpenAccount() : db::Connection::open(files::liveDataFile());
        holder->execScript(QStringLiteral("BEGIN IMMEDIATE"));
        backup::RestorePlan plan;
        ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
        auto o = backup::restore(plan);
        holder->execScript(QStringLiteral("ROLLBACK"));
        holder.reset();
        EXPECT_EQ(o.kind, Outcome::Failed);
        // The file held is named, and what to do is said.
        const QString held = accountHeld ? files::liveAccountFile() : files::liveDataFile();
        EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据恢复失败：数据文件“%1”正被其他程序使用，数据未作改动。"
                                                        "请关闭该程序后重新进行数据恢复。详细原因已记入日志文件")
                                             .arg(QDir::toNativeSeparators(held))))
            << o.message.toStdString();
        EXPECT_FALSE(admin::intent::pending());
        EXPECT_EQ(admin::intent::recoverUnfinished(), QString());
        EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);
        EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"='li'")).toInt(), 1);
        files::finishDiscards();
        // Nor is a journal left beside the file made ready first.
        EXPECT_EQ(QDir(installation::dataFolder()).entryList({QStringLiteral("*.next*"), QStringLiteral("jxc.intent*"), QStringLiteral("jxc.discard*"),
                                                             QStringLiteral("*-journal")},
                                                            QDir::Files | QDir::Hidden),
                  QStringList());
    }
    // Another operation starts on them at once.
    EXPECT_TRUE(backup::backupTo(copy_).ok());
}

namespace
{
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The restore never writes the backup itself, and the pair's mark goes from
// the live file.
TEST_F(BackupRestore, RestoreLeavesTheBackupFilesAsTheyWereAndNoMarkInTheLiveFiles)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    const QByteArray data = bytesOf(copy_);
    const QByteArray account = bytesOf(backup::accountCopyName(copy_));
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    EXPECT_FALSE(plan.dataDigest.isEmpty());
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(bytesOf(copy_), data);
    EXPECT_EQ(bytesOf(backup::accountCopyName(copy_)), account);
    for (const QString &live : {files::liveDataFile(), files::liveAccountFile()}) {
        EXPECT_EQ(admintest::fileScalar(live, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                             "name='jxc_backup_pair'"))
                      .toInt(),
                  0)
            << live.toStdString();
        EXPECT_EQ(admintest::fileScalar(live, QStringLiteral("PRAGMA journal_mode")).toString(),
                  QStringLiteral("wal"));
    }
    EXPECT_EQ(QDir(installation::dataFolder()).entryList({QStringLiteral("*.next*")}, QDir::Files).size(), 0);
}

// A data copy whose bytes changed after its backup took their digest is
// refused before anything live changes, however sound its pages look.
TEST_F(BackupRestore, ADamagedDataCopyIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    {
        // One byte of the last page, a row's value, not the file's structure.
        QFile f(copy_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 at = f.size() - 200;
        f.seek(at);
        const char was = f.read(1).at(0);
        f.seek(at);
        f.write(QByteArray(1, char(was ^ 0x20)));
    }
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    auto o = backup::restore(plan);
    EXPECT_EQ(o.kind, Outcome::Refused);
    EXPECT_TRUE(o.message.contains(QStringLiteral("文件已损坏"))) << o.message.toStdString();
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);
    EXPECT_FALSE(intent::pending());
    files::finishDiscards();
    for (const QString &f : QDir(installation::dataFolder()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(f.contains(QLatin1String(".next")) || f.contains(QLatin1String("discard"))) << f.toStdString();
}

// A backup from before its pair carried the data copy's digest: every page
// of the copy is read instead.
TEST_F(BackupRestore, ABackupWithoutADigestIsCheckedPageByPage)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    const QString stamp = files::pairStamp(copy_);
    files::setPairStamp(backup::accountCopyName(copy_), stamp);
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    EXPECT_TRUE(plan.dataDigest.isEmpty());
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
}

// A live file another connection holds open cannot be written over
// byte by byte: it takes the new contents in one transaction, which that
// connection reads at once.
TEST_F(BackupRestore, ALiveFileHeldOpenElsewhereTakesTheNewContentsThroughSQLite)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    auto holder = db::Connection::open(files::liveDataFile(), db::OpenMode::ReadWrite);
    EXPECT_EQ(holder->scalar(QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 0);
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(holder->scalar(QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 1);
    EXPECT_EQ(holder->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(holder->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='jxc_backup_pair'")).toInt(),
              0);
}

// A backup on a stick pulled out, or a copy cut short, while the restore
// reads it: the read comes back short and the restore fails as any failed
// read does, rather than the program ending at a page that is gone.
TEST_F(BackupRestore, ABackupCutShortWhileItIsReadFailsTheRestoreWithoutEndingTheProgram)
{
    // More than one read (or mapping) of the file holds, so the cut comes
    // between two of them.
    testenv::exec(QStringLiteral("CREATE TABLE filler (b BLOB)"));
    testenv::exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(18000000))"));
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    const qint64 whole = QFileInfo(copy_).size();
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    bool reading = false;
    bool cut = false;
    WorkProgress progress(QStringLiteral("数据恢复"),
                          {[&](const QString &text) { reading = text.contains(QStringLiteral("读取备份的数据文件")); },
                           [&] {
                               // The first look at 取消 after the read began follows its first part.
                               if (reading && !cut)
                                   cut = ::truncate(QFile::encodeName(copy_).constData(), whole / 4) == 0;
                               return true;
                           },
                           {}});
    auto o = backup::restore(plan, &progress);
    ASSERT_TRUE(cut);
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据恢复失败：读写磁盘时出错"))) << o.message.toStdString();
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);
    EXPECT_FALSE(intent::pending());
}

// Another connection in the middle of a write to a live file: the restore
// fails with the usual words after one short wait, not after the seconds an
// ordinary statement waits for a lock.
TEST_F(BackupRestore, ARestoreUnderAnotherWritersLockFailsAfterOneShortWait)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    auto holder = db::Connection::open(files::liveDataFile(), db::OpenMode::ReadWrite);
    holder->execScript(QStringLiteral("BEGIN IMMEDIATE"));
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    const int waitsBefore = files::replacementBusyWaits();
    const int writtenBefore = files::writtenOver();
    auto o = backup::restore(plan);
    const int waits = files::replacementBusyWaits() - waitsBefore;
    holder->execScript(QStringLiteral("ROLLBACK"));
    holder.reset();
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据恢复失败：数据文件“%1”正被其他程序使用")
                                         .arg(QDir::toNativeSeparators(files::liveDataFile()))))
        << o.message.toStdString();
    // One wait of a few tenths of a second (twenty hundredths), no second
    // one through SQLite's online backup.
    EXPECT_GT(waits, 0);
    EXPECT_LE(waits, 20);
    EXPECT_EQ(files::writtenOver(), writtenBefore);
    EXPECT_FALSE(admin::intent::pending());
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);
}

// The restore's own copy of the data copy is what the live file takes its
// contents from: a backup file cut short (or written into by someone else)
// after the restore read and checked it must not leave the live file half
// written.
TEST_F(BackupRestore, ADataCopyCutShortAfterItWasCheckedDoesNotHalfWriteTheLiveFile)
{
    testenv::exec(QStringLiteral("CREATE TABLE filler (b BLOB)"));
    testenv::exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(8000000))"));
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    const qint64 whole = QFileInfo(copy_).size();
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    ASSERT_FALSE(plan.dataDigest.isEmpty());
    bool cut = false;
    WorkProgress progress(QStringLiteral("数据恢复"),
                          {[&](const QString &text) {
                               // The data copy is read and checked; the account copy is next.
                               if (!cut && text.contains(QStringLiteral("读取备份的账套文件")))
                                   cut = ::truncate(QFile::encodeName(copy_).constData(), whole / 4) == 0;
                           },
                           [] { return true; },
                           {}});
    auto o = backup::restore(plan, &progress);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(o.ok()) << o.message.toStdString();
    glmk::ReleaseConnections();
    EXPECT_EQ(admintest::fileScalar(files::liveDataFile(), QStringLiteral("PRAGMA quick_check")).toString(),
              QStringLiteral("ok"));
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    EXPECT_FALSE(intent::pending());
}

namespace
{
// No file of this process may grow past `limit` bytes while this lives, as
// on a disk with only that much room left for it.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &was);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = was;
        now.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, previous);
    }
    rlimit was{};
    void (*previous)(int) = nullptr;
};
} // namespace

// A live file written over by a larger copy needs room to grow: without it
// the replacement fails before a byte of the live file changes.
TEST_F(BackupRestore, ALiveFileWithNoRoomToGrowIsLeftWholeByItsReplacement)
{
    testenv::exec(QStringLiteral("CREATE TABLE filler (b BLOB)"));
    testenv::exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(4000000))"));
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DROP TABLE filler"));
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    testenv::exec(QStringLiteral("VACUUM"));
    testenv::scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    glmk::ReleaseConnections();
    const QString live = files::liveDataFile();
    const qint64 liveSize = QFileInfo(live).size();
    ASSERT_LT(liveSize + (1 << 20), QFileInfo(copy_).size());
    bool failed = false;
    {
        const FileSizeLimit room(rlim_t(liveSize + (256 << 10)));
        try {
            files::replaceContents(live, copy_);
        } catch (const db::Error &) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_LE(QFileInfo(live).size(), liveSize);
    EXPECT_EQ(admintest::fileScalar(live, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='filler'")).toInt(), 0);
}

namespace
{
ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

// While nobody has a live file open, the restore's own checked copy takes
// its name: one write of the backup's bytes, and nothing of the old file
// (its WAL, its journal) is left beside the new one.
TEST_F(BackupRestore, TheCheckedCopyTakesTheLiveFilesNameWhileNobodyHasItOpen)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    glmk::ReleaseConnections();
    const QString live = files::liveDataFile();
    const ino_t before = inodeOf(live);
    const QStringList folderBefore = QDir(installation::dataFolder()).entryList(QDir::Files | QDir::Hidden);
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    const int direct = files::writtenOver();
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(files::writtenOver() - direct, 2);
    EXPECT_NE(inodeOf(live), before);
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
    glmk::ReleaseConnections();
    EXPECT_EQ(QDir(installation::dataFolder()).entryList(QDir::Files | QDir::Hidden), folderBefore);
    EXPECT_EQ(admintest::fileScalar(live, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    // The backup itself is still where it was.
    EXPECT_TRUE(files::isSystemDatabase(copy_, dbsetup::Kind::Data));
}

// A copy that is not a file of the program's own beside the live one (a
// backup elsewhere, or a second name of one, as an older build's record may
// name) never takes the live file's name: its bytes are written over, and
// the copy stays as it was.
TEST_F(BackupRestore, ACopyElsewhereOrWithASecondNameIsWrittenOverNotRenamed)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    const QString linked = installation::dataFile(QStringLiteral("linked.mdb"));
    ASSERT_EQ(::link(QFile::encodeName(copy_).constData(), QFile::encodeName(linked).constData()), 0);
    const QString live = files::liveDataFile();
    const ino_t liveInode = inodeOf(live);
    for (const QString &source : {copy_, linked}) {
        SCOPED_TRACE(source.toStdString());
        testenv::exec(QStringLiteral("DELETE FROM cgb"));
        glmk::ReleaseConnections();
        const QByteArray bytes = bytesOf(source);
        const int direct = files::writtenOver();
        files::replaceContents(live, source);
        EXPECT_EQ(files::writtenOver() - direct, 1);
        EXPECT_EQ(inodeOf(live), liveInode);
        EXPECT_EQ(bytesOf(source), bytes);
        EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    }
    QFile::remove(linked);
}

// A live file with a second name keeps it and what it holds: the restore
// wrote the file both names share, and another program writing through the
// other name keeps its journal beside that name. It is refused, as a save is.
TEST_F(BackupRestore, ALiveFileWithASecondNameIsNotRestoredUnderEitherName)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    glmk::ReleaseConnections();
    const QString live = files::liveDataFile();
    const QString second = target_.filePath(QStringLiteral("second.mdb"));
    ASSERT_EQ(::link(QFile::encodeName(live).constData(), QFile::encodeName(second).constData()), 0);
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    auto o = backup::restore(plan);
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据恢复失败：数据文件“%1”另有其他链接（硬链接），数据未作改动。")
                                         .arg(QDir::toNativeSeparators(live))))
        << o.message.toStdString();
    glmk::ReleaseConnections();
    EXPECT_EQ(inodeOf(live), inodeOf(second));
    EXPECT_EQ(admintest::fileScalar(second, QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 0);
    EXPECT_FALSE(intent::pending());
    ASSERT_TRUE(QFile::remove(second));
}

// A live file that is a link to the real one elsewhere keeps the link: the
// restored contents go into the file it names, not onto the link's name.
TEST_F(BackupRestore, ALiveFileThatIsALinkStaysOneAndItsTargetTakesTheRestore)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    glmk::ReleaseConnections();
    const QString live = files::liveDataFile();
    QTemporaryDir elsewhere;
    const QString real = elsewhere.path() + QStringLiteral("/zv_main.mdb");
    ASSERT_TRUE(QFile::rename(live, real));
    ASSERT_TRUE(QFile::link(real, live));
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    glmk::ReleaseConnections();
    EXPECT_TRUE(QFileInfo(live).isSymLink());
    EXPECT_EQ(admintest::fileScalar(real, QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 1);
    EXPECT_EQ(admintest::fileScalar(real, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
}

// A live file of another owner or group (shared with other users, or a
// restore run as another user) keeps them: the restore's copy, which is
// its maker's, does not take its name.
TEST_F(BackupRestore, ALiveFileOfAnotherOwnerKeepsItsOwnerAndGroupThroughARestore)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    glmk::ReleaseConnections();
    const QString live = files::liveDataFile();
    ASSERT_EQ(::chown(QFile::encodeName(live).constData(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(live).constData(), 0660), 0);
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    auto o = backup::restore(plan);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(live).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
}

// A live file with another file mounted on its name (a single file bound
// into the data folder) cannot be renamed over: the restore puts the new
// contents into the mounted file, as into one held open, and goes through.
TEST_F(BackupRestore, ALiveFileMountedOnItsNameTakesTheRestoreThroughSQLite)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    glmk::ReleaseConnections();
    const QString live = files::liveDataFile();
    QTemporaryDir elsewhere(installation::dataFolder() + QStringLiteral("/../mountedXXXXXX"));
    const QString real = elsewhere.path() + QStringLiteral("/zv_main.mdb");
    ASSERT_TRUE(QFile::copy(live, real));
    const QByteArray mount = "mount --bind '" + QFile::encodeName(real) + "' '" + QFile::encodeName(live) + "' 2>/dev/null";
    if (::geteuid() != 0 || std::system(mount.constData()) != 0)
        GTEST_SKIP() << "mounting a file needs root";
    struct Unmount {
        QByteArray path;
        ~Unmount()
        {
            glmk::ReleaseConnections();
            EXPECT_EQ(std::system(("umount '" + path + "'").constData()), 0);
        }
    };
    {
        const Unmount unmount{QFile::encodeName(live)};
        backup::RestorePlan plan;
        ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
        const auto o = backup::restore(plan);
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
    }
    EXPECT_FALSE(intent::pending());
    EXPECT_EQ(admintest::fileScalar(real, QStringLiteral("SELECT count(*) FROM cgb")).toInt(), 1);
    EXPECT_EQ(admintest::fileScalar(real, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral(".next")));
}

// A backup into a folder, or a restore into a data folder, that cannot be
// written said "文件或文件夹不允许写入", naming neither; the folder is named,
// and for the backup, whose folder the user chose, what to do.
TEST_F(BackupRestore, AFolderThatCannotBeWrittenIsNamedByTheBackupAndTheRestore)
{
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    glmk::ReleaseConnections();
    QTemporaryDir elsewhere;
    const QString backups = elsewhere.filePath(QStringLiteral("sybak"));
    ASSERT_TRUE(QDir().mkpath(backups));
    struct ReadOnly {
        QByteArray path;
        bool made = false;
        explicit ReadOnly(const QString &folder) : path(QFile::encodeName(folder))
        {
            made = ::geteuid() == 0 && std::system(("mount --bind '" + path + "' '" + path + "' 2>/dev/null").constData()) == 0;
            if (made && std::system(("mount -o remount,bind,ro '" + path + "' 2>/dev/null").constData()) != 0) {
                made = std::system(("umount '" + path + "'").constData()) != 0;
            }
        }
        ~ReadOnly()
        {
            glmk::ReleaseConnections();
            if (made) {
                EXPECT_EQ(std::system(("umount '" + path + "'").constData()), 0);
            }
        }
    };
    {
        const ReadOnly readOnly(backups);
        if (!readOnly.made)
            GTEST_SKIP() << "mounting a folder read-only needs root";
        const auto o = backup::backupTo(backup::dataCopyName(backups, QStringLiteral("20090305120000")));
        EXPECT_EQ(o.kind, Outcome::Failed);
        EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据备份失败：文件夹“%1”不允许写入。请选择其他文件夹后重新备份。"
                                                        "详细原因已记入日志文件")
                                             .arg(QDir::toNativeSeparators(backups))))
            << o.message.toStdString();
    }
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    {
        const ReadOnly readOnly(installation::dataFolder());
        const auto o = backup::restore(plan);
        EXPECT_EQ(o.kind, Outcome::Failed);
        EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据恢复失败：文件夹“%1”不允许写入，数据未作改动。")
                                             .arg(QDir::toNativeSeparators(
                                                 QFileInfo(installation::dataFolder()).absoluteFilePath()))))
            << o.message.toStdString();
    }
    EXPECT_FALSE(intent::pending());
}

namespace
{
// Leaves `room` bytes free on the file system of `folder` (a small one of
// its own), with a file that takes the rest.
void leaveRoom(const QString &folder, qint64 room)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
    ::unlink(path.constData());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(64 << 10, 'x');
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block.constData(), size_t(block.size()))) > 0;)
        size += n;
    EXPECT_EQ(::ftruncate(fd, std::max<off_t>(0, size - off_t(room))), 0);
    ::close(fd);
}
} // namespace

// Written over in place (each live file of another owner), with the room
// on the disk running out somewhere along the way: at about 3 MB the data
// file was restored and the account file not, the message "读写磁盘时出错".
// At every room, the restore either goes through for both files or says
// the disk is full with both as they were, and leaves nothing to finish.
TEST_F(BackupRestore, AnInPlaceRestoreOnAFillingDiskRestoresBothFilesOrNeither)
{
    testenv::exec(QStringLiteral("CREATE TABLE filler (b BLOB)"));
    testenv::exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(3000000))"));
    admintest::accountExec(QStringLiteral("CREATE TABLE filler (b BLOB)"));
    admintest::accountExec(QStringLiteral("INSERT INTO filler VALUES (randomblob(1000000))"));
    ASSERT_TRUE(backup::backupTo(copy_).ok());
    testenv::exec(QStringLiteral("DROP TABLE filler"));
    testenv::exec(QStringLiteral("DELETE FROM cgb"));
    admintest::accountExec(QStringLiteral("DROP TABLE filler"));
    admintest::accountExec(QStringLiteral("INSERT INTO czyb (\"user\", xm) VALUES ('li', '小李')"));
    for (auto conn : {glmk::OpenData(), glmk::OpenAccount()})
        conn->execScript(QStringLiteral("VACUUM; PRAGMA wal_checkpoint(TRUNCATE)"));
    glmk::ReleaseConnections();
    const QByteArray data = bytesOf(files::liveDataFile());
    const QByteArray account = bytesOf(files::liveAccountFile());

    QTemporaryDir program;
    const QString disk = program.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(disk));
    if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=24m") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        QByteArray path;
        ~Unmount()
        {
            glmk::ReleaseConnections();
            files::finishDiscards();
            ::umount2(path.constData(), MNT_DETACH);
        }
    } unmount{QFile::encodeName(disk)};
    installation::setProgramFolder(program.path());
    const QString liveData = files::liveDataFile(), liveAccount = files::liveAccountFile();
    for (const auto &[live, bytes] : {std::pair{liveData, data}, std::pair{liveAccount, account}}) {
        QFile f(live);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        ASSERT_EQ(::chown(QFile::encodeName(live).constData(), 4321, 4322), 0);
    }
    const qint64 copies = QFileInfo(copy_).size() + QFileInfo(backup::accountCopyName(copy_)).size();
    const qint64 growth = copies - data.size() - account.size();
    ASSERT_GT(growth, 3 << 20);
    backup::RestorePlan plan;
    ASSERT_TRUE(backup::checkRestore(copy_, &plan).ok());
    bool sawRestored = false, sawRefused = false;
    for (qint64 room = copies - (256 << 10); room <= copies + growth + (512 << 10); room += 96 << 10) {
        SCOPED_TRACE(room);
        for (const auto &[live, bytes] : {std::pair{liveData, data}, std::pair{liveAccount, account}}) {
            for (const char *beside : {"-wal", "-shm", "-journal"})
                QFile::remove(live + QLatin1String(beside));
            QFile f(live); // the same file, its owner kept
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
        }
        leaveRoom(disk, room);
        const auto o = backup::restore(plan);
        glmk::ReleaseConnections();
        files::finishDiscards();
        QFile::remove(disk + QStringLiteral("/filler"));
        EXPECT_FALSE(intent::pending());
        const int dataRestored = admintest::fileScalar(liveData, QStringLiteral("SELECT count(*) FROM cgb")).toInt();
        const int accountRestored =
            1 - admintest::fileScalar(liveAccount, QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"='li'")).toInt();
        if (o.ok()) {
            sawRestored = true;
            EXPECT_EQ(dataRestored + accountRestored, 2);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(liveData).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, 4321u);
        } else {
            sawRefused = true;
            EXPECT_TRUE(o.message.startsWith(QStringLiteral("数据恢复失败：磁盘空间不足，数据未作改动。")))
                << o.message.toStdString();
            EXPECT_EQ(dataRestored + accountRestored, 0);
        }
        EXPECT_EQ(admintest::fileScalar(liveData, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    EXPECT_TRUE(sawRestored);
    EXPECT_TRUE(sawRefused);
    installation::setProgramFolder(folder());
}
