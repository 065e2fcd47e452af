#include "admin/Backup.h"

#include "admin/DatabaseFiles.h"
#include "admin/Intent.h"
#include "admin/WorkProgress.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace admin::backup
{

namespace
{
const QString kDataCopyPrefix = QStringLiteral("zv_main");

// The account copy beside a data copy, its "L" in either case.
QString findAccountCopy(const QString &dataCopy)
{
    const QString exact = accountCopyName(dataCopy);
    if (QFileInfo(exact).isFile())
        return exact;
    const QFileInfo info(dataCopy);
    const QString wanted = info.fileName() + QLatin1Char('L');
    const QDir dir = info.absoluteDir();
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

Outcome notOurs(const QString &path, const QString &why)
{
    return Outcome::refused(QStringLiteral("“") + QFileInfo(path).fileName() +
                            QStringLiteral("”不是本系统的备份文件（") + why + QStringLiteral("），无法恢复！"));
}

// Why a backup into `folder` failed. Room or the right to write wanting
// where the user chose to put it, the folder is named and what to do: choose
// another, or make room; wanting in the data folder (the operation's record),
// that one is named. The live files are only read: a copy that found no room
// is reported by SQLite on its source, though its target is what it wrote.
QString backupFailure(const db::Error &e, const QString &folder)
{
    const QString file = e.file();
    const bool read = file.isEmpty() || QFileInfo(file) == QFileInfo(files::liveDataFile()) ||
                      QFileInfo(file) == QFileInfo(files::liveAccountFile());
    const QString where = read ? folder : QFileInfo(file).absolutePath();
    const bool chosen = QFileInfo(where) == QFileInfo(folder);
    if (e.isDiskFull())
        return QStringLiteral("文件夹“%1”所在的磁盘空间不足。%2")
            .arg(QDir::toNativeSeparators(where), chosen ? QStringLiteral("请选择其他文件夹，或清理该磁盘后重新备份")
                                                         : QStringLiteral("请清理该磁盘后重新备份"));
    if (db::isUnwritable(e) && chosen)
        return db::reasonOf(e) + QStringLiteral("。请选择其他文件夹后重新备份");
    return db::reasonOf(e);
}

} // namespace

QString stamp(const QDate &businessDate, const QTime &time)
{
    return businessDate.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmmss"));
}

QString dataCopyName(const QString &folder, const QString &stampText)
{
    return QDir(folder).filePath(kDataCopyPrefix + stampText + QStringLiteral(".BAK"));
}

QString accountCopyName(const QString &dataCopy)
{
    return dataCopy + QLatin1Char('L');
}

QString startFolder()
{
    return installation::settings().backupFolder;
}

Outcome backupTo(const QString &dataCopy, WorkProgress *given)
{
    const QString what = QStringLiteral("数据备份");
    const QString data = QFileInfo(dataCopy).absoluteFilePath();
    const QString account = accountCopyName(data);
    const QString newData = data + QStringLiteral(".new");
    const QString newAccount = account + QStringLiteral(".new");
    try {
        std::optional<WorkProgress> own;
        WorkProgress &progress = progressOr(given, own, what, 3);
        // Refused before anything is written, the folder too.
        intent::Operation op({intent::Op::Backup, {}, {}, {{newData, data}, {newAccount, account}}, {}});
        if (!jxc::files::makePrivateFolder(QFileInfo(data).absolutePath()))
            return Outcome::failed(QStringLiteral("无法创建备份文件夹：") + QFileInfo(data).absolutePath());
        progress.begin(QStringLiteral("复制数据文件"));
        files::copyDatabase(files::liveDataFile(), newData, &progress);
        progress.begin(QStringLiteral("复制账套文件"));
        files::copyDatabase(files::liveAccountFile(), newAccount, &progress);
        progress.begin(QStringLiteral("检查备份文件"));
        // Both halves carry the same mark, so a half of another pair is
        // never taken for this one's.
        const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
        files::setPairStamp(newData, mark);
        files::setPairStamp(newAccount, mark, files::fileDigest(newData));
        QString why;
        if (!files::isSystemDatabase(newData, dbsetup::Kind::Data, &why) ||
            !files::isSystemDatabase(newAccount, dbsetup::Kind::Account, &why))
            return Outcome::failed(QStringLiteral("备份文件检查未通过：") + why);
        op.step("copies");
        progress.commit();
        op.apply();
    } catch (...) {
        return outcomeOfThrown(given, [&](const db::Error &e) {
            return Outcome::failed(failureText(what, backupFailure(e, QFileInfo(data).absolutePath()), db::detailOf(e)));
        });
    }
    return Outcome::done(QStringLiteral("数据备份完毕！"));
}

Outcome checkRestore(const QString &dataCopy, RestorePlan *plan)
{
    const QString path = dataCopy.trimmed();
    if (path.isEmpty())
        return Outcome::refused(QStringLiteral("请选择备份文件！"));
    if (!QFileInfo(path).isFile())
        return Outcome::refused(QStringLiteral("数据文件不存在！"));
    const QString accountCopy = findAccountCopy(path);
    if (accountCopy.isEmpty())
        return Outcome::refused(QStringLiteral("数据文件不全！"));
    QString why;
    // Every page of the data copy is read by the restore, under its
    // progress: here only what it is.
    if (!files::isSystemDatabase(path, dbsetup::Kind::Data, &why, files::Check::Schema))
        return notOurs(path, why);
    if (!files::isSystemDatabase(accountCopy, dbsetup::Kind::Account, &why))
        return notOurs(accountCopy, why);
    const QString mark = files::pairStamp(path);
    if (mark.isEmpty() || mark != files::pairStamp(accountCopy))
        return Outcome::refused(QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”与“") +
                                QFileInfo(accountCopy).fileName() +
                                QStringLiteral("”不是同一次备份的两个文件，无法恢复！"));
    if (plan)
        *plan = {path, accountCopy, files::pairDataDigest(accountCopy)};
    return Outcome::done();
}

namespace
{
// The data copy staged beside the live file and checked: its bytes against
// the digest its backup took of them, or, for a backup without one (or a
// copy not in a single file), every page of the staged database. Always a
// copy of the program's own, never a second name of the backup file: the
// copy becomes the live file (or is written over it), and a backup file
// cut short or written into meanwhile would go on into the live file.
bool stageDataCopy(const RestorePlan &plan, const QString &staged, WorkProgress &progress, QString *why)
{
    if (!plan.dataDigest.isEmpty() && files::isSingleFile(plan.dataCopy)) {
        QString digest;
        files::copyBytes(plan.dataCopy, staged, &progress, {}, &digest);
        if (digest != plan.dataDigest) {
            *why = QStringLiteral("文件已损坏");
            return false;
        }
        return files::isSystemDatabase(staged, dbsetup::Kind::Data, why, files::Check::Schema);
    }
    files::copyDatabase(plan.dataCopy, staged, &progress);
    return files::isSystemDatabase(staged, dbsetup::Kind::Data, why);
}
} // namespace

Outcome restore(const RestorePlan &plan, WorkProgress *given)
{
    const QString what = QStringLiteral("数据恢复");
    const QString data = QStringLiteral("zv_main.mdb");
    const QString account = QStringLiteral("Account.mdb");
    try {
        std::optional<WorkProgress> own;
        WorkProgress &progress = progressOr(given, own, what, 3);
        intent::Operation op({intent::Op::Restore, {data, account}, {}, {}, {}});
        // Both copies are read completely before anything live changes.
        progress.begin(QStringLiteral("读取备份的数据文件"));
        QString why;
        if (!stageDataCopy(plan, op.staged(data), progress, &why))
            return notOurs(plan.dataCopy, why);
        // The pair's mark goes before the copy goes live: nothing of the
        // restore writes a live file after its replacement.
        files::dropPairStamp(op.staged(data));
        op.step("staged-data");
        progress.begin(QStringLiteral("读取备份的账套文件"));
        files::copyDatabase(plan.accountCopy, op.staged(account), &progress);
        if (!files::isSystemDatabase(op.staged(account), dbsetup::Kind::Account, &why))
            return notOurs(plan.accountCopy, why);
        files::dropPairStamp(op.staged(account));
        op.step("staged-account");
        op.apply(&progress, true);
    } catch (...) {
        return outcomeOfThrown(given, [&](const db::Error &e) {
            // Rolled back whole (nothing left for a start to finish): the
            // live files are as they were, and the message says so.
            QString reason = db::reasonOf(e);
            if (!intent::pending() && !reason.contains(QStringLiteral("数据未作改动")))
                reason += QStringLiteral("，数据未作改动");
            return Outcome::failed(failureText(what, reason, db::detailOf(e)));
        });
    }
    return Outcome::done(QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
}

} // namespace admin::backup
