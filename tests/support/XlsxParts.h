#pragma once
// The parts of a written .xlsx workbook as its file holds them, for what the
// workbook reader does not tell (merged cells, number formats).

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testxlsx
{

// The bytes of one part ("xl/worksheets/sheet1.xml"); empty when the file or
// the part is missing.
QByteArray part(const QString &file, const char *name);

// The values of the first sheet's number cells as the file spells them
// ("8534.06"), in the file's order.
QStringList numberValues(const QString &file);

// The significant digits a number so spelled shows ("0.0120" and "1.2e-02"
// show 2).
int significantDigits(const QString &spelled);

// The merged ranges of the first sheet ("C2:C3"), in the file's order.
QStringList mergedRanges(const QString &file);

// The number format a spreadsheet shows a cell of the first sheet in ("A1"
// style reference): "" for General. Read from the file's own parts.
QString numberFormatOf(const QString &file, const QString &ref);
// The same for every cell a sheet (from 1) writes, by reference.
QMap<QString, QString> numberFormats(const QString &file, int sheetNumber = 1);

} // namespace testxlsx
