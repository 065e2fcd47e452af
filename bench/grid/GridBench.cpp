// Filling and sorting 50,000 rows of a list grid; each should take well
// under a second.
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QLocale>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kRows = 50000;
// The position in this list is the column number, and the keys are what fill and the benchmarks
// look columns up by. "hh" has to stay first, because fill writes the row number to column 0
// directly.
const char *const kKeys[] = {"hh", "djh", "ywrq", "dwmc", "spbh", "spmc", "sl", "dj", "je", "bz"};
constexpr int kCols = int(sizeof kKeys / sizeof *kKeys);

void fill(ui::FlexGrid &g, bool redrawOff = true)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // With redrawOff the grid is silent until the last line of the function; without it every
    // setTextMatrix below runs with redraw on, which is the case BM_FillShown50000 measures.
    g.setRedraw(!redrawOff);
    // Row 0 is the heading. Going down to it first drops the rows of the pass before, so each
    // timed pass builds all 50,000 again.
    g.setRows(1);
    g.setRows(kRows + 1);
    const int djh = g.colIndex(QStringLiteral("djh")), ywrq = g.colIndex(QStringLiteral("ywrq")),
              dwmc = g.colIndex(QStringLiteral("dwmc")), spbh = g.colIndex(QStringLiteral("spbh")),
              spmc = g.colIndex(QStringLiteral("spmc")), sl = g.colIndex(QStringLiteral("sl")),
              dj = g.colIndex(QStringLiteral("dj")), je = g.colIndex(QStringLiteral("je")),
              bz = g.colIndex(QStringLiteral("bz"));
    for (int r = 1; r <= kRows; ++r) {
        // 7919 shares no factor with 50,000, so k takes each value from 0 to 49,999 once, in
        // scattered order: row 1 gives 7919, row 7 gives 55,433 - 50,000 = 5433. The columns are
        // therefore unsorted, yet the same on every run.
        const int k = (r * 7919) % kRows;
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, djh, QStringLiteral("XSCK-2009-0305-%1").arg(k, 5, 10, QLatin1Char('0')));
        g.setTextMatrix(r, ywrq, QStringLiteral("2009-03-%1").arg(1 + k % 28, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(r, dwmc, QStringLiteral("客户%1").arg(k % 500));
        g.setTextMatrix(r, spbh, QStringLiteral("SP%1").arg(k % 3000, 6, 10, QLatin1Char('0')));
        g.setTextMatrix(r, spmc, QStringLiteral("青岛啤酒%1").arg(k % 3000));
        g.setTextMatrix(r, sl, QString::number(k % 97));
        g.setTextMatrix(r, dj, QStringLiteral("%1.50").arg(k % 300));
        g.setTextMatrix(r, je, english.toString(k * 13.25, 'f', 2)); // "1,234.50"
        g.setTextMatrix(r, bz, QString());
    }
    g.setRedraw(true);
}

// The grid has no parent, so the caller deletes it. It is shown because the paint benchmarks need
// a visible viewport.
ui::FlexGrid *makeGrid()
{
    auto *g = new ui::FlexGrid;
    g->setCols(kCols);
    for (int c = 0; c < kCols; ++c)
        g->setColKey(c, QString::fromLatin1(kKeys[c]));
    g->resize(1000, 600);
    g->show();
    return g;
}

void BM_Fill50000(benchmark::State &state)
{
    ui::FlexGrid *g = makeGrid();
    for (auto _ : state)
        fill(*g);
    // Events still queued by the fills are handled outside the timed loop, before the grid is
    // deleted.
    QCoreApplication::processEvents();
    delete g;
}
BENCHMARK(BM_Fill50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A window that fills without switching redraw off.
void BM_FillShown50000(benchmark::State &state)
{
    ui::FlexGrid *g = makeGrid();
    for (auto _ : state)
        fill(*g, false);
    QCoreApplication::processEvents();
    delete g;
}
BENCHMARK(BM_FillShown50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void sortBench(benchmark::State &state, const char *key)
{
    ui::FlexGrid *g = makeGrid();
    fill(*g);
    const int c = g->colIndex(QString::fromLatin1(key));
    bool ascending = true;
    for (auto _ : state) {
        // The direction flips on each pass, so a pass never gets rows already in the order it asks
        // for. The fill above is not timed.
        g->sort(c, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
    QCoreApplication::processEvents();
    delete g;
}

void BM_SortAmount50000(benchmark::State &state)
{
    sortBench(state, "je");
}
void BM_SortName50000(benchmark::State &state)
{
    sortBench(state, "spmc");
}
BENCHMARK(BM_SortAmount50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortName50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One screenful of cells painted, the same rows again (what a repeated
// click shows) and rows never painted before (what a scroll shows); merged,
// with runs of two and three rows in two columns, as a detailed report.
void paintBench(benchmark::State &state, bool newRows, bool merged = false)
{
    ui::FlexGrid *g = makeGrid();
    fill(*g);
    if (merged) {
        const int sl = g->colIndex(QStringLiteral("sl")), bz = g->colIndex(QStringLiteral("bz"));
        g->setRedraw(false);
        for (int r = 1; r <= kRows; ++r) {
            // Integer division makes the runs: rows 2 and 3 both give 1 here, and rows 3, 4 and 5
            // give group 1 in the next line. Only the first run is a row short, as row 0 is the
            // heading.
            g->setTextMatrix(r, sl, QString::number(r / 2));
            g->setTextMatrix(r, bz, QStringLiteral("第%1组").arg(r / 3));
        }
        g->setRedraw(true);
        g->setMergeCells(ui::MergeMode::Free);
        g->setMergeCol(sl, true);
        g->setMergeCol(bz, true);
    }
    // Handling one event can post another, so a few rounds let the layout settle before anything
    // is timed.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QTableView *view = g->view();
    // One paint ahead of the timing, so that the benchmark of unchanged rows measures repeats and
    // not the first showing.
    view->viewport()->repaint();
    int top = 1;
    for (auto _ : state) {
        if (newRows) {
            // Fifty passes of 40 rows end at row 2001, well inside the 50,000. The scroll is timed
            // along with the paint.
            top += 40;
            view->scrollTo(view->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        }
        view->viewport()->repaint();
    }
    delete g;
}

void BM_PaintScreenful(benchmark::State &state)
{
    paintBench(state, false);
}
void BM_PaintNewRows(benchmark::State &state)
{
    paintBench(state, true);
}
void BM_PaintMergedScreenful(benchmark::State &state)
{
    paintBench(state, false, true);
}
BENCHMARK(BM_PaintScreenful)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PaintMergedScreenful)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PaintNewRows)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which picks the platform then. A value already in
    // the environment wins, so the benchmarks can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Comes after QApplication, which has by then removed Qt's own options from argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
