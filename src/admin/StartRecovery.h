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

} // namespace admin::files
