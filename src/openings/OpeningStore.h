#pragma once
// Opening balances entered before go-live: goods stock per warehouse
// (qckcb), returnable-article stock (qckcb_wp) and the opening debt of each
// partner (qckb) with the opening document it generates (cgb djlx 2 for a
// supplier, xsb djlx 3 for a customer). Each save, edit and delete runs in
// one transaction and moves stock, average prices and partner debts through
// the posting module's single movements, so an edit or a delete gives back
// exactly what the row posted. No widget header.

#include "documents/core/Posting.h"
#include "platform/db/Database.h"

#include <QString>

namespace openings {

struct Outcome {
    qint64 id = 0;   // the row that holds the entry after a save
    QString message; // empty on success; else the text to show
    bool ok() const { return message.isEmpty(); }
};

// Texts the windows and the engine share. A stored row that is no longer
// there is told as the stock editors tell it when they open one.
inline const QString kGoneText = QStringLiteral("操作有误，请关闭后重新操作！");
inline const QString kLiveText = QStringLiteral("系统已启用，期初信息不能修改！");

// ---- goods stock per warehouse

struct GoodsEntry {
    qint64 ckid = 0;
    qint64 spid = 0;
    double qcsl = 0;
    double qcdj = 0;
};

// existingId 0 adds a row; otherwise the stored row is reversed and
// replaced by a new row with a new id (Outcome.id). A second row for the
// same warehouse and goods is refused.
Outcome saveGoods(db::Connection &conn, qint64 existingId, const GoodsEntry &entry, const posting::Session &session);
Outcome removeGoods(db::Connection &conn, qint64 id, const posting::Session &session);

// ---- returnable-article stock

struct ArticleEntry {
    qint64 wpid = 0;
    double qcsl = 0;
    double qcdj = 0;
};

// An entry for an article that already has a row is added into that row:
// the row then holds the sum of the quantities at the price that makes its
// amount the sum of the amounts posted, so reversing it gives back exactly
// what was posted. Outcome.id names the row that holds the entry.
Outcome saveArticle(db::Connection &conn, qint64 existingId, const ArticleEntry &entry,
                    const posting::Session &session);
Outcome removeArticle(db::Connection &conn, qint64 id, const posting::Session &session);

// ---- opening payables and receivables

enum class DebtKind { Payable, Receivable };

struct DebtSide {
    DebtKind kind;
    int qckbKind;       // qckb.djlx: 0 payable, 1 receivable
    int partnerType;    // wldwb.dwlx: 1 supplier, 2 customer
    QString table;      // "cgb" / "xsb"
    int djlx;           // 2 / 3
    QString prefix;     // "QCYF-" / "QCYS-"
    QString remark;     // the document's bz
    QString partnerWord;
    QString noPartner;  // "请选择供应商！"
    QString duplicate;  // the partner already has an opening debt
    QString lockVerb;   // "付款" / "收款"
};
const DebtSide &debtSide(DebtKind kind);

struct DebtEntry {
    qint64 dwid = 0;
    double kxje = 0;
    QString bz;
};

// Writes the qckb row and its opening document and raises the partner's
// debt; an edit keeps both ids and first takes the stored amount off the
// partner it named. An opening document that a user's voucher writes off
// cannot be changed or deleted.
Outcome saveDebt(db::Connection &conn, DebtKind kind, qint64 existingId, const DebtEntry &entry,
                 const posting::Session &session);
Outcome removeDebt(db::Connection &conn, DebtKind kind, qint64 id, const posting::Session &session);

} // namespace openings
