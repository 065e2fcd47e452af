#include "admin/DatabaseFiles.h"

#include "admin/WorkProgress.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <filesystem>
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
void onCopy(const QString &path, const QByteArray &sql, const QString &bound = {}, QString *read = nullptr)
{
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                             read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *st = nullptr;
    if (rc == SQLITE_OK && !read)
        rc = sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Each statement of `sql` in turn; `bound` goes to every "?".
    const char *tail = sql.constData();
    const QByteArray value = bound.toUtf8();
    while (rc == SQLITE_OK && tail && *tail) {
        rc = sqlite3_prepare_v2(raw, tail, -1, &st, &tail);
        if (rc != SQLITE_OK || !st)
            break;
        if (sqlite3_bind_parameter_count(st) > 0)
            sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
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

void setPairStamp(const QString &path, const QString &stamp)
{
    onCopy(path,
           QByteArray("DROP TABLE IF EXISTS ") + kStampTable + "; CREATE TABLE " + kStampTable + " (stamp TEXT);" +
               "INSERT INTO " + kStampTable + " (stamp) VALUES (?);",
           stamp);
}

QString pairStamp(const QString &path)
{
    QString stamp;
    try {
        QString exists;
        onCopy(path, QByteArray("SELECT name FROM sqlite_master WHERE type='table' AND name='") + kStampTable + "'",
               {}, &exists);
        if (!exists.isEmpty())
            onCopy(path, QByteArray("SELECT stamp FROM ") + kStampTable + " LIMIT 1", {}, &stamp);
    } catch (const db::Error &e) {
        if (e.isInterrupt())
            throw;
        return {};
    }
    return stamp;
}

void dropPairStamp(const QString &path)
{
    onCopy(path, QByteArray("DROP TABLE IF EXISTS ") + kStampTable);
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

void copyBytes(const QString &source, const QString &target, WorkProgress *progress,
               const std::function<void()> &whole)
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
        // file system that cannot takes the bytes through here.
        // Small enough that a cancel is looked at every few hundredths of a second.
        constexpr size_t kChunk = 16 << 20;
        bool kernel = true;
        std::vector<char> buffer;
        for (qint64 done = 0; done < total;) {
            ssize_t n = kernel ? ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0) : -1;
            if (n < 0 && kernel && done == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                                 errno == EOPNOTSUPP)) {
                kernel = false;
                buffer.resize(4 << 20);
            }
            if (!kernel) {
                n = ::read(in, buffer.data(), buffer.size());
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
            if (n == 0)
                break;
            done += n;
            if (progress) {
                progress->bytes(done, total);
                progress->check();
            }
        }
        closeBoth();
        if (whole)
            whole();
        renameOver(part, target);
    } catch (...) {
        closeBoth();
        discardScratch(part);
        throw;
    }
}

db::ConnectionPtr openScratch(const QString &path)
{
    auto conn = db::Connection::open(path, db::OpenMode::Scratch);
    conn->execScript(QStringLiteral("PRAGMA cache_size=-65536;"));
    return conn;
}

namespace
{
// Copies every page of `src` into `dest` in SQLite's online backup. The
// destination's write transaction lasts from the first step to the last: it
// changes as a whole or not at all, however many steps it takes. Nobody
// writes the source meanwhile, so no step starts it over.
void copyPages(sqlite3 *dest, db::Connection &src, const QString &what, WorkProgress *progress)
{
    sqlite3_backup *backup = sqlite3_backup_init(dest, "main", src.handle(), "main");
    if (!backup)
        throw db::Error(sqlite3_extended_errcode(dest), QString::fromUtf8(sqlite3_errmsg(dest)), what);
    const qint64 pageSize = src.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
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
        throw db::Error(rc, QString::fromUtf8(sqlite3_errstr(rc)), what);
}
} // namespace

void snapshotDatabase(const QString &source, const QString &target, WorkProgress *progress)
{
    writeThroughPart(target, [&](const QString &part) {
        auto src = db::Connection::open(source, db::OpenMode::ReadOnly);
        sqlite3 *raw = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> dest(raw, sqlite3_close_v2);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(raw, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw db::Error(rc, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : "cannot open"), part);
        copyPages(raw, *src, part, progress);
    });
}

void replaceContents(const QString &live, const QString &source, WorkProgress *progress)
{
    auto dest = db::Connection::open(live, db::OpenMode::ReadWrite);
    auto src = db::Connection::open(source, db::OpenMode::ReadOnly);
    copyPages(dest->handle(), *src, live, progress);
}

bool isSystemDatabase(const QString &path, dbsetup::Kind kind, QString *reason)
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
        if (conn->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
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
