#pragma once
// Amounts and quantities: one rounding rule and one display format for the
// whole program. Display is "#,##0." followed by one "0" per decimal.

#include <QString>
#include <optional>

namespace fmt {
// Half away from zero to `decimals` places, from the decimal the double
// stands for (its first 15 significant digits): 2.675 gives 2.68 and
// 2.67499999999999 gives 2.67, at any size a number box takes.
double roundTo(double value, int decimals);
// The same value in whole units of its last decimal (2.675 at 2 decimals is
// 268); nullopt when it is not finite or too large for 64 bits.
std::optional<qint64> unitsOf(double value, int decimals);
// Quantity × price as a line of the boxes stores it: the quantity rounded
// to its decimals, the price to the amount decimals, their product worked
// out exactly and rounded half away from zero to the amount decimals.
double lineAmount(double quantity, int quantityDecimals, double price, int amountDecimals);
// The same for a stored line, whatever decimals its figures carry: the exact
// product of the decimals they stand for (15 digits each), rounded half away
// from zero to the amount decimals.
double lineAmount(double quantity, double price, int amountDecimals);
// The most decimals a figure is kept with: the settings take no more.
constexpr int kMostDecimals = 10;
// The fewest decimals the decimal a double stands for (its first 15
// significant digits) is written with, at most kMostDecimals: 2.8517 has 4,
// 0.1 + 0.2 has 1, 1/3 has kMostDecimals.
int decimalsOf(double value);
// Money added up exactly in whole units of its decimals, each amount rounded
// to them as it is added, as the Jet Currency type did.
class Sum
{
public:
    explicit Sum(int decimals) : decimals_(decimals) {}
    // A sum at `decimals` or finer: an amount with more decimals (a figure
    // stored while more were set) takes the sum to its decimals rather than
    // being rounded, so a balance stays the exact sum of what moved it. Past
    // 64 bits of units it is no longer held whole.
    static Sum atFigures(int decimals);
    Sum &add(double amount);
    // The decimals the sum is kept in now.
    int decimals() const { return decimals_; }
    // The exact sum as the nearest double.
    double value() const;
    // The sum is held whole (see heldWhole) and no amount was beyond 64 bits.
    bool heldWhole() const;
    bool isZero() const { return exact_ && units_ == 0; }

private:
    int decimals_;
    qint64 units_ = 0;
    double approx_ = 0; // what a sum beyond 64 bits of units comes to
    bool exact_ = true;
    bool widens_ = false;
};
// "#,##0.0000" style text of value with `decimals` places; with none the
// point stays ("1,234.").
QString number(double value, int decimals);
// No text is read back as a number here: a window reads a box's or a grid
// cell's number through glmk::Figure and glmk::CellFigure, and a text from
// outside the program through fmt::numberInOutsideText (OutsideText.h).
// Whether the text is a number as a check asks for one: one the input layer
// reads, with a digit in it, so an empty text and a lone "-" or "." are none.
bool isNumeric(const QString &text);

// The amount decimals of the login state.
int amountDecimals();
// The same with the decimals of the login state.
QString amount(double value);
QString quantity(double value);
double roundAmount(double value);
double roundQuantity(double value);
// lineAmount of what the boxes show, at the decimals of the login.
double lineAmount(double quantity, double price);
// The amount a goods line of these figures posts at the login's amount
// decimals: their exact product rounded once, whatever decimals they carry,
// so a line stored while more decimals were set shows what its document adds.
double postedLineAmount(double quantity, double price);
// A Sum at the amount decimals of the login.
Sum amountSum();

// Amounts compared and subtracted in whole units of their decimals, each
// rounded to them first, never as raw doubles: at 2 decimals 0.3 − 0.1 is
// 0.2 exactly, and 0.2 is no more than it. compareAmounts is below 0, 0 or
// above 0 as a is below, equal to or above b. A figure beyond 64 bits of
// units (no box takes one) is compared and subtracted as its rounded double.
int compareAmounts(double a, double b, int decimals);
double subtractAmounts(double a, double b, int decimals);
// The double a whole number of units stands for: 20 at 2 decimals is 0.2.
double fromUnits(qint64 units, int decimals);
// The same at the amount decimals of the login.
int compareAmounts(double a, double b);
double subtractAmounts(double a, double b);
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
// How a message says what is held whole: "最多15位有效数字（含小数位）".
QString exactDigitsRule();
// The format pattern itself, e.g. "#,##0.00" for 2 decimals.
QString pattern(int decimals);
} // namespace fmt
