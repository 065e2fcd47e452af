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

// "单据金额太大：…，无法保存！": a document total that is not held whole.
QString totalRefusal();

// Moves a stored running sum of money by `amount`: a partner's debt (wldwb
// qkje) or rebate balance (flje), an account's balance (yhzhb yhye), a
// document's paid and open amounts (sfje, qkje). Balance and amount are
// rounded to `decimals` and added exactly, so a stored balance is always the
// exact sum of what moved it. Inside a Scope the balance is judged where the
// scope ends (Scope::commit); outside one, a result not held whole
// (fmt::heldWhole) throws PostingError naming the balance at once. False
// when no row has that id.
bool moveBalance(db::Connection &conn, const QString &table, const QString &column, qint64 id, double amount,
                 int decimals);

// Throws PostingError naming a row that a document refers to and that no
// longer exists.
[[noreturn]] void missing(const QString &what, qint64 id);

} // namespace posting
