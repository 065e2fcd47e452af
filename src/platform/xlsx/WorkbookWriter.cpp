#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <map>
#include <tuple>
#include <xlsxwriter.h>

namespace xlsx
{

namespace
{

struct PendingCell {
    int row;
    int col;
    bool isNumber;
    double number;
    QString text;
    CellFormat format;
};

struct PendingSheet {
    QString name;
    std::vector<PendingCell> cells;
};

// Sign, digits with thousands commas, point. Codes stay text: a leading
// zero ("000123") or more than 15 digits (bar codes) would not survive as a
// number.
bool readNumber(const QString &text, double *value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0, digits = 0;
    bool point = false;
    QString plain;
    if (t[0] == u'-' || t[0] == u'+') {
        plain += t[0];
        ++i;
    }
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit() && ch.unicode() < 128) {
            plain += ch;
            ++digits;
        } else if (ch == u',' && !point && i > 0 && t[i - 1].isDigit() && i + 1 < t.size() && t[i + 1].isDigit()) {
            continue;
        } else if (ch == u'.' && !point) {
            plain += ch;
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15)
        return false;
    const int lead = (plain[0] == u'-' || plain[0] == u'+') ? 1 : 0;
    if (plain.size() > lead + 1 && plain[lead] == u'0' && plain[lead + 1] != u'.')
        return false;
    bool ok = false;
    *value = plain.toDouble(&ok);
    return ok;
}

} // namespace

struct WorkbookWriter::Private {
    std::vector<PendingSheet> sheets;
};

WorkbookWriter::WorkbookWriter() : d(std::make_unique<Private>()) {}
WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::addSheet(const QString &name)
{
    d->sheets.push_back({name.isEmpty() ? QStringLiteral("Sheet%1").arg(d->sheets.size() + 1) : name, {}});
    return int(d->sheets.size()) - 1;
}

void WorkbookWriter::writeText(int sheet, int row, int col, const QString &text, const CellFormat &format)
{
    if (sheet < 0 || sheet >= int(d->sheets.size()) || text.isEmpty())
        return;
    d->sheets[sheet].cells.push_back({row, col, false, 0, text, format});
}

void WorkbookWriter::writeNumber(int sheet, int row, int col, double value, const CellFormat &format)
{
    if (sheet < 0 || sheet >= int(d->sheets.size()))
        return;
    d->sheets[sheet].cells.push_back({row, col, true, value, {}, format});
}

void WorkbookWriter::writeValue(int sheet, int row, int col, const QString &text, const CellFormat &format)
{
    double v = 0;
    if (readNumber(text, &v))
        writeNumber(sheet, row, col, v, format);
    else
        writeText(sheet, row, col, text, format);
}

bool WorkbookWriter::save(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    if (!target.dir().exists())
        return fail(QStringLiteral("folder does not exist: %1").arg(target.absolutePath()));

    // Reserve a name beside the target; the workbook is written there first.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.xlsx-XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return fail(reserve.errorString());
    const QString tmp = reserve.fileName();
    reserve.close();
    const QByteArray tmpName = QFile::encodeName(tmp);

    lxw_workbook *wb = workbook_new(tmpName.constData());
    if (!wb) {
        QFile::remove(tmp);
        return fail(QStringLiteral("cannot create workbook"));
    }
    std::map<std::tuple<bool, bool, QString>, lxw_format *> formats;
    auto formatFor = [&](const CellFormat &f) -> lxw_format * {
        if (!f.shrinkToFit && !f.bold && f.numberFormat.isEmpty())
            return nullptr;
        lxw_format *&fmt = formats[{f.shrinkToFit, f.bold, f.numberFormat}];
        if (!fmt) {
            fmt = workbook_add_format(wb);
            if (f.shrinkToFit)
                format_set_shrink(fmt);
            if (f.bold)
                format_set_bold(fmt);
            if (!f.numberFormat.isEmpty())
                format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
        }
        return fmt;
    };
    if (d->sheets.empty())
        addSheet();
    lxw_error err = LXW_NO_ERROR;
    for (const PendingSheet &s : d->sheets) {
        const QByteArray name = s.name.toUtf8();
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            err = LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }
        for (const PendingCell &c : s.cells) {
            lxw_error e;
            if (c.isNumber) {
                e = worksheet_write_number(ws, lxw_row_t(c.row), lxw_col_t(c.col), c.number, formatFor(c.format));
            } else {
                const QByteArray text = c.text.toUtf8();
                e = worksheet_write_string(ws, lxw_row_t(c.row), lxw_col_t(c.col), text.constData(),
                                           formatFor(c.format));
            }
            if (e != LXW_NO_ERROR && err == LXW_NO_ERROR)
                err = e;
        }
    }
    const lxw_error closeErr = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closeErr;
    if (err != LXW_NO_ERROR) {
        QFile::remove(tmp);
        return fail(QString::fromUtf8(lxw_strerror(err)));
    }
    // rename() replaces an existing file in one step.
    if (std::rename(tmpName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(tmp);
        return fail(QStringLiteral("cannot replace %1").arg(path));
    }
    QFile::setPermissions(target.absoluteFilePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace xlsx
