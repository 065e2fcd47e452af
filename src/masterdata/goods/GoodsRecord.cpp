/*
 * Stores one goods as two rows, spxxb for the goods and spxxb_jg for its prices, tied by spid.
 * insertGoods and updateGoods run their checks, turn a GoodsValues into parallel lists of columns
 * and values, and write both rows in one transaction that an early return or an error abandons.
 * The reading functions go through glmk::ExecSql and report a failed main query in their result.
 */
#include "masterdata/goods/GoodsRecord.h"

#include "masterdata/misc/NameKind.h"
#include "platform/db/Database.h"
#include "shared/Glmk.h"

#include <QSet>

namespace goods
{

namespace
{
// The inner join drops a goods whose lbkey matches no category, so loadGoods calls it Missing and
// goodsListRow gives nullopt.
const char *const kGoodsJoin = "SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb "
                               "INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey WHERE spxxb.id=?";

QString code(const GoodsValues &v)
{
    auto it = v.texts.find(QStringLiteral("spbh"));
    return it == v.texts.end() ? QString() : it->second;
}

// Column names and values of the goods row, in a fixed order.
void goodsColumns(const GoodsValues &v, QStringList &columns, QVariantList &values)
{
    // Names and values are appended in step, because the SQL binds by position. A text absent from
    // the map is written as empty, on an update too, so callers have to supply every text column.
    for (const char *c : kGoodsTextColumns) {
        const QString column = QString::fromLatin1(c);
        auto it = v.texts.find(column);
        columns << column;
        values << (it == v.texts.end() ? QString() : it->second);
    }
    columns << QStringLiteral("tybz");
    values << (v.disabled ? 1 : 0);
    const std::pair<const char *, const std::optional<double> *> numbers[] = {
        {"sxbj", &v.sxbj}, {"xxbj", &v.xxbj}, {"fljg_kh", &v.fljg_kh}, {"fljg_gys", &v.fljg_gys}};
    for (const auto &[column, value] : numbers) {
        // Asks whether a number was given, not whether it is nonzero: 0 is written, while an
        // absent one leaves its column out of the SQL.
        if (*value) {
            columns << QString::fromLatin1(column);
            values << **value;
        }
    }
}

// Walks kPriceColumns just as priceList does, so values and names line up. An absent price becomes
// 0, which would overwrite stored prices; updateGoods therefore builds its own list for an
// existing row.
QVariantList priceValues(const GoodsValues &v)
{
    QVariantList out;
    for (const char *c : kPriceColumns) {
        auto it = v.prices.find(QString::fromLatin1(c));
        out << (it == v.prices.end() ? 0.0 : it->second);
    }
    return out;
}

QString priceList(const QString &separator)
{
    QStringList names;
    for (const char *c : kPriceColumns)
        names << QString::fromLatin1(c);
    return names.join(separator);
}

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

void insertPrices(db::Connection &conn, qint64 id, const GoodsValues &v)
{
    // spid leads both the column list and the parameters, followed by the eight prices, hence nine
    // marks.
    QVariantList params{id};
    params += priceValues(v);
    conn.exec(QStringLiteral("INSERT INTO spxxb_jg (spid, %1) VALUES (%2)")
                  .arg(priceList(QStringLiteral(", ")), marks(int(kPriceColumns.size()) + 1)),
              params);
}

GoodsSave refusal(const QString &text, GoodsSave::Focus focus = GoodsSave::Focus::Unchanged)
{
    return {GoodsSave::Refused, text, focus};
}

const char *const kCodeTaken = "商品编号重复，请重新输入！！";
} // namespace

int textLength(const QString &column)
{
    if (column == QLatin1String("bz"))
        return 250;
    if (column == QLatin1String("spdw"))
        return masterdata::misc::kNameLength;
    return kBoxLength;
}

GoodsSave insertGoods(const GoodsValues &v)
{
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        const QString key =
            v.texts.count(QStringLiteral("lbkey")) ? v.texts.at(QStringLiteral("lbkey")).trimmed() : QString();
        // The category may have been deleted meanwhile; goods stored without one would be dropped
        // by the join in kGoodsJoin.
        if (!conn->scalar(QStringLiteral("SELECT 1 FROM spxxb_lb WHERE nkey=?"), {key}).isValid())
            return refusal(QStringLiteral("该商品类别已被删除，无法添加！"));
        // The database's text equality ignores letter case: p000001 clashes with P000001.
        if (conn->scalar(QStringLiteral("SELECT 1 FROM spxxb WHERE spbh=?"), {code(v)}).isValid())
            return refusal(QString::fromUtf8(kCodeTaken), GoodsSave::Focus::Code);
        QStringList columns;
        QVariantList values;
        goodsColumns(v, columns, values);
        conn->exec(QStringLiteral("INSERT INTO spxxb (%1) VALUES (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks(int(columns.size()))),
                   values);
        // Has to be read before insertPrices, whose own INSERT would replace it with the id of the
        // price row.
        const qint64 id = conn->lastInsertId();
        insertPrices(*conn, id, v);
        tx.commit();
        return {GoodsSave::Saved, {}, GoodsSave::Focus::Unchanged, id};
    } catch (const db::Error &e) {
        return {GoodsSave::Failed, glmk::WriteFailureMessage(QStringLiteral("商品保存"), e)};
    }
}

GoodsSave updateGoods(qint64 id, const GoodsValues &v)
{
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // Without this check the UPDATE would change nothing and a price row would still be added
        // for a goods that is gone.
        if (!conn->scalar(QStringLiteral("SELECT 1 FROM spxxb WHERE id=?"), {id}).isValid())
            return refusal(QStringLiteral("该商品已被删除，无法修改！"));
        // id<>? leaves the goods itself out, so saving it with an unchanged code is no clash.
        if (conn->scalar(QStringLiteral("SELECT 1 FROM spxxb WHERE spbh=? AND id<>?"), {code(v), id}).isValid())
            return refusal(QString::fromUtf8(kCodeTaken), GoodsSave::Focus::Code);
        QStringList columns;
        QVariantList values;
        goodsColumns(v, columns, values);
        values << id;
        // The separator supplies =? for every column but the last, which takes it from the
        // template: spmc and spbh give SET spmc=?, spbh=?. The list is never empty, and id is
        // bound last, for the WHERE.
        conn->exec(QStringLiteral("UPDATE spxxb SET %1=? WHERE id=?").arg(columns.join(QStringLiteral("=?, "))),
                   values);
        // Only the prices given: a price not handed in keeps its stored value.
        QStringList priceColumns;
        QVariantList prices;
        for (const char *c : kPriceColumns) {
            auto it = v.prices.find(QString::fromLatin1(c));
            if (it == v.prices.end())
                continue;
            priceColumns << QString::fromLatin1(c);
            prices << it->second;
        }
        const bool hasRow = conn->scalar(QStringLiteral("SELECT 1 FROM spxxb_jg WHERE spid=?"), {id}).isValid();
        // A missing price row is added whole, with 0 for each price not given. An existing one is
        // updated only if some price was given, since an empty SET list is not valid SQL.
        if (!hasRow) {
            insertPrices(*conn, id, v);
        } else if (!priceColumns.isEmpty()) {
            prices << id;
            conn->exec(QStringLiteral("UPDATE spxxb_jg SET %1=? WHERE spid=?").arg(priceColumns.join(QStringLiteral("=?, "))),
                       prices);
        }
        tx.commit();
        return {GoodsSave::Saved, {}, GoodsSave::Focus::Unchanged, id};
    } catch (const db::Error &e) {
        return {GoodsSave::Failed, glmk::WriteFailureMessage(QStringLiteral("商品保存"), e)};
    }
}

GoodsLoad loadGoods(qint64 id)
{
    GoodsLoad out;
    auto g = glmk::ExecSql(QString::fromLatin1(kGoodsJoin), {id});
    if (!g.ok()) {
        out.kind = GoodsLoad::Failed;
        out.error = g.error();
        return out;
    }
    // kind is still Missing by default, which keeps an absent goods apart from a failed read.
    if (g->eof())
        return out;
    out.kind = GoodsLoad::Found;
    out.goods = g.rs();
    auto p = glmk::ExecSql(QStringLiteral("SELECT * FROM spxxb_jg WHERE spid=?"), {id});
    if (p.ok())
        out.prices = p.rs();
    return out;
}

std::optional<db::Recordset> goodsListRow(qint64 id)
{
    auto g = glmk::ExecSql(QString::fromLatin1(kGoodsJoin), {id});
    // Unlike loadGoods, this does not tell a failed read from a missing row.
    if (!g.ok() || g->eof())
        return std::nullopt;
    return g.rs();
}

std::optional<QString> nextGoodsCode(const QString &categoryKey)
{
    auto lb = glmk::ExecSql(QStringLiteral("SELECT pysz FROM spxxb_lb WHERE nkey=?"), {categoryKey});
    if (!lb.ok() || lb->eof())
        return std::nullopt;
    const QString prefix = lb->text(QStringLiteral("pysz"));
    // arg works on the literal alone, so a % in the prefix stays as it is. Six is a minimum width:
    // 42 becomes 000042, and 1000000 keeps its seven digits.
    auto codeOf = [&](int i) { return prefix + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); };
    // Codes compared as values, letter case ignored as the save's check does.
    QSet<QString> used;
    auto goods = glmk::ExecSql(QStringLiteral("SELECT spbh FROM spxxb WHERE lbkey=?"), {categoryKey});
    if (goods.ok())
        for (goods->moveFirst(); !goods->eof(); goods->moveNext())
            used.insert(goods->text(QStringLiteral("spbh")).toLower());
    int i = 1;
    // With prefix SP and sp000001, SP000002 and SP000004 in use this stops at SP000003. Codes in
    // other categories are not seen here, but insertGoods refuses a clash with them.
    while (used.contains(codeOf(i).toLower()))
        ++i;
    return codeOf(i);
}

std::optional<std::vector<StockRow>> stockRows(qint64 goodsId)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT ckglb.ckbh, ckglb.ckmc, ckglb_mx.ckid, ckglb_mx.kcsl FROM ckglb_mx "
                                          "INNER JOIN ckglb ON ckglb.id = ckglb_mx.ckid WHERE ckglb_mx.spid=? "
                                          "ORDER BY ckglb_mx.id"),
                           {goodsId});
    if (!r.ok())
        return std::nullopt;
    // An empty list is a valid answer, meaning no stock row with a warehouse was found; nullopt is
    // kept for a failed read.
    std::vector<StockRow> rows;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        rows.push_back({r->integer(QStringLiteral("ckid")), r->value(QStringLiteral("ckbh")),
                        r->value(QStringLiteral("ckmc")), r->value(QStringLiteral("kcsl"))});
    return rows;
}

} // namespace goods
