#pragma once
// What a user reads of a failed database or file operation: a short Chinese
// reason ("磁盘空间不足"), never SQLite's English words or its statement,
// which belong in a log. Errors of the program's own file work carry the
// code SQLite gives the same failure, so a full disk reads alike from both,
// and the file they were on: a file or folder that cannot be written, or a
// file another program holds, is named.

#include "platform/db/Database.h"

#include <QString>

namespace db
{

// The reason of `e` as a short sentence without a full stop.
QString reasonOf(const Error &e);
// What the log keeps of `e`: SQLite's code, words and statement.
QString detailOf(const Error &e);
// True when another program's lock kept `e`'s work from the file (SQLite
// busy or locked, after its wait): the file is named with the reason.
bool isHeld(const Error &e);
// True when `e` is a file or folder that may not be written (its rights, a
// read-only disk): the one that cannot be written is named with the reason.
bool isUnwritable(const Error &e);

// True when `e` is a write refused because its file has a second name (a
// hard link) while it is open: the file is named with the reason.
bool hasSecondName(const Error &e);

// A failure of a system call on `path` (errno `number`).
Error systemError(int number, const QString &path);
// A failure the program itself words for the user (`sentence`, shown as it
// stands); `where` (a file, a step) goes to the log with it.
Error saidError(const QString &sentence, const QString &where = {});

} // namespace db
