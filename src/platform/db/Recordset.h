#pragma once
// A snapshot of a query's rows with a current-row cursor. Fields are found by
// name without regard to case. Changes made with addNew/setValue/update and
// remove are written back to the table the `id` column came from, by `id`.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Connection;
class Statement;

class Recordset {
public:
    Recordset() = default; // closed

    // Reads every row of a stepped-from-start statement.
    static Recordset fromStatement(Statement &stmt, std::shared_ptr<Connection> conn);
    // Adds the rows of `more`, a result of as many columns read apart (one
    // part of a list read on two threads), after these, taking their
    // storage without copying; `more` is closed then. False, and nothing
    // changed, when the columns differ or either is closed.
    bool appendRows(Recordset &&more);
    // Reads every row of `stmt` (stepped from its start, as many columns)
    // after these, into the same memory: a list read in parts on one thread
    // takes a few large blocks rather than each part its own small ones.
    // False, and nothing read, when the columns differ or this is closed.
    bool readMore(Statement &stmt);

    bool isOpen() const { return data_ != nullptr; }
    int recordCount() const;
    int fieldCount() const;
    QString fieldName(int col) const;
    int fieldIndex(const QString &name) const; // -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 1-based like the grid rows; 0 when before the first or after the last.
    int absolutePosition() const;
    void setAbsolutePosition(int pos1);

    // Values of the current row; an invalid QVariant for NULL.
    QVariant value(int col) const;
    QVariant value(const QString &name) const;
    QVariant operator[](const QString &name) const { return value(name); }
    bool isNull(const QString &name) const;
    // Convenience readers: NULL reads as "" and 0.
    QString text(const QString &name) const;
    double number(const QString &name) const;
    qint64 integer(const QString &name) const;
    // The same by column position (fieldIndex once, then these per row): no
    // name lookup and no QVariant. Out-of-range columns read as Null.
    bool isNullAt(int col) const;
    QString textAt(int col) const;
    double numberAt(int col) const;
    qint64 integerAt(int col) const;
    // The UTF-8 bytes of a text value, as stored (empty for other values).
    QByteArrayView bytesAt(int col) const;
    // Storage class of the value: 0 Null, 1 integer, 2 real, 3 text, 4 blob.
    int typeAt(int col) const;
    // The same of row `row` (0-based) without moving the cursor, for a pass
    // over every row of a long result; out-of-range rows and columns read
    // as Null.
    qint64 integerIn(int row, int col) const
    {
        const Cell *c = cellIn(row, col);
        return c && c->type == 1 ? c->i : c && c->type != 0 ? otherInteger(*c) : 0;
    }
    double numberIn(int row, int col) const
    {
        const Cell *c = cellIn(row, col);
        return c && c->type == 2 ? c->d : c && c->type != 0 ? otherNumber(*c) : 0;
    }

    // Moves to the next row, starting at the current one, whose field equals
    // value (text compared without case); on failure the cursor is at EOF.
    bool find(const QString &name, const QVariant &value);
    bool find(const std::function<bool(const Recordset &)> &pred);

    // Write-back. addNew starts a new row; setValue changes the current row;
    // update writes the changed fields (INSERT for a new row, an id given
    // included; UPDATE by id); remove deletes the current row by id. Throw
    // db::Error on failure, also for a changed field that has no column of
    // the table behind it and for a row that is no longer stored.
    void addNew();
    void setValue(const QString &name, const QVariant &value);
    void update();
    void remove();
    qint64 newId() const;
    // The table rows are written back to, or empty when not known.
    QString baseTable() const;
    // Rows that are only read from now on let go of the connection they
    // would be written back through (rows a window keeps while the file may
    // be replaced under it); update and remove then throw, as for rows read
    // without one. Every copy of these rows lets go.
    void forgetConnection();

    // Frees the blocks kept from snapshots that are gone (they are kept for
    // the next snapshot to fill).
    static void releaseKeptBlocks();

    // Memory for rows kept another way (a report's columns), from the same
    // blocks: kLargeBlockBytes each, made ahead on a thread of their own
    // while a long read goes on, and those given back kept for the next.
    static constexpr size_t kLargeBlockBytes = size_t(2) * 1024 * 1024;
    static void *takeLargeBlock();
    static void giveLargeBlock(void *block);

private:
    struct Data;
    // The rows of `stmt` read into `d`, after those it holds.
    static void readInto(Data &d, Statement &stmt);
    // A cell is 12 bytes (a long report keeps hundreds of thousands of rows
    // of them; its value is read unaligned, which costs nothing here); text
    // and blob bytes live in the arena blocks of the snapshot, whose
    // addresses never move.
    struct __attribute__((packed, aligned(4))) Cell {
        quint32 type : 3 = 0; // 0 null, 1 integer, 2 real, 3 text, 4 blob
        quint32 len : 29 = 0;
        union {
            qint64 i;
            double d;
            const char *p;
        };
        Cell() : i(0) {}
    };
    struct Data {
        QStringList names;
        QStringList originTables;
        QStringList originColumns;
        int cols = 0;
        // Rows point into blocks of cells allocated a block at a time, so a
        // large result never copies what it has read so far.
        std::vector<Cell *> rows;
        std::vector<void *> blocks;      // of cells and of text, each kBlockBytes
        std::vector<void *> largeBlocks; // the same, kLargeBytes, once a result is long
        std::vector<void *> bigBlocks;   // one large value each
        Cell *cellNext = nullptr;
        size_t cellsLeft = 0;
        char *textNext = nullptr;
        size_t textLeft = 0;
        std::shared_ptr<Connection> conn;
        QString baseTable;
        int idCol = -1;
        qint64 newId = 0;

        Data() = default;
        Data(const Data &) = delete;
        Data &operator=(const Data &) = delete;
        ~Data();
        Cell *newRow();
        const char *keep(const char *bytes, size_t n);
        size_t takeBlock(void **at); // a new block for cells or text; its size
    };

    Cell &cell(int row, int col);
    const Cell &cell(int row, int col) const;
    const Cell *cellIn(int row, int col) const
    {
        if (!data_ || col < 0 || col >= data_->cols || row < 0 || size_t(row) >= data_->rows.size())
            return nullptr;
        return data_->rows[size_t(row)] + col;
    }
    qint64 otherInteger(const Cell &c) const;
    double otherNumber(const Cell &c) const;
    QVariant toVariant(const Cell &c) const;
    void store(Cell &c, const QVariant &v);
    int requireField(const QString &name) const;

    std::shared_ptr<Data> data_;
    int pos_ = 0;            // 0-based row; -1 = BOF, rows = EOF
    bool adding_ = false;    // current row was added and not yet written
    std::vector<int> dirty_; // changed columns of the current row
};

} // namespace db
