#include "shared/Format.h"

#include "shared/LoginState.h"

#include <algorithm>
#include <cmath>

namespace fmt {

double roundTo(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    // The small nudge undoes binary representation error (2.675 is stored as
    // 2.67499999...) before rounding half away from zero. It stays below half
    // a unit, so a whole number of units is never moved to the next one.
    const double scaled = value * scale;
    const double nudge = std::min(1e-9 * std::max(1.0, std::fabs(scaled) * 1e-6), 0.25);
    const double nudged = scaled + (scaled >= 0 ? nudge : -nudge);
    return std::round(nudged) / scale;
}

QString number(double value, int decimals)
{
    const double r = roundTo(value, decimals);
    QString digits = QString::number(std::fabs(r), 'f', decimals);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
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

double parse(const QString &text, bool *ok)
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

static int amountDecimals()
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
    return roundAmount(a) == roundAmount(b);
}

bool heldWhole(double value, int decimals)
{
    if (!std::isfinite(value))
        return false;
    const double units = std::round(std::fabs(roundTo(value, decimals)) * std::pow(10.0, decimals));
    return units < std::pow(10.0, kExactDigits);
}

bool amountHeldWhole(double value)
{
    return heldWhole(value, amountDecimals());
}

QString pattern(int decimals)
{
    return QStringLiteral("#,##0.") + QString(qMax(0, decimals), QLatin1Char('0'));
}

} // namespace fmt
