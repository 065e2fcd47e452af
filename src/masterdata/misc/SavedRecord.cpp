/*
 * Reads a saved row back from the database and hands it to the list, so the grid shows what was
 * stored.
 */
#include "masterdata/misc/SavedRecord.h"

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "shared/Glmk.h"
#include "shared/listframe/ListFrame.h"

namespace masterdata::misc
{

void showSavedRecord(listframe::ListFrame *list, const QString &table, qint64 id, bool asNewRow)
{
    // The table name becomes part of the SQL text, where it cannot be bound, so only an identifier
    // passes.
    if (!list || !db::isIdentifier(table))
        return;
    auto r = glmk::ExecSql(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {id});
    if (!r.ok() || r->eof())
        return;
    if (asNewRow)
        list->appendRecord(r.rs());
    else
        list->rewriteRow(list->VSFlexGrid1->row(), r.rs());
}

} // namespace masterdata::misc
