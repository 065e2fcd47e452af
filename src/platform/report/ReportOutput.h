#pragma once
// Where finished pages go: a PDF file or a printer. Whether a printer is
// installed is asked here only, so tests can say either way.

#include "platform/report/BandReport.h"
#include "platform/report/PageSetup.h"

#include <QPageLayout>
#include <QString>
#include <optional>

class QPrinter;

namespace report
{

// True when the system has at least one printer.
bool printerInstalled();

// The papers the default printer takes (empty without a printer, or when it
// names none the layouts know).
std::vector<Paper> printerPapers();

// The dots per inch a PDF file is written with.
constexpr int kPdfResolution = 1200;

// Writes every page to a PDF file, atomically (a failed or stopped write
// leaves an existing file as it was). After each page `done` is told the
// pages written; false stops the writing and writes nothing. `laidOut`: the
// report's pages as laid out on `layout` already (the preview's), so the
// first page is written at once. Returns the number of pages, 0 on failure
// or when stopped.
int writePdf(const BandReport &report, const QPageLayout &layout, const QString &path, const PagesDone &done = {},
             const Pagination *laidOut = nullptr);

// Prints on `printer` as its print dialog left it: its paper, orientation and
// margins, and only the pages of its page range. Returns the number of pages
// printed.
int printPages(const BandReport &report, QPrinter &printer);

namespace testing
{
// Overrides printerInstalled(); std::nullopt returns to asking the system.
void setPrinterInstalled(std::optional<bool> installed);
// Overrides the default printer's papers; std::nullopt asks the system.
void setPrinterPaperSizes(std::optional<QList<QPageSize>> sizes);
} // namespace testing

} // namespace report
