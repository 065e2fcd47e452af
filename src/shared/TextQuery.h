#pragma once
// The SQL runner (Glmk.h) for a query whose rows are only shown as texts,
// a type-ahead list's: its rows as db::TextRows.

#include "platform/db/TextRows.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace glmk {

// Runs the query on a kept connection to the period data file; nullopt on
// any database error (the runner itself shows nothing).
std::optional<db::TextRows> QueryTexts(const QString &sql, const QVariantList &params = {});

} // namespace glmk
