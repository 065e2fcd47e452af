// Rebates as a user enters them: the purchase rebate window with its line
// editor and rebatable quantity, reopening a stored rebate, the list's
// delete of a rebate whose balance was spent, the sales rebate, and the
// cash-out window and list. Every test checks the database and the ledger.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/Posting.h"
#include "documents/rebates/Rebates.h"
#include "documents/rebates/Register.h"
#include "platform/core/SystemDate.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"
#include "support/ScreenCheck.h"
#include "support/TestScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QScreen>
#include <QDateEdit>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <map>
#include <memory>

namespace
{

using rebates::frmjxcgl_cgfld;
using rebates::frmjxcgl_cgflgl;
using rebates::frmjxcgl_xsfld;
using rebates::frmjxcgl_xsflgl;
using rebates::frmqtgl_fltxd;
using rebates::frmqtgl_fltxgl;
using rebates::RebateLineEditor;

class RebatesTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        rebates::registerWindows(shell::WindowRegistry::instance());
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
        EXPECT_EQ(ledger::describe(ledger::checkRebateMarks(*conn)), QString());
    }

    // A goods document of `partner` on `day` with one line of beer.
    qint64 document(posting::KindId id, qint64 partner, const QDate &day, double sl, double flfk = 0)
    {
        const posting::DocumentKind &k = posting::kind(id);
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("P");
        d.ywrq = day;
        d.dwid = partner;
        d.ckid = warehouse;
        d.jbrid = employee;
        d.yhzhid = cash;
        d.lines = {{beer, sl, 10, {}}};
        d.yhhje = sl * 10;
        d.flfk = flfk;
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Adds one line of `goods` for the period through the line editor and
    // returns the quantity the editor showed.
    static QString addLine(rebates::RebateEntryFrame &w, const char *goods, const QDate &from, const QDate &to,
                           const char *price)
    {
        QString shown;
        onModal<RebateLineEditor>([&](RebateLineEditor *ed) {
            ed->txtspmc->setText(QString::fromUtf8(goods));
            QTest::keyClick(ed->txtspmc, Qt::Key_Return);
            ed->dtpqsrq->setDate(from);
            ed->dtpjzrq->setDate(to);
            shown = ed->txtsl->text();
            ed->txtfldj->setText(QString::fromUtf8(price));
            ui::testing::queueAnswer(ui::Answer::No);
            ed->cmdedit->click();
        });
        w.cmdxz->click();
        return shown;
    }

    // The rebate window of either side, not shown yet.
    static std::unique_ptr<rebates::RebateEntryFrame> rebateWindow(bool sales)
    {
        if (sales)
            return std::make_unique<frmjxcgl_xsfld>();
        return std::make_unique<frmjxcgl_cgfld>();
    }

    // A new rebate of either side, shown, with the partner found by `partner`.
    static std::unique_ptr<rebates::RebateEntryFrame> newRebateOf(bool sales, const char *partner)
    {
        std::unique_ptr<rebates::RebateEntryFrame> w = rebateWindow(sales);
        w->Editbz = QStringLiteral("Add");
        onscreen::show(w.get());
        w->txtdwmc->setText(QString::fromUtf8(partner));
        QTest::keyClick(w->txtdwmc, Qt::Key_Return);
        return w;
    }

    // 100 beer in the warehouse from its opening, so that it can be sold.
    void stockBeerToSell()
    {
        testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,100)"), {warehouse, beer});
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 100 WHERE id=?"), {beer});
        testenv::exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?,?,100,5)"),
                      {warehouse, beer});
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }

    static double balance(qint64 partner)
    {
        return number(QStringLiteral("SELECT flje FROM wldwb WHERE id=?"), {partner});
    }

    // A purchase rebate of supplier A over March, 2 per unit, entered in the window.
    qint64 enterRebate(QString *shownQuantity = nullptr)
    {
        frmjxcgl_cgfld w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        w.txtdwmc->setText(QStringLiteral("青岛"));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbojbr, QStringLiteral("张三"));
        const QString shown = addLine(w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 31), "2");
        if (shownQuantity)
            *shownQuantity = shown;
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        return w.flbid;
    }

    ledger::Baseline base_;
};

TEST_F(RebatesTest, APurchaseRebateCoversTheSuppliersLinesOfThePeriod)
{
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 1), 30);
    document(posting::KindId::PurchaseReturn, supplierA, QDate(2009, 3, 4), 5);
    document(posting::KindId::PurchaseReceipt, supplierB, QDate(2009, 3, 2), 70);
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 2, 28), 90);

    QString shown;
    const qint64 id = enterRebate(&shown);
    ASSERT_NE(id, 0);
    EXPECT_EQ(shown, QStringLiteral("25.00"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM flb WHERE id=?"), {id}).toString(),
              QStringLiteral("CGFL-2009-0305-00001"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {id}), 25);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hjje FROM flb WHERE id=?"), {id}), 50);
    EXPECT_DOUBLE_EQ(balance(supplierA), 50);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM cgb_mx WHERE yfl=1")), 2);
    expectLedgerHolds();
}

// A stored rebate shows the quantity it stored. Worked out again (its period
// moved) the quantity once counted the receipt the rebate itself covers (30):
// it counts only what no rebate covers, and the save gives the receipt up.
TEST_F(RebatesTest, AStoredRebateWorkedOutAgainCountsOnlyLinesNoRebateCovers)
{
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 1), 30);
    const qint64 id = enterRebate();
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 3), 4);
    frmjxcgl_cgfld w;
    w.Editbz = QStringLiteral("Edit");
    w.flbid = id;
    w.show();
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("60.0000"));
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    w.VSFlexGrid1->select(1, 0);
    onModal<RebateLineEditor>([](RebateLineEditor *ed) {
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("30.00"));
        // Only the later receipt is no rebate's: the rebate's own still is its.
        ed->dtpjzrq->setDate(QDate(2009, 3, 4));
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("4.00"));
        ed->dtpqsrq->setDate(QDate(2009, 3, 2));
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("4.00"));
        ed->dtpqsrq->setDate(QDate(2009, 3, 1));
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("4.00"));
        ed->txtfldj->setText(QStringLiteral("3"));
        ed->cmdedit->click();
    });
    w.cmdxg->click();
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("12.0000"));
    EXPECT_EQ(w.txtflje->text(), QStringLiteral("12.0000"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_DOUBLE_EQ(balance(supplierA), 12);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), {id}), 4);
    // The receipt of 30 is no rebate's any more; the one of 4 is this one's.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(sl || ':' || yfl, ' ') FROM (SELECT sl, yfl FROM "
                                             "cgb_mx ORDER BY id)"))
                  .toString(),
              QStringLiteral("30.0:0 4.0:1"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb")), 1);
    expectLedgerHolds();
}

// A stored rebate whose supplier or employee record is gone opened with its
// figures and nothing said: it is told as a document gone, the window keeps
// only the maker and the employee list, and it cannot be saved.
TEST_F(RebatesTest, AStoredRebateWhoseSupplierOrEmployeeIsGoneIsToldAsDeleted)
{
    const struct {
        const char *table;
        qint64 row;
    } cases[] = {{"wldwb", supplierA}, {"ygxxb", employee}};
    const qint64 id = enterRebate();
    for (const auto &c : cases) {
        const QString table = QLatin1String(c.table);
        testenv::exec(QStringLiteral("UPDATE %1 SET id=-id WHERE id=?").arg(table), {c.row});
        frmjxcgl_cgfld w;
        w.Editbz = QStringLiteral("Edit");
        w.flbid = id;
        onscreen::show(&w);
        testenv::exec(QStringLiteral("UPDATE %1 SET id=-id WHERE id=?").arg(table), {-c.row});
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！")) << c.table;
        EXPECT_FALSE(w.cmdbc->isEnabled()) << c.table;
        EXPECT_EQ(w.VSFlexGrid1->rows(), 1) << c.table;
        EXPECT_EQ(w.txtdjh->text(), QString()) << c.table;
        EXPECT_EQ(w.txtdwmc->text(), QString()) << c.table;
        EXPECT_FALSE(w.txtzdr->text().isEmpty()) << c.table;
    }
}

TEST_F(RebatesTest, PrintsTheRebateAndTheListToPdf)
{
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 1), 30);
    const qint64 id = enterRebate();
    frmjxcgl_cgfld w;
    w.Editbz = QStringLiteral("Edit");
    w.flbid = id;
    w.show();
    const QString document = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("rebate.pdf")));
    EXPECT_TRUE(document.contains(QStringLiteral("采购返利单"))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("青岛啤酒"))) << document.toStdString();
    EXPECT_TRUE(document.contains(jxc::systemdate::shortText(QDate(2009, 3, 31)))) << document.toStdString();

    auto *list = qobject_cast<frmjxcgl_cgflgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cgflgl")));
    ASSERT_TRUE(list);
    const QString listed = printToPdf(list->cmddy, dir_->filePath(QStringLiteral("list.pdf")));
    EXPECT_TRUE(listed.contains(QStringLiteral("青岛啤酒厂"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("CGFL-2009-0305-00001"))) << listed.toStdString();
}

// The rebate line editor spaces its remark label as its quantity label.
TEST_F(RebatesTest, TheEditorLabelsItsRemarkInItsOwnSpacing)
{
    const auto w = newRebateOf(false, "青岛");
    QStringList labels;
    onModal<RebateLineEditor>([&labels](RebateLineEditor *ed) {
        labels = onscreen::shownLabels(ed);
        ed->cmdtc->click();
    });
    onscreen::click(w->cmdxz);
    EXPECT_TRUE(labels.contains(QStringLiteral("备    注："))) << labels.join(u'|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("备 注："))) << labels.join(u'|').toStdString();
}

// Each rebate line editor marks only its goods with "*" (its price carried
// one too); the sales side's editor rows the period beside the
// 规格型号, quantity, price and amount together and the remark across
// the last row (it had the amount and the remark together, the period last).
TEST_F(RebatesTest, EachSidesEditorMarksOnlyTheGoodsAndTheSalesEditorRowsItsFieldsAsDesigned)
{
    for (const bool sales : {false, true}) {
        const auto w = newRebateOf(sales, sales ? "饭店" : "青岛");
        QStringList labels;
        std::map<const char *, int> row;
        onModal<RebateLineEditor>([&](RebateLineEditor *ed) {
            labels = onscreen::shownLabels(ed);
            for (const auto &[name, box] : std::initializer_list<std::pair<const char *, QWidget *>>{
                     {"txtggxh", ed->txtggxh},
                     {"dtpqsrq", ed->dtpqsrq},
                     {"dtpjzrq", ed->dtpjzrq},
                     {"txtsl", ed->txtsl},
                     {"txtfldj", ed->txtfldj},
                     {"txtflje", ed->txtflje},
                     {"txtbz", ed->txtbz}})
                row[name] = box->mapTo(ed, box->rect().center()).y();
            ed->cmdtc->click();
        });
        onscreen::click(w->cmdxz);
        EXPECT_EQ(labels.count(QStringLiteral("*")), 1) << sales << labels.join(u'|').toStdString();
        if (!sales)
            continue;
        EXPECT_NEAR(row["dtpqsrq"], row["txtggxh"], 4);
        EXPECT_NEAR(row["dtpjzrq"], row["txtggxh"], 4);
        EXPECT_GT(row["txtsl"], row["txtggxh"] + 4);
        EXPECT_NEAR(row["txtfldj"], row["txtsl"], 4);
        EXPECT_NEAR(row["txtflje"], row["txtsl"], 4);
        EXPECT_GT(row["txtbz"], row["txtsl"] + 4);
    }
}

// A goods chosen and its name then emptied went in as a line without a name:
// OK refuses an empty goods name, on either side, and writes nothing.
TEST_F(RebatesTest, EachSidesEditorRefusesAnEmptiedGoodsName)
{
    for (const bool sales : {false, true}) {
        const auto w = newRebateOf(sales, sales ? "饭店" : "青岛");
        QWidget *focus = nullptr;
        onModal<RebateLineEditor>([&](RebateLineEditor *ed) {
            onscreen::show(ed);
            onscreen::click(ed->txtspmc);
            onscreen::type(QStringLiteral("SP001"));
            onscreen::press(Qt::Key_Return);
            onscreen::click(ed->txtspmc);
            onscreen::press(Qt::Key_Delete);
            onscreen::click(ed->cmdedit);
            focus = QApplication::focusWidget();
            EXPECT_EQ(focus, ed->txtspmc) << sales;
            ed->reject();
        });
        onscreen::click(w->cmdxz);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择商品！")) << sales;
        EXPECT_EQ(w->VSFlexGrid1->rows(), 1) << sales;
    }
}

TEST_F(RebatesTest, TheEditorRefusesASecondLineOfTheSameGoodsAndAMissingPrice)
{
    frmjxcgl_cgfld w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.txtdwmc->setText(QStringLiteral("青岛"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    addLine(w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 31), "2");
    onModal<RebateLineEditor>([](RebateLineEditor *ed) {
        ed->txtspmc->setText(QStringLiteral("SP002"));
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        ed->txtfldj->setText(QStringLiteral("x"));
        // The refusal leaves the focus where it was.
        QApplication::setActiveWindow(ed);
        ed->txtbz->setFocus();
        ed->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写返利单价！"));
        EXPECT_TRUE(ed->txtbz->hasFocus());
        ed->txtspmc->setText(QStringLiteral("SP001"));
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        ed->txtfldj->setText(QStringLiteral("1"));
        ed->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品已经添加过，请直接修改其数量"));
        EXPECT_TRUE(ed->txtspmc->text().isEmpty());
        ed->cmdtc->click();
    });
    w.cmdxz->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
    // Without an employee nothing is saved.
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空！"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb")), 0);
}

TEST_F(RebatesTest, TheEditorsGoodsListIsWorkedWithTheKeys)
{
    // A disabled goods is still listed here, and its supplier rebate price comes with it.
    const qint64 old = insert(QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw, tybz, fljg_gys) "
                                             "VALUES ('SP003', '旧啤酒', 'JPJ', '6瓶', '件', 1, 1.5)"));
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 1), 30);
    frmjxcgl_cgfld w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.txtdwmc->setText(QStringLiteral("青岛"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    onModal<RebateLineEditor>([&](RebateLineEditor *ed) {
        QApplication::setActiveWindow(ed);
        ed->txtspmc->setFocus();
        ui::DropDownGrid *list = ed->VSFlexGrid1;
        // Down in the empty box lists every goods and leaves the focus in the box.
        QTest::keyClick(ed->txtspmc, Qt::Key_Down);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->rows(), 4);
        EXPECT_TRUE(ed->txtspmc->hasFocus());
        // A second Down goes into the list; Down and Up move its current row.
        QTest::keyClick(ed->txtspmc, Qt::Key_Down);
        EXPECT_TRUE(list->keysInList());
        QTest::keyClick(ed->txtspmc, Qt::Key_Down);
        QTest::keyClick(ed->txtspmc, Qt::Key_Down);
        EXPECT_EQ(list->row(), 3);
        QTest::keyClick(ed->txtspmc, Qt::Key_Up);
        QTest::keyClick(ed->txtspmc, Qt::Key_Up);
        EXPECT_EQ(list->row(), 1);
        // Up on the first row goes back to the box; the list stays.
        QTest::keyClick(ed->txtspmc, Qt::Key_Up);
        EXPECT_TRUE(ed->txtspmc->hasFocus());
        EXPECT_TRUE(list->isVisible());
        // Enter in the list chooses its current row and moves on to the price.
        QTest::keyClick(ed->txtspmc, Qt::Key_Down);
        for (int row = 1; list->textMatrix(row, 0) != QString::number(old); ++row)
            QTest::keyClick(ed->txtspmc, Qt::Key_Down);
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("旧啤酒"));
        EXPECT_EQ(ed->txtspmcTag(), QString::number(old));
        EXPECT_EQ(ed->ChosenGoodsCode(), QStringLiteral("SP003"));
        EXPECT_EQ(ed->txtdw->text(), QStringLiteral("件"));
        EXPECT_EQ(ed->txtfldj->text(), QStringLiteral("1.5000"));
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(ed->txtfldj->hasFocus());
        // Typing lists what matches; Enter in the box takes the first row.
        ed->txtspmc->setText(QStringLiteral("qdpj"));
        EXPECT_TRUE(list->isVisible());
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        EXPECT_EQ(ed->txtspmcTag(), QString::number(beer));
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("30.00"));
        // The price stays when the goods has no rebate price of its own.
        EXPECT_EQ(ed->txtfldj->text(), QStringLiteral("1.5000"));
        EXPECT_EQ(ed->txtflje->text(), QStringLiteral("45.0000"));
        ed->cmdtc->click();
    });
    w.cmdxz->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
}

// The purchase rebate's line editor wrote a goods taken from its list
// without the look-up its window runs: the hidden list kept the rows it was
// taken from. It holds the goods matching the taken name; the sales side's
// list keeps its rows.
TEST_F(RebatesTest, ThePurchaseSidesEditorLooksATakenGoodsNameUp)
{
    for (const bool sales : {false, true}) {
        SCOPED_TRACE(sales ? "sales" : "purchase");
        const std::unique_ptr<rebates::RebateEntryFrame> w = newRebateOf(sales, sales ? "饭店" : "青岛");
        onModal<RebateLineEditor>([&](RebateLineEditor *ed) {
            onscreen::show(ed);
            onscreen::click(ed->txtspmc);
            onscreen::type(QStringLiteral("PJ"));
            ASSERT_EQ(ed->VSFlexGrid1->rows(), 3);
            onscreen::press(Qt::Key_Down);
            onscreen::press(Qt::Key_Down);
            onscreen::press(Qt::Key_Return);
            EXPECT_EQ(ed->txtspmcTag(), QString::number(lager));
            EXPECT_EQ(ed->VSFlexGrid1->rows(), sales ? 3 : 2);
            ed->cmdtc->click();
        });
        w->cmdxz->click();
    }
}

TEST_F(RebatesTest, EachSidesEditorProposesItsOwnRebatePriceAndKeepsItsTabOrder)
{
    testenv::exec(QStringLiteral("UPDATE spxxb SET fljg_gys = 2, fljg_kh = 0.5 WHERE id=?"), {beer});
    const struct {
        bool sales;
        const char *partner, *price, *afterGoods;
    } cases[] = {
        // A purchase line goes through the picker and the period first, a
        // sales line straight on to the price.
        {false, "青岛", "2.0000", "cmdspmc"},
        {true, "饭店", "0.5000", "txtfldj"},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<rebates::RebateEntryFrame> w = newRebateOf(c.sales, c.partner);
        onModal<RebateLineEditor>([&](RebateLineEditor *ed) {
            ed->txtspmc->setText(QStringLiteral("SP001"));
            QTest::keyClick(ed->txtspmc, Qt::Key_Return);
            EXPECT_EQ(ed->txtfldj->text(), QString::fromUtf8(c.price)) << c.partner;
            EXPECT_EQ(ed->txtspmc->nextInFocusChain()->objectName(), QString::fromUtf8(c.afterGoods)) << c.partner;
            ed->cmdtc->click();
        });
        w->cmdxz->click();
    }
}

TEST_F(RebatesTest, DeletingASpentRebateAsksOnlyWhetherToDelete)
{
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 1), 30);
    enterRebate();
    // A later receipt pays 40 of the 60 with the rebate balance.
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 5), 4, 40);
    ASSERT_DOUBLE_EQ(balance(supplierA), 20);
    auto *list = qobject_cast<frmjxcgl_cgflgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cgflgl")));
    ASSERT_TRUE(list);
    onscreen::show(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    struct Case {
        ui::Answer answer;
        QStringList messages;
        int rebatesLeft;
        double balance;
    } cases[] = {
        {ui::Answer::No, {QStringLiteral("确认删除该返利记录吗？")}, 1, 20},
        {ui::Answer::Yes, {QStringLiteral("确认删除该返利记录吗？"), QStringLiteral("删除成功!")}, 0, -40},
    };
    for (const Case &c : cases) {
        ui::testing::messages().clear();
        ui::testing::queueAnswer(c.answer);
        onscreen::click(list->cmdsc);
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb")), c.rebatesLeft);
        EXPECT_EQ(list->VSFlexGrid1->rows(), 1 + c.rebatesLeft);
        EXPECT_DOUBLE_EQ(balance(supplierA), c.balance);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM cgb_mx WHERE yfl=1")), c.rebatesLeft);
    }
    expectLedgerHolds();
}

// The two sides number what is left of their lines differently, and reach
// the fee button and the lines in their own order.
TEST_F(RebatesTest, EachSideNumbersTheLinesLeftByADeleteAndTabsToItsOwnLastStops)
{
    const struct {
        bool sales;
        const char *partner;
        QStringList numbersLeft;
        const char *afterExit, *last;
    } cases[] = {
        {false, "青岛", {QStringLiteral("2")}, "cmdfjfy", "VSFlexGrid1"},
        {true, "饭店", {QStringLiteral("1")}, "VSFlexGrid1", "cmdfjfy"},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<rebates::RebateEntryFrame> w = newRebateOf(c.sales, c.partner);
        addLine(*w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 31), "2");
        addLine(*w, "SP002", QDate(2009, 3, 1), QDate(2009, 3, 31), "1");
        ASSERT_EQ(w->VSFlexGrid1->rows(), 3) << c.partner;
        w->VSFlexGrid1->select(1, 0);
        ui::testing::queueAnswer(ui::Answer::Ok);
        onscreen::click(w->cmdsc);
        QStringList numbers;
        for (int row = 1; row < w->VSFlexGrid1->rows(); ++row)
            numbers << w->VSFlexGrid1->textMatrix(row, 0);
        EXPECT_EQ(numbers, c.numbersLeft) << c.partner;
        QStringList after;
        for (QWidget *x = w->cmdtc->nextInFocusChain(); x != w->cmdtc && after.size() < 2; x = x->nextInFocusChain())
            if (x == w->cmdfjfy || x == w->VSFlexGrid1)
                after << x->objectName();
        EXPECT_EQ(after, (QStringList{QString::fromUtf8(c.afterExit), QString::fromUtf8(c.last)})) << c.partner;
        ui::testing::queueAnswer(ui::Answer::Yes);
        w->close();
    }
}

// A rebate's amount cut short in the grid ("150,000,023.9…") read as
// another number: on either side its column widens to the whole figure.
TEST_F(RebatesTest, ARebatesAmountShowsWholeInTheGridNotCut)
{
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 1), 30);
    const std::unique_ptr<rebates::RebateEntryFrame> w = newRebateOf(false, "青岛");
    addLine(*w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 31), "5000000.7995");
    ui::FlexGrid *grid = w->VSFlexGrid1;
    ASSERT_EQ(grid->rows(), 2);
    const int je = grid->colIndex(QStringLiteral("je"));
    EXPECT_EQ(grid->textMatrix(1, je), QStringLiteral("150,000,023.9850"));
    const QTableView *view = grid->view();
    EXPECT_LE(screencheck::cellTextWidth(view, view->model()->index(0, je - 1)), screencheck::cellRoom(view, je - 1));
    EXPECT_EQ(grid->colWidth(je), 1400);
    ui::testing::queueAnswer(ui::Answer::Yes);
    w->close();
}

TEST_F(RebatesTest, ASalesRebateCoversTheCustomersIssues)
{
    stockBeerToSell();
    document(posting::KindId::SalesIssue, customer, QDate(2009, 3, 3), 12);
    frmjxcgl_xsfld w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_TRUE(w.txtdjh->text().startsWith(QStringLiteral("XSFL-")));
    w.txtdwmc->setText(QStringLiteral("饭店"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    choose(w.cbojbr, QStringLiteral("张三"));
    EXPECT_EQ(addLine(w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 5), "0.5"), QStringLiteral("12.00"));
    // A lone sign or point is no rebate granted.
    for (const char *none : {"-", ".", "-.", ""}) {
        w.txtflje->setText(QString::fromLatin1(none));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额")) << none;
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb")), 0) << none;
    }
    // The granted rebate typed below the due total is granted as typed.
    w.txtflje->setText(QStringLiteral("5"));
    emit w.txtflje->textEdited(QStringLiteral("5"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_DOUBLE_EQ(balance(customer), 5);
    EXPECT_EQ(number(QStringLiteral("SELECT djlx FROM flb")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM xsb_mx WHERE yfl=1")), 1);
    expectLedgerHolds();
}

// Each side's lines show their period in the system's short date form
// ("2009/3/1" under zh_CN); the save, and the line editor opened on a stored
// line, take the dates the cells keep: the period was read back from the
// cells' texts as ISO dates.
TEST_F(RebatesTest, EachSidesPeriodShowsInTheShortDateFormAndIsSavedAsTheDate)
{
    testenv::SystemLocale locale("zh_CN");
    stockBeerToSell();
    document(posting::KindId::PurchaseReceipt, supplierA, QDate(2009, 3, 3), 12);
    document(posting::KindId::SalesIssue, customer, QDate(2009, 3, 3), 12);
    auto period = [](qint64 id) {
        return testenv::scalar(QStringLiteral("SELECT flqsrq || ' ' || fljzrq FROM flb_mx WHERE flbid=?"), {id})
            .toString();
    };
    for (const bool sales : {false, true}) {
        SCOPED_TRACE(sales ? "sales" : "purchase");
        const std::unique_ptr<rebates::RebateEntryFrame> w = newRebateOf(sales, sales ? "饭店" : "青岛");
        choose(w->cbojbr, QStringLiteral("张三"));
        addLine(*w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 31), "1");
        ui::FlexGrid *g = w->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 2);
        EXPECT_EQ(g->text(1, QStringLiteral("qsrq")), QStringLiteral("2009/3/1"));
        EXPECT_EQ(g->text(1, QStringLiteral("jzrq")), QStringLiteral("2009/3/31"));
        w->cmdbc->click();
        ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        const qint64 id = testenv::scalar(QStringLiteral("SELECT MAX(id) FROM flb")).toLongLong();
        EXPECT_EQ(period(id), QStringLiteral("2009-03-01 2009-03-31"));

        const std::unique_ptr<rebates::RebateEntryFrame> stored = rebateWindow(sales);
        stored->Editbz = QStringLiteral("Edit");
        stored->flbid = id;
        onscreen::show(stored.get());
        ui::FlexGrid *s = stored->VSFlexGrid1;
        ASSERT_EQ(s->rows(), 2);
        EXPECT_EQ(s->text(1, QStringLiteral("qsrq")), QStringLiteral("2009/3/1"));
        EXPECT_EQ(s->text(1, QStringLiteral("jzrq")), QStringLiteral("2009/3/31"));
        s->select(1, 0);
        onModal<RebateLineEditor>([](RebateLineEditor *ed) {
            EXPECT_EQ(ed->dtpqsrq->date(), QDate(2009, 3, 1));
            EXPECT_EQ(ed->dtpjzrq->date(), QDate(2009, 3, 31));
            ed->dtpjzrq->setDate(QDate(2009, 3, 30));
            ed->cmdedit->click();
        });
        stored->cmdxg->click();
        EXPECT_EQ(s->text(1, QStringLiteral("jzrq")), QStringLiteral("2009/3/30"));
        stored->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_EQ(period(id), QStringLiteral("2009-03-01 2009-03-30"));
    }
    expectLedgerHolds();
}

// The sales rebate's own print names the document whatever title the page
// settings hold; its list keeps the title the user set. (The entry window
// once left a changed title in place.)
TEST_F(RebatesTest, TheSalesRebatePrintoutAlwaysReadsSalesRebate)
{
    stockBeerToSell();
    document(posting::KindId::SalesIssue, customer, QDate(2009, 3, 3), 12);
    testenv::exec(QStringLiteral("UPDATE reportset SET obj_Name='别的标题' WHERE obj='PageHeader_bt' AND "
                                 "frmName IN ('frmjxcgl_xsfld', 'frmjxcgl_xsflgl')"));
    frmjxcgl_xsfld w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    w.txtdwmc->setText(QStringLiteral("饭店"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    choose(w.cbojbr, QStringLiteral("张三"));
    addLine(w, "SP001", QDate(2009, 3, 1), QDate(2009, 3, 5), "0.5");
    const QString document = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("rebate.pdf")));
    EXPECT_TRUE(document.contains(QStringLiteral("销售返利单"))) << document.toStdString();
    EXPECT_FALSE(document.contains(QStringLiteral("别的标题"))) << document.toStdString();
    w.cmdbc->click();
    ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));

    auto *list = qobject_cast<frmjxcgl_xsflgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsflgl")));
    ASSERT_TRUE(list);
    const QString listed = printToPdf(list->cmddy, dir_->filePath(QStringLiteral("list.pdf")));
    EXPECT_TRUE(listed.contains(QStringLiteral("别的标题"))) << listed.toStdString();
}

TEST_F(RebatesTest, ACashOutLowersTheBalanceAndAnEditIsWrittenAsANewRow)
{
    testenv::exec(QStringLiteral("UPDATE wldwb SET flje = 100 WHERE id=?"), {customer});
    base_ = [] {
        auto conn = glmk::OpenData();
        return ledger::baseline(*conn);
    }();
    auto *list = qobject_cast<frmqtgl_fltxgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_fltxgl")));
    ASSERT_TRUE(list);
    onModal<frmqtgl_fltxd>([this](frmqtgl_fltxd *w) {
        EXPECT_EQ(w->txtdjh->text(), QStringLiteral("FLTX-2009-0305-00001"));
        w->txtdwmc->setText(QStringLiteral("饭店"));
        QTest::keyClick(w->txtdwmc, Qt::Key_Return);
        EXPECT_EQ(w->txtdwmcTag(), QString::number(customer));
        choose(w->cbojbr, QStringLiteral("张三"));
        // A lone sign or point is no amount to cash out.
        for (const char *none : {"-", ".", "-.", ""}) {
            w->txtje->setText(QString::fromLatin1(none));
            w->cmdbc->click();
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额")) << none;
        }
        w->txtje->setText(QStringLiteral("120"));
        ui::testing::queueAnswer(ui::Answer::No);
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("可返利金额小于本次提现金额，是否继续？"));
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fltxb")), 0);
        w->txtje->setText(QStringLiteral("70"));
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    });
    list->cmdxz->click();
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_DOUBLE_EQ(balance(customer), 30);
    const qint64 id = testenv::scalar(QStringLiteral("SELECT id FROM fltxb")).toLongLong();

    list->VSFlexGrid1->select(1, 0);
    onModal<frmqtgl_fltxd>([](frmqtgl_fltxd *w) {
        EXPECT_EQ(w->txtje->text(), QStringLiteral("70.0000"));
        w->txtje->setText(QStringLiteral("90"));
        w->cmdbc->click();
    });
    list->cmdxg->click();
    // A new id, the same generated number, and the list shows the new row.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fltxb")), 1);
    const qint64 newId = testenv::scalar(QStringLiteral("SELECT id FROM fltxb")).toLongLong();
    EXPECT_NE(newId, id);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM fltxb")).toString(),
              QStringLiteral("FLTX-2009-0305-00001"));
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(list->VSFlexGrid1->text(1, QStringLiteral("id")), QString::number(newId));
    EXPECT_DOUBLE_EQ(balance(customer), 10);
    expectLedgerHolds();

    list->VSFlexGrid1->select(1, 0);
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_DOUBLE_EQ(balance(customer), 100);
    expectLedgerHolds();
}

// The number is stored as typed, blanks and all, and compared without them;
// a cash-out of nothing is kept and moves nothing, one below nothing raises
// the balance.
TEST_F(RebatesTest, ACashOutKeepsItsNumberAsTypedAndTakesAnAmountOfNothing)
{
    testenv::exec(QStringLiteral("UPDATE wldwb SET flje = 100 WHERE id=?"), {customer});
    testenv::exec(QStringLiteral("INSERT INTO fltxb (djh, autodjh, ywrq, jbrid, dwid, txje) "
                                 "VALUES ('T-1', 'T-1', '2009-03-02', ?, ?, 0)"),
                  {employee, customer});
    const struct {
        const char *number;
        const char *amount;
        const char *message;
    } cases[] = {{" T-1 ", "0", "已存在该单据号,请更换!"},
                 {" T-2 ", "0", "保存成功!"},
                 // The stored " T-2 " is not the trimmed "T-2" typed now;
                 // the very number stored is taken.
                 {"T-2", "0", "保存成功!"},
                 {" T-2 ", "0", "已存在该单据号,请更换!"},
                 {" T-3 ", "-50", "保存成功!"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        frmqtgl_fltxd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onscreen::enter(w.txtdwmc, QStringLiteral("饭店"));
        ASSERT_EQ(w.txtdwmcTag(), QString::number(customer));
        choose(w.cbojbr, QStringLiteral("张三"));
        onscreen::click(w.txtdjh);
        onscreen::press(Qt::Key_A, Qt::ControlModifier);
        onscreen::type(QString::fromUtf8(c.number));
        onscreen::click(w.txtje);
        onscreen::type(QString::fromUtf8(c.amount));
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT djh FROM fltxb WHERE autodjh<>'T-1' ORDER BY id")).toString(),
              QStringLiteral(" T-2 "));
    // Paying out −50, once refused, raises the balance by 50.
    EXPECT_DOUBLE_EQ(balance(customer), 150);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT txje FROM fltxb WHERE djh=' T-3 '")), -50);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fltxb WHERE trim(djh)='T-2'")), 2);
}

// A 12a pasted into the amount neither entered it nor said anything; it
// is refused with a word, the amount left as it was, and the save then
// stores that amount.
TEST_F(RebatesTest, AWordPastedIntoTheCashOutAmountIsRefusedWithAMessage)
{
    testenv::exec(QStringLiteral("UPDATE wldwb SET flje = 100 WHERE id=?"), {customer});
    frmqtgl_fltxd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("饭店"));
    choose(w.cbojbr, QStringLiteral("张三"));
    onscreen::click(w.txtje);
    onscreen::type(QStringLiteral("7"));
    ui::testing::messages().clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    onscreen::press(Qt::Key_Insert, Qt::ShiftModifier);
    onscreen::settle();
    EXPECT_EQ(w.txtje->text(), QStringLiteral("7"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("粘贴后不是数字，没有输入：“12a”。"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT txje FROM fltxb")), 7);
}

// On an 800×600 screen the rebate windows' maker box once showed "统管理员",
// the administrator's name cut at its left: the boxes keep it whole, opened
// as the lists open them.
TEST_F(RebatesTest, OnASmallScreenTheMakerBoxShowsTheAdministratorsNameWhole)
{
    QScreen *small = testenv::smallScreen();
    ASSERT_NE(small, nullptr);
    loginState().SessionOperatorName = QStringLiteral("系统管理员");
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(small->geometry().center());
    for (const char *list : {"frmjxcgl_cgflgl", "frmjxcgl_xsflgl", "frmqtgl_fltxgl"}) {
        SCOPED_TRACE(list);
        auto *l = qobject_cast<frames::DocumentListFrame *>(
            shell::WindowRegistry::instance().open(QString::fromLatin1(list)));
        ASSERT_NE(l, nullptr);
        bool seen = false;
        ui::testing::queueModal([&](QDialog *d) {
            QCoreApplication::processEvents();
            auto *zdr = d->findChild<QLineEdit *>(QStringLiteral("txtzdr"));
            if (!zdr)
                return int(QDialog::Rejected);
            seen = true;
            EXPECT_EQ(d->screen(), small);
            EXPECT_EQ(zdr->text(), QStringLiteral("系统管理员"));
            EXPECT_GE(screencheck::textWidth(zdr), zdr->fontMetrics().horizontalAdvance(zdr->text()));
            for (const screencheck::Fault &f : screencheck::check(d, false))
                ADD_FAILURE() << screencheck::checkName(f.check) << " " << f.control.toStdString() << " "
                              << f.detail.toStdString();
            return int(QDialog::Rejected);
        });
        l->cmdxz->click();
        EXPECT_TRUE(seen);
    }
    QCursor::setPos(pointer);
}

// Typing on after a choice keeps the chosen partner; the save then finds the
// typed name is not that partner's and sends the user back to the picker.
TEST_F(RebatesTest, ACashOutsRetypedPartnerKeepsTheChoiceAndTheSaveRefusesTheName)
{
    frmqtgl_fltxd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("饭店"));
    ASSERT_EQ(w.txtdwmcTag(), QString::number(customer));
    onscreen::type(QStringLiteral("X"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(customer));
    choose(w.cbojbr, QStringLiteral("张三"));
    w.txtje->setText(QStringLiteral("5"));
    onscreen::clickBackground(&w); // the list the typing dropped down
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该单位，请重新选择单位！"));
    EXPECT_EQ(w.txtdwmc->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w.cmddw);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fltxb")), 0);
}

// The cash-out's partner list dropped 30 twips left of the box and 60 below
// it; it stands directly under the box, at its left edge.
TEST_F(RebatesTest, ACashOutsPartnerListDropsDirectlyUnderTheBox)
{
    frmqtgl_fltxd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("饭店"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(onscreen::placedUnder(w.VSFlexGrid2, w.txtdwmc).topLeft(), QPoint(0, 0));
}

// A stored cash-out's partner was written without its look-up: the hidden
// list stayed empty, and Enter in the box took nothing, where it takes the
// first partner matching the stored name.
TEST_F(RebatesTest, AStoredCashOutsPartnerIsLookedUpSoEnterTakesTheFirstMatch)
{
    const qint64 shortName =
        insert(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (2, 'KH002', '青岛', 'QD', 0)"));
    const qint64 stored = insert(QStringLiteral("INSERT INTO fltxb (djh, autodjh, ywrq, jbrid, dwid, txje) "
                                                "VALUES ('FLTX-1', 'FLTX-1', '2009-03-05', ?, ?, 5)"),
                                 {employee, shortName});
    frmqtgl_fltxd w;
    w.Editbz = QStringLiteral("Edit");
    w.fltxbid = stored;
    onscreen::show(&w);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(shortName));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    // Every partner in use whose name holds it: the brewery, the restaurant
    // and the stored one, in the table's order.
    ASSERT_EQ(w.VSFlexGrid2->rows(), 4);
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(supplierA));
}

// The cash-out list read again only after a save: a search's result stayed
// after the cash-out window was left unsaved. It reads again by its filter
// whenever the window closes.
TEST_F(RebatesTest, TheCashOutListReadsAgainByItsFilterWheneverItsWindowCloses)
{
    insert(QStringLiteral("INSERT INTO fltxb (djh, autodjh, ywrq, jbrid, dwid, txje) "
                          "VALUES ('FLTX-1', 'FLTX-1', '2009-03-05', ?, ?, 5)"),
           {employee, customer});
    auto *list = qobject_cast<frmqtgl_fltxgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_fltxgl")));
    ASSERT_TRUE(list);
    onscreen::show(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    // What a search that found nothing leaves.
    list->fltxbsql_wgfz(QStringLiteral("SELECT fltxb.*, wldwb.dwmc, ygxxb.ygmc FROM fltxb INNER JOIN wldwb ON "
                                       "fltxb.dwid = wldwb.id INNER JOIN ygxxb ON fltxb.jbrid = ygxxb.id WHERE 1=0"));
    ASSERT_EQ(list->VSFlexGrid1->rows(), 1);
    onModal<frmqtgl_fltxd>([](frmqtgl_fltxd *w) {
        ui::testing::queueAnswer(ui::Answer::Yes); // leave it unsaved
        w->cmdtc->click();
    });
    onscreen::click(list->cmdxz);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fltxb")), 1);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 2);
}

TEST_F(RebatesTest, AClosedPeriodShowsACashOutButDoesNotSaveIt)
{
    testenv::exec(QStringLiteral("INSERT INTO fltxb (djh, autodjh, ywrq, jbrid, dwid, txje) "
                                 "VALUES ('T1', 'T1', '2009-03-02', ?, ?, 8)"),
                  {employee, customer});
    loginState().PeriodWritable = 0;
    frmqtgl_fltxd w;
    w.Editbz = QStringLiteral("Edit");
    w.fltxbid = testenv::scalar(QStringLiteral("SELECT id FROM fltxb")).toLongLong();
    w.show();
    EXPECT_EQ(w.txtje->text(), QStringLiteral("8.0000"));
    EXPECT_FALSE(w.cmdbc->isEnabled());
}

// A receipt of 10 saved while a rebate window showed 30 / 60 / 60 made its
// save store 40 / 80 / 80, figures the user never saw. Now the save refuses,
// shows the new figures and stores nothing; saved again, it stores them.
TEST_F(RebatesTest, ARebateStoresWhatItsWindowShowedNotLinesSavedMeanwhile)
{
    stockBeerToSell();
    struct Case {
        const char *name;
        bool sales;
        bool reopened; // a stored rebate of the 30, opened after the 10 came
        int month;     // of 2009: each case has its period to itself
    } cases[] = {{"reopened purchase", false, true, 3}, {"purchase", false, false, 4}, {"sales", true, false, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const posting::KindId kind = c.sales ? posting::KindId::SalesIssue : posting::KindId::PurchaseReceipt;
        const qint64 partner = c.sales ? customer : supplierA;
        const QString lines = c.sales ? QStringLiteral("xsb_mx") : QStringLiteral("cgb_mx");
        const auto marked = [&] { return number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE yfl=1").arg(lines)); };
        const QDate first(2009, c.month, 1);
        document(kind, partner, first, 30);

        std::unique_ptr<rebates::RebateEntryFrame> w;
        if (c.sales)
            w = std::make_unique<frmjxcgl_xsfld>();
        else
            w = std::make_unique<frmjxcgl_cgfld>();
        if (c.reopened) {
            w->Editbz = QStringLiteral("Edit");
            w->flbid = enterRebate();
            document(kind, partner, first.addDays(9), 10);
            onscreen::show(w.get());
        } else {
            w->Editbz = QStringLiteral("Add");
            onscreen::show(w.get());
            onscreen::enter(w->txtdwmc, c.sales ? QStringLiteral("QDFD") : QStringLiteral("QDPJC"));
            w->cbojbr->setFocus();
            onscreen::press(Qt::Key_Down);
            ASSERT_EQ(w->cbojbr->currentText(), QStringLiteral("张三"));
            ui::testing::queueModal([first](QDialog *d) {
                auto *ed = qobject_cast<RebateLineEditor *>(d);
                EXPECT_TRUE(ed);
                if (!ed)
                    return int(QDialog::Rejected);
                onscreen::show(ed);
                onscreen::enter(ed->txtspmc, QStringLiteral("QDPJ"));
                ed->dtpqsrq->setDate(first);
                ed->dtpjzrq->setDate(first.addMonths(1).addDays(-1));
                // The choice moved on to the price, its text selected.
                EXPECT_TRUE(ed->txtfldj->hasFocus());
                onscreen::type(QStringLiteral("2"));
                ui::testing::queueAnswer(ui::Answer::No);
                onscreen::click(ed->cmdedit);
                return int(QDialog::Accepted);
            });
            onscreen::click(w->cmdxz);
            ASSERT_EQ(w->VSFlexGrid1->rows(), 2);
            // The receipt (issue) of 10 is saved while the window shows the 30.
            document(kind, partner, first.addDays(9), 10);
            onscreen::show(w.get());
        }
        const auto shown = [&] {
            return QStringList{w->VSFlexGrid1->text(1, QStringLiteral("flsl")),
                               w->VSFlexGrid1->text(1, QStringLiteral("je")), w->txthjje->text(), w->txtflje->text()}
                .join(QLatin1Char(' '))
                .toStdString();
        };
        EXPECT_EQ(shown(), "30.00 60.0000 60.0000 60.0000");
        const double documents = number(QStringLiteral("SELECT COUNT(*) FROM flb"));
        const double rebated = number(QStringLiteral("SELECT COALESCE(SUM(flsl), 0) FROM flb_mx"));
        const double balanceBefore = balance(partner);
        const double markedBefore = marked();

        onscreen::click(w->cmdbc);
        EXPECT_TRUE(ui::testing::lastMessage().contains(QStringLiteral("已有变动")))
            << ui::testing::lastMessage().toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb")), documents);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(SUM(flsl), 0) FROM flb_mx")), rebated);
        EXPECT_DOUBLE_EQ(balance(partner), balanceBefore);
        EXPECT_EQ(marked(), markedBefore);
        EXPECT_EQ(shown(), "40.00 80.0000 80.0000 80.0000");

        onscreen::click(w->cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb")), documents + (c.reopened ? 0 : 1));
        const QVariantList id{w->flbid};
        EXPECT_EQ(number(QStringLiteral("SELECT flsl FROM flb_mx WHERE flbid=?"), id), 40);
        EXPECT_EQ(number(QStringLiteral("SELECT hjje FROM flb WHERE id=?"), id), 80);
        EXPECT_EQ(number(QStringLiteral("SELECT flje FROM flb WHERE id=?"), id), 80);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM flb_cgxs WHERE flbid=?"), id), 2);
        EXPECT_DOUBLE_EQ(balance(partner), balanceBefore + 80 - (c.reopened ? 60 : 0));
        EXPECT_EQ(marked(), markedBefore + (c.reopened ? 1 : 2));
        expectLedgerHolds();
    }
}

} // namespace
