/*
 * Gives the posting routines their shared stamps, refusal texts and rounding rules. Amounts are
 * rounded and judged through fmt, and a line amount that is not held whole ends in a PostingError
 * instead of being returned.
 */
#include "documents/core/Common.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "shared/Format.h"
#include "shared/Glmk.h"

namespace posting {

const QString &goneText()
{
    static const QString text = QStringLiteral("该单据已被网络其他用户删除！");
    return text;
}

QString stampNow()
{
    return jxc::clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString isoDate(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

bool isZero(double amount, int decimals)
{
    return fmt::Sum::atFigures(decimals).add(amount).isZero();
}

// The comparison is exact: at 2 decimals a given 1.2345 is kept when 1.2345 is stored, but a given
// 1.2346 becomes 1.23. Without a stored figure the given one is rounded.
double keptOrRounded(double given, std::optional<double> stored, int decimals)
{
    return stored && *stored == given ? given : fmt::roundTo(given, decimals);
}

// The outer optional tells whether a table with lines has spoken, the inner one is empty for
// unknown decimals. Lines kept at 4 beside new ones at 2 disagree and give null; two kept tables
// with unknown decimals agree, and the result is null as well.
QVariant linesRoundedAt(std::initializer_list<RoundedAt> tables, const std::optional<int> &stored, int now)
{
    std::optional<std::optional<int>> at; // unset while no table with lines said
    for (const RoundedAt &t : tables) {
        if (t.empty)
            continue;
        const std::optional<int> these = t.kept ? stored : std::optional<int>(now);
        if (at && *at != these)
            return {};
        at = these;
    }
    // Without lines, the stored decimals stand for an unchanged save.
    if (!at)
        at = tables.size() != 0 && tables.begin()->kept ? stored : std::optional<int>(now);
    return *at ? QVariant(**at) : QVariant();
}

std::optional<int> storedRoundedAt(const db::Recordset &header, const QString &column)
{
    if (!header.hasField(column) || header.isNull(column))
        return std::nullopt;
    return int(header.integer(column));
}

QString lineAmountRefusal()
{
    return QStringLiteral("金额太大：%1，请减少数量或单价！").arg(fmt::exactDigitsRule());
}

QString lineAmountRefusal(int row)
{
    return QStringLiteral("第%1行：%2").arg(row).arg(lineAmountRefusal());
}

double heldLineAmount(double sl, double dj, int decimals, int row)
{
    const double amount = fmt::lineAmount(sl, dj, decimals);
    // Judged after rounding, since the rounded amount is the one handed back.
    if (!fmt::heldWhole(amount, decimals))
        throw PostingError(lineAmountRefusal(row));
    return amount;
}

QString totalRefusal()
{
    return QStringLiteral("单据金额太大：%1，无法保存！").arg(fmt::exactDigitsRule());
}

void missing(const QString &what, qint64 id)
{
    throw PostingError(QStringLiteral("操作有误！%1（id %2）已不存在。").arg(what).arg(id));
}

QString dbFailure(const db::Error &e)
{
    return glmk::WriteFailureMessage(QStringLiteral("单据写入"), e);
}

} // namespace posting
