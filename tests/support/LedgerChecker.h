#pragma once
// Recomputes the ledger rules of the posting module with SQL on a data file
// and names every row that breaks one. Rules over kinds that no document
// uses yet simply find no rows.
//
// Rules 7 to 9 compare balances with their documents up to a difference
// that must never change (balances that existed before any document). A
// Baseline taken at the start fixes that difference; without one, partner
// debts and rebates must match their documents exactly and account balances
// are not compared. Balances and movements are added up exactly in whole
// units of the amount decimals (fmt::Sum), so the difference must stay the
// same to the last unit, and every stored balance must hold its decimals.

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <vector>

namespace ledger {

struct Violation {
    int rule = 0;
    QString text;
};

struct Baseline {
    QHash<qint64, double> partnerDebt;   // wldwb.qkje − signed open amounts
    QHash<qint64, double> partnerRebate; // wldwb.flje − (granted − used − cashed out)
    QHash<qint64, double> account;       // yhzhb.yhye − documented movements
};

// Figures are judged at the amount decimals of the settings, or at
// `decimals` where they were stored while more were set (a data file whose
// decimals were lowered keeps its figures whole at the decimals they had).
Baseline baseline(db::Connection &conn, int decimals = -1);
std::vector<Violation> check(db::Connection &conn, const Baseline *base = nullptr, int decimals = -1);
// Every rebate mark (yfl) covered by a rebate of its side. Apart from
// check(): tests of the goods documents mark lines by hand to lock them.
std::vector<Violation> checkRebateMarks(db::Connection &conn);
// All violations as lines of text ("" when none).
QString describe(const std::vector<Violation> &violations);

} // namespace ledger
