#include "platform/ui/ShownBeforeFilled.h"
#include "platform/core/Cpus.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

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
} // namespace

void paintShownNow(QWidget *window)
{
    QWidget *top = window->window();
    settleShown(top);
    top->repaint();
}

void paintFrameShownNow(QWidget *window)
{
    if (jxc::cpus::onOneCore())
        return;
    settleShown(window->window());
    QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
    frame->repaint();
}

} // namespace ui
