// The opening-balance lists, their editors and the partner debt query,
// driven as a user drives them.

#include "OpeningsFixture.h"
#include "app/Wiring.h"
#include "masterdata/Accounts.h"
#include "openings/OpeningLists.h"
#include "openings/OpeningStore.h"
#include "shared/Glmk.h"
#include "masterdata/partners/PartnerList.h"
#include "openings/OpeningEditors.h"
#include "openings/frmjbxx_qkcx.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shell/WindowRegistry.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

using namespace openings;
using ui::Answer;
using ui::testing::queueAnswer;
using ui::testing::queueModal;
using testenv::exec;

class OpeningWindowsTest : public OpeningsTest {
protected:
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        OpeningsTest::TearDown();
    }
    // Drives the goods opening editor the list opens next, made active.
    static void onStockEditor(std::function<void(frmjbxx_qcxx_qckc_edit *)> drive)
    {
        queueModal([drive](QDialog *d) {
            auto *e = qobject_cast<frmjbxx_qcxx_qckc_edit *>(d);
            EXPECT_TRUE(e);
            if (e) {
                QApplication::setActiveWindow(e);
                drive(e);
            }
            return 0;
        });
    }
    static QStringList column(ui::FlexGrid *g, const QString &key)
    {
        QStringList out;
        const int c = g->colIndex(key);
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, c);
        return out;
    }
};

TEST_F(OpeningWindowsTest, GoodsOpeningEnteredThroughTheEditorShowsInTheListAndDeleteReversesIt)
{
    frmjbxx_qcxx_qckc list;
    list.show();
    EXPECT_EQ(list.windowTitle(), "期初库存-商品");
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
    EXPECT_FALSE(list.cmdsx->isVisible());

    queueModal([&](QDialog *d) {
        auto *e = qobject_cast<frmjbxx_qcxx_qckc_edit *>(d);
        EXPECT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), "期初商品库存－新增");
        // Type-ahead on the pinyin initials lists both goods in table order.
        QTest::keyClicks(e->txtspmc, "PJ");
        EXPECT_EQ(e->VSFlexGrid1->rows(), 3);
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        EXPECT_EQ(e->txtspmc->text(), "啤酒");
        EXPECT_EQ(e->goodsId, beer);
        EXPECT_EQ(e->txtdj->text(), "2.5000") << "the preset purchase price";
        EXPECT_EQ(e->txtdw->text(), "瓶");
        e->cbockmc->setCurrentIndex(e->cbockmc->findText("一号库"));
        e->txtsl->setText("1234.5");
        e->txtdj->setText("2");
        EXPECT_EQ(e->txthj->text(), "2,469.0000");
        queueAnswer(Answer::No);
        e->cmdqd->click();
        return 0;
    });
    list.cmdxz->click();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list.VSFlexGrid1, "spmc"), QStringList{"啤酒"});
    EXPECT_EQ(column(list.VSFlexGrid1, "ckmc"), QStringList{"一号库"});
    EXPECT_EQ(column(list.VSFlexGrid1, "sslb"), QStringList{"测试饮料"});
    EXPECT_EQ(column(list.VSFlexGrid1, "qcsl"), QStringList{"1,234.50"});
    EXPECT_EQ(column(list.VSFlexGrid1, "qchj"), QStringList{"2,469.0000"});
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 1234.5);

    // A second row for the same warehouse and goods is refused in the editor.
    queueModal([&](QDialog *d) {
        auto *e = static_cast<frmjbxx_qcxx_qckc_edit *>(d);
        e->goodsId = beer;
        e->txtspmc->setText("啤酒");
        e->cbockmc->setCurrentIndex(e->cbockmc->findText("一号库"));
        e->txtsl->setText("1");
        e->txtdj->setText("1");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "该仓库已存在此商品的期初，请直接修改！");
        return 0;
    });
    list.cmdxz->click();
    EXPECT_EQ(list.VSFlexGrid1->rows(), 2);

    // Modify stores the row anew under a new id and rewrites the current row.
    const QString before = testenv::scalar("SELECT id FROM qckcb").toString();
    ASSERT_EQ(column(list.VSFlexGrid1, "id"), QStringList{before});
    list.VSFlexGrid1->select(1, 0);
    queueModal([&](QDialog *d) {
        auto *e = static_cast<frmjbxx_qcxx_qckc_edit *>(d);
        EXPECT_EQ(e->txtspmc->text(), "啤酒");
        EXPECT_EQ(e->cbockmc->currentText(), "一号库");
        EXPECT_EQ(e->txtsl->text(), "1,234.50");
        e->cbockmc->setCurrentIndex(e->cbockmc->findText("二号库"));
        e->txtsl->setText("10");
        queueAnswer(Answer::Ok);
        e->cmdqd->click();
        return 0;
    });
    list.cmdxg->click();
    EXPECT_EQ(column(list.VSFlexGrid1, "ckmc"), QStringList{"二号库"});
    const QString stored = testenv::scalar("SELECT group_concat(id) FROM qckcb").toString();
    EXPECT_NE(stored, before);
    EXPECT_EQ(column(list.VSFlexGrid1, "id"), QStringList{stored});
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 0);
    EXPECT_DOUBLE_EQ(stock(ck2, beer), 10);

    queueAnswer(Answer::No);
    list.cmdsc->click();
    EXPECT_EQ(list.VSFlexGrid1->rows(), 2);
    queueAnswer(Answer::Yes);
    list.cmdsc->click();
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
    EXPECT_DOUBLE_EQ(stock(ck2, beer), 0);
    EXPECT_EQ(testenv::scalar("SELECT COUNT(*) FROM qckcb").toInt(), 0);
}

// An opening stock entered through the screen alone: clicks at the buttons'
// places, keys into the focused box, Enter to go on.
TEST_F(OpeningWindowsTest, AGoodsOpeningIsEnteredThroughTheScreenAlone)
{
    frmjbxx_qcxx_qckc list;
    list.show();
    QApplication::setActiveWindow(&list);
    onStockEditor([](frmjbxx_qcxx_qckc_edit *e) {
        const auto typed = [](const QString &keys) {
            QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus);
            if (focus)
                QTest::keyClicks(focus, keys);
        };
        const auto key = [](Qt::Key k) {
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, k);
            QCoreApplication::processEvents(); // Enter moves on once the key is done
        };
        QTest::mouseClick(e->txtspmc, Qt::LeftButton);
        typed("PJ");
        key(Qt::Key_Return); // the first goods of the drop-down
        EXPECT_EQ(e->txtspmc->text(), "啤酒");
        EXPECT_EQ(QApplication::focusWidget(), e->txtsl); // on to the quantity
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), e->cbockmc);
        key(Qt::Key_Down);
        EXPECT_EQ(e->cbockmc->currentText(), "一号库");
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), e->txtsl);
        typed("12");
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), e->txtdj);
        typed("3");
        queueAnswer(Answer::No); // no further opening
        QTest::mouseClick(e->cmdqd, Qt::LeftButton);
    });
    QTest::mouseClick(list.cmdxz, Qt::LeftButton);
    EXPECT_EQ(column(list.VSFlexGrid1, "spmc"), QStringList{"啤酒"});
    EXPECT_EQ(column(list.VSFlexGrid1, "ckmc"), QStringList{"一号库"});
    EXPECT_EQ(column(list.VSFlexGrid1, "qchj"), QStringList{"36.0000"});
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 12);

    // Esc leaves the editor without a row
    queueModal([](QDialog *d) {
        QApplication::setActiveWindow(d);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
        return 0;
    });
    QTest::mouseClick(list.cmdxz, Qt::LeftButton);
    EXPECT_EQ(list.VSFlexGrid1->rows(), 2);
}

// A stored goods opening modified, its goods name typed over with a name no
// goods has, then Tab and 确定: the editor stored the opening again for the
// goods chosen before, under the name the box no longer showed. Now it is
// refused and nothing is stored.
TEST_F(OpeningWindowsTest, AGoodsOpeningsRetypedGoodsIsRefusedNotStoredUnderTheOldChoice)
{
    frmjbxx_qcxx_qckc list;
    list.show();
    QApplication::setActiveWindow(&list);
    onStockEditor([](frmjbxx_qcxx_qckc_edit *e) {
        QTest::keyClicks(e->txtspmc, "PJ");
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->cbockmc->setCurrentIndex(e->cbockmc->findText("一号库"));
        e->txtsl->setText("12");
        queueAnswer(Answer::No);
        QTest::mouseClick(e->cmdqd, Qt::LeftButton);
    });
    QTest::mouseClick(list.cmdxz, Qt::LeftButton);
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    const std::string before = testenv::storedRows({"qckcb", "ckglb_mx", "spxxb"}, {});

    list.VSFlexGrid1->select(1, 0);
    onStockEditor([](frmjbxx_qcxx_qckc_edit *e) {
        ASSERT_EQ(e->txtspmc->text(), "啤酒");
        QTest::mouseClick(e->txtspmc, Qt::LeftButton);
        e->txtspmc->selectAll();
        QTest::keyClicks(e->txtspmc, "zzq");
        QTest::keyClick(e->txtspmc, Qt::Key_Tab);
        QTest::mouseClick(e->cmdqd, Qt::LeftButton);
        EXPECT_EQ(ui::testing::lastMessage(), "请选择商品！");
        QTest::mouseClick(e->cmdtc, Qt::LeftButton);
    });
    QTest::mouseClick(list.cmdxg, Qt::LeftButton);
    EXPECT_EQ(testenv::storedRows({"qckcb", "ckglb_mx", "spxxb"}, {}), before);
    EXPECT_EQ(column(list.VSFlexGrid1, "spmc"), QStringList{"啤酒"});
}

TEST_F(OpeningWindowsTest, ListsAreReadOnlyAfterGoLiveOrWithoutTheRight)
{
    ASSERT_TRUE(saveGoods(*conn, 0, {ck1, beer, 12, 3.5}, session).ok());
    for (int variant = 0; variant < 2; ++variant) {
        LoginState &s = loginState();
        s.GoLiveFlag = variant == 0 ? 1 : 0;
        if (variant == 1)
            s.SessionRights[13] = QLatin1Char('0');
        frmjbxx_qcxx_qckc goods;
        frmjbxx_qcxx_qcyfk payables;
        goods.show();
        payables.show();
        for (listframe::ListFrame *l : std::initializer_list<listframe::ListFrame *>{&goods, &payables}) {
            EXPECT_FALSE(l->cmdxz->isEnabled()) << variant;
            EXPECT_FALSE(l->cmdxg->isEnabled()) << variant;
            EXPECT_FALSE(l->cmdsc->isEnabled()) << variant;
            EXPECT_TRUE(l->cmddy->isEnabled()) << variant;
            EXPECT_TRUE(l->cmddc->isEnabled()) << variant;
        }
        EXPECT_EQ(column(goods.VSFlexGrid1, "qcdj"), QStringList{"3.5000"});
        goods.cmdsc_Click();
        EXPECT_EQ(goods.VSFlexGrid1->rows(), 2);
    }
}

TEST_F(OpeningWindowsTest, ArticleEditorFindsTheCodeAndAddsIntoTheArticlesRow)
{
    frmjbxx_qcxx_qckcwp list;
    list.show();
    for (int round = 0; round < 2; ++round) {
        queueModal([&](QDialog *d) {
            auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
            e->txtwpmc->setFocus();
            e->txtwpmc->setText("WP01");
            e->FindArticleByCode();
            EXPECT_EQ(e->txtwpmc->text(), "啤酒瓶");
            EXPECT_EQ(e->articleId, bottle);
            e->txtsl->setText(round == 0 ? "10" : "5");
            e->txtdj->setText(round == 0 ? "2" : "3");
            queueAnswer(Answer::No);
            e->cmdqd->click();
            return 0;
        });
        list.cmdxz->click();
    }
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2) << "one line per article";
    EXPECT_EQ(column(list.VSFlexGrid1, "qcsl"), QStringList{"15.00"});
    EXPECT_EQ(column(list.VSFlexGrid1, "qchj"), QStringList{"35.0000"});
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 15);

    queueModal([&](QDialog *d) {
        auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
        e->txtwpmc->setText("NOPE");
        e->FindArticleByCode();
        EXPECT_EQ(ui::testing::lastMessage(), "不存在该物品编号，请重新输入！");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "请选择物品！");
        return 0;
    });
    list.cmdxz->click();

    queueAnswer(Answer::Yes);
    list.cmdsc->click();
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 0);
}

TEST_F(OpeningWindowsTest, AnEditedArticleRowIsListedUnderItsNewId)
{
    frmjbxx_qcxx_qckcwp list;
    list.show();
    queueModal([&](QDialog *d) {
        auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
        e->txtwpmc->setText("WP01");
        e->FindArticleByCode();
        e->txtsl->setText("10");
        e->txtdj->setText("2");
        queueAnswer(Answer::No);
        e->cmdqd->click();
        return 0;
    });
    list.cmdxz->click();
    const QString added = testenv::scalar("SELECT id FROM qckcb_wp").toString();
    ASSERT_EQ(column(list.VSFlexGrid1, "id"), QStringList{added});

    list.VSFlexGrid1->select(1, 0);
    queueModal([&](QDialog *d) {
        auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
        EXPECT_EQ(e->txtsl->text(), "10.00");
        queueAnswer(Answer::Ok);
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "修改成功！");
        return 0;
    });
    list.cmdxg->click();
    const QString stored = testenv::scalar("SELECT group_concat(id) FROM qckcb_wp").toString();
    EXPECT_NE(stored, added);
    EXPECT_EQ(column(list.VSFlexGrid1, "id"), QStringList{stored});
    EXPECT_EQ(list.VSFlexGrid1->row(), 1);
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 10);
    EXPECT_DOUBLE_EQ(num("SELECT pjdj FROM hswpb WHERE id=?", {bottle}), 2);
}

TEST_F(OpeningWindowsTest, OpeningPayableThroughTheListAndTheDebtQueryFromTheSupplierList)
{
    if (!numbersDrawn())
        GTEST_SKIP() << "the posting module does not draw numbers yet";
    frmjbxx_qcxx_qcyfk list;
    list.show();
    queueModal([&](QDialog *d) {
        auto *e = static_cast<DebtEditor *>(d);
        EXPECT_EQ(e->windowTitle(), "期初应付款－新增");
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "请选择供应商！");
        // The supplier picker hands over the partner.
        queueModal([&](QDialog *) {
            loginState().PickedPartnerId = qint32(supplier);
            loginState().PickedPartnerName = "青岛啤酒厂";
            return 1;
        });
        e->cmdpick->click();
        e->txtje->setText("1,000");
        e->txtbz->setText("旧账");
        queueAnswer(Answer::No);
        e->cmdqd->click();
        return 0;
    });
    list.cmdxz->click();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list.VSFlexGrid1, "dwmc"), QStringList{"青岛啤酒厂"});
    EXPECT_EQ(column(list.VSFlexGrid1, "qcyfk"), QStringList{"1,000.0000"});
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {supplier}), 2500);

    // The supplier list's 欠款明细 shows the opening debt beside the open documents.
    auto &registry = shell::WindowRegistry::instance();
    app::registerAllWindows(registry);
    exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')");
    const qint64 employee = testenv::scalar("SELECT id FROM ygxxb WHERE ygbh='YG1'").toLongLong();
    exec("INSERT INTO cgb (djh, autodjh, dwid, jbrid, ywrq, yhhje, qkje, djlx) VALUES "
         "('CGRK-1', 'CGRK-1', ?, ?, '2009-03-01', 700, 700, 0), ('CGTH-1', 'CGTH-1', ?, ?, '2009-03-02', 200, 200, 1)",
         {supplier, employee, supplier, employee});
    frmjbxx_gysgl suppliers;
    suppliers.show();
    ASSERT_TRUE(suppliers.cmdqk->isEnabled());
    suppliers.VSFlexGrid1->select(suppliers.VSFlexGrid1->findRow("青岛啤酒厂", suppliers.VSFlexGrid1->colIndex("dwmc")), 0);
    bool shown = false;
    queueModal([&](QDialog *d) {
        auto *q = qobject_cast<frmjbxx_qkcx *>(d);
        EXPECT_TRUE(q);
        shown = true;
        EXPECT_EQ(q->dwid, supplier);
        EXPECT_EQ(q->lbldwmc->text(), "青岛啤酒厂");
        EXPECT_EQ(q->lblqcqk->text(), "期初欠款：1,000.0000");
        EXPECT_EQ(column(q->VSFlexGrid1, "djh"), (QStringList{"CGRK-1", "CGTH-1"})) << "the opening document is not listed";
        EXPECT_EQ(column(q->VSFlexGrid1, "wfje"), (QStringList{"700.0000", "-200.0000"}));
        EXPECT_EQ(q->lblje->text(), "500.0000");
        q->optqz->click();
        EXPECT_EQ(q->VSFlexGrid1->rows(), 1) << "nothing dated on the business day";
        return 0;
    });
    suppliers.cmdqk->click();
    EXPECT_TRUE(shown);
}

TEST_F(OpeningWindowsTest, MenuAndNavigationOpenTheListsByName)
{
    auto &registry = shell::WindowRegistry::instance();
    app::registerAllWindows(registry);
    for (const char *name : {"frmjbxx_qcxx_qckc", "frmjbxx_qcxx_qckcwp", "frmjbxx_qcxx_qcyfk", "frmjbxx_qcxx_qcysk"}) {
        QWidget *w = registry.open(name);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->objectName(), name);
        EXPECT_EQ(registry.open(name), w) << "one instance";
    }
    EXPECT_TRUE(registry.contains("frmjbxx_qkcx"));
}

// The goods drop-down of the opening stock editor takes the arrow keys as the
// document line editors' do: Down enters the list, Up and Down move the
// choice, Up on the first row returns to the box, Enter takes the choice.
TEST_F(OpeningWindowsTest, GoodsDropDownOfTheStockEditorTakesTheArrowKeys)
{
    frmjbxx_qcxx_qckc list;
    list.show();
    onStockEditor([&](frmjbxx_qcxx_qckc_edit *e) {
        e->txtspmc->setFocus();
        QTest::keyClicks(e->txtspmc, "PJ");
        EXPECT_TRUE(e->VSFlexGrid1->isVisible());
        EXPECT_EQ(e->VSFlexGrid1->rows(), 3);
        QTest::keyClick(e->txtspmc, Qt::Key_Down);
        EXPECT_TRUE(e->VSFlexGrid1->keysInList());
        QTest::keyClick(e->txtspmc, Qt::Key_Down);
        EXPECT_EQ(e->VSFlexGrid1->row(), 2);
        QTest::keyClick(e->txtspmc, Qt::Key_Up);
        QTest::keyClick(e->txtspmc, Qt::Key_Up);
        EXPECT_TRUE(e->txtspmc->hasFocus());
        QTest::keyClick(e->txtspmc, Qt::Key_Down);
        QTest::keyClick(e->txtspmc, Qt::Key_Down);
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        EXPECT_EQ(e->goodsId, tsingtao);
        EXPECT_EQ(e->txtspmc->text(), "青岛啤酒");
        EXPECT_FALSE(e->VSFlexGrid1->isVisible());
        // Down in an empty box lists every goods.
        e->txtspmc->clear();
        QTest::keyClick(e->txtspmc, Qt::Key_Down);
        EXPECT_TRUE(e->VSFlexGrid1->isVisible());
        EXPECT_EQ(e->VSFlexGrid1->rows(), 3);
        e->cmdtc->click();
    });
    list.cmdxz->click();
}

// An opening debt gone since the list was filled opened as an empty editor
// under a text of its own; it is told as the stock editors tell it.
TEST_F(OpeningWindowsTest, AnOpeningDebtGoneMeanwhileOpensUnableToSave)
{
    if (!numbersDrawn())
        GTEST_SKIP() << "the posting module does not draw numbers yet";
    ASSERT_TRUE(saveDebt(*conn, DebtKind::Payable, 0, {supplier, 1000, "旧账"}, session).ok());
    frmjbxx_qcxx_qcyfk list;
    list.show();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    exec("DELETE FROM qckb");
    bool driven = false;
    queueModal([&](QDialog *d) {
        auto *e = static_cast<DebtEditor *>(d);
        EXPECT_EQ(ui::testing::lastMessage(), "操作有误，请关闭后重新操作！");
        EXPECT_FALSE(e->cmdqd->isEnabled());
        driven = true;
        return 0;
    });
    list.VSFlexGrid1->select(1, 0);
    list.cmdxg->click();
    EXPECT_TRUE(driven);
}

// Down in the amount box of an opening debt editor went nowhere, and Up in
// the remark box too: the two boxes one types into move to each other.
TEST_F(OpeningWindowsTest, DownAndUpMoveBetweenTheAmountAndTheRemarkOfAnOpeningDebt)
{
    frmjbxx_qcxx_qcyfk payables;
    frmjbxx_qcxx_qcysk receivables;
    for (DebtList *list : std::initializer_list<DebtList *>{&payables, &receivables}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->show();
        bool driven = false;
        queueModal([&](QDialog *d) {
            auto *e = static_cast<DebtEditor *>(d);
            onscreen::show(e);
            onscreen::click(e->txtje);
            onscreen::type("12");
            onscreen::press(Qt::Key_Down);
            EXPECT_EQ(QApplication::focusWidget(), e->txtbz);
            onscreen::type("旧账");
            onscreen::press(Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), e->txtje);
            // Entering the box selects its text, formatted on leaving.
            EXPECT_EQ(e->txtje->selectedText(), "12.0000");
            EXPECT_EQ(e->txtbz->text(), "旧账");
            driven = true;
            return 0;
        });
        list->cmdxz->click();
        EXPECT_TRUE(driven);
    }
}

// Releasing the right button over the debt query's rows closed nothing: the
// release reached the rows' view, not the grid the window watched.
TEST_F(OpeningWindowsTest, ReleasingTheRightButtonOverTheDebtQueryRowsClosesIt)
{
    exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')");
    const qint64 employee = testenv::scalar("SELECT id FROM ygxxb WHERE ygbh='YG1'").toLongLong();
    exec("INSERT INTO xsb (djh, autodjh, dwid, jbrid, ywrq, yhhje, qkje, djlx) VALUES "
         "('XSCK-1', 'XSCK-1', ?, ?, '2009-03-01', 700, 700, 0)",
         {customer, employee});
    frmjbxx_qkcx q;
    q.dwid = customer;
    onscreen::show(&q);
    ASSERT_EQ(q.VSFlexGrid1->rows(), 2);
    QTableView *rows = q.VSFlexGrid1->view();
    // The document's row is the last one the view holds.
    const QRect first = rows->visualRect(
        rows->model()->index(rows->model()->rowCount() - 1, q.VSFlexGrid1->colIndex("djh")));
    ASSERT_TRUE(first.isValid());
    QTest::mouseClick(rows->viewport(), Qt::RightButton, Qt::NoModifier, first.center());
    onscreen::settle();
    EXPECT_FALSE(q.isVisible());
}

// Three open documents of 0.4 each, stored at four decimals and listed at
// none: each row shows 0., and 欠款金额 is what they owe, 1.2 rounded once
// (the shown texts added made 0.).
TEST_F(OpeningWindowsTest, TheDebtQueryAddsTheStoredOpenAmountsAfterTheDecimalsWereLowered)
{
    exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')");
    const qint64 employee = testenv::scalar("SELECT id FROM ygxxb WHERE ygbh='YG1'").toLongLong();
    for (const char *djh : {"XSCK-1", "XSCK-2", "XSCK-3"})
        exec("INSERT INTO xsb (djh, autodjh, dwid, jbrid, ywrq, yhhje, qkje, djlx) VALUES "
             "(?, ?, ?, ?, '2009-03-01', 0.4, 0.4, 0)",
             {QString::fromLatin1(djh), QString::fromLatin1(djh), customer, employee});
    loginState().AmountDecimals = 0;
    frmjbxx_qkcx q;
    q.dwid = customer;
    onscreen::show(&q);
    ASSERT_EQ(q.VSFlexGrid1->rows(), 4);
    EXPECT_EQ(q.VSFlexGrid1->text(1, QStringLiteral("wfje")), QStringLiteral("0."));
    EXPECT_EQ(q.lblje->text(), QStringLiteral("1."));
}

// Each opening stock editor opens in its item box, cyan: what the user
// types at once names the goods or the article, never the quantity.
TEST_F(OpeningWindowsTest, OpeningStockEditorsOpenInTheirItemBox)
{
    QString focused, shown;
    {
        frmjbxx_qcxx_qckcwp list;
        list.show();
        queueModal([&](QDialog *d) {
            auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
            QApplication::setActiveWindow(e);
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Cyan while it has the focus, as every box.
            onscreen::settle();
            EXPECT_EQ(e->txtwpmc->palette().color(QPalette::Base), QColor(0, 255, 255));
            onscreen::type(QStringLiteral("WP01"));
            onscreen::press(Qt::Key_Return);
            shown = e->txtwpmc->text() + QLatin1Char('/') + e->txtsl->text();
            return 0;
        });
        list.cmdxz->click();
        EXPECT_EQ(focused, QStringLiteral("txtwpmc"));
        EXPECT_EQ(shown, QStringLiteral("啤酒瓶/0.00"));
    }
    {
        frmjbxx_qcxx_qckc list;
        list.show();
        onStockEditor([&](frmjbxx_qcxx_qckc_edit *e) {
            QApplication::setActiveWindow(e);
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        });
        list.cmdxz->click();
        EXPECT_EQ(focused, QStringLiteral("txtspmc"));
    }
}

// The quantity and price boxes of both opening stock editors had no arrow
// keys: Up leads to the item box, Right from the quantity's end to the
// price, Left from the price's start back to the quantity.
TEST_F(OpeningWindowsTest, OpeningStockEditorsMoveBetweenTheirBoxesByArrowKeys)
{
    const auto drive = [](StockEditor *e, QLineEdit *item) {
        QApplication::setActiveWindow(e);
        const auto focus = [] { return QApplication::focusWidget(); };
        onscreen::click(e->txtsl);
        onscreen::type("12");
        onscreen::press(Qt::Key_Left);
        EXPECT_EQ(focus(), e->txtsl) << "Left inside the quantity moves the caret";
        onscreen::press(Qt::Key_Right);
        EXPECT_EQ(focus(), e->txtsl) << "the caret was not yet at the end";
        onscreen::press(Qt::Key_Right);
        EXPECT_EQ(focus(), e->txtdj);
        onscreen::type("3");
        onscreen::press(Qt::Key_Left);
        EXPECT_EQ(focus(), e->txtdj) << "Left inside the price moves the caret";
        onscreen::press(Qt::Key_Left);
        EXPECT_EQ(focus(), e->txtsl);
        onscreen::press(Qt::Key_Up);
        EXPECT_EQ(focus(), item);
        onscreen::click(e->txtdj);
        onscreen::press(Qt::Key_Up);
        EXPECT_EQ(focus(), item);
    };
    {
        SCOPED_TRACE("articles");
        frmjbxx_qcxx_qckcwp list;
        onscreen::show(&list);
        queueModal([&](QDialog *d) {
            auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
            drive(e, e->txtwpmc);
            return 0;
        });
        onscreen::click(list.cmdxz);
    }
    {
        SCOPED_TRACE("goods");
        frmjbxx_qcxx_qckc list;
        onscreen::show(&list);
        onStockEditor([&](frmjbxx_qcxx_qckc_edit *e) { drive(e, e->txtspmc); });
        onscreen::click(list.cmdxz);
    }
}

namespace
{

// What an opening's save could move: the opening rows, their documents and
// the balances, every number as the double it is (row ids and time stamps
// left out).
std::string openingFigures()
{
    return testenv::storedRows(
        {"qckcb", "qckcb_wp", "qckb", "cgb", "xsb", "wldwb", "yhzhb", "spxxb", "ckglb_mx", "hswpb"},
        {QStringLiteral("id"), QStringLiteral("sjrq")});
}

} // namespace

// Openings stored while four amount decimals were set, opened after they
// were lowered to two and confirmed unchanged in their editors: the stock
// editor stored its boxes rounded (2.3105 as 2.31), the debt editor its
// amount (0.1049 as 0.10), each moving the stock's value or the partner.
TEST_F(OpeningWindowsTest, AnOpeningConfirmedUnchangedAfterTheDecimalsWereLoweredMovesNothing)
{
    loginState().AmountDecimals = 4;
    const posting::Session session = posting::Session::fromLogin();
    auto conn = glmk::OpenData();
    ASSERT_TRUE(saveGoods(*conn, 0, {ck1, beer, 12, 2.3105}, session).ok());
    ASSERT_TRUE(saveArticle(*conn, 0, {bottle, 12, 0.1049}, session).ok());
    ASSERT_TRUE(saveDebt(*conn, DebtKind::Payable, 0, {supplier, 0.1049, {}}, session).ok());
    ASSERT_TRUE(saveDebt(*conn, DebtKind::Receivable, 0, {customer, 1.0051, {}}, session).ok());
    exec("UPDATE yhzhb SET yhye = 500.0049 WHERE yhmc = '现金'");
    loginState().AmountDecimals = 2;

    struct Case {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> list;
        const char *saved;
    };
    const Case cases[] = {
        {"goods", [] { return std::make_unique<frmjbxx_qcxx_qckc>(); }, "修改成功！"},
        {"articles", [] { return std::make_unique<frmjbxx_qcxx_qckcwp>(); }, "修改成功！"},
        {"payables", [] { return std::make_unique<frmjbxx_qcxx_qcyfk>(); }, "修改成功！"},
        {"receivables", [] { return std::make_unique<frmjbxx_qcxx_qcysk>(); }, "修改成功！"},
        {"cash account", [] { return std::make_unique<frmjbxx_qtgl_yhzhgl>(); }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = openingFigures();
        std::unique_ptr<QWidget> list = c.list();
        onscreen::show(list.get());
        auto *grid = list->findChild<ui::FlexGrid *>(QStringLiteral("VSFlexGrid1"));
        ASSERT_TRUE(grid && grid->rows() > 1);
        grid->select(1, 0);
        bool confirmed = false;
        queueModal([&](QDialog *d) {
            onscreen::show(d);
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("cmdqd"));
            EXPECT_TRUE(ok);
            if (ok) {
                onscreen::click(ok);
                confirmed = true;
            }
            return 0;
        });
        onscreen::click(list->findChild<QPushButton *>(QStringLiteral("cmdxg")));
        ASSERT_TRUE(confirmed);
        if (c.saved) {
            EXPECT_EQ(ui::testing::lastMessage().toStdString(), c.saved);
        }
        EXPECT_EQ(openingFigures(), before);
    }
}

// A quantity, price or amount typed as a lone "-", "." or "-." was taken as
// 0 on save: it is no figure, and the save refuses it as an empty box, with
// the box's own message and nothing stored.
namespace {
struct TypedFigure {
    const char *text;
    bool taken;
    double value;
};
const TypedFigure kTypedFigures[] = {{"-", false, 0}, {".", false, 0}, {"-.", false, 0},
                                     {"1.", true, 1}, {".5", true, 0.5}, {"", false, 0}};

// Clicks the box, empties it and types the text, as a user replaces a figure.
void typeInto(QLineEdit *box, const QString &text)
{
    onscreen::click(box);
    onscreen::settle();
    onscreen::press(Qt::Key_End);
    onscreen::press(Qt::Key_Home, Qt::ShiftModifier);
    onscreen::press(Qt::Key_Backspace);
    onscreen::type(text);
    EXPECT_EQ(box->text(), text);
}

QStringList shownSince(size_t from)
{
    QStringList out;
    const auto &all = ui::testing::messages();
    for (size_t i = from; i < all.size(); ++i)
        out << all[i].text;
    return out;
}
} // namespace

TEST_F(OpeningWindowsTest, ALoneSignOrPointIsNoOpeningFigure)
{
    // Which box of which editor takes the case; the others hold good figures.
    enum class Box { GoodsQuantity, GoodsPrice, ArticleQuantity, ArticlePrice, Payable, Receivable };
    const struct {
        Box box;
        const char *refusal;
        const char *table;
        const char *column;
        bool focusesBox; // a refusal puts the focus back into the box
    } boxes[] = {
        {Box::GoodsQuantity, "请正确填写数量！", "qckcb", "qcsl", true},
        {Box::GoodsPrice, "请正确填写单价！", "qckcb", "qcdj", true},
        {Box::ArticleQuantity, "请正确填写数量！", "qckcb_wp", "qcsl", true},
        {Box::ArticlePrice, "请正确填写单价！", "qckcb_wp", "qcdj", true},
        {Box::Payable, "请正确填写金额！", "qckb", "kxje", false},
        {Box::Receivable, "请正确填写金额！", "qckb", "kxje", false},
    };
    frmjbxx_qcxx_qckc goods;
    frmjbxx_qcxx_qckcwp articles;
    frmjbxx_qcxx_qcyfk payables;
    frmjbxx_qcxx_qcysk receivables;
    for (const auto &b : boxes) {
        for (const TypedFigure &c : kTypedFigures) {
            SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\"").arg(b.table, b.column, c.text).toStdString());
            // The figures of the box that is not under test.
            const auto fill = [&](StockEditor *e, bool quantity) {
                typeInto(e->txtsl, quantity ? QString::fromUtf8(c.text) : QStringLiteral("2"));
                typeInto(e->txtdj, quantity ? QStringLiteral("3") : QString::fromUtf8(c.text));
            };
            size_t before = 0;
            QLineEdit *typedBox = nullptr;
            QWidget *focusAfter = nullptr;
            const auto save = [&](QDialog *e, QPushButton *ok, QLineEdit *box) {
                typedBox = box;
                before = ui::testing::messages().size();
                if (c.taken)
                    queueAnswer(Answer::No);
                onscreen::click(ok);
                onscreen::settle();
                focusAfter = QApplication::focusWidget();
                if (!c.taken)
                    e->close();
            };
            listframe::ListFrame *list = nullptr;
            switch (b.box) {
            case Box::GoodsQuantity:
            case Box::GoodsPrice:
                list = &goods;
                onStockEditor([&](frmjbxx_qcxx_qckc_edit *e) {
                    onscreen::enter(e->txtspmc, "PJ");
                    onscreen::press(Qt::Key_Tab, Qt::ShiftModifier);
                    onscreen::press(Qt::Key_Down);
                    EXPECT_EQ(e->cbockmc->currentText(), "一号库");
                    const bool quantity = b.box == Box::GoodsQuantity;
                    fill(e, quantity);
                    save(e, e->cmdqd, quantity ? e->txtsl : e->txtdj);
                });
                break;
            case Box::ArticleQuantity:
            case Box::ArticlePrice:
                list = &articles;
                queueModal([&](QDialog *d) {
                    auto *e = static_cast<frmjbxx_qcxx_qckcwp_edit *>(d);
                    onscreen::show(e);
                    onscreen::enter(e->txtwpmc, "WP01");
                    EXPECT_EQ(e->txtwpmc->text(), "啤酒瓶");
                    const bool quantity = b.box == Box::ArticleQuantity;
                    fill(e, quantity);
                    save(e, e->cmdqd, quantity ? e->txtsl : e->txtdj);
                    return 0;
                });
                break;
            case Box::Payable:
            case Box::Receivable:
                list = b.box == Box::Payable ? static_cast<listframe::ListFrame *>(&payables) : &receivables;
                queueModal([&](QDialog *d) {
                    auto *e = static_cast<DebtEditor *>(d);
                    onscreen::show(e);
                    queueModal([&](QDialog *) {
                        loginState().PickedPartnerId = qint32(b.box == Box::Payable ? supplier : customer);
                        loginState().PickedPartnerName = b.box == Box::Payable ? "青岛啤酒厂" : "好又多";
                        return 1;
                    });
                    onscreen::click(e->cmdpick);
                    EXPECT_EQ(e->partnerId, b.box == Box::Payable ? supplier : customer);
                    onscreen::show(e); // active again once the picker has closed
                    typeInto(e->txtje, QString::fromUtf8(c.text));
                    save(e, e->cmdqd, e->txtje);
                    return 0;
                });
                break;
            }
            onscreen::show(list);
            onscreen::click(list->cmdxz);
            const QVariant stored =
                testenv::scalar(QStringLiteral("SELECT %1 FROM %2").arg(b.column, b.table));
            if (c.taken) {
                EXPECT_EQ(shownSince(before), QStringList{"期初添加成功,是否继续添加？"});
                EXPECT_DOUBLE_EQ(stored.toDouble(), c.value);
            } else {
                // Leaving the price box formats it, which recomputes the
                // amount beside a lone "." before the save speaks.
                QStringList shown = shownSince(before);
                shown.removeAll("请正确输入信息！");
                EXPECT_EQ(shown, QStringList{QString::fromUtf8(b.refusal)});
                if (b.focusesBox) {
                    EXPECT_EQ(focusAfter, typedBox);
                }
                EXPECT_FALSE(stored.isValid()) << "nothing stored";
            }
            exec(QStringLiteral("DELETE FROM %1").arg(b.table));
        }
    }
}

// While typed, a lone "." or "-." beside a filled box is no figure either
// and is told at once, as in the document line editors; a lone "-" waits for
// its digits.
TEST_F(OpeningWindowsTest, ALonePointTypedIntoAnOpeningStockBoxIsToldAtOnce)
{
    const struct {
        bool quantity; // typed into the quantity, else into the price
        const char *text;
        bool told;
    } cases[] = {{true, "-", false}, {true, ".", true}, {true, "-.", true},
                 {false, "-", false}, {false, ".", true}, {false, "-.", true}};
    const auto drive = [&](StockEditor *e) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(c.quantity ? "quantity" : "price", c.text).toStdString());
            typeInto(e->txtsl, QStringLiteral("2"));
            typeInto(e->txtdj, QStringLiteral("3"));
            EXPECT_EQ(e->txthj->text(), "6.0000");
            const size_t before = ui::testing::messages().size();
            typeInto(c.quantity ? e->txtsl : e->txtdj, QString::fromLatin1(c.text));
            const QStringList shown = shownSince(before);
            EXPECT_EQ(shown.contains("请正确输入信息！"), c.told) << shown.join(' ').toStdString();
            // Emptied on the way, the box left the amount at 0; the lone text keeps it.
            EXPECT_EQ(e->txthj->text(), "0.0000");
        }
        e->close();
    };
    frmjbxx_qcxx_qckcwp articles;
    onscreen::show(&articles);
    queueModal([&](QDialog *d) {
        onscreen::show(d);
        drive(static_cast<StockEditor *>(d));
        return 0;
    });
    onscreen::click(articles.cmdxz);
    frmjbxx_qcxx_qckc goods;
    onscreen::show(&goods);
    onStockEditor([&](frmjbxx_qcxx_qckc_edit *e) { drive(e); });
    onscreen::click(goods.cmdxz);
}

// The goods box of the stock editor was left plain on entering: it now
// turns cyan with its whole text selected, as every editor box does, and
// plain again on leaving.
TEST_F(OpeningWindowsTest, TheStockEditorsGoodsBoxIsHighlightedAndSelectedOnEntering)
{
    frmjbxx_qcxx_qckc list;
    onscreen::show(&list);
    onStockEditor([](frmjbxx_qcxx_qckc_edit *e) {
        onscreen::click(e->txtspmc);
        onscreen::type("PJ");
        onscreen::press(Qt::Key_Return);
        ASSERT_EQ(e->txtspmc->text(), "啤酒");
        onscreen::click(e->txtspmc);
        EXPECT_EQ(e->txtspmc->palette().color(QPalette::Base), QColor(0, 255, 255));
        EXPECT_EQ(e->txtspmc->selectedText(), "啤酒");
        onscreen::press(Qt::Key_Tab);
        EXPECT_NE(e->txtspmc->palette().color(QPalette::Base), QColor(0, 255, 255));
        onscreen::click(e->cmdtc);
    });
    onscreen::click(list.cmdxz);
}

// The goods list stayed over the fields after a click on the window's
// background or on its frame: those close it. A Tab out of the box leaves
// it, goods listed or not (it closed when nothing was listed), as in the
// line editors.
TEST_F(OpeningWindowsTest, AClickBesideTheFieldsClosesTheStockEditorsGoodsListAndATabLeavesIt)
{
    frmjbxx_qcxx_qckc list;
    onscreen::show(&list);
    onStockEditor([](frmjbxx_qcxx_qckc_edit *e) {
        auto *frame = e->findChild<QWidget *>("Frame1");
        ASSERT_TRUE(frame);
        const auto typeOver = [e](const char *text) {
            onscreen::click(e->txtspmc);
            e->txtspmc->selectAll();
            onscreen::type(QString::fromUtf8(text));
        };
        typeOver("PJ");
        ASSERT_TRUE(e->VSFlexGrid1->isVisible());
        onscreen::clickBackground(e);
        EXPECT_FALSE(e->VSFlexGrid1->isVisible()) << "the window's background";
        typeOver("QD");
        ASSERT_TRUE(e->VSFlexGrid1->isVisible());
        onscreen::clickBackground(frame);
        EXPECT_FALSE(e->VSFlexGrid1->isVisible()) << "the frame";

        typeOver("QD");
        onscreen::press(Qt::Key_Tab);
        EXPECT_TRUE(e->VSFlexGrid1->isVisible()) << "Tab with a goods listed";
        typeOver("zzq");
        ASSERT_TRUE(e->VSFlexGrid1->isVisible());
        ASSERT_EQ(e->VSFlexGrid1->rows(), 1);
        onscreen::press(Qt::Key_Tab);
        EXPECT_TRUE(e->VSFlexGrid1->isVisible()) << "Tab with nothing listed";
        onscreen::click(e->cmdtc);
    });
    onscreen::click(list.cmdxz);
}

// A goods without a price row chosen from the list kept the unit and model
// of the goods chosen before beside its name; they are now its own, while
// the price and the focus stay as they were.
TEST_F(OpeningWindowsTest, AGoodsWithoutAPriceRowShowsItsOwnUnitAndModelInTheStockEditor)
{
    exec("UPDATE spxxb SET spdw='箱' WHERE id=?", {tsingtao});
    frmjbxx_qcxx_qckc list;
    onscreen::show(&list);
    onStockEditor([this](frmjbxx_qcxx_qckc_edit *e) {
        onscreen::enter(e->txtspmc, "PJ");
        ASSERT_EQ(e->txtspmc->text(), "啤酒");
        EXPECT_EQ(e->txtggxh->text(), "330ml");
        EXPECT_EQ(e->txtdj->text(), "2.5000");
        ASSERT_EQ(QApplication::focusWidget(), e->txtsl);
        onscreen::enter(e->txtspmc, "QDPJ"); // typed over the name, selected on entering
        EXPECT_EQ(e->txtspmc->text(), "青岛啤酒");
        EXPECT_EQ(e->goodsId, tsingtao);
        EXPECT_EQ(e->txtggxh->text(), "500ml");
        EXPECT_EQ(e->txtdw->text(), "箱");
        EXPECT_EQ(e->txtdj->text(), "2.5000");
        EXPECT_EQ(QApplication::focusWidget(), e->txtspmc);
        EXPECT_FALSE(e->VSFlexGrid1->isVisible());
        onscreen::click(e->cmdtc);
    });
    onscreen::click(list.cmdxz);
}
