#pragma once
// What the data files of a program folder hold, as one digest: every row of
// every table but the windows' scratch tables (temp_mx, Temp_fjfy, which a
// window fills while it is open), so that a test can tell that nothing was
// stored between two readings, also from two processes.
#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStringList>

namespace testenv
{

inline QByteArray storedRows(const QString &programFolder)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const char *file : {"zv_main.mdb", "Account.mdb"}) {
        auto conn = db::Connection::open(QDir(programFolder).filePath(QStringLiteral("data/") + QLatin1String(file)),
                                         db::OpenMode::ReadOnly);
        QStringList tables;
        {
            db::Statement names(*conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name "
                                                      "NOT LIKE 'sqlite%' AND name NOT LIKE 'temp%' ORDER BY name"));
            while (names.step())
                tables << names.textAt(0);
        }
        for (const QString &table : tables) {
            digest.addData(table.toUtf8());
            db::Statement rows(*conn, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            while (rows.step())
                for (int c = 0; c < rows.columnCount(); ++c) {
                    digest.addData(rows.column(c).toString().toUtf8());
                    digest.addData(QByteArrayView("\x1f", 1));
                }
        }
    }
    return digest.result().toHex();
}

} // namespace testenv
