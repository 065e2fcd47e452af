#include "shell/InstanceLock.h"

#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "shared/Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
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

// The lock file's path and the descriptor whose lock (flock) this process
// holds while it runs; the kernel lets the lock go when the process ends,
// however it ends.
struct HeldLock {
    QByteArray path;
    int fd = -1;
    HeldLock() = default;
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    void release();
    // An ordinary end leaves no lock file behind.
    ~HeldLock() { release(); }
};

HeldLock &held()
{
    static HeldLock lock;
    return lock;
}

// Whether `fd` is still the entry `path` names: a copy that ended removed
// the file it held, and one that opened it before then holds nothing.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The file name of the program process `pid` runs (empty when that cannot
// be read), as QLockFile tells it.
QByteArray programOf(pid_t pid)
{
    char target[PATH_MAX];
    const ssize_t n =
        ::readlink(QByteArray("/proc/" + QByteArray::number(qint64(pid)) + "/exe").constData(), target, sizeof target);
    if (n <= 0 || size_t(n) >= sizeof target)
        return {};
    QByteArray path(target, int(n));
    if (path.endsWith(" (deleted)")) // replaced by a newer build while it runs
        path.chop(10);
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file name of the program this process runs.
QByteArray thisProgram()
{
    const QByteArray program = programOf(::getpid());
    return program.isEmpty() ? QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                             : program;
}

// What the lock file of a copy says of it, as QLockFile writes it (a copy
// of an earlier build reads it so): its process, its program, its machine,
// the machine's and the boot's ids.
QByteArray ownerText()
{
    return QByteArray::number(qint64(::getpid())) + '\n' + thisProgram() + '\n' + QSysInfo::machineHostName().toUtf8() +
           '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// Whether process `pid` has ended and waits for its parent to reap it (a
// killed copy for a moment after its kill): its number stands, but it runs
// nothing and holds no file.
bool hasEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(qint64(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const QByteArray text = stat.read(4096);
    const qsizetype name = text.lastIndexOf(')');
    return name >= 0 && text.size() > name + 2 && (text[name + 2] == 'Z' || text[name + 2] == 'X');
}

// Whether the lock file nobody holds names a copy that runs: one whose
// process runs this program on this machine since its start, or one of
// another machine (a shared folder, whose locks that machine keeps). An
// empty or garbled file (a kill or a power cut before its bytes were
// written), a process that is gone (ended, if not yet reaped), runs another
// program (whichever the file names) or ran before the last boot names none.
bool namesARunningCopy(int fd)
{
    char text[4096];
    const ssize_t n = ::pread(fd, text, sizeof text, 0);
    if (n <= 0)
        return false;
    const QList<QByteArray> lines = QByteArray(text, int(n)).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || lines.size() < 4)
        return false;
    const QString host = QString::fromUtf8(lines.value(2));
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    const QByteArray boot = lines.value(4);
    if (!boot.isEmpty() && !QSysInfo::bootUniqueId().isEmpty() && boot != QSysInfo::bootUniqueId())
        return false;
    if (pid_t(pid) == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno != EPERM) || hasEnded(pid_t(pid)))
        return false;
    // A number a process of another program took since (the copy was
    // killed), or a process of another program the file names, is no copy;
    // one whose program cannot be told is one when the file names this one.
    const QByteArray program = lines.value(1);
    const QByteArray running = programOf(pid_t(pid));
    if (running.isEmpty())
        return program.isEmpty() || program == thisProgram();
    return running == thisProgram() && (program.isEmpty() || program == running);
}

void HeldLock::release()
{
    if (fd < 0)
        return;
    // Removed while still held: a copy that opened it meanwhile finds it
    // no longer named and opens the next.
    if (stillNamed(fd, path))
        ::unlink(path.constData());
    ::close(fd);
    fd = -1;
}

bool writeOwner(int fd)
{
    const QByteArray text = ownerText();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size())
        return false;
    ::fdatasync(fd);
    return true;
}
} // namespace

InstanceLock acquireInstanceLock()
{
    if (held().fd >= 0)
        return InstanceLock::Held;
    const QString folder = installation::dataFolder();
    jxc::files::makePrivateFolder(folder);
    // A folder that cannot be written refuses the lock as a running copy
    // would: nothing could be saved there.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return InstanceLock::Unwritable;
    // The lock is the kernel's lock on the file, which two copies cannot
    // both take, and which goes with the process that took it: the file's
    // being there, or its text, proves nothing of a running copy.
    const QByteArray path = QFile::encodeName(installation::dataFile(QStringLiteral("jxc.lock")));
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The lock file is its owner's alone, as every file of the data folder.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno == ENOSPC || errno == EDQUOT ? InstanceLock::NoRoom : InstanceLock::Unwritable;
        // A file system without such locks leaves the file's text to tell.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            return InstanceLock::Running;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        if (namesARunningCopy(fd)) {
            ::close(fd);
            return InstanceLock::Running;
        }
        // A lock file that cannot be written for want of room: nothing could
        // be saved either.
        if (!writeOwner(fd)) {
            const bool room = hasRoom(folder);
            ::unlink(path.constData());
            ::close(fd);
            return room ? InstanceLock::Unwritable : InstanceLock::NoRoom;
        }
        held().path = path;
        held().fd = fd;
        return InstanceLock::Held;
    }
    return InstanceLock::Running;
}

void releaseInstanceLock()
{
    held().release();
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
