#include "platform/ui/MdiFrames.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ui
{
namespace
{
constexpr auto kPlace = "jxcRestoredPlace";

void moveInside(QMdiSubWindow *frame, QPoint at)
{
    if (QMdiArea *area = frame->mdiArea()) {
        const QSize room = area->viewport()->size();
        at.setX(std::max(0, std::min(at.x(), room.width() - frame->width())));
        at.setY(std::max(0, std::min(at.y(), room.height() - frame->height())));
    }
    frame->move(at);
}
} // namespace

void keepRestoredInside(QMdiSubWindow *frame)
{
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, frame,
                     [frame](Qt::WindowStates was, Qt::WindowStates now) {
                         if (!(was & Qt::WindowMaximized) || (now & (Qt::WindowMaximized | Qt::WindowMinimized)))
                             return;
                         const QVariant place = frame->property(kPlace);
                         moveInside(frame, place.isValid() ? place.toPoint() : frame->pos());
                     });
}

void placeFrame(QMdiSubWindow *frame, QPoint place)
{
    if (frame->isMaximized() || frame->isMinimized())
        frame->setProperty(kPlace, place);
    else
        frame->move(place);
}

} // namespace ui
