#pragma once
// A window benchmark's clicks beside their bare side (Figures.h, Painted.h).
#include "BareRead.h"
#include "Figures.h"
#include "Painted.h"
#include "platform/grid/FlexGrid.h"
#include "shared/LoginState.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

// The arguments every window benchmark takes: --data DIR, --runs N,
// --processes P, and --child and --cold-bare, which the first process
// gives its children (Figures.h); `args` is them all as given (for the
// children), `rest` the others.
struct WindowBenchArgs {
    QString data;
    int runs = 1 + figures::kRepeats;
    int processes = 20;
    bool forParent = false;
    bool coldBare = false;
    QStringList args, rest;
};

inline WindowBenchArgs windowBenchArgs(int argc, char **argv, int processes)
{
    WindowBenchArgs a;
    a.processes = processes;
    for (int i = 1; i < argc; ++i) {
        a.args << QString::fromLocal8Bit(argv[i]);
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            a.data = a.args.emplaceBack(QString::fromLocal8Bit(argv[++i]));
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            a.runs = std::max(1 + figures::kRepeats, a.args.emplaceBack(QString::fromLatin1(argv[++i])).toInt());
        else if (std::strcmp(argv[i], "--processes") == 0 && i + 1 < argc)
            a.processes = std::max(1, a.args.emplaceBack(QString::fromLatin1(argv[++i])).toInt());
        else if (std::strcmp(argv[i], "--child") == 0)
            a.forParent = true;
        else if (std::strcmp(argv[i], "--cold-bare") == 0)
            a.coldBare = true;
        else
            a.rest << a.args.back();
    }
    return a;
}

// logInForBench (BareRead.h), live, at the folder's own business date (the
// day of its last sale). False, said on stderr, when it has none.
inline bool logInAtBusinessDate(const QString &data)
{
    if (!logInForBench(data))
        return false;
    LoginState &s = loginState();
    s.GoLiveFlag = 1;
    s.BusinessDate = businessDateOf(*openBare(installation::dataFile(s.PeriodDbFile)));
    if (!s.BusinessDate.isValid()) {
        std::fprintf(stderr, "%s: no sales, no business date\n", qPrintable(data));
        return false;
    }
    s.SessionYear = s.BusinessDate.year();
    return true;
}

inline double timedMs(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// `click` and `bare` alternate `runs` times, each click after an untimed
// `before`; the first pair is the cold one. After each click, untimed, the
// screen it filled is painted bare (`grid` the grid shown), after the first
// with its texts laid out anew. Where the bare side is known before the
// click (`bareKnown`: a list's statement for the period it chooses), a
// cold-bare child runs it first, cold, as the click runs it cold in the
// others; the statements an opening ran are known only after it, so there
// the bare side follows the click and only the first bare paint is cold.
inline WindowFigures measureClicks(int runs, bool coldBare, const std::function<void()> &click,
                                   const std::function<size_t()> &bare,
                                   const std::function<ui::FlexGrid *()> &grid,
                                   const std::function<void()> &before = {}, bool bareKnown = false)
{
    WindowFigures f;
    // The rows the grid shows under its header row.
    const auto shown = [&] { return (long long)(grid()->rows() - 1); };
    std::vector<double> clicks, bares, screens;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        if (i == 0 && coldBare) { // the bare side's first figures, cold (Figures.h)
            size_t rows = 0;
            if (bareKnown)
                f.bare0 = timedMs([&] { rows = bare(); });
            {
                GridPaintEater cellsLeft;
                click();
            }
            f.screen0 = screenPaintMs(grid(), true);
            if (!bareKnown)
                f.bare0 = timedMs([&] { rows = bare(); });
            f.rows = rows;
            f.shown = shown();
            f.click0 = -1;
            continue;
        }
        const double c = timedMs(click);
        if (i == 0)
            f.screen0 = screenPaintMs(grid(), true);
        else
            screens.push_back(screenPaintMs(grid()));
        size_t rows = 0;
        const double b = timedMs([&] { rows = bare(); });
        f.rows = rows;
        f.shown = shown();
        if (i == 0) {
            f.click0 = c;
            f.bare0 = b;
        } else {
            clicks.push_back(c);
            bares.push_back(b);
        }
    }
    f.click = figures::median(clicks);
    f.bare = figures::median(bares);
    f.screen = figures::median(screens);
    return f;
}

