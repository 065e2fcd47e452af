#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/ReadBudget.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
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

namespace detail
{

QString damaged()
{
    return QStringLiteral("文件不是能读取的Excel工作簿（.xls或.xlsx），或者已经损坏。");
}

void Budget::addBytes(qint64 n)
{
    unpacked += n;
    if (unpacked > kMaxUnpackedBytes)
        throw Error(QStringLiteral("工作簿太大（解压后超过%1 MB），无法导入").arg(kMaxUnpackedBytes >> 20));
}

void put(Budget &budget, Sheet &sheet, int row, int col, const QVariant &value)
{
    if (row < 0 || col < 0)
        return;
    if (row >= kMaxRow || col >= kMaxColumn)
        throw Error(QStringLiteral("工作表“%1”的行号或列号超出范围").arg(sheet.name));
    budget.check();
    auto &cells = sheet.cells[row];
    if (cells.emplace(col, value).second) {
        if (++budget.cells > kMaxCells)
            throw Error(QStringLiteral("工作簿的单元格太多（超过%1个），无法导入").arg(kMaxCells));
    } else {
        cells[col] = value;
    }
}

} // namespace detail

namespace
{

using namespace detail;

std::vector<Sheet> readXlsFile(const QString &path, Budget &budget)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件“%1”").arg(path));
    budget.addBytes(f.size());
    const QByteArray bytes = f.readAll();
    if (bytes.size() != f.size())
        throw Error(damaged());
    return detail::readXls(bytes, budget);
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
    // The entry's bytes; false when it is missing. The size the archive
    // declares is only a claim: bytes are read in pieces against the
    // budget, and an entry that holds more or fewer bytes than it declares
    // is damaged.
    bool read(const QString &name, QByteArray *out, Budget &budget) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, n.constData(), 0, &st) != 0)
            return false;
        if (!(st.valid & ZIP_STAT_SIZE) || qint64(st.size) < 0 || qint64(st.size) > kMaxUnpackedBytes - budget.unpacked)
            budget.addBytes(kMaxUnpackedBytes + 1); // refused as too large
        zip_file_t *f = zip_fopen(zip_, n.constData(), 0);
        if (!f)
            throw Error(damaged());
        out->clear();
        char piece[64 * 1024];
        zip_int64_t got = 0;
        while ((got = zip_fread(f, piece, sizeof piece)) > 0) {
            budget.addBytes(got);
            budget.check();
            if (out->size() + got > qint64(st.size)) {
                zip_fclose(f);
                throw Error(damaged());
            }
            out->append(piece, qsizetype(got));
        }
        zip_fclose(f);
        if (got < 0 || out->size() != qint64(st.size))
            throw Error(damaged());
        return true;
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

QStringList sharedStrings(const ZipArchive &zip, Budget &budget)
{
    QStringList out;
    QByteArray bytes;
    if (!zip.read(QStringLiteral("xl/sharedStrings.xml"), &bytes, budget))
        return out;
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
        x.readNext();
        budget.check();
        if (x.isStartElement() && x.name() == u"si") {
            out.append(richText(x));
            if (++budget.cells > kMaxCells)
                throw Error(QStringLiteral("工作簿的单元格太多（超过%1个），无法导入").arg(kMaxCells));
        }
    }
    if (x.hasError())
        throw Error(damaged());
    return out;
}

void readSheetXml(const QByteArray &bytes, const QStringList &strings, Sheet &sheet, Budget &budget)
{
    QXmlStreamReader x(bytes);
    int row = -1, col = -1;
    while (!x.atEnd()) {
        x.readNext();
        budget.check();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            bool ok = false;
            const int r = attr(x, u"r").toInt(&ok);
            row = ok ? r - 1 : row + 1;
            if (row < 0 || row >= kMaxRow)
                throw Error(QStringLiteral("工作表“%1”的行号超出范围").arg(sheet.name));
            col = -1;
        } else if (x.name() == u"c") {
            int r = 0, c = 0;
            const QString ref = attr(x, u"r");
            if (parseCellRef(ref, &r, &c)) {
                row = r;
                col = c;
            } else if (!ref.isEmpty()) {
                throw Error(QStringLiteral("工作表“%1”的单元格位置“%2”无效或超出范围").arg(sheet.name, ref.left(20)));
            } else {
                ++col;
            }
            if (col >= kMaxColumn)
                throw Error(QStringLiteral("工作表“%1”的列号超出范围").arg(sheet.name));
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
                    put(budget, sheet, row, col, strings[i]);
            } else if (type == u"str" || type == u"inlineStr" || type == u"e") {
                put(budget, sheet, row, col, raw);
            } else {
                bool ok = false;
                const double v = raw.toDouble(&ok);
                put(budget, sheet, row, col, ok ? QVariant(v) : QVariant(raw));
            }
        }
    }
    if (x.hasError())
        throw Error(QStringLiteral("工作表“%1”已损坏").arg(sheet.name));
}

std::vector<Sheet> readXlsx(const QString &path, Budget &budget)
{
    ZipArchive zip(path);
    QByteArray workbook, rels;
    if (!zip.isOpen() || !zip.read(QStringLiteral("xl/workbook.xml"), &workbook, budget))
        throw Error(damaged());
    QHash<QString, QString> targets;
    if (zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &rels, budget)) {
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
    const QStringList strings = sharedStrings(zip, budget);
    std::vector<Sheet> sheets;
    QXmlStreamReader x(workbook);
    int n = 0;
    int activeTab = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"workbookView") {
            bool ok = false;
            const int tab = attr(x, u"activeTab").toInt(&ok);
            if (ok && tab >= 0)
                activeTab = tab;
            continue;
        }
        if (!(x.isStartElement() && x.name() == u"sheet"))
            continue;
        ++n;
        Sheet sheet;
        sheet.name = attr(x, u"name");
        QString target = targets.value(attr(x, u"id"));
        if (target.isEmpty())
            target = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        QByteArray bytes;
        if (zip.read(target, &bytes, budget))
            readSheetXml(bytes, strings, sheet, budget);
        sheets.push_back(std::move(sheet));
    }
    if (x.hasError())
        throw Error(damaged());
    if (activeTab < int(sheets.size()))
        sheets[activeTab].active = true;
    return sheets;
}

} // namespace

const Sheet &activeSheet(const std::vector<Sheet> &sheets)
{
    for (const Sheet &s : sheets)
        if (s.active)
            return s;
    return sheets.front();
}

std::vector<Sheet> readWorkbook(const QString &path, const KeepGoing &keepGoing)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件“%1”").arg(path));
    const QByteArray head = f.read(8);
    f.close();
    Budget budget{keepGoing};
    try {
        if (head.startsWith("PK\x03\x04"))
            return readXlsx(path, budget);
        if (head.startsWith("\xD0\xCF\x11\xE0"))
            return readXlsFile(path, budget);
    } catch (const std::bad_alloc &) {
        throw Error(QStringLiteral("工作簿太大，内存不足，无法导入"));
    }
    throw Error(damaged());
}

} // namespace xlsx
