#include "documents/core/Rebate.h"

#include "documents/core/Common.h"
#include "documents/core/Scope.h"

#include "platform/db/Recordset.h"
#include "shared/DayRange.h"
#include "shared/Format.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>

namespace posting {

namespace {

QDate dateOf(const QString &text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
}

bool rowExists(db::Connection &conn, const QString &sql, const QVariantList &params)
{
    return conn.scalar(sql, params).isValid();
}

// The covered-line query of a kind: receipts and returns (issues and
// returns) of the partner and goods from `from` through `to`; a return
// counts negative. Opening debts carry no lines that a rebate could cover.
QString linesOfPeriod(const RebateKind &kind, const QString &availability)
{
    return QStringLiteral("SELECT m.id, CASE h.djlx WHEN 1 THEN -m.sl ELSE m.sl END FROM %1 h "
                          "JOIN %2 m ON h.id = m.%3 WHERE h.djlx IN (0, 1) AND h.dwid = ?1 AND m.spid = ?2 "
                          "AND h.ywrq >= ?3 AND h.ywrq < ?4 AND %5 ORDER BY h.ywrq, m.id")
        .arg(kind.documentTable, kind.lineTable, kind.linkColumn, availability);
}

QVariantList periodParams(qint64 dwid, qint64 spid, const QDate &from, const QDate &to)
{
    // The end day belongs to the period, whatever time a date carries.
    return {dwid, spid, isoDate(from), glmk::DayRangeEnd(to)};
}

// The user answered no: nothing is written, and nothing needs saying.
struct DeclinedError : PostingError {
    using PostingError::PostingError;
};

// What the window showed of a line no longer holds.
struct StaleError : PostingError {
    using PostingError::PostingError;
};

struct Period {
    qint64 spid = 0;
    QDate from, to;
    // Of the lines the stored rebate covers (`own` below), those this period
    // may take: the ones its window showed it covering. Unset, it may take
    // them all.
    std::optional<QSet<qint64>> ownShown;
};

// Each period's lines that `available` lets a rebate cover, each period
// taking what no period before it took. `available` may name ?5, bound to
// `document`. A line of `own` goes only to a period that may take it.
std::vector<Coverage> coverageOf(db::Connection &conn, const RebateKind &kind, qint64 dwid,
                                 const std::vector<Period> &periods, const QString &available, qint64 document,
                                 const QSet<qint64> &own = {})
{
    db::Statement select(conn, linesOfPeriod(kind, available));
    std::vector<Coverage> out;
    out.reserve(periods.size());
    QSet<qint64> taken;
    for (const Period &p : periods) {
        Coverage lines;
        if (p.from.isValid() && p.to.isValid() && p.from <= p.to) {
            QVariantList params = periodParams(dwid, p.spid, p.from, p.to);
            if (document != 0)
                params << document;
            select.reset();
            select.bindAll(params);
            while (select.step()) {
                const qint64 id = select.column(0).toLongLong();
                if (p.ownShown && own.contains(id) && !p.ownShown->contains(id))
                    continue;
                if (!taken.contains(id)) {
                    taken.insert(id);
                    lines.push_back({id, select.column(1).toDouble()});
                }
            }
            select.reset();
        }
        out.push_back(std::move(lines));
    }
    return out;
}

QString availableTo(qint64 ownDocument)
{
    return ownDocument != 0
               ? QStringLiteral("(m.yfl = 0 OR m.id IN (SELECT cgxsmxid FROM flb_cgxs WHERE flbid=?5))")
               : QStringLiteral("m.yfl = 0");
}

// The lines a line would cover now are those its shown quantity was worked
// out from, and that quantity is theirs.
bool stillShown(const Coverage &now, const RebateShown &shown, int quantityDecimals)
{
    const auto byId = [](Coverage c) {
        std::sort(c.begin(), c.end(), [](const CoveredLine &a, const CoveredLine &b) { return a.id < b.id; });
        return c;
    };
    const Coverage a = byId(now), b = byId(shown.lines);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || fmt::roundTo(a[i].sl, quantityDecimals) != fmt::roundTo(b[i].sl, quantityDecimals))
            return false;
    return fmt::roundTo(quantityOf(now), quantityDecimals) == fmt::roundTo(shown.flsl, quantityDecimals);
}

// The quantity of the lines a rebate line covers, added exactly: lines
// stored while more quantity decimals were set keep their digits in it, as
// the window works the line's amount out from them.
double coveredQuantity(const Coverage &lines, int quantityDecimals)
{
    fmt::Sum sum = fmt::Sum::atFigures(quantityDecimals);
    for (const CoveredLine &l : lines)
        sum.add(l.sl);
    return sum.value();
}

// Gives back everything a stored rebate did; its header stays.
void reverseRebate(db::Connection &conn, const RebateSnapshot &doc, const Session &session)
{
    const RebateKind &kind = *doc.kind;
    conn.exec(QStringLiteral("UPDATE %1 SET yfl = 0 WHERE id IN (SELECT cgxsmxid FROM flb_cgxs WHERE flbid=?)")
                  .arg(kind.lineTable),
              {doc.id});
    // A partner gone meanwhile has no balance to give back.
    moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), doc.dwid, -doc.flje, session.amountDecimals);
    removeFeeDocuments(conn, doc.autodjh, session);
    conn.exec(QStringLiteral("DELETE FROM flb_mx WHERE flbid=?"), {doc.id});
    conn.exec(QStringLiteral("DELETE FROM flb_cgxs WHERE flbid=?"), {doc.id});
}

} // namespace

static RebateKind rebateRow(RebateSide side)
{
    const bool purchase = side == RebateSide::Purchase;
    return {side,
            purchase ? 0 : 1,
            purchase ? QStringLiteral("采购返利单") : QStringLiteral("销售返利单"),
            purchase ? QStringLiteral("CGFL-") : QStringLiteral("XSFL-"),
            purchase ? QStringLiteral("供应商") : QStringLiteral("客户"),
            purchase ? 1 : 2,
            purchase ? QStringLiteral("cgb") : QStringLiteral("xsb"),
            purchase ? QStringLiteral("cgb_mx") : QStringLiteral("xsb_mx"),
            purchase ? QStringLiteral("cgbid") : QStringLiteral("xsbid"),
            purchase ? QStringLiteral("采购返利附加费用") : QStringLiteral("销售返利附加费用")};
}

const RebateKind &rebateKind(RebateSide side)
{
    static const std::array<RebateKind, 2> kinds{rebateRow(RebateSide::Purchase), rebateRow(RebateSide::Sales)};
    return kinds[side == RebateSide::Purchase ? 0 : 1];
}

const RebateKind *rebateKindOf(int djlx)
{
    if (djlx == 0)
        return &rebateKind(RebateSide::Purchase);
    if (djlx == 1)
        return &rebateKind(RebateSide::Sales);
    return nullptr;
}

Coverage rebatableLines(db::Connection &conn, const RebateKind &kind, qint64 dwid, qint64 spid, const QDate &from,
                        const QDate &to, qint64 ownDocument)
{
    return coverageOf(conn, kind, dwid, {{spid, from, to, std::nullopt}}, availableTo(ownDocument), ownDocument).front();
}

double rebatableQuantity(db::Connection &conn, const RebateKind &kind, qint64 dwid, qint64 spid, const QDate &from,
                         const QDate &to, qint64 ownDocument)
{
    return quantityOf(rebatableLines(conn, kind, dwid, spid, from, to, ownDocument));
}

double quantityOf(const Coverage &lines)
{
    double sum = 0;
    for (const CoveredLine &l : lines)
        sum += l.sl;
    return sum;
}

std::vector<Coverage> storedCoverage(db::Connection &conn, const RebateSnapshot &doc)
{
    std::vector<Period> periods;
    for (const RebateLine &l : doc.lines)
        periods.push_back({l.spid, l.from, l.to, std::nullopt});
    return coverageOf(conn, *doc.kind, doc.dwid, periods,
                      QStringLiteral("m.id IN (SELECT cgxsmxid FROM flb_cgxs WHERE flbid=?5)"), doc.id);
}

bool keepsStoredLines(const RebateSnapshot &stored, const std::vector<Coverage> &storedCovers,
                      const std::vector<RebateDraftLine> &lines)
{
    if (lines.size() != stored.lines.size() || storedCovers.size() != stored.lines.size())
        return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const RebateDraftLine &l = lines[i];
        const RebateLine &was = stored.lines[i];
        if (l.spid != was.spid || l.from != was.from || l.to != was.to || l.fldj != was.fldj || !l.shown ||
            l.shown->lines != storedCovers[i])
            return false;
    }
    return true;
}

std::vector<Coverage> draftCoverage(db::Connection &conn, const RebateKind &kind, qint64 dwid,
                                    const std::vector<RebateDraftLine> &lines, qint64 ownDocument)
{
    // A line worked out again counts only what no rebate covers; of the
    // stored rebate's own lines it keeps those it still shows.
    QSet<qint64> own;
    if (ownDocument != 0) {
        db::Statement st(conn, QStringLiteral("SELECT cgxsmxid FROM flb_cgxs WHERE flbid=?"));
        st.bind(1, ownDocument);
        while (st.step())
            own.insert(st.column(0).toLongLong());
    }
    std::vector<Period> periods;
    for (const RebateDraftLine &l : lines) {
        Period p{l.spid, l.from, l.to, std::nullopt};
        if (l.shown) {
            p.ownShown.emplace();
            for (const CoveredLine &c : l.shown->lines)
                p.ownShown->insert(c.id);
        }
        periods.push_back(std::move(p));
    }
    return coverageOf(conn, kind, dwid, periods, availableTo(ownDocument), ownDocument, own);
}

std::optional<RebateSnapshot> loadRebate(db::Connection &conn, qint64 id)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM flb WHERE id=?"), {id});
    if (rs.eof())
        return std::nullopt;
    RebateSnapshot s;
    s.kind = rebateKindOf(int(rs.integer(QStringLiteral("djlx"))));
    if (!s.kind)
        return std::nullopt;
    s.id = id;
    s.djh = rs.text(QStringLiteral("djh"));
    s.autodjh = rs.text(QStringLiteral("autodjh"));
    s.ywrq = dateOf(rs.text(QStringLiteral("ywrq")));
    s.sjrq = rs.text(QStringLiteral("sjrq"));
    s.dwid = rs.integer(QStringLiteral("dwid"));
    s.jbrid = rs.integer(QStringLiteral("jbrid"));
    s.zdr = rs.text(QStringLiteral("zdr"));
    s.bz = rs.text(QStringLiteral("bz"));
    s.hjje = rs.number(QStringLiteral("hjje"));
    s.flje = rs.number(QStringLiteral("flje"));
    s.fjfy = rs.number(QStringLiteral("fjfy"));
    s.jexs = storedRoundedAt(rs);
    db::Statement lines(conn, QStringLiteral("SELECT spid, flqsrq, fljzrq, flsl, fldj, bz FROM flb_mx WHERE flbid=? "
                                             "ORDER BY id"));
    lines.bind(1, id);
    while (lines.step())
        s.lines.push_back({lines.column(0).toLongLong(), dateOf(lines.column(1).toString()),
                           dateOf(lines.column(2).toString()), lines.column(3).toDouble(), lines.column(4).toDouble(),
                           lines.column(5).toString()});
    db::Statement covered(conn, QStringLiteral("SELECT cgxsmxid FROM flb_cgxs WHERE flbid=? ORDER BY id"));
    covered.bind(1, id);
    while (covered.step())
        s.covered.push_back(covered.column(0).toLongLong());
    s.fees = loadFeeDocument(conn, s.autodjh);
    return s;
}

static void requireWritable(db::Connection &conn, const Session &session, const QString &act)
{
    if (!session.writable || conn.isReadOnly())
        throw PostingError(QStringLiteral("已结帐期间的单据，无法") + act, LockReason::ClosedPeriod);
}

static Result failed(const PostingError &e, bool declined)
{
    Result r{0, e.text(), e.lock()};
    r.declined = declined;
    return r;
}

Result saveRebate(db::Connection &conn, const RebateKind &kind, const RebateDraft &draft, qint64 existingId,
                  const Session &session)
{
    const bool editing = existingId != 0;
    const int ad = session.amountDecimals;
    const int qd = session.quantityDecimals;
    try {
        requireWritable(conn, session, QStringLiteral("修改！"));
        const QString partner = kind.partnerWord;
        if (draft.dwid == 0)
            throw PostingError(QStringLiteral("请选择%1！").arg(partner));
        if (draft.lines.empty())
            throw PostingError(QStringLiteral("无返利明细，无法保存!"));
        const QString djhTyped = draft.djh.trimmed();
        if (djhTyped.isEmpty())
            throw PostingError(QStringLiteral("单据号不能为空!"));
        if (draft.jbrid == 0)
            throw PostingError(QStringLiteral("经办人不能为空！"));

        Scope scope(conn);
        if (!rowExists(conn, QStringLiteral("SELECT 1 FROM wldwb WHERE id=? AND dwlx=?"), {draft.dwid, kind.partnerType}))
            throw PostingError(QStringLiteral("无该%1，请重新选择%1！").arg(partner));
        if (!rowExists(conn, QStringLiteral("SELECT 1 FROM ygxxb WHERE id=?"), {draft.jbrid}))
            throw PostingError(QStringLiteral("该经办人已经删除！"));
        if (!rowExists(conn, QStringLiteral("SELECT 1 FROM spxxb LIMIT 1"), {}))
            throw PostingError(QStringLiteral("无商品信息！"));
        for (const RebateDraftLine &l : draft.lines)
            if (!rowExists(conn, QStringLiteral("SELECT 1 FROM spxxb WHERE id=?"), {l.spid}))
                throw PostingError(QStringLiteral("商品信息有误，请检查！"));

        std::optional<RebateSnapshot> stored;
        QString autodjh;
        if (editing) {
            stored = loadRebate(conn, existingId);
            if (!stored)
                throw PostingError(goneText(), LockReason::Missing);
            if (stored->kind != &kind)
                throw PostingError(QStringLiteral("该单据是%1，不能在这里保存！").arg(stored->kind->caption));
            autodjh = stored->autodjh;
        } else {
            autodjh = drawNumber(conn, QStringLiteral("flb"), kind.prefix, session.businessDate);
        }
        // What each line covers is worked out while the stored version still
        // holds its lines, as its window worked it out; a line covering what
        // the stored line covered keeps the stored quantity.
        const std::vector<Coverage> covers =
            draftCoverage(conn, kind, draft.dwid, draft.lines, editing ? existingId : 0);
        const std::vector<Coverage> storedCovers = stored ? storedCoverage(conn, *stored) : std::vector<Coverage>{};
        if (stored)
            reverseRebate(conn, *stored, session);

        QString djh = djhTyped;
        // The proposal the window showed is replaced by the number drawn now.
        if (!editing && djh.compare(draft.autodjh.trimmed(), Qt::CaseInsensitive) == 0)
            djh = autodjh;
        if (rowExists(conn, QStringLiteral("SELECT 1 FROM flb WHERE djh=? AND id<>?"), {djh, existingId}))
            throw PostingError(editing ? QStringLiteral("已存在该单据号,请更换！")
                                       : QStringLiteral("已存在该单据号,请更换!"));

        for (size_t i = 0; i < draft.lines.size(); ++i)
            if (const auto &shown = draft.lines[i].shown; shown && !stillShown(covers[i], *shown, qd))
                throw StaleError(QStringLiteral("第%1行返利期间内该%2的单据已有变动（其间有单据保存、修改或删除），"
                                                "没有保存！")
                                     .arg(i + 1)
                                     .arg(partner));

        const QDate ywrq = draft.ywrq.isValid() ? draft.ywrq : session.businessDate;
        const QVariantList header{djh,         autodjh, isoDate(ywrq), stampNow(), draft.jbrid, draft.zdr,
                                  draft.bz.trimmed(), draft.dwid, kind.djlx};
        qint64 id = existingId;
        if (editing) {
            conn.exec(QStringLiteral("UPDATE flb SET djh=?, autodjh=?, ywrq=?, sjrq=?, jbrid=?, zdr=?, bz=?, dwid=?, "
                                     "djlx=? WHERE id=?"),
                      header + QVariantList{id});
        } else {
            conn.exec(QStringLiteral("INSERT INTO flb (djh, autodjh, ywrq, sjrq, jbrid, zdr, bz, dwid, djlx) "
                                     "VALUES (?,?,?,?,?,?,?,?,?)"),
                      header);
            id = conn.lastInsertId();
        }

        // Each line covers what is uncovered now, and its quantity is what it
        // covers: the balance granted always matches the lines marked.
        db::Statement cover(conn, QStringLiteral("INSERT INTO flb_cgxs (flbid, cgxsmxid) VALUES (?,?)"));
        db::Statement mark(conn, QStringLiteral("UPDATE %1 SET yfl = 1 WHERE id=?").arg(kind.lineTable));
        db::Statement line(conn, QStringLiteral("INSERT INTO flb_mx (flbid, spid, flqsrq, fljzrq, flsl, fldj, bz) "
                                                "VALUES (?,?,?,?,?,?,?)"));
        // Lines and the granted rebate given back as stored keep their
        // digits, and lines all given back keep the stored rebate due. A
        // stored price keeps them on whichever line it stands now (a line
        // removed above it moves it up), as the window shows it there.
        QSet<double> storedPrices;
        if (stored)
            for (const RebateLine &l : stored->lines)
                storedPrices.insert(l.fldj);
        fmt::Sum total(ad);
        bool allKept = stored && stored->lines.size() == draft.lines.size();
        for (size_t i = 0; i < draft.lines.size(); ++i) {
            const RebateDraftLine &l = draft.lines[i];
            const RebateLine *was = stored && i < stored->lines.size() ? &stored->lines[i] : nullptr;
            for (const CoveredLine &covered : covers[i]) {
                cover.reset();
                cover.bindAll({id, covered.id});
                cover.step();
                mark.reset();
                mark.bindAll({covered.id});
                mark.step();
            }
            const bool sameCover = was && was->spid == l.spid && was->from == l.from && was->to == l.to &&
                                   i < storedCovers.size() && storedCovers[i] == covers[i];
            const double flsl = sameCover ? was->flsl : coveredQuantity(covers[i], qd);
            const double fldj = storedPrices.contains(l.fldj) ? l.fldj : fmt::roundTo(l.fldj, ad);
            allKept = allKept && was->spid == l.spid && was->from == l.from && was->to == l.to &&
                        was->flsl == flsl && was->fldj == fldj;
            // The amount the window shows for the line: the exact product of
            // its figures, rounded once.
            total.add(fmt::lineAmount(flsl, fldj, ad));
            line.reset();
            line.bindAll({id, l.spid, isoDate(l.from), isoDate(l.to), flsl, fldj, l.bz});
            line.step();
        }
        if (!total.heldWhole())
            throw PostingError(totalRefusal());
        const double hjje = allKept ? stored->hjje : total.value();
        const double flje =
            draft.flje ? keptOrRounded(*draft.flje, stored ? std::optional(stored->flje) : std::nullopt, ad) : hjje;
        if (!fmt::Sum::atFigures(ad).add(flje).heldWhole())
            throw PostingError(totalRefusal());
        if (!moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), draft.dwid, flje, ad))
            throw PostingError(QStringLiteral("无该%1，请重新选择%1！").arg(partner));

        fmt::Sum fees = fmt::Sum::atFigures(ad);
        for (const FeeLine &f : draft.fees)
            fees.add(f.je);
        if (!fees.heldWhole())
            throw PostingError(totalRefusal());
        const double fjfy = draft.fees.empty() ? 0.0 : -fees.value();
        writeFeeDocument(conn, {djh, autodjh, ywrq, draft.jbrid, draft.zdr, kind.feeText}, draft.feeDjh,
                         draft.feeAutodjh, draft.fees, session);
        const QVariant jexs =
            linesRoundedAt({{allKept, draft.lines.empty()}}, stored ? stored->jexs : std::nullopt, ad);
        conn.exec(QStringLiteral("UPDATE flb SET hjje=?, flje=?, fjfy=?, jexs=? WHERE id=?"),
                  {hjje, flje, fjfy, jexs, id});
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const StaleError &e) {
        Result r = failed(e, false);
        r.stale = true;
        return r;
    } catch (const PostingError &e) {
        return failed(e, false);
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

Result removeRebate(db::Connection &conn, qint64 id, const Session &session)
{
    try {
        requireWritable(conn, session, QStringLiteral("删除！"));
        Scope scope(conn);
        std::optional<RebateSnapshot> stored = loadRebate(conn, id);
        if (!stored)
            throw PostingError(goneText(), LockReason::Missing);
        // The balance may fall below zero: what was drawn from it stays drawn.
        reverseRebate(conn, *stored, session);
        conn.exec(QStringLiteral("DELETE FROM flb WHERE id=?"), {id});
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return failed(e, false);
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

// ---------------------------------------------------------------- cash-outs

Result saveCashOut(db::Connection &conn, const CashOutDraft &draft, qint64 existingId, const Session &session,
                   const Confirm &confirm)
{
    const bool editing = existingId != 0;
    const int ad = session.amountDecimals;
    try {
        requireWritable(conn, session, QStringLiteral("修改！"));
        const QString djhTyped = draft.djh.trimmed();
        if (djhTyped.isEmpty())
            throw PostingError(QStringLiteral("单据号不能为空!"));
        if (draft.jbrid == 0)
            throw PostingError(QStringLiteral("经办人不能为空!"));
        if (draft.dwid == 0)
            throw PostingError(QStringLiteral("请选择单位！"));
        // An amount below zero is taken as it stands: paying out −50 raises
        // the balance by 50, and deleting it lowers the balance again.
        Scope scope(conn);
        if (!rowExists(conn, QStringLiteral("SELECT 1 FROM wldwb WHERE id=?"), {draft.dwid}))
            throw PostingError(QStringLiteral("无该单位，请重新选择单位！"));
        if (!rowExists(conn, QStringLiteral("SELECT 1 FROM ygxxb WHERE id=?"), {draft.jbrid}))
            throw PostingError(QStringLiteral("该经办人已经删除！"));

        QString autodjh;
        std::optional<double> storedTxje;
        if (editing) {
            db::Recordset stored = conn.query(QStringLiteral("SELECT dwid, txje, autodjh FROM fltxb WHERE id=?"),
                                              {existingId});
            if (stored.eof())
                throw PostingError(goneText(), LockReason::Missing);
            autodjh = stored.text(QStringLiteral("autodjh"));
            storedTxje = stored.number(QStringLiteral("txje"));
            moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), stored.integer(QStringLiteral("dwid")),
                        stored.number(QStringLiteral("txje")), ad);
        } else {
            autodjh = drawNumber(conn, QStringLiteral("fltxb"), QStringLiteral("FLTX-"), session.businessDate);
        }
        // The number is kept as typed, blanks and all; the proposed one left
        // as it stood is the number drawn now.
        QString djh = draft.djh;
        if (!editing && djhTyped.compare(draft.autodjh.trimmed(), Qt::CaseInsensitive) == 0)
            djh = autodjh;
        // The stored number as it stands against the one typed, trimmed; and
        // the very number typed, which no second document may carry.
        if (rowExists(conn, QStringLiteral("SELECT 1 FROM fltxb WHERE (djh=? OR djh=?) AND id<>?"),
                      {djh.trimmed(), djh, existingId}))
            throw PostingError(QStringLiteral("已存在该单据号,请更换!"));

        const double txje = keptOrRounded(draft.txje, storedTxje, ad);
        const double balance = conn.scalar(QStringLiteral("SELECT flje FROM wldwb WHERE id=?"), {draft.dwid}).toDouble();
        if (fmt::compareAmounts(balance, txje, ad) < 0 &&
            (!confirm || !confirm(QStringLiteral("可返利金额小于本次提现金额，是否继续？"))))
            throw DeclinedError(QStringLiteral("已取消。"));

        const QDate ywrq = draft.ywrq.isValid() ? draft.ywrq : session.businessDate;
        const QVariantList values{djh, autodjh, isoDate(ywrq), stampNow(), draft.jbrid, draft.zdr, draft.bz.trimmed(),
                                  draft.dwid, txje};
        // An edit is written as a new row in place of the stored one: a new
        // id, the same generated number. Nothing else names a cash-out.
        if (editing)
            conn.exec(QStringLiteral("DELETE FROM fltxb WHERE id=?"), {existingId});
        conn.exec(QStringLiteral("INSERT INTO fltxb (djh, autodjh, ywrq, sjrq, jbrid, zdr, bz, dwid, txje) "
                                 "VALUES (?,?,?,?,?,?,?,?,?)"),
                  values);
        const qint64 id = conn.lastInsertId();
        moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), draft.dwid, -txje, ad);
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const DeclinedError &e) {
        return failed(e, true);
    } catch (const PostingError &e) {
        return failed(e, false);
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

Result removeCashOut(db::Connection &conn, qint64 id, const Session &session)
{
    try {
        requireWritable(conn, session, QStringLiteral("删除！"));
        Scope scope(conn);
        db::Recordset stored = conn.query(QStringLiteral("SELECT dwid, txje FROM fltxb WHERE id=?"), {id});
        if (stored.eof())
            throw PostingError(goneText(), LockReason::Missing);
        moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), stored.integer(QStringLiteral("dwid")),
                    stored.number(QStringLiteral("txje")), session.amountDecimals);
        conn.exec(QStringLiteral("DELETE FROM fltxb WHERE id=?"), {id});
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return failed(e, false);
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

} // namespace posting
