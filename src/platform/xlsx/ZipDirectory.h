#pragma once
// The archive's directory looked at before libzip reads it: libzip takes in
// every entry of the directory at once, before a reading can be stopped or
// limited, so what it would take in is counted first. Internal to the
// workbook library.

#include <QString>

namespace xlsx::detail
{

// Parts of an archive: a workbook of 4,096 sheets with their drawings,
// comments and pictures has far fewer.
constexpr qint64 kMaxParts = 65536;
// The directory's bytes, and the extra fields of its entries, as libzip
// keeps each one apart.
constexpr qint64 kMaxDirectoryBytes = 16LL << 20;
constexpr qint64 kMaxExtraFields = 4 * kMaxParts;

// Throws an Error when a directory of the archive at `path` (any that an
// end-of-directory record near its end points to) has more entries or
// bytes than the limits, or when more than one such directory is found.
void checkZipDirectory(const QString &path);

} // namespace xlsx::detail
