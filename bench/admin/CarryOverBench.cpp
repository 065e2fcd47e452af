// The year-end carry-over on folders of growing size, each in a process of
// its own on a fresh copy of the folder:
//   bench_carryover [--runs N] SCALE=FOLDER...
// (FOLDER made by `jxc-gen --out FOLDER --scale SCALE`). Prints per folder
// the rows and megabytes of its data file, the carry-over's time (best of
// N runs) with its steps (milliseconds over what each works on: bytes
// written, or for the clearing the stock, partner and article rows the
// openings are made from), its peak memory, and beside it the bare copy of the
// same file (VACUUM INTO, what the carry-over's copies each cost at least);
// then the growth exponent of the whole time over the rows and over the
// scale, and of each step's time over its amount (the slope of log time
// against log amount), each held to kMaxExponent (the generator's stock rows
// grow faster than its scale and its documents, so the whole is not). Each
// process then runs the carry-over again on a fresh copy and cancels it at
// 40 % of its time: the time until it has undone its work and returned is
// held to 0.5 s, printed per folder beside that target with the time the
// copies' removal went on behind it (in its own thread, awaited here). The
// exit code is 1 when a target is missed.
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

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

constexpr double kMaxExponent = 1.15;
constexpr double kMaxCancelSeconds = 0.5;

bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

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

// One carry-over on a copy of `folder`; prints "seconds bare-seconds rows
// bytes peak-kB" and the steps' "name=ms" on one line.
int child(const QString &folder)
{
    QTemporaryDir run;
    if (!run.isValid() || !copyFolder(folder, run.path()))
        return 2;
    const QString data = run.path() + QStringLiteral("/data/zv_main.mdb");
    qint64 rows = 0, rebuilt = 0;
    QDate date;
    double bare = 0;
    try {
        rows = rowsOf(data);
        auto conn = db::Connection::open(data, db::OpenMode::ReadOnly);
        rebuilt = conn->scalar(QStringLiteral("SELECT (SELECT count(*) FROM ckglb_mx) + (SELECT count(*) FROM "
                                              "wldwb WHERE qkje<>0) + (SELECT count(*) FROM hswpb)"))
                      .toLongLong();
        date = QDate::fromString(conn->scalar(QStringLiteral("SELECT max(ywrq) FROM xsb")).toString().left(10),
                                 Qt::ISODate);
        const QString copy = run.path() + QStringLiteral("/bare.mdb");
        QElapsedTimer t;
        t.start();
        conn->exec(QStringLiteral("VACUUM INTO ?"), {copy});
        bare = t.nsecsElapsed() / 1e9;
        QFile::remove(copy);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    const qint64 bytes = QFileInfo(data).size();
    installation::setProgramFolder(run.path());
    jxc::clock::setNow(QDateTime(date, QTime(18, 0)));
    if (shell::logIn(QStringLiteral("system"), QString(), date) != shell::LoginOutcome::LoggedIn)
        return 3;
    admin::WorkProgress progress(QStringLiteral("数据结转"));
    QElapsedTimer t;
    t.start();
    const admin::Outcome o = admin::carryOver(&progress);
    const double seconds = t.nsecsElapsed() / 1e9;
    if (!o.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return 4;
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%.3f %.3f %lld %lld %ld", seconds, bare, static_cast<long long>(rows),
                static_cast<long long>(bytes), ru.ru_maxrss);
    // The clearing's cost lies in the rows it writes one by one, the
    // openings built from the stock, partner and article rows; emptying a
    // table costs little per row.
    int n = 0;
    for (const auto &step : progress.stepTimes()) {
        ++n;
        std::printf(" %d=%lld/%lld", n, static_cast<long long>(step.ms),
                    static_cast<long long>(n == 3 ? rebuilt : step.done));
    }
    // 取消 at 40 % of that time, on a fresh copy: how long until the
    // carry-over has undone its work and returned.
    QTemporaryDir again;
    if (!again.isValid() || !copyFolder(folder, again.path()))
        return 2;
    installation::setProgramFolder(again.path());
    if (shell::logIn(QStringLiteral("system"), QString(), date) != shell::LoginOutcome::LoggedIn)
        return 3;
    const qint64 cancelAtNs = qint64(seconds * 0.4 * 1e9);
    QElapsedTimer c;
    double latency = -1;
    {
        admin::WorkProgress cancelled(QStringLiteral("数据结转"),
                                      {{}, [&] { return c.nsecsElapsed() < cancelAtNs; }, [&] {
                                           return c.nsecsElapsed() < cancelAtNs;
                                       }});
        c.start();
        const admin::Outcome o2 = admin::carryOver(&cancelled);
        if (o2.kind == admin::Outcome::Refused && o2.message.isEmpty())
            latency = (c.nsecsElapsed() - cancelAtNs) / 1e9;
    }
    QElapsedTimer behind;
    behind.start();
    admin::files::finishDiscards();
    std::printf(" cancel=%.3f behind=%.3f\n", latency, behind.nsecsElapsed() / 1e9);
    return 0;
}

struct Figure {
    double scale = 0, seconds = 1e300, bare = 1e300;
    qint64 rows = 0, bytes = 0;
    long peakKb = 0;
    double cancel = 0, behind = 0;
    QString steps;
};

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--child"))
        return child(args[1]);
    int runs = 1;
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
    std::printf("%6s %10s %7s %9s %9s %6s %8s %8s %6s %8s  %s\n", "scale", "rows", "MB", "seconds", "bare s",
                "ratio", "peak MB", "cancel s", "target", "behind s", "steps (ms/rows or bytes)");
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
            const QStringList w = QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
            if (w.size() < 5)
                return 2;
            const double seconds = w[0].toDouble();
            f.bare = std::min(f.bare, w[1].toDouble());
            f.rows = w[2].toLongLong();
            f.bytes = w[3].toLongLong();
            f.peakKb = std::max(f.peakKb, w[4].toLong());
            QStringList steps = w.mid(5);
            for (const QString &word : steps)
                if (word.startsWith(QLatin1String("cancel="))) {
                    const double latency = word.mid(7).toDouble();
                    f.cancel = latency < 0 || f.cancel < 0 ? -1 : std::max(f.cancel, latency);
                } else if (word.startsWith(QLatin1String("behind="))) {
                    f.behind = std::max(f.behind, word.mid(7).toDouble());
                }
            steps.removeIf([](const QString &word) {
                return word.startsWith(QLatin1String("cancel=")) || word.startsWith(QLatin1String("behind="));
            });
            if (seconds < f.seconds) {
                f.seconds = seconds;
                f.steps = steps.join(QLatin1Char(' '));
            }
        }
        const bool cancelMet = f.cancel >= 0 && f.cancel <= kMaxCancelSeconds;
        std::printf("%6.2f %10lld %7.1f %9.3f %9.3f %6.2f %8.1f %8.3f %6.1f %8.3f  %s%s\n", f.scale,
                    static_cast<long long>(f.rows), f.bytes / 1048576.0, f.seconds, f.bare, f.seconds / f.bare,
                    f.peakKb / 1024.0, f.cancel, kMaxCancelSeconds, f.behind, qPrintable(f.steps),
                    cancelMet ? "" : "  MISSED");
        std::fflush(stdout);
        figures.push_back(f);
    }
    std::vector<double> rows, scales, seconds;
    for (const Figure &f : figures) {
        rows.push_back(double(f.rows));
        scales.push_back(f.scale);
        seconds.push_back(f.seconds);
    }
    const double overRows = exponent(rows, seconds);
    const double overScale = exponent(scales, seconds);
    const double rowsOverScale = exponent(scales, rows);
    std::printf("growth of the whole time over the data file's rows: exponent %.2f; over the scale %.2f, the "
                "rows' own over the scale %.2f\n",
                overRows, overScale, rowsOverScale);
    // Each step over what it works on: the stock, partner and article rows
    // the openings are made from (the clearing and the openings), or the
    // bytes it wrote (the copies, the compaction, the replacement of the
    // live file). The whole is the sum of steps over amounts that grow at
    // different rates (the generator's stock rows faster than its
    // documents), so each step is held to linear growth.
    bool stepsLinear = true;
    const QStringList first = figures.front().steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < first.size(); ++i) {
        std::vector<double> done, ms;
        for (const Figure &f : figures) {
            const QString word = f.steps.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(i);
            const QStringList parts = word.section(QLatin1Char('='), 1).split(QLatin1Char('/'));
            ms.push_back(std::max(1.0, parts.value(0).toDouble()));
            done.push_back(std::max(1.0, parts.value(1).toDouble()));
        }
        const double e = exponent(done, ms);
        const bool met = e <= kMaxExponent;
        stepsLinear = stepsLinear && met;
        std::printf("step %lld: exponent of its time over its amount %.2f (target at most %.2f: linear)%s\n",
                    static_cast<long long>(i + 1), e, kMaxExponent, met ? "" : "  MISSED");
    }
    double slowestCancel = 0;
    for (const Figure &f : figures)
        slowestCancel = f.cancel < 0 ? 1e9 : std::max(slowestCancel, f.cancel);
    std::printf("取消 honoured within %.3f s at the slowest (target %.1f s; -1: not honoured)\n",
                slowestCancel >= 1e9 ? -1.0 : slowestCancel, kMaxCancelSeconds);
    const bool met = stepsLinear && slowestCancel <= kMaxCancelSeconds;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
