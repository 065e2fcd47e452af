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
// The report with its business date `ywrq` in the system's short date form,
// as its window writes it.
std::unique_ptr<ReportDef> shortBusinessDate(std::unique_ptr<ReportDef> d);
// The statement of the lines a report lists by group, in one pass:
// `columns` of the lines the tables `read` (over h and m) give under the
// report's {FILTER}, by `group` and the group's `order` (an ORDER BY term),
// each group's lines by date, number and line. A line read but not `listed`
// (a record of it gone, or a document without lines) only finds its group:
// a group found without a listed line stands as its sub-total of 0 alone
// (its rows are the frame's 'unlisted' ones). The group is `_grp`.
QString linesByGroup(const QString &columns, const QString &read, const QString &listed, const QString &group,
                     const QString &order);

// The families, each in its own file.
void addTradeReports(ReportList &out); // purchase, sales and employee reports
void addStockReports(ReportList &out);
void addMoneyReports(ReportList &out); // profit, accounts, payables and receivables
void addRecyclingReports(ReportList &out); // returnable articles and rebates
void addStockMovementReports(ReportList &out); // loss and surplus, borrowing, transfers, assembly

} // namespace reports
