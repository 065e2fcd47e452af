#pragma once
// How a benchmark's bare statement reads a row: every column as its own
// type (a number is not made into a text), a text's bytes touched.
#include "platform/db/Database.h"

#include <cstddef>
#include <memory>
#include <sqlite3.h>

// The bare side's connection, opened as the program opens its own (the
// same flags: read-only, no mutex taken around each call), to be kept from
// run to run: a fair bare side pays neither a mutex per column read nor an
// open per run.
inline std::shared_ptr<db::Connection> openBare(const QString &path)
{
    return db::Connection::open(path, db::OpenMode::ReadOnly);
}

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
