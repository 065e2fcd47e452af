// The running sums of money a posting moves, and the scope that judges them
// where they end (see Scope.h).

#include "documents/core/Common.h"
#include "documents/core/Scope.h"

#include "platform/db/Database.h"
#include "shared/Format.h"

#include <QHash>
#include <vector>

namespace posting {

// One stored running sum: where it is, whose it is, and where it stands.
struct BookedBalance {
    QString table, column;
    qint64 id = 0;
    QString owner;       // dwmc, yhmc or djh, to name it
    int partnerType = 0; // a partner's dwlx
    fmt::Sum value;      // the exact balance now
    fmt::Sum moved;      // what moved it since the outermost scope began
};

namespace {

using Balance = BookedBalance;

QString balanceKey(const QString &table, const QString &column, qint64 id)
{
    return table + QLatin1Char('.') + column + QLatin1Char('#') + QString::number(id);
}

// "供应商“甲”的欠款": the balance as the user knows it.
QString balanceName(const Balance &b)
{
    QString owner, what;
    if (b.table == QLatin1String("wldwb")) {
        owner = b.partnerType == 1   ? QStringLiteral("供应商")
                : b.partnerType == 2 ? QStringLiteral("客户")
                                     : QStringLiteral("往来单位");
        what = b.column == QLatin1String("flje") ? QStringLiteral("返利余额") : QStringLiteral("欠款");
    } else if (b.table == QLatin1String("yhzhb")) {
        owner = QStringLiteral("账户");
        what = QStringLiteral("余额");
    } else {
        owner = QStringLiteral("单据");
        what = b.column == QLatin1String("sfje") ? QStringLiteral("已付金额") : QStringLiteral("欠款");
    }
    return QStringLiteral("%1“%2”的%3").arg(owner, b.owner, what);
}

PostingError tooLarge(const Balance &b)
{
    return PostingError(QStringLiteral("%1太大：%2，无法保存！").arg(balanceName(b), fmt::exactDigitsRule()));
}

// The balance as stored, with its owner's name; nullopt when no row has that id.
std::optional<Balance> readBalance(db::Connection &conn, const QString &table, const QString &column, qint64 id,
                                   int decimals)
{
    const QString name = table == QLatin1String("wldwb")   ? QStringLiteral("dwmc, dwlx")
                         : table == QLatin1String("yhzhb") ? QStringLiteral("yhmc, 0")
                                                           : QStringLiteral("djh, 0");
    db::Statement read(conn, QStringLiteral("SELECT %1, %2 FROM %3 WHERE id=?").arg(column, name, table));
    read.bind(1, id);
    if (!read.step())
        return std::nullopt;
    // A balance stored while more decimals were set keeps them, and so does
    // a movement finer than the decimals: each is taken at the precision of
    // its figures, so the balance stays the exact sum of its movements.
    Balance b{table, column, id, read.column(1).toString(), read.column(2).toInt(), fmt::Sum::atFigures(decimals),
              fmt::Sum::atFigures(decimals)};
    b.value.add(read.column(0).toDouble());
    return b;
}

// The innermost book open on this thread; each names the one it is inside.
thread_local Scope::Book *innermostBook = nullptr;

} // namespace

class Scope::Book {
public:
    explicit Book(db::Connection &conn) : conn_(&conn), outer_(innermostBook) { innermostBook = this; }
    ~Book()
    {
        // Scopes close in the reverse order of their opening; a book is
        // taken out wherever it stands all the same.
        for (Book **link = &innermostBook; *link; link = &(*link)->outer_)
            if (*link == this) {
                *link = outer_;
                break;
            }
    }
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;

    // The innermost book of conn; null outside every scope.
    static Book *of(db::Connection &conn)
    {
        for (Book *b = innermostBook; b; b = b->outer_)
            if (b->conn_ == &conn)
                return b;
        return nullptr;
    }

    Balance *find(const QString &key)
    {
        const auto it = index_.constFind(key);
        return it == index_.constEnd() ? nullptr : &balances_[*it];
    }

    // The balance as an enclosing scope of the same connection has it.
    std::optional<Balance> fromOuter(const QString &key) const
    {
        for (Book *b = enclosing(); b; b = b->enclosing())
            if (Balance *found = b->find(key))
                return *found;
        return std::nullopt;
    }

    Balance &put(const QString &key, const Balance &b)
    {
        if (Balance *found = find(key)) {
            *found = b;
            return *found;
        }
        index_.insert(key, balances_.size());
        balances_.push_back(b);
        return balances_.back();
    }

    // An inner scope's balances go on to the enclosing one; the outermost
    // refuses the first balance that moved and ends past what is held whole.
    void settle()
    {
        if (Book *outer = enclosing()) {
            for (const Balance &b : balances_)
                outer->put(balanceKey(b.table, b.column, b.id), b);
            return;
        }
        for (const Balance &b : balances_)
            if (!b.moved.isZero() && !b.value.heldWhole())
                throw tooLarge(b);
    }

private:
    Book *enclosing() const
    {
        for (Book *b = outer_; b; b = b->outer_)
            if (b->conn_ == conn_)
                return b;
        return nullptr;
    }

    db::Connection *conn_;
    Book *outer_;
    std::vector<Balance> balances_;
    QHash<QString, size_t> index_;
};

Scope::Scope(db::Connection &conn)
{
    if (conn.inTransaction())
        sp_.emplace(conn);
    else
        tx_.emplace(conn);
    book_ = std::make_unique<Book>(conn);
}

Scope::~Scope() = default;

void Scope::commit()
{
    book_->settle();
    // Closed: what moves after this is no longer the scope's.
    book_.reset();
    if (sp_)
        sp_->commit();
    else
        tx_->commit();
}

bool moveBalance(db::Connection &conn, const QString &table, const QString &column, qint64 id, double amount,
                 int decimals)
{
    Scope::Book *book = Scope::Book::of(conn);
    const QString key = balanceKey(table, column, id);
    Balance *b = book ? book->find(key) : nullptr;
    std::optional<Balance> started;
    if (!b) {
        started = book ? book->fromOuter(key) : std::nullopt;
        if (!started)
            started = readBalance(conn, table, column, id, decimals);
        if (!started)
            return false;
    }
    if (fmt::Sum::atFigures(decimals).add(amount).isZero())
        return true;
    if (!b)
        b = book ? &book->put(key, *started) : &*started;
    b->value.add(amount);
    b->moved.add(amount);
    // Outside a scope a movement stands alone and is judged at once.
    if (!book && !b->value.heldWhole())
        throw tooLarge(*b);
    conn.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(table, column), {b->value.value(), id});
    return true;
}

} // namespace posting
