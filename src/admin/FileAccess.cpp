#include "admin/FileAccess.h"

#include "admin/WorkProgress.h"
#include "platform/db/ErrorReason.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace admin::files::detail
{

db::Error errorOf(sqlite3 *raw, const QString &what)
{
    if (!raw)
        return db::Error(SQLITE_CANTOPEN, QStringLiteral("cannot open"), what, 0, what);
    return db::Error(sqlite3_extended_errcode(raw), QString::fromUtf8(sqlite3_errmsg(raw)), what,
                     sqlite3_system_errno(raw), what);
}

RawConnection openRaw(const QString &path, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    RawConnection conn(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw errorOf(raw, path);
    sqlite3_extended_result_codes(raw, 1);
    return conn;
}

void copyPages(sqlite3 *dest, sqlite3 *src, const QString &what, WorkProgress *progress)
{
    sqlite3_backup *backup = sqlite3_backup_init(dest, "main", src, "main");
    if (!backup)
        throw errorOf(dest, what);
    qint64 pageSize = 4096;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(src, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            pageSize = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    int rc;
    do {
        rc = sqlite3_backup_step(backup, 4096);
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
            const qint64 total = sqlite3_backup_pagecount(backup);
            progress->bytes((total - sqlite3_backup_remaining(backup)) * pageSize, total * pageSize);
            if (rc == SQLITE_OK && progress->cancelled())
                rc = SQLITE_INTERRUPT;
        }
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw db::Error(rc, QString::fromUtf8(sqlite3_errstr(rc)), what, sqlite3_system_errno(dest), what);
}

void renameOver(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec)
        throw db::systemError(ec.value(), to);
}

ReadOnlyFile::ReadOnlyFile(const QString &path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const int number = errno;
        if (fd >= 0)
            ::close(fd);
        throw db::systemError(number, path);
    }
    size = st.st_size;
}

ReadOnlyFile::~ReadOnlyFile()
{
    ::close(fd);
}

bool mayRollBack(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray first = f.read(1);
    return !first.isEmpty() && first.at(0) != 0;
}

bool underExclusiveLock(const QString &path, const std::function<void()> &work)
{
    // Through SQLite's own handle of the file, not a descriptor of our own:
    // closing one would drop the locks this program's connections hold on
    // the file, and SQLite counts those of its connections alike.
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    RawConnection conn(raw, sqlite3_close_v2);
    sqlite3_file *file = nullptr;
    if (rc != SQLITE_OK || sqlite3_file_control(raw, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return false;
    const sqlite3_io_methods &io = *file->pMethods;
    const bool held = io.xLock(file, SQLITE_LOCK_SHARED) == SQLITE_OK &&
                      io.xLock(file, SQLITE_LOCK_RESERVED) == SQLITE_OK &&
                      io.xLock(file, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK;
    try {
        if (held)
            work();
    } catch (...) {
        io.xUnlock(file, SQLITE_LOCK_NONE);
        throw;
    }
    io.xUnlock(file, SQLITE_LOCK_NONE);
    return held;
}

qint64 freeBytes(const QString &folder)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0)
        return std::numeric_limits<qint64>::max();
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

void writeBytesOver(const BytesTarget &target, const QString &source, const QString &live, WorkProgress *progress)
{
    const ReadOnlyFile sourceFile(source);
    const int in = sourceFile.fd;
    const qint64 total = sourceFile.size;
    constexpr qint64 kFirst = 4096;
    auto fail = [&](int code) { return db::Error(code, QString::fromUtf8(sqlite3_errstr(code)), live, errno, live); };
    // SQLite's handle writes at most 128 KiB in one call.
    std::vector<char> buffer(64 << 10);
    auto putRange = [&](qint64 at, qint64 size) {
        while (size > 0) {
            const ssize_t n = ::pread(in, buffer.data(), size_t(std::min<qint64>(size, qint64(buffer.size()))), at);
            if (n <= 0)
                throw db::systemError(n < 0 ? errno : EIO, source);
            const int w = target.write(buffer.data(), n, at);
            if (w != SQLITE_OK)
                throw fail(w);
            at += n;
            size -= n;
            if (progress)
                progress->bytes(std::min(total, at), total);
        }
    };
    putRange(std::min(kFirst, total), total - std::min(kFirst, total));
    int w = target.sync();
    if (w != SQLITE_OK)
        throw fail(w);
    putRange(0, std::min(kFirst, total));
    w = target.truncate(total);
    if (w == SQLITE_OK)
        w = target.sync();
    if (w != SQLITE_OK)
        throw fail(w);
}

} // namespace admin::files::detail
