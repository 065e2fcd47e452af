// The shared pieces on a trader's three years: the SQL runner, the list
// fill, the overdue reminder, the next document number, the goods
// type-ahead, start-up and login (the long preview is timed on a real
// report by bench_report_window --preview). Each figure is printed beside
// the same statement run bare on a kept SQLite connection in the same run,
// with its ratio and target.
//
//     bench_scale [data-folder] [--only=name,...]
//
// Without a data folder the run makes its own: 5,000 goods, 2,000 partners,
// 20 warehouses, 100,000 sales documents with 500,000 lines and 5,000
// recycling documents, by bulk inserts into a fresh database. A data folder
// (holding zv_main.mdb and Account.mdb) is copied and used instead, its
// reminder switched on. Either is used at its own business date, the day of
// its last sale; each figure gives the rows really read and its first run.
#include "BareRead.h"
#include "app/Wiring.h"
#include "masterdata/goods/GoodsCatalog.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "pickers/PickerSearch.h"
#include "pickers/PickerSpecs.h"
#include "pickers/frmxz_sp.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/DatabaseSetup.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/Printset.h"
#include "shared/listframe/ListFrame.h"
#include "shell/InstanceLock.h"
#include "shell/MDIfrmmain.h"
#include "shell/OverdueQuery.h"
#include "shell/WindowRegistry.h"
#include "shell/frmbbcx_txyysk.h"
#include "shell/frmload.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Counts on steady_clock, which never goes back when the system's time is set, and keeps the
// fraction of a millisecond that the short statements need.
double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The first (cold) run of f and the median of `runs` more, in milliseconds.
struct Timing {
    // The run that finds caches and connections as the caller left them. report() prints it on its
    // second line and holds no target against it.
    double first = 0;
    double median = 0;
    // Lets a Timing stand where a plain number is wanted: `ms / bareMs` in report(), the value
    // given to limit(), or `const double scan = median(...)`. In each of these it is the median
    // that counts, not the first run.
    operator double() const { return median; }
};

// Calls f `runs` + 1 times: once for `first`, then `runs` times for the median, so what the first
// call warms up does not weigh on the median. `runs` must be at least 1, because an element of the
// sorted times is read without a check. With 9 runs that is element 4, the middle one; an even
// count takes the upper of the two middle times.
Timing median(int runs, const std::function<void()> &f)
{
    const auto t0 = Clock::now();
    f();
    const double first = msSince(t0);
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        t.push_back(msSince(t0));
    }
    std::sort(t.begin(), t.end());
    return {first, t[t.size() / 2]};
}

// Gives a size line of the process's status in kB. `field` carries its colon, so that a longer
// name with the same beginning does not match. A line "VmRSS:   51200 kB" is cut after the colon,
// trimmed and split at the blank, which gives 51200. The result is 0 when the file cannot be
// opened or has no such line.
long rssKb(const char *field = "VmRSS:")
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Counted up by report(), limit() and typeAhead(); main() prints it at the end and makes the exit
// code from it.
int failures = 0;

// A median beside its bare median, held to the target; the first runs'
// figures follow.
void report(const QString &name, Timing ms, Timing bareMs, double target)
{
    // Both Timings turn into their medians here: 12 ms against a bare 10 ms is 1.20, which meets a
    // target of 1.3. A bare median of 0 gives ratio 0 instead of a division by zero.
    const double ratio = bareMs > 0 ? ms / bareMs : 0;
    const bool ok = ratio <= target;
    if (!ok)
        ++failures;
    std::printf("%-34s %9.3f ms   bare %9.3f ms   ratio %5.2f   (target at most %.2f)%s\n", qPrintable(name),
                ms.median, bareMs.median, ratio, target, ok ? "" : "   MISSED");
    // The first runs are printed for information and leave `failures` alone, as a single cold run
    // varies too much to be held to a target.
    std::printf("%-34s %9.3f ms   bare %9.3f ms   ratio %5.2f   (first runs)\n", "", ms.first, bareMs.first,
                bareMs.first > 0 ? ms.first / bareMs.first : 0);
}

// Holds a figure to a fixed bound instead of a ratio, for memory and for waits that have no bare
// statement beside them. `unit` is only printed, so the caller converts the value first.
void limit(const char *name, double value, const char *unit, double target)
{
    const bool ok = value <= target;
    if (!ok)
        ++failures;
    std::printf("%-34s %9.1f %s   (target under %.0f %s)%s\n", name, value, unit, target, unit, ok ? "" : "   MISSED");
}

// The statement run bare: prepared on a kept connection, every column of
// every row read as its own type.
struct Bare {
    // Owns the connection that `db` points into. Members are set up in the order they are
    // declared, and the constructor takes `db` from `kept`, so `kept` must stay above it.
    std::shared_ptr<BareConnection> kept;
    sqlite3 *db = nullptr;
    explicit Bare(const QString &path) : kept(openBare(path)), db(kept->handle()) {}
    using Binder = std::function<void(sqlite3_stmt *)>;
    // Gives the number of rows read, or -1 when the statement does not prepare. The text is
    // prepared anew in each call, so a bare time holds preparing, binding, stepping and reading,
    // not stepping alone.
    int run(const QString &sql, const Binder &bind = {}) const
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db));
            return -1;
        }
        // An empty std::function tests false. Calling it would throw, so a statement without
        // parameters has to pass by here.
        if (bind)
            bind(st);
        int rows = 0;
        size_t bytes = 0;
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            bytes += readBareRow(st, cols);
            ++rows;
        }
        // The connection outlives this call, so a statement left unfinalized would stay on it, one
        // more for each timed run.
        sqlite3_finalize(st);
        // `bytes & 0` is 0 whatever was summed, so the result is the plain row count; the term
        // just gives the sum of the column reads a use.
        return rows + int(bytes & 0);
    }
};

// Parameters are numbered from 1, as SQLite counts them. SQLITE_TRANSIENT makes SQLite take its
// own copy of the text, which it needs because `b` is gone when this returns, before the statement
// is stepped.
void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// --- data ------------------------------------------------------------------

void generate()
{
    // Fills the fresh database table by table. Rows refer to each other by computed ids, which
    // holds as long as the tables start empty and ids run from 1 in the order of insertion.
    auto conn = glmk::OpenData();
    // The fixed seed makes the same data in each run, so figures can be compared between runs. All
    // tables draw from this one generator: a draw added or moved changes the values of the rows
    // made after it.
    QRandomGenerator rnd(20091216);
    // One transaction holds all the inserts. Committed one by one, the more than 600,000 rows
    // would each pay for a commit of their own.
    db::Transaction tx(*conn);
    // Prepares the statement once and runs it n times with the values row(i) returns, which must
    // come in the order of the question marks. The reset comes before the binding because SQLite
    // refuses new values on a statement that has been stepped and not reset.
    auto bulk = [&](const QString &sql, int n, const std::function<QVariantList(int)> &row) {
        db::Statement st(*conn, sql);
        for (int i = 0; i < n; ++i) {
            st.reset();
            st.bindAll(row(i));
            st.step();
        }
    };
    // Good i gets initials[i % 10] followed by i itself, so the codes beginning with QDPJ1, the
    // word typeAhead() types, are QDPJ10, QDPJ100 to QDPJ190 and QDPJ1000 to QDPJ1990: 111 goods.
    static const char *const initials[] = {"QDPJ", "XJPJ", "WLY", "MTJ", "KKKL", "BSKL", "NFSQ", "HNPJ", "JNB", "YJ"};
    bulk(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES (?,?,?)"), 50, [](int i) {
        return QVariantList{QStringLiteral("key%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                            QStringLiteral("类别%1").arg(i + 1), QStringLiteral("LB%1").arg(i + 1)};
    });
    bulk(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, ggxh, spdw, dqsl, pjjj, pjsj, tybz) "
                        "VALUES (?,?,?,?,?,?,?,?,?,0)"),
         5000, [&](int i) {
             // `i % 50 + 1` runs over the keys key0001 to key0050 inserted just above, so each of
             // the 50 has 100 goods and no good points to a missing key.
             return QVariantList{QStringLiteral("key%1").arg(i % 50 + 1, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("SP%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                 QStringLiteral("商品%1号").arg(i + 1),
                                 QString::fromLatin1(initials[i % 10]) + QString::number(i),
                                 QStringLiteral("500ml*12"), QStringLiteral("箱"), double(rnd.bounded(500)),
                                 10.0 + rnd.bounded(900) / 10.0, 12.0 + rnd.bounded(900) / 10.0};
         });
    bulk(QStringLiteral("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, qkje) VALUES (?,?,?,?,?,?)"), 2000,
         [&](int i) {
             // The first 400 rows, ids 1 to 400, are of kind 1 and the other 1,600 of kind 2. The
             // sales documents below draw their partner from ids 401 to 2000, so they fall on kind
             // 2 alone.
             const int kind = i < 400 ? 1 : 2;
             return QVariantList{kind, QStringLiteral("key0001"), QStringLiteral("DW%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                 QStringLiteral("往来单位%1").arg(i + 1), QStringLiteral("WLDW%1").arg(i),
                                 i % 5 == 0 ? 0.0 : 100.0 + rnd.bounded(10000)};
         });
    bulk(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES (?,?)"), 20, [](int i) {
        return QVariantList{QStringLiteral("CK%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("仓库%1").arg(i + 1)};
    });
    bulk(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?,?)"), 30, [](int i) {
        return QVariantList{QStringLiteral("YG%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i + 1)};
    });
    const QDate first(2007, 1, 1);
    // Builds a number from the day and the place within the day. With 91 a day, i = 90 gives
    // XSCK-2007-0101-00091 and i = 91 starts the next day with XSCK-2007-0102-00001. The count
    // runs on across prefixes, so i = 19 is XSTH-2007-0101-00020, with no XSCK number 20 on that
    // day.
    auto numbered = [&](const char *prefix, int i, int perDay) {
        const QDate d = first.addDays(i / perDay);
        return QString::fromLatin1(prefix) + d.toString(QStringLiteral("yyyy-MMdd-")) +
               QStringLiteral("%1").arg(i % perDay + 1, 5, 10, QLatin1Char('0'));
    };
    // About 91 documents a day over three years; a third still open.
    const int docs = 100000;
    // The last document, i = 99999, falls 1,098 days after the first, on 2010-01-03. The day here
    // and the one inside the number both come from i / 91, so the two agree; a change of the 91
    // must be made in both places.
    bulk(QStringLiteral("INSERT INTO xsb (djh, autodjh, dwid, ywrq, jbrid, ckid, hjje, qkje, djlx) "
                        "VALUES (?,?,?,?,?,?,?,?,?)"),
         docs, [&](int i) {
             // Every twentieth document is of type 1 with the prefix XSTH-, the others of type 0
             // with XSCK-.
             const bool ret = i % 20 == 19;
             const QString n = numbered(ret ? "XSTH-" : "XSCK-", i, 91);
             // Drawn once, before the row is put together, because an open document (every third)
             // carries the same amount in hjje and in qkje.
             const double total = 50 + rnd.bounded(5000);
             return QVariantList{n, n, 401 + rnd.bounded(1600), first.addDays(i / 91).toString(Qt::ISODate),
                                 1 + rnd.bounded(30), 1 + rnd.bounded(20), total, i % 3 == 0 ? total : 0.0,
                                 ret ? 1 : 0};
         });
    bulk(QStringLiteral("INSERT INTO xsb_mx (xsbid, spid, sl, dj, bz) VALUES (?,?,?,?,?)"), docs * 5, [&](int i) {
        return QVariantList{i / 5 + 1, 1 + rnd.bounded(5000), double(1 + rnd.bounded(50)), 10.0 + rnd.bounded(900) / 10.0,
                            QVariant()};
    });
    bulk(QStringLiteral("INSERT INTO hsb (djh, autodjh, dwid, ywrq, jbrid, qkje, djlx) VALUES (?,?,?,?,?,?,?)"), 5000,
         [&](int i) {
             const QString n = numbered(i % 2 ? "XSHS-" : "CGHS-", i, 5);
             // An amount is left open on every fourth document. Those are all even rows, so they
             // are CGHS- documents of type 0; the XSHS- ones have 0 here.
             return QVariantList{n, n, 1 + rnd.bounded(2000), first.addDays(i / 5).toString(Qt::ISODate),
                                 1 + rnd.bounded(30), i % 4 == 0 ? 20.0 + rnd.bounded(300) : 0.0, i % 2};
         });
    // Switches the reminder on with 30 days, the figure reminderDays() reads back later.
    conn->exec(QStringLiteral("UPDATE xtglb SET qybz=1, tx=1, txts=30"));
    tx.commit();
    // ANALYZE gathers the table and index statistics SQLite's planner chooses by. It runs after
    // the commit, when all the rows are in, so the plans timed later rest on the full tables.
    conn->execScript(QStringLiteral("ANALYZE"));
}

bool prepareFolder(QTemporaryDir &dir, const QString &given)
{
    // Comes first because the data paths used below follow from the program folder. With the
    // temporary folder set, the databases are made or copied there and the given folder is only
    // read.
    installation::setProgramFolder(dir.path());
    if (given.isEmpty()) {
        dbsetup::ensureDatabases();
        loginState().PeriodDbFile = QStringLiteral("zv_main.mdb");
        loginState().PeriodWritable = 1;
        const auto t0 = Clock::now();
        generate();
        std::printf("data made in %.1f s\n", msSince(t0) / 1000);
        return true;
    }
    // The given folder may hold zv_main.mdb itself or have it in a `data` folder below; the second
    // is tried when the first does not have it.
    QString source = given;
    if (!QFileInfo::exists(QDir(source).filePath(QStringLiteral("zv_main.mdb"))))
        source = QDir(given).filePath(QStringLiteral("data"));
    // QFile::copy does not make missing folders, so the target has to exist before the loop.
    QDir().mkpath(installation::dataFolder());
    for (const QString &name : QDir(source).entryList({QStringLiteral("*.mdb")}, QDir::Files))
        QFile::copy(QDir(source).filePath(name), installation::dataFile(name));
    // Looks for the copy, not the source, so a copy that failed is caught here as well as a folder
    // without the database.
    if (!QFileInfo::exists(installation::dataFile(QStringLiteral("zv_main.mdb")))) {
        std::fprintf(stderr, "no zv_main.mdb in %s\n", qPrintable(given));
        return false;
    }
    // Has to follow the copying: it makes databases where there are none, and QFile::copy does not
    // overwrite a file that already exists.
    dbsetup::ensureDatabases();
    loginState().PeriodDbFile = QStringLiteral("zv_main.mdb");
    loginState().PeriodWritable = 1;
    // The reminder is on, as at a trader who uses it.
    glmk::OpenData()->exec(QStringLiteral("UPDATE xtglb SET qybz = 1, tx = 1"));
    return true;
}

// The data's own business date: the day of its last sale.
QDate businessDate;

// Sets the login state directly, without the login window, for the figures that need an operator
// and a day. `businessDate` must be set before the call, as the date and the year are taken from
// it.
void logIn()
{
    LoginState &s = loginState();
    s.SessionUser = QStringLiteral("system");
    s.SessionRights = QString(48, QLatin1Char('1'));
    s.PeriodDbFile = QStringLiteral("zv_main.mdb");
    s.PeriodWritable = 1;
    s.BusinessDate = businessDate;
    s.SessionYear = businessDate.year();
    s.AmountDecimals = 2;
    s.QuantityDecimals = 2;
    s.GoLiveFlag = 1;
}

// --- the figures ----------------------------------------------------------

void runner(const Bare &bare)
{
    // The bound on id keeps the figure at no more than 100,000 rows, however many lines a given
    // data folder holds.
    const QString big = QStringLiteral("SELECT id, xsbid, spid, sl, dj, bz FROM xsb_mx WHERE id <= 100000");
    int rows = 0;
    const Timing t = median(7, [&] {
        auto r = glmk::ExecSql(big);
        if (!r.ok())
            std::fprintf(stderr, "runner: %s\n", qPrintable(r.error()));
        else
            rows = r->recordCount();
    });
    // `rows` is set by the timed runs above, so `t` has to be taken before this name is built. The
    // bare runs take place while the arguments are worked out.
    report(QStringLiteral("runner, %L1 rows").arg(rows), t, median(7, [&] { bare.run(big); }), 1.3);

    const QString small = QStringLiteral("SELECT * FROM xtglb");
    // One run of so short a statement is close to the noise of the machine, hence 2,001 of them.
    // The fixed cost per statement weighs most here, and the target is wider than for the large
    // read.
    const Timing s = median(2001, [&] { glmk::ExecSql(small); });
    report("runner, small statement", s, median(2001, [&] { bare.run(small); }), 2.0);
}

// The least a ListFrame needs to be filled: ten keyed columns and their number formats. lists()
// hands the statement to fill() itself, so the editor and refresh hooks have nothing to do.
class LinesList : public listframe::ListFrame
{
public:
    LinesList() : ListFrame(listframe::ListFrameConfig{QStringLiteral("bench_lines"), {}, {}, {}, {}, {}, 0, {}, {}, 10})
    {
        // The keys from `id` on are the column names of the statement in lists(), in the same
        // order; a column renamed there has to be renamed here and in cellFormat() too.
        static const char *const keys[] = {"hh", "id", "djh", "ywrq", "dwmc", "spbh", "spmc", "sl", "dj", "je"};
        VSFlexGrid1->setCols(10);
        for (int c = 0; c < 10; ++c)
            VSFlexGrid1->setColKey(c, QString::fromLatin1(keys[c]));
        VSFlexGrid1->setColHidden(1, true);
        VSFlexGrid1->setColWidth(1, 0);
    }

protected:
    // `sl` is written with the quantity format, `dj` and `je` with the amount format; any other
    // key is left to the base class.
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override
    {
        if (listframe::isOneOf(key, {"sl"}))
            return listframe::fieldNumber(rs, key, &fmt::quantity);
        if (listframe::isOneOf(key, {"dj", "je"}))
            return listframe::fieldNumber(rs, key, &fmt::amount);
        return ListFrame::cellFormat(key, rs);
    }
    void openEditor(listframe::EditorMode, qint64) override {}
    listframe::DeleteRules deleteRules() const override { return {}; }
    void refresh() override {}
};

// Reads the text of every cell, as an export does: each one is made.
size_t readEveryCell(const ui::FlexGrid *g)
{
    // Row 0 holds the headings, so reading starts at row 1; for the same reason the row counts
    // printed elsewhere are rows() - 1.
    size_t chars = 0;
    for (int r = 1; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c)
            chars += size_t(g->textMatrix(r, c).size());
    return chars;
}

// The fill followed by every cell's text made: what each fill cost when the
// texts were written at once, for comparison (no target).
void madeEverywhere(const ui::FlexGrid *g, double ms, double bareMs)
{
    std::printf("  then every cell read (%d rows) %9.3f ms   bare %9.3f ms   ratio %5.2f\n", g->rows() - 1, ms,
                bareMs, bareMs > 0 ? ms / bareMs : 0);
}

// Times two fills against their own statements run bare: the goods window with its real statement,
// then a four-table join of up to 100,000 lines in the plain LinesList.
void lists(const Bare &bare)
{
    {
        frmjbxx_spgl goods;
        goods.Form_Load();
        const QString sql = goods::goodsBaseSql();
        const Timing t = median(9, [&] { goods.fill(sql); });
        const Timing b = median(9, [&] { bare.run(sql); });
        report(QStringLiteral("goods list fill, %L1 goods").arg(goods.VSFlexGrid1->rows() - 1), t, b, 1.5);
        // Each run fills again before reading, so the cells are made anew every time. The figure
        // therefore holds fill and reading together, set against the same bare time as the fill
        // alone.
        madeEverywhere(goods.VSFlexGrid1, median(9, [&] { goods.fill(sql); readEveryCell(goods.VSFlexGrid1); }), b);
    }
    {
        const QString sql = QStringLiteral(
            "SELECT m.id, d.djh, d.ywrq, c.dwmc, g.spbh, g.spmc, m.sl, m.dj, m.sl * m.dj AS je FROM xsb_mx m "
            "JOIN xsb d ON d.id = m.xsbid JOIN wldwb c ON c.id = d.dwid JOIN spxxb g ON g.id = m.spid "
            "WHERE m.id <= 100000 ORDER BY m.id");
        auto *list = new LinesList;
        // Kept connections are let go before the first memory reading, so what they held does not
        // count as there already.
        glmk::ReleaseConnections();
        const long before = rssKb();
        // The growth is measured around this single fill, ahead of the timed ones, so that
        // repeated filling does not blur it.
        list->fill(sql);
        const long after = rssKb();
        const Timing t = median(5, [&] { list->fill(sql); });
        const Timing b = median(5, [&] { bare.run(sql); });
        report(QStringLiteral("document list fill, %L1 lines").arg(list->VSFlexGrid1->rows() - 1), t, b, 1.5);
        // The readings are in kB: a growth of 153,600 kB is shown as 150.0 MB.
        limit("  memory of the filled list", (after - before) / 1024.0, "MB", 200);
        madeEverywhere(list->VSFlexGrid1, median(5, [&] { list->fill(sql); readEveryCell(list->VSFlexGrid1); }), b);
        const long whole = rssKb();
        // Still counted from the reading before the first fill, so this is the whole growth, list
        // and cell texts together, and not what the texts added.
        limit("  memory with every text made", (whole - before) / 1024.0, "MB", 200);
        delete list;
    }
}

// The reminder's days as the data keeps them.
double reminderDays()
{
    return glmk::OpenData()->scalar(QStringLiteral("SELECT txts FROM xtglb ORDER BY id LIMIT 1")).toDouble();
}

// Runs the program's own overdue query and the same statement bare, with the same day and number
// of days. Both row counts are printed side by side, so a difference in what the two read would
// show.
void reminder(const Bare &bare)
{
    const QDate today = loginState().BusinessDate;
    const double days = reminderDays();
    size_t rows = 0;
    int bareRows = 0;
    const Timing t = median(9, [&] { rows = shell::queryOverdue(days, today).size(); });
    const Timing b = median(9, [&] {
        bareRows = bare.run(QString::fromLatin1(shell::kOverdueStatement), [&](sqlite3_stmt *st) {
            bindText(st, 1, today.toString(Qt::ISODate));
            sqlite3_bind_double(st, 2, days);
        });
    });
    std::printf("  overdue rows at %s, %.0f days: %zu (bare %d)\n", qPrintable(today.toString(Qt::ISODate)), days, rows,
                bareRows);
    report("overdue reminder, one statement", t, b, 1.5);
}

// The reminder window as login shows it: its statement and its grid fill,
// against the bare statement.
void reminderWindow(const Bare &bare)
{
    ui::testing::install();
    const QDate today = loginState().BusinessDate;
    const double days = reminderDays();
    int rows = 0;
    // The window is made and destroyed in each run. Its grid is already filled when the
    // constructor returns, so there is no load call here, and the time includes building the
    // window.
    const Timing t = median(5, [&] {
        frmbbcx_txyysk w;
        rows = w.VSFlexGrid1->rows() - 1;
    });
    const Timing b = median(5, [&] {
        bare.run(QString::fromLatin1(shell::kOverdueStatement), [&](sqlite3_stmt *st) {
            bindText(st, 1, today.toString(Qt::ISODate));
            sqlite3_bind_double(st, 2, days);
        });
    });
    // Printed here instead of through report(), so this figure has no target and cannot add to
    // `failures`.
    std::printf("%-34s %9.3f ms   bare %9.3f ms   ratio %5.2f   (%d rows at %s, %.0f days)\n",
                "reminder window filled", t.median, b.median, b > 0 ? t / b : 0, rows,
                qPrintable(today.toString(Qt::ISODate)), days);
    std::printf("%-34s %9.3f ms   bare %9.3f ms   ratio %5.2f   (first runs)\n", "", t.first, b.first,
                b.first > 0 ? t.first / b.first : 0);
}

void numbers(const Bare &bare)
{
    auto conn = glmk::OpenData();
    // A fixed day, so that the ranges written out in the bare statements below match the one asked
    // of NextDocumentNumber(); all of them must change together.
    const QDate day(2009, 3, 5);
    QString n;
    const Timing t = median(501, [&] { n = printset::NextDocumentNumber(*conn, QStringLiteral("xsb"), day); });
    // The bare statement: the day's range of one kind.
    const Timing b = median(501, [&] {
        // '.' comes right after '-' in ASCII, so the half-open range from "XSCK-2009-0305-" to
        // "XSCK-2009-0305." takes in exactly the texts beginning with the former. A range like
        // this can be served by an index on autodjh, which a LIKE pattern beginning with % cannot.
        bare.run(QStringLiteral("SELECT MAX(autodjh) FROM xsb WHERE autodjh >= ?1 AND autodjh < ?2"),
                 [&](sqlite3_stmt *st) {
                     bindText(st, 1, QStringLiteral("XSCK-2009-0305-"));
                     bindText(st, 2, QStringLiteral("XSCK-2009-0305."));
                 });
    });
    // "-2009-0305-" is 11 characters long, so instr + 11 is the first character of the running
    // number. In XSCK-2009-0305-00091 it is found at 5, the text from 16 on is "00091", and the
    // cast makes it 91. The time is printed for comparison and has no target.
    const double scan = median(21, [&] {
        bare.run(QStringLiteral("SELECT MAX(CAST(substr(autodjh, instr(autodjh, '-2009-0305-') + 11) AS INTEGER)) "
                                "FROM xsb WHERE autodjh LIKE '%-2009-0305-%'"));
    });
    const int count = conn->scalar(QStringLiteral("SELECT count(*) FROM xsb")).toInt();
    std::printf("  next number %s among %d documents; a whole-table LIKE scan takes %.3f ms\n", qPrintable(n), count,
                scan);
    report("next document number", t, b, 4.0);
}

void typeAhead(const Bare &bare)
{
    const pickers::PickerSearch search(pickers::goodsSearch());
    QString caption;
    // Tries each condition with a single letter and keeps the one that yields a query for it. The
    // loop does not stop at a match, so the last such condition wins.
    for (const QString &c : search.conditionItems())
        if (search.live(c, QStringLiteral("Q")))
            caption = c;
    // Without a query there is nothing to time; that counts as a missed target, so the run does
    // not end as a success.
    const auto q = search.live(caption, QStringLiteral("QDPJ1"));
    if (!q) {
        std::printf("type-ahead: no pinyin caption\n");
        ++failures;
        return;
    }
    // live() is called inside the timed run, so building the statement counts along with running
    // it, as it does at each keystroke.
    const Timing t = median(51, [&] {
        auto live = search.live(caption, QStringLiteral("QDPJ1"));
        glmk::ExecSql(live->sql, live->params);
    });
    // Runs the very text live() produced and binds its first parameter, so the ratio compares two
    // ways of running one statement.
    const Timing b = median(51, [&] { bare.run(q->sql, [&](sqlite3_stmt *st) { bindText(st, 1, q->params[0].toString()); }); });
    report("type-ahead keystroke query", t, b, 1.3);
    limit("  keystroke query", t, "ms", 30);
    // Prints how SQLite means to carry out the query, which shows whether it searches an index or
    // scans the table when the figure moves.
    auto plan = glmk::ExecSql(QStringLiteral("EXPLAIN QUERY PLAN ") + q->sql, q->params);
    for (plan->moveFirst(); !plan->eof(); plan->moveNext())
        std::printf("  plan: %s\n", qPrintable(plan->text(QStringLiteral("detail"))));

    // The picker as the user meets it: open, type, close.
    ui::testing::install();
    pickers::frmxz_sp picker;
    // The same picker is loaded again in each run; making the window itself is not in the time.
    const Timing open = median(5, [&] { picker.Form_Load(); });
    const int goods = glmk::OpenData()->scalar(QStringLiteral("SELECT count(*) FROM spxxb")).toInt();
    std::printf("%-34s %9.1f ms, first %.1f ms (%d goods)\n", "goods picker opening", open.median, open.first, goods);
    // Clearing the box at the end of each run matters for the next one: a line edit reports a
    // change only when its text differs, so setting the same word twice would start nothing.
    const double key = median(21, [&] { picker.txtgjz->setText(QStringLiteral("QDPJ1")); picker.txtgjz->clear(); });
    std::printf("%-34s %9.1f ms (type a word and clear it: two fills)\n", "goods picker keystrokes", key);
}

// Goes through the start and the login as the program does, with two waits timed: up to the login
// window, and from the click to the main window.
void startUp()
{
    ui::testing::install();
    shell::WindowRegistry::instance().clear();
    const auto t0 = Clock::now();
    dbsetup::ensureDatabases();
    app::registerAllWindows(shell::WindowRegistry::instance());
    auto *login = new frmload;
    // Connected before the click below, as launch is what brings up the main window once the login
    // window reports success.
    QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
    login->show();
    QCoreApplication::processEvents();
    const double toLogin = msSince(t0);
    limit("start to the login window", toLogin, "ms", 300);

    bool reminded = false;
    Clock::time_point shown;
    // Must be queued before the click, because the reminder comes up while the click is still
    // being handled. The handler notes that it came and answers Accepted in the user's place, so
    // the login goes on without waiting.
    ui::testing::queueModal([&](QDialog *) {
        reminded = true;
        shown = Clock::now();
        return int(QDialog::Accepted);
    });
    const auto t1 = Clock::now();
    login->cmdqd->click();
    QCoreApplication::processEvents();
    const double toMain = msSince(t1);
    std::printf("  reminder shown at login: %s\n", reminded ? "yes" : "no");
    limit("login to the main window", toMain, "ms", 500);
    // Leaves no registered windows and no held instance lock behind for the figures that follow in
    // this process.
    shell::WindowRegistry::instance().clear();
    shell::releaseInstanceLock();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is made, so this has to stand above it. A
    // value already set is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto start = Clock::now();
    QApplication app(argc, argv);
    const double appMs = msSince(start);
    QString folder;
    QStringList only;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // "--only=" is 7 characters long, so "--only=lists,numbers" leaves the names lists and
        // numbers. Any other argument is taken as the data folder, and the last one given counts.
        if (a.startsWith(QLatin1String("--only=")))
            only = a.mid(7).split(QLatin1Char(','));
        else
            folder = a;
    }
    // Without --only the list is empty and every figure is wanted. Names must match in full and in
    // case, so `reminder` does not bring in `reminderwindow`.
    auto wanted = [&](const char *name) { return only.isEmpty() || only.contains(QString::fromLatin1(name)); };
    // Removes the folder and the databases in it when main() ends. `bare` is declared later and so
    // is destroyed first, before the files under its connection go.
    QTemporaryDir dir;
    // Exit code 2 says that the data could not be prepared, apart from 1 for missed targets and 0
    // for a full pass.
    if (!prepareFolder(dir, folder))
        return 2;
    // At the data's own business date, the one its login takes: the login
    // window proposes the clock's day.
    businessDate = businessDateOf(*glmk::OpenData());
    if (!businessDate.isValid())
        businessDate = QDate(2009, 12, 31);
    if (!folder.isEmpty())
        jxc::clock::setNow(QDateTime(businessDate, QTime(9, 0)));
    logIn();
    // Opened once the database is in place and kept for all the figures, so opening a connection
    // is not part of any bare time.
    const Bare bare(glmk::DataConnString());
    std::printf("(application object made in %.0f ms)\n", appMs);
    if (wanted("startup")) {
        // Kept connections are let go first, so that the timed start has to open its own, as a new
        // process would.
        glmk::ReleaseConnections();
        startUp();
        // Puts back the fixed login state, since startUp() has just logged in through the window.
        logIn();
    }
    if (wanted("runner"))
        runner(bare);
    if (wanted("lists"))
        lists(bare);
    if (wanted("reminder"))
        reminder(bare);
    if (wanted("reminderwindow"))
        reminderWindow(bare);
    if (wanted("numbers"))
        numbers(bare);
    if (wanted("typeahead"))
        typeAhead(bare);
    // With no failures the chosen text has no %d, and printf ignores an argument its format does
    // not use.
    std::printf(failures ? "%d target(s) missed\n" : "every target met\n", failures);
    return failures ? 1 : 0;
}
