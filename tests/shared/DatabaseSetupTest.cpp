#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/Tmp.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

class DatabaseSetupTest : public testenv::DataFixture {};

TEST_F(DatabaseSetupTest, FirstStartCreatesEveryFile)
{
    for (const char *f : {"Account.mdb", "zv_main.mdb", "HeSui_js0.mdb", "HeSui_js1.mdb"})
        EXPECT_TRUE(QFile::exists(installation::dataFile(QString::fromLatin1(f)))) << f;
    EXPECT_TRUE(dbsetup::ensureDatabases().isEmpty());

    auto acc = glmk::OpenAccount();
    db::Recordset op = acc->query(QStringLiteral("SELECT * FROM czyb"));
    ASSERT_EQ(op.recordCount(), 1);
    EXPECT_EQ(op.text(QStringLiteral("user")), QStringLiteral("system"));
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("system"), QString(), op.text(QStringLiteral("password"))));
    EXPECT_EQ(op.text(QStringLiteral("qx")).size(), 48);
    db::Recordset period = acc->query(QStringLiteral("SELECT * FROM CountInfo"));
    ASSERT_EQ(period.recordCount(), 1);
    EXPECT_EQ(period.integer(QStringLiteral("year")), 2009);
    EXPECT_EQ(period.text(QStringLiteral("EndDate")), QStringLiteral("2199-01-01"));
    EXPECT_EQ(period.integer(QStringLiteral("bz")), 0);
    EXPECT_EQ(acc->scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);

    auto adv = db::Connection::open(installation::dataFile(QStringLiteral("HeSui_js0.mdb")));
    EXPECT_EQ(adv->scalar(QStringLiteral("SELECT COUNT(*) FROM jsb")).toInt(), 0);
}

TEST_F(DatabaseSetupTest, MissingFileIsRecreatedAlone)
{
    loginAs();
    testenv::exec(QStringLiteral("UPDATE xtglb SET dwmc='甲'"));
    QFile::remove(installation::dataFile(QStringLiteral("HeSui_js1.mdb")));
    EXPECT_EQ(dbsetup::ensureDatabases(), QStringList{QStringLiteral("HeSui_js1.mdb")});
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT dwmc FROM xtglb")).toString(), QStringLiteral("甲"));
}

TEST_F(DatabaseSetupTest, ShippedDataRows)
{
    loginAs();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM xtglb")).toInt(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT jews FROM xtglb")).toInt(), 4);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT xsws FROM xtglb")).toInt(), 2);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM yhzhb WHERE yhmc='现金'")).toInt(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT w.dwlx FROM wldwb w JOIN wldwb_lb l ON l.nkey=w.lbkey "
                                             "WHERE w.dwbh='lskh' AND l.ntext='零散客户'"))
                  .toInt(),
              2);
    EXPECT_EQ(testenv::scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
}

// An upgrade's layout step read the shipped rows from a whole new data file
// it made in the temporary folder; they come from memory, the layout table
// alone, row for row as a new file holds them for the forms asked for.
TEST_F(DatabaseSetupTest, TheShippedLayoutAnUpgradeReadsIsANewFilesInMemory)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.mdb"));
    dbsetup::createDatabase(path, dbsetup::Kind::Data);
    const auto made = db::Connection::open(path, db::OpenMode::ReadOnly);
    auto rowsOf = [](db::Connection &conn, const QString &form) {
        QStringList rows;
        db::Statement st(conn, QStringLiteral("SELECT * FROM GridSet WHERE FormName=? ORDER BY id"));
        st.bindAll({form});
        while (st.step()) {
            QStringList cells;
            for (int i = 1; i < st.columnCount(); ++i) // all but the id
                cells << st.column(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    // A form of a plain list of rows, one of the reports' (written through a
    // WITH) and one of a document's.
    const QStringList forms = {QStringLiteral("frmjxcgl_xsshckgl"), QStringLiteral("frmbbcx_hsbb_dwhshzb"),
                               QStringLiteral("frmjxcgl_bsbywpd")};
    const auto shipped = dbsetup::shippedLayout(forms);
    for (const QString &form : forms) {
        SCOPED_TRACE(form.toStdString());
        const QStringList expected = rowsOf(*made, form);
        ASSERT_GT(expected.size(), 3);
        EXPECT_EQ(rowsOf(*shipped, form), expected);
    }
    EXPECT_EQ(shipped
                  ->scalar(QStringLiteral(
                      "SELECT group_concat(name) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"))
                  .toString(),
              QStringLiteral("GridSet"));
    EXPECT_LT(shipped->scalar(QStringLiteral("SELECT count(*) FROM GridSet")).toInt(),
              made->scalar(QStringLiteral("SELECT count(*) FROM GridSet")).toInt());
    EXPECT_EQ(shipped->path(), QString());
}

// An older file's layout of a grid that has since lost a column takes the
// shipped rows, and keeps what the user set on the columns both have: their
// captions, widths and switches, and the order the user put them in.
TEST_F(DatabaseSetupTest, AnUpgradeDroppingAColumnKeepsTheUsersOrderOfTheOthers)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("older.mdb"));
    dbsetup::createDatabase(path, dbsetup::Kind::Data);
    const auto conn = db::Connection::open(path);
    conn->execScript(QStringLiteral(
        "UPDATE GridSet SET Cols=20 WHERE FormName='frmjxcgl_xsshckgl' AND ColsSign='yhzh';"
        "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Visible, Vis) "
        "VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 19, '账户ID', 'yhzhid', 'xsshckb.yhzhid', 0, 0, 1);"
        // The user's own: the customer before the number, the account moved
        // before the remark, one caption and one width.
        "UPDATE GridSet SET Cols=CASE ColsSign WHEN 'khmc' THEN 2 WHEN 'djh' THEN 4 WHEN 'yhzh' THEN 18 "
        "WHEN 'bz' THEN 20 END WHERE FormName='frmjxcgl_xsshckgl' AND ColsSign IN ('khmc','djh','yhzh','bz');"
        "UPDATE GridSet SET ColName='收款户头', ColWidth=3000 WHERE FormName='frmjxcgl_xsshckgl' AND ColsSign='yhzh';"
        "PRAGMA user_version=4"));
    dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT group_concat(ColsSign, ',') FROM (SELECT ColsSign FROM GridSet "
                                          "WHERE FormName='frmjxcgl_xsshckgl' ORDER BY Cols)"))
                  .toString()
                  .toStdString(),
              "hh,id,khmc,autodjh,djh,dwid,ywrq,ckmc,ckid,jbr,zdr,fjfy,fhje,shje,zje,yhhje,sfje,qkje,yhzh,bz");
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT max(Cols) FROM GridSet WHERE FormName='frmjxcgl_xsshckgl'")).toInt(),
              19);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ColName || ' ' || ColWidth || ' ' || cols_sys FROM GridSet "
                                          "WHERE FormName='frmjxcgl_xsshckgl' AND ColsSign='yhzh'"))
                  .toString(),
              QStringLiteral("收款户头 3000 19"));
}
