/*
 * Reads the goods, supplier and customer category trees from their tables and answers questions
 * about their keys. Goods have a table of their own, while suppliers and customers share one and
 * are told apart by dwlx; kindTable and kindFilter hold that choice for both queries. A failed
 * read is reported as nullopt, distinct from an empty result.
 */
#include "shared/tree/CategoryRows.h"

#include "shared/Glmk.h"

namespace glmk {

QString categoryRootText(CategoryKind kind)
{
    switch (kind) {
    case CategoryKind::Goods:
        return QStringLiteral("商品类别");
    case CategoryKind::Supplier:
        return QStringLiteral("供应商类别");
    case CategoryKind::Customer:
        return QStringLiteral("客户类别");
    }
    return {};
}

std::optional<CategoryKind> categoryKindOfMode(const QString &mode)
{
    if (mode == QLatin1String("sp"))
        return CategoryKind::Goods;
    if (mode == QLatin1String("gys"))
        return CategoryKind::Supplier;
    if (mode == QLatin1String("kh"))
        return CategoryKind::Customer;
    return std::nullopt;
}

// "key00010002" gives "key0001", which gives "key", whose own parent is empty. The lower bound of
// 0 matters because left() with a negative length returns the whole string, making the root its
// own parent.
QString parentCategoryKey(const QString &key)
{
    return key.left(std::max<qsizetype>(key.size() - 4, 0)).trimmed();
}

// Table and partner kind of each tree: partner categories of both kinds share
// one table and one key space per kind.
static QString kindFilter(CategoryKind kind, QVariantList &params)
{
    if (kind == CategoryKind::Goods)
        return {};
    // Appends its value last, so the returned condition must also come last in the SQL for the
    // placeholders to line up.
    params << (kind == CategoryKind::Supplier ? 1 : 2);
    return QStringLiteral(" AND dwlx=?");
}

static QString kindTable(CategoryKind kind)
{
    return kind == CategoryKind::Goods ? QStringLiteral("spxxb_lb") : QStringLiteral("wldwb_lb");
}

std::optional<std::vector<CategoryRow>> readCategoryRows(CategoryKind kind)
{
    QVariantList params;
    const QString filter = kindFilter(kind, params);
    // Read straight from the statement: a tree takes each row once.
    try {
        auto conn = OpenData();
        // The constant condition lets the filter, which begins with AND or is empty, follow
        // directly.
        db::Statement st(*conn, QStringLiteral("SELECT nkey, ntext, nexpanded FROM %1 WHERE 1=1%2 ORDER BY nkey")
                                    .arg(kindTable(kind), filter));
        st.bindAll(params);
        std::vector<CategoryRow> rows;
        while (st.step())
            rows.push_back({st.textAt(0), st.textAt(1), st.integerAt(2) != 0});
        return rows;
    } catch (const db::Error &) {
        // Rows read before the error are dropped, so a partial tree is not returned.
        return std::nullopt;
    }
}

std::optional<bool> hasSubCategories(CategoryKind kind, const QString &key)
{
    // Escaping makes % and _ in a key match literally. For "key0001" the pattern finds
    // "key00010002", and the second parameter excludes the category itself.
    QVariantList params{db::escapeLike(key) + QLatin1Char('%'), key};
    const QString filter = kindFilter(kind, params);
    auto r = ExecSql(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE nkey LIKE ? ESCAPE '\\' AND nkey<>?%2")
                         .arg(kindTable(kind), filter),
                     params);
    if (!r.ok() || r->eof())
        return std::nullopt;
    return r->integer(QStringLiteral("n")) > 0;
}

} // namespace glmk
