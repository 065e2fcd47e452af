#pragma once
// How a list fill turns the fields of a result into the texts of one grid
// column. A format is chosen once per fill, from the column's key and the
// fields the result has (so no field is looked up by name per cell), and is
// then called for every row. No widgets.

#include "platform/db/Recordset.h"

#include <QString>
#include <functional>

namespace listframe
{

using CellFormat = std::function<QString(const db::Recordset &rs)>;

// Always "".
CellFormat emptyCell();
// The stored text of the field ("" for Null or when the result has no such field).
CellFormat fieldText(const db::Recordset &rs, const QString &field);
// The field's number through `format` ("" for Null or no such field).
CellFormat fieldNumber(const db::Recordset &rs, const QString &field, QString (*format)(double));
// `yes` when the field holds 1, otherwise `no` (Null and a missing field too).
CellFormat fieldFlag(const db::Recordset &rs, const QString &field, const QString &yes, const QString &no);

// True when key equals one of keys, without regard to case.
bool isOneOf(const QString &key, std::initializer_list<const char *> keys);

} // namespace listframe
