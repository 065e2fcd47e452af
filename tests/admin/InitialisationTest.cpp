/*
 * Runs initialiseData against a seeded business and reads the tables back with SQL to see what was
 * deleted, what was zeroed and what stayed. The choice's flags decide which master data goes,
 * while the walk-in customer "lskh", the cash account and the records a deposit names outlive even
 * a full run. Refusal, failure and cancellation are each told apart by the outcome's kind, and
 * each must leave the seeded rows in place.
 */
#include "admin/Initialisation.h"
#include "AdminFixture.h"
#include "admin/WorkProgress.h"

using namespace admin;
using admintest::count;

// The set-up order matters: the UPDATE needs both the deposit and the "lskh" row that seeding puts
// in. Tests that need the deposit to name other records overwrite its links themselves.
class Initialisation : public admintest::AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        admintest::seedBusiness();
        // The deposit is the walk-in customer's, so what a deposit names keeps
        // no other partner here.
        testenv::exec(QStringLiteral("UPDATE djb SET dwid=(SELECT id FROM wldwb WHERE dwbh='lskh')"));
    }
};

TEST_F(Initialisation, AllBoxesTickedLeavesOnlyWalkInCustomerAndCashAccount)
{
    auto o = initialiseData(InitialisationChoice{});
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(o.message, QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！"));
    for (const char *t : {"cgb", "ckdbb", "ckglb_mx", "qckb", "spxxb", "spxxb_jg", "spxxb_lb", "fz_dwb", "hswpb",
                          "ckglb", "ygxxb", "fz_fyb"})
        EXPECT_EQ(count(QString::fromUtf8(t)), 0) << t;
    // group_concat joins the codes of the remaining rows, so one bare code shows both which
    // customer is left and that no other coded one is.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(dwbh) FROM wldwb")).toString(),
              QStringLiteral("lskh"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(ntext) FROM wldwb_lb")).toString(),
              QStringLiteral("零散客户"));
    // The columns are glued into one string: id 1, YH0001, 现金 and balance 0.0 give "1YH0001现金0.0".
    // One row is read here, so the count below is needed to rule out a second account.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT id||yhbh||yhmc||yhye FROM yhzhb")).toString(),
              QStringLiteral("1YH0001现金0.0"));
    EXPECT_EQ(count(QStringLiteral("yhzhb")), 1);
    // The flag is 1 after seeding, as the failure and cancel tests find it, so 0 here was written
    // by the run.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("djb")), 1); // deposits stay
}

TEST_F(Initialisation, MasterDataKeptWhenUntickedButBalancesZero)
{
    InitialisationChoice none{false, false, false, false, false, false, false, false};
    ASSERT_TRUE(initialiseData(none).ok());
    // This count also backs the sum below: over an empty table sum is NULL, which reads as 0 and
    // would pass.
    EXPECT_EQ(count(QStringLiteral("spxxb")), 2);
    // abs stops opposite signs from cancelling: 5 and -5 add up to 0, but their absolute values to
    // 10.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT sum(abs(dqsl))+sum(abs(pjjj)) FROM spxxb")).toDouble(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT sum(kcsl) FROM hswpb")).toDouble(), 0);
    // The stock in kcsl is cleared, yet pjdj of the same table keeps its value.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT pjdj FROM hswpb WHERE id=1")).toDouble(), 0.5);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT sum(abs(qkje))+sum(abs(flje)) FROM wldwb")).toDouble(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT sum(yhye) FROM yhzhb")).toDouble(), 0);
    EXPECT_EQ(count(QStringLiteral("yhzhb")), 2);
    // These two tables are emptied although no box is ticked.
    EXPECT_EQ(count(QStringLiteral("cgb")), 0);
    EXPECT_EQ(count(QStringLiteral("ckglb_mx")), 0);
}

TEST_F(Initialisation, CustomerWithoutCodeIsDeletedToo)
{
    // The fourth flag alone is set; it clears the customers (dwlx=2) and leaves the rows with
    // dwlx=1.
    InitialisationChoice c{false, false, false, true, false, false, false, false};
    ASSERT_TRUE(initialiseData(c).ok());
    // In SQL a NULL code makes dwbh<>'lskh' NULL and not true, so a delete relying on that test
    // alone would pass over such a customer and the count would exceed 1.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM wldwb WHERE dwlx=2")).toInt(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM wldwb WHERE dwlx=1")).toInt(), 4);
}

TEST_F(Initialisation, KeepsTheOpenPeriodRow)
{
    // A closed year (bz=1) is added beside the open one, so the unchanged count covers both kinds
    // of row.
    admintest::accountExec(QStringLiteral("INSERT INTO CountInfo (\"year\", BeginDate, EndDate, bz, BakDataName) "
                                          "VALUES (2008, '2008-01-01', '2008-12-31', 1, 'bak2008.mdb')"));
    const int before = admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt();
    ASSERT_TRUE(initialiseData(InitialisationChoice{}).ok());
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), before);
    EXPECT_EQ(
        admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo WHERE \"year\"=2009 AND bz=0")).toInt(),
        1);
}

TEST_F(Initialisation, FailurePartWayChangesNothingAndIsReported)
{
    // The trigger refuses the insert of the cash account. RAISE(ABORT) undoes just the failing
    // statement, so rows deleted earlier in the run come back only if the whole transaction is
    // rolled back; the counts below check that.
    testenv::exec(
        QStringLiteral("CREATE TRIGGER no_cash BEFORE INSERT ON yhzhb BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    auto o = initialiseData(InitialisationChoice{});
    EXPECT_EQ(o.kind, Outcome::Failed);
    EXPECT_TRUE(testenv::shortFailureLogged(o.message, QStringLiteral("数据初始化失败："), QStringLiteral("refused")));
    EXPECT_EQ(count(QStringLiteral("cgb")), 1);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 2);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
}

TEST_F(Initialisation, ClosedYearIsRefused)
{
    loginState().PeriodWritable = 0;
    // A refusal has its own kind, distinct from Failed, and comes without any row of cgb being
    // deleted.
    EXPECT_EQ(initialiseData(InitialisationChoice{}).kind, Outcome::Refused);
    EXPECT_EQ(count(QStringLiteral("cgb")), 1);
}

// The walk-in customer's category used to be kept by its name: renamed, it
// was deleted and "lskh" dropped out of the customer list with it.
TEST_F(Initialisation, RenamedWalkInCategoryIsKeptWithTheWalkInCustomer)
{
    // Each case alters the seeded categories in a way that a lookup by the category's name, or by
    // the customer's direct category alone, would get wrong. In the second, key0001 must survive
    // as the parent of key00010001, although the customer is filed under the child.
    struct Case {
        const char *name;
        const char *setup;
        const char *kept; // category keys left, in key order
    } cases[] = {
        {"renamed", "UPDATE wldwb_lb SET ntext='散客' WHERE dwlx=2 AND nkey='key0001'", "key0001"},
        {"in a sub-category",
         "INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (2, 'key00010001', '门市', 'MS');"
         "UPDATE wldwb SET lbkey='key00010001' WHERE dwbh='lskh'",
         "key0001,key00010001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh data, since the run before it has deleted customers and
        // categories. Closing first and opening again keeps the calls paired with the ones the
        // test framework makes around the body.
        TearDown();
        SetUp();
        // The statements are run one by one, so a setup must not hold a semicolon inside a literal
        // or at its end.
        for (const QString &sql : QString::fromUtf8(c.setup).split(QLatin1Char(';')))
            testenv::exec(sql);
        InitialisationChoice customers{false, false, false, true, false, false, false, false};
        ASSERT_TRUE(initialiseData(customers).ok());
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(dwbh) FROM wldwb WHERE dwlx=2")).toString(),
                  QStringLiteral("lskh"));
        // The inner query sorts the keys first, as group_concat by itself promises no order.
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(nkey) FROM (SELECT nkey FROM wldwb_lb "
                                                 "WHERE dwlx=2 ORDER BY nkey)"))
                      .toString(),
                  QString::fromUtf8(c.kept));
        // The customer list joins the category: the walk-in customer is still listed.
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM wldwb JOIN wldwb_lb ON wldwb_lb.dwlx=wldwb.dwlx "
                                                 "AND wldwb_lb.nkey=wldwb.lbkey WHERE wldwb.dwbh='lskh'"))
                      .toInt(),
                  1);
    }
}

TEST_F(Initialisation, CancelledLeavesEverythingAndTellsTheRowsCleared)
{
    QStringList told;
    bool stop = false;
    Outcome o;
    QString last;
    {
        // The first text reported sets stop, and from then on both questions answer false. The run
        // is thus cancelled after it has begun, not before. The lambdas hold references, so told
        // and stop are declared outside the block and outlive progress.
        WorkProgress progress(QStringLiteral("数据初始化"), {[&](const QString &text) {
                                                              told << text;
                                                              stop = true;
                                                          },
                                                          [&] { return !stop; }, [&] { return !stop; }});
        o = initialiseData(InitialisationChoice{}, &progress);
        last = progress.text();
    }
    EXPECT_EQ(o.kind, Outcome::Cancelled);
    EXPECT_EQ(o.message, QStringLiteral("已取消，数据未作改动。"));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first(), QStringLiteral("正在数据初始化，请稍候...\n第 1 步，共 1 步：清除数据"));
    // The first text has no 行 in it, so finding one here shows that the text moved on to a row
    // count before the run ended.
    EXPECT_TRUE(last.contains(QStringLiteral("行"))) << last.toStdString();
    EXPECT_EQ(count(QStringLiteral("spxxb")), 2);
    EXPECT_GT(count(QStringLiteral("cgb")), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
}

// The deposit list shows a deposit only with its customer, account and
// handler: an initialisation that kept the deposits but deleted what they
// name took every deposit off the list.
TEST_F(Initialisation, DepositsKeepTheCustomerAccountAndHandlerTheyName)
{
    // Replaces the fixture's walk-in link: customer 21, account 2 and handler 1 would all go in a
    // full run if no deposit named them.
    testenv::exec(QStringLiteral("UPDATE djb SET dwid=21, yhzhid=2, jbrid=1"));
    ASSERT_TRUE(initialiseData(InitialisationChoice{}).ok());
    // Inner joins drop the deposit if any one of the three records is gone, so a count of 1 proves
    // them all.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM djb INNER JOIN yhzhb ON djb.yhzhid = yhzhb.id "
                                             "INNER JOIN wldwb ON djb.dwid = wldwb.id "
                                             "INNER JOIN ygxxb ON djb.jbrid = ygxxb.id"))
                  .toInt(),
              1);
    // Kept with its balances cleared, and filed where it was.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT dwmc||qkje||flje||ntext FROM wldwb INNER JOIN wldwb_lb ON "
                                             "wldwb_lb.dwlx=2 AND wldwb_lb.nkey=wldwb.lbkey WHERE wldwb.id=21"))
                  .toString(),
              QStringLiteral("戊店0.00.0批发"));
    // The cash account stays as in any full run, and account 2 stays for the deposit; both
    // balances are zeroed.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(id||yhmc||yhye) FROM yhzhb")).toString(),
              QStringLiteral("1现金0.0,2工行0.0"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(ygmc) FROM ygxxb")).toString(),
              QStringLiteral("小王"));
    // What no deposit names goes as before.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(dwbh) FROM wldwb WHERE id<>21")).toString(),
              QStringLiteral("lskh"));
    // Two categories remain: the walk-in customer's and 批发, which customer 21 is filed under.
    EXPECT_EQ(count(QStringLiteral("wldwb_lb")), 2);
}
