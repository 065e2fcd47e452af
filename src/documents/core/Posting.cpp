#include "documents/core/Posting.h"

#include "documents/core/Scope.h"

#include "platform/core/Clock.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"
#include "shared/LoginState.h"

#include <QHash>
#include <cmath>

namespace posting {

PostingError::PostingError(const QString &text, LockReason lock)
    : std::runtime_error(text.toStdString()), text_(text), lock_(lock)
{
}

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

const QString kCash = QStringLiteral("现金");
const QString kGone = QStringLiteral("该单据已被网络其他用户删除！");
constexpr double kNearZero = 1e-9;

QString now()
{
    return jxc::clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString isoDate(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

bool isZero(double amount, int decimals)
{
    return fmt::roundTo(amount, decimals) == 0.0;
}

QString partnerWord(const DocumentKind &kind)
{
    return kind.partnerType == 1 ? QStringLiteral("供应商") : QStringLiteral("客户");
}

QString accountWord(const DocumentKind &kind)
{
    return kind.side == Side::Purchase ? QStringLiteral("付款账户") : QStringLiteral("收款账户");
}

[[noreturn]] void missing(const QString &what, qint64 id)
{
    throw PostingError(QStringLiteral("操作有误！%1（id %2）已不存在。").arg(what).arg(id));
}

bool exists(db::Connection &conn, const QString &table, qint64 id)
{
    return id != 0 && conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(table), {id}).isValid();
}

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
    static const QHash<QString, QStringList> map{
        {QStringLiteral("cgb"), {QStringLiteral("CGRK-"), QStringLiteral("CGTH-"), QStringLiteral("QCYF-")}},
        {QStringLiteral("xsb"), {QStringLiteral("XSCK-"), QStringLiteral("XSTH-"), QStringLiteral("QCYS-")}},
        {QStringLiteral("fkb"), {QStringLiteral("FKD-")}},
        {QStringLiteral("skb"), {QStringLiteral("SKD-")}},
        {QStringLiteral("qtszb"), {QStringLiteral("QTSZ-")}},
    };
    return map;
}

qint64 lastSequence(db::Connection &conn, const QString &table, const QString &prefix, const QString &datePart)
{
    const QString low = prefix + datePart + QLatin1Char('-');
    const QVariant v = conn.scalar(
        QStringLiteral("SELECT MAX(CAST(substr(autodjh, ?3) AS INTEGER)) FROM %1 "
                       "WHERE autodjh >= ?1 AND autodjh < ?2")
            .arg(table),
        {low, prefix + datePart + QLatin1Char('.'), low.size() + 1});
    return (v.isValid() && !v.isNull()) ? v.toLongLong() : 0;
}

} // namespace

QString drawNumber(db::Connection &conn, const QString &table, const QString &prefix, const QDate &date)
{
    if (!db::isIdentifier(table))
        throw db::Error(1, QStringLiteral("not a table name: ") + table);
    const QString datePart = date.toString(QStringLiteral("yyyy-MMdd"));
    qint64 last = 0;
    QStringList prefixes = sequencePrefixes().value(table.toLower());
    if (!prefixes.contains(prefix))
        prefixes << prefix;
    for (const QString &p : prefixes)
        last = std::max(last, lastSequence(conn, table, p, datePart));
    // A user may have typed a generated-looking number as djh: skip it.
    for (qint64 n = last + 1;; ++n) {
        const QString candidate =
            prefix + datePart + QLatin1Char('-') + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE djh=?1 OR autodjh=?1").arg(table), {candidate})
                 .isValid())
            return candidate;
    }
}

// ---------------------------------------------------------------- reading

std::optional<Snapshot> loadSnapshot(db::Connection &conn, const QString &table, qint64 id)
{
    if (!db::isIdentifier(table))
        return std::nullopt;
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {id});
    if (rs.eof())
        return std::nullopt;
    Snapshot s;
    Header &h = s.header;
    h.id = rs.integer(QStringLiteral("id"));
    h.djh = rs.text(QStringLiteral("djh"));
    h.autodjh = rs.text(QStringLiteral("autodjh"));
    h.ywrq = QDate::fromString(rs.text(QStringLiteral("ywrq")).left(10), Qt::ISODate);
    h.sjrq = rs.text(QStringLiteral("sjrq"));
    h.dwid = rs.integer(QStringLiteral("dwid"));
    h.ckid = rs.integer(QStringLiteral("ckid"));
    h.jbrid = rs.integer(QStringLiteral("jbrid"));
    h.yhzhid = rs.integer(QStringLiteral("yhzhid"));
    h.zdr = rs.text(QStringLiteral("zdr"));
    h.hjje = rs.number(QStringLiteral("hjje"));
    h.yhhje = rs.number(QStringLiteral("yhhje"));
    h.sfje = rs.number(QStringLiteral("sfje"));
    h.flfk = rs.number(QStringLiteral("flfk"));
    h.qkje = rs.number(QStringLiteral("qkje"));
    h.fjfy = rs.number(QStringLiteral("fjfy"));
    h.bz = rs.text(QStringLiteral("bz"));
    h.djlx = int(rs.integer(QStringLiteral("djlx")));
    if (rs.hasField(QStringLiteral("sys")))
        h.sys = int(rs.integer(QStringLiteral("sys")));
    if (rs.hasField(QStringLiteral("sfls")))
        h.sfls = int(rs.integer(QStringLiteral("sfls")));
    s.kind = kindOfRow(table, h.djlx, h.sfls);
    if (!s.kind || !s.kind->postedHere)
        return std::nullopt;

    db::Statement lines(conn, QStringLiteral("SELECT id, spid, sl, dj, bz, yfl FROM %1 WHERE %2=? ORDER BY id")
                                  .arg(s.kind->lineTable, s.kind->linkColumn));
    lines.bind(1, id);
    while (lines.step()) {
        Line l;
        l.id = lines.column(0).toLongLong();
        l.spid = lines.column(1).toLongLong();
        l.sl = lines.column(2).toDouble();
        l.dj = lines.column(3).toDouble();
        l.bz = lines.column(4).toString();
        l.yfl = lines.column(5).toInt();
        s.lines.push_back(l);
    }

    if (!h.autodjh.isEmpty()) {
        db::Statement fee(conn, QStringLiteral("SELECT id, djh, autodjh, yhzhid, hjje FROM qtszb "
                                               "WHERE dyautodjh=? AND sys=1 ORDER BY id LIMIT 1"));
        fee.bind(1, h.autodjh);
        if (fee.step()) {
            s.fees.id = fee.column(0).toLongLong();
            s.fees.djh = fee.column(1).toString();
            s.fees.autodjh = fee.column(2).toString();
            s.fees.yhzhid = fee.column(3).toLongLong();
            s.fees.hjje = fee.column(4).toDouble();
            db::Statement fl(conn, QStringLiteral("SELECT fymc, szlx, je FROM qtszb_mx WHERE qtszbid=? ORDER BY id"));
            fl.bind(1, s.fees.id);
            while (fl.step())
                s.fees.lines.push_back({fl.column(0).toString(), fl.column(1).toString(), fl.column(2).toDouble()});
        }
    }
    return s;
}

// ---------------------------------------------------------------- locks

static LockReason lockOfStored(db::Connection &conn, const Snapshot &doc, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    if (!session.writable || conn.isReadOnly())
        return LockReason::ClosedPeriod;
    if (kind.hasSysColumn && doc.header.sys != 0)
        return LockReason::Generated;
    if (kind.rebateLock)
        for (const Line &l : doc.lines)
            if (l.yfl != 0)
                return LockReason::Rebate;
    if (kind.settlement || !kind.voucher.table.isEmpty()) {
        const VoucherRecipe &v = kind.voucher;
        const QVariant user = conn.scalar(QStringLiteral("SELECT 1 FROM %1 l JOIN %2 v ON v.id = l.%3 "
                                                         "WHERE l.%4 = ? AND v.sys = 0 LIMIT 1")
                                              .arg(v.lineTable, v.table, v.voucherKey, kind.linkColumn),
                                          {doc.header.id});
        if (user.isValid())
            return LockReason::Payment;
    }
    return LockReason::None;
}

LockReason lockOf(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session)
{
    std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, id);
    if (!doc)
        return LockReason::Missing;
    return lockOfStored(conn, *doc, session);
}

QString lockText(const DocumentKind &kind, LockReason reason, bool modify)
{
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
        return kGone;
    }
    return {};
}

// ---------------------------------------------------------------- posting

// The moving average after a movement of m units at price d (m < 0 goes out
// at the line amount). No movement makes the price negative or divides by
// (nearly) zero: stock at or below zero before an inward movement takes the
// movement's own price; stock at or below zero after it keeps the price.
static double movedPrice(double p, double q, double m, double d)
{
    if (std::abs(m) < kNearZero)
        return p;
    const double after = q + m;
    if (after <= kNearZero)
        return p;
    const double candidate = (m > 0 && q <= kNearZero) ? d : (p * q + m * d) / after;
    if (candidate < 0 || !std::isfinite(candidate))
        return p;
    return candidate;
}

void post(db::Connection &conn, const Snapshot &doc, int sign, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    const Header &h = doc.header;
    const int sideSign = kind.side == Side::Purchase ? 1 : kind.side == Side::Sales ? -1 : 0;

    if (kind.stock == StockEffect::Warehouse) {
        if (!exists(conn, QStringLiteral("ckglb"), h.ckid))
            missing(QStringLiteral("仓库"), h.ckid);
        db::Statement read(conn, QStringLiteral("SELECT dqsl, pjjj FROM spxxb WHERE id=?"));
        db::Statement write(conn, QStringLiteral("UPDATE spxxb SET dqsl=?, pjjj=? WHERE id=?"));
        db::Statement store(conn, QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,?) "
                                                 "ON CONFLICT (ckid, spid) DO UPDATE SET kcsl = kcsl + excluded.kcsl"));
        for (const Line &l : doc.lines) {
            const double m = double(sideSign * kind.k * sign) * l.sl;
            read.reset();
            read.bind(1, l.spid);
            if (!read.step())
                missing(QStringLiteral("商品"), l.spid);
            const double q = read.column(0).toDouble();
            const double p = read.column(1).toDouble();
            read.reset();
            const double price = kind.price == PriceRule::MovingAverage ? movedPrice(p, q, m, l.dj) : p;
            write.reset();
            write.bindAll({q + m, price, l.spid});
            write.step();
            store.reset();
            store.bindAll({h.ckid, l.spid, m});
            store.step();
        }
    }

    if (kind.memory != PriceMemory::None && sign > 0) {
        const QString column = kind.memory == PriceMemory::LatestPurchase ? QStringLiteral("zjjj") : QStringLiteral("zjsj");
        db::Statement remember(conn, QStringLiteral("INSERT INTO spxxb_jg (spid, %1) VALUES (?,?) "
                                                    "ON CONFLICT (spid) DO UPDATE SET %1 = excluded.%1")
                                         .arg(column));
        for (const Line &l : doc.lines) {
            remember.reset();
            remember.bindAll({l.spid, l.dj});
            remember.step();
        }
    }

    if (kind.partnerDebt || kind.rebatePayment) {
        const double debt = kind.partnerDebt ? sign * kind.k * h.qkje : 0.0;
        const double rebate = kind.rebatePayment ? sign * h.flfk : 0.0;
        if (conn.exec(QStringLiteral("UPDATE wldwb SET qkje = qkje + ?, flje = flje - ? WHERE id=?"),
                      {debt, rebate, h.dwid}) == 0)
            missing(partnerWord(kind), h.dwid);
    }

    if (kind.accountEffect && !isZero(h.sfje, session.amountDecimals)) {
        const double money = double(sign * -sideSign * kind.k) * h.sfje;
        if (conn.exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye + ? WHERE id=?"), {money, h.yhzhid}) == 0)
            missing(accountWord(kind), h.yhzhid);
    }
}

// Every fee document the owner has gives back exactly what it moved.
void reverseFeeDocuments(db::Connection &conn, const QString &ownerAutodjh, const Session &session)
{
    if (ownerAutodjh.isEmpty())
        return;
    db::Recordset fees =
        conn.query(QStringLiteral("SELECT id, yhzhid, hjje FROM qtszb WHERE dyautodjh=? AND sys=1"), {ownerAutodjh});
    for (fees.moveFirst(); !fees.eof(); fees.moveNext()) {
        const qint64 account = fees.integer(QStringLiteral("yhzhid"));
        const double hjje = fees.number(QStringLiteral("hjje"));
        if (!isZero(hjje, session.amountDecimals)
            && conn.exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye - ? WHERE id=?"), {hjje, account}) == 0)
            missing(QStringLiteral("现金账户"), account);
        conn.exec(QStringLiteral("DELETE FROM qtszb_mx WHERE qtszbid=?"), {fees.integer(QStringLiteral("id"))});
        conn.exec(QStringLiteral("DELETE FROM qtszb WHERE id=?"), {fees.integer(QStringLiteral("id"))});
    }
}

// Takes a stored document's effects back and deletes what it owns (fee
// document, settlement vouchers, lines). The header stays.
static void reverse(db::Connection &conn, const Snapshot &doc, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    post(conn, doc, -1, session);

    reverseFeeDocuments(conn, doc.header.autodjh, session);

    // Only the settlement vouchers (sys = 1) its own save wrote; a user's
    // voucher locks the document before this point.
    if (kind.settlement) {
        const VoucherRecipe &v = kind.voucher;
        db::Recordset own = conn.query(QStringLiteral("SELECT DISTINCT v.id FROM %1 l JOIN %2 v ON v.id = l.%3 "
                                                      "WHERE l.%4 = ? AND v.sys = 1")
                                           .arg(v.lineTable, v.table, v.voucherKey, kind.linkColumn),
                                       {doc.header.id});
        for (own.moveFirst(); !own.eof(); own.moveNext()) {
            const qint64 id = own.integer(QStringLiteral("id"));
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(v.lineTable, v.voucherKey), {id});
            conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(v.table), {id});
        }
    }

    conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(kind.lineTable, kind.linkColumn), {doc.header.id});
}

static void writeFees(db::Connection &conn, Snapshot &doc, const Draft &draft, const Session &session)
{
    const Header &h = doc.header;
    doc.fees = writeFeeDocument(conn, {h.djh, h.autodjh, h.ywrq, h.jbrid, h.zdr}, doc.kind->feeText,
                                {draft.feeDjh, draft.feeAutodjh, draft.fees}, session);
}

FeeDocument writeFeeDocument(db::Connection &conn, const FeeOwner &owner, const QString &feeText,
                             const FeeEntry &entry, const Session &session)
{
    FeeDocument out;
    if (entry.lines.empty())
        return out;
    const std::optional<qint64> cash = cashAccount(conn);
    if (!cash)
        throw PostingError(QStringLiteral("找不到现金账户，附加费用无法入账！"));

    QString autodjh = entry.autodjh.trimmed();
    QString djh = entry.djh.trimmed();
    const QString proposed = autodjh;
    const auto taken = [&](const QString &column, const QString &value) {
        return conn.scalar(QStringLiteral("SELECT 1 FROM qtszb WHERE %1=?").arg(column), {value}).isValid();
    };
    if (autodjh.isEmpty() || taken(QStringLiteral("autodjh"), autodjh) || taken(QStringLiteral("djh"), autodjh))
        autodjh = drawNumber(conn, QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), session.businessDate);
    if (djh.isEmpty() || djh.compare(proposed, Qt::CaseInsensitive) == 0)
        djh = autodjh;
    if (taken(QStringLiteral("djh"), djh))
        throw PostingError(QStringLiteral("附加费用单据号重复，请更换！"));

    double total = 0;
    for (const FeeLine &f : entry.lines)
        total += f.je;
    total = fmt::roundTo(total, session.amountDecimals);

    conn.exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, ywrq, sjrq, dydjh, dyautodjh, jbrid, zdr, hjje, "
                             "yhzhid, sys, bz) VALUES (?,?,?,?,?,?,?,?,?,?,1,?)"),
              {djh, autodjh, isoDate(owner.ywrq), now(), owner.djh, owner.autodjh, owner.jbrid, owner.zdr, total,
               *cash, feeText});
    const qint64 feeId = conn.lastInsertId();
    db::Statement line(conn, QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (?,?,?,?)"));
    for (const FeeLine &f : entry.lines) {
        line.reset();
        line.bindAll({feeId, f.fymc, f.szlx, f.je});
        line.step();
    }
    if (!isZero(total, session.amountDecimals))
        conn.exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye + ? WHERE id=?"), {total, *cash});
    out.id = feeId;
    out.djh = djh;
    out.autodjh = autodjh;
    out.yhzhid = *cash;
    out.hjje = total;
    out.lines = entry.lines;
    return out;
}

static void writeSettlement(db::Connection &conn, const Snapshot &doc, const Session &session)
{
    const DocumentKind &kind = *doc.kind;
    const Header &h = doc.header;
    if (!kind.settlement || isZero(h.sfje, session.amountDecimals))
        return;
    const VoucherRecipe &v = kind.voucher;
    const QString number = drawNumber(conn, v.table, v.prefix, session.businessDate);
    // The voucher's amount includes the rebate payment; its line writes off
    // only what was paid at once.
    conn.exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,1)")
                  .arg(v.table),
              {number, number, isoDate(h.ywrq), now(), h.dwid, h.yhzhid, h.jbrid, h.zdr, kind.k * (h.sfje + h.flfk),
               v.settlementText});
    const qint64 voucherId = conn.lastInsertId();
    conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, hxje, wfje) VALUES (?,?,?,?)")
                  .arg(v.lineTable, v.voucherKey, kind.linkColumn),
              {voucherId, h.id, kind.k * h.sfje, kind.k * h.yhhje});
}

static void requireRow(db::Connection &conn, const QString &table, qint64 id, const QString &emptyText,
                       const QString &goneText)
{
    if (id == 0)
        throw PostingError(emptyText);
    if (!exists(conn, table, id))
        throw PostingError(goneText);
}

static QString dbFailure(const db::Error &e)
{
    return QStringLiteral("数据库操作失败，已取消：%1").arg(e.message());
}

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
        if (editing) {
            std::optional<Snapshot> stored = loadSnapshot(conn, kind.table, existingId);
            if (!stored)
                throw PostingError(kGone, LockReason::Missing);
            if (stored->kind->id != kind.id)
                throw PostingError(QStringLiteral("该单据是%1，不能在这里保存！").arg(stored->kind->caption));
            const LockReason lock = lockOfStored(conn, *stored, session);
            if (lock != LockReason::None)
                throw PostingError(lockText(kind, lock, true), lock);
            reverse(conn, *stored, session);
            h = stored->header;
        }
        // After the locks: a locked document says why, whatever the draft holds.
        if (draft.lines.empty())
            throw PostingError(QStringLiteral("无商品明细，无法保存!"));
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
        if (conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE djh=? AND id<>?").arg(kind.table), {djh, existingId})
                .isValid())
            throw PostingError(editing ? QStringLiteral("已存在该单据号,请更换！")
                                       : QStringLiteral("已存在该单据号,请更换!"));

        requireRow(conn, QStringLiteral("wldwb"), draft.dwid, QStringLiteral("请选择%1！").arg(partnerWord(kind)),
                   QStringLiteral("无该%1，请重新选择%1！").arg(partnerWord(kind)));
        requireRow(conn, QStringLiteral("ygxxb"), draft.jbrid, QStringLiteral("经办人不能为空！"),
                   QStringLiteral("该经办人已经删除！"));
        requireRow(conn, QStringLiteral("ckglb"), draft.ckid, QStringLiteral("请选择仓库"),
                   QStringLiteral("该仓库已经删除！"));
        if (kind.accountEffect)
            requireRow(conn, QStringLiteral("yhzhb"), draft.yhzhid, QStringLiteral("请选择%1").arg(accountWord(kind)),
                       QStringLiteral("该银行账户已经删除！"));

        const int ad = session.amountDecimals;
        h.djh = djh;
        h.ywrq = draft.ywrq.isValid() ? draft.ywrq : session.businessDate;
        h.sjrq = now();
        h.dwid = draft.dwid;
        h.ckid = draft.ckid;
        h.jbrid = draft.jbrid;
        h.yhzhid = draft.yhzhid;
        h.zdr = draft.zdr;
        h.bz = draft.bz.trimmed();
        h.hjje = 0;
        for (const DraftLine &l : draft.lines)
            h.hjje += fmt::roundTo(l.sl * l.dj, ad);
        h.hjje = fmt::roundTo(h.hjje, ad);
        h.yhhje = fmt::roundTo(draft.yhhje, ad);
        h.sfje = fmt::roundTo(draft.sfje, ad);
        h.flfk = kind.rebatePayment ? fmt::roundTo(draft.flfk, ad) : 0.0;
        h.qkje = kind.partnerDebt ? fmt::roundTo(h.yhhje - h.sfje - h.flfk, ad) : 0.0;
        if (!kind.partnerDebt && !isZero(h.yhhje - h.sfje - h.flfk, ad))
            throw PostingError(QStringLiteral("付款金额不能小于优惠后金额！"));
        if (!draft.fees.empty() && kind.feeText.isEmpty())
            throw PostingError(QStringLiteral("%1没有附加费用！").arg(kind.caption));
        double fees = 0;
        for (const FeeLine &f : draft.fees)
            fees += f.je;
        h.fjfy = draft.fees.empty() ? 0.0 : -fmt::roundTo(fees, ad);

        const QVariantList values{h.djh,   h.autodjh, isoDate(h.ywrq), h.sjrq,  h.dwid, h.ckid, h.jbrid, h.zdr,
                                  h.yhzhid, h.hjje,   h.yhhje,         h.sfje,  h.flfk, h.qkje, h.fjfy,  h.bz,
                                  h.djlx};
        const QString columns = QStringLiteral("djh, autodjh, ywrq, sjrq, dwid, ckid, jbrid, zdr, yhzhid, hjje, "
                                               "yhhje, sfje, flfk, qkje, fjfy, bz, djlx");
        if (editing) {
            conn.exec(QStringLiteral("UPDATE %1 SET djh=?, autodjh=?, ywrq=?, sjrq=?, dwid=?, ckid=?, jbrid=?, zdr=?, "
                                     "yhzhid=?, hjje=?, yhhje=?, sfje=?, flfk=?, qkje=?, fjfy=?, bz=?, djlx=? "
                                     "WHERE id=?")
                          .arg(kind.table),
                      values + QVariantList{existingId});
            h.id = existingId;
        } else {
            QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?%4)")
                              .arg(kind.table, columns, kind.hasSflsColumn ? QStringLiteral(", sfls") : QString(),
                                   kind.hasSflsColumn ? QStringLiteral(",?") : QString());
            QVariantList params = values;
            if (kind.hasSflsColumn)
                params << kind.sfls;
            conn.exec(sql, params);
            h.id = conn.lastInsertId();
        }

        db::Statement line(conn, QStringLiteral("INSERT INTO %1 (%2, spid, sl, dj, bz) VALUES (?,?,?,?,?)")
                                     .arg(kind.lineTable, kind.linkColumn));
        for (const DraftLine &l : draft.lines) {
            line.reset();
            line.bindAll({h.id, l.spid, l.sl, l.dj, l.bz});
            line.step();
        }

        // Post what was written: the stored document, read back.
        std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, h.id);
        if (!doc)
            throw PostingError(kGone, LockReason::Missing);
        post(conn, *doc, +1, session);
        writeFees(conn, *doc, draft, session);
        writeSettlement(conn, *doc, session);
        scope.commit();
        return {h.id, {}, LockReason::None};
    } catch (const PostingError &e) {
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
        conn.exec(QStringLiteral("UPDATE dhb_mx SET shsl = shsl - ? WHERE id=?"), {sl, orderLine});
        if (sl != 0)
            conn.exec(QStringLiteral("UPDATE dhb SET wcbz = 0 WHERE id=?"), {order});
    }
}

Result remove(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session)
{
    try {
        if (!session.writable || conn.isReadOnly())
            throw PostingError(lockText(kind, LockReason::ClosedPeriod, false), LockReason::ClosedPeriod);
        Scope scope(conn);
        std::optional<Snapshot> stored = loadSnapshot(conn, kind.table, id);
        if (!stored)
            throw PostingError(kGone, LockReason::Missing);
        // The stored row decides which rules reverse it.
        const LockReason lock = lockOfStored(conn, *stored, session);
        if (lock != LockReason::None)
            throw PostingError(lockText(*stored->kind, lock, false), lock);
        if (stored->kind->releasesOrders)
            releaseOrders(conn, *stored);
        reverse(conn, *stored, session);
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
        throw PostingError(kGone, LockReason::Missing);
    if (!session.writable || conn.isReadOnly())
        throw PostingError(QStringLiteral("已结帐期间的单据，无法清帐！"), LockReason::ClosedPeriod);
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

Clearing clearingAmount(db::Connection &conn, const DocumentKind &kind, qint64 id, const Session &session)
{
    try {
        std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, id);
        return {clearable(conn, kind, doc ? &*doc : nullptr, session), {}};
    } catch (const PostingError &e) {
        return {0, e.text()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e)};
    }
}

Result clear(db::Connection &conn, const DocumentKind &kind, qint64 id, double expected, qint64 jbrid,
             const QString &zdr, const Session &session)
{
    try {
        Scope scope(conn);
        std::optional<Snapshot> doc = loadSnapshot(conn, kind.table, id);
        const double d = clearable(conn, kind, doc ? &*doc : nullptr, session);
        if (!isZero(d - expected, session.amountDecimals))
            throw PostingError(QStringLiteral("本单欠款已经变化，请重新清帐！"));
        // A voucher without an existing employee could never be listed, yet
        // it would lock the document for ever.
        requireRow(conn, QStringLiteral("ygxxb"), jbrid, QStringLiteral("请先选择经办人，再清帐！"),
                   QStringLiteral("该经办人已经删除！"));
        const qint64 cash = *cashAccount(conn);
        const Header &h = doc->header;
        const VoucherRecipe &v = kind.voucher;
        const double hx = kind.k * d;
        const QString number = drawNumber(conn, v.table, v.prefix, session.businessDate);
        conn.exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,0)")
                      .arg(v.table),
                  {number, number, isoDate(session.businessDate), now(), h.dwid, cash, jbrid, zdr, hx, v.clearingText});
        const qint64 voucherId = conn.lastInsertId();
        conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, hxje, wfje, yfje) VALUES (?,?,?,?,?)")
                      .arg(v.lineTable, v.voucherKey, kind.linkColumn),
                  {voucherId, id, hx, hx, kind.k * h.sfje});
        conn.exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye + ? WHERE id=?"), {v.paysOut ? -hx : hx, cash});
        if (conn.exec(QStringLiteral("UPDATE wldwb SET qkje = qkje - ? WHERE id=?"), {hx, h.dwid}) == 0)
            missing(partnerWord(kind), h.dwid);
        conn.exec(QStringLiteral("UPDATE %1 SET sfje = sfje + ?, qkje = qkje - ? WHERE id=?").arg(kind.table),
                  {d, d, id});
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

} // namespace posting
