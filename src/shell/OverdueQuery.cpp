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

OverdueList::OverdueList(db::Recordset values, std::vector<int> order, std::vector<int> customerEnds, int decimals)
    : values_(std::move(values)), order_(std::move(order)), customerEnds_(std::move(customerEnds)),
      customerAmounts_(customerEnds_.size()), decimals_(decimals)
{
    // The reminder shows the list for as long as it stays open: it must not
    // keep the data file open under a restore.
    values_.forgetConnection();
}

double OverdueList::customerAmount(int row) const
{
    const size_t customer = size_t(std::upper_bound(customerEnds_.begin(), customerEnds_.end(), row) -
                                   customerEnds_.begin());
    std::optional<double> &owed = customerAmounts_[customer];
    if (!owed) {
        // Added up when first asked for (a screenful of customers is shown
        // at first), every decimal kept, and rounded once as shown.
        fmt::Sum sum = fmt::Sum::atFigures(decimals_);
        for (int r = customer == 0 ? 0 : customerEnds_[customer - 1]; r < customerEnds_[customer]; ++r)
            sum.add(amount(r));
        owed = sum.value();
    }
    return *owed;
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

// The order the rows are shown in, and where each customer's rows end
// (after the customer before); what they owe is added up at `decimals`.
struct OverdueOrder {
    std::vector<int> order;
    std::vector<int> customerEnds;
    int decimals = 0;
};

// A customer and how many rows it has.
struct CustomerRows {
    qint64 customer = 0;
    int rows = 0;
};

// Customers with their counts of rows, in the order first counted, each
// found by its id: by index for the small ids a table gives its rows, by
// hash for any other. Row after row, a lookup by index costs a tenth of one
// by hash.
class CustomerCounts
{
public:
    static constexpr qint64 kIndexedIds = qint64(1) << 18;

    void add(qint64 customer, int rows)
    {
        size_t at = 0;
        if (customer >= 0 && customer < kIndexedIds) {
            if (size_t(customer) >= indexed_.size())
                indexed_.resize(std::max(size_t(customer) + 1, 2 * indexed_.size()), 0);
            quint32 &place = indexed_[size_t(customer)];
            if (place == 0) {
                counts_.push_back({customer, 0});
                place = quint32(counts_.size());
            }
            at = place - 1;
        } else {
            const auto [place, first] = others_.try_emplace(customer, counts_.size());
            if (first)
                counts_.push_back({customer, 0});
            at = place->second;
        }
        counts_[at].rows += rows;
    }
    // The place in all() of a customer counted.
    size_t placeOf(qint64 customer) const
    {
        if (customer >= 0 && customer < kIndexedIds)
            return indexed_[size_t(customer)] - 1;
        return others_.at(customer);
    }
    const std::vector<CustomerRows> &all() const { return counts_; }

private:
    std::vector<CustomerRows> counts_;
    std::vector<quint32> indexed_; // by id: the place plus one, 0 for none
    std::unordered_map<qint64, size_t> others_;
};

// What the rows are ordered by: row by row in the order read, each row's
// customer; and each customer's count of rows.
struct OverdueKeys {
    std::vector<qint64> customers;
    CustomerCounts counts;

    size_t size() const { return customers.size(); }
    // The rows of `rs` from `from` on, after those taken.
    void take(const db::Recordset &rs, int from)
    {
        for (int i = from, n = rs.recordCount(); i < n; ++i) {
            // The busy notice moves on every tenth row, as while they are read.
            if (i % 10 == 9)
                db::WorkWatch::tickNow();
            const qint64 customer = rs.integerIn(i, Cid);
            customers.push_back(customer);
            counts.add(customer, 1);
        }
    }
};

// Where the rows of a run are: the part they were read into, their first
// and end row there.
using RunRows = std::tuple<size_t, int, int>;

// `rows`: the rows of `parts` one part after another, as their recordsets
// are put together; `runs` where they are in the order the statement read in
// one go gives them (every row once). Nothing when they are not every row
// once.
std::optional<OverdueOrder> orderOverdue(const db::Recordset &rows, const std::vector<OverdueKeys> &parts,
                                         const std::vector<RunRows> &runs, int decimals)
{
    std::vector<size_t> base(parts.size(), 0);
    for (size_t p = 1; p < parts.size(); ++p)
        base[p] = base[p - 1] + parts[p - 1].size();
    const size_t n = parts.empty() ? 0 : base.back() + parts.back().size();
    size_t inRuns = 0;
    for (const auto &[part, first, end] : runs)
        inRuns += size_t(end - first);
    if (inRuns != n || n != size_t(rows.recordCount()))
        return std::nullopt;
    // Every customer once, with its rows in every part.
    CustomerCounts merged;
    for (const OverdueKeys &part : parts)
        for (const CustomerRows &c : part.counts.all())
            merged.add(c.customer, c.rows);
    const std::vector<CustomerRows> &counts = merged.all();
    // By customer, sales before recycling, by id. The statement gives each
    // customer's rows in that order (the sales, then the recycling, each by
    // id): with the customers in order and their counts of rows, one pass
    // over the rows in the order read puts each where it belongs; a
    // customer's few rows are sorted only where they did not come in order.
    std::vector<size_t> byCustomer(counts.size());
    std::iota(byCustomer.begin(), byCustomer.end(), size_t(0));
    std::sort(byCustomer.begin(), byCustomer.end(),
              [&](size_t a, size_t b) { return counts[a].customer < counts[b].customer; });
    std::vector<int> next(counts.size()); // by place: where its next row goes
    int at = 0;
    for (const size_t c : byCustomer) {
        next[c] = at;
        at += counts[c].rows;
    }
    const auto keyOf = [&](int row) { return std::pair(rows.integerIn(row, Src), rows.integerIn(row, Id)); };
    OverdueOrder out;
    out.decimals = decimals;
    out.order.resize(n);
    // Each customer's last row placed, to see whether its rows come in order.
    std::vector<std::pair<qint64, qint64>> last(counts.size(), {std::numeric_limits<qint64>::min(), 0});
    std::vector<char> unordered(counts.size(), 0);
    for (const auto &[part, first, end] : runs) {
        const OverdueKeys &keys = parts[part];
        for (int row = first; row < end; ++row) {
            const size_t c = merged.placeOf(keys.customers[size_t(row)]);
            const int whole = int(base[part]) + row;
            const std::pair<qint64, qint64> key = keyOf(whole);
            if (key < last[c])
                unordered[c] = 1;
            last[c] = key;
            out.order[size_t(next[c]++)] = whole;
        }
    }
    out.customerEnds.reserve(counts.size());
    for (const size_t c : byCustomer) {
        if (unordered[c])
            std::sort(out.order.begin() + (next[c] - counts[c].rows), out.order.begin() + next[c],
                      [&](int a, int b) { return keyOf(a) < keyOf(b); });
        out.customerEnds.push_back(next[c]);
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
// recordset, taking out what its rows are ordered by as it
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
    std::vector<RunRows> where; // by run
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
// The ranges of ids the documents are read in grow shorter towards the
// end: each takes this part of the ids left, down to the shortest. The last
// taken leaves the other thread idle only briefly (on two cores the thread
// beside the window's falls behind by a good part of a range), and a
// range's statement starts in a few microseconds.
constexpr qint64 kRunOfWhatIsLeft = 12;
constexpr qint64 kShortestRunOfAll = 192;
// Open documents in at least this part of the ids: the pages are read in
// ranges rather than sought from the indexes.
constexpr qint64 kDenseOpenPart = 4;

const char *const kOverduePlanStatement =
    "SELECT (SELECT coalesce(min(id), 1) FROM xsb), (SELECT coalesce(max(id), 0) FROM xsb), "
    "(SELECT coalesce(min(id), 1) FROM hsb), (SELECT coalesce(max(id), 0) FROM hsb), "
    "(SELECT count(*) FROM xsb WHERE qkje <> 0) + "
    "(SELECT count(*) FROM hsb WHERE qkje <> 0)";

// The ids of two tables, the first's from `low[0]` to `high[0]` and then the
// second's, in ranges shorter towards the end (kRunOfWhatIsLeft): each
// range's table and its ids, from and up to (not with).
std::vector<std::tuple<int, qint64, qint64>> runRanges(const qint64 (&low)[2], const qint64 (&high)[2])
{
    const qint64 spans[2] = {std::max<qint64>(high[0] - low[0] + 1, 0), std::max<qint64>(high[1] - low[1] + 1, 0)};
    const qint64 span = spans[0] + spans[1];
    const qint64 shortest = std::max<qint64>(span / kShortestRunOfAll, 1);
    std::vector<std::tuple<int, qint64, qint64>> out;
    for (qint64 from = 0; from < span;) {
        qint64 to = std::min(span, from + std::max(shortest, (span - from) / kRunOfWhatIsLeft));
        // A range ends where the first table does.
        if (from < spans[0] && to > spans[0])
            to = spans[0];
        const int table = from < spans[0] ? 0 : 1;
        const qint64 start = table == 0 ? low[0] + from : low[1] + (from - spans[0]);
        out.emplace_back(table, start, start + (to - from));
        from = to;
    }
    return out;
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
        // The sales before the recycling: each customer's rows then come in
        // the order the statement read in one go gives them.
        for (const auto &[table, from, to] : runRanges({salesLow, recyclingLow}, {salesHigh, recyclingHigh})) {
            if (table == 0)
                runs.values.push_back(QVariantList(values) << from << to << 0 << 0);
            else
                runs.values.push_back(QVariantList(values) << 0 << 0 << from << to);
        }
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
    std::vector<RunRows> taken; // each run taken, its first and end row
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
        keys.take(*rows, from);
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
    std::optional<OverdueOrder> order = orderOverdue(whole->rows, runs.keys, runs.where, runs.decimals);
    if (!order)
        return {};
    whole->order = std::move(*order);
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
    return OverdueList(std::move(whole->rows), std::move(whole->order.order), std::move(whole->order.customerEnds),
                       decimals);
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
    keys.front().take(rs, 0);
    OverdueOrder o = orderOverdue(rs, keys, {RunRows{0, 0, rs.recordCount()}}, decimals).value();
    return OverdueList(std::move(rs), std::move(o.order), std::move(o.customerEnds), decimals);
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
