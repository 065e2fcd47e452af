#pragma once
// What the customer-side goods document windows share (sales issues, retail
// issues, sales returns): the customer box with its type-ahead and picker,
// the sales date, the receiving account, the customer check texts, and the
// list of one kind of xsb documents with the sales banner and search.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"

namespace sales
{

// The entry of a customer document; the kind adds its own captions, money
// boxes and line editor.
frames::EntryKind customerEntry(posting::KindId kind, const QString &formName, const QString &title);

// The list of the xsb documents that `condition` selects ("xsb.djlx = 0"),
// joined to the customer, employee, warehouse and account names; `caption`
// is the window's ("销售出库管理"), `what` names the document in the buttons
// ("销售单" gives "新增销售单(&A)"...).
frames::DocumentListKind salesList(posting::KindId kind, const QString &formName, const QString &caption,
                                   const QString &what, const QString &condition, const QString &entryName,
                                   int gridCols);

} // namespace sales
