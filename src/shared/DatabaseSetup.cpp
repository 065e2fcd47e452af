#include "shared/DatabaseSetup.h"

#include "platform/core/Clock.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "shared/Installation.h"
#include "shared/Tmp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dbsetup {

static QString kindFolder(Kind kind)
{
    switch (kind) {
    case Kind::Data:
        return QStringLiteral(":/shipped/data");
    case Kind::Account:
        return QStringLiteral(":/shipped/account");
    case Kind::Advert:
        return QStringLiteral(":/shipped/advert");
    }
    return {};
}

QStringList shippedScripts(Kind kind)
{
    QDir dir(kindFolder(kind));
    const QStringList all = dir.entryList(QStringList{QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QStringList tables, rows;
    for (const QString &f : all)
        (f.endsWith(QLatin1String(".tables.sql")) ? tables : rows) << dir.filePath(f);
    return tables + rows;
}

// Rows whose values depend on the installation or the clock.
static void addInstallationRows(db::Connection &conn, Kind kind)
{
    if (kind != Kind::Account)
        return;
    const auto settings = installation::settings();
    // The administrator holds every position that opens something; 15-20 and
    // 35-40 are unused and stay "0".
    QString rights(48, QLatin1Char('1'));
    for (int p : {15, 16, 17, 18, 19, 20, 35, 36, 37, 38, 39, 40})
        rights[p - 1] = QLatin1Char('0');
    conn.exec(QStringLiteral("INSERT INTO czyb (\"user\", password, xm, bz, qx) VALUES (?,?,?,?,?)"),
              {QStringLiteral("system"), Tmp::HashPassword(QStringLiteral("system"), settings.adminInitialPassword),
               QStringLiteral("系统管理员"), QString(), rights});
    const int year = jxc::clock::today().year();
    conn.exec(QStringLiteral("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) VALUES (?,?,?,0,'')"),
              {year, QDate(year, 1, 1), QStringLiteral("2199-01-01")});
}

void createDatabase(const QString &path, Kind kind)
{
    if (QFileInfo::exists(path))
        throw db::Error(1, QStringLiteral("file exists: ") + path);
    jxc::files::makePrivateFolder(QFileInfo(path).absolutePath());
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-wal"));
    QFile::remove(temp + QStringLiteral("-shm"));
    {
        auto conn = db::Connection::open(temp, db::OpenMode::Create);
        db::Transaction tx(*conn);
        for (const QString &script : shippedScripts(kind)) {
            QFile f(script);
            if (!f.open(QIODevice::ReadOnly))
                throw db::Error(1, QStringLiteral("cannot read ") + script);
            try {
                conn->execScript(QString::fromUtf8(f.readAll()));
            } catch (const db::Error &e) {
                throw db::Error(e.code(), e.message() + QStringLiteral(" in ") + script);
            }
        }
        addInstallationRows(*conn, kind);
        conn->execScript(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
        tx.commit();
        // Leave a single self-contained file before it is renamed into place.
        conn->execScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::remove(temp + QStringLiteral("-wal"));
    QFile::remove(temp + QStringLiteral("-shm"));
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw db::Error(1, QStringLiteral("cannot put the new file in place: ") + path);
    }
}

QStringList ensureDatabases()
{
    struct F {
        const char *name;
        Kind kind;
    } files[] = {{"Account.mdb", Kind::Account},
                 {"zv_main.mdb", Kind::Data},
                 {"HeSui_js0.mdb", Kind::Advert},
                 {"HeSui_js1.mdb", Kind::Advert}};
    QStringList created;
    for (const F &f : files) {
        const QString path = installation::dataFile(QString::fromLatin1(f.name));
        if (!QFileInfo::exists(path)) {
            createDatabase(path, f.kind);
            created << QString::fromLatin1(f.name);
        }
    }
    return created;
}

} // namespace dbsetup
