#pragma once
// Controls made wide enough for what they show in the font in use.

class QComboBox;
class QLineEdit;
class QString;
class QTableView;
class QWidget;

namespace ui
{

// The drop-down's box shows `characters` Chinese characters whole (a name of
// a partner, warehouse or account), whatever its items are now.
void fitDropDown(QComboBox *box, int characters = 10);

// The box is at least wide enough for `sample` in its font.
void fitText(QLineEdit *box, const QString &sample);

// A document window opens wide enough for every column of its lines grid,
// up to the width of the screen.
void widenForColumns(QWidget *window, const QTableView *view);

// A window of its own shows inside the free part of the screen it opens on:
// no larger than the room there and placed within it. Where its controls
// need more room than that, they scroll inside the window; Tab still reaches
// each of them and brings it into view.
void fitOnScreen(QWidget *window);
// The same each time the window shows, once its own opening is over.
void fitOnScreenWhenShown(QWidget *window);

// A window of its own about to show at its size: where that size with the
// window's frame does not fit the free part of the screen it opens on (its
// parent's), it opens maximized instead.
void maximizeUnlessItFits(QWidget *window);

} // namespace ui
