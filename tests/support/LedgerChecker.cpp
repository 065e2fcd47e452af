/*
 * Recomputes a ledger database's stored totals from its documents and reports each mismatch as a
 * numbered rule with a text. The work sits in Checker, which runs SQL through each() and collects
 * findings with add(). Quantities and most document amounts are compared within a tolerance;
 * balances and most header totals are added up exactly in whole units of the amount decimals. A
 * Baseline holds what the documents left unexplained at an earlier moment, so that a later check
 * reports only what has drifted since. Only accounts depend on one: without it their movement
 * check is skipped.
 */
#include "support/LedgerChecker.h"

#include "platform/db/Recordset.h"
#include "shared/Format.h"

#include <QHash>
#include <cmath>
#include <optional>
#include <tuple>

namespace ledger {

namespace {

// Sums of fractional quantities in doubles rarely cancel to exactly zero; the HAVING clauses in
// stock() use the same 1e-6.
constexpr double kQuantityTolerance = 1e-6;

// Every document header that can own a fee document, with its fees.
const char *kOwners = "SELECT 'cgb' AS tbl, autodjh, fjfy FROM cgb UNION ALL SELECT 'xsb', autodjh, fjfy FROM xsb "
                      "UNION ALL SELECT 'hsb', autodjh, fjfy FROM hsb UNION ALL SELECT 'flb', autodjh, fjfy FROM flb "
                      "UNION ALL SELECT 'ckdbb', autodjh, fjfy FROM ckdbb UNION ALL SELECT 'bsbyb', autodjh, fjfy FROM bsbyb "
                      "UNION ALL SELECT 'jrjcb', autodjh, fjfy FROM jrjcb UNION ALL SELECT 'czb', autodjh, fjfy FROM czb "
                      "UNION ALL SELECT 'xsshckb', autodjh, fjfy FROM xsshckb";

// Signed stock movements of every goods document line, the opening stock,
// and minus the stored stock rows: what is left over is a difference.
const char *kWarehouseMovements =
    "SELECT c.ckid AS ckid, m.spid AS spid, CASE c.djlx WHEN 1 THEN -m.sl ELSE m.sl END AS q "
    "  FROM cgb_mx m JOIN cgb c ON c.id = m.cgbid "
    "UNION ALL SELECT x.ckid, m.spid, CASE x.djlx WHEN 1 THEN m.sl ELSE -m.sl END "
    "  FROM xsb_mx m JOIN xsb x ON x.id = m.xsbid "
    "UNION ALL SELECT d.fhckid, m.spid, -m.sl FROM ckdbb_mx m JOIN ckdbb d ON d.id = m.ckdbbid "
    "UNION ALL SELECT d.shckid, m.spid, m.sl FROM ckdbb_mx m JOIN ckdbb d ON d.id = m.ckdbbid "
    "UNION ALL SELECT b.ckid, m.spid, CASE b.djlx WHEN 0 THEN -m.sl ELSE m.sl END "
    "  FROM bsbyb_mx m JOIN bsbyb b ON b.id = m.bsbybid "
    "UNION ALL SELECT j.ckid, m.spid, CASE WHEN j.djlx IN (1, 4) THEN m.sl ELSE -m.sl END "
    "  FROM jrjcb_mx m JOIN jrjcb j ON j.id = m.jrjcbid "
    "UNION ALL SELECT z.ckid, m.spid, -m.sl FROM czqb_mx m JOIN czb z ON z.id = m.czbid "
    "UNION ALL SELECT z.ckid, m.spid, m.sl FROM czhb_mx m JOIN czb z ON z.id = m.czbid "
    "UNION ALL SELECT ckid, spid, qcsl FROM qckcb "
    "UNION ALL SELECT ckid, spid, -kcsl FROM ckglb_mx";

// The same scheme for articles, without a warehouse: documents of djlx 0 take out, the others
// bring in, the opening stock is added and the stored stock subtracted. Opening 10, 3 taken out
// and 7 stored give 10 - 3 - 7 = 0.
const char *kArticleMovements =
    "SELECT m.wpid AS wpid, CASE h.djlx WHEN 0 THEN -m.sl ELSE m.sl END AS q FROM hsb_mx m JOIN hsb h ON h.id = m.hsbid "
    "UNION ALL SELECT m.wpid, CASE b.djlx WHEN 0 THEN -m.sl ELSE m.sl END "
    "  FROM bsbyb_wpmx m JOIN bsbyb b ON b.id = m.bsbybid "
    "UNION ALL SELECT wpid, qcsl FROM qckcb_wp "
    "UNION ALL SELECT id, -kcsl FROM hswpb";

// Each balance with its name, and the terms that sum to it minus what its
// documents moved (the balance itself, minus each movement): they are added
// up exactly in whole units of the amount decimals, so a balance that drifted
// from its movements by the last unit is caught at any size.
// Partner debt: the signed open amounts of its documents; recycling
// documents are credits.
const char *kPartnerNames = "SELECT id, dwmc FROM wldwb";
// The first term is the stored balance, the rest undo the documents. A partner holding 70, with an
// xsb document of djlx 0 owing 100 and an hsb document of 30, gives 70 - 100 + 30 = 0.
const char *kPartnerDebt = "SELECT id, qkje FROM wldwb"
                           " UNION ALL SELECT dwid, CASE djlx WHEN 1 THEN qkje ELSE -qkje END FROM cgb"
                           " UNION ALL SELECT dwid, CASE djlx WHEN 1 THEN qkje ELSE -qkje END FROM xsb"
                           " UNION ALL SELECT dwid, qkje FROM hsb";

// Rebates granted in flb raise the balance; those used on cgb and xsb documents or paid out
// through fltxb lower it. With 100 granted, 30 used and 20 paid out, a balance of 50 gives 50 -
// 100 + 30 + 20 = 0.
const char *kPartnerRebate = "SELECT id, flje FROM wldwb"
                             " UNION ALL SELECT dwid, -flje FROM flb"
                             " UNION ALL SELECT dwid, flfk FROM cgb"
                             " UNION ALL SELECT dwid, flfk FROM xsb"
                             " UNION ALL SELECT dwid, txje FROM fltxb";

// A user's voucher moves its account by its amount; a settlement voucher
// records what its document moved, the written-off part (its amount also
// counts the rebate payment, which moves no account).
const char *kAccountNames = "SELECT id, yhmc FROM yhzhb";
// What remains is the part of the balance no document explains. A balance of 500 after a skb
// voucher of 300 and a fkb voucher of 100, both with sys = 0, leaves 500 - 300 + 100 = 300. A cqkb
// transfer appears twice, once for the account it enters and once for the one it leaves.
const char *kAccount = "SELECT id, yhye FROM yhzhb"
                       " UNION ALL SELECT yhzhid, -fkje FROM skb WHERE sys = 0"
                       " UNION ALL SELECT v.yhzhid, -l.hxje FROM skb v JOIN skb_mx l ON l.skbid = v.id WHERE v.sys <> 0"
                       " UNION ALL SELECT yhzhid, fkje FROM fkb WHERE sys = 0"
                       " UNION ALL SELECT v.yhzhid, l.hxje FROM fkb v JOIN fkb_mx l ON l.fkbid = v.id WHERE v.sys <> 0"
                       " UNION ALL SELECT yhzhid, -hjje FROM qtszb"
                       " UNION ALL SELECT zrzhid, -je FROM cqkb"
                       " UNION ALL SELECT zczhid, je FROM cqkb";

// The stored balance column of each rule, which must hold its decimals exactly.
const char *kStoredBalances = "SELECT 'partner debt', id, dwmc, qkje FROM wldwb"
                              " UNION ALL SELECT 'partner rebate', id, dwmc, flje FROM wldwb"
                              " UNION ALL SELECT 'account', id, yhmc, yhye FROM yhzhb";

// A delivery's confirmation settles its issue, return and recycling
// document with one receipt of up to three lines.
const QString kDeliverySettlement = QStringLiteral("销售送货出库现款结算");

// Names pasted into the SQL of vouchers(). `key` is the line's column pointing to the voucher,
// `docColumn` the one pointing to the goods document; the hsbid column is spelled out there
// because both line tables have it.
struct Voucher {
    const char *table, *lineTable, *key, *docColumn, *docTable;
};
const Voucher kVouchers[] = {{"fkb", "fkb_mx", "fkbid", "cgbid", "cgb"}, {"skb", "skb_mx", "skbid", "xsbid", "xsb"}};

// The documents voucher lines write off, with their direction k: goods
// documents by djlx, recycling documents always against their side's
// direction (handed back to suppliers in fkb, taken back from customers in skb).
struct WriteOff {
    // `k` and `filter` are SQL expressions and not plain names. They are evaluated with the
    // document under the alias d, so they must refer to its columns that way.
    const char *table, *lineTable, *key, *docColumn, *docTable, *k, *filter;
};
// hsb is split by djlx because each side is settled through its own voucher table. With k = -1, a
// line of hxje -50 accounts for a document's sfje of 50.
const WriteOff kWriteOffs[] = {
    {"fkb", "fkb_mx", "fkbid", "cgbid", "cgb", "CASE d.djlx WHEN 1 THEN -1 ELSE 1 END", "1"},
    {"skb", "skb_mx", "skbid", "xsbid", "xsb", "CASE d.djlx WHEN 1 THEN -1 ELSE 1 END", "1"},
    {"fkb", "fkb_mx", "fkbid", "hsbid", "hsb", "-1", "d.djlx = 0"},
    {"skb", "skb_mx", "skbid", "hsbid", "hsb", "-1", "d.djlx = 1"}};

// `link` is the column of the line table that must hold the id of an existing row in `header`.
struct LineTable {
    const char *lineTable, *link, *header;
};
// bsbyb and czb stand here twice, since each has two line tables.
const LineTable kLineTables[] = {
    {"cgb_mx", "cgbid", "cgb"},         {"xsb_mx", "xsbid", "xsb"},          {"hsb_mx", "hsbid", "hsb"},
    {"flb_mx", "flbid", "flb"},         {"ckdbb_mx", "ckdbbid", "ckdbb"},    {"bsbyb_mx", "bsbybid", "bsbyb"},
    {"bsbyb_wpmx", "bsbybid", "bsbyb"}, {"jrjcb_mx", "jrjcbid", "jrjcb"},    {"czqb_mx", "czbid", "czb"},
    {"czhb_mx", "czbid", "czb"},        {"xsshckb_mx", "xsshckbid", "xsshckb"}, {"qtszb_mx", "qtszbid", "qtszb"},
    {"fkb_mx", "fkbid", "fkb"},         {"skb_mx", "skbid", "skb"}};

// Tables listed here must have both a djh and an autodjh column, as numbersAndLines queries the
// two in each.
const char *kNumberedTables[] = {"cgb", "xsb", "hsb", "flb", "fkb", "skb", "qtszb", "cqkb", "qtb", "djb",
                                 "fltxb", "ckdbb", "bsbyb", "jrjcb", "czb", "xsshckb"};

// Holds one pass over one connection. Findings pile up in out_ and are handed back by run() or
// marks(), so a new Checker is made for each call.
class Checker {
public:
    explicit Checker(db::Connection &conn, int decimals = -1) : conn_(conn)
    {
        const QVariant d = conn.scalar(QStringLiteral("SELECT jews FROM xtglb ORDER BY id LIMIT 1"));
        // A caller's value of 0 or more wins; otherwise the setting in the first xtglb row counts,
        // and 4 where there is no such row.
        decimals_ = decimals >= 0 ? decimals : d.isValid() ? d.toInt() : 4;
        // Half of the last unit, with a little added for floating point noise. At 2 decimals it is
        // 0.005 plus 1e-9, so a difference of 0.01 is reported and the residue of adding doubles
        // is not.
        tolerance_ = 0.5 * std::pow(10.0, -decimals_) + 1e-9;
    }

    // Calls `row` once per result row, with the statement itself standing on that row. The
    // callback must read its columns at once, because the next step moves on.
    void each(const char *sql, const std::function<void(const db::Statement &)> &row)
    {
        db::Statement st(conn_, QString::fromUtf8(sql));
        while (st.step())
            row(st);
    }

    void add(int rule, const QString &text) { out_.push_back({rule, text}); }

    // Two places more than the amounts keep, so a difference smaller than the last unit stays
    // visible: at 2 decimals 10.005 prints as 10.0050.
    QString money(double v) const { return QString::number(v, 'f', decimals_ + 2); }

    void stock()
    {
        // Goods without any warehouse row sum to 0 through IFNULL, so a total left standing on
        // them is still reported.
        each("SELECT s.id, s.spmc, s.dqsl, IFNULL((SELECT SUM(kcsl) FROM ckglb_mx WHERE spid = s.id), 0) FROM spxxb s",
             [&](const db::Statement &r) {
                 if (std::abs(r.column(2).toDouble() - r.column(3).toDouble()) > kQuantityTolerance)
                     add(1, QStringLiteral("goods %1 %2: total stock %3, warehouse rows sum to %4")
                                .arg(r.column(0).toLongLong())
                                .arg(r.column(1).toString())
                                .arg(r.column(2).toDouble())
                                .arg(r.column(3).toDouble()));
             });
        // Two rows for the same pair can add up to the right total and pass the check above, so
        // they are looked for separately.
        each("SELECT ckid, spid, COUNT(*) FROM ckglb_mx GROUP BY ckid, spid HAVING COUNT(*) > 1",
             [&](const db::Statement &r) {
                 add(1, QStringLiteral("warehouse %1 goods %2: %3 stock rows")
                            .arg(r.column(0).toLongLong())
                            .arg(r.column(1).toLongLong())
                            .arg(r.column(2).toLongLong()));
             });
        // The first query starts from spxxb and cannot see rows whose goods are gone.
        each("SELECT c.ckid, c.spid FROM ckglb_mx c WHERE NOT EXISTS (SELECT 1 FROM spxxb WHERE id = c.spid)",
             [&](const db::Statement &r) {
                 add(1, QStringLiteral("warehouse %1: stock row of goods %2, which does not exist")
                            .arg(r.column(0).toLongLong())
                            .arg(r.column(1).toLongLong()));
             });
        // Grouping the movements rather than the stock rows also finds pairs that have documents
        // but no stored row. A ckdbb transfer enters twice, out of fhckid and into shckid. Opening
        // 10, 5 bought and 12 stored sum to 3; the sign is turned when reported, so the text says
        // the stock is off by -3.
        const QByteArray warehouse = QByteArray("SELECT ckid, spid, SUM(q) FROM (") + kWarehouseMovements
                                     + ") GROUP BY ckid, spid HAVING abs(SUM(q)) > 1e-6";
        each(warehouse.constData(), [&](const db::Statement &r) {
            add(2, QStringLiteral("warehouse %1 goods %2: stock differs from opening plus documents by %3")
                       .arg(r.column(0).toLongLong())
                       .arg(r.column(1).toLongLong())
                       .arg(-r.column(2).toDouble()));
        });
        const QByteArray articles = QByteArray("SELECT wpid, SUM(q) FROM (") + kArticleMovements
                                    + ") GROUP BY wpid HAVING abs(SUM(q)) > 1e-6";
        each(articles.constData(), [&](const db::Statement &r) {
            add(3, QStringLiteral("article %1: stock differs from opening plus documents by %2")
                       .arg(r.column(0).toLongLong())
                       .arg(-r.column(1).toDouble()));
        });
    }

    // Rule 4 compares the parts of a document's amount with each other, rule 5 compares its paid
    // part with the voucher lines that name it.
    void documentAmounts()
    {
        // %2 is the rebate column or a literal. With sfje 60, flfk 10, qkje 30 and yhhje 100 the
        // expression is 60 + 10 + 30 - 100 = 0.
        const QString open =
            QStringLiteral("SELECT id, djh, sfje + %2 + qkje - yhhje FROM %1 WHERE abs(sfje + %2 + qkje - yhhje) > %3");
        // Seventeen significant digits carry the double into the SQL text without loss.
        const QString tol = QString::number(tolerance_, 'g', 17);
        // hsb has no rebate part in this sum, so a literal 0 takes the column's place.
        for (const auto &[table, rebate] : {std::pair{"cgb", "flfk"}, {"xsb", "flfk"}, {"hsb", "0"}}) {
            const QByteArray sql = open.arg(QLatin1String(table), QLatin1String(rebate), tol).toUtf8();
            each(sql.constData(), [&](const db::Statement &r) {
                add(4, QStringLiteral("%1 %2 (%3): paid + rebate + owed differs from yhhje by %4")
                           .arg(QLatin1String(table))
                           .arg(r.column(0).toLongLong())
                           .arg(r.column(1).toString())
                           .arg(money(r.column(2).toDouble())));
            });
        }
        // Starts from the documents, so one with a paid amount and no voucher line at all compares
        // against 0 and is found. The parentheses around %4 are needed because `k` may be a whole
        // CASE expression.
        for (const WriteOff &v : kWriteOffs) {
            const QByteArray sql = QStringLiteral("SELECT d.id, d.djh, d.sfje, (%4) * "
                                                  "IFNULL((SELECT SUM(hxje) FROM %1 WHERE %2 = d.id), 0) FROM %3 d "
                                                  "WHERE %5")
                                       .arg(QLatin1String(v.lineTable), QLatin1String(v.docColumn),
                                            QLatin1String(v.docTable), QLatin1String(v.k), QLatin1String(v.filter))
                                       .toUtf8();
            each(sql.constData(), [&](const db::Statement &r) {
                if (std::abs(r.column(2).toDouble() - r.column(3).toDouble()) > tolerance_)
                    add(5, QStringLiteral("%1 %2 (%3): sfje %4 but its vouchers write off %5")
                               .arg(QLatin1String(v.docTable))
                               .arg(r.column(0).toLongLong())
                               .arg(r.column(1).toString())
                               .arg(money(r.column(2).toDouble()))
                               .arg(money(r.column(3).toDouble())));
            });
        }
        // Recycling documents are credits: their voucher lines carry the minus sign.
        each("SELECT h.id, h.djh, h.sfje, -(IFNULL((SELECT SUM(hxje) FROM fkb_mx WHERE hsbid = h.id), 0) "
             "+ IFNULL((SELECT SUM(hxje) FROM skb_mx WHERE hsbid = h.id), 0)) FROM hsb h",
             [&](const db::Statement &r) {
                 // Here both line tables are added together whatever the djlx. The split entries
                 // of kWriteOffs look only at the expected side, so an hsb document also written
                 // off in the other table passes there and is caught here.
                 if (std::abs(r.column(2).toDouble() - r.column(3).toDouble()) > tolerance_)
                     add(5, QStringLiteral("hsb %1 (%2): sfje %3 but its vouchers write off %4")
                                .arg(r.column(0).toLongLong())
                                .arg(r.column(1).toString())
                                .arg(money(r.column(2).toDouble()))
                                .arg(money(r.column(3).toDouble())));
             });
    }

    // Puts both voucher tables through the same checks, and whatever they find counts as rule 6.
    void vouchers()
    {
        for (const Voucher &v : kVouchers) {
            const QString t = QLatin1String(v.table), l = QLatin1String(v.lineTable), k = QLatin1String(v.key),
                          dc = QLatin1String(v.docColumn), dt = QLatin1String(v.docTable);
            // Runs a query and files each returned row under rule 6, so the WHERE clauses below
            // must select exactly the faulty rows. The lambda `text` only words the finding.
            const auto run = [&](const QString &sql, const std::function<QString(const db::Statement &)> &text) {
                const QByteArray utf8 = sql.toUtf8();
                each(utf8.constData(), [&](const db::Statement &r) { add(6, text(r)); });
            };
            // Only vouchers with sys = 0 have to match their lines; a settlement voucher's amount
            // also counts the rebate payment, so the two may differ there.
            run(QStringLiteral("SELECT v.id, v.djh, v.fkje, IFNULL((SELECT SUM(hxje) FROM %2 WHERE %3 = v.id), 0) AS s "
                               "FROM %1 v WHERE v.sys = 0 AND abs(v.fkje - s) > %4")
                    .arg(t, l, k, QString::number(tolerance_, 'g', 17)),
                [&](const db::Statement &r) {
                    return QStringLiteral("%1 %2 (%3): amount %4, lines %5")
                        .arg(t)
                        .arg(r.column(0).toLongLong())
                        .arg(r.column(1).toString())
                        .arg(money(r.column(2).toDouble()))
                        .arg(money(r.column(3).toDouble()));
                });
            // One line is the norm. Under the delivery text in bz, 2 or 3 lines are accepted as
            // well, while 0 or 4 lines are reported whatever the text says.
            run(QStringLiteral("SELECT v.id, v.djh, (SELECT COUNT(*) FROM %2 WHERE %3 = v.id) AS n FROM %1 v "
                               "WHERE v.sys = 1 AND n <> 1 AND NOT (v.bz = '%4' AND n BETWEEN 1 AND 3)")
                    .arg(t, l, k, kDeliverySettlement),
                [&](const db::Statement &r) {
                    return QStringLiteral("%1 %2 (%3): settlement voucher with %4 lines")
                        .arg(t)
                        .arg(r.column(0).toLongLong())
                        .arg(r.column(1).toString())
                        .arg(r.column(2).toLongLong());
                });
            // Run once for the goods document column and once for hsbid. DISTINCT counts vouchers
            // and not lines, so several lines of one voucher naming the same document are no
            // finding. A 0 in the column means that the line names no such document.
            for (const auto &[column, docTable] : {std::pair{dc, dt}, {QStringLiteral("hsbid"), QStringLiteral("hsb")}})
                run(QStringLiteral("SELECT l.%4, COUNT(DISTINCT v.id) FROM %2 l JOIN %1 v ON v.id = l.%3 "
                                   "WHERE v.sys = 1 AND l.%4 <> 0 GROUP BY l.%4 HAVING COUNT(DISTINCT v.id) > 1")
                        .arg(t, l, k, column),
                    [&, docTable = docTable](const db::Statement &r) {
                        // The name comes through an init-capture in the lambda above, because a
                        // structured binding could not be captured directly before C++20.
                        return QStringLiteral("%1 %2: %3 settlement vouchers")
                            .arg(docTable)
                            .arg(r.column(0).toLongLong())
                            .arg(r.column(1).toLongLong());
                    });
            // Each comparison yields 0 or 1 in SQLite, so the sum counts the documents named:
            // cgbid 12 with hsbid 0 gives 1 and passes, both set give 2, neither gives 0. The
            // remaining conditions ask whether the voucher and the named document exist.
            run(QStringLiteral("SELECT l.id, l.%3, l.%4, l.hsbid FROM %2 l WHERE "
                               "NOT EXISTS (SELECT 1 FROM %1 WHERE id = l.%3) OR (l.%4 <> 0) + (l.hsbid <> 0) <> 1 "
                               "OR (l.%4 <> 0 AND NOT EXISTS (SELECT 1 FROM %5 WHERE id = l.%4)) "
                               "OR (l.hsbid <> 0 AND NOT EXISTS (SELECT 1 FROM hsb WHERE id = l.hsbid))")
                    .arg(t, l, k, dc, dt),
                [&](const db::Statement &r) {
                    return QStringLiteral("%1 line %2 (voucher %3): names %4 %5 and hsb %6, not one existing document")
                        .arg(l)
                        .arg(r.column(0).toLongLong())
                        .arg(r.column(1).toLongLong())
                        .arg(dt)
                        .arg(r.column(2).toLongLong())
                        .arg(r.column(3).toLongLong());
                });
            // An id of 0 is reported like any other id without a row: a voucher must name a
            // partner, an employee and an account.
            run(QStringLiteral("SELECT v.id, v.djh, v.dwid, v.jbrid, v.yhzhid FROM %1 v WHERE "
                               "NOT EXISTS (SELECT 1 FROM wldwb WHERE id = v.dwid) "
                               "OR NOT EXISTS (SELECT 1 FROM ygxxb WHERE id = v.jbrid) "
                               "OR NOT EXISTS (SELECT 1 FROM yhzhb WHERE id = v.yhzhid)")
                    .arg(t),
                [&](const db::Statement &r) {
                    return QStringLiteral("%1 %2 (%3): partner %4, employee %5 or account %6 does not exist")
                        .arg(t)
                        .arg(r.column(0).toLongLong())
                        .arg(r.column(1).toString())
                        .arg(r.column(2).toLongLong())
                        .arg(r.column(3).toLongLong())
                        .arg(r.column(4).toLongLong());
                });
        }
    }

    // Each named row's terms summed exactly; nullopt where a term has no
    // whole units (not finite, or beyond 64 bits).
    QHash<qint64, std::optional<qint64>> sums(const char *names, const char *terms)
    {
        QHash<qint64, fmt::Sum> exact;
        // Each name gets its sum first, so the result has an entry for it even if no term follows.
        // Terms pointing to an id without a name are passed over below.
        each(names, [&](const db::Statement &r) { exact.insert(r.column(0).toLongLong(), fmt::Sum(decimals_)); });
        each(terms, [&](const db::Statement &r) {
            const auto it = exact.find(r.column(0).toLongLong());
            if (it != exact.end())
                it->add(r.column(1).toDouble());
        });
        QHash<qint64, std::optional<qint64>> out;
        // A sum that could not be held in whole units becomes nullopt instead of a rounded number,
        // and differences() reports that as a finding.
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            out.insert(it.key(), it->heldWhole() ? fmt::unitsOf(it->value(), decimals_) : std::nullopt);
        return out;
    }

    // Compares what sums() leaves over with what the baseline recorded for the same id. Without a
    // baseline, or for an id it does not know, such as a partner added since, the remainder must
    // be 0.
    void differences(int rule, const char *names, const char *terms, const QHash<qint64, double> *base,
                     const QString &what)
    {
        const QHash<qint64, std::optional<qint64>> got = sums(names, terms);
        each(names, [&](const db::Statement &r) {
            const qint64 id = r.column(0).toLongLong();
            const std::optional<qint64> diff = got.value(id);
            const double expected = base ? base->value(id, 0.0) : 0.0;
            // Both sides are compared as whole units, with no tolerance. At 2 decimals a remainder
            // of 150 units matches a recorded 1.50, and 151 is reported.
            if (!diff || *diff != fmt::unitsOf(expected, decimals_))
                add(rule, QStringLiteral("%1 %2 %3: differs from the exact sum of its documents by %4 (was %5)")
                              .arg(what)
                              .arg(id)
                              .arg(r.column(1).toString())
                              .arg(diff ? QString::number(double(*diff) / std::pow(10.0, decimals_), 'f', decimals_)
                                        : QStringLiteral("(not held whole)"))
                              .arg(money(expected)));
        });
    }

    // A stored balance is rounded at each movement: it holds its decimals
    // exactly, as the nearest double to a decimal of that many places.
    void storedBalances()
    {
        each(kStoredBalances, [&](const db::Statement &r) {
            const double v = r.column(3).toDouble();
            // Catches balances that were added to without rounding. At 2 decimals, 0.1 + 0.2 is
            // stored as 0.30000000000000004 and rounds to a different double, 0.3, so it is
            // reported; the 17 digits in the text make the excess visible. Both partner balances
            // are filed under rule 7, accounts under 9.
            if (!fmt::heldWhole(v, decimals_) || fmt::roundTo(v, decimals_) != v)
                add(r.column(0).toString() == QLatin1String("account") ? 9 : 7,
                    QStringLiteral("%1 %2 %3: stored %4 is not a whole amount of %5 decimals")
                        .arg(r.column(0).toString())
                        .arg(r.column(1).toLongLong())
                        .arg(r.column(2).toString())
                        .arg(QString::number(v, 'g', 17))
                        .arg(decimals_));
        });
    }

    // Follows the link between a document and its fee document from both ends: fee documents
    // without a fitting owner, then owners whose fees have no fee document. The tie is the owner's
    // autodjh, held as dyautodjh in qtszb rows with sys = 1.
    void fees()
    {
        each("SELECT dyautodjh, COUNT(*) FROM qtszb WHERE sys = 1 GROUP BY dyautodjh HAVING COUNT(*) > 1",
             [&](const db::Statement &r) {
                 add(10, QStringLiteral("document %1: %2 fee documents")
                             .arg(r.column(0).toString())
                             .arg(r.column(1).toLongLong()));
             });
        // Covers qtszb documents of either origin, since the total must match the lines whether or
        // not another document owns it.
        each("SELECT q.id, q.djh, q.hjje, IFNULL((SELECT SUM(je) FROM qtszb_mx WHERE qtszbid = q.id), 0) FROM qtszb q",
             [&](const db::Statement &r) {
                 if (std::abs(r.column(2).toDouble() - r.column(3).toDouble()) > tolerance_)
                     add(10, QStringLiteral("qtszb %1 (%2): hjje %3, lines %4")
                                 .arg(r.column(0).toLongLong())
                                 .arg(r.column(1).toString())
                                 .arg(money(r.column(2).toDouble()))
                                 .arg(money(r.column(3).toDouble())));
             });
        const QByteArray owned = QByteArray("WITH o AS (") + kOwners
                                 + ") SELECT q.id, q.djh, q.dyautodjh, q.hjje, o.fjfy, o.tbl FROM qtszb q "
                                   "LEFT JOIN o ON o.autodjh = q.dyautodjh WHERE q.sys = 1";
        each(owned.constData(), [&](const db::Statement &r) {
            // The left join leaves tbl null where no owner was found, so this has to be tested
            // before the fees are compared. The two amounts carry opposite signs and must cancel:
            // fjfy 25 goes with hjje -25.
            if (r.column(5).isNull())
                add(10, QStringLiteral("qtszb %1 (%2): fee document of %3, which does not exist")
                            .arg(r.column(0).toLongLong())
                            .arg(r.column(1).toString())
                            .arg(r.column(2).toString()));
            else if (std::abs(r.column(4).toDouble() + r.column(3).toDouble()) > tolerance_)
                add(10, QStringLiteral("%1 %2: fjfy %3 but its fee document moved %4")
                            .arg(r.column(5).toString())
                            .arg(r.column(2).toString())
                            .arg(money(r.column(4).toDouble()))
                            .arg(money(r.column(3).toDouble())));
        });
        // The join above starts from qtszb and cannot show an owner whose fee document is absent.
        // Fees within the tolerance count as none and need no document.
        const QByteArray unowned = QByteArray("WITH o AS (") + kOwners
                                   + ") SELECT o.tbl, o.autodjh, o.fjfy FROM o WHERE abs(o.fjfy) > "
                                   + QByteArray::number(tolerance_, 'g', 17)
                                   + " AND NOT EXISTS (SELECT 1 FROM qtszb WHERE sys = 1 AND dyautodjh = o.autodjh)";
        each(unowned.constData(), [&](const db::Statement &r) {
            add(10, QStringLiteral("%1 %2: fjfy %3 without a fee document")
                        .arg(r.column(0).toString())
                        .arg(r.column(1).toString())
                        .arg(money(r.column(2).toDouble())));
        });
    }

    void numbersAndLines()
    {
        // Numbers must be unique within a table, not across tables. Null and empty ones are left
        // out, so several rows without a number are no duplicate.
        for (const char *table : kNumberedTables)
            for (const char *column : {"djh", "autodjh"}) {
                const QByteArray sql = QStringLiteral("SELECT %2, COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2 <> '' "
                                                      "GROUP BY %2 HAVING COUNT(*) > 1")
                                           .arg(QLatin1String(table), QLatin1String(column))
                                           .toUtf8();
                each(sql.constData(), [&](const db::Statement &r) {
                    add(11, QStringLiteral("%1.%2 %3 held by %4 rows")
                                .arg(QLatin1String(table), QLatin1String(column))
                                .arg(r.column(0).toString())
                                .arg(r.column(1).toLongLong()));
                });
            }
        // Looks for lines left behind by their header. The totals further down read headers and
        // would pass over such lines.
        for (const LineTable &t : kLineTables) {
            const QByteArray sql = QStringLiteral("SELECT l.id, l.%2 FROM %1 l WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM %3 WHERE id = l.%2)")
                                       .arg(QLatin1String(t.lineTable), QLatin1String(t.link), QLatin1String(t.header))
                                       .toUtf8();
            each(sql.constData(), [&](const db::Statement &r) {
                add(11, QStringLiteral("%1 %2: its header %3 %4 does not exist")
                            .arg(QLatin1String(t.lineTable))
                            .arg(r.column(0).toLongLong())
                            .arg(QLatin1String(t.header))
                            .arg(r.column(1).toLongLong()));
            });
        }
        // Header totals: the sum of the rounded line amounts, each at the
        // decimals its document keeps for that table (those set now where
        // it keeps none).
        for (const auto &[header, lines, link, column, kinds, kept] :
             {std::tuple{"cgb", "cgb_mx", "cgbid", "hjje", "djlx IN (0, 1)", "jexs"},
              std::tuple{"xsb", "xsb_mx", "xsbid", "hjje", "djlx IN (0, 1)", "jexs"},
              std::tuple{"jrjcb", "jrjcb_mx", "jrjcbid", "hjje", "1", "jexs"},
              std::tuple{"hsb", "hsb_mx", "hsbid", "hjje", "djlx IN (0, 1)", "jexs"},
              std::tuple{"czb", "czqb_mx", "czbid", "czqhjje", "1", "jexs"},
              std::tuple{"czb", "czhb_mx", "czbid", "czhhjje", "1", "czhjexs"}}) {
            // Decimals by document id, filled only from rows that hold a value. A document missing
            // here falls back to decimals_, for its lines and for its total alike.
            QHash<qint64, int> at;
            const bool keeps = conn_.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name=?"),
                                            {QLatin1String(header), QLatin1String(kept)})
                                   .toInt() != 0;
            if (keeps) {
                const QByteArray keptSql = QStringLiteral("SELECT id, %2 FROM %1 WHERE %2 IS NOT NULL")
                                               .arg(QLatin1String(header), QLatin1String(kept))
                                               .toUtf8();
                each(keptSql.constData(),
                     [&](const db::Statement &r) { at.insert(r.column(0).toLongLong(), int(r.column(1).toLongLong())); });
            }
            // Each line's exact product rounded, added up exactly: equal to
            // the stored total to the last unit.
            QHash<qint64, fmt::Sum> sums;
            // Summed here and not in SQL, because the decimals can differ from document to
            // document and the sum has to be exact.
            const QByteArray lineSql =
                QStringLiteral("SELECT %1, sl, dj FROM %2").arg(QLatin1String(link), QLatin1String(lines)).toUtf8();
            each(lineSql.constData(), [&](const db::Statement &r) {
                const qint64 doc = r.column(0).toLongLong();
                const int d = at.value(doc, decimals_);
                auto it = sums.find(doc);
                if (it == sums.end())
                    it = sums.insert(doc, fmt::Sum(d));
                // Rounding comes before adding, and the order shows in the result: two lines of 3
                // at 0.112 are 0.336 each, rounded to 0.34, and make 0.68 at 2 decimals, where the
                // unrounded sum 0.672 would give 0.67.
                it->add(fmt::lineAmount(r.column(1).toDouble(), r.column(2).toDouble(), d));
            });
            const QByteArray headSql =
                QStringLiteral("SELECT id, djh, %2 FROM %1 WHERE %3")
                    .arg(QLatin1String(header), QLatin1String(column), QLatin1String(kinds))
                    .toUtf8();
            each(headSql.constData(), [&](const db::Statement &r) {
                const qint64 doc = r.column(0).toLongLong();
                const int d = at.value(doc, decimals_);
                const auto it = sums.constFind(doc);
                // A header without lines is held against 0, so a total left on an empty document
                // is found.
                const double sum = it == sums.cend() ? 0.0 : it->value();
                // Compared in whole units at the document's own decimals, so a total off by a
                // single last unit is already a finding.
                if (fmt::unitsOf(r.column(2).toDouble(), d) != fmt::unitsOf(sum, d))
                    add(11, QStringLiteral("%1 %2 (%3): %6 %4, lines sum to %5")
                                .arg(QLatin1String(header))
                                .arg(doc)
                                .arg(r.column(1).toString())
                                .arg(money(r.column(2).toDouble()))
                                .arg(money(sum))
                                .arg(QLatin1String(column)));
            });
        }
    }

    // Rebate marks: every covered line marked and covered once, every mark
    // covered by a rebate of its side; a rebate's quantity is what it covers
    // and its due total the sum of its rounded line amounts.
    void rebateCoverage()
    {
        // A rebate of djlx 0 covers purchase lines in cgb_mx, one of djlx 1 sales lines in xsb_mx.
        // The ids in flb_cgxs mean nothing without that side, which is why each query filters on
        // it.
        for (const auto &[djlx, lines, header] :
             {std::tuple{"0", "cgb_mx", "cgbid"}, std::tuple{"1", "xsb_mx", "xsbid"}}) {
            // The left join keeps rebate entries whose line is gone; their yfl is null, becomes 0
            // through IFNULL and is reported together with unmarked lines.
            const QByteArray unmarked =
                QStringLiteral("SELECT r.flbid, r.cgxsmxid FROM flb_cgxs r JOIN flb f ON f.id = r.flbid "
                               "LEFT JOIN %2 m ON m.id = r.cgxsmxid WHERE f.djlx = %1 AND IFNULL(m.yfl, 0) <> 1")
                    .arg(QLatin1String(djlx), QLatin1String(lines))
                    .toUtf8();
            each(unmarked.constData(), [&](const db::Statement &r) {
                add(8, QStringLiteral("rebate %1 covers %2 line %3, which is missing or not marked")
                           .arg(r.column(0).toLongLong())
                           .arg(QLatin1String(lines))
                           .arg(r.column(1).toLongLong()));
            });
            // Counts entries over the rebates of one side, so a line entered twice in the same
            // rebate is found as well as one shared by two.
            const QByteArray twice =
                QStringLiteral("SELECT r.cgxsmxid, COUNT(*) FROM flb_cgxs r JOIN flb f ON f.id = r.flbid "
                               "WHERE f.djlx = %1 GROUP BY r.cgxsmxid HAVING COUNT(*) > 1")
                    .arg(QLatin1String(djlx))
                    .toUtf8();
            each(twice.constData(), [&](const db::Statement &r) {
                add(8, QStringLiteral("%1 line %2 is covered %3 times")
                           .arg(QLatin1String(lines))
                           .arg(r.column(0).toLongLong())
                           .arg(r.column(1).toLongLong()));
            });
            // chopped(3) cuts "_mx" off the line table to get the header table, cgb from cgb_mx.
            // Lines of a djlx 1 document count negative: 10 covered on an ordinary document and 2
            // on a djlx 1 document make a rebate quantity of 8.
            const QByteArray quantities =
                QStringLiteral("SELECT f.id, f.djh, IFNULL((SELECT SUM(flsl) FROM flb_mx WHERE flbid = f.id), 0), "
                               "IFNULL((SELECT SUM(CASE h.djlx WHEN 1 THEN -m.sl ELSE m.sl END) FROM flb_cgxs r "
                               "JOIN %2 m ON m.id = r.cgxsmxid JOIN %3 h ON h.id = m.%4 WHERE r.flbid = f.id), 0) "
                               "FROM flb f WHERE f.djlx = %1")
                    .arg(QLatin1String(djlx), QLatin1String(lines), QLatin1String(lines).chopped(3),
                         QLatin1String(header))
                    .toUtf8();
            each(quantities.constData(), [&](const db::Statement &r) {
                // This comparison allows 0.01, far wider than the 1e-6 used for stock.
                if (std::abs(r.column(2).toDouble() - r.column(3).toDouble()) > 0.01)
                    add(8, QStringLiteral("rebate %1 (%2): quantity %3, covered lines %4")
                               .arg(r.column(0).toLongLong())
                               .arg(r.column(1).toString())
                               .arg(r.column(2).toDouble())
                               .arg(r.column(3).toDouble()));
            });
        }
        // Rounds line by line like the header totals in numbersAndLines, but inside SQL and at the
        // common decimals, as flb keeps none of its own here. The result is filed under rule 11
        // with those totals.
        const QByteArray due = QStringLiteral("SELECT f.id, f.djh, f.hjje, IFNULL((SELECT SUM(round(flsl * fldj, %1)) "
                                              "FROM flb_mx WHERE flbid = f.id), 0) FROM flb f")
                                   .arg(decimals_)
                                   .toUtf8();
        each(due.constData(),
             [&](const db::Statement &r) {
                 // Twice the usual tolerance, about 0.01 at 2 decimals: the rounding and the sum
                 // are done in doubles here and not in whole units.
                 if (std::abs(r.column(2).toDouble() - r.column(3).toDouble()) > tolerance_ * 2)
                     add(11, QStringLiteral("rebate %1 (%2): hjje %3, lines sum to %4")
                                 .arg(r.column(0).toLongLong())
                                 .arg(r.column(1).toString())
                                 .arg(money(r.column(2).toDouble()))
                                 .arg(money(r.column(3).toDouble())));
             });
    }

    // The checks only read and do not build on each other; their order decides the order of the
    // findings. Rebate marks without a rebate are not part of it, marks() reports those.
    std::vector<Violation> run(const Baseline *base)
    {
        stock();
        documentAmounts();
        vouchers();
        differences(7, kPartnerNames, kPartnerDebt, base ? &base->partnerDebt : nullptr,
                    QStringLiteral("partner debt"));
        differences(8, kPartnerNames, kPartnerRebate, base ? &base->partnerRebate : nullptr,
                    QStringLiteral("partner rebate"));
        rebateCoverage();
        // Stored account balances can include money no document explains, so without a recorded
        // starting point there is nothing to compare the remainder with.
        if (base)
            differences(9, kAccountNames, kAccount, &base->account, QStringLiteral("account"));
        storedBalances();
        fees();
        numbersAndLines();
        return out_;
    }

    // The opposite direction of rebateCoverage: it starts from marked lines and asks for a rebate
    // of the same side. A mark covered only by a rebate of the other side is reported too.
    std::vector<Violation> marks()
    {
        for (const auto &[djlx, lines] : {std::pair{"0", "cgb_mx"}, std::pair{"1", "xsb_mx"}}) {
            const QByteArray sql =
                QStringLiteral("SELECT m.id FROM %2 m WHERE m.yfl <> 0 AND NOT EXISTS (SELECT 1 FROM flb_cgxs r "
                               "JOIN flb f ON f.id = r.flbid WHERE f.djlx = %1 AND r.cgxsmxid = m.id)")
                    .arg(QLatin1String(djlx), QLatin1String(lines))
                    .toUtf8();
            each(sql.constData(), [&](const db::Statement &r) {
                add(8, QStringLiteral("%1 line %2 is marked rebated but no rebate covers it")
                           .arg(QLatin1String(lines))
                           .arg(r.column(0).toLongLong()));
            });
        }
        return out_;
    }

    // Turns the unit sums back into amounts for a Baseline: 150 units at 2 decimals become 1.5.
    // Ids whose sum could not be held are left out, so a later comparison expects 0 for them.
    QHash<qint64, double> values(const char *names, const char *terms)
    {
        QHash<qint64, double> out;
        const QHash<qint64, std::optional<qint64>> got = sums(names, terms);
        for (auto it = got.cbegin(); it != got.cend(); ++it)
            if (*it)
                out.insert(it.key(), double(**it) / std::pow(10.0, decimals_));
        return out;
    }

private:
    // Held by reference, so the connection must outlive the Checker.
    db::Connection &conn_;
    int decimals_ = 4;
    double tolerance_ = 0;
    std::vector<Violation> out_;
};

} // namespace

// Records the unexplained part of each balance as it stands now. An account holding 500 of which
// documents explain 200 is recorded with 300, and check() later expects those same 300. Take it
// before the actions under test, and with the same decimals as the later check.
Baseline baseline(db::Connection &conn, int decimals)
{
    Checker c(conn, decimals);
    return {c.values(kPartnerNames, kPartnerDebt), c.values(kPartnerNames, kPartnerRebate),
            c.values(kAccountNames, kAccount)};
}

// Passing null for `base` demands that partner balances be fully explained by documents and drops
// the account movement check; the other rules run either way.
std::vector<Violation> check(db::Connection &conn, const Baseline *base, int decimals)
{
    return Checker(conn, decimals).run(base);
}

// Kept apart from check() so that a caller decides whether marks without a rebate count as
// findings.
std::vector<Violation> checkRebateMarks(db::Connection &conn)
{
    return Checker(conn).marks();
}

// One line per finding, in the order found; no findings give an empty string, which suits a test's
// failure message.
QString describe(const std::vector<Violation> &violations)
{
    QStringList lines;
    for (const Violation &v : violations)
        lines << QStringLiteral("rule %1: %2").arg(v.rule).arg(v.text);
    return lines.join(QLatin1Char('\n'));
}

} // namespace ledger
