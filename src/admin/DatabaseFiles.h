#pragma once
// Whole-file work on databases: consistent copies, replacing a live file's
// contents in one step, checking that a file is one of this system's
// databases. A live file is never deleted or renamed over: its contents are
// replaced through SQLite, so open readers and the WAL stay consistent.

#include "shared/DatabaseSetup.h"

#include <QString>

namespace admin::files
{

// Writes a compacted, self-contained copy of the database `source` to
// `target` (a new file written beside it and renamed into place, replacing
// an older `target`). `target` must not be a live file. Throws db::Error.
void copyDatabase(const QString &source, const QString &target);

// Replaces the whole contents of the live database `live` with those of
// `source` in one step (SQLite's online backup): either all of it or, on an
// error, nothing. Throws db::Error.
void replaceContents(const QString &live, const QString &source);

// Compacts a database in place (VACUUM); throws db::Error.
void compact(const QString &path);

// True when `path` is an intact database of this system of the given kind;
// otherwise false with the reason.
bool isSystemDatabase(const QString &path, dbsetup::Kind kind, QString *reason = nullptr);

// Removes a scratch copy, its journal files and its unfinished ".part", if any.
void removeScratch(const QString &path);

// Flushes a file (or a folder's entries) to the disk.
void syncFile(const QString &path);

// The mark both files of one backup pair carry: written into each copy,
// read back by the restore, dropped from what goes live. Throw db::Error.
void setPairStamp(const QString &path, const QString &stamp);
QString pairStamp(const QString &path); // empty when the file has none
void dropPairStamp(const QString &path);

// The live files of the data folder.
QString liveDataFile();
QString liveAccountFile();

} // namespace admin::files
