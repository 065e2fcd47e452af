#include "shared/grid/GridExport.h"

#include "platform/core/SystemDate.h"
#include "platform/db/ErrorReason.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "platform/xlsx/Workbook.h"
#include "shared/Glmk.h"
#include "shared/input/StoredFigure.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QLocale>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace glmk
{

namespace
{
const char *const kLastFileProperty = "jxcLastExportFile";

QList<int> shownColumns(const ui::FlexGrid &grid)
{
    QList<int> shown;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colShown(c))
            shown.append(c);
    return shown;
}

// The look of a number's text that its number format keeps: how many
// decimals, and whether the whole part is grouped.
struct NumberLook {
    enum Kind { Whole, GroupedWhole, Plain, Grouped };
    static constexpr int kMaxDecimals = 30;
    Kind kind = Whole;
    int decimals = 0;

    // "2,640.0000" is Grouped with 4 decimals; "17" (an id) Whole.
    static NumberLook of(QStringView text)
    {
        const QStringView t = text.trimmed();
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        const bool thousands = t.contains(QLatin1Char(','));
        if (point < 0)
            return {thousands ? GroupedWhole : Whole, 0};
        const int decimals = int(std::min<qsizetype>(t.size() - point - 1, kMaxDecimals));
        // Without a separator the grid only shows one when the number is
        // too small to need it.
        int digits = 0;
        for (QChar ch : t.left(point))
            digits += ch.isDigit() ? 1 : 0;
        return {!thousands && digits > 3 ? Plain : Grouped, decimals};
    }

    int index() const { return kind * (kMaxDecimals + 1) + decimals; }
    static constexpr int kCount = 4 * (kMaxDecimals + 1);

    // The number format that shows the number as the grid's text shows it:
    // "2,640.0000" gets "#,##0.0000", so the spreadsheet keeps the grid's
    // decimals; a plain whole number stays General. A point with no
    // decimals after it ("23.") is written as a quoted text: a point that
    // ends a format shows in one spreadsheet program and not in another.
    QString numberFormat() const
    {
        const QString point = decimals == 0 ? QStringLiteral("\".\"") : QStringLiteral(".");
        switch (kind) {
        case Whole:
            return {};
        case GroupedWhole:
            return QStringLiteral("#,##0");
        case Plain:
            return QStringLiteral("0") + point + QString(decimals, QLatin1Char('0'));
        case Grouped:
            break;
        }
        return QStringLiteral("#,##0") + point + QString(decimals, QLatin1Char('0'));
    }
};

// The double nearest to the decimal of a figure's 15 significant digits,
// both steps rounded exactly, without a text: an export takes it for every
// number cell.
double fifteenDigits(double figure)
{
    if (!std::isfinite(figure))
        return figure;
    char digits[32];
    const std::to_chars_result spelled =
        std::to_chars(digits, digits + sizeof digits, figure, std::chars_format::scientific, 14);
    double read = figure;
    std::from_chars(digits, spelled.ptr, read);
    return read;
}

// What each cell of the grid is in the sheet, told by what the grid keeps
// for it, never by how its text reads: a number where it keeps a figure,
// shown with the decimals its text shows (the text may show it rounded); a
// date where it keeps a day and shows it in the system's short form or as
// stored, shown in that form; its text otherwise, as it stands, so that a
// name "1,2,3", a memo "0.50" or a code "000123" stays what the grid shows.
// (The fixed column 0 numbers the rows: its numbers are the rows'.)
class SheetCells
{
public:
    explicit SheetCells(xlsx::WorkbookStream &book) : book_(book)
    {
        shrink_.shrinkToFit = true;
        text_ = book.format(shrink_);
        // A form the number format can repeat without names, in the digits
        // 0 to 9: the day's text in it is the locale's, made here without
        // asking the locale for each cell. A form with names has a format
        // for each day's names, written in them; one in digits of the
        // locale's own a format naming them.
        const QLocale locale = jxc::systemdate::locale();
        shortForm_ = jxc::systemdate::shortFormat();
        if (locale.zeroDigit() == QLatin1String("0"))
            shortFormat_ = xlsx::dateNumberFormat(shortForm_);
        if (shortFormat_.isEmpty())
            perDay_ = locale;
    }

    struct Cell {
        bool number = false; // else the text
        double value = 0;
        int format = 0;
    };

    // `asText`: the header row and the code columns, whatever they keep.
    Cell of(const ui::FlexGrid &grid, int row, int col, bool asText, const QString &text)
    {
        if (asText || text.trimmed().isEmpty())
            return {false, 0, text_};
        // The figure as the decimal of its 15 digits, never the binary
        // remainder a sum of doubles leaves past them.
        if (const std::optional<double> kept = KeptCellFigure(&grid, row, col))
            return {true, fifteenDigits(*kept), numberFormat(text)};
        // The row-number column numbering its rows: a spreadsheet sorted
        // by it gets the grid's order back.
        if (col == 0 && text == QString::number(row))
            return {true, double(row), numberFormat(text)};
        if (const std::optional<QDate> day = KeptCellDate(&grid, row, col))
            if (const std::optional<double> serial = xlsx::serialDay(*day)) {
                // The day's number with the form the cell shows it in; a
                // cell showing the day otherwise keeps its text.
                if (text == day->toString(Qt::ISODate))
                    return {true, *serial, dateFormat(isoDate_, QStringLiteral("yyyy-mm-dd"))};
                if (!shortFormat_.isEmpty() && text == day->toString(shortForm_))
                    return {true, *serial, dateFormat(shortDate_, shortFormat_)};
                if (perDay_)
                    if (const std::optional<int> format = shortDateOf(*day, text))
                        return {true, *serial, *format};
            }
        return {false, 0, text_};
    }

private:
    int numberFormat(QStringView text)
    {
        const NumberLook look = NumberLook::of(text);
        int &id = numbers_[size_t(look.index())];
        if (id < 0)
            id = withFormat(look.numberFormat());
        return id;
    }
    int dateFormat(int &id, const QString &format)
    {
        if (id < 0)
            id = withFormat(format);
        return id;
    }
    // The format that shows the day in the short form, its names and
    // digits the locale's, as `text` does; none where the text is not the
    // day in that form.
    std::optional<int> shortDateOf(const QDate &day, const QString &text)
    {
        QString shown;
        const QString format = xlsx::dayNumberFormat(
            shortForm_, day, [&](QStringView letters) { return perDay_->toString(day, letters.toString()); }, &shown,
            perDay_->zeroDigit().at(0));
        if (format.isEmpty() || shown != text)
            return std::nullopt;
        auto [at, made] = perDayFormats_.try_emplace(format, 0);
        if (made)
            at->second = withFormat(format);
        return at->second;
    }
    int withFormat(const QString &numberFormat)
    {
        xlsx::CellFormat f = shrink_;
        f.numberFormat = numberFormat;
        return book_.format(f);
    }

    xlsx::WorkbookStream &book_;
    xlsx::CellFormat shrink_;
    int text_ = 0;
    QString shortForm_, shortFormat_;
    // The locale of a short form with names or digits of its own, and its
    // formats: one for each month and weekday the form names.
    std::optional<QLocale> perDay_;
    std::map<QString, int> perDayFormats_;
    std::vector<int> numbers_ = std::vector<int>(NumberLook::kCount, -1);
    int isoDate_ = -1, shortDate_ = -1;
};
} // namespace

QStringList ExportedRow(const ui::FlexGrid &grid, int row)
{
    QStringList line;
    for (int c : shownColumns(grid))
        line.append(grid.passingText(row, c));
    return line;
}

QList<QStringList> ExportedRows(const ui::FlexGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.rows(); ++r)
        rows.append(ExportedRow(grid, r));
    return rows;
}

bool IsCodeColumnKey(const QString &key)
{
    static const QStringList codes = {
        QStringLiteral("djh"),   QStringLiteral("autodjh"), QStringLiteral("tm"),   QStringLiteral("txm"),
        QStringLiteral("dh"),    QStringLiteral("cz"),      QStringLiteral("lxrsj"), QStringLiteral("lxrdh"),
        QStringLiteral("yb"),    QStringLiteral("yhzh"),    QStringLiteral("sh"),   QStringLiteral("pysz"),
        QStringLiteral("lbkey"), QStringLiteral("nkey"),    QStringLiteral("sfzh"), QStringLiteral("qq")};
    const QString k = key.trimmed().toLower();
    // Every numbering column: spbh, dwbh, ckbh, ygbh, yhbh, wpbh...
    return codes.contains(k) || (k.size() > 2 && k.endsWith(QLatin1String("bh")));
}

QList<bool> ExportedTextColumns(const ui::FlexGrid &grid)
{
    QList<bool> out;
    for (int c : shownColumns(grid))
        out.append(IsCodeColumnKey(grid.colKey(c)));
    return out;
}

Written WriteGridWorkbook(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten,
                          QString *error, const std::function<void()> &packing, WorkbookWritten *written)
{
    // Every sheet begins with the header row.
    xlsx::WorkbookStream book(path, 1);
    const auto failed = [&] {
        if (written) {
            written->errorNumber = book.errorNumber();
            written->errorPath = book.errorPath();
        }
        return Written::Failed;
    };
    if (!book.started(error))
        return failed();
    const QList<int> shown = shownColumns(grid);
    const QList<bool> textColumns = ExportedTextColumns(grid);
    SheetCells cells(book);
    // A run of equal neighbours the grid shows as one is written cell by
    // cell: a merged cell would hold its text once, and a filter or a sum
    // in the spreadsheet would miss every row under it (a total row too,
    // where it equals the document above it).
    qint64 done = 0;
    const std::function<bool()> keepGoing = [&] { return !rowsWritten || rowsWritten(done); };
    const int rows = grid.rows();
    for (int r = 0; r < rows; ++r) {
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const int c = shown[k];
            const QString text = grid.passingText(r, c);
            const SheetCells::Cell cell = cells.of(grid, r, c, r == 0 || textColumns[k], text);
            if (cell.number)
                book.writeNumber(r, int(k), cell.value, cell.format);
            else
                book.writeText(r, int(k), text, cell.format);
        }
        done = r + 1;
        if (!book.rowDone(keepGoing) || !keepGoing())
            return Written::Cancelled;
    }
    if (packing)
        packing();
    switch (book.finish(keepGoing, error)) {
    case xlsx::WorkbookStream::Outcome::Written:
        if (written) {
            written->sheets = book.sheets();
            for (const xlsx::WorkbookStream::Cell &c : book.leftOut()) {
                const xlsx::WorkbookStream::Place at = book.placeOf(c.row);
                written->leftOut.append({c.row, c.col, at.sheet, at.row});
            }
        }
        return Written::Done;
    case xlsx::WorkbookStream::Outcome::Cancelled:
        return Written::Cancelled;
    case xlsx::WorkbookStream::Outcome::Failed:
        break;
    }
    return failed();
}

namespace
{
QString grouped(qint64 n)
{
    return QLocale(QLocale::English).toString(n);
}

// The cells left out, each where the user finds it: its sheet and cell, and
// its column's caption; a few of many, and how many in all.
QString leftOutNote(const ui::FlexGrid &grid, const QList<LeftOutCell> &cells)
{
    constexpr int kNamed = 5;
    const QStringList captions = ExportedRow(grid, 0);
    QStringList named;
    for (const LeftOutCell &c : cells) {
        if (named.size() == kNamed)
            break;
        QString place = QStringLiteral("工作表 Sheet%1 的 %2").arg(c.sheet + 1).arg(xlsx::cellRef(c.sheetRow, c.column));
        const QString caption = c.column < captions.size() ? captions[c.column].trimmed() : QString();
        if (!caption.isEmpty() && c.row > 0)
            place += QStringLiteral("（%1）").arg(caption);
        named << place;
    }
    return QStringLiteral("%1 个单元格的文字超过 %2 个字符（一个单元格最多容纳的字数），未能写入，在工作簿中空着：%3%4。")
        .arg(grouped(cells.size()), grouped(xlsx::kMaxCellText), named.join(QStringLiteral("、")),
             cells.size() > kNamed ? QStringLiteral("等") : QString());
}

// Why a workbook could not be written, as the database's failures say it,
// and what the user can do about it (ended by its full stop; empty when
// nothing is known to help).
QString failureReason(const WorkbookWritten &w, const QString &path, QString *todo)
{
    if (w.errorNumber == 0)
        return {};
    const db::Error e = db::systemError(w.errorNumber, w.errorPath.isEmpty() ? path : w.errorPath);
    const QString otherName = QStringLiteral("请换一个文件名后重新导出。");
    const QString otherFolder = QStringLiteral("请选择其他文件夹后重新导出。");
    if (e.isDiskFull())
        *todo = QStringLiteral("请清理该磁盘，或选择其他磁盘上的文件夹后重新导出。");
    else if (db::isUnwritable(e))
        *todo = QFileInfo(e.file()).isDir()
                    ? otherFolder
                    : QStringLiteral("请去掉该文件的只读属性，或换一个文件名后重新导出。");
    else if (w.errorNumber == EISDIR || w.errorNumber == ENAMETOOLONG)
        *todo = otherName;
    else if (w.errorNumber == ENOENT)
        *todo = otherFolder;
    return db::reasonOf(e);
}
} // namespace

ExportResult ExportGridToExcel(QWidget *window, ui::FlexGrid *grid)
{
    const QString offered = window ? window->property(kLastFileProperty).toString() : QString();
    // The name of an existing file is taken as chosen: the export writes
    // over it without a question from the dialog.
    QString path = ui::getSaveFileName(window, QStringLiteral("导出到Excel"), offered,
                                       QStringLiteral("Excel 文件 (*.xlsx)"), ui::ExistingFile::ReplaceWithoutAsking);
    if (path.isEmpty())
        return ExportResult::Cancelled;
    if (window)
        window->setProperty(kLastFileProperty, path);
    // A name typed without an extension gets the workbook's own, so the
    // desktop knows how to open it.
    const QString file = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;

    // The notice lets the windows paint while the rows are read; a grid
    // gone meanwhile stops the writing.
    const QPointer<ui::FlexGrid> alive(grid);
    auto notice = std::make_unique<ui::ProgressNotice>(window, QStringLiteral("正在导出，已写入 %1 / %2 行"),
                                                       grid->rows());
    const RowsWritten rowsWritten = [&](qint64 rows) { return notice->keepGoing(rows) && alive; };
    QString why;
    WorkbookWritten book;
    // The program always has its spreadsheet engine: a workbook that cannot
    // be written is a failure to say, never a text file under its name.
    const Written written = WriteGridWorkbook(
        *grid, file, rowsWritten, &why, [&] { notice->setLabel(QStringLiteral("正在保存文件，请稍候...")); },
        &book);
    notice.reset();
    if (written == Written::Cancelled) {
        // Said as a finished export is, unless the window itself went.
        if (alive)
            ui::info(window, QStringLiteral("导出已取消，没有写入文件。"));
        return ExportResult::Cancelled;
    }
    if (written == Written::Failed) {
        LogFailure(QStringLiteral("导出"), QStringLiteral("%1: %2").arg(file, why));
        QString todo;
        const QString reason = failureReason(book, file, &todo);
        ui::warn(window, QStringLiteral("导出失败，%1文件未能写入：%2。%3详细原因已记入日志文件 %4。")
                             .arg(reason.isEmpty() ? QString() : reason + QStringLiteral("，"),
                                  QDir::toNativeSeparators(file), todo, QDir::toNativeSeparators(LogPath())));
        return ExportResult::Failed;
    }
    // What the workbook holds otherwise than the grid shows it is said with
    // the question: a cell left out unsaid would pass for an export of every
    // cell, rows in further sheets for a sheet cut short.
    QStringList notes;
    if (book.sheets > 1)
        notes << QStringLiteral("表格共 %1 行，一个工作表最多容纳 %2 行，已分写在 %3 个工作表中，每个工作表都以标题行开头。")
                     .arg(grouped(grid->rows()), grouped(xlsx::sheetRows()), grouped(book.sheets));
    if (!book.leftOut.isEmpty()) {
        notes << leftOutNote(*grid, book.leftOut);
        QStringList all;
        for (const LeftOutCell &c : book.leftOut)
            all << QStringLiteral("Sheet%1!%2").arg(c.sheet + 1).arg(xlsx::cellRef(c.sheetRow, c.column));
        LogFailure(QStringLiteral("导出"), QStringLiteral("%1: cells longer than %2 characters left out: %3")
                                             .arg(file)
                                             .arg(xlsx::kMaxCellText)
                                             .arg(all.join(QLatin1Char(' '))));
    }
    const QString question = QStringLiteral("是否打开") + file + QStringLiteral("？");
    const QString text = notes.isEmpty() ? QStringLiteral("导出成功，") + question
                                         : QStringLiteral("导出成功。") + notes.join(QString()) +
                                               QLatin1Char('\n') + question;
    if (ui::msgBox(window, text, ui::Buttons::YesNo,
                   book.leftOut.isEmpty() ? ui::Icon::Information : ui::Icon::Warning) == ui::Answer::Yes &&
        !ui::openExternal(QUrl::fromLocalFile(file)))
        ui::info(window, QStringLiteral("文件已保存，但系统中没有能打开它的程序：") + file);
    return ExportResult::Workbook;
}

} // namespace glmk
