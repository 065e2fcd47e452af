/*
 * Turns GridSet layout rows into material for keyword searches and decides which of their field
 * expressions may enter a statement. A guard is built first, from table names or a statement's own
 * text, by asking the database for each table's columns. Expressions are then matched against
 * those lists, and the SQL name is rebuilt from the match, so the layout's text itself is never
 * copied into a statement. The pattern helpers prepare the keyword that is bound to the LIKE test.
 */
#include "shared/grid/LayoutSearch.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shared/Glmk.h"

#include <QRegularExpression>

namespace glmk
{

// Rows that share a Cols value come in id order, so the result is the same on each read.
std::optional<std::vector<LayoutRow>> readSearchLayout(const QString &formName, const QString &gridName)
{
    auto r = ExecSql(QStringLiteral("SELECT Cols, ColName, ColsSign, FieldName, ColWidth, Visible, Vis "
                                    "FROM GridSet WHERE FormName=? AND GridName=? ORDER BY Cols, id"),
                     {formName, gridName});
    if (!r.ok() || !r.isQuery())
        return std::nullopt;
    std::vector<LayoutRow> rows;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        LayoutRow row;
        row.cols = int(r->integer(QStringLiteral("Cols")));
        row.colName = r->text(QStringLiteral("ColName"));
        row.colsSign = r->isNull(QStringLiteral("ColsSign")) ? QString() : r->text(QStringLiteral("ColsSign"));
        row.fieldName = r->value(QStringLiteral("FieldName"));
        row.colWidth = int(r->integer(QStringLiteral("ColWidth")));
        row.visible = r->integer(QStringLiteral("Visible")) != 0;
        row.vis = r->integer(QStringLiteral("Vis")) != 0;
        rows.push_back(row);
    }
    return rows;
}

// An entry that does not match the pattern is skipped. A table whose columns cannot be read stays
// in the guard with an empty list, so it allows nothing.
FieldGuard FieldGuard::forTables(const QStringList &tables)
{
    static const QRegularExpression entry(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(?:\\s+AS\\s+([A-Za-z_][A-Za-z0-9_]*))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    FieldGuard guard;
    for (const QString &text : tables) {
        const auto m = entry.match(text);
        if (!m.hasMatch())
            continue;
        const QString table = m.captured(1);
        Table t{m.captured(2).isEmpty() ? table : m.captured(2), {}};
        auto r = ExecSql(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        if (r.ok() && r.isQuery())
            for (r->moveFirst(); !r->eof(); r->moveNext())
                t.columns << r->text(QStringLiteral("name")).toLower();
        guard.tables_.push_back(t);
    }
    return guard;
}

// The sample below yields "cgb", "wldwb" and "ckglb AS ckglb_1". An alias is recognised only after
// the word AS.
FieldGuard FieldGuard::forStatement(const QString &select)
{
    // "FROM ((cgb INNER JOIN wldwb ON ...) INNER JOIN ckglb AS ckglb_1 ON ..."
    static const QRegularExpression source(
        QStringLiteral("\\b(?:FROM|JOIN)[\\s(]+([A-Za-z_][A-Za-z0-9_]*)(?:\\s+AS\\s+([A-Za-z_][A-Za-z0-9_]*))?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = source.globalMatch(select); it.hasNext();) {
        const auto m = it.next();
        tables << (m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + QStringLiteral(" AS ") + m.captured(2));
    }
    return forTables(tables);
}

QString FieldGuard::column(const QString &expression) const
{
    static const QRegularExpression reference(
        QStringLiteral("^(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?([A-Za-z_][A-Za-z0-9_]*)$"));
    const auto m = reference.match(expression.trimmed());
    if (!m.hasMatch())
        return {};
    const QString qualifier = m.captured(1);
    const QString column = m.captured(2).toLower();
    const Table *owner = nullptr;
    int owners = 0;
    // The loop does not stop at the first hit, because the count decides. A table joined under two
    // aliases counts twice, so its bare column names are refused and need a qualifier.
    for (const Table &t : tables_) {
        if (!qualifier.isEmpty() && t.name.compare(qualifier, Qt::CaseInsensitive) != 0)
            continue;
        if (t.columns.contains(column)) {
            owner = &t;
            ++owners;
        }
    }
    // A bare name that two tables share would make the statement ambiguous.
    if (owners != 1)
        return {};
    // Both parts consist of letters, digits and underscores, as the patterns demand, so neither
    // can contain a quote that ends the name early.
    const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
    return qualifier.isEmpty() ? quoted : QLatin1Char('"') + owner->name + QStringLiteral("\".") + quoted;
}

bool FieldGuard::allows(const QString &expression) const
{
    return !column(expression).isEmpty();
}

QString likeTest(const QString &column)
{
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

// Escaping comes before the outer % signs are added; the other way round they would be escaped too
// and match literally.
QString containsPattern(const QString &keyword)
{
    return QLatin1Char('%') + db::escapeLike(keyword.trimmed()) + QLatin1Char('%');
}

QString prefixPattern(const QString &keyword)
{
    return db::escapeLike(keyword.trimmed()) + QLatin1Char('%');
}

} // namespace glmk
