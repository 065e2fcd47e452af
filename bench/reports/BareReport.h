#pragma once
// A report's statement run bare, with the values the report binds, on the
// kept connection of the bare side: every column of every row read.
#include "../BareRead.h"
#include "reports/ReportEngine.h"

#include <chrono>

inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline size_t bareReport(sqlite3 *db, const reports::ReportDef &def, const reports::FilterValues &f)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = def.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QVariantList v = reports::bindValues(f);
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const QVariant &x = v[i - 1];
        if (x.typeId() == QMetaType::QString) {
            const QByteArray t = x.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, i, x.toLongLong());
        }
    }
    size_t rows = 0, bytes = 0;
    // Each value read as its own type (a number is not made into a text,
    // as the engine does not make one until a cell is shown).
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        bytes += readBareRow(st, cols);
        ++rows;
    }
    sqlite3_finalize(st);
    return bytes > 0 ? rows : rows;
}
