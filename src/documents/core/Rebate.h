#pragma once
// Rebates: a partner's rebate documents (purchase rebates granted by a
// supplier, sales rebates granted to a customer, both in flb) and the
// cash-outs that pay a rebate balance out (fltxb).
//
// A rebate line covers, for its goods and period, the partner's receipt and
// return lines (issue and return lines on the sales side) that no rebate
// covers yet: it marks them (yfl = 1, one flb_cgxs row each) and its rebated
// quantity is exactly that of the lines it marks. A window stores the
// quantity it showed: when the lines it would cover are no longer those the
// quantity was worked out from (a document saved, changed or deleted
// meanwhile), the save is refused and writes nothing.
// The document raises the partner's rebate balance wldwb.flje by the rebate
// granted and books its fees as a fee document. A cash-out lowers the
// balance and moves no account.
//
// An edit or delete may take a partner's rebate balance below zero: what was
// drawn from it meanwhile stays drawn, and nothing is asked.

#include "documents/core/Posting.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace posting {

enum class RebateSide { Purchase, Sales };

struct RebateKind {
    RebateSide side;
    int djlx;              // flb.djlx: 0 purchase, 1 sales
    QString caption;       // "采购返利单"
    QString prefix;        // "CGFL-"
    QString partnerWord;   // "供应商"
    int partnerType;       // wldwb.dwlx
    QString documentTable; // the covered lines' headers: "cgb"
    QString lineTable;     // "cgb_mx"
    QString linkColumn;    // "cgbid"
    QString feeText;       // "采购返利附加费用"
};

const RebateKind &rebateKind(RebateSide side);
// The kind of a stored flb row's djlx; nullptr for another value.
const RebateKind *rebateKindOf(int djlx);

// A line a rebate covers and its quantity (a return's negative).
struct CoveredLine {
    qint64 id = 0; // cgb_mx / xsb_mx
    double sl = 0;
    bool operator==(const CoveredLine &) const = default;
};
using Coverage = std::vector<CoveredLine>;

// Goods spid received from (issued to) partner dwid in the period, and what
// came back, on the lines no rebate covers, in the order a save covers them.
// The lines the stored rebate `ownDocument` covers count as available: they
// are what its save would cover again.
Coverage rebatableLines(db::Connection &conn, const RebateKind &kind, qint64 dwid, qint64 spid, const QDate &from,
                        const QDate &to, qint64 ownDocument = 0);
// Their quantity.
double rebatableQuantity(db::Connection &conn, const RebateKind &kind, qint64 dwid, qint64 spid, const QDate &from,
                         const QDate &to, qint64 ownDocument = 0);
double quantityOf(const Coverage &lines);

// What a window shows of a line: its quantity and the lines it was worked
// out from.
struct RebateShown {
    double flsl = 0;
    Coverage lines;
};

struct RebateDraftLine {
    qint64 spid = 0;
    QDate from, to;
    double fldj = 0;
    QString bz;
    // Set, the save stores this quantity, and refuses when the line would
    // now cover other lines; unset, it stores what the line covers.
    std::optional<RebateShown> shown;
};

struct RebateDraft {
    QString djh;     // as shown; trimmed
    QString autodjh; // the proposal of a new document; a stored one keeps its own
    QDate ywrq;
    qint64 dwid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
    // The rebate granted as typed; unset when it is the rebate due, which the
    // save works out from the lines it covers.
    std::optional<double> flje;
    std::vector<RebateDraftLine> lines;
    QString feeDjh, feeAutodjh;
    std::vector<FeeLine> fees;
};

struct RebateLine {
    qint64 spid = 0;
    QDate from, to;
    double flsl = 0;
    double fldj = 0;
    QString bz;
};

struct RebateSnapshot {
    const RebateKind *kind = nullptr;
    qint64 id = 0;
    QString djh, autodjh;
    QDate ywrq;
    QString sjrq;
    qint64 dwid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
    double hjje = 0;
    double flje = 0;
    double fjfy = 0;
    std::optional<int> jexs; // the amount decimals its lines were rounded at, where known
    std::vector<RebateLine> lines;
    std::vector<qint64> covered; // cgb_mx / xsb_mx ids
    FeeDocument fees;
};

std::optional<RebateSnapshot> loadRebate(db::Connection &conn, qint64 id);

// The lines each line of a stored rebate covers, in the order of its lines:
// what its quantities were worked out from.
std::vector<Coverage> storedCoverage(db::Connection &conn, const RebateSnapshot &doc);
// What each line would cover if the rebate were saved now, each taking what
// no line before it took, as the save covers them. Of the lines the stored
// rebate `ownDocument` covers, a line with what its window showed takes only
// those it showed (a line worked out again counts only what no rebate
// covers); one without takes them all.
std::vector<Coverage> draftCoverage(db::Connection &conn, const RebateKind &kind, qint64 dwid,
                                    const std::vector<RebateDraftLine> &lines, qint64 ownDocument = 0);

// The lines are the stored rebate's as its window showed them: as many, each
// of the same goods, period and price as the stored line in its place, its
// quantity shown from the lines that line covered (storedCoverage). Saved
// so, a rebate keeps its stored due.
bool keepsStoredLines(const RebateSnapshot &stored, const std::vector<Coverage> &storedCovers,
                      const std::vector<RebateDraftLine> &lines);

// An edit or delete may take the partner's rebate balance below zero: what
// was drawn from it meanwhile stays drawn, and nothing is asked.
Result saveRebate(db::Connection &conn, const RebateKind &kind, const RebateDraft &draft, qint64 existingId,
                  const Session &session);
Result removeRebate(db::Connection &conn, qint64 id, const Session &session);

// ---------------------------------------------------------------- cash-outs

struct CashOutDraft {
    QString djh;
    QString autodjh;
    QDate ywrq;
    qint64 dwid = 0;
    qint64 jbrid = 0;
    QString zdr;
    QString bz;
    double txje = 0;
};

// Asked inside the posting's transaction; true goes on.
using Confirm = std::function<bool(const QString &question)>;

// A new cash-out (existingId 0) or an edit, written as a new row that keeps
// the generated number (Result.id is the new id). The number is stored as
// typed. When the partner's balance is smaller than the amount, confirm is
// asked "可返利金额小于本次提现金额，是否继续？".
Result saveCashOut(db::Connection &conn, const CashOutDraft &draft, qint64 existingId, const Session &session,
                   const Confirm &confirm = {});
Result removeCashOut(db::Connection &conn, qint64 id, const Session &session);

} // namespace posting
