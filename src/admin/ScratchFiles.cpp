#include "admin/ScratchFiles.h"

#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace admin::files
{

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

} // namespace admin::files
