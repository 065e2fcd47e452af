#pragma once
// How a document change that the database refused reaches the user: a short
// message naming the log file, where the database's own words and the
// statement go.

#include "platform/db/Database.h"
#include "shared/Glmk.h"

#include <QString>
#include <utility>

namespace posting
{

// The message of a statement that failed: the change is rolled back.
QString dbFailure(const db::Error &e);

// Runs `work` on a connection to the period's data file and gives back its
// outcome (anything with a `message`). A file that cannot be opened, or an
// error that `work` lets through, gives the outcome of a failed statement.
template <typename Work> auto onDataFile(Work &&work) -> decltype(work(std::declval<db::Connection &>()))
{
    try {
        db::ConnectionPtr conn = glmk::OpenData();
        return work(*conn);
    } catch (const db::Error &e) {
        decltype(work(std::declval<db::Connection &>())) failed{};
        failed.message = dbFailure(e);
        return failed;
    }
}

} // namespace posting
