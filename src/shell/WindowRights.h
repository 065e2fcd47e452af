#pragma once
// Which operator may open which window, whatever opens it: the menu, the
// navigation screen, a report's drill-down, a list, a voucher, the overdue
// reminder. A window takes the test of the menu entry that opens it; a window
// without one (an entry window, a record editor, a query a list opens) takes
// the test of the list it belongs to, a record editor the edit right of its
// list. The registry makes the test at every opening.

#include "shell/Gate.h"

#include <QString>
#include <QStringList>

namespace shell
{

// The test of `name`; a window the table does not name is open to all.
Gate windowGate(const QString &name);
// Every window the table decides on, those open to all included.
QStringList windowsWithRights();

} // namespace shell
