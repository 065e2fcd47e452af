#include "admin/Outcome.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"

#include <QDir>

namespace admin
{

QString failureText(const QString &what, const QString &reason)
{
    return what + QStringLiteral("失败：") + reason;
}

QString failureText(const QString &what, const db::Error &e)
{
    glmk::LogFailure(what, e.sql().isEmpty() ? e.message() : e.message() + QStringLiteral(" (") + e.sql() + ')');
    return failureText(what, QStringLiteral("数据库未能完成此操作，详细原因已记入日志文件 %1。")
                                 .arg(QDir::toNativeSeparators(glmk::LogPath())));
}

Outcome closedPeriodRefusal()
{
    return Outcome::refused(QStringLiteral("已结转年度的数据只能查看，不能修改！"));
}

} // namespace admin
