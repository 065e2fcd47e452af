#pragma once
// One goods record as the goods editor reads and writes it: the goods row
// (spxxb) with its category, its eight price levels (spxxb_jg), the code
// proposal of its category and its stock per warehouse. The stock and price
// balances the documents post are read here, never written. No widget
// headers.

#include "platform/db/Recordset.h"

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace goods
{

// The eight price columns of spxxb_jg in the order the editor loads them.
inline constexpr std::array<const char *, 8> kPriceColumns = {"ysjj", "pfjj", "hyjj", "zjjj",
                                                              "yssj", "pfsj", "hysj", "zjsj"};
// The text columns of spxxb the editor writes, trimmed.
inline constexpr std::array<const char *, 13> kGoodsTextColumns = {
    "spmc", "spbh", "ggxh", "pysz", "spdw", "tm", "sb", "bz", "fjsx1", "fjsx2", "fjsx3", "fjsx4", "lbkey"};
// How many characters the editor's box for a text column takes: a remark
// 250, a unit as many as a unit's name, any other kBoxLength.
inline constexpr int kBoxLength = 50;
int textLength(const QString &column);

struct GoodsValues {
    // Column -> value for every column of kGoodsTextColumns.
    std::map<QString, QString> texts;
    // Alarms and rebate prices are written only when given: one left out
    // keeps its stored value (the column's default for a new goods).
    std::optional<double> sxbj, xxbj, fljg_kh, fljg_gys;
    bool disabled = false; // tybz
    // Price column -> value; a column left out keeps its stored value (0 for
    // a new goods).
    std::map<QString, double> prices;
};

struct GoodsSave {
    enum Kind { Saved, Refused, Failed };
    enum class Focus { Unchanged, Code };
    Kind kind = Saved;
    QString message;
    Focus focus = Focus::Unchanged;
    qint64 id = 0;
};

// A new goods with its price row, in one transaction. Refused when the
// category is gone or another goods carries the code (letter case ignored).
GoodsSave insertGoods(const GoodsValues &values);
// Changes the goods `id` and its price row (added when missing); the
// balances dqsl, pjjj and pjsj stay. Refused when the goods is gone or
// another goods carries the code.
GoodsSave updateGoods(qint64 id, const GoodsValues &values);

struct GoodsLoad {
    enum Kind { Found, Missing, Failed };
    Kind kind = Missing;
    QString error;
    db::Recordset goods;  // all of spxxb plus ntext and nkey
    db::Recordset prices; // the price row; empty when it has none
};
// The goods with its category (a goods whose category is gone is Missing).
GoodsLoad loadGoods(qint64 id);
// One goods row with its category, as the list shows it.
std::optional<db::Recordset> goodsListRow(qint64 id);

// The category's prefix followed by the smallest six-digit number that no
// goods of that category carries as its code. nullopt when the category row
// is missing or unreadable; the prefix with 000001 when its goods cannot be
// read.
std::optional<QString> nextGoodsCode(const QString &categoryKey);

struct StockRow {
    qint64 warehouseId = 0;
    QVariant code, name, quantity; // invalid for Null
};
// The goods' stock rows with their warehouses; nullopt when unreadable.
std::optional<std::vector<StockRow>> stockRows(qint64 goodsId);

} // namespace goods
