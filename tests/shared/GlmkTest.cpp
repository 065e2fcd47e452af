#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "platform/core/Clock.h"
#include "support/TestEnv.h"
#include "shared/Installation.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

class GlmkTest : public testenv::DataFixture {};

TEST_F(GlmkTest, RunnerTellsQueriesChangesAndFailures)
{
    loginAs();
    auto q = glmk::ExecSql(QStringLiteral("  select * from GridSet where visible=1 and cols>0 and FormName=?"),
                           {QStringLiteral("nosuch")});
    ASSERT_TRUE(q.ok());
    EXPECT_TRUE(q.isQuery());
    EXPECT_TRUE(q->bof() && q->eof());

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
    QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb")));
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    EXPECT_TRUE(glmk::ExecSql(QStringLiteral("SELECT * FROM xtglb")).ok());
    EXPECT_FALSE(glmk::ExecSql(QStringLiteral("DELETE FROM xtglb")).ok());
}
