#pragma once
// Reading goods from a workbook: every sheet row from the first data row to
// the last used row becomes one goods of the chosen category with its price
// row, each field taken from the column the user named for it. The import
// copies what the sheet holds: no code, initials or unit is made up or
// checked; a number or a text its box in the goods editor would refuse
// refuses the import. No widget headers.

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace goods
{

// The fields an import can fill: the column written, whether it is a number
// and whether it lives in the price row. In the order they are written.
struct ImportField {
    const char *column;
    bool number;
    bool priceRow;
};
const std::vector<ImportField> &importFields();

// A column designation: a run of consecutive letters of
// "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" as typed (letter
// case ignored, no blanks), such as "B", "ab" or "XYZ".
bool isColumnDesignation(const QString &typed);
// 0-based index of a column named by letters ("A" 0, "AB" 27); -1 when the
// letters name no column of a sheet (beyond XFD).
int columnIndex(const QString &letters);

// The first data row of the figure the start-row box holds (as the box
// reads its text, glmk::FigureIfAny): rounded half to even; nullopt for no
// figure or a row below 1.
std::optional<int> firstDataRow(std::optional<double> figure);

struct ImportRequest {
    QString file;
    int firstRow = 2;
    QString categoryKey;
    // Column written -> what the user typed for it; fields whose text is
    // no designation are left out.
    std::map<QString, QString> designations;
    // Asked now and then; false stops the import with nothing stored.
    std::function<bool()> keepGoing;
    // Asked once all is written, before it is stored for good (what follows
    // cannot be stopped); false, the user having cancelled first, stops the
    // import as keepGoing does.
    std::function<bool()> noCancel;
};

struct ImportOutcome {
    bool ok = false;
    int rows = 0;
    QString error; // why nothing was imported
    bool cancelled = false;
};

// Imports every row from the first data row to the sheet's last used one,
// an empty row too (a goods of its category alone), in one transaction:
// either all rows are stored or none.
ImportOutcome importGoods(const ImportRequest &request);

} // namespace goods
