#pragma once
// Small pieces every posting routine uses alike: the texts shown when a
// stored row has gone and the stamp written with a change.

#include "documents/core/DataFile.h"
#include "documents/core/Posting.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace posting {

// "该单据已被网络其他用户删除！": the document was deleted at another desk.
const QString &goneText();

// The time stamp written with a change, from the program's clock.
QString stampNow();

QString isoDate(const QDate &d);

// True when the amount is zero at the given decimals, or at the finer ones it
// was stored with: 0.0049 stored at 4 decimals still moves an account at 2.
bool isZero(double amount, int decimals);

// A figure an edit gives back as the stored document holds it keeps its
// digits, those finer than the decimals set now included (a window gives back
// the stored figure of a box or cell left as shown); any other is rounded to
// `decimals`.
double keptOrRounded(double given, std::optional<double> stored, int decimals);

// The amount decimals a document's lines were rounded at, kept in its header
// (jexs) so a report takes each line's stored amount from its figures alone:
// those set now for lines worked out at them, the stored ones for lines given
// back as stored (an unknown one, null, stays unknown). Null where its line
// tables were rounded at different ones.
struct RoundedAt {
    bool kept = false; // the lines given back as stored
    bool empty = false; // no lines: they leave it to the others
};
QVariant linesRoundedAt(std::initializer_list<RoundedAt> tables, const std::optional<int> &stored, int now);

// The header's jexs (or `column`) as stored: none where it is null or the
// table has none.
std::optional<int> storedRoundedAt(const db::Recordset &header, const QString &column = QStringLiteral("jexs"));

// "金额太大：…，请减少数量或单价！": a line amount that is not held whole.
QString lineAmountRefusal();
// The same for the document's line `row` (1-based): "第2行：金额太大…".
QString lineAmountRefusal(int row);
// The amount of line `row` (1-based), its exact product rounded to
// `decimals`, held whole on its own as its line editor takes it (lines past
// it may add up to a total within it); throws PostingError naming the row.
double heldLineAmount(double sl, double dj, int decimals, int row);

// "单据金额太大：…，无法保存！": a document total that is not held whole.
QString totalRefusal();

// Moves a stored running sum of money by `amount`: a partner's debt (wldwb
// qkje) or rebate balance (flje), an account's balance (yhzhb yhye), a
// document's paid and open amounts (sfje, qkje). Balance and amount are
// added exactly in whole units of `decimals`, or of finer ones where either
// was stored with more (fmt::Sum::atFigures), so a stored balance is always
// the exact sum of what moved it, also after the decimals were lowered.
// Inside a Scope the balance is judged where the scope ends (Scope::commit);
// outside one, a result not held whole (fmt::heldWhole) throws PostingError
// naming the balance at once. False when no row has that id.
bool moveBalance(db::Connection &conn, const QString &table, const QString &column, qint64 id, double amount,
                 int decimals);

// Throws PostingError naming a row that a document refers to and that no
// longer exists.
[[noreturn]] void missing(const QString &what, qint64 id);

} // namespace posting
