#include "shared/grid/GridExport.h"
#include "platform/core/SystemDate.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"
#include "shared/grid/GridLayout.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Progress.h"
#include "support/TestEnv.h"
#include "shared/Glmk.h"
#include "shared/input/StoredFigure.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include "XlsxParts.h"

#include "OnScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProgressDialog>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>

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
    g.setColKey(5, QStringLiteral("je"));
    g.addItem(QStringLiteral("\t7\tx\t000123\t青岛啤酒"));
    g.addItem(QStringLiteral("\t8\tx\t\t"));
    g.addItem(QStringLiteral("\t\t\t合计\t"));
    glmk::ShowCellFigure(&g, 1, QStringLiteral("je"), 1234.5, QStringLiteral("1,234.50"));
    glmk::ShowCellFigure(&g, 2, QStringLiteral("je"), -4, QStringLiteral("-4"));
    glmk::ShowCellFigure(&g, 3, QStringLiteral("je"), 1230.5, QStringLiteral("1,230.50"));
    glmk::NumberGridRows(&g);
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

    // Mounts a small file system of its own at `disk` (false where the
    // system lets no test mount one) and fills it but for `room` bytes.
    bool smallDisk(const QString &disk, qint64 room)
    {
        QDir().mkpath(disk);
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        QFile filler(disk + QStringLiteral("/filler"));
        EXPECT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        struct statvfs st {};
        EXPECT_EQ(::statvfs(QFile::encodeName(disk).constData(), &st), 0);
        const qint64 free = qint64(st.f_bavail) * qint64(st.f_frsize);
        EXPECT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - (room - free))));
        EXPECT_EQ(::statvfs(QFile::encodeName(disk).constData(), &st), 0);
        EXPECT_EQ(qint64(st.f_bavail) * qint64(st.f_frsize), room);
        return true;
    }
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
    g.addItem(QStringLiteral("\t1001\t6901234567890\t057188886666\t6222020200112233445"));
    glmk::ShowCellFigure(&g, 1, QStringLiteral("dqsl"), 12, QStringLiteral("12"));
    glmk::ShowCellFigure(&g, 1, QStringLiteral("je"), 1234.5, QStringLiteral("1,234.50"));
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
    g.addItem(QStringLiteral("\t1001\t\t\t17"));
    g.addItem(QStringLiteral("\t1002\t\t\t18"));
    g.addItem(QStringLiteral("\t合计\t\t\t"));
    const struct {
        int row;
        const char *key;
        double figure;
        const char *shown;
    } figures[] = {{1, "je", 2640, "2,640.0000"}, {1, "sl", 12, "12."},   {2, "je", -5.5, "-5.5000"},
                   {2, "sl", 1200, "1,200."},     {3, "je", 2634.5, "2,634.5000"}};
    for (const auto &f : figures)
        glmk::ShowCellFigure(&g, f.row, QString::fromLatin1(f.key), f.figure, QString::fromLatin1(f.shown));
    glmk::NumberGridRows(&g);
    const QString file = path("formats.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &g), glmk::ExportResult::Workbook);

    const xlsx::Sheet s = xlsx::readWorkbook(file).at(0);
    EXPECT_DOUBLE_EQ(s.cell(1, 2).toDouble(), 2640);
    // 2,640.0000 shows as 2,640.0000, not as 2640.
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("C2")), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("C3")), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("C4")), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("D2")), QStringLiteral("#,##0\".\""));
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("D3")), QStringLiteral("#,##0\".\""));
    // Ids and row numbers as plain whole numbers; codes as text.
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("E2")), QString());
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("A2")), QString());
    EXPECT_EQ(s.cell(1, 1).typeId(), QMetaType::QString);
    EXPECT_EQ(testxlsx::numberFormatOf(file, QStringLiteral("B2")), QString());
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
    // The dialog took the existing name without asking; the one message is
    // the question whether to open the workbook.
    ASSERT_EQ(ui::testing::fileDialogs().size(), 1u);
    EXPECT_FALSE(ui::testing::fileDialogs()[0].asksBeforeReplacing);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_TRUE(ui::testing::messages()[0].text.startsWith(QStringLiteral("导出成功，是否打开")));
}

namespace
{
// A list long enough to be stopped half way: numbered lines of amounts.
void fillLong(ui::FlexGrid &g, int lines)
{
    glmk::InitGrid(&g, 1, 3);
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, 1000);
    g.setRows(lines + 1);
    for (int r = 1; r <= lines; ++r) {
        g.setTextMatrix(r, 1, QStringLiteral("青岛啤酒%1").arg(r));
        g.setTextMatrix(r, 2, QStringLiteral("%1.50").arg(r));
    }
    glmk::NumberGridRows(&g);
}

// What stands in a folder, hidden files (half-written ones) included.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}
} // namespace

// 取消 in the notice while the rows are written: the export ends saying it
// was cancelled, and leaves neither the workbook nor the half-written file behind it;
// a file it would have replaced stays as it was.
TEST_F(GridExportTest, CancelWhileWritingLeavesNothingAndAReplacedFileAsItWas)
{
    fillLong(grid, 5000);
    const QString out = path("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString kept = out + QStringLiteral("/kept.xlsx");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    for (const QString &name : {QStringLiteral("new.xlsx"), QStringLiteral("kept.xlsx")}) {
        ui::testing::queueFileName(out + QLatin1Char('/') + name);
        ui::testing::queueCancelProgressAfter(2000);
        EXPECT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Cancelled) << name.toStdString();
        ASSERT_EQ(ui::testing::messages().size(), 1u) << ui::testing::lastMessage().toStdString();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("导出已取消，没有写入文件。"));
        ui::testing::messages().clear();
        EXPECT_EQ(filesIn(out), QStringList{QStringLiteral("kept.xlsx")}) << name.toStdString();
    }
    EXPECT_EQ(fileBytes(kept), QByteArray("old"));
    EXPECT_TRUE(ui::testing::progressLabels().contains(QStringLiteral("正在导出，已写入 %1 / %2 行")));
}

// The real notice: it shows the rows done out of all, and its 取消 button
// stops the writing at once.
TEST_F(GridExportTest, TheNoticesCancelButtonStopsTheWriting)
{
    fillLong(grid, 200000);
    const QString file = path("stopped.xlsx");
    ui::testing::uninstall();
    ui::testing::setBusyDelay(0);
    window.show();
    QString label;
    qint64 doneAtClick = 0, done = 0;
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto *notice = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!notice || !notice->isVisible() || done < 1000)
            return;
        press.stop();
        label = notice->labelText();
        doneAtClick = done;
        for (QPushButton *b : notice->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("取消"))
                onscreen::click(b);
    });
    press.start();
    glmk::Written written;
    {
        ui::ProgressNotice notice(&window, QStringLiteral("正在导出，已写入 %1 / %2 行"), grid.rows());
        written = glmk::WriteGridWorkbook(grid, file, [&](qint64 rows) {
            done = rows;
            return notice.keepGoing(rows);
        });
    }
    ui::testing::setBusyDelay(-1);
    ui::testing::install();
    EXPECT_EQ(written, glmk::Written::Cancelled);
    EXPECT_TRUE(label.startsWith(QStringLiteral("正在导出，已写入 "))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" / 200,001 行"))) << label.toStdString();
    EXPECT_GT(doneAtClick, 0);
    EXPECT_LT(done, doneAtClick + 5000) << "rows went on being written after 取消";
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(filesIn(folder()).filter(QStringLiteral(".xlsx")), QStringList());
}

// 取消 while the workbook is packed (the step libxlsxwriter cannot stop) is
// offered and honoured: the export returns cancelled at once, and no file
// comes into place behind it.
TEST_F(GridExportTest, TheNoticesCancelWhileTheWorkbookIsPackedLeavesNoFile)
{
    fillLong(grid, 200000);
    const QString file = path("packed.xlsx");
    ui::testing::uninstall();
    ui::testing::setBusyDelay(0);
    window.show();
    bool clicked = false, enabled = false;
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto *notice = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!notice || !notice->isVisible() || notice->labelText() != QStringLiteral("正在保存文件，请稍候..."))
            return;
        press.stop();
        for (QPushButton *b : notice->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("取消")) {
                enabled = b->isEnabled();
                onscreen::click(b);
                clicked = true;
            }
    });
    press.start();
    glmk::Written written;
    {
        ui::ProgressNotice notice(&window, QStringLiteral("正在导出，已写入 %1 / %2 行"), grid.rows());
        written = glmk::WriteGridWorkbook(
            grid, file, [&](qint64 rows) { return notice.keepGoing(rows); },
            nullptr, [&] { notice.setLabel(QStringLiteral("正在保存文件，请稍候...")); });
    }
    ui::testing::setBusyDelay(-1);
    ui::testing::install();
    ASSERT_TRUE(clicked) << "the packing went by before the notice showed it";
    EXPECT_TRUE(enabled);
    EXPECT_EQ(written, glmk::Written::Cancelled);
    // The packing runs out on its thread and removes its file after it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QDir(folder()).entryList({QStringLiteral(".jxc-xlsx-*")}, QDir::Files | QDir::Hidden).isEmpty(); },
        120000));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(filesIn(folder()).filter(QStringLiteral(".xlsx")), QStringList());
}

// An export onto a full disk says the disk is full, Qt's and libxlsxwriter's
// words going to the log, whether no room is left or some that neither form
// fits in (the text form's write the disk takes a part of). A small file
// system of its own is filled for it, where the system lets a test mount one.
TEST_F(GridExportTest, AnExportOntoAFullDiskSaysTheDiskIsFull)
{
    fillLong(grid, 20000);
    for (const qint64 room : {0, 24 * 1024}) {
        SCOPED_TRACE(room);
        ui::testing::reset();
        const QString disk = path("disk");
        if (!smallDisk(disk, room))
            GTEST_SKIP() << "no small file system can be mounted here";
        const QString file = disk + QStringLiteral("/list.xlsx");
        ui::testing::queueFileName(file);
        const glmk::ExportResult result = glmk::ExportGridToExcel(&window, &grid);
        const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
        ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
        EXPECT_EQ(result, glmk::ExportResult::Failed);
        ASSERT_EQ(ui::testing::messages().size(), 1u);
        EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::messages()[0].text,
                                                QStringLiteral("导出失败，磁盘空间不足，文件未能写入：") + file,
                                                QStringLiteral("No space left on device")));
        EXPECT_EQ(left, QStringList{QStringLiteral("filler")});
    }
}

// A disk with room for the workbook alone takes it: what else the writing
// keeps goes to the export's own folder of temporary files.
TEST_F(GridExportTest, AWorkbookIsWrittenOntoADiskWithRoomForItAlone)
{
    const QString measured = path("measured.xlsx");
    ASSERT_EQ(glmk::WriteGridWorkbook(grid, measured, {}), glmk::Written::Done);
    const qint64 pages = (QFileInfo(measured).size() + 4095) / 4096;
    const QString disk = path("disk");
    // Exactly the workbook's pages free.
    if (!smallDisk(disk, pages * 4096))
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString file = disk + QStringLiteral("/list.xlsx");
    const glmk::Written written = glmk::WriteGridWorkbook(grid, file, {});
    const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const auto sheets = written == glmk::Written::Done ? xlsx::readWorkbook(file) : std::vector<xlsx::Sheet>{};
    ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    EXPECT_EQ(written, glmk::Written::Done);
    EXPECT_EQ(left, (QStringList{QStringLiteral("filler"), QStringLiteral("list.xlsx")}));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cell(1, 2).toString(), QStringLiteral("青岛啤酒"));
}

namespace
{
// One cell of a memo column and how its export reads back: the text the
// grid shows, the figure or the day it keeps (or none), what the sheet's
// own text holds for it, and the cell read back (a text, a number, or a
// date's serial number) with its number format.
struct AwkwardCell {
    QString shown;
    std::optional<double> figure;
    QDate day;
    QString spelled; // in the sheet's XML, where it matters
    QVariant read;
    QString format;
};

QVariant text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const std::vector<AwkwardCell> &awkwardCells()
{
    const QString longText(32767, QChar(0x554A));
    // 16,383 characters of two units each and one of one.
    const QString longFourBytes = QString::fromUtf8("\xf0\xa0\x80\x80").repeated(16383) + QChar(0x554A);
    static const std::vector<AwkwardCell> cells = {
        // Texts that read as numbers stay the texts the grid shows.
        {QStringLiteral("1,2,3"), {}, {}, {}, text("1,2,3"), {}},
        {QStringLiteral("+5"), {}, {}, {}, text("+5"), {}},
        {QStringLiteral(" 12 "), {}, {}, QStringLiteral("<t xml:space=\"preserve\"> 12 </t>"), text(" 12 "), {}},
        {QStringLiteral("0.50"), {}, {}, {}, text("0.50"), {}},
        {QStringLiteral("-0"), {}, {}, {}, text("-0"), {}},
        {QStringLiteral("1e5"), {}, {}, {}, text("1e5"), {}},
        {QStringLiteral("000123"), {}, {}, {}, text("000123"), {}},
        // Texts that hold an escape's look are written so they read back.
        {QStringLiteral("lit _x005F_ x"), {}, {}, QStringLiteral("<is><r><t>lit _</t></r><r><t>x005F_ x</t></r></is>"),
         text("lit _x005F_ x"), {}},
        {QStringLiteral("_x0041_"), {}, {}, QStringLiteral("<is><r><t>_</t></r><r><t>x0041_</t></r></is>"), text("_x0041_"), {}},
        {QStringLiteral("_x00e9_x_"), {}, {}, QStringLiteral("<is><r><t>_</t></r><r><t>x00e9_x_</t></r></is>"),
         text("_x00e9_x_"), {}},
        {QStringLiteral(" _x0041_\x01"), {}, {}, QStringLiteral("<r><t xml:space=\"preserve\"> _</t></r><r><t>x0041__x0001_</t></r>"),
         QStringLiteral(" _x0041_\x01"), {}},
        {QStringLiteral("_x1234\x01"), {}, {}, QStringLiteral("<is><r><t>_</t></r><r><t>x1234_x0001_</t></r></is>"),
         QStringLiteral("_x1234\x01"), {}},
        {QStringLiteral("_x12_ _xZZZZ_ __x"), {}, {}, QStringLiteral("<t>_x12_ _xZZZZ_ __x</t>"),
         text("_x12_ _xZZZZ_ __x"), {}},
        {QStringLiteral("a\x01" "b\x1f" "c"), {}, {}, QStringLiteral("<t>a_x0001_b_x001F_c</t>"),
         QStringLiteral("a\x01" "b\x1f" "c"), {}},
        {QString::fromUtf8("\xf0\xa0\x80\x80啤\xf0\x9f\x8d\xba"), {}, {}, {}, text("\xf0\xa0\x80\x80啤\xf0\x9f\x8d\xba"), {}},
        {longText, {}, {}, {}, longText, {}},
        // The most a cell holds is counted in UTF-16 units, as spreadsheet
        // programs count it: a character of four bytes is two.
        {longFourBytes, {}, {}, {}, longFourBytes, {}},
        {longFourBytes + QChar(u'x'), {}, {}, {}, QVariant(), {}},
        // A day the cell keeps is a date shown as the grid shows it; a
        // date's look the grid keeps no day for is a text.
        {QStringLiteral("2026/12/1"), {}, QDate(2026, 12, 1), {}, 46357.0, QStringLiteral("yyyy/m/d")},
        {QStringLiteral("2026-12-01"), {}, QDate(2026, 12, 1), {}, 46357.0, QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("1900/2/28"), {}, QDate(1900, 2, 28), {}, 59.0, QStringLiteral("yyyy/m/d")},
        {QStringLiteral("2026-12-01"), {}, {}, {}, text("2026-12-01"), {}},
        {QStringLiteral("2026/12/1"), {}, {}, {}, text("2026/12/1"), {}},
        {QStringLiteral("2026/12/1"), {}, QDate(2026, 12, 2), {}, text("2026/12/1"), {}},
        {QStringLiteral("1899/12/31"), {}, QDate(1899, 12, 31), {}, text("1899/12/31"), {}},
        // Figures at every decimals setting, shown with the grid's decimals.
        {QStringLiteral("23."), 23.0, {}, {}, 23.0, QStringLiteral("#,##0\".\"")},
        {QStringLiteral("1234."), 1234.0, {}, {}, 1234.0, QStringLiteral("0\".\"")},
        {QStringLiteral("-1,234."), -1234.4, {}, {}, -1234.4, QStringLiteral("#,##0\".\"")},
        {QStringLiteral("23.5"), 23.45, {}, {}, 23.45, QStringLiteral("#,##0.0")},
        {QStringLiteral("0.50"), 0.5, {}, {}, 0.5, QStringLiteral("#,##0.00")},
        {QStringLiteral("1,234.500"), 1234.5, {}, {}, 1234.5, QStringLiteral("#,##0.000")},
        {QStringLiteral("12345.0000"), 12345.0, {}, {}, 12345.0, QStringLiteral("0.0000")},
        {QStringLiteral("17"), 17.0, {}, {}, 17.0, {}},
        // A figure stands as the decimal of its 15 significant digits, not
        // the binary remainder a sum leaves past them; one of 15 digits as
        // it is.
        {QStringLiteral("0.30"), 0.1 + 0.2, {}, QStringLiteral("<v>0.3</v>"), 0.3, QStringLiteral("#,##0.00")},
        {QStringLiteral("1.00"), 1.0000000000000002, {}, QStringLiteral("<v>1</v>"), 1.0, QStringLiteral("#,##0.00")},
        {QStringLiteral("123,456,789,012.345"), 123456789012.345, {}, QStringLiteral("<v>123456789012.345</v>"),
         123456789012.345, QStringLiteral("#,##0.000")},
        {QStringLiteral("-0.00"), -1e-300, {}, QStringLiteral("<v>-1e-300</v>"), -1e-300, QStringLiteral("#,##0.00")},
    };
    return cells;
}
} // namespace

// Each cell is written as what the grid keeps for it: a number where it
// keeps a figure, a date where it keeps a day it shows, its text as it
// stands everywhere else; and it reads back as the grid shows it.
TEST_F(GridExportTest, EachCellIsWrittenAsWhatTheGridKeepsForIt)
{
    testenv::SystemLocale locale("zh_CN");
    ui::FlexGrid g;
    glmk::InitGrid(&g, 1, 2);
    g.setColKey(1, QStringLiteral("bz"));
    g.setTextMatrix(0, 1, QStringLiteral("备注"));
    for (int c = 0; c < 2; ++c)
        g.setColWidth(c, 1000);
    const std::vector<AwkwardCell> &cells = awkwardCells();
    g.setRows(int(cells.size()) + 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = int(i) + 1;
        const AwkwardCell &c = cells[i];
        if (c.figure)
            glmk::ShowCellFigure(&g, row, QStringLiteral("bz"), *c.figure, c.shown);
        else if (c.day.isValid())
            glmk::ShowCellDate(&g, row, QStringLiteral("bz"), c.day, c.shown);
        else
            g.setTextMatrix(row, 1, c.shown);
    }
    glmk::NumberGridRows(&g);
    const QString file = path("awkward.xlsx");
    ASSERT_EQ(glmk::WriteGridWorkbook(g, file, {}), glmk::Written::Done);

    const QString sheetXml = QString::fromUtf8(testxlsx::part(file, "xl/worksheets/sheet1.xml"));
    const QMap<QString, QString> formats = testxlsx::numberFormats(file);
    const xlsx::Sheet s = xlsx::readWorkbook(file).at(0);
    ASSERT_EQ(s.rowCount(), int(cells.size()) + 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = int(i) + 1;
        const AwkwardCell &c = cells[i];
        const std::string at = c.shown.left(30).toStdString();
        EXPECT_EQ(s.cell(row, 1), c.read) << at;
        EXPECT_EQ(s.cell(row, 1).typeId(), c.read.typeId()) << at;
        EXPECT_EQ(formats.value(QStringLiteral("B%1").arg(row + 1)), c.format) << at;
        if (!c.spelled.isEmpty()) {
            EXPECT_TRUE(sheetXml.contains(c.spelled)) << at;
        }
        // The row's number is one too.
        EXPECT_EQ(s.cell(row, 0), QVariant(double(row))) << at;
    }
}

// A day a list shows in the system's short form is a date cell shown in
// that form in every locale; where the computer chose none (C, POSIX,
// C.UTF-8) the list's form was the C locale's "15 Dec 2026" and the export
// wrote a text: it is the program's own form, and a date cell. A day the
// list shows as stored stays so.
TEST_F(GridExportTest, ADayInTheSystemsShortFormIsADateCellInEveryLocale)
{
    const QDate day(2026, 12, 15);
    const double serial = 46371;
    const struct {
        const char *locale, *shown, *format;
    } cases[] = {{"C", "2026/12/15", "yyyy/m/d"},    {"POSIX", "2026/12/15", "yyyy/m/d"},
                 {"C.UTF-8", "2026/12/15", "yyyy/m/d"}, {"zh_CN", "2026/12/15", "yyyy/m/d"},
                 {"en_US", "12/15/26", "m/d/yy"},       {"de_DE", "15.12.26", "dd.mm.yy"},
                 // Digits of the locale's own, named by the format.
                 {"fa_IR", "۲۰۲۶/۱۲/۱۵", "[$-3000429]yyyy\\/m\\/d"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const testenv::SystemLocale locale(c.locale);
        ui::FlexGrid g;
        glmk::InitGrid(&g, 1, 3);
        g.setColKey(1, QStringLiteral("ywrq"));
        g.setColKey(2, QStringLiteral("rq"));
        g.setTextMatrix(0, 1, QStringLiteral("日期"));
        g.setTextMatrix(0, 2, QStringLiteral("存档日期"));
        for (int col = 0; col < 3; ++col)
            g.setColWidth(col, 1000);
        g.setRows(2);
        glmk::ShowCellDate(&g, 1, QStringLiteral("ywrq"), day, jxc::systemdate::shortText(day));
        glmk::ShowCellDate(&g, 1, QStringLiteral("rq"), day, day.toString(Qt::ISODate));
        EXPECT_EQ(g.textMatrix(1, 1), QString::fromUtf8(c.shown));
        const QString file = folder() + QStringLiteral("/dates-%1.xlsx").arg(QLatin1String(c.locale));
        ASSERT_EQ(glmk::WriteGridWorkbook(g, file, {}), glmk::Written::Done);
        const xlsx::Sheet s = xlsx::readWorkbook(file).at(0);
        const QMap<QString, QString> formats = testxlsx::numberFormats(file);
        EXPECT_EQ(s.cell(1, 1), QVariant(serial));
        EXPECT_EQ(formats.value(QStringLiteral("B2")), QString::fromUtf8(c.format));
        EXPECT_EQ(s.cell(1, 2), QVariant(serial));
        EXPECT_EQ(formats.value(QStringLiteral("C2")), QStringLiteral("yyyy-mm-dd"));
    }
}

namespace
{
// Runs `program` with `arguments`; its standard output, or none where it
// is not installed or fails.
std::optional<QByteArray> run(const QString &program, const QStringList &arguments, int seconds)
{
    if (!QFileInfo(program).isExecutable())
        return std::nullopt;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(seconds * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}
} // namespace

// What other spreadsheet programs make of an export, where they are
// installed: LibreOffice shows each cell as the grid does (its dates and
// "23." included), and openpyxl reads a date as a date, a figure as a
// number and a text as it stands.
TEST_F(GridExportTest, OtherSpreadsheetProgramsShowTheCellsAsTheGridDoes)
{
    testenv::SystemLocale locale("zh_CN");
    struct Cell {
        QString shown;
        std::optional<double> figure;
        QDate day;
        const char *python; // how openpyxl reads it back
    };
    const Cell cells[] = {
        {QStringLiteral("2026/12/1"), {}, QDate(2026, 12, 1), "datetime 2026-12-01"},
        {QStringLiteral("2026/12/10"), {}, QDate(2026, 12, 10), "datetime 2026-12-10"},
        {QStringLiteral("2026-12-02"), {}, QDate(2026, 12, 2), "datetime 2026-12-02"},
        {QStringLiteral("23."), 23.0, {}, "number 23.0"},
        {QStringLiteral("-1,234."), -1234.0, {}, "number -1234.0"},
        {QStringLiteral("1,234.50"), 1234.5, {}, "number 1234.5"},
        {QStringLiteral("0.0500"), 0.05, {}, "number 0.05"},
        {QStringLiteral("1,2,3"), {}, {}, "str 1,2,3"},
        {QStringLiteral("0.50"), {}, {}, "str 0.50"},
        {QStringLiteral("-0"), {}, {}, "str -0"},
        {QStringLiteral("2026-12-01"), {}, {}, "str 2026-12-01"},
        {QString::fromUtf8("\xf0\xa0\x80\x80啤酒"), {}, {}, "str \xf0\xa0\x80\x80啤酒"},
        // openpyxl takes an inline string's text without reading its
        // escapes, LibreOffice reads them in each run.
        {QStringLiteral("lit _x005F_ x"), {}, {}, "str lit _x005F_ x"},
        {QStringLiteral("_x0041_"), {}, {}, "str _x0041_"},
        {QStringLiteral("__x0041__x0042_ x"), {}, {}, "str __x0041__x0042_ x"},
        // 32,767 units, whole in both (nullptr: read as the text it is).
        {QString::fromUtf8("\xf0\x9f\x8d\xba").repeated(16383) + QChar(u'x'), {}, {}, nullptr},
    };
    ui::FlexGrid g;
    glmk::InitGrid(&g, 1, 2);
    g.setColKey(1, QStringLiteral("bz"));
    g.setColWidth(0, 0);
    g.setColWidth(1, 1000);
    g.setTextMatrix(0, 1, QStringLiteral("备注"));
    g.setRows(int(std::size(cells)) + 1);
    for (size_t i = 0; i < std::size(cells); ++i) {
        const Cell &c = cells[i];
        if (c.figure)
            glmk::ShowCellFigure(&g, int(i) + 1, QStringLiteral("bz"), *c.figure, c.shown);
        else if (c.day.isValid())
            glmk::ShowCellDate(&g, int(i) + 1, QStringLiteral("bz"), c.day, c.shown);
        else
            g.setTextMatrix(int(i) + 1, 1, c.shown);
    }
    const QString file = path("others.xlsx");
    ASSERT_EQ(glmk::WriteGridWorkbook(g, file, {}), glmk::Written::Done);
    bool anyProgram = false;

    const char *script = "import sys, openpyxl, datetime\n"
                         "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                         "for (c,) in ws.iter_rows(min_row=2):\n"
                         "    v = c.value\n"
                         "    if isinstance(v, datetime.datetime): t = 'datetime ' + v.date().isoformat()\n"
                         "    elif isinstance(v, (int, float)): t = 'number ' + repr(float(v))\n"
                         "    else: t = type(v).__name__ + ' ' + str(v)\n"
                         "    sys.stdout.buffer.write((t + '\\n').encode())\n";
    if (const auto out = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file}, 60)) {
        anyProgram = true;
        const QList<QByteArray> lines = out->split('\n');
        ASSERT_GE(lines.size(), qsizetype(std::size(cells)));
        for (size_t i = 0; i < std::size(cells); ++i)
            EXPECT_EQ(lines[qsizetype(i)].toStdString(),
                      cells[i].python ? std::string(cells[i].python) : "str " + cells[i].shown.toStdString());
    }

    // As shown: field separator, quote, UTF-8, first line, ..., cells as shown.
    const QString profile = QUrl::fromLocalFile(path("libreoffice")).toString();
    if (run(QStringLiteral("/usr/bin/soffice"),
            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"), QStringLiteral("--outdir"),
             folder(), file},
            180)) {
        anyProgram = true;
        QStringList lines = QString::fromUtf8(fileBytes(path("others.csv"))).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), qsizetype(std::size(cells)) + 1);
        for (size_t i = 0; i < std::size(cells); ++i) {
            QString line = lines[qsizetype(i) + 1];
            if (line.startsWith(QLatin1Char('"')))
                line = line.mid(1, line.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            EXPECT_EQ(line, cells[i].shown);
        }
    }
    if (!anyProgram)
        GTEST_SKIP() << "neither openpyxl nor LibreOffice is installed here";
}

namespace
{
// A workbook standing under a name before an export: its bytes.
QByteArray existingWorkbook(const QString &file)
{
    xlsx::WorkbookWriter w;
    w.writeText(w.addSheet(), 0, 0, QStringLiteral("用户自己的工作簿"));
    EXPECT_TRUE(w.save(file));
    return fileBytes(file);
}

// Whether the system lets `file` be changed, by anyone: its immutable mark.
bool setImmutable(const QString &file, bool on)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
} // namespace

// An export keeps the permissions of the user's workbook: a replaced file
// its mode, a new one what the user's umask gives, as a file any other
// program makes there. Each was written with mode 644 after the rename:
// under umask 077 a new workbook, and a replaced one of mode 600, became
// readable by every user of the machine.
TEST_F(GridExportTest, AnExportKeepsTheWorkbooksPermissions)
{
    const struct {
        mode_t umask;
        std::optional<mode_t> existing; // the mode of the file replaced; none: a new file
        mode_t written;
    } cases[] = {
        {077, std::nullopt, 0600}, {022, std::nullopt, 0644}, {027, std::nullopt, 0640},
        {022, 0600, 0600},         {077, 0640, 0640},         {077, 0664, 0664},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << c.umask << ", file "
                                          << (c.existing ? QString::number(*c.existing, 8) : QStringLiteral("none"))
                                                 .toStdString());
        const QString file = path("kept.xlsx");
        QFile::remove(file);
        if (c.existing) {
            existingWorkbook(file);
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), *c.existing), 0);
        }
        const mode_t before = ::umask(c.umask);
        ui::testing::reset();
        ui::testing::queueFileName(file);
        ui::testing::queueAnswer(ui::Answer::No);
        const glmk::ExportResult result = glmk::ExportGridToExcel(&window, &grid);
        ::umask(before);
        EXPECT_EQ(result, glmk::ExportResult::Workbook);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.written) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(xlsx::readWorkbook(file)[0].cell(1, 2).toString(), QStringLiteral("青岛啤酒"));
    }
}

// A text longer than a cell holds (a memo another program stored) is left
// out of the workbook and the rest written over the existing one: the
// question after the export names the cell by its sheet, cell and column,
// and a text of the most a cell holds is written whole. The workbook once
// became tab-separated text under the workbook's name, without a word.
TEST_F(GridExportTest, ATextLongerThanACellHoldsIsLeftOutAndNamedTheRestWritten)
{
    const QString file = path("k.xlsx");
    existingWorkbook(file);
    const QString most(32767, QChar(u'备'));
    grid.setTextMatrix(1, 4, most);
    grid.setTextMatrix(2, 4, most + QStringLiteral("注"));
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &grid), glmk::ExportResult::Workbook);
    const auto sheets = xlsx::readWorkbook(file);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cell(1, 2).toString(), most);
    EXPECT_FALSE(sheets[0].cell(2, 2).isValid());
    EXPECT_DOUBLE_EQ(sheets[0].cell(2, 3).toDouble(), -4); // the rest of its row
    EXPECT_EQ(sheets[0].cell(3, 1).toString(), QStringLiteral("合计"));
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages()[0].text,
              QStringLiteral("导出成功。1 个单元格的文字超过 32,767 个字符（一个单元格最多容纳的字数），未能写入，"
                             "在工作簿中空着：工作表 Sheet1 的 C3（名称）。\n是否打开") +
                  file + QStringLiteral("？"));
    EXPECT_EQ(ui::testing::messages()[0].icon, ui::Icon::Warning);

    // Of many, the first few are named and the rest counted.
    ui::FlexGrid many;
    fillLong(many, 7);
    for (int r = 1; r <= 7; ++r)
        many.setTextMatrix(r, 1, most + QStringLiteral("注"));
    ui::testing::reset();
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &many), glmk::ExportResult::Workbook);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_TRUE(ui::testing::messages()[0].text.startsWith(
        QStringLiteral("导出成功。7 个单元格的文字超过 32,767 个字符（一个单元格最多容纳的字数），未能写入，在工作簿中空着："
                       "工作表 Sheet1 的 B2、工作表 Sheet1 的 B3、工作表 Sheet1 的 B4、工作表 Sheet1 的 B5、"
                       "工作表 Sheet1 的 B6等。\n")))
        << ui::testing::messages()[0].text.toStdString();
    EXPECT_EQ(xlsx::readWorkbook(file)[0].cell(7, 2).toDouble(), 7.5);
}

// Rows past a sheet's last go on in further sheets, each beginning with the
// header row, so that no row is lost; the question says how many sheets.
// The sheet is lowered to three rows here (a real one holds 1,048,576); a
// cell left out in a further sheet is named where it stands there.
TEST_F(GridExportTest, RowsPastASheetsLastGoOnInFurtherSheetsEachWithTheHeader)
{
    ui::FlexGrid g;
    fillLong(g, 6);
    g.setTextMatrix(0, 1, QStringLiteral("名称"));
    g.setTextMatrix(0, 2, QStringLiteral("金额"));
    g.setTextMatrix(5, 1, QString(40000, QChar(u'x')));
    const xlsx::testing::SheetRows lowered(3);
    const QString file = path("long.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &g), glmk::ExportResult::Workbook);
    const auto sheets = xlsx::readWorkbook(file);
    ASSERT_EQ(sheets.size(), 3u);
    int row = 1;
    for (size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(sheets[s].name, QStringLiteral("Sheet%1").arg(s + 1));
        EXPECT_EQ(sheets[s].active, s == 0);
        EXPECT_EQ(sheets[s].cell(0, 1).toString(), QStringLiteral("名称"));
        EXPECT_EQ(sheets[s].cell(0, 2).toString(), QStringLiteral("金额"));
        for (int r = 1; r < sheets[s].rowCount(); ++r, ++row) {
            EXPECT_DOUBLE_EQ(sheets[s].cell(r, 0).toDouble(), row);
            EXPECT_DOUBLE_EQ(sheets[s].cell(r, 2).toDouble(), row + 0.5);
            if (row != 5) {
                EXPECT_EQ(sheets[s].cell(r, 1).toString(), QStringLiteral("青岛啤酒%1").arg(row));
            }
        }
    }
    EXPECT_EQ(row, 7); // every row of the grid, once
    EXPECT_FALSE(sheets[2].cell(1, 1).isValid());
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages()[0].text,
              QStringLiteral("导出成功。表格共 7 行，一个工作表最多容纳 3 行，已分写在 3 个工作表中，每个工作表都以标题行开头。"
                             "1 个单元格的文字超过 32,767 个字符（一个单元格最多容纳的字数），未能写入，"
                             "在工作簿中空着：工作表 Sheet3 的 B2（名称）。\n是否打开") +
                  file + QStringLiteral("？"));
}

// An export that cannot be written says why and what to do, as the
// database's failures do, its words and the system's going to the log; the
// file under the name is the user's as it was, and nothing is left beside
// it. Each said only that the file could not be written; a name that is a
// folder got a text file beside it under the name as typed.
TEST_F(GridExportTest, AnExportThatCannotBeWrittenNamesItsCauseAndLeavesTheFileAsItWas)
{
    const QString root = path("out");
    ASSERT_TRUE(QDir().mkpath(root));
    const bool root_ = ::geteuid() == 0;
    struct Case {
        const char *name;
        // Makes the failure for `file` and the existing bytes to keep
        // (none: no file); false where this system cannot make it.
        std::function<bool(const QString &file, QByteArray *kept)> make;
        std::function<void(const QString &file)> undo;
        QString opening; // %1 the file, %2 its folder
        QString detail;
    };
    const QString other = QStringLiteral("请换一个文件名后重新导出。");
    const QString otherFolder = QStringLiteral("请选择其他文件夹后重新导出。");
    const std::vector<Case> cases = {
        {"a folder that is not there",
         [](const QString &file, QByteArray *) { return QDir(QFileInfo(file).absolutePath()).removeRecursively(); },
         {}, QStringLiteral("导出失败，文件夹“%2”不存在，文件未能写入：%1。") + otherFolder,
         QStringLiteral("No such file or directory")},
        {"a read-only folder",
         [&](const QString &file, QByteArray *kept) {
             *kept = existingWorkbook(file);
             const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
             if (!root_)
                 return ::chmod(folder.constData(), 0555) == 0;
             // The disk itself read-only: the user's rights do not stop root.
             if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0)
                 return false;
             *kept = existingWorkbook(file);
             return ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         [&](const QString &file) {
             const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
             if (root_)
                 ::umount2(folder.constData(), MNT_DETACH);
             else
                 ::chmod(folder.constData(), 0755);
         },
         QStringLiteral("导出失败，文件夹“%2”不允许写入，文件未能写入：%1。") + otherFolder,
         root_ ? QStringLiteral("Read-only file system") : QStringLiteral("Permission denied")},
        {"a name that is a folder", [](const QString &file, QByteArray *) { return QDir().mkdir(file); }, {},
         QStringLiteral("导出失败，“%1”是一个文件夹，不是文件，文件未能写入：%1。") + other,
         QStringLiteral("Is a directory")},
        {"a name longer than the system takes", nullptr, {},
         QStringLiteral("导出失败，文件名超过系统允许的长度，文件未能写入：%1。") + other,
         QStringLiteral("File name too long")},
        {"a file that may not be changed",
         [&](const QString &file, QByteArray *kept) {
             *kept = existingWorkbook(file);
             return root_ ? setImmutable(file, true) : QFile::setPermissions(file, QFile::ReadOwner);
         },
         [&](const QString &file) { root_ ? void(setImmutable(file, false)) : void(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner)); },
         QStringLiteral("导出失败，文件“%1”不允许写入，文件未能写入：%1。请去掉该文件的只读属性，或换一个文件名后重新导出。"),
         root_ ? QStringLiteral("Operation not permitted") : QStringLiteral("Permission denied")},
        // Root too: access() lets root write anywhere, the mode says no one
        // may: a read-only file is refused, and root wrote over this one.
        {"a file read-only by its mode",
         [&](const QString &file, QByteArray *kept) {
             *kept = existingWorkbook(file);
             return ::chmod(QFile::encodeName(file).constData(), 0444) == 0;
         },
         [&](const QString &file) { ::chmod(QFile::encodeName(file).constData(), 0644); },
         QStringLiteral("导出失败，文件“%1”不允许写入，文件未能写入：%1。请去掉该文件的只读属性，或换一个文件名后重新导出。"),
         QStringLiteral("Permission denied")},
        {"a full disk",
         [&](const QString &file, QByteArray *kept) {
             if (!smallDisk(QFileInfo(file).absolutePath(), 8192))
                 return false;
             *kept = existingWorkbook(file);
             return true;
         },
         [](const QString &file) { ::umount2(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), MNT_DETACH); },
         QStringLiteral("导出失败，磁盘空间不足，文件未能写入：%1。请清理该磁盘，或选择其他磁盘上的文件夹后重新导出。"),
         QStringLiteral("No space left on device")},
    };
    fillLong(grid, 20000);
    int made = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        ui::testing::reset();
        const QString folder = root + QStringLiteral("/%1").arg(i);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file =
            folder + QLatin1Char('/') + (c.make ? QStringLiteral("list.xlsx") : QString(300, QChar(u'n')) + QStringLiteral(".xlsx"));
        QByteArray kept;
        if (c.make && !c.make(file, &kept)) {
            if (c.undo)
                c.undo(file);
            std::printf("[ skipped  ] %s: not made on this system\n", c.name);
            continue;
        }
        ++made;
        ui::testing::queueFileName(file);
        const glmk::ExportResult result = glmk::ExportGridToExcel(&window, &grid);
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray after = fileBytes(file);
        if (c.undo)
            c.undo(file);
        EXPECT_EQ(result, glmk::ExportResult::Failed);
        ASSERT_EQ(ui::testing::messages().size(), 1u);
        EXPECT_EQ(ui::testing::messages()[0].icon, ui::Icon::Warning);
        EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::messages()[0].text,
                                                QString(c.opening)
                                                    .replace(QStringLiteral("%1"), shownPath(file))
                                                    .replace(QStringLiteral("%2"), shownPath(folder)),
                                                c.detail));
        EXPECT_EQ(after, kept);
        // Nothing beside it: no half-written part, no text under another name.
        for (const QString &name : left)
            EXPECT_TRUE(name == QLatin1String("list.xlsx") || name == QLatin1String("filler")) << name.toStdString();
    }
    EXPECT_GE(made, 3);
}

// A grid of more rows than a real sheet holds (1,048,576, the header row
// among them), exported as the button does: the rows past the first sheet's
// last stand in a second one under the header row, and none is lost.
TEST_F(GridExportTest, AGridOfMoreRowsThanARealSheetHoldsLosesNoRow)
{
    constexpr int kSheet = 1048576;
    constexpr int kRows = kSheet + 10; // the header row among them
    ui::FlexGrid g;
    glmk::InitGrid(&g, 1, 1);
    g.setColWidth(0, 1000);
    g.setRows(kRows);
    g.setTextMatrix(0, 0, QStringLiteral("单号"));
    for (int r = 1; r < kRows; ++r)
        g.setTextMatrix(r, 0, QStringLiteral("XS-%1").arg(r));
    const QString file = path("long.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    ASSERT_EQ(glmk::ExportGridToExcel(&window, &g), glmk::ExportResult::Workbook);
    const auto sheets = xlsx::readWorkbook(file);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].rowCount(), kSheet);
    EXPECT_EQ(sheets[0].cell(kSheet - 1, 0).toString(), QStringLiteral("XS-%1").arg(kSheet - 1));
    ASSERT_EQ(sheets[1].rowCount(), 11);
    EXPECT_EQ(sheets[1].cell(0, 0).toString(), QStringLiteral("单号"));
    EXPECT_EQ(sheets[1].cell(1, 0).toString(), QStringLiteral("XS-%1").arg(kSheet));
    EXPECT_EQ(sheets[1].cell(10, 0).toString(), QStringLiteral("XS-%1").arg(kRows - 1));
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_TRUE(ui::testing::messages()[0].text.startsWith(
        QStringLiteral("导出成功。表格共 1,048,586 行，一个工作表最多容纳 1,048,576 行，已分写在 2 个工作表中")))
        << ui::testing::messages()[0].text.toStdString();
}
