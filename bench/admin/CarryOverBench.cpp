// The year-end carry-over on folders of growing size, each folder in
// processes of their own (--runs N, 5 by default), each on a fresh copy:
//   bench_carryover [--runs N] SCALE=FOLDER...
// (FOLDER made by `jxc-gen --out FOLDER --scale SCALE`). Prints per folder
// the rows and megabytes of its data file and the medians over the
// processes of the carry-over's time and of each of its five steps
// (milliseconds over what the step says it has done: bytes written, or for
// the clearing the rows it deleted and wrote), beside the bare side: what
// the operation must do, on the sqlite3 C API and POSIX calls alone, each
// step on its own: the page copy of the live file into a single file on
// disk (the closed year), the byte copy of that, the clearing's statements
// on it (the same rows and values), its compaction (VACUUM INTO) into a
// file on disk, and the compacted bytes put in place of a live file's. Then
// the growth exponent of the whole time over the rows and over the scale,
// the whole time's and the clearing's over the documents and lines cleared
// and over the rows carried into the new year, and per step its times, the rows it works on by kind (read, deleted one
// by one, emptied with their table, written) and its growth exponent over
// them (the slope of log time against log rows); the clearing, whose kinds
// cost very different times a row, also over the rows weighed by each
// kind's cost a row on the bare side. Each step is held to kMaxExponent
// (the clearing over the weighed rows). Each process then runs the
// carry-over again, on a fresh copy, once for each step up to the
// replacement, and cancels it half-way through that step: the time until
// it has undone its work and returned is held to kMaxCancelSeconds, printed
// per folder at the slowest beside that target with the time the copies'
// removal went on behind it (in its own thread, awaited here). The exit
// code is 1 when a target is missed.
#include "AdminBench.h"
#include "admin/DatabaseFiles.h"
#include "admin/Periods.h"
#include "admin/WorkProgress.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "shared/Installation.h"
#include "shell/Login.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{

using adminbench::copyFolder;
using adminbench::median;
using adminbench::secondsOf;

constexpr double kMaxExponent = 1.1;
constexpr double kMaxCancelSeconds = 0.5;
constexpr int kSteps = 5;
// The steps a 取消 stops: all but the replacement of the live files.
constexpr int kCancelledSteps = 4;

qint64 rowsOf(const QString &dataFile)
{
    auto conn = db::Connection::open(dataFile, db::OpenMode::ReadOnly);
    QStringList tables;
    {
        db::Statement st(*conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                               "'sqlite_%'"));
        while (st.step())
            tables << st.column(0).toString();
    }
    qint64 rows = 0;
    for (const QString &t : tables)
        rows += conn->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toLongLong();
    return rows;
}

void check(int rc, sqlite3 *conn, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw db::Error(rc, QString::fromUtf8(conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc)),
                        QString::fromLatin1(what));
}

void syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The bare side's own connections: the sqlite3 C API, none of the program's code.
using Raw = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;

Raw openRaw(const QString &path, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Raw conn(raw, sqlite3_close_v2);
    check(rc, raw, "open");
    return conn;
}

void run(sqlite3 *conn, const char *sql)
{
    check(sqlite3_exec(conn, sql, nullptr, nullptr, nullptr), conn, sql);
}

// One statement with its values (text, whole numbers or numbers), stepped
// to its end; returns the rows its full scans stepped over.
qint64 run(sqlite3 *conn, const QByteArray &sql, const std::vector<QVariant> &values)
{
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(conn, sql.constData(), -1, &st, nullptr), conn, sql.constData());
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].typeId() == QMetaType::QString) {
            const QByteArray text = values[i].toString().toUtf8();
            sqlite3_bind_text(st, int(i + 1), text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (values[i].typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, int(i + 1), values[i].toDouble());
        } else {
            sqlite3_bind_int64(st, int(i + 1), values[i].toLongLong());
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    const qint64 scanned = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    sqlite3_finalize(st);
    check(rc, conn, sql.constData());
    return scanned;
}

// Every page of `source` into the open database `dest`, in one step.
void bareBackup(sqlite3 *dest, sqlite3 *source)
{
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", source, "main");
    if (!b)
        check(sqlite3_errcode(dest), dest, "backup");
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    check(rc, dest, "backup");
}

// The tables the carry-over empties, as the year-end rules name them.
const char *const kEmptied[] = {
    "qckb",     "qckcb",    "qckcb_wp",   "cgb",     "cgb_mx",     "flb",     "flb_mx",   "flb_cgxs", "hsb",
    "hsb_mx",   "fkb",      "fkb_mx",     "xsshckb", "xsshckb_mx", "xsb",     "xsb_mx",   "skb",      "skb_mx",
    "bsbyb",    "bsbyb_mx", "bsbyb_wpmx", "czb",     "czhb_mx",    "czqb_mx", "ckdbb",    "ckdbb_mx", "qtszb",
    "qtszb_mx", "cqkb",     "fltxb",      "qtb",     "Temp_fjfy",  "jrjcb",   "jrjcb_mx",
};

// What the clearing works on, by kind of row: its time on the bare side
// and the rows of each kind (counted from SQLite's own figures: the rows a
// statement changed, the rows its full scans stepped over). A statement
// that does two kinds of work (the removal of stock rows of no quantity
// scans the whole table and deletes a few of its rows, each with its index
// entries) is split by timing its scan apart, outside the clearing's time.
enum RowKind { kRead, kDeleted, kEmptiedRows, kWritten, kKinds };
const char *const kKindNames[kKinds] = {"read", "deleted", "emptied", "written"};

struct ClearingWork {
    double ms[kKinds] = {};
    qint64 rows[kKinds] = {};
    qint64 pagesFreed = 0; // by the emptied tables
};

qint64 pragma(sqlite3 *conn, const char *name)
{
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(conn, (QByteArray("PRAGMA ") + name).constData(), -1, &st, nullptr), conn, name);
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

double msOf(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The opening stock as the carry-over writes it: the stock rows read in
// stored order with the goods' prices, sorted by (warehouse, goods), written
// many to a statement; returns the rows written.
qint64 bareOpeningStock(sqlite3 *conn, ClearingWork &work)
{
    QElapsedTimer t;
    t.start();
    std::unordered_map<qint64, double> price;
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(conn, "SELECT id, pjjj FROM spxxb", -1, &st, nullptr), conn, "spxxb");
    while (sqlite3_step(st) == SQLITE_ROW)
        price.emplace(sqlite3_column_int64(st, 0), sqlite3_column_double(st, 1));
    sqlite3_finalize(st);
    struct Opening {
        qint64 ckid, spid;
        double qcsl, qcdj;
    };
    std::vector<Opening> rows;
    qint64 read = qint64(price.size());
    check(sqlite3_prepare_v2(conn, "SELECT ckid, spid, kcsl FROM ckglb_mx", -1, &st, nullptr), conn, "ckglb_mx");
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++read;
        const auto goods = price.find(sqlite3_column_int64(st, 1));
        if (goods != price.end())
            rows.push_back({sqlite3_column_int64(st, 0), goods->first, sqlite3_column_double(st, 2), goods->second});
    }
    sqlite3_finalize(st);
    std::sort(rows.begin(), rows.end(), [](const Opening &a, const Opening &b) {
        return a.ckid != b.ckid ? a.ckid < b.ckid : a.spid < b.spid;
    });
    work.ms[kRead] += msOf(t);
    work.rows[kRead] += read;
    t.start();
    constexpr size_t kPerStatement = 200;
    auto insertOf = [conn](size_t n) {
        QByteArray sql = "INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?,?,?,?)";
        for (size_t i = 1; i < n; ++i)
            sql += ",(?,?,?,?)";
        sqlite3_stmt *ins = nullptr;
        check(sqlite3_prepare_v2(conn, sql.constData(), -1, &ins, nullptr), conn, "qckcb");
        return ins;
    };
    sqlite3_stmt *full = nullptr;
    for (size_t at = 0; at < rows.size();) {
        const size_t n = std::min(kPerStatement, rows.size() - at);
        sqlite3_stmt *ins = n == kPerStatement ? (full ? full : (full = insertOf(n))) : insertOf(n);
        for (size_t i = 0; i < n; ++i) {
            const Opening &r = rows[at + i];
            sqlite3_bind_int64(ins, int(4 * i + 1), r.ckid);
            sqlite3_bind_int64(ins, int(4 * i + 2), r.spid);
            sqlite3_bind_double(ins, int(4 * i + 3), r.qcsl);
            sqlite3_bind_double(ins, int(4 * i + 4), r.qcdj);
        }
        const int rc = sqlite3_step(ins);
        sqlite3_reset(ins);
        if (ins != full)
            sqlite3_finalize(ins);
        check(rc, conn, "qckcb");
        at += n;
    }
    if (full)
        sqlite3_finalize(full);
    work.ms[kWritten] += msOf(t);
    return qint64(rows.size());
}

// The clearing's statements, the same rows and values as the carry-over's:
// the documents go, the openings are made from the stored balances, the
// opening documents numbered 00001 on of the day (their tables are empty).
// Returns the time (ms) of the scan timed apart, no part of the clearing's.
double bareClearing(sqlite3 *conn, const QDate &date, const QDateTime &now, ClearingWork &work)
{
    QElapsedTimer t;
    double apart = 0;
    run(conn, "PRAGMA cache_size=-65536");
    // The removal's scan alone: the cost of reading the stock rows, on a
    // connection of its own (the clearing's page cache is left as it was).
    {
        Raw scan = openRaw(QString::fromUtf8(sqlite3_db_filename(conn, "main")), SQLITE_OPEN_READONLY);
        run(scan.get(), "PRAGMA cache_size=-65536");
        t.start();
        work.rows[kRead] += run(scan.get(), "SELECT count(*) FROM ckglb_mx WHERE kcsl=0", {});
        apart = msOf(t);
    }
    work.ms[kRead] += apart;
    run(conn, "BEGIN");
    run(conn, "UPDATE xtglb SET qybz=0 WHERE id=(SELECT min(id) FROM xtglb)");
    t.start();
    run(conn, "DELETE FROM ckglb_mx WHERE kcsl=0", {});
    work.ms[kDeleted] += std::max(0.0, msOf(t) - apart);
    work.rows[kDeleted] += sqlite3_changes64(conn);
    const qint64 freeBefore = pragma(conn, "freelist_count");
    t.start();
    for (const char *table : kEmptied) {
        run(conn, QByteArray("DELETE FROM ") + table, {});
        work.rows[kEmptiedRows] += sqlite3_changes64(conn);
    }
    work.ms[kEmptiedRows] += msOf(t);
    work.pagesFreed += pragma(conn, "freelist_count") - freeBefore;
    run(conn, "DROP INDEX ix_qckcb_spid");
    const qint64 stock = bareOpeningStock(conn, work);
    t.start();
    run(conn, "CREATE INDEX ix_qckcb_spid ON qckcb (spid)");
    // The index's entries are rows written too; the price of making them is
    // that of the rows they index.
    work.rows[kWritten] += stock;
    work.rows[kRead] += run(conn, "INSERT INTO qckcb_wp (wpid, qcsl, qcdj) SELECT id, kcsl, pjdj FROM hswpb WHERE "
                                  "kcsl<>0 ORDER BY id",
                            {});
    work.rows[kWritten] += sqlite3_changes64(conn);
    struct Kind {
        int dwlx;
        const char *table, *prefix;
        int djlx;
        const char *remark;
        int qckbKind;
    };
    const QString day = date.toString(QStringLiteral("yyyy-MMdd-"));
    for (const Kind &k : {Kind{1, "cgb", "QCYF-", 2, "期初应付款", 0}, Kind{2, "xsb", "QCYS-", 3, "期初应收款", 1}}) {
        work.rows[kRead] += run(
            conn,
            QByteArray("INSERT INTO ") + k.table +
                " (djh, autodjh, dwid, ywrq, sjrq, hjje, yhhje, qkje, djlx, bz) SELECT n, n, id, ?2, ?3, qkje, qkje, "
                "qkje, ?4, ?5 FROM (SELECT id, qkje, ?1 || printf('%05d', row_number() OVER (ORDER BY id)) AS n "
                "FROM wldwb WHERE qkje<>0 AND dwlx=?6) ORDER BY id",
            {QString::fromLatin1(k.prefix) + day, date.toString(Qt::ISODate),
             now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), k.djlx, QString::fromUtf8(k.remark), k.dwlx});
        work.rows[kWritten] += sqlite3_changes64(conn);
        run(conn, QByteArray("INSERT INTO qckb (dwid, kxje, djlx, dydjid) SELECT dwid, qkje, ?1, id FROM ") + k.table +
                      " ORDER BY id",
            {k.qckbKind});
        work.rows[kWritten] += sqlite3_changes64(conn);
    }
    run(conn, "COMMIT");
    work.ms[kWritten] += msOf(t);
    return apart;
}

// Where the bare side leaves the new year it made.
QString bareResult(const QString &dir)
{
    return dir + QStringLiteral("/bare-compact.mdb");
}

// What the carry-over must do, each step timed on its own (seconds), on
// the sqlite3 C API and POSIX calls alone: the closed year's page copy of
// the live file, the byte copy of that, the clearing, the compaction
// (VACUUM INTO), and the compacted bytes put in place of a live file's
// with the copies that are kept on disk.
std::vector<double> bareSide(const QString &live, const QString &dir, const QDate &date, ClearingWork &clearing)
{
    std::vector<double> s;
    const QString closed = dir + QStringLiteral("/bare-closed.mdb");
    const QString work = dir + QStringLiteral("/bare-work.mdb");
    const QString compact = bareResult(dir);
    const QString replaced = dir + QStringLiteral("/bare-live.mdb");
    QElapsedTimer t;
    double apart = 0;
    {
        Raw source = openRaw(live, SQLITE_OPEN_READONLY);
        t.start();
        Raw dest = openRaw(closed, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        run(dest.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
        bareBackup(dest.get(), source.get());
    }
    {
        // The pages came with the live file's WAL mark: a single file has none.
        Raw single = openRaw(closed, SQLITE_OPEN_READWRITE);
        run(single.get(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=DELETE");
    }
    s.push_back(secondsOf(t));
    t.start();
    if (!adminbench::plainCopy(closed, work, false))
        throw db::Error(SQLITE_IOERR, QStringLiteral("copy"), work);
    s.push_back(secondsOf(t));
    t.start();
    {
        Raw conn = openRaw(work, SQLITE_OPEN_READWRITE);
        run(conn.get(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF");
        apart = bareClearing(conn.get(), date, QDateTime(date, QTime(18, 0)), clearing);
    }
    s.push_back(secondsOf(t) - apart / 1e3);
    t.start();
    {
        Raw source = openRaw(work, SQLITE_OPEN_READONLY);
        run(source.get(), "PRAGMA synchronous=OFF");
        run(source.get(), QByteArray("VACUUM INTO ?1"), {compact});
    }
    s.push_back(secondsOf(t));
    t.start();
    syncPath(closed);
    syncPath(compact);
    if (!adminbench::plainCopy(compact, replaced, true))
        throw db::Error(SQLITE_IOERR, QStringLiteral("copy"), replaced);
    s.push_back(secondsOf(t));
    for (const QString &f : {closed, work, replaced})
        QFile::remove(f);
    return s;
}

// The tables of `data` whose rows differ from those of `other`'s table of
// the same name (rows compared as values, counted once each way); the
// planner's statistics are no data (the carry-over makes an index again, and
// its statistics go with the old one).
QStringList differingTables(const QString &data, const QString &other)
{
    auto conn = db::Connection::open(data, db::OpenMode::ReadOnly);
    conn->exec(QStringLiteral("ATTACH DATABASE ? AS other"), {other});
    QStringList tables, differ;
    {
        db::Statement st(*conn, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table' UNION "
                                               "SELECT name FROM other.sqlite_master WHERE type='table' EXCEPT "
                                               "SELECT name FROM main.sqlite_master WHERE name LIKE 'sqlite_stat%'"));
        while (st.step())
            tables << st.column(0).toString();
    }
    for (const QString &t : tables) {
        try {
            const QString q = QStringLiteral("SELECT (SELECT count(*) FROM main.\"%1\") - (SELECT count(*) FROM "
                                             "other.\"%1\"), (SELECT count(*) FROM (SELECT * FROM main.\"%1\" EXCEPT "
                                             "SELECT * FROM other.\"%1\")), (SELECT count(*) FROM (SELECT * FROM "
                                             "other.\"%1\" EXCEPT SELECT * FROM main.\"%1\"))")
                                  .arg(t);
            db::Statement st(*conn, q);
            if (st.step() && (st.column(0).toLongLong() != 0 || st.column(1).toLongLong() != 0 ||
                              st.column(2).toLongLong() != 0))
                differ << t;
        } catch (const db::Error &) {
            differ << t; // in one of the files only, or of other columns
        }
    }
    return differ;
}

// One carry-over on a copy of `folder`, with its bare side, then one
// cancelled half-way through each step it can cancel; prints its figures
// as words "name=value" on one line.
int child(const QString &folder)
{
    QTemporaryDir run;
    if (!run.isValid() || !copyFolder(folder, run.path()))
        return 2;
    const QString data = run.path() + QStringLiteral("/data/zv_main.mdb");
    qint64 rows = 0, rebuilt = 0;
    QDate date;
    std::vector<double> bare;
    ClearingWork clearing;
    try {
        rows = rowsOf(data);
        auto conn = db::Connection::open(data, db::OpenMode::ReadOnly);
        rebuilt = conn->scalar(QStringLiteral("SELECT (SELECT count(*) FROM ckglb_mx) + (SELECT count(*) FROM "
                                              "wldwb WHERE qkje<>0) + (SELECT count(*) FROM hswpb)"))
                      .toLongLong();
        date = QDate::fromString(conn->scalar(QStringLiteral("SELECT max(ywrq) FROM xsb")).toString().left(10),
                                 Qt::ISODate);
        jxc::clock::setNow(QDateTime(date, QTime(18, 0)));
        bare = bareSide(data, run.path(), date, clearing);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    const qint64 bytes = QFileInfo(data).size();
    installation::setProgramFolder(run.path());
    if (shell::logIn(QStringLiteral("system"), QString(), date) != shell::LoginOutcome::LoggedIn)
        return 3;
    // The longest time in each step between two looks at 取消 (a cancel
    // there waits that long before the undoing begins).
    std::vector<qint64> longestNs(kSteps + 1, 0);
    int current = 0;
    qint64 lastLookNs = -1;
    QElapsedTimer t;
    admin::WorkProgress progress(QStringLiteral("数据结转"),
                                 {[&](const QString &text) {
                                      const qsizetype at = text.indexOf(QStringLiteral("第 "));
                                      if (at >= 0)
                                          current = text.mid(at + 2).section(QLatin1Char(' '), 0, 0).toInt();
                                  },
                                  [&] {
                                      const qint64 now = t.nsecsElapsed();
                                      if (lastLookNs >= 0 && current > 0 && current <= kSteps)
                                          longestNs[size_t(current)] =
                                              std::max(longestNs[size_t(current)], now - lastLookNs);
                                      lastLookNs = now;
                                      return true;
                                  },
                                  {}});
    t.start();
    const admin::Outcome o = admin::carryOver(&progress);
    const double seconds = secondsOf(t);
    // Taken now: the last step's time runs until they are, and the check
    // below takes memory of its own.
    const auto steps = progress.stepTimes();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    if (!o.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return 4;
    }
    // Both sides made the same new year.
    const QStringList differ = differingTables(data, bareResult(run.path()));
    if (!differ.isEmpty()) {
        std::fprintf(stderr, "the carry-over and its bare side differ in %s\n", qPrintable(differ.join(QLatin1Char(' '))));
        return 5;
    }
    qint64 newRows = 0;
    try {
        newRows = rowsOf(bareResult(run.path()));
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    admin::files::removeScratch(bareResult(run.path()));
    double bareSeconds = 0;
    for (double b : bare)
        bareSeconds += b;
    std::printf("seconds=%.4f bare=%.4f rows=%lld bytes=%lld peak=%ld", seconds, bareSeconds,
                static_cast<long long>(rows), static_cast<long long>(bytes), ru.ru_maxrss);
    // Each step over what it says it has done: bytes written, or for the
    // clearing the rows it deleted and wrote.
    for (size_t i = 0; i < steps.size(); ++i)
        std::printf(" s%zu=%lld/%lld/%.1f", i + 1, static_cast<long long>(steps[i].ms),
                    static_cast<long long>(steps[i].done), i < bare.size() ? bare[i] * 1e3 : 0.0);
    std::printf(" openings=%lld", static_cast<long long>(rebuilt));
    // Each step's rows by kind (read, deleted one by one, deleted with their
    // whole table, written): the copies read and write every row of the file
    // they copy, the compaction and the replacement those of the new year.
    const qint64 copied[kSteps] = {rows, rows, 0, newRows, newRows};
    for (int i = 0; i < kSteps; ++i) {
        if (i == 2)
            std::printf(" k3=%lld/%lld/%lld/%lld", static_cast<long long>(clearing.rows[kRead]),
                        static_cast<long long>(clearing.rows[kDeleted]),
                        static_cast<long long>(clearing.rows[kEmptiedRows]),
                        static_cast<long long>(clearing.rows[kWritten]));
        else
            std::printf(" k%d=%lld/0/0/%lld", i + 1, static_cast<long long>(copied[i]),
                        static_cast<long long>(copied[i]));
    }
    std::printf(" m3=%.2f/%.2f/%.2f/%.2f pages=%lld", clearing.ms[kRead], clearing.ms[kDeleted],
                clearing.ms[kEmptiedRows], clearing.ms[kWritten], static_cast<long long>(clearing.pagesFreed));
    qint64 longest = 0;
    for (int i = 1; i <= kCancelledSteps; ++i)
        longest = std::max(longest, longestNs[size_t(i)]);
    std::printf(" looks=%.4f", double(longest) / 1e9);
    // 取消 half-way through each step up to the replacement, on a fresh
    // copy each time: how long until the carry-over has undone its work and
    // returned.
    for (int at = 1; at <= kCancelledSteps && at <= int(steps.size()); ++at) {
        QTemporaryDir again;
        if (!again.isValid() || !copyFolder(folder, again.path()))
            return 2;
        installation::setProgramFolder(again.path());
        if (shell::logIn(QStringLiteral("system"), QString(), date) != shell::LoginOutcome::LoggedIn)
            return 3;
        const QString mark = QStringLiteral("第 %1 步").arg(at);
        const qint64 halfNs = steps[size_t(at - 1)].ms * 1000000 / 2;
        const double latency = adminbench::cancelledIn(QStringLiteral("数据结转"), mark, halfNs,
                                                       [](admin::WorkProgress *cancelled) {
                                                           return admin::carryOver(cancelled);
                                                       });
        QElapsedTimer behind;
        behind.start();
        admin::files::finishDiscards();
        std::printf(" c%d=%.4f b%d=%.4f", at, latency, at, secondsOf(behind));
    }
    std::printf("\n");
    return 0;
}

// The slope of log y over log x, least squares.
double exponent(const std::vector<double> &x, const std::vector<double> &y)
{
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += std::log(x[i]);
        my += std::log(y[i]);
    }
    mx /= double(x.size());
    my /= double(x.size());
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (std::log(x[i]) - mx) * (std::log(y[i]) - my);
        sxx += (std::log(x[i]) - mx) * (std::log(x[i]) - mx);
    }
    return sxx > 0 ? sxy / sxx : 0;
}

// One folder's processes: each figure's values, one per process.
struct Figure {
    double scale = 0;
    qint64 rows = 0, bytes = 0;
    long peakKb = 0;
    std::vector<double> seconds, bare;
    std::vector<std::vector<double>> stepMs, bareMs;
    std::vector<qint64> amount;
    // Per step, the rows it works on by kind; the bare clearing's time per kind.
    std::vector<std::array<qint64, kKinds>> kinds;
    std::array<std::vector<double>, kKinds> clearingMs;
    qint64 pagesFreed = 0;
    qint64 openings = 0; // the rows carried into the new year: stock rows, balances owed, goods
    double slowestCancel = 0, behind = 0, longestLook = 0;
    bool cancelsHonoured = true;
};

// The words of a child's line into `f`.
bool take(Figure &f, const QString &line)
{
    f.stepMs.resize(kSteps);
    f.bareMs.resize(kSteps);
    f.amount.resize(kSteps);
    f.kinds.resize(kSteps);
    int steps = 0, cancels = 0, kinds = 0;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        const QString value = word.section(QLatin1Char('='), 1);
        if (key == QLatin1String("seconds"))
            f.seconds.push_back(value.toDouble());
        else if (key == QLatin1String("bare"))
            f.bare.push_back(value.toDouble());
        else if (key == QLatin1String("rows"))
            f.rows = value.toLongLong();
        else if (key == QLatin1String("bytes"))
            f.bytes = value.toLongLong();
        else if (key == QLatin1String("peak"))
            f.peakKb = std::max(f.peakKb, value.toLong());
        else if (key == QLatin1String("pages"))
            f.pagesFreed = value.toLongLong();
        else if (key == QLatin1String("openings"))
            f.openings = value.toLongLong();
        else if (key == QLatin1String("m3")) {
            const QStringList parts = value.split(QLatin1Char('/'));
            if (parts.size() != kKinds)
                return false;
            for (int k = 0; k < kKinds; ++k)
                f.clearingMs[size_t(k)].push_back(parts[k].toDouble());
        } else if (key.startsWith(QLatin1Char('k'))) {
            const int i = key.mid(1).toInt() - 1;
            const QStringList parts = value.split(QLatin1Char('/'));
            if (i < 0 || i >= kSteps || parts.size() != kKinds)
                return false;
            for (int k = 0; k < kKinds; ++k)
                f.kinds[size_t(i)][size_t(k)] = parts[k].toLongLong();
            ++kinds;
        } else if (key == QLatin1String("looks"))
            f.longestLook = std::max(f.longestLook, value.toDouble());
        else if (key.startsWith(QLatin1Char('s'))) {
            const int i = key.mid(1).toInt() - 1;
            const QStringList parts = value.split(QLatin1Char('/'));
            if (i < 0 || i >= kSteps || parts.size() != 3)
                return false;
            f.stepMs[size_t(i)].push_back(parts[0].toDouble());
            f.amount[size_t(i)] = parts[1].toLongLong();
            f.bareMs[size_t(i)].push_back(parts[2].toDouble());
            ++steps;
        } else if (key.startsWith(QLatin1Char('c'))) {
            const double latency = value.toDouble();
            f.cancelsHonoured = f.cancelsHonoured && latency >= 0;
            f.slowestCancel = std::max(f.slowestCancel, latency);
            ++cancels;
        } else if (key.startsWith(QLatin1Char('b'))) {
            f.behind = std::max(f.behind, value.toDouble());
        }
    }
    f.cancelsHonoured = f.cancelsHonoured && cancels == kCancelledSteps;
    return steps == kSteps && kinds == kSteps;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--child"))
        return child(args[1]);
    int runs = 5;
    std::vector<std::pair<double, QString>> folders;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args[++i].toInt());
            continue;
        }
        const qsizetype eq = args[i].indexOf(QLatin1Char('='));
        if (eq <= 0) {
            std::fprintf(stderr, "usage: bench_carryover [--runs N] SCALE=FOLDER...\n");
            return 2;
        }
        folders.emplace_back(args[i].left(eq).toDouble(), args[i].mid(eq + 1));
    }
    if (folders.size() < 2) {
        std::fprintf(stderr, "usage: bench_carryover [--runs N] SCALE=FOLDER... (two folders at least)\n");
        return 2;
    }
    std::printf("medians over %d processes a folder; steps: ms of the carry-over/amount (ms of the bare side)\n", runs);
    std::printf("%6s %10s %7s %9s %9s %6s %8s %8s %8s %6s %8s  %s\n", "scale", "rows", "MB", "seconds", "bare s",
                "ratio", "peak MB", "cancel s", "looks s", "target", "behind s", "steps");
    std::vector<Figure> figures;
    for (const auto &[scale, folder] : folders) {
        Figure f;
        f.scale = scale;
        for (int r = 0; r < runs; ++r) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), folder});
            if (!p.waitForFinished(-1) || p.exitCode() != 0) {
                std::fprintf(stderr, "%s: the carry-over failed (%d)\n", qPrintable(folder), p.exitCode());
                return 2;
            }
            if (!take(f, QString::fromLatin1(p.readAllStandardOutput()).trimmed())) {
                std::fprintf(stderr, "%s: the carry-over's figures are incomplete\n", qPrintable(folder));
                return 2;
            }
        }
        QString steps;
        for (int i = 0; i < kSteps; ++i)
            steps += QStringLiteral(" %1=%2/%3(%4)")
                         .arg(i + 1)
                         .arg(median(f.stepMs[size_t(i)]), 0, 'f', 0)
                         .arg(f.amount[size_t(i)])
                         .arg(median(f.bareMs[size_t(i)]), 0, 'f', 0);
        const double seconds = median(f.seconds), bare = median(f.bare);
        const bool cancelMet = f.cancelsHonoured && f.slowestCancel <= kMaxCancelSeconds &&
                               f.longestLook <= kMaxCancelSeconds;
        std::printf("%6.2f %10lld %7.1f %9.3f %9.3f %6.2f %8.1f %8.3f %8.3f %6.1f %8.3f %s%s\n", f.scale,
                    static_cast<long long>(f.rows), double(f.bytes) / 1048576.0, seconds, bare, seconds / bare,
                    double(f.peakKb) / 1024.0, f.cancelsHonoured ? f.slowestCancel : -1.0, f.longestLook,
                    kMaxCancelSeconds, f.behind, qPrintable(steps), cancelMet ? "" : "  MISSED");
        std::fflush(stdout);
        figures.push_back(std::move(f));
    }
    std::vector<double> rows, scales, seconds;
    for (const Figure &f : figures) {
        rows.push_back(double(f.rows));
        scales.push_back(f.scale);
        seconds.push_back(median(f.seconds));
    }
    std::printf("growth of the whole time over the data file's rows: exponent %.2f; over the scale %.2f, the "
                "rows' own over the scale %.2f\n",
                exponent(rows, seconds), exponent(scales, seconds), exponent(scales, rows));
    // The documents and lines the carry-over clears and the rows it carries
    // into the new year grow at different rates (a stock row for each goods
    // in each warehouse that holds it, and both grow with the scale): the
    // whole time and the clearing's over each.
    {
        std::vector<double> cleared, opened, clearing;
        for (const Figure &f : figures) {
            cleared.push_back(std::max(1.0, double(f.kinds[2][kEmptiedRows])));
            opened.push_back(std::max<double>(1.0, double(f.openings)));
            clearing.push_back(std::max(1.0, median(f.stepMs[2])));
        }
        const auto counts = [](const std::vector<double> &v) {
            QStringList out;
            for (double x : v)
                out << QString::number(x, 'f', 0);
            return out.join(QLatin1Char('/'));
        };
        std::printf("documents and lines cleared %s (exponent over the scale %.2f), rows carried into the new year %s "
                    "(%.2f); growth of the whole time over the documents and lines %.2f, over the rows carried %.2f; "
                    "of step 3 over the documents and lines %.2f, over the rows carried %.2f\n",
                    qPrintable(counts(cleared)), exponent(scales, cleared), qPrintable(counts(opened)),
                    exponent(scales, opened), exponent(cleared, seconds), exponent(opened, seconds),
                    exponent(cleared, clearing), exponent(opened, clearing));
    }
    // Each step over the rows it works on, every row it reads, deletes or
    // writes counted. The clearing's kinds of row cost very different
    // times (a whole table emptied costs by its pages, a row written with its
    // index entries far more than one read), and their counts grow at
    // different rates (the generator's stock rows faster than its
    // documents), so its growth is taken over the rows weighed by what each
    // kind costs a row on the bare side: the median over the folders of the
    // kind's time over its rows, one price per kind for all folders. A step
    // of one kind is held to the plain count.
    const auto joined = [](const std::vector<double> &v, int precision) {
        QStringList out;
        for (double x : v)
            out << QString::number(x, 'f', precision);
        return out.join(QLatin1Char('/'));
    };
    bool stepsLinear = true;
    for (int i = 0; i < kSteps; ++i) {
        std::vector<double> touched, bytesDone, ms, bareMs;
        std::array<std::vector<double>, kKinds> byKind;
        for (const Figure &f : figures) {
            double all = 0;
            for (int k = 0; k < kKinds; ++k) {
                byKind[size_t(k)].push_back(double(f.kinds[size_t(i)][size_t(k)]));
                all += double(f.kinds[size_t(i)][size_t(k)]);
            }
            touched.push_back(std::max(1.0, all));
            bytesDone.push_back(std::max<double>(1.0, double(f.amount[size_t(i)])));
            ms.push_back(std::max(1.0, median(f.stepMs[size_t(i)])));
            bareMs.push_back(std::max(1.0, median(f.bareMs[size_t(i)])));
        }
        std::printf("step %d: ms %s (bare %s); rows", i + 1, qPrintable(joined(ms, 0)), qPrintable(joined(bareMs, 0)));
        for (int k = 0; k < kKinds; ++k)
            if (byKind[size_t(k)].back() > 0)
                std::printf(" %s %s", kKindNames[k], qPrintable(joined(byKind[size_t(k)], 0)));
        const double plain = exponent(touched, ms);
        std::printf("; exponent over the rows it works on %.2f (bare %.2f)", plain, exponent(touched, bareMs));
        double held = plain;
        if (i == 2) {
            std::vector<double> pages;
            for (const Figure &f : figures)
                pages.push_back(double(f.pagesFreed));
            std::printf("\n  pages freed by the emptied tables %s (rows emptied over pages %s)",
                        qPrintable(joined(pages, 0)), [&] {
                            std::vector<double> per;
                            for (size_t j = 0; j < pages.size(); ++j)
                                per.push_back(byKind[kEmptiedRows][j] / std::max(1.0, pages[j]));
                            return joined(per, 1);
                        }().toLatin1().constData());
            std::vector<double> weighted(figures.size(), 0.0);
            std::printf("\n  bare cost a row (us) by kind, per folder, and its price:");
            for (int k = 0; k < kKinds; ++k) {
                std::vector<double> perRow, kindMs;
                for (size_t j = 0; j < figures.size(); ++j) {
                    kindMs.push_back(std::max(1e-3, median(figures[j].clearingMs[size_t(k)])));
                    perRow.push_back(1e3 * kindMs.back() / std::max(1.0, byKind[size_t(k)][j]));
                }
                const double price = median(perRow);
                for (size_t j = 0; j < figures.size(); ++j)
                    weighted[j] += price * byKind[size_t(k)][j];
                std::vector<double> n = byKind[size_t(k)];
                for (double &x : n)
                    x = std::max(1.0, x);
                std::printf(" %s %s = %.3f (own exponent %.2f, ms %s)", kKindNames[k], qPrintable(joined(perRow, 3)),
                            price, exponent(n, kindMs), qPrintable(joined(kindMs, 0)));
            }
            held = exponent(weighted, ms);
            std::printf("\n  exponent over the rows weighed by their price %.2f (bare %.2f)", held,
                        exponent(weighted, bareMs));
        } else {
            std::printf("; over its bytes %.2f (bare %.2f)", exponent(bytesDone, ms), exponent(bytesDone, bareMs));
        }
        const bool met = held <= kMaxExponent;
        stepsLinear = stepsLinear && met;
        std::printf("; target at most %.2f%s\n", kMaxExponent, met ? "" : "  MISSED");
    }
    double slowestCancel = 0, longestLook = 0;
    bool honoured = true;
    for (const Figure &f : figures) {
        honoured = honoured && f.cancelsHonoured;
        slowestCancel = std::max(slowestCancel, f.slowestCancel);
        longestLook = std::max(longestLook, f.longestLook);
    }
    std::printf("取消 in every step honoured within %.3f s at the slowest (target %.1f s; -1: not honoured); the "
                "longest time between two looks at it %.3f s (target %.1f s)\n",
                honoured ? slowestCancel : -1.0, kMaxCancelSeconds, longestLook, kMaxCancelSeconds);
    const bool met = stepsLinear && honoured && slowestCancel <= kMaxCancelSeconds && longestLook <= kMaxCancelSeconds;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
