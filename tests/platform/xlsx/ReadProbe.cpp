// Reads one workbook and says how it ended, so that a test can measure the
// reading alone in a process of its own: "read <sheets> <cells>" or the
// message it was refused with; with a second argument, 取消 pressed that many
// milliseconds into the reading and "cancel <ms>", how long the reading went
// on after it ("cancel -" when it ended before); then the process's peak
// resident memory as the system counted it ("VmHWM: <n> kB"; the peak of the
// spawning process is not in it, as it would be in the child's rusage).

#include "platform/xlsx/Workbook.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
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
    const qint64 pressAt = argc == 3 ? std::atoll(argv[2]) : -1;
    QElapsedTimer clock;
    clock.start();
    xlsx::KeepGoing keepGoing;
    if (pressAt >= 0)
        keepGoing = [&] { return clock.elapsed() < pressAt; };
    int status = 0;
    try {
        const auto sheets = xlsx::readWorkbook(QString::fromLocal8Bit(argv[1]), keepGoing);
        size_t cells = 0;
        for (const xlsx::Sheet &s : sheets)
            cells += size_t(s.cellCount());
        std::printf("read %zu %zu\n", sheets.size(), cells);
    } catch (const xlsx::Error &e) {
        std::printf("%s\n", e.message().toUtf8().constData());
        status = 1;
    }
    if (pressAt >= 0) {
        const qint64 ended = clock.elapsed();
        if (ended >= pressAt)
            std::printf("cancel %lld\n", ended - pressAt);
        else
            std::printf("cancel -\n");
    }
    printPeak();
    return status;
}
