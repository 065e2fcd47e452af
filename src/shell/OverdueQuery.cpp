#include "shell/OverdueQuery.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"

#include <QHash>
#include <algorithm>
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
    struct Customer {
        QString code, name;
    };
    QHash<qint64, Customer> customers;
    // Where each row goes: by customer, sales before recycling, by id.
    struct Place {
        qint64 customer;
        int src;
        qint64 id;
        size_t row;
    };
    std::vector<OverdueRow> read;
    std::vector<Place> places;
    // Room for every open document at once (the partial indexes count them
    // quickly): growing the list row by row moved it several times.
    const auto open = size_t(conn->scalar(QStringLiteral("SELECT (SELECT count(*) FROM xsb WHERE qkje <> 0) + "
                                                         "(SELECT count(*) FROM hsb WHERE qkje <> 0)"))
                                 .toLongLong());
    read.reserve(open);
    places.reserve(open);
    while (st.step()) {
        OverdueRow r;
        r.customerId = st.integerAt(Cid);
        auto c = customers.find(r.customerId);
        if (c == customers.end())
            c = customers.insert(r.customerId, {st.textAt(Dwbh), st.textAt(Dwmc)});
        r.customerCode = c->code;
        r.customerName = c->name;
        r.documentId = st.integerAt(Id);
        const qint64 kind = st.integerAt(Djlx);
        const double owed = st.numberAt(Qkje);
        const int src = int(st.integerAt(Src));
        if (src == 0) {
            r.kind = salesKind(kind);
            // Issues and opening receivables are owed as stored; a return
            // is owed back.
            r.amount = kind == 1 ? -owed : owed;
        } else {
            r.kind = kind == 0 ? QStringLiteral("采购回收") : QStringLiteral("销售回收");
            r.amount = -owed;
        }
        r.number = st.textAt(Djh);
        const QByteArrayView date = st.textBytes(Ywrq); // ISO text: the first ten bytes are the date
        r.date = sharedText(date.first(std::min<qsizetype>(10, date.size())));
        r.employee = sharedText(st.textBytes(Ygmc));
        places.push_back({r.customerId, src, r.documentId, read.size()});
        read.push_back(std::move(r));
    }
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return std::tie(a.customer, a.src, a.id) < std::tie(b.customer, b.src, b.id);
    });
    std::vector<OverdueRow> out;
    out.reserve(read.size());
    for (size_t i = 0; i < places.size();) {
        // One customer's rows, with what they owe together.
        size_t end = i;
        double total = 0;
        for (; end < places.size() && places[end].customer == places[i].customer; ++end)
            total += read[places[end].row].amount;
        for (; i < end; ++i) {
            out.push_back(std::move(read[places[i].row]));
            out.back().customerAmount = total;
        }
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
