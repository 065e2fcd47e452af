#include "shared/Format.h"
#include "shared/OutsideText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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
        {0.125, 2, "0.13"},     {-0.0, 2, "0.00"},                {1234, 0, "1,234."},
        {123456789012.345, 3, "123,456,789,012.345"},             {-1e-300, 2, "0.00"},
        {999999.5, 0, "1,000,000."},                              {0.1 + 0.2, 15, "0.300000000000000"},
        // Past 2^53 units the figure stands as it is.
        {1e20, 2, "100,000,000,000,000,000,000.00"},              {-9007199254740993.0, 0, "-9,007,199,254,740,992."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt::number(c.v, c.dec), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(fmt::pattern(4), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(fmt::pattern(0), QStringLiteral("#,##0."));
    EXPECT_EQ(fmt::number(-1234.4, 0), QStringLiteral("-1,234."));
    bool ok = false;
    EXPECT_DOUBLE_EQ(fmt::numberInOutsideText(QStringLiteral("1,234."), &ok), 1234);
    EXPECT_TRUE(ok);
}

TEST(Format, LenientParse)
{
    bool ok = false;
    EXPECT_DOUBLE_EQ(fmt::numberInOutsideText(QStringLiteral(" 1,234.50 "), &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fmt::numberInOutsideText(QString(), &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fmt::numberInOutsideText(QStringLiteral(".5"), &ok), 0.5);
    EXPECT_DOUBLE_EQ(fmt::numberInOutsideText(QStringLiteral("-"), &ok), 0);
    EXPECT_TRUE(ok);
    fmt::numberInOutsideText(QStringLiteral("12a"), &ok);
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
        EXPECT_EQ(fmt::numberInOutsideText(fmt::number(v, decimals)), fmt::roundTo(v, decimals)) << v << " at " << decimals;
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

namespace
{

// Exact decimal arithmetic on digit strings, written apart from the helpers
// under test: a value is its digits times ten to the minus `scale`.
struct Decimal {
    bool negative = false;
    std::string digits; // no sign, no point
    int scale = 0;
};

Decimal decimalOf(const std::string &text)
{
    Decimal d;
    std::string t = text;
    if (!t.empty() && t[0] == '-') {
        d.negative = true;
        t.erase(0, 1);
    }
    const size_t point = t.find('.');
    if (point != std::string::npos) {
        d.scale = int(t.size() - point - 1);
        t.erase(point, 1);
    }
    d.digits = t;
    return d;
}

Decimal product(const Decimal &a, const Decimal &b)
{
    std::vector<int> out(a.digits.size() + b.digits.size(), 0);
    for (size_t i = 0; i < a.digits.size(); ++i)
        for (size_t j = 0; j < b.digits.size(); ++j)
            out[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    for (size_t k = out.size() - 1; k > 0; --k) {
        out[k - 1] += out[k] / 10;
        out[k] %= 10;
    }
    Decimal p;
    p.negative = a.negative != b.negative;
    p.scale = a.scale + b.scale;
    for (int digit : out)
        p.digits += char('0' + digit);
    return p;
}

// Half away from zero to `decimals` places, as text for strtod.
std::string rounded(Decimal d, int decimals)
{
    while (d.scale < decimals) {
        d.digits += '0';
        ++d.scale;
    }
    bool up = false;
    if (d.scale > decimals) {
        const size_t keep = d.digits.size() - size_t(d.scale - decimals);
        up = keep < d.digits.size() && d.digits[keep] >= '5';
        d.digits.resize(keep);
        d.scale = decimals;
    }
    d.digits.insert(0, "0");
    for (size_t i = d.digits.size(); up && i-- > 0;) {
        up = d.digits[i] == '9';
        d.digits[i] = up ? '0' : char(d.digits[i] + 1);
    }
    std::string whole = d.digits.substr(0, d.digits.size() - size_t(decimals));
    const std::string frac = d.digits.substr(d.digits.size() - size_t(decimals));
    return (d.negative ? "-" : "") + whole + (decimals ? "." + frac : "");
}

double exactly(const std::string &text)
{
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

TEST(Format, LineAmountIsTheExactProductRoundedHalfAwayFromZero)
{
    struct Case {
        const char *quantity;
        int qd;
        const char *price;
        int ad;
    } cases[] = {
        {"40.5002", 4, "99999999.99", 2},
        {"-40.5002", 4, "99999999.99", 2},
        {"40.5002", 4, "-99999999.99", 2},
        {"0.5", 4, "0.01", 2},
        {"-0.5", 4, "0.01", 2},
        {"0.4999", 4, "0.01", 2},
        {"1.5", 2, "0.0001", 4},
        {"-2.5", 2, "0.0001", 4},
        {"2.675", 4, "1", 2},
        {"1.005", 4, "1", 2},
        {"-1.005", 4, "1", 2},
        {"12345.67", 2, "8100.01", 4},
        {"99999999.9999", 4, "99.99", 2},
        {"3", 2, "33333333333.3333", 4},
        {"0.01", 2, "0.0050", 4},
        {"123456789.5", 4, "2.01", 2},
        {"7.77", 2, "12345678901.23", 2},
        {"0", 2, "99999999999.9999", 4},
        {"999999999999.99", 2, "1", 2},
        {"-0.0001", 4, "0.01", 2},
    };
    for (const Case &c : cases) {
        const std::string expected = rounded(product(decimalOf(c.quantity), decimalOf(c.price)), c.ad);
        EXPECT_EQ(fmt::lineAmount(exactly(c.quantity), c.qd, exactly(c.price), c.ad), exactly(expected))
            << c.quantity << " x " << c.price << " = " << expected;
    }
    // Stored as …999.60 by a rounding whose nudge grew with the value.
    EXPECT_EQ(fmt::lineAmount(40.5002, 4, 99999999.99, 2), 4050019999.59);
    EXPECT_EQ(fmt::number(fmt::lineAmount(-40.5002, 4, 99999999.99, 2), 2), QStringLiteral("-4,050,019,999.59"));
    // Quantity and price count at their own decimals, as the boxes show them.
    EXPECT_EQ(fmt::lineAmount(1.23456, 2, 2.00004, 4), exactly(rounded(product(decimalOf("1.23"), decimalOf("2")), 4)));
    // A product no box holds is not held whole, never a drifted figure shown as one.
    EXPECT_FALSE(fmt::heldWhole(fmt::lineAmount(1234567890123, 2, 9876.54, 4), 4));
}

TEST(Format, LineAmountsOfRandomBoxValuesMatchDecimalArithmetic)
{
    std::mt19937_64 rng(58);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char('0' + std::uniform_int_distribution<int>(i == 0 ? 1 : 0, 9)(rng));
        return s;
    };
    // Values a box takes: at most 15 digits with their decimals.
    const auto boxValue = [&](int decimals) {
        std::string s = digits(std::uniform_int_distribution<int>(decimals + 1, 15)(rng));
        if (decimals)
            s.insert(s.size() - size_t(decimals), ".");
        return (rng() % 2 ? "-" : "") + s;
    };
    int compared = 0, halves = 0;
    for (int i = 0; i < 20000; ++i) {
        const int qd = int(rng() % 5), ad = int(rng() % 5);
        const std::string q = boxValue(qd), p = boxValue(ad);
        const Decimal exact = product(decimalOf(q), decimalOf(p));
        const std::string expected = rounded(exact, ad);
        if (!fmt::heldWhole(exactly(expected), ad))
            continue;
        ++compared;
        halves += exact.scale > ad && exact.digits[exact.digits.size() - size_t(exact.scale - ad)] == '5';
        ASSERT_EQ(fmt::lineAmount(exactly(q), qd, exactly(p), ad), exactly(expected))
            << q << " (" << qd << ") x " << p << " (" << ad << ") = " << expected;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(halves, 100);
}

// A stored line's amount, whatever decimals its figures carry: the exact
// product of the decimals the two doubles stand for (their first 15
// digits), rounded once half away from zero. Small figures are worked out
// in 64 bits, the others in 128: both give the decimal result, at halves,
// below zero, near 15 digits, past 64 bits of product and past the
// decimals a figure is kept with.
TEST(Format, StoredLineAmountIsTheExactProductOfItsFiguresRoundedOnce)
{
    struct Case {
        double quantity, price;
        const char *q15, *p15; // the decimals the doubles stand for
        int decimals;
    } cases[] = {
        {0.5, 0.01, "0.5", "0.01", 2},
        {-0.5, 0.01, "-0.5", "0.01", 2},
        {0.5, -0.01, "0.5", "-0.01", 2},
        {-0.5, -0.01, "-0.5", "-0.01", 2},
        {1.005, 1, "1.005", "1", 2},
        {-1.005, 1, "-1.005", "1", 2},
        {2.675, 1, "2.675", "1", 2},
        {0.0049999, 1, "0.0049999", "1", 2},
        {0.00005, 1, "0.00005", "1", 4},
        {-0.00005, 1, "-0.00005", "1", 4},
        {3, 0.125, "3", "0.125", 2},
        {-3, 0.125, "-3", "0.125", 2},
        {7, 3.3333, "7", "3.3333", 0},
        {45035996273.705, 1, "45035996273.705", "1", 2},
        {123456789012.345, 1, "123456789012.345", "1", 2},
        {99999999999.9999, 1, "99999999999.9999", "1", 4},
        {999999999999999, 1, "999999999999999", "1", 0},
        {999999999999999, 1, "999999999999999", "1", 2},
        {99999999.99, 99999.9999, "99999999.99", "99999.9999", 4},
        // Products past 64 bits of units, of both ways of working.
        {12345678.9012345, 9876.54321, "12345678.9012345", "9876.54321", 2},
        {0.123456789012345, 0.987654321098765, "0.123456789012345", "0.987654321098765", 10},
        {-1234567.89012345, 0.5, "-1234567.89012345", "0.5", 10},
        {0.0000000001, 0.0000000001, "0.0000000001", "0.0000000001", 10},
        {0.0000000005, 0.1, "0.0000000005", "0.1", 10},
        // More decimals than a figure is kept with, and doubles that are no
        // short decimal: 0.1 + 0.2 stands for 0.3, 1/3 for its 15 digits.
        {0.00000000005, 1, "0.00000000005", "1", 10},
        {0.1 + 0.2, 10, "0.3", "10", 2},
        {1.0 / 3, 3, "0.333333333333333", "3", 2},
        {1.0 / 3, 3, "0.333333333333333", "3", 15},
        {2.0 / 3, -1.5, "0.666666666666667", "-1.5", 10},
    };
    for (const Case &c : cases) {
        const std::string expected = rounded(product(decimalOf(c.q15), decimalOf(c.p15)), c.decimals);
        EXPECT_EQ(fmt::lineAmount(c.quantity, c.price, c.decimals), exactly(expected))
            << c.q15 << " x " << c.p15 << " at " << c.decimals << " = " << expected;
    }
    // Below half a unit of either sign is 0, never -0.
    EXPECT_FALSE(std::signbit(fmt::lineAmount(-0.001, 1, 2)));
    EXPECT_FALSE(std::signbit(fmt::lineAmount(0.001, -1, 2)));
    // A product beyond what 64 bits of units hold is its nearest double.
    EXPECT_EQ(fmt::lineAmount(999999999999999, 999999999999999, 2), 999999999999998000000000000001.0);
}

TEST(Format, RoundingIsExactForEveryValueOfFifteenDigits)
{
    std::mt19937_64 rng(19);
    int halves = 0;
    for (int i = 0; i < 50000; ++i) {
        const int n = std::uniform_int_distribution<int>(1, 15)(rng);
        std::string s;
        for (int k = 0; k < n; ++k)
            s += char('0' + std::uniform_int_distribution<int>(k == 0 ? 1 : 0, 9)(rng));
        // Half cases on purpose: the digit after the kept ones is a 5.
        const int decimals = int(rng() % 5);
        const int scale = std::uniform_int_distribution<int>(0, std::min(n, 15 - 0))(rng);
        if (scale > decimals && rng() % 2) {
            s[size_t(n - (scale - decimals))] = '5';
            ++halves;
        }
        std::string text = s;
        if (scale)
            text.insert(text.size() - size_t(scale), ".");
        if (text[0] == '.')
            text.insert(0, "0");
        if (rng() % 2)
            text.insert(0, "-");
        const std::string expected = rounded(decimalOf(text), decimals);
        ASSERT_EQ(fmt::roundTo(exactly(text), decimals), exactly(expected)) << text << " at " << decimals;
    }
    EXPECT_GT(halves, 5000);
    EXPECT_EQ(fmt::roundTo(123456789012.345, 2), 123456789012.35);
    EXPECT_EQ(fmt::roundTo(-123456789012.345, 2), -123456789012.35);
    EXPECT_EQ(fmt::roundTo(12345678901.23449, 4), 12345678901.2345);
}

// The decimals of a figure are those of its 15 digits, trailing zeros left
// out: for any decimal of 15 digits or fewer read into a double, and for a
// double that no such decimal is nearest to (a sum's drift), those of its
// 15 digits, at most kMostDecimals.
TEST(Format, DecimalsOfAFigureAreThoseOfItsFifteenDigits)
{
    std::mt19937_64 rng(23);
    for (int i = 0; i < 50000; ++i) {
        const int n = std::uniform_int_distribution<int>(1, 15)(rng);
        std::string s;
        for (int k = 0; k < n; ++k)
            s += char('0' + std::uniform_int_distribution<int>(k == 0 ? 1 : 0, 9)(rng));
        const int scale = std::uniform_int_distribution<int>(0, std::min(n + 3, fmt::kMostDecimals))(rng);
        std::string text = s;
        while (int(text.size()) <= scale)
            text.insert(0, "0");
        if (scale)
            text.insert(text.size() - size_t(scale), ".");
        if (rng() % 2)
            text.insert(0, "-");
        int expected = scale;
        for (size_t at = text.size(); expected > 0 && text[at - 1] == '0'; --at)
            --expected;
        ASSERT_EQ(fmt::decimalsOf(exactly(text)), expected) << text;
    }
    struct Case {
        double v;
        int decimals;
    } cases[] = {
        {0.1 + 0.2, 1},          {0.3 - 0.1, 1},     {1.0 / 3, fmt::kMostDecimals}, {2.0 / 3, fmt::kMostDecimals},
        {123456.78 * 3, 2},      {1e15, 0},          {1e-11, fmt::kMostDecimals},                  {0, 0},
        {std::nan(""), 0},       {INFINITY, 0},      {1e300, 0},                    {-0.0605, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt::decimalsOf(c.v), c.decimals) << c.v;
}

TEST(Format, SumsAddExactlyInUnits)
{
    // A double running sum of 0.01 drifts; the units do not.
    fmt::Sum cents(2);
    double drifting = 0;
    for (int i = 0; i < 100000; ++i) {
        cents.add(0.01);
        drifting += 0.01;
    }
    EXPECT_NE(drifting, 1000.0);
    EXPECT_EQ(cents.value(), 1000.0);
    fmt::Sum big(2);
    big.add(9999999999999.99).add(0.01);
    EXPECT_FALSE(big.heldWhole());
    big.add(-0.01);
    EXPECT_TRUE(big.heldWhole());
    EXPECT_EQ(big.value(), 9999999999999.99);
    EXPECT_FALSE(fmt::Sum(2).add(INFINITY).heldWhole());
}

// 0.3 − 0.1 is 0.19999999999999998 as doubles, below 0.2; in whole units of
// the decimals it is 0.2 exactly, and each figure counts as it shows.
TEST(Format, AmountsCompareAndSubtractInWholeUnits)
{
    struct Case {
        double a, b;
        int decimals;
        int order;         // of a against b
        double difference; // a − b
    };
    const Case cases[] = {
        {0.3 - 0.1, 0.2, 2, 0, 0.0},
        {0.3, 0.1, 2, 1, 0.2},
        {0.1, 0.3, 4, -1, -0.2},
        {1.005, 1.0049, 2, 1, 0.01},        // 1.01 against 1.00
        {1.00004, 1.0, 4, 0, 0.0},          // the same as shown
        {-0.125, -0.12, 2, -1, -0.01},      // half away from zero: −0.13
        {99999999999.9999, -99999999999.9999, 4, 1, 199999999999.9998},
        {7, 7.4, 0, 0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " − " << c.b << " at " << c.decimals);
        const int order = fmt::compareAmounts(c.a, c.b, c.decimals);
        EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.order);
        EXPECT_EQ(fmt::subtractAmounts(c.a, c.b, c.decimals), c.difference);
    }
    EXPECT_LT(fmt::compareAmounts(1, INFINITY, 2), 0);
    EXPECT_EQ(fmt::fromUnits(20, 2), 0.2);
}
