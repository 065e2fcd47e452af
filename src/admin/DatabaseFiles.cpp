#include "admin/DatabaseFiles.h"

#include "admin/WorkProgress.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <limits>
#include <vector>
#include <filesystem>
#include <future>
#include <memory>
#include <unistd.h>
#include <sqlite3.h>

namespace admin::files
{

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
        throw db::Error(rc, message, path);
}

void renameOver(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec)
        throw db::systemError(ec.value(), to);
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

namespace
{
// The files a scratch copy may have beside it, journal files before the
// copy each belongs to: its unfinished part, its work copy and the work
// copy's unfinished part (a kill before that was renamed into place).
QStringList scratchFilesOf(const QString &path)
{
    QStringList files;
    for (const QString &p : {path, path + QStringLiteral(".part"), path + QStringLiteral(".work"),
                             path + QStringLiteral(".work.part")})
        for (const char *suffix : {"-journal", "-wal", "-shm", ""})
            files << p + QLatin1String(suffix);
    return files;
}
} // namespace

void removeScratch(const QString &path)
{
    for (const QString &file : scratchFilesOf(path))
        QFile::remove(file);
}

namespace
{
const char *const kDiscardPrefix = "jxc.discard.";

// One thread for all removals, started with the first and joined when the
// program ends (its statics go), after the last file handed to it.
class Remover
{
public:
    static Remover &instance()
    {
        static Remover remover;
        return remover;
    }

    void hand(std::vector<QByteArray> files, std::function<void()> beforeEach)
    {
        std::lock_guard lock(mutex_);
        batches_.push_back({std::move(files), std::move(beforeEach)});
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        wake_.notify_all();
    }

    void finish()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return batches_.empty() && !busy_; });
    }

    int foundHeld()
    {
        std::lock_guard lock(mutex_);
        return foundHeld_;
    }

    void hold(int change)
    {
        std::lock_guard lock(mutex_);
        held_ += change;
        wake_.notify_all();
    }

    ~Remover()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    struct Batch {
        std::vector<QByteArray> files;
        std::function<void()> beforeEach;
    };

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] {
                if (!quit_ && !batches_.empty() && held_ > 0)
                    ++foundHeld_;
                return quit_ || (!batches_.empty() && held_ == 0);
            });
            if (batches_.empty())
                return;
            Batch batch = std::move(batches_.front());
            batches_.pop_front();
            busy_ = true;
            lock.unlock();
            for (const QByteArray &file : batch.files) {
                if (batch.beforeEach)
                    batch.beforeEach();
                ::unlink(file.constData());
            }
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Batch> batches_;
    bool busy_ = false;
    bool quit_ = false;
    int held_ = 0;
    int foundHeld_ = 0;
    std::thread thread_;
};

QString cleanFolderOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}
} // namespace

Discard::~Discard()
{
    for (const QString &file : moved_)
        QFile::remove(file);
}

void Discard::add(const QString &path)
{
    const QString folder = installation::dataFolder();
    if (cleanFolderOf(path) != QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
        removeScratch(path);
        return;
    }
    static std::atomic<int> serial{0};
    for (const QString &file : scratchFilesOf(path)) {
        if (!QFileInfo::exists(file))
            continue;
        QString aside;
        do
            aside = QDir(folder).filePath(QLatin1String(kDiscardPrefix) +
                                          QStringLiteral("%1.%2.").arg(::getpid()).arg(++serial) +
                                          QFileInfo(file).fileName());
        while (QFileInfo::exists(aside));
        if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(aside).constData()) == 0)
            moved_.push_back(aside);
        else
            QFile::remove(file);
    }
}

void Discard::removeLater(std::function<void()> beforeEach)
{
    if (moved_.empty())
        return;
    std::vector<QByteArray> files;
    for (const QString &file : moved_)
        files.push_back(QFile::encodeName(file));
    moved_.clear();
    Remover::instance().hand(std::move(files), std::move(beforeEach));
}

void discardScratch(const QString &path)
{
    Discard discard;
    discard.add(path);
    discard.removeLater();
}

HoldRemovals::HoldRemovals()
{
    Remover::instance().hold(1);
}

HoldRemovals::~HoldRemovals()
{
    Remover::instance().hold(-1);
}

void finishDiscards()
{
    Remover::instance().finish();
}

int testing::removalsFoundHeld()
{
    return Remover::instance().foundHeld();
}

void removeDiscarded()
{
    const QDir folder(installation::dataFolder());
    for (const QString &name :
         folder.entryList({QLatin1String(kDiscardPrefix) + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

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
        throw db::Error(rc, message, path);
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

namespace
{
// A file open for reading and its size then, closed as this goes. Throws
// db::Error.
struct ReadOnlyFile {
    explicit ReadOnlyFile(const QString &path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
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
    ~ReadOnlyFile() { ::close(fd); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    int fd;
    qint64 size = 0;
};
} // namespace

QString fileDigest(const QString &path, WorkProgress *progress)
{
    const ReadOnlyFile file(path);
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

namespace
{
// The error SQLite's connection `raw` last met, with the system's own
// number for it (a full disk shows as a failed write otherwise).
db::Error errorOf(sqlite3 *raw, const QString &what)
{
    if (!raw)
        return db::Error(SQLITE_CANTOPEN, QStringLiteral("cannot open"), what);
    return db::Error(sqlite3_extended_errcode(raw), QString::fromUtf8(sqlite3_errmsg(raw)), what,
                     sqlite3_system_errno(raw));
}

// Copies every page of `src` into `dest` in SQLite's online backup. The
// destination's write transaction lasts from the first step to the last: it
// changes as a whole or not at all, however many steps it takes. Nobody
// writes the source meanwhile, so no step starts it over.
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
        throw db::Error(rc, QString::fromUtf8(sqlite3_errstr(rc)), what, sqlite3_system_errno(dest));
}

using RawConnection = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;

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
} // namespace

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

namespace
{
std::atomic<int> busyWaitCount{0};
std::atomic<int> writtenOverCount{0};

// Waits for a lock another connection holds on a live file being replaced,
// a few tenths of a second at most: a reader's statement ends within them,
// and a writer that holds on longer is someone's work under way, which the
// replacement must not wait seconds for before it fails.
int waitBriefly(void *, int waitsSoFar)
{
    constexpr int kWaits = 20;
    if (waitsSoFar >= kWaits)
        return 0;
    ++busyWaitCount;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
}

// True when the rollback journal `path` may hold pages to put back: a
// journal that is there and does not begin with a zero byte.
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

// The room a write through SQLite's online backup may take beside a file
// of `size` bytes: its WAL holds every page once, with their headers.
qint64 walRoomFor(qint64 size)
{
    return size + size / 64 + (256 << 10);
}

qint64 freeBytes(const QString &folder)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0)
        return std::numeric_limits<qint64>::max();
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

// SQLite's locks on a database file are bytes from 1 GiB on: one pending,
// one reserved and 510 shared.
constexpr off_t kLockBytes = 0x40000000;
constexpr off_t kLockLength = 512;
} // namespace

void removeSpentJournal(const QString &live)
{
    const QString journal = live + QStringLiteral("-journal");
    if (!mayRollBack(journal))
        QFile::remove(journal);
}

namespace
{
// True when `source` can take the name of `live`: a regular file of this
// user's beside it with no second name (a backup's name would otherwise
// go on writing into the live file), and no journal of its own. The live
// name is a file itself, not a link (the link would become the file, its
// target left with the old bytes), and has the copy's owner and group: a
// file the program's user shares with others, or a restore run as another
// user, keeps who may open it. Nor has the live file a second name: that
// name would keep the old bytes.
bool canTakeName(const QString &live, const QString &source)
{
    struct stat s {}, l {};
    if (::lstat(QFile::encodeName(source).constData(), &s) != 0 ||
        ::lstat(QFile::encodeName(live).constData(), &l) != 0)
        return false;
    return S_ISREG(s.st_mode) && S_ISREG(l.st_mode) && s.st_nlink == 1 && l.st_nlink == 1 &&
           s.st_uid == ::geteuid() &&
           s.st_uid == l.st_uid && s.st_gid == l.st_gid && s.st_dev == l.st_dev &&
           QFileInfo(source).absolutePath() == QFileInfo(live).absolutePath();
}
} // namespace

struct Replacement::State {
    QString live, source;
    Route route = Route::Pages;
    // The live file under an exclusive lock (Name, Bytes), or the live
    // file's descriptor under a lock of its own (Unopenable).
    RawConnection conn{nullptr, sqlite3_close_v2};
    sqlite3_file *file = nullptr;
    int fd = -1;
    qint64 had = 0;   // the live file's size before its room was taken
    qint64 total = 0; // the source's
    bool put = false;

    ~State() { letGo(); }
    void letGo()
    {
        if (conn) {
            if (route == Route::Bytes && !put && file && total > had)
                file->pMethods->xTruncate(file, had);
            sqlite3_exec(conn.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            conn.reset();
        }
        if (fd >= 0) {
            if (!put && total > had)
                ::ftruncate(fd, had);
            ::close(fd); // the lock goes with it
            fd = -1;
        }
    }
};

Replacement::Replacement(const QString &live, const QString &source) : s_(std::make_unique<State>())
{
    s_->live = live;
    s_->source = source;
    s_->total = QFileInfo(source).size();
    const bool moveName = isSingleFile(source) && canTakeName(live, source);
    s_->conn = openRaw(live, SQLITE_OPEN_READWRITE);
    sqlite3 *raw = s_->conn.get();
    // Leaving WAL mode empties the WAL into the file first.
    sqlite3_busy_handler(raw, waitBriefly, nullptr);
    // A writer elsewhere shows here. No way of replacing the file can go on
    // under it: the replacement fails after the one short wait.
    if (sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw errorOf(raw, live);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    auto throughPages = [this] {
        sqlite3_exec(s_->conn.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        s_->conn.reset();
        s_->route = Route::Pages;
        // Its WAL holds every page before they count: the room is there
        // before anything of an operation changes.
        if (freeBytes(QFileInfo(s_->live).absolutePath()) < walRoomFor(s_->total))
            throw db::Error(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)), s_->live, ENOSPC);
    };
    if (!isSingleFile(source)) {
        throughPages();
        return;
    }
    // From leaving WAL mode on, the exclusive lock is never let go: nobody
    // opens the file between that and the new bytes.
    sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    QByteArray mode;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode=DELETE", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    if (mode != "delete" || sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throughPages();
        return;
    }
    if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_FILE_POINTER, &s_->file) != SQLITE_OK || !s_->file ||
        !s_->file->pMethods) {
        throughPages();
        return;
    }
    if (moveName) {
        // Leaving WAL mode took the WAL away, and the lock's own journal
        // (kept, its header zeroed, while the lock is exclusive) rolls
        // nothing back: nothing of the old file is left to be read over the
        // new one's pages.
        if (QFileInfo::exists(live + QStringLiteral("-wal")) || mayRollBack(live + QStringLiteral("-journal"))) {
            throughPages();
            return;
        }
        s_->route = Route::Name;
        return;
    }
    // A file that grows has its room taken before its first byte changes:
    // a disk that fills half-way would leave it half written. A chunk of one
    // byte keeps every size as asked.
    sqlite3_int64 had = 0;
    if (s_->file->pMethods->xFileSize(s_->file, &had) != SQLITE_OK) {
        throughPages();
        return;
    }
    s_->had = had;
    s_->route = Route::Bytes;
    if (s_->total > had) {
        int chunk = 1;
        sqlite3_file_control(raw, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
        sqlite3_int64 wanted = s_->total;
        if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_SIZE_HINT, &wanted) != SQLITE_OK) {
            s_->file->pMethods->xTruncate(s_->file, had);
            s_->had = s_->total = 0;
            throw db::Error(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)), live, ENOSPC);
        }
    }
}

Replacement::Replacement(const QString &live, const QString &source, Unopenable) : s_(std::make_unique<State>())
{
    s_->live = live;
    s_->source = source;
    s_->route = Route::Unopenable;
    // Its sizes are set once its room is taken: nothing is cut back before.
    const qint64 total = QFileInfo(source).size();
    s_->fd = ::open(QFile::encodeName(live).constData(), O_RDWR | O_CLOEXEC);
    if (s_->fd < 0)
        throw db::systemError(errno, live);
    auto busy = [&] { return db::Error(SQLITE_BUSY, QStringLiteral("locked by another process"), live); };
    // Every lock SQLite takes on the file, as a writer that holds it whole
    // takes them: a lock another program holds on any of them refuses it.
    struct flock all {};
    all.l_type = F_WRLCK;
    all.l_whence = SEEK_SET;
    all.l_start = kLockBytes;
    all.l_len = kLockLength;
    if (::fcntl(s_->fd, F_OFD_SETLK, &all) != 0) {
        s_->letGo();
        throw busy();
    }
    // A program with the file open in WAL mode also holds a lock of its
    // shared memory.
    const QByteArray shm = QFile::encodeName(live + QStringLiteral("-shm"));
    if (const int fd = ::open(shm.constData(), O_RDWR | O_CLOEXEC); fd >= 0) {
        struct flock held {};
        held.l_type = F_WRLCK;
        held.l_whence = SEEK_SET;
        held.l_start = 120;
        held.l_len = 9;
        const bool free = ::fcntl(fd, F_OFD_GETLK, &held) == 0 && held.l_type == F_UNLCK;
        ::close(fd);
        if (!free) {
            s_->letGo();
            throw busy();
        }
    }
    struct stat st {};
    ::fstat(s_->fd, &st);
    if (total > st.st_size) {
        const int err = ::posix_fallocate(s_->fd, st.st_size, total - st.st_size);
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) {
            ::ftruncate(s_->fd, st.st_size);
            s_->letGo();
            throw db::systemError(err, live);
        }
    }
    s_->had = st.st_size;
    s_->total = total;
}

Replacement::~Replacement() = default;

Replacement::Route Replacement::route() const
{
    return s_->route;
}

void Replacement::put(WorkProgress *progress, const std::function<void()> &moved)
{
    State &s = *s_;
    const QString &live = s.live;
    const QString &source = s.source;
    if (s.route == Route::Name) {
        struct stat l {};
        if (::stat(QFile::encodeName(live).constData(), &l) == 0)
            ::chmod(QFile::encodeName(source).constData(), l.st_mode & 07777);
        // Atomic: a kill leaves either file whole under the name, the copy
        // still there for the operation's record to put in place.
        if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(live).constData()) != 0) {
            // A name that cannot be taken (a file mounted on it) has its
            // contents replaced as an open file's are.
            s.letGo();
            removeSpentJournal(live);
            s.route = Route::Pages;
            return put(progress, moved);
        }
        s.put = true;
        syncFile(QFileInfo(live).absolutePath());
        if (moved)
            moved();
        // The old bytes go with this, the last handle on them, and then
        // the journal it left.
        s.letGo();
        removeSpentJournal(live);
        ++writtenOverCount;
        if (progress)
            progress->bytes(s.total, s.total);
        return;
    }
    if (s.route == Route::Pages) {
        RawConnection dest = openRaw(live, SQLITE_OPEN_READWRITE);
        sqlite3_busy_handler(dest.get(), waitBriefly, nullptr);
        RawConnection src = openRaw(source, SQLITE_OPEN_READONLY);
        copyPages(dest.get(), src.get(), live, progress);
        s.put = true;
        return;
    }
    // Its bytes are written over the live file's, through SQLite's own
    // handle of it (a descriptor of our own closed on it would drop
    // SQLite's locks) or the locked descriptor of one SQLite cannot open,
    // the first page, which tells what the file holds, last: a kill before
    // it leaves the old header over the new pages, a file the operation's
    // record finishes.
    const ReadOnlyFile sourceFile(source);
    const int in = sourceFile.fd;
    const qint64 total = sourceFile.size;
    constexpr qint64 kFirst = 4096;
    auto fail = [&](int code) { return db::Error(code, QString::fromUtf8(sqlite3_errstr(code)), live, errno); };
    auto write = [&](const char *data, qint64 size, qint64 at) {
        if (s.file)
            return s.file->pMethods->xWrite(s.file, data, int(size), at);
        for (qint64 done = 0; done < size;) {
            const ssize_t n = ::pwrite(s.fd, data + done, size_t(size - done), at + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
            done += n;
        }
        return SQLITE_OK;
    };
    auto sync = [&] {
        if (s.file)
            return s.file->pMethods->xSync(s.file, SQLITE_SYNC_NORMAL);
        return ::fsync(s.fd) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
    };
    auto truncate = [&] {
        if (s.file)
            return s.file->pMethods->xTruncate(s.file, total);
        return ::ftruncate(s.fd, total) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
    };
    // SQLite's handle writes at most 128 KiB in one call.
    std::vector<char> buffer(64 << 10);
    auto putRange = [&](qint64 at, qint64 size) {
        while (size > 0) {
            const ssize_t n = ::pread(in, buffer.data(), size_t(std::min<qint64>(size, qint64(buffer.size()))), at);
            if (n <= 0)
                throw db::systemError(n < 0 ? errno : EIO, source);
            const int w = write(buffer.data(), n, at);
            if (w != SQLITE_OK)
                throw fail(w);
            at += n;
            size -= n;
            if (progress)
                progress->bytes(std::min(total, at), total);
        }
    };
    if (s.route == Route::Unopenable) {
        // What lay beside the file belongs to bytes that are going: nobody
        // holds them (the locks above are ours).
        for (const char *beside : {"-wal", "-shm", "-journal"})
            QFile::remove(live + QLatin1String(beside));
    }
    s.put = true; // from the first byte on, nothing is taken back
    putRange(std::min(kFirst, total), total - std::min(kFirst, total));
    int w = sync();
    if (w != SQLITE_OK)
        throw fail(w);
    putRange(0, std::min(kFirst, total));
    w = truncate();
    if (w == SQLITE_OK)
        w = sync();
    if (w != SQLITE_OK)
        throw fail(w);
    // Nothing went through the pager: the transaction ends without a write.
    s.letGo();
    if (s.route == Route::Bytes)
        ++writtenOverCount;
}

int writtenOver()
{
    return writtenOverCount.load();
}

bool mayTakeName(const QString &live, const QString &source)
{
    return isSingleFile(source) && canTakeName(live, source);
}

void backInWalMode(const QString &live)
{
    try {
        // Through a connection that has none of the old pages cached.
        db::Connection::open(live, db::OpenMode::ReadWrite);
    } catch (const db::Error &) {
        // The file is whole; the next connection the program opens on it
        // puts it back in WAL mode itself.
    }
}

void replaceContents(const QString &live, const QString &source, WorkProgress *progress,
                     const std::function<void()> &moved)
{
    {
        // No connection of this program opens the live file meanwhile; one
        // that has it open keeps its shared lock, and the file stays put.
        auto noOpens = mayTakeName(live, source) ? db::holdOpens() : std::unique_lock<std::shared_mutex>();
        Replacement r(live, source);
        r.put(progress, moved);
    }
    backInWalMode(live);
}

int replacementBusyWaits()
{
    return busyWaitCount.load();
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
