#include "shared/Format.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Format, NumbersWithGroupingAndDecimals)
{
    struct Case {
        double v;
        int dec;
        const char *text;
    } cases[] = {
        {0, 4, "0.0000"},       {1234567.891, 2, "1,234,567.89"}, {-1234.5, 2, "-1,234.50"},
        {2.675, 2, "2.68"},     {-2.675, 2, "-2.68"},             {999.999, 2, "1,000.00"},
        {12, 0, "12."},         {0.00004, 4, "0.0000"},           {-0.00004, 4, "0.0000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt::number(c.v, c.dec), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(fmt::pattern(4), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(fmt::pattern(0), QStringLiteral("#,##0."));
    EXPECT_EQ(fmt::number(-1234.4, 0), QStringLiteral("-1,234."));
    bool ok = false;
    EXPECT_DOUBLE_EQ(fmt::parse(QStringLiteral("1,234."), &ok), 1234);
    EXPECT_TRUE(ok);
}

TEST(Format, LenientParse)
{
    bool ok = false;
    EXPECT_DOUBLE_EQ(fmt::parse(QStringLiteral(" 1,234.50 "), &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fmt::parse(QString(), &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fmt::parse(QStringLiteral(".5"), &ok), 0.5);
    EXPECT_DOUBLE_EQ(fmt::parse(QStringLiteral("-"), &ok), 0);
    EXPECT_TRUE(ok);
    fmt::parse(QStringLiteral("12a"), &ok);
    EXPECT_FALSE(ok);
}

TEST(Format, RoundingIsHalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(fmt::roundTo(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(fmt::roundTo(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(fmt::roundTo(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(fmt::roundTo(0.1 + 0.2, 4), 0.3);
}

TEST(Format, AWholeNumberOfUnitsNeverRoundsToTheNextUnit)
{
    // Fifteen digits and more, the decimals counted: the rounding kept
    // adding a unit of the last decimal each time a box was left.
    const std::pair<double, int> cases[] = {{123456789012.0, 4},   {99900000000.0, 4}, {99999999999.9999, 4},
                                            {55555555055535.0, 4}, {1e15, 0},          {1234567890123456.0, 0},
                                            {12345678901234.0, 2}, {999999999999.99, 2}};
    for (const auto &[v, decimals] : cases) {
        EXPECT_DOUBLE_EQ(fmt::roundTo(v, decimals), v) << v << " at " << decimals;
        EXPECT_EQ(fmt::parse(fmt::number(v, decimals)), fmt::roundTo(v, decimals)) << v << " at " << decimals;
    }
}

TEST(Format, HeldWholeIsFifteenDigitsWithTheDecimals)
{
    struct Case {
        double v;
        int decimals;
        bool held;
    } cases[] = {
        {99999999999.9999, 4, true},   {100000000000.0, 4, false},  {-99999999999.9999, 4, true},
        {1234567890123.45, 2, true},   {12345678901234.0, 2, false}, {999999999999999.0, 0, true},
        {1e15, 0, false},              {55555555055535.0, 4, false}, {0.00004, 4, true},
        {1e308, 2, false},             {-1e308, 2, false},           {1.23456789012346e19, 2, false},
        {std::nan(""), 2, false},      {INFINITY, 2, false},         {0, 4, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt::heldWhole(c.v, c.decimals), c.held) << c.v << " at " << c.decimals;
}
