// Every table that names a warehouse, an employee or an account holds it:
// the delete is refused with that table's message and nothing is deleted.

#include "MasterdataFixture.h"
#include "masterdata/References.h"

using listframe::DeleteOutcome;

namespace
{
// One row of the table below: a record of master that one row in table refers to, and the refusal
// expected for it. The column names and the extra text go into the SQL as they stand, so they must
// be plain SQL.
struct Case {
    const char *master;  // ckglb, ygxxb, yhzhb
    const char *table;   // the table that names it
    const char *columns; // columns set to the id, comma separated
    // Appended straight after the generated SET list, so text here must bring its own leading
    // comma, as in ",kcsl=-2".
    const char *extra;   // further column assignments, or ""
    const char *message;
};

// Picks the plan by table name. A name other than ckglb or ygxxb falls through to the account
// plan, so a new kind of master needs its own branch here.
listframe::DeletePlan planFor(const QString &master)
{
    if (master == QLatin1String("ckglb"))
        return masterdata::warehouseDeletePlan();
    if (master == QLatin1String("ygxxb"))
        return masterdata::employeeDeletePlan();
    return masterdata::accountDeletePlan();
}

// Tables that refer to a record through two columns (ckdbb, cqkb) get one row per column, so a
// plan that forgets one of the two is caught. The ckglb_mx rows use a negative and a positive kcsl
// because stock on either side of zero must block the delete; zero is covered by
// WarehouseGoesWithItsEmptyStockRows.
const Case kCases[] = {
    {"ckglb", "cgb", "ckid", "", "采购信息中含有该仓库记录，无法删除！"},
    {"ckglb", "xsb", "ckid", "", "销售信息中含有该仓库记录，无法删除！"},
    {"ckglb", "jrjcb", "ckid", "", "借货信息中含有该仓库记录，无法删除！"},
    {"ckglb", "czb", "ckid", "", "拆装信息中含有该仓库记录，无法删除！"},
    {"ckglb", "bsbyb", "ckid", "", "报损报溢信息中含有该仓库记录，无法删除！"},
    {"ckglb", "ckdbb", "shckid", "", "调拨信息中含有该仓库记录，无法删除！"},
    {"ckglb", "ckdbb", "fhckid", "", "调拨信息中含有该仓库记录，无法删除！"},
    {"ckglb", "ckglb_mx", "ckid", ",kcsl=-2", "该仓库中含有商品，无法删除！"},
    {"ckglb", "ckglb_mx", "ckid", ",kcsl=5", "该仓库中含有商品，无法删除！"},
    {"ckglb", "qckcb", "ckid", "", "期初信息中含有该仓库记录，无法删除！"},
    {"ckglb", "xsshckb", "ckid", "", "送货信息中含有该仓库记录，无法删除！"},
    {"ygxxb", "cgb", "jbrid", "", "采购信息中含有该员工记录，无法删除！"},
    {"ygxxb", "xsb", "jbrid", "", "销售信息中含有该员工记录，无法删除！"},
    {"ygxxb", "hsb", "jbrid", "", "回收信息中含有该员工记录，无法删除！"},
    {"ygxxb", "flb", "jbrid", "", "返利信息中含有该员工记录，无法删除！"},
    {"ygxxb", "fkb", "jbrid", "", "付款信息中含有该员工记录，无法删除！"},
    {"ygxxb", "skb", "jbrid", "", "收款信息中含有该员工记录，无法删除！"},
    {"ygxxb", "jrjcb", "jbrid", "", "借货信息中含有该员工记录，无法删除！"},
    {"ygxxb", "czb", "jbrid", "", "拆装信息中含有该员工记录，无法删除！"},
    {"ygxxb", "bsbyb", "jbrid", "", "报损报溢信息中含有该员工记录，无法删除！"},
    {"ygxxb", "ckdbb", "jbrid", "", "调拨信息中含有该员工记录，无法删除！"},
    {"ygxxb", "qtszb", "jbrid", "", "其他收支信息中含有该员工记录，无法删除！"},
    {"ygxxb", "cqkb", "jbrid", "", "存取款信息中含有该员工记录，无法删除！"},
    {"ygxxb", "xsshckb", "jbrid", "", "送货信息中含有该员工记录，无法删除！"},
    {"ygxxb", "qtb", "jbrid", "", "欠条信息中含有该员工记录，无法删除！"},
    {"ygxxb", "djb", "jbrid", "", "定金信息中含有该员工记录，无法删除！"},
    {"ygxxb", "fltxb", "jbrid", "", "返利提现信息中含有该员工记录，无法删除！"},
    {"yhzhb", "cgb", "yhzhid", "", "采购信息中含有该账户记录，无法删除！"},
    {"yhzhb", "xsb", "yhzhid", "", "销售信息中含有该账户记录，无法删除！"},
    {"yhzhb", "qtszb", "yhzhid", "", "其它收支信息中含有该账户记录，无法删除！"},
    {"yhzhb", "fkb", "yhzhid", "", "付款信息中含有该账户记录，无法删除！"},
    {"yhzhb", "skb", "yhzhid", "", "收款信息中含有该账户记录，无法删除！"},
    {"yhzhb", "cqkb", "zrzhid", "", "存取款信息中含有该账户记录，无法删除！"},
    {"yhzhb", "cqkb", "zczhid", "", "存取款信息中含有该账户记录，无法删除！"},
    {"yhzhb", "hsb", "yhzhid", "", "回收信息中含有该账户记录，无法删除！"},
    {"yhzhb", "djb", "yhzhid", "", "定金信息中含有该账户记录，无法删除！"},
    {"yhzhb", "xsshckb", "yhzhid", "", "送货信息中含有该账户记录，无法删除！"},
};

// Inserts a minimal record, just a code and a name, and returns its id. The code and name columns
// differ per table, and as in planFor an unknown name is treated as yhzhb.
qint64 newMaster(const QString &master)
{
    const QString code = master == QLatin1String("ckglb")   ? QStringLiteral("ckbh, ckmc")
                         : master == QLatin1String("ygxxb") ? QStringLiteral("ygbh, ygmc")
                                                            : QStringLiteral("yhbh, yhmc");
    return MasterdataTest::insert(QStringLiteral("INSERT INTO %1 (%2) VALUES ('X01', '测试')").arg(master, code));
}
} // namespace

class ReferenceChecksTest : public MasterdataTest
{
};

TEST_F(ReferenceChecksTest, EveryTableThatNamesTheRecordRefusesItsDelete)
{
    // Each round makes its own master record and removes it again at the end, so one case leaves
    // no reference behind that could block the next.
    for (const Case &c : kCases) {
        const QString master = QString::fromLatin1(c.master);
        const qint64 id = newMaster(master);
        QStringList sets;
        // Turns the column list into assignments of the new id: "ckid" with id 7 becomes "ckid=7".
        for (const QString &col : QString::fromLatin1(c.columns).split(QLatin1Char(',')))
            sets << col + QStringLiteral("=") + QString::number(id);
        // The row is first made from defaults and then updated by id, which lets one pair of
        // statements serve tables with quite different columns. For the first ckglb_mx case and id
        // 7 the update reads SET ckid=7,kcsl=-2.
        const qint64 row = insert(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(c.table)));
        testenv::exec(QStringLiteral("UPDATE %1 SET %2%3 WHERE id=?")
                          .arg(QLatin1String(c.table), sets.join(QLatin1Char(',')), QLatin1String(c.extra)),
                      {row});

        const DeleteOutcome out = listframe::deleteRecord(planFor(master), id);
        EXPECT_EQ(out.kind, DeleteOutcome::Refused) << c.master << " in " << c.table << "." << c.columns;
        EXPECT_EQ(out.message, QString::fromUtf8(c.message)) << c.table << "." << c.columns;
        // A refusal must leave the master record itself in place, not just report the message.
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE id=?").arg(master), {id}).toInt(), 1)
            << c.table;

        // With the referring table emptied, the same delete has to succeed. That proves the row
        // just removed was the sole obstacle, and it clears both tables for the next case.
        testenv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        EXPECT_TRUE(listframe::deleteRecord(planFor(master), id).ok()) << "freed from " << c.table;
    }
}

TEST_F(ReferenceChecksTest, TheFirstTableInOrderGivesTheMessage)
{
    // The xsb row goes in before the cgb row, yet the cgb message is expected: the order of checks
    // in the plan decides, not the order in which rows were written.
    const qint64 ck = newMaster(QStringLiteral("ckglb"));
    insert(QStringLiteral("INSERT INTO xsb (ckid) VALUES (?)"), {ck});
    insert(QStringLiteral("INSERT INTO cgb (ckid) VALUES (?)"), {ck});
    EXPECT_EQ(listframe::deleteRecord(masterdata::warehouseDeletePlan(), ck).message,
              QStringLiteral("采购信息中含有该仓库记录，无法删除！"));

    // The same for accounts, with fkb written first and cgb still giving the message.
    const qint64 yh = newMaster(QStringLiteral("yhzhb"));
    insert(QStringLiteral("INSERT INTO fkb (yhzhid) VALUES (?)"), {yh});
    insert(QStringLiteral("INSERT INTO cgb (yhzhid) VALUES (?)"), {yh});
    EXPECT_EQ(listframe::deleteRecord(masterdata::accountDeletePlan(), yh).message,
              QStringLiteral("采购信息中含有该账户记录，无法删除！"));
}

TEST_F(ReferenceChecksTest, WarehouseGoesWithItsEmptyStockRows)
{
    const qint64 ck = newMaster(QStringLiteral("ckglb"));
    const qint64 other = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('X02', '别的')"));
    // Two zero-stock rows belong to the warehouse under test and one row of 3 to another. The
    // first two must go with their warehouse, and the other warehouse's row must neither block the
    // delete nor be swept away by it.
    insert(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 0), (?, 2, 0), (?, 1, 3)"),
           {ck, ck, other});
    EXPECT_TRUE(listframe::deleteRecord(masterdata::warehouseDeletePlan(), ck).ok());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb_mx WHERE ckid=?"), {ck}).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb_mx WHERE ckid=?"), {other}).toInt(), 1);
}

TEST_F(ReferenceChecksTest, DeleteFailureRollsBackTheWholeDelete)
{
    const qint64 ck = newMaster(QStringLiteral("ckglb"));
    listframe::DeletePlan plan = masterdata::warehouseDeletePlan();
    // A cascade on a table that does not exist makes the database raise an error during the
    // delete. The change is made to this test's own copy of the plan.
    plan.cascades << QStringLiteral("DELETE FROM no_such_table WHERE id=?");
    const DeleteOutcome out = listframe::deleteRecord(plan, ck);
    EXPECT_EQ(out.kind, DeleteOutcome::Failed);
    EXPECT_FALSE(out.message.isEmpty());
    // The warehouse must still be there after the failure, so its delete and the cascades have to
    // share one transaction.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM ckglb WHERE id=?"), {ck}).toInt(), 1);
}

TEST_F(ReferenceChecksTest, DeletingWhatIsAlreadyGoneSaysSo)
{
    // No employee is inserted in this test, so id 999 matches no row. That outcome is NotFound,
    // distinct from Refused and Failed.
    EXPECT_EQ(listframe::deleteRecord(masterdata::employeeDeletePlan(), 999).kind, DeleteOutcome::NotFound);
}
