/*
 * Drives the posting module with a seeded random sequence of saves, edits, deletes, clearings,
 * rebates, vouchers, openings and deliveries, and stops at the first expectation that does not
 * hold. Runner draws a step, notes the balances and row counts before the calls whose effect it
 * compares, makes the call and checks the outcome against the lock or refusal it expects.
 * EditModel recomputes stock and average price on its own, so that an edit is not judged by the
 * code that posted it. The draftOf functions turn stored documents back into drafts, which lets a
 * save without changes be tested as an identity. One random generator serves all draws, so adding,
 * dropping or reordering a draw changes what a given seed replays.
 */
#include "PropertyRun.h"

#include "World.h"
#include "documents/core/MoneyPosting.h"
#include "documents/core/Rebate.h"
#include "documents/sales/Delivery.h"
#include "support/LedgerChecker.h"

#include "documents/core/StockMovement.h"
#include "openings/OpeningStore.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <random>

namespace property {

using posting::DocumentKind;
using posting::Draft;
using posting::KindId;

// QString::arg fills the lowest-numbered marker still left, so the order of the calls must follow
// the numbers in the text: the tenth call fills %10, not %1 followed by a zero. A counter put in
// the middle means renumbering the text and moving its call; openings avoids that by being joined
// on at the end.
QString Report::summary() const
{
    return QStringLiteral("%1 steps: %2 saved, %3 edited, %4 saved unchanged, %5 deleted, %6 cleared, %7 refused, "
                          "%8 refused by a lock, %9 save-then-delete, %10 rebated lines; "
                          "vouchers: %11 saved, %12 edited, %13 deleted; deliveries: %14 saved, %15 confirmed, "
                          "%16 deleted")
        .arg(steps)
        .arg(saved)
        .arg(edited)
        .arg(unchanged)
        .arg(removed)
        .arg(cleared)
        .arg(refused)
        .arg(locked)
        .arg(roundTrips)
        .arg(rebated)
        .arg(vouchers)
        .arg(voucherEdits)
        .arg(voucherDeletes)
        .arg(deliveries)
        .arg(confirmations)
        .arg(deliveryDeletes)
        + QStringLiteral("; openings: %1").arg(openings);
}

namespace {

// The figures an edit should leave, worked out apart from the posting
// module: each goods or article whose lines changed has the stored lines
// taken back and the new ones posted, one movement after the other, each
// under the guards (stock at or below zero before an inward movement takes
// its price; at or below zero after, or a negative result, keeps the price);
// one whose lines are the same in each list keeps its stock and price.
class EditModel {
public:
    // Stock and prices are read here, so the object has to be built before the save under test.
    // Built afterwards, it would take the edited figures for the starting ones and apply the edit
    // twice.
    EditModel(db::Connection &conn, const posting::Session &session)
        : conn_(conn), quantityDecimals_(session.quantityDecimals), amountDecimals_(session.amountDecimals)
    {
        read(QStringLiteral("SELECT id, dqsl, pjjj FROM spxxb"), goods_);
        read(QStringLiteral("SELECT id, kcsl, pjdj FROM hswpb"), articles_);
    }

    // What differs after the edit of `was` into `now`; empty when all agrees.
    QStringList differences(const posting::Snapshot &was, const posting::Snapshot &now)
    {
        // The model works on copies, so the figures read at construction stay as they were before
        // the edit.
        Figures goods = goods_, articles = articles_;
        std::vector<Movement> taken = movements(was), posted = movements(now);
        for (Figures *figures : {&goods, &articles}) {
            // Goods and articles come from two tables whose ids can coincide. A movement therefore
            // belongs to a figure only if both the id and this flag agree.
            const bool isGoods = figures == &goods;
            for (auto &[id, f] : *figures) {
                const auto mine = [&](const Movement &m) { return m.item == id && m.goods == isGoods; };
                // Decided for one item at a time. With two decimals, 3.001 taken back and 3.004
                // posted, both at price 1, agree as 3.00 in quantity and in amount: the price
                // stays, while the stock still grows by 0.003. An item that the document names
                // neither before nor after has sums of zero on both sides and also ends here,
                // untouched.
                if (same(taken, posted, mine, quantityDecimals_, amountDecimals_)) {
                    // What the rounding hid still moves the stock.
                    for (const Movement &m : taken)
                        if (mine(m))
                            f.q -= m.moved;
                    for (const Movement &m : posted)
                        if (mine(m))
                            f.q += m.moved;
                    continue;
                }
                // All stored movements are taken back before any new one is posted. The order
                // matters, because step decides by the stock at that moment whether the price may
                // change; mixing the two lists could give another average.
                for (const Movement &m : taken)
                    if (mine(m))
                        step(f, -m.moved, m.price, m.averaged);
                for (const Movement &m : posted)
                    if (mine(m))
                        step(f, m.moved, m.price, m.averaged);
            }
        }
        // Read again now, so differences must be called after the save and before anything else
        // moves the stock.
        Figures goodsAfter, articlesAfter;
        read(QStringLiteral("SELECT id, dqsl, pjjj FROM spxxb"), goodsAfter);
        read(QStringLiteral("SELECT id, kcsl, pjdj FROM hswpb"), articlesAfter);
        QStringList out;
        const auto compare = [&](const Figures &expected, const Figures &actual, const QString &word) {
            // Walks the expected figures only: a row added since construction is not compared, and
            // a row that has vanished is reported with 0 @ 0 as its actual figures.
            for (const auto &[id, e] : expected) {
                const auto a = actual.find(id);
                if (a == actual.end() || !close(a->second.q, e.q) || !close(a->second.p, e.p))
                    out << QStringLiteral("%1 %2: %3 @ %4 where the model gives %5 @ %6")
                               .arg(word)
                               .arg(id)
                               .arg(a == actual.end() ? 0.0 : a->second.q, 0, 'g', 12)
                               .arg(a == actual.end() ? 0.0 : a->second.p, 0, 'g', 12)
                               .arg(e.q, 0, 'g', 12)
                               .arg(e.p, 0, 'g', 12);
            }
        };
        compare(goods, goodsAfter, QStringLiteral("goods"));
        compare(articles, articlesAfter, QStringLiteral("article"));
        return out;
    }

private:
    // Stock on hand and average price of one goods or article.
    struct Figure {
        double q = 0, p = 0;
    };
    using Figures = std::map<qint64, Figure>;
    // One document line as the stock sees it: moved is signed, positive for goods coming in. When
    // averaged is false, the movement changes the stock and leaves the average price alone.
    struct Movement {
        qint64 item;
        bool goods;
        double moved, price;
        bool averaged;
        // 0 for the document's main lines, 1 for its second lines; same compares the two apart.
        int list;
    };

    // Takes the columns by position, so every query given to it must select id, quantity and price
    // in that order. Existing entries are overwritten and others kept, which is why the callers
    // pass an empty map.
    void read(const QString &sql, Figures &out)
    {
        db::Statement st(conn_, sql);
        while (st.step())
            out[st.column(0).toLongLong()] = {st.column(1).toDouble(), st.column(2).toDouble()};
    }

    // Translates a snapshot into signed movements, main lines first and second lines after them,
    // the order in which step will apply them.
    static std::vector<Movement> movements(const posting::Snapshot &doc)
    {
        using posting::Side;
        using posting::StockEffect;
        const DocumentKind &k = *doc.kind;
        std::vector<Movement> out;
        // Kinds with any other stock effect yield no movements. The model then expects their edit
        // to leave the total stock and the average prices exactly where they were.
        if (k.stock != StockEffect::Warehouse && k.stock != StockEffect::Articles)
            return out;
        // A kind without a side carries its direction in stockSign; for the others the side gives
        // the sign, plus for purchases and minus otherwise, and the kind's own factor may turn it
        // round.
        const int direction = k.side == Side::None ? k.stockSign : (k.side == Side::Purchase ? 1 : -1) * k.k;
        const bool goods = k.stock == StockEffect::Warehouse;
        for (const posting::Line &l : doc.lines)
            out.push_back({l.spid, goods, direction * l.sl, l.dj, k.price == posting::PriceRule::MovingAverage, 0});
        // Second lines move against the main ones: where the main lines take 4 out, a second line
        // of 1 brings 1 in. They follow their own price rule, secondPrice.
        for (const posting::Line &l : doc.secondLines)
            out.push_back({l.spid, goods, -direction * l.sl, l.dj, k.secondPrice == posting::PriceRule::MovingAverage, 1});
        return out;
    }

    // Compares sums, not lines, so splitting or reordering lines counts as no change: 5 at 2 and 5
    // at 4 equal 10 at 3, since both give quantity 10 and amount 30.
    template <class Mine>
    // The sums compared after rounding, quantities and amounts to their decimals.
    static bool same(const std::vector<Movement> &taken, const std::vector<Movement> &posted, Mine mine, int qd, int ad)
    {
        // The lists are compared apart because their signs are opposite. Added together, 5 in the
        // main lines and 5 in the second would cancel to 0 and look like an item that is not in
        // the document.
        for (int list : {0, 1}) {
            double q[2] = {0, 0}, a[2] = {0, 0};
            for (int form : {0, 1})
                for (const Movement &m : form == 0 ? taken : posted)
                    if (mine(m) && m.list == list) {
                        // Index 0 gathers what is taken back, index 1 what is posted.
                        q[form] += m.moved;
                        a[form] += m.moved * m.price;
                    }
            // Both the quantity and the amount must agree. The exact comparison works on doubles
            // because equal decimals come out of the same rounding as the same value.
            if (fmt::roundTo(q[0], qd) != fmt::roundTo(q[1], qd) || fmt::roundTo(a[0], ad) != fmt::roundTo(a[1], ad))
                return false;
        }
        return true;
    }

    // Applies one movement to the running figure. With 10 in stock at 2, 10 more at 4 give (20 +
    // 40) / 20 = 3; taking these back gives (60 - 40) / 10 = 2 again. The reversal is exact only
    // while no guard applies, so edits near zero stock can end at another price.
    static void step(Figure &f, double moved, double price, bool averaged)
    {
        const double after = f.q + moved;
        // A movement of nothing, or one that leaves no stock, cannot define an average. The small
        // bound keeps a remainder of floating-point arithmetic from being divided by.
        if (averaged && std::abs(moved) > 1e-9 && after > 1e-9) {
            // Stock at or below zero has no value worth averaging: from -5, an inward 20 at 3
            // leaves 15 at price 3, where the weighted formula would mix in the value of the
            // missing 5.
            const double p = (moved > 0 && f.q <= 1e-9) ? price : (f.p * f.q + moved * price) / after;
            // Taking 5 at 10 out of 10 at 4 would give (40 - 50) / 5 = -2; the price then stays at
            // 4 while the stock still falls to 5.
            if (p >= 0 && std::isfinite(p))
                f.p = p;
        }
        // The stock moves even when the price was kept, and only now, since the formula above
        // needs the quantity before the movement.
        f.q = after;
    }

    // Relative tolerance with a floor of 1: figures near zero may differ by 1e-7, figures near
    // 1,000,000 by 0.1. The model and the posting may add the same numbers in another order, so
    // exact equality would be too strict.
    static bool close(double a, double b) { return std::abs(a - b) <= 1e-7 * std::max({1.0, std::abs(a), std::abs(b)}); }

    db::Connection &conn_;
    int quantityDecimals_, amountDecimals_;
    // Stock and price of each item before the edit, keyed by id.
    Figures goods_, articles_;
};

} // namespace

// Builds the draft that would save the stored document again as it is. The identity check in
// Runner::edit rests on it: a field left out here would reach the save at its default and could
// show up as a moved balance.
Draft draftOf(const posting::Snapshot &doc)
{
    Draft d;
    const posting::Header &h = doc.header;
    d.djh = h.djh;
    d.autodjh = h.autodjh;
    d.ywrq = h.ywrq;
    d.dwid = h.dwid;
    d.ckid = h.ckid;
    d.shckid = h.shckid;
    d.jbrid = h.jbrid;
    d.yhzhid = h.yhzhid;
    d.zdr = h.zdr;
    d.bz = h.bz;
    d.yhhje = h.yhhje;
    d.sfje = h.sfje;
    d.flfk = h.flfk;
    for (const posting::Line &l : doc.lines)
        d.lines.push_back({l.spid, l.sl, l.dj, l.bz});
    for (const posting::Line &l : doc.secondLines)
        d.secondLines.push_back({l.spid, l.sl, l.dj, l.bz});
    // The fee document is carried with its numbers and lines, so that saving again presents the
    // same fees.
    d.feeDjh = doc.fees.djh;
    d.feeAutodjh = doc.fees.autodjh;
    d.fees = doc.fees.lines;
    return d;
}

// Counterpart of draftOf for vouchers. The lines do not come from the snapshot but from a query by
// the voucher's id, so the voucher must still be stored when this is called.
posting::VoucherDraft voucherDraftOf(db::Connection &conn, const posting::VoucherKind &kind,
                                     const posting::VoucherSnapshot &v)
{
    posting::VoucherDraft d;
    d.djh = v.header.djh;
    d.autodjh = v.header.autodjh;
    d.ywrq = v.header.ywrq;
    d.dwid = v.header.dwid;
    d.yhzhid = v.header.yhzhid;
    d.jbrid = v.header.jbrid;
    d.zdr = v.header.zdr;
    d.bz = v.header.bz;
    // The voucher's own write-off, bcfk, becomes the amount written off in the draft, next to the
    // total and open amounts as the query gives them.
    for (const posting::OpenDocument &o : posting::voucherDocuments(conn, kind, v.header.id))
        d.lines.push_back({o.table, o.id, o.yfje, o.wfje, o.bcfk});
    d.fkje = v.header.fkje;
    return d;
}

// Counterpart of draftOf for rebates; it needs the amount decimals to tell a typed total from a
// computed one.
posting::RebateDraft rebateDraftOf(const posting::RebateSnapshot &s, int amountDecimals)
{
    posting::RebateDraft d;
    d.djh = s.djh;
    d.ywrq = s.ywrq;
    d.dwid = s.dwid;
    d.jbrid = s.jbrid;
    d.zdr = s.zdr;
    d.bz = s.bz;
    for (const posting::RebateLine &l : s.lines)
        d.lines.push_back({l.spid, l.from, l.to, l.fldj, l.bz});
    d.feeDjh = s.fees.djh;
    d.feeAutodjh = s.fees.autodjh;
    d.fees = s.fees.lines;
    // The rebate granted was typed over the one due: it stands as typed.
    if (fmt::roundTo(s.flje - s.hjje, amountDecimals) != 0)
        d.flje = s.flje;
    // With two decimals, a granted 100 against 98.50 due is kept as typed; 98.504 against 98.50
    // differs by 0.004, rounds to 0 and leaves flje unset.
    return d;
}

namespace {

// State of one run. Each action sets last_ to name itself before it can call fail, and reports
// through report_; run then decides whether to go on. The actions share the database, so what one
// stores is material for the later ones.
class Runner {
public:
    Runner(db::Connection &conn, const Options &o, const posting::Session &s)
        : conn_(conn), o_(o), session_(s), rng_(o.seed)
    {
    }

    // Seeds the world, then steps until the count is reached or a failure is noted. The number of
    // steps in the report includes the failing one.
    Report run()
    {
        testworld::Sizes sizes;
        sizes.goods = o_.goods;
        sizes.warehouses = o_.warehouses;
        sizes.suppliers = o_.partners;
        sizes.customers = o_.partners;
        sizes.accounts = o_.accounts;
        world_ = testworld::seed(conn_, sizes);
        // Taken after the seeding and before the first step, so that later ledger checks measure
        // against the world as it was seeded.
        base_ = ledger::baseline(conn_);
        for (int i = 0; i < o_.steps && report_.ok(); ++i) {
            report_.steps = i + 1;
            step();
            // Without checkEveryStep the ledger is checked once, after the last step; that is
            // faster, but a break is then reported far from the step that caused it. A step that
            // has already failed is not checked, so its own message stands.
            if (report_.ok() && (o_.checkEveryStep || i + 1 == o_.steps))
                checkLedger();
        }
        return report_;
    }

private:
    // Uniform over 0 to n - 1. n must be at least 1, since the distribution requires its lower
    // bound not to exceed the upper one; callers test for empty tables first.
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    // The draw lies in [0, 1), so 0.3 is true in about three of ten calls. A call skipped by && or
    // || draws nothing, and the values after it shift accordingly.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // Rounding comes after the draw, so the upper bound itself can come out. lo may equal hi, as
    // happens for a discount on a total of 0, but must not exceed it.
    double between(double lo, double hi, int decimals)
    {
        return fmt::roundTo(std::uniform_real_distribution<double>(lo, hi)(rng_), decimals);
    }
    // A price at the run's size: large sizes put balances near what is held whole.
    double price(double lo, double hi)
    {
        // Rounded again after scaling, because a fractional scale would bring back extra decimals:
        // 12.35 times 0.5 is 6.175, which no longer has two.
        return fmt::roundTo(between(lo, hi, session_.amountDecimals) * o_.priceScale, session_.amountDecimals);
    }
    // v must not be empty, since pick needs at least one choice.
    template <class T> T any(const QVector<T> &v) { return v.at(pick(int(v.size()))); }

    // Keeps the first failure. Later ones in the same step are often its consequences and would
    // hide the cause. Seed and step in the text are what is needed to replay it.
    void fail(const QString &what)
    {
        if (report_.ok())
            report_.failure = QStringLiteral("seed %1, step %2: %3").arg(o_.seed).arg(report_.steps).arg(what);
    }

    // Joins the general ledger violations with those of the rebate marks, so one report shows both
    // kinds together with the action that ran last.
    void checkLedger()
    {
        auto v = ledger::check(conn_, &base_);
        for (const ledger::Violation &m : ledger::checkRebateMarks(conn_))
            v.push_back(m);
        if (!v.empty())
            fail(QStringLiteral("ledger broken after %1\n%2").arg(last_, ledger::describe(v)));
    }

    // The kind of the next document. Without allKinds it is a purchase receipt, and no random
    // number is drawn.
    const DocumentKind &randomKind()
    {
        if (!o_.allKinds)
            return posting::kind(KindId::PurchaseReceipt);
        // Repetition is the weight: of the 20 entries three are purchase receipts (15%) and two
        // sales issues (10%), the rest 5% each. A new kind added here lowers the share of the
        // others.
        static const KindId ids[] = {KindId::PurchaseReceipt, KindId::PurchaseReceipt, KindId::PurchaseReceipt,
                                     KindId::PurchaseReturn,  KindId::SalesIssue,      KindId::SalesIssue,
                                     KindId::RetailIssue,     KindId::SalesReturn,     KindId::WarehouseTransfer,
                                     KindId::GoodsLoss,       KindId::GoodsSurplus,    KindId::ArticleLoss,
                                     KindId::ArticleSurplus,  KindId::Borrowing,       KindId::Lending,
                                     KindId::BorrowedReturn,  KindId::LentReturn,     KindId::PurchaseRecycling,
                                     KindId::SalesRecycling,  KindId::Assembly};
        return posting::kind(ids[pick(int(std::size(ids)))]);
    }

    // A draft the save is expected to accept: newDocument and roundTrip count a refusal as a
    // failure. Anything random added here must therefore stay within what the posting allows for
    // the kind.
    Draft randomDraft(const DocumentKind &kind)
    {
        Draft d;
        // The counter is shared by all sorts of documents in the run and never goes back, so a
        // number with this prefix is not drawn twice.
        d.djh = QStringLiteral("P%1-%2").arg(o_.seed).arg(++numbers_);
        d.ywrq = session_.businessDate.addDays(-pick(30));
        // Retail goes to the walk-in customer. A partner type of 0 admits either sort of partner,
        // 1 means suppliers, and any other value customers.
        d.dwid = kind.id == KindId::RetailIssue ? world_.walkIn
                 : kind.partnerType == 0         ? any(chance(0.5) ? world_.suppliers : world_.customers)
                                                 : any(kind.partnerType == 1 ? world_.suppliers : world_.customers);
        d.ckid = any(world_.warehouses);
        d.shckid = any(world_.warehouses); // a transfer may stay in its warehouse
        d.jbrid = any(world_.employees);
        d.yhzhid = chance(0.3) ? world_.cash : any(world_.accounts);
        d.zdr = QStringLiteral("系统管理员");
        const int lines = 1 + pick(4);
        double total = 0;
        for (int i = 0; i < lines; ++i) {
            posting::DraftLine l;
            l.spid = kind.stock == posting::StockEffect::Articles ? any(world_.articles) : any(world_.goods);
            // Half the quantities are whole numbers from 1 to 20 and half have decimals, so that
            // sums meet both exact and rounded figures.
            l.sl = chance(0.5) ? double(1 + pick(20)) : between(0.01, 30, session_.quantityDecimals);
            l.dj = chance(0.05) ? 0.0 : price(0.5, 60);
            l.bz = chance(0.2) ? QStringLiteral(" 备注 ") : QString();
            d.lines.push_back(l);
            // Summed from rounded line amounts, not rounded once at the end, so the total agrees
            // with the lines to the last decimal.
            total += fmt::lineAmount(l.sl, session_.quantityDecimals, l.dj, session_.amountDecimals);
        }
        const int ad = session_.amountDecimals;
        // In three of ten drafts up to a tenth is taken off: a total of 200 gives something
        // between 180 and 200.
        d.yhhje = chance(0.3) ? fmt::roundTo(total - between(0, total / 10, ad), ad) : fmt::roundTo(total, ad);
        // One draw decides among the four cases below, so their shares can be read off the bounds:
        // 30% unpaid, 30% paid in full, 35% paid in part and 5% negative, down to -20.
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        d.sfje = r < 0.3 ? 0.0 : r < 0.6 ? d.yhhje : r < 0.95 ? between(0, d.yhhje, ad) : -between(0, 20, ad);
        if (kind.rebatePayment && chance(0.3))
            d.flfk = between(0, 30, ad);
        // Retail is paid in full whatever was drawn above, so this must come after the payment
        // cases.
        if (kind.id == KindId::RetailIssue)
            d.sfje = d.yhhje;
        // A kind without a partner carries no money: partner, account and amounts are cleared
        // again. They are drawn first all the same.
        if (!kind.partner) {
            d.dwid = d.yhzhid = 0;
            d.yhhje = d.sfje = d.flfk = 0;
        }
        // Kinds with a second line table also get one to three second lines, drawn from the goods
        // even when the main lines hold articles.
        if (!kind.secondLineTable.isEmpty()) {
            const int produced = 1 + pick(3);
            for (int i = 0; i < produced; ++i)
                d.secondLines.push_back(
                    {any(world_.goods),
                     chance(0.5) ? double(1 + pick(10)) : between(0.01, 20, session_.quantityDecimals),
                     chance(0.05) ? 0.0 : price(0.5, 90),
                     {}});
        }
        if (!kind.feeText.isEmpty() && chance(0.4)) {
            const int n = 1 + pick(3);
            for (int i = 0; i < n; ++i) {
                // The sign and the word must agree: income is stored positive, expense negative.
                // One fee line in four is income.
                const bool income = chance(0.25);
                const double je = between(1, 80, ad);
                d.fees.push_back({QStringLiteral("运费"), income ? QStringLiteral("收入") : QStringLiteral("支出"),
                                  income ? je : -je});
            }
            // Produces a number such as one ending in -90003. There are only ten endings, so a
            // longer run proposes the same number repeatedly, and the save must cope with one that
            // is already in use.
            d.feeAutodjh = QStringLiteral("QTSZ-%1-%2").arg(session_.businessDate.toString(QStringLiteral("yyyy-MMdd")))
                               .arg(90000 + pick(10), 5, 10, QLatin1Char('0'));
            d.feeDjh = d.feeAutodjh;
        }
        return d;
    }

    // Where a stored document lies. The table alone does not tell its kind, since several kinds
    // can share one; loadSnapshot supplies that.
    struct Stored {
        QString table;
        qint64 id;
    };

    // Picks any stored document, or nothing if the table drawn is empty, even when other tables
    // have rows. Callers must be ready for nothing.
    std::optional<Stored> randomStored()
    {
        // cgb and xsb are listed twice, so each comes up in two of nine draws and the other tables
        // in one of nine.
        static const QString tables[] = {QStringLiteral("cgb"),   QStringLiteral("xsb"),   QStringLiteral("cgb"),
                                         QStringLiteral("xsb"),   QStringLiteral("ckdbb"), QStringLiteral("bsbyb"),
                                         QStringLiteral("jrjcb"), QStringLiteral("hsb"),   QStringLiteral("czb")};
        const QString table = o_.allKinds ? tables[pick(int(std::size(tables)))] : QStringLiteral("cgb");
        const int count = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        if (count == 0)
            return std::nullopt;
        // Ordering by id makes the offset point at the same row in each replay. The offset runs
        // from 0 to count - 1, so it stays inside the table.
        const QVariant id =
            conn_.scalar(QStringLiteral("SELECT id FROM %1 ORDER BY id LIMIT 1 OFFSET ?").arg(table), {pick(count)});
        if (!id.isValid())
            return std::nullopt;
        return Stored{table, id.toLongLong()};
    }

    // One sum over the document and line tables. It notices rows added or lost, but not a line
    // replaced by another, which is why edit and remove also compare linesFingerprint. The tables
    // of memos, qtb and djb, are left out, and memo relies on that: it expects this figure to stay
    // equal although it adds and deletes rows there.
    qint64 documentCount()
    {
        return conn_.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM cgb) + (SELECT COUNT(*) FROM xsb) + "
                                           "(SELECT COUNT(*) FROM fkb) + (SELECT COUNT(*) FROM skb) + "
                                           "(SELECT COUNT(*) FROM qtszb) + (SELECT COUNT(*) FROM cgb_mx) + "
                                           "(SELECT COUNT(*) FROM xsb_mx) + (SELECT COUNT(*) FROM ckdbb) + "
                                           "(SELECT COUNT(*) FROM ckdbb_mx) + (SELECT COUNT(*) FROM bsbyb) + "
                                           "(SELECT COUNT(*) FROM bsbyb_mx) + (SELECT COUNT(*) FROM bsbyb_wpmx) + "
                                           "(SELECT COUNT(*) FROM jrjcb) + (SELECT COUNT(*) FROM jrjcb_mx) + "
                                           "(SELECT COUNT(*) FROM hsb) + (SELECT COUNT(*) FROM hsb_mx) + (SELECT COUNT(*) FROM czb) + "
                                           "(SELECT COUNT(*) FROM czqb_mx) + (SELECT COUNT(*) FROM czhb_mx)"))
            .toLongLong();
    }

    // Every line with its id and rebate mark: a refused call keeps them, so a
    // rebate never points at a line that is gone.
    QString linesFingerprint()
    {
        return conn_
            .scalar(QStringLiteral("SELECT IFNULL((SELECT group_concat(id || ':' || yfl, ',') FROM "
                                   "(SELECT id, yfl FROM cgb_mx ORDER BY id)), '') || '|' || "
                                   "IFNULL((SELECT group_concat(id || ':' || yfl, ',') FROM "
                                   "(SELECT id, yfl FROM xsb_mx ORDER BY id)), '')"))
            .toString();
    }

    // A refused call must leave every balance and every row as it was.
    void expectUnchanged(const testworld::Balances &before, qint64 rowsBefore, const QString &what)
    {
        // Passes 0.0 for an exact comparison: a call that was refused has no business even with a
        // rounding remainder.
        const QStringList diff = before.differences(testworld::balances(conn_), 0.0);
        if (!diff.isEmpty())
            fail(QStringLiteral("%1 changed balances: %2").arg(what, diff.join(QStringLiteral("; "))));
        if (documentCount() != rowsBefore)
            fail(QStringLiteral("%1 changed the document rows").arg(what));
    }

    // The id 0 in the call asks for a new document. edit and refusedSave fall back on this method
    // when the data they need is not there yet.
    void newDocument()
    {
        const DocumentKind &kind = randomKind();
        Draft d = randomDraft(kind);
        const auto result = posting::save(conn_, kind, d, 0, session_);
        last_ = QStringLiteral("new %1").arg(kind.caption);
        if (!result.ok())
            fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        else
            ++report_.saved;
    }

    // Plants one error in an otherwise acceptable draft and demands that the save refuse it and
    // leave everything as it was. About half the attempts try to turn the draft into an edit of a
    // stored document.
    void refusedSave()
    {
        const DocumentKind &kind = randomKind();
        Draft d = randomDraft(kind);
        const std::optional<Stored> stored = chance(0.5) ? randomStored() : std::nullopt;
        qint64 id = 0;
        // The stored document serves only if it has the drawn kind and no lock. A locked one would
        // be refused for its lock, and the planted error would go untested. If it does not fit, id
        // stays 0 and the draft is tried as a new document.
        if (stored && stored->table == kind.table) {
            std::optional<posting::Snapshot> s = posting::loadSnapshot(conn_, stored->table, stored->id);
            if (s && s->kind->id == kind.id
                && posting::lockOf(conn_, kind, stored->id, session_, true) == posting::LockReason::None)
                id = stored->id;
        }
        // The planted errors: a line with unknown goods, an unknown partner or, for kinds without
        // one, an unknown employee, and a number that another document already has. The first two
        // rest on no row having the id 999999.
        switch (pick(3)) {
        case 0:
            d.lines.push_back({999999, 1, 1, {}});
            break;
        case 1:
            if (kind.partner)
                d.dwid = 999999;
            else
                d.jbrid = 999999;
            break;
        default: {
            // Excludes the document being edited, since keeping one's own number is allowed. With
            // id 0 any row of the table will do.
            const QVariant other =
                conn_.scalar(QStringLiteral("SELECT djh FROM %1 WHERE id<>? LIMIT 1").arg(kind.table), {id});
            // No other number exists to collide with, so the step becomes an ordinary save and
            // counts as one.
            if (!other.isValid())
                return newDocument();
            d.djh = other.toString();
        }
        }
        // Taken after the fallback above and right before the call, so nothing but the refused
        // save lies between the two states.
        const testworld::Balances before = testworld::balances(conn_);
        const qint64 rows = documentCount();
        const auto result = posting::save(conn_, kind, d, id, session_);
        last_ = QStringLiteral("refused %1 of %2").arg(id ? QStringLiteral("edit") : QStringLiteral("save"), kind.caption);
        if (result.ok()) {
            fail(QStringLiteral("%1 was accepted").arg(last_));
            return;
        }
        ++report_.refused;
        expectUnchanged(before, rows, last_);
    }

    // Saves a stored document again, either as it is or changed. The lock is asked for beforehand
    // and decides which outcome is right: a refusal that moves nothing, or a save whose effect is
    // checked by identity or by EditModel.
    void edit(bool unchanged)
    {
        const std::optional<Stored> stored = randomStored();
        if (!stored)
            return newDocument();
        std::optional<posting::Snapshot> s = posting::loadSnapshot(conn_, stored->table, stored->id);
        if (!s)
            return;
        const DocumentKind &kind = *s->kind;
        const posting::LockReason lock = posting::lockOf(conn_, kind, stored->id, session_, true);
        // A random draft replaces the whole document; half of these keep the stored number, the
        // rest bring a new one.
        Draft d = unchanged ? draftOf(*s) : randomDraft(kind);
        if (!unchanged && chance(0.5))
            d.djh = s->header.djh;
        // A user's edit mostly retypes one figure, or names another warehouse.
        if (!unchanged && !s->lines.empty() && chance(0.6)) {
            // Starts over from the stored document, dropping the random draft and the number
            // chosen above.
            d = draftOf(*s);
            // A change of warehouse leaves quantities and prices alike, so the model expects the
            // total stock and the average price to stay put.
            if (kind.hasWarehouseColumn && kind.stock == posting::StockEffect::Warehouse && chance(0.3)) {
                d.ckid = any(world_.warehouses);
            } else {
                posting::DraftLine &l = d.lines[size_t(pick(int(d.lines.size())))];
                if (chance(0.5))
                    l.dj = price(0.5, 60);
                else
                    l.sl = double(1 + pick(40));
                // With a line changed, the old header total would no longer fit. It is worked out
                // again from the lines; the payment goes to 0, or to the full amount for retail,
                // and the rebate payment to 0.
                if (kind.money == posting::HeaderMoney::Full) {
                    double total = 0;
                    for (const posting::DraftLine &x : d.lines)
                        total += fmt::lineAmount(x.sl, session_.quantityDecimals, x.dj, session_.amountDecimals);
                    d.yhhje = fmt::roundTo(total, session_.amountDecimals);
                    d.sfje = kind.id == KindId::RetailIssue ? d.yhhje : 0.0;
                    d.flfk = 0;
                }
            }
        }
        const testworld::Balances before = testworld::balances(conn_);
        // Has to be built before the save; it reads the stock as it stands now.
        EditModel model(conn_, session_);
        const qint64 rows = documentCount();
        const QString lines = linesFingerprint();
        const auto result = posting::save(conn_, kind, d, stored->id, session_);
        last_ = QStringLiteral("%1 %2 %3").arg(unchanged ? QStringLiteral("unchanged save of") : QStringLiteral("edit of"),
                                                kind.caption, s->header.djh);
        // The refusal must also name the same lock that was found beforehand; being refused for
        // another reason counts as a failure.
        if (lock != posting::LockReason::None) {
            if (result.ok() || result.lock != lock)
                fail(QStringLiteral("%1 ignored its lock").arg(last_));
            ++report_.locked;
            expectUnchanged(before, rows, last_);
            // Lines deleted and written anew would keep the row count but get other ids, and lose
            // the marks the rebates set on them.
            if (linesFingerprint() != lines)
                fail(QStringLiteral("%1 rewrote its lines").arg(last_));
            return;
        }
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        if (unchanged) {
            // Average prices included: an unchanged save is exactly the identity.
            ++report_.unchanged;
            const QStringList diff = before.differences(testworld::balances(conn_));
            if (!diff.isEmpty())
                fail(QStringLiteral("%1 moved balances: %2").arg(last_, diff.join(QStringLiteral("; "))));
        } else {
            ++report_.edited;
            // Loaded again by the old id, so an edit that stored the document under another id is
            // reported as gone.
            const std::optional<posting::Snapshot> now = posting::loadSnapshot(conn_, stored->table, stored->id);
            const QStringList diff = now ? model.differences(*s, *now) : QStringList{QStringLiteral("the document is gone")};
            if (!diff.isEmpty())
                fail(QStringLiteral("%1 posted otherwise than movement by movement: %2")
                         .arg(last_, diff.join(QStringLiteral("; "))));
        }
    }

    // Deletes a stored document, or checks that a locked one is refused. What a successful delete
    // did to the stock is left to the ledger check after the step.
    void remove()
    {
        const std::optional<Stored> stored = randomStored();
        if (!stored)
            return;
        std::optional<posting::Snapshot> s = posting::loadSnapshot(conn_, stored->table, stored->id);
        if (!s)
            return;
        // Asked with false for a delete, where edit passes true. It must be asked before the call,
        // while the document still exists.
        const posting::LockReason lock = posting::lockOf(conn_, *s->kind, stored->id, session_, false);
        const testworld::Balances before = testworld::balances(conn_);
        const qint64 rows = documentCount();
        const QString lines = linesFingerprint();
        const auto result = posting::remove(conn_, *s->kind, stored->id, session_);
        last_ = QStringLiteral("delete of %1 %2").arg(s->kind->caption, s->header.djh);
        if (lock != posting::LockReason::None) {
            if (result.ok())
                fail(QStringLiteral("%1 ignored its lock").arg(last_));
            ++report_.locked;
            expectUnchanged(before, rows, last_);
            if (linesFingerprint() != lines)
                fail(QStringLiteral("%1 changed its lines").arg(last_));
            return;
        }
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        ++report_.removed;
    }

    // Settles the open amount of a stored document and then checks that the document is locked by
    // it.
    void clearing()
    {
        const std::optional<Stored> stored = randomStored();
        if (!stored)
            return;
        std::optional<posting::Snapshot> s = posting::loadSnapshot(conn_, stored->table, stored->id);
        if (!s)
            return;
        const posting::Clearing c = posting::clearingAmount(conn_, *s->kind, stored->id, session_);
        last_ = QStringLiteral("clearing of %1 %2").arg(s->kind->caption, s->header.djh);
        // A document with nothing to clear, or one that may not be cleared, ends the step without
        // a failure and without being counted.
        if (!c.ok())
            return;
        const auto result =
            posting::clear(conn_, *s->kind, stored->id, c.amount, any(world_.employees), QStringLiteral("清帐人"), session_);
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        // Payment is the expected lock. Rebate is accepted as well, because a document can be
        // covered by a rebate too and lockOf names one reason.
        if (posting::lockOf(conn_, *s->kind, stored->id, session_, true) != posting::LockReason::Payment
            && posting::lockOf(conn_, *s->kind, stored->id, session_, true) != posting::LockReason::Rebate)
            fail(QStringLiteral("%1 left the document unlocked").arg(last_));
        ++report_.cleared;
    }

    // Rebates through their own posting: a new rebate of a random side,
    // partner, goods and period (its lines lock their documents), a re-save,
    // a delete, a cash-out and its delete. A balance spent meanwhile may go
    // below zero; the run answers yes.
    void rebate()
    {
        using posting::RebateSide;
        // Without allKinds the side is purchase and no random number is drawn.
        const bool purchase = !o_.allKinds || chance(0.5);
        const posting::RebateKind &k = posting::rebateKind(purchase ? RebateSide::Purchase : RebateSide::Sales);
        const auto yes = [](const QString &) { return true; };
        const int count = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM flb WHERE djlx=?"), {k.djlx}).toInt();
        // 0 stands for no stored rebate of this side; the branches below then make a new one.
        const qint64 stored =
            count == 0 ? 0
                       : conn_.scalar(QStringLiteral("SELECT id FROM flb WHERE djlx=? ORDER BY id LIMIT 1 OFFSET ?"),
                                      {k.djlx, pick(count)})
                             .toLongLong();
        // 0 makes a new rebate, 1 re-saves one, 2 deletes one, 3 makes a cash-out and 4 deletes
        // one. Where there is nothing to re-save or delete, the step makes a new rebate or
        // cash-out instead.
        const int r = pick(5);
        // Counts each call of this method whatever it goes on to do, cash-outs and deletes
        // included.
        ++report_.rebated;
        if (r == 3 || r == 4) {
            const int cashOuts = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM fltxb")).toInt();
            if (r == 4 && cashOuts > 0) {
                const qint64 id = conn_.scalar(QStringLiteral("SELECT id FROM fltxb ORDER BY id LIMIT 1 OFFSET ?"),
                                               {pick(cashOuts)})
                                      .toLongLong();
                last_ = QStringLiteral("delete cash-out %1").arg(id);
                const auto result = posting::removeCashOut(conn_, id, session_);
                if (!result.ok())
                    fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
                return;
            }
            // Also reached with 4 when no cash-out is stored yet.
            posting::CashOutDraft c;
            c.djh = QStringLiteral("T%1-%2").arg(o_.seed).arg(++numbers_);
            c.ywrq = session_.businessDate;
            c.dwid = any(purchase ? world_.suppliers : world_.customers);
            c.jbrid = any(world_.employees);
            c.txje = between(0, 50, session_.amountDecimals);
            last_ = QStringLiteral("new cash-out %1").arg(c.djh);
            const auto result = posting::saveCashOut(conn_, c, 0, session_, yes);
            if (!result.ok())
                fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
            return;
        }
        if (stored != 0 && r == 2) {
            last_ = QStringLiteral("delete %1 %2").arg(k.caption).arg(stored);
            const auto result = posting::removeRebate(conn_, stored, session_);
            if (!result.ok())
                fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
            return;
        }
        posting::RebateDraft d;
        std::optional<posting::RebateSnapshot> s;
        if (stored != 0 && r == 1)
            s = posting::loadRebate(conn_, stored);
        if (s) {
            d = rebateDraftOf(*s, session_.amountDecimals);
        } else {
            d.djh = QStringLiteral("R%1-%2").arg(o_.seed).arg(++numbers_);
            d.ywrq = session_.businessDate;
            d.dwid = any(purchase ? world_.suppliers : world_.customers);
            d.jbrid = any(world_.employees);
            // A copy from which each drawn goods is removed, so a rebate does not name the same
            // goods twice.
            QVector<qint64> goods = world_.goods;
            const int lines = 1 + pick(2);
            for (int i = 0; i < lines && !goods.isEmpty(); ++i) {
                const int g = pick(int(goods.size()));
                // The period ends up to 9 days before the business date and starts up to 29 days
                // before its end, so from never lies after to. An end 4 days back and a start 20
                // days earlier cover documents dated 24 to 4 days ago.
                const QDate to = session_.businessDate.addDays(-pick(10));
                d.lines.push_back({goods.takeAt(g), to.addDays(-pick(30)), to, between(0, 3, 2), {}});
            }
            // In three of ten cases a granted total is set; otherwise flje stays unset, the case
            // rebateDraftOf restores for a total that was not typed.
            if (chance(0.3))
                d.flje = between(0, 100, session_.amountDecimals);
            if (chance(0.3))
                d.fees.push_back({QStringLiteral("运费"), QStringLiteral("支出"), -between(1, 30, 2)});
        }
        // Set for both branches, so a re-save replaces the name it loaded.
        d.zdr = QStringLiteral("系统管理员");
        last_ = QStringLiteral("%1 %2 %3").arg(s ? QStringLiteral("re-save") : QStringLiteral("new"), k.caption, d.djh);
        const auto result = posting::saveRebate(conn_, k, d, s ? stored : 0, session_);
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        // Every document a rebate covers is locked against change.
        const QVariant covered = conn_.scalar(QStringLiteral("SELECT h.id FROM flb_cgxs r JOIN %1 m ON m.id = r.cgxsmxid "
                                                             "JOIN %2 h ON h.id = m.%3 WHERE r.flbid=? LIMIT 1")
                                                  .arg(k.lineTable, k.documentTable, k.linkColumn),
                                              {result.id});
        // One covered document is taken as a sample. A rebate whose goods and period match no
        // lines covers none, and then there is nothing to check.
        if (covered.isValid()) {
            std::optional<posting::Snapshot> doc = posting::loadSnapshot(conn_, k.documentTable, covered.toLongLong());
            if (doc && posting::lockOf(conn_, *doc->kind, covered.toLongLong(), session_, true) != posting::LockReason::Rebate)
                fail(QStringLiteral("%1 left a covered document unlocked").arg(last_));
        }
    }

    // Save then delete gives every balance back (prices aside: a guard may
    // have applied).
    void roundTrip()
    {
        // Does both calls within one step, so nothing else can touch the balances in between. It
        // raises roundTrips and neither saved nor removed.
        const DocumentKind &kind = randomKind();
        const Draft d = randomDraft(kind);
        // The false leaves the prices out, and the comparison after the delete must pass the same
        // value.
        const testworld::Balances before = testworld::balances(conn_, false);
        const qint64 rows = documentCount();
        last_ = QStringLiteral("save then delete of %1").arg(kind.caption);
        const auto saved = posting::save(conn_, kind, d, 0, session_);
        if (!saved.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, saved.message));
        const auto removed = posting::remove(conn_, kind, saved.id, session_);
        if (!removed.ok())
            return fail(QStringLiteral("%1 refused the delete: %2").arg(last_, removed.message));
        ++report_.roundTrips;
        const QStringList diff = before.differences(testworld::balances(conn_, false));
        if (!diff.isEmpty())
            fail(QStringLiteral("%1 did not give back: %2").arg(last_, diff.join(QStringLiteral("; "))));
        if (documentCount() != rows)
            fail(QStringLiteral("%1 left rows behind").arg(last_));
    }

    // ---- vouchers

    const posting::VoucherKind &randomSide()
    {
        // Receipts from customers come up only with allKinds; otherwise the side is payment.
        return posting::voucherKind(o_.allKinds && chance(0.5) ? posting::VoucherSide::Receipt
                                                                : posting::VoucherSide::Payment);
    }

    qint64 partnerOf(const posting::VoucherKind &vk) { return any(vk.partnerType == 1 ? world_.suppliers : world_.customers); }

    // By hand: random write-offs on some of the documents shown, sometimes
    // more than is open or of the other sign.
    void handAllocation(posting::VoucherDraft &d, const std::vector<posting::OpenDocument> &shown)
    {
        // Replaces whatever allocation the draft had. If every document is skipped, the voucher
        // has no lines and an amount of 0, and it still has to be accepted.
        d.lines.clear();
        d.fkje = 0;
        for (const posting::OpenDocument &o : shown) {
            if (!chance(0.6))
                continue;
            // Seven in ten write off exactly what is open; the rest take any amount from -50 to
            // 300 without regard to it.
            const double hx = chance(0.7) ? o.wfje : between(-50, 300, session_.amountDecimals);
            d.lines.push_back({o.table, o.id, o.yfje, o.wfje, hx});
            // The voucher amount is built from the rounded write-offs, so it equals the sum of its
            // lines.
            d.fkje += fmt::roundTo(hx, session_.amountDecimals);
        }
    }

    // Saves a voucher for a random partner, its amount spread by allocatedVoucher or, in four of
    // ten cases, by hand.
    void newVoucher()
    {
        const posting::VoucherKind &vk = randomSide();
        const qint64 dwid = partnerOf(vk);
        // Three vouchers in ten are for exactly what the partner owes or is owed, the others for
        // an amount between 1 and 500.
        const double debt = conn_.scalar(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {dwid}).toDouble();
        posting::VoucherDraft d =
            testworld::allocatedVoucher(conn_, vk, dwid, chance(0.3) ? debt : between(1, 500, session_.amountDecimals),
                                        chance(0.3) ? world_.cash : any(world_.accounts), any(world_.employees),
                                        session_.businessDate, session_.amountDecimals);
        if (chance(0.4))
            handAllocation(d, posting::openDocuments(conn_, vk, dwid, chance(0.5)));
        last_ = QStringLiteral("new %1 of partner %2").arg(vk.caption).arg(dwid);
        const auto result = posting::saveVoucher(conn_, vk, d, 0, session_);
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        ++report_.vouchers;
    }

    // A stored row picked by the run's own generator (SQLite's random() is
    // not seeded by it, so a seed would not reproduce the run).
    std::optional<qint64> randomRow(const QString &table, const QString &where = QString())
    {
        // where is joined straight onto the table name, so it must begin with a space. Count and
        // selection use the same condition, otherwise the offset could point past the last match.
        const int count = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where)).toInt();
        if (count == 0)
            return std::nullopt;
        const QVariant id = conn_.scalar(
            QStringLiteral("SELECT id FROM %1%2 ORDER BY id LIMIT 1 OFFSET ?").arg(table, where), {pick(count)});
        return id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    }

    // sys=0 restricts the choice to vouchers entered by users, leaving out the settlement
    // vouchers.
    std::optional<qint64> randomVoucher(const posting::VoucherKind &vk, bool userOnly)
    {
        return randomRow(vk.tables.table, userOnly ? QStringLiteral(" WHERE sys=0") : QString());
    }

    // Changes a user's voucher or saves it again as it is; when there is none yet, it makes a new
    // one instead.
    void editVoucher()
    {
        const posting::VoucherKind &vk = randomSide();
        const std::optional<qint64> id = randomVoucher(vk, true);
        if (!id)
            return newVoucher();
        const std::optional<posting::VoucherSnapshot> v = posting::loadVoucher(conn_, vk, *id);
        // Opened again, it shows what it named as before it; unchanged, it
        // must move nothing.
        posting::VoucherDraft d = voucherDraftOf(conn_, vk, *v);
        // Three in ten get an account drawn anew, which may turn out to be the one already stored.
        d.yhzhid = chance(0.3) ? any(world_.accounts) : v->header.yhzhid;
        // Counts as unchanged only if the account is also the stored one, since moving a voucher
        // to another account moves both balances.
        const bool unchanged = chance(0.4) && d.yhzhid == v->header.yhzhid;
        // The choice is among the documents this voucher may write off, including those it already
        // does, so the edit can drop, keep or alter them.
        if (!unchanged)
            handAllocation(d, posting::voucherDocuments(conn_, vk, *id));
        const testworld::Balances before = testworld::balances(conn_);
        last_ = QStringLiteral("%1 of %2 %3").arg(unchanged ? QStringLiteral("unchanged save") : QStringLiteral("edit"),
                                                  vk.caption, v->header.djh);
        const auto result = posting::saveVoucher(conn_, vk, d, *id, session_);
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        ++report_.voucherEdits;
        if (unchanged) {
            const QStringList diff = before.differences(testworld::balances(conn_));
            if (!diff.isEmpty())
                fail(QStringLiteral("%1 moved balances: %2").arg(last_, diff.join(QStringLiteral("; "))));
        }
    }

    // Deletes a voucher and expects a refusal for one the system made.
    void removeVoucher()
    {
        const posting::VoucherKind &vk = randomSide();
        // Mostly users' vouchers; settlement vouchers must be refused.
        const std::optional<qint64> id = randomVoucher(vk, chance(0.7));
        if (!id)
            return;
        // Read before the call, because afterwards the row may be gone.
        const bool system = conn_.scalar(QStringLiteral("SELECT sys FROM %1 WHERE id=?").arg(vk.tables.table), {*id})
                                .toInt() != 0;
        const testworld::Balances before = testworld::balances(conn_);
        const qint64 rows = documentCount();
        last_ = QStringLiteral("delete of %1 %2").arg(vk.caption).arg(*id);
        const auto result = posting::removeVoucher(conn_, vk, *id, session_);
        if (system) {
            if (result.ok())
                fail(QStringLiteral("%1 deleted a settlement voucher").arg(last_));
            ++report_.locked;
            expectUnchanged(before, rows, last_);
            return;
        }
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        ++report_.voucherDeletes;
    }

    // ---- opening balances, entered before go-live

    void opening()
    {
        switch (pick(3)) {
        case 0:
            return openingGoods();
        case 1:
            return openingArticle();
        default:
            return openingDebt();
        }
    }

    // Shared ending of the opening steps: a refusal is a failure, anything else is counted. last_
    // must be set before this is called.
    void openingDone(const openings::Outcome &r)
    {
        if (!r.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, r.message));
        ++report_.openings;
    }

    // Warehouse and goods identify an opening row. A pair without one gets a new row; otherwise
    // half the steps edit the row and half delete it.
    void openingGoods()
    {
        const qint64 ckid = any(world_.warehouses), spid = any(world_.goods);
        const QVariant id = conn_.scalar(QStringLiteral("SELECT id FROM qckcb WHERE ckid=? AND spid=?"), {ckid, spid});
        // One entry in ten has quantity 0, which must be accepted for a new row and for an edit
        // alike.
        const openings::GoodsEntry e{ckid, spid, chance(0.1) ? 0.0 : between(0.01, 60, session_.quantityDecimals),
                                     between(0.5, 60, session_.amountDecimals)};
        if (!id.isValid()) {
            last_ = QStringLiteral("new goods opening");
            return openingDone(openings::saveGoods(conn_, 0, e, session_));
        }
        if (chance(0.5)) {
            last_ = QStringLiteral("edit of goods opening %1").arg(id.toLongLong());
            return openingDone(openings::saveGoods(conn_, id.toLongLong(), e, session_));
        }
        last_ = QStringLiteral("delete of goods opening %1").arg(id.toLongLong());
        openingDone(openings::removeGoods(conn_, id.toLongLong(), session_));
    }

    void openingArticle()
    {
        const qint64 wpid = any(world_.articles);
        const QVariant id = conn_.scalar(QStringLiteral("SELECT id FROM qckcb_wp WHERE wpid=?"), {wpid});
        // Three in ten entries for an article that already has a row are sent with id 0 again, to
        // exercise the merging; the rest edit or delete the row.
        const openings::ArticleEntry e{wpid, double(1 + pick(40)), between(0.1, 20, session_.amountDecimals)};
        // A second entry for the same article is merged into its row.
        if (!id.isValid() || chance(0.3)) {
            last_ = QStringLiteral("new article opening");
            return openingDone(openings::saveArticle(conn_, 0, e, session_));
        }
        if (chance(0.5)) {
            last_ = QStringLiteral("edit of article opening %1").arg(id.toLongLong());
            return openingDone(openings::saveArticle(conn_, id.toLongLong(), e, session_));
        }
        last_ = QStringLiteral("delete of article opening %1").arg(id.toLongLong());
        openingDone(openings::removeArticle(conn_, id.toLongLong(), session_));
    }

    // Opening debts are documents the vouchers write off; one a user's
    // voucher wrote off can be neither changed nor deleted.
    void openingDebt()
    {
        const bool payable = chance(0.5);
        const openings::DebtKind kind = payable ? openings::DebtKind::Payable : openings::DebtKind::Receivable;
        const openings::DebtSide &side = openings::debtSide(kind);
        const qint64 dwid = any(payable ? world_.suppliers : world_.customers);
        // Looks the row up by partner and side. dydjid leads to the document that stands for this
        // debt in the side's own table.
        db::Recordset stored =
            conn_.query(QStringLiteral("SELECT id, dydjid FROM qckb WHERE dwid=? AND djlx=?"), {dwid, side.qckbKind});
        const openings::DebtEntry e{dwid, between(1, 900, session_.amountDecimals), QStringLiteral("期初")};
        if (stored.eof()) {
            last_ = QStringLiteral("new %1 opening debt").arg(side.partnerWord);
            return openingDone(openings::saveDebt(conn_, kind, 0, e, session_));
        }
        const qint64 id = stored.integer(QStringLiteral("id"));
        // Asked before the call; it decides whether the edit or delete must be refused.
        const bool locked = posting::writtenOffByUser(conn_, side.table, stored.integer(QStringLiteral("dydjid")));
        const testworld::Balances before = testworld::balances(conn_);
        const qint64 rows = documentCount();
        const bool edit = chance(0.5);
        last_ = QStringLiteral("%1 of opening debt %2").arg(edit ? QStringLiteral("edit") : QStringLiteral("delete")).arg(id);
        const openings::Outcome r =
            edit ? openings::saveDebt(conn_, kind, id, e, session_) : openings::removeDebt(conn_, kind, id, session_);
        if (locked) {
            if (r.ok())
                fail(QStringLiteral("%1 ignored the voucher that wrote it off").arg(last_));
            ++report_.locked;
            // The refusal is checked in full here, so openingDone is not called and the step does
            // not count as an opening.
            return expectUnchanged(before, rows, last_);
        }
        openingDone(r);
    }

    std::optional<qint64> randomDelivery() { return randomRow(QStringLiteral("xsshckb")); }

    // Deliveries: sent, confirmed (again), changed before confirmation,
    // deleted; a refused step must change nothing.
    void deliveryStep()
    {
        // Done once per run, at the first delivery step. The articles are inserted directly and
        // have no opening stock given to them; their ids stay in articles_ for the confirmations.
        if (articles_.isEmpty()) {
            for (int i = 0; i < 2; ++i) {
                conn_.exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc) VALUES (?, ?)"),
                           {QStringLiteral("PWP%1").arg(i), QStringLiteral("物品%1").arg(i)});
                articles_ << conn_.lastInsertId();
            }
        }
        // 0 to 2 make a new delivery, 3 and 4 delete one, 5 changes one and 6 to 9 confirm one.
        // With none stored, every value leads to a new delivery.
        const int r = pick(10);
        const std::optional<qint64> stored = r < 3 ? std::nullopt : randomDelivery();
        delivery::Draft d;
        // All new deliveries propose the same number, so the save has to accept one that is
        // already taken.
        d.djh = d.autodjh = QStringLiteral("PROPOSED");
        d.ywrq = session_.businessDate;
        d.dwid = any(world_.customers);
        d.ckid = any(world_.warehouses);
        d.jbrid = any(world_.employees);
        d.yhzhid = chance(0.5) ? world_.cash : any(world_.accounts);
        d.zdr = QStringLiteral("管理员");
        const int ad = session_.amountDecimals, qd = session_.quantityDecimals;
        const int n = 1 + pick(3);
        // Quantity sent and price are random; the 0 between them is the quantity kept, which is
        // settled at confirmation.
        for (int i = 0; i < n; ++i)
            d.goods.push_back({any(world_.goods), between(1, 20, qd), 0, price(1, 50), {}});
        if (chance(0.3))
            d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -between(1, 30, ad)}};
        if (!stored) {
            last_ = QStringLiteral("new delivery");
            const auto result = delivery::save(conn_, delivery::Mode::Add, d, 0, session_);
            if (!result.ok())
                return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
            ++report_.deliveries;
            return;
        }
        // Both are read before any call. A confirmed delivery need not be locked: a change is
        // refused in either case, a delete or a new confirmation only under a lock.
        const bool confirmed = delivery::confirmed(conn_, *stored);
        const bool locked = !delivery::lockText(conn_, *stored, session_, true).isEmpty();
        const testworld::Balances before = testworld::balances(conn_);
        const qint64 rows = documentCount();
        if (r < 5) {
            last_ = QStringLiteral("delete of delivery %1").arg(*stored);
            const auto result = delivery::remove(conn_, *stored, session_);
            if (locked) {
                if (result.ok())
                    fail(QStringLiteral("%1 passed a lock").arg(last_));
                ++report_.locked;
                return expectUnchanged(before, rows, last_);
            }
            if (!result.ok())
                return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
            ++report_.deliveryDeletes;
            return;
        }
        if (r < 6) {
            last_ = QStringLiteral("change of delivery %1").arg(*stored);
            // An edit keeps the stored number instead of the proposed one. The result is used
            // without a test because the row was picked just above.
            d.djh = delivery::loadDraft(conn_, *stored)->djh;
            const auto result = delivery::save(conn_, delivery::Mode::Edit, d, *stored, session_);
            if (confirmed || locked) {
                if (result.ok())
                    fail(QStringLiteral("%1 changed a confirmed delivery").arg(last_));
                ++report_.locked;
                return expectUnchanged(before, rows, last_);
            }
            if (!result.ok())
                return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
            ++report_.edited;
            return;
        }
        // Confirm what is stored: kept up to the delivered quantity, some
        // goods back, some articles taken back, a discount, some money; or
        // confirm a confirmed delivery again unchanged, which moves nothing.
        const bool unchanged = confirmed && chance(0.3);
        // Drops the random draft built above and starts from the stored delivery. Saved like this,
        // a confirmed one should move nothing.
        d = *delivery::loadDraft(conn_, *stored);
        if (!unchanged) {
            double kept = 0;
            for (delivery::GoodsLine &g : d.goods) {
                // Keeps between none and all of what was sent, in tenths: of 12 sent, a draw of 7
                // keeps 8.4. One line in five is sent back whole, besides those that draw 0.
                g.shsl = chance(0.2) ? 0 : fmt::roundTo(g.fhsl * pick(11) / 10.0, qd);
                kept += fmt::lineAmount(g.shsl, qd, g.dj, ad);
            }
            // Emptied first, so confirming again replaces the earlier returns and articles and
            // does not add to them.
            d.returns.clear();
            d.articles.clear();
            if (chance(0.4))
                d.returns.push_back({any(world_.goods), between(1, 5, qd), price(1, 30), {}});
            if (chance(0.4))
                d.articles.push_back({any(articles_), between(1, 10, qd), between(0, 2, ad), {}});
            // Three in ten get 5% off: 200 kept gives 190 to pay. The payment may exceed that by
            // design of the range, up to 10 above the value kept.
            d.yhhje = chance(0.3) ? fmt::roundTo(kept * 0.95, ad) : kept;
            d.sfje = chance(0.5) ? between(0, kept + 10, ad) : 0;
        }
        last_ = QStringLiteral("confirmation of delivery %1").arg(*stored);
        const auto result = delivery::save(conn_, delivery::Mode::Confirm, d, *stored, session_);
        // Applies to repeated confirmations too: under a lock even an unchanged one must be
        // refused.
        if (locked) {
            if (result.ok())
                fail(QStringLiteral("%1 passed a lock").arg(last_));
            ++report_.locked;
            return expectUnchanged(before, rows, last_);
        }
        if (!result.ok())
            return fail(QStringLiteral("%1 refused: %2").arg(last_, result.message));
        ++report_.confirmations;
        if (unchanged) {
            const QStringList diff = before.differences(testworld::balances(conn_));
            if (!diff.isEmpty())
                fail(QStringLiteral("unchanged %1 moved balances: %2").arg(last_, diff.join(QStringLiteral("; "))));
        }
    }

    // Draws one action. Each range of r is that action's weight, so a new action needs a range of
    // its own and a larger bound in pick.
    void step()
    {
        // With allKinds, 100 to 148 add vouchers, transfers, memos, openings and deliveries.
        // Without it r stays below 100, and those methods are never reached.
        const int r = pick(o_.allKinds ? 149 : 100);
        if (r >= 139)
            return deliveryStep();
        if (r >= 132)
            return opening();
        // 128 to 131 are memos; 120 to 127 are shared evenly by account transfers and other income
        // and expense.
        if (r >= 120) {
            if (r >= 128)
                memo();
            else if (chance(0.5))
                transfer();
            else
                incomeExpense();
            return;
        }
        if (r >= 100) {
            if (r < 110)
                newVoucher();
            else if (r < 115)
                editVoucher();
            else
                removeVoucher();
            return;
        }
        // Out of 100: 40 new documents, 15 edits, 8 unchanged saves, 12 deletes, 8 clearings, 5
        // refusals, 3 rebates and 9 round trips. New documents outweigh deletes, so the tables
        // fill up as the run goes on.
        if (r < 40)
            newDocument();
        else if (r < 55)
            edit(false);
        else if (r < 63)
            edit(true);
        else if (r < 75)
            remove();
        else if (r < 83)
            clearing();
        else if (r < 88)
            refusedSave();
        else if (r < 91)
            rebate();
        else
            roundTrip();
    }

    // IOUs and deposits: new, edit, void or delete; none of them moves a
    // balance or a document row.
    void memo()
    {
        const bool iou = chance(0.5);
        const posting::Memo kind = iou ? posting::Memo::Iou : posting::Memo::Deposit;
        const QString table = iou ? QStringLiteral("qtb") : QStringLiteral("djb");
        // 0 means that the table is empty, and every choice below then ends in a new memo.
        const qint64 id = randomRow(table).value_or(0);
        const testworld::Balances before = testworld::balances(conn_);
        const qint64 rows = documentCount();
        // 0 voids, 1 deletes, 2 edits and 3 makes a new one.
        const int what = pick(4);
        posting::Result r;
        if (id != 0 && what == 0) {
            last_ = QStringLiteral("void of %1 %2").arg(table).arg(id);
            r = posting::voidMemo(conn_, kind, id, session_);
        } else if (id != 0 && what == 1) {
            last_ = QStringLiteral("delete of %1 %2").arg(table).arg(id);
            r = posting::removeMemo(conn_, kind, id, session_);
        } else {
            const bool editing = id != 0 && what == 2;
            const QString djh = editing
                                    ? conn_.scalar(QStringLiteral("SELECT djh FROM %1 WHERE id=?").arg(table), {id}).toString()
                                    : QStringLiteral("M-%1").arg(++numbers_);
            const double amount = between(-50, 500, session_.amountDecimals);
            last_ = (editing ? QStringLiteral("edit of %1 %2").arg(table).arg(id) : QStringLiteral("new ") + table);
            if (iou) {
                posting::IouDraft d{.djh = djh, .ywrq = session_.businessDate, .qkje = amount,
                                    .jbrid = any(world_.employees), .zdr = QStringLiteral("制单人")};
                (chance(0.5) ? d.qkdwid : d.skdwid) = any(chance(0.5) ? world_.suppliers : world_.customers);
                r = posting::saveIou(conn_, d, editing ? id : 0, session_);
            } else {
                posting::DepositDraft d{.djh = djh, .dwid = any(world_.customers), .ywrq = session_.businessDate,
                                        .djje = amount, .yhzhid = any(world_.accounts), .jbrid = any(world_.employees)};
                r = posting::saveDeposit(conn_, d, editing ? id : 0, session_);
            }
            // A memo keeps its id when edited, unlike an account transfer.
            if (r.ok() && editing && r.id != id)
                fail(last_ + QStringLiteral(" changed its id"));
        }
        if (!r.ok())
            fail(last_ + QStringLiteral(": ") + r.message);
        // Checked after a successful call as well, since even a saved memo must leave balances and
        // document rows alone. No counter is raised for it.
        expectUnchanged(before, rows, last_);
    }

    // Other income and expense: new, edit or delete of a user's document.
    void incomeExpense()
    {
        // Restricted to sys = 0, so documents the system made, such as those holding the fees of
        // others, are not picked.
        const qint64 id = randomRow(QStringLiteral("qtszb"), QStringLiteral(" WHERE sys = 0")).value_or(0);
        if (id != 0 && chance(0.3)) {
            last_ = QStringLiteral("delete of income and expense %1").arg(id);
            const posting::Result r = posting::removeIncome(conn_, id, session_);
            if (!r.ok())
                fail(last_ + QStringLiteral(": ") + r.message);
            ++report_.removed;
            return;
        }
        const bool editing = id != 0 && chance(0.4);
        posting::IncomeDraft d;
        d.djh = editing ? conn_.scalar(QStringLiteral("SELECT djh FROM qtszb WHERE id=?"), {id}).toString()
                        : QStringLiteral("SZ-%1").arg(++numbers_);
        d.ywrq = session_.businessDate;
        d.yhzhid = any(world_.accounts);
        d.jbrid = any(world_.employees);
        d.zdr = QStringLiteral("制单人");
        for (int i = 0, n = 1 + pick(3); i < n; ++i) {
            const bool income = chance(0.4);
            // One decimal more than amounts are kept to, so the posting has to round: with two
            // decimals it may get 12.345.
            const double je = between(0, 300, session_.amountDecimals + 1);
            d.lines.push_back({QStringLiteral("费用%1").arg(i), income ? QStringLiteral("收入") : QStringLiteral("支出"),
                               income ? je : -je});
        }
        last_ = editing ? QStringLiteral("edit of income and expense %1").arg(id)
                        : QStringLiteral("new income and expense");
        const posting::Result r = posting::saveIncome(conn_, d, editing ? id : 0, session_);
        if (!r.ok())
            fail(last_ + QStringLiteral(": ") + r.message);
        else if (editing && r.id != id)
            fail(last_ + QStringLiteral(" changed its id"));
        // Counted with the ordinary documents, as are account transfers; the figures for saved and
        // edited in the summary cover all of them.
        ++(editing ? report_.edited : report_.saved);
    }

    // Account transfers: a new one, an edit, or a delete; a side may name no
    // account or the same account as the other.
    void transfer()
    {
        // The id 0 stands for no account and comes up in about 15% of the draws.
        auto side = [this]() -> qint64 { return chance(0.15) ? 0 : any(world_.accounts); };
        const qint64 id = randomRow(QStringLiteral("cqkb")).value_or(0);
        if (id != 0 && chance(0.3)) {
            last_ = QStringLiteral("delete of transfer %1").arg(id);
            const posting::Result r = posting::removeTransfer(conn_, id, session_);
            if (!r.ok())
                fail(last_ + QStringLiteral(": ") + r.message);
            ++report_.removed;
            return;
        }
        const bool editing = id != 0 && chance(0.4);
        posting::TransferDraft d;
        d.djh = editing ? conn_.scalar(QStringLiteral("SELECT djh FROM cqkb WHERE id=?"), {id}).toString()
                        : QStringLiteral("ZZ-%1").arg(++numbers_);
        d.ywrq = session_.businessDate;
        d.zczhid = side();
        // One in ten deliberately repeats the first side, so money leaves and enters the same
        // account; if that side is 0, neither names one.
        d.zrzhid = chance(0.1) ? d.zczhid : side();
        d.je = between(-50, 500, session_.amountDecimals);
        d.jbrid = any(world_.employees);
        d.zdr = QStringLiteral("制单人");
        last_ = editing ? QStringLiteral("edit of transfer %1").arg(id) : QStringLiteral("new transfer");
        // The old id must be gone after an edit, so code that holds a transfer's id across a save
        // has to take the new one from the result.
        const posting::Result r = posting::saveTransfer(conn_, d, editing ? id : 0, session_);
        // An edited transfer is stored as a new row in place of the old one.
        if (!r.ok())
            fail(last_ + QStringLiteral(": ") + r.message);
        else if (editing && conn_.scalar(QStringLiteral("SELECT 1 FROM cqkb WHERE id=?"), {id}).isValid())
            fail(last_ + QStringLiteral(" kept its old row"));
        ++(editing ? report_.edited : report_.saved);
    }

    // Held by reference: the caller's connection must outlive the run.
    db::Connection &conn_;
    Options o_;
    posting::Session session_;
    // Source of all randomness in the run. Drawing from anywhere else, the database included,
    // would break the replay of a seed.
    std::mt19937_64 rng_;
    testworld::World world_;
    ledger::Baseline base_;
    Report report_;
    // Names the latest action for failure messages. checkLedger reads it after the step, so an
    // action that does not set it would be reported under the previous one's name.
    QString last_;
    // Last number given out, shared by all prefixes.
    int numbers_ = 0;
    // Articles created for deliveries, apart from those in world_; empty until the first delivery
    // step.
    QVector<qint64> articles_;
};

} // namespace

// Uses a fresh Runner, so nothing but the database carries over between calls. The world is seeded
// into the given connection, whose contents are changed by the run.
Report run(db::Connection &conn, const Options &options, const posting::Session &session)
{
    return Runner(conn, options, session).run();
}

} // namespace property
