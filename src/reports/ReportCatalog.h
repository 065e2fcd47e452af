#pragma once
// Every report of the program by its window name.

#include "reports/ReportDef.h"

#include <memory>
#include <vector>

namespace reports
{

using ReportList = std::vector<std::unique_ptr<ReportDef>>;

const ReportDef *findReport(const QString &formName);
std::vector<const ReportDef *> allReports();

// The families, each in its own file.
void addTradeReports(ReportList &out); // purchase, sales and employee reports
void addStockReports(ReportList &out);
void addMoneyReports(ReportList &out); // profit, accounts, payables and receivables
void addRecyclingReports(ReportList &out); // returnable articles and rebates
void addStockMovementReports(ReportList &out); // loss and surplus, borrowing, transfers, assembly

} // namespace reports
