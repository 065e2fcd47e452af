#pragma once
// How a benchmark's bare statement reads a row: every column as its own
// type (a number is not made into a text), a text's bytes touched.
#include "platform/db/Database.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

// The bare side's connection: SQLite opened directly, with the flags the
// program opens its own with (the file read-only by URI, no mutex taken
// around each call) and nothing of the program's: no progress handler, no
// functions of its own. Kept from run to run, as the program keeps its
// connections: a fair bare side pays neither a mutex per column read nor an
// open per run.
class BareConnection
{
public:
    explicit BareConnection(const QString &path)
    {
        const QByteArray uri = (QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                                QStringLiteral("?mode=ro"))
                                   .toUtf8();
        if (sqlite3_open_v2(uri.constData(), &db_, SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare: cannot open %s: %s\n", qPrintable(path),
                         db_ ? sqlite3_errmsg(db_) : "out of memory");
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_timeout(db_, 5000);
    }
    ~BareConnection() { sqlite3_close_v2(db_); }
    BareConnection(const BareConnection &) = delete;
    BareConnection &operator=(const BareConnection &) = delete;

    sqlite3 *handle() const { return db_; }
    bool isOpen() const { return db_ != nullptr; }

    // The first column of the first row; invalid when there is none.
    QVariant scalar(const QString &sql) const
    {
        sqlite3_stmt *st = nullptr;
        QVariant out;
        if (db_ && sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            switch (sqlite3_column_type(st, 0)) {
            case SQLITE_INTEGER:
                out = qint64(sqlite3_column_int64(st, 0));
                break;
            case SQLITE_FLOAT:
                out = sqlite3_column_double(st, 0);
                break;
            case SQLITE_TEXT:
                out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                        sqlite3_column_bytes(st, 0));
                break;
            default:
                break;
            }
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *db_ = nullptr;
};

inline std::shared_ptr<BareConnection> openBare(const QString &path)
{
    return std::make_shared<BareConnection>(path);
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

// A statement's values bound as the bare side binds them: texts as UTF-8,
// whole and real numbers as themselves.
inline void bindBare(sqlite3_stmt *st, const QVariantList &values)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(st) && i <= values.size(); ++i) {
        const QVariant &x = values[i - 1];
        switch (x.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(st, i, x.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(st, i, x.toDouble());
            break;
        default: {
            const QByteArray t = x.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

// A statement run bare with its values bound (bindBare), every column of
// every row read; the rows.
inline size_t bareStatement(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (!db || sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare: %s\n", db ? sqlite3_errmsg(db) : "no connection");
        return 0;
    }
    bindBare(st, values);
    size_t rows = 0, bytes = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        bytes += readBareRow(st, cols);
        ++rows;
    }
    sqlite3_finalize(st);
    return bytes > 0 ? rows : rows;
}

// A program folder's own business date: the day of its last sale, the day
// its trader logs in at (the login window proposes the clock's day). Invalid
// when the folder has no sales.
template <class Connection> QDate businessDateOf(Connection &data)
{
    return QDate::fromString(data.scalar(QStringLiteral("SELECT max(ywrq) FROM xsb")).toString().left(10), Qt::ISODate);
}

// A window benchmark's session in the program folder `data`: operator
// system with every right, the main period writable, two decimals. False,
// said on stderr, when `data` holds no data file of the program.
inline bool logInForBench(const QString &data)
{
    installation::setProgramFolder(data);
    const QString file = installation::dataFile(QStringLiteral("zv_main.mdb"));
    try {
        if (!QFileInfo(file).isFile())
            throw db::Error(SQLITE_CANTOPEN, QStringLiteral("no such file"), file);
        db::Connection::open(file, db::OpenMode::ReadOnly)->scalar(QStringLiteral("SELECT count(*) FROM xsb"));
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s is no program folder with a data file (data/zv_main.mdb): %s\n",
                     qPrintable(QDir::toNativeSeparators(data)), e.what());
        return false;
    }
    LoginState &s = loginState();
    s.PeriodDbFile = QStringLiteral("zv_main.mdb");
    s.PeriodWritable = 1;
    s.AmountDecimals = 2;
    s.QuantityDecimals = 2;
    s.SessionUser = QStringLiteral("system");
    s.SessionOperatorName = QStringLiteral("system");
    s.SessionRights = QString(400, QLatin1Char('1')); // every window, as system has
    return true;
}
