#include "shared/grid/GridExport.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"
#include "shared/Format.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

namespace glmk
{

namespace
{
const char *const kLastFileProperty = "jxcLastExportFile";

// The number format that shows a number as the grid's text shows it:
// "2,640.0000" gets "#,##0.0000", so the spreadsheet keeps the grid's
// decimals; a plain whole number ("17", an id) stays General.
QString numberFormatOf(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const bool thousands = t.contains(QLatin1Char(','));
    if (point < 0)
        return thousands ? QStringLiteral("#,##0") : QString();
    const int decimals = int(t.size() - point - 1);
    // Without a separator the grid only shows one when the number is too
    // small to need it.
    bool big = false;
    if (!thousands) {
        const QStringView whole = QStringView(t).left(point);
        int digits = 0;
        for (QChar ch : whole)
            digits += ch.isDigit() ? 1 : 0;
        big = digits > 3;
    }
    return big ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : fmt::pattern(decimals);
}
} // namespace

QList<QStringList> ExportedRows(const ui::FlexGrid &grid)
{
    QList<int> shown;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colShown(c))
            shown.append(c);
    QList<QStringList> rows;
    rows.reserve(grid.rows());
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList line;
        line.reserve(shown.size());
        for (int c : shown)
            line.append(grid.textMatrix(r, c));
        rows.append(line);
    }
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
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colShown(c))
            out.append(IsCodeColumnKey(grid.colKey(c)));
    return out;
}

bool WriteGridText(const QList<QStringList> &rows, const QString &path, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.write("\xEF\xBB\xBF");
    for (const QStringList &line : rows) {
        f.write(line.join(QLatin1Char('\t')).toUtf8());
        f.write("\r\n");
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool WriteGridWorkbook(const QList<QStringList> &rows, const QString &path, QString *error,
                       const QList<bool> &textColumns)
{
    xlsx::WorkbookWriter wb;
    const int sheet = wb.addSheet();
    xlsx::CellFormat shrink;
    shrink.shrinkToFit = true;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            if (r == 0 || textColumns.value(c, false)) {
                wb.writeText(sheet, r, c, rows[r][c], shrink);
            } else {
                xlsx::CellFormat number = shrink;
                number.numberFormat = numberFormatOf(rows[r][c]);
                wb.writeValue(sheet, r, c, rows[r][c], number);
            }
        }
    return wb.save(path, error);
}

ExportResult ExportGridToExcel(QWidget *window, ui::FlexGrid *grid)
{
    const QString offered = window ? window->property(kLastFileProperty).toString() : QString();
    QString path =
        ui::getSaveFileName(window, QStringLiteral("导出到Excel"), offered, QStringLiteral("Excel 文件 (*.xlsx)"));
    if (path.isEmpty())
        return ExportResult::Cancelled;
    if (window)
        window->setProperty(kLastFileProperty, path);
    // A name typed without an extension gets the workbook's own, so the
    // desktop knows how to open it.
    const QString bookPath = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;

    const QList<QStringList> rows = ExportedRows(*grid);
    auto offerToOpen = [window](const QString &file) {
        if (ui::msgBox(window, QStringLiteral("导出成功，是否打开") + file + QStringLiteral("？"), ui::Buttons::YesNo,
                       ui::Icon::Information) != ui::Answer::Yes)
            return;
        if (!ui::openExternal(QUrl::fromLocalFile(file)))
            ui::info(window, QStringLiteral("文件已保存，但系统中没有能打开它的程序：") + file);
    };
    QString why;
    if (WriteGridWorkbook(rows, bookPath, &why, ExportedTextColumns(*grid))) {
        offerToOpen(bookPath);
        return ExportResult::Workbook;
    }
    if (WriteGridText(rows, path, &why)) {
        offerToOpen(path);
        return ExportResult::Text;
    }
    ui::warn(window, QStringLiteral("导出失败，文件未能写入：") + path);
    return ExportResult::Failed;
}

} // namespace glmk
