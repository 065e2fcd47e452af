#include "shared/grid/GridExport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"
#include "shared/grid/GridLayout.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QMap>
#include <QXmlStreamReader>
#include <zip.h>

namespace
{

// A list as a window shows it: row numbers, a hidden id, a zero-width
// column, a code, a name and an amount, with a totals row.
void fillList(ui::FlexGrid &g)
{
    glmk::InitGrid(&g, 1, 6);
    const char *captions[] = {"行号", "id", "备用", "编号", "名称", "金额"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(captions[c]));
        g.setColWidth(c, 1000);
    }
    g.setColHidden(1, true);
    g.setColWidth(2, 0);
    g.addItem(QStringLiteral("\t7\tx\t000123\t青岛啤酒\t1,234.50"));
    g.addItem(QStringLiteral("\t8\tx\t\t\t-4"));
    g.addItem(QStringLiteral("\t\t\t合计\t\t1,230.50"));
    glmk::NumberGridRows(&g);
}

// The number format a spreadsheet shows a cell of the first sheet in
// ("A1" style reference): "" for General. Read from the file's own parts.
QString numberFormatOf(const QString &file, const QString &ref)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
    if (!z)
        return QStringLiteral("?unreadable");
    auto entry = [z](const char *name) {
        QByteArray out;
        zip_stat_t st;
        if (zip_stat(z, name, 0, &st) != 0)
            return out;
        zip_file_t *f = zip_fopen(z, name, 0);
        out.resize(qsizetype(st.size));
        zip_fread(f, out.data(), st.size);
        zip_fclose(f);
        return out;
    };
    const QByteArray sheet = entry("xl/worksheets/sheet1.xml"), styles = entry("xl/styles.xml");
    zip_discard(z);
    int style = 0;
    for (QXmlStreamReader x(sheet); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"c" &&
            x.attributes().value(QStringLiteral("r")) == ref)
            style = x.attributes().value(QStringLiteral("s")).toInt();
    // cellXfs[style].numFmtId, named in numFmts or one of the built-in ones.
    QMap<int, QString> named{{0, QString()}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                             {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}};
    int id = 0, xf = -1;
    bool inXfs = false;
    for (QXmlStreamReader x(styles); !x.atEnd();) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::StartElement && x.name() == u"numFmt")
            named[x.attributes().value(QStringLiteral("numFmtId")).toInt()] = x.attributes().value(QStringLiteral("formatCode")).toString();
        else if (token == QXmlStreamReader::StartElement && x.name() == u"cellXfs")
            inXfs = true;
        else if (token == QXmlStreamReader::EndElement && x.name() == u"cellXfs")
            inXfs = false;
        else if (token == QXmlStreamReader::StartElement && inXfs && x.name() == u"xf" && ++xf == style)
            id = x.attributes().value(QStringLiteral("numFmtId")).toInt();
    }
    return named.value(id, QStringLiteral("?%1").arg(id));
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class GridExportTest : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        fillList(grid);
    }
    QString path(const char *name) const { return folder() + QStringLiteral("/") + QString::fromUtf8(name); }
    QWidget window;
    ui::FlexGrid grid;
};

TEST_F(GridExportTest, WorkbookHoldsTheShownColumnsWithCaptionsAndNumbersAsNumbers)
{
    const QString file = path("采购.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Workbook);
    // the save dialog offers the workbook in Chinese
    ASSERT_EQ(ui::testing::fileDialogs().size(), 1u);
    EXPECT_EQ(ui::testing::fileDialogs()[0].filter, QStringLiteral("Excel 文件 (*.xlsx)"));
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages()[0].text, QStringLiteral("导出成功，是否打开") + file + QStringLiteral("？"));
    EXPECT_EQ(ui::testing::messages()[0].title, QStringLiteral("系统提示"));
    EXPECT_TRUE(ui::testing::openedUrls().isEmpty());

    const auto sheets = xlsx::readWorkbook(file);
    ASSERT_FALSE(sheets.empty());
    const xlsx::Sheet &s = sheets[0];
    ASSERT_EQ(s.rowCount(), 4);
    const char *captions[] = {"行号", "编号", "名称", "金额"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(s.cell(0, c).toString(), QString::fromUtf8(captions[c]));
    EXPECT_DOUBLE_EQ(s.cell(1, 0).toDouble(), 1);
    EXPECT_EQ(s.cell(1, 1).toString(), QStringLiteral("000123"));
    EXPECT_EQ(s.cell(1, 2).toString(), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(s.cell(1, 3).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(s.cell(1, 3).toDouble(), 1234.5);
    EXPECT_FALSE(s.cell(2, 1).isValid()); // empty cells keep their place
    EXPECT_DOUBLE_EQ(s.cell(2, 3).toDouble(), -4);
    EXPECT_EQ(s.cell(3, 1).toString(), QStringLiteral("合计"));
    EXPECT_DOUBLE_EQ(s.cell(3, 3).toDouble(), 1230.5);
    EXPECT_EQ(s.cell(0, 4), QVariant());
}

TEST_F(GridExportTest, YesOpensTheWorkbookAndANameWithoutExtensionGetsOne)
{
    ui::testing::queueFileName(path("list"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Workbook);
    ASSERT_EQ(ui::testing::openedUrls().size(), 1);
    EXPECT_EQ(ui::testing::openedUrls()[0].toLocalFile(), path("list.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(path("list.xlsx")));
}

TEST_F(GridExportTest, NoProgramToOpenTheWorkbookIsSaid)
{
    ui::testing::queueFileName(path("list.xlsx"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    ui::testing::setOpenSucceeds(false);
    EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Workbook);
    EXPECT_EQ(ui::testing::lastMessage(),
              QStringLiteral("文件已保存，但系统中没有能打开它的程序：") + path("list.xlsx"));
}

TEST_F(GridExportTest, CodesBarCodesPhonesAndAccountsStayTextAmountsAreNumbers)
{
    ui::FlexGrid g;
    glmk::InitGrid(&g, 1, 7);
    const char *keys[] = {"hh", "spbh", "tm", "dh", "yhzh", "dqsl", "je"};
    for (int c = 0; c < 7; ++c) {
        g.setColKey(c, QString::fromLatin1(keys[c]));
        g.setTextMatrix(0, c, QString::fromLatin1(keys[c]));
        g.setColWidth(c, 1000);
    }
    g.addItem(QStringLiteral("\t1001\t6901234567890\t057188886666\t6222020200112233445\t12\t1,234.50"));
    glmk::NumberGridRows(&g);
    const QString file = path("codes.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &g), glmk::ExportResult::Workbook);
    const xlsx::Sheet s = xlsx::readWorkbook(file).at(0);
    const char *texts[] = {"1001", "6901234567890", "057188886666", "6222020200112233445"};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(s.cell(1, c).typeId(), QMetaType::QString) << keys[c];
        EXPECT_EQ(s.cell(1, c).toString(), QString::fromLatin1(texts[c - 1])) << keys[c];
    }
    EXPECT_EQ(s.cell(1, 5).typeId(), QMetaType::Double);
    EXPECT_EQ(s.cell(1, 6).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(s.cell(1, 6).toDouble(), 1234.5);
    EXPECT_EQ(s.cell(1, 0).typeId(), QMetaType::Double); // row numbers
}

TEST_F(GridExportTest, NumbersKeepTheGridsDecimalsAndSeparatorCodesStayText)
{
    ui::FlexGrid g;
    glmk::InitGrid(&g, 1, 5);
    const char *keys[] = {"hh", "spbh", "je", "sl", "id"};
    for (int c = 0; c < 5; ++c) {
        g.setColKey(c, QString::fromLatin1(keys[c]));
        g.setTextMatrix(0, c, QString::fromLatin1(keys[c]));
        g.setColWidth(c, 1000);
    }
    g.addItem(QStringLiteral("\t1001\t2,640.0000\t12.\t17"));
    g.addItem(QStringLiteral("\t1002\t-5.5000\t1,200.\t18"));
    g.addItem(QStringLiteral("\t合计\t2,634.5000\t\t"));
    glmk::NumberGridRows(&g);
    const QString file = path("formats.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &g), glmk::ExportResult::Workbook);

    const xlsx::Sheet s = xlsx::readWorkbook(file).at(0);
    EXPECT_DOUBLE_EQ(s.cell(1, 2).toDouble(), 2640);
    // 2,640.0000 shows as 2,640.0000, not as 2640.
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("C2")), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("C3")), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("C4")), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("D2")), QStringLiteral("#,##0."));
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("D3")), QStringLiteral("#,##0."));
    // Ids and row numbers as plain whole numbers; codes as text.
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("E2")), QString());
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("A2")), QString());
    EXPECT_EQ(s.cell(1, 1).typeId(), QMetaType::QString);
    EXPECT_EQ(numberFormatOf(file, QStringLiteral("B2")), QString());
}

TEST_F(GridExportTest, HeaderOnlyGridExportsOneRowOfCaptions)
{
    grid.setRows(1);
    ui::testing::queueFileName(path("empty.xlsx"));
    ui::testing::queueAnswer(ui::Answer::No);
    glmk::ExportGridToExcel(&window, &grid);
    const auto sheets = xlsx::readWorkbook(path("empty.xlsx"));
    ASSERT_EQ(sheets[0].rowCount(), 1);
    EXPECT_EQ(sheets[0].cell(0, 3).toString(), QStringLiteral("金额"));
}

TEST_F(GridExportTest, CancelWritesNothingAndSaysNothing)
{
    EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Cancelled);
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(GridExportTest, ExportThatCannotWriteSaysItFailedNotSucceeded)
{
    ui::testing::queueFileName(path("no-such-folder/list.xlsx"));
    EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Failed);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_TRUE(ui::testing::messages()[0].text.startsWith(QStringLiteral("导出失败")));
    EXPECT_FALSE(ui::testing::messages()[0].text.contains(QStringLiteral("导出成功")));
    EXPECT_FALSE(QFileInfo::exists(path("no-such-folder/list.xlsx")));
}

TEST_F(GridExportTest, ExistingFileIsReplaced)
{
    const QString file = path("old.xlsx");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Workbook);
    EXPECT_EQ(xlsx::readWorkbook(file)[0].cell(1, 2).toString(), QStringLiteral("青岛啤酒"));
}

TEST_F(GridExportTest, TextFormKeepsEmptyCellsInPlaceAndEndsEveryLine)
{
    const QString file = path("list.txt");
    ASSERT_EQ(glmk::WriteGridText(grid, file), glmk::Written::Done);
    const QByteArray expected = QStringLiteral("\uFEFF行号\t编号\t名称\t金额\r\n"
                                               "1\t000123\t青岛啤酒\t1,234.50\r\n"
                                               "2\t\t\t-4\r\n"
                                               "3\t合计\t\t1,230.50\r\n")
                                    .toUtf8();
    EXPECT_EQ(fileBytes(file), expected);

    // Leading empty cells: one tab each; a tab inside a cell splits it.
    grid.setColWidth(0, 0);
    grid.setTextMatrix(1, 4, QStringLiteral("青岛\t啤酒"));
    ASSERT_EQ(glmk::WriteGridText(grid, file), glmk::Written::Done);
    const QList<QByteArray> lines = fileBytes(file).split('\n');
    EXPECT_EQ(lines[2], QStringLiteral("\t\t-4\r").toUtf8());
    EXPECT_EQ(lines[1].count('\t'), 3);
}
