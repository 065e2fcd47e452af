/*
 * Runs SQL through glmk::ExecSql and checks the database paths, the connections and the log file
 * that glmk works with. Every test but the log one calls loginAs() first, then steers which file
 * is opened through the shared loginState() or the clock. ExecSql is given no connection, so the
 * tests judge which one served it by the rows it sees and by comparing the pointers OpenData
 * returns.
 */
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "platform/core/Clock.h"
#include "support/TestEnv.h"
#include "shared/Installation.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <cstdio>
#include <sys/stat.h>

class GlmkTest : public testenv::DataFixture {};

TEST_F(GlmkTest, RunnerTellsQueriesChangesAndFailures)
{
    loginAs();
    // Leading blanks and a lower-case verb must still count as a query, and a result without rows
    // is a success with bof and eof both true.
    auto q = glmk::ExecSql(QStringLiteral("  select * from GridSet where visible=1 and cols>0 and FormName=?"),
                           {QStringLiteral("nosuch")});
    ASSERT_TRUE(q.ok());
    EXPECT_TRUE(q.isQuery());
    EXPECT_TRUE(q->bof() && q->eof());

    // The three spellings leave three rows, which the unfiltered Delete below reports as 3
    // changes; that holds only while fz_dwb starts out empty.
    for (const char *verb : {"insert", "Insert", " INSERT"}) {
        auto r = glmk::ExecSql(QString::fromLatin1(verb) + QStringLiteral(" INTO fz_dwb (dwmc) VALUES (?)"),
                               {QStringLiteral("u") + QString::number(qHash(QString::fromLatin1(verb)))});
        ASSERT_TRUE(r.ok()) << verb << r.error().toStdString();
        EXPECT_FALSE(r.isQuery());
        EXPECT_EQ(r.changes(), 1);
    }
    auto d = glmk::ExecSql(QStringLiteral("Delete FROM fz_dwb"));
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(d.changes(), 3);

    // Failures come back in the result instead of as exceptions, and the last check of this test
    // makes sure no message was put up for them.
    auto bad = glmk::ExecSql(QStringLiteral("SELECT * FROM nosuch"));
    EXPECT_FALSE(bad.ok());
    auto badChange = glmk::ExecSql(QStringLiteral("UPDATE nosuch SET a=1"));
    EXPECT_FALSE(badChange.ok());
    EXPECT_FALSE(badChange.error().isEmpty());
    EXPECT_FALSE(glmk::ExecSql(QString()).ok());
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(GlmkTest, ConnStringsFollowLoginAndClock)
{
    loginAs();
    EXPECT_TRUE(glmk::DataConnString().endsWith(QStringLiteral("/data/zv_main.mdb")));
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    EXPECT_TRUE(glmk::DataConnString().endsWith(QStringLiteral("/data/bak2008.mdb")));
    EXPECT_TRUE(glmk::AccountConnString().endsWith(QStringLiteral("/data/Account.mdb")));
    // The name follows the parity of the clock's month: January gives 1 % 2 = 1 and js1, February
    // gives 0 and js0. Setting the clock keeps the outcome independent of the day the test runs.
    for (int m = 1; m <= 12; ++m) {
        jxc::clock::setNow(QDateTime(QDate(2009, m, 1), QTime(0, 0)));
        EXPECT_TRUE(glmk::AdvertConnString().endsWith(m % 2 ? QStringLiteral("HeSui_js1.mdb")
                                                             : QStringLiteral("HeSui_js0.mdb")))
            << m;
    }
}

TEST_F(GlmkTest, ClosedYearOpensReadOnly)
{
    loginAs();
    // The copy has to come before PeriodDbFile changes, because DataConnString() names the live
    // file only until then.
    QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb")));
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    EXPECT_TRUE(glmk::ExecSql(QStringLiteral("SELECT * FROM xtglb")).ok());
    EXPECT_FALSE(glmk::ExecSql(QStringLiteral("DELETE FROM xtglb")).ok());
}

TEST_F(GlmkTest, ConnectionsAreKeptPerFileAndModeAndAFileReplacedIsOpenedAfresh)
{
    loginAs();
    const db::ConnectionPtr first = glmk::OpenData();
    EXPECT_EQ(glmk::OpenData(), first);
    EXPECT_NE(glmk::OpenAccount(), first);

    // A closed year's copy of the same contents keeps its own read-only one.
    QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb")));
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    const db::ConnectionPtr closed = glmk::OpenData();
    EXPECT_NE(closed, first);
    EXPECT_TRUE(closed->isReadOnly());
    loginState().PeriodDbFile = QStringLiteral("zv_main.mdb");
    loginState().PeriodWritable = 1;
    // Going back to the live file must find the connection kept from before, so opening another
    // file may not displace it.
    EXPECT_EQ(glmk::OpenData(), first);

    // A file put in place of the kept one is read, not the old one.
    const QString live = glmk::DataConnString();
    const QString other = installation::dataFile(QStringLiteral("other.mdb"));
    QFile::copy(live, other);
    {
        // The block ends this connection before the rename, which moves the main file alone: a
        // change still held in a side file would be left behind.
        auto c = db::Connection::open(other);
        c->exec(QStringLiteral("UPDATE xtglb SET dwmc='换过的文件'"));
    }
    glmk::ReleaseConnections(); // nothing of this thread may hold the live file's WAL
    const db::ConnectionPtr before = glmk::OpenData();
    // The rename keeps the path but puts another file behind it, while the kept connection still
    // has the old one open. The path alone therefore cannot tell whether a connection may be
    // reused.
    ASSERT_TRUE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(live).constData()) == 0);
    EXPECT_NE(glmk::OpenData(), before);
    EXPECT_EQ(glmk::ExecSql(QStringLiteral("SELECT dwmc FROM xtglb"))->text(QStringLiteral("dwmc")),
              QStringLiteral("换过的文件"));
}

TEST_F(GlmkTest, LookupsDuringATransactionRunOutsideIt)
{
    loginAs();
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')"));
    auto conn = glmk::OpenData();
    {
        db::Transaction tx(*conn);
        conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号库')"));
        // The runner reads what is committed, through another connection.
        EXPECT_NE(glmk::OpenData(), conn);
        // Only the committed CK0001 counts; seeing the pending CK0002 would make it 2.
        EXPECT_EQ(glmk::ExecSql(QStringLiteral("SELECT * FROM ckglb"))->recordCount(), 1);
        // A change through the runner cannot slip into the open transaction.
        EXPECT_FALSE(glmk::OpenData()->inTransaction());
        tx.rollback();
    }
    EXPECT_EQ(glmk::ExecSql(QStringLiteral("SELECT * FROM ckglb"))->recordCount(), 1);
    // Once the transaction is over the first connection serves again.
    EXPECT_EQ(glmk::OpenData(), conn);
}

TEST_F(GlmkTest, TheLogFileIsTheOwnersOnly)
{
    // Under this umask an ordinary new file, asked for as 0666, would end up as 0644, so 0600 can
    // only come from the logging code itself. The umask belongs to the whole process and is put
    // back right after the call.
    const mode_t previous = ::umask(022);
    // A log left from earlier would keep its old mode, so the file must be created anew by the
    // call below.
    QFile::remove(glmk::LogPath());
    glmk::LogFailure(QStringLiteral("保存"), QStringLiteral("disk full"));
    ::umask(previous);
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(glmk::LogPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
