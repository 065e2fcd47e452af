/*
 * Runs the closing of a business year and its reversal against seeded database files and checks
 * what lands in them. Two places change together: the period rows of CountInfo, read through the
 * account helpers, and the live data file zv_main.mdb, whose closed state is kept in a bak file
 * named after the year. The login decides which file and year a call works on, so tests that cross
 * a period boundary log in again with a fitting date first. Several refused or failed runs are
 * judged by comparing period rows and document counts with those taken before.
 */
#include "admin/Periods.h"
#include "AdminFixture.h"
#include "admin/DatabaseFiles.h"
#include "admin/Initialisation.h"
#include "admin/SystemSettings.h"
#include "admin/WorkProgress.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "support/FullDisk.h"
#include "shell/Login.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

using namespace admin;
using admintest::accountScalar;
using admintest::count;

// Starts each test from the seeded business with 2009 as the open year. bak_ is only the path
// where closing 2009 puts its copy; SetUp does not create the file.
class CarryOver : public admintest::AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        admintest::seedBusiness();
        bak_ = installation::dataFile(QStringLiteral("bak2009.mdb"));
    }
    // One text for the whole period table, rows joined by ';' in id order, so a single comparison
    // covers years, dates, closed flag and copy name. In SQL a NULL in one column makes the row's
    // whole text NULL, and group_concat skips it; an open period shows up here because its
    // BakDataName is an empty string.
    QString periodsText() const
    {
        return accountScalar(QStringLiteral("SELECT group_concat(\"year\"||'|'||BeginDate||'|'||EndDate||'|'||bz||'|'||"
                                            "BakDataName, ';') FROM (SELECT * FROM CountInfo ORDER BY id)"))
            .toString();
    }
    // Replaces the login state by that of a login on the given date, which picks the period. A
    // failed ASSERT_EQ leaves this helper but not the test that called it, so callers that depend
    // on the result check loginState() themselves.
    void logIn(const QDate &date)
    {
        ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), date), shell::LoginOutcome::LoggedIn);
    }
    QString bak_;
};

TEST_F(CarryOver, ClosesTheYearIntoACopyAndRebuildsOpenings)
{
    auto o = carryOver();
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(o.message, QStringLiteral("数据转结成功！"));

    // The closed copy is the year as it was, go-live flag included.
    ASSERT_TRUE(files::isSystemDatabase(bak_, dbsetup::Kind::Data));
    EXPECT_EQ(admintest::fileScalar(bak_, QStringLiteral("SELECT count(*) FROM cgb WHERE djlx=0")).toInt(), 1);
    EXPECT_EQ(admintest::fileScalar(bak_, QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
    // The new period starts the day after the old one ends and takes the next year number,
    // whatever the calendar says: 2010 begins on 2009-03-06. That is why a login on 2009-04-01
    // works in year 2010 in the tests below.
    EXPECT_EQ(periodsText(), QStringLiteral("2009|2009-01-01|2009-03-05|1|bak2009.mdb;2010|2009-03-06|2199-01-01|0|"));

    // The live file: openings from the balances, documents gone, deposits kept.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 0);
    // Opening payables carry djlx 2, and a negative balance is written as it is (-20.0). The last
    // part of the number counts documents, not parties: it runs 00001 to 00003 while dwid goes 11,
    // 12, 14.
    EXPECT_EQ(testenv::scalar(
                  QStringLiteral("SELECT group_concat(djh||'/'||dwid||'/'||qkje||'/'||hjje||'/'||djlx||'/'||bz, ';') "
                                 "FROM (SELECT * FROM cgb ORDER BY id)"))
                  .toString(),
              QStringLiteral(
                  "QCYF-2009-0305-00001/11/100.0/100.0/2/期初应付款;QCYF-2009-0305-00002/12/-20.0/-20.0/2/期初应付款;"
                  "QCYF-2009-0305-00003/14/7.0/7.0/2/期初应付款"));
    // Opening receivables go to xsb with djlx 3 and their own number series, which starts again at
    // 00001.
    EXPECT_EQ(
        testenv::scalar(
            QStringLiteral("SELECT group_concat(djh||'/'||dwid||'/'||djlx, ';') FROM (SELECT * FROM xsb ORDER BY id)"))
            .toString(),
        QStringLiteral("QCYS-2009-0305-00001/21/3;QCYS-2009-0305-00002/22/3"));
    // djlx in qckb has a different meaning from djlx in the documents: 0 says that dydjid points
    // into cgb, 1 into xsb. Joining on party and amount as well makes a link to the wrong document
    // drop out of the count.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM qckb q JOIN cgb c ON c.id=q.dydjid AND q.djlx=0 "
                                             "AND c.dwid=q.dwid AND c.qkje=q.kxje"))
                  .toInt(),
              3);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM qckb q JOIN xsb x ON x.id=q.dydjid AND q.djlx=1 "
                                             "AND x.dwid=q.dwid AND x.qkje=q.kxje"))
                  .toInt(),
              2);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(ckid||'/'||spid||'/'||qcsl||'/'||qcdj) FROM qckcb"))
                  .toString(),
              QStringLiteral("1/1/10.0/2.5"));
    EXPECT_EQ(
        testenv::scalar(QStringLiteral("SELECT group_concat(wpid||'/'||qcsl||'/'||qcdj) FROM qckcb_wp")).toString(),
        QStringLiteral("1/3.0/0.5"));
    // Goods 99 keeps its stock row although it got no opening row in qckcb above, so the two
    // tables need not match row for row.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(spid) FROM ckglb_mx")).toString(),
              QStringLiteral("1,99"));
    // The transfer documents of ckdbb go with the closed year, while the deposit in djb runs on
    // into the new one.
    EXPECT_EQ(count(QStringLiteral("ckdbb")), 0);
    EXPECT_EQ(count(QStringLiteral("djb")), 1);
    // balances are untouched
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT sum(qkje) FROM wldwb")).toDouble(), 167.0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=1")).toDouble(), 10.0);
}

// Stock rows stored in no order of their key, read through the key, were
// each fetched from a page of their own once the table outgrew the page
// cache: the opening stock reads them as stored, each page about once, and
// still writes them in key order, many to a statement.
TEST_F(CarryOver, OpeningStockReadsTheStockPagesOnceNotOncePerRow)
{
    // Adds goods 101 to 250. Dividing by 10.0 keeps the fraction (goods 101 costs 10.1, where i/10
    // would give 10), so neighbouring goods differ in price and a mixed-up price is noticed by the
    // last join.
    testenv::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 101 UNION ALL SELECT i+1 FROM n WHERE i<250) "
                                 "INSERT INTO spxxb (id, lbkey, spmc, spbh, pjjj) SELECT i, 'key0001', 'g'||i, "
                                 "'G'||i, i/10.0 FROM n"));
    // 20 warehouses of 150 goods each, and 10 goods that no longer exist,
    // stored scrambled.
    testenv::exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<3009) INSERT INTO ckglb_mx (ckid, spid, "
        "kcsl) SELECT CASE WHEN i<3000 THEN 2+i/150 ELSE 30 END, CASE WHEN i<3000 THEN 101+i%150 ELSE 300+i-3000 "
        "END, i%7+1 FROM n ORDER BY (i*7919)%3010"));
    // Row i below 3000 is goods 101+i%150 in warehouse 2+i/150: i=151 gives goods 102 in warehouse
    // 3. The last ten rows use goods 300 to 309, which have no spxxb row, so they are left out of
    // the expected number. 7919 shares no factor with 3010, so the sort key differs for each row
    // and the order is a true shuffle.
    const int stock = 3000 + 2; // and the seeded goods 1 and 2 of warehouse 1
    // The page cache size and the miss counter belong to one connection, so the test opens its own
    // and hands that same one to writeOpeningStock. Eight pages are far too few to hold the stock
    // table.
    auto conn = db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb")));
    conn->execScript(QStringLiteral("PRAGMA cache_size=8"));
    // There is no commit in this test. The checks below read through the same connection, which
    // sees its own uncommitted rows.
    db::Transaction tx(*conn);
    conn->exec(QStringLiteral("DELETE FROM qckcb"));
    int current = 0, highest = 0;
    // The last argument 1 resets the counter, so misses from opening the file and emptying qckcb
    // are not charged to the call being measured. The second reading passes 0 and leaves the
    // counter alone.
    sqlite3_db_status(conn->handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
    WorkProgress progress(QStringLiteral("数据结转"));
    EXPECT_EQ(writeOpeningStock(*conn, progress), stock);
    sqlite3_db_status(conn->handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 0);
    // The pages read and written, not a page for each row.
    EXPECT_LT(current, stock / 6);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM qckcb")).toInt(), stock);
    // Ordering qckcb by id gives the order of writing, which must equal the key order of the stock
    // rows whose goods still exist.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT group_concat(ckid||'/'||spid) FROM (SELECT * FROM qckcb ORDER BY "
                                          "id)"))
                  .toString(),
              conn->scalar(QStringLiteral("SELECT group_concat(ckid||'/'||spid) FROM (SELECT * FROM ckglb_mx WHERE "
                                          "spid IN (SELECT id FROM spxxb) ORDER BY ckid, spid)"))
                  .toString());
    // A row counts only if quantity and price both agree with their sources, so reaching the full
    // number means that no value was attached to the wrong goods while the rows were being sorted.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM qckcb q JOIN ckglb_mx m ON m.ckid=q.ckid AND "
                                          "m.spid=q.spid AND m.kcsl=q.qcsl JOIN spxxb s ON s.id=q.spid AND "
                                          "s.pjjj=q.qcdj"))
                  .toInt(),
              stock);
}

TEST_F(CarryOver, LoginsAfterwardsOpenTheClosedYearReadOnlyAndTheNewYearLive)
{
    ASSERT_TRUE(carryOver().ok());

    // This date lies in the closed period, so the login opens the copy. Its go-live flag is still
    // 1 because the copy was taken before the live file was reset.
    logIn(QDate(2009, 2, 1));
    EXPECT_EQ(loginState().PeriodDbFile, QStringLiteral("bak2009.mdb"));
    EXPECT_EQ(loginState().PeriodWritable, 0);
    EXPECT_EQ(loginState().SessionYear, 2009);
    EXPECT_EQ(loginState().GoLiveFlag, 1);
    EXPECT_THROW(glmk::OpenData()->exec(QStringLiteral("DELETE FROM cgb")), db::Error);
    // The refusal here comes with the login on the read-only copy. RefusalsLeaveEverything gets a
    // different message, where the period is marked closed under a login made earlier.
    EXPECT_EQ(carryOver().message, QStringLiteral("无数据或为结转过的数据，结转失败！"));

    logIn(QDate(2009, 3, 6));
    EXPECT_EQ(loginState().PeriodDbFile, QStringLiteral("zv_main.mdb"));
    EXPECT_EQ(loginState().PeriodWritable, 1);
    EXPECT_EQ(loginState().SessionYear, 2010);
    EXPECT_EQ(loginState().GoLiveFlag, 0);

    // The new year can be closed in its turn.
    logIn(QDate(2010, 12, 31));
    EXPECT_EQ(loginState().SessionYear, 2010);
    ASSERT_TRUE(carryOver().ok());
    EXPECT_TRUE(QFileInfo::exists(installation::dataFile(QStringLiteral("bak2010.mdb"))));
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), 3);
}

TEST_F(CarryOver, RefusalsLeaveEverything)
{
    // No period of the year: it ends as it is, saying nothing.
    loginState().SessionYear = 2008;
    EXPECT_EQ(carryOver().kind, Outcome::Refused);
    EXPECT_EQ(carryOver().message, QString());
    // Marks the period closed behind the back of the running login, which shows that carryOver
    // reads the flag from the table again.
    admintest::accountExec(QStringLiteral("UPDATE CountInfo SET bz=1"));
    loginState().SessionYear = 2009;
    EXPECT_EQ(carryOver().message, QStringLiteral("已经进行过数据结转，不能再结转！"));
    EXPECT_FALSE(QFileInfo::exists(bak_));
    EXPECT_EQ(count(QStringLiteral("cgb")), 1);
}

TEST_F(CarryOver, FailureNeverLeavesTheYearClosedWithItsDataUnchanged)
{
    // The data part fails after the period rows were written (not committed).
    testenv::exec(
        QStringLiteral("CREATE TRIGGER no_openings BEFORE INSERT ON qckb BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString before = periodsText();
    auto o = carryOver();
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_TRUE(testenv::shortFailureLogged(o.message, QStringLiteral("数据结转失败："), QStringLiteral("refused")));
    EXPECT_EQ(periodsText(), before);
    EXPECT_EQ(count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
    // A copy left behind would look like a closed year, so a failed run has to remove it as well.
    EXPECT_FALSE(QFileInfo::exists(bak_));

    // The account part fails: the live data stays as it was too.
    testenv::exec(QStringLiteral("DROP TRIGGER no_openings"));
    admintest::accountExec(QStringLiteral("CREATE TRIGGER no_new_period BEFORE INSERT ON CountInfo BEGIN "
                                          "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(carryOver().kind, Outcome::Failed);
    EXPECT_EQ(periodsText(), before);
    EXPECT_EQ(count(QStringLiteral("cgb")), 1);
}

// A full disk reads as one in the user's words; SQLite's own ("database or
// disk is full") and its statement go to the log, and nothing changes.
TEST_F(CarryOver, AFullDiskIsSaidInChineseNotInSQLitesWords)
{
    // The cases run in this order on the same files, and each builds on the failed one before it
    // having changed nothing. Carry-over needs no preparation, since the case before it set qybz
    // to 1; the reversal first needs a year that is really closed.
    const struct Case {
        // Serves as trace label and as the start of the expected message, so it must be the
        // operation's exact wording: 数据结转 becomes 数据结转失败：磁盘空间不足。
        const char *what;
        std::function<void()> before; // with room on the disk
        std::function<Outcome()> run;
    } cases[] = {
        {"系统启用", [] { testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=0")); }, [] { return goLive(); }},
        {"数据初始化", [] { testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=1")); }, [] { return initialiseData({}); }},
        {"数据结转", {}, [] { return carryOver(); }},
        {"反结转",
         [this] {
             ASSERT_TRUE(carryOver().ok());
             logIn(QDate(2009, 4, 1));
         },
         [] { return reverseCarryOver(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty std::function throws when called, hence the test for the case without
        // preparation.
        if (c.before)
            c.before();
        // Taken after the preparation, because that of the reversal closes the year and so changes
        // both values.
        const QString periods = periodsText();
        const int documents = count(QStringLiteral("cgb"));
        Outcome o;
        {
            testenv::FullDisk full(installation::dataFolder());
            // Lets go of connections opened while there was room, so the run has to open its files
            // under the full disk.
            glmk::ReleaseConnections();
            o = c.run();
            // Proves that a write was really turned away; without this a failure for another
            // reason could pass as a full disk.
            EXPECT_GT(full.refused(), 0);
        }
        glmk::ReleaseConnections();
        EXPECT_EQ(o.kind, Outcome::Failed);
        EXPECT_TRUE(testenv::shortFailureLogged(o.message, QString::fromUtf8(c.what) + QStringLiteral("失败：磁盘空间不足。"),
                                                QStringLiteral("database or disk is full")));
        EXPECT_EQ(periodsText(), periods);
        EXPECT_EQ(count(QStringLiteral("cgb")), documents);
    }
}

TEST_F(CarryOver, ReversalRestoresTheClosedYear)
{
    ASSERT_TRUE(carryOver().ok());
    // The same date is used before and after the reversal: now it falls into 2010, afterwards into
    // the reopened 2009.
    logIn(QDate(2009, 4, 1));
    ASSERT_EQ(loginState().SessionYear, 2010);
    // Opening documents and a changed opening stock do not block.
    testenv::exec(QStringLiteral("UPDATE qckcb SET qcsl=12"));
    testenv::exec(QStringLiteral("INSERT INTO xsshckb (djh, autodjh) VALUES ('SH-1', 'SH-1')"));

    auto o = reverseCarryOver();
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(o.message, QStringLiteral("反结转成功！"));
    // The 2010 row is gone and 2009 is open again, with its end date back at 2199-01-01 and no
    // copy name.
    EXPECT_EQ(periodsText(), QStringLiteral("2009|2009-01-01|2199-01-01|0|"));
    EXPECT_EQ(count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT djlx FROM cgb")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("ckdbb")), 1);
    // The document entered after the closing did not block the reversal, but it is lost: the live
    // file is back to the closed year's contents.
    EXPECT_EQ(count(QStringLiteral("xsshckb")), 0);
    EXPECT_EQ(count(QStringLiteral("qckb")), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(bak_));
    // The copy itself stays, but no working file with .reverse or .undo in its name may remain in
    // the data folder.
    for (const QString &f : QDir(installation::dataFolder()).entryList(QDir::Files))
        EXPECT_FALSE(f.contains(QLatin1String(".reverse")) || f.contains(QLatin1String(".undo"))) << f.toStdString();

    // The login state still describes 2010, so a new login is needed before the reopened year can
    // be used or closed again.
    logIn(QDate(2009, 4, 1));
    EXPECT_EQ(loginState().SessionYear, 2009);
    EXPECT_EQ(loginState().PeriodWritable, 1);
    // and the year can be carried over again, the old copy overwritten
    ASSERT_TRUE(carryOver().ok());
}

TEST_F(CarryOver, ReversalRefusedWhileDocumentsWereEnteredSince)
{
    ASSERT_TRUE(carryOver().ok());
    logIn(QDate(2009, 4, 1));
    struct Case {
        const char *insert;
        const char *cleanup;
        const char *message;
    } cases[] = {
        {"INSERT INTO cgb (djh, autodjh, djlx) VALUES ('CG-X', 'CG-X', 0)", "DELETE FROM cgb WHERE djh='CG-X'",
         "中已录入数据，无法进行反结转！"},
        {"INSERT INTO ckdbb (djh, autodjh) VALUES ('DB-X', 'DB-X')", "DELETE FROM ckdbb",
         "已录入数据，无法进行反结转！"},
        {"INSERT INTO fkb (djh, autodjh, sys) VALUES ('FK-X', 'FK-X', 0)", "DELETE FROM fkb",
         "已录入数据，无法进行反结转！"},
    };
    const QString periods = periodsText();
    for (const Case &c : cases) {
        testenv::exec(QString::fromUtf8(c.insert));
        auto o = reverseCarryOver();
        EXPECT_EQ(o.kind, Outcome::Refused) << c.insert;
        EXPECT_EQ(o.message, QString::fromUtf8(c.message));
        testenv::exec(QString::fromUtf8(c.cleanup));
    }
    // Made by the system (sys 1): no block.
    testenv::exec(QStringLiteral("INSERT INTO fkb (djh, autodjh, sys) VALUES ('FK-Y', 'FK-Y', 1)"));
    EXPECT_EQ(periodsText(), periods);
    EXPECT_TRUE(reverseCarryOver().ok());
}

TEST_F(CarryOver, ReversalLoggedIntoTheClosedYearIsRefusedByTheYearThatBegan)
{
    ASSERT_TRUE(carryOver().ok());
    logIn(QDate(2009, 2, 1)); // the closed copy
    ASSERT_EQ(loginState().PeriodWritable, 0);
    const QString periods = periodsText();
    // The session year is 2009, yet the message names 2010: the later period is what stands in the
    // way.
    const auto o = reverseCarryOver();
    EXPECT_EQ(o.kind, Outcome::Refused);
    EXPECT_EQ(o.message, QStringLiteral("2010年数据已启用,无法反结转！"));
    EXPECT_EQ(periodsText(), periods);
    // the live file still holds the openings alone
    EXPECT_EQ(admintest::fileScalar(installation::dataFile(QStringLiteral("zv_main.mdb")),
                                    QStringLiteral("SELECT count(*) FROM cgb"))
                  .toInt(),
              3);
}

TEST_F(CarryOver, ReversalLooksAtTheLoginsClosedCopyAndTheLiveFile)
{
    ASSERT_TRUE(carryOver().ok());
    // No later period: a login inside the closed year opens its copy, which
    // holds the year's purchase receipt.
    admintest::accountExec(QStringLiteral("DELETE FROM CountInfo WHERE \"year\"=2010"));
    logIn(QDate(2009, 2, 1));
    ASSERT_EQ(loginState().PeriodDbFile, QStringLiteral("bak2009.mdb"));
    EXPECT_EQ(reverseCarryOver().message, QStringLiteral("中已录入数据，无法进行反结转！"));

    // A copy without documents still does not let the reversal write over
    // what was entered in the live file.
    glmk::ReleaseConnections();
    {
        auto copy = db::Connection::open(bak_);
        for (const char *table : {"cgb", "xsb", "flb", "hsb", "fkb", "skb", "czb", "ckdbb", "bsbyb", "jrjcb",
                                  "qtszb", "fltxb", "qtb", "cqkb"})
            copy->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    testenv::exec(QStringLiteral("INSERT INTO ckdbb (djh, autodjh) VALUES ('DB-X', 'DB-X')"));
    logIn(QDate(2009, 2, 1));
    EXPECT_EQ(reverseCarryOver().message, QStringLiteral("已录入数据，无法进行反结转！"));
}

TEST_F(CarryOver, ReversalRefusals)
{
    EXPECT_EQ(reverseCarryOver().message, QStringLiteral("2009年数据未结转,无法反结转！"));
    // Both steps are needed for the no-data message: periods and documents must be gone. With a
    // document left the answer is another one, as the next test shows.
    admintest::accountExec(QStringLiteral("DELETE FROM CountInfo"));
    for (const char *table : {"cgb", "xsb", "flb", "hsb", "fkb", "skb", "czb", "ckdbb", "bsbyb", "jrjcb", "qtszb",
                              "fltxb", "qtb", "cqkb"})
        testenv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    EXPECT_EQ(reverseCarryOver().message, QStringLiteral("无数据，反结转失败！"));
}

TEST_F(CarryOver, ReversalWithoutPeriodsToldNoDataBeforeTheEnteredDocuments)
{
    // The live file holds a purchase receipt; no period row is there.
    admintest::accountExec(QStringLiteral("DELETE FROM CountInfo"));
    ASSERT_GT(testenv::scalar(QStringLiteral("SELECT count(*) FROM cgb WHERE djlx<>2")).toInt(), 0);
    const auto o = reverseCarryOver();
    EXPECT_EQ(o.kind, Outcome::Refused);
    // Entered documents are reported ahead of the missing period rows, so the no-data message is
    // left for a file without such documents.
    EXPECT_EQ(o.message, QStringLiteral("中已录入数据，无法进行反结转！"));
}

TEST_F(CarryOver, ReversalOfAnOlderYearIsRefused)
{
    ASSERT_TRUE(carryOver().ok());
    logIn(QDate(2010, 6, 1));
    ASSERT_TRUE(carryOver().ok()); // 2010 closed too
    logIn(QDate(2009, 2, 1));      // logged into 2009
    // Periods for 2010 and its successor both exist by now; the message names the one that
    // directly follows the login's year.
    EXPECT_EQ(reverseCarryOver().message, QStringLiteral("2010年数据已启用,无法反结转！"));
}

TEST_F(CarryOver, ReversalFailureChangesNothing)
{
    ASSERT_TRUE(carryOver().ok());
    logIn(QDate(2009, 4, 1));
    // Reversal has to delete the 2010 row, and this trigger refuses exactly that step.
    admintest::accountExec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON CountInfo BEGIN "
                                          "SELECT RAISE(ABORT, 'refused'); END"));
    const QString periods = periodsText();
    auto o = reverseCarryOver();
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_EQ(periodsText(), periods);
    // Three openings mean that the live file was left alone; a restored 2009 would hold its single
    // purchase receipt.
    EXPECT_EQ(count(QStringLiteral("cgb")), 3); // still the openings
}
