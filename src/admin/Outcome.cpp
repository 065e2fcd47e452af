#include "admin/Outcome.h"

#include "platform/db/ErrorReason.h"
#include "shared/Glmk.h"

#include <QDir>

namespace admin
{

QString failureText(const QString &what, const QString &reason)
{
    return what + QStringLiteral("失败：") + reason;
}

QString failureText(const QString &what, const QString &reason, const QString &logged)
{
    glmk::LogFailure(what, logged);
    return failureText(what, reason + QStringLiteral("。详细原因已记入日志文件 %1。")
                                          .arg(QDir::toNativeSeparators(glmk::LogPath())));
}

QString failureText(const QString &what, const db::Error &e)
{
    // A write refused for a file's second name was rolled back whole, and
    // it is refused until the name goes: the user reads what to do, as a
    // save says it.
    if (db::hasSecondName(e))
        return failureText(what, db::reasonOf(e) + QStringLiteral("，数据未作改动。") + glmk::SecondNameRemedy(),
                           db::detailOf(e));
    return failureText(what, db::reasonOf(e), db::detailOf(e));
}

Outcome closedPeriodRefusal()
{
    return Outcome::refused(QStringLiteral("已结转年度的数据只能查看，不能修改！"));
}

} // namespace admin
