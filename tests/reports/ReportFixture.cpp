/*
 * Seeds a small set of master data and writes documents by direct SQL, then runs reports over them
 * and hands back their tables. The rows seeded during set-up have fixed ids, and the helpers'
 * partner, goods, warehouse, employee and account arguments refer to those ids. The document
 * helpers insert a head row, read its id back, and then write the lines that point to it. The
 * window fixture adds dialog hooks and window registration on top of the same data.
 */
#include "ReportFixture.h"

#include "platform/ui/Dialogs.h"
#include "reports/Register.h"
#include "reports/ReportCatalog.h"
#include "shared/Format.h"
#include "shared/LoginState.h"
#include "shell/WindowRegistry.h"

using testenv::exec;

void ReportFixture::SetUp()
{
    DataFixture::SetUp();
    loginAs(QStringLiteral("system"), QDate(2009, 3, 15));
    // doc() reads AmountDecimals when it rounds line amounts, so the totals tests expect depend on
    // this value.
    loginState().AmountDecimals = 2;
    loginState().QuantityDecimals = 2;
    exec(QStringLiteral("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK01', '主仓库'), (2, 'CK02', '分仓库')"));
    exec(QStringLiteral("DELETE FROM wldwb")); // the shipped walk-in customer
    exec(QStringLiteral("INSERT INTO wldwb (id, dwlx, dwbh, dwmc, qkje) VALUES (1, 1, 'S01', '甲供应商', 0), "
                        "(2, 1, 'S02', '乙供应商', 0), (3, 2, 'K01', '丙客户', 0), (4, 2, 'K02', '丁客户', 0)"));
    exec(QStringLiteral("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG00001', '张三'), (2, 'YG00002', '李四')"));
    exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', '饮料')"));
    // The helpers below only insert document rows and issue no update to dqsl or pjjj, so these
    // figures do not follow the documents a test adds.
    exec(QStringLiteral("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw, dqsl, pjjj, sxbj, xxbj) VALUES "
                        "(1, 'key0001', 'SP001', '可乐', '瓶', 100, 2, 50, 0), "
                        "(2, 'key0001', 'SP002', '雪碧', '瓶', 5, 0, 0, 10)"));
    // Emptied first, so that ids 1 and 2 are free and exactly these two accounts exist.
    exec(QStringLiteral("DELETE FROM yhzhb"));
    exec(QStringLiteral("INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (1, 'ZH01', '现金'), (2, 'ZH02', '工商银行')"));
}

void ReportFixture::TearDown()
{
    // The registry is a shared instance that outlives a test, so windows registered by one test
    // must be dropped before the next.
    shell::WindowRegistry::instance().clear();
    DataFixture::TearDown();
}

// The table name is spliced into the SQL because a placeholder can't stand for an identifier.
// Lines of 10 at 2 and 5 at 1.5 give hjje 27.5. With no lines it is 0.
qint64 ReportFixture::doc(const char *table, int djlx, const QString &djh, const QString &ywrq, qint64 dwid,
                          std::initializer_list<Line> lines, qint64 jbrid, qint64 ckid, double qkje, double yhhje)
{
    const QString h = QString::fromLatin1(table);
    // Each line's product rounded, added up exactly, as a document stores it.
    fmt::Sum sum = fmt::amountSum();
    for (const Line &l : lines)
        sum.add(fmt::lineAmount(l.sl, l.dj, loginState().AmountDecimals));
    const double total = sum.value();
    // Any negative yhhje means "use the total", while an explicit 0 is kept as 0.
    if (yhhje < 0)
        yhhje = total;
    exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, dwid, ckid, jbrid, hjje, yhhje, qkje, djlx) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(h),
         {djh, djh, ywrq, dwid, ckid, jbrid, total, yhhje, qkje, djlx});
    // Finds the new head only while its id is the highest in the table.
    const qint64 id = testenv::scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(h)).toLongLong();
    // %1 is replaced at both places, so cgb gives table cgb_mx and column cgbid.
    for (const Line &l : lines)
        exec(QStringLiteral("INSERT INTO %1_mx (%1id, spid, sl, dj) VALUES (?, ?, ?, ?)").arg(h), {id, l.spid, l.sl, l.dj});
    return id;
}

qint64 ReportFixture::borrowing(int djlx, const QString &djh, const QString &ywrq, qint64 dwid,
                                std::initializer_list<Line> lines)
{
    exec(QStringLiteral("INSERT INTO jrjcb (djh, autodjh, ywrq, dwid, ckid, djlx) VALUES (?, ?, ?, ?, 1, ?)"),
         {djh, djh, ywrq, dwid, djlx});
    const qint64 id = testenv::scalar(QStringLiteral("SELECT MAX(id) FROM jrjcb")).toLongLong();
    for (const Line &l : lines)
        exec(QStringLiteral("INSERT INTO jrjcb_mx (jrjcbid, spid, sl, dj) VALUES (?, ?, ?, ?)"), {id, l.spid, l.sl, l.dj});
    return id;
}

qint64 ReportFixture::transfer(const QString &djh, const QString &ywrq, qint64 from, qint64 to,
                               std::initializer_list<Line> lines)
{
    exec(QStringLiteral("INSERT INTO ckdbb (djh, autodjh, ywrq, fhckid, shckid) VALUES (?, ?, ?, ?, ?)"),
         {djh, djh, ywrq, from, to});
    const qint64 id = testenv::scalar(QStringLiteral("SELECT MAX(id) FROM ckdbb")).toLongLong();
    for (const Line &l : lines)
        exec(QStringLiteral("INSERT INTO ckdbb_mx (ckdbbid, spid, sl) VALUES (?, ?, ?)"), {id, l.spid, l.sl});
    return id;
}

// Each pair is a document id and the amount set against it; the head's fkje is their sum, so 30
// and 20 store 50.
qint64 ReportFixture::voucher(const char *table, const QString &djh, const QString &ywrq, qint64 dwid, qint64 yhzhid,
                              std::initializer_list<std::pair<qint64, double>> lines, qint64 jbrid)
{
    const QString v = QString::fromLatin1(table);
    double total = 0;
    for (const auto &l : lines)
        total += l.second;
    exec(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, dwid, yhzhid, jbrid, fkje) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(v),
         {djh, djh, ywrq, dwid, yhzhid, jbrid, total});
    const qint64 id = testenv::scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(v)).toLongLong();
    // Only fkb lines point to purchases; any other table name links through xsbid.
    const QString link = v == QLatin1String("fkb") ? QStringLiteral("cgbid") : QStringLiteral("xsbid");
    for (const auto &l : lines)
        exec(QStringLiteral("INSERT INTO %1_mx (%1id, %2, hxje) VALUES (?, ?, ?)").arg(v, link), {id, l.first, l.second});
    return id;
}

reports::ReportTable ReportFixture::run(const char *form, reports::FilterValues f)
{
    const reports::ReportDef *def = reports::findReport(QString::fromLatin1(form));
    EXPECT_NE(def, nullptr) << form;
    // EXPECT_NE records the failure but carries on, so this return keeps the null pointer from
    // being dereferenced below.
    if (!def)
        return {};
    reports::ReportResult r = reports::runReport(*def, f);
    EXPECT_TRUE(r.ok) << form << " " << r.error.toStdString();
    return r.table;
}

// Both texts must be ISO dates such as 2009-03-01; anything else yields an invalid QDate.
reports::FilterValues ReportFixture::range(const QString &from, const QString &to) const
{
    reports::FilterValues f;
    f.from = QDate::fromString(from, Qt::ISODate);
    f.to = QDate::fromString(to, Qt::ISODate);
    return f;
}

QStringList ReportFixture::column(const reports::ReportTable &t, const QString &key) const
{
    QStringList out;
    for (int r = 0; r < int(t.rows.size()); ++r)
        out << t.cell(r, key);
    return out;
}

// The registrations made here are undone by ReportFixture::TearDown(), which clears the registry.
void ReportWindowFixture::SetUp()
{
    ReportFixture::SetUp();
    ui::testing::install();
    reports::registerWindows(shell::WindowRegistry::instance());
}

void ReportWindowFixture::TearDown()
{
    ui::testing::reset();
    ReportFixture::TearDown();
}

// Relies on partners 1 and 3, goods 1, employee 1 and warehouse 1 from SetUp(). The ids are fixed,
// so call it at most once per test.
void ReportFixture::recyclingRebateAndLoss()
{
    exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, kcsl, pjdj) VALUES (1, 'WP01', '啤酒瓶', 10, 0.5)"));
    exec(QStringLiteral("INSERT INTO hsb (id, djh, ywrq, dwid, jbrid, djlx, qkje) VALUES "
                        "(7, 'HS-001', '2009-03-02', 1, 1, 0, 5), (8, 'HS-002', '2009-03-03', 3, 1, 1, 0)"));
    // Document 7 comes to 10 × 0.5 = 5, equal to its qkje; document 8 comes to 1 with qkje 0.
    exec(QStringLiteral("INSERT INTO hsb_mx (hsbid, wpid, sl, dj) VALUES (7, 1, 10, 0.5), (8, 1, 2, 0.5)"));
    exec(QStringLiteral("INSERT INTO flb (id, djh, ywrq, dwid, djlx) VALUES (5, 'FL-001', '2009-03-02', 3, 1)"));
    exec(QStringLiteral("INSERT INTO flb_mx (flbid, spid, flsl, fldj) VALUES (5, 1, 1, 1)"));
    exec(QStringLiteral("INSERT INTO bsbyb (id, djh, ywrq, ckid, djlx) VALUES (4, 'BS-001', '2009-03-02', 1, 0)"));
    exec(QStringLiteral("INSERT INTO bsbyb_mx (bsbybid, spid, sl) VALUES (4, 1, 1)"));
}
