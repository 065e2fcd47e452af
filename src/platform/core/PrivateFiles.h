#pragma once
// Folders and files that only their owner may read: the data folder, the
// database files, backups and closed years hold the business and the
// operators' password hashes, and the umask of the session would leave them
// readable by every user of the machine.
#include <QString>

namespace jxc::files
{

// Creates `path` and any missing folder above it, each new one with mode 0700;
// folders that exist keep their mode. False when it cannot be made.
bool makePrivateFolder(const QString &path);

// Creates `path` as an empty file with mode 0600 (its folder must exist).
// False when it exists already or cannot be made.
bool createPrivateFile(const QString &path);

} // namespace jxc::files
