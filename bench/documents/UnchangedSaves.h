#pragma once
// Every stored document opened and saved again unchanged, kind by kind, in
// one transaction that is rolled back at the end: which of them moved a
// balance (stock, average prices, partner debts and rebate balances,
// accounts).

#include "documents/core/Posting.h"

#include <QString>
#include <vector>

namespace gen {

struct UnchangedTally {
    QString kind;
    qint64 saved = 0;   // saved unchanged
    qint64 moved = 0;   // of those, the ones that moved any balance
    qint64 locked = 0;  // not open to a change (a voucher, a rebate, made by another document)
    qint64 refused = 0; // refused although open to a change
    QString firstMove;  // the first balance moved, or the first refusal
};

std::vector<UnchangedTally> saveEveryDocumentUnchanged(db::Connection &conn, const posting::Session &session);

// One line per kind, and the verdict.
QString describe(const std::vector<UnchangedTally> &tallies);
bool holds(const std::vector<UnchangedTally> &tallies);

} // namespace gen
