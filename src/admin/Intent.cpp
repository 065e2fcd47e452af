#include "admin/Intent.h"

#include "admin/DatabaseFiles.h"
#include "admin/WorkProgress.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace admin::intent
{

namespace
{
const char *const kRecordName = "jxc.intent";
const char *const kStagedSuffix = ".next";
const char *const kNewSuffix = ".new";

QString recordPath()
{
    return installation::dataFile(QString::fromLatin1(kRecordName));
}

const char *opKey(Op op)
{
    switch (op) {
    case Op::CarryOver:
        return "carryover";
    case Op::ReverseCarryOver:
        return "reverse";
    case Op::Restore:
        return "restore";
    case Op::Backup:
        return "backup";
    }
    return "";
}

bool opFromKey(const QString &key, Op *op)
{
    for (Op o : {Op::CarryOver, Op::ReverseCarryOver, Op::Restore, Op::Backup})
        if (key == QLatin1String(opKey(o))) {
            *op = o;
            return true;
        }
    return false;
}

// The record names only files this system makes: the two live databases,
// closed years' copies in the data folder, and backup copies with their
// ".new" beside them. Anything else in a record is not acted on.
bool isLiveName(const QString &name)
{
    return name == QLatin1String("zv_main.mdb") || name == QLatin1String("Account.mdb");
}

bool isClosedCopyName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^bak\\d{1,4}(_\\d{1,3})?\\.mdb$"));
    return re.match(name).hasMatch();
}

bool isBackupRename(const std::pair<QString, QString> &r)
{
    static const QRegularExpression re(QStringLiteral("^zv_main\\d{14}\\.BAKL?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return QFileInfo(r.second).isAbsolute() && re.match(QFileInfo(r.second).fileName()).hasMatch() &&
           r.first == r.second + QLatin1String(kNewSuffix);
}

// A closed year's copy of the data folder taking the place of an earlier
// copy of the same year.
bool isClosedCopyRename(const std::pair<QString, QString> &r)
{
    const QString name = QFileInfo(r.second).fileName();
    return isClosedCopyName(name) && r.second == installation::dataFile(name) &&
           r.first == r.second + QLatin1String(kNewSuffix);
}

QString stagedPathOf(const QString &liveName)
{
    return installation::dataFile(liveName + QLatin1String(kStagedSuffix));
}

QByteArray encode(const Plan &plan, const char *phase)
{
    QJsonObject o;
    o[QStringLiteral("op")] = QString::fromLatin1(opKey(plan.op));
    o[QStringLiteral("phase")] = QString::fromLatin1(phase);
    o[QStringLiteral("replace")] = QJsonArray::fromStringList(plan.replace);
    o[QStringLiteral("created")] = QJsonArray::fromStringList(plan.created);
    QJsonArray renames;
    for (const auto &[from, to] : plan.renames)
        renames.append(QJsonArray{from, to});
    o[QStringLiteral("renames")] = renames;
    return QJsonDocument(o).toJson();
}

bool decode(const QByteArray &bytes, Plan *plan, QString *phase)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    if (!opFromKey(o.value(QStringLiteral("op")).toString(), &plan->op))
        return false;
    *phase = o.value(QStringLiteral("phase")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("replace")).toArray())
        if (isLiveName(v.toString()))
            plan->replace << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("created")).toArray())
        if (isClosedCopyName(v.toString()))
            plan->created << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("renames")).toArray()) {
        const QJsonArray pair = v.toArray();
        const std::pair<QString, QString> r{pair.at(0).toString(), pair.at(1).toString()};
        if (isBackupRename(r) || isClosedCopyRename(r))
            plan->renames.push_back(r);
    }
    return true;
}

// Written beside, its owner's alone, and renamed into place, and on disk
// before it counts.
void writeRecord(const Plan &plan, const char *phase)
{
    jxc::files::makePrivateFolder(installation::dataFolder());
    const QString part = recordPath() + QStringLiteral(".part");
    QFile::remove(part);
    const QByteArray bytes = encode(plan, phase);
    auto fail = [&part](int number) {
        QFile::remove(part);
        return db::systemError(number != 0 ? number : EIO, part);
    };
    if (!jxc::files::createPrivateFile(part))
        throw fail(errno);
    const int fd = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw fail(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int number = n < 0 ? errno : ENOSPC;
            ::close(fd);
            throw fail(number);
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        const int number = errno;
        ::close(fd);
        throw fail(number);
    }
    ::close(fd);
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(recordPath()).constData()) != 0)
        throw fail(errno);
    files::syncFile(installation::dataFolder());
}

void removeRecord()
{
    QFile::remove(recordPath());
    files::syncFile(installation::dataFolder());
}

// Removes what an operation wrote before it changed anything live; with
// `aside`, the data folder's copies are only moved out of the way.
void rollBack(const Plan &plan, files::Discard *aside = nullptr)
{
    auto remove = [aside](const QString &path) {
        if (aside)
            aside->add(path);
        else
            files::removeScratch(path);
    };
    for (const QString &name : plan.replace)
        remove(stagedPathOf(name));
    for (const auto &[from, to] : plan.renames)
        remove(from);
    for (const QString &name : plan.created)
        remove(installation::dataFile(name));
}

void renameOver(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec)
        throw db::systemError(ec.value(), to);
}

// How an operation's copies go live: within the operation, its copies
// checked as they were made or not; or at the next start, before anyone
// opens a live file.
enum class Finishing { Checked, Unchecked, AtStart };

// Why a staged copy still waiting cannot go live (it is not one of this
// system's databases), or nothing.
QString unusableCopy(const Plan &plan)
{
    for (const QString &name : plan.replace) {
        const QString staged = stagedPathOf(name);
        QString why;
        if (QFileInfo::exists(staged) &&
            !files::isSystemDatabase(staged, name == QLatin1String("Account.mdb") ? dbsetup::Kind::Account
                                                                                   : dbsetup::Kind::Data,
                                     &why))
            return QFileInfo(staged).fileName() + QStringLiteral("：") + why;
    }
    return {};
}

// The files of the data folder an operation writes or copies besides the
// live ones: a closed year's copy it makes, replaces or puts back.
QStringList closedCopiesOf(const Plan &plan)
{
    QStringList out;
    for (const QString &name : plan.created + plan.sources)
        out << installation::dataFile(name);
    for (const auto &[from, to] : plan.renames)
        if (isClosedCopyRename({from, to}))
            out << to;
    return out;
}

// What a refusal with nothing changed says: the reason, that nothing
// changed, and what the user does about it.
QString unchangedReason(const db::Error &e, Op op)
{
    QString reason = db::reasonOf(e) + QStringLiteral("，数据未作改动");
    if (db::isHeld(e))
        reason += QStringLiteral("。请关闭该程序后重新进行") + opCaption(op);
    else if (db::hasSecondName(e))
        reason += QStringLiteral("。") + glmk::SecondNameRemedy();
    return reason;
}

// The live files of an operation, each ready to take its staged copy: every
// lock and all the room the replacements need are held before the first of
// them changes, so a writer elsewhere on either file, or a disk without the
// room, refuses the operation with both files as they were.
struct Ready {
    struct File {
        QString name;
        std::unique_ptr<files::Replacement> replacement; // none: the live file is missing
    };
    std::unique_lock<std::shared_mutex> noOpens;
    std::vector<File> files; // in the order they go
};

// Throws db::Error, nothing changed.
Ready prepare(const Plan &plan, Finishing how)
{
    Ready ready;
    bool renaming = false;
    for (const QString &name : plan.replace) {
        const QString staged = stagedPathOf(name);
        const QString live = installation::dataFile(name);
        renaming = renaming || (QFileInfo::exists(staged) && QFileInfo::exists(live) && files::mayTakeName(live, staged));
    }
    // A copy taking a live file's name: no connection of this program
    // opens the file meanwhile.
    if (renaming)
        ready.noOpens = db::holdOpens();
    for (const QString &name : plan.replace) {
        const QString staged = stagedPathOf(name);
        const QString live = installation::dataFile(name);
        if (!QFileInfo::exists(staged))
            continue; // already in place
        Ready::File f{name, nullptr};
        if (QFileInfo::exists(live)) {
            try {
                f.replacement = files::Replacement::of(live, staged);
            } catch (const db::Error &e) {
                // A live file a kill left half written over may not open;
                // its bytes are written over whole, under a lock of its
                // own that another program's lock on it refuses.
                if (how != Finishing::AtStart || db::isHeld(e) || e.isDiskFull())
                    throw;
                f.replacement = files::unopenableReplacement(live, staged);
            }
        }
        ready.files.push_back(std::move(f));
    }
    // Under the locks the files change under: a second name given to any of
    // them since the operation began refuses it here, nothing changed.
    files::refuseSecondNames(closedCopiesOf(plan));
    // A replacement through SQLite can still fail with nothing changed:
    // those go first, while nothing else has changed either.
    std::stable_partition(ready.files.begin(), ready.files.end(), [](const Ready::File &f) {
        return f.replacement && f.replacement->route() == files::Replacement::Route::Pages;
    });
    return ready;
}

// Puts every copy still waiting in place; each one that is in place is gone,
// so running this again after a further interruption goes on where it was.
// `changed` counts the live files that may have changed before a failure.
void putReady(const Plan &plan, Ready &ready, Finishing how, WorkProgress *progress, int *changed)
{
    for (Ready::File &f : ready.files) {
        if (!f.replacement)
            continue;
        const bool atomic = f.replacement->route() == files::Replacement::Route::Pages;
        // A second name given since prepare() asked, up to this file's own
        // replacement (for a later file, the whole replacement of those
        // before it): the other program's rows through it would go on into
        // the old bytes, under no name of the data folder.
        files::refuseSecondNames(closedCopiesOf(plan));
        if (!atomic)
            ++*changed;
        f.replacement->put(progress, [&] { step(plan.op, ("moved-" + f.name.toLatin1()).constData()); });
        if (atomic)
            ++*changed;
        f.replacement.reset();
        step(plan.op, ("replaced-" + f.name.toLatin1()).constData());
        files::removeScratch(stagedPathOf(f.name));
    }
    if (ready.noOpens.owns_lock())
        ready.noOpens.unlock();
    for (const Ready::File &f : ready.files) {
        if (f.replacement || !QFileInfo::exists(stagedPathOf(f.name)))
            continue;
        // A live file that is missing: a copy is on disk only once synced,
        // and the staged one goes next.
        const QString live = installation::dataFile(f.name);
        ++*changed;
        files::copyDatabase(stagedPathOf(f.name), live, progress);
        files::syncFile(live);
        files::syncFile(installation::dataFolder());
        step(plan.op, ("replaced-" + f.name.toLatin1()).constData());
        files::removeScratch(stagedPathOf(f.name));
    }
    for (const QString &name : plan.replace) {
        const QString live = installation::dataFile(name);
        if (!QFileInfo::exists(live))
            continue;
        if (how == Finishing::AtStart) {
            // What a kill left of its journal files goes. A copy that took
            // the live file's name may have been cut off right after: the
            // journal of the lock it was taken under is still beside it, and
            // a record of an older build's restore may have put a backup's
            // copy with the mark of its pair in place.
            files::removeScratch(stagedPathOf(name));
            files::removeSpentJournal(live);
            files::dropPairStampLive(live);
        } else {
            files::backInWalMode(live);
        }
    }
    for (const auto &[from, to] : plan.renames) {
        if (!QFileInfo::exists(from))
            continue;
        files::refuseSecondNames(closedCopiesOf(plan));
        ++*changed;
        renameOver(from, to);
        step(plan.op, ("renamed-" + QFileInfo(to).suffix().toLatin1()).constData());
    }
}
} // namespace

QString opCaption(Op op)
{
    switch (op) {
    case Op::CarryOver:
        return QStringLiteral("数据结转");
    case Op::ReverseCarryOver:
        return QStringLiteral("反结转");
    case Op::Restore:
        return QStringLiteral("数据恢复");
    case Op::Backup:
        return QStringLiteral("数据备份");
    }
    return {};
}

namespace
{
std::function<void(const QByteArray &)> &atStep()
{
    static std::function<void(const QByteArray &)> hook;
    return hook;
}
} // namespace

void testing::atEveryStep(std::function<void(const QByteArray &step)> hook)
{
    atStep() = std::move(hook);
}

void step(Op op, const char *name)
{
    static const QByteArray log = qgetenv("JXC_STEP_LOG");
    static const QByteArray dieAt = qgetenv("JXC_DIE_AT");
    if (log.isEmpty() && dieAt.isEmpty() && !atStep())
        return;
    const QByteArray full = QByteArray(opKey(op)) + '.' + name;
    if (atStep())
        atStep()(full);
    if (!log.isEmpty()) {
        QFile f(QFile::decodeName(log));
        if (f.open(QIODevice::Append))
            f.write(full + '\n');
    }
    if (full == dieAt)
        std::raise(SIGKILL);
}

bool pending()
{
    return QFileInfo::exists(recordPath());
}

Operation::Operation(const Plan &plan) : plan_(plan)
{
    if (pending())
        throw db::saidError(QStringLiteral("上次的操作尚未处理完毕，请重新启动本系统"), recordPath());
    for (const QString &name : plan_.replace)
        Q_ASSERT(isLiveName(name));
    for (const QString &name : plan_.created)
        if (!isClosedCopyName(name) || QFileInfo::exists(installation::dataFile(name)))
            throw db::saidError(QStringLiteral("文件已经存在：") + name);
    try {
        files::refuseSecondNames(closedCopiesOf(plan_));
    } catch (const db::Error &e) {
        throw db::saidError(unchangedReason(e, plan_.op), db::detailOf(e));
    }
    // Left-overs of the same names would otherwise pass for this run's copies.
    for (const QString &name : plan_.replace)
        files::removeScratch(stagedPathOf(name));
    for (const auto &[from, to] : plan_.renames)
        files::removeScratch(from);
    writeRecord(plan_, "prepare");
    step("recorded");
}

Operation::~Operation()
{
    if (done_ || applying_)
        return; // applied, or left for the next start to finish
    // A cancel returns at once; the copies' space is freed behind it.
    files::Discard aside;
    rollBack(plan_, &aside);
    removeRecord();
    aside.removeLater([op = plan_.op] { intent::step(op, "discarding-copy"); });
}

QString Operation::staged(const QString &liveName) const
{
    return stagedPathOf(liveName);
}

void Operation::step(const char *name) const
{
    intent::step(plan_.op, name);
}

QString Operation::applyStep()
{
    return QStringLiteral("替换数据文件");
}

void Operation::apply(WorkProgress *progress, bool copiesChecked)
{
    if (progress) {
        progress->begin(applyStep());
        progress->commit();
    }
    for (const QString &name : plan_.replace) {
        const QString staged = stagedPathOf(name);
        if (!QFileInfo::exists(staged))
            throw db::saidError(QStringLiteral("缺少文件：") + staged);
        files::syncFile(staged);
    }
    for (const auto &[from, to] : plan_.renames) {
        if (!QFileInfo::exists(from))
            throw db::saidError(QStringLiteral("缺少文件：") + from);
        files::syncFile(from);
    }
    for (const QString &name : plan_.created)
        files::syncFile(installation::dataFile(name));
    int changed = 0;
    try {
        if (!copiesChecked)
            if (const QString why = unusableCopy(plan_); !why.isEmpty())
                throw db::saidError(why, recordPath());
        // This thread's kept connections would keep the live files' bytes
        // from being written over (files::Replacement).
        glmk::ReleaseConnections();
        Ready ready = prepare(plan_, copiesChecked ? Finishing::Checked : Finishing::Unchecked);
        step("ready");
        writeRecord(plan_, "apply");
        applying_ = true;
        step("applying");
        putReady(plan_, ready, copiesChecked ? Finishing::Checked : Finishing::Unchecked, progress, &changed);
    } catch (const db::Error &e) {
        // Nothing live changed: the operation is given up whole, its record
        // back to preparing first, so a kill meanwhile rolls it back too.
        // Another program's lock is the user's to end: what to do is said.
        if (changed == 0 && giveUp())
            throw db::saidError(unchangedReason(e, plan_.op), db::detailOf(e));
        // Some files may be new already: the record stays, and the program
        // ends (nobody works on the files meanwhile); the next start puts
        // the rest in place before anyone logs in.
        // A second name the start would not finish under goes first.
        throw db::saidError(db::reasonOf(e) + QStringLiteral("。") +
                                (db::hasSecondName(e) ? glmk::SecondNameRemedy() : QStringLiteral("请重新启动本系统")) +
                                QStringLiteral("，启动时将完成") + opCaption(plan_.op),
                            db::detailOf(e));
    }
    removeRecord();
    done_ = true;
    step("finished");
}

bool Operation::giveUp()
{
    if (applying_) {
        try {
            writeRecord(plan_, "prepare");
        } catch (const db::Error &) {
            return false;
        }
        applying_ = false;
    }
    return true; // the destructor rolls back
}

QString recoverUnfinished()
{
    const QString path = recordPath();
    // A record that was being written when the program ended.
    const QDir folder(installation::dataFolder());
    for (const QString &name :
         folder.entryList({QString::fromLatin1(kRecordName) + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    files::removeDiscarded();
    // What an operation killed as it made the live files ready left beside
    // them, or a journal such a kill left through a start before.
    files::removeSpentJournals();
    if (!QFileInfo::exists(path))
        return {};
    QFile f(path);
    Plan plan;
    QString phase;
    if (!f.open(QIODevice::ReadOnly) || !decode(f.read(1 << 20), &plan, &phase)) {
        f.close();
        QFile::remove(path);
        return QStringLiteral("发现一个无法识别的未完成操作记录，已将其删除。");
    }
    f.close();
    const QString what = opCaption(plan.op);
    if (phase != QLatin1String("apply")) {
        rollBack(plan);
        removeRecord();
        return QStringLiteral("上次的%1没有完成，已撤销：数据仍是%1之前的状态。").arg(what);
    }
    if (const QString why = unusableCopy(plan); !why.isEmpty()) {
        // It can never be finished: its copies go with its record, and
        // nothing completes it later over what is entered meanwhile.
        // A closed year's copy it made stays, in its place: a file already
        // in place may name it.
        glmk::LogFailure(what, why);
        for (const QString &name : plan.replace)
            files::removeScratch(stagedPathOf(name));
        for (const auto &[from, to] : plan.renames)
            if (isClosedCopyRename({from, to}) && QFileInfo::exists(from))
                try {
                    renameOver(from, to);
                } catch (const db::Error &e) {
                    glmk::LogFailure(what, db::detailOf(e));
                }
        removeRecord();
        return QStringLiteral("上次的%1被中断，未能完成：%2。请从备份恢复数据。详细原因已记入日志文件 %3。")
            .arg(what, why, QDir::toNativeSeparators(glmk::LogPath()));
    }
    try {
        Ready ready = prepare(plan, Finishing::AtStart);
        int changed = 0;
        putReady(plan, ready, Finishing::AtStart, nullptr, &changed);
    } catch (const db::Error &e) {
        // The record stays (pending()): this start goes no further, so no
        // later start finishes the operation over work done meanwhile.
        glmk::LogFailure(what, db::detailOf(e));
        return QStringLiteral("上次的%1被中断，本次启动未能完成：%2。本系统将退出，请排除此问题后重新启动，启动时将完成%1。"
                              "详细原因已记入日志文件 %3。")
            .arg(what, db::reasonOf(e), QDir::toNativeSeparators(glmk::LogPath()));
    }
    removeRecord();
    return QStringLiteral("上次的%1被中断，现已完成。").arg(what);
}

} // namespace admin::intent
