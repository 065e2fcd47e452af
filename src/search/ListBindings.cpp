/*
 * Keeps one map from a form name to the fill function and period reader of its list. Binding
 * writes the map; the search dialog later looks the form up, first to read the period on show and
 * then to hand over the finished statement. Both sides share the map without a lock, so they
 * belong on the GUI thread.
 */
#include "search/ListBindings.h"

#include "shared/LoginState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <map>

namespace search
{

namespace
{
std::map<QString, ListBinding> &bindings()
{
    static std::map<QString, ListBinding> b;
    return b;
}

// The month cmbmonth shows: 1 to 12, 0 for every date, -1 when unknown.
int shownMonth(const QComboBox *box)
{
    bool ok = false;
    // A "Tag" of "3" gives 3 at once; a missing one, or "13", falls through to the item text,
    // where "三月" stands at index 3.
    const int tag = box->property("Tag").toString().trimmed().toInt(&ok);
    if (ok && tag >= 0 && tag <= 12)
        return tag;
    static const QStringList names = {QStringLiteral("全部"), QStringLiteral("一月"), QStringLiteral("二月"),
                                      QStringLiteral("三月"), QStringLiteral("四月"), QStringLiteral("五月"),
                                      QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
                                      QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"),
                                      QStringLiteral("十二月")};
    return int(names.indexOf(box->currentText().trimmed()));
}
} // namespace

std::optional<Period> periodFromControls(QWidget *list)
{
    if (!list)
        return std::nullopt;
    const auto *optmonth = list->findChild<QAbstractButton *>(QStringLiteral("optmonth"));
    if (!optmonth)
        return std::nullopt;
    Period p;
    if (optmonth->isChecked()) {
        const auto *cmbmonth = list->findChild<QComboBox *>(QStringLiteral("cmbmonth"));
        const int month = cmbmonth ? shownMonth(cmbmonth) : -1;
        if (month < 0)
            return std::nullopt;
        // Month 0 leaves p as default-constructed; with 5 and a business date in 2024, p means May
        // 2024.
        if (month > 0) {
            p.kind = Period::Month;
            p.year = loginState().BusinessDate.year();
            p.month = month;
        }
        return p;
    }
    const auto *from = list->findChild<QDateEdit *>(QStringLiteral("dtpqsrq"));
    const auto *to = list->findChild<QDateEdit *>(QStringLiteral("dtpjzrq"));
    if (!from || !to)
        return std::nullopt;
    p.kind = Period::Range;
    p.from = from->date();
    p.to = to->date();
    return p;
}

void bindList(const QString &form, FillEntry fill, PeriodReader period)
{
    if (!fill) {
        bindings().erase(form);
        return;
    }
    // An empty reader is replaced here, so callers may invoke period without testing it.
    bindings()[form] = ListBinding{std::move(fill), period ? std::move(period) : PeriodReader(periodFromControls)};
}

// The pointer stays valid while other forms are bound, because map nodes do not move; removing
// this form's binding ends it.
const ListBinding *boundList(const QString &form)
{
    const auto it = bindings().find(form);
    return it == bindings().end() ? nullptr : &it->second;
}

} // namespace search
