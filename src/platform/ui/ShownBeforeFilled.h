#pragma once
// A window that reads its first rows on a thread of its own can be seen
// before they are in: whoever opens it calls holdFirstFill before showing
// it, places, activates and raises it, then calls fillHeld. While the rows
// are still being read, fillHeld paints the window as it stands (its
// controls, an empty grid) and fills the grid after, so the user waits for
// the longer of the read and the window's painting, not for both. A window
// shown without holdFirstFill fills as it shows.

class QWidget;

namespace ui
{

class ShownBeforeFilled
{
public:
    virtual void holdFirstFill() = 0;
    virtual void fillHeld() = 0;

protected:
    ~ShownBeforeFilled() = default;
};

// Paints `window`'s top-level window now, as the event loop would next
// paint it: what showing its widgets left pending (their polish, layouts
// and first updates, and what its views queued for their column and row
// sizes) is done first, so none of them is painted again for it. Runs no
// other event.
void paintShownNow(QWidget *window);
// The same, painting only `window` in its frame (the MDI sub-window that
// holds it): the rest of the top-level window paints as the event loop
// next paints it. For a window that waits on work of another thread: where
// the process may run on one core only, that work would wait for the
// paint, and nothing is painted (the window paints with its rows).
void paintFrameShownNow(QWidget *window);

} // namespace ui
