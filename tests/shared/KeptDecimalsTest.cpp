// The upgrade from version 3, the last before the headers kept the decimals
// their lines were rounded at: each older document gets those its lines add up to
// its total at, the file's own first, in the upgrade's one transaction, and
// says how far it is.
#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"
#include "shared/Installation.h"
#include "shared/KeptDecimals.h"
#include "support/TestEnv.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct Line {
    double sl, dj;
};

// A document of `header` with its total(s) and lines; an assembly has a
// second table of lines and its total.
struct Document {
    const char *what;
    const char *header;
    double total;
    std::vector<Line> lines;
    double secondTotal = 0;
    std::vector<Line> secondLines = {};
};

// The quick look at a figure's decimals says what its digits written out say.
TEST(KeptDecimals, AFigureCarriesAtMostTheDecimalsItsDigitsShow)
{
    for (const double v : {0.0, 0.11, -0.4011, 0.1 + 0.2, 2.675, 1e-11, 0.125, 123456789012.3456, 99999999999.99999,
                           1e15, 1234567.0000001, 1.0 / 3})
        for (int d = 0; d <= fmt::kMostDecimals; ++d)
            EXPECT_EQ(fmt::carriesAtMost(v, d), fmt::decimalsOf(v) <= d) << v << " at " << d;
}

class KeptDecimalsTest : public testenv::DataFixture
{
protected:
    db::ConnectionPtr data() { return db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb"))); }

    // Writes the document as a file of version 3 held it; its id.
    static qint64 write(db::Connection &conn, const Document &d)
    {
        const QString header = QString::fromLatin1(d.header);
        const bool assembly = header == QLatin1String("czb");
        if (assembly)
            conn.exec(QStringLiteral("INSERT INTO czb (czqhjje, czhhjje) VALUES (?, ?)"), {d.total, d.secondTotal});
        else
            conn.exec(QStringLiteral("INSERT INTO %1 (hjje) VALUES (?)").arg(header), {d.total});
        const qint64 id = conn.lastInsertId();
        const bool rebate = header == QLatin1String("flb");
        const auto lines = [&](const QString &table, const QString &link, const std::vector<Line> &ls) {
            for (const Line &l : ls)
                conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                              .arg(table, link, QLatin1String(rebate ? "flsl" : "sl"),
                                   QLatin1String(rebate ? "fldj" : "dj")),
                          {id, l.sl, l.dj});
        };
        if (assembly) {
            lines(QStringLiteral("czqb_mx"), QStringLiteral("czbid"), d.lines);
            lines(QStringLiteral("czhb_mx"), QStringLiteral("czbid"), d.secondLines);
        } else {
            lines(header + QStringLiteral("_mx"), header + QStringLiteral("id"), d.lines);
        }
        return id;
    }

    // The headers as version 3, the last before they kept their decimals,
    // had them: no column of the decimals.
    static void takeBack(db::Connection &conn)
    {
        for (const char *table : kHeaders)
            conn.execScript(QStringLiteral("ALTER TABLE %1 DROP COLUMN jexs").arg(QLatin1String(table)));
        conn.execScript(QStringLiteral("ALTER TABLE czb DROP COLUMN czhjexs"));
        conn.execScript(QStringLiteral("PRAGMA user_version=3"));
    }

    static std::optional<int> keptDecimals(db::Connection &conn, const char *header, qint64 id,
                                           const char *column = "jexs")
    {
        const QVariant v = conn.scalar(
            QStringLiteral("SELECT %2 FROM %1 WHERE id = ?").arg(QLatin1String(header), QLatin1String(column)), {id});
        return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
    }

    static constexpr const char *kHeaders[] = {"cgb", "xsb", "hsb", "flb", "jrjcb", "czb"};
};

TEST_F(KeptDecimalsTest, EachOlderDocumentKeepsTheDecimalsItsLinesAddUpAtTheFilesOwnFirst)
{
    struct Case {
        Document document;
        int set;                      // the amount decimals the file sets
        std::optional<int> expected;  // the decimals the document keeps
        std::optional<int> produced = std::nullopt; // those an assembly's produced lines keep
    };
    const Case cases[] = {
        // 0.0605 + 0.0495 = 0.11, and 0.06 + 0.05 too: the file's own.
        {{"a receipt adding up at four and at two", "cgb", 0.11, {{0.55, 0.11}, {0.45, 0.11}}}, 4, 4},
        {{"a receipt adding up at four and at two", "cgb", 0.11, {{0.55, 0.11}, {0.45, 0.11}}}, 2, 2},
        // Figures of four decimals were not stored at two.
        {{"an issue of four-decimal figures", "xsb", 2.4044, {{1, 1.0044}, {1.2345, 1.1341}}}, 2, 4},
        // 0.125 + 0.125: at two decimals 0.13 + 0.13 = 0.26.
        {{"an issue adding up at three alone", "xsb", 0.25, {{0.25, 0.5}, {0.25, 0.5}}}, 2, 3},
        {{"a recycling adding up at none", "hsb", 9.99, {{1, 1}}}, 4, std::nullopt},
        {{"a recycling without lines", "hsb", 0, {}}, 4, std::nullopt},
        {{"a rebate, of its own figures", "flb", 1.5, {{3, 0.5}}}, 4, 4},
        {{"a loan", "jrjcb", 0.0605, {{0.55, 0.11}}}, 4, 4},
        {{"an assembly of both tables at four", "czb", 0.0605, {{0.55, 0.11}}, 0.0495, {{0.45, 0.11}}}, 4, 4, 4},
        {{"an assembly of one table of lines", "czb", 0.1234, {{1, 0.1234}}, 0, {}}, 2, 4, std::nullopt},
        // The goods taken apart at four decimals, those made at two: each
        // table keeps its own.
        {{"an assembly of its tables at two decimals apart", "czb", 0.1234, {{1, 0.1234}}, 0.12, {{1, 0.12}}}, 2, 4, 2},
    };
    for (const int set : {4, 2}) {
        SCOPED_TRACE(set);
        std::vector<std::pair<const Case *, qint64>> written;
        {
            auto conn = data();
            conn->exec(QStringLiteral("UPDATE xtglb SET jews = ?"), {set});
            for (const Case &c : cases)
                if (c.set == set)
                    written.emplace_back(&c, write(*conn, c.document));
            takeBack(*conn);
        }
        auto conn = data();
        dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data);
        EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
        for (const auto &[c, id] : written) {
            EXPECT_EQ(keptDecimals(*conn, c->document.header, id), c->expected) << c->document.what;
            if (QLatin1String(c->document.header) == QLatin1String("czb")) {
                EXPECT_EQ(keptDecimals(*conn, "czb", id, "czhjexs"), c->produced) << c->document.what;
            }
        }
    }
}

// Version 5 kept one jexs for both of an assembly's line tables, null where
// an edit had left them at different decimals: brought up to this version,
// an assembly that kept one keeps it for each table, and one that kept none
// gets each table's from its own lines (the goods taken apart at four, those
// made at two).
TEST_F(KeptDecimalsTest, AnAssemblyOfVersion5KeepsTheDecimalsOfEachOfItsTables)
{
    const Document atTwo{"an assembly saved at two", "czb", 0.11, {{0.55, 0.11}, {0.45, 0.11}}, 0.1, {{1, 0.1}}};
    const Document apart{"an assembly edited apart", "czb", 0.1234, {{1, 0.1234}}, 0.12, {{1, 0.12}}};
    qint64 keptTwo = 0, keptNone = 0;
    {
        auto conn = data();
        conn->exec(QStringLiteral("UPDATE xtglb SET jews = 2"));
        keptTwo = write(*conn, atTwo);
        conn->exec(QStringLiteral("UPDATE czb SET jexs = 2 WHERE id = ?"), {keptTwo});
        keptNone = write(*conn, apart);
        conn->execScript(QStringLiteral("ALTER TABLE czb DROP COLUMN czhjexs; PRAGMA user_version=5"));
    }
    auto conn = data();
    dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data);
    EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
    EXPECT_EQ(keptDecimals(*conn, "czb", keptTwo), 2);
    EXPECT_EQ(keptDecimals(*conn, "czb", keptTwo, "czhjexs"), 2);
    EXPECT_EQ(keptDecimals(*conn, "czb", keptNone), 4);
    EXPECT_EQ(keptDecimals(*conn, "czb", keptNone, "czhjexs"), 2);
}

// A file brought up to version 4 before the upgrade filled the decimals in
// kept its older documents' null: the next upgrade fills those, and a
// document that keeps its decimals (a receipt saved at two, whose lines add
// up at the four set now too) keeps them.
TEST_F(KeptDecimalsTest, AFileOfVersion4FillsInOnlyTheDecimalsItsDocumentsKeepNone)
{
    qint64 savedAtTwo = 0, keptNone = 0;
    {
        auto conn = data();
        savedAtTwo = write(*conn, {"a receipt saved at two", "cgb", 0.11, {{0.55, 0.11}, {0.45, 0.11}}});
        conn->exec(QStringLiteral("UPDATE cgb SET jexs = 2 WHERE id = ?"), {savedAtTwo});
        keptNone = write(*conn, {"a receipt of version 3", "cgb", 0.11, {{0.55, 0.11}, {0.45, 0.11}}});
        conn->execScript(QStringLiteral("PRAGMA user_version=4"));
    }
    std::vector<std::pair<qint64, qint64>> told;
    const dbsetup::UpgradeProgress progress([&](qint64 done, qint64 total) { told.emplace_back(done, total); });
    auto conn = data();
    dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data);
    EXPECT_EQ(keptDecimals(*conn, "cgb", savedAtTwo), 2);
    EXPECT_EQ(keptDecimals(*conn, "cgb", keptNone), 4);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(qint64(1), qint64(1)));
}

// The fill says how far it is, from none to every document; a 取消 told
// through it leaves the file as it was, at version 3.
TEST_F(KeptDecimalsTest, TheFillSaysHowFarItIsAndACancelLeavesTheFileAsItWas)
{
    constexpr int kDocuments = 10000;
    {
        auto conn = data();
        db::Transaction tx(*conn);
        for (int i = 0; i < kDocuments; ++i)
            write(*conn, {"a receipt", "cgb", 0.11, {{0.55, 0.11}, {0.45, 0.11}}});
        write(*conn, {"an issue", "xsb", 1, {{1, 1}}});
        tx.commit();
        takeBack(*conn);
    }
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to its end");
        std::vector<std::pair<qint64, qint64>> told;
        dbsetup::UpgradeProgress progress([&](qint64 done, qint64 total) {
            told.emplace_back(done, total);
            if (cancel && done > 0)
                throw dbsetup::UpgradeCancelled{};
        });
        auto conn = data();
        if (cancel) {
            EXPECT_THROW(dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data), dbsetup::UpgradeCancelled);
            EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 3);
            EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('cgb') WHERE name = 'jexs'"))
                          .toInt(),
                      0);
            EXPECT_EQ(told.size(), 2u);
            continue;
        }
        dbsetup::upgradeDatabase(*conn, dbsetup::Kind::Data);
        ASSERT_GE(told.size(), 3u);
        EXPECT_EQ(told.front(), std::make_pair(qint64(0), qint64(kDocuments + 1)));
        EXPECT_EQ(told.back(), std::make_pair(qint64(kDocuments + 1), qint64(kDocuments + 1)));
        for (size_t k = 1; k < told.size(); ++k)
            EXPECT_LE(told[k - 1].first, told[k].first);
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM cgb WHERE jexs = 4")).toInt(), kDocuments);
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT jexs FROM xsb")).toInt(), 4);
    }
}

} // namespace
