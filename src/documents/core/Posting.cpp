/*
 * Applies goods documents to stock, partner debt and account balances, and takes those effects
 * back. loadSnapshot() turns a stored row into a Snapshot whose DocumentKind supplies the tables,
 * columns and signs that post() and repost() work with. save() checks a draft, writes header and
 * lines, posts what it reads back, then adds the fee document and settlement voucher; remove()
 * reverses and deletes; clear() settles the remaining debt in cash. These three commit their Scope
 * as the last step and turn PostingError and db::Error into a Result. The posting and fee helpers
 * do not commit, so their caller must hold the Scope.
 */
#include "documents/core/Posting.h"

#include "documents/core/Common.h"
#include "documents/core/Scope.h"
#include "documents/core/StockMovement.h"

#include "platform/db/Recordset.h"
#include "shared/Glmk.h"
#include "shared/Format.h"
#include "shared/LoginState.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace posting {

// The text is kept as a QString beside the std::string of the base class, so text() needs no
// conversion back from UTF-8. The lock travels with it, which lets save() and remove() return the
// reason as well as the message.
PostingError::PostingError(const QString &text, LockReason lock)
    : std::runtime_error(text.toStdString()), text_(text), lock_(lock)
{
}

// Copies the login values once, so that one operation works with the same business date and
// decimals from start to end, even if the login state changes meanwhile.
Session Session::fromLogin()
{
    const LoginState &s = loginState();
    Session out;
    out.businessDate = s.BusinessDate;
    out.operatorName = s.SessionOperatorName;
    out.amountDecimals = s.AmountDecimals;
    out.quantityDecimals = s.QuantityDecimals;
    out.writable = s.PeriodWritable != 0;
    return out;
}

namespace {

// The cash account is found by this name in yhzhb, not by a fixed id. Renaming that account makes
// fee documents and clearing fail with their "no cash account" messages.
const QString kCash = QStringLiteral("现金");
// partnerType 0 yields the general word, 1 the supplier and any other value the customer; the word
// goes into the messages about a partner not chosen or gone.
QString partnerWord(const DocumentKind &kind)
{
    if (kind.partnerType == 0)
        return QStringLiteral("往来单位");
    return kind.partnerType == 1 ? QStringLiteral("供应商") : QStringLiteral("客户");
}

QString accountWord(const DocumentKind &kind)
{
    return kind.side == Side::Purchase ? QStringLiteral("付款账户") : QStringLiteral("收款账户");
}

// Id 0 stands for "nothing chosen" and answers false without a query. The table name goes into the
// SQL text as it is, so pass fixed names or names from a DocumentKind, not user input.
bool exists(db::Connection &conn, const QString &table, qint64 id)
{
    return id != 0 && conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(table), {id}).isValid();
}

// Empty when no account bears the cash name. Callers must test this before dereferencing, as an id
// of 0 is not used as the signal.
std::optional<qint64> cashAccount(db::Connection &conn)
{
    const QVariant v = conn.scalar(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc=?"), {kCash});
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// Prefixes that share a table's day sequence; the sequence is read from the
// unique index of autodjh, one range per prefix.
const QHash<QString, QStringList> &sequencePrefixes()
{
    // Keys are lower case because drawNumber() looks up table.toLower(). Prefixes in one list
    // count together: after CGRK-…-00007 the next CGTH- number of that day is 00008.
    static const QHash<QString, QStringList> map{
        {QStringLiteral("cgb"), {QStringLiteral("CGRK-"), QStringLiteral("CGTH-"), QStringLiteral("QCYF-")}},
        {QStringLiteral("xsb"), {QStringLiteral("XSCK-"), QStringLiteral("XSTH-"), QStringLiteral("QCYS-")}},
        {QStringLiteral("fkb"), {QStringLiteral("FKD-")}},
        {QStringLiteral("skb"), {QStringLiteral("SKD-")}},
        {QStringLiteral("hsb"), {QStringLiteral("CGHS-"), QStringLiteral("XSHS-")}},
        {QStringLiteral("qtszb"), {QStringLiteral("QTSZ-")}},
        {QStringLiteral("flb"), {QStringLiteral("CGFL-"), QStringLiteral("XSFL-")}},
    };
    return map;
}

// Highest number already used for one prefix and day, or 0 when there is none. The tail is
// compared as an integer, so 100000 ranks above 99999, which a text comparison would get wrong.
qint64 lastSequence(db::Connection &conn, const QString &table, const QString &prefix, const QString &datePart)
{
    // The half-open range runs from "…-" to "….", since '.' follows '-' in ASCII, and so holds the
    // strings that start with low. For CGRK- on 5 March 2024, low is "CGRK-2024-0305-", 15
    // characters; substr counts from 1, so the digits start at 16 and "00012" yields 12.
    const QString low = prefix + datePart + QLatin1Char('-');
    const QVariant v = conn.scalar(
        QStringLiteral("SELECT MAX(CAST(substr(autodjh, ?3) AS INTEGER)) FROM %1 "
                       "WHERE autodjh >= ?1 AND autodjh < ?2")
            .arg(table),
        {low, prefix + datePart + QLatin1Char('.'), low.size() + 1});
    // MAX over no rows still returns one row holding NULL, hence the second test beside isValid().
    return (v.isValid() && !v.isNull()) ? v.toLongLong() : 0;
}

} // namespace

// Finds the next free number but reserves nothing: two calls without an insert between them return
// the same one. Draw it in the scope that also stores the row.
QString drawNumber(db::Connection &conn, const QString &table, const QString &prefix, const QDate &date)
{
    // The table name is pasted into the SQL, where a placeholder cannot stand, so anything but a
    // plain identifier is refused first.
    if (!db::isIdentifier(table))
        throw db::Error(1, QStringLiteral("not a table name: ") + table);
    const QString datePart = date.toString(QStringLiteral("yyyy-MMdd"));
    qint64 last = 0;
    QStringList prefixes = sequencePrefixes().value(table.toLower());
    // A table without an entry in the map, or a prefix missing from its list, still gets a
    // sequence that includes its own prefix.
    if (!prefixes.contains(prefix))
        prefixes << prefix;
    // The maximum over the shared prefixes is taken, so with CGRK- at 12 and CGTH- at 15 the first
    // candidate is 16.
    for (const QString &p : prefixes)
        last = std::max(last, lastSequence(conn, table, p, datePart));
    // A user may have typed a generated-looking number as djh: skip it.
    for (qint64 n = last + 1;; ++n) {
        // The number is padded to five digits; from 100000 on it simply grows longer.
        const QString candidate =
            prefix + datePart + QLatin1Char('-') + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE djh=?1 OR autodjh=?1").arg(table), {candidate})
                 .isValid())
            return candidate;
    }
}

// A proposal for the entry window, read over a connection of its own. A database error yields an
// empty string instead of an exception, so the window can open without a number. save() draws
// again for a new document, so the proposal may be outdated by then.
QString proposeNumber(const QString &table, const QString &prefix, const QDate &date)
{
    try {
        auto conn = glmk::OpenData();
        return drawNumber(*conn, table, prefix, date);
    } catch (const db::Error &) {
        return {};
    }
}

// ---------------------------------------------------------------- reading

FeeDocument loadFeeDocument(db::Connection &conn, const QString &ownerAutodjh)
{
    FeeDocument out;
    // Without an owner number there is nothing to look up; querying with an empty dyautodjh could
    // match fee rows that have no owner.
    if (ownerAutodjh.isEmpty())
        return out;
    // With several fee documents for one owner the one with the lowest id is shown, whereas
    // removeFeeDocuments() takes back the whole set.
    db::Statement fee(conn, QStringLiteral("SELECT id, djh, autodjh, yhzhid, hjje FROM qtszb "
                                           "WHERE dyautodjh=? AND sys=1 ORDER BY id LIMIT 1"));
    fee.bind(1, ownerAutodjh);
    if (!fee.step())
        return out;
    out.id = fee.column(0).toLongLong();
    out.djh = fee.column(1).toString();
    out.autodjh = fee.column(2).toString();
    out.yhzhid = fee.column(3).toLongLong();
    out.hjje = fee.column(4).toDouble();
    db::Statement fl(conn, QStringLiteral("SELECT fymc, szlx, je FROM qtszb_mx WHERE qtszbid=? ORDER BY id"));
    fl.bind(1, out.id);
    while (fl.step())
        out.lines.push_back({fl.column(0).toString(), fl.column(1).toString(), fl.column(2).toDouble()});
    return out;
}

// Builds a Header from a row of whichever document table was queried. Columns that some kinds lack
// are read through the two lambdas and become 0, so later arithmetic needs no test for them.
Header headerOf(const db::Recordset &rs)
{
    const auto whole = [&rs](const char *name) {
        const QString column = QLatin1String(name);
        return rs.hasField(column) ? rs.integer(column) : 0;
    };
    const auto amount = [&rs](const char *name) {
        const QString column = QLatin1String(name);
        return rs.hasField(column) ? rs.number(column) : 0.0;
    };
    Header h;
    h.id = rs.integer(QStringLiteral("id"));
    h.djh = rs.text(QStringLiteral("djh"));
    h.autodjh = rs.text(QStringLiteral("autodjh"));
    // The first ten characters are the date, so a stored "2024-03-05 10:20:30" still parses; text
    // that is no ISO date leaves ywrq invalid.
    h.ywrq = QDate::fromString(rs.text(QStringLiteral("ywrq")).left(10), Qt::ISODate);
    h.sjrq = rs.text(QStringLiteral("sjrq"));
    h.dwid = whole("dwid");
    h.jbrid = whole("jbrid");
    h.yhzhid = whole("yhzhid");
    // A maker never written (Null) stays null, told from one written empty.
    h.zdr = rs.text(QStringLiteral("zdr"));
    if (h.zdr.isNull() && rs.hasField(QStringLiteral("zdr")) && !rs.isNull(QStringLiteral("zdr")))
        h.zdr = QStringLiteral("");
    h.hjje = amount("hjje");
    h.yhhje = amount("yhhje");
    h.sfje = amount("sfje");
    h.flfk = amount("flfk");
    h.qkje = amount("qkje");
    h.fjfy = amount("fjfy");
    h.bz = rs.text(QStringLiteral("bz"));
    h.bzNull = rs.isNull(QStringLiteral("bz"));
    h.djlx = int(whole("djlx"));
    h.sys = int(whole("sys"));
    h.sfls = int(whole("sfls"));
    h.jexs = storedRoundedAt(rs);
    return h;
}

// Reads header, lines and fee document into memory, so the effects can still be reversed after the
// rows were changed or deleted. Empty when the table name is no identifier, the row is gone, its
// kind is not recognised or that kind is not posted here; lockOf(), save(), remove() and clearing
// report these cases alike as Missing.
std::optional<Snapshot> loadSnapshot(db::Connection &conn, const QString &table, qint64 id)
{
    if (!db::isIdentifier(table))
        return std::nullopt;
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {id});
    if (rs.eof())
        return std::nullopt;
    Snapshot s;
    Header &h = s.header;
    h = headerOf(rs);
    const QString ckid = QStringLiteral("ckid");
    // The row itself decides its kind, not the caller. -1 tells kindOfRow() that the table has no
    // ckid column, which differs from a column that holds 0.
    s.kind = kindOfRow(table, h.djlx, h.sfls, rs.hasField(ckid) ? rs.integer(ckid) : -1);
    if (!s.kind || !s.kind->postedHere)
        return std::nullopt;
    // The warehouse is read from the column its kind names, which need not be ckid; 0 means that
    // the kind has none.
    h.ckid = s.kind->hasWarehouseColumn ? rs.integer(s.kind->warehouseColumn) : 0;
    if (!s.kind->destinationColumn.isEmpty())
        h.shckid = rs.integer(s.kind->destinationColumn);

    const DocumentKind &k = *s.kind;
    // Replaces the value headerOf() read from a column called hjje, because the kind may keep its
    // total under another name.
    h.hjje = rs.hasField(k.totalColumn) ? rs.number(k.totalColumn) : 0.0;
    if (!k.secondTotalColumn.isEmpty())
        h.secondTotal = rs.number(k.secondTotalColumn);
    if (!k.secondRoundedAtColumn.isEmpty())
        h.secondJexs = storedRoundedAt(rs, k.secondRoundedAtColumn);

    // Lines are read on their own, so a header without lines is still a
    // document that can be reversed and deleted.
    const auto readLines = [&](const QString &table, std::vector<Line> &out) {
        // Kinds without line prices or without the rebate flag select a constant 0 in that place,
        // so the column numbers below stay the same and dj and yfl come out as 0.
        db::Statement lines(conn, QStringLiteral("SELECT id, %3, sl, %4, bz, %5 FROM %1 WHERE %2=? ORDER BY id")
                                      .arg(table, k.linkColumn, k.itemColumn,
                                           k.linePrices ? QStringLiteral("dj") : QStringLiteral("0"),
                                           k.rebateLock ? QStringLiteral("yfl") : QStringLiteral("0")));
        lines.bind(1, id);
        while (lines.step()) {
            Line l;
            l.id = lines.column(0).toLongLong();
            l.spid = lines.column(1).toLongLong();
            l.sl = lines.column(2).toDouble();
            l.dj = lines.column(3).toDouble();
            l.bz = lines.column(4).toString();
            l.yfl = lines.column(5).toInt();
            out.push_back(l);
        }
    };
    // This must follow the choice of the kind, which supplies the line table, link column and item
    // column. Ordering by id keeps the order of entry, which sameLines() and the reversal rely on.
    readLines(k.lineTable, s.lines);
    if (!k.secondLineTable.isEmpty())
        readLines(k.secondLineTable, s.secondLines);

    s.fees = loadFeeDocument(conn, h.autodjh);
    return s;
}

// ---------------------------------------------------------------- locks

// Several locks may hold at once. A delete names the payment first, then the
// rebate, then the generating delivery; the entry window shows the rebate over
// the delivery over the payment.
static LockReason lockOfStored(db::Connection &conn, const Snapshot &doc, const Session &session, bool modify,
                               bool periodCounts = true)
{
    // The period is tested first, so in a closed period no other reason is reported. Callers that
    // pass periodCounts = false learn of the remaining locks even then.
    const DocumentKind &kind = *doc.kind;
    if (periodCounts && (!session.writable || conn.isReadOnly()))
        return LockReason::ClosedPeriod;
    const bool generated = kind.hasSysColumn && doc.header.sys != 0;
    bool rebated = false;
    // One line with a yfl other than 0 locks the whole document; the second line list is not
    // looked at.
    if (kind.rebateLock)
        for (const Line &l : doc.lines)
            rebated = rebated || l.yfl != 0;
    bool paid = false;
    // A voucher with sys = 0 was not written by this document's own save and so counts as a
    // payment. Settlement vouchers carry sys = 1 and do not lock, otherwise a document paid at
    // once could not be edited.
    if (kind.settlement || !kind.voucher.table.isEmpty()) {
        const VoucherRecipe &v = kind.voucher;
        paid = conn.scalar(QStringLiteral("SELECT 1 FROM %1 l JOIN %2 v ON v.id = l.%3 "
                                          "WHERE l.%4 = ? AND v.sys = 0 LIMIT 1")
                               .arg(v.lineTable, v.table, v.voucherKey, kind.linkColumn),
                           {doc.header.id})
                   .isValid();
    }
    using Lock = std::pair<bool, LockReason>;
    // The first entry that holds wins. A document both paid and rebated reports Rebate when
    // modified and Payment when deleted.
    const std::array<Lock, 3> order =
        modify ? std::array<Lock, 3>{Lock{rebated, LockReason::Rebate}, Lock{generated, LockReason::Generated},
                                     Lock{paid, LockReason::Payment}}
               : std::array<Lock, 3>{Lock{paid, LockReason::Payment}, Lock{rebated, LockReason::Rebate},
                                     Lock{generated, LockReason::Generated}};
    for (const auto &[holds, reason] : order)
        if (holds)
            return reason;
    return LockReason::None;
}

// Tells a window beforehand whether a document may be changed or deleted. save() and remove() load
// and test again in their own scope, since the answer can change in between.
LockReason lockOf(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session, bool modify,
                  bool periodCounts)
{
    std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, id);
    if (!doc)
        return LockReason::Missing;
    return lockOfStored(conn, *doc, session, modify, periodCounts);
}

QString lockText(const DocumentKind &kind, LockReason reason, bool modify)
{
    // The closing word of the message is shared by several reasons; Generated has full sentences
    // of its own because its two texts differ in more than that word.
    const QString act = modify ? QStringLiteral("修改！") : QStringLiteral("删除！");
    switch (reason) {
    case LockReason::None:
        return {};
    case LockReason::Payment:
        return kind.paymentLockText + act;
    case LockReason::Rebate:
        return QStringLiteral("此单已有商品开始返利，无法") + act;
    case LockReason::Generated:
        return modify ? QStringLiteral("该单据由送货出库单生成，无法修改！")
                      : QStringLiteral("此单由销售送货出库单生成，无法删除！");
    case LockReason::ClosedPeriod:
        return QStringLiteral("已结帐期间的单据，无法") + act;
    case LockReason::Missing:
        return goneText();
    }
    return {};
}

// ---------------------------------------------------------------- posting

// +1 on the purchase side, -1 on the sales side, 0 without a side.
static int sideSignOf(const DocumentKind &kind)
{
    // post(), repost() and stockDirectionOf() multiply by this. A result of 0 cancels the product,
    // so a kind without a side moves no account money through it.
    return kind.side == Side::Purchase ? 1 : kind.side == Side::Sales ? -1 : 0;
}

// The direction of stock of the first lines: by side and direction, or the
// kind's own sign.
static int stockDirectionOf(const DocumentKind &kind)
{
    // Purchase with k = 1 gives +1 and with k = -1 gives -1; sales with the same values give -1
    // and +1. A kind without a side would get 0 from that product, so its stockSign is used
    // instead.
    return kind.side == Side::None ? kind.stockSign : sideSignOf(kind) * kind.k;
}

// A stock document whose warehouse, or a transfer's destination, has gone.
static void requireWarehouses(db::Connection &conn, const Snapshot &doc)
{
    // Called before stock is touched, for reversals as well as new postings. Without it the upsert
    // on ckglb_mx could create stock rows for a warehouse that no longer exists.
    const DocumentKind &kind = *doc.kind;
    if (!exists(conn, QStringLiteral("ckglb"), doc.header.ckid))
        missing(kind.warehouseWord, doc.header.ckid);
    if (kind.stock == StockEffect::Transfer && !exists(conn, QStringLiteral("ckglb"), doc.header.shckid))
        missing(kind.destinationWord, doc.header.shckid);
}

// The latest purchase or sale price of each line's goods, a sales line of
// quantity 0 (a delivered goods the customer kept none of) included.
static void rememberPrices(db::Connection &conn, const Snapshot &doc)
{
    const DocumentKind &kind = *doc.kind;
    // Kinds that should not influence the remembered prices stop here.
    if (kind.memory == PriceMemory::None)
        return;
    const QString column = kind.memory == PriceMemory::LatestSale ? QStringLiteral("zjsj") : QStringLiteral("zjjj");
    // Inserts the first price of a goods or overwrites the present one; the other price column of
    // the same row is left alone. ON CONFLICT needs a unique key on spid.
    db::Statement remember(conn, QStringLiteral("INSERT INTO spxxb_jg (spid, %1) VALUES (?,?) "
                                                "ON CONFLICT (spid) DO UPDATE SET %1 = excluded.%1")
                                     .arg(column));
    // Lines are written in order, so when a goods appears twice, at 5 and then at 7, the 7
    // remains.
    for (const Line &l : doc.lines) {
        remember.reset();
        remember.bindAll({l.spid, l.dj});
        remember.step();
    }
}

// Moves stock, partner balances and the account by one document, with sign +1 to post and -1 to
// take back. It works from the snapshot and writes no document rows. Fee documents are not covered
// here: writeFeeDocument() and removeFeeDocuments() move their own amounts.
void post(db::Connection &conn, const Snapshot &doc, int sign, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    const Header &h = doc.header;
    const int sideSign = sideSignOf(kind);
    const int stockDirection = stockDirectionOf(kind);

    if (kind.stock == StockEffect::Warehouse || kind.stock == StockEffect::Transfer) {
        requireWarehouses(conn, doc);
        const bool transfer = kind.stock == StockEffect::Transfer;
        AveragedStock goods(conn, AveragedStock::Item::Goods, QStringLiteral("商品"));
        // A goods new to the warehouse gets a row holding the moved quantity; otherwise the
        // quantity is added to kcsl. This depends on (ckid, spid) being unique in ckglb_mx.
        db::Statement store(conn, QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,?) "
                                                 "ON CONFLICT (ckid, spid) DO UPDATE SET kcsl = kcsl + excluded.kcsl"));
        const auto storeStock = [&store](qint64 ckid, qint64 spid, double m) {
            store.reset();
            store.bindAll({ckid, spid, m});
            store.step();
        };
        // The price rule is passed per list, because the first and second lines of one document
        // can follow different rules.
        const auto moveLines = [&](const std::vector<Line> &lines, int direction, PriceRule rule) {
            for (const Line &l : lines) {
                if (transfer) {
                    // Between two warehouses: the total stock stays.
                    goods.require(l.spid);
                    // Posting sl = 5 takes 5 from ckid and adds 5 to shckid; with sign -1 both
                    // turn round.
                    storeStock(h.ckid, l.spid, -sign * l.sl);
                    storeStock(h.shckid, l.spid, sign * l.sl);
                    continue;
                }
                // Direction and sign multiply: sales with k = 1, posted with sl = 3, gives m = -3,
                // and its reversal gives +3. The goods total and the warehouse row must receive
                // the same m, or the two would drift apart.
                const double m = double(direction * sign) * l.sl;
                goods.move(l.spid, m, l.dj, rule == PriceRule::MovingAverage);
                storeStock(h.ckid, l.spid, m);
            }
        };
        // A reversal takes the lines back in the order they were posted: a
        // goods both consumed and produced gets its consumed quantity back
        // before the produced one leaves at its own price.
        moveLines(doc.lines, stockDirection, kind.price);
        // The second list runs against the first. With direction -1, a first line of 3 leaves and
        // a second line of 1 enters; reversed, the 3 come back and then the 1 leaves. Kinds
        // without a second list have an empty vector here.
        moveLines(doc.secondLines, -stockDirection, kind.secondPrice);
    }

    // Articles have a stock of their own without warehouses, so no ckglb_mx row is written and no
    // warehouse is required.
    if (kind.stock == StockEffect::Articles) {
        AveragedStock articles(conn, AveragedStock::Item::Articles,
                               kind.side == Side::None ? QStringLiteral("物品") : QStringLiteral("回收物品"));
        for (const Line &l : doc.lines)
            articles.move(l.spid, double(stockDirection * sign) * l.sl, l.dj, kind.price == PriceRule::MovingAverage);
    }

    // A reversal does not touch the remembered prices: the price before this document is not
    // recorded, so there is nothing to restore.
    if (sign > 0)
        rememberPrices(conn, doc);

    const int ad = session.amountDecimals;
    if (kind.partnerDebt || kind.rebatePayment) {
        // With sign 1, k = 1, qkje = 80 and flfk = 20 the partner's qkje rises by 80 and flje
        // falls by 20. The rebate term leaves k out, so flfk has the same effect for k = 1 and k =
        // -1.
        const double debt = kind.partnerDebt ? sign * kind.k * h.qkje : 0.0;
        const double rebate = kind.rebatePayment ? sign * h.flfk : 0.0;
        if (!moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("qkje"), h.dwid, debt, ad) ||
            !moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), h.dwid, -rebate, ad))
            missing(partnerWord(kind), h.dwid);
    }

    // When nothing was paid the account is not looked at, so a document without payment can be
    // reversed even after its account has gone.
    if (kind.accountEffect && !isZero(h.sfje, ad)) {
        // Purchase with k = 1 and sfje = 100 gives -100, sales gives +100; k = -1 turns both
        // round.
        const double money = double(sign * -sideSign * kind.k) * h.sfje;
        if (!moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), h.yhzhid, money, ad))
            missing(accountWord(kind), h.yhzhid);
    }
}

// Which list of which kind a line comes from: an edit compares an item's
// lines list by list.
static int listOf(const DocumentKind &kind, bool second)
{
    // Kind id 4 gives 8 for its first lines and 9 for its second ones, so lists of different kinds
    // do not collide even if an edit switched the kind.
    return int(kind.id) * 2 + (second ? 1 : 0);
}

// Applies the difference between stored and new forms in one go, where reversing and posting one
// after the other would pass through intermediate balances. Fee documents are outside it: save()
// has already taken the old one back through dropOwned() and writes the new one afterwards.
void repost(db::Connection &conn, const std::vector<const Snapshot *> &taken,
            const std::vector<const Snapshot *> &posted, const Session &session)
{
    EditedStock goods(conn, AveragedStock::Item::Goods, QStringLiteral("商品"), session);
    // Created at the first document that moves articles, so edits of goods documents do without
    // it.
    std::optional<EditedStock> articles;
    // Each partner's and account's change summed apart for the stored and the
    // new forms, so equal forms move them by exactly nothing.
    const int ad = session.amountDecimals;
    // The collected change of one partner or one account. For an account the second sum stays at
    // zero.
    struct Money {
        qint64 id;
        QString word;
        fmt::Sum first;  // debt or balance: the new forms' less the stored ones'
        fmt::Sum second; // a partner's rebate balance spent
    };
    std::vector<Money> partners, accounts;
    // Finds the entry for an id or appends one. The reference points into the vector and is
    // invalid after the next append to the same list, so use it at once and do not keep it.
    const auto money = [ad](std::vector<Money> &list, qint64 id, const QString &word) -> Money & {
        for (Money &m : list)
            if (m.id == id)
                return m;
        list.push_back({id, word, fmt::Sum::atFigures(ad), fmt::Sum::atFigures(ad)});
        return list.back();
    };

    const auto take = [&](const Snapshot &doc, bool isPosted) {
        const DocumentKind &kind = *doc.kind;
        const Header &h = doc.header;
        // Stored forms count as -1 and new ones as +1. A debt of 80 edited to 100 sums to +20; if
        // the partner changed as well, the old one gets -80 and the new one +100.
        const double side = isPosted ? 1.0 : -1.0;
        const int sideSign = sideSignOf(kind);
        const int stockDirection = stockDirectionOf(kind);
        if (kind.stock == StockEffect::Warehouse || kind.stock == StockEffect::Transfer) {
            // This also runs for the stored form, so the warehouse it was posted to must still
            // exist for the edit to go through.
            requireWarehouses(conn, doc);
            const bool transfer = kind.stock == StockEffect::Transfer;
            const auto moveLines = [&](const std::vector<Line> &lines, int direction, PriceRule rule, int list) {
                for (const Line &l : lines) {
                    if (transfer) {
                        // A transfer changes where the goods are and not their value, so both
                        // steps pass price 0 and no averaging.
                        goods.add(isPosted, h.ckid, l.spid, -l.sl, 0, false, false);
                        goods.add(isPosted, h.shckid, l.spid, l.sl, 0, false, false);
                    } else {
                        goods.add(isPosted, h.ckid, l.spid, direction * l.sl, l.dj, rule == PriceRule::MovingAverage,
                                  true, false, list);
                    }
                }
            };
            moveLines(doc.lines, stockDirection, kind.price, listOf(kind, false));
            moveLines(doc.secondLines, -stockDirection, kind.secondPrice, listOf(kind, true));
        }
        if (kind.stock == StockEffect::Articles) {
            if (!articles)
                articles.emplace(conn, AveragedStock::Item::Articles,
                                 kind.side == Side::None ? QStringLiteral("物品") : QStringLiteral("回收物品"), session);
            for (const Line &l : doc.lines)
                articles->add(isPosted, 0, l.spid, stockDirection * l.sl, l.dj, kind.price == PriceRule::MovingAverage,
                              true, false, listOf(kind, false));
        }
        if (kind.partnerDebt || kind.rebatePayment) {
            // Both sums are added even when one of them is 0, so the entry exists and the partner
            // is checked below.
            Money &m = money(partners, h.dwid, partnerWord(kind));
            m.first.add(kind.partnerDebt ? side * kind.k * h.qkje : 0.0);
            m.second.add(kind.rebatePayment ? side * h.flfk : 0.0);
        }
        if (kind.accountEffect && !isZero(h.sfje, ad))
            money(accounts, h.yhzhid, accountWord(kind)).first.add(side * double(-sideSign * kind.k) * h.sfje);
    };
    // The forms are gathered completely before something is applied, since equal parts can cancel
    // only when both sides are known.
    for (const Snapshot *doc : taken)
        take(*doc, false);
    for (const Snapshot *doc : posted)
        take(*doc, true);

    goods.apply();
    if (articles)
        articles->apply();
    // Remembered after the stock moves and from the new forms alone; the stored forms would bring
    // back outdated prices.
    for (const Snapshot *doc : posted)
        rememberPrices(conn, *doc);
    for (const Money &m : partners)
        if (!moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("qkje"), m.id, m.first.value(), ad) ||
            !moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("flje"), m.id, -m.second.value(), ad))
            missing(m.word, m.id);
    for (const Money &m : accounts)
        if (!moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), m.id, m.first.value(), ad))
            missing(m.word, m.id);
}

// Takes a stored document's effects back and deletes what it owns (fee
// document, settlement vouchers, lines). The header stays.
static void dropOwned(db::Connection &conn, const Snapshot &doc, const Session &session);

// post() gives back the stock, debt and payment, dropOwned() what the fee document moved. Both
// steps are needed to undo a document completely. The header row is left for the caller, as
// remove() deletes it.
static void reverse(db::Connection &conn, const Snapshot &doc, const Session &session)
{
    post(conn, doc, -1, session);
    dropOwned(conn, doc, session);
}

// Deletes what a stored document owns (fee document, settlement vouchers,
// lines) and gives back what its fee document moved; the header stays.
static void dropOwned(db::Connection &conn, const Snapshot &doc, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    // Fee documents are linked by the owner's autodjh and not by its id, so this must run while
    // that number is still known.
    removeFeeDocuments(conn, doc.header.autodjh, session);

    // Only the settlement vouchers (sys = 1) its own save wrote; a user's
    // voucher locks the document before this point.
    if (kind.settlement) {
        const VoucherRecipe &v = kind.voucher;
        // DISTINCT, because a voucher with several lines for this document would otherwise come up
        // once per line. No balance is moved for these vouchers: the payment was booked through
        // sfje in post(), and the voucher merely records it.
        db::Recordset own = conn.query(QStringLiteral("SELECT DISTINCT v.id FROM %1 l JOIN %2 v ON v.id = l.%3 "
                                                      "WHERE l.%4 = ? AND v.sys = 1")
                                           .arg(v.lineTable, v.table, v.voucherKey, kind.linkColumn),
                                       {doc.header.id});
        for (own.moveFirst(); !own.eof(); own.moveNext()) {
            const qint64 id = own.integer(QStringLiteral("id"));
            // Voucher lines go before their voucher, so no line is left pointing at a deleted row.
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(v.lineTable, v.voucherKey), {id});
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(v.table), {id});
        }
    }

    // save() depends on this: new lines are inserted under the same header id, and remaining old
    // lines would be read back and posted together with them.
    conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(kind.lineTable, kind.linkColumn), {doc.header.id});
    if (!kind.secondLineTable.isEmpty())
        conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(kind.secondLineTable, kind.linkColumn),
                  {doc.header.id});
}

// Stores the additional fees of a document as a fee document with sys = 1 and moves the cash
// account by their sum. Without fees it writes nothing and returns an empty FeeDocument.
FeeDocument writeFeeDocument(db::Connection &conn, const FeeOwner &owner, const QString &feeDjh,
                             const QString &feeAutodjh, const std::vector<FeeLine> &fees, const Session &session)
{
    FeeDocument out;
    if (fees.empty())
        return out;
    const std::optional<qint64> cash = cashAccount(conn);
    if (!cash)
        throw PostingError(QStringLiteral("找不到现金账户，附加费用无法入账！"));

    QString autodjh = feeAutodjh.trimmed();
    QString djh = feeDjh.trimmed();
    // Kept before autodjh may be replaced, because the comparison below asks whether the user left
    // the proposed number as it was.
    const QString proposed = autodjh;
    const auto taken = [&](const QString &column, const QString &value) {
        return conn.scalar(QStringLiteral("SELECT 1 FROM qtszb WHERE %1=?").arg(column), {value}).isValid();
    };
    // The proposed number is used again if it is still free in both columns. On an edit the old
    // fee document is already deleted at this point, so its number can be taken over.
    if (autodjh.isEmpty() || taken(QStringLiteral("autodjh"), autodjh) || taken(QStringLiteral("djh"), autodjh))
        autodjh = drawNumber(conn, QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), session.businessDate);
    // An untouched number follows the one drawn now: if 00004 was proposed but is taken and 00005
    // is drawn, djh becomes 00005 as well. A number the user typed stays and must pass the
    // duplicate test.
    if (djh.isEmpty() || djh.compare(proposed, Qt::CaseInsensitive) == 0)
        djh = autodjh;
    if (taken(QStringLiteral("djh"), djh))
        throw PostingError(QStringLiteral("单据号重复，请更换！"));

    fmt::Sum sum = fmt::Sum::atFigures(session.amountDecimals);
    for (const FeeLine &f : fees)
        sum.add(f.je);
    // A sum that cannot be held exactly is refused before the first insert, since
    // removeFeeDocuments() later has to give back precisely the stored hjje.
    if (!sum.heldWhole())
        throw PostingError(totalRefusal());
    const double total = sum.value();

    conn.exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, hjje, "
                             "yhzhid, sys, bz) VALUES (?,?,?,?,?,?,?,?,?,?,1,?)"),
              {djh, autodjh, isoDate(owner.ywrq), stampNow(), owner.djh, owner.autodjh, owner.jbrid, owner.zdr, total,
               *cash, owner.feeText});
    // Read before the lines are inserted, as the next insert would change the last id.
    const qint64 feeId = conn.lastInsertId();
    db::Statement line(conn, QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?,?,?,?)"));
    for (const FeeLine &f : fees) {
        line.reset();
        line.bindAll({feeId, f.fymc, f.szlx, f.je});
        line.step();
    }
    // The total is signed: fees of -30 lower yhye by 30.
    moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), *cash, total, session.amountDecimals);
    out.id = feeId;
    out.djh = djh;
    out.autodjh = autodjh;
    out.yhzhid = *cash;
    out.hjje = total;
    out.lines = fees;
    return out;
}

void removeFeeDocuments(db::Connection &conn, const QString &ownerAutodjh, const Session &session)
{
    // Every fee document the owner has gives back exactly what it moved.
    if (ownerAutodjh.isEmpty())
        return;
    // The stored hjje and account are used, not the lines or the present cash account, so the
    // reversal fits even if another account bears the cash name by now.
    db::Recordset fees =
        conn.query(QStringLiteral("SELECT id, yhzhid, hjje FROM qtszb WHERE dyautodjh=? AND sys=1"), {ownerAutodjh});
    for (fees.moveFirst(); !fees.eof(); fees.moveNext()) {
        const qint64 account = fees.integer(QStringLiteral("yhzhid"));
        const double hjje = fees.number(QStringLiteral("hjje"));
        // A stored hjje of -30 gives 30 back to the account. A zero total skips the step, so a
        // vanished account does not block the removal then.
        if (!isZero(hjje, session.amountDecimals) &&
            !moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), account, -hjje, session.amountDecimals))
            missing(QStringLiteral("现金账户"), account);
        conn.exec(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {fees.integer(QStringLiteral("id"))});
        conn.exec(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {fees.integer(QStringLiteral("id"))});
    }
}

static void writeFees(db::Connection &conn, Snapshot &doc, const Draft &draft, const Session &session)
{
    if (draft.fees.empty())
        return;
    const Header &h = doc.header;
    // The owner's autodjh becomes the link by which loadFeeDocument() and removeFeeDocuments()
    // find the fee document again.
    doc.fees = writeFeeDocument(conn, {h.djh, h.autodjh, h.ywrq, h.jbrid, h.zdr, doc.kind->feeText}, draft.feeDjh,
                                draft.feeAutodjh, draft.fees, session);
}

// Records the payment made at once as a voucher with sys = 1. It moves no balance, as post() or
// repost() has already booked sfje and flfk. Without a payment no voucher is written, even if flfk
// is not zero.
static void writeSettlement(db::Connection &conn, const Snapshot &doc, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    const Header &h = doc.header;
    if (!kind.settlement || isZero(h.sfje, session.amountDecimals))
        return;
    const VoucherRecipe &v = kind.voucher;
    // The voucher's amount includes the rebate payment, added exactly; its
    // line writes off only what was paid at once.
    const fmt::Sum received = fmt::Sum::atFigures(session.amountDecimals).add(h.sfje).add(h.flfk);
    if (!received.heldWhole())
        throw PostingError(totalRefusal());
    const QString number = drawNumber(conn, v.table, v.prefix, session.businessDate);
    conn.exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,1)")
                  .arg(v.table),
              {number, number, isoDate(h.ywrq), stampNow(), h.dwid, h.yhzhid, h.jbrid, h.zdr, kind.k * received.value(),
               v.settlementText});
    const qint64 voucherId = conn.lastInsertId();
    conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, hxje, wfje) VALUES (?,?,?,?)")
                  .arg(v.lineTable, v.voucherKey, kind.linkColumn),
              {voucherId, h.id, kind.k * h.sfje, kind.k * h.yhhje});
}

// Tells "nothing chosen" (id 0) from "chosen but deleted meanwhile", because the user needs a
// different message for each.
static void requireRow(db::Connection &conn, const QString &table, qint64 id, const QString &emptyText,
                       const QString &goneText)
{
    if (id == 0)
        throw PostingError(emptyText);
    if (!exists(conn, table, id))
        throw PostingError(goneText);
}

// Count, order and exact values must match; the same lines in another order count as changed.
// Exact comparison is intended, as untouched lines come back with the very values that were
// loaded. The remark bz is not compared, since it has no influence on the totals.
bool sameLines(const std::vector<Line> &stored, const std::vector<DraftLine> &draft)
{
    return std::equal(stored.begin(), stored.end(), draft.begin(), draft.end(), [](const Line &a, const DraftLine &b) {
        return a.spid == b.spid && a.sl == b.sl && a.dj == b.dj;
    });
}

// Order matters here: locks, then removal of the old lines and vouchers, checks of the draft,
// header, lines, posting, and at last fees and settlement. Every refusal is thrown ahead of
// scope.commit(), including those that come after rows were already changed.
Result save(db::Connection &conn, const DocumentKind &kind, const Draft &draft, qint64 existingId,
            const Session &session)
{
    const bool editing = existingId != 0;
    try {
        if (!session.writable || conn.isReadOnly())
            throw PostingError(lockText(kind, LockReason::ClosedPeriod, true), LockReason::ClosedPeriod);
        if (!kind.postedHere)
            throw PostingError(QStringLiteral("%1不能在这里保存！").arg(kind.caption));
        Scope scope(conn);

        Header h;
        std::optional<Snapshot> stored;
        if (editing) {
            // Loaded inside the scope, so the stock and money taken back are those of the row as
            // it is now and not as the window once showed it.
            stored = loadSnapshot(conn, kind.table, existingId);
            if (!stored)
                throw PostingError(goneText(), LockReason::Missing);
            const DocumentKind &was = *stored->kind;
            // An edit may change the kind only if both kinds permit it and share table and mark.
            // The row then keeps its place, and repost() reverses by the old kind and posts by the
            // new one.
            const bool switched = was.kindSwitch && kind.kindSwitch && was.table == kind.table && was.mark == kind.mark;
            if (was.id != kind.id && !switched)
                throw PostingError(QStringLiteral("该单据是%1，不能在这里保存！").arg(was.caption));
            const LockReason lock = lockOfStored(conn, *stored, session, true);
            if (lock != LockReason::None)
                throw PostingError(lockText(kind, lock, true), lock);
            // The stock and balances of the stored form are not reversed yet; repost() does that
            // further down from the snapshot. Only the fee document's amount is given back here.
            dropOwned(conn, *stored, session);
            // Starts from the stored header so that id, autodjh and sys survive the edit; the
            // fields the draft supplies are overwritten below.
            h = stored->header;
            h.djlx = kind.djlx;
        }
        // After the locks: a locked document says why, whatever the draft holds.
        if (draft.lines.empty())
            throw PostingError(kind.noLinesText);
        if (!kind.secondLineTable.isEmpty() && draft.secondLines.empty())
            throw PostingError(kind.noSecondLinesText);
        // A new document draws its internal number inside the scope, at the business date and not
        // at the date typed into the draft.
        if (!editing) {
            h.autodjh = drawNumber(conn, kind.sequenceTable, kind.prefix, session.businessDate);
            h.djlx = kind.djlx;
            h.sfls = kind.sfls;
        }

        QString djh = draft.djh.trimmed();
        if (djh.isEmpty())
            throw PostingError(QStringLiteral("单据号不能为空!"));
        // The proposal the window showed is replaced by the number drawn now.
        if (!editing && djh.compare(draft.autodjh.trimmed(), Qt::CaseInsensitive) == 0)
            djh = h.autodjh;
        // The row's own id is excluded, so an edit can keep its number. For a new document
        // existingId is 0.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE djh=? AND id<>?").arg(kind.table), {djh, existingId})
                .isValid())
            throw PostingError(editing ? kind.numberTakenOnEdit : QStringLiteral("已存在该单据号,请更换!"));

        if (kind.partner)
            requireRow(conn, QStringLiteral("wldwb"), draft.dwid, QStringLiteral("请选择%1！").arg(partnerWord(kind)),
                       QStringLiteral("无该%1，请重新选择%1！").arg(partnerWord(kind)));
        requireRow(conn, QStringLiteral("ygxxb"), draft.jbrid, QStringLiteral("经办人不能为空！"),
                   QStringLiteral("该经办人已经删除！"));
        // Articles are kept without warehouses, so a warehouse column in such a kind is not
        // required and is stored as 0 below.
        if (kind.hasWarehouseColumn && kind.stock != StockEffect::Articles)
            requireRow(conn, QStringLiteral("ckglb"), draft.ckid, QStringLiteral("请选择%1").arg(kind.warehouseWord),
                       QStringLiteral("该%1已经删除！").arg(kind.warehouseWord));
        if (!kind.destinationColumn.isEmpty())
            requireRow(conn, QStringLiteral("ckglb"), draft.shckid,
                       QStringLiteral("请选择%1").arg(kind.destinationWord),
                       QStringLiteral("该%1已经删除！").arg(kind.destinationWord));
        const bool full = kind.money == HeaderMoney::Full;
        if (kind.accountEffect)
            requireRow(conn, QStringLiteral("yhzhb"), draft.yhzhid, QStringLiteral("请选择%1").arg(accountWord(kind)),
                       QStringLiteral("该银行账户已经删除！"));

        const int ad = session.amountDecimals;
        h.djh = djh;
        // An invalid date falls back to the business date instead of storing an empty one.
        h.ywrq = draft.ywrq.isValid() ? draft.ywrq : session.businessDate;
        h.sjrq = stampNow();
        h.dwid = kind.partner ? draft.dwid : 0;
        h.ckid = kind.hasWarehouseColumn && kind.stock != StockEffect::Articles ? draft.ckid : 0;
        h.shckid = kind.destinationColumn.isEmpty() ? 0 : draft.shckid;
        h.jbrid = draft.jbrid;
        h.yhzhid = full ? draft.yhzhid : 0;
        h.zdr = draft.zdr;
        h.bz = draft.bz.trimmed();
        // The total of what the lines store: each exact product rounded and
        // held whole on its own, then added up exactly.
        fmt::Sum hjje(ad), secondTotal(ad), owed = fmt::Sum::atFigures(ad), fees = fmt::Sum::atFigures(ad);
        const auto addLines = [ad](fmt::Sum &total, const std::vector<DraftLine> &lines) {
            for (size_t i = 0; i < lines.size(); ++i)
                total.add(heldLineAmount(lines[i].sl, lines[i].dj, ad, int(i) + 1));
        };
        if (kind.linePrices)
            addLines(hjje, draft.lines);
        addLines(secondTotal, draft.secondLines);
        // Lines given back as stored keep the totals they were stored with,
        // and the header's figures given back keep theirs: a document stored
        // while more decimals were set and saved unchanged stays as it was.
        const Header *was = stored ? &stored->header : nullptr;
        const bool keptLines = stored && sameLines(stored->lines, draft.lines);
        const bool keptSecondLines = stored && sameLines(stored->secondLines, draft.secondLines);
        // This must be set before kept() is used, which compares with h.hjje.
        h.hjje = keptLines ? stored->header.hjje : hjje.value();
        // The total kept so is a figure of the document too: a line command
        // resets the discounted amount and the payment to it.
        const auto kept = [&](double given, double Header::*figure) {
            return given == h.hjje ? given
                                   : keptOrRounded(given, was ? std::optional<double>(was->*figure) : std::nullopt, ad);
        };
        h.yhhje = full ? kept(draft.yhhje, &Header::yhhje) : 0.0;
        h.sfje = full ? kept(draft.sfje, &Header::sfje) : 0.0;
        h.secondTotal = keptSecondLines ? stored->header.secondTotal : secondTotal.value();
        h.flfk = kind.rebatePayment ? kept(draft.flfk, &Header::flfk) : 0.0;
        // What remains owed: yhhje 120, sfje 70 and flfk 30 leave 20. The parts are added in a Sum
        // so that binary fractions leave no tiny remainder.
        owed.add(h.yhhje).add(-h.sfje).add(-h.flfk);
        h.qkje = kind.partnerDebt ? owed.value() : 0.0;
        // A kind that keeps no partner debt has nowhere to record a difference, so yhhje must be
        // settled exactly; an excess payment is refused as well as a shortage.
        if (full && !kind.partnerDebt && !owed.isZero())
            throw PostingError(QStringLiteral("付款金额不能小于优惠后金额！"));
        if (!draft.fees.empty() && kind.feeText.isEmpty())
            throw PostingError(QStringLiteral("%1没有附加费用！").arg(kind.caption));
        for (const FeeLine &f : draft.fees)
            fees.add(f.je);
        // Fees are signed, with expenses negative, while fjfy has the opposite sign: a fee sum of
        // -30 is stored as 30.
        h.fjfy = draft.fees.empty() ? 0.0 : -fees.value();
        for (const fmt::Sum &total : {hjje, secondTotal, owed, fees})
            if (!total.heldWhole())
                throw PostingError(totalRefusal());
        // Tested one by one in addition to owed, because large figures can cancel each other there
        // and leave a harmless-looking remainder.
        for (const double typed : {h.yhhje, h.sfje, h.flfk})
            if (!fmt::Sum::atFigures(ad).add(typed).heldWhole())
                throw PostingError(totalRefusal());

        // The header's columns as its kind has them.
        QStringList columns{QStringLiteral("djh"), QStringLiteral("autodjh"), QStringLiteral("ywrq"),
                            QStringLiteral("sjrq"), QStringLiteral("jbrid"),   QStringLiteral("zdr"),
                            QStringLiteral("bz"),   QStringLiteral("fjfy")};
        // Columns and values are matched by position. Whatever is added below must go into both
        // lists in the same order.
        QVariantList values{h.djh, h.autodjh, isoDate(h.ywrq), h.sjrq, h.jbrid, h.zdr, h.bz, h.fjfy};
        if (kind.hasWarehouseColumn) {
            columns << kind.warehouseColumn;
            values << h.ckid;
        }
        if (!kind.destinationColumn.isEmpty()) {
            columns << kind.destinationColumn;
            values << h.shckid;
        }
        if (kind.partner) {
            columns << QStringLiteral("dwid");
            values << h.dwid;
        }
        if (kind.hasDjlxColumn) {
            columns << QStringLiteral("djlx");
            values << h.djlx;
        }
        // The total goes into the column its kind names, the same one loadSnapshot() reads back
        // into h.hjje.
        if (kind.money != HeaderMoney::None) {
            columns << kind.totalColumn;
            values << h.hjje;
        }
        if (!kind.secondTotalColumn.isEmpty()) {
            columns << kind.secondTotalColumn;
            values << h.secondTotal;
        }
        if (kind.keepsRoundedAt && !kind.secondRoundedAtColumn.isEmpty()) {
            // Each table keeps its own: an edit of one leaves the other's
            // lines as stored.
            columns << QStringLiteral("jexs") << kind.secondRoundedAtColumn;
            values << linesRoundedAt({{keptLines, draft.lines.empty()}}, was ? was->jexs : std::nullopt, ad)
                   << linesRoundedAt({{keptSecondLines, draft.secondLines.empty()}},
                                     was ? was->secondJexs : std::nullopt, ad);
        } else if (kind.keepsRoundedAt) {
            // Here one jexs serves both line lists, so both are passed together with whether they
            // were kept and whether they are empty.
            columns << QStringLiteral("jexs");
            values << linesRoundedAt({{keptLines, draft.lines.empty()}, {keptSecondLines, draft.secondLines.empty()}},
                                     was ? was->jexs : std::nullopt, ad);
        }
        if (full) {
            columns << QStringLiteral("yhzhid") << QStringLiteral("yhhje") << QStringLiteral("sfje")
                    << QStringLiteral("qkje");
            values << h.yhzhid << h.yhhje << h.sfje << h.qkje;
            if (kind.hasRebateColumn) {
                columns << QStringLiteral("flfk");
                values << h.flfk;
            }
        }
        if (editing) {
            // The join puts "=?, " between the names and the pattern supplies the last "=?", so
            // the columns a and b become "a=?, b=?". The id is appended last to fill the WHERE
            // clause.
            conn.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(kind.table, columns.join(QStringLiteral("=?, "))),
                      values + QVariantList{existingId});
            h.id = existingId;
        } else {
            // Written on insert only; an edit leaves the stored sfls as it is.
            if (kind.hasSflsColumn) {
                columns << QStringLiteral("sfls");
                values << kind.sfls;
            }
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            conn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(kind.table, columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
                      values);
            h.id = conn.lastInsertId();
        }

        const auto writeLines = [&](const QString &table, const std::vector<DraftLine> &lines) {
            // Kinds without line prices insert no dj, matching the constant 0 that loadSnapshot()
            // selects for them.
            if (kind.linePrices) {
                db::Statement line(conn, QStringLiteral("INSERT INTO %1 (%2, %3, sl, dj, bz) VALUES (?,?,?,?,?)")
                                             .arg(table, kind.linkColumn, kind.itemColumn));
                for (const DraftLine &l : lines) {
                    line.reset();
                    line.bindAll({h.id, l.spid, l.sl, l.dj, l.bz});
                    line.step();
                }
            } else {
                db::Statement line(conn, QStringLiteral("INSERT INTO %1 (%2, %3, sl, bz) VALUES (?,?,?,?)")
                                             .arg(table, kind.linkColumn, kind.itemColumn));
                for (const DraftLine &l : lines) {
                    line.reset();
                    line.bindAll({h.id, l.spid, l.sl, l.bz});
                    line.step();
                }
            }
        };
        writeLines(kind.lineTable, draft.lines);
        if (!kind.secondLineTable.isEmpty())
            writeLines(kind.secondLineTable, draft.secondLines);

        // Post what was written: the stored document, read back.
        std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, h.id);
        if (!doc)
            throw PostingError(goneText(), LockReason::Missing);
        // An edit takes the stored form back and posts the new one; what did
        // not change does not move, so an unchanged save moves nothing.
        if (stored)
            repost(conn, {&*stored}, {&*doc}, session);
        else
            post(conn, *doc, +1, session);
        // The document must be stored by now: the fee document links to its autodjh and the
        // settlement line to its id.
        writeFees(conn, *doc, draft, session);
        writeSettlement(conn, *doc, session);
        scope.commit();
        return {h.id, {}, LockReason::None};
    } catch (const PostingError &e) {
        // Id 0 marks the failure; the lock tells the window whether a stored state or the input
        // was the cause.
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

// Each line naming a customer order gives its quantity back to the first
// order line of the same goods and reopens that order; a line without such
// an order line changes nothing.
static void releaseOrders(db::Connection &conn, const Snapshot &doc)
{
    const DocumentKind &kind = *doc.kind;
    db::Recordset lines = conn.query(
        QStringLiteral("SELECT spid, sl, yrdhbid FROM %1 WHERE %2=? AND IFNULL(yrdhbid, 0) <> 0 ORDER BY id")
            .arg(kind.lineTable, kind.linkColumn),
        {doc.header.id});
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const qint64 order = lines.integer(QStringLiteral("yrdhbid"));
        const double sl = lines.number(QStringLiteral("sl"));
        const QVariant orderLine =
            conn.scalar(QStringLiteral("SELECT id FROM dhb_mx WHERE dhbid=? AND spid=? ORDER BY id LIMIT 1"),
                        {order, lines.integer(QStringLiteral("spid"))});
        if (!orderLine.isValid())
            continue;
        // A delivered shsl of 8 less a line of 5 leaves 3. The order is reopened only if sl is not
        // 0, as a zero line delivered nothing.
        conn.exec(QStringLiteral("UPDATE dhb_mx SET shsl = shsl - ? WHERE id=?"), {sl, orderLine});
        if (sl != 0)
            conn.exec(QStringLiteral("UPDATE dhb SET wcbz = 0 WHERE id=?"), {order});
    }
}

// Deletes a document after undoing its effects. The rules come from the stored row; the kind
// passed in supplies the table to look in and the text for a closed period.
Result remove(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session)
{
    try {
        if (!session.writable || conn.isReadOnly())
            throw PostingError(lockText(kind, LockReason::ClosedPeriod, false), LockReason::ClosedPeriod);
        Scope scope(conn);
        std::optional<Snapshot> stored = loadSnapshot(conn, kind.table, id);
        if (!stored)
            throw PostingError(goneText(), LockReason::Missing);
        // The stored row decides which rules reverse it.
        const LockReason lock = lockOfStored(conn, *stored, session, false);
        if (lock != LockReason::None)
            throw PostingError(lockText(*stored->kind, lock, false), lock);
        // Some kinds insist on an existing partner even when the amounts to give back are zero;
        // this is checked before orders or stock are changed.
        if (stored->kind->removeNeedsPartner && !exists(conn, QStringLiteral("wldwb"), stored->header.dwid))
            missing(partnerWord(*stored->kind), stored->header.dwid);
        if (stored->kind->releasesOrders)
            releaseOrders(conn, *stored);
        reverse(conn, *stored, session);
        // The header goes last, after the lines and vouchers that refer to its id.
        conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(stored->kind->table), {id});
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

// ---------------------------------------------------------------- clearing

static double clearable(db::Connection &conn, const DocumentKind &kind, const Snapshot *doc, const Session &session)
{
    if (!doc)
        throw PostingError(goneText(), LockReason::Missing);
    if (!session.writable || conn.isReadOnly())
        throw PostingError(QStringLiteral("已结帐期间的单据，无法清帐！"), LockReason::ClosedPeriod);
    // An empty clearingText marks a kind that has no clearing; the stored kind must also be
    // exactly the requested one.
    if (doc->kind->id != kind.id || kind.voucher.clearingText.isEmpty())
        throw PostingError(QStringLiteral("此单据不能清帐！"));
    // A document made by another one (a delivery's issue) is settled
    // through receipts, never cleared on its own.
    if (kind.hasSysColumn && doc->header.sys != 0)
        throw PostingError(lockText(kind, LockReason::Generated, true), LockReason::Generated);
    const double d = doc->header.qkje;
    if (isZero(d, session.amountDecimals))
        throw PostingError(QStringLiteral("本单欠款为零，无法清帐！"));
    if (!cashAccount(conn))
        throw PostingError(QStringLiteral("找不到现金账户，无法清帐！"));
    return d;
}

// Reads without writing and so opens no Scope. The amount is meant to be handed back to clear() as
// expected.
Clearing clearingAmount(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session)
{
    try {
        std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, id);
        return {clearable(conn, kind, doc ? &*doc : nullptr, session), {}};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e)};
    }
}

// Pays the rest of a document from or into the cash account. Its voucher has sys = 0, so from then
// on lockOfStored() treats the document as paid and refuses edits and deletion.
Result clear(db::Connection &conn, const DocumentKind &kind, qint64 id, double expected, qint64 jbrid,
             const QString &zdr, const Session &session)
{
    try {
        Scope scope(conn);
        std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, id);
        const double d = clearable(conn, kind, doc ? &*doc : nullptr, session);
        // If the debt was 50 when shown and a payment has since lowered it to 30, the user is
        // asked to start again. The comparison uses the set decimals, so differences below them do
        // not count.
        if (fmt::compareAmounts(d, expected, session.amountDecimals) != 0)
            throw PostingError(QStringLiteral("本单欠款已经变化，请重新清帐！"));
        // A voucher without an existing employee could never be listed, yet
        // it would lock the document for ever.
        requireRow(conn, QStringLiteral("ygxxb"), jbrid, QStringLiteral("请先选择经办人，再清帐！"),
                   QStringLiteral("该经办人已经删除！"));
        // Dereferencing is possible because clearable() has just refused the case without a cash
        // account.
        const qint64 cash = *cashAccount(conn);
        const Header &h = doc->header;
        const VoucherRecipe &v = kind.voucher;
        // Voucher amounts carry the sign of the kind: a debt of 50 with k = -1 is written as -50.
        const double hx = kind.k * d;
        const QString number = drawNumber(conn, v.table, v.prefix, session.businessDate);
        conn.exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,0)")
                      .arg(v.table),
                  {number, number, isoDate(session.businessDate), stampNow(), h.dwid, cash, jbrid, zdr, hx, v.clearingText});
        const qint64 voucherId = conn.lastInsertId();
        conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, hxje, wfje, yfje) VALUES (?,?,?,?,?)")
                      .arg(v.lineTable, v.voucherKey, kind.linkColumn),
                  {voucherId, id, hx, hx, kind.k * h.sfje});
        const int ad = session.amountDecimals;
        // With k = 1, a debt of 50 and sfje = 20, a kind that pays out lowers cash by 50,
        // otherwise it rises by 50. The partner's qkje falls by 50, and the document ends with
        // sfje = 70 and qkje = 0.
        moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), cash, v.paysOut ? -hx : hx, ad);
        if (!moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("qkje"), h.dwid, -hx, ad))
            missing(partnerWord(kind), h.dwid);
        // The document's own figures change by d without the sign of the kind, because sfje and
        // qkje are stored in the header unsigned by k. Both must move together so that their sum
        // stays the same.
        moveBalance(conn, kind.table, QStringLiteral("sfje"), id, d, ad);
        moveBalance(conn, kind.table, QStringLiteral("qkje"), id, -d, ad);
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

} // namespace posting
