/*
 * Drives the print button from a window and its grid through the preview to a PDF, then reads the
 * text of the pages back. The preview is modal, so a handler is queued before PrintGrid is called
 * and does its work inside that call. Tests compare the PDF with amounts computed from the same
 * fixture data and check what the run stored in reportset and Report. The fixture reports no
 * installed printer, which leaves the preview and the PDF usable.
 */
#include "shared/print/PrintButton.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/MoneyUpper.h"
#include "shared/input/StoredFigure.h"
#include "shared/print/GridTable.h"
#include "shared/print/PrintFixture.h"
#include "shared/print/frmymsz.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A document list that ships its print layout.
const QString kListForm = QStringLiteral("frmjxcgl_cgrkgl");

namespace
{

// A document list window as the print button sees it: its name, its date
// options and its grid.
struct ListWindow {
    // Declared before grid and so destroyed after it. In the other order the window would delete
    // its child widgets first and leave the pointer to delete the grid a second time.
    QWidget w;
    std::unique_ptr<ui::FlexGrid> grid;
    ListWindow(int rows, const QString &form = kListForm)
    {
        w.setObjectName(form);
        auto *month = new QRadioButton(&w);
        month->setObjectName(QStringLiteral("optmonth"));
        auto *range = new QRadioButton(&w);
        range->setObjectName(QStringLiteral("optdate"));
        // The date range is the chosen option, so the header text is built from the two dates,
        // 2009/3/1 to 2009/3/5, and the month box stays unused.
        range->setChecked(true);
        auto *from = new QDateEdit(QDate(2009, 3, 1), &w);
        from->setObjectName(QStringLiteral("dtpqsrq"));
        auto *to = new QDateEdit(QDate(2009, 3, 5), &w);
        to->setObjectName(QStringLiteral("dtpjzrq"));
        auto *cmb = new QComboBox(&w);
        cmb->setObjectName(QStringLiteral("cmbmonth"));
        grid = printtest::makeGrid(rows, &w, form);
    }
};

class PrintButton : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the login and the layout rows need its data, and the
        // PDF path needs its directory.
        DataFixture::SetUp();
        loginAs();
        loginState().AmountDecimals = 2;
        report::testing::setPrinterInstalled(false);
        printtest::addGridLayout(kListForm);
        pdf_ = dir_->filePath(QStringLiteral("out.pdf"));
    }
    // Printed dates in the computer's short date form, as in China.
    testenv::SystemLocale locale_{"zh_CN"};
    void TearDown() override
    {
        // The printer override outlives a single test unless it is lifted here.
        report::testing::setPrinterInstalled(std::nullopt);
        DataFixture::TearDown();
    }

    // Prints `win` and, in the preview, runs `act` and then writes the PDF.
    void printToPdf(ListWindow &win, const std::function<void(report::ReportPreview &)> &act = {},
                    std::optional<qint64> partner = std::nullopt)
    {
        // Queued before PrintGrid because that call doesn't return until the preview closes.
        // Capturing by reference is fine for the same reason: the handler runs while this method
        // is still active.
        ui::testing::queueModal([&](QDialog *d) {
            auto *p = qobject_cast<report::ReportPreview *>(d);
            EXPECT_TRUE(p);
            // An ASSERT can't be used in a handler that returns a value, so a dialog of the wrong
            // type is reported and then left by hand.
            if (!p)
                return int(QDialog::Rejected);
            // Counted before act runs, so pages_ describes the preview as it opened, not as act
            // may have changed it.
            pages_ = p->pageCount();
            if (act)
                act(*p);
            // The export asks for a file name while the action is being triggered, so the answer
            // has to be waiting already.
            ui::testing::queueFileName(pdf_);
            p->tool(QStringLiteral("输出PDF"))->trigger();
            return int(QDialog::Rejected);
        });
        glmk::PrintGrid(&win.w, win.w.objectName(), win.grid.get(), printtest::kGrid, partner);
    }

    QStringList pdfPages() const { return pdfprobe::pages(pdf_); }

    QString pdf_;
    int pages_ = 0;
};

QString squeezed(const QString &s)
{
    return pdfprobe::squeezed(s);
}

TEST_F(PrintButton, ThreePageGridPrintsSubtotalsTotalCapitalsAndPageNumbers)
{
    ListWindow win(70);
    printToPdf(win);
    ASSERT_EQ(pages_, 3);
    ASSERT_EQ(pdfprobe::pageCount(pdf_), 3);
    const QStringList pages = pdfPages();
    ASSERT_EQ(pages.size(), 3);

    // The expected total comes from the fixture's amounts and not from the printed text, so a
    // wrong printout can't confirm itself.
    double grand = 0;
    for (int r = 1; r <= 70; ++r)
        grand += printtest::amountOf(r);
    // The first row not yet seen on a page. It carries over from page to page, so the rows have to
    // continue without a gap or a repeat.
    int row = 1;
    for (int i = 0; i < 3; ++i) {
        const QString text = squeezed(pages[i]);
        double sub = 0;
        // Where a page breaks isn't assumed. last runs forward as long as the page shows the next
        // row: if a page held rows 1 to 25, it would stop at 26, and the next page would have to
        // begin there.
        int last = row;
        // The document number before the name: "供应商3" + "300.75" must not pass for row 33.
        while (last <= 70 && text.contains(QStringLiteral("-%1供应商%2").arg(last, 5, 10, QLatin1Char('0')).arg(last)))
            sub += printtest::amountOf(last++);
        // Without this check a page with no recognised row would go on with a subtotal of zero and
        // give misleading failures further down.
        ASSERT_GT(last, row) << "page " << i + 1 << " shows no rows";
        row = last;
        // The subtotal covers this page's rows alone, while the total printed on each page covers
        // all 70.
        EXPECT_TRUE(text.contains(QStringLiteral("小计：") + fmt::number(sub, 2))) << i << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("总计：") + fmt::number(grand, 2))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("本页小计(大写):") + glmk::MoneyToChineseUpper(sub))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(i + 1))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("采购入库单列表"))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("单据号单位名称金额"))) << i;
        EXPECT_FALSE(text.contains(QStringLiteral("备注"))) << i; // not printed
        EXPECT_TRUE(text.contains(QStringLiteral("日期：2009/3/1至2009/3/5"))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("制单人："))) << i;
        EXPECT_FALSE(text.contains(QStringLiteral("字段"))) << i; // placeholders stay hidden
    }
    // Row 71 is the first one past the end, so all 70 rows were found in order.
    EXPECT_EQ(row, 71);
    // The texts were stored as well.
    EXPECT_EQ(testenv::scalar(
                  QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName=? AND obj='PageHeader_field6'"), {kListForm})
                  .toString(),
              QStringLiteral("日期：2009/3/1至2009/3/5"));
}

TEST_F(PrintButton, ClosedYearPrintsItsTextsWithoutStoringThem)
{
    printtest::openClosedYear(folder());
    ListWindow win(3);
    printToPdf(win);
    ASSERT_EQ(pdfprobe::pageCount(pdf_), 1);
    EXPECT_TRUE(squeezed(pdfPages().value(0)).contains(QStringLiteral("日期：2009/3/1至2009/3/5")));
    // The PDF shows the dates, yet the stored row still holds its placeholder: the texts were
    // applied to this printout only.
    EXPECT_EQ(testenv::scalar(
                  QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName=? AND obj='PageHeader_field6'"), {kListForm})
                  .toString(),
              QStringLiteral("字段6"));
}

// A grid filled from a source as a report window fills it: the printout
// reads its texts page after page and leaves the grid holding none of them
// (a long report's PDF would otherwise keep a text of every printed cell).
TEST_F(PrintButton, PrintingAFilledGridKeepsNoneOfTheTextsItRead)
{
    constexpr int kRows = 500;
    // Starts with no data rows, so the ones the grid prints all come from the source appended
    // below.
    ListWindow win(0);
    int made = 0;
    // Wraps a text function so that each call is counted. The source counts rows from 0 and the
    // texts from 1, hence r + 1: index 499 gives document 00500.
    auto column = [&made](std::function<QString(int)> text) {
        return ui::ColumnSource::Text([&made, text](int r) {
            ++made;
            return text(r + 1);
        });
    };
    win.grid->appendRows(std::make_shared<ui::ColumnSource>(
        kRows, std::vector<ui::ColumnSource::Text>{
                   {}, column([](int r) { return QStringLiteral("CGRK-2009-0305-%1").arg(r, 5, 10, QLatin1Char('0')); }),
                   column([](int r) { return QStringLiteral("供应商%1").arg(r); }),
                   column([](int r) { return fmt::amount(printtest::amountOf(r)); }),
                   column([](int) { return QStringLiteral("备注"); })}));
    printToPdf(win);
    ASSERT_GT(pages_, 10);
    EXPECT_EQ(pdfprobe::pageCount(pdf_), pages_);
    EXPECT_TRUE(squeezed(pdfPages().constLast()).contains(QStringLiteral("-00500供应商500")));
    // Three printed columns of 500 rows need at least 1500 texts. More is allowed, since layout
    // and output may each ask for the same text.
    EXPECT_GE(made, 3 * kRows);

    // Read again, every printed text is made anew: none was kept.
    made = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 3; ++c)
            win.grid->textMatrix(r, c);
    // Exactly 1500 again: each text the grid had kept would be missing from the count, so 20 kept
    // texts would give 1480.
    EXPECT_EQ(made, 3 * kRows);
}

TEST_F(PrintButton, PreviewOpensWithoutAPrinterAndOnlyPaperPrintingComplains)
{
    ListWindow win(3);
    ui::testing::queueModal([](QDialog *d) {
        auto *p = qobject_cast<report::ReportPreview *>(d);
        EXPECT_TRUE(p->tool(QStringLiteral("页面设置")));
        EXPECT_TRUE(p->tool(QStringLiteral("纸张选择")));
        // Opening the preview without a printer must not complain; the message may come only once
        // the paper printing below is triggered.
        EXPECT_TRUE(ui::testing::messages().empty());
        p->tool(QStringLiteral("打印..."))->trigger();
        return int(QDialog::Rejected);
    });
    glmk::PrintGrid(&win.w, kListForm, win.grid.get(), printtest::kGrid);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages()[0].text, QStringLiteral("您还没有安装打印机！！"));
}

TEST_F(PrintButton, MasterDataListsSayItWithOneMark)
{
    printtest::addGridLayout(QStringLiteral("frmjbxx_ckgl"));
    ListWindow win(2, QStringLiteral("frmjbxx_ckgl"));
    ui::testing::queueModal([](QDialog *d) {
        qobject_cast<report::ReportPreview *>(d)->printOnPaper();
        return int(QDialog::Rejected);
    });
    glmk::PrintGrid(&win.w, QStringLiteral("frmjbxx_ckgl"), win.grid.get(), printtest::kGrid);
    // The same complaint ends in one exclamation mark for this form and in two for the document
    // list of the test before.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("您还没有安装打印机！"));
}

TEST_F(PrintButton, NothingToPrintOrNoPartnerDoesNothing)
{
    bool shown = false;
    // A trap: any dialog that opens during the two calls below sets shown.
    ui::testing::queueModal([&](QDialog *) {
        shown = true;
        return int(QDialog::Rejected);
    });
    ListWindow empty(0);
    glmk::PrintGrid(&empty.w, kListForm, empty.grid.get(), printtest::kGrid);
    ListWindow doc(2, QStringLiteral("frmjxcgl_cgrkd"));
    // This form needs a partner, and the argument is left out, so the call ends although the grid
    // has rows to print.
    glmk::PrintGrid(&doc.w, QStringLiteral("frmjxcgl_cgrkd"), doc.grid.get(), printtest::kGrid); // no supplier
    EXPECT_FALSE(shown);
    EXPECT_TRUE(ui::testing::messages().empty());
    // The footer text is unchanged, which shows that the call stopped before storing any texts for
    // the form.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName='frmjxcgl_cgrkd' AND "
                                             "obj='PageFooter_field1'"))
                  .toString(),
              QStringLiteral("制单人："));
}

TEST_F(PrintButton, WindowWithoutLayoutRowsIsToldSo)
{
    // Adds the grid's columns only, with no reportset rows for the form. The preview then still
    // opens, with an empty page header, and the user is told about the missing layout.
    printtest::addGridLayout(QStringLiteral("frmtest_bare"));
    ListWindow win(2, QStringLiteral("frmtest_bare"));
    ui::testing::queueModal([](QDialog *d) {
        EXPECT_EQ(qobject_cast<report::ReportPreview *>(d)->currentReport().pageHeader.elements.size(), 0u);
        return int(QDialog::Rejected);
    });
    glmk::PrintGrid(&win.w, QStringLiteral("frmtest_bare"), win.grid.get(), printtest::kGrid);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("尚未添加此报表的打印信息，请添加！"));
}

TEST_F(PrintButton, CompanyLinesAppearWhenSwitchedOn)
{
    // sfdy is the switch; the other three columns are the texts to be printed.
    testenv::exec(QStringLiteral("UPDATE xtglb SET sfdy=1, dwmc='禾穗酒水商行', lxrdh='0571-8888', bz='欢迎惠顾'"));
    ListWindow win(2);
    printToPdf(win);
    const QString text = squeezed(pdfPages().value(0));
    // Name and telephone run together here because squeezed text has the gaps between the printed
    // fields taken out.
    EXPECT_TRUE(text.contains(QStringLiteral("单位名称：禾穗酒水商行联系电话：0571-8888"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("欢迎惠顾")));
}

TEST_F(PrintButton, PageSettingsRebuildOnlyAfterASave)
{
    ListWindow win(3);
    printToPdf(win, [](report::ReportPreview &p) {
        // Closed without saving: the printout stays as it is.
        ui::testing::queueModal([](QDialog *d) {
            d->close();
            return int(QDialog::Rejected);
        });
        p.tool(QStringLiteral("页面设置"))->trigger();
        // The page settings were opened and closed without a save, so the report still has its
        // three cells and the line.
        EXPECT_EQ(p.currentReport().detail.elements.size(), 4u); // three cells and the grid line
        // Saved with the party column switched off: rebuilt without it.
        ui::testing::queueModal([](QDialog *d) {
            auto *dlg = qobject_cast<print::frmymsz *>(d);
            EXPECT_EQ(dlg->FormName, kListForm);
            // Row 0 is the heading and row 1 the document number, so row 2 is the partner name;
            // column 3 holds its print tick.
            dlg->VSFlexGrid1->setCellChecked(2, 3, false);
            dlg->Command1->click();
            return int(QDialog::Accepted);
        });
        p.tool(QStringLiteral("页面设置"))->trigger();
        // One cell fewer: two cells and the grid line.
        EXPECT_EQ(p.currentReport().detail.elements.size(), 3u);
    });
    // The PDF is written after the handler has run, so it shows the rebuilt report: the two
    // remaining headings now stand side by side.
    const QString text = squeezed(pdfPages().value(0));
    EXPECT_FALSE(text.contains(QStringLiteral("单位名称"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("单据号金额")));
}

TEST_F(PrintButton, PaperChoiceIsStoredAndUsedByTheNextPrint)
{
    ListWindow win(3);
    printToPdf(win, [](report::ReportPreview &p) {
        ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
        p.tool(QStringLiteral("纸张选择"))->trigger(); // cancelled: nothing changes
        ui::testing::queueModal([](QDialog *d) {
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("cmbPaper"));
            // Picked by the paper code kept as item data. A position in the box would shift with
            // the papers on offer.
            combo->setCurrentIndex(combo->findData(9));
            d->findChild<QRadioButton *>(QStringLiteral("optLandscape"))->setChecked(true);
            return int(QDialog::Accepted);
        });
        p.tool(QStringLiteral("纸张选择"))->trigger();
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    });
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT PaperSize FROM Report WHERE frmName='rpt_jbxx'")).toInt(), 9);
    // Landscape is stored as 2.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT Orientation FROM Report WHERE frmName='rpt_jbxx'")).toInt(), 2);
    // The size is in points: 297 mm / 25.4 * 72 is about 842 and 210 mm about 595, so A4 has its
    // long side across.
    EXPECT_TRUE(pdfprobe::pageSize(pdf_).startsWith(QStringLiteral("842 x 595")));
    // The next printout starts on it.
    printToPdf(win);
    // No handler chose a paper this time, so the landscape page can only come from the stored row.
    EXPECT_TRUE(pdfprobe::pageSize(pdf_).startsWith(QStringLiteral("842 x 595")));
}

// A paper chosen while another program was in the middle of a write to the
// data file was not stored, and nothing said so: the next printout went back
// to the earlier paper.
TEST_F(PrintButton, APaperChoiceTheFileRefusesIsNotLostSilently)
{
    ListWindow win(3);
    printToPdf(win, [](report::ReportPreview &p) {
        // Holds its write for the length of this handler. It is gone again before the PDF is
        // written and before the query at the end of the test.
        testenv::OtherWriter other;
        ui::testing::queueModal([](QDialog *d) {
            d->findChild<QRadioButton *>(QStringLiteral("optLandscape"))->setChecked(true);
            return int(QDialog::Accepted);
        });
        p.tool(QStringLiteral("纸张选择"))->trigger();
        // The user gets the short reason, while the database's own wording goes to the log.
        EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                                QStringLiteral("打印设置保存失败：") +
                                                    testenv::OtherWriter::refusedSave(),
                                                QStringLiteral("database is locked")));
        // The choice holds for this preview.
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    });
    // Still Null: the refused save left nothing behind, so the choice ends with this preview.
    EXPECT_TRUE(testenv::scalar(QStringLiteral("SELECT Orientation FROM Report WHERE frmName='rpt_jbxx'")).isNull());
}

TEST_F(PrintButton, DocumentPrintsItsPartnerDetails)
{
    // The telephone is left NULL on purpose, so a partner with a missing detail has to print as
    // well.
    testenv::exec(
        QStringLiteral("INSERT INTO wldwb (id, dwlx, dwmc, dwdz, lxr, dh) VALUES (77, 1, '华联', '西湖路1号', "
                       "'王五', NULL)"));
    printtest::addGridLayout(QStringLiteral("frmjxcgl_cgrkd"));
    ListWindow win(2, QStringLiteral("frmjxcgl_cgrkd"));
    // The document's fields are plain widgets known by their object names. They supply the name,
    // number and date, while the partner's details come from the database through the id 77.
    auto *name = new QLineEdit(QStringLiteral("华联"), &win.w);
    name->setObjectName(QStringLiteral("txtdwmc"));
    auto *djh = new QLineEdit(QStringLiteral("CGRK-2009-0305-00009"), &win.w);
    djh->setObjectName(QStringLiteral("txtdjh"));
    auto *date = new QDateEdit(QDate(2009, 3, 5), &win.w);
    date->setObjectName(QStringLiteral("dtpdqrq"));
    printToPdf(win, {}, 77);
    const QString text = squeezed(pdfPages().value(0));
    EXPECT_TRUE(text.contains(QStringLiteral("供应商:华联"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("单据号:CGRK-2009-0305-00009"))) << text.toStdString();
    // Address and contact appear nowhere in the window, so they prove that the partner row was
    // read.
    EXPECT_TRUE(text.contains(QStringLiteral("供应商地址:西湖路1号联系人:王五")));
    EXPECT_TRUE(text.contains(QStringLiteral("开单日期:2009/3/5")));
    EXPECT_TRUE(text.contains(QStringLiteral("收货单位(签字)")));
}

} // namespace

namespace
{

// Printed after the amount decimals were lowered below the stored figures:
// each row shows its amount rounded, and each page's subtotal, the total and
// the capitals are the stored amounts added and rounded once, whichever way
// the grid holds its figures (cells a document window shows, rows a list or
// report fills, with a report's own total row at the end). Three pages.
TEST_F(PrintButton, LoweredDecimalsPrintTheStoredAmountsAddedAndRoundedOnce)
{
    constexpr int kRows = 70;
    const auto number = [](int r) { return QStringLiteral("CGRK-2009-0305-%1").arg(r, 5, 10, QLatin1Char('0')); };
    const auto partner = [](int r) { return QStringLiteral("供应商%1").arg(r); };
    // The three ways a grid can hold its amounts. Each has to print the same subtotals, total and
    // capitals.
    enum Fill { WindowCells, FilledRows, FilledRowsWithTotal };
    for (const Fill fill : {WindowCells, FilledRows, FilledRowsWithTotal}) {
        SCOPED_TRACE(int(fill));
        // Lowered from the 2 that SetUp gives, while the fixture's amounts keep their own
        // decimals.
        loginState().AmountDecimals = 1;
        // Adds the amounts as stored and rounds the sum once to one decimal. Two amounts of 1.26
        // give 2.52 and so 2.5; rounding each first would give 1.3 + 1.3 = 2.6.
        fmt::Sum all = fmt::Sum::atFigures(1);
        for (int r = 1; r <= kRows; ++r)
            all.add(printtest::amountOf(r));
        // The filled variants start without data rows, because appendRows brings them all.
        ListWindow win(fill == WindowCells ? kRows : 0);
        if (fill == WindowCells) {
            // Writes each amount again through ShowCellAmount, the way a document window does, now
            // that one decimal applies.
            for (int r = 1; r <= kRows; ++r)
                glmk::ShowCellAmount(win.grid.get(), r, QStringLiteral("je"), printtest::amountOf(r));
        } else {
            const int rows = fill == FilledRowsWithTotal ? kRows + 1 : kRows;
            // The capture copies the finished sum as a number under the same name. Source rows 0
            // to 69 give the amounts of rows 1 to 70, and row 70, present only in the third
            // variant, gives the total.
            const auto amount = [all = all.value()](int r) { return r < kRows ? printtest::amountOf(r + 1) : all; };
            auto source = std::make_shared<ui::ColumnSource>(
                rows, std::vector<ui::ColumnSource::Text>{
                          {},
                          [&](int r) { return r < kRows ? number(r + 1) : QStringLiteral("总合计"); },
                          [&](int r) { return r < kRows ? partner(r + 1) : QString(); },
                          [amount](int r) { return fmt::amount(amount(r)); },
                          [](int) { return QStringLiteral("备注"); }},
                std::vector<ui::ColumnSource::Data>{[](int r) {
                    // The mark tells the printout that the last row is a total. Taken for an
                    // ordinary row, it would be added to the last page's subtotal and would double
                    // the grand total.
                    return r < kRows ? QVariant() : QVariant(QString::fromLatin1(print::kTotalRowMark));
                }});
            // Hands over the numbers beside the texts. The texts are already rounded to one
            // decimal, so sums taken from them would be sums of rounded amounts.
            source->setFigures({{}, {}, {}, [amount](int r) { return std::optional(amount(r)); }});
            win.grid->appendRows(source);
        }
        printToPdf(win);
        ASSERT_EQ(pages_, 3);
        const QStringList pages = pdfPages();
        ASSERT_EQ(pages.size(), 3);
        int row = 1;
        for (int i = 0; i < 3; ++i) {
            const QString text = squeezed(pages[i]);
            fmt::Sum sub = fmt::Sum::atFigures(1);
            // Number and partner name are matched together, and row isn't reset between pages, so
            // each page has to continue where the one before ended.
            for (; row <= kRows && text.contains(number(row) + partner(row)); ++row) {
                // The row's own amount is rounded by itself, so the printed amounts of a page
                // needn't add up to its subtotal.
                EXPECT_TRUE(text.contains(number(row) + partner(row) + fmt::number(printtest::amountOf(row), 1)))
                    << row;
                sub.add(printtest::amountOf(row));
            }
            EXPECT_TRUE(text.contains(QStringLiteral("小计：") + fmt::number(sub.value(), 1))) << i << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("总计：") + fmt::number(all.value(), 1))) << i;
            // The capitals are made from the subtotal after rounding, so words and figures name
            // the same amount.
            EXPECT_TRUE(text.contains(QStringLiteral("本页小计(大写):") +
                                      glmk::MoneyToChineseUpper(fmt::roundTo(sub.value(), 1))))
                << i;
        }
        // All 70 rows were met, and the report's own total row was not counted among them.
        EXPECT_EQ(row, kRows + 1);
        if (fill == FilledRowsWithTotal) {
            // The report's total row is printed like any other, at the end of the last page, with
            // the same rounded sum as the total line.
            EXPECT_TRUE(squeezed(pages[2]).contains(QStringLiteral("总合计") + fmt::number(all.value(), 1)));
        }
    }
}

} // namespace
