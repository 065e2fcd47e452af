/*
 * Writes an amount in Chinese capital numerals by editing text: the number is printed, cut at the
 * point, its digits turned into capitals and given place units, and the surplus zeros then removed
 * by ordered replacements.
 */
#include "shared/MoneyUpper.h"

namespace glmk {

static void replaceWhile(QString &s, const QString &from, const QString &to)
{
    // One pass does not look again at what it put in: 零零零零 becomes 零零, and only the next pass
    // gives 零.
    while (s.contains(from))
        s.replace(from, to);
}

QString MoneyToChineseUpper(double amount)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("元拾佰仟万拾佰仟亿拾佰仟");

    QString text = QString::number(amount, 'g', 15);
    QString sign;
    if (text.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("负");
        text = text.mid(1);
        amount = -amount;
    }
    if (amount == 0)
        return QStringLiteral("零");
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return QStringLiteral("0");

    QString whole = text.section(QLatin1Char('.'), 0, 0);
    // Further decimals are cut, not rounded: 1.239 keeps 23.
    QString frac = text.contains(QLatin1Char('.')) ? text.section(QLatin1Char('.'), 1).left(2) : QString();
    if (whole.size() >= 10)
        return QStringLiteral("0");

    auto toCapitals = [&](QString &s) {
        for (auto &ch : s)
            if (ch.isDigit())
                ch = digits.at(ch.digitValue());
    };
    toCapitals(whole);
    toCapitals(frac);

    // Put the place units after their digits: 123 -> 壹佰贰拾叁元.
    const int n = int(whole.size());
    // Inserting from the right end leaves the positions still to come unmoved.
    for (int j = 0; j < n; ++j)
        whole.insert(n - j, units.at(j));

    // These units go first, so that zeros come to stand directly before 元, 万 or 亿: 100 goes from
    // 壹佰零拾零元 through 壹佰零零元 to 壹佰元.
    for (const QString &unit : {QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")})
        replaceWhile(whole, QStringLiteral("零") + unit, QStringLiteral("零"));
    for (const QString &unit : {QStringLiteral("元"), QStringLiteral("万"), QStringLiteral("亿")})
        replaceWhile(whole, QStringLiteral("零") + unit, unit);
    replaceWhile(whole, QStringLiteral("零零"), QStringLiteral("零"));
    // An empty 万 group leaves its unit behind: 100000000 is 壹亿万元 here and becomes 壹亿元.
    whole.replace(QStringLiteral("亿万"), QStringLiteral("亿"));

    QString tail;
    if (frac.isEmpty())
        tail = QStringLiteral("整");
    else if (frac.size() == 1)
        tail = frac + QStringLiteral("角整");
    else
        tail = frac.left(1) + QStringLiteral("角") + frac.mid(1, 1) + QStringLiteral("分整");
    // The order matters: for 12.05, 零角伍分整 becomes 零伍分整, and the last step drops 整 after 分.
    tail.replace(QStringLiteral("零角"), QStringLiteral("零"));
    tail.replace(QStringLiteral("零分"), QString());
    tail.replace(QStringLiteral("零整"), QStringLiteral("整"));
    tail.replace(QStringLiteral("分整"), QStringLiteral("分"));

    QString result = whole + tail;
    if (result.startsWith(QStringLiteral("零")))
        result = result.mid(1);
    if (result.startsWith(QStringLiteral("元")))
        result = result.mid(1);
    return sign + result;
}

} // namespace glmk
