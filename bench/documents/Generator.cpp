/*
 * Builds a data folder holding almost three years of trading, made by calling the posting, opening
 * and delivery functions instead of inserting document rows directly. It seeds the master data,
 * enters opening balances, sets the start flag, and then walks through a fixed number of
 * operations in date order, each chosen by a random draw. Documents already saved are remembered,
 * so later operations can edit, delete, clear or rebate them. One generator seeded from the
 * options drives the choices made here, so adding or moving a draw changes everything generated
 * after it. The totals are read back from the tables at the end, and an optional check goes over
 * the finished ledger.
 */
#include "Generator.h"

#include "World.h"
#include "documents/core/MoneyPosting.h"
#include "documents/core/Rebate.h"
#include "documents/sales/Delivery.h"
#include "support/LedgerChecker.h"

#include "openings/OpeningStore.h"
#include "platform/db/Recordset.h"
#include "shared/DatabaseSetup.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QDir>
#include <iterator>
#include <QElapsedTimer>
#include <cstdio>
#include <iterator>
#include <random>

namespace gen {

using posting::KindId;

// Fills o.out and returns the counts. It also points the process-wide program folder and login
// state at the new data and leaves them that way, so a caller working on another folder must set
// them again.
Summary generate(const Options &o)
{
    QElapsedTimer timer;
    timer.start();
    Summary s;
    QDir().mkpath(o.out);
    // The order matters: the folder is chosen before the databases are ensured in it, and the
    // login names the data file before OpenData opens it.
    installation::setProgramFolder(o.out);
    dbsetup::ensureDatabases();
    LoginState &login = loginState();
    login.PeriodDbFile = QStringLiteral("zv_main.mdb");
    login.PeriodWritable = 1;
    auto conn = glmk::OpenData();

    // Multiplies by the scale, rounds, and never goes below the given least. At scale 0.05, 5000
    // goods become 250, while 9 accounts round to 0 and are raised to 2. The minimums keep the
    // lists from being empty, which the random picks below rely on.
    const auto scaled = [&](double n, int least) { return std::max(least, int(std::lround(n * o.scale))); };
    testworld::Sizes sizes;
    sizes.categories = scaled(200, 2);
    sizes.goods = scaled(5000, 20);
    sizes.suppliers = scaled(600, 3);
    sizes.customers = scaled(1400, 3);
    sizes.warehouses = scaled(20, 2);
    sizes.accounts = scaled(9, 2);
    sizes.employees = scaled(30, 2);
    sizes.articles = scaled(20, 3);
    const testworld::World w = testworld::seed(*conn, sizes);

    std::mt19937_64 rng(o.seed);
    // Gives 0 to n - 1, and n must be at least 1: the distribution has no valid range for an empty
    // list.
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // Draws from 0 up to but not including 1, so a p of 0 never succeeds and a p of 1 always does.
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const auto any = [&](const QVector<qint64> &v) { return v.at(pick(int(v.size()))); };

    posting::Session session;
    session.operatorName = QStringLiteral("系统管理员");
    // The openings are entered under the first day; the main loop then moves this date along with
    // each operation.
    session.businessDate = QDate(2024, 1, 1);

    // What stood on the first day, entered before going live: most goods in
    // one warehouse, every returnable article, and what part of the partners
    // owed or were owed.
    conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
    // A refused opening is counted and the run goes on. The same pattern is used for most
    // operations below.
    const auto opened = [&](const openings::Outcome &r) { r.ok() ? ++s.openings : ++s.refused; };
    // About 70% of the goods get an opening: 10 to 209 pieces at a price from 3 to 200, each in
    // one random warehouse.
    for (const qint64 spid : w.goods)
        if (chance(0.7))
            opened(openings::saveGoods(*conn, 0, {any(w.warehouses), spid, double(10 + pick(200)),
                                                  fmt::roundTo(std::uniform_real_distribution<double>(3, 200)(rng), 2)},
                                       session));
    for (const qint64 wpid : w.articles)
        opened(openings::saveArticle(*conn, 0, {wpid, double(50 + pick(500)), double(1 + pick(10))}, session));
    // The same loop serves both sides, suppliers as payables and customers as receivables. About
    // three partners in ten get a debt of 50 to 5000.
    for (const auto &[kind, partners] : {std::pair{openings::DebtKind::Payable, w.suppliers},
                                         std::pair{openings::DebtKind::Receivable, w.customers}})
        for (const qint64 dwid : partners)
            if (chance(0.3))
                opened(openings::saveDebt(*conn, kind, 0,
                                          {dwid, fmt::roundTo(std::uniform_real_distribution<double>(50, 5000)(rng), 2),
                                           QStringLiteral("期初")},
                                          session));
    conn->exec(QStringLiteral("COMMIT"));
    // Set after the openings are committed and before the first document, since the openings
    // belong to the time before going live.
    conn->exec(QStringLiteral("UPDATE xtglb SET qybz = 1"));
    // About one operation in eight edits, deletes or clears, so that many
    // more operations leave the asked number of documents.
    const qint64 documents = scaled(100000 * 1.13, 50);
    // Both end days count, hence the + 1: 366 + 365 + 349 = 1080 days.
    const QDate first(2024, 1, 1), last(2026, 12, 15);
    const qint64 days = first.daysTo(last) + 1;

    // Deliveries have their own list because they are confirmed through delivery::save. Keeping
    // them out of stored means the edit, delete and clear branches, which use the posting
    // functions, don't pick them.
    std::vector<qint64> deliveries;
    std::vector<std::pair<KindId, qint64>> stored;
    stored.reserve(size_t(documents));
    // Operations per transaction. Committing each one separately would cost a disk sync every
    // time.
    const int batch = 500;
    // Purchases keep ahead of sales so that stock mostly stays positive.
    static const KindId mix[] = {KindId::PurchaseReceipt, KindId::PurchaseReceipt, KindId::PurchaseReceipt,
                                 KindId::PurchaseReturn,  KindId::SalesIssue,      KindId::SalesIssue,
                                 KindId::SalesIssue,      KindId::RetailIssue,     KindId::RetailIssue,
                                 KindId::SalesReturn,     KindId::SalesRecycling,  KindId::PurchaseRecycling,
                                 KindId::Assembly};
    // Stock documents, about one operation in sixteen.
    static const KindId stockMix[] = {KindId::WarehouseTransfer, KindId::WarehouseTransfer, KindId::GoodsLoss,
                                      KindId::GoodsSurplus,      KindId::ArticleLoss,       KindId::ArticleSurplus,
                                      KindId::Borrowing,         KindId::Lending,           KindId::BorrowedReturn,
                                      KindId::LentReturn};
    // Makes a random draft that suits the kind: partner, goods or articles, amounts, and fees
    // where the kind has them. The number is a placeholder, which the edit branch replaces with
    // the stored one. The delivery branch also calls this and takes over just part of the result.
    const auto draftFor = [&](const posting::DocumentKind &k, const QDate &day) {
        posting::Draft d;
        d.djh = QStringLiteral("new");
        d.autodjh = d.djh;
        d.ywrq = day;
        // Retail goes to the walk-in customer. A partnerType of 0 takes either side with equal
        // chance, 1 takes a supplier, and other values take a customer.
        d.dwid = k.id == KindId::RetailIssue ? w.walkIn
                 : k.partnerType == 0       ? any(chance(0.5) ? w.suppliers : w.customers)
                                            : any(k.partnerType == 1 ? w.suppliers : w.customers);
        d.ckid = any(w.warehouses);
        d.shckid = any(w.warehouses);
        d.jbrid = any(w.employees);
        d.yhzhid = chance(0.5) ? w.cash : any(w.accounts);
        d.zdr = session.operatorName;
        // Five lines on average.
        const int n = 1 + pick(9);
        double total = 0;
        // Sales and retail lines run to 10 pieces at most, the others to 30, which helps stock
        // stay ahead of what goes out.
        const bool outward = k.id == KindId::SalesIssue || k.id == KindId::RetailIssue;
        for (int i = 0; i < n; ++i) {
            posting::DraftLine l;
            const bool article = k.stock == posting::StockEffect::Articles;
            l.spid = article ? any(w.articles) : any(w.goods);
            l.sl = double(1 + pick(outward ? 10 : 30));
            l.dj = fmt::roundTo(std::uniform_real_distribution<double>(article ? 0.3 : 3, article ? 5 : 200)(rng), 2);
            d.lines.push_back(l);
            // Each line is rounded before it is added, so the total is the sum of rounded line
            // amounts and not a rounded sum.
            total += fmt::roundTo(l.sl * l.dj, session.amountDecimals);
        }
        // One draft in five drops the fraction of its total, as 103.70 to 103.
        d.yhhje = chance(0.2) ? std::floor(total) : total;
        const double r = std::uniform_real_distribution<double>(0, 1)(rng);
        // Retail is paid in full. Otherwise about 40% are paid in full, 30% not at all and 30% by
        // half, rounded down: 103 gives 51.
        d.sfje = k.id == KindId::RetailIssue ? d.yhhje : r < 0.4 ? d.yhhje : r < 0.7 ? 0 : std::floor(d.yhhje / 2);
        if (k.rebatePayment && chance(0.05))
            d.flfk = 10;
        if (!k.feeText.isEmpty() && chance(0.1))
            d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -double(5 + pick(50))}};
        // Kinds without a partner carry no partner, account or money. This has to come after the
        // steps above, which fill those fields for every kind.
        if (!k.partner)
            d.dwid = d.yhzhid = 0, d.yhhje = d.sfje = d.flfk = 0;
        // Gift sets made of a few single bottles, or cases broken into bottles.
        if (!k.secondLineTable.isEmpty()) {
            const int produced = 1 + pick(3);
            for (int i = 0; i < produced; ++i)
                d.secondLines.push_back({any(w.goods), double(1 + pick(10)),
                                         fmt::roundTo(std::uniform_real_distribution<double>(3, 300)(rng), 2), {}});
        }
        return d;
    };

    // Each pass is one transaction of up to 500 operations, the last one shorter. A continue in
    // the inner loop leaves one operation, not the transaction, so the COMMIT below is still
    // reached.
    for (qint64 i = 0; i < documents; i += batch) {
        conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (qint64 j = i; j < std::min(documents, i + batch); ++j) {
            // Integer division spreads the operations evenly and never goes back in time. With
            // 5650 operations, number 0 falls on 2024-01-01, number 2825 is 540 days later, and
            // the last falls on 2026-12-15.
            const QDate day = first.addDays(j * days / documents);
            session.businessDate = day;
            // This one draw picks the branch. Below 0.15 and above 0.955 lie the special
            // operations; the rest, about 80%, save a new document. The tests mostly check one
            // bound and rely on earlier branches having left with continue, so their order
            // matters. While stored is empty, a draw below 0.11 falls through to the voucher
            // branch.
            const double r = std::uniform_real_distribution<double>(0, 1)(rng);
            if (!stored.empty() && r < 0.05) {
                // Edit a recent document.
                const size_t at = stored.size() - 1 - size_t(pick(int(std::min<size_t>(stored.size(), 200))));
                const auto [kid, id] = stored[at];
                posting::Draft d = draftFor(posting::kind(kid), day);
                // The draft is new in its contents, but the edit has to keep the number the
                // document already has.
                d.djh = conn->scalar(QStringLiteral("SELECT djh FROM %1 WHERE id=?").arg(posting::kind(kid).table), {id})
                            .toString();
                // Passing the document's id makes this a change of that document; 0 in its place,
                // as further down, adds a new one.
                const posting::Result res = posting::save(*conn, posting::kind(kid), d, id, session);
                res.ok() ? ++s.edits : ++s.refused;
                continue;
            }
            if (!stored.empty() && r < 0.07) {
                const size_t at = stored.size() - 1 - size_t(pick(int(std::min<size_t>(stored.size(), 200))));
                const auto [kid, id] = stored[at];
                if (posting::remove(*conn, posting::kind(kid), id, session).ok()) {
                    ++s.deletes;
                    // Drops the entry so that no later operation picks an id that is gone. A
                    // refused removal keeps it, because the document still stands.
                    stored.erase(stored.begin() + qint64(at));
                } else {
                    ++s.refused;
                }
                continue;
            }
            if (!stored.empty() && r < 0.10) {
                const size_t at = stored.size() - 1 - size_t(pick(int(std::min<size_t>(stored.size(), 500))));
                const auto [kid, id] = stored[at];
                const posting::DocumentKind &k = posting::kind(kid);
                // The amount that can be cleared is asked for first and then cleared whole. When
                // either step fails nothing is counted, not even as refused.
                const posting::Clearing c = posting::clearingAmount(*conn, k, id, session);
                if (c.ok() && posting::clear(*conn, k, id, c.amount, any(w.employees), session.operatorName, session).ok())
                    ++s.clearings;
                continue;
            }
            if (r > 0.98) {
                // Money between the cash account and the banks.
                posting::TransferDraft t;
                // j occurs once in the whole run, so numbers built from it don't repeat.
                t.djh = QStringLiteral("CQK-new-%1").arg(j);
                t.ywrq = day;
                t.zczhid = chance(0.5) ? w.cash : any(w.accounts);
                t.zrzhid = any(w.accounts);
                t.je = double(100 * (1 + pick(50)));
                t.jbrid = any(w.employees);
                t.zdr = session.operatorName;
                posting::saveTransfer(*conn, t, 0, session).ok() ? ++s.transfers : ++s.refused;
                continue;
            }
            if (r > 0.96) {
                // Other income or expense on one account.
                posting::IncomeDraft d;
                d.djh = QStringLiteral("SZ-new-%1").arg(j);
                d.ywrq = day;
                d.yhzhid = chance(0.5) ? w.cash : any(w.accounts);
                d.jbrid = any(w.employees);
                d.zdr = session.operatorName;
                const bool income = chance(0.4);
                // The amount is 10 to 300, and its sign must agree with the text beside it:
                // positive for 收入, negative for 支出.
                const double je = double(10 * (1 + pick(30)));
                d.lines.push_back({QStringLiteral("杂费"), income ? QStringLiteral("收入") : QStringLiteral("支出"),
                                   income ? je : -je});
                posting::saveIncome(*conn, d, 0, session).ok() ? ++s.incomes : ++s.refused;
                continue;
            }
            if (r > 0.955) {
                // A deposit taken from a customer, or an IOU; they move no balance.
                const double amount = double(100 * (1 + pick(20)));
                posting::Result res;
                if (chance(0.5)) {
                    posting::DepositDraft d{.djh = QStringLiteral("DJ-new-%1").arg(j), .dwid = any(w.customers),
                                            .ywrq = day, .djje = amount, .yhzhid = w.cash, .jbrid = any(w.employees),
                                            .zdr = session.operatorName};
                    res = posting::saveDeposit(*conn, d, 0, session);
                } else {
                    posting::IouDraft d{.djh = QStringLiteral("QT-new-%1").arg(j), .ywrq = day,
                                        .skdwid = any(w.suppliers), .qkje = amount, .jbrid = any(w.employees),
                                        .zdr = session.operatorName};
                    res = posting::saveIou(*conn, d, 0, session);
                }
                res.ok() ? ++s.memos : ++s.refused;
                continue;
            }
            if (!stored.empty() && r < 0.11) {
                // A rebate on a recent document's partner and goods over the
                // last two months; now and then a cash-out of a balance.
                const auto [kid, id] = stored[stored.size() - 1 - size_t(pick(int(std::min<size_t>(stored.size(), 200))))];
                const posting::DocumentKind &k = posting::kind(kid);
                const std::optional<posting::Snapshot> doc = posting::loadSnapshot(*conn, k.table, id);
                // Nothing is done for a document that can't be loaded, has no lines, or is a
                // retail sale, whose partner is the walk-in customer. The operation is spent all
                // the same.
                if (!doc || doc->lines.empty() || k.id == KindId::RetailIssue)
                    continue;
                const posting::RebateKind &rk = posting::rebateKind(
                    k.side == posting::Side::Purchase ? posting::RebateSide::Purchase : posting::RebateSide::Sales);
                // Answers yes to whatever saveCashOut asks, since nobody is there to confirm.
                const auto yes = [](const QString &) { return true; };
                if (chance(0.2)) {
                    const double balance =
                        conn->scalar(QStringLiteral("SELECT flje FROM wldwb WHERE id=?"), {doc->header.dwid}).toDouble();
                    if (balance <= 0)
                        continue;
                    posting::CashOutDraft c;
                    c.djh = QStringLiteral("TX%1").arg(j);
                    c.ywrq = day;
                    c.dwid = doc->header.dwid;
                    c.jbrid = any(w.employees);
                    c.zdr = session.operatorName;
                    // Takes between 20% and 100% of the balance, which the test above has shown to
                    // be positive.
                    c.txje = fmt::roundTo(balance * std::uniform_real_distribution<double>(0.2, 1)(rng), 2);
                    posting::saveCashOut(*conn, c, 0, session, yes).ok() ? ++s.cashOuts : ++s.refused;
                    continue;
                }
                posting::RebateDraft d;
                d.djh = QStringLiteral("FL%1").arg(j);
                d.ywrq = day;
                d.dwid = doc->header.dwid;
                d.jbrid = any(w.employees);
                d.zdr = session.operatorName;
                // One line for the document's first item, covering the 60 days up to and including
                // this one, with a value of 0.5 to 2.5 in steps of 0.5.
                d.lines = {{doc->lines.front().spid, day.addDays(-60), day, double(1 + pick(5)) / 2, {}}};
                posting::saveRebate(*conn, rk, d, 0, session).ok() ? ++s.rebates : ++s.refused;
                continue;
            }
            if (r < 0.13) {
                // A partner pays part of what is open, spread automatically.
                const posting::VoucherKind &vk = posting::voucherKind(
                    chance(0.5) ? posting::VoucherSide::Payment : posting::VoucherSide::Receipt);
                const qint64 dwid = any(vk.partnerType == 1 ? w.suppliers : w.customers);
                const double debt = conn->scalar(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {dwid}).toDouble();
                // A partner who owes nothing gets no voucher, and the operation passes without
                // being counted.
                if (debt > 0) {
                    const double amount = fmt::roundTo(debt * std::uniform_real_distribution<double>(0.2, 1)(rng), 2);
                    const posting::VoucherDraft d = testworld::allocatedVoucher(
                        *conn, vk, dwid, amount, chance(0.5) ? w.cash : any(w.accounts), any(w.employees), day,
                        session.amountDecimals);
                    posting::saveVoucher(*conn, vk, d, 0, session).ok() ? ++s.vouchers : ++s.refused;
                }
                continue;
            }
            if (r < 0.15) {
                // A delivery goes out; an earlier one comes back confirmed.
                if (!deliveries.empty() && chance(0.5)) {
                    // Picks among the last 50 deliveries. Entries are never taken out of the list,
                    // so one delivery can be confirmed more than once.
                    const size_t at = deliveries.size() - 1 - size_t(pick(int(std::min<size_t>(deliveries.size(), 50))));
                    std::optional<delivery::Draft> d = delivery::loadDraft(*conn, deliveries[at]);
                    if (!d)
                        continue;
                    double kept = 0;
                    for (delivery::GoodsLine &g : d->goods) {
                        // The factor runs from 0.5 to 1.0 in tenths and the result is rounded
                        // down, so shsl never exceeds fhsl: 7 at 0.8 gives 5, and 1 at 0.5 gives
                        // 0.
                        g.shsl = std::floor(g.fhsl * (0.5 + pick(6) / 10.0));
                        kept += fmt::roundTo(g.shsl * g.dj, session.amountDecimals);
                    }
                    // An earlier confirmation may have left lines here. Without clearing them,
                    // each further confirmation would add to the old ones.
                    d->returns.clear();
                    d->articles.clear();
                    if (chance(0.3))
                        d->returns.push_back({any(w.goods), double(1 + pick(3)), d->goods.front().dj, {}});
                    if (chance(0.5))
                        d->articles.push_back({any(w.articles), double(1 + pick(24)), 0.5, {}});
                    d->yhhje = kept;
                    d->sfje = chance(0.5) ? std::floor(kept / 2) : 0;
                    delivery::save(*conn, delivery::Mode::Confirm, *d, deliveries[at], session).ok() ? ++s.edits
                                                                                                     : ++s.refused;
                    continue;
                }
                // Borrows customer, warehouse, goods and fees from a sales draft. Its money fields
                // are left behind, because yhhje and sfje are set when the delivery is confirmed.
                const posting::Draft base = draftFor(posting::kind(KindId::SalesIssue), day);
                delivery::Draft d;
                d.djh = d.autodjh = QStringLiteral("new");
                d.ywrq = day;
                d.dwid = base.dwid;
                d.ckid = base.ckid;
                d.jbrid = base.jbrid;
                d.yhzhid = base.yhzhid;
                d.zdr = base.zdr;
                for (const posting::DraftLine &l : base.lines)
                    d.goods.push_back({l.spid, l.sl, 0, l.dj, {}});
                d.fees = base.fees;
                const posting::Result res = delivery::save(*conn, delivery::Mode::Add, d, 0, session);
                // push_back returns nothing, so the other arm is cast to void to give both the
                // same type.
                res.ok() ? deliveries.push_back(res.id) : void(++s.refused);
                continue;
            }
            // Repeated entries in the two tables act as weights: a purchase receipt fills 3 of the
            // 13 places in mix. About one document in sixteen comes from stockMix instead.
            const posting::DocumentKind &k =
                posting::kind(chance(1.0 / 16) ? stockMix[pick(int(std::size(stockMix)))] : mix[pick(int(std::size(mix)))]);
            const posting::Draft d = draftFor(k, day);
            const posting::Result res = posting::save(*conn, k, d, 0, session);
            if (!res.ok()) {
                ++s.refused;
                continue;
            }
            // Accepted documents alone are remembered, so the branches above never work on an id
            // that was refused.
            stored.emplace_back(k.id, res.id);
        }
        conn->exec(QStringLiteral("COMMIT"));
        // Reports once in 20 batches, that is every 10000 operations, starting with the first
        // batch.
        if (o.verbose && (i / batch) % 20 == 0)
            std::fprintf(stderr, "  %lld of %lld documents, %.1f s\n", static_cast<long long>(i),
                         static_cast<long long>(documents), timer.elapsed() / 1000.0);
    }
    // Counted from the six header tables and not from the counters above, so deletions are already
    // taken off and deliveries or other rows kept in these tables are included.
    s.documents = conn->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM cgb) + (SELECT COUNT(*) FROM xsb) + "
                                              "(SELECT COUNT(*) FROM ckdbb) + (SELECT COUNT(*) FROM bsbyb) + "
                                              "(SELECT COUNT(*) FROM jrjcb) + (SELECT COUNT(*) FROM czb)"))
                      .toLongLong();
    s.lines = conn->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM cgb_mx) + (SELECT COUNT(*) FROM xsb_mx) + "
                                          "(SELECT COUNT(*) FROM ckdbb_mx) + (SELECT COUNT(*) FROM bsbyb_mx) + "
                                          "(SELECT COUNT(*) FROM bsbyb_wpmx) + (SELECT COUNT(*) FROM jrjcb_mx) + "
                                          "(SELECT COUNT(*) FROM czqb_mx) + (SELECT COUNT(*) FROM czhb_mx)"))
                  .toLongLong();
    // Both leave statistics for SQLite's query planner, so queries on the finished folder are
    // planned for its real table sizes.
    conn->exec(QStringLiteral("PRAGMA optimize"));
    conn->execScript(QStringLiteral("ANALYZE"));
    // Taken before the check, so the generating time doesn't include it.
    s.seconds = timer.elapsed() / 1000.0;
    if (o.check) {
        // The ledger is checked as generated, before the documents are saved again below. Findings
        // on rebate marks are added to the same list and described together.
        auto v = ledger::check(*conn);
        for (const ledger::Violation &m : ledger::checkRebateMarks(*conn))
            v.push_back(m);
        s.violations = ledger::describe(v);
        QElapsedTimer saves;
        saves.start();
        // Runs last because it writes to the data, and is timed apart from both the generation and
        // the ledger check.
        s.unchanged = saveEveryDocumentUnchanged(*conn, session);
        s.checkSeconds = saves.elapsed() / 1000.0;
    }
    return s;
}

} // namespace gen
