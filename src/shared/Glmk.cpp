#include "shared/Glmk.h"

#include "platform/core/Clock.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace glmk {

QString DataConnString()
{
    return installation::dataFile(loginState().PeriodDbFile);
}

QString AccountConnString()
{
    return installation::dataFile(QStringLiteral("Account.mdb"));
}

QString AdvertFileName(int month)
{
    return month % 2 == 0 ? QStringLiteral("HeSui_js0.mdb") : QStringLiteral("HeSui_js1.mdb");
}

QString AdvertConnString()
{
    return installation::dataFile(AdvertFileName(jxc::clock::today().month()));
}

db::ConnectionPtr OpenData()
{
    const bool readOnly = !loginState().isWritable() && !loginState().PeriodDbFile.isEmpty() &&
                          loginState().PeriodDbFile.compare(QLatin1String("zv_main.mdb"), Qt::CaseInsensitive) != 0;
    return db::Connection::open(DataConnString(), readOnly ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite);
}

db::ConnectionPtr OpenAccount()
{
    return db::Connection::open(AccountConnString());
}

db::ConnectionPtr OpenAdvert()
{
    return db::Connection::open(AdvertConnString(), db::OpenMode::ReadOnly);
}

SqlResult ExecSql(const QString &sql, const QVariantList &params)
{
    SqlResult r;
    const QString trimmed = sql.trimmed();
    const QString first = trimmed.section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
    const bool change = first == QLatin1String("INSERT") || first == QLatin1String("DELETE") ||
                        first == QLatin1String("UPDATE");
    try {
        auto conn = OpenData();
        if (change) {
            r.changes_ = conn->exec(trimmed, params);
        } else {
            r.rs_ = conn->query(trimmed, params);
            r.isQuery_ = true;
        }
        r.ok_ = true;
    } catch (const db::Error &e) {
        r.error_ = QString::fromUtf8(e.what());
        r.ok_ = false;
    }
    return r;
}

QString LogPath()
{
    return QDir(installation::programFolder()).filePath(QStringLiteral("jxc.log"));
}

void LogFailure(const QString &where, const QString &detail)
{
    QFile f(LogPath());
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    f.write(QStringLiteral("%1 %2: %3\n")
                .arg(jxc::clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), where, detail)
                .toUtf8());
}

QString QueryFailureMessage(const QString &where, const QString &detail)
{
    LogFailure(where, detail);
    return QStringLiteral("查询失败，数据未能读取。详细原因已记入日志文件 %1。").arg(QDir::toNativeSeparators(LogPath()));
}

} // namespace glmk
