/*
 * Resolves a field name to a column index once and returns closures that read every row by that
 * index. A format therefore fits only results with the same column order as the one it was made
 * from. A field the result lacks yields a constant text instead of an error.
 */
#include "shared/listframe/CellFormat.h"

#include "platform/core/SystemDate.h"

namespace listframe
{

CellFormat emptyCell()
{
    return [](const db::Recordset &) { return QString(); };
}

CellFormat fieldText(const db::Recordset &rs, const QString &field)
{
    const int col = field.isEmpty() ? -1 : rs.fieldIndex(field);
    if (col < 0)
        return emptyCell();
    return [col](const db::Recordset &r) { return r.textAt(col); };
}

CellFormat fieldNumber(const db::Recordset &rs, const QString &field, QString (*format)(double))
{
    const int col = field.isEmpty() ? -1 : rs.fieldIndex(field);
    if (col < 0)
        return emptyCell();
    // Null gives no figure at all, so it stays distinct from a stored 0.
    return {[col, format](const db::Recordset &r) { return r.isNullAt(col) ? QString() : format(r.numberAt(col)); },
            [col](const db::Recordset &r) { return r.isNullAt(col) ? std::nullopt : std::optional(r.numberAt(col)); }};
}

CellFormat fieldShortDate(const db::Recordset &rs, const QString &field)
{
    const int col = field.isEmpty() ? -1 : rs.fieldIndex(field);
    if (col < 0)
        return emptyCell();
    auto date = [col](const db::Recordset &r) {
        // The first ten characters are the date part: "2024-03-05 14:30:00" becomes 2024-03-05.
        // Text that is no ISO date gives an invalid QDate, and the cell is then empty.
        return r.isNullAt(col) ? QDate() : QDate::fromString(r.textAt(col).left(10), Qt::ISODate);
    };
    return {[date](const db::Recordset &r) {
                const QDate d = date(r);
                return d.isValid() ? jxc::systemdate::shortText(d) : QString();
            },
            CellFormat::Date(date)};
}

CellFormat fieldDate(const db::Recordset &rs, const QString &field)
{
    const int col = field.isEmpty() ? -1 : rs.fieldIndex(field);
    if (col < 0)
        return emptyCell();
    // The text is cut but not parsed, so unlike fieldShortDate a value that is no date still shows
    // its first ten characters.
    return {[col](const db::Recordset &r) { return r.isNullAt(col) ? QString() : r.textAt(col).left(10); },
            CellFormat::Date([col](const db::Recordset &r) {
                return r.isNullAt(col) ? QDate() : QDate::fromString(r.textAt(col).left(10), Qt::ISODate);
            })};
}

CellFormat fieldFlag(const db::Recordset &rs, const QString &field, const QString &yes, const QString &no)
{
    const int col = rs.fieldIndex(field);
    if (col < 0)
        return [no](const db::Recordset &) { return no; };
    // Only 1 counts as set; a stored 2 gives `no`.
    return [col, yes, no](const db::Recordset &r) { return r.integerAt(col) == 1 ? yes : no; };
}

bool isOneOf(const QString &key, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace listframe
