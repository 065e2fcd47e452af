#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorReason.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

using namespace db;

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.mdb"));
        conn = Connection::open(path, OpenMode::Create);
        conn->execScript(QStringLiteral(
            "CREATE TABLE ckglb (id INTEGER PRIMARY KEY AUTOINCREMENT, ckbh TEXT COLLATE NOCASE UNIQUE, "
            "ckmc TEXT COLLATE NOCASE, sfmr INTEGER NOT NULL DEFAULT 0, kc REAL DEFAULT 0, pic BLOB);"
            "INSERT INTO ckglb (ckbh, ckmc, sfmr, kc) VALUES ('CK0001','主仓库',1,1.5),('CK0002','分仓',0,2);"));
    }
    QTemporaryDir dir;
    QString path;
    ConnectionPtr conn;
};

TEST_F(DbTest, SnapshotNavigationAndCaseInsensitiveFields)
{
    Recordset rs = conn->query(QStringLiteral("SELECT * FROM ckglb ORDER BY id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.text(QStringLiteral("CKMC")), QStringLiteral("主仓库"));
    EXPECT_EQ(rs.integer(QStringLiteral("SfMr")), 1);
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("ckbh")), QStringLiteral("CK0002"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_FALSE(rs.value(QStringLiteral("nosuch")).isValid());
}

// A list's rows read as texts read every value as the snapshot's text of it
// would: numbers as written, NULL empty, text whole.
TEST_F(DbTest, RowsReadAsTextsGiveEachValueAsItsText)
{
    conn->execScript(QStringLiteral("INSERT INTO ckglb (id, ckbh, ckmc, kc) VALUES (-7, NULL, '分仓 二', -0.25)"));
    const TextRows rows = TextRows::read(*conn, QStringLiteral("SELECT id, ckbh, ckmc, kc FROM ckglb WHERE id <> ? ORDER BY id"), {2});
    ASSERT_EQ(rows.columnCount(), 4);
    ASSERT_EQ(rows.rowCount(), 2);
    const QStringList expected[] = {{"-7", "", "分仓 二", "-0.25"}, {"1", "CK0001", "主仓库", "1.5"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(rows.text(r, c), expected[r][c]) << r << "," << c;
    EXPECT_EQ(TextRows::read(*conn, QStringLiteral("SELECT id FROM ckglb WHERE 0")).rowCount(), 0);
    EXPECT_THROW(TextRows::read(*conn, QStringLiteral("SELECT nosuch FROM ckglb")), Error);
}

TEST_F(DbTest, EmptyResultIsOpenWithBofAndEof)
{
    Recordset rs = conn->query(QStringLiteral("SELECT * FROM ckglb WHERE id<0"));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.fieldCount(), 6);
}

// A long result is kept in blocks of two sizes, reused from one snapshot to
// the next: every value reads back as stored, the first snapshot and one made
// in the memory it left.
TEST_F(DbTest, LongSnapshotKeepsEveryValueAsStored)
{
    const int rows = 60000;
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT i, i * 0.25 - 7000, CASE WHEN i % 7 = 0 THEN NULL ELSE '啤酒' || i || char(0) || 'é' END, "
        "CASE WHEN i % 5 = 0 THEN x'00ff00' END, CASE i WHEN 777 THEN printf('%.*c', 200000, 'a') "
        "WHEN 778 THEN zeroblob(100000) ELSE '' END, -i * 4294967296 FROM n")
                            .arg(rows);
    for (int pass = 0; pass < 2; ++pass) {
        Recordset rs = conn->query(sql);
        ASSERT_EQ(rs.recordCount(), rows);
        int checked = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const qint64 i = rs.integerAt(0);
            ASSERT_EQ(i, rs.absolutePosition());
            ASSERT_EQ(rs.typeAt(0), 1);
            ASSERT_EQ(rs.typeAt(1), 2);
            ASSERT_EQ(rs.numberAt(1), double(i) * 0.25 - 7000);
            if (i % 7 == 0) {
                ASSERT_TRUE(rs.isNullAt(2));
                ASSERT_FALSE(rs.value(2).isValid());
            } else {
                const QString text = QStringLiteral("啤酒") + QString::number(i) + QChar(0) + QStringLiteral("é");
                ASSERT_EQ(rs.textAt(2), text);
                ASSERT_EQ(rs.bytesAt(2), QByteArrayView(text.toUtf8()));
            }
            ASSERT_EQ(rs.value(3), i % 5 == 0 ? QVariant(QByteArray("\0\xff\0", 3)) : QVariant());
            if (i == 777)
                ASSERT_EQ(rs.textAt(4), QString(200000, QLatin1Char('a')));
            else if (i == 778)
                ASSERT_EQ(rs.value(4).toByteArray(), QByteArray(100000, '\0'));
            else
                ASSERT_EQ(rs.typeAt(4), 3) << i; // an empty text is not Null
            ASSERT_EQ(rs.integerAt(5), -i * 4294967296LL);
            ++checked;
        }
        EXPECT_EQ(checked, rows);
    }
}

// Two results read apart become one, each value where it was, the second's
// storage outliving the recordset it was read into.
TEST_F(DbTest, RowsReadApartAppendIntoOneResult)
{
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
        "SELECT i, '啤酒' || i, CASE i WHEN 30777 THEN printf('%.*c', 200000, 'b') END FROM n");
    Recordset first = conn->query(sql, {1, 30000});
    {
        Recordset second = conn->query(sql, {30001, 70000});
        Recordset other = conn->query(QStringLiteral("SELECT 1"));
        EXPECT_FALSE(first.appendRows(std::move(other))); // other columns
        EXPECT_EQ(first.recordCount(), 30000);
        ASSERT_TRUE(first.appendRows(std::move(second)));
        EXPECT_FALSE(second.isOpen());
        EXPECT_FALSE(first.appendRows(std::move(second)));
    }
    ASSERT_EQ(first.recordCount(), 70000);
    for (first.moveFirst(); !first.eof(); first.moveNext()) {
        const qint64 i = first.integerAt(0);
        ASSERT_EQ(i, first.absolutePosition());
        ASSERT_EQ(first.textAt(1), QStringLiteral("啤酒") + QString::number(i));
        ASSERT_EQ(first.textAt(2).size(), i == 30777 ? 200000 : 0);
    }
}

// One statement stepped again with other values reads its rows after those
// it read before, into the same result; a statement of other columns reads
// nothing into it.
TEST_F(DbTest, AStatementReadAgainAddsItsRowsToTheSameResult)
{
    Statement st(*conn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
                                       "SELECT i, '啤酒' || i FROM n"));
    st.bindAll({1, 50000});
    Recordset rs = Recordset::fromStatement(st, nullptr);
    for (const auto &[from, to] : {std::pair{50001, 50003}, std::pair{50004, 120000}}) {
        st.reset();
        st.bindAll({from, to});
        ASSERT_TRUE(rs.readMore(st));
    }
    Statement other(*conn, QStringLiteral("SELECT 1"));
    EXPECT_FALSE(rs.readMore(other));
    EXPECT_FALSE(Recordset().readMore(st));
    ASSERT_EQ(rs.recordCount(), 120000);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ASSERT_EQ(rs.integerAt(0), rs.absolutePosition());
        ASSERT_EQ(rs.textAt(1), QStringLiteral("啤酒") + QString::number(rs.absolutePosition()));
    }
}

TEST_F(DbTest, TextsRepeatedDownAColumnReadAsStoredAndChangeAlone)
{
    // Equal texts a row and two rows apart, texts of one length that differ,
    // an empty text beside a Null.
    Recordset rs = conn->query(QStringLiteral(
        "SELECT column1 AS a, column2 AS b FROM (VALUES ('啤酒', '销售'), ('啤酒', '退货'), ('可乐', '销售'), "
        "('啤酒', '退货'), ('雪碧', 'ab'), ('雪碧', 'ac'), ('', 'ac'), (NULL, ''), ('', NULL))"));
    const std::vector<std::pair<QVariant, QVariant>> stored = {
        {QStringLiteral("啤酒"), QStringLiteral("销售")}, {QStringLiteral("啤酒"), QStringLiteral("退货")},
        {QStringLiteral("可乐"), QStringLiteral("销售")}, {QStringLiteral("啤酒"), QStringLiteral("退货")},
        {QStringLiteral("雪碧"), QStringLiteral("ab")},   {QStringLiteral("雪碧"), QStringLiteral("ac")},
        {QStringLiteral(""), QStringLiteral("ac")},       {QVariant(), QStringLiteral("")},
        {QStringLiteral(""), QVariant()}};
    ASSERT_EQ(rs.recordCount(), int(stored.size()));
    for (size_t r = 0; r < stored.size(); ++r) {
        rs.setAbsolutePosition(int(r) + 1);
        EXPECT_EQ(rs.value(0), stored[r].first) << r;
        EXPECT_EQ(rs.value(1), stored[r].second) << r;
        EXPECT_EQ(rs.isNullAt(0), stored[r].first.isNull()) << r;
        EXPECT_EQ(rs.isNullAt(1), stored[r].second.isNull()) << r;
    }
    // A changed cell changes that row alone, however its text was kept.
    rs.setAbsolutePosition(2);
    rs.setValue(QStringLiteral("a"), QStringLiteral("果汁"));
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.textAt(0), QStringLiteral("啤酒"));
    rs.setAbsolutePosition(4);
    EXPECT_EQ(rs.textAt(0), QStringLiteral("啤酒"));
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.textAt(0), QStringLiteral("果汁"));
}

TEST_F(DbTest, FindMovesToMatchOrEof)
{
    Recordset rs = conn->query(QStringLiteral("SELECT * FROM ckglb ORDER BY id"));
    EXPECT_TRUE(rs.find(QStringLiteral("ckbh"), QStringLiteral("ck0002")));
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.moveFirst();
    EXPECT_TRUE(rs.find(QStringLiteral("kc"), 2.0));
    rs.moveFirst();
    EXPECT_FALSE(rs.find(QStringLiteral("ckbh"), QStringLiteral("CK9")));
    EXPECT_TRUE(rs.eof());
}

TEST_F(DbTest, AddNewUpdateAndDeleteWriteBackById)
{
    Recordset rs = conn->query(QStringLiteral("SELECT id, ckbh, ckmc AS name, sfmr FROM ckglb"));
    rs.addNew();
    rs.setValue(QStringLiteral("ckbh"), QStringLiteral("CK0003"));
    rs.setValue(QStringLiteral("name"), QStringLiteral("第三库"));
    rs.update();
    const qint64 id = rs.newId();
    EXPECT_GT(id, 2);
    EXPECT_EQ(rs.integer(QStringLiteral("id")), id);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ckmc FROM ckglb WHERE id=?"), {id}).toString(),
              QStringLiteral("第三库"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT sfmr FROM ckglb WHERE id=?"), {id}).toInt(), 0);

    rs.moveFirst();
    rs.setValue(QStringLiteral("NAME"), QStringLiteral("改名"));
    rs.update();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ckmc FROM ckglb WHERE id=1")).toString(), QStringLiteral("改名"));

    rs.moveFirst();
    rs.remove();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 2);
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(DbTest, WriteBackThatCannotHappenIsAnErrorNotASilentSuccess)
{
    // A changed field with no column behind it would be dropped without a word.
    Recordset joined = conn->query(QStringLiteral("SELECT id, ckmc, kc * 2 AS twice FROM ckglb ORDER BY id"));
    joined.setValue(QStringLiteral("twice"), 10);
    joined.setValue(QStringLiteral("ckmc"), QStringLiteral("改"));
    EXPECT_THROW(joined.update(), Error);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ckmc FROM ckglb WHERE id=1")).toString(), QStringLiteral("主仓库"));

    // A row deleted meanwhile is neither updated nor deleted "successfully".
    Recordset rs = conn->query(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"));
    conn->exec(QStringLiteral("DELETE FROM ckglb WHERE id=1"));
    rs.setValue(QStringLiteral("ckmc"), QStringLiteral("改"));
    EXPECT_THROW(rs.update(), Error);
    rs.moveFirst();
    EXPECT_THROW(rs.remove(), Error);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 1);

    // An id given to a new row is the row's id.
    rs.addNew();
    rs.setValue(QStringLiteral("id"), 1);
    rs.setValue(QStringLiteral("ckmc"), QStringLiteral("现金库"));
    rs.update();
    EXPECT_EQ(rs.newId(), 1);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ckmc FROM ckglb WHERE id=1")).toString(), QStringLiteral("现金库"));
}

TEST_F(DbTest, BoundParametersAreNeverSql)
{
    const QString hostile = QStringLiteral("x'); DROP TABLE ckglb; --");
    conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)"), {QStringLiteral("CK9"), hostile});
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ckmc FROM ckglb WHERE ckbh='CK9'")).toString(), hostile);
    const QString pattern = QStringLiteral("%") + escapeLike(QStringLiteral("50%_")) + QStringLiteral("%");
    conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('A', '50%_off'), ('B', '500 off')"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb WHERE ckmc LIKE ? ESCAPE '\\'"), {pattern})
                  .toInt(),
              1);
}

TEST_F(DbTest, ErrorsCarryStatementAndConstraint)
{
    try {
        conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh) VALUES ('ck0001')"));
        FAIL() << "duplicate code accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.isConstraint());
        EXPECT_TRUE(e.sql().contains(QStringLiteral("INSERT")));
    }
    EXPECT_THROW(conn->query(QStringLiteral("SELECT * FROM nosuch")), Error);
    EXPECT_THROW(conn->exec(QStringLiteral("   ")), Error);
    EXPECT_THROW(conn->exec(QStringLiteral("UPDATE ckglb SET ckmc=? WHERE id=?"), {1}), Error);
}

// A read another thread has made needless stops once told, on this
// thread only; an inner guard gives way to the outer one when it ends.
TEST_F(DbTest, AStatementStopsOnceItsFlagIsSet)
{
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT count(*) FROM n");
    std::atomic<bool> done{false}, never{false};
    {
        StopWhenSet outer(done);
        {
            StopWhenSet inner(never);
            EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM ckglb")).toInt(), 2);
        }
        // Set while the statement runs, or before it begins on a busy
        // machine: either way it stops (not stopped, it would hang the test).
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done = true;
        });
        try {
            conn->scalar(endless);
            ADD_FAILURE() << "an endless statement ended";
        } catch (const Error &e) {
            EXPECT_EQ(e.code(), SQLITE_INTERRUPT);
        }
        other.join();
        // Set before a statement begins, the flag stops it too.
        EXPECT_THROW(conn->query(QStringLiteral("SELECT * FROM ckglb, ckglb a, ckglb b, ckglb c, ckglb d, ckglb e, "
                                                "ckglb f, ckglb g, ckglb h, ckglb i, ckglb j, ckglb k, ckglb l")),
                     Error);
    }
    // Without the guard the flag means nothing.
    EXPECT_EQ(conn->query(QStringLiteral("SELECT * FROM ckglb, ckglb a, ckglb b, ckglb c, ckglb d, ckglb e, ckglb f, "
                                         "ckglb g, ckglb h, ckglb i, ckglb j, ckglb k, ckglb l"))
                  .recordCount(),
              8192);
}

TEST_F(DbTest, SecondStatementIsRefusedNotSilentlyDropped)
{
    // Only the first statement of a text would run while the caller heard of success.
    EXPECT_THROW(conn->exec(QStringLiteral("DELETE FROM ckglb WHERE id=1; DELETE FROM ckglb")), Error);
    EXPECT_THROW(conn->query(QStringLiteral("SELECT 1; SELECT 2")), Error);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 2);
    // A closing semicolon, blanks or a comment after it are no second statement.
    EXPECT_EQ(conn->exec(QStringLiteral("UPDATE ckglb SET kc=3 WHERE id=1;  \n")), 1);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT kc FROM ckglb WHERE id=1; -- the first")).toDouble(), 3.0);
}

// A query that ran is kept prepared for its next run, without the values
// it was given, and follows the table when its columns change; one still in
// use is not handed out twice, and the connection still closes the file.
TEST_F(DbTest, AQueryRunsAgainPreparedAsIfNew)
{
    const QString sql = QStringLiteral("SELECT * FROM ckglb WHERE id = ?");
    sqlite3_stmt *first = nullptr;
    {
        Statement st(*conn, sql);
        st.bind(1, 1);
        ASSERT_TRUE(st.step());
        first = st.handle();
        Statement nested(*conn, sql); // the same text while the first runs
        EXPECT_NE(nested.handle(), first);
        nested.bind(1, 2);
        EXPECT_TRUE(nested.step());
    }
    {
        Statement again(*conn, sql);
        EXPECT_EQ(again.handle(), first);
        EXPECT_FALSE(again.step()) << "no value is left bound from the last run";
    }
    conn->exec(QStringLiteral("ALTER TABLE ckglb ADD COLUMN bz TEXT"));
    conn->exec(QStringLiteral("UPDATE ckglb SET bz = 'x' WHERE id = 2"));
    {
        const Recordset rs = conn->query(sql, {2});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("bz")), QStringLiteral("x"));
    }

    // The last connection to a file in WAL mode removes its log as it
    // closes: a connection kept open by a statement would not.
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    conn.reset();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction tx(*conn);
        conn->exec(QStringLiteral("DELETE FROM ckglb"));
    }
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 2);
    {
        Transaction tx(*conn);
        conn->exec(QStringLiteral("DELETE FROM ckglb WHERE id=1"));
        {
            Savepoint sp(*conn);
            conn->exec(QStringLiteral("DELETE FROM ckglb"));
        }
        tx.commit();
    }
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 1);
    // A second connection sees only committed rows.
    auto other = Connection::open(path);
    Transaction tx(*conn);
    conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh) VALUES ('CK7')"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 1);
}

// A hard link made to a data file while it is open: another program writing
// through that name keeps its journal beside it, where this connection never
// looks, and both journals would be put into the one file. No write goes in
// while the file has a second name, in a transaction or alone, and the
// refusal names the file; once the name is gone, writes go in again.
TEST_F(DbTest, NoWriteGoesIntoAFileThatHasASecondName)
{
    const QString second = dir.filePath(QStringLiteral("second.mdb"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    const auto expectRefused = [&](const std::function<void()> &write) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const Error &e) {
            EXPECT_EQ(reasonOf(e), QStringLiteral("数据文件“%1”另有其他链接（硬链接）")
                                       .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
            EXPECT_FALSE(e.isConstraint());
            EXPECT_TRUE(e.message().contains(QStringLiteral("second name"))) << e.what(); // for the log
        }
    };
    expectRefused([&] { conn->exec(QStringLiteral("DELETE FROM ckglb WHERE id=1")); });
    expectRefused([&] {
        Transaction tx(*conn);
        conn->exec(QStringLiteral("INSERT INTO ckglb (ckbh) VALUES ('CK9')"));
        tx.commit();
    });
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(Connection::open(path, OpenMode::ReadOnly)->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 2);
    // Reading goes on.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ckmc FROM ckglb WHERE id=1")).toString(), QStringLiteral("主仓库"));

    ASSERT_TRUE(QFile::remove(second));
    conn->exec(QStringLiteral("DELETE FROM ckglb WHERE id=1"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 1);
}

TEST_F(DbTest, ReadOnlyConnectionRefusesWrites)
{
    auto ro = Connection::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(ro->scalar(QStringLiteral("SELECT COUNT(*) FROM ckglb")).toInt(), 2);
    EXPECT_THROW(ro->exec(QStringLiteral("DELETE FROM ckglb")), Error);
    EXPECT_THROW(Connection::open(dir.filePath(QStringLiteral("missing.mdb"))), Error);
}

TEST_F(DbTest, NotADatabaseFailsOnOpen)
{
    QFile f(dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(Connection::open(f.fileName()), Error);
}

TEST_F(DbTest, JetFunctions)
{
    struct Case {
        const char *expr;
        QVariant expected;
    } cases[] = {
        {"year('2009-03-05')", 2009},
        {"month('2009-03-05 10:00:00')", 3},
        {"day('2009-03-05')", 5},
        {"len('可口可乐')", 4},
        {"mid('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"nz(NULL, 7)", 7},
        {"val(' 12.5kg')", 12.5},
        {"ucase('abc')", QStringLiteral("ABC")},
        {"datediff('d', '2009-03-01', '2009-03-05')", 4},
        {"iif(1>0, 'y', 'n')", QStringLiteral("y")},
    };
    for (const Case &c : cases) {
        QVariant v = conn->scalar(QStringLiteral("SELECT ") + QString::fromUtf8(c.expr));
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.expr;
    }
    jxc::clock::setNow(QDateTime(QDate(2010, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT now()")).toString(), QStringLiteral("2010-01-02 03:04:05"));
    jxc::clock::setNow(QDateTime());
}

// A scratch copy's open once switched the file to WAL and back, waiting for
// the disk twice before its change began.
TEST_F(DbTest, AScratchConnectionKeepsTheFilesJournalModeAndWritesNoJournal)
{
    conn->execScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
    conn.reset();
    auto headerMode = [this] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QByteArray(f.read(20)).mid(18, 2) : QByteArray();
    };
    const QByteArray legacy("\x01\x01", 2);
    ASSERT_EQ(headerMode(), legacy);
    {
        auto scratch = Connection::open(path, OpenMode::Scratch);
        Transaction tx(*scratch);
        scratch->exec(QStringLiteral("DELETE FROM ckglb WHERE ckbh='CK0002'"));
        for (const char *side : {"-journal", "-wal"})
            EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(side))) << side;
        tx.commit();
    }
    EXPECT_EQ(headerMode(), legacy);
    EXPECT_EQ(Connection::open(path, OpenMode::ReadOnly)->scalar(QStringLiteral("SELECT count(*) FROM ckglb")).toInt(), 1);
}
