#include "platform/ui/TabOrder.h"

#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace ui
{

namespace
{
// A control the chain moves as a whole: the parts of a compound control (a
// date picker's box) move with it.
bool inChain(const QWidget *w, const QWidget *window)
{
    if (!window->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if ((p->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QTabWidget *>(p))
            return false;
    return true;
}
} // namespace

void setTabChain(const std::vector<QWidget *> &order)
{
    std::vector<QWidget *> listed;
    for (QWidget *w : order)
        if (w)
            listed.push_back(w);
    if (listed.empty())
        return;
    QWidget *front = listed.front();
    QWidget *window = front->window();
    // Qt leaves the order as it is when asked to put a control behind the
    // last one of the window (the chain is a ring): a stand-in made last for
    // the while keeps every move below off that case.
    std::unique_ptr<QWidget> endMark = std::make_unique<QWidget>(window);
    endMark->setFocusPolicy(Qt::TabFocus);
    // What stands ahead of the front control goes first just behind it, then
    // behind the others.
    std::vector<QWidget *> ahead;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && w != front; w = w->nextInFocusChain())
        if (inChain(w, window) && !front->isAncestorOf(w) && !w->isAncestorOf(front))
            ahead.push_back(w);
    QWidget *last = front;
    for (QWidget *w = front->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w != endMark.get() && inChain(w, window))
            last = w;
    for (QWidget *w : ahead) {
        QWidget::setTabOrder(front, w);
        QWidget::setTabOrder(last, w);
        last = w;
    }
    for (size_t i = 1; i < listed.size(); ++i)
        QWidget::setTabOrder(listed[i - 1], listed[i]);
}

void startInCurrentPage(QTabWidget *tabs)
{
    QWidget *page = tabs->currentWidget();
    if (!page)
        return;
    QWidget *window = tabs->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isEnabled() && inChain(w, window)) {
            // The tab widget hands its focus to the row of tabs and stands
            // ahead of its pages: the page's control takes the focus itself.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

} // namespace ui
