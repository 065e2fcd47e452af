#pragma once
// What every keyword search over a window's grid shares (the pickers, the
// master-data and the document search dialogs): the column layout rows the
// searches read, the guard that lets a layout's field expression into a
// statement only when it names a column of the statement's own tables, and
// the LIKE patterns of a typed keyword. Typed text reaches SQL only as a
// parameter; LIKE tests are written with ESCAPE '\'.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace glmk
{

// One GridSet row as the searches read it.
struct LayoutRow {
    int cols = 0;
    QString colName;
    QString colsSign;   // empty when Null
    QVariant fieldName; // invalid when Null
    int colWidth = 0;
    bool visible = false;
    bool vis = false;
};

// The rows of a window's grid in Cols order; empty when there are none, and
// nullopt when they cannot be read.
std::optional<std::vector<LayoutRow>> readSearchLayout(const QString &formName, const QString &gridName);

// Field expressions from the layout table go into statements only when they
// name a column of the statement's own tables: "column" (when exactly one of
// the tables has it) or "name.column", where name is a table or the alias it
// is joined under.
class FieldGuard
{
public:
    // Each entry is a table name or "table AS alias" (our own texts).
    static FieldGuard forTables(const QStringList &tables);
    // The tables and aliases after FROM and JOIN in a statement of our own.
    static FieldGuard forStatement(const QString &select);
    bool allows(const QString &expression) const;
    // The column as it goes into SQL, written from the guard's own names
    // ("ckglb_1"."ckmc"); empty when not allowed.
    QString column(const QString &expression) const;

private:
    struct Table {
        QString name; // the table, or the alias it is joined under
        QStringList columns; // lower case
    };
    std::vector<Table> tables_;
};

// " LIKE ? ESCAPE '\'", the test every keyword search writes.
QString likeTest(const QString &column);
// The keyword (blanks at both ends removed) anywhere in a value.
QString containsPattern(const QString &keyword);
// A value beginning with the keyword (blanks at both ends removed).
QString prefixPattern(const QString &keyword);

} // namespace glmk
