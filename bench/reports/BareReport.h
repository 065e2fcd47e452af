#pragma once
// A report's bare sides on kept connections, with the values the report
// binds, every column of every row read:
// - its own statement, with the functions the report's connection has (what
//   the program adds to the statement's own work);
// - the least work giving its rows: where the report adds the line amounts
//   as the documents stored them, the same statement with each such amount
//   the plain line product (quantity × price rounded once to the decimals
//   set now), plain SQL with none of the program's functions but the exact
//   rounding of a figure as its row shows it (the sales profit's).
#include "../BareRead.h"
#include "reports/ReportEngine.h"
#include "reports/StoredAmounts.h"

#include <QRegularExpression>
#include <chrono>

inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline size_t bareReport(sqlite3 *db, const reports::ReportDef &def, const reports::FilterValues &f)
{
    // The statement's own functions, as the report's connection has them.
    reports::addStoredAmounts(db);
    return bareStatement(db, def.sql, reports::bindValues(f));
}

// The report's statement with each stored line amount
// (reports::storedLineAmount: `coalesce(stored_amount(m.sl, m.dj, h.jexs),
// stored_line_amount(m.sl, m.dj, …))`) the plain product
// `round(m.sl * m.dj, ?12)`; empty when it has none. A figure the statement
// rounds as its row shows it (the sales profit's price, cost and profit,
// `stored_amount(x, 1, d)` or the shown price times the shown quantity) keeps
// that exact rounding: SQL's round() gives other values at some halves.
inline QString leastWorkSql(const reports::ReportDef &def)
{
    static const QRegularExpression stored(QStringLiteral(
        R"(coalesce\(stored_amount\(([^,()]+), ([^,()]+), [^()]*\), stored_line_amount\([^()]*\)\))"));
    if (!def.sql.contains(stored))
        return {};
    QString plain = def.sql;
    plain.replace(stored, QStringLiteral("round(\\1 * \\2, ?12)"));
    return plain.contains(QLatin1String("stored_line_amount")) ? QString() : plain;
}

// The least work run bare on a connection with none of the program's
// functions but the exact rounding of a figure as its row shows it.
inline size_t bareLeastWork(sqlite3 *db, const QString &plainSql, const reports::FilterValues &f)
{
    if (plainSql.contains(QLatin1String("stored_amount(")))
        reports::addStoredAmounts(db);
    return bareStatement(db, plainSql, reports::bindValues(f));
}

// Whether the two statements give the same rows, value for value (each
// column's type and value, texts byte for byte): read once, not timed.
inline bool sameRows(sqlite3 *a, const QString &sqlA, sqlite3 *b, const QString &sqlB, const QVariantList &values)
{
    const auto hashed = [&](sqlite3 *db, const QString &sql) {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        quint64 h = 1469598103934665603ull;
        const auto mix = [&h](const void *p, size_t n) {
            for (size_t i = 0; i < n; ++i)
                h = (h ^ static_cast<const unsigned char *>(p)[i]) * 1099511628211ull;
        };
        if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
            return quint64(0);
        bindBare(st, values);
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                const int type = sqlite3_column_type(st, c);
                mix(&type, sizeof type);
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 v = sqlite3_column_int64(st, c);
                    mix(&v, sizeof v);
                } else if (type == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(st, c);
                    mix(&v, sizeof v);
                } else if (type == SQLITE_TEXT) {
                    mix(sqlite3_column_text(st, c), size_t(sqlite3_column_bytes(st, c)));
                }
            }
        }
        sqlite3_finalize(st);
        return h;
    };
    const quint64 ha = hashed(a, sqlA);
    return ha != 0 && ha == hashed(b, sqlB);
}
