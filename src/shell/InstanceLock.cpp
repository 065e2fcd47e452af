#include "shell/InstanceLock.h"

#include "platform/core/PrivateFiles.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <memory>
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
    if (!lock->tryLock(0)) {
        // A folder that cannot be written refuses the lock as a running
        // copy would (a stale lock cannot be removed from it either).
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
            return InstanceLock::Unwritable;
        // A lock file that could not be written is no running copy's: a
        // full disk leaves it unwritten.
        if (lock->error() != QLockFile::LockFailedError && !hasRoom(folder))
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
    return {};
}

QString unwritableFolderMessage()
{
    return QStringLiteral("数据文件夹“%1”不能写入，本系统无法运行。请检查该文件夹的权限。")
        .arg(QDir::toNativeSeparators(installation::dataFolder()));
}
} // namespace shell
