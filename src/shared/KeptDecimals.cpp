#include "shared/KeptDecimals.h"

#include "platform/db/Database.h"

#include <memory>
#include <new>
#include <vector>
#include <sqlite3.h>

namespace dbsetup
{

namespace
{

thread_local UpgradeProgress *innermost = nullptr;

// A line table of a header: the lines linked to it by `link`, their figures
// `sl` and `dj`, and the header's total of them.
struct LineTable {
    const char *lines, *link, *total, *sl, *dj;
};

// The headers whose lines a report re-rounds, with the column of each line
// table's decimals: an assembly has two tables, the goods taken apart and
// those made of them, each with its own.
struct KeptHeader {
    const char *table;
    const char *column;
    LineTable lines;
};

const KeptHeader kKeptHeaders[] = {
    {"cgb", "jexs", {"cgb_mx", "cgbid", "hjje", "sl", "dj"}},
    {"xsb", "jexs", {"xsb_mx", "xsbid", "hjje", "sl", "dj"}},
    {"hsb", "jexs", {"hsb_mx", "hsbid", "hjje", "sl", "dj"}},
    {"flb", "jexs", {"flb_mx", "flbid", "hjje", "flsl", "fldj"}},
    {"jrjcb", "jexs", {"jrjcb_mx", "jrjcbid", "hjje", "sl", "dj"}},
    {"czb", "jexs", {"czqb_mx", "czbid", "czqhjje", "sl", "dj"}},
    {"czb", "czhjexs", {"czhb_mx", "czbid", "czhhjje", "sl", "dj"}},
};

// Documents filled by one statement: between two, the progress is told.
constexpr qint64 kDocumentsAStatement = 4096;

// What kept_decimals gives for lines that add up at no decimals (null is
// kept for a document without lines).
constexpr int kAddsUpAtNone = -1;

struct FigureLine {
    double sl = 0, dj = 0, amount = 0;
};

struct DocumentLines {
    std::vector<FigureLine> lines;
    double total = 0;
    int set = 0;
};

// kept_decimals(sl, dj, total, set), an aggregate over one document's
// lines: the decimals they were rounded at (fmt::decimalsStoredWith),
// kAddsUpAtNone where none, null for no lines.
void keptDecimalsStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto **slot = static_cast<DocumentLines **>(sqlite3_aggregate_context(ctx, sizeof(DocumentLines *)));
    if (!slot)
        return sqlite3_result_error_nomem(ctx);
    if (!*slot) {
        *slot = new (std::nothrow) DocumentLines;
        if (!*slot)
            return sqlite3_result_error_nomem(ctx);
        (*slot)->total = sqlite3_value_double(argv[2]);
        (*slot)->set = sqlite3_value_int(argv[3]);
    }
    try {
        (*slot)->lines.push_back({sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]), 0});
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    }
}

void keptDecimalsFinal(sqlite3_context *ctx)
{
    auto **slot = static_cast<DocumentLines **>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !*slot)
        return sqlite3_result_null(ctx);
    const std::unique_ptr<DocumentLines> doc(*slot);
    *slot = nullptr;
    const std::optional<int> found = fmt::decimalsStoredWith(doc->lines, doc->total, doc->set);
    sqlite3_result_int(ctx, found ? *found : kAddsUpAtNone);
}

// The function is the fill's alone: it goes with it.
class KeptDecimalsFunction
{
public:
    explicit KeptDecimalsFunction(sqlite3 *db) : db_(db)
    {
        if (sqlite3_create_function_v2(db_, "kept_decimals", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                       keptDecimalsStep, keptDecimalsFinal, nullptr) != SQLITE_OK)
            throw db::Error(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    ~KeptDecimalsFunction()
    {
        sqlite3_create_function_v2(db_, "kept_decimals", 4, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    KeptDecimalsFunction(const KeptDecimalsFunction &) = delete;
    KeptDecimalsFunction &operator=(const KeptDecimalsFunction &) = delete;

private:
    sqlite3 *db_;
};

bool hasTable(db::Connection &conn, const char *table)
{
    return conn.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
                       {QString::fromLatin1(table)})
               .toInt() != 0;
}

// The decimals of one line table's lines for the header `h` (?3 the
// decimals set).
QString decimalsOfLines(const LineTable &t)
{
    return QStringLiteral("(SELECT kept_decimals(m.%3, m.%4, h.%5, ?3) FROM %1 m WHERE m.%2 = h.id)")
        .arg(QLatin1String(t.lines), QLatin1String(t.link), QLatin1String(t.sl), QLatin1String(t.dj),
             QLatin1String(t.total));
}

// The statement filling the headers of ids ?1 to ?2 (less ?2).
QString fillStatement(const KeptHeader &header)
{
    return QStringLiteral("UPDATE %1 AS h SET %2 = nullif(%3, %4) WHERE h.id >= ?1 AND h.id < ?2 AND h.%2 IS NULL")
        .arg(QLatin1String(header.table), QLatin1String(header.column), decimalsOfLines(header.lines))
        .arg(kAddsUpAtNone);
}

} // namespace

UpgradeProgress::UpgradeProgress(Tell tell) : tell_(std::move(tell)), outer_(innermost)
{
    innermost = this;
}

UpgradeProgress::~UpgradeProgress()
{
    innermost = outer_;
}

void UpgradeProgress::tell(qint64 done, qint64 total)
{
    if (innermost && innermost->tell_)
        innermost->tell_(done, total);
}

void fillKeptDecimals(db::Connection &conn)
{
    // The amount decimals the file sets, as the login reads them.
    const QVariant setting = conn.scalar(QStringLiteral("SELECT jews FROM xtglb ORDER BY id LIMIT 1"));
    const int set = setting.isValid() ? std::clamp(setting.toInt(), 0, fmt::kMostDecimals) : 4;
    std::vector<const KeptHeader *> headers;
    qint64 total = 0;
    for (const KeptHeader &h : kKeptHeaders)
        if (hasTable(conn, h.table) && hasTable(conn, h.lines.lines)) {
            headers.push_back(&h);
            total += conn.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL")
                                     .arg(QLatin1String(h.table), QLatin1String(h.column)))
                         .toLongLong();
        }
    if (total == 0)
        return;
    const KeptDecimalsFunction function(conn.handle());
    qint64 done = 0;
    UpgradeProgress::tell(done, total);
    for (const KeptHeader *h : headers) {
        const QString table = QLatin1String(h->table), column = QLatin1String(h->column);
        const qint64 first =
            conn.scalar(QStringLiteral("SELECT min(id) FROM %1 WHERE %2 IS NULL").arg(table, column)).toLongLong();
        const qint64 last =
            conn.scalar(QStringLiteral("SELECT max(id) FROM %1 WHERE %2 IS NULL").arg(table, column)).toLongLong();
        db::Statement fill(conn, fillStatement(*h));
        for (qint64 from = first; from <= last; from += kDocumentsAStatement) {
            fill.bindAll({from, from + kDocumentsAStatement, set});
            fill.step();
            fill.reset();
            done += sqlite3_changes64(conn.handle());
            UpgradeProgress::tell(std::min(done, total), total);
        }
    }
}

} // namespace dbsetup
