#pragma once
// Master data for posting tests, the property run and the data generator:
// warehouses, employees, accounts, supplier and customer rows, goods in
// categories. Written straight into the tables; documents go through the
// posting module.

#include "documents/core/Voucher.h"
#include "platform/db/Database.h"

#include <QVector>

namespace testworld {

struct Sizes {
    int categories = 1;
    int goods = 5;
    int warehouses = 2;
    int suppliers = 3;
    int customers = 3;
    int accounts = 3; // besides the cash account
    int employees = 2;
    int articles = 3; // returnable articles (bottles, crates)
};

struct World {
    QVector<qint64> goods, warehouses, suppliers, customers, accounts, employees, articles;
    qint64 cash = 0;   // the shipped cash account "现金"
    qint64 walkIn = 0; // the shipped walk-in customer
};

// Adds the rows in one transaction (or the caller's).
World seed(db::Connection &conn, const Sizes &sizes);

// The balances a posting moves, for before/after comparisons.
struct Balances {
    QVector<double> values;
    QStringList names;
    // Names of the entries that differ by more than tolerance.
    QStringList differences(const Balances &other, double tolerance = 1e-6) const;
};
Balances balances(db::Connection &conn, bool withPrices = true);

// A user's voucher of partner dwid that spreads `amount` over the partner's
// open documents with the automatic allocation at `decimals`; its amount is
// what the allocation wrote off, so it saves.
posting::VoucherDraft allocatedVoucher(db::Connection &conn, const posting::VoucherKind &kind, qint64 dwid,
                                       double amount, qint64 yhzhid, qint64 jbrid, const QDate &day,
                                       int decimals);

} // namespace testworld
