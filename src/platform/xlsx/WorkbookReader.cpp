#include "platform/xlsx/Workbook.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <freexl.h>
#include <zip.h>

namespace xlsx
{

bool parseCellRef(const QString &ref, int *row, int *col)
{
    int i = 0, c = 0, r = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
        if (c > 16384)
            return false;
    }
    const int letters = i;
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128) {
        r = r * 10 + (ref[i].unicode() - '0');
        ++i;
        if (r > 1048576)
            return false;
    }
    if (letters == 0 || i == letters || i != ref.size() || r == 0)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

namespace
{

void put(Sheet &sheet, int row, int col, const QVariant &value)
{
    if (row < 0 || col < 0)
        return;
    if (int(sheet.rows.size()) <= row)
        sheet.rows.resize(row + 1);
    auto &cells = sheet.rows[row];
    if (int(cells.size()) <= col)
        cells.resize(col + 1);
    cells[col] = value;
}

std::vector<Sheet> readXls(const QString &path)
{
    const void *h = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        throw Error(QStringLiteral("not a readable .xls workbook: %1").arg(path));
    }
    std::vector<Sheet> sheets;
    unsigned int count = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int s = 0; s < count; ++s) {
        Sheet sheet;
        const char *sheetName = nullptr;
        if (freexl_get_worksheet_name(h, (unsigned short)s, &sheetName) == FREEXL_OK && sheetName)
            sheet.name = QString::fromUtf8(sheetName);
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(h, (unsigned short)s) != FREEXL_OK ||
            freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
            sheets.push_back(sheet);
            continue;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                    continue;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    put(sheet, int(r), c, double(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    put(sheet, int(r), c, v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (v.value.text_value)
                        put(sheet, int(r), c, QString::fromUtf8(v.value.text_value));
                    break;
                default:
                    break;
                }
            }
        }
        sheets.push_back(std::move(sheet));
    }
    freexl_close(h);
    return sheets;
}

class ZipArchive
{
public:
    explicit ZipArchive(const QString &path)
    {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~ZipArchive()
    {
        if (zip_)
            zip_discard(zip_);
    }
    bool isOpen() const { return zip_ != nullptr; }
    // The entry's bytes; false when it is missing or unreadable.
    bool read(const QString &name, QByteArray *out) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return false;
        zip_file_t *f = zip_fopen(zip_, n.constData(), 0);
        if (!f)
            return false;
        out->resize(qsizetype(st.size));
        const zip_int64_t got = st.size ? zip_fread(f, out->data(), st.size) : 0;
        zip_fclose(f);
        return got == zip_int64_t(st.size);
    }

private:
    zip_t *zip_ = nullptr;
};

QString attr(const QXmlStreamReader &x, QStringView name)
{
    for (const QXmlStreamAttribute &a : x.attributes())
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// Text of every <t> inside the current element, skipping phonetic runs.
QString richText(QXmlStreamReader &x)
{
    QString text;
    const QString end = x.name().toString();
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && !phonetic)
                text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const ZipArchive &zip)
{
    QStringList out;
    QByteArray bytes;
    if (!zip.read(QStringLiteral("xl/sharedStrings.xml"), &bytes))
        return out;
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            out.append(richText(x));
    }
    return out;
}

void readSheetXml(const QByteArray &bytes, const QStringList &strings, Sheet &sheet)
{
    QXmlStreamReader x(bytes);
    int row = -1, col = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            bool ok = false;
            const int r = attr(x, u"r").toInt(&ok);
            row = ok ? r - 1 : row + 1;
            col = -1;
        } else if (x.name() == u"c") {
            int r = 0, c = 0;
            if (parseCellRef(attr(x, u"r"), &r, &c)) {
                row = r;
                col = c;
            } else {
                ++col;
            }
            const QString type = attr(x, u"t");
            QString raw;
            bool haveValue = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v") {
                    raw = x.readElementText();
                    haveValue = true;
                } else if (x.isStartElement() && x.name() == u"is") {
                    raw = richText(x);
                    haveValue = true;
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            if (!haveValue)
                continue;
            if (type == u"s") {
                const int i = raw.toInt();
                if (i >= 0 && i < strings.size())
                    put(sheet, row, col, strings[i]);
            } else if (type == u"str" || type == u"inlineStr" || type == u"e") {
                put(sheet, row, col, raw);
            } else {
                bool ok = false;
                const double v = raw.toDouble(&ok);
                put(sheet, row, col, ok ? QVariant(v) : QVariant(raw));
            }
        }
    }
    if (x.hasError())
        throw Error(QStringLiteral("damaged sheet %1: %2").arg(sheet.name, x.errorString()));
}

std::vector<Sheet> readXlsx(const QString &path)
{
    ZipArchive zip(path);
    QByteArray workbook, rels;
    if (!zip.isOpen() || !zip.read(QStringLiteral("xl/workbook.xml"), &workbook))
        throw Error(QStringLiteral("not a readable .xlsx workbook: %1").arg(path));
    QHash<QString, QString> targets;
    if (zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &rels)) {
        QXmlStreamReader x(rels);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship") {
                QString t = attr(x, u"Target");
                t = t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
                targets.insert(attr(x, u"Id"), t);
            }
        }
    }
    const QStringList strings = sharedStrings(zip);
    std::vector<Sheet> sheets;
    QXmlStreamReader x(workbook);
    int n = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!(x.isStartElement() && x.name() == u"sheet"))
            continue;
        ++n;
        Sheet sheet;
        sheet.name = attr(x, u"name");
        QString target = targets.value(attr(x, u"id"));
        if (target.isEmpty())
            target = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        QByteArray bytes;
        if (zip.read(target, &bytes))
            readSheetXml(bytes, strings, sheet);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace

std::vector<Sheet> readWorkbook(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot open %1").arg(path));
    const QByteArray head = f.read(8);
    f.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path);
    if (head.startsWith("\xD0\xCF\x11\xE0"))
        return readXls(path);
    throw Error(QStringLiteral("not a workbook: %1").arg(path));
}

} // namespace xlsx
