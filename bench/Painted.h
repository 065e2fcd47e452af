#pragma once
// "Until painted" in a window benchmark: the events a click left behind run
// (queued spans, layouts, the paint of every region the click made dirty),
// as the screen paints after the click; nothing the click left clean is
// painted again. The grid must have been painted among them, or the click
// showed nothing new and the benchmark says so.
#include "platform/grid/FlexGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include <algorithm>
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
// cells on the grid's screen and their row numbers, painted by Qt's own
// table view and item delegate over a plain model holding the same texts
// (with their alignment, colours and fonts), at the grid's size, column
// widths and row heights (ms); nothing of the program's painting is in it.
// The view is made anew for each figure; its first paint in a process where
// nothing drew the rows before (GridPaintEater) draws their glyphs anew, as
// the first click does in a process of its own. The window benchmarks add
// it to the bare statement: with a statement of a few rows, painting the
// screen is most of what the user waits for, and no window shows rows
// without painting them.
inline double screenPaintMs(QWidget *grid, bool firstTime = false)
{
    (void)firstTime; // a view made anew has laid out nothing
    auto *shown = grid->findChild<QTableView *>();
    if (!shown || !shown->model())
        return 0;
    const QAbstractItemModel *from = shown->model();
    const QRect area = shown->viewport()->rect();
    int top = shown->rowAt(area.top()), bottom = shown->rowAt(area.bottom());
    int left = shown->columnAt(area.left()), right = shown->columnAt(area.right());
    if (top < 0)
        top = 0;
    if (bottom < 0)
        bottom = from->rowCount() - 1;
    if (left < 0)
        left = 0;
    if (right < 0)
        right = from->columnCount() - 1;
    static const int roles[] = {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::ForegroundRole, Qt::BackgroundRole,
                                Qt::FontRole};
    QStandardItemModel cells(std::max(0, bottom - top + 1), std::max(0, right - left + 1));
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const QModelIndex at = from->index(r, c);
            auto *item = new QStandardItem;
            for (const int role : roles)
                if (const QVariant v = from->data(at, role); v.isValid())
                    item->setData(v, role);
            cells.setItem(r - top, c - left, item);
        }
        cells.setVerticalHeaderItem(r - top, new QStandardItem(from->headerData(r, Qt::Vertical).toString()));
    }
    // A window of its own over the grid's place, so the program's windows
    // are neither covered nor painted again for it.
    QTableView bare;
    bare.setModel(&cells);
    bare.setFont(shown->font());
    bare.setGeometry(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()));
    bare.setHorizontalScrollBarPolicy(shown->horizontalScrollBarPolicy());
    bare.setVerticalScrollBarPolicy(shown->verticalScrollBarPolicy());
    bare.horizontalHeader()->setVisible(!shown->horizontalHeader()->isHidden());
    bare.verticalHeader()->setVisible(!shown->verticalHeader()->isHidden());
    bare.verticalHeader()->setFixedWidth(shown->verticalHeader()->width());
    for (int c = left; c <= right; ++c)
        bare.setColumnWidth(c - left, shown->columnWidth(c));
    for (int r = top; r <= bottom; ++r)
        bare.setRowHeight(r - top, shown->rowHeight(r));
    bare.show();
    QCoreApplication::processEvents(); // shown and laid out: only the paint is timed
    const auto t0 = std::chrono::steady_clock::now();
    bare.viewport()->repaint();
    if (bare.verticalHeader()->isVisible())
        bare.verticalHeader()->viewport()->repaint();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    bare.hide();
    QCoreApplication::processEvents(); // whatever its closing left, before the next click
    return ms;
}
