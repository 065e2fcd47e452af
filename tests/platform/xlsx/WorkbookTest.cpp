#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QString fixture(const char *name)
{
    return QStringLiteral(JXC_XLSX_TEST_DATA "/") + QString::fromLatin1(name);
}
} // namespace

TEST(CellRef, Table)
{
    struct Case {
        const char *ref;
        bool ok;
        int row, col;
    } cases[] = {{"A1", true, 0, 0},   {"B2", true, 1, 1}, {"Z10", true, 9, 25}, {"AA1", true, 0, 26},
                 {"ab3", true, 2, 27}, {"A", false, 0, 0}, {"1", false, 0, 0},   {"A0", false, 0, 0},
                 {"A1B", false, 0, 0}, {"", false, 0, 0}};
    for (const Case &c : cases) {
        int r = -1, col = -1;
        EXPECT_EQ(xlsx::parseCellRef(QString::fromLatin1(c.ref), &r, &col), c.ok) << c.ref;
        if (c.ok) {
            EXPECT_EQ(r, c.row) << c.ref;
            EXPECT_EQ(col, c.col) << c.ref;
        }
    }
}

TEST(Workbook, WrittenWorkbookReadsBackWithTextsAndNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    xlsx::WorkbookWriter wb;
    const int s = wb.addSheet();
    xlsx::CellFormat shrink;
    shrink.shrinkToFit = true;
    wb.writeText(s, 0, 0, QStringLiteral("商品名称"), shrink);
    wb.writeText(s, 0, 1, QStringLiteral("金额"), shrink);
    wb.writeValue(s, 1, 0, QStringLiteral("青岛啤酒"), shrink);
    wb.writeValue(s, 1, 1, QStringLiteral("1,234.50"), shrink);
    wb.writeValue(s, 2, 0, QStringLiteral("000123")); // a code keeps its zeros
    wb.writeValue(s, 2, 1, QStringLiteral("-4"));
    wb.writeValue(s, 3, 0, QStringLiteral("6901234567890123")); // bar code: text
    wb.writeValue(s, 3, 1, QStringLiteral("0.5"));
    wb.writeValue(s, 3, 3, QStringLiteral("2009-03-05"));
    wb.writeText(s, 4, 0, QString()); // writes nothing
    const int s2 = wb.addSheet(QStringLiteral("其它"));
    wb.writeNumber(s2, 2, 2, 7);
    QString err;
    ASSERT_TRUE(wb.save(path, &err)) << err.toStdString();

    const auto sheets = xlsx::readWorkbook(path);
    ASSERT_EQ(sheets.size(), 2u);
    const xlsx::Sheet &a = sheets[0];
    EXPECT_EQ(a.name, QStringLiteral("Sheet1"));
    EXPECT_EQ(a.cell(0, 0).toString(), QStringLiteral("商品名称"));
    EXPECT_EQ(a.cell(1, 1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(a.cell(1, 1).toDouble(), 1234.5);
    EXPECT_EQ(a.cell(2, 0).typeId(), QMetaType::QString);
    EXPECT_EQ(a.cell(2, 0).toString(), QStringLiteral("000123"));
    EXPECT_DOUBLE_EQ(a.cell(2, 1).toDouble(), -4);
    EXPECT_EQ(a.cell(3, 0).toString(), QStringLiteral("6901234567890123"));
    EXPECT_DOUBLE_EQ(a.cell(3, 1).toDouble(), 0.5);
    EXPECT_FALSE(a.cell(3, 2).isValid());
    EXPECT_EQ(a.cell(3, 3).toString(), QStringLiteral("2009-03-05"));
    EXPECT_FALSE(a.cell(4, 0).isValid());
    EXPECT_EQ(sheets[1].name, QStringLiteral("其它"));
    EXPECT_DOUBLE_EQ(sheets[1].cell(2, 2).toDouble(), 7);
}

TEST(Workbook, SaveReplacesAnExistingFileAndFailsCleanlyWhereItCannotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("same.xlsx"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    xlsx::WorkbookWriter wb;
    wb.writeText(wb.addSheet(), 0, 0, QStringLiteral("新"));
    ASSERT_TRUE(wb.save(path));
    EXPECT_EQ(xlsx::readWorkbook(path)[0].cell(0, 0).toString(), QStringLiteral("新"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers

    QString err;
    EXPECT_FALSE(wb.save(dir.filePath(QStringLiteral("missing/x.xlsx")), &err));
    EXPECT_FALSE(err.isEmpty());
}

TEST(Workbook, ReadsXlsSheetsWithTextsAndNumbers)
{
    const auto sheets = xlsx::readWorkbook(fixture("goods.xls"));
    ASSERT_EQ(sheets.size(), 2u);
    const xlsx::Sheet &s = sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("商品"));
    EXPECT_EQ(s.cell(0, 1).toString(), QStringLiteral("商品名称"));
    EXPECT_EQ(s.cell(1, 0).toString(), QStringLiteral("SP000001"));
    EXPECT_DOUBLE_EQ(s.cell(1, 2).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(s.cell(2, 2).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(s.cell(2, 3).toDouble(), -4);
    EXPECT_FALSE(s.cell(3, 2).isValid());
    EXPECT_EQ(s.cell(3, 1).toString(), QStringLiteral("空编号"));
    EXPECT_EQ(sheets[1].cell(0, 0).toString(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(sheets[1].cell(2, 1).toDouble(), 7);
}

TEST(Workbook, RefusesFilesThatAreNoWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fake.xls"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("名称\t金额\r\n");
    f.close();
    EXPECT_THROW(xlsx::readWorkbook(path), xlsx::Error);
    EXPECT_THROW(xlsx::readWorkbook(dir.filePath(QStringLiteral("none.xlsx"))), xlsx::Error);
}
