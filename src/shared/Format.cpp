#include "shared/Format.h"

#include "shared/LoginState.h"
#include "shared/OutsideText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace fmt {

namespace
{

// Units past this are refused by every box many times over; a 128-bit
// product of two of them still fits.
constexpr qint64 kUnitsLimit = 4'000'000'000'000'000'000;

// 10^n as a double: exact up to 10^22, from a table there (a sum of a
// hundred thousand amounts scales each one).
double tenTo(int n)
{
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? kExact[n] : std::pow(10.0, n);
}

qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The first 15 significant digits of a positive double, correctly rounded:
// absolute = digits × 10^exponent as the decimal the double stands for.
bool fifteenDigits(double absolute, qint64 &digits, int &exponent)
{
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, absolute, std::chars_format::scientific, kExactDigits - 1);
    if (written.ec != std::errc())
        return false;
    digits = 0;
    const char *c = text;
    for (; c < written.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + (*c - '0');
    exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), written.ptr, exponent);
    exponent -= kExactDigits - 1;
    return true;
}

// The slow and sure way: those 15 digits rounded half away from zero to
// `decimals` places as decimal digits. When the 15 digits end above the last
// decimal they are the units themselves, unless the double is not those
// digits (it has more than 15): then its own nearest unit is kept
// (`scaled`, the magnitude times the power of ten).
std::optional<qint64> unitsFromDigits(double absolute, double scaled, int decimals)
{
    qint64 digits = 0;
    int exponent = 0;
    if (!fifteenDigits(absolute, digits, exponent))
        return std::nullopt;
    const int shift = exponent + decimals; // digits × 10^shift units
    if (shift >= 0) {
        const qint64 units = digits * powerOfTen(shift);
        return fromUnits(units, decimals) == absolute ? units : qint64(std::round(scaled));
    }
    if (-shift > 16)
        return qint64(0); // less than a hundredth of a unit
    const qint64 divisor = powerOfTen(-shift);
    const qint64 rest = digits % divisor;
    return digits / divisor + (2 * rest >= divisor ? 1 : 0);
}

__extension__ using Wide = unsigned __int128;

// ±magnitude × 10^exponent rounded half away from zero to `decimals` places;
// beyond 64 bits of units (no box holds that) the nearest double will do.
double roundedProduct(bool negative, Wide magnitude, int exponent, int decimals)
{
    const int shift = exponent + decimals; // magnitude × 10^shift units
    Wide units = magnitude;
    if (shift < 0) {
        Wide divisor = 1;
        for (int i = 0; i < -shift && divisor <= Wide(~Wide(0)) / 10; ++i)
            divisor *= 10;
        const Wide rest = units % divisor;
        units = units / divisor + (rest >= divisor - rest ? 1 : 0);
    }
    for (int i = 0; i < shift && units < Wide(kUnitsLimit); ++i)
        units *= 10;
    if (units >= Wide(kUnitsLimit))
        return (negative ? -1.0 : 1.0) * double(magnitude) * tenTo(exponent);
    const qint64 whole = qint64(units);
    return fromUnits(negative ? -whole : whole, decimals);
}

// A positive figure as whole units of the fewest decimals, at most
// kMostDecimals, that hold it: `units` × 10^-decimals, of 15 digits or
// fewer, is the decimal the double stands for (the double nearest to such a
// decimal stands for it: its 15 digits are the decimal's). False where no
// such decimal is the double (more decimals, or beyond 15 digits).
bool wholeUnits(double absolute, std::uint64_t &units, int &decimals)
{
    for (int d = 0; d <= kMostDecimals; ++d) {
        const double scaled = absolute * tenTo(d);
        if (!(scaled < 1e15))
            return false;
        const double nearest = std::round(scaled);
        if (nearest >= 1 && nearest / tenTo(d) == absolute) {
            units = std::uint64_t(nearest);
            decimals = d;
            return true;
        }
    }
    return false;
}

// q × p, each whole units of its decimals, rounded once half away from zero
// to `decimals` places in 64 bits; false where the product or the units do
// not fit there (the 128-bit way then does it, to the same result).
bool productIn64Bits(std::uint64_t q, int qd, std::uint64_t p, int pd, int decimals, std::uint64_t &units)
{
    static constexpr auto kPowers = [] {
        std::array<std::uint64_t, 20> powers{1};
        for (size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    std::uint64_t product = 0;
    if (decimals < 0 || __builtin_mul_overflow(q, p, &product) || product >= std::uint64_t(1) << 63)
        return false;
    const int shift = decimals - qd - pd; // product × 10^shift units
    if (shift >= 0) {
        if (shift >= int(kPowers.size()) || __builtin_mul_overflow(product, kPowers[size_t(shift)], &units))
            return false;
        return units < std::uint64_t(kUnitsLimit);
    }
    if (-shift >= int(kPowers.size())) {
        units = 0; // below half a unit: the product is under 2^63
        return true;
    }
    const std::uint64_t divisor = kPowers[size_t(-shift)], rest = product % divisor;
    units = product / divisor + (rest >= divisor - rest ? 1 : 0);
    return true;
}

} // namespace

std::optional<qint64> unitsOf(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double scaled = value * tenTo(decimals);
    const double magnitude = std::fabs(scaled);
    if (magnitude >= double(kUnitsLimit))
        return std::nullopt;
    // Well away from a half, the double and the 15 digits it stands for
    // (within 5.2e-15 of it, relatively) round to the same unit.
    const double nearest = std::round(magnitude);
    if (0.5 - std::fabs(magnitude - nearest) > magnitude * 1e-13)
        return qint64(value < 0 ? -nearest : nearest);
    const std::optional<qint64> units = unitsFromDigits(std::fabs(value), magnitude, decimals);
    if (!units)
        return std::nullopt;
    return value < 0 ? -*units : *units;
}

double fromUnits(qint64 units, int decimals)
{
    // Below 2^53 units, a whole number of units divided once by an exact
    // power of ten is the double nearest to the decimal; + 0.0 keeps -0 out
    // of the boxes. Beyond, the units themselves would be rounded first (a
    // balance of 64,923,351,408,948.2 in units of 4 decimals came back a
    // double below the one it was read from): the decimal's digits are read.
    if (std::llabs(units) < 9007199254740992LL || decimals <= 0)
        return double(units) / tenTo(decimals) + 0.0;
    QByteArray digits = QByteArray::number(std::llabs(units));
    if (digits.size() <= decimals)
        digits.prepend(QByteArray(decimals - digits.size() + 1, '0'));
    digits.insert(digits.size() - decimals, '.');
    if (units < 0)
        digits.prepend('-');
    return digits.toDouble() + 0.0;
}

double roundTo(double value, int decimals)
{
    // From 2^53 units on, neighbouring doubles are a unit or more apart:
    // the value has no finer digits to round away.
    if (!(std::fabs(value * tenTo(decimals)) < 9007199254740992.0))
        return value;
    const std::optional<qint64> units = unitsOf(value, decimals);
    return units ? fromUnits(*units, decimals) : value;
}

double lineAmount(double quantity, double price, int amountDecimals)
{
    qint64 q = 0, p = 0;
    int qe = 0, pe = 0;
    if (!std::isfinite(quantity) || !std::isfinite(price))
        return quantity * price;
    if (quantity == 0 || price == 0)
        return 0;
    // Most figures are a few digits of few decimals: their product is
    // worked out in 64 bits, without writing their digits.
    std::uint64_t qu = 0, pu = 0, units = 0;
    int qd = 0, pd = 0;
    if (wholeUnits(std::fabs(quantity), qu, qd) && wholeUnits(std::fabs(price), pu, pd) &&
        productIn64Bits(qu, qd, pu, pd, amountDecimals, units)) {
        const qint64 whole = qint64(units);
        return fromUnits((quantity < 0) != (price < 0) ? -whole : whole, amountDecimals);
    }
    if (!fifteenDigits(std::fabs(quantity), q, qe) || !fifteenDigits(std::fabs(price), p, pe))
        return roundTo(quantity * price, amountDecimals);
    return roundedProduct((quantity < 0) != (price < 0), Wide(q) * Wide(p), qe + pe, amountDecimals);
}

double lineAmount(double quantity, int quantityDecimals, double price, int amountDecimals)
{
    const std::optional<qint64> q = unitsOf(quantity, quantityDecimals);
    const std::optional<qint64> p = unitsOf(price, amountDecimals);
    if (!q || !p)
        return roundTo(quantity * price, amountDecimals); // no box takes such a figure
    return roundedProduct((*q < 0) != (*p < 0), Wide(std::llabs(*q)) * Wide(std::llabs(*p)),
                          -quantityDecimals - amountDecimals, amountDecimals);
}

int decimalsOf(double value)
{
    // Most figures have a few decimals: the fewest at which a whole number
    // of units is the double itself are those of its 15 digits too.
    std::uint64_t units = 0;
    int decimals = 0;
    if (std::isfinite(value) && value != 0 && wholeUnits(std::fabs(value), units, decimals))
        return decimals;
    qint64 digits = 0;
    int exponent = 0;
    if (!std::isfinite(value) || value == 0 || !fifteenDigits(std::fabs(value), digits, exponent))
        return 0;
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return std::clamp(-exponent, 0, kMostDecimals);
}

Sum Sum::atFigures(int decimals)
{
    Sum s(decimals);
    s.widens_ = true;
    return s;
}

Sum &Sum::add(double amount)
{
    if (widens_ && exact_) {
        const int finer = decimalsOf(amount);
        for (; decimals_ < finer; ++decimals_) {
            if (std::llabs(units_) >= kUnitsLimit / 10) {
                exact_ = false;
                break;
            }
            units_ *= 10;
        }
    }
    approx_ += amount;
    const std::optional<qint64> units = unitsOf(amount, decimals_);
    if (exact_ && units && std::llabs(*units) < kUnitsLimit && std::llabs(units_) < kUnitsLimit)
        units_ += *units;
    else
        exact_ = false;
    return *this;
}

double Sum::value() const
{
    return exact_ ? fromUnits(units_, decimals_) : roundTo(approx_, decimals_);
}

int compareAmounts(double a, double b, int decimals)
{
    const std::optional<qint64> x = unitsOf(a, decimals), y = unitsOf(b, decimals);
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    const double ra = roundTo(a, decimals), rb = roundTo(b, decimals);
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

double subtractAmounts(double a, double b, int decimals)
{
    // Both are below kUnitsLimit, so their difference fits 64 bits.
    const std::optional<qint64> x = unitsOf(a, decimals), y = unitsOf(b, decimals);
    if (x && y)
        return fromUnits(*x - *y, decimals);
    return roundTo(roundTo(a, decimals) - roundTo(b, decimals), decimals);
}

bool Sum::heldWhole() const
{
    return exact_ && std::llabs(units_) < powerOfTen(kExactDigits);
}

QString number(double value, int decimals)
{
    const double r = roundTo(value, decimals);
    const double a = std::fabs(r);
    // A figure of at most 14 digits with its decimals, which roundTo has
    // rounded to them, is no tie between two texts: its digits are spelled
    // exactly here, the whole part grouped as they are copied, with no text
    // made on the way. Every number cell of a list or report is made here.
    char digits[40];
    std::to_chars_result spelled{digits, std::errc::value_too_large};
    if (decimals >= 0 && decimals <= 15 && a * tenTo(decimals) < 1e14)
        spelled = std::to_chars(digits, digits + sizeof digits, a, std::chars_format::fixed, decimals);
    if (spelled.ec == std::errc()) {
        const int n = int(spelled.ptr - digits);
        const int whole = decimals > 0 ? n - decimals - 1 : n;
        const bool minus = r < 0;
        QString out(qsizetype(minus) + whole + (whole - 1) / 3 + 1 + decimals, Qt::Uninitialized);
        QChar *o = out.data();
        if (minus)
            *o++ = QLatin1Char('-');
        for (int i = 0; i < whole; ++i) {
            *o++ = QLatin1Char(digits[i]);
            const int left = whole - i - 1;
            if (left > 0 && left % 3 == 0)
                *o++ = QLatin1Char(',');
        }
        // "#,##0." keeps its point when there are no decimals: 1,234.
        *o++ = QLatin1Char('.');
        for (int i = n - decimals; i < n; ++i)
            *o++ = QLatin1Char(digits[i]);
        return out;
    }
    QString digitsText = QString::number(a, 'f', decimals);
    QString whole = digitsText.section(QLatin1Char('.'), 0, 0);
    QString frac = decimals > 0 ? digitsText.section(QLatin1Char('.'), 1, 1) : QString();
    QString grouped;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        grouped += whole[i];
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0)
            grouped += QLatin1Char(',');
    }
    QString out = (r < 0 && (r != 0.0)) ? QStringLiteral("-") + grouped : grouped;
    // "#,##0." keeps its point when there are no decimals: 1,234.
    out += QLatin1Char('.') + frac;
    return out;
}

double numberInOutsideText(const QString &text, bool *ok)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0xFF0C)); // full-width comma
    if (s.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    if (s == QLatin1String("-") || s == QLatin1String(".") || s == QLatin1String("-.")) {
        if (ok)
            *ok = true;
        return 0;
    }
    bool good = false;
    double v = s.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

bool isNumeric(const QString &text)
{
    bool ok = false;
    numberInOutsideText(text, &ok);
    return ok && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

int amountDecimals()
{
    const int d = loginState().AmountDecimals;
    return d > 0 || loginState().SessionUser.size() ? d : 4;
}

static int quantityDecimals()
{
    const int d = loginState().QuantityDecimals;
    return d > 0 || loginState().SessionUser.size() ? d : 2;
}

QString amount(double value)
{
    return number(value, amountDecimals());
}

QString quantity(double value)
{
    return number(value, quantityDecimals());
}

double roundAmount(double value)
{
    return roundTo(value, amountDecimals());
}

double roundQuantity(double value)
{
    return roundTo(value, quantityDecimals());
}

bool sameAmount(double a, double b)
{
    return compareAmounts(a, b) == 0;
}

int compareAmounts(double a, double b)
{
    return compareAmounts(a, b, amountDecimals());
}

double subtractAmounts(double a, double b)
{
    return subtractAmounts(a, b, amountDecimals());
}

double lineAmount(double quantity, double price)
{
    return lineAmount(quantity, quantityDecimals(), price, amountDecimals());
}

double postedLineAmount(double quantity, double price)
{
    return lineAmount(quantity, price, amountDecimals());
}

Sum amountSum()
{
    return Sum(amountDecimals());
}

bool heldWhole(double value, int decimals)
{
    const std::optional<qint64> units = unitsOf(value, decimals);
    return units && std::llabs(*units) < powerOfTen(kExactDigits);
}

bool amountHeldWhole(double value)
{
    return heldWhole(value, amountDecimals());
}

QString exactDigitsRule()
{
    return QStringLiteral("最多%1位有效数字（含小数位）").arg(kExactDigits);
}

QString pattern(int decimals)
{
    return QStringLiteral("#,##0.") + QString(qMax(0, decimals), QLatin1Char('0'));
}

} // namespace fmt
