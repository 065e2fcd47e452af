#include "shared/Glmk.h"

#include "platform/core/Clock.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/ErrorReason.h"
#include "shared/DatabaseSetup.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/ReadAhead.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>

namespace glmk {

namespace
{
// This thread's connections to one database file opened in one mode.
struct KeptFile {
    QString path;
    bool readOnly = false;
    QByteArray native;
    dev_t device = 0;
    ino_t inode = 0;
    quint64 lastUse = 0;
    std::vector<db::ConnectionPtr> connections;
};

struct KeptConnections {
    std::vector<KeptFile> files;
    quint64 clock = 0;
    quint64 generation = 0; // counts every change of the kept connections
    // Per file, the generation of the last change of its connections: a
    // connection opened to another file (the advertisements' as the main
    // window shows) does not change the data file's mark.
    std::map<QString, quint64> changedAt;
    void changed(const QString &path) { changedAt[path] = ++generation; }
};

// Files of other folders (earlier periods, removed test folders) do not keep
// their connections for ever.
constexpr size_t kKeptFiles = 8;

KeptConnections &kept()
{
    thread_local KeptConnections k;
    return k;
}

// upgrade: the file is a data file, brought up to this version the first
// time it is opened writable; with onlyUpToDate, one of an earlier version
// gives none.
db::ConnectionPtr keptConnection(const QString &path, db::OpenMode mode, bool upgrade = false, bool onlyUpToDate = false)
{
    KeptConnections &k = kept();
    const bool readOnly = mode != db::OpenMode::ReadWrite && mode != db::OpenMode::Create;
    KeptFile *file = nullptr;
    for (KeptFile &f : k.files)
        if (f.readOnly == readOnly && f.path == path) {
            file = &f;
            break;
        }
    if (!file) {
        if (k.files.size() >= kKeptFiles) {
            auto oldest = std::min_element(k.files.begin(), k.files.end(), [](const KeptFile &a, const KeptFile &b) {
                return a.lastUse < b.lastUse;
            });
            k.changed(oldest->path);
            k.files.erase(oldest);
        }
        KeptFile f;
        f.path = path;
        f.readOnly = readOnly;
        f.native = QFile::encodeName(path);
        k.files.push_back(std::move(f));
        file = &k.files.back();
    }
    file->lastUse = ++k.clock;
    // A file renamed over or deleted since: what is kept reads the old one.
    struct stat st {};
    if (::stat(file->native.constData(), &st) != 0 || st.st_dev != file->device || st.st_ino != file->inode) {
        if (!file->connections.empty())
            k.changed(path);
        file->connections.clear();
        file->device = 0;
        file->inode = 0;
    }
    for (const db::ConnectionPtr &c : file->connections)
        if (!c->inTransaction())
            return c;
    db::ConnectionPtr c = db::Connection::open(path, mode);
    if (file->connections.empty()) {
        if (upgrade && !readOnly && onlyUpToDate &&
            c->scalar(QStringLiteral("PRAGMA user_version")).toInt() < dbsetup::kSchemaVersion)
            return {};
        if (upgrade && !readOnly)
            dbsetup::upgradeDatabase(*c, dbsetup::Kind::Data);
        if (::stat(file->native.constData(), &st) == 0) {
            file->device = st.st_dev;
            file->inode = st.st_ino;
        }
    }
    file->connections.push_back(c);
    k.changed(path);
    return c;
}

// The first word of a statement, upper-cased: the text up to the first blank
// after any leading blanks.
bool isChangeStatement(const QString &sql)
{
    const QChar *p = sql.constData();
    const QChar *end = p + sql.size();
    while (p != end && p->isSpace())
        ++p;
    const QChar *word = p;
    while (p != end && !p->isSpace())
        ++p;
    const QStringView first(word, p - word);
    return first.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 ||
           first.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0 ||
           first.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0;
}
} // namespace

namespace
{
std::vector<ConnectionHolder *> &holders()
{
    thread_local std::vector<ConnectionHolder *> h;
    return h;
}
} // namespace

ConnectionHolder::ConnectionHolder(std::function<void()> release) : release_(std::move(release))
{
    holders().push_back(this);
}

ConnectionHolder::~ConnectionHolder()
{
    auto &h = holders();
    h.erase(std::remove(h.begin(), h.end(), this), h.end());
}

void ReleaseConnections()
{
    // A copy: a release may end another holder.
    const std::vector<ConnectionHolder *> now = holders();
    for (ConnectionHolder *h : now)
        if (std::find(holders().begin(), holders().end(), h) != holders().end())
            h->release_();
    ReadAhead::releaseReaders();
    kept().files.clear();
    kept().changedAt.clear(); // the next connection to each file marks it anew
    ++kept().generation;
}

QString DataChangeMark()
{
    try {
        return DataChangeMark(OpenData());
    } catch (const db::Error &) {
        return {};
    }
}

QString DataChangeMark(const db::ConnectionPtr &conn)
{
    KeptConnections &k = kept();
    // The kept connections' own writes show in their change counts; any
    // other connection's commit shows in the data version of this one.
    qint64 changes = 0;
    for (const KeptFile &f : k.files)
        if (f.path == conn->path())
            for (const db::ConnectionPtr &c : f.connections)
                changes += sqlite3_total_changes64(c->handle());
    qint64 version = 0;
    try {
        version = conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    } catch (const db::Error &) {
        return {};
    }
    return QStringLiteral("%1/%2/%3/%4").arg(conn->path()).arg(k.changedAt[conn->path()]).arg(version).arg(changes);
}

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
    return OpenDataFile(loginState().PeriodDbFile, loginState().isWritable());
}

db::ConnectionPtr OpenDataFile(const QString &file, bool writable, bool upToDate)
{
    // A closed year's copy opens read-only; the live file never does.
    const bool readOnly =
        !writable && !file.isEmpty() && file.compare(QLatin1String("zv_main.mdb"), Qt::CaseInsensitive) != 0;
    return keptConnection(installation::dataFile(file), readOnly ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite,
                          true, !upToDate);
}

db::ConnectionPtr OpenAccount()
{
    return keptConnection(AccountConnString(), db::OpenMode::ReadWrite);
}

db::ConnectionPtr OpenAdvert()
{
    // Read-only readers of a WAL file cannot take its journal away as they
    // close: the advertisement file, which only a download replaces (whole,
    // by a rename), is read without one.
    return keptConnection(AdvertConnString(), db::OpenMode::Immutable);
}

SqlResult ExecSql(const QString &sql, const QVariantList &params)
{
    SqlResult r;
    const QString trimmed = sql.trimmed();
    const bool change = isChangeStatement(trimmed);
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
        r.failure_ = e;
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
    // The statements it quotes hold names, amounts and partners' details.
    jxc::files::createPrivateFile(LogPath());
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

QString WriteFailureMessage(const QString &where, const QString &detail)
{
    LogFailure(where, detail);
    return QStringLiteral("写入数据库失败，数据未能保存。详细原因已记入日志文件 %1。").arg(QDir::toNativeSeparators(LogPath()));
}

QString SecondNameRemedy()
{
    return QStringLiteral("请退出本系统，删除其他链接后重新启动本系统");
}

QString WriteFailureMessage(const QString &where, const db::Error &e)
{
    const QString detail = e.sql().isEmpty() ? e.message() : e.message() + QLatin1Char(' ') + e.sql();
    // A data file that cannot be written (its permissions) shows as SQLite's
    // read-only database; one another program is writing, as SQLite's busy
    // database once its wait is over; one given a second name while the
    // program runs, as the start names it.
    const bool held = db::isHeld(e);
    const bool linked = db::hasSecondName(e);
    if (!e.isDiskFull() && !db::isUnwritable(e) && !held && !linked)
        return WriteFailureMessage(where, detail);
    // Named as a backup or a carry-over names it: the user can do something about it.
    LogFailure(where, detail);
    const QString todo = held     ? QStringLiteral("请关闭该程序后重新保存。")
                         : linked ? SecondNameRemedy() + QStringLiteral("。")
                                  : QString();
    return QStringLiteral("写入数据库失败，%1，数据未能保存。%2详细原因已记入日志文件 %3。")
        .arg(db::reasonOf(e), todo, QDir::toNativeSeparators(LogPath()));
}

} // namespace glmk
