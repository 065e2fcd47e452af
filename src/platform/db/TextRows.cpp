#include "platform/db/TextRows.h"

#include <limits>
#include <sqlite3.h>

namespace db {

TextRows TextRows::read(Connection &conn, const QString &sql, const QVariantList &params)
{
    Statement st(conn, sql);
    st.bindAll(params);
    TextRows out;
    out.cols_ = st.columnCount();
    while (st.step()) {
        for (int c = 0; c < out.cols_; ++c) {
            out.bytes_.append(st.textBytes(c));
            if (out.bytes_.size() > qsizetype(std::numeric_limits<quint32>::max()))
                throw Error(SQLITE_TOOBIG, QStringLiteral("the texts of the rows are too long"), sql);
            out.ends_.push_back(quint32(out.bytes_.size()));
        }
    }
    return out;
}

} // namespace db
