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
#include <QSaveFile>
#include <csignal>
#include <filesystem>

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
        if (isBackupRename(r))
            plan->renames.push_back(r);
    }
    return true;
}

// Written beside and renamed into place, and on disk before it counts.
void writeRecord(const Plan &plan, const char *phase)
{
    jxc::files::makePrivateFolder(installation::dataFolder());
    QSaveFile f(recordPath());
    if (!f.open(QIODevice::WriteOnly) || f.write(encode(plan, phase)) < 0 || !f.commit())
        throw db::systemError(errno, recordPath());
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

// How finish() runs: within the operation, its copies checked as they were
// made or not; or at the next start, before anyone opens a live file.
enum class Finishing { Checked, Unchecked, AtStart };

// Puts every copy still waiting in place; each one that is in place is gone,
// so running this again after a further interruption goes on where it was.
void finish(const Plan &plan, Finishing how, WorkProgress *progress = nullptr)
{
    for (const QString &name : plan.replace) {
        const QString staged = stagedPathOf(name);
        const QString live = installation::dataFile(name);
        if (!QFileInfo::exists(staged)) {
            // Already in place; what a kill left of its journal files goes.
            files::removeScratch(staged);
            // A copy that took the live file's name may have been cut off
            // right after: the journal of the lock it was taken under is
            // still beside it, and a backup's copy still carries the mark
            // of its pair.
            if (QFileInfo::exists(live)) {
                files::removeSpentJournal(live);
                files::dropPairStampLive(live);
            }
            continue;
        }
        QString why;
        if (how != Finishing::Checked &&
            !files::isSystemDatabase(staged, name == QLatin1String("Account.mdb") ? dbsetup::Kind::Account
                                                                                   : dbsetup::Kind::Data,
                                     &why))
            throw db::saidError(QFileInfo(staged).fileName() + QStringLiteral("：") + why, staged);
        if (QFileInfo::exists(live)) {
            try {
                files::replaceContents(live, staged, progress,
                                       [&] { step(plan.op, ("moved-" + name.toLatin1()).constData()); });
            } catch (const db::Error &) {
                if (how != Finishing::AtStart)
                    throw;
                // A live file a kill left half written over may not open;
                // before the login nobody has it open, and a copy of the
                // staged one (a single file) takes its place whole. A copy,
                // not the staged file itself: a record from an older build
                // may name one that is a second name of a backup, which
                // nothing may write.
                for (const char *beside : {"-wal", "-shm", "-journal"})
                    QFile::remove(live + QLatin1String(beside));
                files::copyBytes(staged, live);
                files::syncFile(live);
                files::syncFile(installation::dataFolder());
            }
        } else {
            // A copy is on disk only once synced, and the staged one goes next.
            files::copyDatabase(staged, live, progress);
            files::syncFile(live);
            files::syncFile(installation::dataFolder());
        }
        // A backup's copy may come with the mark of its pair.
        files::dropPairStampLive(live);
        step(plan.op, ("replaced-" + name.toLatin1()).constData());
        files::removeScratch(staged);
    }
    for (const auto &[from, to] : plan.renames) {
        if (!QFileInfo::exists(from))
            continue;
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

void step(Op op, const char *name)
{
    static const QByteArray log = qgetenv("JXC_STEP_LOG");
    static const QByteArray dieAt = qgetenv("JXC_DIE_AT");
    if (log.isEmpty() && dieAt.isEmpty())
        return;
    const QByteArray full = QByteArray(opKey(op)) + '.' + name;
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

void Operation::apply(WorkProgress *progress, bool copiesChecked)
{
    if (progress) {
        progress->begin(QStringLiteral("替换数据文件"));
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
    writeRecord(plan_, "apply");
    applying_ = true;
    step("applying");
    try {
        // This thread's kept connections would keep the live files' bytes
        // from being written over (files::replaceContents).
        glmk::ReleaseConnections();
        finish(plan_, copiesChecked ? Finishing::Checked : Finishing::Unchecked, progress);
    } catch (const db::Error &e) {
        // Some files may be new already: the record stays, and the next
        // start puts the rest in place before anyone works on them.
        throw db::saidError(db::reasonOf(e) + QStringLiteral("。请重新启动本系统，启动时将完成") + opCaption(plan_.op),
                            db::detailOf(e));
    }
    removeRecord();
    done_ = true;
    step("finished");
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
    try {
        finish(plan, Finishing::AtStart);
    } catch (const db::Error &e) {
        glmk::LogFailure(what, db::detailOf(e));
        return QStringLiteral("上次的%1被中断，未能完成：%2。请从备份恢复数据。详细原因已记入日志文件 %3。")
            .arg(what, db::reasonOf(e), QDir::toNativeSeparators(glmk::LogPath()));
    }
    removeRecord();
    return QStringLiteral("上次的%1被中断，现已完成。").arg(what);
}

} // namespace admin::intent
