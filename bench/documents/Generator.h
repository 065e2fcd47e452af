#pragma once
// Builds a program folder like a trader's three years, every document
// through the posting module.

#include "UnchangedSaves.h"
#include "documents/core/Posting.h"

#include <QString>

namespace gen {

struct Options {
    QString out;
    double scale = 1.0;
    quint64 seed = 1;
    bool verbose = true;
    bool check = false; // run the ledger checker and save every document unchanged at the end
};

struct Summary {
    qint64 documents = 0, lines = 0, edits = 0, deletes = 0, clearings = 0, vouchers = 0, refused = 0, transfers = 0, incomes = 0, memos = 0;
    qint64 rebates = 0, cashOuts = 0;
    qint64 openings = 0; // opening stock rows, article stock rows and opening debts
    double seconds = 0;
    QString violations; // of the ledger rules, when checked
    std::vector<UnchangedTally> unchanged; // every document saved unchanged, when checked
    double checkSeconds = 0;
};

// Creates the databases in out/data (missing ones), sets the system live and
// fills it. Throws db::Error.
Summary generate(const Options &options);

} // namespace gen
