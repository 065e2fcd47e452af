#pragma once
// Spreadsheet files: writing .xlsx workbooks, reading .xls and .xlsx ones.
// No widget headers here; exports and imports call these from anywhere.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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
    // The number format of a number cell ("#,##0.00"); empty: General.
    QString numberFormat;
};

// Builds a workbook in memory and writes it on save(), sheets in any order
// and cells in any order within them (for long sheets: WorkbookStream).
// Each number stands in the file as the shortest decimal that reads as its
// double (8534.06, not 8534.060000000001). The file appears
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

// Whether text reads as a number, as WorkbookWriter::writeValue tells it.
bool readNumber(QStringView text, double *value);

// The number a date cell holds for a day: spreadsheets count days from
// 1900-01-01 as day 1, a 29 February 1900 that never was included. None for
// a day before 1900 or after 9999, which no date cell holds.
std::optional<double> serialDay(const QDate &day);
// The number format that shows a day as a QLocale date format writes it:
// "yyyy/M/d" gives "yyyy/m/d", "yyyy-MM-dd" "yyyy-mm-dd". Empty for a form
// a number format cannot repeat (day and month names, which a spreadsheet
// program writes in its own language).
QString dateNumberFormat(QStringView localeFormat);
// The text a locale gives a run of day or month name letters ("MMM",
// "dddd") for one day.
using DayNames = std::function<QString(QStringView letters)>;
// The number format that shows `day` as a QLocale date format writes it,
// names included: each name stands in quotes as `names` gives it ("d MMM
// yyyy" for 15 December 2026 in English gives d "Dec" yyyy), so a
// spreadsheet program shows the locale's name, not one of its own
// language, and still takes the cell for a date. `shown` gets the text the
// format shows for the day. A locale writing its numbers in digits of its
// own (`zeroDigit` other than "0", Arabic-Indic "٠") has its format name
// them (`[$-2000401]d\/m\/yyyy`). Empty where no number format repeats the
// form (a time's parts, digits no spreadsheet program names) and then
// `shown` too.
QString dayNumberFormat(QStringView localeFormat, const QDate &day, const DayNames &names, QString *shown = nullptr,
                        QChar zeroDigit = QLatin1Char('0'));

// The rows a sheet holds, 1,048,576 as spreadsheet programs number them
// (a test lowers it: testing::SheetRows), and the characters (UTF-16 units,
// as spreadsheet programs count them) a text cell holds.
int sheetRows();
constexpr int kMaxCellText = 32767;

// A workbook written row after row as the rows come: each row goes to the
// sheet's file while the next ones are read, on a thread of its own, so a
// workbook of any length takes the memory of a few thousand cells and the
// caller's thread only hands them over. Rows come in order (their cells in
// any order within a row), numbered from 0 however many there are: rows
// past a sheet's last go on in further sheets ("Sheet2", "Sheet3"...), each
// beginning with a copy of the first `headerRows` rows, so no row is lost.
// As with WorkbookWriter the file appears only when finish() has written it
// whole; a stream left unfinished, or stopped, leaves nothing behind and an
// existing file as it was.
class WorkbookStream
{
public:
    enum class Outcome { Written, Cancelled, Failed };

    // Where a row of the stream stands in the workbook, from 0.
    struct Place {
        int sheet;
        int row;
    };
    // A cell the workbook could not take (a text longer than a cell holds),
    // as its row and column were given.
    struct Cell {
        int row;
        int col;
    };

    explicit WorkbookStream(const QString &path, int headerRows = 0);
    ~WorkbookStream();
    WorkbookStream(const WorkbookStream &) = delete;
    WorkbookStream &operator=(const WorkbookStream &) = delete;

    // False with a reason when the file cannot be started (no such folder):
    // nothing is written then.
    bool started(QString *error = nullptr) const;

    // The number of a format for the cells below; 0 is no format.
    int format(const CellFormat &format);
    // Rows and columns from 0. Empty text writes nothing; a text longer
    // than a cell holds is left out (false), noted in leftOut(), and the
    // workbook goes on without it.
    bool writeText(int row, int col, QStringView text, int format = 0);
    void writeNumber(int row, int col, double value, int format = 0);
    // Ends a row. Every few thousand cells the rows so far go to the writing
    // thread; while it is that far behind this waits, asking keepGoing every
    // few milliseconds, and gives false when keepGoing said to stop.
    bool rowDone(const std::function<bool()> &keepGoing);

    // Where row `row` goes.
    Place placeOf(int row) const;
    // The sheets begun so far: all of them once finish() has written them.
    int sheets() const { return sheet_ + 1; }
    // The cells left out so far, in the order they came.
    const std::vector<Cell> &leftOut() const { return leftOut_; }

    // Writes what is left and puts the file in place, asking keepGoing every
    // few milliseconds meanwhile. Cancelled when it said to stop: nothing is
    // left then, though the last step (libxlsxwriter writing the workbook's
    // parts other than the sheet, a few milliseconds) may still run out on
    // its own thread, the half-written file removed after.
    Outcome finish(const std::function<bool()> &keepGoing, QString *error = nullptr);
    // Once started() or finish() told a failure: the system's error number
    // of the file work that failed (ENOSPC: the disk is full), 0 when not
    // known, and the file or folder it failed on (the target, or its folder
    // when the folder could not take a new file).
    int errorNumber() const { return errorNumber_; }
    QString errorPath() const { return errorPath_; }

private:
    struct Shared;
    struct Batch;
    struct HeaderCell;
    bool handOver(const std::function<bool()> &keepGoing);
    void stop();
    void place(int row);
    void appendText(int row, int col, QStringView text, int format);
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Batch> batch_;
    std::vector<CellFormat> formats_;
    size_t formatsSent_ = 0;
    QString startError_;
    int errorNumber_ = 0;
    QString errorPath_;
    int headerRows_ = 0;
    int sheetRows_ = 0;
    int sheet_ = 0;
    std::vector<HeaderCell> header_;
    std::vector<Cell> leftOut_;
};

// Exports keep the workbook's pieces in a folder of the program's own
// until they pack them; this removes what exports killed meanwhile left
// there, never the files of one still writing. Each export does it as it
// starts, and so does the program.
void removeLeftScratch();

// A sheet read back: cells from A1 on, each a double for numbers, a QString
// for text. Dates of .xls files come as ISO text; those of .xlsx files as
// the serial numbers they are stored as. Only cells that hold something are
// kept, each in a few dozen bytes, so a far-away cell costs no more than a
// near one and the most cells a reading takes fit in a known memory.
class Sheet
{
public:
    QString name;
    // The sheet that was shown when the workbook was last saved.
    bool active = false;

    // One past the last row that holds a cell (0 for an empty sheet).
    int rowCount() const;
    QVariant cell(int row, int col) const;
    // Whether a cell of the row (0-based) holds a value: a number, a truth
    // value, or a text of more than spaces. A formula that shows no text or
    // a formatted empty cell holds none.
    bool rowHoldsValue(int row) const;
    qsizetype cellCount() const { return qsizetype(cells_.size()); }

    // For the readers: cells are added in any order, and finish() puts them
    // in order once all are in; a cell added twice keeps the later value.
    // `progress`, when given, is told of the work done (bytes moved) after
    // each bounded piece of it, and may throw to stop.
    void add(int row, int col, QVariant value);
    void finish(const std::function<void(qint64)> &progress = {});

private:
    struct Cell {
        qint64 key; // row and column in one number, in reading order
        QVariant value;
    };
    static qint64 keyOf(int row, int col) { return qint64(row) << 16 | col; }
    std::deque<Cell> cells_;
    bool ordered_ = true; // each key larger than the one before
};

// The reading of a file of unknown origin ends with an Error long before
// memory or time run out: at most this many cells with a value, and at most
// this many bytes unpacked from an .xlsx (or read from an .xls).
constexpr qint64 kMaxCells = 2000000;
constexpr qint64 kMaxUnpackedBytes = 256LL * 1024 * 1024;

// Thrown when the caller asked to stop.
class Cancelled : public Error
{
public:
    Cancelled() : Error(QStringLiteral("已取消")) {}
};

// Asked now and then while a workbook is read; false stops the reading.
using KeepGoing = std::function<bool()>;

// Reads every sheet of a workbook; .xls (BIFF) and .xlsx are told apart by
// their content, not their name. Throws xlsx::Error with a message for the
// user when the file cannot be read as either, is damaged or is larger than
// the limits (running out of memory included), Cancelled when keepGoing
// said to stop.
std::vector<Sheet> readWorkbook(const QString &path, const KeepGoing &keepGoing = {});

namespace testing
{
// While this lives, a sheet holds `rows` rows (at least 2): a test writes a
// workbook of several sheets without writing a million rows.
class SheetRows
{
public:
    explicit SheetRows(int rows);
    ~SheetRows();
    SheetRows(const SheetRows &) = delete;
    SheetRows &operator=(const SheetRows &) = delete;

private:
    int before_;
};

// What a test counts of a reading in place of timing it. While readings are
// counted, each look at the clock asks whether to go on (rather than once
// some milliseconds have passed since the last ask), so that a file is
// asked about at the same points however fast the machine is.
struct ReadCounts {
    qint64 asks = 0;
    // All the work done (bytes read, decoded or moved, as the reading
    // measures it).
    qint64 work = 0;
    // The most of it done between two asks, or before the first or after
    // the last.
    qint64 mostWorkBetweenAsks = 0;
};
// The readings that follow, while this lives, count into `counts` (one
// reading at a time).
class CountedReadings
{
public:
    CountedReadings();
    ~CountedReadings();
    CountedReadings(const CountedReadings &) = delete;
    CountedReadings &operator=(const CountedReadings &) = delete;

    ReadCounts counts;

private:
    ReadCounts *before_;
};
} // namespace testing

// The sheet that was active when the workbook was saved (the first when no
// sheet says so); sheets must not be empty.
const Sheet &activeSheet(const std::vector<Sheet> &sheets);

// "A1" style reference to 0-based row and column; false when malformed.
bool parseCellRef(const QString &ref, int *row, int *col);
// The "A1" style reference of a 0-based row and column.
QString cellRef(int row, int col);

} // namespace xlsx
