#pragma once
// Random sequences of goods, recycling and stock documents and opening
// balances (new, edit, unchanged re-save, delete, clearing, refused saves,
// save-then-delete) and of payment and receipt vouchers (automatic and hand
// allocation, edits, deletes) through the posting module,
// with the ledger checker after every step. A seed reproduces a run.

#include "documents/core/Posting.h"
#include "documents/core/Rebate.h"
#include "documents/core/Voucher.h"

#include <QString>

namespace property {

struct Options {
    quint64 seed = 1;
    int steps = 300;
    bool allKinds = true; // purchase receipts only when false
    int goods = 6;
    int warehouses = 3;
    int partners = 3; // suppliers and as many customers
    int accounts = 3;
    bool checkEveryStep = true;
    // Prices are this many times their usual size (at 2 amount decimals,
    // 1e7 takes partner debts and account balances to 12 and 13 digits).
    double priceScale = 1;
};

struct Report {
    int steps = 0;
    int saved = 0, edited = 0, unchanged = 0, removed = 0, cleared = 0, refused = 0, locked = 0, roundTrips = 0, rebated = 0;
    int vouchers = 0, voucherEdits = 0, voucherDeletes = 0;
    int openings = 0; // opening stock, article stock and debts saved, edited or deleted
    int deliveries = 0, confirmations = 0, deliveryDeletes = 0;
    QString failure; // empty when every step held
    bool ok() const { return failure.isEmpty(); }
    QString summary() const;
};

// Runs on a data file that has its shipped rows; seeds its own master data.
Report run(db::Connection &conn, const Options &options, const posting::Session &session);

// The drafts that save a stored document, voucher or rebate unchanged.
posting::Draft draftOf(const posting::Snapshot &doc);
posting::VoucherDraft voucherDraftOf(db::Connection &conn, const posting::VoucherKind &kind,
                                     const posting::VoucherSnapshot &v);
posting::RebateDraft rebateDraftOf(const posting::RebateSnapshot &s, int amountDecimals);

} // namespace property
