#pragma once
// The money documents without goods or partner.
//
// Account transfers (存取款单): an amount leaves one account and enters
// another. No goods, no partner, no lines; the posting is two balance steps
// of yhzhb.yhye. A side of 0 (no account) or an id no account has moves
// nothing, so the same account on both sides leaves its balance unchanged.

#include "documents/core/Posting.h"

namespace posting {

struct TransferDraft {
    QString djh;     // as typed; stored trimmed and required
    QString autodjh; // the number the window proposed
    QDate ywrq;
    qint64 zczhid = 0; // from-account, lowered by je
    qint64 zrzhid = 0; // to-account, raised by je
    double je = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
};

// Stores a new transfer (existingId 0) or changes a stored one: the stored
// effect is reversed and its row replaced by a new one (a new id) that keeps
// its autodjh, posted anew. Refused when the number is held by another
// transfer or the stored transfer has vanished meanwhile.
Result saveTransfer(db::Connection &conn, const TransferDraft &draft, qint64 existingId, const Session &session);

// Reverses and deletes a stored transfer; refused (LockReason::Missing) when
// it is gone.
Result removeTransfer(db::Connection &conn, qint64 id, const Session &session);

// Other income and expense (收支单, qtszb with sys = 0): signed fee lines
// (income positive, expense negative) whose rounded sum hjje moves the
// balance of one account. The fee documents that goods documents write
// (sys = 1) belong to their owner and are refused here.
struct IncomeDraft {
    QString djh;
    QString autodjh;
    QDate ywrq;
    qint64 yhzhid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
    std::vector<FeeLine> lines;
};

// Stores a new document or replaces a stored one's header and lines in
// place (its id kept), taking the stored total back from the stored account
// first.
Result saveIncome(db::Connection &conn, const IncomeDraft &draft, qint64 existingId, const Session &session);
// Takes the stored total back and deletes the document with its lines.
Result removeIncome(db::Connection &conn, qint64 id, const Session &session);

// IOUs (欠条, qtb) and deposits (定金, djb): records that move no balance.
// A save writes the one row (zfbz untouched, so a void record stays void);
// a void sets zfbz to 1 and nothing sets it back.
struct IouDraft {
    QString djh;     // as typed; compared trimmed, stored as typed
    QString autodjh; // "QT-..."
    QDate ywrq;
    qint64 qkdwid = 0; // debtor: a partner, or 0 for the business itself
    qint64 skdwid = 0; // creditor: the same
    double qkje = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
};
struct DepositDraft {
    QString djh;
    QString autodjh; // "DJ-..."
    qint64 dwid = 0;
    QDate ywrq;
    double djje = 0;
    qint64 yhzhid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
};
enum class Memo { Iou, Deposit };

// New (existingId 0) or changed in place; refused when the number is taken
// by another row or the stored record has gone (LockReason::Missing).
Result saveIou(db::Connection &conn, const IouDraft &draft, qint64 existingId, const Session &session);
Result saveDeposit(db::Connection &conn, const DepositDraft &draft, qint64 existingId, const Session &session);
// Marks the record void; deletes it. Both refused when it has gone.
Result voidMemo(db::Connection &conn, Memo kind, qint64 id, const Session &session);
Result removeMemo(db::Connection &conn, Memo kind, qint64 id, const Session &session);

} // namespace posting
