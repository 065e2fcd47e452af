/*
 * Opens an .xlsx as a zip archive and pulls facts about its cells out of the raw XML with a
 * streaming reader. Each query fetches the parts it needs through one function that opens the
 * archive afresh, so nothing is kept between calls. A part that cannot be read arrives as empty
 * bytes, and the XML loops then yield an empty result.
 */
#include "XlsxParts.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zip.h>

namespace testxlsx
{

QByteArray part(const QString &file, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            // A short or failed read clears the buffer, so a caller gets the whole part or
            // nothing.
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return out;
}

QStringList numberValues(const QString &file)
{
    QStringList out;
    bool number = false;
    for (QXmlStreamReader x(part(file, "xl/worksheets/sheet1.xml")); !x.atEnd();) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"c") {
            const QStringView type = x.attributes().value(QStringLiteral("t"));
            // A cell without a type attribute is a number by default; the flag lasts until the
            // next cell, so it governs the value element inside this one.
            number = type.isEmpty() || type == u"n";
        } else if (x.name() == u"v" && number) {
            out << x.readElementText();
        }
    }
    return out;
}

int significantDigits(const QString &spelled)
{
    // The exponent goes first, or its digits would count: "1.2e-02" becomes "1.2", then "12",
    // giving 2.
    QString digits = spelled.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Trailing zeros go even from whole numbers: "1500" gives 2, and "0" gives 0.
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return int(digits.size());
}

QStringList mergedRanges(const QString &file)
{
    QStringList out;
    for (QXmlStreamReader x(part(file, "xl/worksheets/sheet1.xml")); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"mergeCell")
            out << x.attributes().value(QStringLiteral("ref")).toString();
    return out;
}

QMap<QString, QString> numberFormats(const QString &file, int sheetNumber)
{
    QMap<QString, QString> out;
    const QByteArray sheet = testxlsx::part(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber).toUtf8().constData()),
                     styles = testxlsx::part(file, "xl/styles.xml");
    // cellXfs[style].numFmtId, named in numFmts or one of the built-in ones.
    QMap<int, QString> named{{0, QString()}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                             {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}};
    QList<int> ids;
    // Cell styles index the entries of cellXfs alone; xf elements also occur in cellStyleXfs and
    // would shift the positions.
    bool inXfs = false;
    for (QXmlStreamReader x(styles); !x.atEnd();) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::StartElement && x.name() == u"numFmt")
            named[x.attributes().value(QStringLiteral("numFmtId")).toInt()] = x.attributes().value(QStringLiteral("formatCode")).toString();
        else if (token == QXmlStreamReader::StartElement && x.name() == u"cellXfs")
            inXfs = true;
        else if (token == QXmlStreamReader::EndElement && x.name() == u"cellXfs")
            inXfs = false;
        else if (token == QXmlStreamReader::StartElement && inXfs && x.name() == u"xf")
            ids << x.attributes().value(QStringLiteral("numFmtId")).toInt();
    }
    for (QXmlStreamReader x(sheet); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"c") {
            // A cell without a style attribute converts to 0, the first entry.
            const int style = x.attributes().value(QStringLiteral("s")).toInt();
            const int id = style < ids.size() ? ids[style] : 0;
            // An id with no known format shows as "?14", say, which cannot pass for General.
            out.insert(x.attributes().value(QStringLiteral("r")).toString(), named.value(id, QStringLiteral("?%1").arg(id)));
        }
    return out;
}

QString numberFormatOf(const QString &file, const QString &ref)
{
    // Without this check an unreadable sheet would return "", the answer for General.
    if (testxlsx::part(file, "xl/worksheets/sheet1.xml").isEmpty())
        return QStringLiteral("?unreadable");
    return numberFormats(file).value(ref);
}

} // namespace testxlsx
