#pragma once
// How a list fill turns the fields of a result into the texts of one grid
// column. A format is chosen once per fill, from the column's key and the
// fields the result has (so no field is looked up by name per cell), and is
// then called for every row. No widgets.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace listframe
{

// The text of a cell, and for a column of numbers the figure it shows as
// the result holds it (all its decimals, where the text shows fewer), which
// a printout and an export take instead of reading the text back. A date
// shown in a form that does not sort as text keeps its stored date as the
// cell's data, which the grid's sort orders it by.
struct CellFormat {
    using Text = std::function<QString(const db::Recordset &rs)>;
    using Figure = std::function<std::optional<double>(const db::Recordset &rs)>;
    using Date = std::function<QDate(const db::Recordset &rs)>;
    CellFormat() = default;
    template <typename F>
        requires std::is_invocable_r_v<QString, F, const db::Recordset &>
    CellFormat(F text) : text(std::move(text))
    {
    }
    CellFormat(Text text, Figure figure) : text(std::move(text)), figure(std::move(figure)) {}
    CellFormat(Text text, Date date) : text(std::move(text)), date(std::move(date)) {}
    QString operator()(const db::Recordset &rs) const { return text(rs); }
    explicit operator bool() const { return bool(text); }
    Text text;
    Figure figure;
    Date date;
};

// Always "".
CellFormat emptyCell();
// The stored text of the field ("" for Null or when the result has no such field).
CellFormat fieldText(const db::Recordset &rs, const QString &field);
// The field's number through `format` ("" for Null or no such field).
CellFormat fieldNumber(const db::Recordset &rs, const QString &field, QString (*format)(double));
// The stored ISO date of the field in the system's short date form ("" for
// Null or no such field); the cell keeps the date for sorting.
CellFormat fieldShortDate(const db::Recordset &rs, const QString &field);
// The stored date of the field as stored, without its time ("" for Null or
// no such field); the cell keeps the date, as fieldShortDate's do.
CellFormat fieldDate(const db::Recordset &rs, const QString &field);
// `yes` when the field holds 1, otherwise `no` (Null and a missing field too).
CellFormat fieldFlag(const db::Recordset &rs, const QString &field, const QString &yes, const QString &no);

// True when key equals one of keys, without regard to case.
bool isOneOf(const QString &key, std::initializer_list<const char *> keys);

} // namespace listframe
