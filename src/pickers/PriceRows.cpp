/*
 * Reads the prices of one goods from spxxb_jg joined to spxxb: either the preset prices with the
 * two rebates, or the four prices of one side. Both readers run one query by spid and answer
 * nullopt for a failed query as well as for no row. Every column goes through price(), which keeps
 * a Null apart from a stored 0.
 */
#include "pickers/PriceRows.h"

#include "shared/Glmk.h"

namespace pickers {

static std::optional<double> price(const db::Recordset &rs, const QString &field)
{
    if (rs.isNull(field))
        return std::nullopt;
    return rs.number(field);
}

std::optional<GoodsPrices> readGoodsPrices(qint64 spid)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT spxxb.fljg_kh, spxxb.fljg_gys, spxxb_jg.yssj, spxxb_jg.ysjj "
                                          "FROM spxxb INNER JOIN spxxb_jg ON spxxb.id = spxxb_jg.spid "
                                          "WHERE spxxb_jg.spid=?"),
                           {spid});
    if (!r.ok() || r->eof())
        return std::nullopt;
    // The values follow the member order of GoodsPrices. All four have the same type, so a swapped
    // pair would still compile.
    return GoodsPrices{price(r.rs(), QStringLiteral("yssj")), price(r.rs(), QStringLiteral("ysjj")),
                       price(r.rs(), QStringLiteral("fljg_kh")), price(r.rs(), QStringLiteral("fljg_gys"))};
}

std::optional<PriceRow> readPriceRow(PriceSide side, qint64 spid)
{
    // The order is that of PriceSlot, by which callers index the result. Column names come from
    // these fixed lists; only spid is a parameter.
    const std::array<QString, 4> columns = side == PriceSide::Purchase
                                               ? std::array<QString, 4>{QStringLiteral("ysjj"), QStringLiteral("zjjj"),
                                                                        QStringLiteral("hyjj"), QStringLiteral("pfjj")}
                                               : std::array<QString, 4>{QStringLiteral("yssj"), QStringLiteral("zjsj"),
                                                                        QStringLiteral("hysj"), QStringLiteral("pfsj")};
    // The join finds a row only when both the goods and its price row exist.
    auto r = glmk::ExecSql(QStringLiteral("SELECT spxxb_jg.%1, spxxb_jg.%2, spxxb_jg.%3, spxxb_jg.%4 FROM spxxb_jg "
                                          "INNER JOIN spxxb ON spxxb.id = spxxb_jg.spid WHERE spxxb_jg.spid=?")
                               .arg(columns[0], columns[1], columns[2], columns[3]),
                           {spid});
    if (!r.ok() || r->eof())
        return std::nullopt;
    // A row whose four prices are all Null is still returned, with four empty entries; nullopt is
    // kept for no row at all.
    PriceRow row;
    for (int i = 0; i < 4; ++i)
        row[i] = price(r.rs(), columns[i]);
    return row;
}

} // namespace pickers
