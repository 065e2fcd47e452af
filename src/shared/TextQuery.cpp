/*
 * Folds a db::Error thrown while opening the data or reading rows into nullopt.
 */
#include "shared/TextQuery.h"

#include "shared/Glmk.h"

namespace glmk {

std::optional<db::TextRows> QueryTexts(const QString &sql, const QVariantList &params)
{
    try {
        return db::TextRows::read(*OpenData(), sql.trimmed(), params);
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

} // namespace glmk
