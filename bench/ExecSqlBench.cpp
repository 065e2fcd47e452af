// The same 100,000-row SELECT through glmk::ExecSql (into a filled snapshot
// recordset) and through a bare prepared sqlite3 statement.
#include "BareRead.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

// Both benchmarks run this one text, so a change to it changes both sides alike.
static const char *kQuery = "SELECT id, spbh, spmc, pysz, ggxh, spdw, dqsl, pjjj FROM spxxb";

// One transaction holds all 100,000 inserts, and one prepared statement is bound anew for each
// row.
static void fill()
{
    auto conn = glmk::OpenData();
    db::Transaction tx(*conn);
    db::Statement st(*conn, QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw, dqsl, pjjj) "
                                           "VALUES (?,?,?,?,?,?,?)"));
    for (int i = 0; i < 100000; ++i) {
        st.reset();
        // For i = 123 the code is SP000123, and the last two values are 123 % 97 = 26 and 12.5 + 3
        // = 15.5.
        st.bindAll({QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("青岛啤酒%1").arg(i),
                    QStringLiteral("QDPJ"), QStringLiteral("500ml*12"), QStringLiteral("箱"), double(i % 97),
                    12.5 + i % 10});
        st.step();
    }
    // The bare side reads through a connection of its own, which sees these rows only once they
    // are committed.
    tx.commit();
}

static void BM_ExecSql(benchmark::State &state)
{
    for (auto _ : state) {
        auto r = glmk::ExecSql(QString::fromLatin1(kQuery));
        benchmark::DoNotOptimize(r->recordCount());
    }
}

static void BM_BareSqlite(benchmark::State &state)
{
    // Opened outside the timed loop, so no run pays for it; `kept` owns the handle and must
    // outlive `db`.
    const auto kept = openBare(glmk::DataConnString());
    sqlite3 *db = kept->handle();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        // Prepared in every iteration, so the bare time includes compiling the statement.
        sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
        size_t bytes = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                    sqlite3_column_text(st, c);
                    bytes += size_t(sqlite3_column_bytes(st, c));
                } else {
                    // Whatever is not text is read as a double, the whole-number id too; a NULL
                    // adds 0.
                    bytes += size_t(sqlite3_column_double(st, c));
                }
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(rows);
    }
}

// Both sides keep the same time unit, as the reporter divides their times as they come.
BENCHMARK(BM_ExecSql)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints the ratio of the two mean times after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A run whose name lacks "ExecSql" counts as the bare side, and a later run of the same side
    // replaces the earlier figure.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const double t = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("ExecSql") != std::string::npos)
                execSql = t;
            else
                bare = t;
        }
    }
    // 0 means not run: when a filter leaves out the bare benchmark, main prints no ratio.
    double execSql = 0, bare = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    installation::setProgramFolder(dir.path());
    dbsetup::ensureDatabases();
    loginState().PeriodDbFile = QStringLiteral("zv_main.mdb");
    loginState().PeriodWritable = 1;
    fill();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.bare > 0)
        std::printf("ExecSql / bare sqlite3 = %.2f (target at most 1.30)\n", reporter.execSql / reporter.bare);
    // The target is only printed; the exit code is 0 at any ratio.
    return 0;
}
