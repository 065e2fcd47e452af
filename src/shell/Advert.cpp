#include "shell/Advert.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shell/StartUp.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>
#include <functional>
#include <sqlite3.h>

namespace shell
{

namespace
{
// Statements on an advertisement file end after this long, whatever the
// file holds: it comes from outside.
constexpr int kAdvertTimeLimitMs = 2000;

class TimeLimit
{
public:
    TimeLimit(sqlite3 *db, int ms) : db_(db), ms_(ms)
    {
        clock_.start();
        sqlite3_progress_handler(db_, 1000, &TimeLimit::expired, this);
    }
    ~TimeLimit() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    TimeLimit(const TimeLimit &) = delete;
    TimeLimit &operator=(const TimeLimit &) = delete;

private:
    static int expired(void *self)
    {
        auto *t = static_cast<TimeLimit *>(self);
        return t->clock_.elapsed() > t->ms_ ? 1 : 0;
    }
    sqlite3 *db_;
    int ms_;
    QElapsedTimer clock_;
};
} // namespace

Banner readBanner(const QString &slot)
{
    Banner b;
    try {
        auto conn = glmk::OpenAdvert();
        TimeLimit limit(conn->handle(), kAdvertTimeLimitMs);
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
    // Opened as a file nobody else writes: no journal is looked for or made
    // beside it, and nothing in it is written.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro&immutable=1");
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(uri.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(raw);
        return false;
    }
    bool ok = true;
    {
        TimeLimit limit(raw, kAdvertTimeLimitMs);
        auto run = [raw](const char *sql, const std::function<bool(sqlite3_stmt *)> &row) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) != SQLITE_OK) {
                sqlite3_finalize(st);
                return false;
            }
            int rc;
            bool good = true;
            while (good && (rc = sqlite3_step(st)) == SQLITE_ROW)
                good = !row || row(st);
            if (good && rc != SQLITE_DONE)
                good = false;
            sqlite3_finalize(st);
            return good;
        };
        auto text = [](sqlite3_stmt *st, int i) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
        };
        // jsb is one plain table: no view (which could run any query, even
        // one without end), no virtual table.
        int tables = 0;
        ok = run("SELECT type, sql FROM sqlite_master WHERE name='jsb' COLLATE NOCASE",
                 [&](sqlite3_stmt *st) {
                     ++tables;
                     return text(st, 0) == QLatin1String("table") &&
                            !text(st, 1).trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
                 }) &&
             tables == 1;
        ok = ok && run("PRAGMA quick_check", [&](sqlite3_stmt *st) { return text(st, 0) == QLatin1String("ok"); });
        ok = ok && run("SELECT ggbh, lj, pic FROM jsb", nullptr);
    }
    sqlite3_close_v2(raw);
    return ok;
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
