#include "pickers/PickerSearch.h"

#include "shared/Glmk.h"

#include <QRegularExpression>

namespace pickers {

std::vector<LayoutRow> readLayout(const QString &formName, const QString &gridName)
{
    std::vector<LayoutRow> rows;
    auto r = glmk::ExecSql(QStringLiteral("SELECT Cols, ColName, ColsSign, FieldName, ColWidth, Visible, Vis "
                                          "FROM GridSet WHERE FormName=? AND GridName=? ORDER BY Cols"),
                           {formName, gridName});
    if (!r.ok())
        return rows;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        LayoutRow row;
        row.cols = int(r->integer(QStringLiteral("Cols")));
        row.colName = r->text(QStringLiteral("ColName"));
        row.colsSign = r->text(QStringLiteral("ColsSign"));
        row.fieldName = r->value(QStringLiteral("FieldName"));
        row.colWidth = int(r->integer(QStringLiteral("ColWidth")));
        row.visible = r->integer(QStringLiteral("Visible")) != 0;
        row.vis = r->integer(QStringLiteral("Vis")) != 0;
        rows.push_back(row);
    }
    return rows;
}

bool RowFilter::accepts(const LayoutRow &row) const
{
    if (!row.visible)
        return false;
    if ((needs & Shown) && !row.vis)
        return false;
    if ((needs & Wide) && row.colWidth == 0)
        return false;
    if ((needs & Placed) && row.cols <= 0)
        return false;
    return !excludedKeys.contains(row.colsSign, Qt::CaseInsensitive);
}

FieldGuard FieldGuard::forTables(const QStringList &tables)
{
    FieldGuard guard;
    for (const QString &name : tables) {
        Table t{name, {}};
        auto r = glmk::ExecSql(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {name});
        if (r.ok())
            for (r->moveFirst(); !r->eof(); r->moveNext())
                t.columns << r->text(QStringLiteral("name")).toLower();
        guard.tables_.push_back(t);
    }
    return guard;
}

bool FieldGuard::allows(const QString &expression) const
{
    static const QRegularExpression reference(
        QStringLiteral("^(?:([A-Za-z_][A-Za-z0-9_]*)\\.)?([A-Za-z_][A-Za-z0-9_]*)$"));
    const auto m = reference.match(expression.trimmed());
    if (!m.hasMatch())
        return false;
    const QString table = m.captured(1);
    const QString column = m.captured(2).toLower();
    int owners = 0;
    for (const Table &t : tables_) {
        if (!table.isEmpty() && t.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (t.columns.contains(column))
            ++owners;
    }
    // A bare name that two tables share would make the statement ambiguous.
    return owners == 1;
}

PickerSearch::PickerSearch(SearchSpec spec)
    : spec_(std::move(spec)), guard_(FieldGuard::forTables(spec_.tables)),
      layout_(readLayout(spec_.layoutForm, spec_.layoutGrid))
{
}

QStringList PickerSearch::conditionItems() const
{
    QStringList items;
    for (const LayoutRow &row : layout_)
        if (spec_.conditionItems.accepts(row))
            items << row.colName;
    if (spec_.allFirst)
        items.prepend(kAllColumns);
    else
        items.append(kAllColumns);
    return items;
}

SqlQuery PickerSearch::where(const QString &condition, const QVariantList &params, bool ordered) const
{
    QString sql = spec_.base;
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    if (ordered && !spec_.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + spec_.orderBy;
    return {sql, params};
}

SqlQuery PickerSearch::all() const
{
    return where({}, {});
}

SqlQuery PickerSearch::showAll() const
{
    return where({}, {}, spec_.showAllOrdered);
}

SqlQuery PickerSearch::category(const QString &key) const
{
    return where(spec_.categoryField + QStringLiteral(" LIKE ? ESCAPE '\\'"), {db::escapeLike(key) + QLatin1Char('%')});
}

static QString containsPattern(const QString &keyword)
{
    return QLatin1Char('%') + db::escapeLike(keyword.trimmed()) + QLatin1Char('%');
}

std::optional<SqlQuery> PickerSearch::query(const QString &condition, const QString &keyword) const
{
    const std::vector<LayoutRow> &layout = layout_;
    // A search whose columns cannot be used finds nothing rather than everything.
    const SqlQuery nothing = where(QStringLiteral("0"), {});
    if (condition == kAllColumns) {
        QStringList tests;
        QVariantList params;
        for (const LayoutRow &row : layout) {
            if (!spec_.searchAll.accepts(row) || row.fieldName.isNull() || !guard_.allows(row.fieldName.toString()))
                continue;
            tests << row.fieldName.toString().trimmed() + QStringLiteral(" LIKE ? ESCAPE '\\'");
            params << containsPattern(keyword);
        }
        if (tests.isEmpty())
            return nothing;
        return where(QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')'), params);
    }
    const RowFilter captionFilter{spec_.captionNeeds, {}};
    for (const LayoutRow &row : layout) {
        if (!captionFilter.accepts(row) || row.colName.compare(condition, Qt::CaseInsensitive) != 0)
            continue;
        if (row.fieldName.isNull() || !guard_.allows(row.fieldName.toString()))
            return nothing;
        return where(row.fieldName.toString().trimmed() + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                     {containsPattern(keyword)});
    }
    return std::nullopt;
}

std::optional<SqlQuery> PickerSearch::live(const QString &condition, const QString &keyword) const
{
    if (!spec_.pinyinNeeds)
        return std::nullopt;
    const RowFilter pinyinFilter{*spec_.pinyinNeeds, {}};
    for (const LayoutRow &row : layout_) {
        if (!pinyinFilter.accepts(row) || row.colsSign.compare(QLatin1String("pysz"), Qt::CaseInsensitive) != 0)
            continue;
        if (row.colName.isEmpty() || row.colName != condition)
            return std::nullopt;
        return where(spec_.pinyinField + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                     {db::escapeLike(keyword.trimmed()) + QLatin1Char('%')});
    }
    return std::nullopt;
}

} // namespace pickers
