#pragma once
// A posting's transaction: one of its own, or a savepoint inside the
// caller's (the data generator batches many saves in one transaction).
//
// Every running sum a posting moves (moveBalance) is judged where it ends,
// not at each movement: a save, edit or delete moves a balance in steps (an
// edit takes the stored form back before it posts the new one; a transfer
// from an account to itself raises and lowers the same balance), and a step
// in between may pass what is held whole when the end does not. The scope
// keeps each balance it moved as an exact sum (the stored value follows it,
// whatever it is on the way), and commit refuses with a PostingError naming
// the first balance that would end past what is held whole; nothing is
// committed then. A scope opened inside another on the same connection hands
// its balances on to that one as it commits, and the outer one judges them.

#include "platform/db/Database.h"

#include <memory>
#include <optional>

namespace posting {

class Scope {
public:
    explicit Scope(db::Connection &conn);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
    // Judges the balances moved (or hands them to the enclosing scope), then
    // commits; throws PostingError, committing nothing, when one ends past
    // what is held whole.
    void commit();

    class Book; // the balances moved inside the scope (Balances.cpp)

private:
    std::optional<db::Transaction> tx_;
    std::optional<db::Savepoint> sp_;
    std::unique_ptr<Book> book_;
};

} // namespace posting
