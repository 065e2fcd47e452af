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
#include <vector>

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
    // The stock and average price of `id`; throws when the row is missing.
    std::pair<double, double> read(qint64 id);
    void set(qint64 id, double stock, double price);

private:

    db::Statement read_;
    db::Statement write_;
    QString missingWord_;
};

// An edit's stock step. Each item the stored form moved, or the new form
// moves, takes the stored movements back and the new ones on, one movement
// after the other, each through movedPrice with its guards: the same prices
// as a reversal followed by a posting. An item whose movements are the same
// in both forms (per list, the same quantity and amount in total, whatever
// warehouse they name) keeps its stock and price, so an unchanged save is
// the identity and a document moved to another warehouse moves no price.
// The sums are compared after rounding to the session's quantity and amount
// decimals; what the rounding hid still moves the stock, never the price.
// Warehouse rows move by the difference of the two forms.
class EditedStock {
public:
    EditedStock(db::Connection &conn, AveragedStock::Item item, QString missingWord, const Session &session);
    // One line of the stored form (`posted` false) or of the new one, in the
    // order the form posts them: `moved` units (negative: out) at
    // `unitPrice`, into warehouse `ckid` (0: an item without warehouses).
    // `averaged` moves the average price by the line's price, otherwise it
    // stays. `total` false moves only the warehouse row (a transfer).
    // `needStockRow` refuses a stored line whose warehouse row has gone.
    // `list` tells apart the lists a form posts (the kind and line table a
    // line comes from): an item is the same when each list is.
    void add(bool posted, qint64 ckid, qint64 id, double moved, double unitPrice, bool averaged, bool total = true,
             bool needStockRow = false, int list = 0);
    void apply();

private:
    struct Movement {
        double moved;
        double unitPrice;
        bool averaged;
    };
    struct Sum {
        int list;
        double quantity[2] = {0, 0};
        double amount[2] = {0, 0};
    };
    struct Moves {
        std::vector<Movement> forms[2]; // stored, new
        std::vector<Sum> sums;
        bool total = false;
    };
    struct Row {
        double moved[2] = {0, 0};
        bool needed = false;
    };
    Moves &item(qint64 id);
    bool same(const Moves &m) const;

    db::Connection &conn_;
    AveragedStock stock_;
    bool goods_;
    int quantityDecimals_, amountDecimals_;
    std::vector<std::pair<qint64, Moves>> items_;
    std::vector<std::pair<std::pair<qint64, qint64>, Row>> rows_;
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

// wldwb.qkje += amount (moveBalance); `partnerWord` ("供应商", "客户") names
// it when missing.
void movePartnerDebt(db::Connection &conn, qint64 dwid, double amount, const QString &partnerWord, int decimals);

// True when a user's voucher (sys = 0) writes off the purchase (`cgb`) or
// sales (`xsb`) document `id`: such a document cannot be changed or deleted.
bool writtenOffByUser(db::Connection &conn, const QString &table, qint64 id);

} // namespace posting
