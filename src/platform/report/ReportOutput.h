#pragma once
// Where finished pages go: a PDF file or a printer. Whether a printer is
// installed is asked here only, so tests can say either way.

#include "platform/report/BandReport.h"

#include <QPageLayout>
#include <QString>
#include <optional>

class QPrinter;

namespace report
{

// True when the system has at least one printer.
bool printerInstalled();

// Writes every page to a PDF file, atomically (a failed write leaves an
// existing file as it was). Returns the number of pages, 0 on failure.
int writePdf(const BandReport &report, const QPageLayout &layout, const QString &path);

// Prints every page on `printer` with `layout`. Returns the number of pages.
int printPages(const BandReport &report, const QPageLayout &layout, QPrinter &printer);

namespace testing
{
// Overrides printerInstalled(); std::nullopt returns to asking the system.
void setPrinterInstalled(std::optional<bool> installed);
} // namespace testing

} // namespace report
