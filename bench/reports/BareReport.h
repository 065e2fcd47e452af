#pragma once
// A report's statement run bare, with the values the report binds, on the
// kept connection of the bare side: every column of every row read.
#include "../BareRead.h"
#include "reports/ReportEngine.h"
#include "reports/StoredAmounts.h"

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
