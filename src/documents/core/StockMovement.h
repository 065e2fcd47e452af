#pragma once
// Single balance movements that postings share, for the rows that move
// stock, prices and debts without being documents with lines (the opening
// balances): one goods movement in one warehouse, one returnable-article
// movement, one change of a partner's debt, and the test whether a user's
// voucher writes a document off. Plain functions over a connection inside
// the caller's transaction; a missing row throws PostingError naming it.

#include "documents/core/Posting.h"
#include "platform/db/Database.h"

#include <optional>
#include <utility>

namespace posting {

// The moving average after `moved` units (negative: out) at unit price
// `unitPrice` when `stock` units stood at `price`. No movement makes the
// price negative or divides by (nearly) zero: stock at or below zero before
// an inward movement takes the movement's own price; stock at or below zero
// after a movement, or a negative result, keeps the price.
double movedPrice(double price, double stock, double moved, double unitPrice);

// The total stock and moving average of goods (spxxb.dqsl, pjjj) or of
// returnable articles (hswpb.kcsl, pjdj): the one step every movement of
// stock takes, whether a document's line or an opening balance moves it.
// Its statements are prepared once and serve all lines of a document.
class AveragedStock {
public:
    enum class Item { Goods, Articles };
    // `missingWord` names a missing row in the refusal ("商品", "回收物品").
    AveragedStock(db::Connection &conn, Item item, QString missingWord);
    // Adds `moved` units (negative: out) to the stock of `id`; with
    // `averaged` its average price follows movedPrice at `unitPrice`,
    // otherwise it stays.
    void move(qint64 id, double moved, double unitPrice, bool averaged = true);
    // Refuses a missing row without moving anything.
    void require(qint64 id);

private:
    // The stock and average price of `id`; throws when the row is missing.
    std::pair<double, double> read(qint64 id);

    db::Statement read_;
    db::Statement write_;
    QString missingWord_;
};

// Moves `moved` units of goods `spid` into (positive) or out of (negative)
// warehouse `ckid` at `unitPrice`: the warehouse stock row (added when
// missing unless `needStockRow`), the goods' total and its average purchase
// price. A reversal passes needStockRow: it takes back what a posting put
// into a row that must still be there.
void moveGoods(db::Connection &conn, qint64 ckid, qint64 spid, double moved, double unitPrice, bool needStockRow);

// The same for a returnable article (one stock, no warehouse): hswpb.kcsl
// and its average price pjdj.
void moveArticle(db::Connection &conn, qint64 wpid, double moved, double unitPrice);

// wldwb.qkje += amount; `partnerWord` ("供应商", "客户") names it when missing.
void movePartnerDebt(db::Connection &conn, qint64 dwid, double amount, const QString &partnerWord);

// True when a user's voucher (sys = 0) writes off the purchase (`cgb`) or
// sales (`xsb`) document `id`: such a document cannot be changed or deleted.
bool writtenOffByUser(db::Connection &conn, const QString &table, qint64 id);

// A transaction of its own, or a savepoint inside the caller's (the data
// generator batches saves); rolled back unless committed.
class WorkScope {
public:
    explicit WorkScope(db::Connection &conn);
    void commit();

private:
    std::optional<db::Transaction> tx_;
    std::optional<db::Savepoint> sp_;
};

} // namespace posting
