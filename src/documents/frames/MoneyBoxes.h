#pragma once
// The money boxes under the lines of a goods document and the chain that
// keeps them agreeing while the user types:
//
//     line total -> after discount -> paid at once -> total paid -> still owed
//                                      rebate paid ->
//
// A new line total replaces the discounted amount and the amount paid (a
// discount typed before is lost); the discounted amount is copied into the
// amount paid keystroke by keystroke; still owed = after discount - total
// paid. A kind without rebate payment has no rebate and total-paid boxes:
// still owed = after discount - paid at once. A box that holds no number
// counts as 0. The fee box stands apart: nothing reads it and it drives none.
// A counter sale shows the change instead of the debt: change = paid at once
// (the money handed over) - after discount.

#include <QString>

class QLineEdit;
class QWidget;

namespace frames
{

class MoneyBoxes
{
public:
    // The boxes are the window's own (txthjje, txtyhhje...); rebate and
    // totalPaid may be null.
    void connect(QLineEdit *total, QLineEdit *discounted, QLineEdit *paid, QLineEdit *rebate, QLineEdit *totalPaid,
                 QLineEdit *owed, QWidget *context, bool change = false);

    // Whether 总付款 shows the sum of 实付 and 返利付款 (as it does until the
    // user types over it); true without a 总付款 box.
    bool totalPaidIsTheSumReceived() const;
    // The value a box shows, 0 for no number (and for an absent box); a
    // stored figure while the box still shows it as it was shown
    // (glmk::ShowStoredFigure).
    static double value(const QLineEdit *box);
    // True when the box holds a number ("" does not).
    static bool holdsNumber(const QLineEdit *box);
    // The figure of `from` into `to`, shown as `from` shows it; a text that
    // is no number (a minus typed first) is copied as it stands.
    static void copyFigure(const QLineEdit *from, QLineEdit *to, const QString &shown);

private:
    double sumReceived() const;
    void recomputeTotalPaid();
    void recomputeOwed();

    QLineEdit *total_ = nullptr, *discounted_ = nullptr, *paid_ = nullptr, *rebate_ = nullptr, *totalPaid_ = nullptr,
              *owed_ = nullptr;
    bool change_ = false;
};

} // namespace frames
