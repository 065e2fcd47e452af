#pragma once
// A thin layer over SQLite's C API: connections, prepared statements with
// bound parameters, transactions as RAII guards. Every failure throws
// db::Error carrying the statement and SQLite's own code and message.

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;

class Error : public std::runtime_error {
public:
    // `systemErrno`: the system's number for the failure of the call SQLite
    // (or the program) made, 0 when none is known.
    // `file`: the file the failure was on (a database, a copy, a folder's
    // entry), empty when none is known.
    Error(int code, const QString &message, const QString &sql = {}, int systemErrno = 0, const QString &file = {});
    int code() const { return code_; }
    int systemErrno() const { return systemErrno_; }
    QString message() const { return message_; }
    QString sql() const { return sql_; }
    QString file() const { return file_; }
    // True when a UNIQUE or PRIMARY KEY rule refused the change.
    bool isConstraint() const;
    // True when a write found no room left on the disk.
    bool isDiskFull() const;
    // True when the statement was interrupted (a cancel, a read made
    // needless): never a fault of the file or the data.
    bool isInterrupt() const;

private:
    int code_;
    int systemErrno_;
    QString message_;
    QString sql_;
    QString file_;
};

// True when another program holds the database file `path` to itself (a
// writer with an exclusive lock), so that it cannot even be read, after a
// wait of half a second for it to let go.
bool heldElsewhere(const QString &path);

enum class OpenMode {
    ReadWrite, // the file must exist
    ReadOnly,  // the file must exist; nothing can be written through it
    Create,    // created when missing
    // Read only, from a file nobody writes while it is open (one put in place
    // whole): no lock, and no journal looked for or made beside it, so a
    // file of WAL mode keeps no -wal and -shm once its readers have gone.
    Immutable,
    // Read-write, for a copy thrown away whenever its change does not
    // complete: no journal and no waiting for the disk, and the file's own
    // journal mode kept (a switch to WAL waits for the disk).
    Scratch
};

class Statement;

// Keeps every Connection::open of this process waiting until it goes: a
// file that takes the name of another (a restored copy put in place) must
// not be opened half-way, by a connection that would then read and write
// the bytes that lost the name. Held briefly, on one thread at a time.
std::unique_lock<std::shared_mutex> holdOpens();

class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // A database of memory alone, gone with its connection: nothing of it,
    // its temporary tables and sorts included, reaches any disk.
    static std::shared_ptr<Connection> openInMemory();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs one change statement; returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString &sql);
    // Runs a query and returns all its rows as a snapshot recordset that can
    // write changes back to its table through this connection.
    Recordset query(const QString &sql, const QVariantList &params = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    qint64 lastInsertId() const;
    bool inTransaction() const;
    bool isReadOnly() const { return readOnly_; }
    QString path() const { return path_; }
    sqlite3 *handle() const { return db_; }

private:
    friend class Statement;
    Connection(sqlite3 *db, const QString &path, bool readOnly);
    // Queries that ran and are done, prepared still, the last run first: a
    // window that runs its statement again (a list filled anew) does not
    // parse and plan it again. A statement in use is not among them.
    // A kept one is given out only while the file's schema is the one it
    // was prepared for: a query of "*" would otherwise name the columns it
    // had before they changed.
    struct Prepared {
        QString sql;
        sqlite3_stmt *stmt;
        int schema;
    };
    sqlite3_stmt *takePrepared(const QString &sql, int *schema);
    void keepPrepared(const QString &sql, sqlite3_stmt *stmt, int schema);
    int schemaVersion();
    sqlite3 *db_;
    QString path_;
    bool readOnly_;
    std::vector<Prepared> prepared_;
    sqlite3_stmt *schemaQuery_ = nullptr;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// While a watch lives, `tick` is called now and then (every few thousand
// steps of SQLite's engine) from inside the statements this thread runs, on
// any connection: the window's thread is busy in a long query and can still
// put up a notice. `tick` must run no statement itself. Watches nest; the
// innermost ticks.
class WorkWatch {
public:
    explicit WorkWatch(std::function<void()> tick);
    ~WorkWatch();
    // Ticks this thread's innermost watch now: for a thread that waits for
    // work another thread does (none ticks for it meanwhile).
    static void tickNow();
    WorkWatch(const WorkWatch &) = delete;
    WorkWatch &operator=(const WorkWatch &) = delete;

private:
    std::function<void()> tick_;
    WorkWatch *outer_;
};

// While it lives, a statement this thread runs, on any connection, stops
// as interrupted (SQLITE_INTERRUPT, thrown as Error) soon after `flag` is
// set, within a few thousand steps of SQLite's engine: a read another
// thread has made needless. The flag must outlive it.
class StopWhenSet {
public:
    explicit StopWhenSet(const std::atomic<bool> &flag);
    ~StopWhenSet();
    StopWhenSet(const StopWhenSet &) = delete;
    StopWhenSet &operator=(const StopWhenSet &) = delete;

private:
    const std::atomic<bool> *outer_;
};

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(Connection &conn, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bindAll(const QVariantList &params);
    void bind(int index1, const QVariant &value);
    // Advances to the next row; false when done. Throws on error.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    // The current row's column read as the type wanted, without a QVariant:
    // NULL reads as 0 or an empty text. textBytes points into the row and
    // stays valid until the next step.
    qint64 integerAt(int i) const;
    double numberAt(int i) const;
    QString textAt(int i) const;
    QByteArrayView textBytes(int i) const;
    sqlite3_stmt *handle() const { return stmt_; }
    const QString &sql() const { return sql_; }
    Connection &connection() const { return conn_; }

private:
    Connection &conn_;
    sqlite3_stmt *stmt_ = nullptr;
    QString sql_;
    int schema_ = -1; // the file's schema version it was prepared for
};

// BEGIN IMMEDIATE on construction, ROLLBACK in the destructor unless
// commit() succeeded.
class Transaction {
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();

private:
    Connection &conn_;
    bool open_ = true;
};

// A nested step inside a transaction: RELEASE on commit, ROLLBACK TO otherwise.
class Savepoint {
public:
    explicit Savepoint(Connection &conn);
    ~Savepoint();
    void commit();

private:
    Connection &conn_;
    QString name_;
    bool open_ = true;
};

// Escapes % and _ (and the escape character itself) for a LIKE pattern
// written with ESCAPE '\'.
QString escapeLike(const QString &text);

// True when text is a plain SQL identifier our own code may put into a
// statement (letters, digits, underscore).
bool isIdentifier(const QString &text);

} // namespace db
