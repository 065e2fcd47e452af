#pragma once
// A window's tab order given as a list: the first control of the list is the
// first of the window (the one a window opening without a focus of its own
// gives the focus to), the others follow in the list's order, and every
// other control that takes the focus comes after them in the order it had.

#include <vector>

class QTabWidget;
class QWidget;

namespace ui
{

void setTabChain(const std::vector<QWidget *> &order);

// A window of pages opens in the first control of the page shown that takes
// the focus (an enabled one), not on its row of tabs.
void startInCurrentPage(QTabWidget *tabs);

} // namespace ui
