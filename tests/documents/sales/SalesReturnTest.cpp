// The sales return as a user enters it: goods back from a customer into a
// warehouse, the refund out of an account, its locks (a receipt, a rebate, a
// delivery that made it), and the list that shows and deletes returns.

#include "documents/frames/DocumentFixture.h"

#include "documents/sales/Register.h"
#include "documents/sales/SalesReturn.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageBox.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"
#include "support/UserClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace
{

using sales::frmjxcgl_xsthd;
using sales::frmjxcgl_xsthgl;

// Drives the sales return window and its list through their widgets, then reads the outcome from
// the last message box, from the tables by SQL and from the ledger checker. SetUp registers the
// windows and takes a ledger baseline, which expectLedgerHolds later compares with the database.
// Several tests start from enterReturn, which saves one known return and hands back its id, so
// their expected stock, debt and bank figures derive from that document. They then reopen, edit,
// clear or delete it by that id. Answers to message boxes are queued before the click that raises
// the box.
class SalesReturnTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        sales::registerWindows(shell::WindowRegistry::instance());
        // Differs from the return price of 6, so the saving test can tell that a return leaves
        // pjjj alone.
        testenv::exec(QStringLiteral("UPDATE spxxb SET pjjj = 3 WHERE id = ?"), {beer});
        auto conn = glmk::OpenData();
        // Read after the UPDATE, so that direct write belongs to the starting point and is not a
        // change the checker has to explain.
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        // The registry is one shared instance, so what SetUp registered is removed before the next
        // test registers again. The base fixture goes last, once the windows are closed.
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    // A clean ledger gives an empty description; otherwise the failure prints the text of what is
    // off. A test that writes document rows by hand takes base_ anew before calling this.
    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }

    // 4 beer at 6 and 1 lager at 8 back from the customer (32), 30 after
    // discount, 10 refunded from the bank at once.
    qint64 enterReturn()
    {
        // Calls that can fail use EXPECT here, since the ASSERT macros of GoogleTest need a
        // function returning void. After a failed save the function still returns whatever xsbid
        // holds.
        frmjxcgl_xsthd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        w.txtdwmc->setText(QStringLiteral("饭店"));
        // Only part of the name 青岛饭店 is typed. Return takes the match, and the id in the tag
        // proves that a customer was chosen, not just text entered.
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        EXPECT_EQ(w.txtdwmcTag(), QString::number(customer));
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        // A new return starts on 现金, so another account is picked to make the refund visible in
        // the bank's balance.
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        // Set up before cmdxz is clicked, because that click opens the editor and this handler
        // fills it in.
        onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
            EXPECT_EQ(ed->objectName(), QStringLiteral("frmjxcgl_xsthd_edit"));
            const std::pair<const char *, const char *> lines[] = {{"SP001", "4"}, {"SP002", "1"}};
            const char *prices[] = {"6", "8"};
            for (int i = 0; i < 2; ++i) {
                ed->txtspmc->setText(QString::fromUtf8(lines[i].first));
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QString::fromUtf8(lines[i].second));
                ed->txtdj->setText(QString::fromUtf8(prices[i]));
                // Yes after the beer line keeps the editor open for the lager; No after the second
                // line ends the entry.
                ui::testing::queueAnswer(i == 0 ? ui::Answer::Yes : ui::Answer::No);
                ed->cmdedit->click();
            }
        });
        w.cmdxz->click();
        // Entered after the lines, which come to 4 × 6 + 1 × 8 = 32. Of the 30 left after
        // discount, 10 is refunded, so 20 remains open.
        w.txtyhhje->setText(QStringLiteral("30"));
        w.txtsfje->setText(QStringLiteral("10"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.isVisible());
        return w.xsbid;
    }

    // A copy of what the window showed, still valid after open() has destroyed the window.
    struct Opened {
        // Empty when no lock applies.
        QString notice;
        // Whether cmdbc and cmdqz were enabled.
        bool save, clear;
    };
    // Mode and id are set before show, because the notice and the buttons are read straight after
    // it. Each call builds a new window, so it sees what the database holds at that moment.
    static Opened open(qint64 id)
    {
        frmjxcgl_xsthd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        return {w.lbltx->text(), w.cmdbc->isEnabled(), w.cmdqz->isEnabled()};
    }

    // Replaced in the list test, which inserts a row of its own.
    ledger::Baseline base_;
};

// Saving checks the customer before the lines: the first click stops at the customer, and the
// second, with a customer chosen, at the missing lines.
TEST_F(SalesReturnTest, ANewReturnOpensWithItsNumberAndChecksItsCustomer)
{
    frmjxcgl_xsthd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("销售退货单"));
    // Year, then month and day, then a five-digit count that stands at 1 because no return is
    // stored yet.
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("XSTH-2009-0305-00001"));
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    // Only customers are offered.
    w.txtdwmc->setText(QStringLiteral("青岛"));
    // The supplier 青岛啤酒厂 starts with the same two characters, so a single row shows that suppliers
    // are left out.
    EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛饭店")});
    // The name is typed but not confirmed with Return, which does not count as a choice.
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择客户！"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无退货明细，无法保存!"));
}

// A supplier's name typed over the chosen customer is refused and emptied;
// the customer stays chosen, so its name typed again saves as that customer.
// The sales return opens with a client area of 12795 by 7410 twips and the
// retail issue with one of 12720 by 7230, as their list's 新增 opens them,
// each wider only as far as its controls need.
TEST_F(SalesReturnTest, TheReturnAndRetailWindowsOpenAtTheirOwnHeights)
{
    const struct {
        const char *list;
        int width, height;
    } cases[] = {{"frmjxcgl_xsthgl", 12795, 7410}, {"frmjxcgl_lsckgl", 12720, 7230}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        QSize opened, least;
        // The sizes are copied while the window is open, for the comparison after it has closed.
        onAdded<frames::EntryFrame>(c.list, [&](frames::EntryFrame *w) {
            opened = w->size();
            least = w->minimumSizeHint();
        });
        // At 96 dpi a pixel is 15 twips, so 12795 by 7410 is 853 by 494. expandedTo takes the
        // larger value for width and height separately: with a minimum of 900 by 400 the expected
        // size is 900 by 494.
        EXPECT_EQ(opened, QSize(ui::twipsToPixels(c.width), ui::twipsToPixels(c.height)).expandedTo(least));
    }
}

// Clicking the background takes the focus out of the field, so the typed name is judged without
// Return. The last message is about missing lines, which shows that the retyped name got past the
// customer check.
TEST_F(SalesReturnTest, ARefusedCustomerNameKeepsTheChoiceForTheNameTypedAgain)
{
    frmjxcgl_xsthd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("饭店"));
    ASSERT_EQ(w.txtdwmcTag(), QString::number(customer));
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("青岛啤酒厂"));
    onscreen::clickBackground(&w);
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该客户，请重新选择客户！"));
    EXPECT_EQ(w.txtdwmc->text(), QString());
    // Only the text is emptied; the id stays in the tag for the name typed next.
    EXPECT_EQ(w.txtdwmcTag(), QString::number(customer));
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("青岛饭店"));
    onscreen::clickBackground(&w);
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无退货明细，无法保存!"));
}

TEST_F(SalesReturnTest, SavingBringsStockBackLowersTheDebtAndPaysTheRefund)
{
    const qint64 id = enterReturn();
    ASSERT_GT(id, 0);
    // Three columns are joined to be compared at once. The leading 1 is what sets a return apart
    // from the issue with djlx 0 in the list test; the closing 0 means it was not made by a
    // delivery.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT djlx || '/' || sfls || '/' || sys FROM xsb WHERE id=?"), {id})
                  .toString(),
              QStringLiteral("1/0/0"));
    // 30 after discount less the 10 refunded.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {id}), 20);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 4);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, lager}),
                     1);
    // The beer came back at 6, yet the 3 from SetUp stays.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {beer}), 3);
    // Negative because the return lowers what the customer owes: -30 for the goods, with 10 of it
    // already paid out.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), -20);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 990);
    // The refund's voucher carries sys=1, while the one written by clearing carries sys=0; the
    // lock test tells them apart by this.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM skb WHERE sys=1")).toString(),
              QStringLiteral("销售退货现款结算"));
    // Money paid out is stored as a negative receipt.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fkje FROM skb")), -10);
    // The voucher line holds the whole discounted amount, not the 20 left after the refund.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT wfje FROM skb_mx WHERE xsbid=?"), {id}), -30);
    expectLedgerHolds();
}

// Each lock is set by SQL and taken back before the next, so every notice has one cause. Clearing
// comes last because it writes a real voucher that no single UPDATE undoes.
TEST_F(SalesReturnTest, EachLockShowsItsNoticeAndStopsTheSave)
{
    const qint64 id = enterReturn();
    Opened o = open(id);
    EXPECT_EQ(o.notice, QString());
    EXPECT_TRUE(o.save);
    EXPECT_TRUE(o.clear);

    // A rebate covers one line: the edit would write the lines anew without
    // their mark, so the return is locked as for its delete.
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE id=(SELECT MIN(id) FROM xsb_mx)"));
    o = open(id);
    EXPECT_EQ(o.notice, QStringLiteral("此单已有商品开始返利，无法修改！"));
    EXPECT_FALSE(o.save);
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=0"));

    // Made by a delivery: settled through it, neither saved nor cleared here.
    testenv::exec(QStringLiteral("UPDATE xsb SET sys=1 WHERE id=?"), {id});
    o = open(id);
    EXPECT_EQ(o.notice, QStringLiteral("该单据由送货出库单生成，无法修改！"));
    EXPECT_FALSE(o.save);
    EXPECT_FALSE(o.clear);
    testenv::exec(QStringLiteral("UPDATE xsb SET sys=0 WHERE id=?"), {id});

    // Cleared by the user: a receipt voucher writes it off.
    {
        frmjxcgl_xsthd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        ui::testing::queueAnswer(ui::Answer::Ok);
        w.cmdqz->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("清帐成功！"));
    }
    // The open -20 is written off.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM skb WHERE sys=0")).toString(),
              QStringLiteral("销售退货清帐"));
    o = open(id);
    // The voucher from clearing now locks the return itself.
    EXPECT_EQ(o.notice, QStringLiteral("此单已开始收款，无法修改！"));
    EXPECT_FALSE(o.save);
    expectLedgerHolds();
}

// Two reasons apply at once, a closed year and a delivery, and the notice must still name the
// delivery. The year is closed only after enterReturn has saved.
TEST_F(SalesReturnTest, AClosedYearTellsWhyAReturnCannotBeChangedToo)
{
    const qint64 id = enterReturn();
    testenv::exec(QStringLiteral("UPDATE xsb SET sys=1 WHERE id=?"), {id});
    loginState().PeriodWritable = 0;
    const Opened o = open(id);
    EXPECT_EQ(o.notice, QStringLiteral("该单据由送货出库单生成，无法修改！"));
    EXPECT_FALSE(o.save);
    EXPECT_FALSE(o.clear);
}

TEST_F(SalesReturnTest, AnEditKeepsNoTraceOfTheOldVersion)
{
    const qint64 id = enterReturn();
    {
        frmjxcgl_xsthd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        // The lager line goes; the refund becomes the whole discounted amount.
        w.VSFlexGrid1->select(2, 0);
        ui::testing::queueAnswer(ui::Answer::Ok);
        w.cmdsc->click();
        // Copied after the lager line is gone, when the amount is 4 × 6 = 24 and the earlier
        // discount no longer counts.
        w.txtsfje->setText(w.txtyhhje->text());
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, lager}),
                     0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), 0);
    // Had the old refund stayed beside the new one, the bank would read 1000 - 10 - 24 = 966.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000 - 24);
    // The old voucher is replaced, not joined by a second one.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM skb")).toInt(), 1);
    expectLedgerHolds();
}

TEST_F(SalesReturnTest, TheListShowsReturnsOnlyAndItsDeleteGivesEverythingBack)
{
    // An issue, djlx 0, that the list of returns must leave out.
    insert(QStringLiteral("INSERT INTO xsb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, djlx) "
                          "VALUES ('CK', 'XSCK-2009-0305-00009', '2009-03-05', ?, ?, ?, 1, 0)"),
           {customer, warehouse, employee});
    const qint64 id = enterReturn();
    auto conn = glmk::OpenData();
    // Taken anew because the row above was written by hand, past the program's own bookkeeping.
    base_ = ledger::baseline(*conn);
    auto *list =
        qobject_cast<frmjxcgl_xsthgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsthgl")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("销售退货管理"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("id")), QStringList{QString::number(id)});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛饭店")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("qkje")), QStringList{QStringLiteral("20.0000")});

    // A rebated line refuses the delete and keeps everything.
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE xsbid=?"), {id});
    ui::testing::queueAnswer(ui::Answer::Yes);
    // No row is clicked first: the delete acts on the row the list itself made current, here the
    // only return.
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单已有商品开始返利，无法删除！"));
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=0 WHERE xsbid=?"), {id});

    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    // The header counts as a row, so 1 means an empty list.
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000);
    // The refund's voucher goes with the return, which is why the bank is back from 990 to 1000.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM skb")).toInt(), 0);
    expectLedgerHolds();
}

TEST_F(SalesReturnTest, WithoutTheSalesEditRightTheListOnlyShows)
{
    // One character per right, counted from 0. All start off and three are switched on before the
    // list opens.
    loginState().SessionRights = QString(48, QLatin1Char('0'));
    loginState().SessionRights[22] = QLatin1Char('1');
    loginState().SessionRights[20] = QLatin1Char('1');
    loginState().SessionRights[21] = QLatin1Char('1'); // the purchase edit right is not the sales one
    auto *list =
        qobject_cast<frmjxcgl_xsthgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsthgl")));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->cmdxz->isEnabled());
    EXPECT_FALSE(list->cmdxg->isEnabled());
    EXPECT_FALSE(list->cmdsc->isEnabled());
    EXPECT_TRUE(list->cmddc->isEnabled());
}

TEST_F(SalesReturnTest, TheNumberIsMarkedRequiredAndTheFeeButtonComesLastInTheTabOrder)
{
    frmjxcgl_xsthd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    // The customer, the warehouse, the number and the employee are marked.
    QStringList marked;
    // A star belongs to a field when their centres differ by less than half the field's height and
    // its left edge lies within 4 pixels of the field's right edge. A field ending at x = 220
    // takes a star at 222 but not at 224. Both are mapped to the window, since their parents may
    // differ. The customer is measured at cmddwmc, the widget its star follows.
    for (QLabel *star : w.findChildren<QLabel *>())
        if (star->isVisible() && star->text() == QStringLiteral("*"))
            for (QWidget *field : std::initializer_list<QWidget *>{w.cmddwmc, w.cbockmc, w.txtdjh, w.cbojbr})
                if (std::abs(star->mapTo(&w, star->rect().center()).y() -
                             field->mapTo(&w, field->rect().center()).y()) < field->height() / 2 &&
                    std::abs(star->mapTo(&w, QPoint(0, 0)).x() - field->mapTo(&w, QPoint(field->width(), 0)).x()) < 4)
                    marked << field->objectName();
    EXPECT_EQ(marked.size(), 4) << marked.join(u' ').toStdString();
    EXPECT_TRUE(marked.contains(QStringLiteral("txtdjh")));
    w.cmdtc->setFocus();
    onscreen::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdfjfy);
}

// A double click anywhere on the return list's grid or on a return's lines,
// a column's header included, opens what the current row holds, as 修改 does;
// with no row it opens nothing.
TEST_F(SalesReturnTest, ADoubleClickOnAColumnHeaderOpensTheCurrentRowAndNothingWithoutOne)
{
    QStringList opened;
    // Stands in for each dialog that would open: it records the mode and id of a return, or the
    // title of another dialog, and rejects it at once so the test goes on.
    const auto noteOpened = [&] {
        ui::testing::setModalFallback([&](QDialog *d) {
            auto *entry = qobject_cast<frmjxcgl_xsthd *>(d);
            opened << (entry ? entry->Editbz + QLatin1Char(' ') + QString::number(entry->xsbid) : d->windowTitle());
            return int(QDialog::Rejected);
        });
    };
    // The fallback refers to the local list of names, so it must be gone before that list is. The
    // guard also runs when an ASSERT leaves the test early.
    const auto stop = qScopeGuard([] { ui::testing::setModalFallback(nullptr); });
    auto *list =
        qobject_cast<frmjxcgl_xsthgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsthgl")));
    ASSERT_TRUE(list);
    onscreen::show(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 1);
    noteOpened();
    testenv::doubleClickHeader(list->VSFlexGrid1, QStringLiteral("djh"));
    EXPECT_EQ(opened, QStringList());

    // Taken out while enterReturn works in the real line editor, then installed again.
    ui::testing::setModalFallback(nullptr);
    const qint64 id = enterReturn();
    // The list has picked up the new return without being told to reload.
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    noteOpened();
    testenv::clickRow(list->VSFlexGrid1, 1);
    testenv::doubleClickHeader(list->VSFlexGrid1, QStringLiteral("djh"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("Edit %1").arg(id)});

    opened.clear();
    {
        frmjxcgl_xsthd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        ASSERT_EQ(w.VSFlexGrid1->rows(), 1);
        testenv::doubleClickHeader(w.VSFlexGrid1, QStringLiteral("spmc"));
        EXPECT_EQ(opened, QStringList());
    }
    frmjxcgl_xsthd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsbid = id;
    onscreen::show(&w);
    // The header, the beer and the lager.
    ASSERT_EQ(w.VSFlexGrid1->rows(), 3);
    testenv::clickRow(w.VSFlexGrid1, 2);
    testenv::doubleClickHeader(w.VSFlexGrid1, QStringLiteral("spmc"));
    // The line editor is no return window, so its title was recorded.
    EXPECT_EQ(opened, QStringList{QStringLiteral("退货明细_修改")});
}

// The return list's filter takes Tab from its options through its dates to
// its month. Only the chosen option takes Tab and the other mode's controls
// are off, so each mode tabs through its own controls alone.
TEST_F(SalesReturnTest, TheReturnListsFilterTabsThroughItsDatesBeforeItsMonth)
{
    auto *list =
        qobject_cast<frmjxcgl_xsthgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsthgl")));
    ASSERT_TRUE(list);
    onscreen::show(list);
    const QStringList filter{"optmonth", "optqz", "dtpqsrq", "dtpjzrq", "cmbmonth"};
    QStringList chain;
    // Follows Qt's focus chain, which also holds disabled widgets, so the order of both modes is
    // seen at once. The loop ends when all five names are found, so a renamed widget must be
    // renamed in the filter too.
    for (QWidget *w = list->optmonth; chain.size() < filter.size(); w = w->nextInFocusChain())
        if (filter.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
    EXPECT_EQ(chain, filter);

    // Presses real Tab keys, so unlike the chain above it skips what is disabled or takes no Tab.
    const auto walk = [](QWidget *from, int tabs, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        from->setFocus(Qt::TabFocusReason);
        QStringList seen{from->objectName()};
        for (int i = 0; i < tabs; ++i) {
            onscreen::press(Qt::Key_Tab, keys);
            QWidget *f = QApplication::focusWidget();
            // Focus may sit on an unnamed inner widget; the nearest named parent stands for it.
            while (f && f->objectName().isEmpty())
                f = f->parentWidget();
            seen << (f ? f->objectName() : QString());
        }
        return seen;
    };
    // The month option is chosen when the list opens, so the other option and both dates are
    // passed over.
    EXPECT_EQ(walk(list->optmonth, 2), (QStringList{"optmonth", "cmbmonth", "VSFlexGrid1"}));
    EXPECT_EQ(walk(list->cmbmonth, 1, Qt::ShiftModifier), (QStringList{"cmbmonth", "optmonth"}));
    // Switches the mode: the dates now take Tab and the month does not.
    onscreen::click(list->optqz);
    EXPECT_EQ(walk(list->optqz, 3), (QStringList{"optqz", "dtpqsrq", "dtpjzrq", "VSFlexGrid1"}));
    EXPECT_EQ(walk(list->dtpqsrq, 1, Qt::ShiftModifier), (QStringList{"dtpqsrq", "optqz"}));
}

} // namespace
