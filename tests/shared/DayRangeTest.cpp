/*
 * Checks that DayRangeEnd turns a range's last day into an exclusive upper bound for dates stored
 * as ISO text, so a plain string comparison keeps that whole day and drops the next.
 */
#include "shared/DayRange.h"

#include <gtest/gtest.h>

TEST(DayRangeEnd, EveryTimeOfTheLastDaySortsBelowItAndTheNextDayAbove)
{
    struct Case {
        QDate last;
        const char *end;
        const char *next; // the first day after the range
    } cases[] = {
        {QDate(2026, 12, 19), "2026-12-20", "2026-12-20"},
        {QDate(2024, 2, 28), "2024-02-29", "2024-02-29"},
        {QDate(2025, 12, 31), "2026-01-01", "2026-01-01"},
        {QDate(9999, 12, 30), "9999-12-31", "9999-12-31"},
        {QDate(9999, 12, 31), "9999-12-31~", nullptr},
    };
    for (const Case &c : cases) {
        const QString end = glmk::DayRangeEnd(c.last);
        const QString day = c.last.toString(Qt::ISODate);
        EXPECT_EQ(end, QString::fromLatin1(c.end)) << c.end;
        // For 9999-12-31 the bound is the day plus "~", which sorts after both the space and the
        // "T" that may precede a time.
        for (const QString &stored : {day, day + QStringLiteral(" 23:59:59"), day + QStringLiteral("T23:59:59.999")})
            EXPECT_LT(stored, end) << stored.toStdString();
        // Null for 9999-12-31, as no four-digit year follows it.
        if (c.next) {
            EXPECT_GE(QString::fromLatin1(c.next), end);
        }
    }
    // A null date gives an empty bound.
    EXPECT_EQ(glmk::DayRangeEnd(QDate()), QString());
}
