#pragma once
// A transaction of its own, or a savepoint inside the caller's (the data
// generator batches many saves in one transaction).

#include "platform/db/Database.h"

#include <optional>

namespace posting {

class Scope {
public:
    explicit Scope(db::Connection &conn)
    {
        if (conn.inTransaction())
            sp_.emplace(conn);
        else
            tx_.emplace(conn);
    }
    void commit()
    {
        if (sp_)
            sp_->commit();
        else
            tx_->commit();
    }

private:
    std::optional<db::Transaction> tx_;
    std::optional<db::Savepoint> sp_;
};

} // namespace posting
