#pragma once
// "Until painted" in a window benchmark: the events a click left behind run
// (queued spans, layouts, the paint of every region the click made dirty),
// as the screen paints after the click; nothing the click left clean is
// painted again. The grid must have been painted among them, or the click
// showed nothing new and the benchmark says so.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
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

// Runs what a click left behind until nothing is pending; `grid` is the
// widget the click must have painted (a grid's viewport).
inline void paintedAfterClick(QWidget *grid, PaintCounter &counter)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // what the first pass posted (spans set, then painted)
    if (counter.paints == 0) {
        std::fprintf(stderr, "  the grid was not painted after the click: painted now\n");
        grid->repaint();
    }
}
