/*
 * Performs real operations (a backup, a carry-over, an operation record, an instance lock) and
 * then reads the permission bits of what they leave on disk through modeOf. The fixture fixes the
 * umask at 022 around each test, so an owner-only mode has to come from the program and not from
 * the shell that started the tests.
 */
#include "AdminFixture.h"
#include "admin/Backup.h"
#include "admin/DatabaseFiles.h"
#include "admin/Intent.h"
#include "admin/Periods.h"
#include "shared/Installation.h"
#include "shell/InstanceLock.h"

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace admin;

namespace
{

int modeOf(const QString &path)
{
    struct stat st {
    };
    // No real mode equals -1, so a missing file fails the comparison.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // st_mode also carries the file type: a regular file's 0100600 becomes 0600 here.
    return int(st.st_mode & 07777);
}

// Under the usual umask every file would be readable by all users; the
// program's own files must not be.
class FileModes : public admintest::AdminFixture
{
protected:
    void SetUp() override
    {
        // Set before the base set-up, so that whatever it creates falls under 022 too: a plain
        // 0666 create would then give 0644 and fail the 0600 checks.
        previous_ = ::umask(022);
        AdminFixture::SetUp();
        admintest::seedBusiness();
    }
    void TearDown() override
    {
        AdminFixture::TearDown();
        ::umask(previous_);
    }
    mode_t previous_ = 0;
};

TEST_F(FileModes, DataFolderBackupsAndClosedYearsAreTheOwnersOnly)
{
    EXPECT_EQ(modeOf(installation::dataFolder()), 0700);
    for (const char *name : {"Account.mdb", "zv_main.mdb", "HeSui_js0.mdb", "HeSui_js1.mdb"})
        EXPECT_EQ(modeOf(installation::dataFile(QString::fromLatin1(name))), 0600) << name;

    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // Neither level exists in the new temporary folder, so the backup has to create both, and each
    // is checked below.
    const QString folder = target.filePath(QStringLiteral("sybak/2009"));
    const QString copy = backup::dataCopyName(folder, backup::stamp(QDate(2009, 3, 5), QTime(10, 0)));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    EXPECT_EQ(modeOf(target.filePath(QStringLiteral("sybak"))), 0700);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(copy), 0600);
    EXPECT_EQ(modeOf(backup::accountCopyName(copy)), 0600);

    ASSERT_TRUE(carryOver().ok());
    EXPECT_EQ(modeOf(installation::dataFile(closedCopyName(2009))), 0600);
    EXPECT_EQ(modeOf(files::liveDataFile()), 0600);
    EXPECT_EQ(modeOf(files::liveAccountFile()), 0600);
}

// The record of an operation and the lock of the running copy were the
// two files of the data folder every user could read.
TEST_F(FileModes, TheOperationsRecordAndTheRunningCopysLockAreTheOwnersOnly)
{
    {
        // The record is looked at while op is alive; the block ends op before the lock is tested.
        const intent::Operation op({intent::Op::Backup, {}, {}, {}});
        EXPECT_EQ(modeOf(installation::dataFile(QStringLiteral("jxc.intent"))), 0600);
    }
    shell::releaseInstanceLock();
    ASSERT_EQ(shell::acquireInstanceLock(), shell::InstanceLock::Held);
    EXPECT_EQ(modeOf(installation::dataFile(QStringLiteral("jxc.lock"))), 0600);
    shell::releaseInstanceLock();
}

TEST_F(FileModes, AFolderThatExistsKeepsItsMode)
{
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // QTemporaryDir makes its folder 0700, so it is widened first: a backup that reset the mode
    // would show.
    ASSERT_EQ(::chmod(QFile::encodeName(target.path()).constData(), 0755), 0);
    const QString copy = backup::dataCopyName(target.path(), backup::stamp(QDate(2009, 3, 5), QTime(10, 0)));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    EXPECT_EQ(modeOf(target.path()), 0755);
    EXPECT_EQ(modeOf(copy), 0600);
}

} // namespace
