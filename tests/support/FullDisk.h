#pragma once
// A full disk under one folder, as SQLite meets it: while a FullDisk lives,
// every write SQLite makes to a file under `folder` fails as the system's
// does when no room is left (SQLITE_FULL, "database or disk is full").
// Connections opened before it keep writing as before.

#include <QString>

namespace testenv
{
class FullDisk
{
public:
    explicit FullDisk(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    // How many writes were refused so far.
    int refused() const;
};
} // namespace testenv
