// .xls workbooks made here record by record: what the reader takes from
// them, and how it ends on files that are damaged or made to harm.

#include "Refusal.h"
#include "XlsBuilder.h"
#include "platform/xlsx/ReadBudget.h"
#include "platform/xlsx/Workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace testxls;

namespace
{

// Two sheets, the second active; its cells show every way a value is kept.
// `padding` rows of numbers on the first sheet make the workbook stream
// large enough to live in ordinary sectors instead of the mini stream.
XlsBook valuesBook(int padding = 0)
{
    XlsBook b;
    const int notes = b.addSheet(QStringLiteral("说明"));
    const int goods = b.addSheet(QStringLiteral("商品"));
    b.setActive(goods);
    b.text(notes, 0, 0, QStringLiteral("请在第二页填写商品"));
    for (int r = 0; r < padding; ++r)
        b.number(notes, r + 1, 0, r);
    b.text(goods, 0, 0, QStringLiteral("编号"));
    b.text(goods, 0, 1, QStringLiteral("名称"));
    b.text(goods, 1, 0, QStringLiteral("SP0001"));
    // Long enough to run over several pieces of the shared strings.
    b.text(goods, 1, 1, QStringLiteral("青岛啤酒经典十度五百毫升瓶装"), true);
    b.text(goods, 2, 1, QStringLiteral("Coca-Cola classic 330ml can, twenty-four"));
    b.label(goods, 3, 1, QStringLiteral("散装白酒"));
    b.number(goods, 1, 2, 3.25);
    b.rk(goods, 2, 2, rkInteger(-4));
    b.rk(goods, 3, 2, rkHundredths(1234));
    b.mulRk(goods, 4, 1, {rkInteger(7), rkHundredths(-250), rkInteger(100000)});
    b.formula(goods, 5, 0, 42.5);
    b.formulaText(goods, 5, 1, QStringLiteral("合计"));
    b.formulaBool(goods, 5, 2, true);
    b.formulaError(goods, 5, 3, 0x07);
    b.boolean(goods, 6, 0, false);
    b.date(goods, 6, 1, 39877);     // 2009-03-05
    b.date(goods, 6, 2, 39877.75); // and a quarter to its end
    b.setStringPieceSize(40);
    return b;
}

QVariant text(const char *s)
{
    return QString::fromUtf8(s);
}

void expectValues(const std::vector<xlsx::Sheet> &sheets)
{
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("说明"));
    EXPECT_FALSE(sheets[0].active);
    const xlsx::Sheet &s = xlsx::activeSheet(sheets);
    EXPECT_EQ(s.name, QStringLiteral("商品"));
    struct Case {
        int row, col;
        QVariant value;
    } cases[] = {
        {0, 0, text("编号")},
        {1, 0, text("SP0001")},
        {1, 1, text("青岛啤酒经典十度五百毫升瓶装")},
        {2, 1, text("Coca-Cola classic 330ml can, twenty-four")},
        {3, 1, text("散装白酒")},
        {1, 2, 3.25},
        {2, 2, -4.0},
        {3, 2, 12.34},
        {4, 1, 7.0},
        {4, 2, -2.5},
        {4, 3, 100000.0},
        {5, 0, 42.5},
        {5, 1, text("合计")},
        {5, 2, 1.0},
        {5, 3, text("#DIV/0!")},
        {6, 0, 0.0},
        {6, 1, text("2009-03-05")},
        {6, 2, text("2009-03-05 18:00:00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const QVariant v = s.cell(c.row, c.col);
        ASSERT_EQ(v.typeId(), c.value.typeId()) << v.toString().toStdString();
        if (c.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(v.toString(), c.value.toString());
    }
    EXPECT_FALSE(s.cell(0, 2).isValid());
    EXPECT_EQ(s.rowCount(), 7);
}

void put32(QByteArray &b, qsizetype at, quint32 v)
{
    b.replace(at, 4, le32(v));
}

} // namespace

TEST(Xls, TheActiveSheetAndEveryKindOfValueAreRead)
{
    QTemporaryDir dir;
    struct Variant {
        const char *what;
        int padding, sectorShift;
    } variants[] = {
        {"a small workbook in the mini stream", 0, 9},
        {"a large workbook in ordinary sectors", 400, 9},
        {"four-kilobyte sectors", 400, 12},
    };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        const QString path = dir.filePath(QStringLiteral("values.xls"));
        ASSERT_TRUE(writeFile(path, xlsFile(valuesBook(v.padding), v.sectorShift)));
        expectValues(xlsx::readWorkbook(path));
    }
}

TEST(Xls, TheWorkbookStreamIsFoundAmongOthers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("streams.xls"));
    const QByteArray summary(300, '\x01');
    ASSERT_TRUE(writeFile(path, compoundFile({{QStringLiteral("\x05SummaryInformation"), summary},
                                              {QStringLiteral("WORKBOOK"), valuesBook(300).stream()},
                                              {QStringLiteral("\x05DocumentSummaryInformation"), summary}})));
    expectValues(xlsx::readWorkbook(path));
}

TEST(Xls, WhatCannotBeReadEndsInAClearMessageQuickly)
{
    // Sector layout of the large one-stream file the cases change: the
    // allocation table in sector 0, the directory in sector 1, the workbook
    // from sector 2 on; sector n lies at 512 * (n + 1).
    const QByteArray good = xlsFile(valuesBook(3300));
    ASSERT_EQ(good.mid(44, 8), le32(1) + le32(1)); // one table sector, the directory next
    ASSERT_GT(good.size(), 512 * 116);
    const QByteArray small = xlsFile(valuesBook());
    auto changed = [](QByteArray b, qsizetype at, quint32 v) {
        put32(b, at, v);
        return b;
    };
    auto withStream = [](const QByteArray &stream) { return compoundFile({{QStringLiteral("Workbook"), stream}}); };
    auto book = [](const std::function<void(XlsBook &)> &change) {
        XlsBook b = valuesBook();
        change(b);
        return b.stream();
    };
    QByteArray loopingDifat = good;
    put32(loopingDifat, 44, 112);                   // more tables than the header lists
    put32(loopingDifat, 68, 5);                     // listed on in sector 5,
    put32(loopingDifat, 512 * 6 + 508, 5);          // which names itself as the next list
    QByteArray cutStream = book([](XlsBook &) {});
    cutStream.chop(4); // the last sheet's EOF
    QByteArray pastTheEnd = cutStream + le16(0x0203) + le16(60000) + QByteArray(10, '\0');
    QByteArray biff5 = book([](XlsBook &) {});
    biff5.replace(4, 2, le16(0x0500));
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"cut in its header", good.left(300), "损坏"},
        {"cut in half", good.left(good.size() / 2), "损坏"},
        {"a small one cut in its mini stream", small.left(small.size() - 700), "损坏"},
        {"an allocation chain that loops", changed(good, 512 + 4 * 40, 30), "损坏"},
        {"a chain that leaves the file", changed(good, 512 + 4 * 40, 0x00FFFFFF), "损坏"},
        {"a directory chain onto itself", changed(good, 512 + 4 * 1, 1), "损坏"},
        {"sector tables listed in a loop", loopingDifat, "损坏"},
        {"a stream that says it holds 2 GB", changed(good, 1024 + 128 + 120, 0x7FFFFFFF), "损坏"},
        {"a stream larger than the file", changed(good, 1024 + 128 + 120, quint32(good.size()) * 2), "损坏"},
        {"a directory tree that loops", changed(good, 1024 + 128 + 72, 1), "损坏"},
        {"a directory link past its entries", changed(good, 1024 + 76, 999), "损坏"},
        {"a mini chain that loops", changed(small, 512 * 3, 0), "损坏"},
        {"no workbook stream", compoundFile({{QStringLiteral("Other"), valuesBook().stream()}}), "损坏"},
        {"more shared strings declared than held",
         withStream(book([](XlsBook &b) { b.declareUniqueStrings(5000000); })), "损坏"},
        {"a shared string beyond the list",
         withStream(book([](XlsBook &b) { b.raw(1, 0x00FD, le16(9) + le16(0) + le16(15) + le32(99)); })), "损坏"},
        {"a row of numbers whose last column disagrees",
         withStream(book([](XlsBook &b) { b.raw(1, 0x00BD, le16(9) + le16(0) + le16(15) + le32(2) + le16(5)); })),
         "损坏"},
        {"a number record too short",
         withStream(book([](XlsBook &b) { b.raw(1, 0x0203, le16(9) + le16(0) + le16(15)); })), "损坏"},
        {"a sheet placed beyond the stream",
         withStream(book([](XlsBook &b) {
             b.globalRecord(record(0x0085, le32(0x7FFFFFF0) + QByteArray(2, '\0') + QByteArray("\x01\x00" "X", 3)));
         })),
         "损坏"},
        {"the last sheet without its end", withStream(cutStream), "损坏"},
        {"a record longer than the stream", withStream(pastTheEnd), "损坏"},
        {"a workbook with a password",
         withStream(book([](XlsBook &b) { b.globalRecord(record(0x002F, le16(1) + QByteArray(52, '\0'))); })),
         "密码"},
        {"an Excel 95 workbook", withStream(biff5), "Excel 95"},
        {"a record run on over 100,000 empty pieces",
         withStream(book([](XlsBook &b) { b.globalRecord(record(0x003C, {}).repeated(100000)); })), "损坏"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("crafted.xls"));
        ASSERT_TRUE(writeFile(path, c.bytes));
        expectRefusedSoon(path, c.message, 4LL << 20);
    }
}

TEST(Xls, TwoSheetsOverOneSheetsRecordsAreRefused)
{
    // Sheets that all point at one sheet's records would have them read
    // again and again; a workbook never shares them.
    auto stream = [](quint32 secondAt) {
        XlsBook b;
        b.number(b.addSheet(QStringLiteral("A")), 0, 0, 1);
        if (secondAt)
            b.globalRecord(record(0x0085, le32(secondAt) + QByteArray(2, '\0') + QByteArray("\x01\x00" "B", 3)));
        return b.stream();
    };
    const qsizetype first = stream(0).indexOf(QByteArray::fromHex("0908100000061000"));
    ASSERT_GT(first, 0);
    const QByteArray shared = stream(quint32(first) + 13); // the extra sheet record moves the sheet on
    ASSERT_EQ(shared.indexOf(QByteArray::fromHex("0908100000061000")), first + 13);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.xls"));
    ASSERT_TRUE(writeFile(path, compoundFile({{QStringLiteral("Workbook"), shared}})));
    EXPECT_TRUE(readError(path).contains(QStringLiteral("损坏"))) << readError(path).toStdString();
}

TEST(Xls, MutatedWorkbooksNeverCrash)
{
    // A few thousand random changes to a good workbook, both to the file
    // and to the records inside it: each reads or ends in an Error.
    const QByteArray stream = valuesBook(40).stream();
    const QByteArray file = xlsFile(valuesBook(40));
    std::mt19937 random(20261217);
    auto mutate = [&random](QByteArray b) {
        const int changes = 1 + int(random() % 6);
        for (int i = 0; i < changes && !b.isEmpty(); ++i) {
            const qsizetype at = qsizetype(random() % quint32(b.size()));
            switch (random() % 5) {
            case 0: b[at] = char(random()); break;
            case 1: b[at] = char(0xFF); break;
            case 2: b[at] = 0; break;
            case 3: b.truncate(at); break;
            default: b.replace(at, std::min<qsizetype>(4, b.size() - at), le32(0x7FFFFFFF).left(b.size() - at));
            }
        }
        return b;
    };
    // The bytes go to the reader as the file would give them, without a
    // few thousand writes to disk.
    int read = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        const QByteArray bytes = (i % 2) ? mutate(file) : compoundFile({{QStringLiteral("Workbook"), mutate(stream)}});
        const xlsx::KeepGoing always;
        xlsx::detail::Budget budget{always};
        try {
            xlsx::detail::readXls(bytes, budget);
            ++read;
        } catch (const xlsx::Error &) {
            ++refused;
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(Xls, ReadingStopsWhenTheCallerCancels)
{
    XlsBook b;
    const int s = b.addSheet(QStringLiteral("A"));
    for (int r = 0; r < 20000; ++r)
        b.rk(s, r, 0, rkInteger(r));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.xls"));
    ASSERT_TRUE(writeFile(path, xlsFile(b)));
    // Asked at the first step, and then by the time gone: a no stops it.
    int asked = 0;
    EXPECT_THROW(xlsx::readWorkbook(path, [&asked] { return ++asked < 1; }), xlsx::Cancelled);
    EXPECT_EQ(asked, 1);
    asked = 0;
    EXPECT_EQ(xlsx::readWorkbook(path, [&asked] { return ++asked > 0; }).at(0).cell(19999, 0).toDouble(), 19999);
    EXPECT_GE(asked, 1);
}

TEST(Xls, EachNumberFormatIsJudgedOnceHoweverManyFormatsNameIt)
{
    // 100,000 cell formats naming one number format of 20,000 characters
    // that never says date: judged once, not 100,000 times.
    XlsBook b;
    const int s = b.addSheet(QStringLiteral("A"));
    b.number(s, 0, 0, 5);
    b.globalRecord(record(0x041E, le16(200) + le16(20000) + QByteArray(1, '\0') + QByteArray(20000, '0')));
    const QByteArray xf = record(0x00E0, le16(0) + le16(200) + QByteArray(16, '\0'));
    QByteArray xfs;
    for (int i = 0; i < 100000; ++i)
        xfs += xf;
    b.globalRecord(xfs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formats.xls"));
    ASSERT_TRUE(writeFile(path, xlsFile(b)));
    // Judged 100,000 times, the code alone would be 2,000,000,000
    // characters of work; once, the reading's work is about the file's.
    std::vector<xlsx::Sheet> sheets;
    {
        xlsx::testing::CountedReadings counted;
        sheets = xlsx::readWorkbook(path, [] { return true; });
        EXPECT_LT(counted.counts.work, 20000LL * 1000);
    }
    EXPECT_DOUBLE_EQ(sheets.at(0).cell(0, 0).toDouble(), 5);
    // And 取消 is heeded: the reading asks as it starts, and by the work
    // done after that.
    int asked = 0;
    EXPECT_THROW(xlsx::readWorkbook(path, [&asked] { return ++asked < 1; }), xlsx::Cancelled);
    EXPECT_EQ(asked, 1);
}

TEST(Xls, ATimeRoundedPastTheLastDayReadsAsItsLastSecond)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.xls"));
    struct Case {
        double serial;
        QVariant value;
    } cases[] = {
        {2958465.99999999884, text("9999-12-31 23:59:59")}, // 23:59:59.9999
        {2958465.5, text("9999-12-31 12:00:00")},
        {2958465, text("9999-12-31")},
        {2958466, 2958466.0}, // no day of a date: the number
    };
    XlsBook b;
    const int sheet = b.addSheet(QStringLiteral("日期"));
    for (int i = 0; i < int(std::size(cases)); ++i)
        b.date(sheet, i, 0, cases[i].serial);
    ASSERT_TRUE(writeFile(path, xlsFile(b)));
    const std::vector<xlsx::Sheet> sheets = xlsx::readWorkbook(path);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].serial);
        EXPECT_EQ(sheets.at(0).cell(i, 0), cases[i].value);
    }
}
