// Reads one workbook and says how it ended, so that a test can measure the
// reading alone in a process of its own: "read <sheets> <cells>" or the
// message it was refused with.

#include "platform/xlsx/Workbook.h"

#include <cstdio>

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
        return 0;
    } catch (const xlsx::Error &e) {
        std::printf("%s\n", e.message().toUtf8().constData());
        return 1;
    }
}
