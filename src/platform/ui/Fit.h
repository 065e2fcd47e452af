#pragma once
// Controls made wide enough for what they show in the font in use.

class QComboBox;

namespace ui
{

// The drop-down's box shows `characters` Chinese characters whole (a name of
// a partner, warehouse or account), whatever its items are now.
void fitDropDown(QComboBox *box, int characters = 10);

} // namespace ui
