/*
 * Turns a picker's search settings into SQL statements with bound parameters. The grid layout,
 * read once at construction, decides which columns a search offers and tests. The statements are
 * put together in where(), which joins a condition to the base statement; the other methods differ
 * in the condition they pass. Field names from the layout cannot be bound as parameters, so
 * query() asks guard_ about each one before using it.
 */
#include "pickers/PickerSearch.h"

#include "shared/Glmk.h"


namespace pickers {

// A layout that cannot be read becomes an empty list. conditionItems then offers only the
// all-columns entry, and a search under it finds nothing.
std::vector<LayoutRow> readLayout(const QString &formName, const QString &gridName)
{
    return glmk::readSearchLayout(formName, gridName).value_or(std::vector<LayoutRow>{});
}

// needs is a set of bits, and each bit that is set adds one test; visible is required in any case.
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

// guard_ and layout_ read spec_, not the parameter, which has been moved from. spec_ must
// therefore stay declared ahead of them in the class.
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

// The base statement must already contain a WHERE, because the condition is joined to it with AND.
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
    // The key is matched as a prefix: 01 becomes 01%, which also finds 0102.
    return where(spec_.categoryField + QStringLiteral(" LIKE ? ESCAPE '\\'"), {db::escapeLike(key) + QLatin1Char('%')});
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
            params << glmk::containsPattern(keyword);
        }
        if (tests.isEmpty())
            return nothing;
        // The brackets keep the OR tests together. Without them AND would bind the base conditions
        // to the first test only, and the other tests would get round them.
        return where(QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')'), params);
    }
    const RowFilter captionFilter{spec_.captionNeeds, {}};
    for (const LayoutRow &row : layout) {
        if (!captionFilter.accepts(row) || row.colName.compare(condition, Qt::CaseInsensitive) != 0)
            continue;
        if (row.fieldName.isNull() || !guard_.allows(row.fieldName.toString()))
            return nothing;
        return where(row.fieldName.toString().trimmed() + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                     {glmk::containsPattern(keyword)});
    }
    // No value means that no usable column has this caption, which differs from a query that finds
    // nothing.
    return std::nullopt;
}

// Gives a statement only while the chosen condition is exactly the caption of the pysz column,
// case included. The trimmed keyword is matched as a prefix, so ab becomes ab%.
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
