#pragma once
// Spreadsheet files: writing .xlsx workbooks, reading .xls and .xlsx ones.
// No widget headers here; exports and imports call these from anywhere.

#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace xlsx
{

class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

struct CellFormat {
    bool shrinkToFit = false;
    bool bold = false;
};

// Builds a workbook in memory and writes it on save(). The file appears
// only when it is complete: it is written beside the target and renamed
// into place, so a failed save leaves an existing file untouched.
class WorkbookWriter
{
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Adds a sheet ("Sheet1", "Sheet2"... when name is empty); returns its index.
    int addSheet(const QString &name = {});
    // Rows and columns from 0. Empty text writes nothing.
    void writeText(int sheet, int row, int col, const QString &text, const CellFormat &format = {});
    void writeNumber(int sheet, int row, int col, double value, const CellFormat &format = {});
    // A number when the text reads as one (blanks and thousands commas
    // allowed), otherwise the text. Codes with a leading zero and digit
    // strings longer than 15 stay text.
    void writeValue(int sheet, int row, int col, const QString &text, const CellFormat &format = {});

    // Writes the file; false with a reason when it could not be written.
    bool save(const QString &path, QString *error = nullptr);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A sheet read back: rows of cells from A1 on, each a double for numbers,
// a QString for text, invalid when empty. Dates of .xls files come as ISO
// text; those of .xlsx files as the serial numbers they are stored as.
// Trailing empty cells of a row may be missing.
struct Sheet {
    QString name;
    std::vector<std::vector<QVariant>> rows;
    QVariant cell(int row, int col) const
    {
        if (row < 0 || row >= int(rows.size()) || col < 0 || col >= int(rows[row].size()))
            return {};
        return rows[row][col];
    }
};

// Reads every sheet of a workbook; .xls (BIFF) and .xlsx are told apart by
// their content, not their name. Throws xlsx::Error when the file cannot be
// read as either.
std::vector<Sheet> readWorkbook(const QString &path);

// "A1" style reference to 0-based row and column; false when malformed.
bool parseCellRef(const QString &ref, int *row, int *col);

} // namespace xlsx
