#pragma once
// Deleting a master record without leaving anything that names it behind:
// every table that can hold the record's id is asked, in a fixed order, and
// the first one that does ends the delete with its own refusal. The checks,
// the delete and the clean-up of rows that die with the record run in one
// transaction, so a document saved meanwhile cannot slip in between.
// No widget headers: windows and tests call these alike.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace db
{
class Connection;
}

namespace listframe
{

struct ReferenceCheck {
    QString table;          // our own table name
    QStringList columns;    // a row names the record when any of them holds its id
    QString message;        // the refusal shown to the user
    QString condition = {}; // an extra condition of our own ("kcsl<>0"), or empty
};

struct DeletePlan {
    QString table; // the master table, deleted by id
    std::vector<ReferenceCheck> checks;
    // Statements with the id as their one parameter, run after the record's
    // own row is gone ("DELETE FROM ckglb_mx WHERE ckid=?").
    QStringList cascades;
};

struct DeleteOutcome {
    enum Kind { Deleted, Refused, NotFound, Failed };
    Kind kind = Deleted;
    QString message; // the refusal, or the database's reason of a failure
    bool ok() const { return kind == Deleted; }
};

struct CheckOutcome {
    enum Kind { Free, Held, Failed };
    Kind kind = Free;
    QString message; // the refusal of the table that holds the record, or the database's reason
};

// The first check whose table names `id`, or nullptr. Throws db::Error.
const ReferenceCheck *firstReference(db::Connection &conn, const std::vector<ReferenceCheck> &checks, qint64 id);
// The same on a connection of its own, writing nothing.
CheckOutcome checkReferences(const std::vector<ReferenceCheck> &checks, qint64 id);

// Checks again, deletes the record and runs the cascades in one transaction
// on a new connection to the period data file.
DeleteOutcome deleteRecord(const DeletePlan &plan, qint64 id);

} // namespace listframe
