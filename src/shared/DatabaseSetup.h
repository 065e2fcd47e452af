#pragma once
// Creation of the database files with every table and shipped row. Each
// area ships its tables (*.tables.sql) and rows (*.rows.sql) beside its code;
// the build gathers them under :/shipped/<kind>/.

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
}

namespace dbsetup {

enum class Kind { Data, Account, Advert };

// Recorded in every file as PRAGMA user_version. A file of an earlier
// version is brought up to this one by upgradeDatabase.
constexpr int kSchemaVersion = 6;

// Builds a new file at `path` (which must not exist): written to a temporary
// file first and renamed into place when complete. Throws db::Error.
void createDatabase(const QString &path, Kind kind);

// Creates, in the data folder, each of Account.mdb, zv_main.mdb, HeSui_js0.mdb
// and HeSui_js1.mdb that is missing. Returns the names of the files created.
QStringList ensureDatabases();

// Brings a file made by an earlier version, opened writable, up to this one
// in one transaction, writing nothing but the file and its WAL (what its
// statements keep aside stays in memory): a grid whose shipped layout has
// dropped a column since and whose stored layout still holds it takes the
// shipped rows (the user's captions, widths and switches of the columns
// both have kept); a grid whose
// shipped layout has gained a column its stored layout lacks takes that
// column's shipped row; the document headers whose lines a report re-rounds
// gain their column of the amount decimals the lines were rounded at (jexs;
// an assembly one for each of its two line tables, czhjexs its produced
// lines'), filled in for the documents stored before from their lines
// (fillKeptDecimals, which tells this thread's dbsetup::UpgradeProgress how
// far it is). A file of this version is left as it is. Throws db::Error, and
// what the progress throws.
void upgradeDatabase(db::Connection &conn, Kind kind);

// The shipped layout rows (GridSet) of the forms `forms` as a new file holds
// them, in the order it holds them, in a database of memory holding that
// table alone (and the rows of other forms the same statements write):
// what an upgrade's layout step reads.
std::shared_ptr<db::Connection> shippedLayout(const QStringList &forms);

// Removes what the upgrade of an earlier build left when it was killed: a
// folder of the system's temporary folder named "jxc-" and six letters or
// digits, this user's, holding nothing but the whole new file it made there
// ("shipped.mdb", its ".new" and their journals). An upgrade now makes no
// file of its own anywhere.
void removeLeftUpgradeFolders();

// Column keys an earlier layout of a grid held that the grid no longer has:
// a file that cannot be upgraded (a closed year's copy) is laid out without
// them.
QStringList droppedLayoutKeys(const QString &formName, const QString &gridName);

// Column keys a grid gained after its first layout: a file that cannot be
// upgraded and lacks their rows shows the columns no row places hidden.
QStringList addedLayoutKeys(const QString &formName, const QString &gridName);

// The shipped scripts of a kind, tables first.
QStringList shippedScripts(Kind kind);

} // namespace dbsetup
