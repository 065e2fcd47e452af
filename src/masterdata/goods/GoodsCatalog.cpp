/*
 * Composes the SQL of the goods list, maps a result row to cell texts and builds the goods delete
 * plan. Both list statements share kJoin and kOrder, so they yield the same columns in the same
 * order and goodsCellFormat() can read a row of either. categoryHasGoods() stands apart: it
 * compares the key for equality and so sees one category, where goodsInCategory() takes in a
 * subtree.
 */
#include "masterdata/goods/GoodsCatalog.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"
#include "shared/Glmk.h"

namespace goods
{

namespace
{
const char *const kJoin = "SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb "
                          "INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey";
// Within a category the goods keep the order they were stored in.
const char *const kOrder = " ORDER BY lbkey, spxxb.id";

using listframe::isOneOf;
} // namespace

QString goodsBaseSql()
{
    return QString::fromLatin1(kJoin) + QString::fromLatin1(kOrder);
}

GoodsStatement goodsInCategory(const QString &key)
{
    // escapeLike() keeps a % or _ inside the key literal, and the % added after it stays a
    // wildcard: "key" is bound as "key%". This is a plain prefix test, so it yields a subtree only
    // while a node's key begins the keys of its descendants and of no other node.
    return {QString::fromLatin1(kJoin) + QStringLiteral(" WHERE spxxb.lbkey LIKE ? ESCAPE '\\'") +
                QString::fromLatin1(kOrder),
            {db::escapeLike(key) + QLatin1Char('%')}};
}

listframe::CellFormat goodsCellFormat(const QString &key, const db::Recordset &rs)
{
    using namespace listframe;
    if (key.compare(QLatin1String("tybz"), Qt::CaseInsensitive) == 0)
        return fieldFlag(rs, QStringLiteral("tybz"), QStringLiteral("是"), QStringLiteral("否"));
    // sslb and lbkey are filled from ntext and nkey, the two columns kJoin adds, so a statement
    // without the join cannot feed them.
    if (key.compare(QLatin1String("sslb"), Qt::CaseInsensitive) == 0)
        return fieldText(rs, QStringLiteral("ntext"));
    if (key.compare(QLatin1String("lbkey"), Qt::CaseInsensitive) == 0)
        return fieldText(rs, QStringLiteral("nkey"));
    if (isOneOf(key, {"dqsl", "sxbj", "xxbj"}))
        return fieldNumber(rs, key, &fmt::quantity);
    if (isOneOf(key, {"pjjj", "pjsj", "fljg_kh", "fljg_gys"}))
        return fieldNumber(rs, key, &fmt::amount);
    if (isOneOf(key, {"id", "spmc", "spbh", "pysz", "spdw", "ggxh", "tm", "sb", "bz", "fjsx1", "fjsx2", "fjsx3",
                      "fjsx4"}))
        return fieldText(rs, key);
    return emptyCell();
}

std::optional<bool> categoryHasGoods(const QString &key)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT 1 FROM spxxb WHERE lbkey=? LIMIT 1"), {key});
    // Kept apart from false so that a caller does not take a failed read for an empty category.
    if (!r.ok())
        return std::nullopt;
    return !r->eof();
}

listframe::DeletePlan goodsDeletePlan()
{
    struct Source {
        const char *table;
        const char *label;
    };
    // czqb_mx and czhb_mx share a label, so either one refuses with the same text.
    const Source sources[] = {{"cgb_mx", "采购"},       {"xsb_mx", "销售"},  {"dhb_mx", "订货"},
                              {"jrjcb_mx", "借入借出"}, {"czqb_mx", "拆装"}, {"czhb_mx", "拆装"},
                              {"bsbyb_mx", "报损报溢"}, {"ckdbb_mx", "调拨"}, {"qckcb", "期初"}};
    // Sales deliveries and rebates name goods as well, though the list never
    // asked them: they are asked after all it did ask, the stock included.
    const Source alsoNaming[] = {{"xsshckb_mx", "送货"}, {"flb_mx", "返利"}};
    const QString spid = QStringLiteral("spid");
    std::vector<listframe::ReferenceCheck> checks;
    const auto names = [&](const Source &s) {
        checks.push_back({QString::fromLatin1(s.table),
                          {spid},
                          QString::fromUtf8(s.label) + QStringLiteral("信息中含有该商品记录，无法删除！")});
    };
    for (const Source &s : sources)
        names(s);
    checks.push_back(
        {QStringLiteral("ckglb_mx"), {spid}, QStringLiteral("库存数量不为0，无法删除！"), QStringLiteral("kcsl<>0")});
    // This check looks at the goods' own row, which matches by id as long as it exists, so the
    // condition on dqsl alone decides.
    checks.push_back({QStringLiteral("spxxb"),
                      {QStringLiteral("id")},
                      QStringLiteral("商品数量不为0，无法删除！"),
                      QStringLiteral("dqsl<>0")});
    for (const Source &s : alsoNaming)
        names(s);
    // The price row stays: ids are never used again, so it names no other goods.
    return {QStringLiteral("spxxb"), checks, {QStringLiteral("DELETE FROM ckglb_mx WHERE spid=?")}};
}

} // namespace goods
