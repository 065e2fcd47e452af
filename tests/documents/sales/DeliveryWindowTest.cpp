// The delivery as a user enters it: sent out from the list, confirmed with
// kept, returned and taken-back quantities and money received, refused in
// "Edit" once confirmed, its generated issue opened locked from its own list, and
// deleted with every balance given back.

#include "documents/sales/SalesFixture.h"

#include "documents/sales/SalesDelivery.h"
#include "documents/sales/SalesIssue.h"
#include "documents/frames/DocumentListFrame.h"
#include "documents/recycling/Register.h"

#include "platform/db/Database.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "shared/DatabaseSetup.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "support/OnScreen.h"
#include "support/UserClicks.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>

namespace
{

using sales::frmjxcgl_xsshckd;
using sales::frmjxcgl_xsshckgl;

class DeliveryWindowTest : public SalesFixture
{
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        bottle = insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, hsjg_kh) VALUES ('WP0001', '啤酒瓶', 1)"));
    }

    // 10 beer at 60 and 5 lager at 48 to the customer, into the bank.
    qint64 sendDelivery()
    {
        frmjxcgl_xsshckd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        EXPECT_TRUE(w.txtdjh->text().startsWith(QStringLiteral("XSSH-")));
        EXPECT_FALSE(w.cmdxzth->isEnabled());
        EXPECT_FALSE(w.txtsfje->isEnabled());
        w.txtdwmc->setText(QStringLiteral("青岛"));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        onModal<sales::frmjxcgl_xsshckd_editck>([](sales::frmjxcgl_xsshckd_editck *ed) {
            EXPECT_FALSE(ed->txtshsl->isEnabled());
            const char *lines[][3] = {{"SP001", "10", "60"}, {"燕京", "5", "48"}};
            for (int i = 0; i < 2; ++i) {
                ed->txtspmc->setText(QString::fromUtf8(lines[i][0]));
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QString::fromUtf8(lines[i][1]));
                ed->txtdj->setText(QString::fromUtf8(lines[i][2]));
                ui::testing::queueAnswer(i == 0 ? ui::Answer::Yes : ui::Answer::No);
                ed->cmdedit->click();
            }
        });
        w.cmdxz->click();
        EXPECT_EQ(w.txtfhje->text(), fmt::amount(840));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.cmdbc->isEnabled());
        EXPECT_TRUE(w.cmddy->isEnabled());
        return w.xsshckbid;
    }

    // The delivery list, shown.
    static frmjxcgl_xsshckgl *openList()
    {
        auto &registry = shell::WindowRegistry::instance();
        registry.open(QStringLiteral("frmjxcgl_xsshckgl"));
        auto *list = qobject_cast<frmjxcgl_xsshckgl *>(registry.find(QStringLiteral("frmjxcgl_xsshckgl")));
        if (list)
            onscreen::show(list);
        return list;
    }

    // A stored delivery opened to be confirmed.
    static void openToConfirm(frmjxcgl_xsshckd &w, qint64 id)
    {
        w.Editbz = QStringLiteral("Editck");
        w.xsshckbid = id;
        onscreen::show(&w);
    }

    // Drives the goods editor of a new delivery, shown, and closes it.
    static void inANewDeliverysGoodsEditor(const std::function<void(sales::frmjxcgl_xsshckd_editck *)> &drive)
    {
        frmjxcgl_xsshckd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onModal<sales::frmjxcgl_xsshckd_editck>([&drive](sales::frmjxcgl_xsshckd_editck *ed) {
            onscreen::show(ed);
            drive(ed);
            ed->reject();
        });
        onscreen::click(w.cmdxz);
    }

    static QString focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    qint64 bottle = 0;
};

// The delivery's remark label is spaced as its customer and date labels.
TEST_F(DeliveryWindowTest, TheHeaderLabelsItsRemarkInItsOwnSpacing)
{
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    const QStringList labels = onscreen::shownLabels(&w);
    EXPECT_TRUE(labels.contains(QStringLiteral("备  注："))) << labels.join(u'|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("备 注："))) << labels.join(u'|').toStdString();
}

TEST_F(DeliveryWindowTest, SendConfirmRefuseEditAndDelete)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT fhje FROM xsshckb WHERE id=?"), {id}), 840);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsshckb_mx WHERE xsshckbid=? AND shsl=0"), {id}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    const double bankBefore = balance("yhzhb", "yhye", bank);

    // The list confirms: 8 beer kept, 2 lager back, 5 bottles taken back,
    // 470 after discount, 100 received.
    auto &registry = shell::WindowRegistry::instance();
    registry.open(QStringLiteral("frmjxcgl_xsshckgl"));
    auto *list = qobject_cast<frmjxcgl_xsshckgl *>(registry.find(QStringLiteral("frmjxcgl_xsshckgl")));
    ASSERT_NE(list, nullptr);
    list->optmonth->click();
    list->cmbmonthTag = QStringLiteral("0");
    list->xsckgl_wgfz();
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    onModal<frmjxcgl_xsshckd>([this](frmjxcgl_xsshckd *w) {
        EXPECT_EQ(w->Editbz, QStringLiteral("Editck"));
        EXPECT_FALSE(w->cmdxz->isEnabled());
        EXPECT_TRUE(w->txtsfje->isEnabled());
        EXPECT_EQ(w->txtdwmc->text(), QStringLiteral("青岛饭店"));
        onModal<sales::frmjxcgl_xsshckd_editck>([](sales::frmjxcgl_xsshckd_editck *ed) {
            EXPECT_FALSE(ed->txtsl->isEnabled());
            QStringList labels;
            for (const QLabel *l : ed->findChildren<QLabel *>())
                labels << l->text();
            EXPECT_TRUE(labels.contains(QStringLiteral("送货数量："))) << labels.join(u' ').toStdString();
            for (const char *none : {"-", ".", "-.", ""}) {
                ed->txtshsl->setText(QString::fromLatin1(none));
                ed->cmdedit->click();
                EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写收货数量！")) << none;
            }
            ed->txtshsl->setText(QStringLiteral("8"));
            ed->cmdedit->click();
        });
        w->cmdxg->click();
        EXPECT_EQ(w->txtshje->text(), fmt::amount(480));
        onModal<sales::frmjxcgl_xsshckd_editth>([](sales::frmjxcgl_xsshckd_editth *ed) {
            for (const bool again : {false, true}) {
                ed->txtspmc->setText(QStringLiteral("燕京"));
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QStringLiteral("2"));
                ed->txtdj->setText(QStringLiteral("48"));
                if (!again)
                    ui::testing::queueAnswer(ui::Answer::Yes);
                ed->cmdedit->click();
                // The same goods a second time: one line to change instead.
                if (again) {
                    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品已经添加过，请直接修改其数量"));
                    EXPECT_EQ(ed->txtspmc->text(), QString());
                }
            }
            ed->cmdtc->click();
        });
        w->cmdxzth->click();
        onModal<sales::frmjxcgl_xsshckd_ediths>([this](sales::frmjxcgl_xsshckd_ediths *ed) {
            ed->txtwpmc->setText(QStringLiteral("啤酒瓶"));
            ed->txtwpmcTag = QString::number(bottle);
            ed->txtdj->setText(QStringLiteral("1"));
            ed->txtsl->setText(QStringLiteral("5"));
            ui::testing::queueAnswer(ui::Answer::No);
            ed->cmdedit->click();
        });
        w->cmdxzhs->click();
        w->txtyhhje->setText(QStringLiteral("470"));
        w->txtsfje->setText(QStringLiteral("100"));
        EXPECT_EQ(w->txtzje->text(), fmt::amount(369));
        EXPECT_EQ(w->txtqkje->text(), fmt::amount(269));
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        return;
    });
    list->cmdck->click();
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsshckb WHERE id=?"), {id}), 269);
    EXPECT_EQ(balance("wldwb", "qkje", customer), 269);
    EXPECT_EQ(balance("yhzhb", "yhye", bank), bankBefore + 100);
    EXPECT_EQ(stock(warehouse, beer), -8);
    EXPECT_EQ(stock(warehouse, lager), 2);
    EXPECT_EQ(balance("hswpb", "kcsl", bottle), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE sys=1 AND dyshbid=?"), {id}), 2);
    expectLedgerHolds();

    // Once confirmed, the delivery changes only by confirming it again.
    list->VSFlexGrid1->select(1, 0);
    list->cmdxg->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单已开始收货，无法再修改送货数据！"));

    // The generated issue, return and recycling document show in their own
    // lists, open there to be read and printed, locked, and cannot be
    // deleted alone.
    recycling::registerWindows(registry);
    const char *lists[] = {"frmjxcgl_xsckgl", "frmjxcgl_xsthgl", "frmjxcgl_xshsgl"};
    for (const char *name : lists) {
        auto *generated = qobject_cast<frames::DocumentListFrame *>(registry.open(QString::fromLatin1(name)));
        ASSERT_NE(generated, nullptr) << name;
        generated->cmbmonthTag = QStringLiteral("0");
        generated->refill();
        ASSERT_EQ(generated->VSFlexGrid1->rows(), 2) << name;
        generated->VSFlexGrid1->select(1, 0);
        bool opened = false;
        ui::testing::queueModal([&](QDialog *d) {
            auto *entry = qobject_cast<frames::EntryFrame *>(d);
            EXPECT_TRUE(entry) << name;
            if (entry) {
                opened = true;
                EXPECT_EQ(entry->lbltx->text(), QStringLiteral("该单据由送货出库单生成，无法修改！")) << name;
                EXPECT_FALSE(entry->cmdbc->isEnabled()) << name;
                EXPECT_FALSE(entry->cmdqz->isEnabled()) << name;
                EXPECT_TRUE(entry->cmddy->isEnabled()) << name;
                // The issue holds every delivered goods, the one kept at 0 too.
                const int lines = QLatin1String(name) == QLatin1String("frmjxcgl_xsckgl") ? 2 : 1;
                EXPECT_EQ(entry->VSFlexGrid1->rows(), lines + 1) << name;
            }
            return int(QDialog::Rejected);
        });
        generated->cmdxg->click();
        EXPECT_TRUE(opened) << name;
        ui::testing::queueAnswer(ui::Answer::Yes);
        generated->cmdsc->click();
        EXPECT_TRUE(ui::testing::lastMessage().endsWith(QStringLiteral("无法删除！"))) << name;
    }

    // Deleting the delivery takes everything back.
    list->VSFlexGrid1->select(1, 0);
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(balance("wldwb", "qkje", customer), 0);
    EXPECT_EQ(balance("yhzhb", "yhye", bank), bankBefore);
    EXPECT_EQ(stock(warehouse, beer), 0);
    EXPECT_EQ(balance("hswpb", "kcsl", bottle), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    expectLedgerHolds();
}

// The confirmation's sales return carries no remark of its own: its bz stays
// Null, while the issue takes the delivery's remark, trimmed.
TEST_F(DeliveryWindowTest, TheGeneratedReturnLeavesItsRemarkUnwritten)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    frmjxcgl_xsshckd w;
    openToConfirm(w, id);
    onscreen::click(w.txtbz);
    onscreen::type(QStringLiteral(" 路上破损 "));
    onModal<sales::frmjxcgl_xsshckd_editth>([](sales::frmjxcgl_xsshckd_editth *ed) {
        onscreen::show(ed);
        onscreen::click(ed->txtspmc);
        onscreen::type(QStringLiteral("燕京"));
        onscreen::press(Qt::Key_Return);
        onscreen::enter(ed->txtsl, QStringLiteral("2"));
        onscreen::enter(ed->txtdj, QStringLiteral("48"));
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(ed->cmdedit);
    });
    onscreen::click(w.cmdxzth);
    ASSERT_EQ(w.VSFlexGrid3->rows(), 2);
    onscreen::click(w.cmdbc);
    ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM xsb WHERE dyshbid=? AND djlx=0"), {id}).toString(),
              QStringLiteral("路上破损"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE dyshbid=? AND djlx=1 AND bz IS NULL"), {id}), 1);
}

// A delivery never confirmed opens in "Edit" with its header and lines, and
// saves again under its own number without moving any balance.
// A delivery no longer there opens its window empty and unsaveable, and says
// nothing of it.
TEST_F(DeliveryWindowTest, ADeliveryGoneOpensEmptyWithoutAMessage)
{
    const qint64 id = sendDelivery();
    testenv::exec(QStringLiteral("DELETE FROM xsshckb_mx WHERE xsshckbid=?"), {id});
    testenv::exec(QStringLiteral("DELETE FROM xsshckb WHERE id=?"), {id});
    ui::testing::messages().clear();
    for (const char *mode : {"Edit", "Editck"}) {
        frmjxcgl_xsshckd w;
        w.Editbz = QString::fromLatin1(mode);
        w.xsshckbid = id;
        onscreen::show(&w);
        EXPECT_TRUE(ui::testing::messages().empty()) << mode << ": " << ui::testing::lastMessage().toStdString();
        EXPECT_EQ(w.txtdwmc->text(), QString()) << mode;
        EXPECT_EQ(w.VSFlexGrid1->rows(), 1) << mode;
        EXPECT_FALSE(w.cmdbc->isEnabled()) << mode;
    }
}

TEST_F(DeliveryWindowTest, UnconfirmedDeliveryOpensAndSavesInEdit)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    const QString djh = testenv::scalar(QStringLiteral("SELECT djh FROM xsshckb WHERE id=?"), {id}).toString();
    const double bankBefore = balance("yhzhb", "yhye", bank);
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsshckbid = id;
    w.show();
    EXPECT_EQ(w.txtdjh->text(), djh);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    EXPECT_EQ(w.cbockmc->currentText(), QStringLiteral("一号仓库"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.txtfhje->text(), fmt::amount(840));
    EXPECT_TRUE(w.cmdxz->isEnabled());
    EXPECT_FALSE(w.cmdxzhs->isEnabled());
    EXPECT_FALSE(w.txtsfje->isEnabled());
    w.txtbz->setText(QStringLiteral("改期"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(w.xsshckbid, id);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM xsshckb WHERE id=?"), {id}).toString(),
              QStringLiteral("改期"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsshckb")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    EXPECT_EQ(balance("yhzhb", "yhye", bank), bankBefore);
    expectLedgerHolds();
}

// A stored delivery's customer is looked up as it loads: Enter in the box
// takes the first customer his name lists.
TEST_F(DeliveryWindowTest, EnterOnAStoredDeliverysCustomerTakesTheFirstHisNameLists)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    const qint64 inn = insert(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) "
                                             "VALUES (2, 'KH009', '饭店', 'FD', 0)"));
    testenv::exec(QStringLiteral("UPDATE xsshckb SET dwid=? WHERE id=?"), {inn, id});
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsshckbid = id;
    onscreen::show(&w);
    ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("饭店"));
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
}

// Confirming a line takes the quantity kept and, as the customer agreed, a
// new price: Enter in the price goes on to the quantity kept.
TEST_F(DeliveryWindowTest, ConfirmingTakesTheKeptQuantityAtAnAgreedPrice)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    frmjxcgl_xsshckd w;
    openToConfirm(w, id);
    ASSERT_EQ(w.VSFlexGrid1->rows(), 3);
    w.VSFlexGrid1->select(1, 0);
    onModal<sales::frmjxcgl_xsshckd_editck>([](sales::frmjxcgl_xsshckd_editck *ed) {
        onscreen::show(ed);
        EXPECT_FALSE(ed->txtsl->isEnabled());
        EXPECT_TRUE(ed->txtdj->isEnabled());
        EXPECT_TRUE(ed->cmddj->isEnabled());
        onscreen::click(ed->txtdj);
        QCoreApplication::processEvents();
        ASSERT_EQ(ed->txtdj->selectedText(), ed->txtdj->text());
        onscreen::type(QStringLiteral("55"));
        onscreen::press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ed->txtshsl);
        onscreen::type(QStringLiteral("8"));
        onscreen::click(ed->cmdedit);
    });
    onscreen::click(w.cmdxg);
    const auto cell = [&w](const char *key) { return w.VSFlexGrid1->text(1, QLatin1String(key)); };
    EXPECT_EQ(cell("dj"), fmt::amount(55));
    EXPECT_EQ(cell("shsl"), fmt::quantity(8));
    EXPECT_EQ(cell("fhje"), fmt::amount(550));
    EXPECT_EQ(cell("shje"), fmt::amount(440));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT dj FROM xsshckb_mx WHERE xsshckbid=? AND shsl=8"), {id}), 55);
    EXPECT_EQ(number(QStringLiteral("SELECT m.dj FROM xsb_mx m JOIN xsb x ON x.id = m.xsbid "
                                    "WHERE x.dyshbid=? AND m.sl=8"),
                     {id}),
              55);
    expectLedgerHolds();
}

// Tab walks the goods editor's boxes, then its buttons, and the two ">"
// buttons last.
TEST_F(DeliveryWindowTest, TabInTheGoodsEditorLeavesThePickerButtonsToTheEnd)
{
    QStringList walked;
    inANewDeliverysGoodsEditor([&walked](sales::frmjxcgl_xsshckd_editck *ed) {
        onscreen::click(ed->txtspmc);
        for (int i = 0; i < 7; ++i) {
            onscreen::press(Qt::Key_Tab);
            walked << focusName();
        }
    });
    EXPECT_EQ(walked, (QStringList{"txtsl", "txtdj", "txtbz", "cmdedit", "cmdtc", "cmdspmc", "cmddj"}));
}

// In the goods editor's remark the arrow keys move the caret, not the focus.
TEST_F(DeliveryWindowTest, ArrowsInTheGoodsEditorsRemarkStayInIt)
{
    QStringList stayed;
    inANewDeliverysGoodsEditor([&stayed](sales::frmjxcgl_xsshckd_editck *ed) {
        onscreen::click(ed->txtbz);
        onscreen::type(QStringLiteral("ab"));
        for (const int key : {int(Qt::Key_Up), int(Qt::Key_Down)}) {
            onscreen::press(key);
            stayed << focusName();
        }
    });
    EXPECT_EQ(stayed, (QStringList{"txtbz", "txtbz"}));
}

// The goods editor refused a kept quantity above what went out ("11" of 10)
// or below nothing ("-2"): it takes it, and the confirmation's issue sells it.
TEST_F(DeliveryWindowTest, TheKeptQuantityIsTakenAboveWhatWentOutAndBelowNothing)
{
    for (const char *kept : {"11", "-2"}) {
        SCOPED_TRACE(kept);
        const qint64 id = sendDelivery();
        ASSERT_NE(id, 0);
        const double beerBefore = stock(warehouse, beer);
        frmjxcgl_xsshckd w;
        openToConfirm(w, id);
        w.VSFlexGrid1->select(1, 0);
        bool closed = false;
        onModal<sales::frmjxcgl_xsshckd_editck>([&](sales::frmjxcgl_xsshckd_editck *ed) {
            onscreen::show(ed);
            onscreen::click(ed->txtshsl);
            onscreen::press(Qt::Key_A, Qt::ControlModifier);
            onscreen::type(QString::fromLatin1(kept));
            ui::testing::messages().clear();
            onscreen::click(ed->cmdedit);
            EXPECT_EQ(ui::testing::lastMessage(), QString());
            closed = !ed->isVisible();
        });
        onscreen::click(w.cmdxg);
        EXPECT_TRUE(closed);
        EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("shsl")), fmt::quantity(QString::fromLatin1(kept).toDouble()));
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_EQ(number(QStringLiteral("SELECT m.sl FROM xsb_mx m JOIN xsb x ON x.id = m.xsbid "
                                        "WHERE x.dyshbid=? AND m.spid=?"),
                         {id, beer}),
                  QString::fromLatin1(kept).toDouble());
        EXPECT_EQ(stock(warehouse, beer), beerBefore - QString::fromLatin1(kept).toDouble());
        expectLedgerHolds();
    }
}

// From the price, Enter and Down lead to the kept quantity while confirming;
// before, Enter goes on to the remark and Down nowhere.
TEST_F(DeliveryWindowTest, ThePriceLeadsOnToTheKeptQuantityOnlyWhileConfirming)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    for (const bool confirming : {false, true}) {
        frmjxcgl_xsshckd w;
        if (confirming) {
            openToConfirm(w, id);
        } else {
            w.Editbz = QStringLiteral("Add");
            onscreen::show(&w);
        }
        w.VSFlexGrid1->select(1, 0);
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Down)}) {
            onModal<sales::frmjxcgl_xsshckd_editck>([&](sales::frmjxcgl_xsshckd_editck *ed) {
                onscreen::show(ed);
                onscreen::click(ed->txtdj);
                onscreen::press(key);
                QWidget *expected = confirming                ? static_cast<QWidget *>(ed->txtshsl)
                                    : key == Qt::Key_Return ? static_cast<QWidget *>(ed->txtbz)
                                                            : ed->txtdj;
                EXPECT_EQ(QApplication::focusWidget(), expected) << confirming << ' ' << key;
            });
            onscreen::click(confirming ? w.cmdxg : w.cmdxz);
        }
    }
}

// The goods editor shows a line in three rows: the goods; what went out,
// its price and amount; what was kept, its amount and the remark.
TEST_F(DeliveryWindowTest, TheGoodsEditorShowsWhatWentOutAndWhatWasKeptInRows)
{
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onModal<sales::frmjxcgl_xsshckd_editck>([](sales::frmjxcgl_xsshckd_editck *ed) {
        QStringList labels;
        for (const QLabel *l : ed->findChildren<QLabel *>())
            if (l->isVisible())
                labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("送货金额："))) << labels.join(u' ').toStdString();
        EXPECT_FALSE(labels.contains(QStringLiteral("规格型号："))) << labels.join(u' ').toStdString();
        EXPECT_FALSE(ed->txtggxh->isVisible());
        const auto at = [ed](QWidget *box) { return box->mapTo(ed, QPoint(0, 0)); };
        for (const auto &row : {std::vector<QWidget *>{ed->txtsl, ed->txtdj, ed->txthj},
                                std::vector<QWidget *>{ed->txtshsl, ed->txtshje, ed->txtbz}})
            for (size_t i = 1; i < row.size(); ++i) {
                EXPECT_EQ(at(row[i]).y(), at(row[0]).y()) << row[i]->objectName().toStdString();
                EXPECT_GT(at(row[i]).x(), at(row[i - 1]).x()) << row[i]->objectName().toStdString();
            }
        EXPECT_GT(at(ed->txtshsl).y(), at(ed->txtsl).y());
        EXPECT_GT(at(ed->txtsl).y(), at(ed->txtspmc).y());
    });
    onscreen::click(w.cmdxz);
}

// Lines entered one after another often share their remark: after Yes
// the goods and its figures are gone, the remark stays for the next line.
TEST_F(DeliveryWindowTest, TheGoodsEditorKeepsTheRemarkForTheNextLineAfterYes)
{
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onModal<sales::frmjxcgl_xsshckd_editck>([](sales::frmjxcgl_xsshckd_editck *ed) {
        onscreen::show(ed);
        onscreen::enter(ed->txtspmc, QStringLiteral("SP001"));
        onscreen::click(ed->txtsl);
        onscreen::type(QStringLiteral("3"));
        onscreen::click(ed->txtdj);
        onscreen::type(QStringLiteral("2.5"));
        onscreen::click(ed->txtbz);
        onscreen::type(QStringLiteral("早送"));
        ui::testing::queueAnswer(ui::Answer::Yes);
        onscreen::click(ed->cmdedit);
        EXPECT_EQ(ed->txtbz->text(), QStringLiteral("早送"));
        EXPECT_EQ(ed->txtspmc->text(), QString());
        EXPECT_EQ(ed->txthj->text(), QString());
        EXPECT_EQ(ed->txtshje->text(), fmt::amount(0));
        EXPECT_EQ(QApplication::focusWidget(), ed->txtspmc);
        onscreen::click(ed->cmdtc);
    });
    onscreen::click(w.cmdxz);
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("bz")), QStringLiteral("早送"));
}

// The delivered-goods editor's goods list dropped at the box, 2400 twips
// high; it lies 30 twips left of the box and 30 below it, 5655 × 1755.
TEST_F(DeliveryWindowTest, TheGoodsEditorsListDropsBelowTheGoodsBoxAtItsSize)
{
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onModal<sales::frmjxcgl_xsshckd_editck>([](sales::frmjxcgl_xsshckd_editck *ed) {
        onscreen::show(ed);
        const QRect placed = goodsListPlaced(ed, QStringLiteral("PJ"));
        EXPECT_EQ(placed.topLeft(), QPoint(ui::twipsToPixels(-30), ui::twipsToPixels(30)));
        EXPECT_EQ(placed.height(), ui::twipsToPixels(1755));
        onscreen::click(ed->cmdtc);
    });
    onscreen::click(w.cmdxz);
}

// In the list, confirming stands beside modifying, and a double click on a
// row confirms that delivery.
TEST_F(DeliveryWindowTest, TheListConfirmsOnADoubleClick)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    frmjxcgl_xsshckgl *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_GT(list->cmdck->x(), list->cmdxg->x());
    EXPECT_LT(list->cmdck->x(), list->cmdsc->x());
    QString mode;
    qint64 opened = 0;
    onModal<frmjxcgl_xsshckd>([&](frmjxcgl_xsshckd *w) {
        mode = w->Editbz;
        opened = w->xsshckbid;
    });
    testenv::doubleClickRow(list->VSFlexGrid1, 1);
    EXPECT_EQ(mode, QStringLiteral("Editck"));
    EXPECT_EQ(opened, id);
}

// A double click on a column's header confirms the current row, as one on a
// row does; its first click has sorted the rows, as a single click does alone.
TEST_F(DeliveryWindowTest, TheListConfirmsTheCurrentRowOnADoubleClickOnAColumnHeader)
{
    const qint64 first = sendDelivery();
    const qint64 second = sendDelivery();
    ASSERT_NE(first, second);
    frmjxcgl_xsshckgl *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 3);
    ASSERT_GE(list->VSFlexGrid1->colIndex(QStringLiteral("djh")), 1);
    QSignalSpy sorted(list->VSFlexGrid1, &ui::FlexGrid::afterSort);

    const auto seen = noteOpened<frmjxcgl_xsshckd>(list, [](frmjxcgl_xsshckd *w) { return w->xsshckbid; });
    testenv::clickHeader(list->VSFlexGrid1, QStringLiteral("djh"));
    EXPECT_EQ(sorted.count(), 1);
    EXPECT_FALSE(seen->opened);

    testenv::clickRow(list->VSFlexGrid1, 2);
    testenv::doubleClickHeader(list->VSFlexGrid1, QStringLiteral("djh"));
    EXPECT_EQ(sorted.count(), 2);
    ASSERT_TRUE(seen->opened);
    EXPECT_EQ(seen->mode, QStringLiteral("Editck"));
    EXPECT_NE(seen->current, 0);
    EXPECT_EQ(seen->id, seen->current);
}

// Confirmed with nothing kept, a delivery has its generated issue all the
// same: "Edit" would leave that behind, so it is refused, saying why.
TEST_F(DeliveryWindowTest, AConfirmedDeliveryWithNothingKeptIsRefusedForEditAsAReceivedOne)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    frmjxcgl_xsshckgl *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);

    // Before it is confirmed it opens in "Edit".
    QString mode;
    onModal<frmjxcgl_xsshckd>([&](frmjxcgl_xsshckd *w) { mode = w->Editbz; });
    onscreen::click(list->cmdxg);
    EXPECT_EQ(mode, QStringLiteral("Edit"));

    onModal<frmjxcgl_xsshckd>([](frmjxcgl_xsshckd *w) {
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    });
    onscreen::click(list->cmdck);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE dyshbid=?"), {id}), 1);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsshckb_mx WHERE xsshckbid=? AND shsl<>0"), {id}), 0);

    onscreen::show(list);
    const QString confirmedText = QStringLiteral("此单已开始收货，无法再修改送货数据！");
    bool opened = false;
    onModal<frmjxcgl_xsshckd>([&](frmjxcgl_xsshckd *) { opened = true; });
    onscreen::click(list->cmdxg);
    EXPECT_EQ(ui::testing::lastMessage(), confirmedText);
    EXPECT_FALSE(opened);

    // Opened in "Edit" all the same, it says so and does not save.
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsshckbid = id;
    w.show();
    EXPECT_EQ(w.lbltx->text(), confirmedText);
    EXPECT_FALSE(w.cmdbc->isEnabled());

    // Confirming stays open to it; the handler left above takes this one.
    onscreen::show(list);
    onscreen::click(list->cmdck);
    EXPECT_TRUE(opened);
}

// A check that cannot read the received quantities cannot say the lines
// are free to rewrite: the delivery is refused, not opened.
TEST_F(DeliveryWindowTest, AFailedReceivedCheckRefusesModifyInsteadOfOpeningTheDelivery)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    frmjxcgl_xsshckgl *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);

    testenv::exec(QStringLiteral("ALTER TABLE xsshckb_mx RENAME TO xsshckb_mx_gone"));
    bool opened = false;
    onModal<frmjxcgl_xsshckd>([&](frmjxcgl_xsshckd *) { opened = true; });
    ui::testing::messages().clear();
    onscreen::click(list->cmdxg);
    testenv::exec(QStringLiteral("ALTER TABLE xsshckb_mx_gone RENAME TO xsshckb_mx"));
    EXPECT_FALSE(opened);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::messages().back().title, QStringLiteral("系统提示"));
    EXPECT_EQ(ui::testing::messages().back().text, QStringLiteral("此单已开始收货，无法再修改送货数据！"));
}

// The goods frame holds the amounts in the order they follow from each
// other (delivered, kept, after discount; total due, paid, still owed) and,
// at its foot, the commands.
TEST_F(DeliveryWindowTest, TheGoodsFrameHoldsItsAmountsInTheirOrderAndTheCommands)
{
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    const auto at = [&w](QLineEdit *box) { return box->mapTo(&w, QPoint(0, 0)); };
    const std::vector<std::vector<QLineEdit *>> rows = {{w.txtfhje, w.txtshje, w.txtyhhje},
                                                        {w.txtzje, w.txtsfje, w.txtqkje}};
    for (const auto &row : rows)
        for (size_t i = 1; i < row.size(); ++i) {
            EXPECT_EQ(at(row[i]).y(), at(row[0]).y()) << row[i]->objectName().toStdString();
            EXPECT_GT(at(row[i]).x(), at(row[i - 1]).x()) << row[i]->objectName().toStdString();
        }
    EXPECT_GT(at(w.txtzje).y(), at(w.txtfhje).y());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(at(rows[1][i]).x(), at(rows[0][i]).x()) << rows[1][i]->objectName().toStdString();
    auto *goods = w.findChild<QWidget *>(QStringLiteral("Frame2"));
    ASSERT_NE(goods, nullptr);
    const QRect frame(goods->mapTo(&w, QPoint(0, 0)), goods->size());
    for (QPushButton *b : {w.cmdxz, w.cmdxg, w.cmdsc, w.cmddy, w.cmdbc, w.cmdtc}) {
        EXPECT_TRUE(frame.contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
        EXPECT_GT(b->mapTo(&w, QPoint(0, 0)).y(), at(w.txtzje).y()) << b->objectName().toStdString();
    }
}

// Confirming, an article taken back stands on one line: adding it again is
// refused and its quantity is changed on its line.
TEST_F(DeliveryWindowTest, AnArticleTakenBackStandsOnOneLine)
{
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    frmjxcgl_xsshckd w;
    openToConfirm(w, id);
    EXPECT_EQ(w.txtfhje->text(), fmt::amount(840));
    onModal<sales::frmjxcgl_xsshckd_ediths>([this](sales::frmjxcgl_xsshckd_ediths *ed) {
        EXPECT_FALSE(ed->txtwpmc->isEnabled());
        for (int i = 0; i < 2; ++i) {
            ed->txtwpmc->setText(QStringLiteral("啤酒瓶"));
            ed->txtwpmcTag = QString::number(bottle);
            ed->txtdj->setText(QStringLiteral("1"));
            ed->txtsl->setText(QStringLiteral("5"));
            if (i == 0)
                ui::testing::queueAnswer(ui::Answer::Yes);
            ed->cmdedit->click();
        }
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该回收物品已经添加过，请直接修改其数量"));
        EXPECT_TRUE(ed->txtsl->text().isEmpty());
    });
    w.cmdxzhs->click();
    EXPECT_EQ(w.VSFlexGrid4->rows(), 2);
    EXPECT_EQ(w.txthshj->text(), fmt::amount(5));
    EXPECT_EQ(w.txtzje->text(), fmt::amount(-5));
}

// The save's checks stand in their order: the fee total right after the
// employee, the amounts beside it, the account's choice beside its look-up,
// and the master data's articles asked for with or without article lines.
// Leaving the account editor of "新增账户..." unsaved leaves no account
// chosen; the save then says the account is gone, the delivery's one word
// for it (it once asked to choose an account, a message of other windows).
TEST_F(DeliveryWindowTest, NoAccountAfterALeftAccountEditorIsRefusedAsAnAccountGone)
{
    frmjxcgl_xsshckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    w.txtdwmc->setText(QStringLiteral("青岛"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cbojbr, QStringLiteral("张三"));
    addLines(w, {{"SP001", "10", "60"}});
    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    choose(w.cboyhzh, QStringLiteral("新增账户..."));
    EXPECT_EQ(w.cboyhzh->currentText(), QString());
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该银行账户已经删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsshckb")), 0);
}

TEST_F(DeliveryWindowTest, SaveChecksComeInTheirOrder)
{
    struct Case {
        const char *what;
        std::function<void(frmjxcgl_xsshckd &)> spoil;
        const char *message;
        std::function<void()> restore = [] {};
    } cases[] = {
        {"fee total before the warehouse",
         [](frmjxcgl_xsshckd &w) {
             w.txtfjfy->setText(QStringLiteral("abc"));
             w.cbockmc->setCurrentIndex(-1);
         },
         "请正确填写附加费用！"},
        {"empty fee total",
         [](frmjxcgl_xsshckd &w) { w.txtfjfy->clear(); }, "请正确填写附加费用！"},
        {"amounts before the warehouse",
         [](frmjxcgl_xsshckd &w) {
             w.txtyhhje->setText(QStringLiteral("-"));
             w.cbockmc->setCurrentIndex(-1);
         },
         "请正确填写金额"},
        {"warehouse", [](frmjxcgl_xsshckd &w) { w.cbockmc->setCurrentIndex(-1); }, "请选择仓库"},
        {"employee gone before an empty account",
         [this](frmjxcgl_xsshckd &w) {
             testenv::exec(QStringLiteral("UPDATE ygxxb SET id = id + 1000 WHERE id=?"), {employee});
             w.cboyhzh->setCurrentIndex(-1);
         },
         "该经办人已经删除！",
         [this] { testenv::exec(QStringLiteral("UPDATE ygxxb SET id = id - 1000 WHERE id=?"), {employee + 1000}); }},
        {"empty account", [](frmjxcgl_xsshckd &w) { w.cboyhzh->setCurrentIndex(-1); }, "该银行账户已经删除！"},
        {"no articles in the master data",
         [](frmjxcgl_xsshckd &) { testenv::exec(QStringLiteral("DELETE FROM hswpb")); },
         "基本信息中无回收物品信息！",
         [this] {
             testenv::exec(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, hsjg_kh) VALUES (?, 'WP0001', '啤酒瓶', 1)"),
                           {bottle});
         }},
        {"no goods in the master data",
         [](frmjxcgl_xsshckd &) { testenv::exec(QStringLiteral("DELETE FROM spxxb")); }, "无商品信息！"},
    };
    for (const Case &c : cases) {
        frmjxcgl_xsshckd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        w.txtdwmc->setText(QStringLiteral("青岛"));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        addLines(w, {{"SP001", "10", "60"}});
        c.spoil(w);
        ui::testing::messages().clear();
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_TRUE(w.cmdbc->isEnabled()) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsshckb")), 0) << c.what;
        c.restore();
    }
}

TEST_F(DeliveryWindowTest, ScratchFeesUnderTheNewNumberAreNotWritten)
{
    frmjxcgl_xsshckd probe;
    probe.Editbz = QStringLiteral("Add");
    probe.show();
    const QString proposal = probe.txtdjhTag;
    probe.close();
    testenv::exec(QStringLiteral("INSERT INTO Temp_fjfy (djh, autodjh, dyautodjh, fymc, szlx, je) "
                                 "VALUES ('F', 'F', ?, '运费', '支出', -30)"),
                  {proposal});
    const qint64 id = sendDelivery();
    ASSERT_NE(id, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT fjfy FROM xsshckb WHERE id=?"), {id}), 0);
}


// Both delivery line editors wrote a stored line's name, and a name taken
// from the list, without their look-up, and looked the first key after a
// cancelled goods picker up: Enter takes the first goods matching the stored
// name, the taken name is looked up, and the first key after the picker
// starts no look-up, the second does.
TEST_F(DeliveryWindowTest, TheGoodsEditorsLookNamesUpAndSkipTheFirstKeyAfterACancelledPicker)
{
    for (const bool delivered : {true, false}) {
        SCOPED_TRACE(delivered ? "delivered" : "returned");
        ui::FlexGrid grid;
        holdPlainBeerLine(grid, QStringLiteral("frmjxcgl_xsckd"));
        std::unique_ptr<frames::LineEditorFrame> ed;
        if (delivered)
            ed = std::make_unique<sales::frmjxcgl_xsshckd_editck>(&grid, false);
        else
            ed = std::make_unique<sales::frmjxcgl_xsshckd_editth>(&grid);
        enterOnTheStoredName(ed.get(), 3);
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        EXPECT_EQ(ed->txtspmcTag(), QString::number(beer));
        EXPECT_EQ(ed->VSFlexGrid1->rows(), 2);
        EXPECT_EQ(keysAfterACancelledPicker(ed.get(), QStringLiteral("Y"), QStringLiteral("J")),
                  std::pair(false, true));
    }
}

// The delivery list has twenty columns: the row numbers and nineteen keys,
// the account by its name alone.
static void expectTwentyColumnsWithTheAccountsName(frmjxcgl_xsshckgl *list)
{
    ui::FlexGrid *g = list->VSFlexGrid1;
    EXPECT_EQ(g->cols(), 20);
    QStringList keys;
    for (int c = 1; c < g->cols(); ++c)
        keys << g->colKey(c);
    EXPECT_EQ(keys, (QStringList{"id", "djh", "autodjh", "khmc", "dwid", "ywrq", "ckmc", "ckid", "jbr", "zdr", "fjfy",
                                 "fhje", "shje", "zje", "yhhje", "sfje", "qkje", "bz", "yhzh"}));
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->text(1, QStringLiteral("yhzh")), QStringLiteral("工商银行"));
    EXPECT_EQ(g->text(1, QStringLiteral("fhje")), fmt::amount(840));
}

TEST_F(DeliveryWindowTest, TheListHasTwentyColumns)
{
    sendDelivery();
    frmjxcgl_xsshckgl *list = openList();
    ASSERT_NE(list, nullptr);
    expectTwentyColumnsWithTheAccountsName(list);
}

// A data file made while the list had the account's id as a column of its
// own holds that column's row: opened writable it takes the shipped twenty
// columns (a caption the user gave kept) once; a closed year's copy, read
// only, is laid out without that row. Either way the last column is the
// account's name.
TEST_F(DeliveryWindowTest, TheListOfAFileMadeWithTheAccountIdColumnShowsTwentyColumns)
{
    sendDelivery();
    glmk::ReleaseConnections();
    {
        auto c = db::Connection::open(glmk::DataConnString());
        c->execScript(QStringLiteral(
            "UPDATE GridSet SET Cols=20, cols_sys=20 WHERE FormName='frmjxcgl_xsshckgl' AND ColsSign='yhzh';"
            "UPDATE GridSet SET ColName='账户' WHERE FormName='frmjxcgl_xsshckgl' AND ColsSign='yhzh';"
            "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, "
            "Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, "
            "PrintWidth_Sys, PrintSign_Sys) VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 19, '账户ID', 'yhzhid', "
            "'xsshckb.yhzhid', 0, 0, 0, 1, 0, 0, 19, '账户ID', 0, 0, 1, 0, 0);"
            "PRAGMA user_version=4; PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    ASSERT_TRUE(QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb"))));
    for (const bool closedYear : {true, false}) {
        SCOPED_TRACE(closedYear ? "closed year" : "live file");
        loginState().PeriodDbFile = QString::fromLatin1(closedYear ? "bak2008.mdb" : "zv_main.mdb");
        loginState().PeriodWritable = closedYear ? 0 : 1;
        frmjxcgl_xsshckgl *list = openList();
        ASSERT_NE(list, nullptr);
        expectTwentyColumnsWithTheAccountsName(list);
        ui::FlexGrid *g = list->VSFlexGrid1;
        EXPECT_EQ(g->textMatrix(0, g->colIndex(QStringLiteral("yhzh"))), QStringLiteral("账户"));
        list->close();
        testenv::closeTopLevelWindows();
    }
    EXPECT_EQ(testenv::scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
    EXPECT_EQ(
        testenv::scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName='frmjxcgl_xsshckgl'")).toInt(), 20);
    auto closed = db::Connection::open(installation::dataFile(QStringLiteral("bak2008.mdb")), db::OpenMode::ReadOnly);
    EXPECT_EQ(closed->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 4);
}

} // namespace
