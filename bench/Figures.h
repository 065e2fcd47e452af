#pragma once
// The figures of a window benchmark, one line per window: the click, the
// bare statement and the bare paint of the screen (Painted.h), repeated
// (the median of kRepeats runs or more, each side's own) and first (cold: the first click, the first statement
// and the screen's texts laid out anew), with the ratio of the click to the
// statement and paint together held to 1.30.
//
// A first figure is one sample per process, and one sample scatters: the
// benchmark runs in several processes (--processes P, 10 by default), each
// a child of the first printing its figures as lines, and the table gives
// the median of each figure over the processes.
//
// Each side's first figures are taken cold, in processes of their own:
// every other child (--cold-bare) takes the first bare paint where nothing
// drew the rows before it (the click's own paint of the cells and row
// numbers left out, GridPaintEater), so it lays out the texts and draws the
// glyphs of those rows for the first time in the process, as the first
// click does in the others, and runs the bare statement before the click
// where the click does not choose it (a report's). A cold-bare child prints
// no first click (below 0); the others' first bare figures are not used
// while any cold-bare child ran.
//
// So a first figure's two sides come from different processes, and the
// processes must run on CPUs of one speed: on a virtual machine some CPUs
// run the same loop far slower than others while the host is busy (seen:
// 9 ms on five CPUs, 16 ms on three), and a process stays where it starts.
// Each pair of children (a window's first and the cold bare after it) runs
// on the CPUs as fast as the fastest one is just before the pair starts (a
// short loop timed on each), and the table says which: chosen for each
// child alone, one side of a first figure ran on one CPU and the other on
// two, often enough to decide a borderline ratio.
//
// A report window whose sums add the amounts as the documents stored them
// has a second bare side in the same run, the least work giving its rows
// (`plain`: a statement of its own from the plain line products,
// BareReport.h); its line gives the ratios to both, and either above the
// target misses it, as do least work rows whose values are not the window's.
//
// Both sides must read the same rows: a line gives the rows the window
// showed from its statement beside the rows of the bare statement, and a
// line where they differ counts as a missed target.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

struct WindowFigures {
    QString what;
    size_t rows = 0;      // the bare statement's rows
    long long shown = -1; // the rows the window filled from its statement (-1: not counted)
    double click = 0, bare = 0, screen = 0, click0 = 0, bare0 = 0, screen0 = 0;
    double peakMb = -1;   // the process's peak memory, when measured
    double peakLimit = 0; // held to it when above 0
    // The least work's statement, repeated and first, and its rows (below
    // 0: none, the window adds no stored amounts).
    double plain = -1, plain0 = -1;
    long long plainRows = -1;
    // Whether the least work's rows differ in a value from the window's
    // statement's (-1: not compared).
    int leastDiffers = -1;
};

namespace figures
{

constexpr double kTarget = 1.3;
// The repeated figures of a side are the median of at least this many runs.
constexpr int kRepeats = 5;
// A window that paints within one frame of its bare side is as fast as a
// user can see, whatever the ratio of a few milliseconds says.
constexpr double kFrameMs = 16;

// `what` padded to `width` columns as a terminal shows it (a Chinese
// character takes two).
inline QByteArray padded(const QString &what, int width)
{
    int used = 0;
    for (const QChar c : what)
        used += c.unicode() >= 0x1100 ? 2 : 1;
    return (what + QString(std::max(0, width - used), QLatin1Char(' '))).toUtf8();
}

inline double ratio(const WindowFigures &f)
{
    return f.click / (f.bare + f.screen);
}

inline double firstRatio(const WindowFigures &f)
{
    return f.click0 / (f.bare0 + f.screen0);
}

inline double plainRatio(const WindowFigures &f)
{
    return f.click / (f.plain + f.screen);
}

inline double firstPlainRatio(const WindowFigures &f)
{
    return f.click0 / (f.plain0 + f.screen0);
}

// `withPlain`: the columns of the least work too ("least", its ratio "l.r.").
inline void printHeader(const char *first, bool withPeak, bool withPlain = false)
{
    std::printf("%s %8s %9s %9s %9s %6s %6s", padded(QString::fromLatin1(first), 28).constData(), "rows", "bare rows",
                "click", "bare", "paint", "ratio");
    if (withPlain)
        std::printf(" %9s %6s", "least", "l.r.");
    std::printf(" %9s %9s %6s %6s", "first", "1st bare", "paint", "ratio");
    if (withPlain)
        std::printf(" %9s %6s", "1st least", "l.r.");
    std::printf(" %6s%s\n", "stmt", withPeak ? "  peak MB" : "");
    std::fflush(stdout);
}

inline bool slower(double click, double bare, double screen)
{
    return click > kTarget * (bare + screen) && click - (bare + screen) > kFrameMs;
}

// One window's line; 1 when a target is missed.
inline int printLine(const WindowFigures &f, bool withPeak, bool withPlain = false)
{
    const bool hasPlain = f.plain >= 0;
    const bool slowOwn = slower(f.click, f.bare, f.screen) || slower(f.click0, f.bare0, f.screen0);
    const bool slowPlain = hasPlain && (slower(f.click, f.plain, f.screen) || slower(f.click0, f.plain0, f.screen0));
    const bool slow = slowOwn || slowPlain;
    const bool big = f.peakLimit > 0 && f.peakMb > f.peakLimit;
    const bool differ =
        (f.shown >= 0 && size_t(f.shown) != f.rows) || (hasPlain && f.plainRows >= 0 && size_t(f.plainRows) != f.rows);
    const bool valuesDiffer = hasPlain && f.leastDiffers > 0;
    QByteArray verdict = slow ? "missed (target 1.30)" : "met (target 1.30, or within 16 ms)";
    if (hasPlain)
        verdict += slowOwn && slowPlain ? " to the statement and the least work"
                   : slowOwn            ? " to the statement (met to the least work)"
                   : slowPlain          ? " to the least work (met to the statement)"
                                        : " to the statement and the least work";
    if (big)
        verdict += QByteArray("; missed (target ") + QByteArray::number(f.peakLimit, 'f', 0) + " MB)";
    else if (f.peakLimit > 0)
        verdict += QByteArray("; met (target ") + QByteArray::number(f.peakLimit, 'f', 0) + " MB)";
    if (differ)
        verdict += "; the window and the bare statements read different rows";
    if (valuesDiffer)
        verdict += "; the least work's values are not the window's";
    const QByteArray shown = f.shown < 0 ? QByteArray("-") : QByteArray::number(f.shown);
    std::printf("%s %8s %9zu %9.1f %9.1f %6.1f %6.2f", padded(f.what, 28).constData(), shown.constData(), f.rows,
                f.click, f.bare, f.screen, ratio(f));
    if (withPlain && hasPlain)
        std::printf(" %9.1f %6.2f", f.plain, plainRatio(f));
    else if (withPlain)
        std::printf(" %9s %6s", "-", "-");
    std::printf(" %9.1f %9.1f %6.1f %6.2f", f.click0, f.bare0, f.screen0, firstRatio(f));
    if (withPlain && hasPlain)
        std::printf(" %9.1f %6.2f", f.plain0, firstPlainRatio(f));
    else if (withPlain)
        std::printf(" %9s %6s", "-", "-");
    std::printf(" %6.2f", f.click / f.bare);
    if (withPeak)
        std::printf(" %8.0f", f.peakMb);
    std::printf("  %s\n", verdict.constData());
    std::fflush(stdout);
    return slow || big || differ || valuesDiffer ? 1 : 0;
}

// A child's line for its parent.
inline void printForParent(const WindowFigures &f)
{
    std::printf("FIG\t%s\t%zu\t%lld\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%lld\t%d\n",
                f.what.toUtf8().constData(), f.rows, f.shown, f.click, f.bare, f.screen, f.click0, f.bare0, f.screen0,
                f.peakMb, f.peakLimit, f.plain, f.plain0, f.plainRows, f.leastDiffers);
    std::fflush(stdout);
}

// A window's figures under `what`: as a line for the parent in a child
// (`forParent`), else printed; 1 when a target is missed.
inline int report(const QString &what, WindowFigures f, bool forParent)
{
    f.what = what;
    if (forParent) {
        printForParent(f);
        return 0;
    }
    return printLine(f, false);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What the process holds for itself (MB, ownMb()) after its last window
// closed, beside what it held before the first opened: held to kKeptTarget
// more.
constexpr double kKeptTarget = 30;

inline int printKept(double before, double after)
{
    const bool missed = after - before > kKeptTarget;
    std::printf("memory after the last window closed: %.0f MB, %+.0f MB over the %.0f MB before the first opened; %s "
                "(target +%.0f MB)\n",
                after, after - before, before, missed ? "missed" : "met", kKeptTarget);
    std::fflush(stdout);
    return missed ? 1 : 0;
}

inline void printKeptForParent(double before, double after)
{
    std::printf("KEPT\t%.3f\t%.3f\n", before, after);
    std::fflush(stdout);
}

// The time of a loop on the calling thread (ms), about 6 ms on this
// machine's fast CPUs: a sum kept in memory, as a slow CPU is slow at
// loads and stores (a chain of multiplications in registers runs as fast
// on it).
inline double loopMs()
{
    const auto t0 = std::chrono::steady_clock::now();
    volatile unsigned long x = 0;
    for (unsigned long i = 0; i < 20000000; ++i)
        x = x + i;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Of the CPUs `allowed`, the ones whose loop takes at most 15 % longer than
// on the fastest; the calling thread is left on them (a child started from
// it inherits them). Returns them as text ("0,1,2,4").
inline QByteArray keepToFastestCpus(const cpu_set_t &allowed)
{
    std::vector<std::pair<int, double>> speed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            speed.emplace_back(cpu, (loopMs() + loopMs()) / 2);
    }
    cpu_set_t fast;
    CPU_ZERO(&fast);
    QByteArray text;
    if (speed.empty()) {
        sched_setaffinity(0, sizeof allowed, &allowed);
        return "all";
    }
    double best = 1e300;
    for (const auto &[cpu, ms] : speed)
        best = std::min(best, ms);
    for (const auto &[cpu, ms] : speed)
        if (ms <= best * 1.15) {
            CPU_SET(cpu, &fast);
            text += (text.isEmpty() ? "" : ",") + QByteArray::number(cpu);
        }
    sched_setaffinity(0, sizeof fast, &fast);
    return text;
}

// Runs this program `processes` times with `args` and "--child", and
// prints the table of the medians of their figures; the other lines the
// first child printed come first. Returns the windows that missed a
// target, or -1 when a child failed.
inline int fromChildren(int processes, const QStringList &args, const char *first, bool withPeak,
                        std::vector<WindowFigures> *medians = nullptr)
{
    std::vector<QString> order;
    std::map<QString, std::vector<WindowFigures>> seen;
    std::vector<double> keptBefore, keptAfter;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        CPU_SET(0, &allowed);
    QByteArray cpus, pairCpus;
    for (int p = 0; p < processes; ++p) {
        if (p % 2 == 0) // the cold-bare child after this one runs where it does
            pairCpus = keepToFastestCpus(allowed);
        cpus += (p == 0 ? "" : "; ") + pairCpus;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList childArgs = args + QStringList{QStringLiteral("--child")};
        if (p % 2 == 1)
            childArgs << QStringLiteral("--cold-bare");
        child.start(QStringLiteral("/proc/self/exe"), childArgs);
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() == 2) {
            std::fprintf(stderr, "process %d failed\n", p + 1);
            return -1;
        }
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> v = line.split('\t');
            if (v.size() == 3 && v[0] == "KEPT") {
                keptBefore.push_back(v[1].toDouble());
                keptAfter.push_back(v[2].toDouble());
                continue;
            }
            if (v.size() != 16 || v[0] != "FIG") {
                if (p == 0 && !line.isEmpty())
                    std::printf("%s\n", line.constData());
                continue;
            }
            WindowFigures f;
            f.what = QString::fromUtf8(v[1]);
            f.rows = v[2].toULongLong();
            f.shown = v[3].toLongLong();
            f.click = v[4].toDouble();
            f.bare = v[5].toDouble();
            f.screen = v[6].toDouble();
            f.click0 = v[7].toDouble();
            f.bare0 = v[8].toDouble();
            f.screen0 = v[9].toDouble();
            f.peakMb = v[10].toDouble();
            f.peakLimit = v[11].toDouble();
            f.plain = v[12].toDouble();
            f.plain0 = v[13].toDouble();
            f.plainRows = v[14].toLongLong();
            f.leastDiffers = v[15].toInt();
            if (!seen.count(f.what))
                order.push_back(f.what);
            seen[f.what].push_back(f);
        }
    }
    sched_setaffinity(0, sizeof allowed, &allowed);
    std::printf("CPUs of each process (the fastest as it started): %s\n", cpus.constData());
    std::printf("medians over %d processes\n", processes);
    const bool withPlain =
        std::any_of(order.begin(), order.end(), [&](const QString &what) { return seen[what].front().plain >= 0; });
    printHeader(first, withPeak, withPlain);
    int missed = 0;
    for (const QString &what : order) {
        const std::vector<WindowFigures> &all = seen[what];
        const bool anyColdBare =
            std::any_of(all.begin(), all.end(), [](const WindowFigures &f) { return f.click0 < 0; });
        const auto any = [](const WindowFigures &) { return true; };
        const auto timedClick = [](const WindowFigures &f) { return f.click0 >= 0; };
        const auto coldBare = [&](const WindowFigures &f) { return !anyColdBare || f.click0 < 0; };
        const auto of = [&](double WindowFigures::*field, const auto &from) {
            std::vector<double> v;
            for (const WindowFigures &f : all)
                if (from(f))
                    v.push_back(f.*field);
            return median(v);
        };
        WindowFigures m = all.front();
        bool differ = false;
        m.click = of(&WindowFigures::click, any);
        m.bare = of(&WindowFigures::bare, any);
        m.screen = of(&WindowFigures::screen, any);
        m.click0 = of(&WindowFigures::click0, timedClick);
        m.bare0 = of(&WindowFigures::bare0, coldBare);
        m.screen0 = of(&WindowFigures::screen0, coldBare);
        if (m.plain >= 0) {
            m.plain = of(&WindowFigures::plain, any);
            m.plain0 = of(&WindowFigures::plain0, coldBare);
        }
        for (const WindowFigures &f : all) {
            // Rows that differ in any process show.
            if (f.rows != m.rows || f.shown != m.shown || f.plainRows != m.plainRows)
                differ = true;
            m.rows = std::max(m.rows, f.rows);
            m.shown = std::max(m.shown, f.shown);
            m.peakMb = std::max(m.peakMb, f.peakMb);
            m.leastDiffers = std::max(m.leastDiffers, f.leastDiffers);
        }
        if (differ) {
            std::printf("%s: the processes read different rows\n", what.toUtf8().constData());
            ++missed;
        }
        missed += printLine(m, withPeak, withPlain);
        if (medians)
            medians->push_back(m);
    }
    if (!keptBefore.empty()) {
        std::vector<double> added;
        for (size_t i = 0; i < keptBefore.size(); ++i)
            added.push_back(keptAfter[i] - keptBefore[i]);
        std::printf("(of each process: the median; the most it kept %+.0f MB)\n",
                    *std::max_element(added.begin(), added.end()));
        missed += printKept(median(keptBefore), median(keptBefore) + median(added));
    }
    return missed;
}

} // namespace figures
