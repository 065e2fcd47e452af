#include "shared/ReadAhead.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace glmk {

namespace
{
// Connections a read ahead gave back, kept so the next one finds the schema
// read and the pages it needs in memory. They belong to no thread: each is
// used by one read at a time.
struct Reader {
    QString path;
    bool readOnly = false;
    dev_t device = 0;
    ino_t inode = 0;
    db::ConnectionPtr conn;
};

struct Readers {
    std::mutex mutex;
    std::vector<Reader> idle;
    // The file of each reader out reading: given back when its read ends,
    // it is as good as one kept ready.
    std::vector<std::pair<QString, bool>> reading;
    quint64 generation = 0; // counts releases: a reader out during one is not kept
    std::thread opening;    // a reader being opened ahead of the first read
    bool openingDone = true; // whether `opening` has ended
    // The readers keepReadersReady opens (`preparing`), then the one what
    // it makes ready runs on (`warming`), out of the pool meanwhile: a read
    // that finds no idle reader of their file waits for one of them rather
    // than open one of its own beside them, and asks for the last one back
    // (`warmWanted`): the warming stops within a few thousand steps.
    QString preparedPath;
    bool preparedReadOnly = false;
    bool preparing = false;
    bool warming = false;
    int waiting = 0; // reads waiting for one of them
    std::atomic<bool> warmWanted{false};
    std::condition_variable readerBack;

    ~Readers() { joinOpening(); }
    void joinOpening()
    {
        std::thread t;
        {
            std::lock_guard lock(mutex);
            t = std::move(opening);
        }
        if (t.joinable())
            t.join();
    }
};

Readers &readers()
{
    static Readers r;
    return r;
}

constexpr size_t kIdleReaders = 2;

std::atomic<std::chrono::milliseconds::rep> readDelayMs{0};
std::atomic<int> readsBegunCount{0};
std::atomic<int> readersOpenedCount{0};

bool fileIdentity(const QString &path, dev_t *device, ino_t *inode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *device = st.st_dev;
    *inode = st.st_ino;
    return true;
}

// Called with the pool's mutex held.
void markReading(Readers &r, const Reader &reader)
{
    r.reading.emplace_back(reader.path, reader.readOnly);
}

// Called with the pool's mutex held.
void readingDone(Readers &r, const Reader &reader)
{
    const auto it = std::find(r.reading.begin(), r.reading.end(), std::make_pair(reader.path, reader.readOnly));
    if (it != r.reading.end())
        r.reading.erase(it);
}

// An idle reader of the file, or one being opened or made ready for the
// pool when `waitForKept`, or a new one; `generation` is the pool's at the
// time. It counts as out reading until it is given back (giveBack).
Reader acquire(const QString &path, bool readOnly, quint64 *generation, bool waitForKept = true)
{
    Readers &r = readers();
    dev_t device = 0;
    ino_t inode = 0;
    const bool known = fileIdentity(path, &device, &inode);
    {
        std::unique_lock lock(r.mutex);
        const auto idleOne = [&] {
            return std::find_if(r.idle.begin(), r.idle.end(), [&](const Reader &kept) {
                return kept.path == path && kept.readOnly == readOnly;
            });
        };
        const auto beingKept = [&] {
            return (r.preparing || r.warming) && r.preparedPath == path && r.preparedReadOnly == readOnly;
        };
        auto it = idleOne();
        if (it == r.idle.end() && waitForKept && beingKept()) {
            ++r.waiting;
            if (r.warming)
                r.warmWanted.store(true, std::memory_order_release);
            r.readerBack.wait(lock, [&] { return idleOne() != r.idle.end() || !beingKept(); });
            --r.waiting;
            it = idleOne();
        }
        *generation = r.generation;
        if (it != r.idle.end()) {
            Reader found = std::move(*it);
            r.idle.erase(it);
            // A file renamed over or deleted since: the reader reads the old one.
            if (known && found.device == device && found.inode == inode) {
                markReading(r, found);
                return found;
            }
        }
    }
    Reader fresh;
    fresh.path = path;
    fresh.readOnly = readOnly;
    fresh.device = device;
    fresh.inode = inode;
    fresh.conn = db::Connection::open(path, readOnly ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite);
    ++readersOpenedCount;
    std::lock_guard lock(r.mutex);
    markReading(r, fresh);
    return fresh;
}

// Ends a reader's read: kept for the next when the pool has room and was
// not released since, else closed.
void giveBack(Reader reader, quint64 generation)
{
    Readers &r = readers();
    std::lock_guard lock(r.mutex);
    // A read waiting for a reader being kept finds this one, or opens its own.
    r.readerBack.notify_all();
    readingDone(r, reader);
    if (r.generation != generation)
        return;
    // A full pool makes room by one of another file (a login on another
    // period than the one its window proposed).
    if (r.idle.size() >= kIdleReaders) {
        const auto other = std::find_if(r.idle.begin(), r.idle.end(), [&](const Reader &idle) {
            return idle.path != reader.path || idle.readOnly != reader.readOnly;
        });
        if (other == r.idle.end())
            return;
        r.idle.erase(other);
    }
    r.idle.push_back(std::move(reader));
}
} // namespace

struct ReadAhead::Job {
    QString sql;
    QVariantList params;
    QString path;
    bool readOnly = false;
    db::ConnectionPtr writer; // what the rows write back through, as ExecSql's do
    RowWork work;
    StatementRead read; // set: the rows are read by it, into `readRows`

    std::mutex mutex; // guards `reading` against the interrupt
    sqlite3 *reading = nullptr;
    bool stopped = false;
    // An interrupt that comes before the statement's first step is lost:
    // SQLite clears it when a statement starts on an idle connection. The
    // statement also looks at this flag as it runs, so a stop is never missed.
    std::atomic<bool> stopAsked{false};

    std::optional<db::Recordset> rows;
    std::optional<std::any> readRows;
    std::any worked;
    std::promise<void> done;
    std::atomic<bool> finished{false};

    void run()
    {
        if (const auto delay = readDelayMs.load()) {
            // A slow disk, until the read is stopped.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
            for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now()) {
                {
                    std::lock_guard lock(mutex);
                    if (stopped)
                        break;
                }
                std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                    until - now, std::chrono::milliseconds(5)));
            }
        }
        try {
            quint64 generation = 0;
            Reader reader = acquire(path, readOnly, &generation);
            {
                std::lock_guard lock(mutex);
                if (stopped) {
                    giveBack(std::move(reader), generation);
                    finished.store(true, std::memory_order_release);
                    done.set_value();
                    return;
                }
                reading = reader.conn->handle();
            }
            ++readsBegunCount;
            try {
                db::StopWhenSet stopWhenAsked(stopAsked);
                db::Statement st(*reader.conn, sql);
                if (read) {
                    readRows = read(st, params);
                } else {
                    st.bindAll(params);
                    rows = db::Recordset::fromStatement(st, writer);
                }
            } catch (...) {
                rows.reset();
                readRows.reset();
            }
            {
                std::lock_guard lock(mutex);
                reading = nullptr;
            }
            giveBack(std::move(reader), generation);
            bool wanted = true;
            {
                std::lock_guard lock(mutex);
                wanted = !stopped;
            }
            if (rows && work && wanted) {
                try {
                    worked = work(*rows);
                } catch (...) {
                    worked.reset(); // the caller does it again
                }
            }
        } catch (...) {
            rows.reset();
        }
        finished.store(true, std::memory_order_release);
        done.set_value();
    }
};

namespace
{
db::ConnectionPtr openDataOrNone()
{
    try {
        return OpenData();
    } catch (const db::Error &) {
        return {};
    }
}
} // namespace

ReadAhead::ReadAhead(const QString &sql, const QVariantList &params, RowWork work, Taking taking)
    : ReadAhead(openDataOrNone(), sql, params, std::move(work), taking)
{
}

ReadAhead::ReadAhead(db::ConnectionPtr writer, const QString &sql, const QVariantList &params, RowWork work,
                     Taking taking)
    : taking_(taking)
{
    start(std::move(writer), sql, params, std::move(work), {});
}

ReadAhead::ReadAhead(const QString &sql, const QVariantList &params, StatementRead read)
    : ReadAhead(openDataOrNone(), sql, params, std::move(read))
{
}

ReadAhead::ReadAhead(db::ConnectionPtr data, const QString &sql, const QVariantList &params, StatementRead read)
    : taking_(Taking::Wait)
{
    start(std::move(data), sql, params, {}, std::move(read));
}

void ReadAhead::start(db::ConnectionPtr writer, const QString &sql, const QVariantList &params, RowWork work,
                      StatementRead read)
{
    if (!writer)
        return;
    mark_ = DataChangeMark(writer);
    if (mark_.isEmpty())
        return;
    job_ = std::make_shared<Job>();
    job_->sql = sql;
    job_->params = params;
    job_->work = std::move(work);
    job_->read = std::move(read);
    job_->path = writer->path();
    job_->readOnly = writer->isReadOnly();
    job_->writer = std::move(writer);
    thread_ = std::thread([job = job_] { job->run(); });
}

ReadAhead::~ReadAhead()
{
    stop();
}

void ReadAhead::stop()
{
    if (!job_)
        return;
    {
        std::lock_guard lock(job_->mutex);
        job_->stopped = true;
        job_->stopAsked.store(true, std::memory_order_release);
        if (job_->reading)
            sqlite3_interrupt(job_->reading);
    }
    if (thread_.joinable())
        thread_.join();
    job_.reset();
}

std::optional<SqlResult> ReadAhead::take(const QString &sql, const QVariantList &params)
{
    if (!job_ || job_->read)
        return std::nullopt;
    if (sql != job_->sql || params != job_->params) {
        stop();
        return std::nullopt;
    }
    // The read ahead may go slower than this thread would: its core was
    // asleep and wakes slowly, or is busy with other work. Until it is
    // done this thread reads too, and the first read to end gives the
    // rows: the other is stopped. Read here, the rows are the file's as it
    // is now.
    if (taking_ == Taking::Race && !job_->finished.load(std::memory_order_acquire)) {
        SqlResult own;
        {
            db::StopWhenSet race(job_->finished);
            own = ExecSql(sql, params);
        }
        if (own.ok()) {
            stop();
            return own;
        }
    }
    std::shared_ptr<Job> job = job_;
    if (!waitFor(sql, params) || !job->rows)
        return std::nullopt;
    SqlResult r;
    r.ok_ = true;
    r.isQuery_ = true;
    r.rs_ = std::move(*job->rows);
    worked_ = std::move(job->worked);
    return r;
}

std::optional<std::any> ReadAhead::takeRead(const QString &sql, const QVariantList &params)
{
    if (!job_ || !job_->read)
        return std::nullopt;
    std::shared_ptr<Job> job = job_;
    if (!waitFor(sql, params))
        return std::nullopt;
    return std::move(job->readRows);
}

bool ReadAhead::waitFor(const QString &sql, const QVariantList &params)
{
    if (sql != job_->sql || params != job_->params) {
        stop();
        return false;
    }
    std::future<void> done = job_->done.get_future();
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        db::WorkWatch::tickNow();
    thread_.join();
    job_.reset();
    return DataChangeMark() == mark_;
}

void ReadAhead::delayReads(std::chrono::milliseconds delay)
{
    readDelayMs = delay.count();
}

int ReadAhead::readsBegun()
{
    return readsBegunCount.load();
}

int ReadAhead::readersOpened()
{
    return readersOpenedCount.load();
}

bool ReadAhead::ready() const
{
    return !job_ || job_->finished.load(std::memory_order_acquire);
}

bool ReadAhead::readsFor(const QString &sql, const QVariantList &params) const
{
    if (!job_ || sql != job_->sql || params != job_->params)
        return false;
    const db::ConnectionPtr data = openDataOrNone();
    return data && data->path() == job_->path && data->isReadOnly() == job_->readOnly;
}

bool ReadAhead::readsFrom(const db::ConnectionPtr &data) const
{
    return job_ && data && data->path() == job_->path && data->isReadOnly() == job_->readOnly &&
           DataChangeMark(data) == mark_;
}

void ReadAhead::keepReaderReady()
{
    db::ConnectionPtr data;
    try {
        data = OpenData();
    } catch (const db::Error &) {
        return;
    }
    keepReadersReady(data, 1);
}

void ReadAhead::keepReadersReady(const db::ConnectionPtr &data, int count, std::function<void(db::Connection &)> warm)
{
    if (!data)
        return;
    const QString path = data->path();
    const bool readOnly = data->isReadOnly();
    Readers &r = readers();
    r.joinOpening();
    std::lock_guard lock(r.mutex);
    if (r.opening.joinable())
        return;
    // A read under way (the reminder's, begun at the login) gives its
    // reader back as it ends: one opened beside it took a share of the
    // read's cores and was closed again, the pool full.
    const auto reading = std::count(r.reading.begin(), r.reading.end(), std::make_pair(path, readOnly));
    const auto idle = std::count_if(r.idle.begin(), r.idle.end(), [&](const Reader &kept) {
        return kept.path == path && kept.readOnly == readOnly;
    });
    const int wanted = std::min(count, int(kIdleReaders)) - int(reading);
    // With them all kept, `warm` still runs: what it makes ready (the
    // memory a read takes) may have been let go since.
    if (wanted <= 0 || (wanted <= int(idle) && !warm))
        return;
    r.openingDone = false;
    r.opening = std::thread([path, readOnly, wanted, warm = std::move(warm)] {
        Readers &pool = readers();
        // A read begun since (a login clicked at once) took the kept
        // readers, and makes the memory it takes as it reads: what is left
        // to open here would only be closed again, its work beside the read.
        int left = wanted;
        {
            std::lock_guard lock(pool.mutex);
            const auto reading =
                std::count(pool.reading.begin(), pool.reading.end(), std::make_pair(path, readOnly));
            left = std::min(left, int(kIdleReaders) - int(reading));
            pool.preparing = left > 0;
            pool.preparedPath = path;
            pool.preparedReadOnly = readOnly;
        }
        // All taken at once, so each is one of its own; the kept ones
        // among them go back as they were.
        std::vector<std::pair<Reader, quint64>> opened;
        for (int i = 0; i < left; ++i) {
            try {
                quint64 generation = 0;
                Reader reader = acquire(path, readOnly, &generation, false);
                try {
                    reader.conn->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); // reads the schema
                } catch (...) {
                    std::lock_guard lock(readers().mutex);
                    readingDone(readers(), reader);
                    break;
                }
                opened.emplace_back(std::move(reader), generation);
            } catch (...) {
                break; // the first read ahead opens its own
            }
        }
        // Every reader but the one `warm` runs on goes back at once, and
        // that one as soon as a read asks for it.
        const bool warming = warm && !opened.empty();
        {
            // A read waiting already asks for the last one back at once.
            std::lock_guard lock(pool.mutex);
            pool.preparing = false;
            pool.warming = warming;
            pool.warmWanted.store(pool.waiting > int(opened.size()) - 1, std::memory_order_release);
        }
        for (size_t i = warming ? 1 : 0; i < opened.size(); ++i)
            giveBack(std::move(opened[i].first), opened[i].second);
        if (warming) {
            try {
                db::StopWhenSet askedBack(pool.warmWanted);
                warm(*opened.front().first.conn);
            } catch (...) {
                // Only a head start.
            }
            giveBack(std::move(opened.front().first), opened.front().second);
        }
        std::lock_guard lock(pool.mutex);
        pool.warming = false;
        pool.openingDone = true;
        pool.readerBack.notify_all();
    });
}

bool ReadAhead::readersBeingOpened()
{
    Readers &r = readers();
    std::lock_guard lock(r.mutex);
    return !r.openingDone;
}

void ReadAhead::releaseReaders()
{
    Readers &r = readers();
    r.joinOpening();
    std::lock_guard lock(r.mutex);
    r.idle.clear();
    r.reading.clear(); // those out now are not kept when they come back
    ++r.generation;
}

} // namespace glmk
