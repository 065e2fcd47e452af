#include "shared/Glmk.h"
#include "shared/ReadAhead.h"
#include "support/TestEnv.h"

#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"

#include <QThread>
#include <any>
#include <atomic>
#include <memory>
#include <thread>

class ReadAheadTest : public testenv::DataFixture {};

namespace
{
const QString kUnits = QStringLiteral("SELECT id, dwmc FROM fz_dwb WHERE dwmc LIKE ? ORDER BY id");

QStringList names(db::Recordset &rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("dwmc"));
    return out;
}
} // namespace

TEST_F(ReadAheadTest, GivesTheRowsOnlyToTheSameStatementWithTheSameValues)
{
    loginAs();
    for (const char *name : {"箱", "瓶", "箱装"})
        ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QString::fromUtf8(name)}));

    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")});
        auto r = ahead.take(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(r && r->ok() && r->isQuery());
        EXPECT_EQ(names(r->rs()), (QStringList{QStringLiteral("箱"), QStringLiteral("箱装")}));
        EXPECT_FALSE(ahead.take(kUnits, {QStringLiteral("箱%")})) << "the rows are given once";
    }
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")});
        EXPECT_FALSE(ahead.take(kUnits, {QStringLiteral("瓶%")}));
    }
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")});
        EXPECT_FALSE(ahead.take(kUnits + QStringLiteral(" LIMIT 1"), {QStringLiteral("箱%")}));
    }
}

TEST_F(ReadAheadTest, AWriteAfterTheReadBeganLeavesItsRowsUntaken)
{
    loginAs();
    glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")});
    while (!ahead.ready())
        QThread::msleep(1);
    ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QStringLiteral("桶")}));
    EXPECT_FALSE(ahead.take(kUnits, {QStringLiteral("%")}));
    // Read as usual, the row is there.
    auto r = glmk::ExecSql(kUnits, {QStringLiteral("%")});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(names(r.rs()).contains(QStringLiteral("桶")));
}

// A connection opened to another file meanwhile (the main window opens the
// advertisements' as it shows) changes nothing in the data file: the rows
// read ahead are given.
TEST_F(ReadAheadTest, AnotherFileOpenedAfterTheReadBeganLeavesItsRowsTaken)
{
    loginAs();
    ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QStringLiteral("箱")}));
    glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")});
    while (!ahead.ready())
        QThread::msleep(1);
    ASSERT_NO_THROW(glmk::OpenAdvert());
    auto r = ahead.take(kUnits, {QStringLiteral("%")});
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(names(r->rs()), QStringList{QStringLiteral("箱")});
}

// A read ahead that has not begun yet (a slow disk, a core asleep) is
// overtaken: the taker reads the file as it is now, and waits neither for
// the read ahead nor for its stop (held back for an hour, a wait for it
// would hang the test).
TEST_F(ReadAheadTest, AReadAheadStillUnderWayIsOvertakenByTheTaker)
{
    loginAs();
    ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QStringLiteral("箱")}));
    glmk::ReadAhead::delayReads(std::chrono::hours(1));
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QStringLiteral("箱装")}));
        auto r = ahead.take(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(r && r->ok() && r->isQuery());
        EXPECT_EQ(names(r->rs()), (QStringList{QStringLiteral("箱"), QStringLiteral("箱装")}));
        EXPECT_FALSE(ahead.take(kUnits, {QStringLiteral("箱%")})) << "the rows are given once";
    }
    glmk::ReadAhead::delayReads({});
}

// A taker that waits gets the rows read ahead, with what the work made of
// them on the reading thread; a taker that read them itself gets no work's
// answer, so it does the work itself.
TEST_F(ReadAheadTest, AWaitingTakerGetsTheRowsReadAheadWithTheirWorkDone)
{
    loginAs();
    for (const char *name : {"箱", "箱装"})
        ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QString::fromUtf8(name)}));
    const auto rowsOnThread = [caller = std::this_thread::get_id()](db::Recordset &rs) {
        return std::any(std::this_thread::get_id() != caller ? rs.recordCount() : -1);
    };
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")}, rowsOnThread, glmk::ReadAhead::Taking::Wait);
        auto r = ahead.take(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(r && r->ok());
        EXPECT_EQ(names(r->rs()), (QStringList{QStringLiteral("箱"), QStringLiteral("箱装")}));
        const std::any worked = ahead.takeWorked();
        ASSERT_TRUE(std::any_cast<int>(&worked));
        EXPECT_EQ(std::any_cast<int>(worked), 2);
    }
    // Held back for longer than any test, the read ahead loses the race
    // however slow this thread is.
    glmk::ReadAhead::delayReads(std::chrono::hours(1));
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")}, rowsOnThread);
        auto r = ahead.take(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(r && r->ok());
        EXPECT_FALSE(ahead.takeWorked().has_value()) << "the racing taker read the rows itself";
    }
    glmk::ReadAhead::delayReads({});
}

// A caller that keeps rows its own way reads them on the reading thread;
// what it kept is given under the same conditions as a recordset is, and a
// write after the read began leaves it untaken.
TEST_F(ReadAheadTest, AReadOfTheCallersOwnIsGivenOnlyForTheSameValuesAndTheFileAsItWas)
{
    loginAs();
    for (const char *name : {"箱", "瓶", "箱装"})
        ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QString::fromUtf8(name)}));
    const auto read = [caller = std::this_thread::get_id()](db::Statement &st, const QVariantList &params) {
        st.bindAll(params);
        QStringList names;
        while (st.step())
            names << st.textAt(1);
        return std::any(std::make_pair(std::this_thread::get_id() != caller, names));
    };
    using Read = std::pair<bool, QStringList>;
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")}, read);
        EXPECT_FALSE(ahead.take(kUnits, {QStringLiteral("箱%")})) << "no recordset was read";
        const auto r = ahead.takeRead(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(r && std::any_cast<Read>(&*r));
        EXPECT_EQ(std::any_cast<Read>(*r), Read(true, {QStringLiteral("箱"), QStringLiteral("箱装")}));
        EXPECT_FALSE(ahead.takeRead(kUnits, {QStringLiteral("箱%")})) << "the rows are given once";
    }
    {
        // Held back for longer than any test: the stop ends the wait.
        glmk::ReadAhead::delayReads(std::chrono::hours(1));
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")}, read);
        EXPECT_FALSE(ahead.takeRead(kUnits, {QStringLiteral("瓶%")}));
        glmk::ReadAhead::delayReads({});
    }
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")}, read);
        while (!ahead.ready())
            QThread::msleep(1);
        ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QStringLiteral("桶")}));
        EXPECT_FALSE(ahead.takeRead(kUnits, {QStringLiteral("%")}));
    }
}

TEST_F(ReadAheadTest, AFailedReadOrAMissingFileGivesNothingAndShowsNothing)
{
    loginAs();
    {
        glmk::ReadAhead ahead(QStringLiteral("SELECT * FROM nosuch"), {});
        EXPECT_FALSE(ahead.take(QStringLiteral("SELECT * FROM nosuch"), {}));
    }
    loginState().PeriodDbFile = QStringLiteral("nosuch.mdb");
    glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")});
    EXPECT_FALSE(ahead.take(kUnits, {QStringLiteral("%")}));
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(ReadAheadTest, ALongReadNobodyTakesIsStopped)
{
    loginAs();
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT count(*) FROM n");
    // Not stopped, the endless read would hang the test.
    {
        const int begun = glmk::ReadAhead::readsBegun();
        glmk::ReadAhead ahead(endless, {});
        while (glmk::ReadAhead::readsBegun() == begun) // the read is under way
            QThread::msleep(1);
    }
    // The reader stopped is fit for the next read.
    glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")});
    EXPECT_TRUE(ahead.take(kUnits, {QStringLiteral("%")}));
}

// A reader kept ready serves the first read; a release while it is being
// opened waits for it and keeps nothing of the old file.
TEST_F(ReadAheadTest, AReaderKeptReadyServesTheFirstReadAndGoesWithARelease)
{
    loginAs();
    ASSERT_TRUE(glmk::ExecSql(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QStringLiteral("箱")}));
    glmk::ReadAhead::keepReaderReady();
    glmk::ReadAhead::keepReaderReady(); // one is opened at a time
    {
        glmk::ReadAhead ahead(kUnits, {QStringLiteral("箱%")});
        auto r = ahead.take(kUnits, {QStringLiteral("箱%")});
        ASSERT_TRUE(r && r->ok());
        EXPECT_EQ(names(r->rs()), QStringList{QStringLiteral("箱")});
    }
    glmk::ReadAhead::keepReaderReady();
    glmk::ReleaseConnections();
    glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")});
    auto r = ahead.take(kUnits, {QStringLiteral("%")});
    ASSERT_TRUE(r && r->ok());
    EXPECT_EQ(names(r->rs()), QStringList{QStringLiteral("箱")});
}

// The reminder's read begun at the login is under way as the main window
// asks for a reader kept ready: none is opened beside it (it took a share
// of the read's cores, and was closed again once the read's came back), and
// the read's own serves the next read.
TEST_F(ReadAheadTest, AReaderOutReadingCountsAsOneKeptReady)
{
    loginAs();
    glmk::ReleaseConnections();
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT count(*) FROM n");
    {
        const int begun = glmk::ReadAhead::readsBegun();
        glmk::ReadAhead ahead(endless, {});
        while (glmk::ReadAhead::readsBegun() == begun) // its reader is out
            QThread::msleep(1);
        const int opened = glmk::ReadAhead::readersOpened();
        glmk::ReadAhead::keepReaderReady();
        glmk::ReadAhead::keepReaderReady(); // waits for any opened by the first
        EXPECT_EQ(glmk::ReadAhead::readersOpened(), opened);
    }
    const int opened = glmk::ReadAhead::readersOpened();
    glmk::ReadAhead ahead(kUnits, {QStringLiteral("%")});
    ASSERT_TRUE(ahead.take(kUnits, {QStringLiteral("%")}));
    EXPECT_EQ(glmk::ReadAhead::readersOpened(), opened);
}

// The login window has its readers made ready (the reminder's memory made
// on one of them) as the login is clicked at once: the reads take the one
// already back, and ask for the other, which comes back at once rather than
// a reader being opened anew beside them.
TEST_F(ReadAheadTest, AReadAsksBackTheReaderBeingMadeReady)
{
    loginAs();
    glmk::ReleaseConnections();
    // Shared with the work, which may outlive this test until it is stopped.
    const auto warming = std::make_shared<std::atomic<bool>>(false);
    const auto over = std::make_shared<std::atomic<bool>>(false);
    glmk::ReadAhead::keepReadersReady(glmk::OpenData(), 2, [warming, over](db::Connection &reader) {
        *warming = true;
        // Work that goes on until it is stopped, or the test is over.
        while (!*over)
            reader.scalar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 100000) SELECT count(*) FROM n"));
    });
    while (!*warming)
        QThread::msleep(1);
    const int opened = glmk::ReadAhead::readersOpened();
    {
        // The first read keeps the reader back already to itself.
        const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                               "SELECT count(*) FROM n");
        const int begun = glmk::ReadAhead::readsBegun();
        glmk::ReadAhead first(endless, {});
        while (glmk::ReadAhead::readsBegun() == begun)
            QThread::msleep(1);
        const QVariantList all{QStringLiteral("%")};
        glmk::ReadAhead second(kUnits, all, {}, glmk::ReadAhead::Taking::Wait);
        const auto rows = second.take(kUnits, all);
        EXPECT_TRUE(rows && rows->ok());
    }
    EXPECT_EQ(glmk::ReadAhead::readersOpened(), opened);
    *over = true;
}
