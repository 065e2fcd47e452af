#include "reports/StoredAmounts.h"

#include "platform/db/Database.h"
#include "shared/Format.h"

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace reports
{
namespace
{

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

// The decimals of each document a statement's lines belong to, found once
// per document, the first time one of its lines is read, from all its lines
// (those the statement leaves out too): a statement of a document's lines
// kept while the statement that asks runs.
class DocumentDecimals
{
public:
    ~DocumentDecimals() { sqlite3_finalize(lines_); }

    // The decimals of document `doc` (total `total`), or -1 with the error
    // set on `ctx`.
    int of(sqlite3_context *ctx, sqlite3_value **argv, sqlite3_int64 doc, double total, int now)
    {
        if (doc == last_ && lastDecimals_ >= 0)
            return lastDecimals_;
        int d = 0;
        if (const auto it = found_.find(doc); it != found_.end()) {
            d = it->second;
        } else {
            d = read(ctx, argv, doc, total, now);
            if (d < 0)
                return d;
            found_.emplace(doc, d);
        }
        last_ = doc;
        lastDecimals_ = d;
        return d;
    }

private:
    int read(sqlite3_context *ctx, sqlite3_value **argv, sqlite3_int64 doc, double total, int now)
    {
        sqlite3 *db = sqlite3_context_db_handle(ctx);
        if (!lines_) {
            const auto name = [&](int k) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[k])));
            };
            const QByteArray sql = QStringLiteral("SELECT %3, %4 FROM %1 WHERE %2 = ?1")
                                       .arg(name(5), name(6), name(7), name(8))
                                       .toUtf8();
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &lines_, nullptr) != SQLITE_OK) {
                sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
                sqlite3_finalize(std::exchange(lines_, nullptr));
                return -1;
            }
        }
        sqlite3_bind_int64(lines_, 1, doc);
        read_.clear();
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(lines_)) == SQLITE_ROW)
            read_.emplace_back(sqlite3_column_double(lines_, 0), sqlite3_column_double(lines_, 1));
        sqlite3_reset(lines_);
        if (rc != SQLITE_DONE) {
            // Stopped (取消) or failed: the asking statement stops with it.
            sqlite3_result_error_code(ctx, rc);
            return -1;
        }
        return decimalsStoredWith(read_, total, now);
    }

    sqlite3_stmt *lines_ = nullptr;
    std::unordered_map<sqlite3_int64, int> found_;
    std::vector<std::pair<double, double>> read_;
    sqlite3_int64 last_ = 0;
    int lastDecimals_ = -1;
};

void forgetDocumentDecimals(void *p)
{
    delete static_cast<DocumentDecimals *>(p);
}

// stored_line_amount(sl, dj, doc, total, decimals, lines, link, slColumn,
// djColumn): the documents' decimals are kept with the call's constant
// argument `lines` for the statement's run.
void storedLineAmountOf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    constexpr int kKept = 5;
    auto *kept = static_cast<DocumentDecimals *>(sqlite3_get_auxdata(ctx, kKept));
    std::unique_ptr<DocumentDecimals> once; // where SQLite could not keep it
    if (!kept) {
        auto *made = new (std::nothrow) DocumentDecimals;
        if (!made)
            return sqlite3_result_error_nomem(ctx);
        sqlite3_set_auxdata(ctx, kKept, made, forgetDocumentDecimals);
        kept = static_cast<DocumentDecimals *>(sqlite3_get_auxdata(ctx, kKept));
        if (!kept) {
            once = std::make_unique<DocumentDecimals>();
            kept = once.get();
        }
    }
    const int now = std::clamp(sqlite3_value_int(argv[4]), 0, fmt::kMostDecimals);
    const int d = kept->of(ctx, argv, sqlite3_value_int64(argv[2]), sqlite3_value_double(argv[3]), now);
    if (d < 0)
        return;
    sqlite3_result_double(ctx, fmt::lineAmount(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]), d));
}

bool hasStoredAmounts(sqlite3 *db)
{
    sqlite3_stmt *probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT stored_line_amount(NULL, 1, 1, 0, 0, 't', 'l', 's', 'd')", -1, &probe, nullptr);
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
    // Not deterministic: the amount depends on the document's other lines.
    sqlite3_create_function_v2(db, "stored_line_amount", 9, SQLITE_UTF8, nullptr, storedLineAmountOf, nullptr,
                               nullptr, nullptr);
}

QString storedLineAmount(const QString &lines, const QString &link, const QString &total, const QString &sl,
                         const QString &dj, const QString &m, const QString &h)
{
    return QStringLiteral("stored_line_amount(%1.%2, %1.%3, %4.id, %4.%5, ?12, '%6', '%7', '%2', '%3')")
        .arg(m, sl, dj, h, total, lines, link);
}

} // namespace reports
