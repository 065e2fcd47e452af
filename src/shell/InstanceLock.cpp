#include "shell/InstanceLock.h"

#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace shell
{
namespace
{
// The room the program needs on the data folder's disk to start and to save
// its first documents: the lock, the WAL files and their shared memory of
// both databases, a few pages of each.
constexpr qint64 kRoomToWork = 1 << 20;

bool hasRoom(const QString &folder)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0)
        return true;
    return qint64(s.f_bavail) * qint64(s.f_frsize) >= kRoomToWork;
}

// Whether the lock file that is there names a copy of the program that
// runs: on this machine, by a process that is there.
bool heldByARunningCopy(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::unique_ptr<QLockFile> &held()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

InstanceLock acquireInstanceLock()
{
    if (held())
        return InstanceLock::Held;
    const QString folder = installation::dataFolder();
    jxc::files::makePrivateFolder(folder);
    auto lock = std::make_unique<QLockFile>(installation::dataFile(QStringLiteral("jxc.lock")));
    // A lock left by a crashed copy is stale and taken over.
    lock->setStaleLockTime(0);
    // The lock file is its owner's alone, as every file of the data folder.
    const mode_t umask = ::umask(077);
    const bool locked = lock->tryLock(0);
    ::umask(umask);
    if (!locked) {
        // A folder that cannot be written refuses the lock as a running
        // copy would (a stale lock cannot be removed from it either).
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
            return InstanceLock::Unwritable;
        // A lock file that could not be written is no running copy's: a
        // full disk leaves it unwritten, and keeps a killed copy's stale
        // lock from being taken over.
        if (!hasRoom(folder) && (lock->error() != QLockFile::LockFailedError || !heldByARunningCopy(*lock)))
            return InstanceLock::NoRoom;
        return InstanceLock::Running;
    }
    held() = std::move(lock);
    return InstanceLock::Held;
}

void releaseInstanceLock()
{
    held().reset();
}
QString noRoomMessage()
{
    return QStringLiteral("数据文件夹“%1”所在的磁盘空间不足，本系统无法运行。请清理磁盘后重新启动本系统。")
        .arg(QDir::toNativeSeparators(installation::dataFolder()));
}

QString dataFolderRefusal()
{
    if (!hasRoom(installation::dataFolder()))
        return noRoomMessage();
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        const QString file = installation::dataFile(QString::fromLatin1(name));
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd); // nobody has it open yet: no lock of this program's goes with it
            continue;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return QStringLiteral("数据文件“%1”不能写入，本系统无法运行。请检查该文件的权限。")
                .arg(QDir::toNativeSeparators(file));
    }
    // A writer through a second name keeps its journal beside that name,
    // where no start finds it: killed half-way, it would leave a half
    // written file that opens as if whole.
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        const QString file = installation::dataFile(QString::fromLatin1(name));
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
            return QStringLiteral("数据文件“%1”另有其他链接（硬链接），本系统无法运行。请删除其他链接后重新启动本系统。")
                .arg(QDir::toNativeSeparators(file));
    }
    // Another program that keeps a file to itself would fail the login
    // for a reason of its own (wrong credentials, a file that cannot be read).
    for (const char *name : {"Account.mdb", "zv_main.mdb"}) {
        const QString file = installation::dataFile(QString::fromLatin1(name));
        if (QFileInfo::exists(file) && db::heldElsewhere(file))
            return QStringLiteral("数据文件“%1”正被其他程序使用，本系统无法运行。请关闭该程序后重新启动本系统。")
                .arg(QDir::toNativeSeparators(file));
    }
    return {};
}

QString unwritableFolderMessage()
{
    return QStringLiteral("数据文件夹“%1”不能写入，本系统无法运行。请检查该文件夹的权限。")
        .arg(QDir::toNativeSeparators(installation::dataFolder()));
}
} // namespace shell
