/*
 * Keeps linked money boxes in step through their textChanged signals: a new total is copied to the
 * discounted sum, that to the paid sum, and paid plus rebate gives the total paid, from which the
 * amount owed follows. The sums use the figures the boxes hold, not their shown text. The rebate
 * and total-paid boxes may be null; connect must come first, since it stores the boxes the other
 * steps read.
 */
#include "documents/frames/MoneyBoxes.h"

#include "shared/Format.h"
#include "shared/input/StoredFigure.h"

#include <QLineEdit>

namespace frames
{

// A sum of the boxes' figures, at the amount decimals or finer.
static fmt::Sum moneyBoxesSum()
{
    return fmt::Sum::atFigures(fmt::amountDecimals());
}

double MoneyBoxes::value(const QLineEdit *box)
{
    return box ? glmk::Figure(box) : 0;
}

bool MoneyBoxes::holdsNumber(const QLineEdit *box)
{
    return box && glmk::FigureIfAny(box).has_value();
}

void MoneyBoxes::copyFigure(const QLineEdit *from, QLineEdit *to, const QString &shown)
{
    // The figure travels with the text, so decimals the text does not show survive the copy.
    if (const std::optional<double> figure = glmk::FigureIfAny(from))
        glmk::ShowFigure(to, *figure, shown);
    else
        to->setText(shown);
}

void MoneyBoxes::connect(QLineEdit *total, QLineEdit *discounted, QLineEdit *paid, QLineEdit *rebate,
                         QLineEdit *totalPaid, QLineEdit *owed, QWidget *context, bool change)
{
    change_ = change;
    total_ = total;
    discounted_ = discounted;
    paid_ = paid;
    rebate_ = rebate;
    totalPaid_ = totalPaid;
    owed_ = owed;
    QObject::connect(total_, &QLineEdit::textChanged, context, [this](const QString &t) { copyFigure(total_, discounted_, t); });
    // Owed is recomputed here as well, because paid emits nothing when its text stays the same.
    QObject::connect(discounted_, &QLineEdit::textChanged, context, [this](const QString &t) {
        copyFigure(discounted_, paid_, t);
        recomputeOwed();
    });
    QObject::connect(paid_, &QLineEdit::textChanged, context, [this] { recomputeTotalPaid(); });
    if (rebate_)
        QObject::connect(rebate_, &QLineEdit::textChanged, context, [this] { recomputeTotalPaid(); });
    if (totalPaid_)
        QObject::connect(totalPaid_, &QLineEdit::textChanged, context, [this] { recomputeOwed(); });
}

double MoneyBoxes::sumReceived() const
{
    return moneyBoxesSum().add(value(paid_)).add(value(rebate_)).value();
}

bool MoneyBoxes::totalPaidIsTheSumReceived() const
{
    return !totalPaid_ || fmt::sameAmount(value(totalPaid_), sumReceived());
}

void MoneyBoxes::recomputeTotalPaid()
{
    // With a total-paid box, owed follows from that box's own change signal.
    if (totalPaid_)
        glmk::ShowAmount(totalPaid_, sumReceived());
    else
        recomputeOwed();
}

void MoneyBoxes::recomputeOwed()
{
    const double paid = totalPaid_ ? value(totalPaid_) : value(paid_);
    // What the save stores: the figures subtracted exactly, a stored finer
    // one at its own decimals.
    const double discounted = value(discounted_);
    // Discounted 100 and paid 120 show 20 as change, otherwise -20 as owed.
    glmk::ShowAmount(owed_, change_ ? moneyBoxesSum().add(paid).add(-discounted).value()
                                    : moneyBoxesSum().add(discounted).add(-paid).value());
}

} // namespace frames
