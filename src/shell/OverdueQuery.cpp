#include "shell/OverdueQuery.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"

#include <QHash>
#include <algorithm>

namespace shell
{

// One statement for the whole list: the customers with a balance, each with
// its open sales documents (src 0) and then its open recycling documents
// (src 1) at least ?2 days older than ?1. Documents whose employee row is
// missing are listed too; the age test uses the date part of ywrq.
const char *const kOverdueStatement =
    "SELECT c.id AS cid, c.dwbh, c.dwmc, d.src, d.id, d.djlx, d.djh, d.ywrq, d.qkje, y.ygmc "
    "FROM wldwb c "
    "JOIN (SELECT 0 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM xsb "
    "      WHERE qkje <> 0 AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2 "
    "      UNION ALL "
    "      SELECT 1 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM hsb "
    "      WHERE qkje <> 0 AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2) d ON d.dwid = c.id "
    "LEFT JOIN ygxxb y ON y.id = d.jbrid "
    "WHERE c.dwlx = 2 AND c.qkje <> 0 "
    "ORDER BY c.id, d.src, d.id";

namespace
{
QString salesKind(qint64 djlx)
{
    switch (djlx) {
    case 0:
        return QStringLiteral("销售出库");
    case 3:
        return QStringLiteral("期初应收款");
    default:
        return QStringLiteral("销售退货");
    }
}
} // namespace

std::vector<OverdueRow> queryOverdue(double days, const QDate &businessDate)
{
    auto conn = glmk::OpenData();
    db::Statement st(*conn, QString::fromLatin1(kOverdueStatement));
    st.bindAll({businessDate.toString(Qt::ISODate), days});
    // The statement's columns, in its order.
    enum { Cid, Dwbh, Dwmc, Src, Id, Djlx, Djh, Ywrq, Qkje, Ygmc };
    // Rows are read straight from the statement. A customer's code and name,
    // and the dates and employee names that recur, are made once and
    // shared: a long list is then mostly shared texts.
    QHash<QByteArray, QString> shared;
    auto sharedText = [&shared](QByteArrayView bytes) {
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        auto it = shared.constFind(key);
        if (it == shared.cend())
            it = shared.insert(QByteArray(bytes.data(), bytes.size()), QString::fromUtf8(bytes));
        return *it;
    };
    std::vector<OverdueRow> out;
    // Room for every open document at once (the partial indexes count them
    // quickly): growing the list row by row moved it several times.
    out.reserve(size_t(conn->scalar(QStringLiteral("SELECT (SELECT count(*) FROM xsb WHERE qkje <> 0) + "
                                                   "(SELECT count(*) FROM hsb WHERE qkje <> 0)"))
                           .toLongLong()));
    size_t first = 0; // the current customer's first row
    auto closeCustomer = [&out, &first] {
        double total = 0;
        for (size_t i = first; i < out.size(); ++i)
            total += out[i].amount;
        for (size_t i = first; i < out.size(); ++i)
            out[i].customerAmount = total;
        first = out.size();
    };
    while (st.step()) {
        OverdueRow r;
        r.customerId = st.integerAt(Cid);
        if (!out.empty() && out.back().customerId == r.customerId) {
            r.customerCode = out.back().customerCode;
            r.customerName = out.back().customerName;
        } else {
            if (!out.empty())
                closeCustomer();
            r.customerCode = st.textAt(Dwbh);
            r.customerName = st.textAt(Dwmc);
        }
        r.documentId = st.integerAt(Id);
        const qint64 kind = st.integerAt(Djlx);
        const double open = st.numberAt(Qkje);
        if (st.integerAt(Src) == 0) {
            r.kind = salesKind(kind);
            // Issues and opening receivables are owed as stored; a return
            // is owed back.
            r.amount = kind == 1 ? -open : open;
        } else {
            r.kind = kind == 0 ? QStringLiteral("采购回收") : QStringLiteral("销售回收");
            r.amount = -open;
        }
        r.number = st.textAt(Djh);
        const QByteArrayView date = st.textBytes(Ywrq); // ISO text: the first ten bytes are the date
        r.date = sharedText(date.first(std::min<qsizetype>(10, date.size())));
        r.employee = sharedText(st.textBytes(Ygmc));
        out.push_back(std::move(r));
    }
    closeCustomer();
    return out;
}

QString documentWindowOf(const QString &kind)
{
    if (kind == QStringLiteral("销售出库"))
        return QStringLiteral("frmjxcgl_xsckd");
    if (kind == QStringLiteral("销售退货"))
        return QStringLiteral("frmjxcgl_xsthd");
    if (kind == QStringLiteral("采购回收"))
        return QStringLiteral("frmjxcgl_cghsd");
    if (kind == QStringLiteral("销售回收"))
        return QStringLiteral("frmjxcgl_xshsd");
    return {};
}

} // namespace shell
