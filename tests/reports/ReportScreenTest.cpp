// Every report window as it stands on the screen inside the main window:
// its buttons shown where a click reaches them, 查询 pressed by a click at
// its place, by Alt+Q and by Enter, and the close box only where the window
// keeps one.

#include "ReportFixture.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fit.h"
#include "reports/Register.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "shell/WindowRegistry.h"
#include "support/Hang.h"
#include "OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <map>

using namespace reports;
using testenv::exec;

namespace
{

// The buttons of each window, left to right, as the window names them.
const std::map<QString, QStringList> &expectedButtons()
{
    static const std::map<QString, QStringList> table = [] {
        const QStringList frame = L({"查询(&Q)", "打印(&P)", "设置(&S)", "单据(&J)", "导出(&T)", "退出(&X)"});
        const QStringList drillFirst = L({"查询(&Q)", "打印(&P)", "单据(&J)", "设置(&S)", "导出(&T)", "退出(&X)"});
        const QStringList summary = L({"查询(&Q)", "打印(&P)", "设置(&S)", "导出(&T)", "退出(&X)"});
        const QStringList plain = L({"查询(&Q)", "打印(&P)", "导出(&T)", "退出(&X)"});
        const QStringList lines = L({"查询(&Q)", "打印(&P)", "单据(&J)", "导出(&T)", "退出(&X)"});
        const QStringList movement = L({"查询(&Q)", "设置(&S)", "打印(&P)", "导出(&T)", "退出(&X)"});
        std::map<QString, QStringList> t;
        auto set = [&t](std::initializer_list<const char *> forms, const QStringList &buttons) {
            for (const char *f : forms)
                t[QString::fromLatin1(f)] = buttons;
        };
        set({"frmbbcx_kcmx"}, L({"表格设置(&G)"}));
        set({"frmbbcx_kcmx_cgxs"}, L({"表格设置(&G)", "查看采购单(&E)", "导出(&T)", "退出(&X)"}));
        set({"frmbbcx_kcjetj"}, L({"查询(&Q)", "导出(&T)", "退出(&X)"}));
        set({"frmbbcx_cgbb_cgmxb", "frmbbcx_cgbb_gysghmxb", "frmbbcx_xsbb_xsmxb", "frmbbcx_flmx"}, frame);
        set({"frmbbcx_cgbb_spcghzb", "frmbbcx_xsbb_spxshzb", "frmbbcx_xsbb_khxsmxb", "frmbbcx_cgbb_ygcgmxb",
             "frmbbcx_xsbb_ygxsmxb", "frmbbcx_flhz", "frmbbcx_hswpmx"},
            drillFirst);
        set({"frmbbcx_cgbb_gysghhzb", "frmbbcx_xsbb_khxshzb", "frmbbcx_cgbb_ygcghzb", "frmbbcx_xsbb_ygxshzb",
             "frmbbcx_hswphz"},
            summary);
        set({"frmbbcx_cgbb_gysghph", "frmbbcx_cgbb_spcgph", "frmbbcx_cgbb_ygcgph", "frmbbcx_xsbb_khxsph",
             "frmbbcx_xsbb_spxsph", "frmbbcx_xsbb_ygxsph", "frmbbcx_xslrtj", "frmbbcx_wlzmtjb",
             "frmbbcx_yfkbb_yfkhzb", "frmbbcx_yskbb_yskhzb", "frmbbcx_hsbb_dwhshzb", "frmbbcx_hsbb_yghshzb"},
            plain);
        set({"frmbbcx_yfkbb_yfkmxb", "frmbbcx_yskbb_yskmxb", "frmbbcx_yfkbb_yfkmxbb", "frmbbcx_yskbb_yskmxbb",
             "frmbbcx_hsbb_yghsmxb", "frmbbcx_hsbb_dwhsmxb"},
            lines);
        set({"frmbbcx_qtszmxb"}, L({"查询(&Q)", "单据(&J)", "设置(&S)", "打印(&P)", "导出(&T)", "退出(&X)"}));
        set({"frmqtgl_djgl_bbcx"}, L({"查询(&Q)", "单据(&J)", "打印(&P)", "导出(&T)", "设置(&S)", "退出(&X)"}));
        set({"frmbbcx_bsbybb_bsbyhzb", "frmbbcx_jrjcbb_jrjchzb", "frmbbcx_jrjcbb_jrjcmxb", "frmbbcx_ckdbbb_ckdbhzb",
             "frmbbcx_ckdbbb_ckdbmxb", "frmbbcx_spczbb_spczhzb", "frmbbcx_spczbb_spczmxb"},
            movement);
        set({"frmbbcx_bsbybb_bsbymxb"}, L({"查询(&Q)", "单据(&J)", "设置(&S)", "打印(&P)", "导出(&T)", "退出(&X)"}));
        return t;
    }();
    return table;
}

} // namespace

class ReportScreenTest : public ReportWindowFixture
{
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        main_.resize(1024, 768);
        main_.setCentralWidget(area_);
        shell::WindowRegistry::instance().setMdiArea(area_);
        main_.show();
        QApplication::setActiveWindow(&main_);
        seedOneOfEachKind();
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().setMdiArea(nullptr);
        ReportWindowFixture::TearDown();
    }

    // One document of every kind a report reads, in March 2009.
    void seedOneOfEachKind()
    {
        doc("cgb", 0, QStringLiteral("CGRK-2009-0302-00001"), QStringLiteral("2009-03-02"), 1, {{1, 10, 264.0}});
        const qint64 sale =
            doc("xsb", 0, QStringLiteral("XSCK-2009-0303-00001"), QStringLiteral("2009-03-03"), 3, {{1, 4, 300.0}},
                1, 1, 1200);
        voucher("fkb", QStringLiteral("FK-001"), QStringLiteral("2009-03-04"), 1, 1, {{1, 2640}});
        voucher("skb", QStringLiteral("SK-001"), QStringLiteral("2009-03-04"), 3, 1, {{sale, 100}});
        recyclingRebateAndLoss();
        borrowing(1, QStringLiteral("JR-001"), QStringLiteral("2009-03-02"), 1, {{1, 2, 1.0}});
        transfer(QStringLiteral("DB-001"), QStringLiteral("2009-03-02"), 1, 2, {{1, 3, 0}});
        exec(QStringLiteral("INSERT INTO czb (id, djh, ywrq, ckid) VALUES (1, 'CZ-001', '2009-03-02', 1)"));
        exec(QStringLiteral("INSERT INTO czqb_mx (czbid, spid, sl, dj) VALUES (1, 1, 1, 2)"));
        exec(QStringLiteral("INSERT INTO czhb_mx (czbid, spid, sl, dj) VALUES (1, 2, 1, 2)"));
        exec(QStringLiteral("INSERT INTO qtszb (id, djh, ywrq, hjje) VALUES (6, 'QT-1', '2009-03-10', -5)"));
        exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) VALUES (6, '运费', '支出', -5)"));
        exec(QStringLiteral("INSERT INTO djb (djh, autodjh, dwid, ywrq, djje) VALUES ('DJ-1', 'DJ-1', 3, '2009-03-05', 50)"));
    }

    ReportWindow *open(const QString &form)
    {
        auto *w = qobject_cast<ReportWindow *>(shell::WindowRegistry::instance().open(form));
        EXPECT_NE(w, nullptr) << form.toStdString();
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w, testenv::kHangMs));
        }
        return w;
    }
    // What the window shows of a button: the part of it inside the window
    // and inside the main window's work area.
    bool reachable(QWidget *w, QPushButton *b) const
    {
        const QRect inWindow(b->mapTo(w, QPoint(0, 0)), b->size());
        const QRect inArea(b->mapTo(area_->viewport(), QPoint(0, 0)), b->size());
        return b->isVisible() && w->rect().contains(inWindow) && area_->viewport()->rect().contains(inArea);
    }
    static QStringList buttonTexts(QWidget *w)
    {
        // Row by row from the top, left to right as they stand.
        QList<QPushButton *> shown;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() != QLatin1String(">"))
                shown << b;
        std::sort(shown.begin(), shown.end(), [w](QPushButton *a, QPushButton *b) {
            const QPoint p = a->mapTo(w, QPoint(0, 0)), q = b->mapTo(w, QPoint(0, 0));
            return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x());
        });
        QStringList texts;
        for (QPushButton *b : shown)
            texts << b->text();
        return texts;
    }

    QMainWindow main_;
    QMdiArea *area_ = new QMdiArea;
};

TEST_F(ReportScreenTest, EveryReportShowsItsButtonsAndAClickOnQueryFillsTheGrid)
{
    const auto &expected = expectedButtons();
    int windows = 0;
    for (const ReportDef *def : allReports()) {
        if (def->gridName.compare(QLatin1String("VSFlexGrid1"), Qt::CaseInsensitive) != 0)
            continue; // the second grid of a window
        ++windows;
        const QString form = def->formName;
        SCOPED_TRACE(form.toStdString());
        auto it = expected.find(form);
        ASSERT_NE(it, expected.end()) << "no buttons listed for " << form.toStdString();
        ReportWindow *w = open(form);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(buttonTexts(w), it->second);
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisible()) {
                EXPECT_TRUE(reachable(w, b)) << b->text().toStdString();
            }

        auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_EQ(bool(frame->windowFlags() & Qt::WindowSystemMenuHint), def->closeBox);
        // The title bar's buttons: maximise always, minimise except where
        // the window has none.
        static const QStringList noMinimise = L({"frmbbcx_xsbb_ygxsmxb", "frmbbcx_xsbb_ygxsph", "frmbbcx_xslrtj",
                                                 "frmbbcx_yfkbb_yfkhzb", "frmbbcx_yfkbb_yfkmxb"});
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(frame->windowFlags() & Qt::WindowMinimizeButtonHint), !noMinimise.contains(form));
        EXPECT_EQ(bool(frame->windowFlags() & Qt::WindowCloseButtonHint), def->closeBox);

        if (w->cmdcx) {
            if (w->cbodjlx && w->cbodjlx->count() > 2)
                w->cbodjlx->setCurrentIndex(w->cbodjlx->count() - 1); // 全部
            ASSERT_EQ(w->shownGrid()->rows(), 1);
            QTest::mouseClick(w->cmdcx, Qt::LeftButton, {}, w->cmdcx->rect().center());
            EXPECT_GT(w->shownGrid()->rows(), 1);
        } else if (form != QLatin1String("frmbbcx_kcmx_cgxs")) { // the ledger waits for its goods
            EXPECT_GT(w->shownGrid()->rows(), 1) << "fills on opening";
        }
        w->cmdtc ? QTest::mouseClick(w->cmdtc, Qt::LeftButton, {}, w->cmdtc->rect().center())
                 : shell::WindowRegistry::instance().close(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shell::WindowRegistry::instance().find(form), nullptr);
    }
    EXPECT_EQ(windows, int(expected.size()));
    EXPECT_EQ(windows, 47);
}

TEST_F(ReportScreenTest, TheLedgersDocumentExportAndExitStandUnderItsGrid)
{
    ReportWindow *w = open(QStringLiteral("frmbbcx_kcmx_cgxs"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->cmddj && w->cmddc && w->cmdtc && w->cmdsz);
    const QRect grid(w->VSFlexGrid1->mapTo(w, QPoint(0, 0)), w->VSFlexGrid1->size());
    auto at = [w](QWidget *b) { return QRect(b->mapTo(w, QPoint(0, 0)), b->size()); };
    // 表格设置 stays at the top right, above the grid.
    EXPECT_LE(at(w->cmdsz).bottom(), grid.top());
    EXPECT_GT(at(w->cmdsz).left(), w->width() / 2);
    // 查看采购单 at the bottom left, 导出 and 退出 at the bottom right.
    for (QPushButton *b : {w->cmddj, w->cmddc, w->cmdtc}) {
        EXPECT_GE(at(b).top(), grid.bottom()) << b->text().toStdString();
        EXPECT_TRUE(reachable(w, b)) << b->text().toStdString();
    }
    EXPECT_LT(at(w->cmddj).left(), w->width() / 4);
    EXPECT_GT(at(w->cmddc).left(), w->width() / 2);
    EXPECT_LT(at(w->cmddc).right(), at(w->cmdtc).left());
    EXPECT_GE(at(w->cmdtc).right(), grid.right() - 20);
    // The tab order runs from the top row down to 退出.
    EXPECT_EQ(w->cmdsz->nextInFocusChain(), w->cmddj);
    EXPECT_EQ(w->cmddj->nextInFocusChain(), w->cmddc);
    EXPECT_EQ(w->cmddc->nextInFocusChain(), w->cmdtc);
}

TEST_F(ReportScreenTest, TheLedgersDateRangeReadsAsTheListsDoOptionFromDateToDate)
{
    ReportWindow *w = open(QStringLiteral("frmbbcx_kcmx_cgxs"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->optmonth && w->cmbmonth && w->optqz && w->dtpqsrq && w->dtpjzrq);
    // The option has no caption of its own: its "至" stands between the dates.
    EXPECT_EQ(w->optmonth->text(), QString());
    EXPECT_EQ(w->optqz->text(), QString());
    QLabel *to = nullptr;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("至") && l->isVisible())
            to = l;
    ASSERT_NE(to, nullptr);
    const auto left = [w](QWidget *c) { return c->mapTo(w, QPoint()).x(); };
    const std::vector<QWidget *> row = {w->optmonth, w->cmbmonth, w->optqz, w->dtpqsrq, to, w->dtpjzrq};
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_LT(left(row[i - 1]), left(row[i])) << row[i]->objectName().toStdString();
}

TEST_F(ReportScreenTest, OtherIncomeTotalLabelShowsWholeInItsColumn)
{
    ReportWindow *w = open(QStringLiteral("frmbbcx_qtszmxb"));
    ASSERT_NE(w, nullptr);
    w->dtpqsrq->setDate(QDate(2009, 3, 1));
    w->dtpjzrq->setDate(QDate(2009, 3, 31));
    QTest::mouseClick(w->cmdcx, Qt::LeftButton, {}, w->cmdcx->rect().center());
    ui::FlexGrid *g = w->VSFlexGrid1;
    const int last = g->rows() - 1;
    ASSERT_GT(last, 1);
    ASSERT_EQ(g->textMatrix(last, 3), QStringLiteral("其它收支费用合计："));
    auto *view = g->findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    QFont bold = g->font();
    bold.setBold(true);
    // The text with the cell's margins on either side.
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(g->textMatrix(last, 3)) + 6, view->columnWidth(2));
}

TEST_F(ReportScreenTest, AltQAndEnterOnTheFocusedQueryRunIt)
{
    ReportWindow *w = open(QStringLiteral("frmbbcx_cgbb_cgmxb"));
    ASSERT_NE(w, nullptr);
    main_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_, testenv::kHangMs));
    // Alt+Q from the date box: the button's mnemonic
    // presses it (after its short pressed look).
    w->dtpqsrq->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->VSFlexGrid1->rows() > 1; }, testenv::kHangMs));
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3); // the line and the total
    w->VSFlexGrid1->setRows(1);
    w->cmdcx->setFocus();
    QTest::keyClick(w->cmdcx, Qt::Key_Return);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
}

TEST_F(ReportScreenTest, OneSupplierPickedAndQueriedThroughTheScreenOnly)
{
    doc("cgb", 0, QStringLiteral("CGRK-2009-0305-00001"), QStringLiteral("2009-03-05"), 2, {{2, 3, 4.5}});
    // The picker lists suppliers by their category.
    exec(QStringLiteral("INSERT INTO wldwb_lb (nkey, ntext, dwlx) VALUES ('key0001', '饮料供应商', 1)"));
    exec(QStringLiteral("UPDATE wldwb SET lbkey = 'key0001' WHERE dwlx = 1"));
    ReportWindow *w = open(QStringLiteral("frmbbcx_cgbb_gysghhzb"));
    ASSERT_NE(w, nullptr);
    auto click = [](QWidget *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    click(w->optonedw);
    ASSERT_TRUE(w->optonedw->isChecked());
    ASSERT_TRUE(w->cmddwmc->isEnabled());

    // Esc leaves the picker without a supplier, and 查询 then runs nothing.
    bool escaped = false;
    ui::testing::queueModal([&escaped](QDialog *d) {
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        escaped = !d->isVisible();
        return d->result();
    });
    click(w->cmddwmc);
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(w->txtdwmc->text().isEmpty());
    click(w->cmdcx);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 1);

    // The name typed into the picker's focused keyword box, Enter, 选择.
    ui::testing::queueModal([](QDialog *d) {
        QWidget *box = d->focusWidget();
        EXPECT_NE(qobject_cast<QLineEdit *>(box), nullptr);
        if (!box)
            return int(QDialog::Rejected);
        // Chinese arrives from the input method as committed text.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("乙"));
        QApplication::sendEvent(box, &typed);
        QTest::keyClick(box, Qt::Key_Return);
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("选择(&C)"))
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return d->result();
    });
    click(w->cmddwmc);
    EXPECT_EQ(w->txtdwmc->text(), QStringLiteral("乙供应商"));
    click(w->cmdcx);
    ui::FlexGrid *g = w->VSFlexGrid1;
    ASSERT_GT(g->rows(), 1);
    for (int r = 1; r < g->rows(); ++r)
        EXPECT_NE(g->text(r, QStringLiteral("dwmc")), QStringLiteral("甲供应商")) << r;
    EXPECT_EQ(g->text(1, QStringLiteral("dwmc")), QStringLiteral("乙供应商"));
}

// The busy notice: a query that takes long puts it up, painted at once with
// the buttons disabled, and takes it down with the rows; a query that
// answers at once never shows it.
TEST_F(ReportScreenTest, TheBusyNoticeShowsWhileALongQueryRunsAndNeverForAQuickOne)
{
    ReportWindow *w = open(QStringLiteral("frmbbcx_cgbb_cgmxb"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, testenv::kHangMs));
    struct Spy : QObject {
        ReportWindow *w;
        int paints = 0;
        bool queryDisabled = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                ++paints;
                queryDisabled = !w->cmdcx->isEnabled() && !w->cmdtc->isEnabled();
            }
            return false;
        }
    } spy;
    spy.w = w;
    w->Frame2->installEventFilter(&spy);
    const auto query = [w] { QTest::mouseClick(w->cmdcx, Qt::LeftButton, {}, w->cmdcx->rect().center()); };

    // One line, answered at once: nothing but the time gone puts the notice
    // up, and only a hang would go on this long.
    ui::testing::setBusyDelay(testenv::kHangMs);
    query();
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
    EXPECT_EQ(spy.paints, 0);
    EXPECT_FALSE(w->Frame2->isVisible());

    ui::testing::setBusyDelay(0); // every query now counts as long
    query();
    ui::testing::setBusyDelay(-1);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
    EXPECT_GE(spy.paints, 1);
    EXPECT_TRUE(spy.queryDisabled);
    EXPECT_EQ(w->lblwait->text(), QStringLiteral("正在查询,请稍后..."));
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_TRUE(w->cmdcx->isEnabled());
    EXPECT_TRUE(w->cmdtc->isEnabled());
    w->Frame2->removeEventFilter(&spy);
}

// Clicks given while a long query holds the thread wait in the queue; they
// pressed 退出 and 查询 once the query was over, although both stood greyed
// when the user clicked them.
TEST_F(ReportScreenTest, ClicksOnGreyedButtonsDuringALongQueryPressNothingAfterIt)
{
    ReportWindow *w = open(QStringLiteral("frmbbcx_cgbb_cgmxb"));
    ASSERT_NE(w, nullptr);
    // The clicks arrive while the notice stands, the buttons greyed.
    struct Clicks : QObject {
        ReportWindow *w;
        bool given = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() != QEvent::Paint || given)
                return false;
            given = true;
            EXPECT_FALSE(w->cmdtc->isEnabled());
            for (QPushButton *b : {w->cmdcx, w->cmdtc}) {
                const QPointF at(b->rect().center());
                const QPointF screen(b->mapToGlobal(b->rect().center()));
                QCoreApplication::postEvent(
                    b, new QMouseEvent(QEvent::MouseButtonPress, at, screen, Qt::LeftButton, Qt::LeftButton, {}));
                QCoreApplication::postEvent(
                    b, new QMouseEvent(QEvent::MouseButtonRelease, at, screen, Qt::LeftButton, Qt::NoButton, {}));
            }
            return false;
        }
    } clicks;
    clicks.w = w;
    w->Frame2->installEventFilter(&clicks);
    ui::testing::setBusyDelay(0);
    QTest::mouseClick(w->cmdcx, Qt::LeftButton, {}, w->cmdcx->rect().center());
    ui::testing::setBusyDelay(-1);
    w->Frame2->removeEventFilter(&clicks);
    ASSERT_TRUE(clicks.given);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
    EXPECT_TRUE(w->cmdcx->isEnabled());
    EXPECT_TRUE(w->cmdtc->isEnabled());

    // Whatever the queue still held has gone: the window stays open and
    // shows the rows of the one query.
    w->VSFlexGrid1->setRow(2);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shell::WindowRegistry::instance().find(QStringLiteral("frmbbcx_cgbb_cgmxb")), w);
    EXPECT_EQ(w->VSFlexGrid1->row(), 2); // no second query put the current row back to the first
    // A click after the query presses its button as ever.
    QTest::mouseClick(w->cmdtc, Qt::LeftButton, {}, w->cmdtc->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell::WindowRegistry::instance().find(QStringLiteral("frmbbcx_cgbb_cgmxb")), nullptr);
}

// Opened maximized, a report's frame keeps the window's own minimum with the
// frame's borders and title bar around it, so restored the window is never
// smaller than its controls; the drop-downs filled as the window loads keep
// the width they have empty, whatever warehouses they come to list.
TEST_F(ReportScreenTest, EveryReportRestoresNoSmallerThanItsControls)
{
    // As in the program, a maximized frame puts its title bar's buttons into
    // the main window's menu bar and draws no borders of its own.
    main_.menuBar()->addMenu(QStringLiteral("系统"));
    exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('099', '城东第二饮料周转仓库')"));
    QComboBox empty;
    ui::fitDropDown(&empty, 6);
    const int emptyWidth = std::max(empty.minimumWidth(), empty.sizeHint().width());
    for (const ReportDef *def : allReports()) {
        if (def->gridName.compare(QLatin1String("VSFlexGrid1"), Qt::CaseInsensitive) != 0)
            continue;
        const QString form = def->formName;
        SCOPED_TRACE(form.toStdString());
        const QSize own = ReportWindow(*def).minimumSize();
        ReportWindow *w = open(form);
        ASSERT_NE(w, nullptr);
        auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isMaximized());
        for (QComboBox *c : {w->cbockmc, w->cbochck, w->cboshck, w->cboygmc, w->cboyhzh})
            if (c) {
                EXPECT_GT(c->count(), 1) << c->objectName().toStdString();
                EXPECT_EQ(c->width(), emptyWidth) << c->objectName().toStdString();
            }
        const QSize minimum = frame->minimumSize();
        frame->showNormal();
        ASSERT_FALSE(frame->isMaximized());
        const QMargins around = frame->contentsMargins();
        EXPECT_GT(around.top(), around.bottom()); // the title bar
        EXPECT_EQ(minimum, own.grownBy(around));
        EXPECT_EQ(frame->minimumSize(), minimum);
        EXPECT_GE(w->width(), own.width());
        EXPECT_GE(w->height(), own.height());
        shell::WindowRegistry::instance().close(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


// The employee details, the goods summaries and the customer sales detail
// stood their filters in one row in the frame's order; they stand the
// choice of one employee, goods or customer and the warehouse on the first
// row and the kind and the dates under them, and Tab takes them in that
// order.
TEST_F(ReportScreenTest, TwoRowFiltersStandKindAndDatesUnderTheChoiceAndWarehouse)
{
    const struct {
        const char *form, *all, *one, *picked;
    } cases[] = {
        {"frmbbcx_cgbb_ygcgmxb", "optallyg", "optoneyg", "cboygmc"},
        {"frmbbcx_xsbb_ygxsmxb", "optallyg", "optoneyg", "cboygmc"},
        {"frmbbcx_cgbb_spcghzb", "optallsp", "optonesp", "cmdspmc"},
        {"frmbbcx_xsbb_spxshzb", "optallsp", "optonesp", "cmdspmc"},
        {"frmbbcx_xsbb_khxsmxb", "optalldw", "optonedw", "cmddwmc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        ReportWindow *w = open(QString::fromLatin1(c.form));
        ASSERT_NE(w, nullptr);
        QWidget *all = w->findChild<QWidget *>(QString::fromLatin1(c.all));
        QWidget *one = w->findChild<QWidget *>(QString::fromLatin1(c.one));
        QWidget *picked = w->findChild<QWidget *>(QString::fromLatin1(c.picked));
        ASSERT_TRUE(all && one && picked);
        const auto top = [w](QWidget *x) { return x->mapTo(w, QPoint(0, 0)).y(); };
        const auto left = [w](QWidget *x) { return x->mapTo(w, QPoint(0, 0)).x(); };
        EXPECT_EQ(top(one), top(all));
        EXPECT_EQ(top(w->cbockmc), top(all));
        EXPECT_GT(left(w->cbockmc), left(picked));
        EXPECT_GE(top(w->cbodjlx), top(all) + all->height());
        EXPECT_EQ(top(w->dtpqsrq), top(w->cbodjlx));
        EXPECT_GT(left(w->dtpjzrq), left(w->dtpqsrq));
        // Tab from the first filter: the option, the warehouse, the kind, the dates.
        std::vector<QWidget *> order;
        QWidget *x = all;
        for (int i = 0; i < 60 && x; ++i, x = x->nextInFocusChain())
            if (x->focusPolicy() & Qt::TabFocus)
                order.push_back(x);
        const std::vector<QWidget *> filters{all, w->cbockmc, w->cbodjlx, w->dtpqsrq};
        for (size_t i = 1; i < filters.size(); ++i) {
            const auto a = std::find(order.begin(), order.end(), filters[i - 1]);
            const auto b = std::find(order.begin(), order.end(), filters[i]);
            EXPECT_LT(a - order.begin(), b - order.begin()) << filters[i]->objectName().toStdString();
        }
    }
}

// The goods summaries were set up with one column more than their layout
// names: an empty column without a caption stood after the amount.
TEST_F(ReportScreenTest, GoodsSummariesShowNoColumnWithoutACaption)
{
    for (const char *form : {"frmbbcx_cgbb_spcghzb", "frmbbcx_xsbb_spxshzb"}) {
        SCOPED_TRACE(form);
        ReportWindow *w = open(QString::fromLatin1(form));
        ASSERT_NE(w, nullptr);
        ui::FlexGrid *g = w->VSFlexGrid1;
        EXPECT_EQ(g->cols(), 16);
        for (int c = 0; c < g->cols(); ++c) {
            if (!g->colHidden(c) && g->colWidth(c) > 0) {
                EXPECT_FALSE(g->textMatrix(0, c).isEmpty()) << c;
            }
        }
    }
}

// The employee recycling summary kept its employee list shut after a query
// under all employees; every query leaves it open, and a name picked there
// while all employees stay chosen restricts nothing.
TEST_F(ReportScreenTest, EmployeeRecyclingSummaryOpensItsEmployeeListAfterEveryQuery)
{
    // The sales recycling HS-002 of employee 1 (seeded), in March 2009.
    ReportWindow *w = open(QStringLiteral("frmbbcx_hsbb_yghshzb"));
    ASSERT_NE(w, nullptr);
    onscreen::show(w);
    EXPECT_FALSE(w->cboygmc->isEnabled());
    w->dtpqsrq->setDate(QDate(2009, 4, 1));
    w->dtpjzrq->setDate(QDate(2009, 4, 30));
    onscreen::click(w->cmdcx);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 1);
    EXPECT_TRUE(w->cboygmc->isEnabled());
    EXPECT_TRUE(w->optallyg->isChecked());

    w->dtpqsrq->setDate(QDate(2009, 3, 1));
    w->dtpjzrq->setDate(QDate(2009, 3, 31));
    w->cboygmc->setCurrentIndex(w->cboygmc->findText(QStringLiteral("李四")));
    onscreen::click(w->cmdcx);
    EXPECT_TRUE(w->cboygmc->isEnabled());
    ASSERT_GT(w->VSFlexGrid1->rows(), 1);
    EXPECT_EQ(w->VSFlexGrid1->text(1, QStringLiteral("ygbh")), QStringLiteral("YG00001"));
}
