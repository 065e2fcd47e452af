/*
 * Saves, confirms, reads back and deletes sales deliveries, held in xsshckb with their goods lines
 * in xsshckb_mx. A save first compares the draft with the stored delivery, then works out the
 * amounts, takes back the stored confirmation, writes the delivery and, when confirming, generates
 * its documents and receipt anew. Ledger effects are not posted along the way: snapshots of the
 * documents removed and written gather in one Postings object that is applied near the end. The
 * order matters, since comparison and reversal both read rows that the reversal then deletes. save
 * and remove each work inside one posting::Scope and turn a PostingError or db::Error into a
 * Result with id 0.
 */
#include "documents/sales/Delivery.h"

#include "documents/core/Common.h"
#include "documents/core/Scope.h"

#include "platform/db/Recordset.h"
#include "shared/Format.h"

namespace delivery
{

using posting::PostingError;
using posting::dbFailure;
using posting::goneText;
using posting::isoDate;
using posting::isZero;
using posting::stampNow;

namespace
{

// Written as the remark of the generated receipt; kFeeText goes to the fee document in the same
// way.
const QString kSettlementText = QStringLiteral("销售送货出库现款结算");
const QString kFeeText = QStringLiteral("销售送货出库附加费用");

// An id of 0 means nothing was chosen and is answered without a query. A table name cannot be
// bound as a parameter, so it is pasted into the SQL; the callers here pass literals and must go
// on doing so.
bool exists(db::Connection &conn, const QString &table, qint64 id)
{
    return id != 0 && conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(table), {id}).isValid();
}

// Tells two failures apart: id 0 throws `emptyText` (nothing chosen), an id without a row throws
// `goneText` (chosen, but deleted since).
void requireRow(db::Connection &conn, const QString &table, qint64 id, const QString &emptyText,
                const QString &goneText)
{
    if (id == 0)
        throw PostingError(emptyText);
    if (!exists(conn, table, id))
        throw PostingError(goneText);
}

// Reads the whole list before returning, so a caller may delete rows from the queried tables while
// walking through it. The first column of `sql` has to be the id.
std::vector<qint64> ids(db::Connection &conn, const QString &sql, const QVariantList &params)
{
    std::vector<qint64> out;
    db::Statement st(conn, sql);
    st.bindAll(params);
    while (st.step())
        out.push_back(st.column(0).toLongLong());
    return out;
}

// There is no filter on djlx: the issue (0) and the return (1) both live in xsb and both come back
// here. generatedOf is the one that tells them apart.
std::vector<qint64> generatedIssues(db::Connection &conn, qint64 id)
{
    return ids(conn, QStringLiteral("SELECT id FROM xsb WHERE dyshbid=? ORDER BY id"), {id});
}

std::vector<qint64> generatedRecycling(db::Connection &conn, qint64 id)
{
    return ids(conn, QStringLiteral("SELECT id FROM hsb WHERE dyshbid=? ORDER BY id"), {id});
}

// Gives the first reason that applies, in the order closed period, receipt, rebate, or an empty
// string. `modify` changes the wording, not the tests. The receipt test looks at sys = 0 alone,
// because the delivery's own settlement receipt (sys = 1) points at the same documents and would
// otherwise lock every delivery that has one.
QString lockOf(db::Connection &conn, qint64 id, const posting::Session &session, bool modify)
{
    if (!session.writable || conn.isReadOnly())
        return modify ? QStringLiteral("已结帐期间的单据，无法修改！") : QStringLiteral("已结帐期间的单据，无法删除！");
    // Every generated document counts, not only the first one found.
    const QVariant paid = conn.scalar(
        QStringLiteral("SELECT 1 FROM skb_mx l JOIN skb v ON v.id = l.skbid WHERE v.sys = 0 AND "
                       "((l.xsbid <> 0 AND l.xsbid IN (SELECT id FROM xsb WHERE dyshbid = ?1)) OR "
                       "(l.hsbid <> 0 AND l.hsbid IN (SELECT id FROM hsb WHERE dyshbid = ?1))) LIMIT 1"),
        {id});
    if (paid.isValid())
        return modify ? QStringLiteral("此单已开始收款，无法修改！") : QStringLiteral("此单已开始付款，无法删除！");
    // A single generated line with a yfl other than 0 is enough to lock the whole delivery, since
    // taking the document back would delete that line.
    const QVariant rebated = conn.scalar(QStringLiteral("SELECT 1 FROM xsb_mx m JOIN xsb x ON x.id = m.xsbid "
                                                        "WHERE x.dyshbid = ? AND m.yfl <> 0 LIMIT 1"),
                                         {id});
    if (rebated.isValid())
        return modify ? QStringLiteral("出库单已返利，无法再修改！") : QStringLiteral("此单已返利，无法删除！");
    return {};
}

// The generated documents a confirmation takes back (stored forms) and
// writes anew (new forms); posted together, so a confirmation saved again
// unchanged moves nothing.
struct Postings {
    // Snapshots rather than ids, because the rows behind `taken` are already deleted when apply
    // runs.
    std::vector<posting::Snapshot> taken, posted;

    // Call it once, after both lists are complete: it posts whatever they hold and does not empty
    // them.
    void apply(db::Connection &conn, const posting::Session &session) const
    {
        // With one side empty there is nothing to set off. A first confirmation has only `posted`
        // and adds it (+1), a delete has only `taken` and subtracts it (-1), and a new delivery
        // has neither and posts nothing.
        if (taken.empty() || posted.empty()) {
            for (const posting::Snapshot &doc : taken)
                posting::post(conn, doc, -1, session);
            for (const posting::Snapshot &doc : posted)
                posting::post(conn, doc, +1, session);
            return;
        }
        // Both sides exist when a confirmation is saved again. The pointers refer to elements of
        // this object's own vectors, which must not grow until repost returns.
        std::vector<const posting::Snapshot *> was, now;
        for (const posting::Snapshot &doc : taken)
            was.push_back(&doc);
        for (const posting::Snapshot &doc : posted)
            now.push_back(&doc);
        posting::repost(conn, was, now, session);
    }
};

// Takes back everything the delivery's confirmations generated, from the
// stored documents: their postings by their own kinds' rules (into
// `postings`), their settlement receipts, the documents themselves.
void reverseConfirmation(db::Connection &conn, qint64 id, Postings &postings)
{
    // Collected before anything is deleted: the receipts are found through the xsb and hsb rows,
    // and once those are gone the subqueries would match nothing and the receipts would be left
    // behind. DISTINCT is needed because one receipt can have a line for the issue, the return and
    // the recycling document at once.
    const std::vector<qint64> vouchers = ids(
        conn,
        QStringLiteral("SELECT DISTINCT l.skbid FROM skb_mx l JOIN skb v ON v.id = l.skbid WHERE v.sys = 1 AND "
                       "((l.xsbid <> 0 AND l.xsbid IN (SELECT id FROM xsb WHERE dyshbid = ?1)) OR "
                       "(l.hsbid <> 0 AND l.hsbid IN (SELECT id FROM hsb WHERE dyshbid = ?1)))"),
        {id});
    // Each generated document is taken back by its own kind's rules from
    // what it stores, then deleted with its lines.
    const auto takeBack = [&](const QString &table, const std::vector<qint64> &docs) {
        for (qint64 doc : docs) {
            // The snapshot has to be loaded while the document and its lines are still stored; the
            // deletes below remove what it is read from.
            std::optional<posting::Snapshot> stored = posting::loadSnapshot(conn, table, doc);
            if (!stored)
                throw PostingError(goneText());
            // Read before the move on the next line, after which `stored` no longer holds a usable
            // snapshot.
            const posting::DocumentKind &k = *stored->kind;
            postings.taken.push_back(std::move(*stored));
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(k.lineTable, k.linkColumn), {doc});
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(k.table), {doc});
        }
    };
    takeBack(QStringLiteral("xsb"), generatedIssues(conn, id));
    takeBack(QStringLiteral("hsb"), generatedRecycling(conn, id));
    // Receipts go whole, lines and head. A confirmation that still needs one gets a new receipt
    // from writeConfirmation.
    for (qint64 v : vouchers) {
        conn.exec(QStringLiteral("DELETE FROM skb_mx WHERE skbid=?"), {v});
        conn.exec(QStringLiteral("DELETE FROM skb WHERE id=?"), {v});
    }
}

// What save and remove need from the row before changing it: autodjh is the key by which the
// delivery's fee documents are found.
struct Stored {
    QString autodjh;
};

// An empty optional means the delivery is gone, which both callers report as LockReason::Missing.
std::optional<Stored> stored(db::Connection &conn, qint64 id)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT autodjh FROM xsshckb WHERE id=?"), {id});
    if (rs.eof())
        return std::nullopt;
    return Stored{rs.text(QStringLiteral("autodjh"))};
}

// A null `bz` leaves the remark unwritten (Null), as the generated return has none.
qint64 insertSalesDocument(db::Connection &conn, const QString &prefix, int djlx, const Draft &d, double hjje,
                           double yhhje, double sfje, double qkje, const QVariant &bz, const QVariant &jexs,
                           qint64 deliveryId, const posting::Session &session)
{
    // Every generated document has its own number of its table's day.
    const QString number = posting::drawNumber(conn, QStringLiteral("xsb"), prefix, session.businessDate);
    // One drawn number fills both djh and autodjh. The fixed 1 marks the document as made by the
    // system. dyshbid ties it to the delivery, and it is by this link that generatedOf, lockOf and
    // reverseConfirmation find it again.
    conn.exec(QStringLiteral("INSERT INTO xsb (djh, autodjh, dwid, ckid, ywrq, yhzhid, sjrq, jbrid, zdr, bz, hjje, "
                             "yhhje, sfje, qkje, jexs, dyshbid, djlx, sys, sfls) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,0)"),
              {number, number, d.dwid, d.ckid, isoDate(d.ywrq), d.yhzhid, stampNow(), d.jbrid, d.zdr, bz, hjje, yhhje, sfje,
               qkje, jexs, deliveryId, djlx});
    return conn.lastInsertId();
}

// Reads the document back from the tables, so `posted` is built the same way as `taken` and the
// two can be set against each other. Call it after the document's last line is inserted, or the
// snapshot lacks lines.
void postStored(db::Connection &conn, const QString &table, qint64 id, Postings &postings)
{
    std::optional<posting::Snapshot> doc = posting::loadSnapshot(conn, table, id);
    if (!doc)
        throw PostingError(goneText());
    postings.posted.push_back(std::move(*doc));
}

// Writes issue, return, recycling document and receipt in that order, as the receipt's lines need
// the ids of the other three. Example: yhhje 95, thhj 20, hshj 10 and sfje 50 give zje 65 and qkje
// 15. The issue counts 50 + 20 + 10 = 80 as paid, which leaves 95 - 80 = 15 open, the same as the
// delivery.
void writeConfirmation(db::Connection &conn, const Draft &d, const Amounts &a, qint64 id,
                       const posting::Session &session, Postings &postings)
{
    const int ad = session.amountDecimals;
    const QString bz = d.bz.trimmed();
    // The issue counts returned goods and articles as paid: its open amount
    // is the delivery's, and the receipt below writes off all three.
    const double issuePaid = fmt::Sum::atFigures(ad).add(a.sfje).add(a.thhj).add(a.hshj).value();
    // The type 0 document is written for every confirmation, also when the customer kept nothing,
    // so a confirmed delivery can be told by it even if no line has a kept quantity.
    const qint64 issue =
        insertSalesDocument(conn, QStringLiteral("XSCK-"), 0, d, a.shje, a.yhhje, issuePaid, a.qkje, bz, a.issueAt, id,
                            session);
    db::Statement line(conn, QStringLiteral("INSERT INTO xsb_mx (xsbid, spid, sl, dj, bz) VALUES (?,?,?,?,?)"));
    // One line per delivered goods, those the customer kept none of included:
    // the issue shows what went out and came back, and every line sets the
    // latest sale price.
    for (const GoodsLine &g : d.goods) {
        line.reset();
        line.bindAll({issue, g.spid, g.shsl, g.dj, g.bz.trimmed()});
        line.step();
    }
    postStored(conn, QStringLiteral("xsb"), issue, postings);

    // Stays 0 when nothing came back. The receipt then has no line for it, since thhj is 0 as
    // well.
    qint64 salesReturn = 0;
    if (!d.returns.empty()) {
        // hjje, yhhje and sfje are all thhj and qkje is 0, so the return has nothing open of its
        // own; its value is settled against the issue through the receipt.
        salesReturn =
            insertSalesDocument(conn, QStringLiteral("XSTH-"), 1, d, a.thhj, a.thhj, a.thhj, 0, QVariant(), a.returnAt, id,
                                session);
        // Returned goods are lines of xsb_mx too, so the issue's prepared statement serves again,
        // with the return's id in front. Here r.id is a spid.
        for (const ItemLine &r : d.returns) {
            line.reset();
            line.bindAll({salesReturn, r.id, r.sl, r.dj, r.bz.trimmed()});
            line.step();
        }
        postStored(conn, QStringLiteral("xsb"), salesReturn, postings);
    }

    qint64 recycling = 0;
    if (!d.articles.empty()) {
        // An ordinary sales recycling document, marked as made by the delivery.
        const posting::DocumentKind &k = posting::kind(posting::KindId::SalesRecycling);
        // Number sequence, prefix and djlx come from the SalesRecycling kind, so the generated
        // document shares its numbering with those entered by hand.
        const QString number = posting::drawNumber(conn, k.sequenceTable, k.prefix, session.businessDate);
        // As with the return, the total, the discounted and the paid amount are all hshj, so the
        // document stands as settled. dyshbid and the fixed sys = 1 set it apart from a document a
        // user entered.
        conn.exec(QStringLiteral("INSERT INTO hsb (djh, autodjh, dwid, ywrq, sjrq, jbrid, zdr, hjje, yhhje, sfje, bz, "
                                 "dyshbid, djlx, sys, yhzhid, jexs) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,1,?,?)"),
                  {number, number, d.dwid, isoDate(d.ywrq), stampNow(), d.jbrid, d.zdr, a.hshj, a.hshj, a.hshj, bz, id,
                   k.djlx, d.yhzhid, a.recyclingAt});
        recycling = conn.lastInsertId();
        db::Statement art(conn, QStringLiteral("INSERT INTO hsb_mx (hsbid, wpid, sl, dj, bz) VALUES (?,?,?,?,?)"));
        // In these lines r.id is a wpid, not a spid: the articles are kept in a table of their
        // own, hswpb.
        for (const ItemLine &r : d.articles) {
            art.reset();
            art.bindAll({recycling, r.id, r.sl, r.dj, r.bz});
            art.step();
        }
        postStored(conn, QStringLiteral("hsb"), recycling, postings);
    }

    // Whenever a document counts something as paid, the receipt writes it
    // off, also when no money came in.
    const bool returnLine = !isZero(a.thhj, ad), articleLine = !isZero(a.hshj, ad);
    // No receipt is written when there is neither money nor anything to write off. With sfje 0 and
    // thhj 20 there is one: its fkje is 0 and its lines are 20 on the issue and -20 on the return.
    if (isZero(a.sfje, ad) && isZero(issuePaid, ad) && !returnLine && !articleLine)
        return;
    const QString number = posting::drawNumber(conn, QStringLiteral("skb"), QStringLiteral("SKD-"), session.businessDate);
    // fkje is the money received, sfje alone, not the larger amount written off on the issue. The
    // fixed sys = 1 keeps lockOf from taking this receipt for a user's and lets
    // reverseConfirmation find it.
    conn.exec(QStringLiteral("INSERT INTO skb (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,1)"),
              {number, number, isoDate(d.ywrq), stampNow(), d.dwid, d.yhzhid, d.jbrid, d.zdr, a.sfje, kSettlementText});
    const qint64 voucher = conn.lastInsertId();
    // The lines write off only: what was paid and open before them (yfje,
    // wfje) stays 0.
    db::Statement vl(conn, QStringLiteral("INSERT INTO skb_mx (skbid, xsbid, hsbid, hxje) VALUES (?,?,?,?)"));
    // Each line names one document and has 0 for the other link. The receipt queries above test
    // for <> 0 for that reason.
    const auto writeOff = [&](qint64 xsbid, qint64 hsbid, double hxje) {
        vl.reset();
        vl.bindAll({voucher, xsbid, hsbid, hxje});
        vl.step();
    };
    // The lines add up to the receipt's fkje. With sfje 50, thhj 20 and hshj 10 they are 80, -20
    // and -10, together 50.
    writeOff(issue, 0, issuePaid);
    if (returnLine)
        writeOff(salesReturn, 0, -a.thhj);
    if (articleLine)
        writeOff(0, recycling, -a.hshj);
}

} // namespace

// Works on the draft alone and reads no database; `kept` brings in what the stored delivery
// contributes. Throws a PostingError if a total cannot be held. Outside Confirm only fhje and fjfy
// get a value: the returns, the articles, yhhje and sfje of the draft are passed over, so the
// other amounts stay 0.
Amounts amountsOf(const Draft &d, Mode mode, int ad, int qd, const KeptTotals &kept)
{
    // Quantities arrive already rounded by keptFigures, so their decimals are not needed here.
    Q_UNUSED(qd);
    Amounts a;
    fmt::Sum fhje(ad), shje(ad), thhj(ad), hshj(ad), fees = fmt::Sum::atFigures(ad);
    // Each line's amount is held whole on its own: a line stored while fewer
    // decimals were set may be past it now, though the totals are within it
    // (the generated documents post lines).
    const auto held = [ad](double sl, double dj, size_t i) { return posting::heldLineAmount(sl, dj, ad, int(i) + 1); };
    // The goods lines' figures stand as the save keeps them (keptFigures).
    for (size_t i = 0; i < d.goods.size(); ++i) {
        // The delivered amount counts in every mode, the kept amount only once the customer's
        // quantities are being confirmed.
        const GoodsLine &g = d.goods[i];
        fhje.add(held(g.fhsl, g.dj, i));
        if (mode == Mode::Confirm)
            shje.add(held(g.shsl, g.dj, i));
    }
    if (mode == Mode::Confirm) {
        for (size_t i = 0; i < d.returns.size(); ++i)
            thhj.add(held(d.returns[i].sl, d.returns[i].dj, i));
        for (size_t i = 0; i < d.articles.size(); ++i)
            hshj.add(held(d.articles[i].sl, d.articles[i].dj, i));
        a.yhhje = d.yhhje;
        a.sfje = d.sfje;
    }
    // A stored total stands for lines given back as stored.
    const auto standing = [](const std::optional<double> &stored, const fmt::Sum &sum, int decimals) {
        // Replaces the sum by the stored total when there is one. Summing again under fewer
        // decimals could give a slightly different total for lines nobody touched.
        return stored ? fmt::Sum::atFigures(decimals).add(*stored) : sum;
    };
    // fhje can stand in an edit too; the other three totals exist only in a confirmation.
    fhje = standing(kept.fhje, fhje, ad);
    if (mode == Mode::Confirm) {
        shje = standing(kept.shje, shje, ad);
        thhj = standing(kept.thhj, thhj, ad);
        hshj = standing(kept.hshj, hshj, ad);
    }
    // Due is the discounted amount less returns and articles. With yhhje 95, thhj 20 and hshj 10,
    // zje is 65; less sfje 50, qkje is 15. A negative result is possible and is not refused here.
    const fmt::Sum zje = fmt::Sum::atFigures(ad).add(a.yhhje).add(-thhj.value()).add(-hshj.value());
    // Built on a copy, as add changes the sum it is called on and zje is still needed below.
    const fmt::Sum qkje = fmt::Sum(zje).add(-a.sfje);
    for (const posting::FeeLine &f : d.fees)
        fees.add(f.je);
    // Checked together before a value is taken out, so a total that does not fit refuses the save
    // while nothing has been written yet. The fees are included although they are no part of zje.
    for (const fmt::Sum &total : {fhje, shje, thhj, hshj, zje, qkje, fees})
        if (!total.heldWhole())
            throw PostingError(posting::totalRefusal());
    // For each generated document the decimals follow from whether its lines were all given back
    // as stored, the decimals stored with it and those set now. In the other modes the three stay
    // null, as no such document is written.
    if (mode == Mode::Confirm) {
        a.issueAt = posting::linesRoundedAt({{kept.shje.has_value()}}, kept.issueAt, ad);
        a.returnAt = posting::linesRoundedAt({{kept.thhj.has_value()}}, kept.returnAt, ad);
        a.recyclingAt = posting::linesRoundedAt({{kept.hshj.has_value()}}, kept.recyclingAt, ad);
    }
    a.fhje = fhje.value();
    a.shje = shje.value();
    a.thhj = thhj.value();
    a.hshj = hshj.value();
    a.zje = zje.value();
    a.qkje = qkje.value();
    // Fees are stored with the opposite sign: lines of 30 and 20 give -50. The empty case is apart
    // because negating 0.0 gives -0.0.
    a.fjfy = d.fees.empty() ? 0.0 : -fees.value();
    return a;
}

// Has to run while the generated documents still exist. If the delivery is gone, every member
// stays unset.
KeptTotals storedTotals(db::Connection &conn, qint64 id)
{
    KeptTotals t;
    db::Recordset h = conn.query(QStringLiteral("SELECT fhje, shje FROM xsshckb WHERE id=?"), {id});
    if (h.eof())
        return t;
    t.fhje = h.number(QStringLiteral("fhje"));
    t.shje = h.number(QStringLiteral("shje"));
    const Generated g = generatedOf(conn, id);
    // The delivery's row has no column for these two totals, so they are read from the generated
    // documents. Unset means there is no document, which is not the same as a document with a
    // total of 0.
    const auto total = [&conn](const QString &table, qint64 doc) -> std::optional<double> {
        if (doc == 0)
            return std::nullopt;
        return conn.scalar(QStringLiteral("SELECT hjje FROM %1 WHERE id=?").arg(table), {doc}).toDouble();
    };
    t.thhj = total(QStringLiteral("xsb"), g.salesReturn);
    t.hshj = total(QStringLiteral("hsb"), g.recycling);
    // A jexs that is Null stays unset; toInt would turn it into 0, which reads as rounding to
    // whole units.
    const auto roundedAt = [&conn](const QString &table, qint64 doc) -> std::optional<int> {
        const QVariant at =
            doc == 0 ? QVariant() : conn.scalar(QStringLiteral("SELECT jexs FROM %1 WHERE id=?").arg(table), {doc});
        return at.isNull() ? std::nullopt : std::optional(at.toInt());
    };
    t.issueAt = roundedAt(QStringLiteral("xsb"), g.issue);
    t.returnAt = roundedAt(QStringLiteral("xsb"), g.salesReturn);
    t.recyclingAt = roundedAt(QStringLiteral("hsb"), g.recycling);
    return t;
}

// Where no row matches, the empty QVariant converts to 0, the value for "none". In xsb djlx tells
// the issue (0) from the return (1); hsb needs no such test.
Generated generatedOf(db::Connection &conn, qint64 id)
{
    Generated g;
    g.issue = conn.scalar(QStringLiteral("SELECT id FROM xsb WHERE dyshbid=? AND djlx=0 ORDER BY id LIMIT 1"), {id})
                  .toLongLong();
    g.salesReturn =
        conn.scalar(QStringLiteral("SELECT id FROM xsb WHERE dyshbid=? AND djlx=1 ORDER BY id LIMIT 1"), {id})
            .toLongLong();
    g.recycling =
        conn.scalar(QStringLiteral("SELECT id FROM hsb WHERE dyshbid=? ORDER BY id LIMIT 1"), {id}).toLongLong();
    return g;
}

// For callers outside save and remove: a db::Error does not escape but becomes the text. A failed
// check therefore looks like a lock, not like permission.
QString lockText(db::Connection &conn, qint64 id, const posting::Session &session, bool modify)
{
    try {
        return lockOf(conn, id, session, modify);
    } catch (const db::Error &e) {
        return dbFailure(e);
    }
}

std::optional<posting::Header> loadHeader(db::Connection &conn, qint64 id)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM xsshckb WHERE id=?"), {id});
    if (rs.eof())
        return std::nullopt;
    // The delivered amount is kept in fhje; the rest reads as every document's header.
    posting::Header h = posting::headerOf(rs);
    h.ckid = rs.integer(QStringLiteral("ckid"));
    h.hjje = rs.number(QStringLiteral("fhje"));
    return h;
}

// Lines are read in id order, the order save wrote them in. keptFigures compares draft and stored
// lines by position, so another order here would make untouched lines look changed.
std::optional<Draft> loadDraft(db::Connection &conn, qint64 id)
{
    const std::optional<posting::Header> h = loadHeader(conn, id);
    if (!h)
        return std::nullopt;
    Draft d{.djh = h->djh, .autodjh = h->autodjh, .ywrq = h->ywrq, .dwid = h->dwid, .ckid = h->ckid,
            .jbrid = h->jbrid, .yhzhid = h->yhzhid, .zdr = h->zdr, .bz = h->bz, .yhhje = h->yhhje,
            .sfje = h->sfje};
    db::Recordset lines =
        conn.query(QStringLiteral("SELECT * FROM xsshckb_mx WHERE xsshckbid=? ORDER BY id"), {id});
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        d.goods.push_back({lines.integer(QStringLiteral("spid")), lines.number(QStringLiteral("fhsl")),
                           lines.number(QStringLiteral("shsl")), lines.number(QStringLiteral("dj")),
                           lines.text(QStringLiteral("bz"))});
    const Generated g = generatedOf(conn, id);
    // Columns are taken by position because the first one is spid in one table and wpid in the
    // other; both queries must keep the order id, sl, dj.
    const auto items = [&](const QString &sql, qint64 doc, std::vector<ItemLine> &out) {
        db::Recordset rs = conn.query(sql, {doc});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.push_back({rs.integerAt(0), rs.numberAt(1), rs.numberAt(2), rs.text(QStringLiteral("bz"))});
    };
    items(QStringLiteral("SELECT spid, sl, dj, bz FROM xsb_mx WHERE xsbid=? ORDER BY id"), g.salesReturn, d.returns);
    items(QStringLiteral("SELECT wpid, sl, dj, bz FROM hsb_mx WHERE hsbid=? ORDER BY id"), g.recycling, d.articles);
    // Fees are looked up by autodjh, which a later save leaves as it is, and not by djh, which the
    // user may change. An id of 0 means no fee document, and the draft's fee fields stay empty.
    const posting::FeeDocument fee = posting::loadFeeDocument(conn, d.autodjh);
    if (fee.id != 0) {
        d.feeDjh = fee.djh;
        d.feeAutodjh = fee.autodjh;
        d.fees = fee.lines;
    }
    return d;
}

// Asks the same question as the refusal of an edit, so the two cannot disagree. A db::Error passes
// through to the caller here.
bool confirmed(db::Connection &conn, qint64 id)
{
    return !modifyRefusal(conn, id).isEmpty();
}

QString modifyRefusal(db::Connection &conn, qint64 id)
{
    // Confirmed with nothing kept counts as received: the generated
    // documents still stand.
    const bool received =
        conn.scalar(QStringLiteral("SELECT 1 FROM xsshckb_mx WHERE xsshckbid=? AND shsl <> 0 LIMIT 1"), {id})
            .isValid() ||
        generatedOf(conn, id).any();
    return received ? kAlreadyReceived : QString();
}

// The draft's lines and money as the save keeps them: a figure given back
// as the stored delivery holds it (its returned goods and articles as its
// generated return and recycling document hold them) keeps its digits, also
// those finer than the decimals set now; any other is rounded to the
// decimals. Lines all given back keep the stored total they make up.
struct KeptFigures {
    Draft draft;
    KeptTotals totals;
};

// Run it before reverseConfirmation, which deletes the generated lines compared here. With
// existingId 0 there is nothing to compare: every figure is rounded and no stored total stands.
static KeptFigures keptFigures(db::Connection &conn, const Draft &d, qint64 existingId, int ad, int qd)
{
    KeptFigures kept{d, {}};
    std::vector<GoodsLine> was;
    std::vector<ItemLine> wasReturns, wasArticles;
    std::optional<double> yhhje, sfje;
    KeptTotals stored;
    if (existingId != 0) {
        stored = storedTotals(conn, existingId);
        // Stored lines must come in id order, as they are matched to the draft's lines by index.
        db::Statement lines(conn, QStringLiteral("SELECT spid, fhsl, shsl, dj FROM xsshckb_mx WHERE xsshckbid=? "
                                                 "ORDER BY id"));
        lines.bind(1, existingId);
        while (lines.step())
            was.push_back({lines.column(0).toLongLong(), lines.column(1).toDouble(), lines.column(2).toDouble(),
                           lines.column(3).toDouble(), {}});
        db::Recordset h = conn.query(QStringLiteral("SELECT yhhje, sfje FROM xsshckb WHERE id=?"), {existingId});
        if (!h.eof()) {
            yhhje = h.number(QStringLiteral("yhhje"));
            sfje = h.number(QStringLiteral("sfje"));
        }
        const Generated g = generatedOf(conn, existingId);
        const auto items = [&](const QString &line, const QString &link, const QString &key, qint64 doc,
                               std::vector<ItemLine> &out) {
            if (doc == 0)
                return;
            db::Statement st(conn, QStringLiteral("SELECT %1, sl, dj FROM %2 WHERE %3=? ORDER BY id").arg(key, line, link));
            st.bind(1, doc);
            while (st.step())
                out.push_back({st.column(0).toLongLong(), st.column(1).toDouble(), st.column(2).toDouble(), {}});
        };
        items(QStringLiteral("xsb_mx"), QStringLiteral("xsbid"), QStringLiteral("spid"), g.salesReturn, wasReturns);
        items(QStringLiteral("hsb_mx"), QStringLiteral("hsbid"), QStringLiteral("wpid"), g.recycling, wasArticles);
    }
    // Starts from equal counts, so an added or removed line already rules the stored totals out.
    // It also guards `w` below: while `same` is true every index has a stored line and the pointer
    // is not null.
    bool same = was.size() == kept.draft.goods.size();
    bool sameKept = same;
    for (size_t i = 0; i < kept.draft.goods.size(); ++i) {
        GoodsLine &g = kept.draft.goods[i];
        const GoodsLine *w = i < was.size() ? &was[i] : nullptr;
        const auto at = [w](double GoodsLine::*f) { return w ? std::optional<double>(w->*f) : std::nullopt; };
        // With two decimals set and 1.255 stored, 1.255 given back stays 1.255, while 1.257 typed
        // over it becomes 1.26.
        g.fhsl = posting::keptOrRounded(g.fhsl, at(&GoodsLine::fhsl), qd);
        g.shsl = posting::keptOrRounded(g.shsl, at(&GoodsLine::shsl), qd);
        g.dj = posting::keptOrRounded(g.dj, at(&GoodsLine::dj), ad);
        // Compared after rounding, with the figures that will be stored. Once false for one line
        // it stays false for the rest.
        same = same && w->spid == g.spid && w->fhsl == g.fhsl && w->dj == g.dj;
        // Stricter than `same`, which leaves shsl out. On a first confirmation the stored shsl is
        // 0, so entering 8 keeps the stored fhje but has shje summed from the lines.
        sameKept = same && sameKept && w->shsl == g.shsl;
    }
    const auto keepItems = [&](std::vector<ItemLine> &now, const std::vector<ItemLine> &stored) {
        bool all = now.size() == stored.size();
        for (size_t i = 0; i < now.size(); ++i) {
            ItemLine &r = now[i];
            const ItemLine *w = i < stored.size() ? &stored[i] : nullptr;
            // The same place in the list is not enough here: if another item now stands there, its
            // figures are rounded even if they equal the stored ones.
            const bool sameItem = w && w->id == r.id;
            r.sl = posting::keptOrRounded(r.sl, sameItem ? std::optional(w->sl) : std::nullopt, qd);
            r.dj = posting::keptOrRounded(r.dj, sameItem ? std::optional(w->dj) : std::nullopt, ad);
            all = all && sameItem && w->sl == r.sl && w->dj == r.dj;
        }
        return all;
    };
    const bool sameReturns = keepItems(kept.draft.returns, wasReturns);
    const bool sameArticles = keepItems(kept.draft.articles, wasArticles);
    if (same)
        kept.totals.fhje = stored.fhje;
    if (sameKept)
        kept.totals.shje = stored.shje;
    // Two empty lists compare as equal, hence the second test: without stored lines there is no
    // total to keep and the sum of the lines counts.
    if (sameReturns && !wasReturns.empty())
        kept.totals.thhj = stored.thhj;
    if (sameArticles && !wasArticles.empty())
        kept.totals.hshj = stored.hshj;
    // Handed on even if lines changed; amountsOf passes them to linesRoundedAt along with whether
    // the stored total stands.
    kept.totals.issueAt = stored.issueAt;
    kept.totals.returnAt = stored.returnAt;
    kept.totals.recyclingAt = stored.recyclingAt;
    // The two amounts typed in follow the same rule as the lines, measured against the stored
    // header.
    kept.draft.yhhje = posting::keptOrRounded(d.yhhje, yhhje, ad);
    kept.draft.sfje = posting::keptOrRounded(d.sfje, sfje, ad);
    return kept;
}

// Plain checks of the draft come first, outside the scope, and stop at the first failure. Inside
// the scope follow comparison, amounts, reversal, writing and posting. existingId matters for Edit
// and Confirm; Add is expected to pass 0. On success the Result holds the delivery's id and no
// text.
posting::Result save(db::Connection &conn, Mode mode, const Draft &draft, qint64 existingId,
                     const posting::Session &session)
{
    try {
        // lockOf would refuse this as well, but without a reason; here the caller gets
        // LockReason::ClosedPeriod.
        if (!session.writable || conn.isReadOnly())
            throw PostingError(QStringLiteral("已结帐期间的单据，无法修改！"), posting::LockReason::ClosedPeriod);
        // An empty delivery is refused up front, so the code below can count on at least one goods
        // line.
        if (draft.goods.empty())
            throw PostingError(QStringLiteral("无送货明细，无法保存!"));
        if (mode != Mode::Add && existingId == 0)
            throw PostingError(goneText(), posting::LockReason::Missing);
        const int ad = session.amountDecimals, qd = session.quantityDecimals;
        QString djh = draft.djh.trimmed();
        if (djh.isEmpty())
            throw PostingError(QStringLiteral("单据号不能为空!"));
        requireRow(conn, QStringLiteral("wldwb"), draft.dwid, QStringLiteral("请选择客户！"),
                   QStringLiteral("无该客户，请重新选择客户！"));
        requireRow(conn, QStringLiteral("ygxxb"), draft.jbrid, QStringLiteral("经办人不能为空！"),
                   QStringLiteral("该经办人已经删除！"));
        requireRow(conn, QStringLiteral("ckglb"), draft.ckid, QStringLiteral("请选择仓库"),
                   QStringLiteral("该仓库已经删除！"));
        requireRow(conn, QStringLiteral("yhzhb"), draft.yhzhid, QStringLiteral("该银行账户已经删除！"),
                   QStringLiteral("该银行账户已经删除！"));
        for (const GoodsLine &g : draft.goods) {
            if (!exists(conn, QStringLiteral("spxxb"), g.spid))
                throw PostingError(QStringLiteral("商品信息有误，请检查！"));
        }
        // Other modes ignore returns and articles, so bad ids there do not block a plain delivery.
        if (mode == Mode::Confirm) {
            for (const ItemLine &r : draft.returns)
                if (!exists(conn, QStringLiteral("spxxb"), r.id))
                    throw PostingError(QStringLiteral("商品信息有误，请检查！"));
            for (const ItemLine &r : draft.articles)
                if (!exists(conn, QStringLiteral("hswpb"), r.id))
                    throw PostingError(QStringLiteral("回收物品信息有误，请检查！"));
        }

        // Nothing is final before scope.commit() at the end; a throw in between leaves the block
        // without reaching it.
        posting::Scope scope(conn);
        // Has to precede the reversal below, which deletes the return and recycling lines it
        // compares with. The rest of the function uses `d`, not `draft`, so the amounts and the
        // stored lines rest on the same figures.
        const KeptFigures kept = keptFigures(conn, draft, mode == Mode::Add ? 0 : existingId, ad, qd);
        const Draft &d = kept.draft;
        const Amounts a = amountsOf(d, mode, ad, qd, kept.totals);
        QString autodjh;
        qint64 id = existingId;
        Postings postings;
        if (mode == Mode::Add) {
            autodjh = posting::drawNumber(conn, QStringLiteral("xsshckb"), QStringLiteral("XSSH-"),
                                          session.businessDate);
            // A number left as the window proposed it gives way to the one just drawn, which may
            // differ from the proposal. A number typed by hand stays, and autodjh still holds the
            // drawn one.
            if (djh.compare(d.autodjh.trimmed(), Qt::CaseInsensitive) == 0)
                djh = autodjh;
        } else {
            const std::optional<Stored> s = stored(conn, existingId);
            if (!s)
                throw PostingError(goneText(), posting::LockReason::Missing);
            // A stored delivery keeps its autodjh and draws no new number; its fee documents are
            // tied to it.
            autodjh = s->autodjh;
            // Only Edit is refused for a received delivery. Confirm may go on, as it replaces the
            // generated documents.
            if (mode == Mode::Edit)
                if (const QString refusal = modifyRefusal(conn, existingId); !refusal.isEmpty())
                    throw PostingError(refusal);
            const QString lock = lockOf(conn, existingId, session, true);
            if (!lock.isEmpty())
                throw PostingError(lock);
            // The locks have to be tested before this point: they look at the generated documents
            // and their receipts, which are deleted here.
            reverseConfirmation(conn, existingId, postings);
            // Taken away by the stored autodjh in both modes; writeFeeDocument writes the draft's
            // fees anew further down.
            posting::removeFeeDocuments(conn, autodjh, session);
        }
        // Leaves the delivery's own row out, so saving it under its old number is no clash. It
        // comes after the number is settled, so a drawn number is tested too.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM xsshckb WHERE djh=? AND id<>?"), {djh, id}).isValid())
            throw PostingError(mode == Mode::Add ? QStringLiteral("已存在该单据号,请更换!")
                                                 : QStringLiteral("已存在该单据号,请更换！"));

        // Shared by the INSERT and the UPDATE, so the 17 values must stay in the column order of
        // both; the UPDATE adds the id for its WHERE at the end.
        const QVariantList values{djh,    autodjh, d.dwid,  d.ckid,  isoDate(d.ywrq), d.yhzhid, stampNow(),
                                  d.jbrid, d.zdr,  a.fjfy,  d.bz.trimmed(), a.fhje, a.shje, a.zje,
                                  a.yhhje, a.sfje, a.qkje};
        if (mode == Mode::Add) {
            conn.exec(QStringLiteral("INSERT INTO xsshckb (djh, autodjh, dwid, ckid, ywrq, yhzhid, sjrq, jbrid, zdr, "
                                     "fjfy, bz, fhje, shje, zje, yhhje, sfje, qkje) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      values);
            id = conn.lastInsertId();
        } else {
            // The row is updated in place and keeps its id, while its goods lines are deleted and
            // inserted again.
            conn.exec(QStringLiteral("UPDATE xsshckb SET djh=?, autodjh=?, dwid=?, ckid=?, ywrq=?, yhzhid=?, sjrq=?, "
                                     "jbrid=?, zdr=?, fjfy=?, bz=?, fhje=?, shje=?, zje=?, yhhje=?, sfje=?, qkje=? "
                                     "WHERE id=?"),
                      values + QVariantList{id});
            conn.exec(QStringLiteral("DELETE FROM xsshckb_mx WHERE xsshckbid=?"), {id});
        }
        db::Statement line(conn, QStringLiteral("INSERT INTO xsshckb_mx (xsshckbid, spid, fhsl, shsl, dj, bz) "
                                                "VALUES (?,?,?,?,?,?)"));
        for (const GoodsLine &g : d.goods) {
            line.reset();
            // Outside a confirmation shsl is stored as 0 whatever the draft holds, because
            // modifyRefusal takes any other value for goods received.
            line.bindAll({id, g.spid, g.fhsl, mode == Mode::Confirm ? g.shsl : 0.0, g.dj, g.bz.trimmed()});
            line.step();
        }
        // Needs the final id, which a new delivery gets from the INSERT above; here `id` is the
        // stored one, as a confirmation works on an existing delivery.
        if (mode == Mode::Confirm)
            writeConfirmation(conn, d, a, id, session, postings);
        // Both lists are complete only now. Posting earlier would lose the comparison of old and
        // new in repost.
        postings.apply(conn, session);
        posting::writeFeeDocument(conn, {djh, autodjh, d.ywrq, d.jbrid, d.zdr, kFeeText}, d.feeDjh, d.feeAutodjh,
                                  d.fees, session);
        scope.commit();
        return {id, {}, posting::LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), posting::LockReason::None};
    }
}

// Uses the locks and the reversal of save, with the wording for deletion.
posting::Result remove(db::Connection &conn, qint64 id, const posting::Session &session)
{
    try {
        if (!session.writable || conn.isReadOnly())
            throw PostingError(QStringLiteral("已结帐期间的单据，无法删除！"), posting::LockReason::ClosedPeriod);
        posting::Scope scope(conn);
        const std::optional<Stored> s = stored(conn, id);
        if (!s)
            throw PostingError(goneText(), posting::LockReason::Missing);
        const QString lock = lockOf(conn, id, session, false);
        if (!lock.isEmpty())
            throw PostingError(lock);
        // `posted` stays empty, so apply subtracts what was taken back and adds nothing.
        Postings postings;
        reverseConfirmation(conn, id, postings);
        postings.apply(conn, session);
        // Works from the autodjh read at the start, so it does not depend on the delivery's row
        // still being there.
        posting::removeFeeDocuments(conn, s->autodjh, session);
        conn.exec(QStringLiteral("DELETE FROM xsshckb_mx WHERE xsshckbid=?"), {id});
        conn.exec(QStringLiteral("DELETE FROM xsshckb WHERE id=?"), {id});
        scope.commit();
        return {id, {}, posting::LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), posting::LockReason::None};
    }
}

} // namespace delivery
