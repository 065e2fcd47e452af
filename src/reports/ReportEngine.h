#pragma once
// Runs a report: its one statement with the filter values bound, the cells
// formatted by key, the hook, then the sub-total and total rows. No widget:
// tests and benchmarks call it directly.

#include "reports/ReportDef.h"

#include <QVariantList>
#include <vector>

namespace reports
{

// The twelve numbered parameters of every report statement.
QVariantList bindValues(const FilterValues &f);

ReportResult runReport(const ReportDef &def, const FilterValues &filters);

// Number of decimals a key is shown with; -1 for text.
int decimalsOf(const ReportDef &def, const QString &key);
QString formatCell(const ReportDef &def, const QString &key, double value);
// The text fmt::number gives, and a cell's text read back as a number.
QString formatNumber(double value, int decimals);
double readNumber(const QString &text);

// Adds the sub-total and total rows of def.totals to a table of data rows
// (rows of other kinds already there stay where they are); totalAlone: the
// total row shows even without data rows; withTotal false: it does not show;
// totalSums: the total row's sums, one per sum key, instead of the rows'.
void addTotals(const ReportDef &def, ReportTable &table, bool totalAlone = false, bool withTotal = true,
               const std::vector<double> *totalSums = nullptr);

// The first and last business date a report opens with.
QDate defaultFrom();
QDate defaultTo();

} // namespace reports
