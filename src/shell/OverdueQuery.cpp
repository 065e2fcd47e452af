#include "shell/OverdueQuery.h"

#include "platform/db/Database.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/ReadAhead.h"
#include "shell/Login.h"
#include "shell/StartUp.h"

#include <algorithm>
#include <any>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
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
// rows in SQL costs as much. The part statement reads the same for the
// customers from ?3 up to (not with) ?4: the list read in two parts at once.
#define JXC_OVERDUE_STATEMENT(customers)                                                                          \
    "SELECT c.id AS cid, c.dwbh, c.dwmc, d.src, d.id, d.djlx, d.djh, d.ywrq, d.qkje, y.ygmc "                      \
    "FROM (SELECT 0 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM xsb "                                      \
    "      WHERE id IN (SELECT id FROM xsb WHERE qkje <> 0" customers ") "                                         \
    "        AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2 "                                            \
    "      UNION ALL "                                                                                             \
    "      SELECT 1 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM hsb "                                      \
    "      WHERE id IN (SELECT id FROM hsb WHERE qkje <> 0" customers ") "                                         \
    "        AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2) d "                                         \
    "CROSS JOIN wldwb c ON c.id = d.dwid "                                                                         \
    "LEFT JOIN ygxxb y ON y.id = d.jbrid "                                                                         \
    "WHERE c.dwlx = 2 AND c.qkje <> 0"
const char *const kOverdueStatement = JXC_OVERDUE_STATEMENT("");
const char *const kOverduePartStatement = JXC_OVERDUE_STATEMENT(" AND dwid >= ?3 AND dwid < ?4");
#undef JXC_OVERDUE_STATEMENT
const char *const kOverdueSplitStatement = "SELECT id FROM wldwb WHERE dwlx = 2 AND qkje <> 0 ORDER BY id "
                                           "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM wldwb "
                                           "WHERE dwlx = 2 AND qkje <> 0)";

namespace
{
// The open documents the list is read from (an upper bound on its rows),
// and about what a row of it takes in memory: its ten values and its texts.
const char *const kOpenDocumentsStatement = "SELECT (SELECT count(*) FROM xsb WHERE qkje <> 0) + "
                                            "(SELECT count(*) FROM hsb WHERE qkje <> 0)";
constexpr size_t kBytesPerRow = 10 * 12 + 64;

// The statement's columns, in its order.
enum OverdueColumn { Cid, Dwbh, Dwmc, Src, Id, Djlx, Djh, Ywrq, Qkje, Ygmc };

// The kinds a row shows.
const char *const kIssue = "销售出库";
const char *const kOpening = "期初应收款";
const char *const kReturn = "销售退货";
const char *const kPurchaseRecycling = "采购回收";
const char *const kSalesRecycling = "销售回收";

QString salesKind(qint64 djlx)
{
    return QString::fromUtf8(djlx == 0 ? kIssue : djlx == 3 ? kOpening : kReturn);
}

// What the customer owes by the document of the current row: issues and
// opening receivables as stored, a return and recycling owed back.
double owedBy(const db::Recordset &rs, int row)
{
    const double owed = rs.numberIn(row, Qkje);
    if (rs.integerIn(row, Src) == 0)
        return rs.integerIn(row, Djlx) == 1 ? -owed : owed;
    return -owed;
}
} // namespace

OverdueList::OverdueList(db::Recordset values, std::vector<int> order, std::vector<double> customerAmounts)
    : values_(std::move(values)), order_(std::move(order)), customerAmounts_(std::move(customerAmounts))
{
    // The reminder shows the list for as long as it stays open: it must not
    // keep the data file open under a restore.
    values_.forgetConnection();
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
    return QString::fromUtf8(djlx == 0 ? kPurchaseRecycling : kSalesRecycling);
}

QStringList overdueKinds()
{
    QStringList kinds;
    for (const char *kind : {kIssue, kOpening, kReturn, kPurchaseRecycling, kSalesRecycling})
        kinds << QString::fromUtf8(kind);
    return kinds;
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
    return owedBy(values_, order_[size_t(row)]);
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
// The list read ahead: its customers in two parts, each read on a thread of
// its own, the first part's customers all before the second's.
struct OverdueAhead {
    QVariantList values; // the statement's
    std::vector<std::unique_ptr<glmk::ReadAhead>> parts;
    std::vector<QVariantList> partValues;
};

std::unique_ptr<OverdueAhead> &overdueAhead()
{
    static std::unique_ptr<OverdueAhead> ahead;
    return ahead;
}

QVariantList overdueValues(double days, const QDate &businessDate)
{
    return {businessDate.toString(Qt::ISODate), days};
}

// The order the rows are shown in, with what each row's customer owes, the
// sums held at `decimals`.
struct OverdueOrder {
    std::vector<int> order;
    std::vector<double> customerAmounts;
    int decimals = 0;
};

OverdueOrder orderOverdue(db::Recordset &rs, int decimals)
{
    const int n = rs.recordCount();
    // By customer, sales before recycling, by id. The statement gives each
    // customer's rows in that order (the sales, then the recycling, each by
    // id): most often only the customers are left to be put in order, which
    // a count of each customer's rows does in one pass without moving a row
    // before another of its customer. A result in another order is sorted.
    std::vector<qint64> customers(static_cast<size_t>(n));
    std::vector<std::pair<qint64, qint64>> keys(static_cast<size_t>(n));
    std::vector<double> owed(static_cast<size_t>(n));
    qint64 lowest = 0, highest = 0;
    for (int i = 0; i < n; ++i) {
        const qint64 customer = rs.integerIn(i, Cid);
        customers[size_t(i)] = customer;
        keys[size_t(i)] = {rs.integerIn(i, Src), rs.integerIn(i, Id)};
        owed[size_t(i)] = owedBy(rs, i);
        lowest = i == 0 ? customer : std::min(lowest, customer);
        highest = i == 0 ? customer : std::max(highest, customer);
    }
    OverdueOrder out;
    out.decimals = decimals;
    out.order.resize(size_t(n));
    bool ordered = false;
    // Customer ids as a table of counts when they are not too far apart.
    if (n > 0 && quint64(highest - lowest) <= 4 * quint64(n) + 1024) {
        std::vector<int> start(size_t(highest - lowest) + 2, 0);
        for (const qint64 c : customers)
            ++start[size_t(c - lowest) + 1];
        for (size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        for (int i = 0; i < n; ++i)
            out.order[size_t(start[size_t(customers[size_t(i)] - lowest)]++)] = i;
        ordered = true;
        for (size_t i = 1; i < size_t(n) && ordered; ++i) {
            const int a = out.order[i - 1], b = out.order[i];
            ordered = customers[size_t(a)] != customers[size_t(b)] || keys[size_t(a)] < keys[size_t(b)];
        }
    }
    if (!ordered) {
        std::iota(out.order.begin(), out.order.end(), 0);
        std::sort(out.order.begin(), out.order.end(), [&](int a, int b) {
            return std::tie(customers[size_t(a)], keys[size_t(a)]) < std::tie(customers[size_t(b)], keys[size_t(b)]);
        });
    }
    out.customerAmounts.resize(size_t(n));
    for (size_t i = 0; i < size_t(n);) {
        // One customer's rows, with what they owe together.
        const qint64 customer = customers[size_t(out.order[i])];
        size_t end = i;
        // What they owe as stored, every decimal kept, rounded once as shown.
        fmt::Sum total = fmt::Sum::atFigures(decimals);
        for (; end < size_t(n) && customers[size_t(out.order[end])] == customer; ++end)
            total.add(owed[size_t(out.order[end])]);
        std::fill(out.customerAmounts.begin() + qsizetype(i), out.customerAmounts.begin() + qsizetype(end),
                  total.value());
        i = end;
    }
    return out;
}

// The parts' rows and orders as one list, when every part was read and
// ordered ahead at these decimals.
std::optional<OverdueList> takeAhead(OverdueAhead &ahead, const QVariantList &values, int decimals)
{
    if (values != ahead.values)
        return std::nullopt;
    const QString partSql = QString::fromLatin1(kOverduePartStatement);
    db::Recordset all;
    OverdueOrder whole;
    for (size_t p = 0; p < ahead.parts.size(); ++p) {
        std::optional<glmk::SqlResult> taken = ahead.parts[p]->take(partSql, ahead.partValues[p]);
        if (!taken || !taken->ok())
            return std::nullopt;
        std::any worked = ahead.parts[p]->takeWorked();
        OverdueOrder *o = std::any_cast<OverdueOrder>(&worked);
        if (!o || o->decimals != decimals)
            return std::nullopt;
        // The part's rows follow those before it; its customers too.
        const int offset = all.isOpen() ? all.recordCount() : 0;
        for (int &row : o->order)
            row += offset;
        whole.order.insert(whole.order.end(), o->order.begin(), o->order.end());
        whole.customerAmounts.insert(whole.customerAmounts.end(), o->customerAmounts.begin(),
                                     o->customerAmounts.end());
        if (!all.isOpen())
            all = std::move(taken->rs());
        else if (!all.appendRows(std::move(taken->rs())))
            return std::nullopt;
    }
    if (!all.isOpen())
        return std::nullopt;
    return OverdueList(std::move(all), std::move(whole.order), std::move(whole.customerAmounts));
}

// The statement's rows, those read ahead (and ordered there) when they are
// for these values, else read and ordered here.
OverdueList overdueList(const QVariantList &values)
{
    const int decimals = fmt::amountDecimals();
    if (const std::unique_ptr<OverdueAhead> ahead = std::move(overdueAhead()))
        if (std::optional<OverdueList> list = takeAhead(*ahead, values, decimals))
            return std::move(*list);
    auto conn = glmk::OpenData();
    db::Statement st(*conn, QString::fromLatin1(kOverdueStatement));
    st.bindAll(values);
    db::Recordset rs = db::Recordset::fromStatement(st, nullptr);
    OverdueOrder o = orderOverdue(rs, decimals);
    return OverdueList(std::move(rs), std::move(o.order), std::move(o.customerAmounts));
}

void startReading(const db::ConnectionPtr &data, double days, const QDate &businessDate, int decimals)
{
    auto ahead = std::make_unique<OverdueAhead>();
    ahead->values = overdueValues(days, businessDate);
    // The customers split where half of those with a balance are before:
    // each part reads its customers' documents from the open documents'
    // indexes, the two at once, no page read twice for both.
    const qint64 split = data->scalar(QString::fromLatin1(kOverdueSplitStatement)).toLongLong();
    const qint64 bounds[] = {std::numeric_limits<qint64>::min(), split, std::numeric_limits<qint64>::max()};
    for (int p = 0; p < 2; ++p) {
        QVariantList v = ahead->values;
        v << bounds[p] << bounds[p + 1];
        ahead->partValues.push_back(v);
        ahead->parts.push_back(std::make_unique<glmk::ReadAhead>(
            data, QString::fromLatin1(kOverduePartStatement), v,
            [decimals](db::Recordset &rs) { return std::any(orderOverdue(rs, decimals)); },
            glmk::ReadAhead::Taking::Wait));
    }
    overdueAhead() = std::move(ahead);
}
} // namespace

void readOverdueAhead(double days, const QDate &businessDate)
{
    // The rows are ordered on the reading threads too: the window then only
    // takes them. The read starts before the main window is built, long
    // before the reminder asks for it: the reminder waits for it rather
    // than read the file a second time beside it. A read begun at the
    // login for these values goes on.
    if (const std::unique_ptr<OverdueAhead> &ahead = overdueAhead(); ahead &&
        ahead->values == overdueValues(days, businessDate) &&
        ahead->parts.front()->readsFor(QString::fromLatin1(kOverduePartStatement), ahead->partValues.front()))
        return;
    forgetOverdueAhead();
    try {
        startReading(glmk::OpenData(), days, businessDate, fmt::amountDecimals());
    } catch (const db::Error &) {
        forgetOverdueAhead(); // the reminder reads them itself
    }
}

namespace
{
// The data file the login will open for this date; none when it refuses
// the date or has yet to bring the file up to date (a program writing it
// would hold each of these up as long as the login). Throws db::Error when
// the file cannot be opened.
db::ConnectionPtr loginDataFile(const QDate &businessDate)
{
    std::vector<Period> periods;
    try {
        periods = readPeriods(*glmk::OpenAccount());
    } catch (const db::Error &) {
        periods.clear(); // as the login reads them
    }
    const PeriodChoice choice = choosePeriod(periods, businessDate);
    if (choice.refused)
        return {};
    return glmk::OpenDataFile(choice.file, choice.writable != 0, false);
}
} // namespace

void readOverdueForLogin(const QDate &businessDate)
{
    forgetOverdueAhead();
    try {
        // The file and the settings the login will find for this date.
        const db::ConnectionPtr data = loginDataFile(businessDate);
        if (!data)
            return;
        if (const SettingsRow row = readSettingsRow(*data); reminderSwitchedOn(row))
            startReading(data, row.txts, businessDate, row.jews);
    } catch (const db::Error &) {
        forgetOverdueAhead(); // the login says what is wrong with the file
    }
}

void keepReadersForLogin(const QDate &businessDate)
{
    try {
        const db::ConnectionPtr data = loginDataFile(businessDate);
        if (!data)
            return;
        if (!reminderSwitchedOn(readSettingsRow(*data))) {
            glmk::ReadAhead::keepReadersReady(data, 1);
            return;
        }
        // The memory its rows will take, made ready too: the first long
        // read of a process otherwise spends a good part of its time on
        // fresh pages.
        glmk::ReadAhead::keepReadersReady(data, 2, [](db::Connection &reader) {
            const qint64 open = reader.scalar(QString::fromLatin1(kOpenDocumentsStatement)).toLongLong();
            db::Recordset::makeBlocksAhead(size_t(std::max<qint64>(open, 0)) * kBytesPerRow);
        });
    } catch (const db::Error &) {
        // The login opens the file itself, and says what is wrong with it.
    }
}

bool keepingReadersForLogin()
{
    return glmk::ReadAhead::readersBeingOpened() || db::Recordset::blocksBeingMade();
}

bool overdueBeingRead()
{
    const std::unique_ptr<OverdueAhead> &ahead = overdueAhead();
    return ahead && std::any_of(ahead->parts.begin(), ahead->parts.end(),
                                [](const std::unique_ptr<glmk::ReadAhead> &p) { return !p->ready(); });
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
    if (kind == QString::fromUtf8(kIssue))
        return QStringLiteral("frmjxcgl_xsckd");
    if (kind == QString::fromUtf8(kReturn))
        return QStringLiteral("frmjxcgl_xsthd");
    if (kind == QString::fromUtf8(kPurchaseRecycling))
        return QStringLiteral("frmjxcgl_cghsd");
    if (kind == QString::fromUtf8(kSalesRecycling))
        return QStringLiteral("frmjxcgl_xshsd");
    return {};
}

} // namespace shell
