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

// The texts of a sales list: the sales banner, search caption, delete
// question and rights; `what` names the document in the buttons ("销售单"
// gives "新增销售单(&A)"...).
frames::GoodsListTexts salesListTexts(const QString &formName, const QString &caption, const QString &what,
                                      const QString &entryName, int gridCols);

} // namespace sales
