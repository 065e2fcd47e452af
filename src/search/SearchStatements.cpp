/*
 * Turns a condition's caption and a typed keyword into SQL text with bound parameters. The public
 * methods read the list's layout afresh through shownRows(); keyword() and pinyin() then build a
 * test from it and hand it to finish(), which sets it into the source's statement. The Source is
 * held by reference, so it must outlive the object.
 */
#include "search/SearchStatements.h"

namespace search
{

namespace
{
// Keys are compared exactly; a row without a key is never offered or searched.
bool keyAmong(const glmk::LayoutRow &row, const QStringList &keys)
{
    return row.colsSign.isEmpty() || keys.contains(row.colsSign, Qt::CaseSensitive);
}

Outcome refused(const QString &message)
{
    return {Outcome::Refused, {}, message};
}

const QString kUnreadable = QStringLiteral("无法读取该列表的表格设置，查询没有进行！");
} // namespace

SearchStatements::SearchStatements(const Source &source, const QString &grid)
    : source_(source), grid_(grid), guard_(glmk::FieldGuard::forStatement(source.select))
{
}

// Unset means the layout could not be read; an empty vector means it was read but shows no column.
// keyword() answers the two differently.
std::optional<std::vector<glmk::LayoutRow>> SearchStatements::shownRows() const
{
    auto rows = glmk::readSearchLayout(source_.form, grid_);
    if (!rows)
        return rows;
    std::vector<glmk::LayoutRow> shown;
    for (const glmk::LayoutRow &row : *rows)
        if (row.visible && row.vis)
            shown.push_back(row);
    return shown;
}

QStringList SearchStatements::conditionItems() const
{
    QStringList items;
    // An unreadable layout yields no captions and no message here; the refusal comes from
    // keyword().
    for (const glmk::LayoutRow &row : shownRows().value_or(std::vector<glmk::LayoutRow>{}))
        if (!keyAmong(row, source_.notOffered))
            items << row.colName;
    return items;
}

Statement SearchStatements::finish(const QString &condition, QVariantList params, const Period &period) const
{
    QString sql = source_.select + QStringLiteral(" WHERE ");
    if (!source_.fixed.isEmpty())
        sql += source_.fixed + QStringLiteral(" AND ");
    // The brackets keep an OR list together, since AND binds tighter: in "cgb.djlx=0 AND a OR b"
    // the fixed test would not apply to b.
    sql += QLatin1Char('(') + condition + QLatin1Char(')');
    if (source_.period) {
        switch (period.kind) {
        case Period::AllDates:
            break;
        case Period::Month:
            sql += QStringLiteral(" AND year(ywrq)=? AND month(ywrq)=?");
            params << period.year << period.month;
            break;
        case Period::Range:
            sql += QStringLiteral(" AND ywrq<=? AND ywrq>=?");
            // Values are bound by position after the condition's own, so the end date goes first,
            // as in the text: March 2024 adds 2024-03-31, then 2024-03-01.
            params << period.to.toString(Qt::ISODate) << period.from.toString(Qt::ISODate);
            break;
        }
    }
    if (!source_.order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + source_.order;
    return {sql, params};
}

Outcome SearchStatements::keyword(const QString &condition, const QString &keyword, const Period &period) const
{
    const auto rows = shownRows();
    if (!rows)
        return refused(kUnreadable);
    const QString pattern = glmk::containsPattern(keyword);
    if (condition == kAllColumns) {
        QStringList tests;
        QVariantList params;
        for (const glmk::LayoutRow &row : *rows) {
            if (keyAmong(row, source_.leftOutOfAll()) || row.fieldName.isNull())
                continue;
            const QString column = guard_.column(row.fieldName.toString());
            // A column the guard rejects is merely skipped here; chosen by itself it is refused
            // below.
            if (column.isEmpty())
                continue;
            tests << glmk::likeTest(column);
            // One pattern for each test, so placeholders and values stay equal in number.
            params << pattern;
        }
        // Without a test the brackets in finish() would be empty, which is not valid SQL.
        if (tests.isEmpty())
            return refused(QStringLiteral("该列表没有可以查询的列！"));
        return {Outcome::Run, finish(tests.join(QStringLiteral(" OR ")), params, period), {}};
    }
    // Two columns of the same caption: the first in column order is searched.
    for (const glmk::LayoutRow &row : *rows) {
        if (keyAmong(row, source_.notOffered) || row.colName != condition)
            continue;
        // A column the list fills by itself has no expression in its
        // statement: it matches no document, and the list is left empty.
        if (row.fieldName.isNull() || row.fieldName.toString().trimmed().isEmpty())
            return {Outcome::Run, finish(QStringLiteral("1=0"), {}, period), {}};
        const QString column = guard_.column(row.fieldName.toString());
        if (column.isEmpty())
            return refused(QStringLiteral("“%1”列不能用于查询！").arg(condition));
        return {Outcome::Run, finish(glmk::likeTest(column), {pattern}, period), {}};
    }
    // No shown column has this caption, so the default Outcome, Nothing, leaves the list as it is.
    return {};
}

Outcome SearchStatements::pinyin(const QString &condition, const QString &keyword) const
{
    if (source_.pinyin.isEmpty())
        return {};
    const auto rows = shownRows();
    if (!rows)
        return {};
    for (const glmk::LayoutRow &row : *rows) {
        // Only shown rows are looked at, so hiding this column turns the live filter off.
        if (row.colsSign != QLatin1String("pysz"))
            continue;
        if (row.colName.isEmpty() || row.colName != condition)
            return {};
        // The tested column comes from the source, not from the row's field expression, and the
        // default period adds no date test.
        return {Outcome::Run, finish(glmk::likeTest(source_.pinyin), {glmk::prefixPattern(keyword)}, {}), {}};
    }
    return {};
}

} // namespace search
