#include "admin/StartRecovery.h"

#include "admin/DatabaseCopies.h"
#include "admin/FileAccess.h"
#include "admin/WorkProgress.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace admin::files
{

namespace
{
// A live file SQLite cannot open (one a kill left half written over),
// its bytes written over through a descriptor of its own that holds every
// lock SQLite takes on it. Every failure before put() throws with the file
// as it was, its size too.
class UnopenableOverwrite final : public Replacement
{
public:
    UnopenableOverwrite(const QString &live, const QString &source);
    ~UnopenableOverwrite() override { letGo(); }
    Route route() const override { return Route::Unopenable; }
    void put(WorkProgress *progress, const std::function<void()> &moved) override;

private:
    void letGo();
    db::Error busy() const { return db::Error(SQLITE_BUSY, QStringLiteral("locked by another process"), live_, 0, live_); }

    QString live_, source_;
    int fd_ = -1;
    qint64 had_ = 0;   // the live file's size before its room was taken
    qint64 total_ = 0; // the source's
    bool put_ = false;
};

void UnopenableOverwrite::letGo()
{
    if (fd_ < 0)
        return;
    if (!put_ && total_ > had_)
        ::ftruncate(fd_, had_);
    ::close(fd_); // the lock goes with it
    fd_ = -1;
}

UnopenableOverwrite::UnopenableOverwrite(const QString &live, const QString &source) : live_(live), source_(source)
{
    // Its sizes are set once its room is taken: nothing is cut back before.
    const qint64 total = QFileInfo(source).size();
    fd_ = ::open(QFile::encodeName(live).constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        throw db::systemError(errno, live);
    // Every lock SQLite takes on the file, as a writer that holds it whole
    // takes them: a lock another program holds on any of them refuses it.
    struct flock all {};
    all.l_type = F_WRLCK;
    all.l_whence = SEEK_SET;
    all.l_start = detail::kLockBytes;
    all.l_len = detail::kLockLength;
    if (::fcntl(fd_, F_OFD_SETLK, &all) != 0) {
        letGo();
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
            letGo();
            throw busy();
        }
    }
    struct stat st {};
    ::fstat(fd_, &st);
    if (total > st.st_size) {
        const int err = ::posix_fallocate(fd_, st.st_size, total - st.st_size);
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) {
            ::ftruncate(fd_, st.st_size);
            letGo();
            throw db::systemError(err, live);
        }
    }
    had_ = st.st_size;
    total_ = total;
}

void UnopenableOverwrite::put(WorkProgress *progress, const std::function<void()> &)
{
    // What lay beside the file belongs to bytes that are going: nobody
    // holds them (the locks above are ours).
    for (const char *beside : {"-wal", "-shm", "-journal"})
        QFile::remove(live_ + QLatin1String(beside));
    const int fd = fd_;
    const detail::BytesTarget target{
        [fd](const char *data, qint64 size, qint64 at) {
            for (qint64 done = 0; done < size;) {
                const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), at + done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
                done += n;
            }
            return SQLITE_OK;
        },
        [fd] { return ::fsync(fd) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC; },
        [fd](qint64 size) { return ::ftruncate(fd, size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE; }};
    put_ = true; // from the first byte on, nothing is taken back
    detail::writeBytesOver(target, source_, live_, progress);
    letGo();
}
} // namespace

void removeSpentJournals()
{
    for (const QString &live : {liveDataFile(), liveAccountFile()})
        removeSpentJournal(live);
}

std::unique_ptr<Replacement> unopenableReplacement(const QString &live, const QString &source)
{
    return std::make_unique<UnopenableOverwrite>(live, source);
}

} // namespace admin::files
