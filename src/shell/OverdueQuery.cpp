#include "shell/OverdueQuery.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "shared/ReadAhead.h"

#include <algorithm>
#include <any>
#include <memory>
#include <tuple>

namespace shell
{

// One statement for the whole list: the customers with a balance, each with
// its open sales documents (src 0) and its open recycling documents (src 1)
// at least ?2 days older than ?1. Documents whose employee row is missing
// are listed too; the age test uses the date part of ywrq.
// The open documents are read in the tables' order (their ids from the
// partial indexes, then each row in id order) and the list is ordered by
// the caller: ordered by customer in SQL, each customer's documents were
// sought all over the table, a page read again and again, and sorting the
// rows in SQL costs as much.
const char *const kOverdueStatement =
    "SELECT c.id AS cid, c.dwbh, c.dwmc, d.src, d.id, d.djlx, d.djh, d.ywrq, d.qkje, y.ygmc "
    "FROM (SELECT 0 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM xsb "
    "      WHERE id IN (SELECT id FROM xsb WHERE qkje <> 0) "
    "        AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2 "
    "      UNION ALL "
    "      SELECT 1 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM hsb "
    "      WHERE id IN (SELECT id FROM hsb WHERE qkje <> 0) "
    "        AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2) d "
    "CROSS JOIN wldwb c ON c.id = d.dwid "
    "LEFT JOIN ygxxb y ON y.id = d.jbrid "
    "WHERE c.dwlx = 2 AND c.qkje <> 0";

namespace
{
// The statement's columns, in its order.
enum OverdueColumn { Cid, Dwbh, Dwmc, Src, Id, Djlx, Djh, Ywrq, Qkje, Ygmc };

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

// What the customer owes by the document of the current row: issues and
// opening receivables as stored, a return and recycling owed back.
double owedBy(const db::Recordset &rs)
{
    const double owed = rs.numberAt(Qkje);
    if (rs.integerAt(Src) == 0)
        return rs.integerAt(Djlx) == 1 ? -owed : owed;
    return -owed;
}
} // namespace

OverdueList::OverdueList(db::Recordset values, std::vector<int> order, std::vector<double> customerAmounts)
    : values_(std::move(values)), order_(std::move(order)), customerAmounts_(std::move(customerAmounts))
{
}

const db::Recordset &OverdueList::at(int row) const
{
    values_.setAbsolutePosition(order_[size_t(row)] + 1);
    return values_;
}

qint64 OverdueList::customerId(int row) const
{
    return at(row).integerAt(Cid);
}

QString OverdueList::customerCode(int row) const
{
    return at(row).textAt(Dwbh);
}

QString OverdueList::customerName(int row) const
{
    return at(row).textAt(Dwmc);
}

qint64 OverdueList::documentId(int row) const
{
    return at(row).integerAt(Id);
}

QString OverdueList::kind(int row) const
{
    const db::Recordset &rs = at(row);
    const qint64 djlx = rs.integerAt(Djlx);
    if (rs.integerAt(Src) == 0)
        return salesKind(djlx);
    return djlx == 0 ? QStringLiteral("采购回收") : QStringLiteral("销售回收");
}

QString OverdueList::number(int row) const
{
    return at(row).textAt(Djh);
}

QString OverdueList::date(int row) const
{
    // ISO text: the first ten characters are the date.
    const db::Recordset &rs = at(row);
    if (rs.typeAt(Ywrq) == 3) {
        const QByteArrayView bytes = rs.bytesAt(Ywrq);
        return QString::fromUtf8(bytes.first(std::min<qsizetype>(10, bytes.size())));
    }
    return rs.textAt(Ywrq).left(10);
}

QString OverdueList::employee(int row) const
{
    return at(row).textAt(Ygmc);
}

double OverdueList::amount(int row) const
{
    return owedBy(at(row));
}

OverdueRow OverdueList::row(int row) const
{
    OverdueRow r;
    r.customerId = customerId(row);
    r.customerCode = customerCode(row);
    r.customerName = customerName(row);
    r.customerAmount = customerAmount(row);
    r.documentId = documentId(row);
    r.kind = kind(row);
    r.number = number(row);
    r.date = date(row);
    r.employee = employee(row);
    r.amount = amount(row);
    return r;
}

namespace
{
std::unique_ptr<glmk::ReadAhead> &overdueAhead()
{
    static std::unique_ptr<glmk::ReadAhead> ahead;
    return ahead;
}

QVariantList overdueValues(double days, const QDate &businessDate)
{
    return {businessDate.toString(Qt::ISODate), days};
}

// The order the rows are shown in, with what each row's customer owes.
struct OverdueOrder {
    std::vector<int> order;
    std::vector<double> customerAmounts;
};

OverdueOrder orderOverdue(db::Recordset &rs)
{
    const int n = rs.recordCount();
    // Where each row goes: by customer, sales before recycling, by id.
    struct Place {
        qint64 customer;
        qint64 id;
        int src;
        int row;
        double owed;
    };
    std::vector<Place> places;
    places.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        rs.setAbsolutePosition(i + 1);
        places.push_back({rs.integerAt(Cid), rs.integerAt(Id), int(rs.integerAt(Src)), i, owedBy(rs)});
    }
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return std::tie(a.customer, a.src, a.id) < std::tie(b.customer, b.src, b.id);
    });
    OverdueOrder out;
    out.order.resize(size_t(n));
    out.customerAmounts.resize(size_t(n));
    for (size_t i = 0; i < places.size();) {
        // One customer's rows, with what they owe together.
        size_t end = i;
        double total = 0;
        for (; end < places.size() && places[end].customer == places[i].customer; ++end)
            total += places[end].owed;
        for (; i < end; ++i) {
            out.order[i] = places[i].row;
            out.customerAmounts[i] = total;
        }
    }
    return out;
}

// The statement's rows, those read ahead (and ordered there) when they are
// for these values, else read and ordered here.
OverdueList overdueList(const QVariantList &values)
{
    const QString sql = QString::fromLatin1(kOverdueStatement);
    if (const std::unique_ptr<glmk::ReadAhead> ahead = std::move(overdueAhead())) {
        if (std::optional<glmk::SqlResult> taken = ahead->take(sql, values); taken && taken->ok()) {
            db::Recordset rs = std::move(taken->rs());
            std::any worked = ahead->takeWorked();
            OverdueOrder *ordered = std::any_cast<OverdueOrder>(&worked);
            OverdueOrder o = ordered ? std::move(*ordered) : orderOverdue(rs);
            return OverdueList(std::move(rs), std::move(o.order), std::move(o.customerAmounts));
        }
    }
    auto conn = glmk::OpenData();
    db::Statement st(*conn, sql);
    st.bindAll(values);
    db::Recordset rs = db::Recordset::fromStatement(st, nullptr);
    OverdueOrder o = orderOverdue(rs);
    return OverdueList(std::move(rs), std::move(o.order), std::move(o.customerAmounts));
}
} // namespace

void readOverdueAhead(double days, const QDate &businessDate)
{
    // The rows are ordered on the reading thread too: the window then only
    // takes them. The read starts before the main window is built, long
    // before the reminder asks for it: the reminder waits for it rather
    // than read the file a second time beside it.
    overdueAhead() = std::make_unique<glmk::ReadAhead>(
        QString::fromLatin1(kOverdueStatement), overdueValues(days, businessDate),
        [](db::Recordset &rs) { return std::any(orderOverdue(rs)); }, glmk::ReadAhead::Taking::Wait);
}

void forgetOverdueAhead()
{
    overdueAhead().reset();
}

OverdueList readOverdue(double days, const QDate &businessDate)
{
    // The rows stay as read; only their order is worked out.
    return overdueList(overdueValues(days, businessDate));
}

std::vector<OverdueRow> queryOverdue(double days, const QDate &businessDate)
{
    const OverdueList list = readOverdue(days, businessDate);
    std::vector<OverdueRow> out;
    out.reserve(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i)
        out.push_back(list.row(i));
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
