/*
 * Runs the print preview, its print and paper dialogs and its PDF output with no user at hand. A
 * test queues its answers first, a function for the next dialog or a file name, and then triggers
 * the action that asks for them; afterwards it reads the recorded messages and the files written.
 * Reports come from testlayout through the fixture's GridReportBuilder, and pdfprobe reads the
 * PDFs back. Whether a printer is installed is set by each test's setup, not taken from the
 * machine.
 */
#include "platform/report/GridReport.h"
#include "platform/report/Layouts.h"
#include "platform/report/PageSetup.h"
#include "platform/report/PageView.h"
#include "platform/report/PaperDialog.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "support/OnScreen.h"
#include "support/TestScreen.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QToolButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace report;

namespace
{
// Keeps the dialog hooks and the printer setting from leaking between tests.
class PreviewTest : public ::testing::Test
{
protected:
    // No printer is the starting state; tests that need one switch it on before they make the
    // preview.
    void SetUp() override
    {
        ui::testing::install();
        report::testing::setPrinterInstalled(false);
    }
    // Runs after a failed assertion as well, so neither a forced printer nor an unused queued
    // answer reaches the next test.
    void TearDown() override
    {
        report::testing::setPrinterInstalled(std::nullopt);
        ui::testing::reset();
    }

    // The layout is set before the builder because setBuilder() builds at once: builds_ is 1 when
    // this returns. The function holds the fixture, which outlives a preview declared in a test's
    // body.
    void open(ReportPreview &p, int rows)
    {
        p.setPageLayout(pageLayout(PageSetup{}, standardPapers()));
        p.setBuilder([this, rows] {
            ++builds_;
            return builder_.build(testlayout::input(rows));
        });
    }

    // A file of the user's at `path` that holds `bytes`.
    static bool fileHolding(const QString &path, const QByteArray &bytes)
    {
        // False if the file cannot be opened or takes fewer bytes. The file is closed on return,
        // so its content is complete for what follows.
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    GridReportBuilder builder_;
    // Counts the builder's runs, so a test can tell a rebuild from a mere repaint.
    int builds_ = 0;
};

TEST_F(PreviewTest, OpensWithItsChineseToolbarWithoutAPrinter)
{
    ReportPreview p;
    // With this layout 85 rows fill three pages, the last one only in part.
    open(p, 85);
    // Runs inside execModal() below, in place of the user. It returns a value, so it uses EXPECT
    // throughout: gtest's ASSERT macros work only in functions that return nothing.
    ui::testing::queueModal([](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        EXPECT_TRUE(preview->isVisible());
        // The texts the buttons show, not their actions' texts.
        QStringList captions;
        // Tool bar entries shown by something other than a tool button are passed over by the
        // cast.
        for (QAction *a : preview->toolBar()->actions())
            if (auto *b = qobject_cast<QToolButton *>(preview->toolBar()->widgetForAction(a)))
                captions << b->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("打印..."), QStringLiteral("输出PDF"), QStringLiteral("拷贝"),
                                         QStringLiteral("单页"), QStringLiteral("多页"), QStringLiteral("缩小"),
                                         QStringLiteral("放大"), QStringLiteral("上一页"), QStringLiteral("下一页"),
                                         QStringLiteral("后退"), QStringLiteral("前进")}));
        EXPECT_EQ(preview->tool(QStringLiteral("缩小"))->toolTip(), QStringLiteral("预览缩小"));
        EXPECT_EQ(preview->tool(QStringLiteral("打印..."))->toolTip(), QStringLiteral("打印报表"));
        EXPECT_EQ(preview->pageCount(), 3);
        EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("第 1 / 3 页"));
        preview->tool(QStringLiteral("下一页"))->trigger();
        EXPECT_EQ(preview->currentPage(), 2);
        preview->tool(QStringLiteral("上一页"))->trigger();
        // The second step back meets the first page and changes nothing. It leaves no entry in the
        // history either, or the first 后退 below would show page 1 and not 2.
        preview->tool(QStringLiteral("上一页"))->trigger();
        EXPECT_EQ(preview->currentPage(), 1);
        // 后退 and 前进 retrace the pages shown: 1, 2, 1 so far.
        const auto tool = [preview](const char *caption) {
            preview->tool(QString::fromUtf8(caption))->trigger();
            return preview->currentPage();
        };
        EXPECT_EQ(tool("后退"), 2);
        EXPECT_EQ(tool("后退"), 1);
        EXPECT_EQ(tool("后退"), 1); // nothing before the first
        EXPECT_EQ(tool("前进"), 2);
        // Turning a page from there drops what lay ahead.
        EXPECT_EQ(tool("下一页"), 3);
        // The history is now 1, 2, 3 with nothing after 3, so 前进 stays where it is. The older 1
        // that lay ahead of page 2 is gone.
        EXPECT_EQ(tool("前进"), 3);
        EXPECT_EQ(tool("后退"), 2);
        EXPECT_EQ(tool("后退"), 1);
        // These three only have to run through; no result of theirs is checked.
        preview->tool(QStringLiteral("多页"))->trigger();
        preview->tool(QStringLiteral("放大"))->trigger();
        preview->tool(QStringLiteral("拷贝"))->trigger();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::execModal(&p), QDialog::Accepted);
}

TEST_F(PreviewTest, PrintingOnPaperWithoutAPrinterSaysSoAndPdfStillWorks)
{
    ReportPreview p;
    open(p, 85);
    p.tool(QStringLiteral("打印..."))->trigger();
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages()[0].text, QStringLiteral("您还没有安装打印机！！"));
    EXPECT_EQ(ui::testing::messages()[0].title, QStringLiteral("系统提示"));

    QTemporaryDir dir;
    // The name is chosen without an ending, and the file is expected with ".pdf" added.
    ui::testing::queueFileName(dir.filePath(QStringLiteral("out")));
    p.tool(QStringLiteral("输出PDF"))->trigger();
    EXPECT_EQ(pdfprobe::pageCount(dir.filePath(QStringLiteral("out.pdf"))), 3);
    EXPECT_TRUE(ui::testing::lastMessage().startsWith(QStringLiteral("已输出到：")));
}

TEST_F(PreviewTest, WithAPrinterThePrintDialogIsAskedAndNoMessageShown)
{
    report::testing::setPrinterInstalled(true);
    ReportPreview p;
    // Differs from the preview's own wording by one exclamation mark; with a printer neither text
    // may show.
    p.setNoPrinterMessage(QStringLiteral("您还没有安装打印机！"));
    open(p, 3);
    bool asked = false;
    // Rejecting the dialog ends the printing there, so the test needs no real printer.
    ui::testing::queueModal([&](QDialog *d) {
        asked = qobject_cast<QPrintDialog *>(d) != nullptr;
        return int(QDialog::Rejected);
    });
    p.printOnPaper();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(PreviewTest, PrintDialogRangeAndOrientationHold)
{
    report::testing::setPrinterInstalled(true);
    ReportPreview p;
    open(p, 85);
    ASSERT_EQ(p.pageCount(), 3);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    // Captures by reference are fine here: printOnPaper() runs the dialog before it returns, while
    // the locals still live.
    ui::testing::queueModal([&](QDialog *d) {
        auto *dialog = qobject_cast<QPrintDialog *>(d);
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        // What a user picks in the dialog and its properties: a PDF printer,
        // landscape, page 2 only.
        QPrinter *printer = dialog->printer();
        // The printer comes into the dialog with the preview's paper already set.
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
        // Output to a PDF file lets the result be read back without a device.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        printer->setPageOrientation(QPageLayout::Landscape);
        // The range takes effect only together with this mode; with all pages selected the numbers
        // of setFromTo() would not count.
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 2);
        return int(QDialog::Accepted);
    });
    p.printOnPaper();
    // One page of the three, so the range held. A4 is 595 x 842 points, and landscape swaps the
    // two.
    EXPECT_EQ(pdfprobe::pageCount(out), 1);
    EXPECT_TRUE(pdfprobe::pageSize(out).startsWith(QStringLiteral("842 x 595"))) << pdfprobe::pageSize(out).toStdString();
}

// A printout the print dialog sends to a file: a file read-only by its mode
// is not written over, by root either (whom the printer's own open lets
// write it), as 输出PDF leaves it.
TEST_F(PreviewTest, PrintToAFileReadOnlyByItsModeLeavesTheFileAsItWas)
{
    report::testing::setPrinterInstalled(true);
    ReportPreview p;
    open(p, 3);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    // The content is written first, since the next step takes away the right to write.
    ASSERT_TRUE(fileHolding(out, "the user's own"));
    ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ui::testing::queueModal([&](QDialog *d) {
        QPrinter *printer = qobject_cast<QPrintDialog *>(d)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        return int(QDialog::Accepted);
    });
    p.printOnPaper();
    QFile after(out);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The content is compared as well as the message: a file emptied before the refusal would fail
    // here.
    EXPECT_EQ(after.readAll(), QByteArray("the user's own"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(out));
}

TEST_F(PreviewTest, CancelledPdfWritesNothing)
{
    ReportPreview p;
    open(p, 3);
    // With no file name queued the file dialog counts as cancelled. That gives false and no
    // message.
    EXPECT_FALSE(p.exportPdf()); // no file name chosen
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(PreviewTest, PdfShowsItsProgressAndCancelLeavesTheFileAsItWas)
{
    ReportPreview p;
    open(p, 85);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(fileHolding(path, "before"));
    // Clicks the button itself and not its action, so it has to run while the preview is on
    // screen, inside execModal().
    auto clickPdf = [](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        onscreen::click(preview->toolBar()->widgetForAction(preview->tool(QStringLiteral("输出PDF"))));
        return int(QDialog::Accepted);
    };
    // 取消 once two of the three pages are written.
    ui::testing::queueFileName(path);
    // Has to be queued before the export starts. Stopping at two of three pages catches the export
    // with part of its output written.
    ui::testing::queueCancelProgressAfter(2);
    ui::testing::queueModal(clickPdf);
    ui::execModal(&p);
    // The label is recorded with its placeholders unfilled, and once for the whole export, not
    // once per page.
    EXPECT_EQ(ui::testing::progressLabels(), QStringList{QStringLiteral("正在输出PDF，已写入 %1 / %2 页")});
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("输出PDF已取消，没有写入文件。"));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("before"));
    // Hidden files are listed too, so a partly written file left beside the old one would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});

    // Not cancelled, every page is written over it.
    ui::testing::queueFileName(path);
    // The second run needs its own file name and handler; no cancel is queued this time.
    ui::testing::queueModal(clickPdf);
    ui::execModal(&p);
    EXPECT_EQ(pdfprobe::pageCount(path), 3);
    EXPECT_TRUE(ui::testing::lastMessage().startsWith(QStringLiteral("已输出到：")));
}

TEST_F(PreviewTest, AToolThatReportsAChangeRebuilds)
{
    ReportPreview p;
    open(p, 3);
    ASSERT_EQ(builds_, 1);
    bool change = false;
    // The function's result tells the preview whether to build again: false leaves the count at 1,
    // true raises it to 2. It reads change by reference, so the test can switch the answer between
    // two clicks.
    p.addTool(QStringLiteral("页面设置"), QStringLiteral("页面设置"), [&] { return change; });
    p.tool(QStringLiteral("页面设置"))->trigger();
    EXPECT_EQ(builds_, 1);
    change = true;
    p.tool(QStringLiteral("页面设置"))->trigger();
    EXPECT_EQ(builds_, 2);
}

TEST_F(PreviewTest, PaperDialogChoosesOrientationAndCancelKeepsTheLayout)
{
    const QPageLayout current = pageLayout(PageSetup{}, standardPapers());
    ui::testing::queueModal([](QDialog *d) {
        auto *dlg = qobject_cast<PaperDialog *>(d);
        dlg->optLandscape->setChecked(true);
        // The first entry of the standard papers, as the check on the page size below confirms.
        dlg->cmbPaper->setCurrentIndex(0); // A4
        return int(QDialog::Accepted);
    });
    auto chosen = PaperDialog::choose(nullptr, current, standardPapers());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(chosen->pageSize().id(), QPageSize::A4);
    // The margin of one inch, 72 points, survives the turn to landscape. The tolerance allows for
    // conversion between units.
    EXPECT_NEAR(chosen->margins(QPageLayout::Point).left(), 72, 0.01);

    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    // A rejected dialog gives an empty result, which tells the caller to keep the layout it has.
    EXPECT_FALSE(PaperDialog::choose(nullptr, current, standardPapers()));
}

TEST_F(PreviewTest, OnlyThePagesInSightAreDrawn)
{
    ReportPreview p;
    open(p, 3000); // 125 pages
    p.resize(800, 600);
    p.show();
    auto *view = p.findChild<PageView *>();
    ASSERT_NE(view, nullptr);
    // grab() paints the viewport at once, so lastPaintedPages() speaks of this very painting and
    // no event loop is needed.
    view->viewport()->grab();
    EXPECT_GE(view->lastPaintedPages(), 1);
    EXPECT_LE(view->lastPaintedPages(), 2);
    // Jumping to the end must not draw the pages passed over.
    p.setCurrentPage(p.pageCount());
    view->viewport()->grab();
    EXPECT_GE(view->lastPaintedPages(), 1);
    EXPECT_EQ(p.currentPage(), p.pageCount());
    EXPECT_LE(view->lastPaintedPages(), 2);
    EXPECT_EQ(p.findChild<QLabel *>(QStringLiteral("lblPage"))->text(),
              QStringLiteral("第 %1 / %1 页").arg(p.pageCount()));
    p.tool(QStringLiteral("多页"))->trigger();
    view->viewport()->grab();
    // Several pages are in sight in this mode, but still far fewer than the report has.
    EXPECT_LT(view->lastPaintedPages(), 40);
    p.hide();
}

// A report of 10,000 pages made from a generated table whose texts are read
// where they are needed: the first page shows after reading the amounts (for
// the totals) and the texts of the pages in sight only; the PDF written from
// such a report has every page, the last one with its own sums.
TEST_F(PreviewTest, ALongReportShowsItsFirstPageWithoutReadingTheOthers)
{
    const QPageLayout a4 = pageLayout(PageSetup{}, standardPapers());
    // Read off the first page of a 200-row report, so the test follows the layout if its heights
    // change.
    const int kRowsPerPage = paginate(builder_.build(testlayout::input(200)), pageArea(a4)).pages[0].second;
    auto check = [&](const int kPages, const bool toPdf) {
        // If 30 rows fit on a page, 1000 pages take 29,993 rows and the last page has 23. More
        // than seven rows must fit on a page, or the page count would drop.
        const int kRows = kRowsPerPage * kPages - 7; // a short last page
        // Quarters add up exactly in a double, so the sums compare without rounding errors. The
        // amounts run from 0 to 24 and repeat every 97 rows.
        auto amount = [](int r) { return (r % 97) * 0.25; };
        int texts = 0; // reads of other columns than the amount
        GridReportInput in = testlayout::input(0);
        // The table has no stored rows; this count and the cell function take their place, with
        // rows numbered from 0.
        in.table.cellRows = kRows;
        // This function and the builder below refer to locals of check(). They stay valid because
        // p is declared after them and so destroyed first.
        in.table.cell = [&](int r, int c) {
            if (c == 3)
                return QString::number(amount(r), 'f', 2);
            ++texts;
            return c == 1 ? QStringLiteral("商品%1").arg(r + 1) : QStringLiteral("1");
        };
        // Amounts needed for the totals come from here as numbers, so adding them up reads no
        // texts.
        in.table.figure = [&](int r, int c) { return c == 3 ? std::optional(amount(r)) : std::nullopt; };
        in.printColumns = testlayout::printColumns(in.table);

        ReportPreview p;
        p.setPageLayout(a4);
        p.setBuilder([&] { return builder_.build(in); });
        p.resize(800, 600);
        p.show();
        auto *view = p.findChild<PageView *>();
        view->viewport()->grab();
        ASSERT_EQ(p.pageCount(), kPages);
        EXPECT_GE(view->lastPaintedPages(), 1);
        // Two printed text columns per line, for at most the pages drawn.
        EXPECT_LE(texts, 2 * kRowsPerPage * view->lastPaintedPages());
        EXPECT_GT(texts, 0);
        EXPECT_EQ(p.findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("第 1 / %1 页").arg(kPages));

        // The long run checks the preview only; the return leaves the lambda, not the test.
        if (!toPdf) {
            p.hide();
            return;
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        ui::testing::queueFileName(pdf);
        // Starts from zero again, so the reads made for the screen do not count toward the export.
        texts = 0;
        p.tool(QStringLiteral("输出PDF"))->trigger();
        EXPECT_TRUE(ui::testing::lastMessage().startsWith(QStringLiteral("已输出到：")));
        // Every line is read once, page after page.
        EXPECT_EQ(texts, 2 * kRows);
        EXPECT_EQ(pdfprobe::pageCount(pdf), kPages);
        double last = 0, all = 0;
        for (int r = 0; r < kRows; ++r) {
            all += amount(r);
            // The last page begins after kPages - 1 full ones; its rows make the subtotal, all
            // rows the total.
            if (r >= (kPages - 1) * kRowsPerPage)
                last += amount(r);
        }
        // Only the last page is extracted. Radicals are mapped back and blanks removed so that
        // label and amount can be found as one piece.
        const QString lastPage = pdfprobe::squeezed(pdfprobe::unifyRadicals(pdfprobe::run(
            QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(kPages), QStringLiteral("-l"),
                                          QString::number(kPages), QStringLiteral("-layout"), pdf, QStringLiteral("-")})));
        EXPECT_TRUE(lastPage.contains(QStringLiteral("小计：") + QLocale::c().toString(last, 'f', 2))) << lastPage.toStdString();
        EXPECT_TRUE(lastPage.contains(QStringLiteral("总计：") + QLocale::c().toString(all, 'f', 2))) << lastPage.toStdString();
        // "n/m" is drawn as the count, the slash and the number, right to left.
        EXPECT_TRUE(lastPage.contains(QString::number(kPages) + QString::number(kPages) + QLatin1Char('/'))) << lastPage.toStdString();
        p.hide();
    };
    check(10000, false);
    // Writing every page is what takes the time: a shorter report shows it.
    check(1000, true);
}

TEST_F(PreviewTest, PreviewLargerThanTheScreenOpensFittingIt)
{
    // On a screen of 800 × 600, narrower than the preview's size.
    QWidget main;
    // Comes before show(), so the window is on the small screen when the preview opens over it.
    // The assert below makes sure of that, as on a larger screen the test would prove nothing.
    testenv::putOnSmallScreen(&main);
    main.show();
    ASSERT_EQ(main.screen(), testenv::smallScreen());
    ReportPreview p(&main);
    open(p, 85);
    ui::testing::queueModal([](QDialog *d) {
        QCoreApplication::processEvents(); // as the dialog's own loop would
        const QRect screen = d->screen()->availableGeometry();
        // The frame counts too: a title bar beyond the edge would fail here.
        EXPECT_TRUE(screen.contains(d->frameGeometry()))
            << d->frameGeometry().width() << "x" << d->frameGeometry().height() << " on " << screen.width() << "x"
            << screen.height();
        // The window could fit while its page area reaches past it, so that area is checked in
        // screen coordinates as well.
        auto *view = d->findChild<QWidget *>(QStringLiteral("pages"));
        EXPECT_TRUE(screen.contains(QRect(view->mapToGlobal(QPoint()), view->size())));
        return int(QDialog::Accepted);
    });
    ui::execModal(&p);
}

} // namespace
