// Reads one workbook and says how it ended, so that a test can measure the
// reading alone in a process of its own: "read <sheets> <cells>" (for a few
// cells near A1, each sheet's after it: " | S: A1=青岛啤酒 C1=12.5", the
// active one of several marked "*S") or the message it was refused with; "asks <n> <work>", how often the reading
// asked whether to go on and the most work it did between two asks; with
// a second argument, 取消 pressed at that ask and "cancel <n>", how often
// the reading asked again after it ("cancel -" when it ended before); then
// the process's peak resident memory as the system counted it ("VmHWM: <n>
// kB"; the peak of the spawning process is not in it, as it would be in the
// child's rusage).

#include "platform/xlsx/Workbook.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

// The cells of a few sheets' first rows and columns, as a user would see them.
QString cellsOf(const std::vector<xlsx::Sheet> &sheets)
{
    constexpr int kNear = 64;
    QString out;
    for (const xlsx::Sheet &s : sheets) {
        if (s.rowCount() > kNear)
            return {};
        out += QStringLiteral(" | ") + (sheets.size() > 1 && s.active ? QStringLiteral("*") : QString()) + s.name +
               QLatin1Char(':');
        qsizetype seen = 0;
        for (int r = 0; r < s.rowCount(); ++r)
            for (int c = 0; c < kNear; ++c)
                if (const QVariant v = s.cell(r, c); v.isValid()) {
                    out += QLatin1Char(' ') + xlsx::cellRef(r, c) + QLatin1Char('=') + v.toString();
                    ++seen;
                }
        if (seen != s.cellCount())
            return {};
    }
    return out;
}

void printPeak()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            std::printf("%s\n", line.c_str());
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    const long long pressAt = argc == 3 ? std::atoll(argv[2]) : -1;
    xlsx::testing::CountedReadings counted;
    const xlsx::testing::ReadCounts &counts = counted.counts;
    long long asked = 0;
    const xlsx::KeepGoing keepGoing = [&] { return pressAt < 0 || ++asked < pressAt; };
    int status = 0;
    try {
        const auto sheets = xlsx::readWorkbook(QString::fromLocal8Bit(argv[1]), keepGoing);
        size_t cells = 0;
        for (const xlsx::Sheet &s : sheets)
            cells += size_t(s.cellCount());
        const QString shown = cells <= 8 ? cellsOf(sheets) : QString();
        std::printf("read %zu %zu%s\n", sheets.size(), cells, shown.toUtf8().constData());
    } catch (const xlsx::Error &e) {
        std::printf("%s\n", e.message().toUtf8().constData());
        status = 1;
    }
    std::printf("asks %lld %lld\n", static_cast<long long>(counts.asks),
                static_cast<long long>(counts.mostWorkBetweenAsks));
    if (pressAt >= 0) {
        if (asked >= pressAt)
            std::printf("cancel %lld\n", asked - pressAt);
        else
            std::printf("cancel -\n");
    }
    printPeak();
    return status;
}
