/*
 * Turns each ReferenceCheck into a query for a single row and runs these in list order, stopping
 * at the first hit. checkReferences does this as a question alone, while deleteRecord repeats it
 * inside its transaction, ahead of the delete and the cascades. Both turn a db::Error into a
 * Failed outcome carrying its message.
 */
#include "shared/listframe/ReferenceGuard.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"

namespace listframe
{

static QString checkSql(const ReferenceCheck &check)
{
    // SQL cannot bind a table or column name as a parameter, so these go into the text and must
    // pass isIdentifier first; the id itself is bound.
    if (!db::isIdentifier(check.table))
        throw db::Error(1, QStringLiteral("not a table name: ") + check.table);
    QStringList terms;
    for (const QString &col : check.columns) {
        if (!db::isIdentifier(col))
            throw db::Error(1, QStringLiteral("not a column name: ") + col);
        terms << col + QStringLiteral("=?");
    }
    // Columns a and b with the condition kcsl<>0 give WHERE (a=? OR b=?) AND (kcsl<>0). Without
    // the first brackets AND would bind tighter than OR, and a row matching a would count whatever
    // its kcsl.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE (%2)").arg(check.table, terms.join(QStringLiteral(" OR ")));
    if (!check.condition.isEmpty())
        sql += QStringLiteral(" AND (") + check.condition + QLatin1Char(')');
    return sql + QStringLiteral(" LIMIT 1");
}

const ReferenceCheck *firstReference(db::Connection &conn, const std::vector<ReferenceCheck> &checks, qint64 id)
{
    for (const ReferenceCheck &check : checks) {
        QVariantList params;
        for (int i = 0; i < check.columns.size(); ++i)
            params << id;
        if (conn.scalar(checkSql(check), params).isValid())
            return &check;
    }
    return nullptr;
}

CheckOutcome checkReferences(const std::vector<ReferenceCheck> &checks, qint64 id)
{
    try {
        auto conn = glmk::OpenData();
        if (const ReferenceCheck *hit = firstReference(*conn, checks, id))
            return {CheckOutcome::Held, hit->message};
        return {};
    } catch (const db::Error &e) {
        return {CheckOutcome::Failed, e.message()};
    }
}

DeleteOutcome deleteRecord(const DeletePlan &plan, qint64 id)
{
    try {
        if (!db::isIdentifier(plan.table))
            throw db::Error(1, QStringLiteral("not a table name: ") + plan.table);
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        if (const ReferenceCheck *hit = firstReference(*conn, plan.checks, id))
            return {DeleteOutcome::Refused, hit->message};
        const int gone = conn->exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(plan.table), {id});
        if (gone == 0)
            return {DeleteOutcome::NotFound, {}};
        for (const QString &sql : plan.cascades)
            conn->exec(sql, {id});
        tx.commit();
        return {};
    } catch (const db::Error &e) {
        return {DeleteOutcome::Failed, e.message()};
    }
}

} // namespace listframe
