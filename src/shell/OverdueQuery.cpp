#include "shell/OverdueQuery.h"

#include "shared/Glmk.h"

namespace shell
{

namespace
{
// Documents whose employee row is missing are listed too; the age test
// uses the date part of ywrq.
const char *const kSales =
    "SELECT d.id, d.djlx, d.djh, d.ywrq, d.qkje, y.ygmc FROM xsb d LEFT JOIN ygxxb y ON y.id = d.jbrid "
    "WHERE d.dwid = ? AND d.qkje <> 0 AND julianday(?) - julianday(substr(d.ywrq, 1, 10)) >= ? ORDER BY d.id";
const char *const kRecycling =
    "SELECT d.id, d.djlx, d.djh, d.ywrq, d.qkje, y.ygmc FROM hsb d LEFT JOIN ygxxb y ON y.id = d.jbrid "
    "WHERE d.dwid = ? AND d.qkje <> 0 AND julianday(?) - julianday(substr(d.ywrq, 1, 10)) >= ? ORDER BY d.id";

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
    const QString today = businessDate.toString(Qt::ISODate);
    db::Recordset customers =
        conn->query(QStringLiteral("SELECT id, dwbh, dwmc FROM wldwb WHERE dwlx = 2 AND qkje <> 0 ORDER BY id"));
    for (customers.moveFirst(); !customers.eof(); customers.moveNext()) {
        const qint64 customer = customers.integer(QStringLiteral("id"));
        const size_t first = out.size();
        for (const bool sales : {true, false}) {
            db::Recordset docs = conn->query(QString::fromLatin1(sales ? kSales : kRecycling), {customer, today, days});
            for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
                OverdueRow r;
                r.customerId = customer;
                r.customerCode = customers.text(QStringLiteral("dwbh"));
                r.customerName = customers.text(QStringLiteral("dwmc"));
                r.documentId = docs.integer(QStringLiteral("id"));
                const qint64 djlx = docs.integer(QStringLiteral("djlx"));
                const double open = docs.number(QStringLiteral("qkje"));
                if (sales) {
                    r.kind = salesKind(djlx);
                    // Issues and opening receivables are owed as stored; a
                    // return is owed back.
                    r.amount = djlx == 1 ? -open : open;
                } else {
                    r.kind = djlx == 0 ? QStringLiteral("采购回收") : QStringLiteral("销售回收");
                    r.amount = -open;
                }
                r.number = docs.text(QStringLiteral("djh"));
                r.date = docs.text(QStringLiteral("ywrq")).left(10);
                r.employee = docs.text(QStringLiteral("ygmc"));
                out.push_back(r);
            }
        }
        double total = 0;
        for (size_t i = first; i < out.size(); ++i)
            total += out[i].amount;
        for (size_t i = first; i < out.size(); ++i)
            out[i].customerAmount = total;
    }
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
