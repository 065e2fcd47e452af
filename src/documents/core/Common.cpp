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
    return fmt::roundTo(amount, decimals) == 0.0;
}

QString totalRefusal()
{
    return QStringLiteral("单据金额太大：%1，无法保存！").arg(fmt::exactDigitsRule());
}

// "供应商“甲”的欠款": the balance as the user knows it.
static QString balanceName(const QString &table, const QString &column, const QString &name, int partnerType)
{
    QString owner, what;
    if (table == QLatin1String("wldwb")) {
        owner = partnerType == 1   ? QStringLiteral("供应商")
                : partnerType == 2 ? QStringLiteral("客户")
                                   : QStringLiteral("往来单位");
        what = column == QLatin1String("flje") ? QStringLiteral("返利余额") : QStringLiteral("欠款");
    } else if (table == QLatin1String("yhzhb")) {
        owner = QStringLiteral("账户");
        what = QStringLiteral("余额");
    } else {
        owner = QStringLiteral("单据");
        what = column == QLatin1String("sfje") ? QStringLiteral("已付金额") : QStringLiteral("欠款");
    }
    return QStringLiteral("%1“%2”的%3").arg(owner, name, what);
}

bool moveBalance(db::Connection &conn, const QString &table, const QString &column, qint64 id, double amount,
                 int decimals)
{
    const bool partner = table == QLatin1String("wldwb");
    const QString name = partner                           ? QStringLiteral("dwmc, dwlx")
                         : table == QLatin1String("yhzhb") ? QStringLiteral("yhmc, 0")
                                                           : QStringLiteral("djh, 0");
    fmt::Sum after(decimals);
    QString owner;
    int partnerType = 0;
    {
        db::Statement read(conn, QStringLiteral("SELECT %1, %2 FROM %3 WHERE id=?").arg(column, name, table));
        read.bind(1, id);
        if (!read.step())
            return false;
        after.add(read.column(0).toDouble());
        owner = read.column(1).toString();
        partnerType = read.column(2).toInt();
    }
    if (fmt::unitsOf(amount, decimals) == qint64(0))
        return true;
    after.add(amount);
    if (!after.heldWhole())
        throw PostingError(QStringLiteral("%1太大：%2，无法保存！")
                               .arg(balanceName(table, column, owner, partnerType), fmt::exactDigitsRule()));
    conn.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(table, column), {after.value(), id});
    return true;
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
