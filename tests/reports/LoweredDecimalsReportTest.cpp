// Reports after the decimals were lowered: documents saved at four amount
// and quantity decimals, then read at two and at none. A report's totals are
// the stored totals (each line's amount as its document rounded it, added
// and rounded once), and every row of the payables and receivables
// summaries keeps opening + period − paid = closing on its figures.

#include "PostingFixture.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "shared/DatabaseSetup.h"
#include "shared/Format.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class LoweredDecimalsReportTest : public PostingFixture
{
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        setDecimals(4);
        for (const qint64 spid : {world.goods[0], world.goods[1]})
            openStock(spid, world.warehouses[0], 100, 1);
        // Line amounts of 1.0044 and 1.4000 (1.2345 × 1.1341 = 1.40004645):
        // each rounds down at two decimals and at none, their sums do not.
        const posting::DraftLine a{world.goods[0], 1, 1.0044, {}}, b{world.goods[1], 1.2345, 1.1341, {}};
        const posting::DraftLine back{world.goods[0], 1, 0.4011, {}};
        for (const auto &[in, out] : {std::pair{posting::KindId::PurchaseReceipt, posting::KindId::PurchaseReturn},
                                      std::pair{posting::KindId::SalesIssue, posting::KindId::SalesReturn}}) {
            const posting::DocumentKind &k = posting::kind(in);
            saved(k, draft(k, {a, b}, 0.4444));
            saved(k, draft(k, {a, b}));
            saved(k, draft(k, {b}));
            posting::Draft other = draft(k, {{world.goods[0], 1, 1.4044, {}}});
            other.dwid = k.partnerType == 1 ? world.suppliers[1] : world.customers[1];
            saved(k, other);
            saved(posting::kind(out), draft(posting::kind(out), {back}));
        }
    }

    void setDecimals(int d)
    {
        conn->exec(QStringLiteral("UPDATE xtglb SET jews=?, xsws=?"), {d, d});
        loginState().AmountDecimals = d;
        loginState().QuantityDecimals = d;
        session.amountDecimals = d;
        session.quantityDecimals = d;
    }

    void saved(const posting::DocumentKind &k, const posting::Draft &d)
    {
        const posting::Result r = posting::save(*conn, k, d, 0, session);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
    }

    reports::ReportTable run(const char *form, int kind = -1)
    {
        reports::FilterValues all;
        all.kind = kind;
        all.from = QDate(1, 1, 1);
        all.to = QDate(9999, 12, 30);
        const reports::ReportDef *def = reports::findReport(QString::fromLatin1(form));
        EXPECT_NE(def, nullptr) << form;
        if (!def)
            return {};
        const reports::ReportResult r = reports::runReport(*def, all);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.table;
    }

    // The stored sum, rounded once, as a report shows it.
    QString shown(const QString &sql) const
    {
        return fmt::number(conn->scalar(sql).toDouble(), loginState().AmountDecimals);
    }

    // Every cell of every row of each report that adds stored line amounts,
    // as shown: a line of text per report.
    std::vector<std::string> everyReportsCells()
    {
        std::vector<std::string> all;
        for (const char *form : kStoredAmountReports) {
            SCOPED_TRACE(form);
            const reports::ReportTable t = run(form);
            QStringList cells{QString::fromLatin1(form)};
            for (int r = 0; r < int(t.rows.size()); ++r)
                for (const QString &key : t.keys)
                    cells << t.cell(r, key);
            all.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return all;
    }

    // The sales issue of lines 1.0044 and 1.2345 × 1.1341 (1.40004645) saved
    // at four decimals, whose line amounts in the sales detail are asked.
    std::vector<double> detailAmounts(qint64 xsbid)
    {
        const reports::ReportTable detail = run("frmbbcx_xsbb_xsmxb");
        const int id = detail.keyIndex(QStringLiteral("xsbid")), je = detail.keyIndex(QStringLiteral("je"));
        std::vector<double> amounts;
        for (const reports::ReportRow &row : detail.rows)
            if (row.kind == reports::RowKind::Data && row.cells.storedNumber(size_t(id)) == double(xsbid))
                amounts.push_back(row.cells.storedNumber(size_t(je)));
        return amounts;
    }

    QVariant roundedAt(qint64 xsbid)
    {
        return conn->scalar(QStringLiteral("SELECT jexs FROM xsb WHERE id = ?"), {xsbid});
    }

    // The data file as version 3, the last before the headers kept their
    // decimals, left it: its headers without the column of the decimals. The
    // next writable open brings it up to this version.
    void takeBackToVersion3()
    {
        conn.reset();
        glmk::ReleaseConnections();
        auto older = db::Connection::open(glmk::DataConnString());
        for (const char *table : kRoundedAtTables)
            older->execScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN jexs").arg(QLatin1String(table)));
        older->execScript(QStringLiteral("ALTER TABLE czb DROP COLUMN czhjexs"));
        older->execScript(QStringLiteral("PRAGMA user_version=3; PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    // The cells of every report read from a closed year's copy of the data
    // file as it stands (read as it is, never brought up to date), then from
    // the live file.
    void expectEveryReportsCellsInTheClosedYearAndTheLiveFile(const std::vector<std::string> &kept)
    {
        ASSERT_TRUE(QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb"))));
        for (const bool closedYear : {true, false}) {
            SCOPED_TRACE(closedYear ? "closed year" : "live file");
            loginState().PeriodDbFile = QString::fromLatin1(closedYear ? "bak2008.mdb" : "zv_main.mdb");
            loginState().PeriodWritable = closedYear ? 0 : 1;
            expectEveryReportsCells(kept);
        }
    }

    void expectEveryReportsCells(const std::vector<std::string> &kept)
    {
        const std::vector<std::string> read = everyReportsCells();
        ASSERT_EQ(read.size(), kept.size());
        for (size_t k = 0; k < kept.size(); ++k)
            EXPECT_EQ(read[k], kept[k]);
    }

    static constexpr const char *kRoundedAtTables[] = {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"};

    static constexpr const char *kStoredAmountReports[] = {
        "frmbbcx_cgbb_cgmxb",     "frmbbcx_cgbb_gysghhzb",  "frmbbcx_cgbb_gysghmxb", "frmbbcx_cgbb_gysghph",
        "frmbbcx_cgbb_spcghzb",   "frmbbcx_cgbb_spcgph",    "frmbbcx_cgbb_ygcghzb",  "frmbbcx_cgbb_ygcgmxb",
        "frmbbcx_cgbb_ygcgph",    "frmbbcx_xsbb_xsmxb",     "frmbbcx_xsbb_khxshzb",  "frmbbcx_xsbb_khxsmxb",
        "frmbbcx_xsbb_khxsph",    "frmbbcx_xsbb_spxshzb",   "frmbbcx_xsbb_spxsph",   "frmbbcx_xsbb_ygxshzb",
        "frmbbcx_xsbb_ygxsmxb",   "frmbbcx_xsbb_ygxsph",    "frmbbcx_xslrtj",        "frmbbcx_hswphz",
        "frmbbcx_hswpmx",         "frmbbcx_hsbb_dwhshzb",   "frmbbcx_hsbb_yghshzb",  "frmbbcx_hsbb_yghsmxb",
        "frmbbcx_hsbb_dwhsmxb",   "frmbbcx_flhz",           "frmbbcx_flmx",          "frmbbcx_jrjcbb_jrjchzb",
        "frmbbcx_jrjcbb_jrjcmxb", "frmbbcx_spczbb_spczhzb", "frmbbcx_spczbb_spczmxb"};

    static QString totalOf(const reports::ReportTable &t, const char *key)
    {
        for (int r = 0; r < int(t.rows.size()); ++r)
            if (t.rows[size_t(r)].kind == reports::RowKind::Total)
                return t.cell(r, QString::fromLatin1(key));
        return QStringLiteral("no total row");
    }
};

TEST_F(LoweredDecimalsReportTest, ReportTotalsAddTheStoredAmountsAndRoundThemOnce)
{
    for (const int d : {2, 0}) {
        setDecimals(d);
        SCOPED_TRACE(d);
        const QString purchases =
            shown(QStringLiteral("SELECT SUM(CASE djlx WHEN 0 THEN hjje ELSE -hjje END) FROM cgb WHERE djlx IN (0, 1)"));
        const QString sales =
            shown(QStringLiteral("SELECT SUM(CASE djlx WHEN 0 THEN hjje ELSE -hjje END) FROM xsb WHERE djlx IN (0, 1)"));
        // At two decimals the lines round to 5.80 + 1.40 and the stored
        // totals make 7.21; at none 5 + 1 against 7.
        EXPECT_EQ(purchases, d == 2 ? QStringLiteral("7.21") : QStringLiteral("7."));
        struct Case {
            const char *form, *key;
            QString expected;
        } cases[] = {
            {"frmbbcx_cgbb_cgmxb", "je", purchases},   {"frmbbcx_cgbb_cgmxb", "hjje", purchases},
            {"frmbbcx_xsbb_xsmxb", "je", sales},       {"frmbbcx_cgbb_gysghhzb", "hjje", purchases},
            {"frmbbcx_xsbb_khxshzb", "hjje", sales},   {"frmbbcx_cgbb_spcghzb", "je", purchases},
            {"frmbbcx_xsbb_spxshzb", "je", sales},     {"frmbbcx_cgbb_gysghmxb", "je", purchases},
            {"frmbbcx_xsbb_ygxshzb", "hjje", sales},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.form) + " " + c.key);
            EXPECT_EQ(totalOf(run(c.form), c.key), c.expected);
        }
        EXPECT_EQ(totalOf(run("frmbbcx_yfkbb_yfkhzb"), "qkje"),
                  shown(QStringLiteral("SELECT SUM(qkje) FROM wldwb WHERE dwlx = 1")));
        EXPECT_EQ(totalOf(run("frmbbcx_yskbb_yskhzb"), "qkje"),
                  shown(QStringLiteral("SELECT SUM(qkje) FROM wldwb WHERE dwlx = 2")));
    }
}

// Two lines of 0.25 × 0.50 stored at four decimals as 0.125 each, their
// document's total 0.25: its figures carry two decimals, at which the lines
// would add up to 0.26. Read at two, each line keeps the 0.125 it was
// stored with (found at three decimals) and every report adds up to 0.25.
TEST_F(LoweredDecimalsReportTest, ADocumentsLinesNeedingMoreDecimalsThanItsFiguresAddUpAtThose)
{
    const posting::DocumentKind &k = posting::kind(posting::KindId::SalesIssue);
    const posting::Result r =
        posting::save(*conn, k, draft(k, {{world.goods[0], 0.25, 0.5, {}}, {world.goods[1], 0.25, 0.5, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_EQ(conn->scalar(QStringLiteral("SELECT hjje FROM xsb WHERE id = ?"), {r.id}).toDouble(), 0.25);
    setDecimals(2);
    const reports::ReportTable detail = run("frmbbcx_xsbb_xsmxb");
    const int id = detail.keyIndex(QStringLiteral("xsbid")), je = detail.keyIndex(QStringLiteral("je"));
    int lines = 0;
    for (const reports::ReportRow &row : detail.rows) {
        if (row.kind != reports::RowKind::Data || row.cells.storedNumber(size_t(id)) != double(r.id))
            continue;
        ++lines;
        EXPECT_EQ(row.cells.storedNumber(size_t(je)), 0.125);
    }
    EXPECT_EQ(lines, 2);
    const QString sales =
        shown(QStringLiteral("SELECT SUM(CASE djlx WHEN 0 THEN hjje ELSE -hjje END) FROM xsb WHERE djlx IN (0, 1)"));
    for (const auto &[form, key] : {std::pair{"frmbbcx_xsbb_xsmxb", "je"}, std::pair{"frmbbcx_xsbb_khxshzb", "hjje"},
                                    std::pair{"frmbbcx_xsbb_spxshzb", "je"}, std::pair{"frmbbcx_xsbb_khxsmxb", "je"},
                                    std::pair{"frmbbcx_xsbb_ygxshzb", "hjje"}}) {
        SCOPED_TRACE(std::string(form) + " " + key);
        EXPECT_EQ(totalOf(run(form), key), sales);
    }
}

TEST_F(LoweredDecimalsReportTest, EveryDebtSummaryRowsOpeningPlusPeriodLessPaidIsItsClosing)
{
    for (const int d : {4, 2, 0}) {
        setDecimals(d);
        for (const auto &[form, qc, bq, paid] :
             {std::tuple{"frmbbcx_yfkbb_yfkhzb", "qcyf", "bqyf", "bqfk"},
              std::tuple{"frmbbcx_yskbb_yskhzb", "qcys", "bqys", "bqsk"}}) {
            SCOPED_TRACE(std::string(form) + " at " + std::to_string(d));
            const reports::ReportTable t = run(form);
            const auto figure = [&](int row, const char *key) {
                return t.rows[size_t(row)].cells.storedNumber(size_t(t.keyIndex(QString::fromLatin1(key))));
            };
            int rows = 0;
            for (int r = 0; r < int(t.rows.size()); ++r) {
                if (t.rows[size_t(r)].kind != reports::RowKind::Data)
                    continue;
                ++rows;
                const double figures =
                    fmt::Sum(4).add(figure(r, qc)).add(figure(r, bq)).add(-figure(r, paid)).value();
                EXPECT_EQ(fmt::unitsOf(figures, 4), fmt::unitsOf(figure(r, "qkje"), 4))
                    << t.cell(r, QStringLiteral("dwbh")).toStdString();
            }
            EXPECT_EQ(rows, 2);
        }
    }
}

// Saved at four decimals, lowered to two and saved again as it was given
// back: the document keeps the four decimals its lines were rounded at, and
// the reports their amounts.
TEST_F(LoweredDecimalsReportTest, AnUnchangedSaveAfterTheDecimalsWereLoweredKeepsTheDecimalsItsLinesWereRoundedAt)
{
    const posting::DocumentKind &k = posting::kind(posting::KindId::SalesIssue);
    const posting::Draft d = draft(k, {{world.goods[0], 1, 1.0044, {}}, {world.goods[1], 1.2345, 1.1341, {}}});
    const posting::Result r = posting::save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(roundedAt(r.id), QVariant(4));
    const std::vector<double> before = detailAmounts(r.id);
    EXPECT_EQ(before, (std::vector<double>{1.0044, 1.4}));
    setDecimals(2);
    posting::Draft again = d;
    again.djh = again.autodjh = conn->scalar(QStringLiteral("SELECT djh FROM xsb WHERE id = ?"), {r.id}).toString();
    const posting::Result unchanged = posting::save(*conn, k, again, r.id, session);
    ASSERT_TRUE(unchanged.ok()) << unchanged.message.toStdString();
    EXPECT_EQ(roundedAt(r.id), QVariant(4));
    EXPECT_EQ(detailAmounts(r.id), before);
}

// A line changed after the decimals were lowered: every line is worked out
// at the two set now, and the document keeps those.
TEST_F(LoweredDecimalsReportTest, AChangedSaveKeepsTheDecimalsSetNow)
{
    const posting::DocumentKind &k = posting::kind(posting::KindId::SalesIssue);
    posting::Draft d = draft(k, {{world.goods[0], 1, 1.0044, {}}, {world.goods[1], 1.2345, 1.1341, {}}});
    const posting::Result r = posting::save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    setDecimals(2);
    d.djh = d.autodjh = conn->scalar(QStringLiteral("SELECT djh FROM xsb WHERE id = ?"), {r.id}).toString();
    d.lines[0].sl = 2;
    const posting::Result changed = posting::save(*conn, k, d, r.id, session);
    ASSERT_TRUE(changed.ok()) << changed.message.toStdString();
    EXPECT_EQ(roundedAt(r.id), QVariant(2));
    // 2 × 1.0044 = 2.0088 and 1.40004645, each at two decimals.
    EXPECT_EQ(detailAmounts(r.id), (std::vector<double>{2.01, 1.4}));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT hjje FROM xsb WHERE id = ?"), {r.id}).toDouble(), 3.41);
}

// A file of the version before, whose headers have no column of the decimals:
// brought up to this version each document keeps the decimals its lines add
// up at, and a closed year's copy of it, which is read as it is, has none
// and finds them from the lines. Every report shows what it showed.
TEST_F(LoweredDecimalsReportTest, AnOlderFilesReportsShowTheFiguresItsDocumentsStored)
{
    setDecimals(2);
    const std::vector<std::string> kept = everyReportsCells();
    takeBackToVersion3();
    expectEveryReportsCellsInTheClosedYearAndTheLiveFile(kept);
    conn = glmk::OpenData();
    EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
    // Every document's prices carry four decimals, at which its lines add
    // up: it keeps those, not the two set now.
    for (const char *table : {"cgb", "xsb"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE jexs IS NOT 4").arg(QLatin1String(table)))
                      .toInt(),
                  0);
    }
    auto closed = db::Connection::open(installation::dataFile(QStringLiteral("bak2008.mdb")), db::OpenMode::ReadOnly);
    EXPECT_EQ(closed->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('xsb') WHERE name = 'jexs'")).toInt(),
              0);
}

// A receipt of 0.55 × 0.11 + 0.45 × 0.11 saved at four decimals: lines of
// 0.0605 and 0.0495, total 0.11. At two decimals its lines add up to 0.11
// too (0.06 + 0.05), yet they were stored at the four its file sets: every
// report shows 0.0605 and 0.0495 with the document's decimals kept, not
// kept, and after the file was brought up from the version before, in the
// live file and in a closed year's copy alike.
TEST_F(LoweredDecimalsReportTest, AReceiptWhoseLinesAddUpAtFewerDecimalsTooShowsTheAmountsItStored)
{
    const posting::DocumentKind &k = posting::kind(posting::KindId::PurchaseReceipt);
    const posting::Result r = posting::save(
        *conn, k, draft(k, {{world.goods[0], 0.55, 0.11, {}}, {world.goods[1], 0.45, 0.11, {}}}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_EQ(conn->scalar(QStringLiteral("SELECT hjje FROM cgb WHERE id = ?"), {r.id}).toDouble(), 0.11);
    ASSERT_EQ(conn->scalar(QStringLiteral("SELECT jexs FROM cgb WHERE id = ?"), {r.id}), QVariant(4));
    const auto detailCells = [&] {
        const reports::ReportTable detail = run("frmbbcx_cgbb_cgmxb");
        const int id = detail.keyIndex(QStringLiteral("cgbid"));
        QStringList cells;
        for (int row = 0; row < int(detail.rows.size()); ++row)
            if (detail.rows[size_t(row)].kind == reports::RowKind::Data &&
                detail.rows[size_t(row)].cells.storedNumber(size_t(id)) == double(r.id))
                cells << detail.cell(row, QStringLiteral("je"));
        return cells.join(QLatin1Char(' ')).toStdString();
    };
    const std::string stored = "0.0605 0.0495";
    EXPECT_EQ(detailCells(), stored);
    const std::vector<std::string> kept = everyReportsCells();

    for (const char *table : kRoundedAtTables)
        conn->execScript(QStringLiteral("UPDATE %1 SET jexs = NULL").arg(QLatin1String(table)));
    conn->execScript(QStringLiteral("UPDATE czb SET czhjexs = NULL"));
    {
        SCOPED_TRACE("decimals not kept");
        EXPECT_EQ(detailCells(), stored);
        expectEveryReportsCells(kept);
    }

    takeBackToVersion3();
    expectEveryReportsCellsInTheClosedYearAndTheLiveFile(kept);
    conn = glmk::OpenData();
    EXPECT_EQ(detailCells(), stored);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT jexs FROM cgb WHERE id = ?"), {r.id}), QVariant(4));
}

// What a report works out is a figure of its own: a sum or a difference of
// stored figures is exact, the decimals they carry and no binary noise
// (3.4132 − 0.4011 kept as 3.0121, not 3.0120999999999998), and a plain
// average is kept as it shows, at the amount decimals set now. The figure a
// cell keeps is what its export writes. At four decimals and at two.
TEST_F(LoweredDecimalsReportTest, AReportsFiguresCarryNoMoreDigitsThanTheFiguresTheyStandFor)
{
    // An average of 1.0044, 1.0044 and 1.4044 (1.1377333…) in each kind
    // whose summaries average their prices.
    const posting::DraftLine a{world.goods[0], 1, 1.0044, {}}, b{world.goods[0], 1, 1.4044, {}};
    const posting::DraftLine bottle{world.articles[0], 1, 1.0044, {}}, crate{world.articles[0], 1, 1.4044, {}};
    saved(posting::kind(posting::KindId::Borrowing), draft(posting::kind(posting::KindId::Borrowing), {a, a, b}));
    for (const posting::KindId k : {posting::KindId::PurchaseRecycling, posting::KindId::SalesRecycling})
        saved(posting::kind(k), draft(posting::kind(k), {bottle, bottle, crate}));
    const posting::DocumentKind &assembly = posting::kind(posting::KindId::Assembly);
    posting::Draft made = draft(assembly, {a, a, b});
    made.secondLines = {a, a, b};
    saved(assembly, made);

    struct Case {
        const char *form;
        std::vector<const char *> averages; // the columns shown as a plain average
        int kind = -1;                      // the kind chosen, where the report needs one
    };
    const Case cases[] = {
        {"frmbbcx_cgbb_spcgph", {}},
        {"frmbbcx_xsbb_spxsph", {}},
        {"frmbbcx_cgbb_gysghph", {}},
        {"frmbbcx_xsbb_khxsph", {}},
        {"frmbbcx_cgbb_gysghhzb", {"pjdj"}},
        {"frmbbcx_cgbb_ygcghzb", {"pjdj"}},
        {"frmbbcx_xsbb_khxshzb", {"pjdj"}},
        {"frmbbcx_xsbb_ygxshzb", {"pjdj"}},
        {"frmbbcx_hswphz", {"pjdj"}},
        {"frmbbcx_hsbb_dwhshzb", {"pjdj"}},
        {"frmbbcx_hsbb_yghshzb", {"pjdj"}, 1},
        {"frmbbcx_jrjcbb_jrjchzb", {"pjdj"}},
        {"frmbbcx_spczbb_spczhzb", {"dj"}},
        {"frmbbcx_xslrtj", {}},
    };
    for (const int decimals : {4, 2}) {
        setDecimals(decimals);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.form) + " at " + std::to_string(decimals));
            const reports::ReportDef *def = reports::findReport(QString::fromLatin1(c.form));
            ASSERT_NE(def, nullptr);
            const reports::ReportTable t = run(c.form, c.kind);
            int averages = 0;
            for (const reports::ReportRow &row : t.rows)
                for (int k = 0; k < int(t.keys.size()); ++k) {
                    const QString &key = t.keys[k];
                    if (!def->amountKeys.contains(key) && !def->quantityKeys.contains(key))
                        continue;
                    const std::optional<double> v = row.cells.storedFigure(size_t(k));
                    if (!v)
                        continue;
                    const bool average = std::find_if(c.averages.begin(), c.averages.end(), [&](const char *a) {
                                             return key == QLatin1String(a);
                                         }) != c.averages.end();
                    averages += average && *v != 0 ? 1 : 0;
                    // The stored figures carry four decimals at most.
                    const double kept = fmt::roundTo(*v, average ? decimals : 4);
                    EXPECT_EQ(*v, kept) << key.toStdString() << ": " << QString::number(*v, 'g', 17).toStdString()
                                        << " for " << QString::number(kept, 'g', 17).toStdString();
                }
            if (!c.averages.empty()) {
                EXPECT_GT(averages, 0);
            }
        }
    }
}

// An assembly saved at two decimals, its produced lines 1 × 0.25, 1.5 × 0.33
// and 3 × 0.1235 stored as 0.25, 0.50 and 0.37 (1.12), edited at four: one
// consumed line deleted, its produced lines given back as stored. Each table
// keeps the decimals its lines were rounded at, and both assembly reports
// show the produced lines as stored, 0.25 + 0.50 + 0.37 = 1.12, not worked
// out again at four (0.2500, 0.4950, 0.3705).
TEST_F(LoweredDecimalsReportTest, AnEditedAssemblysReportsShowTheAmountsEachOfItsTablesStored)
{
    setDecimals(2);
    const posting::DocumentKind &k = posting::kind(posting::KindId::Assembly);
    posting::Draft d = draft(k, {{world.goods[2], 1, 1.5, {}}, {world.goods[3], 2, 0.75, {}}});
    d.secondLines = {{world.goods[0], 1, 0.25, {}}, {world.goods[1], 1.5, 0.33, {}}, {world.goods[4], 3, 0.1235, {}}};
    const posting::Result r = posting::save(*conn, k, d, 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_EQ(num(QStringLiteral("SELECT czhhjje FROM czb WHERE id = ?"), {r.id}), 1.12);
    setDecimals(4);
    d.djh = d.autodjh = text(QStringLiteral("SELECT djh FROM czb WHERE id = ?"), {r.id});
    d.lines.pop_back();
    const posting::Result edited = posting::save(*conn, k, d, r.id, session);
    ASSERT_TRUE(edited.ok()) << edited.message.toStdString();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT jexs FROM czb WHERE id = ?"), {r.id}), QVariant(4));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT czhjexs FROM czb WHERE id = ?"), {r.id}), QVariant(2));

    const auto produced = [&](const char *form) {
        const reports::ReportTable t = run(form);
        QStringList cells;
        bool after = false;
        for (int row = 0; row < int(t.rows.size()); ++row) {
            const QString spbh = t.cell(row, QStringLiteral("spbh"));
            after = after || spbh == QStringLiteral("拆装后明细:");
            if (after && !t.cell(row, QStringLiteral("je")).isEmpty())
                cells << t.cell(row, QStringLiteral("je"));
        }
        return cells.join(QLatin1Char(' ')).toStdString();
    };
    for (const char *form : {"frmbbcx_spczbb_spczmxb", "frmbbcx_spczbb_spczhzb"}) {
        SCOPED_TRACE(form);
        EXPECT_EQ(produced(form), "0.2500 0.5000 0.3700");
    }
}

} // namespace
