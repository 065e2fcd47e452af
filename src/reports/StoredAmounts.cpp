#include "reports/StoredAmounts.h"

#include "platform/db/Database.h"
#include "shared/Format.h"
#include "shared/KeptDecimals.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace reports
{
namespace
{

struct StoredLine {
    sqlite3_int64 id = 0;
    double sl = 0, dj = 0;
    double amount = 0; // at the decimals found
};

// The stored amounts of the lines a statement reads: each document's
// decimals found once, the first time one of its lines is read, from all its
// lines (those the statement leaves out too), by a statement of a
// document's lines kept while the statement that asks runs. The lines of
// the document found last keep their amounts: a statement reads a
// document's lines one after the other.
class DocumentDecimals
{
public:
    ~DocumentDecimals() { sqlite3_finalize(lines_); }

    // The amount of line `line` (figures `sl`, `dj`) of document `doc`
    // (total `total`); false with the error set on `ctx`.
    bool amount(sqlite3_context *ctx, sqlite3_value **argv, double &out)
    {
        const double sl = sqlite3_value_double(argv[0]), dj = sqlite3_value_double(argv[1]);
        const sqlite3_int64 line = sqlite3_value_int64(argv[2]), doc = sqlite3_value_int64(argv[3]);
        if (doc != last_ || lastDecimals_ < 0) {
            read_.clear();
            if (const auto it = found_.find(doc); it != found_.end()) {
                lastDecimals_ = it->second;
            } else {
                const int now = std::clamp(sqlite3_value_int(argv[5]), 0, fmt::kMostDecimals);
                lastDecimals_ = read(ctx, argv, doc, sqlite3_value_double(argv[4]), now);
                if (lastDecimals_ < 0)
                    return false;
                found_.emplace(doc, lastDecimals_);
            }
            last_ = doc;
            next_ = 0;
        }
        if (next_ < read_.size() && read_[next_].id == line) {
            out = read_[next_++].amount;
            return true;
        }
        for (size_t k = 0; k < read_.size(); ++k)
            if (read_[k].id == line) {
                next_ = k + 1;
                out = read_[k].amount;
                return true;
            }
        out = fmt::lineAmount(sl, dj, lastDecimals_);
        return true;
    }

private:
    int read(sqlite3_context *ctx, sqlite3_value **argv, sqlite3_int64 doc, double total, int now)
    {
        sqlite3 *db = sqlite3_context_db_handle(ctx);
        if (!lines_) {
            const auto name = [&](int k) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[k])));
            };
            const QByteArray sql = QStringLiteral("SELECT id, %3, %4 FROM %1 WHERE %2 = ?1")
                                       .arg(name(6), name(7), name(8), name(9))
                                       .toUtf8();
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &lines_, nullptr) != SQLITE_OK) {
                sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
                sqlite3_finalize(std::exchange(lines_, nullptr));
                return -1;
            }
        }
        sqlite3_bind_int64(lines_, 1, doc);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(lines_)) == SQLITE_ROW)
            read_.push_back(
                {sqlite3_column_int64(lines_, 0), sqlite3_column_double(lines_, 1), sqlite3_column_double(lines_, 2)});
        sqlite3_reset(lines_);
        if (rc != SQLITE_DONE) {
            // Stopped (取消) or failed: the asking statement stops with it.
            read_.clear();
            sqlite3_result_error_code(ctx, rc);
            return -1;
        }
        return fmt::decimalsStoredWithOrSet(read_, total, now);
    }

    sqlite3_stmt *lines_ = nullptr;
    std::unordered_map<sqlite3_int64, int> found_;
    std::vector<StoredLine> read_; // the lines of document last_, when it was read for its decimals
    size_t next_ = 0;              // the line of read_ likely asked next
    sqlite3_int64 last_ = 0;
    int lastDecimals_ = -1;
};

void forgetDocumentDecimals(void *p)
{
    delete static_cast<DocumentDecimals *>(p);
}

// stored_line_amount(sl, dj, line, doc, total, decimals, lines, link,
// slColumn, djColumn): the documents' decimals are kept with the call's
// constant argument `lines` for the statement's run.
void storedLineAmountOf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    constexpr int kKept = 6;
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
    double amount = 0;
    if (kept->amount(ctx, argv, amount))
        sqlite3_result_double(ctx, amount);
}

// stored_amount(sl, dj, decimals): the line's exact product rounded to the
// decimals its document keeps; null where they are not kept.
void storedAmountOf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    for (int k = 0; k < 3; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    const int d = std::clamp(sqlite3_value_int(argv[2]), 0, fmt::kMostDecimals);
    sqlite3_result_double(ctx, fmt::lineAmount(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]), d));
}

// rounded_as_shown(x, decimals): x rounded half away from zero to the
// decimals, as a box shows it; null where either is. An average has one
// in every row of a summary, so it is rounded without writing its digits
// where it stands well away from a half.
void roundedAsShownOf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    for (int k = 0; k < 2; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    const int d = std::clamp(sqlite3_value_int(argv[1]), 0, fmt::kMostDecimals);
    sqlite3_result_double(ctx, fmt::roundTo(sqlite3_value_double(argv[0]), d));
}

// Figures added exactly: each at the decimals it stands for, at most
// fmt::kMostDecimals, so 0.1 + 0.2 − 0.3 is 0 and not what doubles make of
// it. Whole numbers alone add up to a whole number, as SUM's do.
struct ExactAddition {
    fmt::Sum sum = fmt::Sum::atFigures(0);
    sqlite3_int64 whole = 0;
    bool wholeOnly = true;

    void add(sqlite3_value *v)
    {
        if (wholeOnly && sqlite3_value_numeric_type(v) == SQLITE_INTEGER) {
            const sqlite3_int64 x = sqlite3_value_int64(v);
            if (!__builtin_add_overflow(whole, x, &whole)) {
                sum.add(double(x));
                return;
            }
        }
        wholeOnly = false;
        sum.add(sqlite3_value_double(v));
    }
    void result(sqlite3_context *ctx) const
    {
        if (wholeOnly)
            sqlite3_result_int64(ctx, whole);
        else
            sqlite3_result_double(ctx, sum.value());
    }
};

// exact_add(a, b, ...): the exact sum of its arguments, null where one is
// (a difference is written with its terms negated: exact_add(a, -b)).
void exactAddOf(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    ExactAddition a;
    for (int k = 0; k < argc; ++k) {
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        a.add(argv[k]);
    }
    a.result(ctx);
}

// exact_sum(x): SUM added exactly; null over no value.
struct ExactSumSlot {
    bool made;
    alignas(ExactAddition) unsigned char bytes[sizeof(ExactAddition)];
    ExactAddition &addition() { return *std::launder(reinterpret_cast<ExactAddition *>(bytes)); }
};
static_assert(std::is_trivially_destructible_v<ExactAddition>);

void exactSumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto *slot = static_cast<ExactSumSlot *>(sqlite3_aggregate_context(ctx, sizeof(ExactSumSlot)));
    if (!slot)
        return sqlite3_result_error_nomem(ctx);
    if (!slot->made) {
        new (slot->bytes) ExactAddition;
        slot->made = true;
    }
    slot->addition().add(argv[0]);
}

void exactSumFinal(sqlite3_context *ctx)
{
    auto *slot = static_cast<ExactSumSlot *>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !slot->made)
        return sqlite3_result_null(ctx);
    slot->addition().result(ctx);
}

bool hasStoredAmounts(sqlite3 *db)
{
    sqlite3_stmt *probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT stored_line_amount(NULL, 1, 1, 1, 0, 0, 't', 'l', 's', 'd')", -1,
                                      &probe, nullptr);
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
    sqlite3_create_function_v2(db, "stored_line_amount", 10, SQLITE_UTF8, nullptr, storedLineAmountOf, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "stored_amount", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               storedAmountOf, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "rounded_as_shown", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, roundedAsShownOf, nullptr, nullptr, nullptr);
    const int exact = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "exact_add", -1, exact, nullptr, exactAddOf, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "exact_sum", 1, exact, nullptr, nullptr, exactSumStep, exactSumFinal, nullptr);
}

QString storedLineAmount(const QString &lines, const QString &link, const QString &total, const QString &sl,
                         const QString &dj, const QString &m, const QString &h, const QString &decimals)
{
    // COALESCE stops at its first value that is not null: a document whose
    // decimals are kept is never searched.
    return QStringLiteral("coalesce(stored_amount(%1.%2, %1.%3, %4.%8), "
                          "stored_line_amount(%1.%2, %1.%3, %1.id, %4.id, %4.%5, ?12, '%6', '%7', '%2', '%3'))")
        .arg(m, sl, dj, h, total, lines, link, decimals);
}

QString averageAsShown(const QString &figure, const QString &decimals)
{
    return QStringLiteral("rounded_as_shown(AVG(%1), %2)").arg(figure, decimals);
}

QString forDataFile(db::Connection &conn, const QString &sql)
{
    // A line's amount at its header's kept decimals (storedLineAmount's).
    static const QRegularExpression kKeptAmount(
        QStringLiteral("\\bstored_amount\\([^(),]+, [^(),]+, \\w+\\.\\w*jexs\\)"));
    const auto has = [&conn](const char *table, const char *column) {
        return conn
                   .scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name=?"),
                           {QString::fromLatin1(table), QString::fromLatin1(column)})
                   .toInt() != 0;
    };
    if (!sql.contains(kKeptAmount))
        return sql;
    QString s = sql;
    if (!has("cgb", "jexs")) {
        s.replace(kKeptAmount, QStringLiteral("NULL"));
    } else if (s.contains(QLatin1String(".czhjexs")) && !has("czb", "czhjexs")) {
        // Before an assembly kept the decimals of each table, its one jexs
        // stood for both (null where they differed).
        static const QRegularExpression kProduced(QStringLiteral("\\b(\\w+)\\.czhjexs\\b"));
        s.replace(kProduced, QStringLiteral("\\1.jexs"));
    }
    return s;
}

} // namespace reports
