#include "documents/frames/MoneyBoxes.h"

#include "shared/Format.h"
#include "shared/input/StoredFigure.h"

#include <QLineEdit>

namespace frames
{

double MoneyBoxes::value(const QLineEdit *box)
{
    return box ? glmk::StoredFigure(box) : 0;
}

bool MoneyBoxes::holdsNumber(const QLineEdit *box)
{
    if (!box)
        return false;
    return fmt::isNumeric(box->text().trimmed());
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
    QObject::connect(total_, &QLineEdit::textChanged, context, [this](const QString &t) { discounted_->setText(t); });
    QObject::connect(discounted_, &QLineEdit::textChanged, context, [this](const QString &t) {
        paid_->setText(t);
        recomputeOwed();
    });
    QObject::connect(paid_, &QLineEdit::textChanged, context, [this] { recomputeTotalPaid(); });
    if (rebate_)
        QObject::connect(rebate_, &QLineEdit::textChanged, context, [this] { recomputeTotalPaid(); });
    if (totalPaid_)
        QObject::connect(totalPaid_, &QLineEdit::textChanged, context, [this] { recomputeOwed(); });
}

void MoneyBoxes::recomputeTotalPaid()
{
    if (totalPaid_)
        totalPaid_->setText(fmt::amount(fmt::amountSum().add(value(paid_)).add(value(rebate_)).value()));
    else
        recomputeOwed();
}

void MoneyBoxes::recomputeOwed()
{
    const double paid = totalPaid_ ? value(totalPaid_) : value(paid_);
    // What the save stores: the shown amounts subtracted, not the typed ones.
    owed_->setText(fmt::amount(change_ ? fmt::subtractAmounts(paid, value(discounted_))
                                       : fmt::subtractAmounts(value(discounted_), paid)));
}

} // namespace frames
