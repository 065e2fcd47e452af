#pragma once
// Copies of databases and their checks: compacted or page-by-page copies,
// byte copies with a digest of what they wrote, whether a file is one of
// this system's databases, and the mark both files of a backup pair carry.
// A copy is written beside its target and takes its name once whole, its
// owner's alone; every failure throws db::Error and leaves no part of it.

#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"

#include <QString>
#include <functional>

namespace admin
{
class WorkProgress;
}

namespace admin::files
{

// Writes a compacted, self-contained copy of the database `source` to
// `target` (a new file written beside it and renamed into place, replacing
// an older `target`). `target` must not be a live file. Nothing waits for the
// disk: the copy is on disk once synced (syncFile), as an operation syncs
// its copies when it applies them. Throws db::Error; with a progress, the
// megabytes written show and a cancel stops it.
void copyDatabase(const QString &source, const QString &target, WorkProgress *progress = nullptr);

// Writes a self-contained copy of the database `source` to `target` page
// by page, as it stands (not compacted: quicker than copyDatabase), the
// copy its owner's alone, on disk once synced. Throws db::Error; a progress
// as for copyDatabase.
void snapshotDatabase(const QString &source, const QString &target, WorkProgress *progress = nullptr);

// Copies the bytes of a database that nobody writes and that has no journal
// beside it (a copy made by copyDatabase) to `target`, its owner's alone.
// Throws db::Error; a progress as for copyDatabase. `whole` runs once the
// bytes are all written beside the target, before they take its name. With
// `digest`, it gets the digest of the bytes copied (see fileDigest).
void copyBytes(const QString &source, const QString &target, WorkProgress *progress = nullptr,
               const std::function<void()> &whole = {}, QString *digest = nullptr);

// True when `path` is a database in one file, no journal or WAL beside it
// and not in WAL mode: its bytes are the whole database (copyBytes).
bool isSingleFile(const QString &path);

// The size and a digest of the bytes of a file: equal digests, the same
// bytes (a check against damage, not against someone who forges a file).
// Throws db::Error.
QString fileDigest(const QString &path, WorkProgress *progress = nullptr);

// A connection to a scratch copy that is thrown away whenever its change
// does not complete: no journal and no waiting for the disk, and room in
// memory for the pages a large change touches (a change that spills pages
// it touches again reads and writes them over and over).
db::ConnectionPtr openScratch(const QString &path);

// How much of a database isSystemDatabase reads: every page (Whole), or
// only its header and schema (Schema: a file checked otherwise, such as a
// copy whose digest is known).
enum class Check { Whole, Schema };

// True when `path` is an intact database of this system of the given kind;
// otherwise false with the reason. A check interrupted by a cancel throws
// its db::Error: the cancel's, not a verdict on the file.
bool isSystemDatabase(const QString &path, dbsetup::Kind kind, QString *reason = nullptr,
                      Check check = Check::Whole);

// Flushes a file (or a folder's entries) to the disk.
void syncFile(const QString &path);

// The mark both files of one backup pair carry: written into each copy,
// read back by the restore, dropped from what goes live. The account copy
// also carries the digest of the data copy's bytes (fileDigest), which
// spares the restore reading every page of it. Throw db::Error.
void setPairStamp(const QString &path, const QString &stamp, const QString &dataDigest = {});
QString pairStamp(const QString &path); // empty when the file has none; an interrupt throws
QString pairDataDigest(const QString &path); // the same
void dropPairStamp(const QString &path);
// Drops the mark from a live file that took a copy's bytes with it.
void dropPairStampLive(const QString &live);

// The live files of the data folder.
QString liveDataFile();
QString liveAccountFile();

} // namespace admin::files
