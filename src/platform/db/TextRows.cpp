#include "platform/db/TextRows.h"

#include <charconv>
#include <limits>
#include <sqlite3.h>

namespace db {

TextRows TextRows::read(Connection &conn, const QString &sql, const QVariantList &params)
{
    Statement st(conn, sql);
    st.bindAll(params);
    TextRows out;
    out.cols_ = st.columnCount();
    sqlite3_stmt *row = st.handle();
    while (st.step()) {
        for (int c = 0; c < out.cols_; ++c) {
            if (sqlite3_column_type(row, c) == SQLITE_INTEGER) {
                // Written as SQLite writes it, without its making a text of
                // the value inside the row (an id in every row of a list).
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(row, c)).ptr;
                out.bytes_.append(digits, qsizetype(end - digits));
            } else {
                out.bytes_.append(st.textBytes(c));
            }
            if (out.bytes_.size() > qsizetype(std::numeric_limits<quint32>::max()))
                throw Error(SQLITE_TOOBIG, QStringLiteral("the texts of the rows are too long"), sql);
            out.ends_.push_back(quint32(out.bytes_.size()));
        }
    }
    return out;
}

} // namespace db
