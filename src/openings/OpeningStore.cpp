/*
 * Saves and removes opening stock and opening debts, and keeps the stock and partner balances in
 * step with the stored rows. Every save or remove function hands its work to run(), which tests
 * the period, commits if the work returns and turns a posting or database error into an Outcome
 * with id 0 and a message. An edit takes back what the stored row posted and then posts the new
 * entry; a removal posts the opposite and deletes the row. The debt functions serve payables and
 * receivables with the same code, taking table, prefix and texts from debtSide.
 */
#include "openings/OpeningStore.h"
#include "documents/core/Common.h"
#include "documents/core/DataFile.h"

#include "documents/core/Scope.h"
#include "documents/core/StockMovement.h"
#include "platform/core/Clock.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"

#include <cmath>
#include <optional>

namespace openings {

namespace {

using posting::PostingError;

// Opening balances are changed only before go-live and never in a closed
// period; both are tested inside the transaction that changes them.
void requireOpenPeriod(db::Connection &conn, const posting::Session &session)
{
    // Two separate grounds for refusal: the login's period may be closed, or the data file itself
    // may be open for reading only.
    if (!session.writable || conn.isReadOnly())
        throw PostingError(QStringLiteral("已结帐期间的数据，无法修改！"));
    // The flag is read from the database and not from the login, so a go-live made since this user
    // logged in still counts. Only the value 1 blocks; a missing row lets the change through.
    const QVariant live = conn.scalar(QStringLiteral("SELECT qybz FROM xtglb ORDER BY id LIMIT 1"));
    if (live.isValid() && live.toInt() == 1)
        throw PostingError(kLiveText);
}

// The work does its checks by throwing PostingError, which skips commit() wherever it happens. The
// scope is declared inside the try, so it has already ended when a catch builds the message. Other
// exception types pass through to the caller.
template <typename Work>
Outcome run(db::Connection &conn, const posting::Session &session, Work work)
{
    try {
        posting::Scope scope(conn);
        requireOpenPeriod(conn, session);
        const qint64 id = work();
        scope.commit();
        return {id, {}};
    } catch (const PostingError &e) {
        return {0, e.text()};
    } catch (const db::Error &e) {
        return {0, posting::dbFailure(e)};
    }
}

// The read functions fill this by position, so the order of the fields matters.
struct StoredStock {
    qint64 owner = 0; // ckid of a goods row; unused for articles
    qint64 item = 0;  // spid or wpid
    double qcsl = 0;
    double qcdj = 0;
};

// Throws when the row is gone, for example deleted elsewhere while the editor was open, so callers
// need no empty case.
StoredStock readGoods(db::Connection &conn, qint64 id)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT ckid, spid, qcsl, qcdj FROM qckcb WHERE id=?"), {id});
    if (rs.eof())
        throw PostingError(kGoneText);
    return {rs.integer(QStringLiteral("ckid")), rs.integer(QStringLiteral("spid")),
            rs.number(QStringLiteral("qcsl")), rs.number(QStringLiteral("qcdj"))};
}

StoredStock readArticle(db::Connection &conn, qint64 id)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT wpid, qcsl, qcdj FROM qckcb_wp WHERE id=?"), {id});
    if (rs.eof())
        throw PostingError(kGoneText);
    return {0, rs.integer(QStringLiteral("wpid")), rs.number(QStringLiteral("qcsl")),
            rs.number(QStringLiteral("qcdj"))};
}

} // namespace

// ---------------------------------------------------------------- goods

Outcome saveGoods(db::Connection &conn, qint64 existingId, const GoodsEntry &e, const posting::Session &session)
{
    return run(conn, session, [&]() -> qint64 {
        std::optional<StoredStock> was;
        // Read before the DELETE below, because the old figures are needed later to take the stock
        // back.
        if (existingId != 0)
            was = readGoods(conn, existingId);
        // One row per warehouse and goods. The id condition keeps an edited row from counting as
        // its own duplicate; a new entry passes 0, which stands for no row.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM qckcb WHERE ckid=? AND spid=? AND id<>?"),
                        {e.ckid, e.spid, existingId})
                .isValid())
            throw PostingError(QStringLiteral("该仓库已存在此商品的期初，请直接修改！"));
        // A changed row is stored anew, under a new id.
        if (was)
            conn.exec(QStringLiteral("DELETE FROM qckcb WHERE id=?"), {existingId});
        conn.exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?,?,?,?)"),
                  {e.ckid, e.spid, e.qcsl, e.qcdj});
        const qint64 id = conn.lastInsertId();
        // Post what was written; an edit takes the stored row back and posts
        // the new one, and an unchanged one moves neither stock nor price.
        const StoredStock s = readGoods(conn, id);
        if (!was) {
            posting::moveGoods(conn, s.owner, s.item, s.qcsl, s.qcdj, false);
            return id;
        }
        // Thrown after the old row was replaced, but before the commit, so that replacement is not
        // kept.
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM ckglb WHERE id=?"), {s.owner}).isValid())
            throw PostingError(QStringLiteral("操作有误！仓库（id %1）已不存在。").arg(s.owner));
        posting::EditedStock edit(conn, posting::AveragedStock::Item::Goods, QStringLiteral("商品"), session);
        // The first flag tells the two halves apart: false for the stored row to take back, true
        // for the new one to post. Changing 10 pieces to 12 hands over 10 out and 12 in, a net 2
        // more. apply() has to come after both.
        edit.add(false, was->owner, was->item, was->qcsl, was->qcdj, true, true, true);
        edit.add(true, s.owner, s.item, s.qcsl, s.qcdj, true);
        edit.apply();
        return id;
    });
}

Outcome removeGoods(db::Connection &conn, qint64 id, const posting::Session &session)
{
    return run(conn, session, [&]() -> qint64 {
        const StoredStock s = readGoods(conn, id);
        // The stored quantity goes out with its sign turned, at the stored price: a row of 10 at 5
        // is posted as -10 at 5. The figures come from the row, so it is read before it is
        // deleted.
        posting::moveGoods(conn, s.owner, s.item, -s.qcsl, s.qcdj, true);
        conn.exec(QStringLiteral("DELETE FROM qckcb WHERE id=?"), {id});
        return id;
    });
}

// ---------------------------------------------------------------- articles

Outcome saveArticle(db::Connection &conn, qint64 existingId, const ArticleEntry &e, const posting::Session &session)
{
    return run(conn, session, [&]() -> qint64 {
        posting::EditedStock edit(conn, posting::AveragedStock::Item::Articles, QStringLiteral("回收物品"), session);
        if (existingId != 0) {
            // The old figures are handed to edit before the UPDATE sets them to zero; read
            // afterwards, there would be nothing left to take back.
            const StoredStock s = readArticle(conn, existingId);
            edit.add(false, 0, s.item, s.qcsl, s.qcdj, true);
            conn.exec(QStringLiteral("UPDATE qckcb_wp SET qcsl=0, qcdj=0 WHERE id=?"), {existingId});
        }
        // Goods refuse a second row for the same item, but an article entry is merged into the row
        // that exists. The row being edited is left out of the search.
        const QVariant other =
            conn.scalar(QStringLiteral("SELECT id FROM qckcb_wp WHERE wpid=? AND id<>?"), {e.wpid, existingId});
        qint64 id = 0;
        if (other.isValid()) {
            // Added into the article's row: it keeps the sum of what was posted.
            id = other.toLongLong();
            const StoredStock s = readArticle(conn, id);
            // The price becomes the average weighted by quantity. A row of 10 at 2 joined by 5 at
            // 5 gives a value of 45 over 15 pieces, so a price of 3.
            const double quantity = s.qcsl + e.qcsl;
            const double value = s.qcsl * s.qcdj + e.qcsl * e.qcdj;
            // When the quantities cancel out, as with 10 and -10, there is nothing to divide by
            // and the price just entered is taken.
            const double price = std::abs(quantity) > 1e-9 ? value / quantity : e.qcdj;
            conn.exec(QStringLiteral("UPDATE qckcb_wp SET qcsl=?, qcdj=? WHERE id=?"), {quantity, price, id});
            // An edit that moved to another article's row has been added there, so its own old row
            // goes. The id returned is then that of the merged row.
            if (existingId != 0)
                conn.exec(QStringLiteral("DELETE FROM qckcb_wp WHERE id=?"), {existingId});
        } else {
            // An edited row is stored anew: its undo above took it off the
            // stock, and the list finds it again by the id it is given now.
            if (existingId != 0)
                conn.exec(QStringLiteral("DELETE FROM qckcb_wp WHERE id=?"), {existingId});
            conn.exec(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) VALUES (?,?,?)"),
                      {e.wpid, e.qcsl, e.qcdj});
            id = conn.lastInsertId();
        }
        // Only the entry itself is posted, not the merged sum: in the example 5 pieces, since the
        // other 10 were posted when they were saved.
        if (existingId == 0) {
            posting::moveArticle(conn, e.wpid, e.qcsl, e.qcdj);
            return id;
        }
        // An edit also posts the entry alone, against the old row handed over at the top.
        edit.add(true, 0, e.wpid, e.qcsl, e.qcdj, true);
        edit.apply();
        return id;
    });
}

Outcome removeArticle(db::Connection &conn, qint64 id, const posting::Session &session)
{
    return run(conn, session, [&]() -> qint64 {
        const StoredStock s = readArticle(conn, id);
        // For a merged row this takes back everything at once: 15 at 3 carries the same value of
        // 45 as the entries of 10 at 2 and 5 at 5.
        posting::moveArticle(conn, s.item, -s.qcsl, s.qcdj);
        conn.exec(QStringLiteral("DELETE FROM qckcb_wp WHERE id=?"), {id});
        return id;
    });
}

// ---------------------------------------------------------------- debts

const DebtSide &debtSide(DebtKind kind)
{
    // Both sides are built once, at the first call, and live until the program ends, so callers
    // may keep the reference. The values are given by position and must follow the order of the
    // fields in DebtSide.
    static const DebtSide payable{DebtKind::Payable,
                                  0,
                                  1,
                                  QStringLiteral("cgb"),
                                  2,
                                  QStringLiteral("QCYF-"),
                                  QStringLiteral("期初应付款"),
                                  QStringLiteral("供应商"),
                                  QStringLiteral("请选择供应商！"),
                                  QStringLiteral("已存在该供应商的期初应付，请直接修改！"),
                                  QStringLiteral("付款")};
    static const DebtSide receivable{DebtKind::Receivable,
                                     1,
                                     2,
                                     QStringLiteral("xsb"),
                                     3,
                                     QStringLiteral("QCYS-"),
                                     QStringLiteral("期初应收款"),
                                     QStringLiteral("客户"),
                                     QStringLiteral("请选择客户！"),
                                     QStringLiteral("已存在该客户的期初应收，请直接修改！"),
                                     QStringLiteral("收款")};
    return kind == DebtKind::Payable ? payable : receivable;
}

namespace {

// hasDocument tells which amount an undo must use: documentOwed when the document was found, kxje
// otherwise.
struct StoredDebt {
    qint64 dwid = 0;
    double kxje = 0;
    qint64 dydjid = 0;
    bool hasDocument = false;
    double documentOwed = 0; // the document's qkje: what it put on the partner
};

// The stored opening debt of this side with its document; a row of the other
// side, or a document that is not this side's opening document, is refused.
StoredDebt readDebt(db::Connection &conn, const DebtSide &side, qint64 id, bool modify)
{
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT dwid, kxje, djlx, dydjid FROM qckb WHERE id=?"), {id});
    // An id that exists but belongs to the other side gets the same answer as a row that is gone.
    if (rs.eof() || rs.integer(QStringLiteral("djlx")) != side.qckbKind)
        throw PostingError(kGoneText);
    StoredDebt d{rs.integer(QStringLiteral("dwid")), rs.number(QStringLiteral("kxje")),
                 rs.integer(QStringLiteral("dydjid")), false, 0};
    // The table name is put into the text because SQL cannot bind it; the values are bound. If no
    // document matches both id and djlx, that is no error here: hasDocument stays false and the
    // callers fall back on kxje.
    db::Recordset doc =
        conn.query(QStringLiteral("SELECT qkje FROM %1 WHERE id=? AND djlx=?").arg(side.table), {d.dydjid, side.djlx});
    if (!doc.eof()) {
        d.hasDocument = true;
        d.documentOwed = doc.number(QStringLiteral("qkje"));
        // Once the document is being paid or collected, neither a change nor a removal is allowed.
        // The message is put together from the side's verb and the action, for example
        // 此单已开始付款，无法修改！
        if (posting::writtenOffByUser(conn, side.table, d.dydjid))
            throw PostingError(QStringLiteral("此单已开始%1，无法%2").arg(side.lockVerb,
                                                                     modify ? QStringLiteral("修改！")
                                                                            : QStringLiteral("删除！")));
    }
    return d;
}

// The actual time of saving, for sjrq; ywrq takes the business date of the session instead.
QString now()
{
    return jxc::clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

Outcome saveDebt(db::Connection &conn, DebtKind kind, qint64 existingId, const DebtEntry &e,
                 const posting::Session &session)
{
    const DebtSide &side = debtSide(kind);
    return run(conn, session, [&]() -> qint64 {
        qint64 documentId = 0;
        std::optional<double> storedAmount;
        if (existingId != 0) {
            // The old amount comes off the stored partner, who may differ from the one now chosen.
            // Moving a debt of 500 from one partner to another with 300 posts -500 to the first
            // here and 300 to the second at the end.
            const StoredDebt d = readDebt(conn, side, existingId, true);
            storedAmount = d.kxje;
            // What the stored document put on its partner comes off again.
            posting::movePartnerDebt(conn, d.dwid, -(d.hasDocument ? d.documentOwed : d.kxje), side.partnerWord,
                                     session.amountDecimals);
            // If the document was not found, documentId stays 0 and a new one is written below,
            // even though this is an edit.
            if (d.hasDocument)
                documentId = d.dydjid;
        }
        // The amount given back as stored keeps its digits.
        const double amount = posting::keptOrRounded(e.kxje, storedAmount, session.amountDecimals);
        // An unknown partner and one of the wrong type get the same message. The undo above is
        // already posted at this point, but the throw keeps it from being committed.
        const QVariant type = conn.scalar(QStringLiteral("SELECT dwlx FROM wldwb WHERE id=?"), {e.dwid});
        if (!type.isValid() || type.toInt() != side.partnerType)
            throw PostingError(side.noPartner);
        // The search is by partner alone, without djlx, so a partner can hold one opening row in
        // qckb.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM qckb WHERE dwid=? AND id<>?"), {e.dwid, existingId}).isValid())
            throw PostingError(side.duplicate);

        if (documentId != 0) {
            // Saved on a later business day, the opening debt takes that day
            // and a number of that day; on its own day it keeps its number.
            const QString day = session.businessDate.toString(Qt::ISODate);
            const QString stored =
                conn.scalar(QStringLiteral("SELECT ywrq FROM %1 WHERE id=?").arg(side.table), {documentId}).toString();
            // The first ten characters are the date part, so a time stored after it does not count
            // as another day.
            if (stored.left(10) != day) {
                const QString number = posting::drawNumber(conn, side.table, side.prefix, session.businessDate);
                conn.exec(QStringLiteral("UPDATE %1 SET djh=?, autodjh=?, ywrq=? WHERE id=?").arg(side.table),
                          {number, number, day, documentId});
            }
            // The document is changed in place and keeps its id. All three amount columns take the
            // same figure.
            conn.exec(QStringLiteral("UPDATE %1 SET dwid=?, sjrq=?, hjje=?, yhhje=?, qkje=?, sfje=0 WHERE id=?")
                          .arg(side.table),
                      {e.dwid, now(), amount, amount, amount, documentId});
        } else {
            const QString number = posting::drawNumber(conn, side.table, side.prefix, session.businessDate);
            conn.exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, dwid, ywrq, sjrq, hjje, yhhje, qkje, djlx, bz) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?)")
                          .arg(side.table),
                      {number, number, e.dwid, session.businessDate.toString(Qt::ISODate), now(), amount, amount,
                       amount, side.djlx, side.remark});
            documentId = conn.lastInsertId();
        }
        // Written after the document, because dydjid needs the document's id. Unlike a goods row,
        // an edited debt row keeps its own id.
        qint64 id = existingId;
        if (id != 0) {
            conn.exec(QStringLiteral("UPDATE qckb SET dwid=?, kxje=?, dydjid=?, bz=? WHERE id=?"),
                      {e.dwid, amount, documentId, e.bz.trimmed(), id});
        } else {
            conn.exec(QStringLiteral("INSERT INTO qckb (dwid, kxje, djlx, dydjid, bz) VALUES (?,?,?,?,?)"),
                      {e.dwid, amount, side.qckbKind, documentId, e.bz.trimmed()});
            id = conn.lastInsertId();
        }
        // Posts the qkje the document holds now, the same column readDebt takes for the undo, so a
        // later edit or removal takes off the figure that was put on.
        const double owed =
            conn.scalar(QStringLiteral("SELECT qkje FROM %1 WHERE id=?").arg(side.table), {documentId}).toDouble();
        posting::movePartnerDebt(conn, e.dwid, owed, side.partnerWord, session.amountDecimals);
        return id;
    });
}

Outcome removeDebt(db::Connection &conn, DebtKind kind, qint64 id, const posting::Session &session)
{
    const DebtSide &side = debtSide(kind);
    return run(conn, session, [&]() -> qint64 {
        // Read first, since this also refuses a document already being settled, before anything is
        // posted or deleted.
        const StoredDebt d = readDebt(conn, side, id, false);
        posting::movePartnerDebt(conn, d.dwid, -(d.hasDocument ? d.documentOwed : d.kxje), side.partnerWord,
                                 session.amountDecimals);
        // Without a matching document only the qckb row is deleted; whatever dydjid points to is
        // left alone.
        if (d.hasDocument)
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(side.table), {d.dydjid});
        conn.exec(QStringLiteral("DELETE FROM qckb WHERE id=?"), {id});
        return id;
    });
}

} // namespace openings
