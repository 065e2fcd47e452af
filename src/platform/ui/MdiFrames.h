#pragma once
// Where a window inside the main window stands when the user restores it
// from maximized.

#include <QPoint>

class QMdiSubWindow;

namespace ui
{

// Restoring the frame brings it back where it was (or at the place
// placeFrame gave it), moved as little as needed to lie inside the main
// window: a window laid out larger after it was first placed would
// otherwise reach past the screen's edge.
void keepRestoredInside(QMdiSubWindow *frame);

// Puts the frame at `place` in the main window's client area, keeping its
// size. A maximized frame stays so and goes there once it is restored.
void placeFrame(QMdiSubWindow *frame, QPoint place);

} // namespace ui
