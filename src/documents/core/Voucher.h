#pragma once
// Payment and receipt vouchers: a user's voucher (sys = 0) pays or receives
// one amount through an account and writes it off against the partner's
// documents. Each line moves its document by the stored document's kind
// (sfje += k·hxje, qkje −= k·hxje), the voucher moves the partner
// (qkje −= fkje) and its account (payments out, receipts in). Settlement
// vouchers (sys = 1) belong to the documents that wrote them and are never
// changed or deleted here. No widget header.
//
// Amounts of a voucher and its lines are seen from the partner's debt:
// documents in their natural direction positive, returns and recycling
// documents negated (k = −1).

#include "documents/core/Posting.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace posting {

enum class VoucherSide { Payment, Receipt };

struct VoucherKind {
    VoucherSide side;
    QString caption;       // "付款单"
    VoucherRecipe tables;  // fkb / fkb_mx / fkbid / "FKD-"
    QString docTable;      // "cgb": the goods documents it writes off
    QString docColumn;     // "cgbid"
    int recyclingDjlx = 0; // hsb.djlx of this side's recycling documents
    int partnerType = 1;   // wldwb.dwlx
    QString partnerWord;   // "供应商"
    QString unequal;       // the amount differs from the write-offs
    QString systemMade;    // refusal to change a sys = 1 voucher
    QString systemDelete;  // refusal to delete one
};

const VoucherKind &voucherKind(VoucherSide side);

// One document written off; table "cgb"/"xsb" or "hsb".
struct VoucherLine {
    QString table;
    qint64 docId = 0;
    double yfje = 0; // paid before this voucher (signed)
    double wfje = 0; // open before this voucher (signed)
    double hxje = 0; // written off by this voucher (signed)
};

struct VoucherDraft {
    QString djh;     // as typed; the proposal is replaced by the drawn number
    QString autodjh; // the number the window proposed
    QDate ywrq;
    qint64 dwid = 0;
    qint64 yhzhid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
    double fkje = 0;
    std::vector<VoucherLine> lines; // lines with hxje 0 are not stored
};

struct VoucherHeader {
    qint64 id = 0;
    QString djh, autodjh;
    QDate ywrq;
    QString sjrq;
    qint64 dwid = 0, yhzhid = 0, jbrid = 0;
    QString zdr, bz;
    double fkje = 0;
    int sys = 0;
};

struct VoucherSnapshot {
    VoucherHeader header;
    std::vector<VoucherLine> lines;
};

// The header on its own and the lines joined to it: a voucher of amount 0
// without lines still loads.
std::optional<VoucherSnapshot> loadVoucher(db::Connection &conn, const VoucherKind &kind, qint64 id);

// Saves a new voucher (existingId 0) or replaces a stored user's voucher:
// reverse the stored one, write, post, in one transaction. The before-amounts
// of each line are taken from its document inside that transaction.
Result saveVoucher(db::Connection &conn, const VoucherKind &kind, const VoucherDraft &draft, qint64 existingId,
                   const Session &session);

// Reverses and deletes a user's voucher.
Result removeVoucher(db::Connection &conn, const VoucherKind &kind, qint64 id, const Session &session);

// A row of the voucher's document grid.
struct OpenDocument {
    QString table; // docTable or "hsb"
    qint64 id = 0;
    int djlx = 0;
    int k = 1;
    QString djh, autodjh;
    QDate ywrq;
    QString jbr;   // employee name, "" when none
    double yhhje = 0, yfje = 0, wfje = 0, bcfk = 0; // signed
};

// The partner's documents for a new voucher: goods documents by djlx and
// date, then recycling documents by date; openOnly leaves out those with
// nothing open.
std::vector<OpenDocument> openDocuments(db::Connection &conn, const VoucherKind &kind, qint64 dwid, bool openOnly);

// Every document a stored voucher names, with the paid and open amounts its
// line recorded (as they stood before the voucher, when it was first saved)
// and the voucher's write-off in bcfk; the amount after discount is the
// document's own now.
std::vector<OpenDocument> voucherDocuments(db::Connection &conn, const VoucherKind &kind, qint64 voucherId);

// Spreads amount over the open amounts in order: while what is left is 0 or
// more, negative open amounts are taken in full and a positive one that
// does not fit gets the rest and ends the run; while it is below 0 the
// mirror rule holds. Every figure is taken rounded to `decimals` and the
// spreading is worked out in whole units of them. Writes bcfk of the rows
// visited; returns how many.
int allocate(double amount, const std::vector<double> &open, std::vector<double> &bcfk, int decimals);

} // namespace posting
