/*
 * Saves and removes transfers between accounts, income and expense documents, and the two memo
 * records, IOUs and deposits. Each operation runs as a body inside inScope, which refuses closed
 * periods, commits only a successful result and turns exceptions into a Result. Transfers and
 * income documents move yhzhb.yhye, so an edit first takes off the stored effect and then posts
 * the new one, and a delete takes it off before the row goes. The memo records move no balance
 * here. A Result carries the id of the record on success, or a text and a lock reason on refusal.
 */
#include "documents/core/MoneyPosting.h"

#include "documents/core/Common.h"
#include "documents/core/Scope.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"

namespace posting {

namespace {

// A side that names no account ("无账户") has no balance to move; an account
// id that names no row refuses the whole transfer.
void balanceStep(db::Connection &conn, qint64 account, double amount, const QString &word, int decimals)
{
    // An account of 0 skips the move altogether. For any other id, a false from moveBalance is
    // answered by missing, which is given the word for the side concerned.
    if (account != 0 && !moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), account, amount, decimals))
        missing(word, account);
}

// With je 100 and sign +1 the account zrzhid gains 100 and zczhid loses 100; sign -1 swaps the
// two, which is how a stored transfer is taken back.
void postTransfer(db::Connection &conn, qint64 zrzhid, qint64 zczhid, double je, int sign, int decimals)
{
    balanceStep(conn, zrzhid, sign * je, QStringLiteral("转入账户"), decimals);
    balanceStep(conn, zczhid, -sign * je, QStringLiteral("转出账户"), decimals);
}

// Reverses the stored row; false when it no longer exists.
bool reverseStored(db::Connection &conn, qint64 id, int decimals)
{
    // Works from the stored accounts and amount, not from a draft, so an edit that changes the
    // accounts still gives the money back where it was posted.
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT zrzhid, zczhid, je FROM cqkb WHERE id=?"), {id});
    if (rs.eof())
        return false;
    postTransfer(conn, rs.integer(QStringLiteral("zrzhid")), rs.integer(QStringLiteral("zczhid")),
                 rs.number(QStringLiteral("je")), -1, decimals);
    return true;
}

// The body reports a refusal by returning a Result with a text or by throwing PostingError; either
// way nothing is committed. Exceptions of other types pass through to the caller.
template <typename F>
Result inScope(db::Connection &conn, const Session &session, F body)
{
    try {
        // Checked before the scope is opened, so a closed period is refused without starting any
        // change.
        if (!session.writable || conn.isReadOnly())
            return {0, QStringLiteral("已结帐期间的单据，无法修改！"), LockReason::ClosedPeriod};
        // Constructed inside the try block, so on an exception it is destroyed, uncommitted,
        // before the handler builds the Result.
        Scope scope(conn);
        Result r = body();
        // A body may refuse after it has already written something; skipping the commit is what
        // keeps such a half-finished change out of the data.
        if (r.ok())
            scope.commit();
        return r;
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

} // namespace

// An existingId of 0 stores a new transfer. An edit gives the transfer a new id, so the caller
// must go on with the id in the Result and drop the old one.
Result saveTransfer(db::Connection &conn, const TransferDraft &draft, qint64 existingId, const Session &session)
{
    const QString djh = draft.djh.trimmed();
    if (djh.isEmpty())
        return {0, QStringLiteral("单据号不能为空!"), LockReason::None};
    return inScope(conn, session, [&]() -> Result {
        // The row being edited is left out of the comparison, or a transfer that keeps its own
        // number would be refused.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM cqkb WHERE djh=? AND id<>?"), {djh, existingId}).isValid())
            return {0, QStringLiteral("已存在该单据号,请更换!"), LockReason::None};
        const QString stamp = stampNow();
        const int ad = session.amountDecimals;
        // The amount given back as stored keeps its digits.
        const QVariant stored =
            existingId != 0 ? conn.scalar(QStringLiteral("SELECT je FROM cqkb WHERE id=?"), {existingId}) : QVariant();
        // The resulting je is used for the check, the stored row and the balances alike, so a
        // later reversal takes off exactly the amount that was recorded.
        const double je =
            keptOrRounded(draft.je, stored.isValid() ? std::optional(stored.toDouble()) : std::nullopt, ad);
        if (!fmt::Sum::atFigures(ad).add(je).heldWhole())
            return {0, totalRefusal(), LockReason::None};
        // The order follows the column list of the INSERT below, where zczhid comes before zrzhid;
        // postTransfer takes these two the other way round.
        const QVariantList values{djh,        draft.ywrq.toString(Qt::ISODate), stamp,
                                  draft.jbrid, draft.zdr,                      draft.bz.trimmed(),
                                  draft.zczhid, draft.zrzhid,                  je};
        QVariant autodjh;
        if (existingId != 0) {
            // An edit replaces the stored row by a new one that keeps its
            // generated number (nothing else names a transfer by its id).
            // The stored effect comes off before the new one goes on; a
            // transfer deleted meanwhile is not stored again as a new one.
            autodjh = conn.scalar(QStringLiteral("SELECT autodjh FROM cqkb WHERE id=?"), {existingId});
            // Must run before the DELETE, because it reads the accounts and the amount from the
            // row. The generated number is fetched first for the same reason.
            if (!reverseStored(conn, existingId, ad))
                return {0, goneText(), LockReason::Missing};
            conn.exec(QStringLiteral("DELETE FROM cqkb WHERE id=?"), {existingId});
        } else {
            // The proposed number stands unless another save has taken it.
            QString proposed = draft.autodjh.trimmed();
            // The one value is bound to ?1 and compared with both columns, so a proposal is also
            // dropped when another transfer carries it as its typed number.
            if (proposed.isEmpty()
                || conn.scalar(QStringLiteral("SELECT 1 FROM cqkb WHERE autodjh=?1 OR djh=?1"), {proposed}).isValid())
                proposed = drawNumber(conn, QStringLiteral("cqkb"), QStringLiteral("CQK-"), session.businessDate);
            autodjh = proposed;
        }
        conn.exec(QStringLiteral("INSERT INTO cqkb (djh, ywrq, sjrq, jbrid, zdr, bz, zczhid, zrzhid, je, autodjh) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                  values + QVariantList{autodjh});
        // Read directly after the INSERT, before the balance updates, so that it can only be the
        // id of the new transfer.
        const qint64 id = conn.lastInsertId();
        postTransfer(conn, draft.zrzhid, draft.zczhid, je, +1, ad);
        return {id, {}, LockReason::None};
    });
}

Result removeTransfer(db::Connection &conn, qint64 id, const Session &session)
{
    return inScope(conn, session, [&]() -> Result {
        // The balances are corrected first, while the row that holds their amounts still exists.
        if (!reverseStored(conn, id, session.amountDecimals))
            return {0, goneText(), LockReason::Missing};
        conn.exec(QStringLiteral("DELETE FROM cqkb WHERE id=?"), {id});
        return {id, {}, LockReason::None};
    });
}

// ---------------------------------------------------------------- income and expense

namespace {

// The stored document's sys flag; nullopt when it is gone.
std::optional<int> storedIncome(db::Connection &conn, qint64 id)
{
    // The caller has to tell the two answers apart: nullopt means there is no document, while a
    // non-zero value means one that the user may not change.
    const QVariant sys = conn.scalar(QStringLiteral("SELECT sys FROM qtszb WHERE id=?"), {id});
    if (!sys.isValid())
        return std::nullopt;
    return sys.toInt();
}

// Gives back the balance and deletes the lines but leaves the header row, which the caller then
// updates or deletes. The header must still hold the old account and amount when this is called.
void takeIncomeBack(db::Connection &conn, qint64 id, int decimals)
{
    db::Recordset stored = conn.query(QStringLiteral("SELECT yhzhid, hjje FROM qtszb WHERE id=?"), {id});
    // An account gone meanwhile has no balance to give back.
    if (!stored.eof())
        moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), stored.integer(QStringLiteral("yhzhid")),
                    -stored.number(QStringLiteral("hjje")), decimals);
    conn.exec(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {id});
}

} // namespace

// Every check that can refuse the draft comes before the first write. An edit keeps the header row
// and its id and replaces all lines.
Result saveIncome(db::Connection &conn, const IncomeDraft &draft, qint64 existingId, const Session &session)
{
    const QString djh = draft.djh.trimmed();
    if (draft.lines.empty())
        return {0, QStringLiteral("无费用明细，无法保存!"), LockReason::None};
    if (djh.isEmpty())
        return {0, QStringLiteral("单据号不能为空!"), LockReason::None};
    return inScope(conn, session, [&]() -> Result {
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM ygxxb WHERE id=?"), {draft.jbrid}).isValid())
            return {0, QStringLiteral("该经办人已经删除！"), LockReason::None};
        // The closing moveBalance relies on this check, as its result is not looked at there.
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM yhzhb WHERE id=?"), {draft.yhzhid}).isValid())
            return {0, QStringLiteral("该银行账户已经删除！"), LockReason::None};
        if (existingId != 0) {
            const std::optional<int> sys = storedIncome(conn, existingId);
            if (!sys)
                return {0, goneText(), LockReason::Missing};
            if (*sys != 0)
                return {0, QStringLiteral("本单据由系统产生，无法修改！"), LockReason::Generated};
        }
        if (conn.scalar(QStringLiteral("SELECT 1 FROM qtszb WHERE djh=? AND id<>?"), {djh, existingId}).isValid())
            return {0, QStringLiteral("已存在该单据号,请更换!"), LockReason::None};
        // A line given back as stored keeps its digits; each is held whole,
        // and so is their sum.
        const int ad = session.amountDecimals;
        // Stored amounts are matched to draft lines by position, which works because the lines are
        // inserted in draft order and read back by id. With three stored lines and four in the
        // draft, the fourth has no stored amount.
        std::vector<double> stored;
        if (existingId != 0) {
            db::Statement read(conn, QStringLiteral("SELECT je FROM qtszb_mx WHERE qtszbid=? ORDER BY id"));
            read.bind(1, existingId);
            while (read.step())
                stored.push_back(read.column(0).toDouble());
        }
        std::vector<double> je;
        fmt::Sum total = fmt::Sum::atFigures(ad);
        for (size_t i = 0; i < draft.lines.size(); ++i) {
            je.push_back(keptOrRounded(draft.lines[i].je, i < stored.size() ? std::optional(stored[i]) : std::nullopt,
                                       ad));
            // Each line is tested in a sum of its own, so the refusal can name the line, counted
            // from 1 as the user sees it.
            if (!fmt::Sum::atFigures(ad).add(je.back()).heldWhole())
                return {0, lineAmountRefusal(int(i) + 1), LockReason::None};
            total.add(je.back());
        }
        if (!total.heldWhole())
            return {0, totalRefusal(), LockReason::None};
        // The header total is the sum of the amounts as they will be stored, so header, lines and
        // balance agree.
        const double hjje = total.value();
        const QString stamp = stampNow();
        const QVariantList values{djh,       draft.ywrq.toString(Qt::ISODate), stamp, draft.jbrid, draft.zdr,
                                  draft.bz.trimmed(), draft.yhzhid,             hjje};
        qint64 id = existingId;
        if (existingId != 0) {
            // Must come before the UPDATE, which overwrites the account and total it reads. If 100
            // was stored on one account and the draft has 80 on another, the first loses 100 here
            // and the second gains 80 at the end.
            takeIncomeBack(conn, existingId, session.amountDecimals);
            // The generated number and sys are not in the list, so an edit leaves both as they
            // were.
            conn.exec(QStringLiteral("UPDATE qtszb SET djh=?, ywrq=?, sjrq=?, jbrid=?, zdr=?, bz=?, yhzhid=?, hjje=? "
                                     "WHERE id=?"),
                      values + QVariantList{existingId});
        } else {
            QString autodjh = draft.autodjh.trimmed();
            if (autodjh.isEmpty()
                || conn.scalar(QStringLiteral("SELECT 1 FROM qtszb WHERE autodjh=?1 OR djh=?1"), {autodjh}).isValid())
                autodjh = drawNumber(conn, QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), session.businessDate);
            // The literal 0 for sys marks the document as entered by a user, which is what later
            // lets saveIncome and removeIncome accept it.
            conn.exec(QStringLiteral("INSERT INTO qtszb (djh, ywrq, sjrq, jbrid, zdr, bz, yhzhid, hjje, autodjh, sys) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,0)"),
                      values + QVariantList{autodjh});
            id = conn.lastInsertId();
        }
        // Runs for new and edited documents alike, since an edit has already deleted the old
        // lines. The amounts come from je, not from the draft, which still holds them as typed.
        for (size_t i = 0; i < draft.lines.size(); ++i)
            conn.exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?,?,?,?)"),
                      {id, draft.lines[i].fymc, draft.lines[i].szlx, je[i]});
        moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), draft.yhzhid, hjje, session.amountDecimals);
        return {id, {}, LockReason::None};
    });
}

// Documents made by the system are refused before anything is taken back.
Result removeIncome(db::Connection &conn, qint64 id, const Session &session)
{
    return inScope(conn, session, [&]() -> Result {
        const std::optional<int> sys = storedIncome(conn, id);
        if (!sys)
            return {0, goneText(), LockReason::Missing};
        if (*sys != 0)
            return {0, QStringLiteral("此单为系统产生，不能删除！"), LockReason::Generated};
        takeIncomeBack(conn, id, session.amountDecimals);
        conn.exec(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {id});
        return {id, {}, LockReason::None};
    });
}

// ---------------------------------------------------------------- IOUs and deposits

namespace {

// The SQL of the memo functions takes its table name from here, since a name cannot be bound as a
// parameter.
QString memoTable(Memo kind)
{
    return kind == Memo::Iou ? QStringLiteral("qtb") : QStringLiteral("djb");
}

// Writes one record row: the columns in `names` take `values`; a new row
// gets its generated number (the proposed one unless it is taken), drawn for
// the business date whatever the record's own date.
Result saveMemo(db::Connection &conn, Memo kind, const QString &djh, const QString &proposed, const QStringList &names,
                QVariantList values, qint64 existingId, const Session &session)
{
    // names and values are parallel lists, and each later addition must append to both in the same
    // order, or values would land in the wrong columns.
    const QString table = memoTable(kind);
    const QString trimmed = djh.trimmed();
    if (trimmed.isEmpty())
        return {0, QStringLiteral("单据号不能为空!"), LockReason::None};
    return inScope(conn, session, [&]() -> Result {
        if (existingId != 0 && !conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(table), {existingId})
                                    .isValid())
            return {0, goneText(), LockReason::Missing};
        // The stored number as it stands against the one typed, trimmed; and
        // the very number typed, which no second record may carry.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE (djh=? OR djh=?) AND id<>?").arg(table),
                        {trimmed, djh, existingId})
                .isValid())
            return {0, QStringLiteral("已存在该单据号,请更换!"), LockReason::None};
        QStringList columns = names;
        columns << QStringLiteral("djh") << QStringLiteral("sjrq");
        // The number is stored as typed, blanks included; the trimmed form serves only for the
        // checks above.
        values << djh << stampNow();
        // The proposed number stands unless another save has taken it.
        auto generated = [&] {
            // Called only where a number is needed, so an edit of a record that already has one
            // draws nothing from the sequence.
            QString autodjh = proposed.trimmed();
            if (autodjh.isEmpty()
                || conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE autodjh=?").arg(table), {autodjh}).isValid())
                autodjh = drawNumber(conn, table, kind == Memo::Iou ? QStringLiteral("QT-") : QStringLiteral("DJ-"),
                                     session.businessDate);
            return autodjh;
        };
        if (existingId != 0) {
            // A record kept without a generated number gets one now, so the
            // day's sequence counts it from here on.
            if (conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=? AND trim(ifnull(autodjh,''))=''").arg(table),
                            {existingId})
                    .isValid()) {
                columns << QStringLiteral("autodjh");
                values << generated();
            }
            // Two columns ywrq and bz would give "ywrq=?,bz=?". The id is bound last, after all
            // the column values, to fit the WHERE clause.
            QStringList sets;
            for (const QString &c : columns)
                sets << c + QStringLiteral("=?");
            conn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id=?").arg(table, sets.join(QLatin1Char(','))),
                      values + QVariantList{existingId});
            return {existingId, {}, LockReason::None};
        }
        columns << QStringLiteral("autodjh");
        values << generated();
        // One placeholder is written per column, so the statement adapts to the seven fields of
        // either record plus the three added here.
        conn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QLatin1Char(',')),
                           QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  values);
        return {conn.lastInsertId(), {}, LockReason::None};
    });
}

} // namespace

// Names and values must stay in step: seven of each, paired by position. Only the remark is
// trimmed here.
Result saveIou(db::Connection &conn, const IouDraft &d, qint64 existingId, const Session &session)
{
    return saveMemo(conn, Memo::Iou, d.djh, d.autodjh,
                    {QStringLiteral("ywrq"), QStringLiteral("qkdwid"), QStringLiteral("skdwid"), QStringLiteral("qkje"),
                     QStringLiteral("jbrid"), QStringLiteral("zdr"), QStringLiteral("bz")},
                    {d.ywrq.toString(Qt::ISODate), d.qkdwid, d.skdwid, d.qkje, d.jbrid, d.zdr, d.bz.trimmed()},
                    existingId, session);
}

// The account yhzhid is only recorded with the deposit; its balance is not changed by the save.
Result saveDeposit(db::Connection &conn, const DepositDraft &d, qint64 existingId, const Session &session)
{
    return saveMemo(conn, Memo::Deposit, d.djh, d.autodjh,
                    {QStringLiteral("dwid"), QStringLiteral("ywrq"), QStringLiteral("djje"), QStringLiteral("yhzhid"),
                     QStringLiteral("jbrid"), QStringLiteral("zdr"), QStringLiteral("bz")},
                    {d.dwid, d.ywrq.toString(Qt::ISODate), d.djje, d.yhzhid, d.jbrid, d.zdr, d.bz.trimmed()},
                    existingId, session);
}

// Sets the flag zfbz and leaves the rest of the row as it is, so the number of a voided record
// stays taken.
Result voidMemo(db::Connection &conn, Memo kind, qint64 id, const Session &session)
{
    return inScope(conn, session, [&]() -> Result {
        // A count of 0 changed rows is how a record deleted meanwhile is noticed, without a query
        // beforehand.
        if (conn.exec(QStringLiteral("UPDATE %1 SET zfbz=1 WHERE id=?").arg(memoTable(kind)), {id}) == 0)
            return {0, goneText(), LockReason::Missing};
        return {id, {}, LockReason::None};
    });
}

// Takes the row out entirely, which unlike voiding also frees its typed number. No balance has to
// be given back, as saving a memo moved none.
Result removeMemo(db::Connection &conn, Memo kind, qint64 id, const Session &session)
{
    return inScope(conn, session, [&]() -> Result {
        if (conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(memoTable(kind)), {id}) == 0)
            return {0, goneText(), LockReason::Missing};
        return {id, {}, LockReason::None};
    });
}

} // namespace posting
