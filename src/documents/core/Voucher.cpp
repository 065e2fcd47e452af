/*
 * Loads, saves and deletes payment and receipt vouchers, and lists the documents they can write
 * off. Both sides share one code path, steered by the VoucherKind that voucherKind hands out. A
 * save checks the draft, opens a Scope, takes the stored voucher's effects back when editing,
 * writes header and lines, and posts the new effects; a delete does the reversal alone.
 * postVoucher makes both directions, so a reversal mirrors the posting. Errors raised as
 * PostingError or db::Error come back as a Result with id 0.
 */
#include "documents/core/Voucher.h"

#include "documents/core/Common.h"
#include "documents/core/Scope.h"
#include "platform/db/Recordset.h"
#include "shared/Format.h"

#include <QHash>
#include <algorithm>

namespace posting {

namespace {

// Everything that differs between the two sides is set here, table and column names included.
// Those names are later put into SQL text directly, so they must stay fixed identifiers and never
// come from input.
VoucherKind makeKind(VoucherSide side)
{
    const bool pay = side == VoucherSide::Payment;
    VoucherKind k;
    k.side = side;
    k.caption = pay ? QStringLiteral("付款单") : QStringLiteral("收款单");
    k.tables = pay ? VoucherRecipe{QStringLiteral("fkb"), QStringLiteral("fkb_mx"), QStringLiteral("fkbid"),
                                   QStringLiteral("FKD-"), {}, {}, true}
                   : VoucherRecipe{QStringLiteral("skb"), QStringLiteral("skb_mx"), QStringLiteral("skbid"),
                                   QStringLiteral("SKD-"), {}, {}, false};
    k.docTable = pay ? QStringLiteral("cgb") : QStringLiteral("xsb");
    k.docColumn = pay ? QStringLiteral("cgbid") : QStringLiteral("xsbid");
    // Both sides write off hsb documents; this djlx value picks the ones openDocuments lists for
    // the side.
    k.recyclingDjlx = pay ? 0 : 1;
    // Compared with wldwb.dwlx when the partner is checked, and with the document kind's
    // partnerType in target.
    k.partnerType = pay ? 1 : 2;
    k.partnerWord = pay ? QStringLiteral("供应商") : QStringLiteral("客户");
    k.unequal = pay ? QStringLiteral("本次付款金额和单据核销金额不相等，请核实！")
                    : QStringLiteral("本次收款金额和单据核销金额不相等，请核实！");
    k.systemMade = QStringLiteral("本单据由系统产生，无法修改！");
    k.systemDelete = QStringLiteral("此单为系统产生，不能删除！");
    return k;
}

// The stored document a line names, with its kind; throws naming it when it
// is gone or is not a document this side writes off. `doing` is what the
// user asked for ("保存", "删除"), said when it cannot be done.
struct Target {
    // Never null in a Target that target returns, so callers use it without a test.
    const DocumentKind *kind = nullptr;
    qint64 dwid = 0;
    double sfje = 0, qkje = 0;
    QString djh;
};

Target target(db::Connection &conn, const VoucherKind &vk, const VoucherLine &l, const QString &doing)
{
    const bool recycling = l.table.compare(QLatin1String("hsb"), Qt::CaseInsensitive) == 0;
    // The line's table name is only compared, without regard to case. The SQL below uses the fixed
    // name chosen here, so text from a draft never reaches the query.
    if (!recycling && l.table.compare(vk.docTable, Qt::CaseInsensitive) != 0)
        throw PostingError(QStringLiteral("操作有误！单据表 %1 不能在%2中核销。").arg(l.table, vk.caption));
    const QString table = recycling ? QStringLiteral("hsb") : vk.docTable;
    db::Recordset rs = conn.query(
        QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {l.docId});
    if (rs.eof())
        throw PostingError(QStringLiteral("核销的单据（%1 id %2）已不存在，无法%3！").arg(table).arg(l.docId).arg(doing));
    Target t;
    t.djh = rs.text(QStringLiteral("djh"));
    // Not every document table has sfls; where it is absent 0 stands in for kindOfRow.
    const int sfls = rs.hasField(QStringLiteral("sfls")) ? int(rs.integer(QStringLiteral("sfls"))) : 0;
    t.kind = kindOfRow(table, int(rs.integer(QStringLiteral("djlx"))), sfls);
    // This also keeps an hsb document of the other side out, which the table test above cannot
    // tell apart.
    if (!t.kind || t.kind->partnerType != vk.partnerType)
        throw PostingError(QStringLiteral("单据 %1 不能在%2中核销！").arg(t.djh, vk.caption));
    t.dwid = rs.integer(QStringLiteral("dwid"));
    t.sfje = rs.number(QStringLiteral("sfje"));
    t.qkje = rs.number(QStringLiteral("qkje"));
    return t;
}

// Moves what a voucher names, with sign +1 (save) or −1 (reversal), for the
// save or the delete `doing` names.
void postVoucher(db::Connection &conn, const VoucherKind &vk, const VoucherSnapshot &v, int sign, const Session &s,
                 const QString &doing)
{
    const int ad = s.amountDecimals;
    for (const VoucherLine &l : v.lines) {
        const Target t = target(conn, vk, l, doing);
        // hxje carries the sign the user sees, and the kind's k turns it back into the stored
        // sign. For k = -1 a write-off of -50 becomes +50 on save: sfje rises by 50 and qkje falls
        // by 50. With sign -1 both go back.
        const double moved = sign * t.kind->k * l.hxje;
        // The results are not tested here, since target has just found this row. Paid and open
        // move by opposite amounts, so their sum stays the same.
        moveBalance(conn, t.kind->table, QStringLiteral("sfje"), l.docId, moved, ad);
        moveBalance(conn, t.kind->table, QStringLiteral("qkje"), l.docId, -moved, ad);
    }
    const VoucherHeader &h = v.header;
    // Saving lowers the partner's debt by the voucher amount on both sides, and a reversal raises
    // it again.
    if (!moveBalance(conn, QStringLiteral("wldwb"), QStringLiteral("qkje"), h.dwid, -sign * h.fkje, ad))
        throw PostingError(QStringLiteral("该%1（id %2）已不存在，无法%3！")
                               .arg(vk.partnerWord)
                               .arg(h.dwid)
                               .arg(doing));
    // A receipt voucher may carry no account (0); a named one must exist.
    if (h.yhzhid != 0 || sign > 0) {
        // A payment of 100 takes 100 from the account when saved and returns it when reversed; a
        // receipt does the opposite.
        const double money = (vk.tables.paysOut ? -1.0 : 1.0) * sign * h.fkje;
        if (!moveBalance(conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), h.yhzhid, money, ad))
            throw PostingError(QStringLiteral("该银行账户（id %1）已不存在，无法%2！")
                                   .arg(h.yhzhid)
                                   .arg(doing));
    }
}

void deleteLines(db::Connection &conn, const VoucherKind &vk, qint64 id)
{
    conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(vk.tables.lineTable, vk.tables.voucherKey), {id});
}

// The query must have one placeholder, for the id. An id of 0 means nothing was chosen and is
// refused without asking the database.
void requireRow(db::Connection &conn, const QString &sql, qint64 id, const QString &text)
{
    if (id == 0 || !conn.scalar(sql, {id}).isValid())
        throw PostingError(text);
}

} // namespace

// Each kind is built once, on the first call, and lives until the program ends, so callers may
// keep the reference.
const VoucherKind &voucherKind(VoucherSide side)
{
    static const VoucherKind payment = makeKind(VoucherSide::Payment);
    static const VoucherKind receipt = makeKind(VoucherSide::Receipt);
    return side == VoucherSide::Payment ? payment : receipt;
}

std::optional<VoucherSnapshot> loadVoucher(db::Connection &conn, const VoucherKind &kind, qint64 id)
{
    const VoucherRecipe &t = kind.tables;
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(t.table), {id});
    if (rs.eof())
        return std::nullopt;
    VoucherSnapshot v;
    VoucherHeader &h = v.header;
    h.id = rs.integer(QStringLiteral("id"));
    h.djh = rs.text(QStringLiteral("djh"));
    h.autodjh = rs.text(QStringLiteral("autodjh"));
    // Only the first ten characters are read, so a stored time after the date does no harm. Text
    // that is no ISO date gives an invalid QDate.
    h.ywrq = QDate::fromString(rs.text(QStringLiteral("ywrq")).left(10), Qt::ISODate);
    h.sjrq = rs.text(QStringLiteral("sjrq"));
    h.dwid = rs.integer(QStringLiteral("dwid"));
    h.yhzhid = rs.integer(QStringLiteral("yhzhid"));
    h.jbrid = rs.integer(QStringLiteral("jbrid"));
    h.zdr = rs.text(QStringLiteral("zdr"));
    h.bz = rs.text(QStringLiteral("bz"));
    h.fkje = rs.number(QStringLiteral("fkje"));
    h.sys = int(rs.integer(QStringLiteral("sys")));
    db::Statement lines(conn, QStringLiteral("SELECT %1, hsbid, yfje, wfje, hxje FROM %2 WHERE %3=? ORDER BY id")
                                  .arg(kind.docColumn, t.lineTable, t.voucherKey));
    lines.bind(1, id);
    while (lines.step()) {
        VoucherLine l;
        const qint64 doc = lines.column(0).toLongLong();
        const qint64 hsb = lines.column(1).toLongLong();
        // A line names its document in one of two columns and holds 0 in the other, as saveVoucher
        // writes it. A nonzero docColumn decides for the side's own table, otherwise the line
        // belongs to hsb.
        l.table = doc != 0 ? kind.docTable : QStringLiteral("hsb");
        l.docId = doc != 0 ? doc : hsb;
        l.yfje = lines.column(2).toDouble();
        l.wfje = lines.column(3).toDouble();
        l.hxje = lines.column(4).toDouble();
        v.lines.push_back(l);
    }
    return v;
}

// An existingId of 0 means a new voucher. The checks on people, account and amounts come before
// the Scope opens, so a draft refused there has moved no balance.
Result saveVoucher(db::Connection &conn, const VoucherKind &kind, const VoucherDraft &draft, qint64 existingId,
                   const Session &session)
{
    const bool editing = existingId != 0;
    const VoucherRecipe &t = kind.tables;
    const QString saving = QStringLiteral("保存");
    try {
        if (!session.writable || conn.isReadOnly())
            throw PostingError(QStringLiteral("已结帐期间的单据，无法修改！"), LockReason::ClosedPeriod);
        // Amounts are compared as the user sees them: rounded to the amount decimals.
        // The employee and the account are named before the amounts are compared.
        requireRow(conn, QStringLiteral("SELECT 1 FROM ygxxb WHERE id=?"), draft.jbrid,
                   QStringLiteral("该经办人已经删除！"));
        requireRow(conn, QStringLiteral("SELECT 1 FROM yhzhb WHERE id=?"), draft.yhzhid,
                   QStringLiteral("该银行账户已经删除！"));
        // The amount and the write-offs given back as the stored voucher has
        // them keep their digits, also those finer than the decimals set now.
        const std::optional<VoucherSnapshot> was = editing ? loadVoucher(conn, kind, existingId) : std::nullopt;
        const int ad = session.amountDecimals;
        const double fkje = keptOrRounded(draft.fkje, was ? std::optional(was->header.fkje) : std::nullopt, ad);
        std::vector<double> hxje;
        fmt::Sum written = fmt::Sum::atFigures(ad);
        // Builds hxje in step with draft.lines, one entry per line including zeros; the insert
        // loop below relies on equal positions.
        for (const VoucherLine &l : draft.lines) {
            std::optional<double> storedHxje;
            if (was)
                for (const VoucherLine &s : was->lines)
                    if (s.docId == l.docId && s.table.compare(l.table, Qt::CaseInsensitive) == 0)
                        storedHxje = s.hxje;
            hxje.push_back(keptOrRounded(l.hxje, storedHxje, ad));
            written.add(hxje.back());
        }
        const fmt::Sum amount = fmt::Sum::atFigures(ad).add(fkje);
        // Tested before the comparison, because totals that are no longer held exactly could look
        // equal or unequal by accident.
        if (!written.heldWhole() || !amount.heldWhole())
            throw PostingError(totalRefusal());
        // Exactly equal, at the decimals of the finer of the two.
        if (fmt::compareAmounts(written.value(), fkje, std::max(written.decimals(), amount.decimals())) != 0)
            throw PostingError(kind.unequal);

        // From here on the work belongs to one Scope. A PostingError or db::Error thrown before
        // commit skips the commit and ends in the handlers below.
        Scope scope(conn);
        VoucherHeader h;
        if (editing) {
            std::optional<VoucherSnapshot> stored = loadVoucher(conn, kind, existingId);
            if (!stored)
                throw PostingError(goneText(), LockReason::Missing);
            // Vouchers with a nonzero sys cannot be edited by hand. Tested before the reversal, so
            // nothing has been moved yet.
            if (stored->header.sys != 0)
                throw PostingError(kind.systemMade, LockReason::Generated);
            // The stored effects go back in full before the new ones are posted, so a changed
            // partner, account or set of documents needs no handling of its own.
            postVoucher(conn, kind, *stored, -1, session, saving);
            deleteLines(conn, kind, existingId);
            // Starts from the stored header, so an edit keeps autodjh and sys; the fields taken
            // from the draft are overwritten below.
            h = stored->header;
        } else {
            h.autodjh = drawNumber(conn, t.table, t.prefix, session.businessDate);
        }

        QString djh = draft.djh.trimmed();
        if (djh.isEmpty())
            throw PostingError(QStringLiteral("单据号不能为空!"));
        // A number equal to the proposed autodjh was not typed by the user, so the number just
        // drawn replaces it. If the window proposed a number that another voucher has since taken,
        // the new voucher still gets a free one.
        if (!editing && djh.compare(draft.autodjh.trimmed(), Qt::CaseInsensitive) == 0)
            djh = h.autodjh;
        // A typed number may not repeat another voucher's number.
        if (conn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE djh=? AND id<>?").arg(t.table), {djh, existingId})
                .isValid())
            throw PostingError(QStringLiteral("已存在该单据号,请更换！"));

        // The type is part of the query, so a customer cannot be named on a payment, nor a
        // supplier on a receipt.
        requireRow(conn, QStringLiteral("SELECT 1 FROM wldwb WHERE id=? AND dwlx=%1").arg(kind.partnerType),
                   draft.dwid, QStringLiteral("请正确选择%1！").arg(kind.partnerWord));

        h.djh = djh;
        h.ywrq = draft.ywrq.isValid() ? draft.ywrq : session.businessDate;
        h.sjrq = stampNow();
        h.dwid = draft.dwid;
        h.yhzhid = draft.yhzhid;
        h.jbrid = draft.jbrid;
        h.zdr = draft.zdr;
        h.bz = draft.bz.trimmed();
        h.fkje = fkje;

        // The order must match the column lists of both statements below. The update appends the
        // id for its WHERE clause.
        const QVariantList values{h.djh, h.autodjh, h.ywrq.toString(Qt::ISODate), h.sjrq, h.dwid, h.yhzhid,
                                  h.jbrid, h.zdr, h.fkje, h.bz};
        if (editing) {
            conn.exec(QStringLiteral("UPDATE %1 SET djh=?, autodjh=?, ywrq=?, sjrq=?, dwid=?, yhzhid=?, jbrid=?, "
                                     "zdr=?, fkje=?, bz=? WHERE id=?")
                          .arg(t.table),
                      values + QVariantList{existingId});
            h.id = existingId;
        } else {
            // The sys value 0 marks a user's voucher: it may be edited and deleted here, and
            // writtenOffByUser counts it.
            conn.exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, sjrq, dwid, yhzhid, jbrid, zdr, fkje, bz, sys) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?,0)")
                          .arg(t.table),
                      values);
            h.id = conn.lastInsertId();
        }

        // Lines with their before-amounts as the window showed them: what
        // was paid and open when the document was listed for the voucher.
        VoucherSnapshot v;
        v.header = h;
        db::Statement insert(conn, QStringLiteral("INSERT INTO %1 (%2, %3, hsbid, yfje, wfje, hxje) VALUES (?,?,?,?,?,?)")
                                       .arg(t.lineTable, t.voucherKey, kind.docColumn));
        for (size_t i = 0; i < draft.lines.size(); ++i) {
            VoucherLine line = draft.lines[i];
            line.hxje = hxje[i];
            // Documents listed but given no amount leave no line. They are skipped before target,
            // so one that has since vanished does not block the save.
            if (line.hxje == 0.0)
                continue;
            const Target doc = target(conn, kind, line, saving);
            // target checks only the type of partner; this ties the document to the very partner
            // of the voucher.
            if (doc.dwid != h.dwid)
                throw PostingError(QStringLiteral("单据 %1 不属于该%2，无法核销！").arg(doc.djh, kind.partnerWord));
            // Takes the table name as the kind spells it. The comparison with hsb on the next line
            // is case-sensitive and depends on this.
            line.table = doc.kind->table;
            const bool recycling = line.table == QLatin1String("hsb");
            insert.reset();
            insert.bindAll({h.id, recycling ? 0 : line.docId, recycling ? line.docId : 0, line.yfje, line.wfje,
                            line.hxje});
            insert.step();
            v.lines.push_back(line);
        }
        // Posts v, which holds just the lines inserted above with the amounts stored for them. A
        // later reversal loads the same lines and so takes back what was posted.
        postVoucher(conn, kind, v, +1, session, saving);
        // The balances are judged only here, after reversal and posting together, so a refusal can
        // still arise at this point and is caught below.
        scope.commit();
        return {h.id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

// The voucher is loaded inside the Scope and reversed from that snapshot; then its lines go, and
// the header last.
Result removeVoucher(db::Connection &conn, const VoucherKind &kind, qint64 id, const Session &session)
{
    try {
        if (!session.writable || conn.isReadOnly())
            throw PostingError(QStringLiteral("已结帐期间的单据，无法删除！"), LockReason::ClosedPeriod);
        Scope scope(conn);
        std::optional<VoucherSnapshot> stored = loadVoucher(conn, kind, id);
        if (!stored)
            throw PostingError(goneText(), LockReason::Missing);
        if (stored->header.sys != 0)
            throw PostingError(kind.systemDelete, LockReason::Generated);
        postVoucher(conn, kind, *stored, -1, session, QStringLiteral("删除"));
        deleteLines(conn, kind, id);
        conn.exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(kind.tables.table), {id});
        scope.commit();
        return {id, {}, LockReason::None};
    } catch (const PostingError &e) {
        return {0, e.text(), e.lock()};
    } catch (const db::Error &e) {
        return {0, dbFailure(e), LockReason::None};
    }
}

namespace {

// Reads the whole table once, so that listing documents needs no query per row. An id not found
// later gives an empty name.
QHash<qint64, QString> employeeNames(db::Connection &conn)
{
    QHash<qint64, QString> names;
    db::Statement st(conn, QStringLiteral("SELECT id, ygmc FROM ygxxb"));
    while (st.step())
        names.insert(st.column(0).toLongLong(), st.column(1).toString());
    return names;
}

// Reads columns by position, in the order columnsOf builds them; the two must change together.
OpenDocument documentRow(const db::Statement &r, const QString &table, const QHash<qint64, QString> &names)
{
    // Columns: id, djlx, djh, autodjh, ywrq, jbrid, yhhje, sfje, qkje, sfls
    OpenDocument d;
    d.table = table;
    d.id = r.column(0).toLongLong();
    d.djlx = r.column(1).toInt();
    d.djh = r.column(2).toString();
    d.autodjh = r.column(3).toString();
    d.ywrq = QDate::fromString(r.column(4).toString().left(10), Qt::ISODate);
    d.jbr = names.value(r.column(5).toLongLong());
    const DocumentKind *k = kindOfRow(table, d.djlx, r.column(9).toInt());
    // A row whose kind is unknown is shown with the sign it is stored with.
    d.k = k ? k->k : 1;
    // With k = -1 a stored open amount of 50 is shown as -50. The user writes off -50, and
    // postVoucher multiplies by k again to reach the stored sign.
    d.yhhje = d.k * r.column(6).toDouble();
    d.yfje = d.k * r.column(7).toDouble();
    d.wfje = d.k * r.column(8).toDouble();
    return d;
}

// The query must alias the document table as d. Tables other than xsb select a constant 0 for
// sfls, so the list has ten columns for each table and extra ones start at index 10.
QString columnsOf(const QString &table)
{
    return QStringLiteral("d.id, d.djlx, d.djh, d.autodjh, d.ywrq, d.jbrid, d.yhhje, d.sfje, d.qkje, %1")
        .arg(table == QLatin1String("xsb") ? QStringLiteral("d.sfls") : QStringLiteral("0"));
}

} // namespace

// Lists the side's own documents first and hsb after them, each group sorted by djlx, date and id.
// With openOnly, documents with a negative open amount stay in, as only qkje = 0 is left out.
std::vector<OpenDocument> openDocuments(db::Connection &conn, const VoucherKind &kind, qint64 dwid, bool openOnly)
{
    std::vector<OpenDocument> out;
    const QHash<qint64, QString> names = employeeNames(conn);
    const QString open = openOnly ? QStringLiteral(" AND d.qkje<>0") : QString();
    for (const QString &table : {kind.docTable, QStringLiteral("hsb")}) {
        const bool recycling = table == QLatin1String("hsb");
        db::Statement st(conn, QStringLiteral("SELECT %1 FROM %2 d WHERE d.dwid=?%3%4 ORDER BY d.djlx, d.ywrq, d.id")
                                   .arg(columnsOf(table), table, open,
                                        recycling ? QStringLiteral(" AND d.djlx=%1").arg(kind.recyclingDjlx)
                                                  : QString()));
        st.bind(1, dwid);
        while (st.step())
            out.push_back(documentRow(st, table, names));
    }
    return out;
}

// Runs one query per document table, so the lines come grouped by table and not in the voucher's
// overall line order. The inner join leaves out a line whose document no longer exists.
std::vector<OpenDocument> voucherDocuments(db::Connection &conn, const VoucherKind &kind, qint64 voucherId)
{
    std::vector<OpenDocument> out;
    const QHash<qint64, QString> names = employeeNames(conn);
    const VoucherRecipe &t = kind.tables;
    for (const QString &table : {kind.docTable, QStringLiteral("hsb")}) {
        const QString column = table == QLatin1String("hsb") ? QStringLiteral("hsbid") : kind.docColumn;
        db::Statement st(conn, QStringLiteral("SELECT %1, l.hxje, l.yfje, l.wfje FROM %2 l JOIN %3 d ON d.id = l.%4 "
                                              "WHERE l.%5=? ORDER BY l.id")
                                   .arg(columnsOf(table), t.lineTable, table, column, t.voucherKey));
        st.bind(1, voucherId);
        while (st.step()) {
            OpenDocument d = documentRow(st, table, names);
            // Paid and open as the line recorded them when the voucher was
            // first saved, signs as stored; later vouchers leave them alone.
            d.bcfk = st.column(10).toDouble();
            d.yfje = st.column(11).toDouble();
            d.wfje = st.column(12).toDouble();
            out.push_back(d);
        }
    }
    return out;
}

// Spreads the amount over the rows from the top and returns how many rows it set. It gives 0,
// leaving bcfk untouched, when the amount is zero or a figure cannot be held in units. Rows past
// the returned count keep what they had.
int allocate(double amount, const std::vector<double> &open, std::vector<double> &bcfk, int decimals)
{
    // In whole units of the amount decimals, as the grid shows the figures:
    // what is left after a row is exactly the shown amount less the shown
    // open amount, so a run of rows that uses the amount up leaves 0.
    const std::optional<qint64> typed = fmt::unitsOf(amount, decimals);
    // All open amounts are converted before bcfk is written, so a figure that cannot be held
    // leaves no half-filled result.
    std::vector<qint64> units;
    units.reserve(open.size());
    for (const double o : open) {
        const std::optional<qint64> u = fmt::unitsOf(o, decimals);
        if (!u)
            return 0; // no box or grid holds such a figure
        units.push_back(*u);
    }
    if (!typed || *typed == 0)
        return 0;
    // Only ever grows the vector, so entries beyond the open rows survive.
    bcfk.resize(std::max(bcfk.size(), open.size()), 0.0);
    qint64 left = *typed;
    for (size_t i = 0; i < units.size(); ++i) {
        const qint64 o = units[i];
        // A row is settled whole when the rest covers it. A negative row adds to a positive rest:
        // 100 over 60, -20 and 80 leaves 40, then 60, and the last row gets 60. When the rest
        // itself is negative, a negative row is settled whole only if it is no larger in size.
        if (o < 0 ? (o >= left || left >= 0) : o <= left) {
            bcfk[i] = fmt::fromUnits(o, decimals);
            left -= o;
        } else {
            // The first row the rest cannot cover takes all of it, which may be 0, and ends the
            // run.
            bcfk[i] = fmt::fromUnits(left, decimals);
            return int(i) + 1;
        }
    }
    // Every row was settled whole; an amount still left over is given to no row.
    return int(units.size());
}

} // namespace posting
