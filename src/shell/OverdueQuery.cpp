#include "shell/OverdueQuery.h"

#include "shared/Glmk.h"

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
    std::vector<OverdueRow> out;
    db::Recordset docs = conn->query(QString::fromLatin1(kOverdueStatement), {businessDate.toString(Qt::ISODate), days});
    const int cid = docs.fieldIndex(QStringLiteral("cid")), dwbh = docs.fieldIndex(QStringLiteral("dwbh")),
              dwmc = docs.fieldIndex(QStringLiteral("dwmc")), src = docs.fieldIndex(QStringLiteral("src")),
              id = docs.fieldIndex(QStringLiteral("id")), djlx = docs.fieldIndex(QStringLiteral("djlx")),
              djh = docs.fieldIndex(QStringLiteral("djh")), ywrq = docs.fieldIndex(QStringLiteral("ywrq")),
              qkje = docs.fieldIndex(QStringLiteral("qkje")), ygmc = docs.fieldIndex(QStringLiteral("ygmc"));
    out.reserve(size_t(docs.recordCount()));
    size_t first = 0; // the current customer's first row
    auto closeCustomer = [&out, &first] {
        double total = 0;
        for (size_t i = first; i < out.size(); ++i)
            total += out[i].amount;
        for (size_t i = first; i < out.size(); ++i)
            out[i].customerAmount = total;
        first = out.size();
    };
    for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
        OverdueRow r;
        r.customerId = docs.integerAt(cid);
        if (!out.empty() && out.back().customerId != r.customerId)
            closeCustomer();
        r.customerCode = docs.textAt(dwbh);
        r.customerName = docs.textAt(dwmc);
        r.documentId = docs.integerAt(id);
        const qint64 kind = docs.integerAt(djlx);
        const double open = docs.numberAt(qkje);
        if (docs.integerAt(src) == 0) {
            r.kind = salesKind(kind);
            // Issues and opening receivables are owed as stored; a return
            // is owed back.
            r.amount = kind == 1 ? -open : open;
        } else {
            r.kind = kind == 0 ? QStringLiteral("采购回收") : QStringLiteral("销售回收");
            r.amount = -open;
        }
        r.number = docs.textAt(djh);
        r.date = docs.textAt(ywrq).left(10);
        r.employee = docs.textAt(ygmc);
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
