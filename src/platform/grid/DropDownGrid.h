#pragma once
// The small grid that drops down under a text box for type-ahead. The window
// fills it on every change of the box's text; this control only does the
// keyboard and mouse traffic between box and list:
//  - Down in the box moves the focus into the list when the list is shown,
//    then emits downInBox (an empty box lists everything there);
//  - Up on the list's first data row moves the focus back to the box;
//  - Enter (in the list, or in the box) and a click in the list emit picked
//    for the current row when the list holds at least one data row, then
//    hide the list; Enter in the box never moves on to the next field;
//  - Backspace in the box hides the list.

#include "platform/grid/FlexGrid.h"

class QLineEdit;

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
    // all in twips, in the coordinates of the grid's parent.
    void setPlacement(int dxTwips, int dyTwips, int widthTwips, int heightTwips);
    // Shows the list in front of what it covers, under the box.
    void dropDown();
    void closeUp();
    bool hasItems() const { return rows() > 1; }
    // Enter in the box picks (default on); Backspace in the box hides (on).
    void setEnterInBoxPicks(bool on) { enterInBoxPicks_ = on; }
    void setBackspaceHides(bool on) { backspaceHides_ = on; }

signals:
    void picked(int row);
    void downInBox();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickCurrent();
    QLineEdit *box_ = nullptr;
    int dx_ = -30, dy_ = 60, w_ = 5505, h_ = 2085;
    bool enterInBoxPicks_ = true;
    bool backspaceHides_ = true;
};

} // namespace ui
