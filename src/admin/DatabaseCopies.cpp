#include "admin/DatabaseCopies.h"

#include "admin/FileAccess.h"
#include "admin/ScratchFiles.h"
#include "admin/WorkProgress.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"
#include "shared/Installation.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace admin::files
{

using detail::RawConnection;
using detail::errorOf;
using detail::copyPages;
using detail::openRaw;
using detail::renameOver;

namespace
{
// A copy meant to be carried around is a single file: no WAL beside it.
// Nothing waits for the disk here: the operation the copy is made for puts
// it on disk before it counts (intent::Operation::apply), and a 取消 until
// then is not held up by megabytes on their way to the disk.
void makeSelfContained(const QString &path)
{
    sqlite3 *raw = nullptr;
    const QByteArray name = path.toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "PRAGMA synchronous=OFF; PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("cannot open");
    sqlite3_close_v2(raw);
    if (rc != SQLITE_OK)
        throw db::Error(rc, message, path, 0, path);
}

QStringList requiredTables(dbsetup::Kind kind)
{
    switch (kind) {
    case dbsetup::Kind::Data:
        return {QStringLiteral("xtglb"), QStringLiteral("GridSet"), QStringLiteral("spxxb"),
                QStringLiteral("wldwb"), QStringLiteral("cgb"),     QStringLiteral("xsb")};
    case dbsetup::Kind::Account:
        return {QStringLiteral("czyb"), QStringLiteral("CountInfo")};
    case dbsetup::Kind::Advert:
        return {QStringLiteral("jsb")};
    }
    return {};
}
} // namespace

void syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

namespace
{
const char *const kStampTable = "jxc_backup_pair";

// Runs statements on a copy that is no live file, leaving it a single file.
void onCopy(const QString &path, const QByteArray &sql, const QStringList &bound = {}, QString *read = nullptr)
{
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                             read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *st = nullptr;
    // A copy is on disk once its operation syncs it (intent::Operation::apply).
    if (rc == SQLITE_OK && !read)
        rc = sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Each statement of `sql` in turn; `bound` goes to its "?1", "?2"...
    const char *tail = sql.constData();
    while (rc == SQLITE_OK && tail && *tail) {
        rc = sqlite3_prepare_v2(raw, tail, -1, &st, &tail);
        if (rc != SQLITE_OK || !st)
            break;
        for (int i = 0; i < sqlite3_bind_parameter_count(st) && i < bound.size(); ++i) {
            const QByteArray value = bound.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        int step;
        while ((step = sqlite3_step(st)) == SQLITE_ROW)
            if (read && sqlite3_column_type(st, 0) == SQLITE_TEXT)
                *read = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        rc = step == SQLITE_DONE ? SQLITE_OK : step;
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, read ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
    const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("cannot open");
    sqlite3_close_v2(raw);
    if (rc != SQLITE_OK)
        throw db::Error(rc, message, path, 0, path);
}
} // namespace

void setPairStamp(const QString &path, const QString &stamp, const QString &dataDigest)
{
    onCopy(path,
           QByteArray("DROP TABLE IF EXISTS ") + kStampTable + "; CREATE TABLE " + kStampTable +
               " (stamp TEXT, data_digest TEXT);" + "INSERT INTO " + kStampTable +
               " (stamp, data_digest) VALUES (?1, nullif(?2, ''));",
           {stamp, dataDigest});
}

namespace
{
// A column of the stamp's row; empty when the file has none (a copy of an
// older backup has no digest).
QString stampColumn(const QString &path, const char *column)
{
    QString value;
    try {
        QString exists;
        onCopy(path, QByteArray("SELECT name FROM sqlite_master WHERE type='table' AND name='") + kStampTable + "'",
               {}, &exists);
        if (!exists.isEmpty())
            onCopy(path, QByteArray("SELECT ") + column + " FROM " + kStampTable + " LIMIT 1", {}, &value);
    } catch (const db::Error &e) {
        if (e.isInterrupt())
            throw;
        return {};
    }
    return value;
}
} // namespace

QString pairStamp(const QString &path)
{
    return stampColumn(path, "stamp");
}

QString pairDataDigest(const QString &path)
{
    return stampColumn(path, "data_digest");
}

void dropPairStamp(const QString &path)
{
    onCopy(path, QByteArray("DROP TABLE IF EXISTS ") + kStampTable);
}

void dropPairStampLive(const QString &live)
{
    auto conn = db::Connection::open(live, db::OpenMode::ReadWrite);
    if (conn->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
                     {QString::fromLatin1(kStampTable)})
            .toInt() > 0)
        conn->execScript(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(kStampTable));
}

namespace
{
// Builds `target` by way of a `.part` beside it that only its owner can read,
// which `fill` writes: the target changes once the copy is whole and stands
// alone, and a failure leaves no part behind. A `watch` follows the part's
// growth while `fill` writes it.
template <typename Fill>
void writeThroughPart(const QString &target, Fill &&fill, WorkProgress *watch = nullptr, qint64 expected = 0)
{
    const QString part = target + QStringLiteral(".part");
    removeScratch(part);
    try {
        if (!jxc::files::createPrivateFile(part))
            throw db::systemError(errno, part);
        if (watch)
            watch->watchFile(part, expected);
        fill(part);
        if (watch)
            watch->watchFile({}, 0);
        makeSelfContained(part);
        renameOver(part, target);
    } catch (...) {
        if (watch)
            watch->watchFile({}, 0);
        discardScratch(part);
        throw;
    }
}
} // namespace

void copyDatabase(const QString &source, const QString &target, WorkProgress *progress)
{
    // VACUUM INTO writes into an empty file as it finds it, so the copy is
    // its owner's alone from its first byte.
    writeThroughPart(
        target,
        [&](const QString &part) {
            auto conn = db::Connection::open(source, db::OpenMode::ReadOnly);
            // The copy is written as its source's connection is set to write:
            // without waiting for the disk (see makeSelfContained).
            conn->execScript(QStringLiteral("PRAGMA synchronous=OFF"));
            conn->exec(QStringLiteral("VACUUM INTO ?"), {part});
        },
        progress, progress ? QFileInfo(source).size() : 0);
}

namespace
{
// Four lanes of multiply and rotate over the file's 8-byte words, then its
// last few bytes and its length: quick enough to go with a copy at the
// disk's pace, and any damage a disk or a transfer does changes it.
class Digest
{
public:
    void add(const char *data, size_t size)
    {
        size_ += size;
        while (size > 0) {
            if (held_ > 0 || size < sizeof(block_)) {
                const size_t n = std::min(size, sizeof(block_) - held_);
                std::memcpy(block_ + held_, data, n);
                held_ += n, data += n, size -= n;
                if (held_ == sizeof(block_)) {
                    mix(block_);
                    held_ = 0;
                }
                continue;
            }
            for (; size >= sizeof(block_); data += sizeof(block_), size -= sizeof(block_))
                mix(data);
        }
    }

    QString text() const
    {
        quint64 h = quint64(size_) * kPrime[0];
        for (quint64 lane : lanes_)
            h = rotate(h ^ lane, 27) * kPrime[1] + kPrime[2];
        for (size_t i = 0; i < held_; ++i)
            h = rotate(h ^ quint8(block_[i]), 11) * kPrime[0];
        h ^= h >> 33;
        h *= kPrime[1];
        h ^= h >> 29;
        return QStringLiteral("%1:%2").arg(size_).arg(h, 16, 16, QLatin1Char('0'));
    }

private:
    static constexpr quint64 kPrime[3] = {0x9E3779B185EBCA87ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL};
    static quint64 rotate(quint64 v, int by) { return (v << by) | (v >> (64 - by)); }
    void mix(const char *block)
    {
        for (int i = 0; i < 4; ++i) {
            quint64 word;
            std::memcpy(&word, block + 8 * i, 8);
            lanes_[i] = rotate(lanes_[i] + word * kPrime[1], 31) * kPrime[0];
        }
    }

    quint64 lanes_[4] = {kPrime[0], kPrime[1], kPrime[2], kPrime[0] ^ kPrime[1]};
    char block_[32] = {};
    size_t held_ = 0;
    qint64 size_ = 0;
};

// Reads up to `size` bytes, short only at the end of the file.
ssize_t readFully(int fd, char *buffer, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += size_t(n);
    }
    return ssize_t(got);
}

// A copy being written, open for reading its bytes back (none without a
// path), closed as this goes.
struct ReadOnlyPart {
    explicit ReadOnlyPart(const QString &path)
        : fd(path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (!path.isEmpty() && fd < 0)
            throw db::systemError(errno, path);
    }
    ~ReadOnlyPart()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ReadOnlyPart(const ReadOnlyPart &) = delete;
    ReadOnlyPart &operator=(const ReadOnlyPart &) = delete;
    int fd;
};
} // namespace
void copyBytes(const QString &source, const QString &target, WorkProgress *progress,
               const std::function<void()> &whole, QString *digest)
{
    const QString part = target + QStringLiteral(".part");
    removeScratch(part);
    int in = -1, out = -1;
    auto closeBoth = [&] {
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        in = out = -1;
    };
    try {
        in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0)
            throw db::systemError(errno, source);
        if (!jxc::files::createPrivateFile(part))
            throw db::systemError(errno, part);
        // Not truncated: the part is new and empty, and a file truncated and
        // closed is sent to the disk at once (ext4), which a scratch copy
        // never needs, and every later wait for the disk then waits for it.
        out = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CLOEXEC);
        if (out < 0)
            throw db::systemError(errno, part);
        struct stat st {};
        ::fstat(in, &st);
        const qint64 total = st.st_size;
        // The kernel copies (or shares) the blocks itself where it can; a
        // file system that cannot takes them through here. Small enough that
        // a cancel is looked at every few hundredths of a second, on a slow
        // disk too.
        constexpr size_t kChunk = 4 << 20;
        bool kernel = true;
        std::vector<char> buffer;
        // The digest is of the bytes as they stand in the copy, read back
        // from it on a thread of its own, a chunk behind the copy.
        Digest sum;
        std::vector<char> summed;
        const ReadOnlyPart back(digest ? part : QString());
        std::future<void> summing;
        auto sumNext = [&](qint64 at, qint64 size) {
            if (summing.valid())
                summing.get();
            summing = std::async(std::launch::async, [&sum, &summed, &back, at, size, &part] {
                summed.resize(4 << 20);
                for (qint64 from = at, left = size; left > 0;) {
                    const ssize_t n =
                        ::pread(back.fd, summed.data(), size_t(std::min<qint64>(left, qint64(summed.size()))), from);
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n <= 0)
                        throw db::systemError(n < 0 ? errno : EIO, part);
                    sum.add(summed.data(), size_t(n));
                    from += n;
                    left -= n;
                }
            });
        };
        for (qint64 done = 0; done < total;) {
            ssize_t n = kernel ? ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0) : -1;
            if (n < 0 && kernel && done == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                                 errno == EOPNOTSUPP)) {
                kernel = false;
                buffer.resize(4 << 20);
            }
            if (!kernel) {
                n = readFully(in, buffer.data(), buffer.size());
                if (n > 0) {
                    const ssize_t wrote = ::write(out, buffer.data(), size_t(n));
                    if (wrote != n) {
                        // A regular file takes fewer bytes only when the disk has no room.
                        if (wrote >= 0)
                            errno = ENOSPC;
                        n = -1;
                    }
                }
            }
            if (n < 0)
                throw db::systemError(errno, part);
            // The source is shorter than it was when the copy began.
            if (n == 0)
                throw db::systemError(EIO, source);
            if (digest)
                sumNext(done, n);
            done += n;
            if (progress) {
                progress->bytes(done, total);
                progress->check();
            }
        }
        if (summing.valid())
            summing.get();
        closeBoth();
        if (digest)
            *digest = sum.text();
        if (whole)
            whole();
        renameOver(part, target);
    } catch (...) {
        closeBoth();
        discardScratch(part);
        throw;
    }
}


QString fileDigest(const QString &path, WorkProgress *progress)
{
    const detail::ReadOnlyFile file(path);
    const int fd = file.fd;
    const qint64 size = file.size;
    // Read, never mapped: a file cut short under a mapping (a stick pulled
    // out, a copy truncated) ends the program at the first missing page,
    // where a read only comes back short. A buffer small enough that 取消 is
    // looked at every few hundredths of a second.
    std::vector<char> buffer(1 << 20);
    Digest sum;
    for (qint64 done = 0; done < size;) {
        const size_t want = size_t(std::min<qint64>(qint64(buffer.size()), size - done));
        const ssize_t n = ::pread(fd, buffer.data(), want, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw db::systemError(errno, path);
        // The file is shorter than it was when the read began.
        if (n == 0)
            throw db::systemError(EIO, path);
        sum.add(buffer.data(), size_t(n));
        done += n;
        if (progress) {
            progress->bytes(done, size);
            progress->check();
        }
    }
    return sum.text();
}

bool isSingleFile(const QString &path)
{
    for (const char *beside : {"-journal", "-wal"})
        if (QFileInfo::exists(path + QLatin1String(beside)))
            return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header's write and read versions: 1 for a rollback journal, 2 for WAL.
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(18) == 1 && header.at(19) == 1;
}

db::ConnectionPtr openScratch(const QString &path)
{
    auto conn = db::Connection::open(path, db::OpenMode::Scratch);
    conn->execScript(QStringLiteral("PRAGMA cache_size=-65536;"));
    return conn;
}


void snapshotDatabase(const QString &source, const QString &target, WorkProgress *progress)
{
    writeThroughPart(target, [&](const QString &part) {
        auto src = db::Connection::open(source, db::OpenMode::ReadOnly);
        RawConnection dest = openRaw(part, SQLITE_OPEN_READWRITE);
        if (sqlite3_exec(dest.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw errorOf(dest.get(), part);
        copyPages(dest.get(), src->handle(), part, progress);
    });
}

bool isSystemDatabase(const QString &path, dbsetup::Kind kind, QString *reason, Check check)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("文件不存在"));
    try {
        auto conn = db::Connection::open(path, db::OpenMode::ReadOnly);
        if (check == Check::Whole && conn->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            return refuse(QStringLiteral("文件已损坏"));
        const int version = conn->scalar(QStringLiteral("PRAGMA user_version")).toInt();
        if (version < 1 || version > dbsetup::kSchemaVersion)
            return refuse(QStringLiteral("不是本系统的数据文件"));
        for (const QString &table : requiredTables(kind)) {
            const int n = conn->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                                      "name=? COLLATE NOCASE"),
                                       {table})
                              .toInt();
            if (n == 0)
                return refuse(QStringLiteral("不是本系统的数据文件"));
        }
        if (kind == dbsetup::Kind::Account &&
            conn->scalar(QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"=? COLLATE BINARY"),
                         {QStringLiteral("system")})
                    .toInt() == 0)
            return refuse(QStringLiteral("账套文件中没有系统管理员"));
    } catch (const db::Error &e) {
        // A check the user's 取消 cut short found nothing wrong with the file.
        if (e.isInterrupt())
            throw;
        return refuse(QStringLiteral("不是本系统的数据文件"));
    }
    return true;
}

QString liveDataFile()
{
    return installation::dataFile(QStringLiteral("zv_main.mdb"));
}

QString liveAccountFile()
{
    return installation::dataFile(QStringLiteral("Account.mdb"));
}

} // namespace admin::files
