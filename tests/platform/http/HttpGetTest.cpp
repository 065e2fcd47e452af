/*
 * Downloads run against a scripted local server into a temporary folder, and the checks cover the
 * reported outcome, the bytes in the target and the files left beside it. A test fills
 * server.chunks with the raw reply, header included, and run() then drives one fresh HttpGet to
 * its finished signal. The target starts as "old file", so a failed transfer shows by that text
 * surviving. The last test stands apart: it uses no fixture and checks which links openLink
 * accepts.
 */
#include "platform/http/HttpGet.h"
#include "platform/http/Links.h"
#include "platform/http/LocalHttpServer.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

QByteArray bytes(int n, char c)
{
    return QByteArray(n, c);
}

// An unreadable file yields "<missing>" and not an empty array, so a lost target can't pass for an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE returns from this helper only, not from its caller. The data reaches the disk when f
// is destroyed, so the file is complete once the call returns.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

class HttpGetTest : public ::testing::Test
{
protected:
    // A fatal failure here, also one inside writeFile, keeps googletest from running the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("HeSui_js1.mdb"));
        writeFile(target, "old file");
    }

    // setUp runs before start(), so limits set there hold for the whole transfer. Without a signal
    // the result is TimedOut too, but the failed EXPECT_TRUE still marks the test as failed.
    http::Outcome run(http::HttpGet::Validator validator = {}, const std::function<void(http::HttpGet &)> &setUp = {})
    {
        http::HttpGet get;
        get.setValidator(std::move(validator));
        if (setUp)
            setUp(get);
        // The spy must exist before start() to record the signal. wait() counts only signals that
        // arrive while its event loop runs, so finished has to come after start() has returned.
        QSignalSpy done(&get, &http::HttpGet::finished);
        get.start(QStringLiteral("127.0.0.1"), server.port(),
                  QStringLiteral("http://%1/adver/HeSuiAdver_js.doc").arg(server.host()), target);
        EXPECT_TRUE(done.wait(5000));
        return done.isEmpty() ? http::Outcome::TimedOut : done.first().first().value<http::Outcome>();
    }

    // Nothing but the target is left in the folder.
    QStringList leftovers() const
    {
        // Hidden files are listed as well, so a temporary file with a leading dot would show up.
        // Subfolders are not.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // These live for one test, not for one run(): a test that loops over cases keeps the same
    // folder and target throughout.
    QTemporaryDir dir;
    QString target;
    LocalHttpServer server;
};

TEST_F(HttpGetTest, WholeFileInThreePartsReplacesTheTarget)
{
    const QByteArray body = bytes(300, 'a') + bytes(300, 'b') + bytes(400, 'c');
    // The cuts at 300 and 600 fall where the letter changes, so a lost, repeated or swapped part
    // changes the result. The first part carries the header and body bytes together.
    server.chunks = {LocalHttpServer::ok(1000) + body.left(300), body.mid(300, 300), body.mid(600)};
    EXPECT_EQ(run(), http::Outcome::Completed);
    EXPECT_EQ(readFile(target), body);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("HeSui_js1.mdb")});
}

TEST_F(HttpGetTest, RequestCarriesTheFullAddressAndNoHostLine)
{
    server.chunks = {LocalHttpServer::ok(2) + "ok"};
    run();
    const QByteArray expected = "GET http://" + server.host().toLatin1() +
                                "/adver/HeSuiAdver_js.doc HTTP/1.0\r\nAccept: */*\r\nPragma: no-cache\r\n"
                                "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
    EXPECT_TRUE(server.lastRequest.startsWith(expected)) << server.lastRequest.toStdString();
    EXPECT_FALSE(server.lastRequest.contains("Host:"));
}

TEST_F(HttpGetTest, HeaderSplitOverSeveralPartsIsReadOnceComplete)
{
    const QByteArray head = LocalHttpServer::ok(6);
    // The third part holds the end of the header and "abc". Those bytes must count towards the
    // length of 6, with "def" supplying the rest.
    server.chunks = {head.left(10), head.mid(10, 20), head.mid(30) + "abc", "def"};
    EXPECT_EQ(run(), http::Outcome::Completed);
    EXPECT_EQ(readFile(target), QByteArray("abcdef"));
}

TEST_F(HttpGetTest, BrokenTransferLeavesTheOldFileUntouched)
{
    // Half of the promised 1000 bytes arrive, so the end of the connection can't count as success.
    server.chunks = {LocalHttpServer::ok(1000) + bytes(500, 'x')};
    EXPECT_EQ(run(), http::Outcome::Broken);
    EXPECT_EQ(readFile(target), QByteArray("old file"));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("HeSui_js1.mdb")});
}

TEST_F(HttpGetTest, StatusOtherThan200WritesNothing)
{
    // The body is complete, "not found" being 9 bytes, so the status alone must decide the
    // outcome.
    server.chunks = {"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"};
    EXPECT_EQ(run(), http::Outcome::BadStatus);
    EXPECT_EQ(readFile(target), QByteArray("old file"));
}

TEST_F(HttpGetTest, BodyWithoutLengthIsReadToTheConnectionsEnd)
{
    // A lower-case name is no Content-Length either.
    const QByteArray noLength = "HTTP/1.0 200 OK\r\nServer: test\r\n\r\n";
    // Each body has 3 + 2000 + 1 = 2004 bytes. If the lower-case length of 4 were obeyed, the file
    // would end after "abcd".
    const struct {
        const char *what;
        QList<QByteArray> chunks;
    } cases[] = {
        {"no length", {noLength + "abc", bytes(2000, 'd'), "e"}},
        {"a lower-case length", {LocalHttpServer::ok(4, true) + "abc", bytes(2000, 'd'), "e"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.chunks = c.chunks;
        EXPECT_EQ(run(), http::Outcome::Completed);
        EXPECT_EQ(readFile(target), "abc" + bytes(2000, 'd') + "e");
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral("HeSui_js1.mdb")});
    }
}

TEST_F(HttpGetTest, HeaderCutOffByTheCloseIsABrokenTransfer)
{
    // No blank line ends this header, so the result is Broken; BadHeader is for a complete header
    // with an unusable value, as in the next test.
    server.chunks = {"HTTP/1.0 200 OK\r\nServer: te"};
    EXPECT_EQ(run(), http::Outcome::Broken);
    EXPECT_EQ(readFile(target), QByteArray("old file"));
}

TEST_F(HttpGetTest, ContentLengthThatIsNoNumberEndsTheDownload)
{
    server.chunks = {"HTTP/1.0 200 OK\r\nContent-Length: many\r\n\r\nabc"};
    EXPECT_EQ(run(), http::Outcome::BadHeader);
    EXPECT_EQ(readFile(target), QByteArray("old file"));
}

TEST_F(HttpGetTest, FileRefusedByTheValidatorIsNotPutInPlace)
{
    server.chunks = {LocalHttpServer::ok(5) + "hello"};
    QString seen;
    // The validator gets the path of a fully written file and runs before the target is replaced.
    // After a refusal that file must be gone too.
    EXPECT_EQ(run([&](const QString &path) {
                  seen = QString::fromLatin1(readFile(path));
                  return false;
              }),
              http::Outcome::Rejected);
    EXPECT_EQ(seen, QStringLiteral("hello"));
    EXPECT_EQ(readFile(target), QByteArray("old file"));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("HeSui_js1.mdb")});
}

TEST_F(HttpGetTest, HostileServersEndInBoundedTimeAndKeepNothing)
{
    struct Case {
        const char *what;
        QList<QByteArray> chunks;
        http::Outcome outcome;
    };
    // One byte every 15 ms, never idle, for a minute at least: only the
    // deadline ends it first, however slow the machine.
    QList<QByteArray> trickle{LocalHttpServer::ok(4000)};
    // The 4000 bytes stay below the 4096 limit set further down, so size can't end this transfer.
    for (int i = 0; i < 4000; ++i)
        trickle << QByteArray(1, 'x');
    // The announced 100000 must be refused although only 10 bytes follow. Without a length the
    // received bytes count: 3000 fit into 4096, 6000 don't.
    const Case cases[] = {
        {"a body that trickles past the deadline", trickle, http::Outcome::TimedOut},
        {"a length above the limit", {LocalHttpServer::ok(100000) + bytes(10, 'x')}, http::Outcome::TooLarge},
        {"a body longer than the limit without a length",
         {"HTTP/1.0 200 OK\r\n\r\n" + bytes(3000, 'x'), bytes(3000, 'x')},
         http::Outcome::TooLarge},
        {"a body without a length that trickles past the deadline",
         QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\n"} + trickle.mid(1),
         http::Outcome::TimedOut},
        {"a header without end",
         {"HTTP/1.0 200 OK\r\nX: " + bytes(10000, 'y'), bytes(10000, 'y')},
         http::Outcome::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server.chunks = c.chunks;
        // What is too large ends by its size: its deadline only catches a
        // hang.
        const int deadline = c.outcome == http::Outcome::TimedOut ? 600 : 10 * 60 * 1000;
        EXPECT_EQ(run({}, [deadline](http::HttpGet &get) {
                      get.setDeadline(deadline);
                      get.setMaxBytes(4096);
                  }),
                  c.outcome);
        EXPECT_EQ(readFile(target), QByteArray("old file"));
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral("HeSui_js1.mdb")});
    }
}

TEST_F(HttpGetTest, ValidatorsJournalFilesGoAndTheNewFileKeepsTheOldOnesPermissions)
{
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // SQLite keeps its write-ahead log under this suffix. A log of the old file must not stay
    // beside the new one, as it doesn't belong to that content.
    writeFile(target + QStringLiteral("-wal"), "stale journal of the old file");
    server.chunks = {LocalHttpServer::ok(5) + "hello"};
    EXPECT_EQ(run([](const QString &path) {
                  // A check that opens the file as a database may leave these.
                  writeFile(path + QStringLiteral("-wal"), "w");
                  writeFile(path + QStringLiteral("-shm"), "s");
                  return true;
              }),
              http::Outcome::Completed);
    EXPECT_EQ(readFile(target), QByteArray("hello"));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("HeSui_js1.mdb")});
    // Qt reports the User flags for the current user in addition to the Owner flags, so they
    // appear here though setPermissions() never named them.
    EXPECT_EQ(QFileInfo(target).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                  QFile::ReadOther);
}

TEST_F(HttpGetTest, NoServerListeningIsABrokenTransfer)
{
    http::HttpGet get;
    QSignalSpy done(&get, &http::HttpGet::finished);
    get.start(QStringLiteral("127.0.0.1"), 1, QStringLiteral("http://127.0.0.1:1/x"), target);
    // ASSERT and not EXPECT, because first() on an empty spy is invalid.
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.first().first().value<http::Outcome>(), http::Outcome::Broken);
    EXPECT_EQ(readFile(target), QByteArray("old file"));
}

TEST(Links, OnlyWebAddressesLongerThanFiveCharactersOpen)
{
    ui::testing::install();
    struct Case {
        const char *link;
        bool opens;
    } cases[] = {
        {"http://example.com/a", true},
        {"  https://example.com  ", true},
        {"http://x", true},
        {"12345", false},
        {"http:", false},
        {"     ", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"www.example.com", false},
    };
    for (const Case &c : cases) {
        ui::testing::openedUrls().clear();
        EXPECT_EQ(http::openLink(QString::fromLatin1(c.link)), c.opens) << c.link;
        // The return value and the recorded list must agree: a link reported as refused may not
        // have been opened either.
        EXPECT_EQ(ui::testing::openedUrls().size(), c.opens ? 1 : 0) << c.link;
    }
    ui::testing::reset();
}

} // namespace
