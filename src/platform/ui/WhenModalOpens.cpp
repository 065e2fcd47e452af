#include "platform/ui/WhenModalOpens.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QPointer>

#include <utility>
#include <vector>

namespace ui
{
namespace
{
struct Listener {
    QPointer<QObject> owner;
    std::function<void()> closing;
};

std::vector<Listener> &listeners()
{
    static std::vector<Listener> l;
    return l;
}
} // namespace

void whenModalOpens(QObject *owner, std::function<void()> closing)
{
    listeners().push_back({owner, std::move(closing)});
    QObject::connect(owner, &QObject::destroyed, [owner] {
        std::erase_if(listeners(), [owner](const Listener &l) { return l.owner.isNull() || l.owner == owner; });
    });
}

void modalOpening()
{
    // Only what the user sees closes, on the thread that shows it.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // A copy: what closes may open or close others.
    const std::vector<Listener> now = listeners();
    for (const Listener &l : now)
        if (l.owner)
            l.closing();
}

} // namespace ui
