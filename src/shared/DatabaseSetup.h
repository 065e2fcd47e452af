#pragma once
// Creation of the database files with every table and shipped row. Each
// area ships its tables (*.tables.sql) and rows (*.rows.sql) beside its code;
// the build gathers them under :/shipped/<kind>/.

#include <QString>
#include <QStringList>

namespace dbsetup {

enum class Kind { Data, Account, Advert };

// Recorded in every file as PRAGMA user_version.
constexpr int kSchemaVersion = 1;

// Builds a new file at `path` (which must not exist): written to a temporary
// file first and renamed into place when complete. Throws db::Error.
void createDatabase(const QString &path, Kind kind);

// Creates, in the data folder, each of Account.mdb, zv_main.mdb, HeSui_js0.mdb
// and HeSui_js1.mdb that is missing. Returns the names of the files created.
QStringList ensureDatabases();

// The shipped scripts of a kind, tables first.
QStringList shippedScripts(Kind kind);

} // namespace dbsetup
