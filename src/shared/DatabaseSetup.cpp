#include "shared/DatabaseSetup.h"

#include "platform/core/Clock.h"
#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shared/Installation.h"
#include "shared/KeptDecimals.h"
#include "shared/Tmp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Runs the shipped script `script` (its text `text`) on `conn`.
static void runScript(db::Connection &conn, const QString &script, const QString &text)
{
    try {
        conn.execScript(text);
    } catch (const db::Error &e) {
        throw db::Error(e.code(), e.message() + QStringLiteral(" in ") + script);
    }
}

static QString scriptText(const QString &script)
{
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(1, QStringLiteral("cannot read ") + script);
    return QString::fromUtf8(f.readAll());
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
        for (const QString &script : shippedScripts(kind))
            runScript(*conn, script, scriptText(script));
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

namespace
{
// A grid whose shipped layout changed in `version`: its stored layout is the
// earlier one while it holds the column `dropped`, or lacks the column
// `added`.
struct LayoutChange {
    int version;
    const char *form;
    const char *grid;
    const char *dropped;
    const char *added;
};

// The document headers that keep the amount decimals their lines were
// rounded at, since version 4.
constexpr const char *kRoundedAtTables[] = {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"};
constexpr int kRoundedAtVersion = 4;
// The first version whose assemblies keep those of each line table: the
// produced lines' in czhjexs, jexs then the consumed lines' alone. Before,
// the one jexs stood for both, and was null where they differed. Its
// upgrade fills in every null one from the lines, as version 5's did for
// the documents a file brought up to version 4 had kept null.
constexpr int kRoundedAtEachTableVersion = 6;

// Adds the header's `column` where it lacks it, null until fillKeptDecimals
// fills it in for the documents stored before. False where it was there.
bool addRoundedAtColumn(db::Connection &conn, const char *table, const char *column = "jexs")
{
    const QString name = QString::fromLatin1(table);
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), {name}).toInt() ==
            0 ||
        conn.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name=?"),
                    {name, QString::fromLatin1(column)})
                .toInt() != 0)
        return false;
    conn.execScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(name, QString::fromLatin1(column)));
    return true;
}

constexpr LayoutChange kLayoutChanges[] = {
    {2, "frmbbcx_hsbb_dwhshzb", "VSFlexGrid1", "djlx", nullptr},
    {3, "frmjxcgl_bsbywpd", "VSFlexGrid1", nullptr, "by"},
    {5, "frmjxcgl_xsshckgl", "VSFlexGrid1", "yhzhid", nullptr},
};

// What a user may have set on a column, kept over the shipped rows.
constexpr const char *kUserLayoutColumns[] = {"ColName", "ColWidth", "Vis", "PrintSign", "PrintWidth"};

// Writes the shipped layout rows `rows` into GridSet, each with a new id.
void insertShippedRows(db::Connection &conn, db::Recordset &rows)
{
    QStringList names, marks;
    for (int i = 0; i < rows.fieldCount(); ++i)
        if (rows.fieldName(i).compare(QLatin1String("id"), Qt::CaseInsensitive) != 0) {
            names << rows.fieldName(i);
            marks << QStringLiteral("?");
        }
    const QString insert =
        QStringLiteral("INSERT INTO GridSet (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QVariantList values;
        for (const QString &n : names)
            values << rows.value(n);
        conn.exec(insert, values);
    }
}

// A grid whose stored layout lacks the added column takes its shipped row(s);
// the user's rows stay as they are.
void addShippedColumn(db::Connection &conn, db::Connection &shipped, const LayoutChange &change)
{
    const QVariantList grid{QString::fromLatin1(change.form), QString::fromLatin1(change.grid)};
    const QVariantList added = grid + QVariantList{QString::fromLatin1(change.added)};
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName=? AND GridName=?"), grid).toInt() == 0 ||
        conn.scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName=? AND GridName=? AND ColsSign=?"), added)
                .toInt() != 0)
        return;
    db::Recordset rows = shipped.query(
        QStringLiteral("SELECT * FROM GridSet WHERE FormName=? AND GridName=? AND ColsSign=? ORDER BY id"), added);
    insertShippedRows(conn, rows);
}

// Calls `each` with every statement of the script `text`, whole: the lines
// up to one that ends a complete statement, as SQLite's shell reads them.
template <typename Each> void forEachStatement(const QString &text, Each each)
{
    QByteArray statement;
    for (const QByteArray &line : text.toUtf8().split('\n')) {
        statement += line;
        statement += '\n';
        if (line.trimmed().endsWith(';') && sqlite3_complete(statement.constData())) {
            each(statement);
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty())
        each(statement);
}

// While one lives, what the connection's statements keep aside (temporary
// tables, a statement's journal, sorts) stays in memory: an upgrade writes
// nothing but the data file and its WAL, nothing in the temporary folder.
class TemporaryInMemory
{
public:
    // Set outside a transaction only: SQLite changes it there alone.
    explicit TemporaryInMemory(db::Connection &conn) : conn_(conn)
    {
        if (conn_.inTransaction())
            return;
        before_ = conn_.scalar(QStringLiteral("PRAGMA temp_store")).toInt();
        conn_.execScript(QStringLiteral("PRAGMA temp_store=MEMORY"));
    }
    ~TemporaryInMemory()
    {
        if (before_ < 0 || conn_.inTransaction())
            return;
        try {
            conn_.execScript(QStringLiteral("PRAGMA temp_store=%1").arg(before_));
        } catch (const db::Error &) {
            // Kept in memory: nothing is lost by it.
        }
    }
    TemporaryInMemory(const TemporaryInMemory &) = delete;
    TemporaryInMemory &operator=(const TemporaryInMemory &) = delete;

private:
    db::Connection &conn_;
    int before_ = -1;
};

void takeShippedLayout(db::Connection &conn, db::Connection &shipped, const LayoutChange &change)
{
    const QVariantList grid{QString::fromLatin1(change.form), QString::fromLatin1(change.grid)};
    const QVariantList earlier = grid + QVariantList{QString::fromLatin1(change.dropped)};
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName=? AND GridName=? AND ColsSign=?"), earlier)
            .toInt() == 0)
        return;
    db::Recordset rows =
        shipped.query(QStringLiteral("SELECT * FROM GridSet WHERE FormName=? AND GridName=? ORDER BY id"), grid);
    conn.execScript(QStringLiteral("DROP TABLE IF EXISTS temp.earlier_layout"));
    conn.exec(QStringLiteral("CREATE TEMP TABLE earlier_layout AS SELECT * FROM GridSet WHERE FormName=? AND GridName=?"),
              grid);
    conn.exec(QStringLiteral("DELETE FROM GridSet WHERE FormName=? AND GridName=?"), grid);
    insertShippedRows(conn, rows);
    QStringList kept;
    for (const char *c : kUserLayoutColumns)
        kept << QStringLiteral("%1=(SELECT e.%1 FROM earlier_layout e WHERE e.ColsSign=GridSet.ColsSign)").arg(
                    QString::fromLatin1(c));
    conn.exec(QStringLiteral("UPDATE GridSet SET %1 WHERE FormName=? AND GridName=? AND ColsSign IN "
                             "(SELECT ColsSign FROM earlier_layout)")
                  .arg(kept.join(QLatin1Char(','))),
              grid);
    // The columns both layouts have stand in the order the user gave them,
    // in the places the shipped layout gives those columns.
    QList<int> places;
    for (db::Recordset r = conn.query(QStringLiteral("SELECT Cols FROM GridSet WHERE FormName=? AND GridName=? AND "
                                                     "ColsSign IN (SELECT ColsSign FROM earlier_layout) ORDER BY Cols"),
                                      grid);
         !r.eof(); r.moveNext())
        places << r.value(QStringLiteral("Cols")).toInt();
    QStringList keys;
    for (db::Recordset r = conn.query(QStringLiteral("SELECT e.ColsSign FROM earlier_layout e WHERE e.ColsSign IN "
                                                     "(SELECT ColsSign FROM GridSet WHERE FormName=? AND GridName=?) "
                                                     "ORDER BY e.Cols, e.id"),
                                      grid);
         !r.eof(); r.moveNext())
        keys << r.value(QStringLiteral("ColsSign")).toString();
    for (qsizetype i = 0; i < keys.size() && i < places.size(); ++i)
        conn.exec(QStringLiteral("UPDATE GridSet SET Cols=? WHERE FormName=? AND GridName=? AND ColsSign=?"),
                  QVariantList{places[i]} + grid + QVariantList{keys[i]});
    conn.execScript(QStringLiteral("DROP TABLE temp.earlier_layout"));
}
} // namespace

void upgradeDatabase(db::Connection &conn, Kind kind)
{
    if (conn.scalar(QStringLiteral("PRAGMA user_version")).toInt() >= kSchemaVersion)
        return;
    const TemporaryInMemory inMemory(conn);
    db::Transaction tx(conn);
    const int version = conn.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (version >= kSchemaVersion)
        return;
    if (kind == Kind::Data) {
        // The shipped layout rows of the grids whose layout changed since
        // the file was made, and none for a file made after every change.
        QStringList forms;
        for (const LayoutChange &change : kLayoutChanges)
            if (version < change.version)
                forms << QString::fromLatin1(change.form);
        const db::ConnectionPtr shipped = forms.isEmpty() ? nullptr : shippedLayout(forms);
        for (const LayoutChange &change : kLayoutChanges) {
            if (version >= change.version)
                continue;
            if (change.dropped)
                takeShippedLayout(conn, *shipped, change);
            else if (change.added)
                addShippedColumn(conn, *shipped, change);
        }
        if (version < kRoundedAtVersion)
            for (const char *table : kRoundedAtTables)
                addRoundedAtColumn(conn, table);
        // The decimals an assembly kept stand for both its tables; one that
        // kept none (its tables at different ones) gets each table's from
        // its lines below.
        if (version < kRoundedAtEachTableVersion && addRoundedAtColumn(conn, "czb", "czhjexs"))
            conn.execScript(QStringLiteral("UPDATE czb SET czhjexs = jexs WHERE jexs IS NOT NULL"));
        if (version < kRoundedAtEachTableVersion)
            fillKeptDecimals(conn);
    }
    conn.execScript(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    tx.commit();
}

static QStringList changedLayoutKeys(const QString &formName, const QString &gridName, bool added)
{
    QStringList keys;
    for (const LayoutChange &change : kLayoutChanges) {
        const char *key = added ? change.added : change.dropped;
        if (key && formName.compare(QLatin1String(change.form), Qt::CaseInsensitive) == 0 &&
            gridName.compare(QLatin1String(change.grid), Qt::CaseInsensitive) == 0)
            keys << QString::fromLatin1(key);
    }
    return keys;
}

QStringList droppedLayoutKeys(const QString &formName, const QString &gridName)
{
    return changedLayoutKeys(formName, gridName, false);
}

QStringList addedLayoutKeys(const QString &formName, const QString &gridName)
{
    return changedLayoutKeys(formName, gridName, true);
}

void removeLeftUpgradeFolders()
{
    static const QRegularExpression name(QStringLiteral("^jxc-[A-Za-z0-9]{6}$"));
    static const QRegularExpression left(QStringLiteral("^shipped\\.mdb(\\.new)?(-wal|-shm|-journal)?$"));
    const QDir temporary(QDir::tempPath());
    for (const QString &folder :
         temporary.entryList({QStringLiteral("jxc-*")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        if (!name.match(folder).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(temporary.filePath(folder));
        // Through the folder itself, never a link put in its place.
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        QList<QByteArray> files;
        bool onlyLeftFiles = ::fstat(fd, &st) == 0 && st.st_uid == ::getuid();
        const int listing = onlyLeftFiles ? ::dup(fd) : -1;
        if (DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr) {
            while (const dirent *e = ::readdir(dir)) {
                const QByteArray entry(e->d_name);
                if (entry == "." || entry == "..")
                    continue;
                struct stat file {};
                if (!left.match(QFile::decodeName(entry)).hasMatch() ||
                    ::fstatat(fd, entry.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode))
                    onlyLeftFiles = false;
                files << entry;
            }
            ::closedir(dir);
        } else {
            if (listing >= 0)
                ::close(listing);
            onlyLeftFiles = false;
        }
        if (onlyLeftFiles) {
            for (const QByteArray &file : files)
                ::unlinkat(fd, file.constData(), 0);
            ::rmdir(path.constData());
        }
        ::close(fd);
    }
}

db::ConnectionPtr shippedLayout(const QStringList &forms)
{
    // The statement that makes the table, and those that write its rows
    // (some through a WITH before their INSERT) naming one of the forms.
    static const QRegularExpression table(QStringLiteral("\\bCREATE TABLE GridSet\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rows(QStringLiteral("\\bINSERT INTO GridSet\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    auto conn = db::Connection::openInMemory();
    db::Transaction tx(*conn);
    for (const QString &script : shippedScripts(Kind::Data)) {
        const QString text = scriptText(script);
        if (!text.contains(QLatin1String("GridSet"), Qt::CaseInsensitive))
            continue;
        forEachStatement(text, [&](const QByteArray &utf8) {
            const QString statement = QString::fromUtf8(utf8);
            const bool named = std::any_of(forms.begin(), forms.end(), [&statement](const QString &form) {
                return statement.contains(form, Qt::CaseInsensitive);
            });
            if (table.match(statement).hasMatch() || (named && rows.match(statement).hasMatch()))
                runScript(*conn, script, statement);
        });
    }
    tx.commit();
    return conn;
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
