#pragma once
// What the workbook readers share: the limits one reading works within and
// the messages its failures give. Internal to the workbook library.

#include "platform/xlsx/Workbook.h"

#include <QElapsedTimer>

#include <algorithm>

namespace xlsx::detail
{

constexpr int kMaxRow = 1048576;  // rows of a sheet, as spreadsheets number them
constexpr int kMaxColumn = 16384; // columns, A to XFD
// The sheets a workbook may name, whatever its format.
constexpr int kMaxSheets = 4096;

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

// The characters of one cell (UTF-16 units), as spreadsheets allow, and of all the texts
// one reading keeps together (names, shared and inline strings), so that
// the texts of a workbook take a known share of memory.
constexpr qint64 kMaxCellChars = kMaxCellText;
// A string's text as its part holds it, where each character may stand as
// an escape of seven ("_x0001_").
constexpr qint64 kMaxEscapedChars = 7 * kMaxCellChars;
// An .xls file is held whole, and its workbook stream beside it while that
// is taken out; that is what bounds its size.
constexpr qint64 kMaxXlsBytes = 128LL * 1024 * 1024;
constexpr qint64 kMaxTextChars = 50000000;

// The work of a step, in bytes read, decoded or moved: a cell kept counts
// this many.
constexpr qint64 kCellWork = 64;

// What one reading has used so far, against the limits, and when the
// caller is asked whether to go on. Each step tells the work it did; the
// clock is looked at after every kWorkBetweenLooks of it, which no step
// takes long over, and the caller is asked at the first step and then
// whenever kAskEveryMs have passed since it was last asked. So the time
// between two questions is bounded whatever the file is made of, and a
// reading of many small records asks no more often than one of few large
// ones.
// The readings' counts, when a test counts them.
testing::ReadCounts *&countedReadings();

struct Budget {
    static constexpr qint64 kWorkBetweenLooks = 16 * 1024;
    static constexpr qint64 kAskEveryMs = 20;

    const KeepGoing &keepGoing;
    qint64 cells = 0;
    qint64 unpacked = 0;
    qint64 text = 0;
    qint64 work = 0; // since the clock was last looked at
    QElapsedTimer sinceAsked{};
    testing::ReadCounts *counts = countedReadings();
    qint64 sinceAsk = 0; // work since the last ask, when counted

    ~Budget()
    {
        if (counts)
            counts->mostWorkBetweenAsks = std::max(counts->mostWorkBetweenAsks, sinceAsk);
    }

    void check(qint64 done = kCellWork)
    {
        if (!keepGoing)
            return;
        work += done;
        sinceAsk += done;
        if (counts)
            counts->work += done;
        if (work < kWorkBetweenLooks && sinceAsked.isValid())
            return;
        work = 0;
        if (!counts && sinceAsked.isValid() && !sinceAsked.hasExpired(kAskEveryMs))
            return;
        sinceAsked.start();
        if (counts) {
            ++counts->asks;
            counts->mostWorkBetweenAsks = std::max(counts->mostWorkBetweenAsks, sinceAsk);
        }
        sinceAsk = 0;
        if (!keepGoing())
            throw Cancelled();
    }
    // For work done outside the reader's own code (putting a sheet's cells
    // in order).
    std::function<void(qint64)> checker()
    {
        return [this](qint64 done) { check(done); };
    }
    void addBytes(qint64 n);
    void addText(qint64 chars);
};

// Keeps one cell's value; a cell written twice keeps the later value.
void put(Budget &budget, Sheet &sheet, int row, int col, const QVariant &value);

// Every sheet of the .xls workbook whose bytes are `file`.
std::vector<Sheet> readXls(QByteArray file, Budget &budget);

} // namespace xlsx::detail
