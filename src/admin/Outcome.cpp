#include "admin/Outcome.h"

namespace admin
{

QString failureText(const QString &what, const QString &reason)
{
    return what + QStringLiteral("失败：") + reason;
}

Outcome closedPeriodRefusal()
{
    return Outcome::refused(QStringLiteral("已结转年度的数据只能查看，不能修改！"));
}

} // namespace admin
