#pragma once
// Small pieces every posting routine uses alike: the texts shown when a
// stored row has gone and the stamp written with a change.

#include "documents/core/DataFile.h"
#include "documents/core/Posting.h"

#include <QDate>
#include <QString>

namespace posting {

// "该单据已被网络其他用户删除！": the document was deleted at another desk.
const QString &goneText();

// The time stamp written with a change, from the program's clock.
QString stampNow();

QString isoDate(const QDate &d);

// True when the amount shows as zero at the given decimals.
bool isZero(double amount, int decimals);

// Throws PostingError naming a row that a document refers to and that no
// longer exists.
[[noreturn]] void missing(const QString &what, qint64 id);

} // namespace posting
