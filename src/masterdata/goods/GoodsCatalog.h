#pragma once
// What the goods list reads and deletes: the goods statements over the
// category join, the texts of the list's cells, and the delete plan. No
// widget headers.

#include "shared/listframe/CellFormat.h"
#include "shared/listframe/ReferenceGuard.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace db
{
class Recordset;
}

namespace goods
{

struct GoodsStatement {
    QString sql;
    QVariantList params;
};

// Every goods with its category's name and key, by category key. Goods
// whose category row is gone are not listed.
QString goodsBaseSql();
// The goods of the subtree of a node: those whose category key begins with
// `key` ("key" lists all, the search node none).
GoodsStatement goodsInCategory(const QString &key);

// How the list fills the column with this key from a goods statement; ""
// for keys the list does not fill and for Null values.
listframe::CellFormat goodsCellFormat(const QString &key, const db::Recordset &rs);

// Whether a category has goods filed directly under it (nullopt: unreadable).
std::optional<bool> categoryHasGoods(const QString &key);

// Every table that names a goods, in the order the delete asks them, then
// stock left in a warehouse and the total stock; the zero stock rows and the
// price row go with the goods.
listframe::DeletePlan goodsDeletePlan();

} // namespace goods
