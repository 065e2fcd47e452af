#pragma once
// The compound file an .xls workbook is packed in: a small file system of
// fixed-size sectors, chained through an allocation table, with a directory
// of named streams. Only reading one stream is needed here. Internal to the
// workbook library.

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace xlsx::detail
{

// The bytes of the first of `names` (compared without regard to case) that
// is a stream directly under the root storage; nullopt when there is none.
// Every table, chain, offset and size of the file is checked against the
// file itself: anything inconsistent throws Error with damaged(). The work
// is told to `budget`, which may stop it.
struct Budget;
std::optional<QByteArray> compoundStream(const QByteArray &file, const QStringList &names, Budget &budget);

} // namespace xlsx::detail
