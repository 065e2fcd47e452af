// The heaviest report of each family over three years of trading, through
// the report engine (statement, formatting, totals) and as the bare SQLite
// statement stepping the same rows on a kept connection opened as the
// program opens its own, runs interleaved. Prints the ratios of the first
// and the median repeated times; exits non-zero when a repeated ratio is
// above its target of 1.30.
#include "BareReport.h"
#include "platform/core/Memory.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace
{

// 3 years, 40 purchase and 120 sales documents a day of 3 lines, vouchers
// for most of them, 1,000 goods, 60 suppliers, 400 customers, 8 employees.
void fill()
{
    // The inserts below give no ids and count on the rows of an empty database being numbered from
    // 1 in the order inserted. The draws further down (goods 1 to 1000, partners 1 to 460,
    // employees 1 to 8, warehouses 1 and 2) refer to those numbers, so changing a row count here
    // means changing the matching draw too.
    auto conn = glmk::OpenData();
    // One transaction spans the whole fill. Without it SQLite would commit after each insert,
    // which for hundreds of thousands of rows takes far longer than the inserts themselves.
    db::Transaction tx(*conn);
    // The fixed seed makes each run fill the same figures, so timings from two runs compare like
    // with like. An added, removed or reordered draw shifts all the values drawn after it.
    QRandomGenerator rnd(7);
    conn->exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', '饮料')"));
    for (int i = 1; i <= 1000; ++i)
        conn->exec(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc, spdw, dqsl, pjjj, sxbj, xxbj) "
                                  "VALUES ('key0001', ?, ?, '箱', ?, ?, 500, 20)"),
                   {QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i),
                    double(rnd.bounded(1000)), 10 + rnd.bounded(100) / 10.0});
    // Ids 1 to 60 get dwlx 1 and ids 61 to 460 get dwlx 2. The document loop relies on this split
    // when it draws a partner for a purchase or a sale.
    for (int i = 1; i <= 460; ++i)
        conn->exec(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, qkje) VALUES (?, ?, ?, ?)"),
                   {i <= 60 ? 1 : 2, QStringLiteral("DW%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("单位%1").arg(i),
                    double(rnd.bounded(10000))});
    for (int i = 1; i <= 8; ++i)
        conn->exec(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?, ?)"),
                   {QStringLiteral("YG%1").arg(i), QStringLiteral("员工%1").arg(i)});
    conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK01', '主仓库'), ('CK02', '分仓库')"));
    // Twelve columns but eleven marks, because yhzhid is the constant 1. This statement and the
    // one for xsb keep the same order of marks, so a single bindAll() in the loop serves both.
    db::Statement head(*conn, QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, hjje, yhhje, sfje, qkje, djlx) "
                                             "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)").arg(QStringLiteral("cgb")));
    db::Statement shead(*conn, QStringLiteral("INSERT INTO xsb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, hjje, yhhje, sfje, qkje, djlx) "
                                              "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"));
    db::Statement pl(*conn, QStringLiteral("INSERT INTO cgb_mx (cgbid, spid, sl, dj) VALUES (?, ?, ?, ?)"));
    db::Statement sl(*conn, QStringLiteral("INSERT INTO xsb_mx (xsbid, spid, sl, dj) VALUES (?, ?, ?, ?)"));
    db::Statement fv(*conn, QStringLiteral("INSERT INTO fkb (djh, autodjh, ywrq, dwid, yhzhid, jbrid, fkje, sys) VALUES (?, ?, ?, ?, 1, 1, ?, 1)"));
    db::Statement fl(*conn, QStringLiteral("INSERT INTO fkb_mx (fkbid, cgbid, hxje) VALUES (?, ?, ?)"));
    db::Statement sv(*conn, QStringLiteral("INSERT INTO skb (djh, autodjh, ywrq, dwid, yhzhid, jbrid, fkje, sys) VALUES (?, ?, ?, ?, 1, 1, ?, 1)"));
    db::Statement svl(*conn, QStringLiteral("INSERT INTO skb_mx (skbid, xsbid, hxje) VALUES (?, ?, ?)"));
    const QDate start(2007, 1, 1);
    int n = 0;
    // The end date is exclusive: the days run from 2007-01-01 to 2009-12-31, 1,096 with the leap
    // day of 2008. At 160 documents a day that makes 175,360 documents and 526,080 lines.
    for (QDate d = start; d < start.addYears(3); d = d.addDays(1)) {
        const QString day = d.toString(Qt::ISODate);
        for (int k = 0; k < 160; ++k) {
            const bool purchase = k < 40;
            // About one document in twenty gets djlx 1. Its head and lines keep positive amounts;
            // only the voucher amounts change sign further down.
            const int kind = rnd.bounded(20) == 0 ? 1 : 0;
            // The counter runs on through purchases and sales alike, so no two documents share a
            // number: D00000001, D00000002 and so on. A voucher carries the number of the document
            // it settles.
            const QString no = QStringLiteral("D%1").arg(++n, 8, 10, QLatin1Char('0'));
            double total = 0;
            double lines[3][3];
            // Each line is goods id, quantity (1 to 50) and price (5.0 to 54.9). A quantity of 10
            // at 5.5 adds 55 to the total. Quantity and price are never zero, so the total is
            // always positive.
            for (auto &l : lines) {
                l[0] = 1 + rnd.bounded(1000);
                l[1] = 1 + rnd.bounded(50);
                l[2] = 5 + rnd.bounded(500) / 10.0;
                total += l[1] * l[2];
            }
            // A document is either paid in full or, about one time in three, not at all. With a
            // total of 55 the head gets 55 paid and 0 owing, or 0 paid and 55 owing.
            const double paid = rnd.bounded(3) == 0 ? 0 : total;
            db::Statement &h = purchase ? head : shead;
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // each reuse of a prepared statement goes reset, bind, step.
            h.reset();
            h.bindAll({no, no, day, purchase ? 1 + rnd.bounded(60) : 61 + rnd.bounded(400), 1 + rnd.bounded(2),
                       1 + rnd.bounded(8), total, total, paid, total - paid, kind});
            h.step();
            // Read before the lines are inserted, because each insert on this connection replaces
            // the last id. The lines and the voucher line both need the id of the head.
            const qint64 id = conn->lastInsertId();
            db::Statement &l = purchase ? pl : sl;
            for (auto &x : lines) {
                l.reset();
                l.bindAll({id, x[0], x[1], x[2]});
                l.step();
            }
            // True just for the documents paid in full, since the total is above zero. An unpaid
            // document gets no voucher.
            if (paid > 0) {
                db::Statement &v = purchase ? fv : sv;
                db::Statement &vl = purchase ? fl : svl;
                v.reset();
                v.bindAll({no, no, day, 1, kind ? -paid : paid});
                v.step();
                const qint64 vid = conn->lastInsertId();
                vl.reset();
                // The voucher line has the same amount as its voucher, so one voucher settles
                // exactly one document.
                vl.bindAll({vid, id, kind ? -paid : paid});
                vl.step();
            }
        }
    }
    // Nothing inserted above is kept until this commit.
    tx.commit();
}

// The documents that move articles and goods without money, for the same
// three years: 20 recycling documents a day, 3 rebates, 2 losses or
// surpluses, 4 borrowings, 4 transfers and 2 assemblies, 2 lines each.
void fillMovements()
{
    // Runs after fill(), as the goods, partner, employee and warehouse ids drawn here refer to the
    // rows it inserted.
    auto conn = glmk::OpenData();
    db::Transaction tx(*conn);
    QRandomGenerator rnd(11);
    for (int i = 1; i <= 20; ++i)
        conn->exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc) VALUES (?, ?)"),
                   {QStringLiteral("WP%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("物品%1").arg(i)});
    // Describes one family of documents as data, so that a single loop can insert them all. The
    // head insert has six marks, three of them for number and date, so cols must name exactly
    // three columns and values() return three values. line() returns the values for all line
    // columns but the first, which is the document id.
    struct Kind {
        const char *head, *cols, *lines, *moreLines; // moreLines: a second line table or ""
        int perDay;
        std::function<QVariantList()> values;
        std::function<QVariantList()> line;
    };
    auto partner = [&] { return 1 + rnd.bounded(460); };
    auto goods = [&] { return 1 + rnd.bounded(1000); };
    // The functions hold references to rnd, partner and goods, so the table must not outlive them.
    // For ckdbb, 3 - a gives the other warehouse: 1 goes with 2, and 2 with 1.
    const Kind kinds[] = {
        {"hsb", "dwid, jbrid, djlx", "hsb_mx (hsbid, wpid, sl, dj)", "", 20,
         [&] { return QVariantList{partner(), 1 + rnd.bounded(8), rnd.bounded(2)}; },
         [&] { return QVariantList{1 + rnd.bounded(20), 1 + rnd.bounded(50), 0.5 + rnd.bounded(10) / 10.0}; }},
        {"flb", "dwid, jbrid, djlx", "flb_mx (flbid, spid, flsl, fldj)", "", 3,
         [&] { return QVariantList{partner(), 1 + rnd.bounded(8), rnd.bounded(2)}; },
         [&] { return QVariantList{goods(), 1 + rnd.bounded(50), rnd.bounded(30) / 10.0}; }},
        {"bsbyb", "ckid, jbrid, djlx", "bsbyb_mx (bsbybid, spid, sl)", "", 2,
         [&] { return QVariantList{1 + rnd.bounded(2), 1, rnd.bounded(2)}; },
         [&] { return QVariantList{goods(), 1 + rnd.bounded(10)}; }},
        {"jrjcb", "dwid, ckid, djlx", "jrjcb_mx (jrjcbid, spid, sl, dj)", "", 4,
         [&] { return QVariantList{partner(), 1 + rnd.bounded(2), 1 + rnd.bounded(4)}; },
         [&] { return QVariantList{goods(), 1 + rnd.bounded(20), 5 + rnd.bounded(50)}; }},
        {"ckdbb", "fhckid, shckid, jbrid", "ckdbb_mx (ckdbbid, spid, sl)", "", 4,
         [&] { const int a = 1 + rnd.bounded(2); return QVariantList{a, 3 - a, 1}; },
         [&] { return QVariantList{goods(), 1 + rnd.bounded(20)}; }},
        {"czb", "ckid, jbrid, fjfy", "czqb_mx (czbid, spid, sl, dj)", "czhb_mx (czbid, spid, sl, dj)", 2,
         [&] { return QVariantList{1 + rnd.bounded(2), 1, 0}; },
         [&] { return QVariantList{goods(), 1 + rnd.bounded(20), 5 + rnd.bounded(50)}; }},
    };
    const QDate start(2007, 1, 1);
    int n = 0;
    for (const Kind &k : kinds) {
        db::Statement head(*conn, QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, %2) VALUES (?, ?, ?, ?, ?, ?)")
                                      .arg(QString::fromLatin1(k.head), QString::fromLatin1(k.cols)));
        auto lineStatement = [&](const char *table) {
            const QString t = QString::fromLatin1(table);
            // The column list in the table string decides the number of marks: "hsb_mx (hsbid,
            // wpid, sl, dj)" has three commas and so gets four marks.
            const int cols = int(t.count(QLatin1Char(','))) + 1;
            QStringList marks;
            for (int i = 0; i < cols; ++i)
                marks << QStringLiteral("?");
            return QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t, marks.join(QLatin1Char(',')));
        };
        db::Statement line(*conn, lineStatement(k.lines));
        std::unique_ptr<db::Statement> second;
        // An empty moreLines leaves second null, and the insert loop passes over it. Only czb has
        // a second table.
        if (*k.moreLines)
            second = std::make_unique<db::Statement>(*conn, lineStatement(k.moreLines));
        for (QDate d = start; d < start.addYears(3); d = d.addDays(1)) {
            for (int i = 0; i < k.perDay; ++i) {
                const QString no = QStringLiteral("M%1").arg(++n, 8, 10, QLatin1Char('0'));
                head.reset();
                head.bindAll(QVariantList{no, no, d.toString(Qt::ISODate)} + k.values());
                head.step();
                const qint64 id = conn->lastInsertId();
                // Both tables take their values from the same line(), so their columns must agree
                // in number and order. A czb document gets two lines in each table, four in all.
                for (db::Statement *st : {&line, second.get()}) {
                    if (!st)
                        continue;
                    for (int j = 0; j < 2; ++j) {
                        st->reset();
                        st->bindAll(QVariantList{id} + k.line());
                        st->step();
                    }
                }
            }
        }
    }
    tx.commit();
}

} // namespace

// The folder and the session values are set first, then the data is filled or its dates are read,
// and only then are the reports timed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    jxc::memory::keepFreedMemory(); // as the program does
    // bench_reports [--data DIR] [report...]: DIR is a program folder (as
    // jxc-gen makes), read as it is; without it the run fills its own.
    QString data;
    std::vector<QByteArray> chosen; // reports named on the command line run alone
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = QString::fromLocal8Bit(argv[++i]);
        else
            chosen.emplace_back(argv[i]);
    }
    QTemporaryDir dir;
    installation::setProgramFolder(data.isEmpty() ? dir.path() : data);
    if (data.isEmpty())
        dbsetup::ensureDatabases();
    loginState().PeriodDbFile = QStringLiteral("zv_main.mdb");
    loginState().PeriodWritable = 1;
    loginState().AmountDecimals = 2;
    loginState().QuantityDecimals = 2;
    // The last day that fill() writes; with a given folder it is replaced below by that folder's
    // last sales date.
    loginState().BusinessDate = QDate(2009, 12, 31);
    reports::FilterValues all;
    all.from = QDate(2007, 1, 1);
    all.to = QDate(2009, 12, 31);
    if (data.isEmpty()) {
        std::printf("filling three years...\n");
        fill();
        fillMovements();
    } else {
        // The whole time the folder's documents span.
        auto conn = glmk::OpenData();
        // The range comes from xsb alone. The first ten characters are the date, so a stored time
        // after it is dropped before parsing.
        all.from = QDate::fromString(conn->scalar(QStringLiteral("SELECT min(ywrq) FROM xsb")).toString().left(10), Qt::ISODate);
        all.to = QDate::fromString(conn->scalar(QStringLiteral("SELECT max(ywrq) FROM xsb")).toString().left(10), Qt::ISODate);
        loginState().BusinessDate = all.to;
        std::printf("%s: %s to %s\n", qPrintable(data), qPrintable(all.from.toString(Qt::ISODate)),
                    qPrintable(all.to.toString(Qt::ISODate)));
    }

    const char *forms[] = {"frmbbcx_kcmx",          "frmbbcx_cgbb_cgmxb",   "frmbbcx_xsbb_khxshzb",
                           "frmbbcx_xsbb_khxsmxb",  "frmbbcx_xsbb_spxsph",  "frmbbcx_xsbb_ygxshzb",
                           "frmbbcx_xslrtj",        "frmbbcx_wlzmtjb",      "frmbbcx_yskbb_yskhzb",
                           "frmbbcx_yskbb_yskmxb",  "frmbbcx_yskbb_yskmxbb",
                           "frmbbcx_hswphz",        "frmbbcx_hswpmx",       "frmbbcx_hsbb_dwhshzb",
                           "frmbbcx_hsbb_yghshzb",  "frmbbcx_hsbb_yghsmxb", "frmbbcx_hsbb_dwhsmxb",
                           "frmbbcx_flhz",          "frmbbcx_flmx",         "frmbbcx_bsbybb_bsbyhzb",
                           "frmbbcx_bsbybb_bsbymxb", "frmbbcx_jrjcbb_jrjchzb", "frmbbcx_jrjcbb_jrjcmxb",
                           "frmbbcx_ckdbbb_ckdbhzb", "frmbbcx_ckdbbb_ckdbmxb", "frmbbcx_spczbb_spczhzb",
                           "frmbbcx_spczbb_spczmxb"};
    // Engine and bare runs alternate, so a load on the machine falls on
    // both alike; the first run of each is reported apart (cold), the rest
    // (five) by their median.
    const auto kept = openBare(glmk::DataConnString());
    std::printf("%-26s %9s %9s %10s %10s %6s %10s %10s %6s\n", "report", "rows", "bare rows", "engine ms", "bare ms", "ratio",
                "first eng", "first bare", "ratio");
    int missed = 0;
    for (const char *form : forms) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), QByteArray(form)) == chosen.end())
            continue;
        // The result is dereferenced in the timed runs, so each name in forms has to exist in the
        // catalog.
        const reports::ReportDef *def = reports::findReport(QString::fromLatin1(form));
        size_t rows = 0, bareRows = 0;
        double e0 = 0, b0 = 0;
        std::vector<double> engine, bare;
        // Six rounds: round 0 goes into e0 and b0, rounds 1 to 5 into the vectors. The row counts
        // are overwritten each round, so those of the last one are compared.
        for (int i = 0; i <= 5; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            rows = size_t(reports::runReport(*def, all).table.statementRows());
            const double te = msSince(t0);
            t0 = std::chrono::steady_clock::now();
            bareRows = bareReport(kept->handle(), *def, all);
            const double tb = msSince(t0);
            if (i == 0) {
                e0 = te;
                b0 = tb;
            } else {
                engine.push_back(te);
                bare.push_back(tb);
            }
        }
        std::sort(engine.begin(), engine.end());
        std::sort(bare.begin(), bare.end());
        // Index 5 / 2 = 2 is the middle of the five sorted times. For 10, 11, 12, 13 and 30 it
        // gives 12, so one slow run does not move the result.
        const double e = engine[engine.size() / 2], b = bare[bare.size() / 2];
        // When the counts differ the two sides did different work and their ratio says nothing, so
        // the report counts as missed however fast it was.
        const bool differ = rows != bareRows;
        std::printf("%-26s %9zu %9zu %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f%s%s\n", form, rows, bareRows, e, b, e / b,
                    e0, b0, e0 / b0, e / b > 1.3 ? "  missed (target 1.30)" : "",
                    differ ? "  the engine and the bare statement read different rows" : "");
        // The sum groups as (ratio too high or rows differ) ? 1 : 0, so a report adds at most one.
        // The unrounded ratio is tested: 1.304 prints as 1.30 and still misses. The first-run
        // ratio is printed but has no say here.
        missed += e / b > 1.3 || differ ? 1 : 0;
    }
    return missed > 0 ? 1 : 0;
}
