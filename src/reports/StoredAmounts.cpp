#include "reports/StoredAmounts.h"

#include "platform/db/Database.h"
#include "shared/Format.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace reports
{
namespace
{

struct DocumentLines {
    std::vector<std::pair<double, double>> *lines = nullptr;
    double total = 0;
    int decimals = 0;
};

void storedDecimalsStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *acc = static_cast<DocumentLines *>(sqlite3_aggregate_context(ctx, int(sizeof(DocumentLines))));
    if (!acc)
        return sqlite3_result_error_nomem(ctx);
    if (!acc->lines)
        acc->lines = new (std::nothrow) std::vector<std::pair<double, double>>;
    if (!acc->lines)
        return sqlite3_result_error_nomem(ctx);
    acc->lines->emplace_back(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]));
    acc->total = sqlite3_value_double(argv[2]);
    acc->decimals = sqlite3_value_int(argv[3]);
}

// The fewest decimals, from those the figures carry on, at which the lines
// add up to the total; the decimals set now where none do.
int decimalsStoredWith(const std::vector<std::pair<double, double>> &lines, double total, int now)
{
    int from = fmt::decimalsOf(total);
    for (const auto &[sl, dj] : lines)
        from = std::max(from, fmt::decimalsOf(dj));
    for (int d = from; d <= fmt::kMostDecimals; ++d) {
        fmt::Sum sum(d);
        for (const auto &[sl, dj] : lines)
            sum.add(fmt::lineAmount(sl, dj, d));
        if (sum.heldWhole() && fmt::unitsOf(sum.value(), d) == fmt::unitsOf(total, d))
            return d;
    }
    return now;
}

void storedDecimalsFinal(sqlite3_context *ctx)
{
    auto *acc = static_cast<DocumentLines *>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !acc->lines) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, decimalsStoredWith(*acc->lines, acc->total, acc->decimals));
    delete acc->lines;
    acc->lines = nullptr;
}

void storedAmount(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int d = std::clamp(sqlite3_value_int(argv[2]), 0, fmt::kMostDecimals);
    sqlite3_result_double(ctx, fmt::lineAmount(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]), d));
}

bool hasStoredAmounts(sqlite3 *db)
{
    sqlite3_stmt *probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT stored_amount(1, 1, 0)", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
}

} // namespace

void addStoredAmounts(db::Connection &conn)
{
    addStoredAmounts(conn.handle());
}

void addStoredAmounts(sqlite3 *db)
{
    if (!db || hasStoredAmounts(db))
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "stored_amount", 3, flags, nullptr, storedAmount, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "stored_decimals", 4, flags, nullptr, nullptr, storedDecimalsStep,
                               storedDecimalsFinal, nullptr);
}

QString storedLineAmount(const QString &lines, const QString &link, const QString &total, const QString &sl,
                         const QString &dj, const QString &m, const QString &h)
{
    return QStringLiteral("stored_amount(%1.%2, %1.%3, (SELECT stored_decimals(x.%2, x.%3, %4.%5, ?12) FROM %6 x "
                          "WHERE x.%7 = %4.id))")
        .arg(m, sl, dj, h, total, lines, link);
}

} // namespace reports
