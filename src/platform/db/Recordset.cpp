#include "platform/db/Recordset.h"

#include "platform/db/Database.h"
#include "platform/core/Cpus.h"

#include <atomic>
#include <condition_variable>
#include <thread>
#include <cstdlib>
#include <mutex>
#include <cstring>
#include <cstdint>
#include <new>
#include <sqlite3.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace db {

namespace {
// Snapshots are built from blocks of one size. Blocks of snapshots that are
// gone are kept for the next ones (up to kKeptBytes): a list filled again
// and again reuses memory it has already touched instead of taking fresh
// pages from the system for every fill. The blocks are the process's, not a
// thread's: a snapshot read on one thread is often let go on another.
constexpr size_t kBlockBytes = 256 * 1024;
constexpr size_t kKeptBytes = size_t(48) * 1024 * 1024;
// A long result, once it has taken kSmallBlocks blocks, goes on in large
// blocks of a huge page each: the first fill of a long list takes fresh
// memory from the system, and a huge page is one page fault where small
// pages are 512 (most of what a first fill costs beyond a repeated one).
constexpr size_t kLargeBytes = 2 * 1024 * 1024;
constexpr size_t kSmallBlocks = 4;
const char kEmpty[] = "";
constexpr size_t kMaxValueBytes = size_t(1) << 29;

// Set once the cache is gone (snapshots that outlive it, such as those of
// static objects, free their blocks directly).
std::atomic<bool> cacheGone = false;

void *newLarge()
{
#ifdef __linux__
    // Aligned to its size, so the whole block can be one huge page.
    const size_t span = 2 * kLargeBytes;
    void *m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const auto at = reinterpret_cast<uintptr_t>(m);
    const uintptr_t aligned = (at + kLargeBytes - 1) & ~uintptr_t(kLargeBytes - 1);
    if (aligned > at)
        munmap(m, aligned - at);
    if (at + span > aligned + kLargeBytes)
        munmap(reinterpret_cast<void *>(aligned + kLargeBytes), at + span - aligned - kLargeBytes);
    madvise(reinterpret_cast<void *>(aligned), kLargeBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
#else
    void *b = std::malloc(kLargeBytes);
    if (!b)
        throw std::bad_alloc();
    return b;
#endif
}

void freeLarge(void *b)
{
#ifdef __linux__
    munmap(b, kLargeBytes);
#else
    std::free(b);
#endif
}

// Large blocks a long result will take next, made ahead of it on a thread
// of their own: the system clears a page as it is first touched, and on the
// fill's thread that was most of what a first long fill cost beyond a
// repeated one. Each large block taken asks for kAheadBlocks to be ready
// (the maker is far quicker than a fill), and a result read to its end asks
// for no more: what was made and not taken is kept for the next.
constexpr size_t kAheadBlocks = 3;

struct BlockCache {
    std::mutex mutex;
    std::vector<void *> free;
    std::vector<void *> freeLarge;
    std::condition_variable wake;
    std::thread maker;
    size_t ahead = 0; // large blocks still to be made ahead
    bool making = false; // one of them being made now
    bool stop = false;
    size_t bytes() const { return free.size() * kBlockBytes + freeLarge.size() * kLargeBytes; }

    // Called with the mutex held.
    void askAhead()
    {
        ahead = kAheadBlocks > freeLarge.size() ? kAheadBlocks - freeLarge.size() : 0;
        // On one CPU the pages are cleared in the fill's own time wherever
        // that is done, and blocks made ahead and never taken cost it more.
        if (jxc::cpus::onOneCore())
            ahead = 0;
        wakeMaker();
    }
    // Called with the mutex held: the maker goes on while blocks are asked for.
    void wakeMaker()
    {
        if (ahead == 0)
            return;
        if (!maker.joinable())
            maker = std::thread([this] { makeAhead(); });
        wake.notify_one();
    }
    void stopAhead()
    {
        std::lock_guard lock(mutex);
        ahead = 0;
    }
    void makeAhead()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || ahead > 0; });
            if (stop)
                return;
            --ahead;
            making = true;
            lock.unlock();
            void *b = nullptr;
            try {
                b = newLarge();
                for (size_t at = 0; at < kLargeBytes; at += 4096)
                    static_cast<volatile char *>(b)[at] = 0;
            } catch (const std::bad_alloc &) {
                b = nullptr;
            }
            lock.lock();
            making = false;
            if (b && bytes() < kKeptBytes && !stop)
                freeLarge.push_back(b);
            else if (b)
                ::db::freeLarge(b);
        }
    }
    ~BlockCache()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
            cacheGone = true;
        }
        wake.notify_one();
        if (maker.joinable())
            maker.join();
        for (void *b : free)
            std::free(b);
        for (void *b : freeLarge)
            ::db::freeLarge(b);
    }
};

BlockCache &blockCache()
{
    static BlockCache cache;
    return cache;
}

void *takeBlock(bool large)
{
    if (!cacheGone) {
        BlockCache &c = blockCache();
        std::lock_guard lock(c.mutex);
        std::vector<void *> &kept = large ? c.freeLarge : c.free;
        void *b = nullptr;
        if (!kept.empty()) {
            b = kept.back();
            kept.pop_back();
        }
        if (large)
            c.askAhead();
        if (b)
            return b;
    }
    if (large)
        return newLarge();
    void *b = std::malloc(kBlockBytes);
    if (!b)
        throw std::bad_alloc();
    return b;
}

void giveBlock(void *b, bool large)
{
    if (cacheGone) {
        large ? freeLarge(b) : std::free(b);
        return;
    }
    BlockCache &c = blockCache();
    {
        std::lock_guard lock(c.mutex);
        if (c.bytes() < kKeptBytes) {
            (large ? c.freeLarge : c.free).push_back(b);
            return;
        }
    }
    large ? freeLarge(b) : std::free(b);
}
} // namespace

void Recordset::releaseKeptBlocks()
{
    if (cacheGone)
        return;
    BlockCache &c = blockCache();
    std::vector<void *> small, large;
    {
        std::lock_guard lock(c.mutex);
        small.swap(c.free);
        large.swap(c.freeLarge);
    }
    for (void *b : small)
        std::free(b);
    for (void *b : large)
        freeLarge(b);
}

void *Recordset::takeLargeBlock()
{
    static_assert(kLargeBlockBytes == kLargeBytes);
    return takeBlock(true);
}

void Recordset::giveLargeBlock(void *block)
{
    giveBlock(block, true);
}

Recordset::Data::~Data()
{
    for (void *b : blocks)
        giveBlock(b, false);
    for (void *b : largeBlocks)
        giveBlock(b, true);
    for (void *b : bigBlocks)
        std::free(b);
}

size_t Recordset::Data::takeBlock(void **at)
{
    if (blocks.size() < kSmallBlocks) {
        blocks.push_back(db::takeBlock(false));
        *at = blocks.back();
        return kBlockBytes;
    }
    largeBlocks.push_back(db::takeBlock(true));
    *at = largeBlocks.back();
    return kLargeBytes;
}

bool Recordset::appendRows(Recordset &&more)
{
    if (!data_ || !more.data_ || data_ == more.data_ || more.data_->cols != data_->cols)
        return false;
    Data &to = *data_;
    Data &from = *more.data_;
    to.rows.insert(to.rows.end(), from.rows.begin(), from.rows.end());
    for (std::vector<void *> Data::*kept : {&Data::blocks, &Data::largeBlocks, &Data::bigBlocks}) {
        (to.*kept).insert((to.*kept).end(), (from.*kept).begin(), (from.*kept).end());
        (from.*kept).clear();
    }
    from.rows.clear();
    more.data_.reset();
    more.pos_ = 0;
    return true;
}

Recordset::Cell *Recordset::Data::newRow()
{
    const size_t n = size_t(cols > 0 ? cols : 1);
    if (cellsLeft < n) {
        if (n * sizeof(Cell) > kBlockBytes) {
            // A row wider than a block (thousands of columns) gets its own.
            void *b = std::malloc(n * sizeof(Cell));
            if (!b)
                throw std::bad_alloc();
            bigBlocks.push_back(b);
            Cell *row = static_cast<Cell *>(b);
            for (size_t c = 0; c < n; ++c)
                new (row + c) Cell;
            rows.push_back(row);
            return row;
        }
        void *b = nullptr;
        cellsLeft = takeBlock(&b) / sizeof(Cell);
        cellNext = static_cast<Cell *>(b);
    }
    Cell *row = cellNext;
    for (size_t c = 0; c < n; ++c)
        new (row + c) Cell;
    cellNext += n;
    cellsLeft -= n;
    rows.push_back(row);
    return row;
}

const char *Recordset::Data::keep(const char *bytes, size_t n)
{
    static_assert(sizeof(Cell) == 12);
    if (n == 0)
        return kEmpty;
    if (n >= kMaxValueBytes) // more than a cell's length holds
        throw std::bad_alloc();
    if (n > textLeft) {
        if (n > kBlockBytes / 4) {
            // A large value gets a block of its own; the current block stays in use.
            void *b = std::malloc(n);
            if (!b)
                throw std::bad_alloc();
            bigBlocks.push_back(b);
            std::memcpy(b, bytes, n);
            return static_cast<const char *>(b);
        }
        void *b = nullptr;
        textLeft = takeBlock(&b);
        textNext = static_cast<char *>(b);
    }
    char *at = textNext;
    std::memcpy(at, bytes, n);
    textNext += n;
    textLeft -= n;
    return at;
}

void Recordset::forgetConnection()
{
    if (data_)
        data_->conn.reset();
}

Recordset Recordset::fromStatement(Statement &stmt, std::shared_ptr<Connection> conn)
{
    Recordset rs;
    auto d = std::make_shared<Data>();
    sqlite3_stmt *st = stmt.handle();
    d->cols = sqlite3_column_count(st);
    for (int c = 0; c < d->cols; ++c) {
        d->names << QString::fromUtf8(sqlite3_column_name(st, c));
        const char *t = sqlite3_column_table_name(st, c);
        const char *o = sqlite3_column_origin_name(st, c);
        d->originTables << (t ? QString::fromUtf8(t) : QString());
        d->originColumns << (o ? QString::fromUtf8(o) : QString());
    }
    for (int c = 0; c < d->cols; ++c) {
        if (d->originColumns[c].compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 &&
            !d->originTables[c].isEmpty()) {
            d->idCol = c;
            d->baseTable = d->originTables[c];
            break;
        }
    }
    if (d->baseTable.isEmpty() && d->cols > 0)
        d->baseTable = d->originTables[0];
    d->conn = std::move(conn);
    readInto(*d, stmt);
    rs.data_ = std::move(d);
    rs.pos_ = 0;
    return rs;
}

bool Recordset::readMore(Statement &stmt)
{
    if (!data_ || sqlite3_column_count(stmt.handle()) != data_->cols)
        return false;
    readInto(*data_, stmt);
    return true;
}

void Recordset::readInto(Data &data, Statement &stmt)
{
    Data *const d = &data;
    sqlite3_stmt *st = stmt.handle();
    const int cols = d->cols;
    if (cols == 0) {
        // A statement without columns (CREATE, DROP, PRAGMA x=y) still runs.
        while (stmt.step()) {
        }
    } else {
        // A sorted or grouped result repeats a text down its column (a
        // partner's name on each of its lines, a goods name on its two
        // rows): a text equal to the one a row or two above shares its
        // bytes, which are never changed in place.
        const Cell *above = nullptr, *twoAbove = nullptr;
        const auto sameAbove = [&](int col, const char *bytes, size_t n) -> const char * {
            // The last byte first: texts of one length down a column (dates,
            // numbers, codes) most often differ at their end.
            for (const Cell *r : {above, twoAbove})
                if (r && r[col].type == 3 && r[col].len == n && (n == 0 || r[col].p[n - 1] == bytes[n - 1]) &&
                    std::memcmp(r[col].p, bytes, n) == 0)
                    return r[col].p;
            return nullptr;
        };
        while (stmt.step()) {
            Cell *row = d->newRow();
            for (int c = 0; c < cols; ++c) {
                Cell &cell = row[c];
                // One call finds the column's value; each sqlite3_column_*
                // call would find it again. The connection is used by this
                // thread alone, so reading the value directly is safe.
                sqlite3_value *v = sqlite3_column_value(st, c);
                switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                    cell.type = 1;
                    cell.i = sqlite3_value_int64(v);
                    break;
                case SQLITE_FLOAT:
                    cell.type = 2;
                    cell.d = sqlite3_value_double(v);
                    break;
                case SQLITE_TEXT: {
                    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
                    const int n = sqlite3_value_bytes(v);
                    cell.type = 3;
                    cell.len = quint32(n);
                    cell.p = sameAbove(c, p, size_t(n));
                    if (!cell.p)
                        cell.p = d->keep(p, size_t(n));
                    break;
                }
                case SQLITE_BLOB: {
                    const char *p = static_cast<const char *>(sqlite3_value_blob(v));
                    const int n = sqlite3_value_bytes(v);
                    cell.type = 4;
                    cell.len = quint32(n);
                    cell.p = d->keep(p, size_t(n));
                    break;
                }
                default:
                    cell.type = 0;
                }
            }
            twoAbove = above;
            above = row;
        }
        if (!d->largeBlocks.empty() && !cacheGone)
            blockCache().stopAhead();
    }
}

int Recordset::recordCount() const
{
    if (!data_ || data_->cols == 0)
        return 0;
    return int(data_->rows.size());
}

int Recordset::fieldCount() const
{
    return data_ ? data_->cols : 0;
}

QString Recordset::fieldName(int col) const
{
    return data_ ? data_->names.value(col) : QString();
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!data_)
        return -1;
    for (int c = 0; c < data_->cols; ++c)
        if (data_->names[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool Recordset::bof() const
{
    return !data_ || recordCount() == 0 || pos_ < 0;
}

bool Recordset::eof() const
{
    return !data_ || pos_ >= recordCount();
}

void Recordset::moveFirst()
{
    pos_ = 0;
    adding_ = false;
    dirty_.clear();
}

void Recordset::moveLast()
{
    pos_ = recordCount() - 1;
    adding_ = false;
    dirty_.clear();
}

void Recordset::moveNext()
{
    if (pos_ < recordCount())
        ++pos_;
    dirty_.clear();
}

void Recordset::movePrevious()
{
    if (pos_ >= 0)
        --pos_;
    dirty_.clear();
}

int Recordset::absolutePosition() const
{
    if (pos_ < 0 || pos_ >= recordCount())
        return 0;
    return pos_ + 1;
}

void Recordset::setAbsolutePosition(int pos1)
{
    pos_ = qBound(-1, pos1 - 1, recordCount());
    dirty_.clear();
}

Recordset::Cell &Recordset::cell(int row, int col)
{
    return data_->rows[size_t(row)][col];
}

const Recordset::Cell &Recordset::cell(int row, int col) const
{
    return data_->rows[size_t(row)][col];
}

QVariant Recordset::toVariant(const Cell &c) const
{
    switch (c.type) {
    case 1:
        return QVariant(c.i);
    case 2:
        return QVariant(c.d);
    case 3:
        return QVariant(QString::fromUtf8(c.p, qsizetype(c.len)));
    case 4:
        return QVariant(QByteArray(c.p, qsizetype(c.len)));
    default:
        return {};
    }
}

void Recordset::store(Cell &c, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        c.type = 0;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        c.type = 1;
        c.i = v.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        c.type = 2;
        c.d = v.toDouble();
        return;
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        c.p = data_->keep(b.constData(), size_t(b.size()));
        c.type = 4;
        c.len = quint32(b.size());
        return;
    }
    default: {
        QString s;
        if (v.typeId() == QMetaType::QDate)
            s = v.toDate().toString(Qt::ISODate);
        else if (v.typeId() == QMetaType::QDateTime)
            s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else
            s = v.toString();
        QByteArray b = s.toUtf8();
        c.p = data_->keep(b.constData(), size_t(b.size()));
        c.type = 3;
        c.len = quint32(b.size());
    }
    }
}

int Recordset::requireField(const QString &name) const
{
    int col = fieldIndex(name);
    if (col < 0)
        throw Error(1, QStringLiteral("no field named ") + name);
    return col;
}

QVariant Recordset::value(int col) const
{
    if (!data_ || col < 0 || col >= data_->cols || pos_ < 0 || pos_ >= recordCount())
        return {};
    return toVariant(cell(pos_, col));
}

QVariant Recordset::value(const QString &name) const
{
    int col = fieldIndex(name);
    if (col < 0 || pos_ < 0 || pos_ >= recordCount())
        return {};
    return toVariant(cell(pos_, col));
}

bool Recordset::isNull(const QString &name) const
{
    return isNullAt(fieldIndex(name));
}

QString Recordset::text(const QString &name) const
{
    return textAt(fieldIndex(name));
}

double Recordset::number(const QString &name) const
{
    return numberAt(fieldIndex(name));
}

qint64 Recordset::integer(const QString &name) const
{
    return integerAt(fieldIndex(name));
}

bool Recordset::isNullAt(int col) const
{
    if (!data_ || col < 0 || col >= data_->cols || pos_ < 0 || pos_ >= recordCount())
        return true;
    return cell(pos_, col).type == 0;
}

int Recordset::typeAt(int col) const
{
    return isNullAt(col) ? 0 : cell(pos_, col).type;
}

QByteArrayView Recordset::bytesAt(int col) const
{
    if (isNullAt(col))
        return {};
    const Cell &c = cell(pos_, col);
    return c.type == 3 ? QByteArrayView(c.p, qsizetype(c.len)) : QByteArrayView();
}

QString Recordset::textAt(int col) const
{
    if (isNullAt(col))
        return {};
    const Cell &c = cell(pos_, col);
    switch (c.type) {
    case 1:
        return QString::number(c.i);
    case 2:
        return QString::number(c.d, 'g', 15);
    case 3:
        return QString::fromUtf8(c.p, qsizetype(c.len));
    default:
        return toVariant(c).toString();
    }
}

double Recordset::numberAt(int col) const
{
    return numberIn(pos_, col);
}

double Recordset::otherNumber(const Cell &c) const
{
    return c.type == 1 ? double(c.i) : toVariant(c).toDouble();
}

qint64 Recordset::integerAt(int col) const
{
    return integerIn(pos_, col);
}

qint64 Recordset::otherInteger(const Cell &c) const
{
    return c.type == 2 ? qint64(c.d) : toVariant(c).toLongLong();
}

bool Recordset::find(const QString &name, const QVariant &value)
{
    int col = requireField(name);
    const bool textual = value.typeId() == QMetaType::QString;
    const QString wanted = value.toString();
    for (int r = qMax(pos_, 0); r < recordCount(); ++r) {
        QVariant v = toVariant(cell(r, col));
        bool match = textual ? v.toString().compare(wanted, Qt::CaseInsensitive) == 0
                             : (v.isValid() && (v == value || v.toDouble() == value.toDouble()));
        if (match) {
            pos_ = r;
            dirty_.clear();
            return true;
        }
    }
    pos_ = recordCount();
    return false;
}

bool Recordset::find(const std::function<bool(const Recordset &)> &pred)
{
    for (int r = qMax(pos_, 0); r < recordCount(); ++r) {
        pos_ = r;
        if (pred(*this)) {
            dirty_.clear();
            return true;
        }
    }
    pos_ = recordCount();
    return false;
}

void Recordset::addNew()
{
    if (!data_)
        throw Error(1, QStringLiteral("recordset is closed"));
    if (data_->cols == 0)
        throw Error(1, QStringLiteral("recordset has no fields"));
    data_->newRow();
    pos_ = recordCount() - 1;
    adding_ = true;
    dirty_.clear();
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    int col = requireField(name);
    if (pos_ < 0 || pos_ >= recordCount())
        throw Error(1, QStringLiteral("no current row"));
    store(cell(pos_, col), value);
    if (std::find(dirty_.begin(), dirty_.end(), col) == dirty_.end())
        dirty_.push_back(col);
}

void Recordset::update()
{
    if (!data_ || !data_->conn || data_->baseTable.isEmpty())
        throw Error(1, QStringLiteral("recordset cannot be written back"));
    if (pos_ < 0 || pos_ >= recordCount())
        throw Error(1, QStringLiteral("no current row"));
    Connection &conn = *data_->conn;
    QStringList cols;
    QVariantList params;
    for (int col : dirty_) {
        // A change that cannot reach the table (a computed column, one of
        // another table) must not vanish while update() reports success.
        if (data_->originTables[col].compare(data_->baseTable, Qt::CaseInsensitive) != 0)
            throw Error(1, QStringLiteral("field cannot be written back: ") + data_->names[col]);
        if (col == data_->idCol && !adding_)
            throw Error(1, QStringLiteral("the id of a stored row cannot be changed"));
        cols << data_->originColumns[col];
        params << toVariant(cell(pos_, col));
    }
    const QString table = QLatin1Char('"') + data_->baseTable + QLatin1Char('"');
    if (adding_) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (\"%2\") VALUES (%3)")
                      .arg(table, cols.join(QStringLiteral("\",\"")), marks.join(QLatin1Char(',')));
        }
        conn.exec(sql, params);
        data_->newId = conn.lastInsertId();
        if (data_->idCol >= 0) {
            Cell &c = cell(pos_, data_->idCol);
            c.type = 1;
            c.i = data_->newId;
        }
        adding_ = false;
    } else if (!cols.isEmpty()) {
        if (data_->idCol < 0)
            throw Error(1, QStringLiteral("recordset has no id column"));
        QStringList sets;
        for (const QString &c : cols)
            sets << QLatin1Char('"') + c + QStringLiteral("\"=?");
        params << toVariant(cell(pos_, data_->idCol));
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id=?").arg(table, sets.join(QLatin1Char(',')));
        if (conn.exec(sql, params) == 0)
            throw Error(1, QStringLiteral("the row to update no longer exists"), table);
    }
    dirty_.clear();
}

void Recordset::remove()
{
    if (!data_ || !data_->conn || data_->idCol < 0)
        throw Error(1, QStringLiteral("recordset cannot delete rows"));
    if (pos_ < 0 || pos_ >= recordCount())
        throw Error(1, QStringLiteral("no current row"));
    if (data_->conn->exec(QStringLiteral("DELETE FROM \"%1\" WHERE id=?").arg(data_->baseTable),
                          {toVariant(cell(pos_, data_->idCol))}) == 0)
        throw Error(1, QStringLiteral("the row to delete no longer exists"), data_->baseTable);
    data_->rows.erase(data_->rows.begin() + pos_);
    dirty_.clear();
}

qint64 Recordset::newId() const
{
    return data_ ? data_->newId : 0;
}

QString Recordset::baseTable() const
{
    return data_ ? data_->baseTable : QString();
}

} // namespace db
