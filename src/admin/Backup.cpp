#include "admin/Backup.h"

#include "admin/DatabaseFiles.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>

namespace admin::backup
{

namespace
{
const QString kDataCopyPrefix = QStringLiteral("zv_main");

QString describe(const db::Error &e)
{
    return e.sql().isEmpty() ? e.message() : e.message() + QStringLiteral("（") + e.sql() + QStringLiteral("）");
}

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

// A missing live file (a fresh data folder) is simply written; an existing
// one has its contents replaced in one step.
void putInPlace(const QString &live, const QString &staged)
{
    if (QFileInfo::exists(live))
        files::replaceContents(live, staged);
    else
        files::copyDatabase(staged, live);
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

Outcome backupTo(const QString &dataCopy)
{
    const QString accountCopy = accountCopyName(dataCopy);
    const QString newData = dataCopy + QStringLiteral(".new");
    const QString newAccount = accountCopy + QStringLiteral(".new");
    auto cleanup = [&] {
        files::removeScratch(newData);
        files::removeScratch(newAccount);
    };
    try {
        if (!QDir().mkpath(QFileInfo(dataCopy).absolutePath()))
            return Outcome::failed(QStringLiteral("无法创建备份文件夹：") + QFileInfo(dataCopy).absolutePath());
        files::copyDatabase(files::liveDataFile(), newData);
        files::copyDatabase(files::liveAccountFile(), newAccount);
        QString why;
        if (!files::isSystemDatabase(newData, dbsetup::Kind::Data, &why) ||
            !files::isSystemDatabase(newAccount, dbsetup::Kind::Account, &why)) {
            cleanup();
            return Outcome::failed(QStringLiteral("备份文件检查未通过：") + why);
        }
        files::copyDatabase(newData, dataCopy);
        files::copyDatabase(newAccount, accountCopy);
    } catch (const db::Error &e) {
        cleanup();
        return Outcome::failed(describe(e));
    }
    cleanup();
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
    if (!files::isSystemDatabase(path, dbsetup::Kind::Data, &why))
        return notOurs(path, why);
    if (!files::isSystemDatabase(accountCopy, dbsetup::Kind::Account, &why))
        return notOurs(accountCopy, why);
    if (plan)
        *plan = {path, accountCopy};
    return Outcome::done();
}

Outcome restore(const RestorePlan &plan)
{
    const QString liveData = files::liveDataFile();
    const QString liveAccount = files::liveAccountFile();
    const QString stagedData = liveData + QStringLiteral(".restore");
    const QString stagedAccount = liveAccount + QStringLiteral(".restore");
    const QString undoData = liveData + QStringLiteral(".undo");
    auto cleanup = [&] {
        files::removeScratch(stagedData);
        files::removeScratch(stagedAccount);
        files::removeScratch(undoData);
    };
    const QString what = QStringLiteral("数据恢复");
    try {
        // Both copies are read completely before anything live changes.
        files::copyDatabase(plan.dataCopy, stagedData);
        files::copyDatabase(plan.accountCopy, stagedAccount);
        const bool hadData = QFileInfo::exists(liveData);
        if (hadData)
            files::copyDatabase(liveData, undoData);
        putInPlace(liveData, stagedData);
        try {
            putInPlace(liveAccount, stagedAccount);
        } catch (const db::Error &e) {
            QString reason = describe(e);
            if (hadData) {
                try {
                    files::replaceContents(liveData, undoData);
                } catch (const db::Error &undo) {
                    reason += QStringLiteral("；数据文件未能还原：") + describe(undo);
                }
            }
            cleanup();
            return Outcome::failed(failureText(what, reason));
        }
    } catch (const db::Error &e) {
        cleanup();
        return Outcome::failed(failureText(what, describe(e)));
    }
    cleanup();
    return Outcome::done(QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
}

} // namespace admin::backup
