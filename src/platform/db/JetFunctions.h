#pragma once
struct sqlite3;

namespace db {
// Registers on a connection the functions of the old Jet dialect that our
// queries still use: year, month, day, len, mid, nz, val, cstr,
// cdbl, clng, cint, ucase, lcase, datediff and now (through the
// program clock, so tests can set it). LEFT, RIGHT and ISNULL are keywords
// here: queries use substr and IS NULL instead.
void registerJetFunctions(sqlite3 *db);
} // namespace db
