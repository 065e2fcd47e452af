#pragma once
// Reading and writing the print layout tables: the nineteen element rows of a
// window (reportset), the print columns of its grid (GridSet), the company
// lines of the settings row (xtglb) and the page setup of a report designer
// (Report). No widgets here: the report, the settings dialog and the print
// button call these, and so do the tests.

#include "platform/report/GridReport.h"
#include "platform/report/PageSetup.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace print
{

struct LayoutRead {
    enum Status {
        Ok,
        NoRows,   // the window has no layout rows
        Unusable, // more than 19 rows, an empty column or a number beyond 16 bits
        ReadError // the database could not be read
    };
    Status status = ReadError;
    std::vector<report::LayoutRow> rows; // stored order
    QString error;
};

// The layout rows of window formName, in stored order.
LayoutRead readLayout(const QString &formName);

// Replaces the text of every row whose key (compared exactly) has one in
// `texts`; the title "PageHeader_bt" among them only where a window writes
// its title on every print.
void applyTexts(std::vector<report::LayoutRow> &rows, const QHash<QString, QString> &texts);

// Stores `texts` into the window's rows as applyTexts would, in one
// transaction. Nothing is written to a closed year's read-only copy; returns
// false then, or when the database refused.
bool storeTexts(const QString &formName, const QHash<QString, QString> &texts);

// The print width and flag of every layout row of the grid, in column order.
std::vector<report::PrintColumn> readPrintColumns(const QString &formName, const QString &gridName);

// The first settings row's company lines; unset without a row.
std::optional<report::CompanyLines> readCompanyLines();

// The page setup of a report designer ("rpt_jbxx"); unset values keep the
// engine's own. Unset as a whole when the designer has no row.
std::optional<report::PageSetup> readPageSetup(const QString &designer);
// Stores every value into the designer's existing row (no row is created).
// False when there is no row, the file is read-only or the write failed;
// `error` is then, for a failed write only, what the user reads of it.
bool storePageSetup(const QString &designer, const report::PageSetup &setup, QString *error = nullptr);

// What the page settings dialog edits.
struct PrintColumnSetting {
    int cols = 0;
    QString colName;
    QString width;               // as typed; a text that is not a number is stored as 0
    std::optional<bool> printed; // unset: left as it is
};
struct TitleSetting {
    QString text;
    std::optional<QString> fontName; // unset (nothing chosen): left as it is
    std::optional<int> fontSize;
    bool bold = false;
};
// The six switches, by element key.
using Switches = std::vector<std::pair<QString, bool>>;

// The title and the six switches as the dialog finds them (letter case of the
// keys ignored, the first row of a key counts); keys not found are absent.
struct PageSettingsElements {
    std::optional<TitleSetting> title;
    QHash<QString, bool> switches;
};
PageSettingsElements readPageSettingsElements(const QString &formName);

// The offered print columns of a grid (visible ones, in Cols order), with the
// stored values or the shipped defaults; the row-number column only when
// withRowNumbers.
std::vector<PrintColumnSetting> readPrintColumnSettings(const QString &formName, const QString &gridName, bool defaults,
                                                        bool withRowNumbers);

// Saves the dialog's settings in one transaction: the print columns found by
// their Cols (the first of a repeated one), then the title and switches of
// the window's first rows with those keys. Returns false, having written
// nothing, when the database refused or is a read-only copy; `error` is
// then what the user reads of a refusal (the cause, the details logged).
bool savePageSettings(const QString &formName, const QString &gridName, const std::vector<PrintColumnSetting> &columns,
                      const std::optional<TitleSetting> &title, const Switches &switches, QString *error = nullptr);

} // namespace print
