#pragma once
// The small grid that drops down under a text box for type-ahead. The window
// fills it on every change of the box's text; this control only does the
// keyboard and mouse traffic between box and list:
//  - Down in the box moves the keys into the list when the list is shown,
//    then emits downInBox (an empty box lists everything there); Up, Down
//    and the page keys then move its current row, any other key goes back
//    to typing in the box;
//  - Up on the list's first data row moves the keys back to the box;
//  - Enter (in the list, or in the box) and a click in the list emit picked
//    for the current row when the list holds at least one data row, then
//    hide the list; Enter in the box never moves on to the next field;
//  - Backspace in the box hides the list.
// The list is a window of its own, shown whole wherever the box stands: it
// may reach past the window that owns the box, stays on the screen and
// opens above the box where there is no room below. It never takes the
// focus from the box, follows the box when its window moves, and closes
// when the box loses the focus, its window hides, or a message box or
// dialog opens.

#include "platform/grid/FlexGrid.h"

#include <QLineEdit>
#include <QPointer>


namespace ui
{

class DropDownGrid : public FlexGrid
{
    Q_OBJECT
public:
    explicit DropDownGrid(QWidget *parent = nullptr);

    void attach(QLineEdit *box);
    QLineEdit *box() const { return box_; }
    // Where it drops: offsets from the box's bottom-left corner and size,
    // all in twips.
    void setPlacement(int dxTwips, int dyTwips, int widthTwips, int heightTwips);
    // Shows the list in front of what it covers, under the box.
    void dropDown();
    void closeUp();
    bool hasItems() const { return rows() > 1; }
    // Enter in the box picks (default on); Backspace in the box hides (on).
    void setEnterInBoxPicks(bool on) { enterInBoxPicks_ = on; }
    // Enter in the box picks only while the list is shown; a hidden list
    // keeps its rows, but the key then does nothing (off).
    void setEnterInBoxNeedsShownList(bool on) { enterNeedsShown_ = on; }
    void setBackspaceHides(bool on) { backspaceHides_ = on; }
    // Whether the arrow keys typed in the box move the list's current row.
    bool keysInList() const { return keysInList_; }

signals:
    void picked(int row);
    void downInBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void pickCurrent();
    void watchOwners(bool on);
    QPointer<QLineEdit> box_; // the window may delete it first
    // The box as the events it sends name it: compared without box_'s cast,
    // which would be wrong while the box is being destroyed.
    const QObject *boxObject_ = nullptr;
    int dx_ = -30, dy_ = 60, w_ = 5505, h_ = 2085;
    bool enterInBoxPicks_ = true;
    bool enterNeedsShown_ = false;
    bool backspaceHides_ = true;
    bool keysInList_ = false;
};

} // namespace ui
