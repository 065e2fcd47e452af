#pragma once
// Document numbers and master-data codes.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace printset {

// The date-and-sequence part of the next document number of `table` on
// `date` ("2009-0305-00007"); the caller puts the kind prefix in front. The
// sequence is read from the stored autodjh values, which nobody edits, so an
// edited djh cannot break or repeat it. With a connection, the read happens
// on it, inside the caller's transaction, so rows it inserted count.
// Throws db::Error when the table cannot be read.
QString NextDocumentNumber(const QString &table, const QDate &date);
QString NextDocumentNumber(db::Connection &conn, const QString &table, const QDate &date);

// prefix + the smallest number from 1 up that no row holds in `field`,
// written with at least `digits` digits (CK0003, YH100).
QString NextFreeCode(const QString &table, const QString &field, const QString &prefix, int digits);
QString NextFreeCode(db::Connection &conn, const QString &table, const QString &field, const QString &prefix,
                     int digits);

} // namespace printset
