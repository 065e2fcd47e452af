// Reads one workbook and says how it ended, so that a test can measure the
// reading alone in a process of its own: "read <sheets> <cells>" or the
// message it was refused with, then the process's peak resident memory as
// the system counted it ("VmHWM: <n> kB"; the peak of the spawning process
// is not in it, as it would be in the child's rusage).

#include "platform/xlsx/Workbook.h"

#include <cstdio>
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
    if (argc != 2)
        return 2;
    try {
        const auto sheets = xlsx::readWorkbook(QString::fromLocal8Bit(argv[1]));
        size_t cells = 0;
        for (const xlsx::Sheet &s : sheets)
            cells += size_t(s.cellCount());
        std::printf("read %zu %zu\n", sheets.size(), cells);
        printPeak();
        return 0;
    } catch (const xlsx::Error &e) {
        std::printf("%s\n", e.message().toUtf8().constData());
        printPeak();
        return 1;
    }
}
