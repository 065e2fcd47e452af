// The stock documents as a user enters them: transfers, goods and article
// loss and surplus, borrowing and lending, each through its entry window,
// line editor and list; every test checks the database and the ledger.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/Posting.h"
#include "documents/frames/FeeSheet.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/stock/Register.h"
#include "documents/stock/StockWindows.h"
#include "pickers/frmxz_wp.h"
#include "platform/db/Database.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/DatabaseSetup.h"
#include "shared/Installation.h"
#include "shared/grid/frmGridSet.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"
#include "support/UserClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace
{

using namespace stock;

struct LineInput {
    const char *goods; // typed into the goods box; Enter takes the first match
    const char *qty;
};

class StockWindowsTest : public DocumentFixture
{
protected:
    qint64 second = 0, bottle = 0, crate = 0;

    void SetUp() override
    {
        DocumentFixture::SetUp();
        stock::registerWindows(shell::WindowRegistry::instance());
        second = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
        bottle = insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, pysz) VALUES ('WP0001', '啤酒瓶', 'PJP')"));
        crate = insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, pysz) VALUES ('WP0002', '周转箱', 'ZZX')"));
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
    }
    // Opens a stored document of each family with figures finer than their
    // decimals, runs beforeSave, saves it unchanged and compares.
    void expectUnchangedSaveKeepsFinerFigures(const std::function<void(frames::EntryFrame *)> &beforeSave);

    static double stockOf(qint64 ckid, qint64 spid)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(kcsl), 0) FROM ckglb_mx WHERE ckid=? AND spid=?"),
                      {ckid, spid});
    }

    static void addLines(frames::EntryFrame &w, std::initializer_list<LineInput> lines)
    {
        std::vector<LineInput> all(lines);
        onModal<frames::LineEditorFrame>([all](frames::LineEditorFrame *ed) {
            for (size_t i = 0; i < all.size(); ++i) {
                ed->txtspmc->setText(QString::fromUtf8(all[i].goods));
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QString::fromUtf8(all[i].qty));
                ui::testing::queueAnswer(i + 1 < all.size() ? ui::Answer::Yes : ui::Answer::No);
                ed->cmdedit->click();
            }
        });
        w.cmdxz->click();
    }

    static void addFee(frames::EntryFrame &w, const char *name, const char *amount)
    {
        onModal<frames::frmjxcgl_fjfy>([=](frames::frmjxcgl_fjfy *sheet) {
            onModal<frames::frmjxcgl_fjfy_edit>([=](frames::frmjxcgl_fjfy_edit *ed) {
                ed->cmbfymc->setCurrentText(QString::fromUtf8(name));
                ed->txtje->setText(QString::fromUtf8(amount));
                ui::testing::queueAnswer(ui::Answer::No);
                ed->cmdqd->click();
            });
            sheet->cmdtj->click();
            sheet->cmdqd->click();
        });
        w.cmdfjfy->click();
    }

    static void save(frames::EntryFrame &w)
    {
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }

    // 10 beer and 4 lager from the first warehouse into the second, 30 of freight.
    qint64 enterTransfer()
    {
        frmjxcgl_ckdbd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        choose(w.cbofhck, QStringLiteral("一号仓库"));
        choose(w.cboshck, QStringLiteral("二号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        addLines(w, {{"SP001", "10"}, {"燕京", "4"}});
        addFee(w, "运费", "30");
        save(w);
        return w.ckdbid;
    }

    static void deleteFirstRow(frames::DocumentListFrame &list)
    {
        list.VSFlexGrid1->select(1, 0);
        ui::testing::queueAnswer(ui::Answer::Yes);
        list.cmdsc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    }

    // One stored document of the kind: 3 of beer (of crates for articles)
    // at 50 where lines carry a price, from the first warehouse (into the
    // second for a transfer), lent to the restaurant where a partner is named.
    qint64 storeOne(posting::KindId id, double sl = 3, double dj = 50)
    {
        const posting::DocumentKind &k = posting::kind(id);
        const bool articles = k.itemColumn == QLatin1String("wpid");
        posting::Draft d;
        d.djh = QStringLiteral("STOCK-%1").arg(++stored_);
        d.ywrq = loginState().BusinessDate;
        d.dwid = k.table == QLatin1String("jrjcb") ? customer : 0;
        d.ckid = articles ? 0 : warehouse;
        d.shckid = second;
        d.jbrid = employee;
        d.zdr = loginState().SessionOperatorName;
        d.lines = {{articles ? crate : beer, sl, k.linePrices ? dj : 0.0, {}}};
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    ledger::Baseline base_;
    int stored_ = 0;
};

// The four families of stock documents: the window that enters each, its list
// and what the list prints as its title.
struct Family {
    const char *name;
    posting::KindId kind;
    const char *table;
    std::function<frames::EntryFrame *()> entry;
    std::function<frames::DocumentListFrame *()> list;
    const char *listTitle;
};

const Family kFamilies[] = {
    {"transfer", posting::KindId::WarehouseTransfer, "ckdbb", [] { return new frmjxcgl_ckdbd; },
     [] { return new frmjxcgl_ckdbgl; }, "仓库调拨单列表"},
    {"goods loss", posting::KindId::GoodsLoss, "bsbyb", [] { return new frmjxcgl_bsbyd; },
     [] { return new frmjxcgl_bsbygl; }, "商品报损报溢单列表"},
    {"article surplus", posting::KindId::ArticleSurplus, "bsbyb", [] { return new frmjxcgl_bsbywpd; },
     [] { return new frmjxcgl_bsbywpgl; }, "物品报损报溢单列表"},
    {"lending", posting::KindId::Lending, "jrjcb", [] { return new frmjxcgl_jrjcd; },
     [] { return new frmjxcgl_jrjcgl; }, "借入借出单列表"},
};

TEST_F(StockWindowsTest, TransferWindowShowsTwoWarehousesAndNoMoney)
{
    frmjxcgl_ckdbd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("仓库调拨单"));
    EXPECT_TRUE(w.txtdjh->text().startsWith(QStringLiteral("CKDB-")));
    EXPECT_EQ(w.ckdbid, 0);
    EXPECT_TRUE(w.cboshck->isVisible());
    EXPECT_FALSE(w.txtdwmc->isVisible());
    EXPECT_FALSE(w.cboyhzh->isVisible());
    EXPECT_FALSE(w.txthjje->isVisible());
    EXPECT_FALSE(w.cbodjlx->isVisible());
    EXPECT_EQ(w.cboshck->itemText(w.cboshck->count() - 1), QStringLiteral("新增仓库..."));
    // Unlike the other documents, a transfer cannot be resized or maximised.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.size(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(StockWindowsTest, TransferMovesStockBetweenWarehousesAndItsDeleteGivesItBack)
{
    const qint64 id = enterTransfer();
    ASSERT_GT(id, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT fhckid FROM ckdbb WHERE id=?"), {id}), warehouse);
    EXPECT_EQ(number(QStringLiteral("SELECT shckid FROM ckdbb WHERE id=?"), {id}), second);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ckdbb_mx WHERE ckdbbid=?"), {id}), 2);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), -10);
    EXPECT_DOUBLE_EQ(stockOf(second, beer), 10);
    EXPECT_DOUBLE_EQ(stockOf(second, lager), 4);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fjfy FROM ckdbb WHERE id=?"), {id}), 30);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), 470);
    expectLedgerHolds();

    frmjxcgl_ckdbgl list;
    list.show();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("fhck")), QStringLiteral("一号仓库"));
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("shck")), QStringLiteral("二号仓库"));
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("jbr")), QStringLiteral("张三"));
    deleteFirstRow(list);
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 0);
    EXPECT_DOUBLE_EQ(stockOf(second, beer), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), 500);
    expectLedgerHolds();
}

// 表格设置 of the transfer list reads the flag the grid-settings dialog's
// last use left: closed by its box after a use that saved a layout, the list
// is laid out and filled again, its first row current (only that showing's
// own answer counted, so it stayed as it was).
TEST_F(StockWindowsTest, TheTransferListLaysOutAgainWhenTheGridSettingsAreClosedByTheirBoxAfterASave)
{
    enterTransfer();
    enterTransfer();
    frmjxcgl_ckdbgl list;
    onscreen::show(&list);
    ASSERT_EQ(list.VSFlexGrid1->rows(), 3);
    enum class Leave { Exit, Box, Save };
    const struct {
        Leave leave;
        int current; // the list's current row afterwards
    } steps[] = {{Leave::Exit, 2}, {Leave::Box, 2}, {Leave::Save, 1}, {Leave::Box, 1}, {Leave::Exit, 2}};
    for (const auto &step : steps) {
        testenv::clickRow(list.VSFlexGrid1, 2);
        ui::testing::queueModal([leave = step.leave](QDialog *d) {
            auto *dlg = qobject_cast<frmGridSet *>(d);
            EXPECT_NE(dlg, nullptr);
            if (dlg && leave == Leave::Save)
                dlg->cmdqd->click();
            else if (dlg && leave == Leave::Exit)
                dlg->cmdtc->click();
            else
                d->close();
            return int(QDialog::Rejected);
        });
        onscreen::click(list.cmdgrid);
        EXPECT_EQ(list.VSFlexGrid1->row(), step.current) << int(step.leave);
    }
}

// A remark stored longer than the box now takes was cut to the box's length
// when the transfer was opened, and lost with the next save.
TEST_F(StockWindowsTest, ARemarkStoredLongerThanItsBoxIsShownAndSavedWholeNotCut)
{
    const qint64 id = enterTransfer();
    const QString remark(300, u'长');
    testenv::exec(QStringLiteral("UPDATE ckdbb SET bz=? WHERE id=?"), {remark, id});
    auto stored = [&] { return testenv::scalar(QStringLiteral("SELECT bz FROM ckdbb WHERE id=?"), {id}).toString(); };
    {
        frmjxcgl_ckdbd w;
        w.Editbz = QStringLiteral("Edit");
        w.ckdbid = id;
        onscreen::show(&w);
        EXPECT_EQ(w.txtbz->text(), remark);
        save(w);
        EXPECT_EQ(stored(), remark);
    }
    frmjxcgl_ckdbd w;
    w.Editbz = QStringLiteral("Edit");
    w.ckdbid = id;
    onscreen::show(&w);
    onscreen::click(w.txtbz);
    onscreen::press(Qt::Key_End);
    onscreen::press(Qt::Key_Backspace);
    onscreen::type(QStringLiteral("加"));
    ASSERT_EQ(w.txtbz->text(), remark.left(299) + QStringLiteral("加"));
    save(w);
    EXPECT_EQ(stored(), remark.left(299) + QStringLiteral("加"));
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, StoredTransferReopensAndSavesItsChanges)
{
    const qint64 id = enterTransfer();
    frmjxcgl_ckdbd w;
    w.Editbz = QStringLiteral("Edit");
    w.ckdbid = id;
    w.show();
    EXPECT_EQ(w.cbofhck->currentText(), QStringLiteral("一号仓库"));
    EXPECT_EQ(w.cboshck->currentText(), QStringLiteral("二号仓库"));
    ASSERT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("sl")), QStringLiteral("10.00"));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("30.0000"));
    const QString printed = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("transfer.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("仓库调拨单"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("发货仓库:一号仓库"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("收货仓库:二号仓库"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("青岛啤酒"))) << printed.toStdString();
    // The goods come back the other way.
    choose(w.cbofhck, QStringLiteral("二号仓库"));
    choose(w.cboshck, QStringLiteral("一号仓库"));
    save(w);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 10);
    EXPECT_DOUBLE_EQ(stockOf(second, beer), -10);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), 470);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, TransferChecksNameWhatIsMissing)
{
    frmjxcgl_ckdbd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    const struct {
        const char *step;
        const char *message;
    } steps[] = {{"", "无仓库调拨表明细，无法保存!"},
                 {"lines", "经办人不能为空！"},
                 {"employee", "请选择发货仓库"},
                 {"source", "请选择收货仓库"}};
    for (const auto &s : steps) {
        const QString step = QString::fromUtf8(s.step);
        if (step == QLatin1String("lines"))
            addLines(w, {{"SP001", "1"}});
        if (step == QLatin1String("employee"))
            choose(w.cbojbr, QStringLiteral("张三"));
        if (step == QLatin1String("source"))
            choose(w.cbofhck, QStringLiteral("一号仓库"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(s.message)) << s.step;
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ckdbb")), 0);
    // A transfer into its own warehouse is allowed and moves nothing.
    choose(w.cboshck, QStringLiteral("一号仓库"));
    save(w);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 0);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, TransferLineEditorRefusesGoodsAlreadyOnALine)
{
    frmjxcgl_ckdbd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        EXPECT_EQ(ed->windowTitle(), QStringLiteral("调拨明细_新增"));
        EXPECT_FALSE(ed->txtdj->isVisible());
        EXPECT_FALSE(ed->txthj->isVisible());
        // The transfer's goods list is narrower than the priced documents'.
        const int widths[] = {0, 1200, 1300, 2000};
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(ed->VSFlexGrid1->colWidth(c), widths[c]) << c;
        ed->txtspmc->setText(QStringLiteral("SP001"));
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        ed->txtsl->setText(QStringLiteral("3"));
        ui::testing::queueAnswer(ui::Answer::Yes);
        ed->cmdedit->click();
        // The goods just added stays held: OK again meets the repeat refusal.
        ed->txtsl->setText(QStringLiteral("5"));
        ed->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品已经添加过，请直接修改其数量"));
        EXPECT_EQ(ed->txtsl->text(), QString());
        ed->cmdtc->click();
    });
    w.cmdxz->click();
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("sl")), QStringLiteral("3.00"));
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("spdw")), QStringLiteral("箱"));
}

TEST_F(StockWindowsTest, LossLineEditorDropsTheGoodsAfterEachLine)
{
    frmjxcgl_bsbyd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        EXPECT_EQ(ed->windowTitle(), QStringLiteral("报损明细_新增"));
        ed->txtspmc->setText(QStringLiteral("SP001"));
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        ed->txtsl->setText(QStringLiteral("2"));
        ui::testing::queueAnswer(ui::Answer::Yes);
        ed->cmdedit->click();
        ed->txtsl->setText(QStringLiteral("5"));
        ed->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择商品！"));
        ed->txtspmc->setText(QStringLiteral("SP001"));
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        ed->txtsl->setText(QStringLiteral("5"));
        ed->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品已经添加过，请直接修改其数量"));
        EXPECT_EQ(ed->txtspmcTag(), QString());
        ed->cmdtc->click();
    });
    w.cmdxz->click();
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("sl")), QStringLiteral("2.00"));
}

// The loss and surplus goods list once took the priced documents' widths.
TEST_F(StockWindowsTest, LossLineEditorsGoodsListIsAsNarrowAsTheTransfers)
{
    frmjxcgl_bsbyd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        onscreen::click(ed->txtspmc);
        onscreen::type(QStringLiteral("QD"));
        ASSERT_TRUE(ed->VSFlexGrid1->isVisible());
        const int widths[] = {0, 1200, 1300, 2000};
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(ed->VSFlexGrid1->colWidth(c), widths[c]) << c;
        ed->cmdtc->click();
    });
    w.cmdxz->click();
}

// The transfer's and both loss/surplus line editors label the unit and the
// remark in their own spacing, not the priced documents' "单  位：" and
// "备 注：".
TEST_F(StockWindowsTest, EachStockLineEditorLabelsUnitAndRemarkInItsOwnSpacing)
{
    struct Case {
        std::function<std::unique_ptr<frames::EntryFrame>()> make;
        QStringList shown, notShown;
    } cases[] = {
        {[] { return std::make_unique<frmjxcgl_ckdbd>(); },
         {QStringLiteral("单位："), QStringLiteral("备    注：")},
         {QStringLiteral("单  位："), QStringLiteral("备 注：")}},
        {[] { return std::make_unique<frmjxcgl_bsbyd>(); },
         {QStringLiteral("单位："), QStringLiteral("备    注：")},
         {QStringLiteral("单  位："), QStringLiteral("备 注：")}},
        {[] { return std::make_unique<frmjxcgl_bsbywpd>(); },
         {QStringLiteral("备    注：")},
         {QStringLiteral("备 注：")}},
    };
    for (Case &c : cases) {
        auto w = c.make();
        SCOPED_TRACE(w->objectName().toStdString());
        w->Editbz = QStringLiteral("Add");
        w->show();
        QStringList labels;
        onModal<frames::LineEditorFrame>([&labels](frames::LineEditorFrame *ed) {
            labels = onscreen::shownLabels(ed);
            ed->cmdtc->click();
        });
        onscreen::click(w->cmdxz);
        for (const QString &t : c.shown)
            EXPECT_TRUE(labels.contains(t)) << t.toStdString() << " in " << labels.join(u'|').toStdString();
        for (const QString &t : c.notShown)
            EXPECT_FALSE(labels.contains(t)) << t.toStdString() << " in " << labels.join(u'|').toStdString();
    }
}

TEST_F(StockWindowsTest, GoodsLossAndSurplusSwitchKindOnOneWindow)
{
    frmjxcgl_bsbyd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("报损单"));
    EXPECT_TRUE(w.txtdjh->text().startsWith(QStringLiteral("BSBY-")));
    choose(w.cbodjlx, QStringLiteral("报溢"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("报溢单"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("报 溢 单"));
    EXPECT_EQ(w.findChild<QGroupBox *>(QStringLiteral("Frame2"))->title(), QStringLiteral("报溢明细"));
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cbojbr, QStringLiteral("张三"));
    addLines(w, {{"SP001", "6"}});
    save(w);
    const qint64 id = w.bsbyid;
    EXPECT_EQ(number(QStringLiteral("SELECT djlx FROM bsbyb WHERE id=?"), {id}), 1);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 6);
    expectLedgerHolds();

    // Reopened, it shows its kind; saved as a loss it moves the other way.
    frmjxcgl_bsbyd again;
    again.Editbz = QStringLiteral("Edit");
    again.bsbyid = id;
    again.show();
    EXPECT_EQ(again.cbodjlx->currentText(), QStringLiteral("报溢"));
    choose(again.cbodjlx, QStringLiteral("报损"));
    save(again);
    EXPECT_EQ(number(QStringLiteral("SELECT djlx FROM bsbyb WHERE id=?"), {id}), 0);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), -6);
    expectLedgerHolds();

    frmjxcgl_bsbygl list;
    list.show();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("djlx")), QStringLiteral("报损"));
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("ckmc")), QStringLiteral("一号仓库"));
    deleteFirstRow(list);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 0);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, ArticleLossTakesArticlesThroughThePickerAndKeepsOffTheGoodsList)
{
    frmjxcgl_bsbywpd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_FALSE(w.cbockmc->isVisible());
    EXPECT_EQ(w.cmdxz->text(), QStringLiteral("新增物品(&A)"));
    choose(w.cbojbr, QStringLiteral("张三"));
    onModal<frmjxcgl_bsbywpd_edit>([](frmjxcgl_bsbywpd_edit *ed) {
        EXPECT_FALSE(ed->txtwpmc->isEnabled());
        ed->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择物品！"));
        for (const char *name : {"周转箱", "周转箱"}) {
            onModal<pickers::frmxz_wp>([name](pickers::frmxz_wp *p) {
                p->txtgjz->setText(QString::fromUtf8(name));
                p->cmdcx->click();
                p->cmdxz->click();
            });
            ed->cmdwpmc->click();
            EXPECT_EQ(ed->txtwpmc->text(), QStringLiteral("周转箱"));
            ed->txtsl->setText(QStringLiteral("7"));
            ui::testing::queueAnswer(ui::Answer::Yes);
            ed->cmdedit->click();
        }
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该物品已经添加过，请直接修改其数量"));
        ed->cmdtc->click();
    });
    w.cmdxz->click();
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("wpid")), QString::number(crate));
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("wpbh")), QStringLiteral("WP0002"));
    save(w);
    EXPECT_EQ(number(QStringLiteral("SELECT ckid FROM bsbyb WHERE id=?"), {w.bsbyid}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {crate}), -7);
    expectLedgerHolds();

    frmjxcgl_bsbygl goods;
    goods.show();
    EXPECT_EQ(goods.VSFlexGrid1->rows(), 1);
    frmjxcgl_bsbywpgl articles;
    articles.show();
    ASSERT_EQ(articles.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(articles.VSFlexGrid1->text(1, QStringLiteral("djlx")), QStringLiteral("报损"));

    frmjxcgl_bsbywpd again;
    again.Editbz = QStringLiteral("Edit");
    again.bsbyid = w.bsbyid;
    again.show();
    ASSERT_EQ(again.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(again.VSFlexGrid1->text(1, QStringLiteral("wpmc")), QStringLiteral("周转箱"));
    deleteFirstRow(articles);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {crate}), 0);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, ArticleEditorLeavesTheFocusOnOkAfterAnAddedOrRepeatedArticle)
{
    frmjxcgl_bsbywpd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onModal<frmjxcgl_bsbywpd_edit>([](frmjxcgl_bsbywpd_edit *ed) {
        onscreen::show(ed);
        for (int round = 0; round < 2; ++round) {
            onModal<pickers::frmxz_wp>([](pickers::frmxz_wp *p) {
                p->txtgjz->setText(QStringLiteral("周转箱"));
                p->cmdcx->click();
                p->cmdxz->click();
            });
            onscreen::click(ed->cmdwpmc);
            onscreen::show(ed); // the picker gone, the editor is the active window again
            EXPECT_EQ(ed->focusWidget(), ed->txtsl);
            onscreen::type(QStringLiteral("7"));
            ui::testing::queueAnswer(ui::Answer::Yes);
            onscreen::click(ed->cmdedit);
            EXPECT_EQ(ui::testing::lastMessage(), round == 0 ? QStringLiteral("物品添加成功,是否继续添加？")
                                                             : QStringLiteral("该物品已经添加过，请直接修改其数量"));
            EXPECT_EQ(ed->txtwpmc->text(), QString());
            EXPECT_EQ(ed->focusWidget(), ed->cmdedit) << round;
        }
        onscreen::click(ed->cmdtc);
    });
    onscreen::click(w.cmdxz);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
}

// The captions of the columns the grid shows, left to right.
static QStringList shownCaptions(const ui::FlexGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->cols(); ++c)
        if (g->colShown(c))
            out << g->textMatrix(0, c);
    return out;
}

// A stored article loss opened: seven keyed columns, the line numbers, the
// article's code and name, its quantity and remark shown, its id and the
// spare column hidden.
static void expectSevenArticleColumns(frmjxcgl_bsbywpd &w)
{
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(g->cols(), 7);
    for (int c = 1; c < g->cols(); ++c)
        EXPECT_FALSE(g->colKey(c).isEmpty()) << "column " << c << " has no key";
    EXPECT_EQ(shownCaptions(g), (QStringList{QStringLiteral("序号"), QStringLiteral("物品编号"),
                                             QStringLiteral("物品名称"), QStringLiteral("数量"), QStringLiteral("备注")}));
    EXPECT_FALSE(g->colShown(g->colIndex(QStringLiteral("wpid"))));
    EXPECT_FALSE(g->colShown(6));
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g->text(1, QStringLiteral("wpmc")), QStringLiteral("周转箱"));
    EXPECT_EQ(g->text(1, QStringLiteral("sl")), QStringLiteral("3.00"));
    EXPECT_EQ(g->textMatrix(1, 6), QString());
}

// The article loss and surplus window's grid has seven columns (it had six).
TEST_F(StockWindowsTest, ArticleLossGridHasSevenColumnsTheSeventhHidden)
{
    const qint64 id = storeOne(posting::KindId::ArticleLoss);
    frmjxcgl_bsbywpd w;
    w.Editbz = QStringLiteral("Edit");
    w.bsbyid = id;
    onscreen::show(&w);
    expectSevenArticleColumns(w);
}

// A data file made while the article window's layout had six rows: opened
// writable it takes the seventh column's shipped row once (a user's caption
// kept); a closed year's copy, read-only, shows the seventh column hidden,
// not blank.
TEST_F(StockWindowsTest, ArticleLossGridOfAFileMadeWithSixColumnsShowsNoBlankColumn)
{
    const qint64 id = storeOne(posting::KindId::ArticleLoss);
    glmk::ReleaseConnections();
    {
        auto c = db::Connection::open(glmk::DataConnString());
        c->execScript(QStringLiteral(
            "DELETE FROM GridSet WHERE FormName='frmjxcgl_bsbywpd' AND Cols=6;"
            "UPDATE GridSet SET ColName='物品' WHERE FormName='frmjxcgl_bsbywpd' AND ColsSign='wpmc';"
            "PRAGMA user_version=2; PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    ASSERT_TRUE(QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb"))));
    const QStringList wanted{QStringLiteral("序号"), QStringLiteral("物品编号"), QStringLiteral("物品"),
                             QStringLiteral("数量"), QStringLiteral("备注")};
    for (const bool closedYear : {true, false}) {
        SCOPED_TRACE(closedYear ? "closed year" : "live file");
        loginState().PeriodDbFile = QString::fromLatin1(closedYear ? "bak2008.mdb" : "zv_main.mdb");
        loginState().PeriodWritable = closedYear ? 0 : 1;
        frmjxcgl_bsbywpd w;
        w.Editbz = QStringLiteral("Edit");
        w.bsbyid = id;
        onscreen::show(&w);
        ui::FlexGrid *g = w.VSFlexGrid1;
        EXPECT_EQ(g->cols(), 7);
        EXPECT_EQ(shownCaptions(g), wanted);
        EXPECT_FALSE(g->colShown(6));
        ASSERT_EQ(g->rows(), 2);
        EXPECT_EQ(g->text(1, QStringLiteral("wpbh")), QStringLiteral("WP0002"));
        EXPECT_EQ(g->colKey(6), closedYear ? QString() : QStringLiteral("by"));
        w.close();
    }
    EXPECT_EQ(testenv::scalar(QStringLiteral("PRAGMA user_version")).toInt(), dbsetup::kSchemaVersion);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GridSet WHERE FormName='frmjxcgl_bsbywpd' AND ColsSign='by' "
                                    "AND Cols=6 AND cols_sys=6 AND Visible=0")),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GridSet WHERE FormName='frmjxcgl_bsbywpd'")), 7);
    auto closed = db::Connection::open(installation::dataFile(QStringLiteral("bak2008.mdb")), db::OpenMode::ReadOnly);
    EXPECT_EQ(closed->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(closed->scalar(QStringLiteral("SELECT COUNT(*) FROM GridSet WHERE FormName='frmjxcgl_bsbywpd'")).toInt(), 6);
}

// Without a price box the quantity and the remark are each other's
// neighbours for the arrow keys.
TEST_F(StockWindowsTest, ArrowKeysMoveBetweenQuantityAndRemarkInTheLineEditorsWithoutPrices)
{
    const auto check = [this](frames::EntryFrame &w, auto *editorKind) {
        using Editor = std::remove_pointer_t<decltype(editorKind)>;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onModal<Editor>([](Editor *ed) {
            onscreen::show(ed);
            onscreen::click(ed->txtsl);
            onscreen::press(Qt::Key_Down);
            EXPECT_EQ(ed->focusWidget(), ed->txtbz);
            onscreen::press(Qt::Key_Up);
            EXPECT_EQ(ed->focusWidget(), ed->txtsl);
            onscreen::click(ed->cmdtc);
        });
        onscreen::click(w.cmdxz);
    };
    {
        SCOPED_TRACE("transfer");
        frmjxcgl_ckdbd w;
        check(w, static_cast<frmjxcgl_ckdbd_edit *>(nullptr));
    }
    {
        SCOPED_TRACE("goods loss");
        frmjxcgl_bsbyd w;
        check(w, static_cast<frmjxcgl_bsbyd_edit *>(nullptr));
    }
    {
        SCOPED_TRACE("article loss");
        frmjxcgl_bsbywpd w;
        check(w, static_cast<frmjxcgl_bsbywpd_edit *>(nullptr));
    }
}

TEST_F(StockWindowsTest, LendingToACustomerTakesGoodsOutAtTheirPrice)
{
    frmjxcgl_jrjcd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("借入单"));
    EXPECT_FALSE(w.cboyhzh->isVisible());
    EXPECT_TRUE(w.txthjje->isVisible());
    EXPECT_FALSE(w.txtsfje->isVisible());
    // Any partner may borrow or lend: a customer is found too.
    w.txtdwmc->setText(QStringLiteral("饭店"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    EXPECT_EQ(w.txtdwmcTag(), QString::number(customer));
    choose(w.cmbdjlx, QStringLiteral("借出"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("借出单"));
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cbojbr, QStringLiteral("张三"));
    addLines(w, {{"SP001", "3"}});
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("dj")), QStringLiteral("50.0000"));
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("150.0000"));
    const QString printed = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("lending.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("借货单位:青岛饭店"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("150.0000"))) << printed.toStdString();
    save(w);
    const qint64 id = w.jrjcbid;
    EXPECT_EQ(number(QStringLiteral("SELECT djlx FROM jrjcb WHERE id=?"), {id}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT dwid FROM jrjcb WHERE id=?"), {id}), customer);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hjje FROM jrjcb WHERE id=?"), {id}), 150);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), -3);
    expectLedgerHolds();

    frmjxcgl_jrjcgl list;
    list.show();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("djlx")), QStringLiteral("借出"));
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("dwmc")), QStringLiteral("青岛饭店"));
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("hjje")), QStringLiteral("150.0000"));
    deleteFirstRow(list);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 0);
    expectLedgerHolds();
}

// Goods are borrowed from and lent to partners no longer traded with too:
// the type-ahead once left disabled partners out.
TEST_F(StockWindowsTest, BorrowingOffersDisabledPartnersToTypeAhead)
{
    frmjxcgl_jrjcd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.txtdwmc->setText(QStringLiteral("旧厂"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛旧厂"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(disabledSupplier));
}

// A new borrowing shown, `typed` typed into its partner box as a user does.
void openBorrowingPartnerList(frmjxcgl_jrjcd &w, const QString &typed)
{
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(typed);
}

// Suppliers and customers are borrowed from alike: the list once headed them
// with the supplier list's captions.
TEST_F(StockWindowsTest, ABorrowingsPartnerListNamesPartnersOfEitherKind)
{
    frmjxcgl_jrjcd w;
    openBorrowingPartnerList(w, QStringLiteral("青岛"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.VSFlexGrid2->textMatrix(0, 1), QStringLiteral("拼音首字"));
    EXPECT_EQ(w.VSFlexGrid2->textMatrix(0, 2), QStringLiteral("单位编号"));
    EXPECT_EQ(w.VSFlexGrid2->textMatrix(0, 3), QStringLiteral("单位名称"));
    QStringList listed;
    for (int r = 1; r < w.VSFlexGrid2->rows(); ++r)
        listed << w.VSFlexGrid2->textMatrix(r, 3);
    EXPECT_TRUE(listed.contains(QStringLiteral("青岛啤酒厂")));
    EXPECT_TRUE(listed.contains(QStringLiteral("青岛饭店")));
}

// Enter in a borrowing's partner box takes a row only while the list is
// shown: a list hidden by a click beside it, or by a choice, keeps its rows,
// and Enter took its current row, replacing what the box showed.
TEST_F(StockWindowsTest, EnterInABorrowingsPartnerBoxTakesNothingFromAHiddenList)
{
    frmjxcgl_jrjcd w;
    openBorrowingPartnerList(w, QStringLiteral("青岛"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    ASSERT_GE(w.VSFlexGrid2->rows(), 2);
    onscreen::clickBackground(&w);
    ASSERT_FALSE(w.VSFlexGrid2->isVisible());
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_End);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛"));
    EXPECT_EQ(w.txtdwmcTag(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w.txtdwmc); // Enter never moves on

    // Shown, Enter takes the current row.
    onscreen::type(QStringLiteral("饭"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(customer));
}

// The partner list typed open stayed up behind the question the window asks
// as it closes with the document unsaved.
TEST_F(StockWindowsTest, ABorrowingsPartnerListClosesAsTheWindowAsksWhetherToQuit)
{
    frmjxcgl_jrjcd w;
    openBorrowingPartnerList(w, QStringLiteral("青岛"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    bool listShownBehindQuestion = true;
    ui::testing::queueAnswer(ui::Answer::No, [&] { listShownBehindQuestion = w.VSFlexGrid2->isVisible(); });
    onscreen::click(w.cmdtc);
    onscreen::settle();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据还未保存，确认退出吗？"));
    EXPECT_FALSE(listShownBehindQuestion);
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    EXPECT_TRUE(w.isVisible()); // No: the window stays
}

// A stored borrowing's partner typed over with a name no partner has, then
// Tab and 保存: the save said "保存成功!" and kept the partner the box no
// longer named. Now it is refused as the receipt refuses it, and nothing
// is stored; a new borrowing's choice typed on is refused alike.
TEST_F(StockWindowsTest, ABorrowingsRetypedPartnerIsRefusedNotStoredUnderTheOldChoice)
{
    const qint64 id = storeOne(posting::KindId::Borrowing);
    const std::string before = testenv::storedRows({"jrjcb", "jrjcb_mx", "ckglb_mx", "spxxb"}, {});
    {
        frmjxcgl_jrjcd w;
        w.Editbz = QStringLiteral("Edit");
        w.jrjcbid = id;
        onscreen::show(&w);
        ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
        onscreen::click(w.txtdwmc);
        onscreen::type(QStringLiteral("zzq"));
        onscreen::press(Qt::Key_Tab);
        ui::testing::messages().clear();
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该单位，请重新选择单位！"));
        EXPECT_EQ(testenv::storedRows({"jrjcb", "jrjcb_mx", "ckglb_mx", "spxxb"}, {}), before);
        // The box is emptied for another choice; the choice made again saves.
        EXPECT_EQ(w.txtdwmc->text(), QString());
        onscreen::click(w.txtdwmc);
        onscreen::type(QStringLiteral("饭店"));
        onscreen::press(Qt::Key_Return);
        save(w);
        EXPECT_EQ(number(QStringLiteral("SELECT dwid FROM jrjcb WHERE id=?"), {id}), customer);
    }
    frmjxcgl_jrjcd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("饭店"));
    onscreen::type(QStringLiteral("X"));
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cbojbr, QStringLiteral("张三"));
    addLines(w, {{"SP001", "1"}});
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该单位，请重新选择单位！"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM jrjcb")), 1);
    expectLedgerHolds();
}

// A stored document's line opened with 修改商品, its goods name typed over
// with a name no goods has, Tab and 确定: the line showed "zzq" and the save
// stored the goods chosen before. Now 确定 is refused, and the document
// saved afterwards keeps its line as it was.
TEST_F(StockWindowsTest, AStoredLinesRetypedGoodsIsRefusedNotStoredUnderTheOldChoice)
{
    const qint64 id = storeOne(posting::KindId::Borrowing);
    // The save writes the lines anew: they stand as they were, ids aside.
    const std::string lines = testenv::storedRows({"jrjcb_mx"}, {QStringLiteral("id")});
    frmjxcgl_jrjcd w;
    w.Editbz = QStringLiteral("Edit");
    w.jrjcbid = id;
    onscreen::show(&w);
    w.VSFlexGrid1->select(1, 0);
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        onscreen::show(ed);
        onscreen::click(ed->txtspmc);
        onscreen::press(Qt::Key_Home);
        onscreen::press(Qt::Key_End, Qt::ShiftModifier);
        onscreen::type(QStringLiteral("zzq"));
        onscreen::press(Qt::Key_Tab);
        onscreen::clickBackground(ed);
        onscreen::click(ed->cmdedit);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择商品！"));
        onscreen::click(ed->cmdtc);
    });
    onscreen::click(w.cmdxg);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("spid")), QString::number(beer));
    EXPECT_NE(w.VSFlexGrid1->text(1, QStringLiteral("spmc")), QStringLiteral("zzq"));
    save(w);
    EXPECT_EQ(testenv::storedRows({"jrjcb_mx"}, {QStringLiteral("id")}), lines);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, BorrowingChecksNameWhatIsMissingInTheirOrder)
{
    frmjxcgl_jrjcd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    const struct {
        const char *step;
        const char *message;
    } steps[] = {{"", "无借入借出表明细，无法保存!"},
                 {"lines", "请选择对方单位！"},
                 {"partner", "经办人不能为空！"},
                 {"employee", "请选择仓库"}};
    for (const auto &s : steps) {
        const QString step = QString::fromUtf8(s.step);
        if (step == QLatin1String("lines"))
            addLines(w, {{"SP001", "1"}});
        if (step == QLatin1String("partner")) {
            w.txtdwmc->setText(QStringLiteral("饭店"));
            QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        }
        if (step == QLatin1String("employee"))
            choose(w.cbojbr, QStringLiteral("张三"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(s.message)) << s.step;
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM jrjcb")), 0);

    // The same goods may stand on two lines: two stored lines, both taken
    // back into the warehouse.
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cmbdjlx, QStringLiteral("借出还入"));
    addLines(w, {{"SP001", "4"}});
    save(w);
    EXPECT_EQ(number(QStringLiteral("SELECT djlx FROM jrjcb WHERE id=?"), {w.jrjcbid}), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM jrjcb_mx WHERE jrjcbid=? AND spid=?"), {w.jrjcbid, beer}), 2);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 5);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, AHeaderStoredWithoutLinesIsDeletedWithItsFees)
{
    const qint64 id = enterTransfer();
    testenv::exec(QStringLiteral("DELETE FROM ckdbb_mx WHERE ckdbbid=?"), {id});
    // What the lines had moved goes back by hand, as if they had never been.
    testenv::exec(QStringLiteral("UPDATE ckglb_mx SET kcsl = 0"));
    testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 0"));
    frmjxcgl_ckdbgl list;
    list.show();
    ASSERT_EQ(list.VSFlexGrid1->rows(), 2);
    deleteFirstRow(list);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ckdbb")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), 500);
}

TEST_F(StockWindowsTest, EachWindowArrangesItsOwnHeader)
{
    // Labels of the header frame row by row, the fields under the lines and
    // the tab order through the fields and buttons shown.
    const struct {
        const char *name;
        std::function<frames::EntryFrame *()> make;
        std::vector<QStringList> rows;
        bool peopleUnderLines;
        QStringList tabs;
    } windows[] = {
        {"transfer",
         [] { return new frmjxcgl_ckdbd; },
         {{"单 据 号：", "发货仓库：", "收货仓库："}, {"业务日期：", "备    注："}},
         true,
         {"txtdjh", "cbofhck", "cboshck", "dtpdqrq", "txtbz", "cbojbr", "txtzdr", "cmdxz", "cmdxg", "cmdsc", "cmdbgsz",
          "cmddy", "cmdbc", "cmdtc", "cmdfjfy"}},
        {"goods loss",
         [] { return new frmjxcgl_bsbyd; },
         {{"单 据 号：", "业务日期：", "单据类型："}, {"仓库名称：", "经 办 人：", "制 单 人："}, {"备    注："}},
         false,
         {"txtdjh", "dtpdqrq", "cbodjlx", "cbockmc", "cbojbr", "txtzdr", "txtbz", "cmdxz", "cmdxg", "cmdsc", "cmddy",
          "cmdbc", "cmdtc", "cmdfjfy"}},
        {"article loss",
         [] { return new frmjxcgl_bsbywpd; },
         {{"单 据 号：", "单据类型："}, {"业务日期：", "经 办 人：", "制 单 人："}, {"备    注："}},
         false,
         {"txtdjh", "cbodjlx", "dtpdqrq", "cbojbr", "txtzdr", "txtbz", "cmdxzwp", "cmdxgwp", "cmdscwp", "cmddy",
          "cmdbc", "cmdtc", "cmdfjfy"}},
        {"borrowing",
         [] { return new frmjxcgl_jrjcd; },
         {{"对方单位：", "业务日期：", "单 据 号："}, {"仓库名称：", "单据类型：", "备    注："}},
         true,
         // The fees follow the employee, the maker comes last (after the lines).
         {"txtdwmc", "cmddwmc", "dtpdqrq", "txtdjh", "cbockmc", "cmbdjlx", "txtbz", "cbojbr", "cmdfjfy", "cmdxz",
          "cmdxg", "cmdsc", "cmdbgsz", "cmddy", "cmdbc", "cmdtc", "txtzdr"}},
    };
    for (const auto &c : windows) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<frames::EntryFrame> w(c.make());
        w->Editbz = QStringLiteral("Add");
        w->show();
        auto *header = w->findChild<QGroupBox *>(QStringLiteral("Frame1"));
        ASSERT_TRUE(header);
        auto *grid = qobject_cast<QGridLayout *>(header->layout());
        ASSERT_TRUE(grid);
        std::vector<QStringList> rows(size_t(grid->rowCount()));
        std::vector<std::pair<int, QLabel *>> labels;
        for (int i = 0; i < grid->count(); ++i) {
            auto *label = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
            int r = 0, col = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &r, &col, &rs, &cs);
            if (label && label->isVisible())
                labels.push_back({r * 100 + col, label});
        }
        std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[at, label] : labels)
            rows[size_t(at / 100)] << label->text();
        std::erase_if(rows, [](const QStringList &r) { return r.isEmpty(); });
        EXPECT_EQ(rows, c.rows);

        auto *lines = w->findChild<QGroupBox *>(QStringLiteral("Frame2"));
        EXPECT_EQ(lines->isAncestorOf(w->cbojbr), c.peopleUnderLines);
        EXPECT_EQ(lines->isAncestorOf(w->txtzdr), c.peopleUnderLines);

        QStringList tabs;
        QWidget *first = w->findChild<QWidget *>(c.tabs.first());
        ASSERT_TRUE(first);
        QWidget *at = first;
        do {
            if (at->isVisible() && c.tabs.contains(at->objectName()) && !tabs.contains(at->objectName()))
                tabs << at->objectName();
            at = at->nextInFocusChain();
        } while (at != first);
        EXPECT_EQ(tabs, c.tabs);
    }
}

TEST_F(StockWindowsTest, BorrowingGridLayoutCarriesItsNineKeysOver)
{
    // A spare column keyed like a sales order's number holds a text the
    // borrowing window does not carry over.
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColsSign='yrdjh' WHERE FormName='frmjxcgl_jrjcd' AND ColsSign='by'"));
    frmjxcgl_jrjcd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    addLines(w, {{"SP001", "1234.5"}, {"燕京", "2"}});
    ASSERT_EQ(w.VSFlexGrid1->rows(), 3);
    w.VSFlexGrid1->setText(1, QStringLiteral("bz"), QStringLiteral(" 样品 "));
    w.VSFlexGrid1->setText(1, QStringLiteral("yrdjh"), QStringLiteral("DH-1"));
    w.VSFlexGrid1->setText(2, QStringLiteral("dj"), QStringLiteral("面议"));
    const QString total = w.txthjje->text();

    // Left without saving: nothing moves.
    onModal<frmGridSet>([](frmGridSet *dlg) { dlg->xg = 0; });
    w.cmdbgsz->click();
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("yrdjh")), QStringLiteral("DH-1"));
    EXPECT_EQ(w.VSFlexGrid1->text(2, QStringLiteral("dj")), QStringLiteral("面议"));

    // The quantity moves in front of the name.
    onModal<frmGridSet>([](frmGridSet *dlg) {
        testenv::exec(QStringLiteral("UPDATE GridSet SET Cols = CASE ColsSign WHEN 'sl' THEN 3 WHEN 'spmc' THEN 6 "
                                     "ELSE Cols END WHERE FormName='frmjxcgl_jrjcd' AND ColsSign IN ('sl','spmc')"));
        dlg->xg = 1;
    });
    w.cmdbgsz->click();
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(g->colKey(3), QStringLiteral("sl"));
    ASSERT_EQ(g->rows(), 3);
    const struct {
        const char *key;
        const char *first, *second;
    } cells[] = {
        {"spmc", "青岛啤酒", "燕京啤酒"}, {"sl", "1,234.50", "2.00"}, {"dj", "50.0000", ""},
        {"je", "61,725.0000", "80.0000"}, {"bz", " 样品 ", ""},       {"yrdjh", "", ""},
        {"spdw", "箱", "箱"},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(g->text(1, QLatin1String(c.key)), QString::fromUtf8(c.first));
        EXPECT_EQ(g->text(2, QLatin1String(c.key)), QString::fromUtf8(c.second));
    }
    EXPECT_EQ(g->textMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(w.txthjje->text(), total);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM temp_mx")), 0);

    // The save reads the quantities from their new column.
    w.txtdwmc->setText(QStringLiteral("饭店"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cbojbr, QStringLiteral("张三"));
    save(w);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, beer), 1234.5);
    EXPECT_DOUBLE_EQ(stockOf(warehouse, lager), 2);
    expectLedgerHolds();
}

TEST_F(StockWindowsTest, AClosedPeriodShowsEveryStockDocumentButWritesNothing)
{
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.name);
        const qint64 id = storeOne(f.kind);
        const QString table = QString::fromUtf8(f.table);
        const QString stamp = testenv::scalar(QStringLiteral("SELECT sjrq FROM %1 WHERE id=?").arg(table), {id}).toString();
        loginState().PeriodWritable = 0;
        const size_t shown = ui::testing::messages().size();
        {
            std::unique_ptr<frames::EntryFrame> w(f.entry());
            w->Editbz = QStringLiteral("Edit");
            w->documentId = id;
            w->show();
            EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
            EXPECT_FALSE(w->cmdbc->isEnabled());
            EXPECT_FALSE(w->cmdbgsz->isEnabled());
            EXPECT_TRUE(w->cmddy->isEnabled());
            EXPECT_TRUE(w->cmdxz->isEnabled());
            w->cmdbc->click();
            w->close();
            EXPECT_FALSE(w->isVisible());
        }
        {
            // A new document still gets its number; closing it asks nothing.
            std::unique_ptr<frames::EntryFrame> w(f.entry());
            w->Editbz = QStringLiteral("Add");
            w->show();
            EXPECT_FALSE(w->txtdjh->text().isEmpty());
            EXPECT_FALSE(w->cmdbc->isEnabled());
            w->close();
            EXPECT_FALSE(w->isVisible());
        }
        std::unique_ptr<frames::DocumentListFrame> list(f.list());
        list->show();
        ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
        EXPECT_FALSE(list->cmdsc->isEnabled());
        list->VSFlexGrid1->select(1, 0);
        list->cmdsc->click();
        // No question, no message: the windows only showed.
        EXPECT_EQ(ui::testing::messages().size(), shown);

        // The module refuses both on its own, whoever calls it.
        const posting::DocumentKind &k = posting::kind(f.kind);
        auto conn = glmk::OpenData();
        const posting::Session closed = posting::Session::fromLogin();
        std::optional<posting::Snapshot> stored = posting::loadSnapshot(*conn, table, id);
        ASSERT_TRUE(stored);
        posting::Draft d;
        d.djh = stored->header.djh;
        d.autodjh = stored->header.autodjh;
        d.ywrq = stored->header.ywrq;
        d.ckid = stored->header.ckid;
        d.shckid = stored->header.shckid;
        d.dwid = stored->header.dwid;
        d.jbrid = employee;
        d.lines = {{stored->lines[0].spid, 9, 0, {}}};
        EXPECT_EQ(posting::save(*conn, k, d, id, closed).message, QStringLiteral("已结帐期间的单据，无法修改！"));
        EXPECT_EQ(posting::remove(*conn, k, id, closed).message, QStringLiteral("已结帐期间的单据，无法删除！"));
        loginState().PeriodWritable = 1;

        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT sjrq FROM %1 WHERE id=?").arg(table), {id}).toString(), stamp);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 1);
        expectLedgerHolds();
        ASSERT_TRUE(posting::remove(*conn, k, id, posting::Session::fromLogin()).ok());
    }
}

// A stored document given the number of another: a loss or surplus document
// is refused in the words a new one is, a transfer and a borrowing with a
// full-width mark.
TEST_F(StockWindowsTest, AStoredDocumentGivenATakenNumberIsRefusedInItsKindsWords)
{
    const std::map<std::string, const char *> refusal = {{"transfer", "已存在该单据号,请更换！"},
                                                         {"goods loss", "已存在该单据号,请更换!"},
                                                         {"article surplus", "已存在该单据号,请更换!"},
                                                         {"lending", "已存在该单据号,请更换！"}};
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.name);
        const QString table = QString::fromUtf8(f.table);
        const qint64 taken = storeOne(f.kind), edited = storeOne(f.kind);
        auto djh = [&](qint64 id) {
            return testenv::scalar(QStringLiteral("SELECT djh FROM %1 WHERE id=?").arg(table), {id}).toString();
        };
        const QString before = djh(edited);
        std::unique_ptr<frames::EntryFrame> w(f.entry());
        w->Editbz = QStringLiteral("Edit");
        w->documentId = edited;
        onscreen::show(w.get());
        onscreen::click(w->txtdjh);
        onscreen::type(djh(taken));
        onscreen::click(w->cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(refusal.at(f.name)));
        EXPECT_EQ(djh(edited), before);
        EXPECT_TRUE(w->isVisible());
        expectLedgerHolds();
    }
}

TEST_F(StockWindowsTest, EachListPrintsItsRowsUnderItsTitle)
{
    // Printed dates in the computer's short date form, as in China.
    testenv::SystemLocale locale("zh_CN");
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.name);
        const qint64 id = storeOne(f.kind);
        const QString djh =
            testenv::scalar(QStringLiteral("SELECT djh FROM %1 WHERE id=?").arg(QString::fromUtf8(f.table)), {id})
                .toString();
        std::unique_ptr<frames::DocumentListFrame> list(f.list());
        list->show();
        // The borrowing list is narrowed to a range, the others show the month.
        QString period = QStringLiteral("日期：") + list->cmbmonth->currentText();
        if (f.kind == posting::KindId::Lending) {
            const QDate today = loginState().BusinessDate;
            list->optqz->click();
            list->dtpqsrq->setDate(today.addDays(-3));
            list->dtpjzrq->setDate(today);
            period = QStringLiteral("日期：%1至%2")
                         .arg(today.addDays(-3).toString(QStringLiteral("yyyy/M/d")),
                              today.toString(QStringLiteral("yyyy/M/d")));
        }
        ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
        const QString printed =
            printToPdf(list->cmddy, dir_->filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(f.table))));
        EXPECT_TRUE(printed.contains(QString::fromUtf8(f.listTitle))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(djh)) << printed.toStdString();
        EXPECT_TRUE(printed.contains(period)) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("制单人：") + loginState().SessionOperatorName))
            << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("张三"))) << printed.toStdString();
        auto conn = glmk::OpenData();
        ASSERT_TRUE(posting::remove(*conn, posting::kind(f.kind), id, posting::Session::fromLogin()).ok());
    }
}

// The loss and surplus lists are filled again when the entry window of 新增
// or 修改 has closed, saved or not: a document stored meanwhile then shows.
// They were filled only by a save and kept what they showed.
TEST_F(StockWindowsTest, TheLossListsFillAgainOnceTheirEntryWindowHasClosed)
{
    const struct {
        const char *name;
        posting::KindId kind;
        std::function<frames::DocumentListFrame *()> list;
    } lists[] = {{"goods", posting::KindId::GoodsLoss, [] { return new frmjxcgl_bsbygl; }},
                 {"articles", posting::KindId::ArticleSurplus, [] { return new frmjxcgl_bsbywpgl; }}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        std::unique_ptr<frames::DocumentListFrame> list(l.list());
        list->show();
        ASSERT_EQ(list->VSFlexGrid1->rows(), 1);
        storeOne(l.kind);
        EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
        onModal<frames::EntryFrame>([](frames::EntryFrame *w) {
            ui::testing::queueAnswer(ui::Answer::Yes); // 单据还未保存，确认退出吗？
            w->cmdtc->click();
        });
        list->cmdxz->click();
        EXPECT_EQ(list->VSFlexGrid1->rows(), 2);

        storeOne(l.kind);
        bool opened = false;
        onModal<frames::EntryFrame>([&opened](frames::EntryFrame *w) {
            opened = true;
            w->cmdtc->click();
        });
        list->VSFlexGrid1->select(1, 0);
        list->cmdxg->click();
        EXPECT_TRUE(opened);
        EXPECT_EQ(list->VSFlexGrid1->rows(), 3);
    }
}

// A double click on a stock list's rows opens the current document; one on a
// column's header opens it too, but for the article loss and surplus list,
// where it only sorts.
TEST_F(StockWindowsTest, ADoubleClickOnAColumnHeaderOpensTheCurrentDocumentButInTheArticleList)
{
    const struct {
        const char *name;
        posting::KindId kind;
        std::function<frames::DocumentListFrame *()> list;
        bool headerOpens;
    } lists[] = {{"goods", posting::KindId::GoodsLoss, [] { return new frmjxcgl_bsbygl; }, true},
                 {"articles", posting::KindId::ArticleSurplus, [] { return new frmjxcgl_bsbywpgl; }, false}};
    int opened = 0;
    ui::testing::setModalFallback([&opened](QDialog *) {
        ++opened;
        return int(QDialog::Rejected);
    });
    const auto stop = qScopeGuard([] { ui::testing::setModalFallback(nullptr); });
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        storeOne(l.kind);
        std::unique_ptr<frames::DocumentListFrame> list(l.list());
        onscreen::show(list.get());
        ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
        opened = 0;
        testenv::clickRow(list->VSFlexGrid1, 1);
        testenv::doubleClickHeader(list->VSFlexGrid1, QStringLiteral("djh"));
        EXPECT_EQ(opened, l.headerOpens ? 1 : 0);
        testenv::doubleClickRow(list->VSFlexGrid1, 1);
        EXPECT_EQ(opened, l.headerOpens ? 2 : 1);
    }
}

// The article list has ten columns: the row numbers and its nine keys. It
// had twelve, as the goods lists, and showed two blank columns at the end.
TEST_F(StockWindowsTest, EachListShowsNoColumnItsLayoutLeavesUnnamed)
{
    const std::map<std::string, int> columns = {
        {"transfer", 12}, {"goods loss", 12}, {"article surplus", 10}, {"lending", 12}};
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<frames::DocumentListFrame> list(f.list());
        list->show();
        ui::FlexGrid *grid = list->VSFlexGrid1;
        EXPECT_EQ(grid->cols(), columns.at(f.name));
        for (int c = 1; c < grid->cols(); ++c)
            EXPECT_FALSE(grid->colKey(c).isEmpty()) << "column " << c << " has no key";
    }
}

// Quantities and prices stored with more decimals than are shown now (the
// decimals were lowered in the settings) were saved back rounded when a
// document was opened and saved unchanged, and the stock moved by the
// difference.
TEST_F(StockWindowsTest, AnUnchangedSaveKeepsFiguresFinerThanTheirDecimals)
{
    expectUnchangedSaveKeepsFinerFigures([](frames::EntryFrame *) {});
}

// A saved grid layout rebuilt the lines from their shown texts, so the save
// after it stored the rounded figures.
TEST_F(StockWindowsTest, AGridLayoutChangeBeforeAnUnchangedSaveKeepsFinerFigures)
{
    expectUnchangedSaveKeepsFinerFigures([](frames::EntryFrame *w) {
        // The loss and surplus windows offer no layout change.
        if (w->cmdbgsz->isHidden())
            return;
        onModal<frmGridSet>([](frmGridSet *dlg) { dlg->xg = 1; });
        onscreen::click(w->cmdbgsz);
        EXPECT_EQ(w->VSFlexGrid1->text(1, QStringLiteral("sl")), QStringLiteral("1.23"));
    });
}

// 修改商品 then 确定 on a line left as it was, or 新增商品 then 退出, keeps
// the stored quantity and price finer than the decimals shown (1.2345 shown
// as 1.23): the line editor takes the cells' figures, not their texts.
TEST_F(StockWindowsTest, ALineCommandLeftUnchangedKeepsFiguresFinerThanTheirDecimals)
{
    for (const bool modify : {true, false}) {
        SCOPED_TRACE(modify ? "修改商品 → 确定" : "新增商品 → 退出");
        expectUnchangedSaveKeepsFinerFigures([modify](frames::EntryFrame *w) {
            w->VSFlexGrid1->select(1, 0);
            onModal<frames::LineEditorFrame>([modify](frames::LineEditorFrame *ed) {
                onscreen::show(ed);
                onscreen::click(modify ? ed->cmdedit : ed->cmdtc);
            });
            onscreen::click(modify ? w->cmdxg : w->cmdxz);
            EXPECT_EQ(w->VSFlexGrid1->text(1, QStringLiteral("sl")), QStringLiteral("1.23"));
        });
    }
}

void StockWindowsTest::expectUnchangedSaveKeepsFinerFigures(const std::function<void(frames::EntryFrame *)> &beforeSave)
{
    for (const Family &f : kFamilies) {
        SCOPED_TRACE(f.name);
        const posting::DocumentKind &k = posting::kind(f.kind);
        const qint64 id = storeOne(f.kind, 1.2345, 50.123456);
        const auto figures = [&] {
            const QString line = QStringLiteral("SELECT %3 FROM %1 WHERE %2=?").arg(k.lineTable, k.linkColumn);
            return std::vector<double>{
                number(line.arg(QStringLiteral("sl")), {id}),
                k.linePrices ? number(line.arg(QStringLiteral("dj")), {id}) : 0.0,
                stockOf(warehouse, beer),
                stockOf(second, beer),
                number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}),
                number(QStringLiteral("SELECT kcsl FROM hswpb WHERE id=?"), {crate}),
            };
        };
        const std::vector<double> before = figures();
        ASSERT_DOUBLE_EQ(before[0], 1.2345);

        std::unique_ptr<frames::EntryFrame> w(f.entry());
        w->Editbz = QStringLiteral("Edit");
        w->documentId = id;
        onscreen::show(w.get());
        ASSERT_EQ(w->VSFlexGrid1->text(1, QStringLiteral("sl")), QStringLiteral("1.23"));
        beforeSave(w.get());
        onscreen::click(w->cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_EQ(figures(), before);
        expectLedgerHolds();
    }
}


// The transfer, loss and surplus, and borrowing line editors wrote a stored
// line's goods name without its look-up, so Enter in the goods box took
// nothing; it takes the first goods matching the stored name.
TEST_F(StockWindowsTest, TheLineEditorsLookAStoredGoodsNameUp)
{
    const std::vector<std::pair<const char *, std::function<frames::LineEditorFrame *(ui::FlexGrid *)>>> editors = {
        {"transfer", [](ui::FlexGrid *g) { return new frmjxcgl_ckdbd_edit(g); }},
        {"loss or surplus", [](ui::FlexGrid *g) { return new frmjxcgl_bsbyd_edit(g); }},
        {"borrowing", [](ui::FlexGrid *g) { return new frmjxcgl_jrjcd_edit(g); }},
    };
    for (const auto &[name, make] : editors) {
        SCOPED_TRACE(name);
        ui::FlexGrid grid;
        holdPlainBeerLine(grid, QStringLiteral("frmjxcgl_cgrkd"));
        const std::unique_ptr<frames::LineEditorFrame> ed(make(&grid));
        enterOnTheStoredName(ed.get(), 3);
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        EXPECT_EQ(ed->txtspmcTag(), QString::number(beer));
    }
}

} // namespace
