#include "admin/LiveReplacement.h"

#include "admin/DatabaseCopies.h"
#include "admin/FileAccess.h"
#include "admin/WorkProgress.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <shared_mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace admin::files
{

namespace
{
using detail::RawConnection;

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

// The room a write through SQLite's online backup may take beside a file
// of `size` bytes: its WAL holds every page once, with their headers.
qint64 walRoomFor(qint64 size)
{
    return size + size / 64 + (256 << 10);
}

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

// A live file SQLite opens, made ready under its exclusive lock (Name,
// Bytes) or, for Pages, after the one short wait for a writer elsewhere.
// Every failure before put() throws with nothing changed, and letGo()
// takes back the room a file that grows was given.
class LiveFileReplacement final : public Replacement
{
public:
    LiveFileReplacement(const QString &live, const QString &source);
    ~LiveFileReplacement() override { letGo(); }
    Route route() const override { return route_; }
    void put(WorkProgress *progress, const std::function<void()> &moved) override;

private:
    void letGo();
    // The way through SQLite's online backup, for a source that is no
    // single file or a live file whose lock or handle cannot be had: only
    // the room its WAL takes is needed.
    void throughPages();
    void putName(WorkProgress *progress, const std::function<void()> &moved);

    QString live_, source_;
    Route route_ = Route::Pages;
    // The live file under an exclusive lock (Name, Bytes).
    RawConnection conn_{nullptr, sqlite3_close_v2};
    sqlite3_file *file_ = nullptr;
    qint64 had_ = 0;   // the live file's size before its room was taken
    qint64 total_ = 0; // the source's
    bool put_ = false;
};

void LiveFileReplacement::letGo()
{
    if (!conn_)
        return;
    if (route_ == Route::Bytes && !put_ && file_ && total_ > had_)
        file_->pMethods->xTruncate(file_, had_);
    sqlite3_exec(conn_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    conn_.reset();
    // Leaving WAL mode under the exclusive lock left a journal that rolls
    // nothing back.
    removeSpentJournal(live_);
}

void LiveFileReplacement::throughPages()
{
    letGo();
    route_ = Route::Pages;
    // Its WAL holds every page before they count: the room is there
    // before anything of an operation changes.
    if (detail::freeBytes(QFileInfo(live_).absolutePath()) < walRoomFor(total_))
        throw db::Error(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)), live_, ENOSPC, live_);
}

LiveFileReplacement::LiveFileReplacement(const QString &live, const QString &source) : live_(live), source_(source)
{
    total_ = QFileInfo(source).size();
    const bool moveName = isSingleFile(source) && canTakeName(live, source);
    conn_ = detail::openRaw(live, SQLITE_OPEN_READWRITE);
    sqlite3 *raw = conn_.get();
    // Leaving WAL mode empties the WAL into the file first.
    sqlite3_busy_handler(raw, waitBriefly, nullptr);
    // A writer elsewhere shows here. No way of replacing the file can go on
    // under it: the replacement fails after the one short wait.
    if (sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw detail::errorOf(raw, live);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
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
    if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK || !file_ ||
        !file_->pMethods) {
        throughPages();
        return;
    }
    if (moveName) {
        // Leaving WAL mode took the WAL away, and the lock's own journal
        // (kept, its header zeroed, while the lock is exclusive) rolls
        // nothing back: nothing of the old file is left to be read over the
        // new one's pages.
        if (QFileInfo::exists(live + QStringLiteral("-wal")) || detail::mayRollBack(live + QStringLiteral("-journal"))) {
            throughPages();
            return;
        }
        route_ = Route::Name;
        return;
    }
    // A file that grows has its room taken before its first byte changes:
    // a disk that fills half-way would leave it half written. A chunk of one
    // byte keeps every size as asked.
    sqlite3_int64 had = 0;
    if (file_->pMethods->xFileSize(file_, &had) != SQLITE_OK) {
        throughPages();
        return;
    }
    had_ = had;
    route_ = Route::Bytes;
    if (total_ > had) {
        int chunk = 1;
        sqlite3_file_control(raw, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
        sqlite3_int64 wanted = total_;
        if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_SIZE_HINT, &wanted) != SQLITE_OK) {
            file_->pMethods->xTruncate(file_, had);
            had_ = total_ = 0;
            letGo();
            throw db::Error(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)), live, ENOSPC, live);
        }
    }
}

void LiveFileReplacement::putName(WorkProgress *progress, const std::function<void()> &moved)
{
    struct stat l {};
    if (::stat(QFile::encodeName(live_).constData(), &l) == 0)
        ::chmod(QFile::encodeName(source_).constData(), l.st_mode & 07777);
    // Atomic: a kill leaves either file whole under the name, the copy
    // still there for the operation's record to put in place.
    if (::rename(QFile::encodeName(source_).constData(), QFile::encodeName(live_).constData()) != 0) {
        // A name that cannot be taken (a file mounted on it) has its
        // contents replaced as an open file's are.
        letGo();
        removeSpentJournal(live_);
        route_ = Route::Pages;
        return put(progress, moved);
    }
    put_ = true;
    syncFile(QFileInfo(live_).absolutePath());
    if (moved)
        moved();
    // The old bytes go with this, the last handle on them, and then
    // the journal it left.
    letGo();
    removeSpentJournal(live_);
    ++writtenOverCount;
    if (progress)
        progress->bytes(total_, total_);
}

void LiveFileReplacement::put(WorkProgress *progress, const std::function<void()> &moved)
{
    if (route_ == Route::Name)
        return putName(progress, moved);
    if (route_ == Route::Pages) {
        RawConnection dest = detail::openRaw(live_, SQLITE_OPEN_READWRITE);
        sqlite3_busy_handler(dest.get(), waitBriefly, nullptr);
        RawConnection src = detail::openRaw(source_, SQLITE_OPEN_READONLY);
        detail::copyPages(dest.get(), src.get(), live_, progress);
        put_ = true;
        return;
    }
    // Its bytes are written over the live file's through SQLite's own
    // handle of it: a descriptor of our own closed on it would drop
    // SQLite's locks.
    sqlite3_file *file = file_;
    const detail::BytesTarget target{
        [file](const char *data, qint64 size, qint64 at) { return file->pMethods->xWrite(file, data, int(size), at); },
        [file] { return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL); },
        [file](qint64 size) { return file->pMethods->xTruncate(file, size); }};
    put_ = true; // from the first byte on, nothing is taken back
    detail::writeBytesOver(target, source_, live_, progress);
    // Nothing went through the pager: the transaction ends without a write.
    letGo();
    ++writtenOverCount;
}
} // namespace

Replacement::~Replacement() = default;

std::unique_ptr<Replacement> Replacement::of(const QString &live, const QString &source)
{
    return std::make_unique<LiveFileReplacement>(live, source);
}

void removeSpentJournal(const QString &live)
{
    const QString journal = live + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    // Told and removed under the file's own lock: a journal another program
    // keeps beside it is under that program's lock, and a writer that would
    // open one waits for ours until the journal has gone.
    detail::underExclusiveLock(live, [&journal] {
        if (QFileInfo::exists(journal) && !detail::mayRollBack(journal))
            ::unlink(QFile::encodeName(journal).constData());
    });
}

int writtenOver()
{
    return writtenOverCount.load();
}

void refuseSecondNames(const QStringList &others)
{
    for (const QString &file : QStringList{liveDataFile(), liveAccountFile()} + others) {
        // Through a symbolic link, the file it names.
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
            throw db::Error(SQLITE_CONSTRAINT_COMMITHOOK, QStringLiteral("the file has a second name (a hard link)"), file,
                            0, file);
    }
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
        auto r = Replacement::of(live, source);
        r->put(progress, moved);
    }
    backInWalMode(live);
}

int replacementBusyWaits()
{
    return busyWaitCount.load();
}

} // namespace admin::files
