#pragma once
// Which tables name a warehouse, an employee or an account, in the order the
// deletes ask them; the first that names the record refuses the delete with
// its own message. Beyond the documents the lists always asked, sales
// deliveries, IOUs, deposits, rebate cash-outs and recycling documents name
// these records as well and hold them too.

#include "shared/listframe/ReferenceGuard.h"

namespace masterdata
{

listframe::DeletePlan warehouseDeletePlan();
listframe::DeletePlan employeeDeletePlan();
listframe::DeletePlan accountDeletePlan();
// The documents whose use of the cash account closes it to modification.
std::vector<listframe::ReferenceCheck> cashAccountUseChecks();

inline const char *const kCashAccountName = "现金";

} // namespace masterdata
