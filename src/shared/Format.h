#pragma once
// Amounts and quantities: one rounding rule and one display format for the
// whole program. Display is "#,##0." followed by one "0" per decimal.

#include <QString>

namespace fmt {
// Half away from zero to `decimals` places.
double roundTo(double value, int decimals);
// "#,##0.0000" style text of value with `decimals` places; with none the
// point stays ("1,234.").
QString number(double value, int decimals);
// Lenient reading of what a user typed or a grid shows: blanks and thousands
// separators are ignored; an empty text reads as 0. ok is false for text that
// is not a number.
double parse(const QString &text, bool *ok = nullptr);

// The same with the decimals of the login state.
QString amount(double value);
QString quantity(double value);
double roundAmount(double value);
double roundQuantity(double value);
// Two sums of money are equal when equal after rounding to the amount decimals.
bool sameAmount(double a, double b);

// What a stored number keeps exactly: 15 digits, its decimals counted.
constexpr int kExactDigits = 15;
// Whether `value`, rounded to `decimals` places, has at most kExactDigits
// digits with those decimals: 99,999,999,999.9999 at four decimals is held
// whole, 100,000,000,000.0000 is not. The number boxes, the line and
// document amounts and the imports take only what is held whole.
bool heldWhole(double value, int decimals);
// The same at the amount decimals of the login.
bool amountHeldWhole(double value);
// The format pattern itself, e.g. "#,##0.00" for 2 decimals.
QString pattern(int decimals);
} // namespace fmt
