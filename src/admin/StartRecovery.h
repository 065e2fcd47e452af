#pragma once
// What the start does to the live files of an operation a kill cut short
// (intent::recoverUnfinished), before anyone opens them: a live file a kill
// left half written over, which SQLite cannot open, takes its copy's bytes
// under a lock of its own.

#include "admin/LiveReplacement.h"

#include <QString>
#include <memory>

namespace admin::files
{

// For a live file SQLite cannot open (one a kill left half written over):
// its bytes are written over under a lock of every byte SQLite locks; any
// lock another program holds on it refuses it as busy, and a disk without
// the room it grows by refuses it, the file as it was. Throws db::Error.
std::unique_ptr<Replacement> unopenableReplacement(const QString &live, const QString &source);

// Removes the journals beside both live files that hold nothing to put
// back (removeSpentJournal): one an operation killed as it made the files
// ready leaves, which SQLite never reads and never removes.
void removeSpentJournals();

} // namespace admin::files
