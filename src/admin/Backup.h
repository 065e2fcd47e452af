#pragma once
// Backup pairs and their restore. A pair is "zv_main" + stamp + ".BAK", a
// compacted copy of the live data file, and the same name + "L", a copy of
// the account file. The stamp is the business date and the clock time,
// yyyyMMddhhmmss.

#include "admin/Outcome.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace admin
{
class WorkProgress;
}

namespace admin::backup
{

QString stamp(const QDate &businessDate, const QTime &time);
QString dataCopyName(const QString &folder, const QString &stamp);
QString accountCopyName(const QString &dataCopy);

// The folder the backup and restore windows start in at every opening: the
// installation's backup folder, whichever folder was chosen before.
QString startFolder();

// Writes both copies of the pair, each marked with the same new stamp, and
// checks them; an older pair of that name is replaced only once both new
// copies are complete, and a replacement cut short is finished at the next
// start. The live files are only read. With a progress, the work tells how
// far it is and a cancel leaves any older pair as it was
// (Outcome::cancelled()).
Outcome backupTo(const QString &dataCopy, WorkProgress *progress = nullptr);

struct RestorePlan {
    QString dataCopy;
    QString accountCopy;
    // The digest the backup took of the data copy's bytes; empty for an
    // older backup.
    QString dataDigest;
};
// Checks a chosen data copy: "请选择备份文件！", "数据文件不存在！",
// "数据文件不全！" (its account copy, any letter case of the "L", is missing),
// a refusal naming a file that is not a database of this system, or one for
// two files that do not carry the same stamp (not halves of one backup).
// The data copy's pages are read by restore() only.
Outcome checkRestore(const QString &dataCopy, RestorePlan *plan);
// Puts the pair in place of the live data and account files, both or
// neither. The copies are read and checked first: a damaged one is refused
// as checkRestore() refuses a file that is not this system's. A progress as
// for backupTo(): a cancel is honoured until the live files begin to change.
Outcome restore(const RestorePlan &plan, WorkProgress *progress = nullptr);

} // namespace admin::backup
