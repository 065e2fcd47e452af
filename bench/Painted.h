#pragma once
// "Until painted" in a window benchmark: the events a click left behind run
// (queued spans, layouts, the paint of every region the click made dirty),
// as the screen paints after the click; nothing the click left clean is
// painted again. The grid must have been painted among them, or the click
// showed nothing new and the benchmark says so.
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ItemPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>
#include <chrono>
#include <cstdio>

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *watched) : watched_(watched) { watched_->installEventFilter(this); }
    ~PaintCounter() override { watched_->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *watched_;
};

// While one lives, no grid's cells or row numbers are painted: their paint
// events are dropped, everything else paints as it would. A first bare
// paint taken after such a click is the first time the process draws those
// rows: their texts laid out and their glyphs drawn anew, as the click's
// own first paint draws them in a process of its own.
class GridPaintEater : public QObject
{
public:
    GridPaintEater()
    {
        ++active;
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~GridPaintEater() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        --active;
    }
    static inline int active = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        QObject *owner = watched->parent();
        if (auto *header = qobject_cast<QHeaderView *>(owner)) {
            if (header->orientation() != Qt::Vertical)
                return false;
            owner = header->parent();
        }
        auto *view = qobject_cast<QTableView *>(owner);
        return view && (watched == view->viewport() || watched == view->verticalHeader()->viewport());
    }
};

// Runs what a click left behind until nothing is pending; `grid` is the
// widget the click must have painted (a grid's viewport).
inline void paintedAfterClick(QWidget *grid, PaintCounter &counter)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // what the first pass posted (spans set, then painted)
    if (counter.paints == 0 && !GridPaintEater::active) {
        std::fprintf(stderr, "  the grid was not painted after the click: painted now\n");
        grid->repaint();
    }
}

// The least any window showing these rows must paint after a click: the
// grid's cells and its row numbers painted once more as they stand, nothing
// changed (ms); `firstTime` lays out their texts and draws their row numbers
// anew, as a first paint of new rows does (their glyphs are drawn anew only
// where nothing drew the rows before, GridPaintEater). The window benchmarks
// add it to the bare statement: with a statement of a few rows, painting the
// screen is most of what the user waits for, and no window shows rows
// without painting them.
inline double screenPaintMs(QWidget *grid, bool firstTime = false)
{
    auto *view = grid->findChild<QTableView *>();
    if (!view)
        return 0;
    if (firstTime) {
        ui::forgetLaidOutTexts();
        ui::FlexGrid::forgetKeptSectionPictures();
    }
    const auto t0 = std::chrono::steady_clock::now();
    view->viewport()->repaint();
    if (!view->verticalHeader()->isHidden())
        view->verticalHeader()->viewport()->repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
