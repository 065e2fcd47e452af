#pragma once
// Accounting periods (CountInfo of the account file) and the year-end
// carry-over that closes one, with its reversal.
//
// A carry-over keeps a copy of the live data file as the closed year's
// "bak" + year + ".mdb" (replacing a copy of that name left by a carry-over
// reversed since), closes the year's row, adds the next year's open
// row, clears the documents and rebuilds the opening balances from the
// stored balances. Both files change as one operation (admin/Intent.h):
// after a crash the next start finishes it or rolls it back, so a year is
// never closed with its live data unchanged, nor the data cleared while the
// year stays open.

#include "admin/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace admin
{
class WorkProgress;

inline const char *const kOpenEndDate = "2199-01-01";

struct Period {
    qint64 id = 0;
    int year = 0;
    QString beginDate;
    QString endDate;
    bool closed = false;
    QString bakDataName;
};

// The rows in table order. Throws db::Error.
std::vector<Period> readPeriods(db::Connection &account);
QString closedCopyName(int year);
// The tables a carry-over empties, in the order it empties them.
std::vector<QString> carriedTables();

// Inside the caller's transaction, on an empty qckcb: one row per stock row
// (ckglb_mx) whose goods exist in spxxb, with the goods' average purchase
// price, in the order of qckcb's unique key (warehouse, goods). Says the
// rows done after `rowsBefore` as it goes; returns the rows written.
int writeOpeningStock(db::Connection &conn, WorkProgress &progress, qint64 rowsBefore = 0);

// Closes the login's year (loginState SessionYear, BusinessDate). Refusals:
// "无数据或为结转过的数据，结转失败！" in a closed year's copy,
// "已经进行过数据结转，不能再结转！" for a closed year. With a progress,
// the work tells how far it is and stops on a cancel until the live files
// begin to change, leaving everything as it was (Outcome::cancelled()).
Outcome carryOver(WorkProgress *progress = nullptr);

// Undoes the last carry-over: the live data file gets the closed copy's
// contents (go-live flag set), the closed row is opened again and the open
// row the carry-over added is removed. Refused while anything but the
// carried-over openings has been entered in the live file since.
// A progress as for carryOver().
Outcome reverseCarryOver(WorkProgress *progress = nullptr);

} // namespace admin
