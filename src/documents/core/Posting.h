#pragma once
// The one posting module: every document's save, reversal, delete and
// clearing. Plain functions over a connection; no widget header.
//
// How an entry window uses it:
//   - on opening a stored document: loadSnapshot(conn, kind.table, id) for
//     header, lines and fee lines, and lockOf(...) for the reason saving is
//     off (lockText gives the label's text);
//   - on 保存: fill a Draft from the boxes and the grid (ids from the tags,
//     numbers as shown), call save(conn, kind, draft, existingId, session);
//     on success show "保存成功!" (after the commit, which save has done);
//     on failure show result.message and keep the entries. A failed new
//     save leaves nothing behind and issues no id: the window keeps 0.
//   - on 清帐: clearingAmount(...) for the question's amount, then
//     clear(..., amount, ...) which re-reads and refuses when it changed.
//   - a list's 删除: remove(conn, kind, id, session).
// Every call runs in one transaction of its own, or in a savepoint when the
// caller already holds a transaction (the data generator batches saves).
// Balances are posted from the document as stored, so a save and its later
// reversal always agree.

#include "documents/core/DocumentKind.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Recordset;
}

namespace posting {

// What the module needs of the login: the business date numbers generated
// documents and dates a clearing; writable is 0 in a closed period.
struct Session {
    QDate businessDate;
    QString operatorName;
    int amountDecimals = 4;
    int quantityDecimals = 2;
    bool writable = true;
    // From the login state.
    static Session fromLogin();
};

struct Line {
    qint64 id = 0;
    qint64 spid = 0; // the goods, or the returnable article of an article document
    double sl = 0;
    double dj = 0;
    QString bz;
    int yfl = 0;
};

struct FeeLine {
    QString fymc;
    QString szlx; // "收入" or "支出"
    double je = 0; // signed: income positive, expense negative
};

// The document's fee document (qtszb, sys = 1); id 0 when it has none.
struct FeeDocument {
    qint64 id = 0;
    QString djh;
    QString autodjh;
    qint64 yhzhid = 0;
    double hjje = 0;
    std::vector<FeeLine> lines;
};

struct Header {
    qint64 id = 0;
    QString djh;
    QString autodjh;
    QDate ywrq;
    QString sjrq;
    qint64 dwid = 0;
    qint64 ckid = 0;   // a transfer's source warehouse
    qint64 shckid = 0; // a transfer's destination warehouse
    qint64 jbrid = 0;
    qint64 yhzhid = 0;
    QString zdr;
    double hjje = 0;
    double yhhje = 0;
    double sfje = 0;
    double flfk = 0;
    double qkje = 0;
    double fjfy = 0;
    QString bz;
    bool bzNull = false; // no remark stored at all, not even an empty one
    int djlx = 0;
    int sys = 0;
    int sfls = 0;
    double secondTotal = 0; // the kind's secondTotalColumn
    std::optional<int> jexs; // the amount decimals its lines were rounded at, where known
    std::optional<int> secondJexs; // those of its second table's lines (an assembly's produced goods)
};

// A stored document as the database holds it.
struct Snapshot {
    const DocumentKind *kind = nullptr;
    Header header;
    std::vector<Line> lines; // in stored order
    FeeDocument fees;
    std::vector<Line> secondLines; // of the kind's secondLineTable
};

struct DraftLine {
    qint64 spid = 0; // the goods, or the returnable article of a recycling line
    double sl = 0;
    double dj = 0;
    QString bz;
};

// What an entry window hands to save(). hjje (the sum of the rounded line
// amounts), qkje (yhhje − sfje − flfk) and fjfy (minus the fee lines' sum)
// are worked out by the module, as the window's boxes show them.
struct Draft {
    QString djh;     // as shown; trimmed. Empty: the generated number.
    QString autodjh; // the number the window proposed; a new document draws
                     // its own inside the transaction, a stored one keeps its own
    QDate ywrq;
    qint64 dwid = 0;
    qint64 ckid = 0;
    qint64 shckid = 0; // a transfer's destination
    qint64 jbrid = 0;
    qint64 yhzhid = 0;
    QString zdr;
    QString bz;
    double yhhje = 0;
    double sfje = 0;
    double flfk = 0;
    std::vector<DraftLine> lines;
    // The fee lines with their fee document's numbers as the fees sheet
    // showed them; a number another document holds is drawn anew.
    QString feeDjh;
    QString feeAutodjh;
    std::vector<FeeLine> fees;
    std::vector<DraftLine> secondLines; // of the kind's secondLineTable
};

struct Result {
    qint64 id = 0;        // the document's id after a save
    QString message;      // empty on success; else the text to show
    LockReason lock = LockReason::None;
    bool declined = false; // the user answered a question with no; nothing was written
    // What the window showed no longer holds (a rebate's lines changed
    // meanwhile); nothing was written.
    bool stale = false;
    bool ok() const { return message.isEmpty(); }
};

// Reads a stored document by its header table and id; the kind comes from
// the row. nullopt when no such header (or its kind is not posted here).
std::optional<Snapshot> loadSnapshot(db::Connection &conn, const QString &table, qint64 id);
// The draft's lines are the stored ones, figure for figure and in order: a
// save then keeps the total they were stored with.
bool sameLines(const std::vector<Line> &stored, const std::vector<DraftLine> &draft);

// The header columns every document table names alike, from the current row
// of rs; columns the table lacks read as 0. A kind's warehouse, destination
// and total columns are its own and are left to the caller.
Header headerOf(const db::Recordset &rs);

// The reason the stored document cannot be changed (modify) or deleted; of
// several, the one the user is told. Without periodCounts a closed period
// is passed over: the reason the document itself gives, which its window
// tells in a closed year too.
LockReason lockOf(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session, bool modify,
                  bool periodCounts = true);
// The label or message text of a lock; modify selects "修改" or "删除".
QString lockText(const DocumentKind &kind, LockReason reason, bool modify);

// Saves a new document (existingId 0) or replaces a stored one, posting it.
Result save(db::Connection &conn, const DocumentKind &kind, const Draft &draft, qint64 existingId,
            const Session &session);

// Reverses and deletes a stored document with what it owns.
Result remove(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session);

// 清帐: the stored remaining debt D that clear() would settle; message set
// when it cannot be cleared (nothing owed, document gone, no cash account).
struct Clearing {
    double amount = 0;
    QString message;
    LockReason lock = LockReason::None; // Missing: the document is gone
    bool ok() const { return message.isEmpty(); }
};
Clearing clearingAmount(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session);
// Pays D from the cash account with a user voucher (sys = 0) by employee
// jbrid and maker zdr; refused when D is no longer `expected`.
Result clear(db::Connection &conn, const DocumentKind &kind, qint64 id, double expected, qint64 jbrid,
             const QString &zdr, const Session &session);

// Posts a snapshot with sign +1 (save) or -1 (reversal) to stock, prices,
// partner and account; fee document and vouchers are written by save().
// Throws PostingError naming a missing row.
void post(db::Connection &conn, const Snapshot &doc, int sign, const Session &session);

// An edit's posting: the stored forms (`taken`) give way to the new ones
// (`posted`). Each goods and article whose lines changed is taken back and
// posted again movement by movement, the average-price guards at each one;
// one whose lines are the same in both forms keeps its stock and price
// (EditedStock). Warehouse rows, partners and accounts move by the
// difference: equal forms move nothing. Price memory follows the posted
// forms.
void repost(db::Connection &conn, const std::vector<const Snapshot *> &taken,
            const std::vector<const Snapshot *> &posted, const Session &session);

// A refusal inside a posting; its text is what the user sees.
class PostingError : public std::runtime_error {
public:
    explicit PostingError(const QString &text, LockReason lock = LockReason::None);
    QString text() const { return text_; }
    LockReason lock() const { return lock_; }

private:
    QString text_;
    LockReason lock_;
};

// The next number of `table` for `date` with `prefix`, drawn inside the
// caller's transaction and unique in both djh and autodjh of that table.
QString drawNumber(db::Connection &conn, const QString &table, const QString &prefix, const QDate &date);
// The number a window shows for a new document: what a save would draw now,
// so it is never one the save then refuses as taken; empty when the table
// cannot be read.
QString proposeNumber(const QString &table, const QString &prefix, const QDate &date);

// The fee document (qtszb, sys = 1) of an owner that is no goods document
// (rebates and the like): written with its lines, moving the cash account by
// their sum; removeFeeDocuments gives back exactly what each one moved.
struct FeeOwner {
    QString djh;
    QString autodjh;
    QDate ywrq;
    qint64 jbrid = 0;
    QString zdr;
    QString feeText; // bz of the fee document
};
FeeDocument writeFeeDocument(db::Connection &conn, const FeeOwner &owner, const QString &feeDjh,
                             const QString &feeAutodjh, const std::vector<FeeLine> &fees, const Session &session);
void removeFeeDocuments(db::Connection &conn, const QString &ownerAutodjh, const Session &session);
// The owner's fee document with its lines; id 0 when it has none.
FeeDocument loadFeeDocument(db::Connection &conn, const QString &ownerAutodjh);

} // namespace posting
