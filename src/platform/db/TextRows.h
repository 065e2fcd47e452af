#pragma once
// The rows of a query as the texts of their columns, in UTF-8, all in one
// block: a number as SQLite writes it, NULL as an empty text. Reading them
// costs little more than stepping the statement; a cell's QString is made
// only when it is asked for (the screenful a long list shows).

#include "platform/db/Database.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <cstdlib>
#include <memory>
#include <vector>

namespace db {

class TextRows {
public:
    // Runs the query on `conn` and keeps every row. Throws db::Error.
    static TextRows read(Connection &conn, const QString &sql, const QVariantList &params = {});

    int rowCount() const { return cols_ > 0 ? int(ends_.size() / size_t(cols_)) : 0; }
    int columnCount() const { return cols_; }
    QByteArrayView bytes(int row, int col) const
    {
        const size_t cell = size_t(row) * size_t(cols_) + size_t(col);
        const quint32 from = cell == 0 ? 0 : ends_[cell - 1];
        return QByteArrayView(bytes_.get() + from, qsizetype(ends_[cell] - from));
    }
    QString text(int row, int col) const { return QString::fromUtf8(bytes(row, col)); }

private:
    // Appends a cell's text: a copy of a few bytes a cell, with no call
    // into a container that checks its sharing each time.
    void append(const char *text, size_t n);
    struct Free {
        void operator()(char *p) const { std::free(p); }
    };
    int cols_ = 0;
    std::vector<quint32> ends_; // where each cell's text ends in bytes_, row by row
    std::unique_ptr<char, Free> bytes_;
    size_t used_ = 0, room_ = 0;
};

} // namespace db
