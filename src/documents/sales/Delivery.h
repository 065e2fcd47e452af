#pragma once
// The sales delivery (销售送货出库单): goods go out to a customer first and
// are confirmed later. A delivery alone posts only its fees; its
// confirmation writes a sales issue of what the customer kept, a sales
// return of what came back, a sales recycling document of the articles
// taken back and one settlement receipt, all made by the system (sys = 1)
// and linked by dyshbid, and posts them by their own kinds' rules so every
// ledger sees ordinary documents. A new confirmation, and a delete, first
// reverse those documents from what is stored. No widget header.

#include "documents/core/Posting.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace delivery
{

enum class Mode {
    Add,    // a new delivery
    Edit,   // a stored delivery that was never confirmed
    Confirm // confirming, first or again
};

struct GoodsLine {
    qint64 spid = 0;
    double fhsl = 0; // delivered
    double shsl = 0; // kept by the customer (confirmation only)
    double dj = 0;
    QString bz;
};

// A returned goods or an article taken back.
struct ItemLine {
    qint64 id = 0; // spid or wpid
    double sl = 0;
    double dj = 0;
    QString bz;
};

struct Draft {
    QString djh;     // as shown
    QString autodjh; // the proposal the window showed; a new delivery draws its own
    QDate ywrq;
    qint64 dwid = 0, ckid = 0, jbrid = 0, yhzhid = 0;
    QString zdr, bz;
    std::vector<GoodsLine> goods = {};
    // Confirmation only.
    std::vector<ItemLine> returns = {};
    std::vector<ItemLine> articles = {};
    double yhhje = 0; // kept amount after discount
    double sfje = 0;  // received at once
    // The fee lines with the numbers the fees sheet showed.
    QString feeDjh = {}, feeAutodjh = {};
    std::vector<posting::FeeLine> fees = {};
};

// The amounts a delivery stores, worked out from its lines' figures as the
// save keeps them (rounded to the decimals as the window's boxes show them,
// or as the stored delivery holds them where they were given back).
struct Amounts {
    double fhje = 0, shje = 0, thhj = 0, hshj = 0, yhhje = 0, zje = 0, sfje = 0, qkje = 0, fjfy = 0;
    // The amount decimals the generated issue's, return's and recycling
    // document's lines are rounded at (their jexs).
    QVariant issueAt, returnAt, recyclingAt;
};
// The stored totals that stand where every line they sum was given back as
// stored (delivered, kept, returned goods, articles taken back).
struct KeptTotals {
    std::optional<double> fhje, shje, thhj, hshj;
    // The generated issue's, return's and recycling document's stored jexs.
    std::optional<int> issueAt, returnAt, recyclingAt;
};
Amounts amountsOf(const Draft &draft, Mode mode, int amountDecimals, int quantityDecimals,
                  const KeptTotals &kept = {});
// The stored delivery's delivered and kept totals and the totals of the
// return and the recycling document its confirmation generated (unset where
// there is none).
KeptTotals storedTotals(db::Connection &conn, qint64 deliveryId);

// The documents a confirmation generated (0 where none).
struct Generated {
    qint64 issue = 0, salesReturn = 0, recycling = 0;
    bool any() const { return issue || salesReturn || recycling; }
};
Generated generatedOf(db::Connection &conn, qint64 deliveryId);

// Why a stored delivery cannot be confirmed again (modify) or deleted: a
// closed period, a user's receipt writing off a generated document, a
// rebated generated line. Empty when it can.
QString lockText(db::Connection &conn, qint64 deliveryId, const posting::Session &session, bool modify);

// "Edit" of a delivery that has kept quantities or generated documents is
// refused: such a delivery opens only for confirmation.
bool confirmed(db::Connection &conn, qint64 deliveryId);
// Why "Edit" refuses the delivery: goods received from it, or a confirmation
// whose generated issue, return and receipt an edit of the delivery alone
// would leave as they were. Empty when it can be edited.
QString modifyRefusal(db::Connection &conn, qint64 deliveryId);

// The stored delivery's header as an entry window shows it: hjje holds the
// delivered amount. nullopt when it is gone.
std::optional<posting::Header> loadHeader(db::Connection &conn, qint64 deliveryId);

// The stored delivery as the draft that saves it unchanged: header, goods
// lines, the returned goods and articles of its confirmation, its fees.
std::optional<Draft> loadDraft(db::Connection &conn, qint64 deliveryId);

posting::Result save(db::Connection &conn, Mode mode, const Draft &draft, qint64 existingId,
                     const posting::Session &session);

// Reverses a delivery with everything it generated and deletes it.
posting::Result remove(db::Connection &conn, qint64 deliveryId, const posting::Session &session);

// Texts the window and the list share.
inline const QString kAlreadyReceived = QStringLiteral("此单已开始收货，无法再修改送货数据！");

} // namespace delivery
