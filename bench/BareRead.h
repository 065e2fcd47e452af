#pragma once
// How a benchmark's bare statement reads a row: every column as its own
// type (a number is not made into a text), a text's bytes touched.
#include <cstddef>
#include <sqlite3.h>

inline size_t readBareRow(sqlite3_stmt *st, int cols)
{
    size_t bytes = 0;
    for (int c = 0; c < cols; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            bytes += size_t(sqlite3_column_int64(st, c) & 1);
            break;
        case SQLITE_FLOAT:
            bytes += size_t(sqlite3_column_double(st, c) > 0);
            break;
        case SQLITE_TEXT:
            sqlite3_column_text(st, c);
            bytes += size_t(sqlite3_column_bytes(st, c));
            break;
        default:
            break;
        }
    }
    return bytes;
}
