#include "platform/core/LockFile.h"

#include "platform/core/Clock.h"
#include "platform/core/EndSignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace jxc::lockfile
{
namespace
{
// Never through a link, and a FIFO put there meanwhile opens without
// waiting for a writer.
constexpr int kLockOpen = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

testing::FileSystem &standIn()
{
    static testing::FileSystem fs;
    return fs;
}

// Before each call of a takeover that makes, moves or removes a name.
void counted()
{
    if (standIn().counted)
        standIn().counted();
}

// The computer as this start's lock file names it: its host name, its
// machine's and its boot's ids.
QString thisHost()
{
    return standIn().computer.isEmpty() ? QSysInfo::machineHostName() : standIn().computer;
}

QByteArray thisMachine()
{
    return standIn().computer.isEmpty() ? QSysInfo::machineUniqueId() : QByteArray();
}

QByteArray thisBoot()
{
    return standIn().computer.isEmpty() ? QSysInfo::bootUniqueId() : QByteArray();
}

long fileSystemType(int folder)
{
    if (standIn().type)
        return standIn().type(folder);
    struct statfs s {};
    return ::fstatfs(folder, &s) == 0 ? long(s.f_type) : 0;
}

int kernelLock(int fd)
{
    return standIn().lock ? standIn().lock(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB);
}

// The count of the file's names, as its file system tells it.
long linkCount(int fd, const struct stat &opened)
{
    return standIn().links ? standIn().links(fd) : long(opened.st_nlink);
}

// Whether the folder is on a file system that other computers reach too
// (statfs's f_type: network file systems, FUSE ones such as sshfs, cluster
// ones): a copy on another computer may hold a lock there that the kernel
// here does not show.
bool isShared(long type)
{
    switch (static_cast<unsigned long>(type) & 0xffffffffUL) {
    case 0x6969:     // NFS
    case 0x517b:     // SMB
    case 0xff534d42: // CIFS
    case 0xfe534d42: // SMB2
    case 0x65735546: // FUSE (sshfs and the like)
    case 0x73757245: // Coda
    case 0x5346414f: // AFS
    case 0x6b414653: // kAFS
    case 0x564c:     // NCP
    case 0x01021997: // 9P
    case 0x00c36400: // Ceph
    case 0x01161970: // GFS2
    case 0x7461636f: // OCFS2
    case 0x0bd00bd0: // Lustre
    case 0x47504653: // GPFS
        return true;
    default:
        return false;
    }
}

// The lock file's folder and the descriptor whose lock (flock) this process
// holds while it runs; the kernel lets the lock go when the process ends,
// however it ends.
struct HeldLock {
    int folder = -1;
    int fd = -1;
    HeldLock() = default;
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    void release();
    // An ordinary end leaves no lock file behind.
    ~HeldLock() { release(); }
};

HeldLock &heldLock()
{
    static HeldLock lock;
    return lock;
}

Refusal &refused()
{
    static Refusal r;
    return r;
}

bool sameEntry(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a file system cannot give a file a second name or move one to a
// name without taking that name from another file.
bool cannotPlace(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL || error == EMLINK ||
           error == EXDEV;
}

// Whether `fd` is still the entry the lock's name names: a copy that ended
// removed the file it held, and one that opened it before then holds nothing.
bool stillNamed(int folder, int fd)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameEntry(opened, named);
}

enum class Cleared {
    Gone,      // taken away (or gone meanwhile)
    Stays,     // it must stay
    NeedsGuard // only a start that holds the guard of takeovers may take it
};

// Takes away what holds the lock's name but is no file, where that loses
// nothing: a symbolic link (itself, never what it points to) or an empty
// folder. It stays when it must (a folder with something in it, a FIFO,
// a device, a socket, a link that cannot be removed).
Cleared clearAway(int folder, const struct stat &seen, bool guarded)
{
    if (S_ISDIR(seen.st_mode)) {
        // rmdir takes only an empty folder, and never a file a copy made
        // there meanwhile.
        return ::unlinkat(folder, kLockName, AT_REMOVEDIR) == 0 || errno == ENOENT || errno == ENOTDIR
                   ? Cleared::Gone
                   : Cleared::Stays;
    }
    if (!S_ISLNK(seen.st_mode))
        return Cleared::Stays;
    // Another start may have removed the same link and made its lock file
    // in its place since it was seen: a link is taken away only by the one
    // start that holds the guard of takeovers, and only while it stands.
    if (!guarded)
        return Cleared::NeedsGuard;
    struct stat now {};
    if (::fstatat(folder, kLockName, &now, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(now.st_mode) ||
        !sameEntry(now, seen))
        return Cleared::Gone;
    counted();
    return ::unlinkat(folder, kLockName, 0) == 0 || errno == ENOENT ? Cleared::Gone : Cleared::Stays;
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
    return QByteArray::number(qint64(::getpid())) + '\n' + thisProgram() + '\n' + thisHost().toUtf8() + '\n' +
           thisMachine() + '\n' + thisBoot() + '\n';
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

// The text of the lock file `fd`, found under `name` in its folder (empty
// when unreadable), as far as a lock file's goes. Its size is asked of the
// file system first: a FUSE one (sshfs) keeps the size it last saw of a
// name for a while, and would read the file another computer put under the
// name since as the empty one it saw there before.
QByteArray textOf(int fd, const char *name)
{
    char text[4096];
    struct statx fresh {};
    ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &fresh);
    ssize_t n = ::pread(fd, text, sizeof text, 0);
    if (n >= 0 && standIn().viewed)
        n = ssize_t(std::min<qint64>(n, standIn().viewed(QByteArray(name), n)));
    return n <= 0 ? QByteArray() : QByteArray(text, int(n));
}

enum class Named {
    Nobody,       // no copy that runs
    CopyHere,     // a copy running on this computer
    CopyElsewhere // a copy of another computer that may run
};

// Whom the lock file nobody holds here names. A copy on this computer is
// one whose process runs this program since its start; an empty or garbled
// file (a kill or a power cut before its bytes were written), a process
// that is gone (ended, if not yet reaped), runs another program (whichever
// the file names) or ran before the last boot names none. A file naming
// another computer (its name, unless the machine's id is this one's: the
// computer was renamed) names a copy there only where that computer's lock
// could be out of sight (`othersUnseen`): on a local file system every lock
// on the file is this kernel's, so a folder copied from another computer
// or a renamed one holds no copy of it.
Named whoIsNamed(const QByteArray &text, bool othersUnseen, QString *computer)
{
    if (text.isEmpty())
        return Named::Nobody;
    const QList<QByteArray> lines = text.split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || lines.size() < 4)
        return Named::Nobody;
    const QString host = QString::fromUtf8(lines.value(2));
    const QByteArray machine = lines.value(3);
    const bool thisComputer =
        host.isEmpty() || host == thisHost() || (!machine.isEmpty() && machine == thisMachine());
    if (!thisComputer) {
        if (!othersUnseen)
            return Named::Nobody;
        *computer = host;
        return Named::CopyElsewhere;
    }
    const QByteArray boot = lines.value(4);
    if (!boot.isEmpty() && !thisBoot().isEmpty() && boot != thisBoot())
        return Named::Nobody;
    if (pid_t(pid) == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno != EPERM) || hasEnded(pid_t(pid)))
        return Named::Nobody;
    // A number a process of another program took since (the copy was
    // killed), or a process of another program the file names, is no copy;
    // one whose program cannot be told is one when the file names this one.
    const QByteArray program = lines.value(1);
    const QByteArray running = programOf(pid_t(pid));
    if (running.isEmpty())
        return program.isEmpty() || program == thisProgram() ? Named::CopyHere : Named::Nobody;
    return running == thisProgram() && (program.isEmpty() || program == running) ? Named::CopyHere : Named::Nobody;
}

void HeldLock::release()
{
    if (fd < 0)
        return;
    // Removed while still held: a copy that opened it meanwhile finds it
    // no longer named and opens the next.
    if (stillNamed(folder, fd))
        ::unlinkat(folder, kLockName, 0);
    ::close(fd);
    ::close(folder);
    fd = folder = -1;
}

bool writeOwner(int fd)
{
    const QByteArray text = ownerText();
    if (::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size())
        return false;
    ::fdatasync(fd);
    return true;
}

// The names of the files a start makes its lock file in before it takes the
// lock's name: a file nobody else has open, however its name is found.
constexpr char kMakingPrefix[] = "jxc.lock.";

// A name beginning with `prefix` that no other start, nor this one before,
// makes.
QByteArray uniqueName(const char *prefix)
{
    static std::atomic<unsigned> made{0};
    return prefix + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++made) + '-' +
           QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

QByteArray makingName()
{
    return uniqueName(kMakingPrefix);
}


// A computer's view of a folder other computers change may be old: a FUSE
// file system (sshfs) keeps what it last saw of a name (its size, and so
// how much of the file a read gives) for some 20 s, a network one keeps a
// name's entry and attributes a while. Read under a name it had seen
// empty, another computer's new lock reads empty, and a lock another
// computer placed would be judged a killed copy's and taken from it while
// that copy runs. So no file is judged a killed copy's by a view that may
// be old (where the folder is shared and the guard of takeovers held):
// - the file the name names now is read through a second name of its own,
//   made by a hard link (which the file server makes of the file it has
//   under the name at that moment) under a name no start used before: no
//   view of that name can be older than its making, so what the read gives
//   is the file as it stands;
// - the text so read is judged again, and only a file that, read so, names
//   no copy that may run is taken over;
// - a lock file's writer writes its text before the file gets the lock's
//   name, so a placed lock is never empty nor half written. Only a writer
//   that could not do that (a file system without second names and without
//   a rename that keeps another file's name, where the file is made under
//   the lock's name, or an earlier build) leaves an empty or partial text
//   under the name while it writes: such a text is taken for a killed
//   copy's only once it stayed the same, read so again and again, and the
//   file under the name kept its identity (inode, size, time of writing),
//   over a period longer than such a writer takes (`kSettleMs`);
// - once the name was taken away (renamed aside), what was moved is read
//   so again: a file that is not the one judged goes back under the name.
// On a file system without second names the name's own view is all there
// is, forced afresh (statx) as far as it goes.
constexpr qint64 kSettleMs = 3000;
constexpr int kSettlePollUs = 100000;

// The text of the file under `name` of the folder `from`, read through a
// name of its own in `dir` no view can be old of (see above); nullopt when
// the name holds no file that can be read so.
std::optional<QByteArray> freshText(int from, const char *name, int dir)
{
    const QByteArray fresh = makingName();
    counted();
    if (::linkat(from, name, dir, fresh.constData(), 0) != 0) {
        if (!cannotPlace(errno))
            return std::nullopt;
        const int fd = ::openat(from, name, kLockOpen);
        if (fd < 0)
            return std::nullopt;
        const QByteArray text = textOf(fd, name);
        ::close(fd);
        return text;
    }
    std::optional<QByteArray> text;
    if (const int fd = ::openat(dir, fresh.constData(), kLockOpen); fd >= 0) {
        text = textOf(fd, fresh.constData());
        ::close(fd);
    }
    counted();
    ::unlinkat(dir, fresh.constData(), 0);
    return text;
}

// Whether `text` is a lock file's text written whole: it names a process.
bool namesAProcess(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    return isNumber && pid > 0 && pid <= std::numeric_limits<pid_t>::max() && lines.size() >= 4;
}

// What tells the file under the lock's name from another, or from itself
// written since, as the file system gives it now (not its change time: the
// second names of the fresh reads change it).
struct Identity {
    struct statx seen {};
    bool operator==(const Identity &o) const
    {
        return seen.stx_ino == o.seen.stx_ino && seen.stx_size == o.seen.stx_size &&
               seen.stx_mtime.tv_sec == o.seen.stx_mtime.tv_sec && seen.stx_mtime.tv_nsec == o.seen.stx_mtime.tv_nsec;
    }
};

std::optional<Identity> identityOf(int dir)
{
    Identity id;
    if (::statx(dir, kLockName, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
                STATX_INO | STATX_SIZE | STATX_MTIME, &id.seen) != 0)
        return std::nullopt;
    return id;
}

// Whether the lock under its name keeps the text `judged` (read fresh) and
// its identity for longer than a writer takes to fill a file it made under
// the name (see above).
bool staysSo(int dir, const QByteArray &judged)
{
    const qint64 period = standIn().settleMs >= 0 ? standIn().settleMs : kSettleMs;
    const std::optional<Identity> first = identityOf(dir);
    const qint64 since = jxc::clock::steadyMs();
    for (bool again = false;; again = true) {
        const std::optional<QByteArray> now = freshText(dir, kLockName, dir);
        if (!first || !now || *now != judged || identityOf(dir) != first)
            return false;
        if (again && jxc::clock::steadyMs() - since >= period)
            return true;
        if (standIn().settling)
            standIn().settling();
        ::usleep(kSettlePollUs);
    }
}

// Whether the lock's name still names the file `fd` a start judged, read
// anew: where the kernel's lock does not reach every computer, another
// start may have taken that file over and put its own in its place since.
// By its text too: a FUSE file system (sshfs) may show another computer's
// new file under an old entry.
bool namesStill(int dir, int fd, const struct stat &opened)
{
    const int now = ::openat(dir, kLockName, kLockOpen);
    if (now < 0)
        return false;
    struct stat seen {};
    const bool same = ::fstat(now, &seen) == 0 && sameEntry(seen, opened) && textOf(now, kLockName) == textOf(fd, kLockName);
    ::close(now);
    return same;
}

// Takes the name of the lock file away from the file `fd` a start judged a
// killed copy's (`opened`, its text `judged`), and only from that file: one
// another start put in its place since keeps the name, and one put there
// while the name was being taken goes back under it.
void retire(int dir, int fd, const struct stat &opened, const QByteArray &judged)
{
    if (standIn().retiring)
        standIn().retiring();
    if (!namesStill(dir, fd, opened))
        return;
    const QByteArray aside = makingName();
    counted();
    if (::renameat(dir, kLockName, dir, aside.constData()) != 0)
        return;
    struct stat moved {};
    const bool judgedOne = ::fstatat(dir, aside.constData(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
                           sameEntry(moved, opened) && freshText(dir, aside.constData(), dir) == judged;
    if (!judgedOne) {
        if (standIn().retiring)
            standIn().retiring();
        counted();
        ::linkat(dir, aside.constData(), dir, kLockName, 0);
    }
    counted();
    ::unlinkat(dir, aside.constData(), 0);
}

// The guard of takeovers. Taking a lock file's name from a file judged a
// killed copy's, or a link's, is one start's at a time: a folder shared by
// computers may take long over a rename, and another start that took the
// same file over meanwhile would see its own file taken away, or two
// files put in the one place. The guard is a folder beside the lock, put
// under its name whole (its holder's text in it) by a rename, which every
// file system makes at once or not at all and which never takes the name
// from a folder with something in it. A guard whose holder was killed is
// judged as a lock file is (the kernel's lock on its holder's file, and
// its text) and taken over by putting a level of the same kind under it,
// again by one start only: the holder is the one of the deepest level.
// The holder gives the guard up by renaming it aside and removing that.
constexpr char kGuardName[] = "jxc.lock.guard";
constexpr char kGuardMaking[] = "jxc.lock.guard."; // a level being made, not yet placed
constexpr char kGuardGone[] = "jxc.lock.gone.";    // a guard given up, being removed
constexpr char kGuardOwner[] = "owner";
constexpr int kLevelOpen = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A start waiting for another's takeover looks again every 10 ms, for
// kGuardWaitMs counted afresh whenever the guard changes hands.
constexpr int kGuardPollUs = 10000;

// Removes the folder `name` of `dir` made as a level of the guard, with
// what is in it.
void removeLevels(int dir, const char *name)
{
    if (const int level = ::openat(dir, name, kLevelOpen); level >= 0) {
        if (DIR *d = ::fdopendir(::dup(level))) {
            QList<QByteArray> inside;
            while (const dirent *e = ::readdir(d))
                if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                    inside << QByteArray(e->d_name);
            ::closedir(d);
            for (const QByteArray &entry : inside) {
                struct stat st {};
                if (::fstatat(level, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
                    removeLevels(level, entry.constData());
                } else {
                    counted();
                    ::unlinkat(level, entry.constData(), 0);
                }
            }
        }
        ::close(level);
    }
    counted();
    ::unlinkat(dir, name, AT_REMOVEDIR);
}

// Removes every guard given up (renamed aside) that still stands: nobody
// holds one any more, and a level a start put into one as it was being
// renamed aside, which that start gave up, may have kept its folder.
void removeGoneGuards(int dir)
{
    DIR *d = ::fdopendir(::dup(dir));
    if (!d)
        return;
    QList<QByteArray> gone;
    while (const dirent *e = ::readdir(d))
        if (qstrncmp(e->d_name, kGuardGone, sizeof kGuardGone - 1) == 0)
            gone << QByteArray(e->d_name);
    ::closedir(d);
    for (const QByteArray &name : gone)
        removeLevels(dir, name.constData());
}

// The text of the holder's file of `level` (empty when it has none).
QByteArray holderText(int level)
{
    const int fd = ::openat(level, kGuardOwner, kLockOpen);
    if (fd < 0)
        return {};
    const QByteArray text = textOf(fd, kGuardOwner);
    ::close(fd);
    return text;
}

// The name of the level that takes the guard over from the holder of
// `level`: its own for each holder, so that one put there only comes
// under the holder it was meant for. Where names stand for files (sshfs),
// a folder another computer renamed aside still has its old name here,
// which another guard may have taken meanwhile.
QByteArray nextName(int level)
{
    QByteArray text = holderText(level);
    if (text.endsWith('\n'))
        text.chop(1);
    const QByteArray token = text.mid(text.lastIndexOf('\n') + 1);
    return token.isEmpty() || token.contains('/') || token.startsWith('.') ? QByteArray("next") : "next." + token;
}

// The deepest level of the guard under its name, opened; -1 when there is
// no guard.
int deepestLevel(int dir)
{
    int level = ::openat(dir, kGuardName, kLevelOpen);
    while (level >= 0) {
        const int next = ::openat(level, nextName(level).constData(), kLevelOpen);
        if (next < 0)
            break;
        ::close(level);
        level = next;
    }
    return level;
}

// Who holds the guard `level` (of the folder `dir`) is the deepest level
// of: judged as a lock file is, where the folder is shared by its text read
// as it stands before it is taken for a killed start's. A level without its
// holder's file is one whose maker gave it up.
Named holderOf(int dir, int level, bool shared, QString *computer)
{
    const int fd = ::openat(level, kGuardOwner, kLockOpen);
    if (fd < 0)
        return Named::Nobody;
    errno = 0;
    const bool locked = kernelLock(fd) == 0;
    Named holder = !locked && errno == EWOULDBLOCK
                       ? Named::CopyHere
                       : whoIsNamed(textOf(fd, kGuardOwner), shared || !locked, computer);
    ::close(fd);
    if (holder == Named::Nobody && shared)
        if (const std::optional<QByteArray> text = freshText(level, kGuardOwner, dir))
            holder = whoIsNamed(*text, true, computer);
    return holder;
}

// Whose takeover a start waits for: the text of the holder's file of
// `level` as it stands. Where the folder is shared it is read through a
// name of its own (see freshText): this computer's view of the name may
// still give the size of another holder's file it saw there, cutting the
// text short, and the view catching up would read as the guard changing
// hands, the wait counted afresh.
QByteArray standingHolderText(int dir, int level, bool shared)
{
    if (shared)
        if (const std::optional<QByteArray> text = freshText(level, kGuardOwner, dir))
            return *text;
    return holderText(level);
}

struct Guard {
    int owner = -1; // the holder's file, its kernel lock held while the guard is held
};

enum class Guarding {
    Taken,
    HeldHere,      // a start on this computer holds it
    HeldElsewhere, // one of another computer may hold it
    Again,         // what was found changed meanwhile
    Unwritable,
    NoRoom
};

// One try at the guard. `holder` is the text of whoever holds it, where
// another start does.
Guarding takeGuard(int dir, bool shared, Guard &guard, QString *computer, QByteArray *holder)
{
    const QByteArray making = uniqueName(kGuardMaking);
    counted();
    if (::mkdirat(dir, making.constData(), 0700) != 0)
        return errno == ENOSPC || errno == EDQUOT ? Guarding::NoRoom : Guarding::Unwritable;
    const int level = ::openat(dir, making.constData(), kLevelOpen);
    counted();
    const int owner = level < 0 ? -1 : ::openat(level, kGuardOwner, kLockOpen | O_CREAT | O_EXCL, 0600);
    // Held from the first: a start of this computer clearing what killed
    // starts left never takes it for one, even before its text.
    if (owner >= 0)
        kernelLock(owner);
    // Its own token besides the start's: a level this start made earlier and
    // gave up is not this one.
    const QByteArray text = ownerText() + uniqueName("") + '\n';
    int error = owner < 0 ? errno : 0;
    if (owner >= 0 && (::pwrite(owner, text.constData(), size_t(text.size()), 0) != text.size() ||
                       ::fdatasync(owner) != 0))
        error = errno ? errno : ENOSPC;
    // A file is closed before it goes: a FUSE file system (sshfs) keeps one
    // still open under a hidden name, which keeps its folder.
    const auto giveUp = [&](Guarding outcome) {
        if (owner >= 0)
            ::close(owner);
        if (level >= 0) {
            counted();
            ::unlinkat(level, kGuardOwner, 0);
            ::close(level);
        }
        counted();
        ::unlinkat(dir, making.constData(), AT_REMOVEDIR);
        return outcome;
    };
    if (error != 0) {
        if (error == ENOENT) // removed as a killed start's making meanwhile
            return giveUp(Guarding::Again);
        return giveUp(error == ENOSPC || error == EDQUOT ? Guarding::NoRoom : Guarding::Unwritable);
    }
    counted();
    if (::renameat(dir, making.constData(), dir, kGuardName) != 0) {
        // Any refusal of the rename while a guard stands is that guard's
        // (file systems differ in the error they give).
        const int refused = errno;
        const int deepest = deepestLevel(dir);
        if (deepest < 0)
            return giveUp(refused == ENOENT || refused == EEXIST || refused == ENOTEMPTY ? Guarding::Again
                                                                                         : Guarding::Unwritable);
        switch (holderOf(dir, deepest, shared, computer)) {
        case Named::CopyHere:
            *holder = standingHolderText(dir, deepest, shared);
            ::close(deepest);
            return giveUp(Guarding::HeldHere);
        case Named::CopyElsewhere:
            *holder = standingHolderText(dir, deepest, shared);
            ::close(deepest);
            return giveUp(Guarding::HeldElsewhere);
        case Named::Nobody:
            break;
        }
        // A killed start's: this start's level goes under it, unless
        // another's went there first.
        const QByteArray next = nextName(deepest);
        counted();
        const bool placed = ::renameat(dir, making.constData(), deepest, next.constData()) == 0;
        ::close(deepest);
        if (!placed)
            return giveUp(Guarding::Again);
    }
    // Placed, but the guard it went into may have been given up meanwhile
    // (renamed aside): it holds the guard only where its level is the
    // deepest under the guard's name. Once that is so, no other start puts
    // a level under it while it lives, nor renames the guard. Its holder's
    // file is read as it stands: a computer's view of the guard's name may
    // still show the size of the holder's file it saw under the guard before,
    // and this start would give its own guard up, time after time.
    const int deepest = deepestLevel(dir);
    const bool ours = deepest >= 0 && standingHolderText(dir, deepest, shared) == text;
    if (deepest >= 0)
        ::close(deepest);
    if (!ours) {
        ::close(owner);
        counted();
        ::unlinkat(level, kGuardOwner, 0); // a level of no holder, wherever it went
        ::close(level);
        removeGoneGuards(dir);
        return Guarding::Again;
    }
    ::close(level);
    guard.owner = owner;
    return Guarding::Taken;
}

void releaseGuard(int dir, Guard &guard)
{
    const QByteArray gone = uniqueName(kGuardGone);
    counted();
    const bool aside = ::renameat(dir, kGuardName, dir, gone.constData()) == 0;
    ::close(guard.owner);
    guard.owner = -1;
    if (aside)
        removeLevels(dir, gone.constData());
}

// A guard a start killed in its takeover left, found by none since: it goes
// as a takeover of it would take it and give it up. Only a start that can
// tell its holder killed takes it (one of the holder's computer, where the
// folder is shared).
void removeKilledGuard(int dir, bool shared)
{
    if (::faccessat(dir, kGuardName, F_OK, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    Guard guard;
    QString computer;
    QByteArray holder;
    if (takeGuard(dir, shared, guard, &computer, &holder) == Guarding::Taken)
        releaseGuard(dir, guard);
}

// Removes the guards given up and the levels of the guard a killed start
// made and did not place (judged as its guard would be).
void removeKilledLevels(int dir, const QString &folder, bool shared)
{
    const QStringList levels =
        QDir(folder).entryList({QString::fromLatin1(kGuardMaking) + QLatin1Char('*'),
                                QString::fromLatin1(kGuardGone) + QLatin1Char('*')},
                               QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : levels) {
        const QByteArray local = QFile::encodeName(name);
        if (!name.startsWith(QLatin1String(kGuardGone))) {
            const int level = ::openat(dir, local.constData(), kLevelOpen);
            if (level < 0)
                continue;
            QString computer;
            const Named maker = holderOf(dir, level, shared, &computer);
            ::close(level);
            if (maker != Named::Nobody)
                continue;
        }
        removeLevels(dir, local.constData());
    }
}

// Removes what starts killed while they made their lock file left, once
// this one holds the lock (`own`): another start still making one finds its
// file gone and looks again at the lock this one holds. This one's own file,
// moved aside by a start that took it for a killed copy's, stays for that
// start to put back. So go the guards given up and the levels of the guard
// a killed start made and did not place (judged as its guard would be).
void removeLeftMakings(int dir, const QString &folder, const struct stat &own, bool shared)
{
    const QStringList left = QDir(folder).entryList({QString::fromLatin1(kMakingPrefix) + QLatin1Char('*')},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : left) {
        const QByteArray local = QFile::encodeName(name);
        struct stat st {};
        if (::fstatat(dir, local.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            !sameEntry(st, own))
            ::unlinkat(dir, local.constData(), 0);
    }
    removeKilledLevels(dir, folder, shared);
}

// Puts the file `making` under the lock's name unless a file holds it: 0, or
// the error (EEXIST: another start's file holds it).
int place(int dir, const char *making)
{
    counted();
    if (::linkat(dir, making, dir, kLockName, 0) == 0) {
        counted();
        ::unlinkat(dir, making, 0);
        return 0;
    }
    if (!cannotPlace(errno))
        return errno;
    counted();
    if (::renameat2(dir, making, dir, kLockName, RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

// One start's way to the lock.
struct Attempt {
    bool shared = false; // the folder's other computers' locks may be out of sight
    QString folder;
    std::function<bool(const Waiting &)> waiting; // told while it waits for another's takeover
    bool guarded = false;    // it holds the guard of takeovers
    bool needsGuard = false; // what it found is to be taken over under the guard
};

// Makes this start's lock file, its text written and its kernel lock taken
// before it takes the lock's name, so the file under that name is never one
// still being written: an empty one is a killed copy's. Where the file
// system can do neither (no second names, no rename that keeps another
// file's name), the file is made under the lock's name itself. nullopt
// when another start's file took the name first.
std::optional<Taken> makeLock(int dir, Attempt &a)
{
    static bool underItsName = false;
    const QByteArray making = underItsName ? QByteArray(kLockName) : makingName();
    // The lock file is its owner's alone, as every file of the data folder.
    counted();
    int fd = ::openat(dir, making.constData(), kLockOpen | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        if (errno == ENOSPC || errno == EDQUOT)
            return Taken::NoRoom;
        return errno == EEXIST ? std::nullopt : std::optional(Taken::Unwritable);
    }
    // Held before its text is written: where the file is made under the
    // lock's name, a start of this computer finding it still empty takes
    // it for a starting copy's, not a killed one's. Where locks fail
    // (ENOLCK, EOPNOTSUPP) the file's text is all another start has to tell.
    kernelLock(fd);
    if (standIn().made)
        standIn().made();
    // A lock file that cannot be written for want of room: nothing could
    // be saved either.
    if (!writeOwner(fd)) {
        const bool room = hasRoomToWork(a.folder);
        ::unlinkat(dir, making.constData(), 0);
        ::close(fd);
        return room ? Taken::Unwritable : Taken::NoRoom;
    }
    if (!underItsName) {
        if (const int error = place(dir, making.constData()); error != 0) {
            ::unlinkat(dir, making.constData(), 0);
            ::close(fd);
            // Another start's file holds the name, or one holding it
            // removed this file as a killed start's.
            if (error == EEXIST || error == ENOENT)
                return std::nullopt;
            if (!cannotPlace(error))
                return Taken::Unwritable;
            underItsName = true;
            return makeLock(dir, a);
        }
    }
    // A file system that makes a file's second name an entry of its own
    // (sshfs) shows the name as another file: it is this start's while it
    // holds this start's text, and is held by that name.
    if (!underItsName && !stillNamed(dir, fd)) {
        const int named = ::openat(dir, kLockName, kLockOpen);
        const QByteArray text = named >= 0 ? textOf(named, kLockName) : QByteArray();
        ::close(fd);
        fd = named;
        if (named < 0 || text != ownerText()) {
            if (named >= 0)
                ::close(named);
            return std::nullopt;
        }
        kernelLock(fd);
    }
    // A second name given to it meanwhile: it is never written again, but
    // the other name would keep it when this copy ends. It goes under the
    // guard (found again as a file naming this start, which no copy runs).
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || linkCount(fd, opened) > 1 || !stillNamed(dir, fd)) {
        if (stillNamed(dir, fd)) {
            if (a.guarded)
                retire(dir, fd, opened, ownerText());
            else
                a.needsGuard = true;
        }
        ::close(fd);
        return std::nullopt;
    }
    heldLock().fd = fd;
    removeLeftMakings(dir, a.folder, opened, a.shared);
    if (!a.guarded)
        removeKilledGuard(dir, a.shared);
    return Taken::Held;
}

// One try at the lock on the lock file in `dir`; nullopt when what was
// found changed meanwhile, or is to be taken over under the guard
// (`needsGuard`), and the lock is to be tried again.
std::optional<Taken> tryLock(int dir, Attempt &a)
{
    struct stat entry {};
    if (::fstatat(dir, kLockName, &entry, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(entry.st_mode)) {
        switch (clearAway(dir, entry, a.guarded)) {
        case Cleared::Gone:
            return std::nullopt;
        case Cleared::NeedsGuard:
            a.needsGuard = true;
            return std::nullopt;
        case Cleared::Stays:
            break;
        }
        refused().unopenable = false;
        return Taken::NoLockFile;
    }
    const int fd = ::openat(dir, kLockName, kLockOpen);
    if (fd < 0 && errno == ENOENT)
        return makeLock(dir, a);
    if (fd < 0) {
        if (errno == ENOSPC || errno == EDQUOT)
            return Taken::NoRoom;
        if (::fstatat(dir, kLockName, &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::nullopt : std::optional(Taken::Unwritable);
        if (!S_ISREG(entry.st_mode))
            return std::nullopt;
        // A file this user may not open (another user's, or one no change
        // is allowed to): its lock cannot be tried.
        refused().unopenable = true;
        return Taken::NoLockFile;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    errno = 0;
    const bool locked = kernelLock(fd) == 0;
    if (!locked && errno == EWOULDBLOCK) {
        ::close(fd);
        return Taken::Running;
    }
    if (!stillNamed(dir, fd)) {
        ::close(fd);
        return std::nullopt;
    }
    // Where locks do not work (ENOLCK, EOPNOTSUPP) the file's text is all
    // there is to tell.
    QByteArray judged = textOf(fd, kLockName);
    const auto refusedBy = [&](const QByteArray &text) -> std::optional<Taken> {
        switch (whoIsNamed(text, a.shared || !locked, &refused().computer)) {
        case Named::Nobody:
            return std::nullopt;
        case Named::CopyHere:
            return Taken::Running;
        case Named::CopyElsewhere:
            return Taken::Elsewhere;
        }
        return std::nullopt;
    };
    if (const std::optional<Taken> refusal = refusedBy(judged)) {
        ::close(fd);
        return refusal;
    }
    // Where other computers reach the folder, the file is judged again as it
    // stands, not as this computer's view may still show it (see freshText).
    if (a.shared && a.guarded) {
        const std::optional<QByteArray> fresh = freshText(dir, kLockName, dir);
        std::optional<Taken> refusal = fresh ? refusedBy(*fresh) : std::nullopt;
        if (!fresh || refusal || (!namesAProcess(*fresh) && !staysSo(dir, *fresh))) {
            ::close(fd);
            return refusal;
        }
        judged = *fresh;
    }
    // A lock file found here (a killed copy's) is never written into: it may
    // be a second name of another file (a hard link) that its file system
    // does not count (sshfs counts every file's names as one), and writing
    // it would write over that file. Its name goes, and a file this start
    // makes takes its place: by one start at a time, under the guard.
    if (a.guarded)
        retire(dir, fd, opened, judged);
    else
        a.needsGuard = true;
    ::close(fd);
    return std::nullopt;
}

// A start waiting for another's takeover.
struct GuardWait {
    qint64 since = 0;  // when it first found the guard's holder
    QByteArray holder; // whose takeover it waits for
    bool told = false;
};

// The lock tried again under the guard of takeovers; nullopt when it is to
// be tried again from the start (`waited`: after a wait for another start's
// takeover).
std::optional<Taken> underTheGuard(int dir, Attempt &a, GuardWait &wait, bool *waited)
{
    *waited = false;
    Guard guard;
    QString computer;
    QByteArray holder;
    switch (const Guarding taking = takeGuard(dir, a.shared, guard, &computer, &holder)) {
    case Guarding::Taken:
        break;
    case Guarding::Again:
        return std::nullopt;
    case Guarding::Unwritable:
        return Taken::Unwritable;
    case Guarding::NoRoom:
        return Taken::NoRoom;
    case Guarding::HeldHere:
    case Guarding::HeldElsewhere:
        if (!wait.told && standIn().guarded) {
            wait.told = true;
            standIn().guarded();
        }
        if (holder != wait.holder) {
            wait.holder = holder;
            wait.since = jxc::clock::steadyMs();
        }
        // A takeover that never ends is a start killed in it, or one
        // stopped: one of this computer stands for a copy starting; of
        // another, its guard names it, as its lock file would. The wait is
        // the steady clock's, however long each look takes (over sshfs
        // more than 10 ms), and ends at once where the user gives it up or
        // the desktop asks the program to end (its loop, not yet running,
        // ends it then).
        const Waiting waiting{taking == Guarding::HeldHere ? thisHost() : computer,
                              taking == Guarding::HeldHere, jxc::clock::steadyMs() - wait.since};
        if (waiting.waitedMs >= kGuardWaitMs || jxc::ending::endAsked() || (a.waiting && !a.waiting(waiting))) {
            if (taking == Guarding::HeldHere)
                return Taken::Running;
            refused().computer = computer;
            refused().entry = kGuardName;
            return Taken::Elsewhere;
        }
        ::usleep(kGuardPollUs);
        if (standIn().polled)
            standIn().polled();
        *waited = true;
        return std::nullopt;
    }
    a.guarded = true;
    std::optional<Taken> outcome;
    for (int attempt = 0; attempt < 10 && !outcome; ++attempt)
        outcome = tryLock(dir, a);
    a.guarded = false;
    releaseGuard(dir, guard);
    return outcome;
}
} // namespace

Taken take(const QString &folder, const std::function<bool(const Waiting &)> &waiting)
{
    if (heldLock().fd >= 0)
        return Taken::Held;
    // A folder that cannot be written refuses the lock as a running copy
    // would: nothing could be saved there.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return Taken::Unwritable;
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return Taken::Unwritable;
    refused() = {};
    // The lock is the kernel's lock on the file, which two copies cannot
    // both take, and which goes with the process that took it: the file's
    // being there, or its text, proves nothing of a running copy.
    Attempt a;
    a.shared = isShared(fileSystemType(dir));
    a.folder = folder;
    a.waiting = waiting;
    GuardWait wait;
    for (int attempt = 0; attempt < 100;) {
        std::optional<Taken> outcome = tryLock(dir, a);
        bool waited = false;
        if (!outcome && a.needsGuard) {
            a.needsGuard = false;
            outcome = underTheGuard(dir, a, wait, &waited);
        }
        if (outcome) {
            // Refused by a copy that may run, this start still clears what
            // a start of its own computer killed in its takeover left (the
            // guard, levels not placed): where the folder is shared, no
            // other computer can, and the computer of that copy, its copy
            // killed since, would wait on the guard for good while this one
            // waits on its lock.
            if (*outcome == Taken::Running || *outcome == Taken::Elsewhere) {
                removeKilledLevels(dir, folder, a.shared);
                removeKilledGuard(dir, a.shared);
            }
            if (*outcome == Taken::Held)
                heldLock().folder = dir;
            else
                ::close(dir);
            return *outcome;
        }
        if (!waited)
            ++attempt;
    }
    ::close(dir);
    return Taken::Running;
}

bool held()
{
    return heldLock().fd >= 0;
}

void release()
{
    heldLock().release();
}

const Refusal &refusal()
{
    return refused();
}

bool hasRoomToWork(const QString &folder)
{
    // The lock, the WAL files and their shared memory of both databases,
    // a few pages of each.
    constexpr qint64 kRoomToWork = 1 << 20;
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0)
        return true;
    return qint64(s.f_bavail) * qint64(s.f_frsize) >= kRoomToWork;
}

namespace testing
{
void setFileSystem(FileSystem fs)
{
    standIn() = std::move(fs);
}
} // namespace testing
} // namespace jxc::lockfile
