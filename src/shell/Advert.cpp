#include "shell/Advert.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shell/StartUp.h"

namespace shell
{

Banner readBanner(const QString &slot)
{
    Banner b;
    try {
        auto conn = glmk::OpenAdvert();
        db::Recordset rs =
            conn->query(QStringLiteral("SELECT lj, pic FROM jsb WHERE ggbh=? ORDER BY id LIMIT 1"), {slot});
        if (rs.eof())
            return b;
        b.found = true;
        b.link = rs.value(QStringLiteral("lj"));
        if (!b.link.isNull())
            b.link = b.link.toString();
        b.picture = rs.value(QStringLiteral("pic")).toByteArray();
    } catch (const db::Error &) {
        b = Banner();
    }
    return b;
}

QByteArray loadBanner(const QString &slot, QString &linkField)
{
    const Banner b = readBanner(slot);
    if (b.found && !b.link.isNull())
        linkField = b.link.toString();
    return b.picture;
}

bool advertDownloadDue(const SettingsRow &row, const QDate &today)
{
    if (!row.exists || today.day() < 25 || !row.syrq.isValid())
        return false;
    return row.syrq.year() != today.year() || row.syrq.month() != today.month();
}

QString advertTargetFile(const QDate &today)
{
    return installation::dataFile(glmk::AdvertFileName(today.month() + 1));
}

QString advertAddress(const QString &host)
{
    return QStringLiteral("http://") + host + QStringLiteral("/adver/HeSuiAdver_js.doc");
}

bool isAdvertDatabase(const QString &path)
{
    try {
        auto conn = db::Connection::open(path, db::OpenMode::ReadOnly);
        conn->query(QStringLiteral("SELECT ggbh, lj, pic FROM jsb LIMIT 1"));
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

AdvertDownload::AdvertDownload(QObject *parent) : QObject(parent)
{
    get_.setValidator(&isAdvertDatabase);
    connect(&get_, &http::HttpGet::finished, this, [this](http::Outcome outcome) {
        // Only a file that is in place counts as this month's download.
        if (outcome == http::Outcome::Completed)
            glmk::ExecSql(QStringLiteral("UPDATE xtglb SET syrq=? WHERE id=(SELECT min(id) FROM xtglb)"),
                          {today_.toString(Qt::ISODate)});
        emit finished(outcome);
    });
}

bool AdvertDownload::startIfDue()
{
    const QDate today = jxc::clock::today();
    if (installation::settings().advertHost.isEmpty() || !advertDownloadDue(readSettingsRow(), today))
        return false;
    start(today);
    return true;
}

void AdvertDownload::start(const QDate &today)
{
    today_ = today;
    const QString host = installation::settings().advertHost;
    QString name = host;
    quint16 port = 80;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const uint p = host.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536) {
            name = host.left(colon);
            port = quint16(p);
        }
    }
    get_.start(name, port, advertAddress(host), advertTargetFile(today));
}

void AdvertDownload::stop()
{
    get_.stop();
}

} // namespace shell
