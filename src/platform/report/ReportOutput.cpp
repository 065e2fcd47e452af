/*
 * Sends a laid-out report to a PDF file or a printer through paintAll, and answers which printer
 * and papers are available. The availability queries look at a process-wide override first and ask
 * the system when it is unset. writePdf gathers its output in a QSaveFile, so the target changes
 * at commit and not before.
 */
#include "platform/report/ReportOutput.h"
#include "platform/core/UserFiles.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace report
{
namespace
{
// Returns a reference to the one static value, so the setter in testing and the query share it.
std::optional<bool> &printerOverride()
{
    static std::optional<bool> v;
    return v;
}

std::optional<QList<QPageSize>> &papersOverride()
{
    static std::optional<QList<QPageSize>> v;
    return v;
}
} // namespace

std::vector<Paper> printerPapers()
{
    // An override holding an empty list still counts as set and yields no papers; only
    // std::nullopt leads on to the system.
    if (papersOverride())
        return papersOf(*papersOverride());
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return {};
    return papersOf(printer.supportedPageSizes());
}

bool printerInstalled()
{
    if (printerOverride())
        return *printerOverride();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

int writePdf(const BandReport &report, const QPageLayout &layout, const QString &path, const PagesDone &done,
             const Pagination *laidOut)
{
    // QSaveFile writes beside the file and renames the printout onto it,
    // with the permissions of the file replaced (a new one's from the
    // umask); a file read-only by its mode it would leave to access(),
    // which lets root write over it.
    if (jxc::files::refusalToReplace(path) != 0)
        return 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    int pages = 0;
    bool stopped = false;
    {
        // The block destroys the writer before the file is committed or cancelled, so nothing can
        // write through it afterwards.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("禾穗进销存管理系统"));
        writer.setPageLayout(layout);
        const PagesDone pageDone = [&](int written) {
            // Without a callback this stays false. The flag tells a stop apart from a finished
            // run, as the page count alone would not.
            stopped = done && !done(written);
            return !stopped;
        };
        // The ready pages fit only if the writer really took over the same printable area;
        // otherwise paintAll is called without them.
        const PageArea area = pageArea(writer.pageLayout()), laidOn = pageArea(layout);
        if (laidOut && area.width == laidOn.width && area.height == laidOn.height)
            pages = paintAll(writer, report, *laidOut, 1, 0, pageDone);
        else
            pages = paintAll(writer, report, 1, 0, pageDone);
    }
    if (stopped) {
        file.cancelWriting();
        return 0;
    }
    // Returning without a commit makes QSaveFile discard its temporary file.
    if (pages == 0 || !file.commit())
        return 0;
    return pages;
}

int printPages(const BandReport &report, QPrinter &printer)
{
    // Puts the painter's origin at the corner of the printable area instead of the sheet's edge.
    printer.setFullPage(false);
    if (printer.printRange() == QPrinter::PageRange)
        return paintAll(printer, report, printer.fromPage(), printer.toPage());
    return paintAll(printer, report);
}

namespace testing
{
void setPrinterInstalled(std::optional<bool> installed)
{
    printerOverride() = installed;
}

void setPrinterPaperSizes(std::optional<QList<QPageSize>> sizes)
{
    papersOverride() = std::move(sizes);
}
} // namespace testing

} // namespace report
