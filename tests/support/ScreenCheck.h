#pragma once
// What a user sees of a window, checked: every control meant to be shown
// lies inside the window (a control the window scrolls, inside what
// scrolls) and is not cut by what holds it, no two shown
// controls overlap (nor cover a frame's caption), the text of every label,
// button, check box, frame caption, box and drop-down fits its control in
// the font in use (a grid's figures on its screen included), and the first
// control of the tab order has the focus.

#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;
class QModelIndex;
class QTableView;
class QWidget;

namespace screencheck
{

enum class Check { Inside, Overlap, Caption, Text, Focus };

struct Fault {
    Check check;
    QString control; // the control's name (or class and text); "" for the window
    QString detail;
};

// The controls of `window` a user is meant to see: labels, buttons, boxes,
// drop-downs, grids, frames with a caption. The parts of a composite control
// (a drop-down's box, a grid's scroll bars) are not controls of their own.
std::vector<QWidget *> shownControls(QWidget *window);

// The first control of the window's tab order that takes the focus.
QWidget *firstInTabOrder(QWidget *window);

// `focus`: the window has just opened, so the focus is checked too.
std::vector<Fault> check(QWidget *window, bool focus);

QString describe(const QWidget *control);

// The width in pixels a box gives its text: what it shows without scrolling.
int textWidth(const QLineEdit *box);
// The width in pixels a cell of a view's column gives its text (the cell
// less its grid line and the style's margins), and the width its text takes
// in the cell's font: more than the room and the text shows cut.
int cellRoom(const QTableView *view, int column);
int cellTextWidth(const QTableView *view, const QModelIndex &cell);
const char *checkName(Check check);

} // namespace screencheck
