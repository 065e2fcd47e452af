#include "shell/OverdueQuery.h"

#include "platform/core/Cpus.h"
#include "platform/db/Database.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/ReadAhead.h"
#include "shell/Login.h"
#include "shell/StartUp.h"

#include <algorithm>
#include <any>
#include <atomic>
#include <mutex>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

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
#define JXC_OVERDUE_DOCUMENTS(sales, recycling)                                                                   \
    "SELECT c.id AS cid, c.dwbh, c.dwmc, d.src, d.id, d.djlx, d.djh, d.ywrq, d.qkje, y.ygmc "                      \
    "FROM (SELECT 0 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM xsb "                                      \
    "      WHERE " sales " "                                                                                       \
    "        AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2 "                                            \
    "      UNION ALL "                                                                                             \
    "      SELECT 1 AS src, id, dwid, djlx, djh, ywrq, qkje, jbrid FROM hsb "                                      \
    "      WHERE " recycling " "                                                                                   \
    "        AND julianday(?1) - julianday(substr(ywrq, 1, 10)) >= ?2) d "                                         \
    "CROSS JOIN wldwb c ON c.id = d.dwid "                                                                         \
    "LEFT JOIN ygxxb y ON y.id = d.jbrid "                                                                         \
    "WHERE c.dwlx = 2 AND c.qkje <> 0"
#define JXC_OVERDUE_STATEMENT(customers)                                                                          \
    JXC_OVERDUE_DOCUMENTS("id IN (SELECT id FROM xsb WHERE qkje <> 0" customers ")",                               \
                          "id IN (SELECT id FROM hsb WHERE qkje <> 0" customers ")")
const char *const kOverdueStatement = JXC_OVERDUE_STATEMENT("");
const char *const kOverduePartStatement = JXC_OVERDUE_STATEMENT(" AND dwid >= ?3 AND dwid < ?4");
#undef JXC_OVERDUE_STATEMENT
// The same read straight from the tables, the sales documents with ids from
// ?3 up to (not with) ?4 and the recycling ones from ?5 up to ?6, each page
// of those ranges read once in id order: where most pages hold open
// documents this costs less than seeking each of them from the index.
const char *const kOverdueRangeStatement =
    JXC_OVERDUE_DOCUMENTS("id >= ?3 AND id < ?4 AND qkje <> 0", "id >= ?5 AND id < ?6 AND qkje <> 0");
#undef JXC_OVERDUE_DOCUMENTS
const char *const kOverdueSplitStatement = "SELECT id FROM wldwb WHERE dwlx = 2 AND qkje <> 0 ORDER BY id "
                                           "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM wldwb "
                                           "WHERE dwlx = 2 AND qkje <> 0)";

namespace
{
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
struct OverdueRuns;

// The list read ahead by two threads, each on a connection of its own.
struct OverdueAhead {
    QVariantList values; // the statement's
    std::vector<std::unique_ptr<glmk::ReadAhead>> readers;
    std::shared_ptr<OverdueRuns> runs; // what they share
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

// What the rows are ordered and added up by: row by row in the order read,
// each row's customer and its table and id; and what each customer owes by
// the rows, every decimal kept (fmt::Sum::atFigures at `decimals`).
struct OverdueKeys {
    std::vector<qint64> customers;
    std::vector<std::pair<qint64, qint64>> keys;
    std::vector<std::pair<qint64, fmt::Sum>> owed; // by customer, in no order
    std::unordered_map<qint64, size_t> customerAt; // in `owed`

    size_t size() const { return customers.size(); }
    // The rows of `rs` from `from` on, after those taken.
    void take(const db::Recordset &rs, int from, int decimals)
    {
        for (int i = from, n = rs.recordCount(); i < n; ++i) {
            const qint64 customer = rs.integerIn(i, Cid);
            customers.push_back(customer);
            keys.emplace_back(rs.integerIn(i, Src), rs.integerIn(i, Id));
            const auto [at, first] = customerAt.try_emplace(customer, owed.size());
            if (first)
                owed.emplace_back(customer, fmt::Sum::atFigures(decimals));
            owed[at->second].second.add(owedBy(rs, i));
        }
    }
};

// The rows of `runs` one after another, as their recordsets are put
// together; `read` the rows in the order the statement gives them (every
// row once).
OverdueOrder orderOverdue(const std::vector<OverdueKeys> &runs, const std::vector<int> &read, int decimals)
{
    size_t count = 0;
    for (const OverdueKeys &run : runs)
        count += run.size();
    std::vector<qint64> customers;
    std::vector<std::pair<qint64, qint64>> keys;
    customers.reserve(count);
    keys.reserve(count);
    // What each customer owes by the rows of every run.
    std::unordered_map<qint64, fmt::Sum> owed;
    for (const OverdueKeys &run : runs) {
        customers.insert(customers.end(), run.customers.begin(), run.customers.end());
        keys.insert(keys.end(), run.keys.begin(), run.keys.end());
        for (const auto &[customer, sum] : run.owed)
            owed.try_emplace(customer, fmt::Sum::atFigures(decimals)).first->second.add(sum);
    }
    const int n = int(count);
    // By customer, sales before recycling, by id. The statement gives each
    // customer's rows in that order (the sales, then the recycling, each by
    // id): a count of each customer's rows puts the customers in order in one
    // pass, each one's rows in the order read; a customer's few rows are
    // sorted only where they did not come in order. Customers too far apart
    // for a count have all the rows sorted.
    qint64 lowest = 0, highest = 0;
    if (n > 0) {
        const auto [low, high] = std::minmax_element(customers.begin(), customers.end());
        lowest = *low;
        highest = *high;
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
        for (const int i : read)
            out.order[size_t(start[size_t(customers[size_t(i)] - lowest)]++)] = i;
        const auto byKey = [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; };
        for (size_t i = 0; i < size_t(n);) {
            size_t end = i + 1;
            while (end < size_t(n) && customers[size_t(out.order[end])] == customers[size_t(out.order[i])])
                ++end;
            if (!std::is_sorted(out.order.begin() + qsizetype(i), out.order.begin() + qsizetype(end), byKey))
                std::sort(out.order.begin() + qsizetype(i), out.order.begin() + qsizetype(end), byKey);
            i = end;
        }
        ordered = true;
    }
    if (!ordered) {
        std::iota(out.order.begin(), out.order.end(), 0);
        std::sort(out.order.begin(), out.order.end(), [&](int a, int b) {
            return std::tie(customers[size_t(a)], keys[size_t(a)]) < std::tie(customers[size_t(b)], keys[size_t(b)]);
        });
    }
    out.customerAmounts.resize(size_t(n));
    for (size_t i = 0; i < size_t(n);) {
        // One customer's rows, with what they owe together, rounded once as
        // shown.
        const qint64 customer = customers[size_t(out.order[i])];
        size_t end = i;
        while (end < size_t(n) && customers[size_t(out.order[end])] == customer)
            ++end;
        std::fill(out.customerAmounts.begin() + qsizetype(i), out.customerAmounts.begin() + qsizetype(end),
                  owed.at(customer).value());
        i = end;
    }
    return out;
}

// The list read in runs, taken in turn by whichever reading thread is free
// next until none is left: neither thread is left reading alone while the
// other's core sits idle (on two cores the window's own work shares one).
// Where most pages hold open documents the runs are ranges of document
// ids, each page read once by one thread; else the two halves of the
// customers, each read from the open documents' indexes. The first thread
// to start works the runs out; each thread reads the runs it takes into one
// recordset, taking out what its rows are ordered and added up by as it
// goes; the last to end puts the threads' rows together and orders the
// whole, so the window only takes it.
struct OverdueRuns {
    int decimals = 0;
    std::once_flag planned;
    bool ranges = false;             // runs of document ids, else of customers
    std::vector<QVariantList> values; // each run's statement values
    std::atomic<size_t> next{0};      // the next run nobody has taken
    std::mutex mutex;                 // guards what follows
    std::vector<db::Recordset> read; // by thread, its runs' rows one after another
    std::vector<OverdueKeys> keys;   // by thread, what they are ordered by
    // Where each run's rows are: the thread's part, the first and end row.
    std::vector<std::tuple<size_t, int, int>> where; // by run
    bool failed = false;             // a part could not be put with the others
    int readersDone = 0;
};

// The whole list put together and ordered: what the last reader gives.
struct OverdueWhole {
    db::Recordset rows;
    OverdueOrder order;
};

std::atomic<int> runsReadCount{0};

constexpr int kOverdueReaders = 2;
// About how many ranges of ids the documents are read in: enough for the
// last taken to leave the other thread idle only briefly.
constexpr qint64 kOverdueRanges = 12;
// Open documents in at least this part of the ids: the pages are read in
// ranges rather than sought from the indexes.
constexpr qint64 kDenseOpenPart = 4;

const char *const kOverduePlanStatement =
    "SELECT (SELECT coalesce(min(id), 1) FROM xsb), (SELECT coalesce(max(id), 0) FROM xsb), "
    "(SELECT coalesce(min(id), 1) FROM hsb), (SELECT coalesce(max(id), 0) FROM hsb), "
    "(SELECT count(*) FROM xsb WHERE qkje <> 0) + "
    "(SELECT count(*) FROM hsb WHERE qkje <> 0)";

// Splits the ids from `low` to `high` into `count` ranges of about as many.
void addRanges(std::vector<std::pair<qint64, qint64>> &out, qint64 low, qint64 high, qint64 count)
{
    const qint64 span = high - low + 1;
    count = std::clamp<qint64>(count, 1, span);
    for (qint64 r = 0; r < count; ++r)
        out.emplace_back(low + span * r / count, r + 1 == count ? high + 1 : low + span * (r + 1) / count);
}

void planRuns(OverdueRuns &runs, db::Connection &data, const QVariantList &values)
{
    db::Recordset plan = data.query(QString::fromLatin1(kOverduePlanStatement));
    const qint64 salesLow = plan.integerIn(0, 0), salesHigh = plan.integerIn(0, 1);
    const qint64 recyclingLow = plan.integerIn(0, 2), recyclingHigh = plan.integerIn(0, 3);
    const qint64 salesSpan = std::max<qint64>(salesHigh - salesLow + 1, 0);
    const qint64 recyclingSpan = std::max<qint64>(recyclingHigh - recyclingLow + 1, 0);
    const qint64 span = salesSpan + recyclingSpan;
    runs.ranges = span > 0 && plan.integerIn(0, 4) * kDenseOpenPart >= span;
    if (runs.ranges) {
        std::vector<std::pair<qint64, qint64>> salesRanges, recyclingRanges;
        if (salesSpan > 0)
            addRanges(salesRanges, salesLow, salesHigh, (kOverdueRanges * salesSpan + span / 2) / span);
        if (recyclingSpan > 0)
            addRanges(recyclingRanges, recyclingLow, recyclingHigh,
                      (kOverdueRanges * recyclingSpan + span / 2) / span);
        // The sales before the recycling: each customer's rows then come in
        // the order the statement read in one go gives them.
        for (const auto &[low, high] : salesRanges)
            runs.values.push_back(QVariantList(values) << low << high << 0 << 0);
        for (const auto &[low, high] : recyclingRanges)
            runs.values.push_back(QVariantList(values) << 0 << 0 << low << high);
    } else {
        // The customers split where half of those with a balance are before.
        const qint64 split = data.scalar(QString::fromLatin1(kOverdueSplitStatement)).toLongLong();
        runs.values.push_back(QVariantList(values) << std::numeric_limits<qint64>::min() << split);
        runs.values.push_back(QVariantList(values) << split << std::numeric_limits<qint64>::max());
    }
    runs.where.resize(runs.values.size());
}

// One reading thread's part: the runs it takes, and the whole when it ends
// last.
std::any readRuns(OverdueRuns &runs, db::Statement &st, const QVariantList &values)
{
    // Read ahead of the window that shows it: where cores are short (two,
    // with the login window being made beside the reading), the window's
    // own work comes first, and the reading takes every core it leaves.
    jxc::cpus::yieldToOtherThreads();
    std::call_once(runs.planned, [&] { planRuns(runs, st.connection(), values); });
    std::optional<db::Statement> customers;
    db::Statement &run = runs.ranges ? st : customers.emplace(st.connection(), QString::fromLatin1(kOverduePartStatement));
    // The runs a thread takes are read one after another into one
    // recordset: a long list then takes a few large blocks of memory, one
    // page fault each, rather than each run its own small ones.
    std::optional<db::Recordset> rows;
    OverdueKeys keys;
    bool failed = false;
    std::vector<std::tuple<size_t, int, int>> taken; // each run's, its first and end row
    for (size_t r = runs.next.fetch_add(1); r < runs.values.size(); r = runs.next.fetch_add(1)) {
        run.reset();
        run.bindAll(runs.values[r]);
        const int from = rows ? rows->recordCount() : 0;
        if (!rows)
            rows = db::Recordset::fromStatement(run, nullptr);
        else
            failed = failed || !rows->readMore(run);
        // Taken out on the thread that read them, beside the other's
        // reading: what the last thread to end has left to do alone is
        // short.
        keys.take(*rows, from, runs.decimals);
        taken.emplace_back(r, from, rows->recordCount());
        ++runsReadCount;
    }
    std::lock_guard lock(runs.mutex);
    runs.failed = runs.failed || failed;
    if (rows) {
        for (const auto &[r, first, end] : taken)
            runs.where[r] = {runs.read.size(), first, end};
        runs.read.push_back(std::move(*rows));
        runs.keys.push_back(std::move(keys));
    }
    if (++runs.readersDone < kOverdueReaders || runs.failed)
        return {};
    auto whole = std::make_shared<OverdueWhole>();
    for (db::Recordset &part : runs.read) {
        if (!part.isOpen())
            return {};
        if (!whole->rows.isOpen())
            whole->rows = std::move(part);
        else if (!whole->rows.appendRows(std::move(part)))
            return {};
    }
    if (!whole->rows.isOpen())
        return {};
    // The rows in run order, as the statement read in one go gives them.
    std::vector<size_t> base(runs.read.size(), 0);
    for (size_t part = 1; part < base.size(); ++part)
        base[part] = base[part - 1] + runs.keys[part - 1].size();
    std::vector<int> read;
    read.reserve(size_t(whole->rows.recordCount()));
    for (const auto &[part, first, end] : runs.where)
        for (int row = first; row < end; ++row)
            read.push_back(int(base[part]) + row);
    if (read.size() != size_t(whole->rows.recordCount()))
        return {};
    whole->order = orderOverdue(runs.keys, read, runs.decimals);
    return whole;
}

// The list read ahead, when both threads read it and it was ordered at these
// decimals.
std::optional<OverdueList> takeAhead(OverdueAhead &ahead, const QVariantList &values, int decimals)
{
    if (values != ahead.values)
        return std::nullopt;
    std::shared_ptr<OverdueWhole> whole;
    for (const std::unique_ptr<glmk::ReadAhead> &reader : ahead.readers) {
        std::optional<std::any> read = reader->takeRead(QString::fromLatin1(kOverdueRangeStatement), ahead.values);
        if (!read)
            return std::nullopt;
        if (const auto *got = std::any_cast<std::shared_ptr<OverdueWhole>>(&*read))
            whole = *got;
    }
    if (!whole || whole->order.decimals != decimals)
        return std::nullopt;
    return OverdueList(std::move(whole->rows), std::move(whole->order.order), std::move(whole->order.customerAmounts));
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
    std::vector<OverdueKeys> keys(1);
    keys.front().take(rs, 0, decimals);
    std::vector<int> read(size_t(rs.recordCount()));
    std::iota(read.begin(), read.end(), 0);
    OverdueOrder o = orderOverdue(keys, read, decimals);
    return OverdueList(std::move(rs), std::move(o.order), std::move(o.customerAmounts));
}

void startReading(const db::ConnectionPtr &data, double days, const QDate &businessDate, int decimals)
{
    // A read ahead keeps connections to the file: it stops when the program
    // lets go of them (a restore, say), as a list kept for a window would.
    static const glmk::ConnectionHolder *const release = new glmk::ConnectionHolder([] { forgetOverdueAhead(); });
    (void)release;
    auto ahead = std::make_unique<OverdueAhead>();
    ahead->values = overdueValues(days, businessDate);
    ahead->runs = std::make_shared<OverdueRuns>();
    ahead->runs->decimals = decimals;
    for (int p = 0; p < kOverdueReaders; ++p)
        ahead->readers.push_back(std::make_unique<glmk::ReadAhead>(
            data, QString::fromLatin1(kOverdueRangeStatement), ahead->values,
            [runs = ahead->runs](db::Statement &st, const QVariantList &values) {
                return readRuns(*runs, st, values);
            }));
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
        ahead->readers.front()->readsFor(QString::fromLatin1(kOverdueRangeStatement), ahead->values))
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

namespace
{
// Whether the list read ahead is read for these settings and date from the
// file of `data` as it still is.
bool aheadReads(const db::ConnectionPtr &data, const SettingsRow &row, const QDate &businessDate)
{
    const std::unique_ptr<OverdueAhead> &ahead = overdueAhead();
    return ahead && ahead->values == overdueValues(row.txts, businessDate) && ahead->runs->decimals == row.jews &&
           ahead->readers.front()->readsFrom(data);
}

// The list read for a login on `businessDate`, unless it is being read or
// was read for it already; `beforeLogin`: begun before the login is asked
// for, when the connection the lists read on is opened where the reminder
// is off.
void readForLogin(const QDate &businessDate, bool beforeLogin)
{
    try {
        // The file and the settings the login will find for this date.
        const db::ConnectionPtr data = loginDataFile(businessDate);
        if (!data) {
            forgetOverdueAhead();
            return;
        }
        const SettingsRow row = readSettingsRow(*data);
        if (!reminderSwitchedOn(row)) {
            forgetOverdueAhead();
            if (beforeLogin)
                glmk::ReadAhead::keepReadersReady(data, 1);
            return;
        }
        if (aheadReads(data, row, businessDate))
            return;
        forgetOverdueAhead();
        startReading(data, row.txts, businessDate, row.jews);
    } catch (const db::Error &) {
        forgetOverdueAhead(); // the login opens the file itself, and says what is wrong with it
    }
}
} // namespace

void readOverdueForLogin(const QDate &businessDate)
{
    readForLogin(businessDate, false);
}

void readOverdueAheadOfLogin(const QDate &businessDate)
{
    readForLogin(businessDate, true);
}

bool preparingLoginReads()
{
    return glmk::ReadAhead::readersBeingOpened() || overdueBeingRead();
}

bool overdueBeingRead()
{
    const std::unique_ptr<OverdueAhead> &ahead = overdueAhead();
    return ahead && std::any_of(ahead->readers.begin(), ahead->readers.end(),
                                [](const std::unique_ptr<glmk::ReadAhead> &p) { return !p->ready(); });
}

void forgetOverdueAhead()
{
    overdueAhead().reset();
}

int overdueRunsRead()
{
    return runsReadCount.load();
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
