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
    // autodjh is kind prefix + "yyyy-MMdd-" + sequence, and every kind of
    // the table shares the sequence. The kinds are found by stepping along
    // the autodjh index from one prefix to the next, and each kind's rows of
    // the day are one range of that index: a few index seeks, however many
    // documents the table holds.
    db::Statement nextKind(conn, QStringLiteral("SELECT MIN(autodjh) FROM %1 WHERE autodjh >= ?").arg(table));
    db::Statement pastValue(conn, QStringLiteral("SELECT MIN(autodjh) FROM %1 WHERE autodjh > ?").arg(table));
    db::Statement dayMax(conn, QStringLiteral("SELECT MAX(CAST(substr(autodjh, ?1) AS INTEGER)) FROM %1 "
                                              "WHERE autodjh >= ?2 AND autodjh < ?3")
                                   .arg(table));
    qint64 last = 0;
    QString from;         // the next kind is the first value at or after this
    bool inclusive = true;
    for (;;) {
        db::Statement &step = inclusive ? nextKind : pastValue;
        step.reset();
        step.bindAll({from});
        const QVariant first = step.step() ? step.column(0) : QVariant();
        if (!first.isValid() || first.isNull())
            break;
        const QString value = first.toString();
        const int dash = int(value.indexOf(QLatin1Char('-')));
        if (dash < 0) {
            // Not a generated number: go on after it.
            from = value;
            inclusive = false;
            continue;
        }
        const QString day = value.left(dash + 1) + datePart;
        dayMax.reset();
        // '.' follows '-': [day + "-", day + ".") holds exactly the day's numbers.
        dayMax.bindAll({int(day.size()) + 2, day + QLatin1Char('-'), day + QLatin1Char('.')});
        if (dayMax.step()) {
            const QVariant m = dayMax.column(0);
            if (m.isValid() && !m.isNull())
                last = std::max(last, m.toLongLong());
        }
        from = value.left(dash) + QLatin1Char('.');
        inclusive = true;
    }
    return datePart + QLatin1Char('-') + QStringLiteral("%1").arg(last + 1, 5, 10, QLatin1Char('0'));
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
