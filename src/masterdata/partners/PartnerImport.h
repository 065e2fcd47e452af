#pragma once
// Partners from a workbook: every row of the first sheet from a start row
// to the last used row becomes one partner of one category, each chosen
// field copied from the sheet column the user named by its letter. All rows
// go in one transaction. No widget headers.

#include "masterdata/partners/PartnerKind.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

namespace partners
{

// The sheet column (0 for A) a one-letter box names, A to Z in either case;
// -1 for anything else (empty, a blank, a digit, a sign).
int columnOfLetter(const QString &box);

// The first sheet row of the figure the start-row box holds (as the box
// reads its text, glmk::FigureIfAny): rounded half to even (2.5 gives 2,
// 3.5 gives 4), and never before row 1; nullopt for no figure.
std::optional<int> startRowOf(std::optional<double> figure);

// A cell as the import stores it in a text column, trimmed; "" for an
// empty cell. Whole numbers come without a decimal point.
QString importCellText(const QVariant &cell);
// A cell that reads as a number (a number cell, or text such as " 12.5 ").
std::optional<double> importCellNumber(const QVariant &cell);

struct ImportColumns {
    std::map<QString, int> text; // wldwb text column -> sheet column
    int balance = -1;            // the sheet column of qkje, or -1
};

struct ImportOutcome {
    enum Kind {
        Done,       // added partners were stored
        Unreadable, // the workbook could not be read; error says why
        NoCategory, // the category is not (or no longer) a category of the kind
        Failed,     // the database refused; nothing was stored
        Refused,    // a row holds what the import does not take; error names it
        Cancelled   // stopped by the user; nothing was stored
    };
    Kind kind = Done;
    int added = 0;
    QString error = {};
};

// One partner per sheet row firstRow .. last used row (1-based, as the
// sheet numbers them). Mapped text columns take the cell's trimmed text; a
// mapped balance is written only when its cell reads as a number, as read;
// a balance the amount box would refuse (not held whole), or a text longer
// than the editor's box for it takes, refuses the import; nothing else is
// derived.
// keepGoing is asked now and then; false stops the import with nothing
// stored. noCancel is asked once all is written, before it is stored for
// good (what follows cannot be stopped); false, the user having cancelled
// first, stops it as keepGoing does.
ImportOutcome importPartners(const PartnerKind &kind, const QString &path, int firstRow, const QString &categoryKey,
                             const ImportColumns &columns, const std::function<bool()> &keepGoing = {},
                             const std::function<bool()> &noCancel = {});

} // namespace partners
