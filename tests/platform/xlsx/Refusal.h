#pragma once
// How a workbook that cannot be read is expected to end: an Error whose
// message says why, soon.

#include "platform/xlsx/Workbook.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace testxls
{

// The message the reading ended with, "<read>" when it read.
inline QString readError(const QString &path)
{
    try {
        xlsx::readWorkbook(path);
    } catch (const xlsx::Error &e) {
        return e.message();
    }
    return QStringLiteral("<read>");
}

inline void expectRefusedQuickly(const QString &path, const char *message, qint64 milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    const QString said = readError(path);
    EXPECT_TRUE(said.contains(QString::fromUtf8(message))) << said.toStdString();
    EXPECT_LT(clock.elapsed(), milliseconds);
}

} // namespace testxls
