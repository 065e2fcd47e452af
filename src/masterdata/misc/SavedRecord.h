#pragma once
// What an editor does with a record it has just saved when a list opened it:
// the list shows the stored row at once, with the texts its own fill gives,
// as a new last row (the rows numbered again) or in place of its current row.

#include <QString>

namespace listframe
{
class ListFrame;
}

namespace masterdata::misc
{

// Reads the row `id` of `table` (a name of our own) and shows it in `list`;
// nothing when there is no list or the row cannot be read.
void showSavedRecord(listframe::ListFrame *list, const QString &table, qint64 id, bool asNewRow);

} // namespace masterdata::misc
