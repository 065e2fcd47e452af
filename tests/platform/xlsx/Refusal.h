#pragma once
// How a workbook that cannot be read is expected to end: an Error whose
// message says why, soon.

#include "platform/xlsx/Workbook.h"

#include <gtest/gtest.h>

namespace testxls
{

// The message the reading ended with, "<read>" when it read.
inline QString readError(const QString &path, const xlsx::KeepGoing &keepGoing = {})
{
    try {
        xlsx::readWorkbook(path, keepGoing);
    } catch (const xlsx::Error &e) {
        return e.message();
    }
    return QStringLiteral("<read>");
}

// Refused with `message` after at most `work` bytes read, decoded or moved
// (as the reading counts them): soon, however fast the machine is.
inline void expectRefusedSoon(const QString &path, const char *message, qint64 work)
{
    xlsx::testing::CountedReadings counted;
    const QString said = readError(path, [] { return true; });
    EXPECT_TRUE(said.contains(QString::fromUtf8(message))) << said.toStdString();
    EXPECT_LE(counted.counts.work, work);
}

} // namespace testxls
