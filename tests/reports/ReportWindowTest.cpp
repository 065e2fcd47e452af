// The report windows as the user works them: menu wiring, the query button,
// merging within a document, sorting that keeps the totals in place, the
// drill-down, the stock list opening the ledger, export and printing.

#include "ReportFixture.h"

#include "platform/core/Clock.h"
#include "platform/core/SystemDate.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/report/PdfProbe.h"
#include "platform/xlsx/Workbook.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Dialogs.h"
#include "reports/Register.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/ReadAhead.h"
#include "shared/grid/frmGridSet.h"
#include "shared/print/GridTable.h"
#include "shared/print/frmymsz.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "OnScreen.h"
#include "UserClicks.h"
#include "support/ScreenCheck.h"
#include "XlsxParts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <map>
#include <set>

using namespace reports;
using testenv::exec;
using testenv::scalar;

namespace
{
// Runs a function each time the widget is shown.
class ShowWatch : public QObject
{
public:
    ShowWatch(QWidget *w, std::function<void()> f) : f_(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};
} // namespace

class ReportWindowTest : public ReportWindowFixture
{
protected:
    ReportWindow *open(const char *form)
    {
        auto *w = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().open(QString::fromLatin1(form)));
        EXPECT_NE(w, nullptr) << form;
        return w;
    }
    // The drop-down opened from the keyboard (Alt+Down) and the entry it
    // shows chosen again with Enter.
    static void chooseTheShownEntryAgain(QComboBox *box)
    {
        const QString shown = box->currentText();
        box->setFocus();
        onscreen::press(Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, testenv::kHangMs));
        onscreen::press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, testenv::kHangMs));
        EXPECT_EQ(box->currentText(), shown);
    }
    // The workbook 导出 writes for `w` as `name`.xlsx (no opening
    // afterwards), read back: its first sheet.
    xlsx::Sheet exported(ReportWindow *w, const QString &name)
    {
        const QString file = folder() + QLatin1Char('/') + name + QStringLiteral(".xlsx");
        ui::testing::queueFileName(file);
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(w->cmddc);
        const std::vector<xlsx::Sheet> sheets = xlsx::readWorkbook(file);
        EXPECT_FALSE(sheets.empty()) << file.toStdString();
        return sheets.empty() ? xlsx::Sheet{} : sheets[0];
    }
    static void dates(ReportWindow *w, const char *from, const char *to)
    {
        w->dtpqsrq->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        w->dtpjzrq->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
    }
    // The window opened on the screen and queried over the dates.
    ReportWindow *queried(const char *form, const char *from, const char *to)
    {
        ReportWindow *w = open(form);
        onscreen::show(w);
        dates(w, from, to);
        onscreen::click(w->cmdcx);
        return w;
    }
    // The report of every window (a window's first grid), in catalogue order.
    static std::vector<const ReportDef *> everyWindow()
    {
        std::vector<const ReportDef *> defs;
        for (const ReportDef *def : allReports())
            if (def->gridName.compare(QLatin1String("VSFlexGrid1"), Qt::CaseInsensitive) == 0)
                defs.push_back(def);
        return defs;
    }
    // The window of `def` opened as the menu opens it, and shown.
    static ReportWindow *shownWindow(const ReportDef *def)
    {
        auto *w = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().open(def->formName));
        EXPECT_NE(w, nullptr) << def->formName.toStdString();
        if (w)
            onscreen::show(w);
        return w;
    }
    static QString text(ui::FlexGrid *g, int row, const char *key) { return g->text(row, QString::fromLatin1(key)); }
    // The texts of one key down the grid's rows below the header.
    static QStringList gridColumn(ui::FlexGrid *g, const char *key)
    {
        QStringList l;
        for (int r = 1; r < g->rows(); ++r)
            l << text(g, r, key);
        return l;
    }
    // A click on the header of the column with this key, as a user sorts.
    static void clickHeader(ui::FlexGrid *g, const char *key)
    {
        QHeaderView *h = g->view()->horizontalHeader();
        const int c = g->colIndex(QString::fromLatin1(key)) - 1;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    }
};

TEST_F(ReportWindowTest, EveryReportItemOfTheMenuOpensItsWindowOnce)
{
    auto &registry = shell::WindowRegistry::instance();
    int reportsSeen = 0;
    for (const shell::MenuItemDef &item : shell::menuItems()) {
        if (item.gate.kind != shell::Gate::Position || !item.window)
            continue;
        const int pos = item.gate.position;
        if (pos < 41 || pos > 48)
            continue;
        const QString name = QString::fromLatin1(item.window);
        if (name == QLatin1String("frmbbcx_txyysk"))
            continue; // the reminder
        ++reportsSeen;
        QWidget *w = registry.open(name);
        ASSERT_NE(w, nullptr) << item.name;
        EXPECT_EQ(w->objectName(), name);
        EXPECT_EQ(registry.open(name), w);
        registry.close(name);
    }
    EXPECT_EQ(reportsSeen, 45); // the stock ledger opens from the stock list
}

TEST_F(ReportWindowTest, DetailMergesEqualDatesAndTotalsAcrossDocumentsAndMarksItsTotalForPrinting)
{
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}, {1, 90, 3.0}});
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{2, 1, 290.0}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    EXPECT_EQ(w->dtpqsrq->date(), QDate(2009, 3, 1));
    EXPECT_EQ(w->dtpjzrq->date(), QDate(2009, 3, 15));
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ(text(g, 4, "ywrq"), QStringLiteral("总合计："));
    EXPECT_EQ(text(g, 4, "je"), QStringLiteral("580.00"));
    EXPECT_TRUE(g->cellBold(4, 2));
    // Same date and same total on two documents that follow each other: the
    // dates and the totals join as their texts do; the numbers stay per
    // document, the grand total of another text apart.
    const int date = g->colIndex(QStringLiteral("ywrq")), total = g->colIndex(QStringLiteral("hjje"));
    const int number = g->colIndex(QStringLiteral("djh"));
    EXPECT_EQ(g->mergedRows(1, date), std::make_pair(1, 3));
    EXPECT_EQ(g->mergedRows(1, total), std::make_pair(1, 3));
    EXPECT_EQ(g->mergedRows(1, number), std::make_pair(1, 2));
    EXPECT_EQ(g->mergedRows(3, number), std::make_pair(3, 3));
    EXPECT_EQ(g->mergedRows(4, total), std::make_pair(4, 4));
    EXPECT_EQ(print::tableFromGrid(*g).totalRows, (std::vector<bool>{false, false, false, true}));
}

// One document listed whose total reads as the grand total: its total and
// the total row's show as one cell; the line amounts, not merged, show the
// grand total on its own, and the total row's label stays apart from the date.
TEST_F(ReportWindowTest, DetailsOneDocumentsTotalJoinsAnEqualGrandTotal)
{
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-02"), 3, {{1, 10, 2.0}, {2, 1, 5.0}});
    ReportWindow *w = open("frmbbcx_xsbb_xsmxb");
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(text(g, 3, "hjje"), QStringLiteral("25.00"));
    EXPECT_EQ(g->mergedRows(1, g->colIndex(QStringLiteral("hjje"))), std::make_pair(1, 3));
    EXPECT_EQ(g->mergedRows(3, g->colIndex(QStringLiteral("je"))), std::make_pair(3, 3));
    EXPECT_EQ(g->mergedRows(3, g->colIndex(QStringLiteral("ywrq"))), std::make_pair(3, 3));
}

// Two rebates in a row of one partner, date and equal totals show each of
// those once over both; their numbers stay apart.
TEST_F(ReportWindowTest, RebateDetailMergesEqualTotalsAcrossDocuments)
{
    exec(QStringLiteral("INSERT INTO flb (id, djh, ywrq, dwid, djlx, hjje, flje) VALUES "
                        "(5, 'FL-002', '2009-03-02', 1, 0, 2, 1), (6, 'FL-001', '2009-03-02', 1, 0, 2, 1)"));
    exec(QStringLiteral("INSERT INTO flb_mx (flbid, spid, flsl, fldj) VALUES (5, 1, 1, 2), (6, 1, 2, 0.5), (6, 2, 2, 0.5)"));
    ReportWindow *w = open("frmbbcx_flmx");
    onscreen::show(w);
    dates(w, "2009-03-01", "2009-03-31");
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 4);
    const auto rows = [g](int row, const char *key) { return g->mergedRows(row, g->colIndex(QLatin1String(key))); };
    EXPECT_EQ(rows(1, "hjje"), std::make_pair(1, 3));
    EXPECT_EQ(rows(1, "flje"), std::make_pair(1, 3));
    EXPECT_EQ(rows(1, "dwmc"), std::make_pair(1, 3));
    EXPECT_EQ(rows(1, "djh"), std::make_pair(1, 1));
    EXPECT_EQ(rows(2, "djh"), std::make_pair(2, 3));
}

// The reports merge their marked columns where neighbours show the same
// text, whichever document, goods or partner a row is of, and no other
// column: the goods summary merged a document's number, date and partner,
// the summaries kept equal models (规格型号) of neighbouring goods apart, the
// details a date apart per document and the borrowing summary two partners
// of one name apart.
TEST_F(ReportWindowTest, ReportsMergeTheirMarkedColumnsByText)
{
    exec(QStringLiteral("UPDATE spxxb SET ggxh = '500ml'"));
    exec(QStringLiteral("UPDATE wldwb SET dwmc = '甲供应商' WHERE id = 2"));
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}, {1, 5, 2.0}, {2, 1, 3.0}});
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-02"), 1, {{2, 4, 3.0}});
    doc("cgb", 2, QStringLiteral("QC-001"), QStringLiteral("2009-03-03"), 2, {}, 1, 0, 40); // an opening alone
    transfer(QStringLiteral("DB-001"), QStringLiteral("2009-03-05"), 1, 2, {{1, 1, 0}, {2, 1, 0}});
    transfer(QStringLiteral("DB-002"), QStringLiteral("2009-03-05"), 1, 2, {{1, 1, 0}});
    borrowing(1, QStringLiteral("JR-001"), QStringLiteral("2009-03-05"), 1, {{1, 1, 2.0}});
    borrowing(1, QStringLiteral("JR-002"), QStringLiteral("2009-03-06"), 2, {{1, 1, 2.0}});
    struct Case {
        const char *form, *key;
        int row;
        std::pair<int, int> rows;
    } cases[] = {
        // Goods summary: SP001's two lines of CG-001, its sub-total, SP002's lines.
        {"frmbbcx_cgbb_spcghzb", "spbh", 1, {1, 2}},
        {"frmbbcx_cgbb_spcghzb", "djh", 1, {1, 1}},
        {"frmbbcx_cgbb_spcghzb", "ywrq", 1, {1, 1}},
        {"frmbbcx_cgbb_spcghzb", "dwmc", 1, {1, 1}},
        // Supplier summary: SP001 in and out, SP002 in and out, equal specs.
        {"frmbbcx_cgbb_gysghhzb", "spbh", 1, {1, 2}},
        {"frmbbcx_cgbb_gysghhzb", "ggxh", 1, {1, 4}},
        {"frmbbcx_cgbb_gysghhzb", "dwmc", 1, {1, 4}},
        {"frmbbcx_cgbb_gysghhzb", "dwbh", 5, {5, 6}}, // the opening's sub-total beside the one above
        // Supplier detail: four lines of two documents of one day.
        {"frmbbcx_cgbb_gysghmxb", "ywrq", 1, {1, 4}},
        {"frmbbcx_cgbb_gysghmxb", "djh", 1, {1, 3}},
        {"frmbbcx_cgbb_gysghmxb", "djh", 4, {4, 4}},
        // Transfer detail: three lines of two documents of one day.
        {"frmbbcx_ckdbbb_ckdbmxb", "ywrq", 1, {1, 3}},
        {"frmbbcx_ckdbbb_ckdbmxb", "djh", 1, {1, 2}},
        // Borrowing summary: two partners of one name.
        {"frmbbcx_jrjcbb_jrjchzb", "dwmc", 1, {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.key);
        ReportWindow *w = open(c.form);
        onscreen::show(w);
        dates(w, "2009-03-01", "2009-03-31");
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = w->VSFlexGrid1;
        const int col = g->colIndex(QString::fromLatin1(c.key));
        ASSERT_GT(col, 0);
        EXPECT_EQ(g->mergedRows(c.row, col), c.rows);
    }
}

// Under zh_CN a report whose window writes its business date in the
// system's short date form shows "2009/3/5", the others the stored
// "2009-03-05". Either way equal dates still merge, and a click on the date's
// header sorts by the day: by text "2009/12/1" would come before "2009/3/5".
TEST_F(ReportWindowTest, ReportDatesShowInTheirWindowsFormMergeAndSortByTheDate)
{
    testenv::SystemLocale locale("zh_CN");
    exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP01', '啤酒瓶')"));
    // The December documents first, so that the order entered is no order
    // by date; two of each other kind on 5 March, two lines each.
    int n = 0;
    for (const char *day : {"2009-12-01", "2009-03-05", "2009-03-05"}) {
        const QString d = QString::fromLatin1(day), no = QString::number(++n);
        for (const int djlx : {0, 1}) {
            const qint64 in = doc("cgb", djlx, QStringLiteral("CG-%1%2").arg(no).arg(djlx), d, 1,
                                  {{1, 1, 2.0}, {2, 1, 3.0}}, 1, 1, 5);
            const qint64 out = doc("xsb", djlx, QStringLiteral("XS-%1%2").arg(no).arg(djlx), d, 3,
                                   {{1, 1, 2.0}, {2, 1, 3.0}}, 1, 1, 5);
            if (djlx == 0) {
                voucher("fkb", QStringLiteral("FK-") + no, d, 1, 1, {{in, 1.0}});
                voucher("skb", QStringLiteral("SK-") + no, d, 3, 1, {{out, 1.0}});
            }
            borrowing(djlx, QStringLiteral("JR-%1%2").arg(no).arg(djlx), d, 1, {{1, 1, 2.0}, {2, 1, 3.0}});
            const QString suffix = no + QString::number(djlx);
            exec(QStringLiteral("INSERT INTO hsb (djh, ywrq, dwid, jbrid, djlx) VALUES (?, ?, 1, 1, ?)"),
                 {QStringLiteral("HS-") + suffix, d, djlx});
            exec(QStringLiteral("INSERT INTO flb (djh, ywrq, dwid, djlx) VALUES (?, ?, 1, ?)"),
                 {QStringLiteral("FL-") + suffix, d, djlx});
            exec(QStringLiteral("INSERT INTO bsbyb (djh, ywrq, ckid, djlx) VALUES (?, ?, 1, ?)"),
                 {QStringLiteral("BS-") + suffix, d, djlx});
        }
        transfer(QStringLiteral("DB-") + no, d, 1, 2, {{1, 1, 0}, {2, 1, 0}});
        exec(QStringLiteral("INSERT INTO czb (djh, ywrq, ckid) VALUES (?, ?, 1)"), {QStringLiteral("CZ-") + no, d});
    }
    exec(QStringLiteral("INSERT INTO hsb_mx (hsbid, wpid, sl, dj) SELECT id, 1, 1, 0.5 FROM hsb UNION ALL "
                        "SELECT id, 1, 2, 0.5 FROM hsb"));
    exec(QStringLiteral("INSERT INTO flb_mx (flbid, spid, flsl, fldj) SELECT id, 1, 1, 1 FROM flb UNION ALL "
                        "SELECT id, 2, 1, 1 FROM flb"));
    exec(QStringLiteral("INSERT INTO bsbyb_mx (bsbybid, spid, sl) SELECT id, 1, 1 FROM bsbyb UNION ALL "
                        "SELECT id, 2, 1 FROM bsbyb"));
    for (const char *lines : {"czqb_mx", "czhb_mx"})
        exec(QStringLiteral("INSERT INTO %1 (czbid, spid, sl, dj) SELECT id, 1, 1, 2 FROM czb UNION ALL "
                            "SELECT id, 2, 1, 3 FROM czb")
                 .arg(QLatin1String(lines)));
    struct Case {
        const char *form;
        const char *march, *december; // 2009-03-05 and 2009-12-01 as the report shows them
    };
    const char *shortMarch = "2009/3/5", *shortDecember = "2009/12/1";
    const Case cases[] = {
        {"frmbbcx_cgbb_cgmxb", shortMarch, shortDecember},
        {"frmbbcx_xsbb_xsmxb", shortMarch, shortDecember},
        {"frmbbcx_cgbb_spcghzb", shortMarch, shortDecember},
        {"frmbbcx_xsbb_spxshzb", shortMarch, shortDecember},
        {"frmbbcx_xsbb_khxsmxb", shortMarch, shortDecember},
        {"frmbbcx_cgbb_ygcgmxb", shortMarch, shortDecember},
        {"frmbbcx_xsbb_ygxsmxb", shortMarch, shortDecember},
        {"frmbbcx_yfkbb_yfkmxb", shortMarch, shortDecember},
        {"frmbbcx_yskbb_yskmxb", shortMarch, shortDecember},
        {"frmbbcx_yfkbb_yfkmxbb", shortMarch, shortDecember},
        {"frmbbcx_yskbb_yskmxbb", shortMarch, shortDecember},
        {"frmbbcx_hswpmx", shortMarch, shortDecember},
        {"frmbbcx_flmx", shortMarch, shortDecember},
        {"frmbbcx_bsbybb_bsbymxb", shortMarch, shortDecember},
        {"frmbbcx_jrjcbb_jrjcmxb", shortMarch, shortDecember},
        {"frmbbcx_ckdbbb_ckdbmxb", shortMarch, shortDecember},
        {"frmbbcx_spczbb_spczhzb", shortMarch, shortDecember},
        {"frmbbcx_spczbb_spczmxb", shortMarch, shortDecember},
        // Their windows name no form: the date as stored.
        {"frmbbcx_cgbb_gysghmxb", "2009-03-05", "2009-12-01"},
    };
    const QLocale chinese(QStringLiteral("zh_CN"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString march = QString::fromLatin1(c.march), december = QString::fromLatin1(c.december);
        ReportWindow *w = open(c.form);
        ASSERT_NE(w, nullptr);
        onscreen::show(w);
        if (w->dtpqsrq)
            dates(w, "2009-01-01", "2009-12-31");
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = w->VSFlexGrid1;
        const int col = g->colIndex(QStringLiteral("ywrq"));
        ASSERT_GT(col, 0);
        const QStringList shown = gridColumn(g, "ywrq");
        EXPECT_TRUE(shown.contains(march)) << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(shown.contains(december)) << shown.join(QLatin1Char(' ')).toStdString();
        const QString other = march.contains(QLatin1Char('-')) ? QStringLiteral("/") : QStringLiteral("-");
        for (const QString &t : shown)
            EXPECT_FALSE(t.startsWith(QLatin1String("2009")) && t.contains(other)) << t.toStdString();
        // Neighbours of one day are one cell where the column merges.
        if (g->mergeCol(col))
            for (int r = 1; r + 1 < g->rows(); ++r)
                if (text(g, r, "ywrq") == march && text(g, r + 1, "ywrq") == march) {
                    EXPECT_GE(g->mergedRows(r, col).second, r + 1) << r;
                }
        if (!findReport(QString::fromLatin1(c.form))->sortable) {
            w->close();
            continue;
        }
        // Ascending: each run of dated rows (captions and totals between
        // them stand apart) runs from the earlier day to the later.
        clickHeader(g, "ywrq");
        QDate before;
        for (const QString &t : gridColumn(g, "ywrq")) {
            const QDate day = march.contains(QLatin1Char('-')) ? QDate::fromString(t, Qt::ISODate)
                                                                : chinese.toDate(t, QLocale::ShortFormat);
            if (day.isValid() && before.isValid()) {
                EXPECT_LE(before.toJulianDay(), day.toJulianDay()) << t.toStdString();
            }
            before = day;
        }
        w->close();
    }
}

// The other income lines merge equal numbers and dates across documents (two
// documents of one day show the day once), and the total's label stands in
// grid column 3. The columns keep their
// shipped places, also where a moved order was stored before they were
// fixed: the label stays under the date.
TEST_F(ReportWindowTest, OtherIncomeKeepsItsShippedColumnOrderWithTheTotalLabelUnderTheDate)
{
    exec(QStringLiteral("INSERT INTO qtszb (id, djh, ywrq, hjje) VALUES (1, 'QT-001', '2009-03-02', 50), "
                        "(2, 'QT-002', '2009-03-05', 50), (3, 'QT-003', '2009-03-05', -30)"));
    exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (1, '租金', '收入', 50), "
                        "(2, '租金', '收入', 50), (3, '运费', '支出', -20), (3, '装卸', '支出', -10)"));
    struct Case {
        const char *layout;
        const char *storedMove;
    } cases[] = {{"shipped", nullptr},
                 {"date and item swapped", "UPDATE GridSet SET Cols = 7 - Cols WHERE FormName = 'frmbbcx_qtszmxb' "
                                           "AND ColsSign IN ('ywrq', 'fymc')"},
                 {"单据金额 moved up five times", "UPDATE GridSet SET Cols = CASE ColsSign WHEN 'hjje' THEN 2 ELSE Cols + 1 "
                                                 "END WHERE FormName = 'frmbbcx_qtszmxb' AND Cols >= 2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        if (c.storedMove)
            exec(QString::fromUtf8(c.storedMove));
        shell::WindowRegistry::instance().close(QStringLiteral("frmbbcx_qtszmxb"));
        ReportWindow *w = open("frmbbcx_qtszmxb");
        onscreen::show(w);
        dates(w, "2009-03-01", "2009-03-31");
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 6);
        ASSERT_EQ((QStringList{g->colKey(1), g->colKey(2), g->colKey(3), g->colKey(4), g->colKey(5), g->colKey(6),
                               g->colKey(7)}),
                  L({"qtszbid", "djh", "ywrq", "fymc", "szlx", "je", "hjje"}));
        EXPECT_EQ((QStringList{text(g, 1, "djh"), text(g, 3, "djh"), text(g, 4, "djh")}), L({"QT-003", "QT-002", "QT-001"}));
        const auto rows = [g](int row, const char *key) { return g->mergedRows(row, g->colIndex(QLatin1String(key))); };
        EXPECT_EQ(rows(1, "djh"), std::make_pair(1, 2));
        EXPECT_EQ(rows(1, "ywrq"), std::make_pair(1, 3)); // QT-003 and QT-002 share their day
        EXPECT_EQ(rows(4, "ywrq"), std::make_pair(4, 4));
        EXPECT_EQ(rows(5, "hjje"), std::make_pair(5, 5)); // the total stays apart
        EXPECT_EQ(g->textMatrix(5, 3), QStringLiteral("其它收支费用合计："));
        EXPECT_EQ(text(g, 5, "hjje"), QStringLiteral("70.00"));
        EXPECT_EQ(text(g, 5, "je"), QString());
        EXPECT_EQ(text(g, 5, "djh"), QString());
        EXPECT_TRUE(g->cellBold(5, 1));
        // Printing reads the stored order: it is the shown one again.
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName = 'frmbbcx_qtszmxb' "
                                                 "AND Cols IS NOT cols_sys"))
                      .toInt(),
                  0);
    }
}

// Two other income documents in a row with equal totals show that total once
// over both, as their equal dates do; it merged within one document only.
TEST_F(ReportWindowTest, OtherIncomeMergesEqualTotalsAcrossDocuments)
{
    exec(QStringLiteral("INSERT INTO qtszb (id, djh, ywrq, hjje) VALUES (1, 'QT-001', '2009-03-02', 50), "
                        "(2, 'QT-002', '2009-03-05', 50)"));
    exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (1, '租金', '收入', 50), "
                        "(2, '租金', '收入', 20), (2, '杂项', '收入', 30)"));
    ReportWindow *w = open("frmbbcx_qtszmxb");
    onscreen::show(w);
    dates(w, "2009-03-01", "2009-03-31");
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 5);
    const auto rows = [g](int row, const char *key) { return g->mergedRows(row, g->colIndex(QLatin1String(key))); };
    EXPECT_EQ(rows(1, "hjje"), std::make_pair(1, 3));
    EXPECT_EQ(rows(1, "djh"), std::make_pair(1, 2));
    EXPECT_EQ(rows(3, "djh"), std::make_pair(3, 3));
    EXPECT_EQ(text(g, 4, "hjje"), QStringLiteral("100.00"));
    EXPECT_EQ(rows(4, "hjje"), std::make_pair(4, 4));
}

// Two suppliers in a row owing the same show that balance once over both
// rows, as equal codes or names would; it merged within one supplier only.
TEST_F(ReportWindowTest, OpenPayablesMergeEqualBalancesAcrossSuppliers)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 5.0}}, 1, 1, 50);
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-03"), 2, {{1, 10, 5.0}}, 1, 1, 50);
    exec(QStringLiteral("UPDATE wldwb SET qkje = 50 WHERE id IN (1, 2)"));
    ReportWindow *w = open("frmbbcx_yfkbb_yfkmxbb");
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ((QStringList{text(g, 1, "dwbh"), text(g, 2, "dwbh")}), L({"S01", "S02"}));
    const auto rows = [g](int row, const char *key) { return g->mergedRows(row, g->colIndex(QLatin1String(key))); };
    EXPECT_EQ(rows(1, "qkje"), std::make_pair(1, 2));
    EXPECT_EQ(rows(1, "dwbh"), std::make_pair(1, 1));
    EXPECT_EQ(text(g, 3, "qkje"), QStringLiteral("100.00"));
    EXPECT_EQ(rows(3, "qkje"), std::make_pair(3, 3));
}

// The profit's goods rows show their quantities with the quantity decimals,
// its total row every sum with the amount decimals: the quantity totals took
// the quantity decimals.
TEST_F(ReportWindowTest, ProfitTotalShowsItsQuantitiesWithTheAmountDecimals)
{
    loginState().QuantityDecimals = 1;
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 10, 5.0}, {2, 3, 4.0}});
    doc("xsb", 1, QStringLiteral("XT-001"), QStringLiteral("2009-03-06"), 3, {{1, 2, 5.0}});
    ReportWindow *w = open("frmbbcx_xslrtj");
    onscreen::show(w);
    dates(w, "2009-03-01", "2009-03-31");
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 6);
    EXPECT_EQ(text(g, 3, "spbh"), QStringLiteral("合计："));
    EXPECT_EQ((QStringList{text(g, 1, "xcsl"), text(g, 1, "xtsl"), text(g, 1, "hjsl")}), L({"10.0", "2.0", "8.0"}));
    EXPECT_EQ((QStringList{text(g, 3, "xcsl"), text(g, 3, "xtsl"), text(g, 3, "hjsl")}),
              L({"13.00", "2.00", "11.00"}));
    EXPECT_EQ(text(g, 3, "lrze"), QStringLiteral("36.00"));
}

// The profit's cost went in unrounded: a price of 1.2345 and a sale of 1.5
// at 10 showed 15.0000 / 1.8518 / 13.1483 where 15 - 1.8518 is 13.1482 (at
// two decimals 13.16 where the row reads 13.15). A row's cost is its shown
// price times its shown net quantity and its profit its shown amounts less
// its shown cost; the totals add what the rows show. The other income and
// expense row stands between the bold totals in the body's font.
TEST_F(ReportWindowTest, ProfitRowsWorkTheirCostAndProfitFromTheFiguresTheyShow)
{
    const struct Case {
        int decimals;
        QStringList pjjj, cgje, lrze;
    } cases[] = {
        {4, L({"1.2345", "0.3333", "1.5678"}), L({"1.8518", "0.5000", "2.3518"}),
         L({"13.1482", "1.0000", "14.1482", "0.0000", "14.1482"})},
        {2, L({"1.23", "0.33", "1.56"}), L({"1.85", "0.50", "2.35"}), L({"13.15", "1.00", "14.15", "0.00", "14.15"})},
    };
    exec(QStringLiteral("UPDATE spxxb SET pjjj = CASE id WHEN 1 THEN 1.2345 ELSE 0.3333 END"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimals);
        exec(QStringLiteral("DELETE FROM xsb_mx"));
        exec(QStringLiteral("DELETE FROM xsb"));
        loginState().AmountDecimals = c.decimals;
        doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 1.5, 10.0}, {2, 1.5, 1.0}});
        ReportWindow *w = queried("frmbbcx_xslrtj", "2009-03-01", "2009-03-31");
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 6);
        EXPECT_EQ(gridColumn(g, "spbh"), L({"SP001", "SP002", "合计：", "其它收支费用：", "总合计："}));
        EXPECT_EQ((QStringList{text(g, 1, "hjsl"), text(g, 2, "hjsl")}), L({"1.50", "1.50"}));
        EXPECT_EQ(gridColumn(g, "pjjj").mid(0, 3), c.pjjj);
        EXPECT_EQ(gridColumn(g, "cgje").mid(0, 3), c.cgje);
        EXPECT_EQ(gridColumn(g, "lrze"), c.lrze);
        const int lrze = g->colIndex(QStringLiteral("lrze")), label = g->colIndex(QStringLiteral("spbh"));
        for (const int col : {0, label, lrze}) {
            SCOPED_TRACE(col);
            EXPECT_FALSE(g->cellBold(1, col));
            EXPECT_TRUE(g->cellBold(3, col));
            EXPECT_FALSE(g->cellBold(4, col));
            EXPECT_TRUE(g->cellBold(5, col));
        }
        w->close();
        testenv::closeTopLevelWindows();
    }
}

// The net quantity went in as the stored quantities' difference: a sale of
// 1.004 and a return of 0.006 at two quantity decimals showed 1.00 less 0.01
// as 1.00, and its cost and profit followed that. The net quantity is the
// shown quantity sold less the shown quantity taken back.
TEST_F(ReportWindowTest, ProfitNetQuantityIsTheShownSoldLessTheShownReturned)
{
    exec(QStringLiteral("UPDATE spxxb SET pjjj = 1.2345 WHERE id = 1"));
    loginState().QuantityDecimals = 2;
    loginState().AmountDecimals = 2;
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 1.004, 10.0}});
    doc("xsb", 1, QStringLiteral("XT-001"), QStringLiteral("2009-03-06"), 3, {{1, 0.006, 10.0}});
    ReportWindow *w = open("frmbbcx_xslrtj");
    onscreen::show(w);
    dates(w, "2009-03-01", "2009-03-31");
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ((QStringList{text(g, 1, "xcsl"), text(g, 1, "xtsl"), text(g, 1, "hjsl")}), L({"1.00", "0.01", "0.99"}));
    EXPECT_EQ((QStringList{text(g, 1, "xcje"), text(g, 1, "xtje"), text(g, 1, "pjjj"), text(g, 1, "cgje"),
                           text(g, 1, "lrze")}),
              L({"10.04", "0.06", "1.23", "1.22", "8.76"}));
    EXPECT_EQ(text(g, 2, "hjsl"), QStringLiteral("0.99"));
}

// A line whose goods record is gone was listed with empty names, costed at
// 0 and its whole amount counted as profit. The profit lists only goods on
// record, as the goods summaries do.
TEST_F(ReportWindowTest, ProfitLeavesOutALineWhoseGoodsIsGone)
{
    exec(QStringLiteral("UPDATE spxxb SET pjjj = 1 WHERE id = 1"));
    loginState().AmountDecimals = 2;
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 2, 5.0}, {2, 2, 5.0}});
    exec(QStringLiteral("DELETE FROM spxxb WHERE id = 2"));
    ReportWindow *w = queried("frmbbcx_xslrtj", "2009-03-01", "2009-03-31");
    ui::FlexGrid *g = w->VSFlexGrid1;
    EXPECT_EQ(gridColumn(g, "spbh"), L({"SP001", "合计：", "其它收支费用：", "总合计："}));
    EXPECT_EQ(gridColumn(g, "lrze"), L({"8.00", "8.00", "0.00", "8.00"}));
}

// 其它收支报表's settings move no column; the employee sales detail's do.
// Saving the other income layout puts its columns back at their shipped
// places, however they were stored, and lays the grid out again.
TEST_F(ReportWindowTest, OnlyTheOtherIncomeSettingsCannotMoveColumns)
{
    exec(QStringLiteral("INSERT INTO qtszb (id, djh, ywrq, hjje) VALUES (1, 'QT-001', '2009-03-02', 50)"));
    exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (1, '租金', '收入', 50)"));
    exec(QStringLiteral("UPDATE GridSet SET Cols = CASE ColsSign WHEN 'hjje' THEN 2 ELSE Cols + 1 END "
                        "WHERE FormName = 'frmbbcx_qtszmxb' AND Cols >= 2"));
    struct Case {
        const char *form;
        bool moves;
    } cases[] = {{"frmbbcx_qtszmxb", false}, {"frmbbcx_xsbb_ygxsmxb", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        ReportWindow *w = open(c.form);
        onscreen::show(w);
        dates(w, "2009-03-01", "2009-03-31");
        bool seen = false;
        QStringList listed;
        ui::testing::queueModal([&](QDialog *d) {
            auto *dlg = qobject_cast<frmGridSet *>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            seen = true;
            EXPECT_EQ(dlg->cmdsy->isEnabled(), c.moves);
            EXPECT_EQ(dlg->cmdxy->isEnabled(), c.moves);
            // The last column, up: as the user presses 上移 on it, or its key.
            dlg->VSFlexGrid1->setRow(dlg->VSFlexGrid1->rows() - 1);
            EXPECT_EQ(onscreen::clickIfClickable(dlg->cmdsy), c.moves);
            onscreen::press(Qt::Key_U, Qt::AltModifier);
            for (int r = 1; r < dlg->VSFlexGrid1->rows(); ++r)
                listed << dlg->VSFlexGrid1->textMatrix(r, 6);
            onscreen::click(dlg->cmdqd);
            return int(QDialog::Accepted);
        });
        onscreen::click(w->cmdsz);
        ASSERT_TRUE(seen);
        ASSERT_GE(listed.size(), 2);
        if (c.moves)
            continue;
        EXPECT_EQ(listed, L({"djh", "ywrq", "fymc", "szlx", "je", "hjje"}));
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(ColsSign, ' ') FROM (SELECT ColsSign FROM GridSet "
                                                 "WHERE FormName = 'frmbbcx_qtszmxb' ORDER BY Cols)"))
                      .toString(),
                  QStringLiteral("hh qtszbid djh ywrq fymc szlx je hjje"));
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 3);
        EXPECT_EQ(g->colKey(3), QStringLiteral("ywrq"));
        EXPECT_EQ(g->textMatrix(2, 3), QStringLiteral("其它收支费用合计："));
    }
}

// A merged run of the grid is written cell by cell, every one holding its
// own value: a document's number over its lines, the day of both documents
// and their equal totals, where a merged cell held each once.
TEST_F(ReportWindowTest, ExportedMergedRunsHoldTheirValueInEveryCell)
{
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}, {1, 90, 3.0}});
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{2, 1, 290.0}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 5);
    ASSERT_EQ(g->mergedRows(1, g->colIndex(QStringLiteral("djh"))), std::make_pair(1, 2));
    const xlsx::Sheet s = exported(w, QStringLiteral("cgmx"));
    ASSERT_EQ(s.rowCount(), 5);
    auto sheetCol = [&](const char *key) {
        const QString caption = g->textMatrix(0, g->colIndex(QString::fromLatin1(key)));
        for (int c = 0; c < 30; ++c)
            if (s.cell(0, c).toString() == caption)
                return c;
        ADD_FAILURE() << key << " not exported";
        return 0;
    };
    EXPECT_EQ(testxlsx::mergedRanges(folder() + QStringLiteral("/cgmx.xlsx")), QStringList());
    // The document's number in each of its rows, and its day as a date
    // cell (2009-03-02 is day 39874).
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(s.cell(r, sheetCol("djh")).toString(), text(g, r, "djh")) << r;
        EXPECT_EQ(s.cell(r, sheetCol("ywrq")), QVariant(39874.0)) << r;
    }
    const int total = sheetCol("hjje");
    for (int r = 1; r <= 3; ++r)
        EXPECT_DOUBLE_EQ(s.cell(r, total).toDouble(), 290) << r;
    EXPECT_DOUBLE_EQ(s.cell(4, total).toDouble(), 580);
}

// One income document of 60 lines stored at two decimals, read at one: its
// 单据金额 down the lines and the closing row's total of them show the same
// text, so the screen merges the column over both, and the export wrote the
// total under the merge, leaving the closing row's cell empty. Every row
// holds its figure, the total the stored lines added.
TEST_F(ReportWindowTest, TheIncomeReportsTotalIsExportedUnderADocumentOfEqualTotal)
{
    constexpr int kLines = 60;
    fmt::Sum sum(2);
    for (int k = 1; k <= kLines; ++k)
        sum.add(95.11 + 0.01 * (k % 7));
    exec(QStringLiteral("INSERT INTO qtszb (id, djh, ywrq, hjje) VALUES (1, 'QT-001', '2009-03-02', ?)"), {sum.value()});
    for (int k = 1; k <= kLines; ++k)
        exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (1, ?, '支出', ?)"),
             {QStringLiteral("费用%1").arg(k), fmt::roundTo(95.11 + 0.01 * (k % 7), 2)});
    exec(QStringLiteral("UPDATE xtglb SET jews = 1"));
    loginState().AmountDecimals = 1;
    ReportWindow *w = queried("frmbbcx_qtszmxb", "2009-03-01", "2009-03-31");
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), kLines + 2);
    const int hjje = g->colIndex(QStringLiteral("hjje"));
    ASSERT_EQ(g->textMatrix(kLines + 1, hjje), fmt::number(sum.value(), 1));
    ASSERT_EQ(g->mergedRows(1, hjje), std::make_pair(1, kLines + 1)); // as the screen shows it
    const xlsx::Sheet s = exported(w, QStringLiteral("qtsz"));
    ASSERT_EQ(s.rowCount(), kLines + 2);
    int col = 0;
    while (col < 30 && s.cell(0, col).toString() != g->textMatrix(0, hjje))
        ++col;
    ASSERT_LT(col, 30);
    for (int r = 1; r <= kLines + 1; ++r) {
        ASSERT_EQ(s.cell(r, col).typeId(), QMetaType::Double) << r;
        EXPECT_EQ(s.cell(r, col).toDouble(), sum.value()) << r;
    }
    EXPECT_EQ(testxlsx::numberFormatOf(folder() + QStringLiteral("/qtsz.xlsx"),
                                       QString(QChar(u'A' + col)) + QString::number(kLines + 2)),
              QStringLiteral("#,##0.0"));
    EXPECT_EQ(testxlsx::mergedRanges(folder() + QStringLiteral("/qtsz.xlsx")), QStringList());
}

// A debt summary works its figures out of many amounts added and
// subtracted: each is exported as the exact decimal they come to, as a
// double added up would not (0.7 + 0.2 is 0.8999999999999999 there,
// 0.7 + 0.2 − 0.9 not 0), its 总合计 row too.
TEST_F(ReportWindowTest, DebtSummariesExportTheExactFiguresTheirAmountsComeTo)
{
    struct Side {
        const char *form, *docs, *vouchers;
        qint64 partner;
        const char *keys[5]; // opening, in, out, of the period, paid
    };
    const Side sides[] = {{"frmbbcx_yfkbb_yfkhzb", "cgb", "fkb", 1, {"qcyf", "cgje", "ctje", "bqyf", "bqfk"}},
                          {"frmbbcx_yskbb_yskhzb", "xsb", "skb", 3, {"qcys", "xsje", "xtje", "bqys", "bqsk"}}};
    for (const Side &side : sides) {
        SCOPED_TRACE(side.form);
        const QString p = QString::fromLatin1(side.docs).toUpper();
        const auto number = [&](int k) { return p + QStringLiteral("-%1").arg(k); };
        doc(side.docs, 0, number(1), QStringLiteral("2009-02-01"), side.partner, {{1, 1, 0.7}});
        doc(side.docs, 0, number(2), QStringLiteral("2009-02-02"), side.partner, {{1, 1, 0.2}});
        const qint64 in1 = doc(side.docs, 0, number(3), QStringLiteral("2009-03-02"), side.partner, {{1, 1, 0.7}});
        const qint64 in2 = doc(side.docs, 0, number(4), QStringLiteral("2009-03-03"), side.partner, {{1, 1, 0.2}});
        doc(side.docs, 1, number(5), QStringLiteral("2009-03-04"), side.partner, {{1, 1, 0.9}});
        voucher(side.vouchers, number(6), QStringLiteral("2009-03-05"), side.partner, 1, {{in1, 0.7}});
        voucher(side.vouchers, number(7), QStringLiteral("2009-03-06"), side.partner, 1, {{in2, 0.2}});
        ReportWindow *w = queried(side.form, "2009-03-01", "2009-03-31");
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 3);
        const xlsx::Sheet s = exported(w, QString::fromLatin1(side.form));
        ASSERT_EQ(s.rowCount(), 3);
        const double expected[5] = {0.9, 0.9, 0.9, 0, 0.9};
        for (int k = 0; k < 5; ++k) {
            const QString caption = g->textMatrix(0, g->colIndex(QString::fromLatin1(side.keys[k])));
            int c = 0;
            while (c < 30 && s.cell(0, c).toString() != caption)
                ++c;
            ASSERT_LT(c, 30) << side.keys[k];
            for (int row : {1, 2}) {
                EXPECT_EQ(s.cell(row, c).toDouble(), expected[k]) << side.keys[k] << " row " << row;
                EXPECT_EQ(text(g, row, side.keys[k]), fmt::number(expected[k], 2)) << side.keys[k] << " row " << row;
            }
        }
        w->close();
    }
}

namespace
{
// What a report window shows each time its busy notice is painted: the
// notice's text, and whether a date box could be typed into. Each paint
// moves the steady clock on by a step of the notice, so every look the
// query gives it moves its text on.
class BusyWatch : public QObject
{
public:
    explicit BusyWatch(ReportWindow *w) : w_(w)
    {
        jxc::clock::setSteadyMs(now_);
        w->Frame2->installEventFilter(this);
    }
    ~BusyWatch() override
    {
        w_->Frame2->removeEventFilter(this);
        jxc::clock::setSteadyMs(-1);
    }
    QStringList texts;
    int datesOpen = 0; // paints with a date box enabled
    std::function<void()> onLook; // at each paint, before the clock moves on

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            texts << w_->lblwait->text();
            for (QDateEdit *d : {w_->dtpqsrq, w_->dtpjzrq})
                if (d && d->isEnabled())
                    ++datesOpen;
            if (onLook)
                onLook();
            now_ += ui::BusyNotice::stepMs();
            jxc::clock::setSteadyMs(now_);
        }
        return false;
    }

private:
    ReportWindow *w_;
    qint64 now_ = 100000;
};
} // namespace

// A query that runs long shows its notice over the grid, its text moving on
// with a dot more every 300 ms (none after three) while the rows are read,
// and greys the dates it reads with the buttons; as it ends, with its rows
// or failed, the dates are given back as they were: one the month option
// greys stays grey. Every report window with dates.
TEST_F(ReportWindowTest, ALongQueryMovesItsNoticeAndGreysItsDatesUntilItEnds)
{
    for (int i = 0; i < 40; ++i)
        doc("cgb", 0, QStringLiteral("CG-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("2009-03-02"), 1,
            {{1, 10, 2.0}});
    ui::testing::setBusyDelay(0);
    int queried = 0;
    for (const ReportDef *def : everyWindow()) {
        SCOPED_TRACE(def->formName.toStdString());
        ReportWindow *w = shownWindow(def);
        ASSERT_NE(w, nullptr);
        if (!w->dtpqsrq) {
            w->close();
            continue;
        }
        const bool fromOpen = w->dtpqsrq->isEnabled(), toOpen = w->dtpjzrq->isEnabled();
        {
            BusyWatch watch(w);
            w->cmdcx_Click();
            if (!watch.texts.isEmpty())
                ++queried;
            EXPECT_EQ(watch.datesOpen, 0);
        }
        EXPECT_FALSE(w->Frame2->isVisible());
        EXPECT_EQ(w->dtpqsrq->isEnabled(), fromOpen);
        EXPECT_EQ(w->dtpjzrq->isEnabled(), toOpen);
        w->close();
    }
    EXPECT_GE(queried, 30);

    // The purchase detail over forty documents, read and then failed.
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    onscreen::show(w);
    dates(w, "2009-03-01", "2009-03-31");
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "read");
        if (fails)
            testenv::exec(QStringLiteral("ALTER TABLE cgb RENAME TO cgb_gone"));
        BusyWatch watch(w);
        const QString before = w->lblwait->text();
        w->cmdcx_Click();
        EXPECT_EQ(watch.datesOpen, 0);
        EXPECT_TRUE(w->dtpqsrq->isEnabled() && w->dtpjzrq->isEnabled());
        EXPECT_TRUE(w->cmdcx->isEnabled() && w->cmdtc->isEnabled());
        if (fails)
            continue;
        EXPECT_GT(w->VSFlexGrid1->rows(), 40);
        // The text as it was, then a step at each look, round the four.
        ASSERT_GE(watch.texts.size(), 4) << watch.texts.join(QLatin1Char('|')).toStdString();
        QString expected = before;
        for (const QString &seen : watch.texts) {
            EXPECT_EQ(seen, expected);
            expected = expected.endsWith(QLatin1String("...")) ? expected.chopped(3) : expected + QLatin1Char('.');
        }
    }
    ui::testing::setBusyDelay(-1);
}

// A query run again cuts the grid back to its header row before it reads,
// and a read long enough for the notice shows it so: the last query's rows
// stayed painted under the notice until the new ones came (8 s at scale 4),
// read as this query's. Every report window, its rows shown first.
TEST_F(ReportWindowTest, ALongQueryShowsTheHeaderRowAloneUnderItsNotice)
{
    for (int i = 0; i < 30; ++i) {
        const QString n = QString::number(i);
        const qint64 bought = doc("cgb", i % 2, QStringLiteral("CG-") + n, QStringLiteral("2009-03-02"), 1 + i % 2,
                                  {{1, 10, 2.0}, {2, 5, 3.0}}, 1 + i % 2, 1, 20);
        const qint64 sold = doc("xsb", i % 2, QStringLiteral("XS-") + n, QStringLiteral("2009-03-03"), 3 + i % 2,
                                {{1, 4, 5.0}, {2, 2, 6.0}}, 1 + i % 2, 1, 20);
        voucher("fkb", QStringLiteral("FK-") + n, QStringLiteral("2009-03-04"), 1, 1, {{bought, 5}});
        voucher("skb", QStringLiteral("SK-") + n, QStringLiteral("2009-03-04"), 3, 1, {{sold, 5}});
        borrowing(i % 2, QStringLiteral("JC-") + n, QStringLiteral("2009-03-05"), 3, {{1, 1, 2.0}});
        transfer(QStringLiteral("DB-") + n, QStringLiteral("2009-03-05"), 1, 2, {{1, 1, 0}});
    }
    recyclingRebateAndLoss();
    exec(QStringLiteral("UPDATE wldwb SET qkje = 100"));
    QStringList faults;
    int looked = 0;
    for (const ReportDef *def : everyWindow()) {
        SCOPED_TRACE(def->formName.toStdString());
        ReportWindow *w = shownWindow(def);
        ASSERT_NE(w, nullptr);
        if (w->dtpqsrq && w->dtpqsrq->isEnabled())
            dates(w, "2009-03-01", "2009-03-31");
        if (def->formName == QLatin1String("frmbbcx_kcmx_cgxs"))
            w->setLedgerGoods(1);
        w->cmdcx_Click();
        ui::FlexGrid *g = w->shownGrid();
        g->view()->viewport()->repaint();
        if (g->rows() <= 1) {
            w->close();
            continue;
        }
        ++looked;
        std::set<QRgb> shown;
        int paints = 0;
        ui::testing::setBusyDelay(0);
        {
            BusyWatch watch(w);
            watch.onLook = [&] {
                if (paints++ == 0)
                    shown = onscreen::shownColours(g->view()->viewport(), w->Frame2);
            };
            w->cmdcx_Click();
        }
        ui::testing::setBusyDelay(-1);
        if (paints == 0)
            faults << def->formName + QStringLiteral(": no notice");
        else if (shown.size() != 1)
            faults << def->formName + QStringLiteral(": %1 colours under the notice").arg(shown.size());
        EXPECT_GT(g->rows(), 1);
        w->close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(looked, 40);
}

// While a query runs the window's kind and warehouse drop-downs wait with
// its dates, the employee list where its summary counts on the pick, and
// the partner picker of the debt reports; every other filter (the options,
// the account list, an employee list that only narrows a detail, the other
// pickers) stays open, and each is given back as it was. Every report
// window, its drop-downs and pickers by name.
TEST_F(ReportWindowTest, AQueryGreysTheDropDownsItReadsUntilItEnds)
{
    for (int i = 0; i < 40; ++i)
        doc("cgb", 0, QStringLiteral("CG-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("2009-03-02"), 1,
            {{1, 10, 2.0}});
    const QMap<QString, QStringList> greyed = {
        {QStringLiteral("frmbbcx_cgbb_cgmxb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_xsbb_xsmxb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_cgbb_gysghmxb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_xsbb_khxsmxb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_cgbb_ygcgmxb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_xsbb_ygxsmxb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_cgbb_spcghzb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_xsbb_spxshzb"), {"cbodjlx", "cbockmc"}},
        {QStringLiteral("frmbbcx_cgbb_spcgph"), {"cmbckmc"}},
        {QStringLiteral("frmbbcx_xsbb_spxsph"), {"cmbckmc"}},
        {QStringLiteral("frmbbcx_cgbb_ygcghzb"), {"cboygmc"}},
        {QStringLiteral("frmbbcx_xsbb_ygxshzb"), {"cboygmc"}},
        {QStringLiteral("frmbbcx_hswpmx"), {"cmbdjlx"}},
        {QStringLiteral("frmbbcx_hsbb_yghshzb"), {"cbolx", "cboygmc"}},
        {QStringLiteral("frmbbcx_hsbb_yghsmxb"), {"cbodjlx"}},
        {QStringLiteral("frmbbcx_hsbb_dwhsmxb"), {"cbodjlx"}},
        {QStringLiteral("frmbbcx_flhz"), {"cmbdjlx"}},
        {QStringLiteral("frmbbcx_flmx"), {"cmbdjlx"}},
        {QStringLiteral("frmbbcx_bsbybb_bsbyhzb"), {"cbockmc"}},
        {QStringLiteral("frmbbcx_bsbybb_bsbymxb"), {"cbockmc"}},
        {QStringLiteral("frmbbcx_spczbb_spczhzb"), {"cbockmc"}},
        {QStringLiteral("frmbbcx_spczbb_spczmxb"), {"cmbckmc"}},
        {QStringLiteral("frmbbcx_ckdbbb_ckdbhzb"), {"cbochck", "cboshck"}},
        {QStringLiteral("frmbbcx_ckdbbb_ckdbmxb"), {"cbochck", "cboshck"}},
        {QStringLiteral("frmbbcx_kcjetj"), {"cbockmc"}},
        {QStringLiteral("frmbbcx_yfkbb_yfkhzb"), {"cmddwmc"}},
        {QStringLiteral("frmbbcx_yfkbb_yfkmxb"), {"cmddwmc"}},
        {QStringLiteral("frmbbcx_yfkbb_yfkmxbb"), {"cmddwmc"}},
        {QStringLiteral("frmbbcx_yskbb_yskhzb"), {"cmddwmc"}},
        {QStringLiteral("frmbbcx_yskbb_yskmxb"), {"cmddwmc"}},
        {QStringLiteral("frmbbcx_yskbb_yskmxbb"), {"cmddwmc"}},
    };
    ui::testing::setBusyDelay(0);
    QStringList seenForms;
    for (const ReportDef *def : allReports()) {
        if (def->gridName.compare(QLatin1String("VSFlexGrid1"), Qt::CaseInsensitive) != 0 || !def->hasButton("cmdcx"))
            continue;
        SCOPED_TRACE(def->formName.toStdString());
        auto *w = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().open(def->formName));
        ASSERT_NE(w, nullptr);
        onscreen::show(w);
        if (w->optoneyg) {
            w->optoneyg->click(); // the employee list open to a pick
            ASSERT_GT(w->cboygmc->count(), 0);
            w->cboygmc->setCurrentIndex(0);
        }
        // One partner, goods or article chosen: the picker open.
        for (const auto &[one, name] : {std::pair{w->optonedw, w->txtdwmc}, std::pair{w->optonesp, w->txtspmc},
                                        std::pair{w->optonewp, w->txtwpmc}})
            if (one) {
                one->click();
                name->setText(QStringLiteral("某一个"));
                name->setProperty("Tag", QStringLiteral("1"));
            }
        QList<QWidget *> boxes;
        for (QComboBox *b : w->findChildren<QComboBox *>())
            boxes << b;
        for (QPushButton *picker : {w->cmddwmc, w->cmdspmc, w->cmdwpmc})
            if (picker)
                boxes << picker;
        QMap<QString, bool> before;
        for (QWidget *b : boxes)
            before[b->objectName()] = b->isEnabled();
        const QStringList expected = greyed.value(def->formName);
        for (const QString &name : expected)
            EXPECT_TRUE(before.value(name)) << name.toStdString() << " is not there to grey";
        QMap<QString, bool> openWhileBusy;
        int looks = 0;
        {
            BusyWatch watch(w);
            watch.onLook = [&] {
                ++looks;
                for (QWidget *b : boxes)
                    openWhileBusy[b->objectName()] = b->isEnabled();
            };
            w->cmdcx_Click();
        }
        if (looks == 0) {
            w->close();
            continue;
        }
        seenForms << def->formName;
        for (QWidget *b : boxes) {
            const QString name = b->objectName();
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(openWhileBusy.value(name), before.value(name) && !expected.contains(name));
            if (!def->employeeListOpenAfterQuery || name != QLatin1String("cboygmc")) {
                EXPECT_EQ(b->isEnabled(), before.value(name));
            }
        }
        w->close();
    }
    for (const QString &form : greyed.keys())
        EXPECT_TRUE(seenForms.contains(form)) << form.toStdString() << " ran no query long enough to look";
    ui::testing::setBusyDelay(-1);
}

TEST_F(ReportWindowTest, AFailedQueryIsReportedShortTheDetailsLogged)
{
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    testenv::exec(QStringLiteral("ALTER TABLE cgb RENAME TO cgb_gone"));
    w->cmdcx_Click();
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("查询失败，数据未能读取。"),
                                            QStringLiteral("no such table")));
}

TEST_F(ReportWindowTest, DrillDownOpensTheDocumentViewerAndTotalsOpenNothing)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    const qint64 ret = doc("cgb", 1, QStringLiteral("CT-001"), QStringLiteral("2009-03-03"), 1, {{1, 1, 2.0}});
    ReportWindow *w = open("frmbbcx_cgbb_gysghmxb");
    w->cmdcx_Click();
    // No document window registered yet: nothing opens, nothing is said.
    w->VSFlexGrid1->setRow(2);
    w->cmddj_Click();
    EXPECT_TRUE(ui::testing::messages().empty());

    std::vector<std::pair<QString, qint64>> viewed;
    for (const char *name : {"frmjxcgl_cgrkd", "frmjxcgl_cgthd"})
        shell::WindowRegistry::instance().addViewer(QString::fromLatin1(name), [&viewed, name](qint64 id, shell::ViewFrom) {
            viewed.emplace_back(QString::fromLatin1(name), id);
        });
    w->cmddj_Click();
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0], std::make_pair(QStringLiteral("frmjxcgl_cgthd"), ret));
    for (int r : {3, 4, 5}) { // sub-total, empty row, total
        w->VSFlexGrid1->setRow(r);
        w->cmddj_Click();
    }
    EXPECT_EQ(viewed.size(), 1u);
}

// The sales profit and the debt summaries kept their total and closing rows
// last when sorted; a header click sorts them with the other rows, and the
// profit's total adds up the average purchase prices as every other column.
TEST_F(ReportWindowTest, RankingSortsByValueAndProfitSortsItsClosingRowsWithTheGoods)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 1, 1000.0}});
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-02"), 2, {{1, 1, 95.0}});
    ReportWindow *w = open("frmbbcx_cgbb_gysghph");
    w->cmdcx_Click();
    ui::FlexGrid *g = w->VSFlexGrid1;
    g->sort(g->colIndex(QStringLiteral("hjje")), Qt::DescendingOrder);
    EXPECT_EQ(text(g, 1, "hjje"), QStringLiteral("1,000.00"));
    EXPECT_EQ(text(g, 2, "hjje"), QStringLiteral("95.00"));
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("1"));

    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-05"), 3, {{1, 10, 5.0}, {2, 3, 4.0}});
    ReportWindow *p = open("frmbbcx_xslrtj");
    p->cmdcx_Click();
    ui::FlexGrid *pg = p->VSFlexGrid1;
    ASSERT_EQ(pg->rows(), 6);
    EXPECT_EQ(text(pg, 3, "spbh"), QStringLiteral("合计："));
    EXPECT_EQ(text(pg, 3, "pjjj"), QStringLiteral("2.00"));
    onscreen::show(p);
    clickHeader(pg, "lrze");
    EXPECT_EQ(gridColumn(pg, "spbh"), L({"其它收支费用：", "SP002", "SP001", "合计：", "总合计："}));
    EXPECT_EQ(gridColumn(pg, "lrze"), L({"0.00", "12.00", "30.00", "42.00", "42.00"}));
    EXPECT_EQ(pg->textMatrix(1, 0), QStringLiteral("1"));

    // The debt summaries' total sorts with the partners: the largest first.
    doc("xsb", 0, QStringLiteral("XS-002"), QStringLiteral("2009-03-06"), 4, {{1, 1, 5.0}});
    for (const char *form : {"frmbbcx_yfkbb_yfkhzb", "frmbbcx_yskbb_yskhzb"}) {
        SCOPED_TRACE(form);
        ReportWindow *d = open(form);
        onscreen::show(d);
        onscreen::click(d->cmdcx);
        ui::FlexGrid *dg = d->VSFlexGrid1;
        ASSERT_GE(dg->rows(), 3);
        const char *amount = QString::fromLatin1(form).contains(QLatin1String("yfk")) ? "cgje" : "xsje";
        clickHeader(dg, amount);
        clickHeader(dg, amount);
        EXPECT_EQ(text(dg, 1, "dwbh"), QStringLiteral("总合计："));
        EXPECT_EQ(dg->textMatrix(1, 0), QStringLiteral("1"));
    }

    // The other income row opens the other income report for the same dates,
    // wherever it stands.
    pg->setRow(1);
    p->cmddj_Click();
    auto *q = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().find(QStringLiteral("frmbbcx_qtszmxb")));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->dtpqsrq->date(), p->dtpqsrq->date());
}

TEST_F(ReportWindowTest, StockListFillsAtOnceAndOpensTheLedgerOfAGoods)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{2, 10, 2.0}});
    doc("cgb", 0, QStringLiteral("CG-000"), QStringLiteral("2007-11-20"), 1, {{2, 5, 2.0}});
    ReportWindow *w = open("frmbbcx_kcmx");
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(w->cmdcx, nullptr);
    w->cbokcbj->setCurrentIndex(2); // below the lower limit
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(text(g, 1, "spbh"), QStringLiteral("SP002"));
    g->setRow(1);
    w->cmddj_Click();
    auto *ledger = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().find(QStringLiteral("frmbbcx_kcmx_cgxs")));
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->lblpath->text(), QStringLiteral("商品编号：SP002    商品名称：雪碧"));
    ASSERT_EQ(ledger->VSFlexGrid1->rows(), 2); // March of the business year
    EXPECT_EQ(text(ledger->VSFlexGrid1, 1, "djh"), QStringLiteral("CG-001"));
    ledger->cmbmonth->setCurrentIndex(1); // February
    EXPECT_EQ(ledger->VSFlexGrid1->rows(), 1);
    ASSERT_EQ(ledger->cmbmonth->itemText(12), QStringLiteral("全部"));
    ledger->cmbmonth->setCurrentIndex(12); // every date
    ASSERT_EQ(ledger->VSFlexGrid1->rows(), 3);
    EXPECT_EQ(text(ledger->VSFlexGrid1, 1, "djh"), QStringLiteral("CG-001"));
    EXPECT_EQ(text(ledger->VSFlexGrid1, 2, "djh"), QStringLiteral("CG-000"));
}

// The ledger of a goods lists only the lines whose document names a partner,
// an employee and a warehouse on record; choosing the month it shows again
// reads again.
TEST_F(ReportWindowTest, StockLedgerListsNoLineWhoseDocumentNamesAMissingPartyAndRereadsTheSameMonth)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{2, 10, 2.0}});
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-03"), 9, {{2, 1, 2.0}});    // no such supplier
    doc("cgb", 0, QStringLiteral("CG-003"), QStringLiteral("2009-03-04"), 1, {{2, 1, 2.0}}, 9); // no such employee
    doc("cgb", 0, QStringLiteral("CG-004"), QStringLiteral("2009-03-05"), 1, {{2, 1, 2.0}}, 1, 9); // no such warehouse
    ReportWindow *w = open("frmbbcx_kcmx");
    onscreen::show(w);
    ui::FlexGrid *g = w->VSFlexGrid1;
    w->cbokcbj->setCurrentIndex(2); // below the lower limit: 雪碧 alone
    ASSERT_EQ(g->rows(), 2);
    testenv::doubleClickRow(g, 1);
    auto *ledger = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().find(QStringLiteral("frmbbcx_kcmx_cgxs")));
    ASSERT_NE(ledger, nullptr);
    ui::FlexGrid *lg = ledger->VSFlexGrid1;
    EXPECT_EQ(ledger->lblpath->text(), QStringLiteral("商品编号：SP002    商品名称：雪碧"));
    ASSERT_EQ(lg->rows(), 2);
    EXPECT_EQ(text(lg, 1, "djh"), QStringLiteral("CG-001"));
    onscreen::show(ledger);
    exec(QStringLiteral("UPDATE cgb SET ckid = 1 WHERE djh = 'CG-004'"));
    chooseTheShownEntryAgain(ledger->cmbmonth);
    ASSERT_EQ(lg->rows(), 3);
    EXPECT_EQ(text(lg, 1, "djh"), QStringLiteral("CG-004"));
}

// The stock list put "全部仓库" first; its drop-down names the warehouses
// and then "全部仓库", chosen at opening and by every alarm entry.
TEST_F(ReportWindowTest, StockListOffersAllWarehousesLast)
{
    ReportWindow *w = open("frmbbcx_kcmx");
    onscreen::show(w);
    QComboBox *box = w->cbockmc;
    ASSERT_GE(box->count(), 2);
    EXPECT_EQ(box->itemText(box->count() - 1), QStringLiteral("全部仓库"));
    EXPECT_NE(box->itemText(0), QStringLiteral("全部仓库"));
    EXPECT_EQ(box->currentText(), QStringLiteral("全部仓库"));
    box->setCurrentIndex(0);
    ASSERT_NE(box->currentText(), QStringLiteral("全部仓库"));
    w->cbokcbj->setCurrentIndex(1); // every alarmed goods, over all warehouses
    EXPECT_EQ(box->currentText(), QStringLiteral("全部仓库"));
    EXPECT_EQ(box->currentData().toLongLong(), 0);
}

// The stock lists put the goods in code order within a category; they come
// in the order they were entered: the stock list at its first fill and for
// one warehouse, grouped by category key after a later choice over all
// warehouses, and the stock value for its goods and its articles alike.
TEST_F(ReportWindowTest, StockListsSortedByCodeWhereTheyComeInTheOrderEntered)
{
    exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0000', '酒类')"));
    exec(QStringLiteral("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw, dqsl) VALUES "
                        "(3, 'key0000', 'SP003', '啤酒', '瓶', 1), (4, 'key0001', 'SP000', '果汁', '瓶', 1)"));
    exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 4, 1), (1, 1, 2)"));
    exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, kcsl, pjdj) VALUES (1, 'WP02', '周转箱', 1, 1), "
                        "(2, 'WP01', '啤酒瓶', 1, 1)"));
    ReportWindow *w = open("frmbbcx_kcmx");
    onscreen::show(w);
    ui::FlexGrid *g = w->VSFlexGrid1;
    EXPECT_EQ(gridColumn(g, "spbh"), L({"SP001", "SP002", "SP003", "SP000"}));
    chooseTheShownEntryAgain(w->cbokcbj); // 全部商品
    EXPECT_EQ(gridColumn(g, "spbh"), L({"SP003", "SP001", "SP002", "SP000"}));
    w->cbockmc->setFocus();
    onscreen::press(Qt::Key_Home); // 主仓库
    ASSERT_EQ(w->cbockmc->currentText(), QStringLiteral("主仓库"));
    EXPECT_EQ(gridColumn(g, "spbh"), L({"SP001", "SP000"}));

    ReportWindow *v = open("frmbbcx_kcjetj");
    onscreen::show(v);
    onscreen::click(v->cmdcx);
    ASSERT_GE(v->VSFlexGrid1->rows(), 5);
    EXPECT_EQ(gridColumn(v->VSFlexGrid1, "spbh").mid(0, 4), L({"SP001", "SP002", "SP003", "SP000"}));
    v->cbockmc->setFocus();
    onscreen::press(Qt::Key_End); // 回收物品
    ASSERT_EQ(v->cbockmc->currentText(), QStringLiteral("回收物品"));
    onscreen::click(v->cmdcx);
    EXPECT_EQ(gridColumn(v->VSFlexGrid2, "wpbh").mid(0, 2), L({"WP02", "WP01"}));
}

// The loss and surplus summary put a kind's goods in code order; they come
// in the order they were entered.
TEST_F(ReportWindowTest, LossSummarySortedByCodeWhereItsGoodsComeInTheOrderEntered)
{
    exec(QStringLiteral("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw) VALUES (3, 'key0001', 'SP000', '果汁', '瓶')"));
    exec(QStringLiteral("INSERT INTO bsbyb (id, djh, autodjh, ywrq, ckid, djlx) VALUES "
                        "(1, 'BS-001', 'BS-001', '2009-03-02', 1, 0), (2, 'BY-001', 'BY-001', '2009-03-02', 1, 1)"));
    exec(QStringLiteral("INSERT INTO bsbyb_mx (bsbybid, spid, sl) VALUES (1, 3, 1), (1, 1, 2), (2, 3, 4), (2, 2, 5)"));
    ReportWindow *w = open("frmbbcx_bsbybb_bsbyhzb");
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    EXPECT_EQ(gridColumn(w->VSFlexGrid1, "spbh"), L({"SP001", "SP000", "SP002", "SP000"}));
    EXPECT_EQ(gridColumn(w->VSFlexGrid1, "sl"), L({"2.00", "1.00", "5.00", "4.00"}));
}

// Choosing the entry a drop-down already shows is a choice too: the stock
// list reads again, and shows a stock changed meanwhile.
TEST_F(ReportWindowTest, StockListReadsAgainWhenTheEntryShownIsChosenAgain)
{
    ReportWindow *w = open("frmbbcx_kcmx");
    onscreen::show(w);
    ui::FlexGrid *g = w->VSFlexGrid1;
    for (QComboBox *box : {w->cbokcbj, w->cbockmc}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const int row = g->findRow(QStringLiteral("SP001"), g->colIndex(QStringLiteral("spbh")));
        ASSERT_GT(row, 0);
        const QString before = text(g, row, "dqsl");
        exec(QStringLiteral("UPDATE spxxb SET dqsl = dqsl + 7 WHERE spbh = 'SP001'"));
        chooseTheShownEntryAgain(box);
        EXPECT_NE(text(g, g->findRow(QStringLiteral("SP001"), g->colIndex(QStringLiteral("spbh"))), "dqsl"), before);
    }
}

// The stock list framed its filters and not its grid: its drop-downs stand
// on the window, and its frame, without a caption, holds the grid.
TEST_F(ReportWindowTest, TheStockListsFrameHoldsItsGridNotItsFilters)
{
    ReportWindow *w = open("frmbbcx_kcmx");
    onscreen::show(w);
    auto *frame = w->findChild<QFrame *>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(frame->isAncestorOf(w->VSFlexGrid1));
    const std::vector<QWidget *> filters{w->cbokcbj, w->cbockmc, w->chkhblb};
    for (QWidget *filter : filters) {
        EXPECT_FALSE(frame->isAncestorOf(filter)) << filter->objectName().toStdString();
        for (QWidget *p = filter->parentWidget(); p && p != w; p = p->parentWidget()) {
            if (auto *f = qobject_cast<QFrame *>(p)) {
                EXPECT_EQ(f->frameShape(), QFrame::NoFrame) << filter->objectName().toStdString();
            }
        }
    }
    EXPECT_GT(w->VSFlexGrid1->mapTo(w, QPoint(0, 0)).y(), w->cbockmc->mapTo(w, QPoint(0, w->cbockmc->height())).y());
    EXPECT_TRUE(onscreen::shownWhole(w->cmdsz));
}

// The stock list reads its rows on a thread of its own while its window is
// built and shown, with the choices it opens on. Rows read for other
// choices, or read from the file before a write, are thrown away and read
// again: the list shows what its choices find in the file as it is.
TEST_F(ReportWindowTest, StockListReadAheadIsThrownAwayWhenItsChoicesOrItsDataChangeBeforeItFills)
{
    struct Case {
        const char *what;
        std::chrono::milliseconds delay; // the read ahead held back: the window opens while it waits
        std::function<void(ReportWindow *)> beforeShown;
        QStringList names;
    };
    int begun = 0; // the reads ahead begun before the opening
    const std::vector<Case> cases = {
        {"nothing changed", std::chrono::milliseconds(300), {}, L({"可乐", "雪碧"})},
        {"an alarm chosen", std::chrono::milliseconds(300),
         [](ReportWindow *w) { w->cbokcbj->setCurrentIndex(2); }, L({"雪碧"})},
        {"a goods renamed after its read began", std::chrono::milliseconds(0),
         [&begun](ReportWindow *) {
             // The read of the two goods has begun: a goods renamed during
             // it or after it (the engine's test covers a read ended) leaves
             // the rows read stale.
             for (int i = 0; i < testenv::kHangMs && glmk::ReadAhead::readsBegun() == begun; ++i)
                 QThread::msleep(1);
             exec(QStringLiteral("UPDATE spxxb SET spmc = '可口可乐' WHERE id = 1"));
         },
         L({"可口可乐", "雪碧"})},
    };
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, testenv::kHangMs));
    auto &registry = shell::WindowRegistry::instance();
    registry.setMdiArea(&area);
    for (const Case &c : cases) {
        glmk::ReadAhead::delayReads(c.delay);
        begun = glmk::ReadAhead::readsBegun();
        auto *w = qobject_cast<ReportWindow *>(
            registry.open(QStringLiteral("frmbbcx_kcmx"), shell::OpenAs::NonModal, [&](QWidget *made) {
                if (c.beforeShown)
                    c.beforeShown(qobject_cast<ReportWindow *>(made));
            }));
        ASSERT_NE(w, nullptr) << c.what;
        QStringList names;
        for (int r = 1; r < w->VSFlexGrid1->rows(); ++r)
            names << text(w->VSFlexGrid1, r, "spmc");
        EXPECT_EQ(names, c.names) << c.what;
        registry.close(QStringLiteral("frmbbcx_kcmx"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    glmk::ReadAhead::delayReads({});
    registry.setMdiArea(nullptr);
}

// 导出 stayed enabled after a goods query that found nothing.
TEST_F(ReportWindowTest, StockValueExportStaysDisabledAfterAnEmptyGoodsQuery)
{
    exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0099', '空仓库')"));
    ReportWindow *w = open("frmbbcx_kcjetj");
    onscreen::show(w);
    QComboBox *box = w->cbockmc;
    const auto query = [&](const QString &entry) {
        box->setCurrentIndex(box->findText(entry));
        ASSERT_EQ(box->currentText(), entry);
        onscreen::click(w->cmdcx);
    };
    EXPECT_TRUE(w->cmddc->isEnabled());
    query(QStringLiteral("空仓库"));
    EXPECT_EQ(w->VSFlexGrid1->rows(), 1);
    EXPECT_FALSE(w->cmddc->isEnabled());
    query(QStringLiteral("回收物品"));
    EXPECT_TRUE(w->cmddc->isEnabled());
    query(QStringLiteral("空仓库"));
    EXPECT_FALSE(w->cmddc->isEnabled());
    query(QStringLiteral("全部仓库"));
    EXPECT_GT(w->VSFlexGrid1->rows(), 1);
    EXPECT_TRUE(w->cmddc->isEnabled());
}

TEST_F(ReportWindowTest, StockValueOfNoArticlesShowsAnEmptyRowAndAZeroTotal)
{
    ReportWindow *w = open("frmbbcx_kcjetj");
    w->cbockmc->setCurrentIndex(w->cbockmc->count() - 1);
    ASSERT_EQ(w->cbockmc->currentText(), QStringLiteral("回收物品"));
    QTest::mouseClick(w->cmdcx, Qt::LeftButton);
    ASSERT_EQ(w->VSFlexGrid2->rows(), 3);
    EXPECT_EQ(text(w->VSFlexGrid2, 1, "wpbh"), QString());
    EXPECT_EQ(text(w->VSFlexGrid2, 2, "wpbh"), QStringLiteral("库 存 合 计:"));
    EXPECT_EQ(text(w->VSFlexGrid2, 2, "kcje"), QStringLiteral("0.00"));
}

// A range without rows: the reports that total their lines by goods, the
// rebate summary and the borrowing detail still show their total of 0; a
// voucher detail shows it when the range holds vouchers that wrote nothing
// off; the others show their header alone.
TEST_F(ReportWindowTest, AnEmptyRangeShowsTheTotalRowWhereTheReportKeepsOne)
{
    struct Case {
        const char *form;
        bool zeroVoucher; // a receipt of 0 without write-off lines in the range
        int rows;
        const char *labelKey, *label;
        std::vector<std::pair<const char *, const char *>> sums;
    };
    const Case cases[] = {
        {"frmbbcx_cgbb_spcghzb", false, 3, "spbh", "总 合 计:", {{"sl", "0.00"}, {"je", "0.00"}}},
        {"frmbbcx_xsbb_spxshzb", false, 3, "spbh", "总 合 计:", {{"sl", "0.00"}, {"je", "0.00"}}},
        {"frmbbcx_flhz", false, 3, "spbh", "总 合 计:", {{"je", "0.00"}}},
        {"frmbbcx_jrjcbb_jrjcmxb", false, 2, "ywrq", "总合计：", {{"hjje", "0.00"}}},
        {"frmbbcx_cgbb_cgmxb", false, 1, nullptr, nullptr, {}},
        {"frmbbcx_yskbb_yskmxb", false, 1, nullptr, nullptr, {}},
        {"frmbbcx_yskbb_yskmxb", true, 2, "dwbh", "总合计：", {{"skje", "0.00"}, {"zskje", "0.00"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.zeroVoucher ? " with a voucher of 0" : ""));
        if (c.zeroVoucher)
            voucher("skb", QStringLiteral("SK-0"), QStringLiteral("2009-04-02"), 3, 1, {});
        ReportWindow *w = open(c.form);
        ASSERT_NE(w, nullptr);
        onscreen::show(w);
        dates(w, "2009-04-01", "2009-04-30");
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), c.rows);
        if (!c.label)
            continue;
        const int last = c.rows - 1;
        EXPECT_EQ(text(g, last, c.labelKey), QString::fromUtf8(c.label));
        for (const auto &[key, sum] : c.sums)
            EXPECT_EQ(text(g, last, key), QString::fromLatin1(sum)) << key;
        if (c.rows == 3) {
            EXPECT_EQ(text(g, 1, c.labelKey), QString());
        }
        EXPECT_TRUE(g->cellBold(last, g->colIndex(QString::fromLatin1(c.labelKey))));
    }
}

TEST_F(ReportWindowTest, StockValueShowsTheArticlesInItsSecondGrid)
{
    exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, kcsl, pjdj) VALUES ('WP01', '啤酒瓶', 100, 0.5)"));
    ReportWindow *w = open("frmbbcx_kcjetj");
    w->cbockmc->setCurrentIndex(w->cbockmc->count() - 1);
    EXPECT_EQ(w->cbockmc->currentText(), QStringLiteral("回收物品"));
    w->cmdcx_Click();
    EXPECT_TRUE(w->VSFlexGrid1->isHidden());
    ASSERT_EQ(w->VSFlexGrid2->rows(), 4);
    EXPECT_EQ(text(w->VSFlexGrid2, 1, "kcje"), QStringLiteral("50.00"));
    EXPECT_EQ(text(w->VSFlexGrid2, 3, "wpbh"), QStringLiteral("库 存 合 计:"));
}

// The stock value's total label stood under the code's column wherever a
// layout moved it; it stands in the third column, as shipped or not.
TEST_F(ReportWindowTest, StockValueLabelsItsTotalInTheThirdColumnWhateverTheLayout)
{
    exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, kcsl, pjdj) VALUES ('WP01', '啤酒瓶', 100, 0.5)"));
    struct Case {
        const char *layout;
        const char *grid, *code, *name;
        bool articles;
    } cases[] = {{"shipped", "VSFlexGrid1", "spbh", "spmc", false},
                 {"shipped", "VSFlexGrid2", "wpbh", "wpmc", true},
                 {"code and name swapped", "VSFlexGrid1", "spbh", "spmc", false},
                 {"code and name swapped", "VSFlexGrid2", "wpbh", "wpmc", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.grid);
        const bool swapped = QLatin1String(c.layout) != QLatin1String("shipped");
        if (swapped) {
            const QString where = QStringLiteral(" WHERE FormName = 'frmbbcx_kcjetj' AND GridName = ? AND ColsSign = ?");
            const QVariantList name{QLatin1String(c.grid), QLatin1String(c.name)};
            const QVariant at = testenv::scalar(QStringLiteral("SELECT Cols FROM GridSet") + where, name);
            exec(QStringLiteral("UPDATE GridSet SET Cols = ?") + where, {at, QLatin1String(c.grid), QLatin1String(c.code)});
            exec(QStringLiteral("UPDATE GridSet SET Cols = 2") + where, name);
        }
        shell::WindowRegistry::instance().close(QStringLiteral("frmbbcx_kcjetj"));
        ReportWindow *w = open("frmbbcx_kcjetj");
        onscreen::show(w);
        if (c.articles)
            w->cbockmc->setCurrentIndex(w->cbockmc->count() - 1);
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = c.articles ? w->VSFlexGrid2 : w->VSFlexGrid1;
        const int last = g->rows() - 1;
        ASSERT_GE(last, 3);
        ASSERT_EQ(g->colKey(2), QString::fromLatin1(swapped ? c.name : c.code));
        EXPECT_EQ(g->textMatrix(last, 2), QStringLiteral("库 存 合 计:"));
        if (swapped) {
            EXPECT_EQ(text(g, last, c.code), QString());
        }
        EXPECT_TRUE(g->cellBold(last, 2));
    }
}

TEST_F(ReportWindowTest, ExportAndPrintTheFilledGrid)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    ReportWindow *w = open("frmbbcx_cgbb_gysghhzb");
    w->cmdcx_Click();
    const QString file = folder() + QStringLiteral("/gys.xlsx");
    ui::testing::queueFileName(file);
    ui::testing::queueAnswer(ui::Answer::No);
    w->cmddc_Click();
    EXPECT_TRUE(QFile::exists(file));

    bool previewed = false;
    ui::testing::queueModal([&](QDialog *) {
        previewed = true;
        return int(QDialog::Rejected);
    });
    w->cmddy_Click();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName = 'frmbbcx_cgbb_gysghhzb' "
                                             "AND obj = 'PageHeader_field4'"))
                  .toString(),
              QStringLiteral("供应商:全部供应商"));
}

TEST_F(ReportWindowTest, OneSupplierWithoutAPickDoesNothing)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    ReportWindow *w = open("frmbbcx_cgbb_gysghhzb");
    w->optonedw->setChecked(true);
    EXPECT_TRUE(w->cmddwmc->isEnabled());
    w->cmdcx_Click();
    EXPECT_EQ(w->VSFlexGrid1->rows(), 1);
    w->txtdwmc->setText(QStringLiteral("乙供应商"));
    w->txtdwmc->setProperty("Tag", QStringLiteral("2"));
    w->cmdcx_Click();
    EXPECT_EQ(w->VSFlexGrid1->rows(), 1); // nothing of the second supplier
    w->optalldw->setChecked(true);
    EXPECT_TRUE(w->txtdwmc->text().isEmpty());
    w->cmdcx_Click();
    EXPECT_EQ(w->VSFlexGrid1->rows(), 6);
}

// 查询 with one partner wanted and none picked: the summaries keep the rows
// they show; the borrowing summary empties its grid first, as its own query
// does, and stops there.
TEST_F(ReportWindowTest, OnePartnerWithoutAPickKeepsOrEmptiesTheRows)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    borrowing(1, QStringLiteral("JR-001"), QStringLiteral("2009-03-05"), 1, {{1, 1, 2.0}});
    struct Case {
        const char *form;
        int rowsAfter;
    } cases[] = {{"frmbbcx_cgbb_gysghhzb", 6}, {"frmbbcx_jrjcbb_jrjchzb", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        ReportWindow *w = open(c.form);
        onscreen::show(w);
        onscreen::click(w->cmdcx);
        const int rows = w->VSFlexGrid1->rows();
        EXPECT_GT(rows, 1);
        onscreen::click(w->optonedw);
        ASSERT_TRUE(w->optonedw->isChecked());
        onscreen::click(w->cmdcx);
        EXPECT_EQ(w->VSFlexGrid1->rows(), c.rowsAfter);
        EXPECT_FALSE(w->Frame2->isVisible());
    }
}

// A recycling or loss document opens with saving and clearing off and its
// grid settings left on (ViewFrom::Lookup); it once had them switched off
// too, as only the purchase and sales documents opened from a report have.
TEST_F(ReportWindowTest, RecyclingRebateAndLossRowsOpenTheirDocumentsAndTotalsNothing)
{
    recyclingRebateAndLoss();
    const qint64 receipt = doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    struct Viewed {
        QString window;
        qint64 id;
        shell::ViewFrom from;
    };
    std::vector<Viewed> viewed;
    for (const char *name :
         {"frmjxcgl_cghsd", "frmjxcgl_xshsd", "frmjxcgl_cgfld", "frmjxcgl_xsfld", "frmjxcgl_bsbyd", "frmjxcgl_cgrkd"})
        shell::WindowRegistry::instance().addViewer(QString::fromLatin1(name), [&viewed, name](qint64 id, shell::ViewFrom from) {
            viewed.push_back({QString::fromLatin1(name), id, from});
        });
    using F = shell::ViewFrom;
    struct Case {
        const char *form;
        int row;
        const char *window; // nullptr: a total row, nothing opens
        qint64 id;
        F from = F::Lookup;
    };
    const Case cases[] = {
        {"frmbbcx_hsbb_yghsmxb", 1, "frmjxcgl_cghsd", 7}, {"frmbbcx_hsbb_yghsmxb", 2, "frmjxcgl_xshsd", 8},
        {"frmbbcx_hsbb_yghsmxb", 3, nullptr, 0},            {"frmbbcx_hsbb_dwhsmxb", 1, "frmjxcgl_xshsd", 8},
        {"frmbbcx_hswpmx", 2, "frmjxcgl_xshsd", 8},         {"frmbbcx_hswpmx", 3, nullptr, 0},
        {"frmbbcx_flhz", 1, "frmjxcgl_xsfld", 5, F::Report}, {"frmbbcx_flhz", 2, nullptr, 0},
        {"frmbbcx_flmx", 1, "frmjxcgl_xsfld", 5, F::Report}, {"frmbbcx_bsbybb_bsbymxb", 1, "frmjxcgl_bsbyd", 4},
        // The open payables lead into the recycling documents too.
        {"frmbbcx_yfkbb_yfkmxbb", 1, "frmjxcgl_cghsd", 7},
        // A purchase opens with its grid settings off.
        {"frmbbcx_cgbb_cgmxb", 1, "frmjxcgl_cgrkd", receipt, F::Report},
    };
    for (const Case &c : cases) {
        viewed.clear();
        ReportWindow *w = open(c.form);
        w->cmdcx_Click();
        w->VSFlexGrid1->setRow(c.row);
        w->cmddj_Click();
        if (!c.window) {
            EXPECT_TRUE(viewed.empty()) << c.form << " row " << c.row;
            continue;
        }
        ASSERT_EQ(viewed.size(), 1u) << c.form << " row " << c.row;
        EXPECT_EQ(viewed[0].window, QString::fromLatin1(c.window)) << c.form;
        EXPECT_EQ(viewed[0].id, c.id) << c.form;
        EXPECT_EQ(viewed[0].from, c.from) << c.form;
    }
}

TEST_F(ReportWindowTest, FiltersOfTheNewReportsStandAsTheirWindowsNameThem)
{
    ReportWindow *a = open("frmbbcx_hswphz");
    EXPECT_EQ(a->optallwp->text(), QStringLiteral("全部回收物品"));
    a->optonewp->setChecked(true);
    EXPECT_TRUE(a->cmdwpmc->isEnabled());
    a->cmdcx_Click(); // no article picked: nothing runs
    EXPECT_EQ(a->VSFlexGrid1->rows(), 1);

    ReportWindow *e = open("frmbbcx_hsbb_yghshzb");
    EXPECT_EQ(e->cbodjlx->objectName(), QStringLiteral("cbolx"));
    EXPECT_EQ(e->cbodjlx->currentText(), QStringLiteral("销售回收"));
    EXPECT_EQ(e->cmdsz, nullptr);
    EXPECT_EQ(e->cmddj, nullptr);
    ReportWindow *r = open("frmbbcx_flhz");
    EXPECT_EQ(r->cbodjlx->objectName(), QStringLiteral("cmbdjlx"));
    EXPECT_EQ(r->cbodjlx->currentText(), QStringLiteral("全部"));
    ReportWindow *t = open("frmbbcx_ckdbbb_ckdbhzb");
    ASSERT_NE(t->cbochck, nullptr);
    EXPECT_EQ(t->cboshck->count(), 3);
    t->cboshck->setCurrentIndex(2);
    EXPECT_EQ(t->filterValues().destWarehouse, 2);
    ReportWindow *p = open("frmbbcx_hsbb_dwhshzb");
    EXPECT_TRUE(p->optkh->isChecked());
    p->optgys->setChecked(true);
    EXPECT_EQ(p->filterValues().partnerKind, 1);
    EXPECT_EQ(open("frmbbcx_spczbb_spczmxb")->cbockmc->objectName(), QStringLiteral("cmbckmc"));
}

// Every report's filter captions as its window shows them, in the order
// they are made (where they stand is the layout's). The employee recycling summary calls its kind
// "类型：", not "单据类型：" as the other reports with a kind do.
TEST_F(ReportWindowTest, EachReportShowsTheFilterCaptionsOfItsOwnWindow)
{
    const std::map<QString, QString> captions = {
        {"frmbbcx_kcmx", "库存报警： 仓库名称："},
        {"frmbbcx_kcmx_cgxs", "至"},
        {"frmbbcx_kcjetj", "仓库名称："},
        {"frmbbcx_cgbb_cgmxb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_xsbb_xsmxb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_cgbb_gysghmxb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_cgbb_ygcgmxb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_xsbb_khxsmxb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_xsbb_ygxsmxb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_cgbb_spcghzb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_xsbb_spxshzb", "单据类型： 仓库名称： 业务日期从 至"},
        {"frmbbcx_cgbb_gysghhzb", "业务日期从 至"},
        {"frmbbcx_cgbb_ygcghzb", "业务日期从 至"},
        {"frmbbcx_xsbb_khxshzb", "业务日期从 至"},
        {"frmbbcx_xsbb_ygxshzb", "业务日期从 至"},
        {"frmbbcx_cgbb_gysghph", "业务日期从 至"},
        {"frmbbcx_cgbb_ygcgph", "业务日期从 至"},
        {"frmbbcx_xsbb_khxsph", "业务日期从 至"},
        {"frmbbcx_xsbb_ygxsph", "业务日期从 至"},
        {"frmbbcx_xslrtj", "业务日期从 至"},
        {"frmbbcx_qtszmxb", "业务日期从 至"},
        {"frmqtgl_djgl_bbcx", "业务日期从 至"},
        {"frmbbcx_yfkbb_yfkhzb", "业务日期从 至"},
        {"frmbbcx_yfkbb_yfkmxb", "业务日期从 至"},
        {"frmbbcx_yfkbb_yfkmxbb", ""},
        {"frmbbcx_yskbb_yskhzb", "业务日期从 至"},
        {"frmbbcx_yskbb_yskmxb", "业务日期从 至"},
        {"frmbbcx_yskbb_yskmxbb", ""},
        {"frmbbcx_hswphz", "业务日期从 至"},
        {"frmbbcx_hsbb_dwhshzb", "业务日期从 至"},
        {"frmbbcx_jrjcbb_jrjchzb", "业务日期从 至"},
        {"frmbbcx_jrjcbb_jrjcmxb", "业务日期从 至"},
        {"frmbbcx_cgbb_spcgph", "仓库名称： 业务日期从 至"},
        {"frmbbcx_xsbb_spxsph", "仓库名称： 业务日期从 至"},
        {"frmbbcx_bsbybb_bsbyhzb", "仓库名称： 业务日期从 至"},
        {"frmbbcx_bsbybb_bsbymxb", "仓库名称： 业务日期从 至"},
        {"frmbbcx_spczbb_spczhzb", "仓库名称： 业务日期从 至"},
        {"frmbbcx_spczbb_spczmxb", "仓库名称： 业务日期从 至"},
        {"frmbbcx_wlzmtjb", "银行名称： 业务日期从 至"},
        {"frmbbcx_hswpmx", "单据类型： 业务日期从 至"},
        {"frmbbcx_hsbb_yghsmxb", "单据类型： 业务日期从 至"},
        {"frmbbcx_hsbb_dwhsmxb", "单据类型： 业务日期从 至"},
        {"frmbbcx_flhz", "单据类型： 业务日期从 至"},
        {"frmbbcx_flmx", "单据类型： 业务日期从 至"},
        {"frmbbcx_hsbb_yghshzb", "类型： 业务日期： 至"},
        {"frmbbcx_ckdbbb_ckdbhzb", "出货仓库： 收货仓库： 业务日期从 至"},
        {"frmbbcx_ckdbbb_ckdbmxb", "出货仓库： 收货仓库： 业务日期从 至"},
    };
    std::set<QString> seen;
    for (const ReportDef *def : allReports()) {
        if (!seen.insert(def->formName).second)
            continue; // the stock value's second grid
        SCOPED_TRACE(def->formName.toStdString());
        ASSERT_EQ(captions.count(def->formName), 1u);
        ReportWindow *w = open(def->formName.toLatin1().constData());
        ASSERT_NE(w, nullptr);
        // The stock list's filters stand on the window, in a row of their own.
        QWidget *filters = w->findChild<QWidget *>(QStringLiteral("FilterRow"));
        if (!filters)
            filters = w->findChild<QWidget *>(QStringLiteral("Frame1"));
        ASSERT_NE(filters, nullptr);
        QStringList shown;
        for (const QLabel *l : filters->findChildren<QLabel *>())
            shown << l->text();
        EXPECT_EQ(shown.join(QLatin1Char(' ')), captions.at(def->formName));
        w->close();
    }
    EXPECT_EQ(seen.size(), captions.size());
}

// The goods rankings called their warehouse drop-down cbockmc, as the other
// reports do; theirs is cmbckmc, and it still filters and prints.
TEST_F(ReportWindowTest, GoodsRankingsWarehouseDropDownIsCmbckmc)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    doc("cgb", 0, QStringLiteral("CG-002"), QStringLiteral("2009-03-03"), 1, {{2, 3, 4.0}}, 1, 2);
    doc("xsb", 0, QStringLiteral("XS-001"), QStringLiteral("2009-03-04"), 3, {{1, 1, 5.0}});
    doc("xsb", 0, QStringLiteral("XS-002"), QStringLiteral("2009-03-05"), 3, {{2, 2, 6.0}}, 1, 2);
    for (const char *form : {"frmbbcx_cgbb_spcgph", "frmbbcx_xsbb_spxsph"}) {
        SCOPED_TRACE(form);
        ReportWindow *w = open(form);
        ASSERT_NE(w, nullptr);
        auto *box = w->findChild<QComboBox *>(QStringLiteral("cmbckmc"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("cbockmc")), nullptr);
        ASSERT_EQ(box->itemText(2), QStringLiteral("分仓库"));
        box->setCurrentIndex(2);
        onscreen::show(w);
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 2);
        EXPECT_EQ(text(g, 1, "spbh"), QStringLiteral("SP002"));
        ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
        onscreen::click(w->cmddy);
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName = ? "
                                                 "AND obj = 'PageHeader_field4'"),
                                  {QString::fromLatin1(form)})
                      .toString(),
                  QStringLiteral("仓库名称:分仓库"));
    }
}

TEST_F(ReportWindowTest, AssemblySectionsKeepTheirCaptionsWhenSorted)
{
    exec(QStringLiteral("INSERT INTO czb (id, djh, ywrq, ckid) VALUES (1, 'CZ-001', '2009-03-02', 1)"));
    exec(QStringLiteral("INSERT INTO czqb_mx (czbid, spid, sl, dj) VALUES (1, 1, 1, 2), (1, 2, 5, 1)"));
    exec(QStringLiteral("INSERT INTO czhb_mx (czbid, spid, sl, dj) VALUES (1, 2, 1, 7)"));
    ReportWindow *w = open("frmbbcx_spczbb_spczmxb");
    w->cmdcx_Click();
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 6);
    const int caption = g->colIndex(QStringLiteral("spbh"));
    EXPECT_TRUE(g->cellBold(1, caption));
    EXPECT_FALSE(g->cellBold(1, g->colIndex(QStringLiteral("djh"))));
    g->sort(g->colIndex(QStringLiteral("sl")), Qt::DescendingOrder);
    EXPECT_EQ(text(g, 1, "spbh"), QStringLiteral("拆装前明细:"));
    EXPECT_EQ(text(g, 2, "spbh"), QStringLiteral("SP002"));
    EXPECT_EQ(text(g, 3, "spbh"), QStringLiteral("SP001"));
    EXPECT_EQ(text(g, 4, "spbh"), QStringLiteral("拆装后明细:"));
    EXPECT_EQ(text(g, 4, "djh"), QStringLiteral("CZ-001"));
}

// Customer 3 recycled article WP01 both ways in March 2009.
static void recycledBothWays()
{
    exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP01', '啤酒瓶')"));
    exec(QStringLiteral("INSERT INTO hsb (id, djh, ywrq, dwid, djlx) VALUES (1, 'HS-001', '2009-03-02', 3, 1), "
                        "(2, 'HS-002', '2009-03-03', 3, 0)"));
    exec(QStringLiteral("INSERT INTO hsb_mx (hsbid, wpid, sl, dj) VALUES (1, 1, 6, 0.5), (2, 1, 2, 0.5)"));
}

// The partner recycling summary queried: ten columns without a kind column,
// the article on one row, netted, with its partner's sum and the total.
static void expectTenColumnsOfOneArticle(ReportWindow *w)
{
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    EXPECT_EQ(g->cols(), 10);
    EXPECT_LT(g->colIndex(QStringLiteral("djlx")), 0);
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ((QStringList{g->text(1, QStringLiteral("wpbh")), g->text(1, QStringLiteral("hjsl")),
                           g->text(1, QStringLiteral("hjje"))}),
              L({"WP01", "4.00", "2.00"}));
    EXPECT_EQ(g->text(2, QStringLiteral("dwbh")), QStringLiteral("合 计:"));
    EXPECT_EQ(g->text(4, QStringLiteral("hjje")), QStringLiteral("2.00"));
}

// The partner recycling summary has ten columns and no kind column: a
// partner's article recycled both ways shows on one row, netted.
TEST_F(ReportWindowTest, PartnerRecyclingSummaryShowsAnArticleOnOneRowOfTenColumns)
{
    recycledBothWays();
    expectTenColumnsOfOneArticle(open("frmbbcx_hsbb_dwhshzb"));
}

// A data file made while the partner recycling summary had a kind column
// holds that column in its layout: opened writable it takes the ten shipped
// columns (a user's caption kept) once; a closed year's copy, read-only,
// is laid out without it. Either way the amount column shows.
namespace
{
// The data file as the version before made it: the partner recycling
// summary's layout holds the kind column (and a user's caption of 回收数);
// bak2008.mdb is a copy of it.
void layoutWithTheKindColumn()
{
    glmk::ReleaseConnections();
    {
        auto c = db::Connection::open(glmk::DataConnString());
        c->execScript(QStringLiteral(
            "UPDATE GridSet SET Cols=Cols+1, cols_sys=cols_sys+1 WHERE FormName='frmbbcx_hsbb_dwhshzb' AND Cols>=7;"
            "UPDATE GridSet SET ColName='回收数' WHERE FormName='frmbbcx_hsbb_dwhshzb' AND ColsSign='hjsl';"
            "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, ColWidth, Alignment, Visible, Vis, "
            "PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, "
            "PrintSign_Sys) VALUES ('frmbbcx_hsbb_dwhshzb', 'VSFlexGrid1', 7, '回收类型', 'djlx', 1000, 0, 1, 1, 1, "
            "1000, 7, '回收类型', 1000, 0, 1, 1000, 1);"
            "PRAGMA user_version=1; PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    ASSERT_TRUE(QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb"))));
}
} // namespace

TEST_F(ReportWindowTest, PartnerRecyclingSummaryOfAFileMadeWithTheKindColumnShowsItsAmounts)
{
    recycledBothWays();
    layoutWithTheKindColumn();
    for (const bool closedYear : {true, false}) {
        SCOPED_TRACE(closedYear ? "closed year" : "live file");
        loginState().PeriodDbFile = QString::fromLatin1(closedYear ? "bak2008.mdb" : "zv_main.mdb");
        loginState().PeriodWritable = closedYear ? 0 : 1;
        ReportWindow *w = open("frmbbcx_hsbb_dwhshzb");
        expectTenColumnsOfOneArticle(w);
        ui::FlexGrid *g = w->VSFlexGrid1;
        EXPECT_EQ(g->textMatrix(0, g->colIndex(QStringLiteral("hjsl"))), QStringLiteral("回收数"));
        w->close();
        testenv::closeTopLevelWindows();
    }
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName='frmbbcx_hsbb_dwhshzb'")).toInt(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ColName FROM GridSet WHERE FormName='frmbbcx_hsbb_dwhshzb' AND Cols=9"))
                  .toString(),
              QStringLiteral("回收金额"));
    auto closed = db::Connection::open(installation::dataFile(QStringLiteral("bak2008.mdb")), db::OpenMode::ReadOnly);
    EXPECT_EQ(closed->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
}

// The page settings of a closed year's copy listed the kind column among
// the columns to print, which its report no longer has.
TEST_F(ReportWindowTest, PageSettingsOfAClosedYearCopyListNoColumnTheReportDropped)
{
    recycledBothWays();
    layoutWithTheKindColumn();
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    ReportWindow *w = open("frmbbcx_hsbb_dwhshzb");
    onscreen::show(w);
    onscreen::click(w->cmdcx);
    ASSERT_GT(w->VSFlexGrid1->rows(), 1);
    QStringList listed;
    bool seen = false;
    report::testing::setPrinterInstalled(false);
    ui::testing::queueModal([&](QDialog *d) {
        if (auto *p = qobject_cast<report::ReportPreview *>(d)) {
            ui::testing::queueModal([&](QDialog *settings) {
                if (auto *dlg = qobject_cast<print::frmymsz *>(settings)) {
                    seen = true;
                    for (int r = 1; r < dlg->VSFlexGrid1->rows(); ++r)
                        listed << dlg->VSFlexGrid1->textMatrix(r, 1);
                }
                return int(QDialog::Rejected);
            });
            p->tool(QStringLiteral("页面设置"))->trigger();
        }
        return int(QDialog::Rejected);
    });
    onscreen::click(w->cmddy);
    report::testing::setPrinterInstalled(std::nullopt);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(listed.contains(QStringLiteral("回收类型"))) << listed.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("回收数"))) << listed.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ReportWindowTest, PartnerRecyclingSummaryPrintsThePartnerKind)
{
    exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP01', '啤酒瓶')"));
    exec(QStringLiteral("INSERT INTO hsb (id, djh, ywrq, dwid, djlx) VALUES (1, 'HS-001', '2009-03-02', 1, 0)"));
    exec(QStringLiteral("INSERT INTO hsb_mx (hsbid, wpid, sl, dj) VALUES (1, 1, 2, 0.5)"));
    ReportWindow *w = open("frmbbcx_hsbb_dwhshzb");
    w->optgys->setChecked(true);
    w->cmdcx_Click();
    ASSERT_EQ(w->VSFlexGrid1->rows(), 5);
    EXPECT_EQ(text(w->VSFlexGrid1, 1, "hjje"), QStringLiteral("-1.00"));
    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    w->cmddy_Click();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName = 'frmbbcx_hsbb_dwhshzb' "
                                             "AND obj = 'PageHeader_field4'"))
                  .toString(),
              QStringLiteral("供应商"));
}

// The assembly detail writes its own title on every print, over one the
// user set in the page setup; the assembly summary prints the user's.
TEST_F(ReportWindowTest, TheAssemblyDetailPrintsItsOwnTitleEveryTime)
{
    exec(QStringLiteral(
        "INSERT INTO czb (id, djh, autodjh, ywrq, ckid) VALUES (1, 'CZ-001', 'CZ-001', '2009-03-02', 1)"));
    exec(QStringLiteral("INSERT INTO czqb_mx (czbid, spid, sl, dj) VALUES (1, 1, 10, 2)"));
    exec(QStringLiteral("INSERT INTO czhb_mx (czbid, spid, sl, dj) VALUES (1, 2, 1, 20)"));
    struct Case {
        const char *form;
        const char *title;
    };
    const Case cases[] = {{"frmbbcx_spczbb_spczmxb", "商品拆装明细报表"}, {"frmbbcx_spczbb_spczhzb", "本月拆装"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        exec(QStringLiteral("UPDATE reportset SET obj_Name='本月拆装' WHERE frmName=? AND obj='PageHeader_bt'"), {form});
        ReportWindow *w = open(c.form);
        ASSERT_NE(w, nullptr);
        onscreen::show(w);
        onscreen::click(w->cmdcx);
        ASSERT_GT(w->VSFlexGrid1->rows(), 1);
        const QString pdf = folder() + QStringLiteral("/%1.pdf").arg(form);
        report::testing::setPrinterInstalled(false);
        ui::testing::queueModal([pdf](QDialog *d) {
            if (auto *p = qobject_cast<report::ReportPreview *>(d)) {
                ui::testing::queueFileName(pdf);
                p->tool(QStringLiteral("输出PDF"))->trigger();
            }
            return int(QDialog::Rejected);
        });
        onscreen::click(w->cmddy);
        report::testing::setPrinterInstalled(std::nullopt);
        EXPECT_TRUE(pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString())).contains(QString::fromUtf8(c.title)));
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName=? AND obj='PageHeader_bt'"),
                                  {form})
                      .toString(),
                  QString::fromUtf8(c.title));
    }
}

TEST_F(ReportWindowTest, APrintedDetailListHoldsWholeDocumentNumbers)
{
    doc("cgb", 0, QStringLiteral("CGRK-2026-0412-00001"), QStringLiteral("2009-03-02"), 1, {{1, 100, 99999.99}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    w->cmdcx->click();
    const QString pdf = folder() + QStringLiteral("/cgmxb.pdf");
    pdfprobe::printToPdf(w->cmddy, pdf);
    const QString text = pdfprobe::rawText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("CGRK-2026-0412-00001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("9,999,999.00"))) << text.toStdString();
    // The date as the grid shows it, in the system's short date form.
    EXPECT_TRUE(text.contains(jxc::systemdate::shortText(QDate(2009, 3, 2)))) << text.toStdString();
}

// 销售明细表 where the computer chose no locale (C, POSIX, C.UTF-8): its
// dates showed as "2 Mar 2009", printed so, and its export wrote them as
// text cells. They show in the program's own form, printed as shown, and
// are exported as date cells in that form; a chosen locale gives its own.
TEST_F(ReportWindowTest, AReportItsPrintoutAndItsExportWriteDatesInTheSystemsShortForm)
{
    doc("xsb", 0, QStringLiteral("XSCK-1"), QStringLiteral("2009-03-02"), 3, {{1, 2, 5.0}});
    const struct {
        const char *locale, *shown, *format;
    } cases[] = {{"C", "2009/3/2", "yyyy/m/d"},
                 {"POSIX", "2009/3/2", "yyyy/m/d"},
                 {"C.UTF-8", "2009/3/2", "yyyy/m/d"},
                 {"en_US", "3/2/09", "m/d/yy"},
                 {"zh_CN", "2009/3/2", "yyyy/m/d"}};
    ReportWindow *w = open("frmbbcx_xsbb_xsmxb");
    onscreen::show(w);
    dates(w, "2009-03-01", "2009-03-31");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const testenv::SystemLocale locale(c.locale);
        const QString shown = QString::fromLatin1(c.shown);
        onscreen::click(w->cmdcx);
        ui::FlexGrid *g = w->VSFlexGrid1;
        const int col = g->colIndex(QStringLiteral("ywrq"));
        ASSERT_GT(col, 0);
        EXPECT_TRUE(gridColumn(g, "ywrq").contains(shown)) << gridColumn(g, "ywrq").join(QLatin1Char(' ')).toStdString();

        const QString pdf = folder() + QStringLiteral("/xsmxb-%1.pdf").arg(QLatin1String(c.locale));
        pdfprobe::printToPdf(w->cmddy, pdf);
        const QString printed = pdfprobe::rawText(pdf);
        EXPECT_TRUE(printed.contains(shown)) << printed.toStdString();

        const QString name = QStringLiteral("xsmxb-%1").arg(QLatin1String(c.locale));
        const xlsx::Sheet sheet = exported(w, name);
        const QMap<QString, QString> formats = testxlsx::numberFormats(folder() + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
        int dated = 0;
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, col) == shown) {
                ++dated;
                // The sheet's columns are the grid's shown ones.
                int k = -1;
                for (int gc = 0; gc <= col; ++gc)
                    k += g->colShown(gc) ? 1 : 0;
                EXPECT_EQ(sheet.cell(r, k), QVariant(double(QDate(1899, 12, 30).daysTo(QDate(2009, 3, 2))))) << r;
                EXPECT_EQ(formats.value(xlsx::cellRef(r, k)), QString::fromLatin1(c.format)) << r;
            }
        EXPECT_GT(dated, 0);
    }
    w->close();
}

// The bold column and the total row are told by the report as the grid
// draws them: no row keeps a style of its own (a long report gave every row
// one for its bold column, the larger part of its memory).
TEST_F(ReportWindowTest, BoldColumnsAndTotalsKeepNoStylePerRow)
{
    for (int i = 1; i <= 3; ++i)
        doc("cgb", 0, QStringLiteral("CG-00%1").arg(i), QStringLiteral("2009-03-02"), 1, {{1, 10.0 * i, 2.0}, {2, 1, 3.0}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    w->cmdcx->click();
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 8);
    ASSERT_EQ(text(g, 7, "ywrq"), QStringLiteral("总合计："));
    const int total = g->colIndex(QStringLiteral("hjje")), djh = g->colIndex(QStringLiteral("djh"));
    for (int r = 1; r < g->rows(); ++r) {
        EXPECT_TRUE(g->cellBold(r, total)) << r;
        EXPECT_EQ(g->cellBold(r, djh), r == 7) << r;
    }
    for (int c = 0; c < g->cols(); ++c)
        EXPECT_TRUE(g->cellBold(7, c)) << c;
    const QModelIndex plain = g->view()->model()->index(0, djh - 1), bold = g->view()->model()->index(0, total - 1);
    EXPECT_FALSE(plain.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(bold.data(Qt::FontRole).value<QFont>().bold());
    const auto *model = static_cast<const ui::FlexGridModel *>(g->view()->model());
    int styled = 0;
    for (size_t r = 1; r < model->rows.size(); ++r)
        styled += model->rows[r].extra ? 1 : 0;
    EXPECT_EQ(styled, 0);
}

// A report's figures are shown whole once on the screen, the bold total's
// and a merged column's too, whatever width the report's layout gave them.
TEST_F(ReportWindowTest, WideFiguresShowWholeInTheReportTheirTotalsToo)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 1, 4050019999.595}, {2, 1, 1.0}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    w->cmdcx->click();
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 4);
    onscreen::show(w->window());
    const QTableView *view = g->view();
    for (const char *key : {"je", "hjje", "dj"}) {
        const int c = g->colIndex(QString::fromLatin1(key));
        g->showCell(1, c);
        g->view()->viewport()->repaint();
        for (int r : {1, 3}) {
            SCOPED_TRACE(testing::Message() << key << " row " << r << ": " << g->textMatrix(r, c).toStdString());
            EXPECT_LE(screencheck::cellTextWidth(view, view->model()->index(r - 1, c - 1)),
                      screencheck::cellRoom(view, c - 1));
        }
    }
    EXPECT_EQ(text(g, 1, "je"), QStringLiteral("4,050,019,999.60"));
    EXPECT_EQ(text(g, 3, "je"), QStringLiteral("4,050,020,000.60"));
    EXPECT_TRUE(g->cellBold(3, g->colIndex(QStringLiteral("je"))));
}

// A second 查询 lets the rows of the first go before it reads its own: the
// window held a long report twice, shown and just read.
TEST_F(ReportWindowTest, ASecondQueryLetsTheFirstRowsGoBeforeReading)
{
    doc("cgb", 0, QStringLiteral("CG-001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 2.0}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    w->cmdcx->click();
    ASSERT_EQ(w->VSFlexGrid1->rows(), 3);
    std::weak_ptr<const ReportValues> first = w->table().values;
    ASSERT_FALSE(first.expired());
    // The busy notice shows as the query starts.
    ui::testing::setBusyDelay(0);
    int shows = 0;
    bool firstGone = false;
    QWidget *notice = w->findChild<QWidget *>(QStringLiteral("Frame2"));
    ASSERT_NE(notice, nullptr);
    ShowWatch watch(notice, [&] {
        ++shows;
        firstGone = first.expired();
    });
    w->cmdcx->click();
    ui::testing::setBusyDelay(-1);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
    EXPECT_EQ(text(w->VSFlexGrid1, 1, "djh"), QStringLiteral("CG-001"));
}

// The grid keeps the texts it shows and the printout keeps none: the report's
// rows make a text for each reader and hold none of them (a long report's PDF
// would otherwise keep a text of every printed cell).
TEST_F(ReportWindowTest, ShowingAndPrintingLeaveTheReportRowsWithoutTexts)
{
    for (int i = 1; i <= 3; ++i)
        doc("cgb", 0, QStringLiteral("CG-00%1").arg(i), QStringLiteral("2009-03-02"), 1, {{1, 10.0 * i, 2.0}});
    ReportWindow *w = open("frmbbcx_cgbb_cgmxb");
    w->cmdcx->click();
    w->VSFlexGrid1->grab(); // the rows painted
    const QString pdf = folder() + QStringLiteral("/cgmxb.pdf");
    pdfprobe::printToPdf(w->cmddy, pdf);
    const QString printed = pdfprobe::rawText(pdf);
    for (const char *djh : {"CG-001", "CG-002", "CG-003"})
        EXPECT_TRUE(printed.contains(QLatin1String(djh))) << djh;
    int data = 0;
    for (const ReportRow &row : w->table().rows)
        if (row.kind == RowKind::Data) {
            ++data;
            EXPECT_FALSE(row.cells.keepsTexts());
        }
    EXPECT_EQ(data, 3);
}

// The purchase and sales details listed a line whose goods or warehouse
// record is gone as a row without its name, and the goods rankings counted
// it as a goods without a code; neither lists nor counts it.
TEST_F(ReportWindowTest, DetailsAndGoodsRankingsLeaveOutLinesWhoseGoodsOrWarehouseIsGone)
{
    for (const char *table : {"cgb", "xsb"}) {
        SCOPED_TRACE(table);
        const bool purchase = QLatin1String(table) == QLatin1String("cgb");
        doc(table, 0, QStringLiteral("A-001"), QStringLiteral("2009-03-02"), purchase ? 1 : 3, {{1, 2, 5.0}, {99, 1, 7.0}});
        doc(table, 0, QStringLiteral("A-002"), QStringLiteral("2009-03-03"), purchase ? 1 : 3, {{1, 1, 3.0}}, 1, 9);
        ReportWindow *d = open(purchase ? "frmbbcx_cgbb_cgmxb" : "frmbbcx_xsbb_xsmxb");
        dates(d, "2009-03-01", "2009-03-31");
        onscreen::show(d);
        onscreen::click(d->cmdcx);
        EXPECT_EQ(gridColumn(d->VSFlexGrid1, "djh"), L({"A-001", ""}));
        EXPECT_EQ(gridColumn(d->VSFlexGrid1, "je"), L({"10.00", "10.00"}));

        ReportWindow *r = open(purchase ? "frmbbcx_cgbb_spcgph" : "frmbbcx_xsbb_spxsph");
        dates(r, "2009-03-01", "2009-03-31");
        onscreen::show(r);
        onscreen::click(r->cmdcx);
        EXPECT_EQ(gridColumn(r->VSFlexGrid1, "spbh"), L({"SP001"}));
        exec(QStringLiteral("DELETE FROM %1_mx").arg(QLatin1String(table)));
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

// Every report grid sorts on a click on a column header or does not, as its
// window does: its data rows only, each run of them between sub-totals and
// totals, or every row, the empty and total rows among them.
TEST_F(ReportWindowTest, EveryReportGridSortsOnAHeaderClickAsItsWindowDoes)
{
    enum class Sorting { None, DataRuns, AllRows };
    struct Case {
        const char *form, *grid;
        Sorting sorting;
    };
    const Case cases[] = {
        {"frmbbcx_kcmx", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_kcmx_cgxs", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_kcjetj", "VSFlexGrid1", Sorting::AllRows},
        {"frmbbcx_kcjetj", "VSFlexGrid2", Sorting::AllRows},
        {"frmbbcx_cgbb_cgmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_cgbb_gysghhzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_cgbb_gysghmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_cgbb_gysghph", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_cgbb_spcghzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_cgbb_spcgph", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_cgbb_ygcghzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_cgbb_ygcgmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_cgbb_ygcgph", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_xsbb_xsmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_xsbb_khxshzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_xsbb_khxsmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_xsbb_khxsph", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_xsbb_spxshzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_xsbb_spxsph", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_xsbb_ygxshzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_xsbb_ygxsmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_xsbb_ygxsph", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_xslrtj", "VSFlexGrid1", Sorting::AllRows},
        {"frmbbcx_wlzmtjb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_qtszmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_yfkbb_yfkhzb", "VSFlexGrid1", Sorting::AllRows},
        {"frmbbcx_yfkbb_yfkmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_yfkbb_yfkmxbb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_yskbb_yskhzb", "VSFlexGrid1", Sorting::AllRows},
        {"frmbbcx_yskbb_yskmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_yskbb_yskmxbb", "VSFlexGrid1", Sorting::None},
        {"frmqtgl_djgl_bbcx", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_hswphz", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_hswpmx", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_hsbb_dwhshzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_hsbb_yghshzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_hsbb_yghsmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_hsbb_dwhsmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_flhz", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_flmx", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_bsbybb_bsbyhzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_bsbybb_bsbymxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_jrjcbb_jrjchzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_jrjcbb_jrjcmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_ckdbbb_ckdbhzb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_ckdbbb_ckdbmxb", "VSFlexGrid1", Sorting::None},
        {"frmbbcx_spczbb_spczhzb", "VSFlexGrid1", Sorting::DataRuns},
        {"frmbbcx_spczbb_spczmxb", "VSFlexGrid1", Sorting::DataRuns},
    };
    std::set<std::pair<QString, QString>> listed;
    for (const Case &c : cases)
        listed.insert({QString::fromLatin1(c.form), QString::fromLatin1(c.grid)});
    std::set<std::pair<QString, QString>> reports;
    for (const ReportDef *d : allReports())
        reports.insert({d->formName, d->gridName});
    EXPECT_EQ(listed, reports);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.grid);
        const QString form = QString::fromLatin1(c.form);
        const ReportDef *def = nullptr;
        for (const ReportDef *d : allReports())
            if (d->formName == form && d->gridName == QLatin1String(c.grid))
                def = d;
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->sortable, c.sorting != Sorting::None);
        EXPECT_EQ(def->totalsSortWithRows, c.sorting == Sorting::AllRows);
        ReportWindow *w = open(c.form);
        ASSERT_NE(w, nullptr);
        ui::FlexGrid *g = QLatin1String(c.grid) == QLatin1String("VSFlexGrid2") ? w->VSFlexGrid2 : w->VSFlexGrid1;
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->sortOnHeaderClick(), c.sorting != Sorting::None);
        shell::WindowRegistry::instance().close(form);
    }
}

// Both grids of the stock value sort on a click on a column header, with
// their empty and total rows among the other rows, which keep no numbers;
// the article grid sorts the grid clicked even after the drop-down went
// back to the goods.
TEST_F(ReportWindowTest, StockValueSortsBothGridsWithTheirEmptyAndTotalRows)
{
    exec(QStringLiteral("INSERT INTO spxxb (id, lbkey, spbh, spmc, spdw, dqsl, pjjj) VALUES "
                        "(3, 'key0001', 'SP003', '芬达', '瓶', 1, 50)"));
    exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, kcsl, pjdj) VALUES (1, 'WP01', '啤酒瓶', 10, 0.5), "
                        "(2, 'WP02', '周转箱', 1, 20), (3, 'WP03', '瓶盖', 2, 1)"));
    ReportWindow *w = open("frmbbcx_kcjetj");
    onscreen::show(w);
    const QString total = QStringLiteral("库 存 合 计:");
    const auto expectSorted = [&](ui::FlexGrid *g, const char *code, const QStringList &up, const QStringList &down) {
        clickHeader(g, "kcje");
        EXPECT_EQ(gridColumn(g, code), QStringList(up).replaceInStrings(QStringLiteral("TOTAL"), total));
        clickHeader(g, "kcje");
        EXPECT_EQ(gridColumn(g, code), QStringList(down).replaceInStrings(QStringLiteral("TOTAL"), total));
        // The total row stays bold where it went; no row is numbered.
        const int totalRow = int(gridColumn(g, code).indexOf(total)) + 1;
        EXPECT_TRUE(g->cellBold(totalRow, g->colIndex(QStringLiteral("kcje"))));
        EXPECT_FALSE(g->cellBold(totalRow == 1 ? 2 : 1, g->colIndex(QStringLiteral("kcje"))));
        for (int r = 1; r < g->rows(); ++r)
            EXPECT_EQ(g->textMatrix(r, 0), QString()) << r;
    };
    onscreen::click(w->cmdcx);
    ASSERT_EQ(gridColumn(w->VSFlexGrid1, "kcje"), L({"200.00", "0.00", "50.00", "", "250.00"}));
    // Ascending: the figures from the least, the empty row after them.
    expectSorted(w->VSFlexGrid1, "spbh", L({"SP002", "SP003", "SP001", "TOTAL", ""}),
                 L({"", "TOTAL", "SP001", "SP003", "SP002"}));

    w->cbockmc->setCurrentIndex(w->cbockmc->count() - 1);
    ASSERT_EQ(w->cbockmc->currentText(), QStringLiteral("回收物品"));
    onscreen::click(w->cmdcx);
    ASSERT_EQ(gridColumn(w->VSFlexGrid2, "kcje"), L({"5.00", "20.00", "2.00", "", "27.00"}));
    expectSorted(w->VSFlexGrid2, "wpbh", L({"WP03", "WP01", "WP02", "TOTAL", ""}),
                 L({"", "TOTAL", "WP02", "WP01", "WP03"}));
    // The drop-down back on the goods changes no grid until 查询: a click
    // sorts the article grid shown.
    w->cbockmc->setCurrentIndex(0);
    clickHeader(w->VSFlexGrid2, "kcje");
    EXPECT_TRUE(w->VSFlexGrid1->isHidden());
    EXPECT_FALSE(w->VSFlexGrid2->isHidden());
    EXPECT_EQ(gridColumn(w->VSFlexGrid2, "wpbh"), L({"WP03", "WP01", "WP02", "库 存 合 计:", ""}));
}
