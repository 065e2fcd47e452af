#include "shared/Printset.h"

#include "platform/db/Recordset.h"
#include "shared/Glmk.h"

#include <QSet>

namespace printset {

static void requireIdentifier(const QString &name)
{
    if (!db::isIdentifier(name))
        throw db::Error(1, QStringLiteral("not a table or column name: ") + name);
}

QString NextDocumentNumber(db::Connection &conn, const QString &table, const QDate &date)
{
    requireIdentifier(table);
    const QString datePart = date.toString(QStringLiteral("yyyy-MMdd"));
    const QString marker = QLatin1Char('-') + datePart + QLatin1Char('-');
    // The sequence is what follows "-yyyy-MMdd-" in autodjh.
    const QVariant max = conn.scalar(
        QStringLiteral("SELECT MAX(CAST(substr(autodjh, instr(autodjh, ?1) + 11) AS INTEGER)) FROM %1 "
                       "WHERE autodjh LIKE ?2 ESCAPE '\\'")
            .arg(table),
        {marker, QStringLiteral("%") + db::escapeLike(marker) + QStringLiteral("%")});
    const qint64 next = (max.isValid() && !max.isNull()) ? max.toLongLong() + 1 : 1;
    return datePart + QLatin1Char('-') + QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0'));
}

QString NextDocumentNumber(const QString &table, const QDate &date)
{
    auto conn = glmk::OpenData();
    return NextDocumentNumber(*conn, table, date);
}

QString NextFreeCode(db::Connection &conn, const QString &table, const QString &field, const QString &prefix,
                     int digits)
{
    requireIdentifier(table);
    requireIdentifier(field);
    db::Recordset rs = conn.query(QStringLiteral("SELECT %1 FROM %2").arg(field, table));
    QSet<QString> used;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        used.insert(rs.text(field).toUpper());
    for (qint64 n = 1;; ++n) {
        const QString code = prefix + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
        if (!used.contains(code.toUpper()))
            return code;
    }
}

QString NextFreeCode(const QString &table, const QString &field, const QString &prefix, int digits)
{
    auto conn = glmk::OpenData();
    return NextFreeCode(*conn, table, field, prefix, digits);
}

} // namespace printset
