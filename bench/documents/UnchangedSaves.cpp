/*
 * Saves stored documents again with the contents they already have and counts, kind by kind, the
 * saves that moved a balance or were refused. Each walker function reads one family of tables,
 * rebuilds a draft from the stored rows and hands Run::one a callback that saves it under its own
 * id. Run keeps the tallies and reads BalanceWatch before and after the callback; the watch's
 * triggers log balance changes in a temporary table. The walkers share one connection and one
 * transaction, so each works on what the earlier saves left. Opening balances come last because
 * they clear the live flag.
 */
#include "UnchangedSaves.h"

#include "PropertyRun.h"
#include "documents/core/MoneyPosting.h"
#include "documents/core/Rebate.h"
#include "documents/core/StockMovement.h"
#include "documents/core/Voucher.h"
#include "documents/sales/Delivery.h"
#include "openings/OpeningStore.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <cmath>
#include <functional>

namespace gen {

namespace {

// Temporary triggers note every change of a balance column; a save moved a
// balance when a row's value after its last change differs from the value
// before its first one.
class BalanceWatch {
public:
    // Each trigger logs one row per change: table tag, row key, then two values before (a0, b0)
    // and two after (a1, b1). Stock and accounts have a single balance and put 0 in the second
    // pair. Temporary triggers belong to this connection, so saves must go through the same conn
    // to be noticed.
    explicit BalanceWatch(db::Connection &conn) : conn_(conn)
    {
        // Stock rows are keyed by ckid/spid instead of id, and an insert counts as a change from
        // 0, a delete as a change to 0. A save that deletes a stock row of 5 and inserts it anew
        // with 5 therefore shares one key, starts at 5 and ends at 5, and is no move.
        conn_.execScript(QStringLiteral(
            "CREATE TEMP TABLE IF NOT EXISTS balance_moves (seq INTEGER PRIMARY KEY, t TEXT, rid TEXT, "
            "a0 REAL, b0 REAL, a1 REAL, b1 REAL);"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_goods AFTER UPDATE OF dqsl, pjjj ON main.spxxb BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('goods', old.id, old.dqsl, old.pjjj, new.dqsl, new.pjjj); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_article AFTER UPDATE OF kcsl, pjdj ON main.hswpb BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('article', old.id, old.kcsl, old.pjdj, new.kcsl, new.pjdj); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_stock_u AFTER UPDATE OF kcsl ON main.ckglb_mx BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('stock', old.ckid || '/' || old.spid, old.kcsl, 0, new.kcsl, 0); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_stock_i AFTER INSERT ON main.ckglb_mx BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('stock', new.ckid || '/' || new.spid, 0, 0, new.kcsl, 0); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_stock_d AFTER DELETE ON main.ckglb_mx BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('stock', old.ckid || '/' || old.spid, old.kcsl, 0, 0, 0); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_partner AFTER UPDATE OF qkje, flje ON main.wldwb BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('partner', old.id, old.qkje, old.flje, new.qkje, new.flje); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS bw_account AFTER UPDATE OF yhye ON main.yhzhb BEGIN "
            " INSERT INTO balance_moves (t, rid, a0, b0, a1, b1) VALUES ('account', old.id, old.yhye, 0, new.yhye, 0); END;"));
    }
    ~BalanceWatch()
    {
        // Destructors are noexcept by default, so a db::Error leaving this one would end the
        // program; it is swallowed, which also keeps an exception already on its way intact.
        try {
            conn_.execScript(QStringLiteral("DROP TRIGGER IF EXISTS bw_goods; DROP TRIGGER IF EXISTS bw_article;"
                                            "DROP TRIGGER IF EXISTS bw_stock_u; DROP TRIGGER IF EXISTS bw_stock_i;"
                                            "DROP TRIGGER IF EXISTS bw_stock_d; DROP TRIGGER IF EXISTS bw_partner;"
                                            "DROP TRIGGER IF EXISTS bw_account; DROP TABLE IF EXISTS balance_moves;"));
        } catch (const db::Error &) {
        }
    }

    // The first balance that moved since the last call, empty when none did.
    QString moved()
    {
        // The tolerance is relative to the first value but never below 1e-9, so rounding left by
        // taking an amount out and putting it back is no move. From 1,000,000 a drift of 0.001 is
        // let through; from 0.5 only 0.000000001.
        const auto differs = [](double a, double b) { return std::abs(a - b) > 1e-9 * std::max(1.0, std::abs(a)); };
        // For each balance, the row with the lowest seq gives the value before the save and the
        // row with the highest seq the value after it. Stock going 10 → 7 → 10 logs two rows, and
        // the comparison sees 10 and 10; the steps between don't matter.
        db::Statement st(conn_, QStringLiteral(
                                    "SELECT m.t, m.rid, f.a0, f.b0, l.a1, l.b1 FROM "
                                    "(SELECT t, rid, MIN(seq) AS s0, MAX(seq) AS s1 FROM balance_moves GROUP BY t, rid) m "
                                    "JOIN balance_moves f ON f.seq = m.s0 JOIN balance_moves l ON l.seq = m.s1"));
        QString out;
        while (out.isEmpty() && st.step()) {
            const double a0 = st.column(2).toDouble(), b0 = st.column(3).toDouble();
            const double a1 = st.column(4).toDouble(), b1 = st.column(5).toDouble();
            // The loop ends at the first difference found. Twelve significant digits are enough to
            // show any difference that passes the tolerance above.
            if (differs(a0, a1) || differs(b0, b1))
                out = QStringLiteral("%1 %2: %3/%4 → %5/%6")
                          .arg(st.column(0).toString(), st.column(1).toString())
                          .arg(a0, 0, 'g', 12)
                          .arg(b0, 0, 'g', 12)
                          .arg(a1, 0, 'g', 12)
                          .arg(b1, 0, 'g', 12);
        }
        // The loop may have stopped with rows still to come; the reset ends that read before the
        // table it runs over is emptied.
        st.reset();
        // Emptying the log is what makes the next call see only later changes. It happens on every
        // call, whether or not a move was found.
        conn_.exec(QStringLiteral("DELETE FROM balance_moves"));
        return out;
    }

private:
    db::Connection &conn_;
};

// Collects all ids before the caller saves anything, so no query is still walking a table while
// the saves rewrite its rows.
std::vector<qint64> idsOf(db::Connection &conn, const QString &sql)
{
    std::vector<qint64> out;
    db::Statement st(conn, sql);
    while (st.step())
        out.push_back(st.column(0).toLongLong());
    return out;
}

// Carries what the walkers share: connection, session, tallies and the watch. The triggers exist
// exactly as long as a Run does, so it has to be gone before its connection.
class Run {
public:
    Run(db::Connection &conn, const posting::Session &session) : conn_(conn), session_(session), watch_(conn) {}

    // One save of one document: `save` returns empty on success or the
    // refusal; `locked` tells a document closed to changes.
    void one(const QString &kind, bool locked, const std::function<QString()> &save)
    {
        // The reference points into the tallies vector and is used again after the save. The
        // callback must therefore not call one() itself: a new kind could make the vector grow and
        // leave this reference dangling.
        UnchangedTally &t = tally(kind);
        if (locked) {
            ++t.locked;
            return;
        }
        // The result is dropped on purpose: the call only clears changes logged earlier, so that
        // they aren't charged to this document.
        watch_.moved();
        const QString refused = save();
        // Read before the refusal is looked at, so the log is emptied on both paths. A refused
        // save counts as refused only, even if it had touched a balance.
        const QString moved = watch_.moved();
        if (!refused.isEmpty()) {
            ++t.refused;
            if (t.firstMove.isEmpty())
                t.firstMove = QStringLiteral("refused: ") + refused;
            return;
        }
        ++t.saved;
        if (!moved.isEmpty()) {
            ++t.moved;
            if (t.firstMove.isEmpty())
                t.firstMove = moved;
        }
    }

    // One entry per kind, in the order in which the kinds first turn up; describe prints them in
    // that order.
    std::vector<UnchangedTally> tallies;

    db::Connection &conn_;
    posting::Session session_;

private:
    // Finds the entry by its caption, so document kinds with equal captions share one. The
    // reference holds until the next new kind is added.
    UnchangedTally &tally(const QString &kind)
    {
        for (UnchangedTally &t : tallies)
            if (t.kind == kind)
                return t;
        tallies.push_back({kind});
        return tallies.back();
    }

    BalanceWatch watch_;
};

// Run::one takes an empty text as success, so a refusal has to bring a message to be counted as
// one.
QString message(const posting::Result &r)
{
    return r.ok() ? QString() : r.message;
}

// The kind comes from the loaded snapshot and not from the table name, so one table can feed
// several tallies. The draft is made from the same snapshot and saved under the same id, which
// makes it a change of the stored document and not a new one.
void goodsDocuments(Run &run)
{
    db::Connection &conn = run.conn_;
    for (const char *table : {"cgb", "xsb", "hsb", "ckdbb", "bsbyb", "jrjcb", "czb"}) {
        const QString t = QLatin1String(table);
        for (const qint64 id : idsOf(conn, QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(t))) {
            const std::optional<posting::Snapshot> s = posting::loadSnapshot(conn, t, id);
            if (!s)
                continue; // opening debts: their own store, below
            const posting::DocumentKind &k = *s->kind;
            // Any lock reason other than None counts the document as locked, and its save is then
            // not tried.
            const bool locked = posting::lockOf(conn, k, id, run.session_, true) != posting::LockReason::None;
            run.one(k.caption, locked, [&] {
                return message(posting::save(conn, k, property::draftOf(*s), id, run.session_));
            });
        }
    }
}

void deliveries(Run &run)
{
    // A confirmed delivery is saved again in Confirm mode and an unconfirmed one in Edit mode, so
    // that neither changes its state on the way. The two have separate tallies, which shows which
    // mode moved a balance.
    db::Connection &conn = run.conn_;
    for (const qint64 id : idsOf(conn, QStringLiteral("SELECT id FROM xsshckb ORDER BY id"))) {
        const std::optional<delivery::Draft> d = delivery::loadDraft(conn, id);
        if (!d)
            continue;
        const bool confirmed = delivery::confirmed(conn, id);
        const bool locked = !delivery::lockText(conn, id, run.session_, true).isEmpty();
        run.one(confirmed ? QStringLiteral("销售送货出库单（已确认）") : QStringLiteral("销售送货出库单"), locked, [&] {
            return message(delivery::save(conn, confirmed ? delivery::Mode::Confirm : delivery::Mode::Edit, *d, id,
                                          run.session_));
        });
    }
}

void vouchers(Run &run)
{
    db::Connection &conn = run.conn_;
    for (const posting::VoucherSide side : {posting::VoucherSide::Payment, posting::VoucherSide::Receipt}) {
        const posting::VoucherKind &vk = posting::voucherKind(side);
        // Only rows with sys = 0 are taken. The others are left out altogether and don't appear
        // under locked either, which is why the lock flag below is plainly false.
        for (const qint64 id :
             idsOf(conn, QStringLiteral("SELECT id FROM %1 WHERE sys = 0 ORDER BY id").arg(vk.tables.table))) {
            const std::optional<posting::VoucherSnapshot> v = posting::loadVoucher(conn, vk, id);
            if (!v)
                continue;
            const posting::VoucherDraft d = property::voucherDraftOf(conn, vk, *v);
            run.one(vk.caption, false, [&] { return message(posting::saveVoucher(conn, vk, d, id, run.session_)); });
        }
    }
}

void money(Run &run)
{
    // Transfers and incomes are copied into their drafts column by column. A draft field added
    // later must be copied here too, or the save gets its default value and is no longer an
    // unchanged one.
    db::Connection &conn = run.conn_;
    db::Recordset transfers = conn.query(QStringLiteral("SELECT * FROM cqkb ORDER BY id"));
    for (transfers.moveFirst(); !transfers.eof(); transfers.moveNext()) {
        posting::TransferDraft d;
        d.djh = transfers.text(QStringLiteral("djh"));
        d.autodjh = transfers.text(QStringLiteral("autodjh"));
        // Keeps the date part of a text that may carry a time as well: "2009-03-05 00:00:00" is
        // cut to "2009-03-05" and then parsed.
        d.ywrq = QDate::fromString(transfers.text(QStringLiteral("ywrq")).left(10), Qt::ISODate);
        d.zczhid = transfers.integer(QStringLiteral("zczhid"));
        d.zrzhid = transfers.integer(QStringLiteral("zrzhid"));
        d.je = transfers.number(QStringLiteral("je"));
        d.jbrid = transfers.integer(QStringLiteral("jbrid"));
        d.zdr = transfers.text(QStringLiteral("zdr"));
        d.bz = transfers.text(QStringLiteral("bz"));
        const qint64 id = transfers.integer(QStringLiteral("id"));
        run.one(QStringLiteral("存取款单"), false, [&] { return message(posting::saveTransfer(conn, d, id, run.session_)); });
    }
    db::Recordset incomes = conn.query(QStringLiteral("SELECT * FROM qtszb WHERE sys = 0 ORDER BY id"));
    for (incomes.moveFirst(); !incomes.eof(); incomes.moveNext()) {
        posting::IncomeDraft d;
        const qint64 id = incomes.integer(QStringLiteral("id"));
        d.djh = incomes.text(QStringLiteral("djh"));
        d.autodjh = incomes.text(QStringLiteral("autodjh"));
        d.ywrq = QDate::fromString(incomes.text(QStringLiteral("ywrq")).left(10), Qt::ISODate);
        d.yhzhid = incomes.integer(QStringLiteral("yhzhid"));
        d.jbrid = incomes.integer(QStringLiteral("jbrid"));
        d.zdr = incomes.text(QStringLiteral("zdr"));
        d.bz = incomes.text(QStringLiteral("bz"));
        // The lines are read to the end in id order before the save starts, so the draft has them
        // in their stored order.
        db::Statement lines(conn, QStringLiteral("SELECT fymc, szlx, je FROM qtszb_mx WHERE qtszbid=? ORDER BY id"));
        lines.bind(1, id);
        while (lines.step())
            d.lines.push_back({lines.column(0).toString(), lines.column(1).toString(), lines.column(2).toDouble()});
        run.one(QStringLiteral("其他收支单"), false, [&] { return message(posting::saveIncome(conn, d, id, run.session_)); });
    }
}

void rebates(Run &run)
{
    db::Connection &conn = run.conn_;
    // Stands in for the user: whatever text saveCashOut passes to it, the answer is true, so the
    // run never waits for anyone.
    const auto yes = [](const QString &) { return true; };
    for (const qint64 id : idsOf(conn, QStringLiteral("SELECT id FROM flb ORDER BY id"))) {
        const std::optional<posting::RebateSnapshot> s = posting::loadRebate(conn, id);
        if (!s)
            continue;
        // A rebate whose snapshot has no kind is passed over without being counted, since
        // saveRebate needs a kind to work with.
        const posting::RebateKind *k = s->kind;
        if (!k)
            continue;
        const posting::RebateDraft d = property::rebateDraftOf(*s, run.session_.amountDecimals);
        run.one(k->caption, false, [&] { return message(posting::saveRebate(conn, *k, d, id, run.session_)); });
    }
    db::Recordset cashOuts = conn.query(QStringLiteral("SELECT * FROM fltxb ORDER BY id"));
    for (cashOuts.moveFirst(); !cashOuts.eof(); cashOuts.moveNext()) {
        posting::CashOutDraft d;
        const qint64 id = cashOuts.integer(QStringLiteral("id"));
        d.djh = cashOuts.text(QStringLiteral("djh"));
        d.autodjh = cashOuts.text(QStringLiteral("autodjh"));
        d.ywrq = QDate::fromString(cashOuts.text(QStringLiteral("ywrq")).left(10), Qt::ISODate);
        d.dwid = cashOuts.integer(QStringLiteral("dwid"));
        d.jbrid = cashOuts.integer(QStringLiteral("jbrid"));
        d.zdr = cashOuts.text(QStringLiteral("zdr"));
        d.bz = cashOuts.text(QStringLiteral("bz"));
        d.txje = cashOuts.number(QStringLiteral("txje"));
        run.one(QStringLiteral("返利提现单"), false,
                [&] { return message(posting::saveCashOut(conn, d, id, run.session_, yes)); });
    }
}

// Opening balances are open to changes only before go-live: the run takes
// the system back for them (and the rollback puts it live again).
void openingBalances(Run &run)
{
    db::Connection &conn = run.conn_;
    // The flag stays 0 until the rollback, so a walker for ordinary documents added after this one
    // would run against a system that isn't live.
    conn.exec(QStringLiteral("UPDATE xtglb SET qybz = 0"));
    const auto outcome = [](const openings::Outcome &o) { return o.ok() ? QString() : o.message; };
    db::Recordset goods = conn.query(QStringLiteral("SELECT id, ckid, spid, qcsl, qcdj FROM qckcb ORDER BY id"));
    for (goods.moveFirst(); !goods.eof(); goods.moveNext()) {
        const openings::GoodsEntry e{goods.integer(QStringLiteral("ckid")), goods.integer(QStringLiteral("spid")),
                                     goods.number(QStringLiteral("qcsl")), goods.number(QStringLiteral("qcdj"))};
        const qint64 id = goods.integer(QStringLiteral("id"));
        run.one(QStringLiteral("期初库存"), false, [&] { return outcome(openings::saveGoods(conn, id, e, run.session_)); });
    }
    db::Recordset articles = conn.query(QStringLiteral("SELECT id, wpid, qcsl, qcdj FROM qckcb_wp ORDER BY id"));
    for (articles.moveFirst(); !articles.eof(); articles.moveNext()) {
        const openings::ArticleEntry e{articles.integer(QStringLiteral("wpid")), articles.number(QStringLiteral("qcsl")),
                                       articles.number(QStringLiteral("qcdj"))};
        const qint64 id = articles.integer(QStringLiteral("id"));
        run.one(QStringLiteral("期初回收物品"), false,
                [&] { return outcome(openings::saveArticle(conn, id, e, run.session_)); });
    }
    db::Recordset debts = conn.query(QStringLiteral("SELECT q.id, q.dwid, q.kxje, q.bz, q.djlx, q.dydjid FROM qckb q ORDER BY q.id"));
    for (debts.moveFirst(); !debts.eof(); debts.moveNext()) {
        // A djlx equal to the payable side's number means payable; every other value is treated as
        // receivable.
        const openings::DebtKind kind =
            debts.integer(QStringLiteral("djlx")) == openings::debtSide(openings::DebtKind::Payable).qckbKind
                ? openings::DebtKind::Payable
                : openings::DebtKind::Receivable;
        const openings::DebtSide &side = openings::debtSide(kind);
        const openings::DebtEntry e{debts.integer(QStringLiteral("dwid")), debts.number(QStringLiteral("kxje")),
                                    debts.text(QStringLiteral("bz"))};
        const qint64 id = debts.integer(QStringLiteral("id"));
        // The lock is decided by the document the debt points to through dydjid, looked up in the
        // table of its side, and not by the qckb row itself.
        const bool locked = posting::writtenOffByUser(conn, side.table, debts.integer(QStringLiteral("dydjid")));
        run.one(side.remark, locked, [&] { return outcome(openings::saveDebt(conn, kind, id, e, run.session_)); });
    }
}

} // namespace

std::vector<UnchangedTally> saveEveryDocumentUnchanged(db::Connection &conn, const posting::Session &session)
{
    // Opened before Run is built, so the triggers, the saves and the cleared live flag all fall
    // inside it. A db::Error from a walker leaves the function the same way, without a commit, and
    // the tallies gathered so far are lost.
    db::Transaction tx(conn);
    std::vector<UnchangedTally> out;
    {
        // The inner block ends Run, and with it the triggers, while the transaction is still open;
        // the tallies are copied out first because they die with it.
        Run run(conn, session);
        goodsDocuments(run);
        deliveries(run);
        vouchers(run);
        money(run);
        rebates(run);
        openingBalances(run);
        out = run.tallies;
    }
    // Rolled back: the folder stays as generated.
    return out;
}

QString describe(const std::vector<UnchangedTally> &tallies)
{
    QStringList lines;
    // The first move goes in as the last argument, so a percent sign in a refusal's message can't
    // be taken for a place marker.
    for (const UnchangedTally &t : tallies)
        lines << QStringLiteral("  %1: %2 saved unchanged, %3 moved a balance, %4 locked, %5 refused%6")
                     .arg(t.kind)
                     .arg(t.saved)
                     .arg(t.moved)
                     .arg(t.locked)
                     .arg(t.refused)
                     .arg(t.firstMove.isEmpty() ? QString() : QStringLiteral(" (first: %1)").arg(t.firstMove));
    return lines.join(QLatin1Char('\n'));
}

// Locked documents don't count against the result, and an empty list holds. A refusal fails it
// just as a move does, because a document open to change should take its own contents back.
bool holds(const std::vector<UnchangedTally> &tallies)
{
    for (const UnchangedTally &t : tallies)
        if (t.moved != 0 || t.refused != 0)
            return false;
    return true;
}

} // namespace gen
