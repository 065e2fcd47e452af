// Posting a 50-line purchase receipt, the receipt list for one month and for
// "全部", and the statements of the supplier and goods type-ahead at every keystroke, each
// against the bare SQLite statements in the same run, and posting a 20-line
// receipt against its target: the exit code is 1 when its median misses
// 5 ms. Runs on a folder made by jxc-gen (--data DIR), or makes a small one
// (--scale F, default 0.05).
#include "Generator.h"

#include "platform/db/Recordset.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/TextQuery.h"
#include "shared/LoginState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// Times each call of f on its own and returns the middle of the sorted times, so a single slow run
// doesn't move the result. With an even count it takes the upper of the two middle values: for 60
// runs that is index 30, the 31st smallest. runs must be at least 1, because an empty list has no
// element to return. Whatever f writes is written once per run.
double medianMs(int runs, const std::function<void()> &f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The bare statement: prepare, bind text/real/integer, step every row and
// read every column.
int bareRows(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray s = sql.toUtf8();
    sqlite3_prepare_v2(db, s.constData(), -1, &st, nullptr);
    // The parameters are bound with SQLITE_STATIC, which means SQLite keeps the pointer and takes
    // no copy. keep therefore holds the bytes until the statement is finalized. Growing the vector
    // moves the QByteArray objects but not the character data they point to.
    std::vector<QByteArray> keep;
    for (int i = 0; i < params.size(); ++i) {
        keep.push_back(params[i].toString().toUtf8());
        sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
    }
    int rows = 0;
    size_t bytes = 0;
    // A statement that failed to prepare leaves st null. Stepping it gives an error code rather
    // than SQLITE_ROW, so the loop is skipped and the result is 0 rows.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                // Fetching the text before asking for its length makes SQLite produce the UTF-8
                // value, as a real reader of the column would.
                sqlite3_column_text(st, c);
                bytes += size_t(sqlite3_column_bytes(st, c));
            } else {
                bytes += size_t(sqlite3_column_double(st, c));
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    // bytes & 0 is 0 whatever was read, so the result is the plain row count; the term is there to
    // use the sum built from the column values.
    return rows + int(bytes & 0);
}

void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Prints one comparison line: 6 ms against 4 ms shows a ratio of 1.50. A bare time of 0 prints
// 0.00 instead of dividing by it. The target is printed and not compared, so a ratio above it has
// no effect on the exit code.
void ratio(const char *what, double ours, double bare, double target)
{
    std::printf("%-34s ours %8.3f ms   bare %8.3f ms   ratio %5.2f (target at most %.2f)\n", what, ours, bare,
                bare > 0 ? ours / bare : 0.0, target);
}

} // namespace

// Runs the sections on one open connection: posting first, then removal of the receipts saved
// through posting::save, then the list and the type-ahead. The login state has to be filled before
// the connection is opened and the session is taken from it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString data;
    double scale = 0.05;
    const QStringList args = app.arguments();
    // The bound i + 1 leaves room for a value after each option, so an option standing last is
    // ignored. A --scale that isn't a number reads as 0, and the generator then uses its smallest
    // sizes.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--data"))
            data = args[++i];
        else if (args[i] == QLatin1String("--scale"))
            scale = args[++i].toDouble();
    }
    // Lives until main returns, so a generated folder stays in place for all the measurements and
    // is deleted afterwards.
    QTemporaryDir tmp;
    if (data.isEmpty()) {
        data = tmp.path();
        gen::Options o;
        o.out = data;
        o.scale = scale;
        o.verbose = false;
        const gen::Summary s = gen::generate(o);
        std::printf("generated scale %.3f: %lld documents, %lld lines in %.1f s\n", scale,
                    static_cast<long long>(s.documents), static_cast<long long>(s.lines), s.seconds);
    }
    installation::setProgramFolder(data);
    LoginState &login = loginState();
    login.PeriodDbFile = QStringLiteral("zv_main.mdb");
    login.PeriodWritable = 1;
    login.AmountDecimals = 4;
    login.QuantityDecimals = 2;
    // One day after the last day the generator uses, 2026-12-15, so in a generated folder the
    // receipts posted here are the newest.
    login.BusinessDate = QDate(2026, 12, 16);
    auto conn = glmk::OpenData();
    // The raw handle of the same connection, not a second one. Both sides thus share one page
    // cache and one transaction state, and a BEGIN sent through bare also covers work done through
    // conn.
    sqlite3 *bare = conn->handle();

    // ---- posting a 50-line receipt, commit included
    const posting::Session session = posting::Session::fromLogin();
    const qint64 supplier = conn->scalar(QStringLiteral("SELECT id FROM wldwb WHERE dwlx=1 LIMIT 1")).toLongLong();
    const qint64 warehouse = conn->scalar(QStringLiteral("SELECT id FROM ckglb LIMIT 1")).toLongLong();
    const qint64 employee = conn->scalar(QStringLiteral("SELECT id FROM ygxxb LIMIT 1")).toLongLong();
    const qint64 account = conn->scalar(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc<>'现金' LIMIT 1")).toLongLong();
    std::vector<qint64> goods;
    {
        // Distinct goods in random order, different from run to run. A folder with fewer than 50
        // goods gives shorter receipts; the default scale of 0.05 has 250.
        db::Statement g(*conn, QStringLiteral("SELECT id FROM spxxb ORDER BY random() LIMIT 50"));
        while (g.step())
            goods.push_back(g.column(0).toLongLong());
    }
    posting::Draft d;
    d.ywrq = login.BusinessDate;
    d.dwid = supplier;
    d.ckid = warehouse;
    d.jbrid = employee;
    d.yhzhid = account;
    d.zdr = QStringLiteral("bench");
    // Each line is 12 at 35.5, or 426, so 50 lines bring yhhje to 21300.
    for (qint64 g : goods) {
        d.lines.push_back({g, 12, 35.5, {}});
        d.yhhje += 12 * 35.5;
    }
    d.sfje = 1000;
    d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -20}};
    // Shared by both posting runs and never reset, so the numbers don't repeat: BENCH-1 to
    // BENCH-60, then BENCH20-61 to BENCH20-120. Both forms match the LIKE 'BENCH%' used to remove
    // them.
    int n = 0;
    const double postMs = medianMs(60, [&] {
        d.djh = QStringLiteral("BENCH-%1").arg(++n);
        const posting::Result r = posting::save(*conn, posting::kind(posting::KindId::PurchaseReceipt), d, 0, session);
        if (!r.ok())
            std::fprintf(stderr, "save refused: %s\n", qPrintable(r.message));
    });
    // A document of the usual size: its median is the one with a target.
    posting::Draft twenty = d;
    // The copy keeps the header, sfje and fees of the 50-line draft. Its total has to be worked
    // out again for the lines that remain: 20 lines make 8520.
    twenty.lines.resize(std::min<size_t>(20, twenty.lines.size()));
    twenty.yhhje = 12 * 35.5 * double(twenty.lines.size());
    const double post20Ms = medianMs(60, [&] {
        twenty.djh = QStringLiteral("BENCH20-%1").arg(++n);
        const posting::Result r =
            posting::save(*conn, posting::kind(posting::KindId::PurchaseReceipt), twenty, 0, session);
        if (!r.ok())
            std::fprintf(stderr, "save refused: %s\n", qPrintable(r.message));
    });
    // The same writes as bare prepared statements.
    sqlite3_stmt *hdr, *line, *rd, *wr, *stock, *jg, *partner, *acct, *vch, *vline, *fee, *feeLine;
    // The twelve statements are prepared once, outside the timed part, so the bare figure covers
    // binding, stepping and the commit. ?1 appears twice, and one bind fills both djh and autodjh.
    sqlite3_prepare_v2(bare, "INSERT INTO cgb (djh, autodjh, ywrq, sjrq, dwid, ckid, jbrid, zdr, yhzhid, hjje, yhhje, sfje, "
                             "flfk, qkje, fjfy, bz, djlx) VALUES (?1,?1,'2026-12-16','2026-12-16 10:00:00',?2,?3,?4,'b',?5,"
                             "1,1,1,0,0,20,'',0)", -1, &hdr, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO cgb_mx (cgbid, spid, sl, dj, bz) VALUES (?,?,12,35.5,'')", -1, &line, nullptr);
    sqlite3_prepare_v2(bare, "SELECT dqsl, pjjj FROM spxxb WHERE id=?", -1, &rd, nullptr);
    sqlite3_prepare_v2(bare, "UPDATE spxxb SET dqsl=?, pjjj=? WHERE id=?", -1, &wr, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,12) ON CONFLICT (ckid, spid) DO UPDATE "
                             "SET kcsl = kcsl + excluded.kcsl", -1, &stock, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO spxxb_jg (spid, zjjj) VALUES (?,35.5) ON CONFLICT (spid) DO UPDATE SET "
                             "zjjj = excluded.zjjj", -1, &jg, nullptr);
    sqlite3_prepare_v2(bare, "UPDATE wldwb SET qkje = qkje + 1, flje = flje - 0 WHERE id=?", -1, &partner, nullptr);
    sqlite3_prepare_v2(bare, "UPDATE yhzhb SET yhye = yhye - 1 WHERE id=?", -1, &acct, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO fkb (djh, autodjh, dwid, yhzhid, jbrid, fkje, sys) VALUES (?1,?1,?2,?3,?4,1,1)", -1,
                       &vch, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO fkb_mx (fkbid, cgbid, hxje, wfje) VALUES (?,?,1,1)", -1, &vline, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO qtszb (djh, autodjh, dyautodjh, hjje, yhzhid, sys) VALUES (?1,?1,?2,-20,1,1)", -1,
                       &fee, nullptr);
    sqlite3_prepare_v2(bare, "INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?,'运费','支出',-20)", -1, &feeLine,
                       nullptr);
    // Steps a statement to its end and resets it so that it can run again. A reset keeps the bound
    // values, so callers must rebind whatever changes between runs.
    const auto run = [](sqlite3_stmt *s) {
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
    };
    int m = 0;
    const double bareMs = medianMs(60, [&] {
        const QByteArray no = QStringLiteral("BARE-%1").arg(++m).toUtf8();
        // One transaction for each receipt, with the COMMIT inside the timed function, to match a
        // save that includes its commit.
        exec(bare, "BEGIN IMMEDIATE");
        sqlite3_bind_text(hdr, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(hdr, 2, supplier);
        sqlite3_bind_int64(hdr, 3, warehouse);
        sqlite3_bind_int64(hdr, 4, employee);
        sqlite3_bind_int64(hdr, 5, account);
        run(hdr);
        // Read straight after the header insert, because the inserts that follow replace the
        // connection's last rowid. The lines and the fkb_mx row both need this id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(bare);
        for (qint64 g : goods) {
            sqlite3_bind_int64(line, 1, id);
            sqlite3_bind_int64(line, 2, g);
            run(line);
            sqlite3_bind_int64(rd, 1, g);
            sqlite3_step(rd);
            // The two values are copied out before the reset, after which the row can no longer be
            // read.
            const double q = sqlite3_column_double(rd, 0), p = sqlite3_column_double(rd, 1);
            sqlite3_reset(rd);
            sqlite3_bind_double(wr, 1, q + 12);
            // The new pjjj is the average weighted by quantity. With 8 in stock at 30, adding 12
            // at 35.5 gives (240 + 426) / 20 = 33.3.
            sqlite3_bind_double(wr, 2, (p * q + 12 * 35.5) / (q + 12));
            sqlite3_bind_int64(wr, 3, g);
            run(wr);
            sqlite3_bind_int64(stock, 1, warehouse);
            sqlite3_bind_int64(stock, 2, g);
            run(stock);
            sqlite3_bind_int64(jg, 1, g);
            run(jg);
        }
        sqlite3_bind_int64(partner, 1, supplier);
        run(partner);
        sqlite3_bind_int64(acct, 1, account);
        run(acct);
        // The joined string is a temporary that dies at the end of this line, so SQLITE_TRANSIENT
        // is needed to make SQLite take its own copy.
        sqlite3_bind_text(vch, 1, ("V" + no).constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(vch, 2, supplier);
        sqlite3_bind_int64(vch, 3, account);
        sqlite3_bind_int64(vch, 4, employee);
        run(vch);
        sqlite3_bind_int64(vline, 1, sqlite3_last_insert_rowid(bare));
        sqlite3_bind_int64(vline, 2, id);
        run(vline);
        sqlite3_bind_text(fee, 1, ("F" + no).constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(fee, 2, no.constData(), -1, SQLITE_TRANSIENT);
        run(fee);
        sqlite3_bind_int64(feeLine, 1, sqlite3_last_insert_rowid(bare));
        run(feeLine);
        exec(bare, "COMMIT");
    });
    for (sqlite3_stmt *s : {hdr, line, rd, wr, stock, jg, partner, acct, vch, vline, fee, feeLine})
        sqlite3_finalize(s);
    // Leave the folder as generated.
    exec(bare, "BEGIN IMMEDIATE");
    {
        db::Statement ids(*conn, QStringLiteral("SELECT id FROM cgb WHERE djh LIKE 'BENCH%'"));
        // The ids are gathered before anything is removed, so the SELECT isn't walking cgb while
        // its rows are being deleted. The surrounding transaction turns all the removals into one
        // commit.
        std::vector<qint64> all;
        while (ids.step())
            all.push_back(ids.column(0).toLongLong());
        for (qint64 id : all)
            posting::remove(*conn, posting::kind(posting::KindId::PurchaseReceipt), id, session);
    }
    exec(bare, "COMMIT");
    std::printf("posting a 50-line receipt, median of 60\n");
    ratio("  save incl. commit", postMs, bareMs, 99);
    constexpr double kPostTargetMs = 5;
    // A median of exactly 5 ms passes. Written as a negated comparison, the test would also count
    // a value that is not a number as missed.
    const bool postMissed = !(post20Ms <= kPostTargetMs);
    std::printf("posting a %d-line receipt, median of 60: %.3f ms (target at most %.0f ms)%s\n",
                int(twenty.lines.size()), post20Ms, kPostTargetMs, postMissed ? "  MISSED" : "");

    // ---- the receipt list: one month and "全部"
    const QString list = QStringLiteral(
        "SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM cgb "
        "INNER JOIN wldwb ON cgb.dwid = wldwb.id INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id "
        "INNER JOIN ckglb ON cgb.ckid = ckglb.id INNER JOIN yhzhb ON cgb.yhzhid = yhzhb.id WHERE cgb.djlx = 0");
    const QString order = QStringLiteral(" ORDER BY cgb.ywrq DESC, cgb.autodjh DESC");
    // The range includes its first day and excludes its last: 2026-11-30 is in and 2026-12-01 is
    // out. The filter has to go before the ORDER BY, which is why order is kept as a separate
    // string.
    const QString month = list + QStringLiteral(" AND cgb.ywrq >= ? AND cgb.ywrq < ?") + order;
    const QVariantList monthParams{QStringLiteral("2026-11-01"), QStringLiteral("2026-12-01")};
    int rowsMonth = 0, rowsAll = 0;
    // Ours: the snapshot recordset the list fills from, on an open
    // connection; the runner (glmk::ExecSql) adds opening a connection per
    // call, shown apart.
    const double oursMonth = medianMs(30, [&] { rowsMonth = conn->query(month, monthParams).recordCount(); });
    const double bareMonth = medianMs(30, [&] { bareRows(bare, month, monthParams); });
    const double runnerMonth = medianMs(30, [&] { glmk::ExecSql(month, monthParams); });
    const double oursAll = medianMs(10, [&] { rowsAll = conn->query(list + order).recordCount(); });
    const double bareAll = medianMs(10, [&] { bareRows(bare, list + order, {}); });
    const double runnerAll = medianMs(10, [&] { glmk::ExecSql(list + order); });
    std::printf("receipt list (%d rows for one month, %d for 全部)\n", rowsMonth, rowsAll);
    ratio("  one month", oursMonth, bareMonth, 1.3);
    std::printf("    through the runner with its own connection: %.3f ms\n", runnerMonth);
    ratio("  全部", oursAll, bareAll, 1.3);
    std::printf("    through the runner with its own connection: %.3f ms\n", runnerAll);

    // ---- type-ahead at every keystroke: the statements of 采购入库单's
    // supplier and goods boxes read as the boxes read them (the key until
    // the list is painted is bench_typeahead's).
    const auto typeAhead = [&](const char *what, const QString &select, const QStringList &typed) {
        // ours and plain add up one median per typed prefix and are divided by the number of
        // prefixes at the end, giving an average per keystroke. worst keeps the largest median
        // through the runner instead.
        double ours = 0, plain = 0, worst = 0;
        for (const QString &t : typed) {
            // The typed text is escaped first and wrapped afterwards, so the outer % signs stay
            // wildcards while a % typed by the user matches itself. QD becomes %QD%, and the one
            // parameter serves all three LIKE tests as ?1.
            const QVariantList p{QLatin1Char('%') + db::escapeLike(t) + QLatin1Char('%')};
            ours += medianMs(15, [&] { db::TextRows::read(*conn, select, p); });
            worst = std::max(worst, medianMs(15, [&] { glmk::QueryTexts(select, p); }));
            plain += medianMs(15, [&] { bareRows(bare, select, p); });
        }
        std::printf("%s type-ahead over %d keystrokes (slowest through the runner %.3f ms, target under 30 ms)\n",
                    what, int(typed.size()), worst);
        ratio("  per keystroke", ours / typed.size(), plain / typed.size(), 1.3);
    };
    // Returns the growing prefixes of a word: QDJY1 gives Q, QD, QDJ, QDJY and QDJY1. The partner
    // run has 5 + 4 = 9 prefixes and the goods run 7 + 5 = 12. An empty word gives none, and
    // typeAhead needs at least one to divide by.
    const auto keystrokes = [](const QString &word) {
        QStringList out;
        for (int i = 1; i <= word.size(); ++i)
            out << word.left(i);
        return out;
    };
    typeAhead("partner", QStringLiteral("SELECT id, pysz, dwbh, dwmc FROM wldwb WHERE dwlx=1 AND tybz=0 AND "
                                        "(dwmc LIKE ?1 ESCAPE '\\' OR dwbh LIKE ?1 ESCAPE '\\' OR pysz LIKE ?1 ESCAPE '\\')"),
              keystrokes(QStringLiteral("QDJY1")) + keystrokes(QStringLiteral("青岛酒业")));
    typeAhead("goods", QStringLiteral("SELECT id, pysz, spbh, spmc FROM spxxb WHERE "
                                      "(spmc LIKE ?1 ESCAPE '\\' OR spbh LIKE ?1 ESCAPE '\\' OR pysz LIKE ?1 ESCAPE '\\')"),
              keystrokes(QStringLiteral("SP00012")) + keystrokes(QStringLiteral("青岛啤酒1")));
    return postMissed ? 1 : 0;
}
