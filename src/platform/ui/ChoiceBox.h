#pragma once
// A drop-down that also takes typing, whose items are choices the user makes
// only in its list: a click on an item, Enter on one in the open list, or a
// key or wheel turn that moves the box to another item. What is typed in its
// box stays text, even a text equal to an item; Qt would otherwise take such
// a text as that item (activated) when the box is left or Enter pressed, and
// complete a typed start into an item's text. Used alike where the item is a
// record to hold (a party) and where typed text is the value but an item
// acts when chosen (the "新增…" item that opens an editor).

class QComboBox;

namespace ui
{

// Call once the box is editable; a line edit set afterwards is Qt's again.
void chooseOnlyInList(QComboBox *box);

} // namespace ui
