/*
 * Checks when the monthly advertisement download runs, what it does with the received file and how
 * banners are read from it. The download tests write the host to the ini file and the last date to
 * xtglb, queue the reply in a local HTTP server and run one download at a set clock time. They
 * then look at the outcome, the target file and the stored date, which must move together: a
 * failed download leaves both as they were. The last tests use databases whose jsb is not a plain
 * table.
 */
#include "ShellTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/http/LocalHttpServer.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shell/Advert.h"
#include "shell/StartUp.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

namespace
{

class AdvertTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        loginAs(QStringLiteral("system"));
    }
    void setHost(const QString &host)
    {
        // The settings object is local, so the value is written to the file when it goes out of
        // scope, before the download reads it.
        QSettings ini(installation::iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("advert/host"), host);
    }
    void setSyrq(const QString &date)
    {
        // An empty text is stored as NULL, which stands for a date that was not set.
        testenv::exec(QStringLiteral("UPDATE xtglb SET syrq=?"), {date.isEmpty() ? QVariant() : QVariant(date)});
    }
    QString syrq() { return testenv::scalar(QStringLiteral("SELECT syrq FROM xtglb")).toString(); }
    // A new advertisement database with one banner row, as the server sends it.
    QByteArray advertFile(const QString &link)
    {
        const QString path = folder() + QStringLiteral("/served.mdb");
        // The name is used again on every call, so an earlier file has to go before the database
        // is created.
        QFile::remove(path);
        dbsetup::createDatabase(path, dbsetup::Kind::Advert);
        db::Connection::open(path)->exec(QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ('dhjm_zxj', ?)"), {link});
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QString bannerLinkIn(const QString &file)
    {
        auto conn = db::Connection::open(installation::dataFile(file), db::OpenMode::ReadOnly);
        return conn->scalar(QStringLiteral("SELECT lj FROM jsb WHERE ggbh='dhjm_zxj'")).toString();
    }
    http::Outcome download(const QDate &today)
    {
        // The download takes its date from the program's clock, so this decides both whether it is
        // due and which month's file it replaces.
        jxc::clock::setNow(QDateTime(today, QTime(9, 0)));
        shell::AdvertDownload d;
        // The spy is connected before the start, so a download that finishes at once is still
        // recorded.
        QSignalSpy done(&d, &shell::AdvertDownload::finished);
        if (!d.startIfDue())
            return http::Outcome::TimedOut; // not started
        EXPECT_TRUE(done.wait(5000));
        return done.isEmpty() ? http::Outcome::TimedOut : done.first().first().value<http::Outcome>();
    }
    LocalHttpServer server;
};

// A download is due from the 25th on if the stored date lies in another month. The year counts:
// 2008-03-25 does not cover March 2009. Without a stored date, or without the settings row,
// nothing is due.
TEST_F(AdvertTest, DownloadIsDueOnceAMonthFromThe25th)
{
    struct Case {
        const char *syrq;
        QDate today;
        bool due;
    } cases[] = {
        {"2009-02-26", QDate(2009, 3, 24), false}, {"2009-02-26", QDate(2009, 3, 25), true},
        {"2009-03-25", QDate(2009, 3, 31), false}, {"2008-03-25", QDate(2009, 3, 25), true},
        {"", QDate(2009, 3, 28), false},
    };
    for (const Case &c : cases) {
        setSyrq(QString::fromLatin1(c.syrq));
        EXPECT_EQ(shell::advertDownloadDue(shell::readSettingsRow(), c.today), c.due) << c.syrq;
    }
    testenv::exec(QStringLiteral("DELETE FROM xtglb"));
    EXPECT_FALSE(shell::advertDownloadDue(shell::readSettingsRow(), QDate(2009, 3, 28)));
}

// The digit in the name follows the next month, 1 for odd and 0 for even. December leads to
// January, so js1; January to February, so js0; June to July, so js1.
TEST_F(AdvertTest, TargetIsTheFileReadNextMonth)
{
    EXPECT_TRUE(shell::advertTargetFile(QDate(2009, 12, 26)).endsWith(QStringLiteral("/HeSui_js1.mdb")));
    EXPECT_TRUE(shell::advertTargetFile(QDate(2010, 1, 26)).endsWith(QStringLiteral("/HeSui_js0.mdb")));
    EXPECT_TRUE(shell::advertTargetFile(QDate(2009, 6, 26)).endsWith(QStringLiteral("/HeSui_js1.mdb")));
}

TEST_F(AdvertTest, CompletedDownloadReplacesNextMonthsFileAndStampsTheDate)
{
    setHost(server.host());
    setSyrq(QStringLiteral("2009-02-26"));
    const QByteArray body = advertFile(QStringLiteral("http://example.com/new"));
    // The body comes in two pieces, the first together with the header, so the download has to
    // join them. March fills the file for April, which is js0, while js1 is in use.
    server.chunks = {LocalHttpServer::ok(body.size()) + body.left(1000), body.mid(1000)};
    EXPECT_EQ(download(QDate(2009, 3, 26)), http::Outcome::Completed);
    EXPECT_EQ(bannerLinkIn(QStringLiteral("HeSui_js0.mdb")), QStringLiteral("http://example.com/new"));
    EXPECT_EQ(syrq(), QStringLiteral("2009-03-26"));
    EXPECT_TRUE(server.lastRequest.startsWith("GET http://" + server.host().toLatin1() +
                                              "/adver/HeSuiAdver_js.doc HTTP/1.0\r\n"));
    // The file read this month is never touched.
    EXPECT_TRUE(bannerLinkIn(QStringLiteral("HeSui_js1.mdb")).isEmpty());
}

TEST_F(AdvertTest, BrokenTransferLeavesTheOldFileAndTheDate)
{
    setHost(server.host());
    setSyrq(QStringLiteral("2009-02-26"));
    const QByteArray body = advertFile(QStringLiteral("http://example.com/new"));
    // The header announces the full size but half of the bytes follow, so the transfer is known to
    // be incomplete.
    server.chunks = {LocalHttpServer::ok(body.size()) + body.left(body.size() / 2)};
    EXPECT_EQ(download(QDate(2009, 3, 26)), http::Outcome::Broken);
    EXPECT_TRUE(shell::isAdvertDatabase(installation::dataFile(QStringLiteral("HeSui_js0.mdb"))));
    EXPECT_TRUE(bannerLinkIn(QStringLiteral("HeSui_js0.mdb")).isEmpty());
    EXPECT_EQ(syrq(), QStringLiteral("2009-02-26"));
}

TEST_F(AdvertTest, DownloadedFileThatIsNoAdvertisementDatabaseIsRefused)
{
    setHost(server.host());
    setSyrq(QStringLiteral("2009-02-26"));
    // All 4096 announced bytes arrive, so the transfer itself succeeds. The refusal comes from
    // looking at the content, hence Rejected and not Broken.
    const QByteArray junk(4096, 'j');
    server.chunks = {LocalHttpServer::ok(junk.size()) + junk};
    EXPECT_EQ(download(QDate(2009, 3, 26)), http::Outcome::Rejected);
    EXPECT_TRUE(shell::isAdvertDatabase(installation::dataFile(QStringLiteral("HeSui_js0.mdb"))));
    EXPECT_EQ(syrq(), QStringLiteral("2009-02-26"));
}

TEST_F(AdvertTest, NoDownloadInTheWrongMonthOrWithoutHost)
{
    setHost(server.host());
    setSyrq(QStringLiteral("2009-03-25"));
    EXPECT_EQ(download(QDate(2009, 3, 27)), http::Outcome::TimedOut); // already done this month
    setSyrq(QStringLiteral("2009-02-25"));
    EXPECT_EQ(download(QDate(2009, 3, 24)), http::Outcome::TimedOut); // before the 25th
    setHost(QString());
    // The date and the day would make this one due, so the missing host alone stops it.
    EXPECT_EQ(download(QDate(2009, 3, 27)), http::Outcome::TimedOut); // no host set
    // No connection was made, which shows that the three TimedOut results mean not started.
    EXPECT_EQ(server.connections, 0);
}

TEST_F(AdvertTest, BannerReadsTheFirstRowOfItsSlot)
{
    testenv::changeAdvert({QStringLiteral("INSERT INTO jsb (ggbh, lj, pic) VALUES ('cg', 'http://a.example/1', x'89504e47')"),
                           QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ('cg', 'http://a.example/2')"),
                           QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ('xs', NULL)")});
    // The starting texts show whether loadBanner wrote to its argument: a link replaces old, while
    // a NULL link leaves kept as it was.
    QString purchase = QStringLiteral("old"), sales = QStringLiteral("kept");
    EXPECT_EQ(shell::loadBanner(QStringLiteral("cg"), purchase), QByteArray::fromHex("89504e47"));
    EXPECT_EQ(purchase, QStringLiteral("http://a.example/1"));
    shell::loadBanner(QStringLiteral("xs"), sales);
    EXPECT_EQ(sales, QStringLiteral("kept"));
    // A slot without a row is reported as not found.
    EXPECT_FALSE(shell::readBanner(QStringLiteral("ck")).found);
}

namespace hostile
{
// The view offers the columns of the real table, but its recursion has no end condition, so a
// query that reads it to the end does not finish.
const char *const kEndlessView =
    "CREATE VIEW jsb AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) "
    "SELECT 'dhjm_zxj' AS ggbh, 'http://example.com/x' AS lj, NULL AS pic, n AS id FROM r";
}

TEST_F(AdvertTest, OnlyAPlainTableJsbPassesTheCheckAndInBoundedTime)
{
    // SQLite lists a virtual table under the type table as well, so that type alone does not tell
    // it from a plain one.
    struct Case {
        const char *what;
        const char *schema;
        bool accepted;
    } cases[] = {
        {"a plain table", "CREATE TABLE jsb (id INTEGER PRIMARY KEY, ggbh TEXT, lj TEXT, pic BLOB)", true},
        {"a view without end", hostile::kEndlessView, false},
        {"a virtual table", "CREATE VIRTUAL TABLE jsb USING fts4(ggbh, lj, pic)", false},
        {"no jsb at all", "CREATE TABLE other (ggbh TEXT, lj TEXT, pic BLOB)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder() + QStringLiteral("/hostile.mdb");
        // Each case creates its schema in the same file name, so the previous database has to go
        // first.
        QFile::remove(path);
        db::Connection::open(path, db::OpenMode::Create)->execScript(QString::fromLatin1(c.schema));
        // Unbounded, the view without end would hang the test.
        EXPECT_EQ(shell::isAdvertDatabase(path), c.accepted);
    }
}

TEST_F(AdvertTest, ABannerFromAnEndlessViewEndsWithNothingShown)
{
    const QString path = installation::dataFile(glmk::AdvertFileName(jxc::clock::today().month()));
    // The file of the current month already has a table jsb, and the view could not be created
    // beside it.
    QFile::remove(path);
    db::Connection::open(path, db::OpenMode::Create)->execScript(QString::fromLatin1(hostile::kEndlessView));
    EXPECT_FALSE(shell::readBanner(QStringLiteral("dhjm_zxj")).found); // else it hangs
}

TEST_F(AdvertTest, RefusedDownloadLeavesNoFileBehind)
{
    setHost(server.host());
    setSyrq(QStringLiteral("2009-02-26"));
    // A database the server sends whose jsb is a view: refused, and neither
    // it nor a journal of it stays in the data folder.
    const QString served = folder() + QStringLiteral("/served-view.mdb");
    db::Connection::open(served, db::OpenMode::Create)->execScript(QString::fromLatin1(hostile::kEndlessView));
    // In this mode the database file alone holds all the data, so its bytes can be served without
    // a journal beside it.
    db::Connection::open(served)->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
    QFile f(served);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray body = f.readAll();
    // Open connections may have journal files in the data folder. Closing them before both
    // listings keeps those files out of the comparison.
    glmk::ReleaseConnections();
    const QStringList before = QDir(installation::dataFolder()).entryList(QDir::Files | QDir::Hidden);
    server.chunks = {LocalHttpServer::ok(body.size()) + body};
    EXPECT_EQ(download(QDate(2009, 3, 26)), http::Outcome::Rejected);
    // Connections the program keeps open have their journal files beside them.
    glmk::ReleaseConnections();
    EXPECT_EQ(QDir(installation::dataFolder()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(syrq(), QStringLiteral("2009-02-26"));
}

} // namespace
