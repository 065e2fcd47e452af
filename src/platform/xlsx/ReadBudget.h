#pragma once
// What the workbook readers share: the limits one reading works within and
// the messages its failures give. Internal to the workbook library.

#include "platform/xlsx/Workbook.h"

#include <QElapsedTimer>

namespace xlsx::detail
{

constexpr int kMaxRow = 1048576;  // rows of a sheet, as spreadsheets number them
constexpr int kMaxColumn = 16384; // columns, A to XFD

QString damaged();

[[noreturn]] inline void fail()
{
    throw Error(damaged());
}

// Refuses the workbook: "工作簿<why>，无法导入".
[[noreturn]] void refuse(const char *why);

// Little-endian numbers of the binary formats; the caller has checked that
// the bytes are there.
inline quint16 u16(const char *p)
{
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}

inline quint32 u32(const char *p)
{
    return quint32(uchar(p[0])) | quint32(uchar(p[1])) << 8 | quint32(uchar(p[2])) << 16 | quint32(uchar(p[3])) << 24;
}

// The characters of one cell, as spreadsheets allow, and of all the texts
// one reading keeps together (names, shared and inline strings), so that
// the texts of a workbook take a known share of memory.
constexpr qint64 kMaxCellChars = 32767;
// An .xls file is held whole, and its workbook stream beside it while that
// is taken out; that is what bounds its size.
constexpr qint64 kMaxXlsBytes = 128LL * 1024 * 1024;
constexpr qint64 kMaxTextChars = 50000000;

// What one reading has used so far, against the limits. The caller is
// asked whether to go on every so many steps, and at least every tenth of
// a second, each step being a bounded piece of work.
struct Budget {
    const KeepGoing &keepGoing;
    qint64 cells = 0;
    qint64 unpacked = 0;
    qint64 text = 0;
    int ticks = 0;
    QElapsedTimer sinceAsked{};

    void check()
    {
        if (!keepGoing || ((++ticks & 0xf) != 0))
            return;
        if ((ticks & 0x3ff) == 0 || !sinceAsked.isValid() || sinceAsked.hasExpired(100)) {
            sinceAsked.start();
            if (!keepGoing())
                throw Cancelled();
        }
    }
    void addBytes(qint64 n);
    void addText(qint64 chars);
};

// Keeps one cell's value; a cell written twice keeps the later value.
void put(Budget &budget, Sheet &sheet, int row, int col, const QVariant &value);

// Every sheet of the .xls workbook whose bytes are `file`.
std::vector<Sheet> readXls(QByteArray file, Budget &budget);

} // namespace xlsx::detail
