#include "platform/ui/ShownBeforeFilled.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

#ifdef __linux__
#include <sched.h>
#endif

namespace ui
{

namespace
{
// What showing `top`'s widgets left pending, done now.
void settleShown(QWidget *top)
{
    top->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // What the views queued for their new sizes (their scroll bars, the
    // paint of their cells).
    for (QAbstractItemView *view : top->findChildren<QAbstractItemView *>())
        QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
    // A widget being shown asks for its first paint by a posted event; taken
    // now, it is painted below and not once more after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}
// Whether the process may run on one core only (its affinity, read anew:
// it can change while the program runs).
bool onOneCore()
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores) <= 1;
#endif
    return false;
}
} // namespace

void paintShownNow(QWidget *window)
{
    QWidget *top = window->window();
    settleShown(top);
    top->repaint();
}

void paintFrameShownNow(QWidget *window)
{
    if (onOneCore())
        return;
    settleShown(window->window());
    QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
    frame->repaint();
}

} // namespace ui
