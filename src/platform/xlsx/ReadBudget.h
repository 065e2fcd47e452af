#pragma once
// What the workbook readers share: the limits one reading works within and
// the messages its failures give. Internal to the workbook library.

#include "platform/xlsx/Workbook.h"

namespace xlsx::detail
{

constexpr int kMaxRow = 1048576;  // rows of a sheet, as spreadsheets number them
constexpr int kMaxColumn = 16384; // columns, A to XFD

QString damaged();

[[noreturn]] inline void fail()
{
    throw Error(damaged());
}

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

// What one reading has used so far, against the limits.
struct Budget {
    const KeepGoing &keepGoing;
    qint64 cells = 0;
    qint64 unpacked = 0;
    int ticks = 0;

    void check()
    {
        if (keepGoing && (++ticks & 0x3ff) == 0 && !keepGoing())
            throw Cancelled();
    }
    void addBytes(qint64 n);
};

// Keeps one cell's value; a cell written twice keeps the later value.
void put(Budget &budget, Sheet &sheet, int row, int col, const QVariant &value);

// Every sheet of an .xls workbook held in `file`.
std::vector<Sheet> readXls(const QByteArray &file, Budget &budget);

} // namespace xlsx::detail
