#include "documents/core/Posting.h"

namespace posting {

PostingError::PostingError(const QString &text, LockReason lock)
    : std::runtime_error(text.toStdString()), text_(text), lock_(lock)
{
}

static const QString kNotYet = QStringLiteral("not implemented");

Session Session::fromLogin() { return {}; }
std::optional<Snapshot> loadSnapshot(db::Connection &, const QString &, qint64) { return std::nullopt; }
LockReason lockOf(db::Connection &, const DocumentKind &, qint64, const Session &) { return LockReason::None; }
QString lockText(const DocumentKind &, LockReason, bool) { return {}; }
Result save(db::Connection &, const DocumentKind &, const Draft &, qint64, const Session &) { return {0, kNotYet}; }
Result remove(db::Connection &, const DocumentKind &, qint64, const Session &) { return {0, kNotYet}; }
Clearing clearingAmount(db::Connection &, const DocumentKind &, qint64, const Session &) { return {0, kNotYet}; }
Result clear(db::Connection &, const DocumentKind &, qint64, double, qint64, const QString &, const Session &)
{
    return {0, kNotYet};
}
void post(db::Connection &, const Snapshot &, int, const Session &) { throw PostingError(kNotYet); }
QString drawNumber(db::Connection &, const QString &, const QString &, const QDate &) { return {}; }

} // namespace posting
