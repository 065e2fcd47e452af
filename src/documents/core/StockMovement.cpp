/*
 * Moves stock quantities, moving-average prices, warehouse rows and partner debts. AveragedStock
 * reads a row, works out its price through movedPrice and writes quantity and price back together.
 * EditedStock gathers the stored and the new lines of an edit through add and writes nothing until
 * apply, which settles totals and prices first and warehouse rows after them. The free functions
 * make one movement at a time. A missing row ends in an exception, possibly after earlier writes,
 * so callers need a transaction around them.
 */
#include "documents/core/StockMovement.h"

#include "documents/core/Common.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"

#include <algorithm>
#include <cmath>

namespace posting {

namespace {

// Sums of doubles rarely end at exactly 0 (0.1 + 0.2 - 0.3 does not), so quantities this small
// count as no movement or as empty stock.
constexpr double kNearZero = 1e-9;

} // namespace

double movedPrice(double price, double stock, double moved, double unitPrice)
{
    if (std::abs(moved) < kNearZero)
        return price;
    const double after = stock + moved;
    if (after <= kNearZero)
        return price;
    // Averaging over negative stock would distort the price: -2 units at 10 plus 5 at 20 give 80 /
    // 3 = 26.67, so the incoming 20 is taken instead. In the plain case 5 at 10 plus 5 at 20 give
    // 150 / 10 = 15.
    const double candidate =
        (moved > 0 && stock <= kNearZero) ? unitPrice : (price * stock + moved * unitPrice) / after;
    // Goods leaving above the average can cost more than the stock is worth: 10 at 10 less 6 at 20
    // is (100 - 120) / 4 = -5, and the price stays 10.
    if (candidate < 0 || !std::isfinite(candidate))
        return price;
    return candidate;
}

AveragedStock::AveragedStock(db::Connection &conn, Item item, QString missingWord)
    : read_(conn, item == Item::Goods ? QStringLiteral("SELECT dqsl, pjjj FROM spxxb WHERE id=?")
                                      : QStringLiteral("SELECT kcsl, pjdj FROM hswpb WHERE id=?")),
      write_(conn, item == Item::Goods ? QStringLiteral("UPDATE spxxb SET dqsl=?, pjjj=? WHERE id=?")
                                       : QStringLiteral("UPDATE hswpb SET kcsl=?, pjdj=? WHERE id=?")),
      missingWord_(std::move(missingWord))
{
}

std::pair<double, double> AveragedStock::read(qint64 id)
{
    read_.reset();
    read_.bind(1, id);
    if (!read_.step())
        missing(missingWord_, id);
    const std::pair<double, double> out{read_.column(0).toDouble(), read_.column(1).toDouble()};
    // The values are copied out first; the reset then ends the query, so the read statement is not
    // left open while the row is updated.
    read_.reset();
    return out;
}

void AveragedStock::require(qint64 id)
{
    read(id);
}

// Writes absolute values, not differences, and does not notice a missing row. The id must have
// passed read or require before.
void AveragedStock::set(qint64 id, double stock, double price)
{
    write_.reset();
    write_.bindAll({stock, price, id});
    write_.step();
}

void AveragedStock::move(qint64 id, double moved, double unitPrice, bool averaged)
{
    const auto [q, p] = read(id);
    write_.reset();
    // movedPrice needs the quantity before the movement, so q goes in unchanged while q + moved is
    // what gets stored.
    write_.bindAll({q + moved, averaged ? movedPrice(p, q, moved, unitPrice) : p, id});
    write_.step();
}

EditedStock::EditedStock(db::Connection &conn, AveragedStock::Item item, QString missingWord,
                         const Session &session)
    : conn_(conn), stock_(conn, item, std::move(missingWord)), goods_(item == AveragedStock::Item::Goods),
      quantityDecimals_(session.quantityDecimals), amountDecimals_(session.amountDecimals)
{
}

// Finds the entry by linear search or appends one, which keeps items in the order they first
// appeared. The reference holds only until the next new item, since appending may move the
// vector's storage.
EditedStock::Moves &EditedStock::item(qint64 id)
{
    for (auto &[key, moves] : items_)
        if (key == id)
            return moves;
    items_.emplace_back(id, Moves{});
    return items_.back().second;
}

void EditedStock::add(bool posted, qint64 ckid, qint64 id, double moved, double unitPrice, bool averaged, bool total,
                      bool needStockRow, int list)
{
    const int form = posted ? 1 : 0;
    Moves &m = item(id);
    if (total) {
        m.total = true;
        m.forms[form].push_back({moved, unitPrice, averaged});
        // Sums are kept per list, so a quantity shifted from one list to another counts as a
        // change even when the item's overall total is equal.
        auto sum = std::find_if(m.sums.begin(), m.sums.end(), [&](const Sum &s) { return s.list == list; });
        if (sum == m.sums.end()) {
            m.sums.push_back({list});
            sum = m.sums.end() - 1;
        }
        sum->quantity[form] += moved;
        sum->amount[form] += moved * unitPrice;
    }
    // Articles have no warehouse rows; their work ends with the totals above.
    if (!goods_)
        return;
    const std::pair<qint64, qint64> key{ckid, id};
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto &r) { return r.first == key; });
    if (it == rows_.end()) {
        rows_.emplace_back(key, Row{});
        it = rows_.end() - 1;
    }
    it->second.moved[form] += moved;
    // Only a stored line can demand the row. One line demanding it is enough for all lines sharing
    // that warehouse and item.
    it->second.needed = it->second.needed || (needStockRow && !posted);
}

// A tolerance relative to the sums took a retyped last decimal on a large
// document for no change at all.
bool EditedStock::same(const Moves &m) const
{
    for (const Sum &s : m.sums)
        if (fmt::roundTo(s.quantity[0], quantityDecimals_) != fmt::roundTo(s.quantity[1], quantityDecimals_)
            || fmt::compareAmounts(s.amount[0], s.amount[1], amountDecimals_) != 0)
            return false;
    return true;
}

void EditedStock::apply()
{
    for (const auto &[id, m] : items_) {
        // Read before the test of total, so an item that was only transferred between warehouses
        // is still refused when its row has gone.
        auto [q, p] = stock_.read(id);
        if (!m.total)
            continue;
        if (same(m)) {
            // Equal only after rounding, the stock still takes what rounding
            // hid, as its warehouse rows do.
            double moved = 0;
            for (const Sum &s : m.sums)
                moved += s.quantity[1] - s.quantity[0];
            if (std::abs(moved) >= kNearZero)
                stock_.set(id, q + moved, p);
            continue;
        }
        // The price is worked out before q changes, as movedPrice expects the stock before the
        // movement. With 10 at 15, taking back 5 at 20 leaves 5 at 10, and posting 5 at 12 then
        // gives 110 / 10 = 11.
        const auto step = [&](const Movement &v, double moved) {
            if (v.averaged)
                p = movedPrice(p, q, moved, v.unitPrice);
            q += moved;
        };
        for (const Movement &v : m.forms[0])
            step(v, -v.moved);
        for (const Movement &v : m.forms[1])
            step(v, v.moved);
        stock_.set(id, q, p);
    }
    for (const auto &[key, r] : rows_) {
        const auto [ckid, spid] = key;
        // Checked even when both forms cancel out, because the stored line relied on that row.
        if (r.needed && !conn_.scalar(QStringLiteral("SELECT 1 FROM ckglb_mx WHERE ckid=? AND spid=?"), {ckid, spid})
                             .isValid())
            throw PostingError(
                QStringLiteral("操作有误！仓库（id %1）中没有商品（id %2）的库存记录。").arg(ckid).arg(spid));
        // Five units moved from one warehouse to another give -5 on the first row and +5 on the
        // second.
        const double moved = r.moved[1] - r.moved[0];
        if (std::abs(moved) < kNearZero)
            continue;
        conn_.exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,?) "
                                  "ON CONFLICT (ckid, spid) DO UPDATE SET kcsl = kcsl + excluded.kcsl"),
                   {ckid, spid, moved});
    }
}

void moveGoods(db::Connection &conn, qint64 ckid, qint64 spid, double moved, double unitPrice, bool needStockRow)
{
    if (!conn.scalar(QStringLiteral("SELECT 1 FROM ckglb WHERE id=?"), {ckid}).isValid())
        missing(QStringLiteral("仓库"), ckid);
    AveragedStock goods(conn, AveragedStock::Item::Goods, QStringLiteral("商品"));
    // Refuses missing goods before the warehouse row is touched.
    goods.require(spid);
    if (needStockRow) {
        // An update that changes no row means the warehouse holds no record of these goods.
        if (conn.exec(QStringLiteral("UPDATE ckglb_mx SET kcsl = kcsl + ? WHERE ckid=? AND spid=?"),
                      {moved, ckid, spid}) == 0)
            throw PostingError(
                QStringLiteral("操作有误！仓库（id %1）中没有商品（id %2）的库存记录。").arg(ckid).arg(spid));
    } else {
        conn.exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,?) "
                                 "ON CONFLICT (ckid, spid) DO UPDATE SET kcsl = kcsl + excluded.kcsl"),
                  {ckid, spid, moved});
    }
    goods.move(spid, moved, unitPrice);
}

void moveArticle(db::Connection &conn, qint64 wpid, double moved, double unitPrice)
{
    AveragedStock(conn, AveragedStock::Item::Articles, QStringLiteral("回收物品")).move(wpid, moved, unitPrice);
}

void movePartnerDebt(db::Connection &conn, qint64 dwid, double amount, const QString &partnerWord, int decimals)
{
    if (!moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("qkje"), dwid, amount, decimals))
        missing(partnerWord, dwid);
}

bool writtenOffByUser(db::Connection &conn, const QString &table, qint64 id)
{
    // Any table name other than cgb takes the sales query. Vouchers the system made do not count,
    // as the sys = 0 test leaves them out.
    const bool purchase = table.compare(QLatin1String("cgb"), Qt::CaseInsensitive) == 0;
    const QString sql = purchase ? QStringLiteral("SELECT 1 FROM fkb_mx l JOIN fkb v ON v.id = l.fkbid "
                                                  "WHERE l.cgbid = ? AND v.sys = 0 LIMIT 1")
                                 : QStringLiteral("SELECT 1 FROM skb_mx l JOIN skb v ON v.id = l.skbid "
                                                  "WHERE l.xsbid = ? AND v.sys = 0 LIMIT 1");
    return conn.scalar(sql, {id}).isValid();
}

} // namespace posting
