/*
 * Runs SQL on SQLite files through RAII guards and turns SQLite's result codes into thrown errors.
 * An opened connection lends out prepared statements: a statement takes a kept one or prepares its
 * own, and on destruction hands a read-only one back for the next run of the same text.
 * Transactions and savepoints send their commands as scripts over the same connection and undo
 * their work unless committed. Watches and stop flags are per-thread pointers that the progress
 * handler of each opened connection reads while a statement runs. Opens share one process-wide
 * gate, which can be held to keep new ones waiting.
 */
#include "platform/db/Database.h"

#include "platform/core/PrivateFiles.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

static QString errorText(int code, const QString &message, const QString &sql)
{
    QString s = QStringLiteral("SQLite %1: %2").arg(code).arg(message);
    if (!sql.isEmpty())
        s += QStringLiteral(" [") + sql + QLatin1Char(']');
    return s;
}

// The what() text is built once here from code, message and statement; the parts are also kept
// singly, so that callers can decide by code without parsing text.
Error::Error(int code, const QString &message, const QString &sql, int systemErrno, const QString &file)
    : std::runtime_error(errorText(code, message, sql).toStdString()), code_(code), systemErrno_(systemErrno),
      message_(message), sql_(sql), file_(file)
{
}

bool Error::isConstraint() const
{
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT. The commit hook's refusal (531) has the same low byte,
    // but it concerns the file and not the data, so it is taken out by its full code.
    return (code_ & 0xff) == SQLITE_CONSTRAINT && code_ != SQLITE_CONSTRAINT_COMMITHOOK;
}

bool Error::isDiskFull() const
{
    // The WAL's shared memory that cannot grow fails as an I/O error.
    return (code_ & 0xff) == SQLITE_FULL || systemErrno_ == ENOSPC || systemErrno_ == EDQUOT;
}

bool Error::isInterrupt() const
{
    return (code_ & 0xff) == SQLITE_INTERRUPT;
}

// SQLite's words for its last error; for a commit the file's second name
// refused, what the log should say (SQLite says "constraint failed").
static QString lastMessage(sqlite3 *db, const char *message)
{
    if (sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_COMMITHOOK)
        return QStringLiteral("commit refused: the file has a second name (a hard link)");
    return QString::fromUtf8(message);
}

// Reads the error state SQLite keeps on the connection, which a later call there may replace: call
// it straight after the failure, before anything else uses the connection.
static Error lastError(sqlite3 *db, const QString &sql)
{
    const char *file = sqlite3_db_filename(db, "main");
    return Error(sqlite3_extended_errcode(db), lastMessage(db, sqlite3_errmsg(db)), sql, sqlite3_system_errno(db),
                 file ? QString::fromUtf8(file) : QString());
}

namespace {
// All four belong to one thread, so they need no lock, and a watch or flag set on one thread has
// no effect on statements another thread runs. They point at objects owned by the guards below or
// by their callers, and the guards put the former values back when they go.
thread_local WorkWatch *currentWatch = nullptr;
thread_local std::function<void()> *currentTick = nullptr;
thread_local bool ticking = false;
thread_local const std::atomic<bool> *currentStop = nullptr;

// A file with a second name (a hard link) can be written through that name
// by another program, whose journal SQLite keeps beside that name: neither
// writer sees the other's journal, and both would put theirs into the one
// file. While it has one, every commit to it is refused (and rolled back).
// A look at the file's links before each commit is one system call.
int refuseASecondName(void *db)
{
    const char *file = sqlite3_db_filename(static_cast<sqlite3 *>(db), "main");
    struct stat st {};
    // An in-memory or temporary database has no file name and is let through, as is a file that
    // stat cannot read. Non-zero makes SQLite turn the COMMIT into a rollback, which callers see
    // as SQLITE_CONSTRAINT_COMMITHOOK.
    return file && *file && ::stat(file, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1 ? 1 : 0;
}

// Called by SQLite from inside a running statement, and directly by tickNow(), which ignores the
// result: a set stop flag ends only statements.
int progressTick(void *)
{
    // The flag keeps a tick that leads back here from starting a second tick inside the first.
    if (currentTick && !ticking) {
        ticking = true;
        (*currentTick)();
        ticking = false;
    }
    // Non-zero interrupts the statement.
    return currentStop && currentStop->load(std::memory_order_acquire) ? 1 : 0;
}
} // namespace

// Only the innermost flag is looked at; the outer one is remembered and counts again once this
// guard goes. Guards must therefore end in the reverse order of their making, as locals do.
StopWhenSet::StopWhenSet(const std::atomic<bool> &flag) : outer_(currentStop)
{
    currentStop = &flag;
}

StopWhenSet::~StopWhenSet()
{
    currentStop = outer_;
}

WorkWatch::WorkWatch(std::function<void()> tick) : tick_(std::move(tick)), outer_(currentWatch)
{
    currentWatch = this;
    // Points into this object, which is why a watch cannot be copied. An empty function silences
    // ticking for as long as this watch lives, even when an outer watch has a tick.
    currentTick = tick_ ? &tick_ : nullptr;
}

void WorkWatch::tickNow()
{
    progressTick(nullptr);
}

WorkWatch::~WorkWatch()
{
    currentWatch = outer_;
    currentTick = outer_ && outer_->tick_ ? &outer_->tick_ : nullptr;
}

Connection::Connection(sqlite3 *db, const QString &path, bool readOnly) : db_(db), path_(path), readOnly_(readOnly) {}

Connection::~Connection()
{
    // Statements go before the connection: sqlite3_close_v2 with one still unfinalized would only
    // mark the connection closed and keep it, and its file, until the last statement is gone.
    for (const Prepared &p : prepared_)
        sqlite3_finalize(p.stmt);
    sqlite3_finalize(schemaQuery_);
    sqlite3_close_v2(db_);
}

namespace
{
// The most finished queries one connection keeps; a 25th pushes out the one run longest ago.
constexpr size_t kKeptPrepared = 24;
}

// Gives the number SQLite changes with each change of the schema, or -1 when it cannot be read.
// Its own statement is prepared once and kept apart from the list, since this runs for each lookup
// that finds its text.
int Connection::schemaVersion()
{
    if (!schemaQuery_ && sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &schemaQuery_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(schemaQuery_);
        schemaQuery_ = nullptr;
        return -1;
    }
    const int version = sqlite3_step(schemaQuery_) == SQLITE_ROW ? sqlite3_column_int(schemaQuery_, 0) : -1;
    // Ends the read at once; a statement left on its row would keep a read of the file open.
    sqlite3_reset(schemaQuery_);
    return version;
}

// Hands out a kept statement and takes it off the list, so two users never share one cursor: a
// second Statement of the same text made meanwhile prepares its own. The caller then owns it.
sqlite3_stmt *Connection::takePrepared(const QString &sql, int *schema)
{
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
        if (it->sql == sql) {
            // Copied first, because erase leaves the iterator and its element unusable.
            const Prepared p = *it;
            prepared_.erase(it);
            // A query kept at schema version 7 is dropped once an added column has made it 8; the
            // null result makes the Statement prepare it anew. A version that cannot be read (-1)
            // counts as changed too.
            if (p.schema >= 0 && p.schema == schemaVersion()) {
                *schema = p.schema;
                return p.stmt;
            }
            sqlite3_finalize(p.stmt);
            return nullptr;
        }
    return nullptr;
}

void Connection::keepPrepared(const QString &sql, sqlite3_stmt *stmt, int schema)
{
    // Done and without its values: it holds no read of the file open and
    // keeps nothing a caller bound.
    sqlite3_reset(stmt);
    // A reset alone leaves the bound values in place.
    sqlite3_clear_bindings(stmt);
    prepared_.insert(prepared_.begin(), {sql, stmt, schema});
    if (prepared_.size() > kKeptPrepared) {
        sqlite3_finalize(prepared_.back().stmt);
        prepared_.pop_back();
    }
}

namespace
{
std::shared_mutex &openGate()
{
    // Opens take this mutex shared and so run side by side; only holdOpens() takes it alone.
    static std::shared_mutex gate;
    return gate;
}
} // namespace

std::unique_lock<std::shared_mutex> holdOpens()
{
    // Waits until opens under way have done their first read. The holding thread must not call
    // Connection::open before letting go, as that asks for the same mutex.
    return std::unique_lock<std::shared_mutex>(openGate());
}

bool heldElsewhere(const QString &path)
{
    sqlite3 *raw = nullptr;
    // Opened directly and not through Connection::open, so it does not wait at the gate. Without
    // the create flag a missing file fails to open and gives false, like other failures that are
    // not a lock.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 500);
        // Opening alone takes no lock; reading the schema table does, and so meets the other
        // program's.
        rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(raw);
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::shared_ptr<Connection> Connection::open(const QString &path, OpenMode mode)
{
    // Through the first read below: from then on the connection holds the
    // file (a WAL file keeps its readers' shared lock), which a file put
    // in place under its name waits for.
    std::shared_lock<std::shared_mutex> opening(openGate());
    if (mode != OpenMode::Create && !QFileInfo::exists(path))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("file not found: ") + path, {}, 0, path);
    // A new database is its owner's alone; SQLite keeps an existing file's
    // mode and gives its journals the same.
    if (mode == OpenMode::Create && !QFileInfo::exists(path))
        jxc::files::createPrivateFile(path);

    // NOMUTEX leaves out SQLite's own locking of the connection: it may be used by only one thread
    // at a time.
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly:
    case OpenMode::Immutable:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::ReadWrite:
    case OpenMode::Scratch:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    // Fully encoded, so that signs of the name are not read as parts of the URI: "a?b.db" becomes
    // "a%3Fb.db", and only the "?" added below starts the parameters.
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    const bool readOnly = mode == OpenMode::ReadOnly || mode == OpenMode::Immutable;
    if (mode == OpenMode::ReadOnly)
        uri += QStringLiteral("?mode=ro");
    else if (mode == OpenMode::Immutable)
        uri += QStringLiteral("?mode=ro&immutable=1");
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(uri.toUtf8().constData(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle. Its message must be copied before the close,
        // and the handle closed even so; it is null only when there was no memory for it.
        Error e(rc, raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("cannot open"), path,
                raw ? sqlite3_system_errno(raw) : 0, path);
        sqlite3_close_v2(raw);
        throw e;
    }
    // From here the connection owns the handle, so a throw from one of the steps below closes it.
    std::shared_ptr<Connection> conn(new Connection(raw, path, readOnly));
    // Locks held by others are waited for up to five seconds before a statement fails as busy.
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_extended_result_codes(raw, 1);
    // A busy notice of long work looks in between steps; without a watch
    // this costs one test every few thousand steps.
    sqlite3_progress_handler(raw, 4000, &progressTick, nullptr);
    registerJetFunctions(raw);
    if (!readOnly)
        sqlite3_commit_hook(raw, &refuseASecondName, raw);
    if (mode == OpenMode::Scratch) {
        conn->execScript(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF;"));
    } else if (!readOnly) {
        // A file that is not a database shows here, before any caller reads it.
        conn->execScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"));
    } else {
        // Opening reads nothing of the file yet; this does, so a file that is no database fails
        // here, and the first read falls within the gate.
        conn->scalar(QStringLiteral("PRAGMA schema_version"));
    }
    return conn;
}

int Connection::exec(const QString &sql, const QVariantList &params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    // Rows are stepped over, as from a RETURNING clause, because the change is complete only at
    // the end.
    while (st.step()) {
    }
    // Rows changed by triggers are not counted. A statement that is no INSERT, UPDATE or DELETE
    // leaves the count of the one before it.
    return sqlite3_changes(db_);
}

// Stops at the first statement that fails; those before it stay done unless a transaction around
// them is rolled back.
void Connection::execScript(const QString &sql)
{
    char *err = nullptr;
    QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // Copied before the next line frees the text.
        QString msg = err ? lastMessage(db_, err) : QString();
        sqlite3_free(err);
        const char *file = sqlite3_db_filename(db_, "main");
        throw Error(sqlite3_extended_errcode(db_), msg, sql.left(200), sqlite3_system_errno(db_),
                    file ? QString::fromUtf8(file) : QString());
    }
}

Recordset Connection::query(const QString &sql, const QVariantList &params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    // shared_from_this() needs a connection held by a shared_ptr, as open() returns it.
    return Recordset::fromStatement(st, shared_from_this());
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    // A NULL in the first column also comes back as an invalid QVariant, so it cannot be told from
    // no row.
    if (st.step() && st.columnCount() > 0)
        return st.column(0);
    return {};
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

bool Connection::inTransaction() const
{
    // SQLite leaves autocommit mode at BEGIN or an outermost SAVEPOINT and returns to it at the
    // end, also when it rolled back by itself after an error.
    return sqlite3_get_autocommit(db_) == 0;
}

Statement::Statement(Connection &conn, const QString &sql) : conn_(conn), sql_(sql)
{
    stmt_ = conn.takePrepared(sql, &schema_);
    if (stmt_)
        return;
    // Read before the text is prepared: a change in between makes the
    // version older than the statement, so it is prepared anew next time.
    schema_ = conn.schemaVersion();
    QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    int rc = sqlite3_prepare_v2(conn.handle(), utf8.constData(), int(utf8.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        throw lastError(conn.handle(), sql);
    // Blank text or a mere comment prepares without error but gives no statement.
    if (!stmt_)
        throw Error(SQLITE_MISUSE, QStringLiteral("empty statement"), sql);
    // Only the first statement of a text would run: a second one must not be
    // dropped while the caller is told the whole text succeeded.
    if (tail && *tail) {
        sqlite3_stmt *next = nullptr;
        // The rest is prepared only to see whether it holds anything: "SELECT 1; -- done" gives no
        // second statement and passes, "SELECT 1; SELECT 2" is refused, and so is a rest that does
        // not parse.
        const int rest = sqlite3_prepare_v2(conn.handle(), tail, -1, &next, nullptr);
        sqlite3_finalize(next);
        if (rest != SQLITE_OK || next) {
            // The destructor does not run for an object whose constructor throws, so the statement
            // is let go here.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw Error(SQLITE_MISUSE, QStringLiteral("more than one statement"), sql);
        }
    }
}

// Uses the connection, which must therefore outlive its statements.
Statement::~Statement()
{
    // Only queries are kept: a change runs once more only by chance, and a
    // kept one would hold its text's memory for nothing.
    if (stmt_ && sqlite3_stmt_readonly(stmt_) && schema_ >= 0)
        conn_.keepPrepared(sql_, stmt_, schema_);
    else
        sqlite3_finalize(stmt_);
}

void Statement::bindAll(const QVariantList &params)
{
    int expected = sqlite3_bind_parameter_count(stmt_);
    // SQLite would run with NULL for a parameter left unbound; a wrong count is refused instead.
    if (expected != params.size())
        throw Error(SQLITE_RANGE,
                    QStringLiteral("statement takes %1 parameters, %2 given").arg(expected).arg(params.size()), sql_);
    // SQLite counts parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        bind(i + 1, params[i]);
}

void Statement::bind(int index1, const QVariant &v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index1);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, index1, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt_, index1, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index1, v.toDouble());
            break;
        case QMetaType::QDate:
            // SQLITE_TRANSIENT makes SQLite copy the text at once, which it must, since the
            // temporary buffer is gone after this call. Year-first text also sorts in date order.
            rc = sqlite3_bind_text(stmt_, index1, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            // Stored to the second; milliseconds are dropped.
            rc = sqlite3_bind_text(stmt_, index1,
                                   v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(),
                                   -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, index1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Strings come here, as do types not named above, in whatever text QVariant makes of them.
        default: {
            QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw lastError(conn_.handle(), sql_);
}

// After a false, a further call would run the statement from the start again.
bool Statement::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw lastError(conn_.handle(), sql_);
}

void Statement::reset()
{
    // SQLite refuses new values on a statement in mid-run, so reset comes before binding again.
    // Clearing makes a parameter not bound anew NULL, not its former value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

QVariant Statement::column(int i) const
{
    // Goes by the type of the value in this row, not the column's declared one, so one column may
    // give different types from row to row.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return {};
    }
}

qint64 Statement::integerAt(int i) const
{
    // SQLite converts what is not an integer: the text '12abc' reads as 12, and 'abc' as 0.
    return sqlite3_column_int64(stmt_, i);
}

double Statement::numberAt(int i) const
{
    return sqlite3_column_double(stmt_, i);
}

QByteArrayView Statement::textBytes(int i) const
{
    // The text is asked for before its length: the call may convert the value, and the length must
    // be that of the converted text. Reading the same column as another type can also end the
    // pointer's life.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i));
    return text ? QByteArrayView(text, sqlite3_column_bytes(stmt_, i)) : QByteArrayView();
}

QString Statement::textAt(int i) const
{
    // Makes a copy, which outlives the next step, unlike textBytes.
    return QString::fromUtf8(textBytes(i));
}

Transaction::Transaction(Connection &conn) : conn_(conn)
{
    // Takes the write lock now, waiting if need be, so that a later write does not fail over it
    // halfway through the work. SQLite has no nested BEGIN: inside a transaction this throws, and
    // Savepoint is the one to use.
    conn_.execScript(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (open_) {
        // An exception leaving a destructor would end the program, often while another is already
        // on its way.
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    conn_.execScript(QStringLiteral("COMMIT"));
    // Reached only when COMMIT did not throw; after a failure the transaction still counts as open
    // and the destructor rolls it back.
    open_ = false;
}

void Transaction::rollback()
{
    // Cleared first, so that a ROLLBACK that throws is not tried again by the destructor.
    open_ = false;
    // SQLite may have ended the transaction already, as after a commit its hook refused; a
    // ROLLBACK then would itself be an error.
    if (conn_.inTransaction())
        conn_.execScript(QStringLiteral("ROLLBACK"));
}

// Shared by all connections and threads, so names (sp1, sp2, ...) differ and a nested savepoint
// never hides the outer one's name.
static std::atomic<int> savepointCounter{0};

Savepoint::Savepoint(Connection &conn) : conn_(conn), name_(QStringLiteral("sp%1").arg(++savepointCounter))
{
    conn_.execScript(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    if (open_) {
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE then takes
            // it away.
            conn_.execScript(QStringLiteral("ROLLBACK TO ") + name_ + QStringLiteral("; RELEASE ") + name_);
        } catch (...) {
        }
    }
}

void Savepoint::commit()
{
    // Hands the changes to the enclosing transaction, which can still undo them; with none around
    // it, releasing the outermost savepoint commits.
    conn_.execScript(QStringLiteral("RELEASE ") + name_);
    open_ = false;
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped too, or one in the text would act on the sign after it: 50%_a
        // becomes 50\%\_a.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool isIdentifier(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // isLetterOrNumber() accepts letters of every script, such as é; the limit of 128 leaves
        // only the ASCII ones.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace db
