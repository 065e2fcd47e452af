#pragma once
// Data initialisation: back to the state before go-live. Documents (deposits
// excepted), stock rows and opening balances go, balances become zero, the
// ticked groups of master data go, and the go-live flag is cleared, all in one
// transaction on the login's data file. The accounting periods stay as they
// are, so the open period keeps its row.

#include "admin/Outcome.h"

namespace admin
{
class WorkProgress;

// The boxes of rows 1 and 2 of the window; everything else always goes.
struct InitialisationChoice {
    bool goods = true;      // 商品信息: goods, prices, categories, units
    bool articles = true;   // 回收物品
    bool warehouses = true; // 仓库信息
    bool customers = true;  // 客户信息 (the walk-in customer and its category stay)
    bool suppliers = true;  // 供应商信息
    bool accounts = true;   // 银行账户 (the cash account is made again)
    bool employees = true;  // 员工信息
    bool fees = true;       // 附加费用
};

// With a progress, the rows cleared show and a cancel rolls everything back
// (Outcome::cancelled()) until the transaction commits.
Outcome initialiseData(const InitialisationChoice &choice, WorkProgress *progress = nullptr);

} // namespace admin
