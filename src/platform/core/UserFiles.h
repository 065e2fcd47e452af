#pragma once
// Files the program writes for the user (a workbook exported, a PDF printed
// to a file) in a folder the user chose: each is written under a name of
// its own beside the file and renamed into place, and it keeps the
// permissions the user gave the file it replaces; a new one gets what the
// user's umask gives, as a file any other program makes there. A file read
// only by its mode is not written over, by root either.
#include <QString>

namespace jxc::files
{

// Why `path` may not be written over: 0 when it may (or there is no such
// file), else the system's error number its writing would meet (EACCES, a
// file that may not be changed, also one whose mode lets nobody write it,
// which root's access() passes over; EROFS, a read-only disk).
int refusalToReplace(const QString &path);

// Gives the file open as `fd`, to be renamed onto `path`, the permissions
// of the file `path` names (and its owner and group, where this user may
// give them), or, when there is none, 0666 less the umask. False when the
// file system keeps no permissions of its own (the file then has what it
// gives every file).
bool takePermissionsOf(int fd, const QString &path);

} // namespace jxc::files
