#include "admin/SystemSettings.h"

#include "admin/LiveReplacement.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

#include <algorithm>

namespace admin
{

qint64 settingsRowId(db::Connection &conn)
{
    const QVariant id = conn.scalar(QStringLiteral("SELECT id FROM xtglb ORDER BY id LIMIT 1"));
    return id.isValid() ? id.toLongLong() : 0;
}

std::optional<SystemSettings> readSettings()
{
    auto conn = glmk::OpenData();
    db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM xtglb ORDER BY id LIMIT 1"));
    if (rs.eof())
        return std::nullopt;
    SystemSettings s;
    s.xsws = int(rs.integer(QStringLiteral("xsws")));
    s.jews = int(rs.integer(QStringLiteral("jews")));
    s.dwmc = rs.text(QStringLiteral("dwmc"));
    s.dwdz = rs.text(QStringLiteral("dwdz"));
    s.lxr = rs.text(QStringLiteral("lxr"));
    s.lxrdh = rs.text(QStringLiteral("lxrdh"));
    s.bz = rs.text(QStringLiteral("bz"));
    s.sfdy = rs.integer(QStringLiteral("sfdy")) == 1;
    return s;
}

Outcome saveSettings(const SystemSettings &values)
{
    if (!loginState().isWritable())
        return closedPeriodRefusal();
    const int xsws = std::clamp(values.xsws, 0, kMaxDecimals);
    const int jews = std::clamp(values.jews, 0, kMaxDecimals);
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        const qint64 id = settingsRowId(*conn);
        if (id == 0)
            return Outcome::done();
        conn->exec(
            QStringLiteral("UPDATE xtglb SET xsws=?, jews=?, dwmc=?, dwdz=?, lxr=?, lxrdh=?, bz=?, sfdy=? "
                           "WHERE id=?"),
            {xsws, jews, values.dwmc, values.dwdz, values.lxr, values.lxrdh, values.bz, values.sfdy ? 1 : 0, id});
        tx.commit();
    } catch (const db::Error &e) {
        return Outcome::failed(failureText(QStringLiteral("系统设置保存"), e));
    }
    loginState().QuantityDecimals = qint16(xsws);
    loginState().AmountDecimals = qint16(jews);
    return Outcome::done();
}

Outcome goLive()
{
    if (!loginState().isWritable())
        return closedPeriodRefusal();
    const QString what = QStringLiteral("系统启用");
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        const qint64 id = settingsRowId(*conn);
        if (id == 0) // no flag to set: nothing changes, nothing is said
            return Outcome::refused({});
        conn->exec(QStringLiteral("UPDATE xtglb SET qybz=1 WHERE id=?"), {id});
        files::refuseSecondNames();
        tx.commit();
    } catch (const db::Error &e) {
        return Outcome::failed(failureText(what, e));
    }
    loginState().GoLiveFlag = 1;
    return Outcome::done(QStringLiteral("启用成功，请重新运行系统！"));
}

} // namespace admin
