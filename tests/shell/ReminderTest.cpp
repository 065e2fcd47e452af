#include "ShellTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/OutsideText.h"
#include "shared/input/StoredFigure.h"
#include "shared/Installation.h"
#include "shared/ReadAhead.h"
#include "shell/InstanceLock.h"
#include "platform/core/Clock.h"
#include "shared/LoginState.h"
#include "shared/Tmp.h"
#include "shell/MDIfrmmain.h"
#include "shell/OverdueQuery.h"
#include "shell/ShellWindows.h"
#include "shell/StartUp.h"
#include "shell/WindowRegistry.h"
#include "shell/frmbbcx_txyysk.h"
#include "shell/frmload.h"
#include "support/Hang.h"
#include "support/OnScreen.h"

#include <algorithm>
#include <QTableView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace
{

class ReminderTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        loginAs(QStringLiteral("system"), QDate(2009, 3, 31));
        loginState().AmountDecimals = 2;
        employee = addRow(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '王五')"));
        c1 = customer(2, QStringLiteral("KH01"), QStringLiteral("甲商店"), 77);
        c2 = customer(2, QStringLiteral("KH02"), QStringLiteral("乙商店"), 0);
        c3 = customer(2, QStringLiteral("KH03"), QStringLiteral("丙商店"), 50);
        supplier = customer(1, QStringLiteral("GY01"), QStringLiteral("供应商"), 30);
        issue30 = doc("xsb", c1, 0, "2009-03-01", employee, 100); // exactly 30 days
        doc("xsb", c1, 0, "2009-03-26", employee, 50);            // 5 days
        return40 = doc("xsb", c1, 1, "2009-02-19", employee, 20);
        recycling35 = doc("hsb", c1, 1, "2009-02-24", employee, 10);
        noEmployee = doc("xsb", c1, 0, "2009-02-28", 999, 7);
        doc("xsb", c1, 0, "2009-01-01", employee, 0);        // settled
        doc("xsb", c2, 0, "2009-01-01", employee, 80);       // customer without balance
        doc("xsb", c3, 0, "2009-03-30", employee, 50);       // too young
        doc("xsb", supplier, 0, "2009-01-01", employee, 30); // not a customer
    }
    qint64 addRow(const QString &sql, const QVariantList &params = {})
    {
        testenv::exec(sql, params);
        return testenv::scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong() ?: lastId(sql);
    }
    qint64 lastId(const QString &sql)
    {
        const QString table = sql.section(QLatin1Char(' '), 2, 2);
        return testenv::scalar(QStringLiteral("SELECT max(id) FROM ") + table).toLongLong();
    }
    qint64 customer(int kind, const QString &code, const QString &name, double owed)
    {
        return addRow(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, qkje) VALUES (?,?,?,?)"),
                      {kind, code, name, owed});
    }
    qint64 doc(const char *table, qint64 partner, int kind, const char *date, qint64 jbrid, double open)
    {
        static int n = 0;
        const QString djh = QStringLiteral("DJ-%1").arg(++n);
        return addRow(
            QStringLiteral("INSERT INTO %1 (djh, autodjh, dwid, djlx, ywrq, jbrid, qkje) VALUES (?,?,?,?,?,?,?)")
                .arg(QLatin1String(table)),
            {djh, djh, partner, kind, QString::fromLatin1(date), jbrid, open});
    }
    QList<qint64> ids(const std::vector<shell::OverdueRow> &rows)
    {
        QList<qint64> out;
        for (const auto &r : rows)
            out << r.documentId;
        return out;
    }
    // The same rows in the same order, with the same sums.
    void expectSameList(const std::vector<shell::OverdueRow> &got, const std::vector<shell::OverdueRow> &want)
    {
        ASSERT_EQ(ids(got), ids(want));
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].customerId, want[i].customerId);
            EXPECT_EQ(got[i].customerAmount, want[i].customerAmount);
            EXPECT_EQ(got[i].kind, want[i].kind);
            EXPECT_EQ(got[i].number, want[i].number);
            EXPECT_EQ(got[i].date, want[i].date);
            EXPECT_EQ(got[i].employee, want[i].employee);
            EXPECT_EQ(got[i].amount, want[i].amount);
        }
    }
    // The next reminder the login shows is closed as its 退出 does, the
    // document ids of its rows kept in `shown`.
    static void closeReminderKeepingItsRows(QList<qint64> &shown)
    {
        ui::testing::queueModal([&shown](QDialog *d) {
            if (auto *g = d->findChild<ui::FlexGrid *>())
                for (int r = 1; r < g->rows(); ++r)
                    shown << g->text(r, QStringLiteral("xsbid")).toLongLong();
            return int(QDialog::Rejected);
        });
    }
    qint64 employee = 0, c1 = 0, c2 = 0, c3 = 0, supplier = 0;
    qint64 issue30 = 0, return40 = 0, recycling35 = 0, noEmployee = 0;
};

TEST_F(ReminderTest, SelectsOldOpenDocumentsOfCustomersWithABalance)
{
    const auto rows = shell::queryOverdue(30, QDate(2009, 3, 31));
    // Sales documents first (table order), then recycling documents.
    EXPECT_EQ(ids(rows), (QList<qint64>{issue30, return40, noEmployee, recycling35}));
    for (const auto &r : rows) {
        EXPECT_EQ(r.customerId, c1);
        EXPECT_DOUBLE_EQ(r.customerAmount, 77);
    }
    EXPECT_EQ(rows[0].kind, QStringLiteral("销售出库"));
    EXPECT_DOUBLE_EQ(rows[0].amount, 100);
    EXPECT_EQ(rows[0].employee, QStringLiteral("王五"));
    EXPECT_EQ(rows[1].kind, QStringLiteral("销售退货"));
    EXPECT_DOUBLE_EQ(rows[1].amount, -20);
    EXPECT_EQ(rows[3].kind, QStringLiteral("销售回收"));
    EXPECT_DOUBLE_EQ(rows[3].amount, -10);
}

// What a customer owes together is the stored open amounts added, every
// decimal kept: three of 0.4 listed at no decimals come to 1.2 (each rounded
// as it was added they made 0).
TEST_F(ReminderTest, ACustomersAmountAddsTheStoredOpenAmountsAfterTheDecimalsWereLowered)
{
    const qint64 c4 = customer(2, QStringLiteral("KH04"), QStringLiteral("丁商店"), 1.2);
    for (int i = 0; i < 3; ++i)
        doc("xsb", c4, 0, "2009-01-05", employee, 0.4);
    loginState().AmountDecimals = 0;
    int rows = 0;
    for (const auto &r : shell::queryOverdue(30, QDate(2009, 3, 31)))
        if (r.customerId == c4) {
            ++rows;
            EXPECT_DOUBLE_EQ(r.customerAmount, 1.2);
        }
    EXPECT_EQ(rows, 3);
}

TEST_F(ReminderTest, RowsGoByCustomerThenSalesBeforeRecyclingByIdWhateverTheOrderTheyWereEntered)
{
    const qint64 c3Recycling = doc("hsb", c3, 0, "2009-01-05", employee, 5);
    const qint64 c3Old = doc("xsb", c3, 0, "2009-01-02", 999, 9);
    const qint64 c1Late = doc("xsb", c1, 0, "2009-01-03", employee, 4);
    const auto rows = shell::queryOverdue(30, QDate(2009, 3, 31));
    EXPECT_EQ(ids(rows), (QList<qint64>{issue30, return40, noEmployee, c1Late, recycling35, c3Old, c3Recycling}));
    for (const auto &r : rows)
        EXPECT_DOUBLE_EQ(r.customerAmount, r.customerId == c1 ? 81 : 4);

    // The window shows them so: texts, row numbers and each customer's merged block.
    testenv::exec(QStringLiteral("UPDATE xtglb SET txts=30"));
    frmbbcx_txyysk w;
    ui::FlexGrid *g = w.VSFlexGrid1;
    ASSERT_EQ(g->rows(), 8);
    const QStringList expected[] = {
        {"1", "KH01", "甲商店", "81.00", "销售出库", "2009-03-01", "王五", "100.00"},
        {"2", "KH01", "甲商店", "81.00", "销售退货", "2009-02-19", "王五", "-20.00"},
        {"3", "KH01", "甲商店", "81.00", "销售出库", "2009-02-28", "", "7.00"},
        {"4", "KH01", "甲商店", "81.00", "销售出库", "2009-01-03", "王五", "4.00"},
        {"5", "KH01", "甲商店", "81.00", "销售回收", "2009-02-24", "王五", "-10.00"},
        {"6", "KH03", "丙商店", "4.00", "销售出库", "2009-01-02", "", "9.00"},
        {"7", "KH03", "丙商店", "4.00", "采购回收", "2009-01-05", "王五", "-5.00"},
    };
    for (int r = 1; r < 8; ++r) {
        QStringList shown{g->textMatrix(r, 0)};
        for (const char *key : {"dwbh", "dwmc", "qkje", "djlx", "ywrq", "jbr", "ysje"})
            shown << g->text(r, QString::fromLatin1(key));
        EXPECT_EQ(shown, expected[r - 1]) << "row " << r;
        EXPECT_EQ(g->text(r, QStringLiteral("xsbid")).toLongLong(), ids(rows)[r - 1]);
    }
    for (const char *key : {"dwbh", "dwmc", "qkje"}) {
        const int col = g->colIndex(QString::fromLatin1(key));
        EXPECT_EQ(g->mergedRows(3, col), std::make_pair(1, 5)) << key;
        EXPECT_EQ(g->mergedRows(7, col), std::make_pair(6, 7)) << key;
    }
}

// The list read ahead as the main window is built is the one shown, and a
// document saved after that read began shows too.
TEST_F(ReminderTest, TheListReadAheadShowsAsReadAndADocumentSavedMeanwhileShowsToo)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET txts=30"));
    shell::readOverdueAhead(30, QDate(2009, 3, 31));
    {
        frmbbcx_txyysk w;
        EXPECT_EQ(w.VSFlexGrid1->rows(), 5);
        EXPECT_EQ(w.VSFlexGrid1->text(4, QStringLiteral("djlx")), QStringLiteral("销售回收"));
    }
    shell::readOverdueAhead(30, QDate(2009, 3, 31));
    const qint64 late = doc("xsb", c3, 0, "2009-01-02", employee, 9);
    frmbbcx_txyysk w;
    ui::FlexGrid *g = w.VSFlexGrid1;
    ASSERT_EQ(g->rows(), 6);
    EXPECT_EQ(g->text(5, QStringLiteral("xsbid")).toLongLong(), late);
    EXPECT_EQ(g->text(5, QStringLiteral("dwmc")), QStringLiteral("丙商店"));
}

// Read ahead, the list comes in two parts split between the customers, read
// at once and put together: the same rows in the same order, with the same
// sums, as read in one go.
TEST_F(ReminderTest, TheListReadAheadInPartsIsTheListReadInOneGo)
{
    const qint64 c4 = customer(2, QStringLiteral("KH04"), QStringLiteral("丁商店"), 12.3);
    doc("hsb", c3, 0, "2009-01-05", employee, 5);
    doc("xsb", c4, 0, "2009-01-04", employee, 0.1);
    doc("xsb", c3, 0, "2009-01-02", 999, 9);
    doc("xsb", c4, 0, "2009-01-03", employee, 0.2);
    doc("xsb", c1, 0, "2009-01-03", employee, 4);
    const auto direct = shell::queryOverdue(30, QDate(2009, 3, 31));
    ASSERT_EQ(direct.size(), 9u);
    shell::readOverdueAhead(30, QDate(2009, 3, 31));
    const auto ahead = shell::queryOverdue(30, QDate(2009, 3, 31));
    expectSameList(ahead, direct);
    EXPECT_EQ(direct.back().customerId, c4);
    EXPECT_EQ(direct.back().customerAmount, 0.3); // held exactly, not 0.30000000000000004
}

// Read ahead on two threads, the list comes in runs taken by whichever is
// free: ranges of document ids while most documents are open, the two halves
// of the customers once most are settled. Put together, it is the same rows
// in the same order, with the same sums, as read in one go.
TEST_F(ReminderTest, TheListReadAheadInRunsIsTheListReadInOneGo)
{
    const qint64 c4 = customer(2, QStringLiteral("KH04"), QStringLiteral("丁商店"), 12.3);
    // And one whose id is far from the others', as a row put in by hand.
    const qint64 far = addRow(QStringLiteral("INSERT INTO wldwb (id, dwlx, dwbh, dwmc, qkje) VALUES (?,2,?,?,?)"),
                              {qint64(1) << 40, QStringLiteral("KH99"), QStringLiteral("戊商店"), 7.5});
    const qint64 customers[] = {c3, c1, c4, far};
    struct Case {
        int settled; // documents added paid up, before the open ones
        bool ranges;
    };
    for (const Case c : {Case{0, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.settled);
        for (int i = 0; i < c.settled; ++i)
            doc(i % 2 ? "hsb" : "xsb", c1, 0, "2009-01-01", employee, 0);
        // Each customer's documents all over both tables, out of customer
        // order.
        for (int i = 0; i < 60; ++i)
            doc(i % 4 == 0 ? "hsb" : "xsb", customers[i % 4], i % 5 == 0, "2009-01-07", i % 7 ? employee : 999,
                0.1 * (i + 1));
        const auto direct = shell::queryOverdue(30, QDate(2009, 3, 31));
        ASSERT_FALSE(direct.empty());
        EXPECT_TRUE(std::is_sorted(direct.begin(), direct.end(), [](const auto &a, const auto &b) {
            return a.customerId < b.customerId;
        }));
        EXPECT_EQ(direct.back().customerId, far);
        const int runsBefore = shell::overdueRunsRead();
        shell::readOverdueAhead(30, QDate(2009, 3, 31));
        const auto ahead = shell::queryOverdue(30, QDate(2009, 3, 31));
        const int runs = shell::overdueRunsRead() - runsBefore;
        if (c.ranges)
            EXPECT_GT(runs, 4);
        else
            EXPECT_EQ(runs, 2);
        expectSameList(ahead, direct);
    }
}

// A clerk logs in with the reminder on: the list read while the password is
// checked is the one shown; a refused password leaves nothing being read.
TEST_F(ReminderTest, TheListReadAsTheLoginIsCheckedIsTheOneTheReminderShows)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=1, tx=1, txts=30, jews=2"));
    glmk::OpenAccount()->exec(QStringLiteral("INSERT INTO czyb (\"user\", password, xm, qx) VALUES (?,?,?,?)"),
                              {QStringLiteral("zhang"), Tmp::HashPassword(QStringLiteral("zhang"), QStringLiteral("abc")),
                               QStringLiteral("张三"), QString(48, QLatin1Char('1'))});
    doc("xsb", c3, 0, "2009-01-02", employee, 9);
    const auto direct = shell::queryOverdue(30, QDate(2009, 3, 31));
    shell::registerWindows(shell::WindowRegistry::instance());
    QPointer<frmload> login = new frmload;
    QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
    onscreen::show(login);
    login->cboyhm->setCurrentIndex(login->cboyhm->findText(QStringLiteral("zhang")));
    login->dtpdlrq->setDate(QDate(2009, 3, 31));
    login->txtmm->setFocus();
    onscreen::type(QStringLiteral("abd"));
    onscreen::click(login->cmdqd);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("登录信息输入错误，请重新输入！"));
    EXPECT_FALSE(shell::overdueBeingRead());

    QList<qint64> shown;
    closeReminderKeepingItsRows(shown);
    login->txtmm->clear();
    login->txtmm->setFocus();
    onscreen::type(QStringLiteral("abc"));
    onscreen::click(login->cmdqd);
    EXPECT_EQ(loginState().SessionUser, QStringLiteral("zhang"));
    EXPECT_EQ(shown, ids(direct));
    EXPECT_FALSE(shell::overdueBeingRead());
}

// The list is read while the password is typed, from the login window's
// making on: when nothing was written to the file since, the click reads
// nothing again and the reminder shows that list. Written to by another
// program meanwhile (a document, the reminder's days), or the program's
// connections let go (a restore), the click reads it anew.
TEST_F(ReminderTest, TheListReadWhileThePasswordIsTypedIsShownWhileTheFileIsAsItWas)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=1, tx=1, txts=30, jews=2"));
    const QDate today(2009, 3, 31);
    jxc::clock::setNow(QDateTime(today, QTime(9, 0)));
    shell::registerWindows(shell::WindowRegistry::instance());
    ASSERT_EQ(shell::acquireInstanceLock(), shell::InstanceLock::Held);
    const auto anotherProgram = [](const QString &sql, const QVariantList &values = {}) {
        return [sql, values] {
            db::Connection::open(installation::dataFile(QStringLiteral("zv_main.mdb")))->exec(sql, values);
        };
    };
    struct Case {
        const char *what;
        std::function<void()> meanwhile;
        int readAtClick;
        double days;
    };
    const Case cases[] = {
        {"nothing written", {}, 0, 30},
        {"an old issue added",
         anotherProgram(QStringLiteral("INSERT INTO xsb (djh, autodjh, dwid, djlx, ywrq, jbrid, qkje) "
                                       "VALUES ('QT-1', 'QT-1', ?, 0, '2009-01-02', ?, 9)"),
                        {c3, employee}),
         2, 30},
        {"the days changed", anotherProgram(QStringLiteral("UPDATE xtglb SET txts=0")), 2, 0},
        {"the connections let go", [] { glmk::ReleaseConnections(); }, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmload> login = new frmload;
        QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
        onscreen::show(login);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !login->preparing(); }, testenv::kHangMs));
        ASSERT_FALSE(shell::overdueBeingRead());
        if (c.meanwhile)
            c.meanwhile();
        QList<qint64> shown;
        closeReminderKeepingItsRows(shown);
        const int before = glmk::ReadAhead::readsBegun();
        login->txtmm->setFocus();
        onscreen::click(login->cmdqd);
        EXPECT_EQ(glmk::ReadAhead::readsBegun() - before, c.readAtClick);
        ASSERT_NE(shell::WindowRegistry::instance().mainWindow(), nullptr);
        EXPECT_EQ(shown, ids(shell::queryOverdue(c.days, today)));
        EXPECT_FALSE(shown.isEmpty());
        if (auto *main = qobject_cast<MDIfrmmain *>(shell::WindowRegistry::instance().mainWindow()))
            main->closeWithoutQuestion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReminderTest, OpenDocumentWithMissingEmployeeIsListed)
{
    const auto rows = shell::queryOverdue(30, QDate(2009, 3, 31));
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.documentId == noEmployee; });
    ASSERT_NE(it, rows.end());
    EXPECT_TRUE(it->employee.isEmpty());
}

TEST_F(ReminderTest, AgeBoundaries)
{
    EXPECT_EQ(shell::queryOverdue(31, QDate(2009, 3, 31)).size(), 3u); // the 30-day issue drops out
    EXPECT_EQ(shell::queryOverdue(0, QDate(2009, 3, 31)).size(), 6u);  // the 5-day one and c3's join
    // A document dated after the business date counts only with negative days.
    EXPECT_EQ(shell::queryOverdue(0, QDate(2009, 3, 29)).size(), 5u);
    EXPECT_EQ(shell::queryOverdue(-1, QDate(2009, 3, 29)).size(), 6u);
}

TEST_F(ReminderTest, OpeningReceivableIsNotShownAsAReturn)
{
    const qint64 opening = doc("xsb", c1, 3, "2008-12-31", employee, 25);
    const auto rows = shell::queryOverdue(30, QDate(2009, 3, 31));
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.documentId == opening; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->kind, QStringLiteral("期初应收款"));
    EXPECT_DOUBLE_EQ(it->amount, 25);
}

// A list that takes long to build shows its notice with 退出 greyed, the
// notice's text moving on a dot each 300 ms at the looks the reading gives
// it (from three dots, as each build begins): a timer of the window never
// ticked while the reading held its thread. Counted on the steady clock,
// moved on at each paint of the notice. Under the notice the grid shows its
// header row alone: the list before stayed painted until the new one came.
TEST_F(ReminderTest, ALongBuildShowsItsNoticeMovingWhileItsExitIsGreyed)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET tx=1, txts=30"));
    for (int i = 0; i < 36; ++i)
        doc("xsb", c3, 0, "2009-02-01", employee, 1);
    frmbbcx_txyysk w;
    onscreen::show(&w);
    ASSERT_EQ(w.VSFlexGrid1->rows(), 41);
    w.VSFlexGrid1->view()->viewport()->repaint();
    struct Watch : QObject {
        frmbbcx_txyysk *w = nullptr;
        qint64 now = 100000;
        QStringList texts;
        int exitOpen = 0;
        std::set<QRgb> rowsShown; // the colours over the grid's rows at the first look
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                if (texts.isEmpty())
                    rowsShown = onscreen::shownColours(w->VSFlexGrid1->view()->viewport(), w->Frame2);
                texts << w->lblwait->text();
                exitOpen += w->cmdtc->isEnabled();
                jxc::clock::setSteadyMs(now += ui::BusyNotice::stepMs());
            }
            return false;
        }
    } watch;
    watch.w = &w;
    jxc::clock::setSteadyMs(watch.now);
    w.Frame2->installEventFilter(&watch);
    w.lblwait->setText(QStringLiteral("正在查询,请稍后."));
    ui::testing::setBusyDelay(0);
    w.QueryOverdue();
    ui::testing::setBusyDelay(-1);
    w.Frame2->removeEventFilter(&watch);
    jxc::clock::setSteadyMs(-1);
    // As it showed, and a step at each look of the reading.
    ASSERT_GE(watch.texts.size(), 4) << watch.texts.join(QLatin1Char('|')).toStdString();
    QString expected = QStringLiteral("正在查询,请稍后...");
    for (const QString &seen : watch.texts) {
        EXPECT_EQ(seen, expected);
        expected = expected.endsWith(QLatin1String("...")) ? expected.chopped(3) : expected + QLatin1Char('.');
    }
    EXPECT_EQ(watch.exitOpen, 0);
    EXPECT_EQ(watch.rowsShown.size(), 1u);
    EXPECT_FALSE(w.Frame2->isVisible());
    EXPECT_TRUE(w.cmdtc->isEnabled());
    EXPECT_EQ(w.VSFlexGrid1->rows(), 41);
}

TEST_F(ReminderTest, WindowListsMergesAndKeepsItsSwitches)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET tx=1, txts=30"));
    frmbbcx_txyysk w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("应收款提醒"));
    EXPECT_EQ(w.txtts->text(), QStringLiteral("30"));
    EXPECT_TRUE(w.chkqdtx->isChecked());
    ui::FlexGrid *g = w.VSFlexGrid1;
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ(g->text(1, QStringLiteral("dwmc")), QStringLiteral("甲商店"));
    EXPECT_EQ(g->text(1, QStringLiteral("qkje")), QStringLiteral("77.00"));
    EXPECT_EQ(g->text(1, QStringLiteral("ysje")), QStringLiteral("100.00"));
    EXPECT_EQ(g->text(2, QStringLiteral("ysje")), QStringLiteral("-20.00"));
    EXPECT_EQ(g->text(1, QStringLiteral("ywrq")), QStringLiteral("2009-03-01"));
    EXPECT_EQ(g->textMatrix(4, 0), QStringLiteral("4"));
    EXPECT_TRUE(g->mergeCol(g->colIndex(QStringLiteral("dwmc"))));
    EXPECT_EQ(g->mergedRows(2, g->colIndex(QStringLiteral("dwmc"))), std::make_pair(1, 4));
    EXPECT_FALSE(w.Frame2->isVisible());
    EXPECT_TRUE(w.cmdtc->isEnabled());

    // Enter rebuilds with the typed days without saving them; leaving saves.
    w.txtts->setText(QStringLiteral("0"));
    QTest::keyClick(w.txtts, Qt::Key_Return);
    EXPECT_EQ(g->rows(), 7);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT txts FROM xtglb")).toInt(), 30);
    w.txtts_LostFocus();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT txts FROM xtglb")).toInt(), 0);

    w.chkqdtx->click();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT tx FROM xtglb")).toInt(), 0);
}

TEST_F(ReminderTest, SwitchesAreNotStoredSilentlyWhereTheyCannotBe)
{
    // A failed write leaves the box as stored and says so.
    testenv::exec(QStringLiteral("UPDATE xtglb SET tx=1"));
    testenv::exec(QStringLiteral(
        "CREATE TRIGGER no_switch BEFORE UPDATE OF tx ON xtglb BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        frmbbcx_txyysk w;
        ASSERT_TRUE(w.chkqdtx->isEnabled());
        w.chkqdtx->click();
        EXPECT_TRUE(w.chkqdtx->isChecked());
        EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("启动提醒设置保存失败："),
                                                QStringLiteral("refused")));
    }
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT tx FROM xtglb")).toInt(), 1);
    testenv::exec(QStringLiteral("DROP TRIGGER no_switch"));

    // A closed year's copy is read-only: the switch is not offered, the days are not stored.
    const QString closed = installation::dataFile(QStringLiteral("bak2008.mdb"));
    db::Connection::open(glmk::DataConnString())->exec(QStringLiteral("VACUUM INTO ?"), {closed});
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    ui::testing::messages().clear();
    frmbbcx_txyysk w;
    EXPECT_FALSE(w.chkqdtx->isEnabled());
    w.txtts->setText(QStringLiteral("7"));
    w.txtts_LostFocus();
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(db::Connection::open(closed)->scalar(QStringLiteral("SELECT txts FROM xtglb")).toInt(), 0);
}

// The switch stored while another program is in the middle of a write to the
// data file said only "写入数据库失败，数据未能保存。": the file is named, and
// what to do, as for any other save.
TEST_F(ReminderTest, ASwitchStoredWhileAnotherProgramWritesTheFileNamesIt)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET tx=1"));
    {
        testenv::OtherWriter other;
        frmbbcx_txyysk w;
        ASSERT_TRUE(w.chkqdtx->isEnabled());
        w.chkqdtx->click();
        EXPECT_TRUE(w.chkqdtx->isChecked());
    }
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("启动提醒设置保存失败：") + testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT tx FROM xtglb")).toInt(), 1);
}

// The days left in their box while another program was in the middle of a
// write to the data file were not stored, and nothing said so.
TEST_F(ReminderTest, DaysLeftWhileAnotherProgramWritesTheFileAreNotLostSilently)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET txts=30"));
    frmbbcx_txyysk w;
    onscreen::show(&w);
    testenv::OtherWriter other;
    onscreen::clickInText(w.txtts, 2);
    onscreen::press(Qt::Key_Backspace);
    onscreen::press(Qt::Key_Backspace);
    onscreen::type(QStringLiteral("45"));
    onscreen::press(Qt::Key_Tab);
    ASSERT_FALSE(w.txtts->hasFocus());
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("启动提醒设置保存失败：") + testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_EQ(w.txtts->text(), QStringLiteral("45"));

    // Once the other program is done, leaving the box again stores them.
    other.letGo();
    ui::testing::messages().clear();
    onscreen::click(w.txtts);
    onscreen::press(Qt::Key_Tab);
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT txts FROM xtglb")).toInt(), 45);
}

// The switch clicked from the days box while another program was in the
// middle of a write to the data file: the days, unchanged, were stored too,
// and the user waited twice for two messages. Only what changed is stored:
// one wait, one message, the switch as it is stored.
TEST_F(ReminderTest, TheSwitchClickedFromTheUnchangedDaysUnderAnotherProgramsWriteSaysSoOnce)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET tx=1, txts=30"));
    frmbbcx_txyysk w;
    onscreen::show(&w);
    onscreen::click(w.txtts);
    ASSERT_TRUE(w.txtts->hasFocus());
    ui::testing::messages().clear();
    {
        testenv::OtherWriter other;
        onscreen::click(w.chkqdtx);
        ASSERT_FALSE(w.txtts->hasFocus());
        EXPECT_TRUE(w.chkqdtx->isChecked());
    }
    EXPECT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("启动提醒设置保存失败：") + testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT tx FROM xtglb")).toInt(), 1);

    // Once the other program is done, the switch clicked again is stored.
    ui::testing::messages().clear();
    onscreen::click(w.chkqdtx);
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_FALSE(w.chkqdtx->isChecked());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT tx FROM xtglb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT txts FROM xtglb")).toInt(), 30);
}

// The days box stored what was typed as a real number and the next opening
// read it back as a 32-bit whole number: 3000000000 showed -1294967296, 1
// with 25 zeros 0, 0.6 0 and 12.5 12, and the list counted with those. The
// box takes whole days only, says so of what it refuses as it is typed, and
// the next opening shows the days stored.
TEST_F(ReminderTest, TheDaysBoxTakesWholeDaysAndTheNextOpeningShowsThemAsStored)
{
    const QString refusal = QStringLiteral("不是整数或超出范围，没有输入：此处只能输入-2147483648到2147483647之间的整数。");
    struct Case {
        const char *typed;
        const char *held; // what the box holds once typed, and shows at the next opening
        bool refused;
    } cases[] = {
        {"45", "45", false},
        {"-3", "-3", false},
        {"2147483647", "2147483647", false},
        {"-2147483648", "-2147483648", false},
        {"3000000000", "300000000", true},
        {"10000000000000000000000000", "1000000000", true},
        {"0.6", "0.", true},
        {"12.5", "12.", true},
        {"12.50", "12.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        testenv::exec(QStringLiteral("UPDATE xtglb SET txts=30"));
        {
            frmbbcx_txyysk w;
            onscreen::show(&w);
            onscreen::click(w.txtts);
            w.txtts->selectAll();
            ui::testing::messages().clear();
            onscreen::type(QString::fromLatin1(c.typed));
            EXPECT_EQ(w.txtts->text(), QString::fromLatin1(c.held));
            onscreen::press(Qt::Key_Tab);
            ASSERT_FALSE(w.txtts->hasFocus());
            ASSERT_EQ(ui::testing::messages().size(), c.refused ? 1u : 0u);
            if (c.refused) {
                EXPECT_EQ(ui::testing::lastMessage(), refusal);
            }
        }
        const double days = fmt::numberInOutsideText(QString::fromLatin1(c.held));
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT txts FROM xtglb")).toDouble(), days);
        frmbbcx_txyysk again;
        EXPECT_EQ(again.txtts->text(), QString::number(qint64(days)));
        EXPECT_EQ(glmk::Figure(again.txtts), days);
    }
}

// Days another program (or an earlier version) stored beyond a whole number
// of days are shown and counted as stored, never as another figure.
TEST_F(ReminderTest, DaysStoredBeyondAWholeNumberOfDaysShowAsStored)
{
    struct Case {
        const char *stored;
        const char *shown;
        int rows; // with the header row
    } cases[] = {{"3000000000", "3000000000", 1}, {"12.5", "12.5", 5}, {"1e25", "10000000000000000000000000", 1},
                 {"-3000000000", "-3000000000", 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        testenv::exec(QStringLiteral("UPDATE xtglb SET txts=") + QString::fromLatin1(c.stored));
        EXPECT_EQ(shell::readSettingsRow().txts, QString::fromLatin1(c.stored).toDouble());
        ui::testing::messages().clear();
        frmbbcx_txyysk w;
        onscreen::show(&w);
        EXPECT_EQ(w.txtts->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(glmk::Figure(w.txtts), QString::fromLatin1(c.stored).toDouble());
        EXPECT_EQ(w.VSFlexGrid1->rows(), c.rows);
        // Shown, looked at and left as it is: no refusal, nothing stored again.
        onscreen::click(w.txtts);
        onscreen::press(Qt::Key_Home);
        onscreen::press(Qt::Key_End, Qt::ShiftModifier);
        onscreen::press(Qt::Key_Tab);
        onscreen::settle();
        EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT txts FROM xtglb")).toDouble(), QString::fromLatin1(c.stored).toDouble());
    }
}

TEST_F(ReminderTest, DaysBoxTakesOnlyNumberKeysAndTextBecomesZero)
{
    frmbbcx_txyysk w;
    w.txtts->clear();
    QTest::keyClicks(w.txtts, QStringLiteral("1a2"));
    EXPECT_EQ(w.txtts->text(), QStringLiteral("12"));
    w.txtts->setText(QStringLiteral("abc"));
    w.QueryOverdue();
    EXPECT_EQ(w.txtts->text(), QStringLiteral("0"));
}

TEST_F(ReminderTest, DoubleClickOpensTheDocumentForViewing)
{
    QList<QPair<QString, qint64>> viewed;
    for (const char *name : {"frmjxcgl_xsckd", "frmjxcgl_xsthd", "frmjxcgl_xshsd"})
        shell::WindowRegistry::instance().addViewer(QString::fromLatin1(name), [&viewed, name](qint64 id, shell::ViewFrom) {
            viewed << qMakePair(QString::fromLatin1(name), id);
        });
    testenv::exec(QStringLiteral("UPDATE xtglb SET txts=30"));
    frmbbcx_txyysk w;
    for (int row : {1, 2, 4}) {
        w.VSFlexGrid1->select(row, 2);
        w.VSFlexGrid1_DblClick();
    }
    EXPECT_EQ(viewed, (QList<QPair<QString, qint64>>{{QStringLiteral("frmjxcgl_xsckd"), issue30},
                                                     {QStringLiteral("frmjxcgl_xsthd"), return40},
                                                     {QStringLiteral("frmjxcgl_xshsd"), recycling35}}));
}

TEST_F(ReminderTest, OnlyTheExitButtonClosesTheWindow)
{
    auto *w = new frmbbcx_txyysk;
    QPointer<frmbbcx_txyysk> guard(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    onscreen::show(w);
    w->close();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    // The window has no default button: Enter on the switch just clicked
    // (as after the message a refused switch shows) or in the list presses
    // none, and the window stays.
    onscreen::click(w->chkqdtx);
    ASSERT_TRUE(w->chkqdtx->hasFocus());
    QTest::keyClick(w->chkqdtx, Qt::Key_Return);
    ASSERT_TRUE(w->isVisible());
    onscreen::click(w->VSFlexGrid1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w->isVisible());
    // Enter on the exit button presses it.
    w->cmdtc->setFocus();
    QTest::keyClick(w->cmdtc, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(ReminderTest, EmptyListWithoutCustomersShowsNoMessage)
{
    testenv::exec(QStringLiteral("UPDATE wldwb SET qkje=0"));
    frmbbcx_txyysk w;
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    EXPECT_TRUE(ui::testing::messages().empty());
}

} // namespace
