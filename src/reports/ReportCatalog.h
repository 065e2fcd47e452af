#pragma once
// Every report of the program by its window name.

#include "reports/ReportDef.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace reports
{

using ReportList = std::vector<std::unique_ptr<ReportDef>>;

const ReportDef *findReport(const QString &formName);
std::vector<const ReportDef *> allReports();

// A report of this window name, caption, grid width and filters.
std::unique_ptr<ReportDef> newReport(const char *form, const char *caption, int cols, unsigned filters);
// Columns whose equal neighbours merge as they stand, whichever document or
// group a row is of: two documents of one day show their date once.
void mergeEqual(ReportDef &d, std::initializer_list<const char *> keys);
// A detail of document lines: number, date and the document's total
// `docTotal` (drawn bold) merged where neighbours show the same text, so two
// documents of one day show their date once, and a total row "总合计：" of
// the line amounts `amount`, written under both (its `docTotal` joins an
// equal one above it).
void documentLinesWithTotal(ReportDef &d, const QString &amount = QStringLiteral("je"),
                            const QString &docTotal = QStringLiteral("hjje"));

// The families, each in its own file.
void addTradeReports(ReportList &out); // purchase, sales and employee reports
void addStockReports(ReportList &out);
void addMoneyReports(ReportList &out); // profit, accounts, payables and receivables
void addRecyclingReports(ReportList &out); // returnable articles and rebates
void addStockMovementReports(ReportList &out); // loss and surplus, borrowing, transfers, assembly

} // namespace reports
