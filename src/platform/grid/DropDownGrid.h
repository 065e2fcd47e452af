#pragma once
// The small grid that drops down under a text box for type-ahead. The window
// fills it on every change of the box's text; this control only does the
// keyboard and mouse traffic between box and list:
//  - Down in the box moves the focus into the list when the list is shown,
//    then emits downInBox (an empty box lists everything there); the box
//    loses the focus as it does to any field. In the list Up, Down, the page
//    and the other moving keys move its current row; a typed character does
//    nothing; Tab and Shift+Tab leave it as they leave the box;
//  - Up on the list's first data row gives the focus back to the box, which
//    takes it as from any field (its whole text selected);
//  - Enter (in the list, or in the box) and a click in the list emit picked
//    for the current row when the list holds at least one data row, then
//    hide the list; Enter in the box never moves on to the next field;
//  - Backspace in the box hides the list.
// The list is a window of its own, shown whole wherever the box stands: it
// may reach past the window that owns the box, stays on the screen and
// opens above the box where there is no room below. It is shown without
// taking the activation from the box's window: while it has the focus, the
// keys reach it through a stand-in of that window. It follows the box when
// its window moves, and closes when another window or a popup takes the
// focus, its window hides, or a message box or dialog opens; a list closing
// while it has the focus gives the focus back to the box.

#include "platform/grid/FlexGrid.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>


namespace ui
{

class DropDownGrid : public FlexGrid
{
    Q_OBJECT
public:
    explicit DropDownGrid(QWidget *parent = nullptr);
    ~DropDownGrid() override;

    void attach(QLineEdit *box);
    QLineEdit *box() const { return box_; }
    // Where it drops: offsets from the box's bottom-left corner and size,
    // all in twips.
    void setPlacement(int dxTwips, int dyTwips, int widthTwips, int heightTwips);
    // The size it drops with, in pixels: its placement's, widened to hold
    // its columns as they are now.
    QSize droppedSize() const;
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
    // Whether the list has the focus: the keys typed move its current row.
    bool keysInList() const;

signals:
    void picked(int row);
    void downInBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place();
    void pickCurrent();
    void watchOwners(bool on);
    void takeFocus();
    void giveFocusBack();
    // A key typed while the list has the focus; false leaves it to the window.
    bool keyInList(QKeyEvent *key);
    friend class ListFocus;
    QPointer<QLineEdit> box_; // the window may delete it first
    // The box as the events it sends name it: compared without box_'s cast,
    // which would be wrong while the box is being destroyed.
    const QObject *boxObject_ = nullptr;
    int dx_ = -30, dy_ = 60, w_ = 5505, h_ = 2085;
    bool enterInBoxPicks_ = true;
    bool enterNeedsShown_ = false;
    bool backspaceHides_ = true;
    // The stand-in in the box's window that holds the focus for the list.
    QPointer<QWidget> focus_;
};

} // namespace ui
