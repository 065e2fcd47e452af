/*
 * Steps a query once and packs its cells' texts end to end into one growing block, noting where
 * each ends, so a cell starts where the one before it stopped.
 */
#include "platform/db/TextRows.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <sqlite3.h>

namespace db {

void TextRows::append(const char *text, size_t n)
{
    if (used_ + n > room_) {
        // Room at least doubles, 4096 then 8192 bytes, unless one text needs more, so long reads
        // seldom move the block.
        const size_t room = std::max<size_t>({room_ * 2, used_ + n, 4096});
        char *grown = static_cast<char *>(std::realloc(bytes_.get(), room));
        if (!grown)
            throw std::bad_alloc();
        // realloc has already disposed of the old block, so freeing it here would free it twice;
        // had it failed, bytes_ would still own it.
        static_cast<void>(bytes_.release());
        bytes_.reset(grown);
        room_ = room;
    }
    if (n > 0)
        std::memcpy(bytes_.get() + used_, text, n);
    used_ += n;
}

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
                // A 64-bit integer takes at most 20 characters with its sign, so 24 suffice.
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(row, c)).ptr;
                out.append(digits, size_t(end - digits));
            } else {
                const QByteArrayView text = st.textBytes(c);
                out.append(text.data(), size_t(text.size()));
            }
            if (out.used_ > std::numeric_limits<quint32>::max())
                throw Error(SQLITE_TOOBIG, QStringLiteral("the texts of the rows are too long"), sql);
            // Cells "12", NULL and "abc" give ends 2, 2 and 5.
            out.ends_.push_back(quint32(out.used_));
        }
    }
    return out;
}

} // namespace db
