#include "admin/DatabaseFiles.h"

#include "platform/db/Database.h"
#include "shared/Installation.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <sqlite3.h>

namespace admin::files
{

namespace
{
// A copy meant to be carried around is a single file: no WAL beside it.
void makeSelfContained(const QString &path)
{
    sqlite3 *raw = nullptr;
    const QByteArray name = path.toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("cannot open");
    sqlite3_close_v2(raw);
    if (rc != SQLITE_OK)
        throw db::Error(rc, message, path);
}

void renameOver(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec)
        throw db::Error(1, QString::fromStdString(ec.message()), to);
}

QStringList requiredTables(dbsetup::Kind kind)
{
    switch (kind) {
    case dbsetup::Kind::Data:
        return {QStringLiteral("xtglb"), QStringLiteral("GridSet"), QStringLiteral("spxxb"),
                QStringLiteral("wldwb"), QStringLiteral("cgb"),     QStringLiteral("xsb")};
    case dbsetup::Kind::Account:
        return {QStringLiteral("czyb"), QStringLiteral("CountInfo")};
    case dbsetup::Kind::Advert:
        return {QStringLiteral("jsb")};
    }
    return {};
}
} // namespace

void removeScratch(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

void copyDatabase(const QString &source, const QString &target)
{
    const QString part = target + QStringLiteral(".part");
    removeScratch(part);
    try {
        {
            auto conn = db::Connection::open(source, db::OpenMode::ReadOnly);
            conn->exec(QStringLiteral("VACUUM INTO ?"), {part});
        }
        makeSelfContained(part);
        renameOver(part, target);
    } catch (...) {
        removeScratch(part);
        throw;
    }
}

void replaceContents(const QString &live, const QString &source)
{
    auto dest = db::Connection::open(live, db::OpenMode::ReadWrite);
    auto src = db::Connection::open(source, db::OpenMode::ReadOnly);
    sqlite3_backup *backup = sqlite3_backup_init(dest->handle(), "main", src->handle(), "main");
    if (!backup)
        throw db::Error(sqlite3_extended_errcode(dest->handle()), QString::fromUtf8(sqlite3_errmsg(dest->handle())),
                        live);
    // One step over all pages: the destination changes in a single
    // transaction or not at all.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw db::Error(rc, QString::fromUtf8(sqlite3_errstr(rc)), live);
}

void compact(const QString &path)
{
    auto conn = db::Connection::open(path, db::OpenMode::ReadWrite);
    conn->execScript(QStringLiteral("VACUUM"));
}

bool isSystemDatabase(const QString &path, dbsetup::Kind kind, QString *reason)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("文件不存在"));
    try {
        auto conn = db::Connection::open(path, db::OpenMode::ReadOnly);
        if (conn->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            return refuse(QStringLiteral("文件已损坏"));
        const int version = conn->scalar(QStringLiteral("PRAGMA user_version")).toInt();
        if (version < 1 || version > dbsetup::kSchemaVersion)
            return refuse(QStringLiteral("不是本系统的数据文件"));
        for (const QString &table : requiredTables(kind)) {
            const int n = conn->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                                      "name=? COLLATE NOCASE"),
                                       {table})
                              .toInt();
            if (n == 0)
                return refuse(QStringLiteral("不是本系统的数据文件"));
        }
        if (kind == dbsetup::Kind::Account &&
            conn->scalar(QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"=? COLLATE BINARY"),
                         {QStringLiteral("system")})
                    .toInt() == 0)
            return refuse(QStringLiteral("账套文件中没有系统管理员"));
    } catch (const db::Error &) {
        return refuse(QStringLiteral("不是本系统的数据文件"));
    }
    return true;
}

QString liveDataFile()
{
    return installation::dataFile(QStringLiteral("zv_main.mdb"));
}

QString liveAccountFile()
{
    return installation::dataFile(QStringLiteral("Account.mdb"));
}

} // namespace admin::files
