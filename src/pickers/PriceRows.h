#pragma once
// The stored prices the pickers hand over: a goods' price row in spxxb_jg
// (one per goods, possibly missing, any price possibly Null) and its default
// rebate prices.

#include <QtGlobal>
#include <array>
#include <optional>

namespace pickers {

// What the goods picker hands back with a chosen goods.
struct GoodsPrices {
    std::optional<double> sale;           // spxxb_jg.yssj
    std::optional<double> purchase;       // spxxb_jg.ysjj
    std::optional<double> customerRebate; // spxxb.fljg_kh
    std::optional<double> supplierRebate; // spxxb.fljg_gys
};
// nullopt when the goods has no price row (or the database failed).
std::optional<GoodsPrices> readGoodsPrices(qint64 spid);

enum class PriceSide { Purchase, Sale };
enum PriceSlot { Preset, Latest, Member, Wholesale };
using PriceRow = std::array<std::optional<double>, 4>; // by PriceSlot
// The four prices of one side; nullopt when the goods or its price row is
// missing (or the database failed).
std::optional<PriceRow> readPriceRow(PriceSide side, qint64 spid);

} // namespace pickers
