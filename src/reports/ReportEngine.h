#pragma once
// Runs a report: its one statement with the filter values bound, the cells
// formatted by key, the hook, then the sub-total and total rows. No widget:
// tests and benchmarks call it directly.

#include "reports/ReportDef.h"

#include <QVariantList>
#include <memory>
#include <vector>

namespace glmk
{
class ReadAhead;
}

namespace reports
{

// The twelve numbered parameters of every report statement.
QVariantList bindValues(const FilterValues &f);

class ReportReadAhead;
// `ahead`, when given, is taken (its rows used or thrown away) whatever the
// run finds.
ReportResult runReport(const ReportDef &def, const FilterValues &filters, ReportReadAhead *ahead = nullptr);

// A report's statement read on a thread of its own (glmk::ReadAhead) while
// its window is still being built, with the values it will open with. The
// rows are used only by a run of the same statement with the same values
// on the file as it was when the read began; any other run stops the read.
class ReportReadAhead
{
public:
    ReportReadAhead(const ReportDef &def, const FilterValues &filters);
    ~ReportReadAhead();
    ReportReadAhead(const ReportReadAhead &) = delete;
    ReportReadAhead &operator=(const ReportReadAhead &) = delete;

    // Whether the rows are read (or the read gave up).
    bool ready() const;

private:
    friend ReportResult runReport(const ReportDef &, const FilterValues &, ReportReadAhead *);
    std::unique_ptr<glmk::ReadAhead> read_;
};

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
