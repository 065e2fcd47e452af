/*
 * Fills a test database with master rows and turns its balances into comparable snapshots. The ids
 * that seed() hands back are what a caller needs to build documents; balances() is taken before
 * and after such documents, and differences() compares the two snapshots. allocatedVoucher()
 * prepares a draft from a partner's open documents but does not save it. Nothing is kept between
 * calls: what one call leaves for the next is in the database.
 */
#include "World.h"

#include "platform/db/Recordset.h"
#include "shared/Format.h"

#include <cmath>

namespace testworld {

// Can run repeatedly on one database: each block counts the rows already there and numbers on from
// that. This relies on the existing codes running without gaps up to the count. The returned lists
// hold only the ids added by this call.
World seed(db::Connection &conn, const Sizes &sizes)
{
    // A transaction the caller has already begun is joined and left open, so the caller decides
    // whether these rows stay.
    const bool own = !conn.inTransaction();
    if (own)
        conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
    World w;
    w.cash = conn.scalar(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc='现金'")).toLongLong();
    w.walkIn = conn.scalar(QStringLiteral("SELECT id FROM wldwb WHERE dwbh='lskh' AND dwlx=2")).toLongLong();

    // With 2 warehouses present, the first one added is CK0003.
    const int ckBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt();
    for (int i = 1; i <= sizes.warehouses; ++i) {
        conn.exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, pysz) VALUES (?,?,?)"),
                  {QStringLiteral("CK%1").arg(ckBase + i, 4, 10, QLatin1Char('0')), QStringLiteral("仓库%1").arg(ckBase + i),
                   QStringLiteral("CK")});
        w.warehouses << conn.lastInsertId();
    }
    const int ygBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ygxxb")).toInt();
    for (int i = 1; i <= sizes.employees; ++i) {
        conn.exec(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc, pysz) VALUES (?,?,?)"),
                  {QStringLiteral("YG%1").arg(ygBase + i, 5, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(ygBase + i),
                   QStringLiteral("YG")});
        w.employees << conn.lastInsertId();
    }
    const int yhBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM yhzhb")).toInt();
    for (int i = 1; i <= sizes.accounts; ++i) {
        // The code runs one ahead of the name: with one account present, the first one added is
        // YH0003, named 银行2.
        conn.exec(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES (?,?,0)"),
                  {QStringLiteral("YH%1").arg(yhBase + i + 1, 4, 10, QLatin1Char('0')),
                   QStringLiteral("银行%1").arg(yhBase + i)});
        w.accounts << conn.lastInsertId();
    }
    // Partner categories: one per kind.
    conn.exec(QStringLiteral("INSERT OR IGNORE INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1, 'key0001', '供应商', 'GYS')"));
    // The keys must match the lbkey values written with the partners below. OR IGNORE lets a
    // second seeding pass over a row that is already there.
    conn.exec(QStringLiteral("INSERT OR IGNORE INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (2, 'key0002', '客户', 'KH')"));
    // Read in parallel with initials by n % 10, so both arrays need the same ten entries in the
    // same order.
    static const char *syllables[] = {"青岛", "燕京", "雪花", "百威", "哈尔滨", "珠江", "金星", "汾酒", "茅台", "五粮液"};
    static const char *initials[] = {"QD", "YJ", "XH", "BW", "HEB", "ZJ", "JX", "FJ", "MT", "WLY"};
    const int dwBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM wldwb")).toInt();
    // Suppliers come first, and both kinds share one running number. With one partner present and
    // 3 of each wanted, the codes are GYS00002 to GYS00004, then KH00005 to KH00007. Number 2 is
    // named 雪花酒业2 with the initials XHJY2; the number at the end keeps names apart once the
    // syllables repeat.
    for (int i = 1; i <= sizes.suppliers + sizes.customers; ++i) {
        const bool supplier = i <= sizes.suppliers;
        const int n = dwBase + i;
        conn.exec(QStringLiteral("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz) VALUES (?,?,?,?,?)"),
                  {supplier ? 1 : 2, supplier ? QStringLiteral("key0001") : QStringLiteral("key0002"),
                   QStringLiteral("%1%2").arg(supplier ? QStringLiteral("GYS") : QStringLiteral("KH")).arg(n, 5, 10, QLatin1Char('0')),
                   QStringLiteral("%1%2%3").arg(QString::fromUtf8(syllables[n % 10]),
                                               supplier ? QStringLiteral("酒业") : QStringLiteral("商店"))
                       .arg(n),
                   QStringLiteral("%1%2%3").arg(QLatin1String(initials[n % 10]), supplier ? QStringLiteral("JY") : QStringLiteral("SD")).arg(n)});
        (supplier ? w.suppliers : w.customers) << conn.lastInsertId();
    }
    const int lbBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM spxxb_lb")).toInt();
    QStringList categories;
    // At least one category is made even when none is asked for, because the goods loop takes a
    // remainder by the size of this list.
    for (int i = 1; i <= std::max(1, sizes.categories); ++i) {
        const QString key = QStringLiteral("key%1").arg(lbBase + i, 4, 10, QLatin1Char('0'));
        conn.exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES (?,?,?)"),
                  {key, QStringLiteral("类别%1").arg(lbBase + i), QStringLiteral("LB%1").arg(lbBase + i)});
        categories << key;
    }
    const int spBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM spxxb")).toInt();
    for (int i = 1; i <= sizes.goods; ++i) {
        const int n = spBase + i;
        // Goods are dealt out in turn over the categories added by this call, not over older ones.
        conn.exec(QStringLiteral("INSERT INTO spxxb (lbkey, spmc, spbh, ggxh, pysz, spdw) VALUES (?,?,?,?,?,?)"),
                  {categories.at(i % categories.size()),
                   QStringLiteral("%1啤酒%2").arg(QString::fromUtf8(syllables[n % 10])).arg(n),
                   QStringLiteral("SP%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("500ml*12"),
                   QStringLiteral("%1PJ%2").arg(QLatin1String(initials[n % 10])).arg(n), QStringLiteral("箱")});
        w.goods << conn.lastInsertId();
    }
    static const char *articleNames[] = {"啤酒瓶", "塑料箱", "木箱", "周转筐"};
    const int wpBase = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM hswpb")).toInt();
    for (int i = 1; i <= sizes.articles; ++i) {
        const int n = wpBase + i;
        // Both prices cycle with n % 5: article 7 gets 0.7 and 0.8, article 10 gets 0.5 and 0.6.
        conn.exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, pysz, hsjg_kh, hsjg_gys) VALUES (?,?,?,?,?)"),
                  {QStringLiteral("WPT%1").arg(n, 4, 10, QLatin1Char('0')),
                   QStringLiteral("%1%2").arg(QString::fromUtf8(articleNames[n % 4])).arg(n),
                   QStringLiteral("WPT%1").arg(n), 0.5 + 0.1 * (n % 5), 0.6 + 0.1 * (n % 5)});
        w.articles << conn.lastInsertId();
    }
    if (own)
        conn.exec(QStringLiteral("COMMIT"));
    return w;
}

Balances balances(db::Connection &conn, bool withPrices)
{
    Balances b;
    // Column 0 identifies the row and goes into the name only; each further column becomes one
    // value, named for example "goods 12 dqsl". Names and values are appended together, so they
    // stay the same length.
    const auto take = [&](const QString &sql, const QString &label) {
        db::Statement st(conn, sql);
        while (st.step()) {
            for (int c = 1; c < st.columnCount(); ++c) {
                b.names << QStringLiteral("%1 %2 %3").arg(label, st.column(0).toString(), st.columnName(c));
                b.values << st.column(c).toDouble();
            }
        }
    };
    // The fixed order of each query makes equal positions in two snapshots mean the same entry.
    // Snapshots to be compared must use the same withPrices, or their names differ.
    take(withPrices ? QStringLiteral("SELECT id, dqsl, pjjj FROM spxxb ORDER BY id") : QStringLiteral("SELECT id, dqsl FROM spxxb ORDER BY id"),
         QStringLiteral("goods"));
    take(withPrices ? QStringLiteral("SELECT id, kcsl, pjdj FROM hswpb ORDER BY id")
                    : QStringLiteral("SELECT id, kcsl FROM hswpb ORDER BY id"),
         QStringLiteral("article"));
    // Rows with practically no stock are skipped, so a row that went back to zero compares equal
    // to one that never existed. Stock appearing where there was none therefore shows up as
    // different rows, not as a changed value.
    take(QStringLiteral("SELECT ckid || '/' || spid, kcsl FROM ckglb_mx WHERE abs(kcsl) > 1e-9 ORDER BY ckid, spid"),
         QStringLiteral("stock"));
    take(QStringLiteral("SELECT id, qkje, flje FROM wldwb ORDER BY id"), QStringLiteral("partner"));
    take(QStringLiteral("SELECT id, yhye FROM yhzhb ORDER BY id"), QStringLiteral("account"));
    return b;
}

QStringList Balances::differences(const Balances &other, double tolerance) const
{
    QStringList out;
    // Equal names also mean equally many values, which keeps the indexing below within bounds.
    // When the names differ, no single values are reported.
    if (names != other.names) {
        out << QStringLiteral("different rows");
        return out;
    }
    for (int i = 0; i < values.size(); ++i)
        if (std::abs(values[i] - other.values[i]) > tolerance)
            out << QStringLiteral("%1: %2 → %3").arg(names[i]).arg(values[i], 0, 'g', 12).arg(other.values[i], 0, 'g', 12);
    return out;
}

posting::VoucherDraft allocatedVoucher(db::Connection &conn, const posting::VoucherKind &kind, qint64 dwid,
                                       double amount, qint64 yhzhid, qint64 jbrid, const QDate &day,
                                       int decimals)
{
    posting::VoucherDraft d;
    d.djh = d.autodjh = QStringLiteral("new");
    d.ywrq = day;
    d.dwid = dwid;
    d.yhzhid = yhzhid;
    d.jbrid = jbrid;
    d.zdr = QStringLiteral("系统管理员");
    const std::vector<posting::OpenDocument> open = posting::openDocuments(conn, kind, dwid, true);
    std::vector<double> wfje, bcfk;
    // Keeps the order of the open documents, since the shares are matched back to them by
    // position.
    for (const posting::OpenDocument &o : open)
        wfje.push_back(o.wfje);
    posting::allocate(amount, wfje, bcfk, decimals);
    fmt::Sum written(decimals);
    for (size_t i = 0; i < open.size() && i < bcfk.size(); ++i) {
        // A document whose share is zero still gets its line.
        d.lines.push_back({open[i].table, open[i].id, open[i].yfje, open[i].wfje, bcfk[i]});
        written.add(bcfk[i]);
    }
    // The sum of the shares, not the amount asked for: shares of 30 and 50 out of 100 give 80.
    d.fkje = written.value();
    return d;
}

} // namespace testworld
