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
#include <QSaveFile>
#include <QStringEncoder>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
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

// The double nearest to the decimal of a figure's 15 significant digits.
double fifteenDigits(double figure)
{
    return std::isfinite(figure) ? QString::number(figure, 'g', 15).toDouble() : figure;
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
        // A form the number format can repeat has no names: the day's
        // text in it is the locale's, made here without asking the locale
        // for each cell.
        shortForm_ = jxc::systemdate::shortFormat();
        shortFormat_ = xlsx::dateNumberFormat(shortForm_);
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
    std::vector<int> numbers_ = std::vector<int>(NumberLook::kCount, -1);
    int isoDate_ = -1, shortDate_ = -1;
};

void appendUtf8(QByteArray &out, QStringView text)
{
    QStringEncoder utf8(QStringEncoder::Utf8);
    const qsizetype at = out.size();
    out.resize(at + utf8.requiredSpace(text.size()));
    char *end = utf8.appendToBuffer(out.data() + at, text);
    out.resize(end - out.constData());
}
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

namespace
{
// As WriteGridText; `errorNumber` gets ENOSPC for a failure for want of
// disk space.
Written writeGridTextFor(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten,
                         QString *error, int *errorNumber)
{
    QSaveFile f(path);
    auto failed = [&] {
        if (error)
            *error = f.errorString();
        // Qt's word for a write the disk has no room for.
        if (errorNumber && f.error() == QFileDevice::ResourceError)
            *errorNumber = ENOSPC;
        return Written::Failed;
    };
    if (!f.open(QIODevice::WriteOnly))
        return failed();
    // A failure is read as it happens: commit() no longer says why. A write
    // the disk took only part of is taken up again, so the one that fails
    // says why (Qt tells no reason for a short one).
    auto put = [&f, &failed](const QByteArray &bytes) {
        qint64 at = 0;
        while (at < bytes.size()) {
            const qint64 n = f.write(bytes.constData() + at, bytes.size() - at);
            if (n <= 0)
                break;
            at += n;
        }
        if (at == bytes.size() && f.flush())
            return true;
        failed();
        f.cancelWriting();
        return false;
    };
    const QList<int> shown = shownColumns(grid);
    constexpr qsizetype kChunk = 1 << 16;
    QByteArray out;
    out.reserve(kChunk + 4096);
    out += "\xEF\xBB\xBF";
    const int rows = grid.rows();
    for (int r = 0; r < rows; ++r) {
        for (qsizetype k = 0; k < shown.size(); ++k) {
            if (k > 0)
                out += '\t';
            appendUtf8(out, grid.passingText(r, shown[k]));
        }
        out += "\r\n";
        if (out.size() >= kChunk) {
            if (!put(out))
                return Written::Failed;
            out.resize(0);
        }
        if (rowsWritten && !rowsWritten(r + 1)) {
            f.cancelWriting();
            return Written::Cancelled;
        }
    }
    if (!put(out))
        return Written::Failed;
    if (!f.commit())
        return failed();
    return Written::Done;
}
} // namespace

Written WriteGridText(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten, QString *error)
{
    return writeGridTextFor(grid, path, rowsWritten, error, nullptr);
}

Written WriteGridWorkbook(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten,
                          QString *error, const std::function<void()> &packing, int *errorNumber)
{
    xlsx::WorkbookStream book(path);
    const auto failed = [&] {
        if (errorNumber)
            *errorNumber = book.errorNumber();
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
        return Written::Done;
    case xlsx::WorkbookStream::Outcome::Cancelled:
        return Written::Cancelled;
    case xlsx::WorkbookStream::Outcome::Failed:
        break;
    }
    return failed();
}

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
    const QString bookPath = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;

    // The notice lets the windows paint while the rows are read; a grid
    // gone meanwhile stops the writing.
    const QPointer<ui::FlexGrid> alive(grid);
    const QString label = QStringLiteral("正在导出，已写入 %1 / %2 行");
    auto notice = std::make_unique<ui::ProgressNotice>(window, label, grid->rows());
    const RowsWritten rowsWritten = [&](qint64 rows) { return notice->keepGoing(rows) && alive; };
    QString why, textWhy;
    int bookNumber = 0, textNumber = 0;
    ExportResult result = ExportResult::Workbook;
    QString file = bookPath;
    Written written = WriteGridWorkbook(
        *grid, bookPath, rowsWritten, &why, [&] { notice->setLabel(QStringLiteral("正在保存文件，请稍候...")); },
        &bookNumber);
    if (written == Written::Failed && alive) {
        notice->setLabel(label);
        written = writeGridTextFor(*grid, path, rowsWritten, &textWhy, &textNumber);
        result = ExportResult::Text;
        file = path;
    }
    notice.reset();
    if (written == Written::Cancelled) {
        // Said as a finished export is, unless the window itself went.
        if (alive)
            ui::info(window, QStringLiteral("导出已取消，没有写入文件。"));
        return ExportResult::Cancelled;
    }
    if (written == Written::Failed) {
        LogFailure(QStringLiteral("导出"), QStringLiteral("%1: %2; %3").arg(path, why, textWhy));
        // A full disk is named as the database's failures name it, whichever
        // form found it full.
        const db::Error bookError = db::systemError(bookNumber, bookPath);
        const db::Error textError = db::systemError(textNumber, path);
        const db::Error *full = bookError.isDiskFull() ? &bookError : textError.isDiskFull() ? &textError : nullptr;
        ui::warn(window, QStringLiteral("导出失败，%1文件未能写入：%2。详细原因已记入日志文件 %3。")
                             .arg(full ? db::reasonOf(*full) + QStringLiteral("，") : QString(),
                                  QDir::toNativeSeparators(path), QDir::toNativeSeparators(LogPath())));
        return ExportResult::Failed;
    }
    // The text form is written where the workbook could not be: no
    // question follows it.
    if (result == ExportResult::Text)
        return result;
    if (ui::msgBox(window, QStringLiteral("导出成功，是否打开") + file + QStringLiteral("？"), ui::Buttons::YesNo,
                   ui::Icon::Information) == ui::Answer::Yes &&
        !ui::openExternal(QUrl::fromLocalFile(file)))
        ui::info(window, QStringLiteral("文件已保存，但系统中没有能打开它的程序：") + file);
    return result;
}

} // namespace glmk
