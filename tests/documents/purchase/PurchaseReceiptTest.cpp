// The purchase receipt as a user enters it: the entry window, its line
// editor, fees sheet and clearing, and the list that opens, deletes and
// prints receipts; every test checks what reached the database and runs the
// ledger checker.

#include "documents/frames/DocumentFixture.h"

#include "documents/frames/FeeSheet.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"
#include "documents/purchase/Register.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "shell/WindowRegistry.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "support/FullDisk.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"
#include "support/ScreenCheck.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <malloc.h>
#include <memory>

namespace
{

using purchase::frmjxcgl_cgrkd;
using purchase::frmjxcgl_cgrkgl;

struct LineInput {
    const char *goods; // typed into the goods box; Enter takes the first match
    const char *qty;
    const char *price; // nullptr keeps the preset price
};

class PurchaseReceiptTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        purchase::registerWindows(shell::WindowRegistry::instance());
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

    static void addLines(frmjxcgl_cgrkd &w, std::initializer_list<LineInput> lines)
    {
        std::vector<LineInput> all(lines);
        onModal<frames::LineEditorFrame>([all](frames::LineEditorFrame *ed) {
            for (size_t i = 0; i < all.size(); ++i) {
                ed->txtspmc->setText(QString::fromUtf8(all[i].goods));
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QString::fromUtf8(all[i].qty));
                if (all[i].price)
                    ed->txtdj->setText(QString::fromUtf8(all[i].price));
                ui::testing::queueAnswer(i + 1 < all.size() ? ui::Answer::Yes : ui::Answer::No);
                ed->cmdedit->click();
            }
        });
        w.cmdxz->click();
    }

    static void addFee(frmjxcgl_cgrkd &w, const char *name, const char *amount)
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

    // A new receipt from supplier A into the warehouse, by 张三.
    static void startReceipt(frmjxcgl_cgrkd &w)
    {
        w.Editbz = QStringLiteral("Add");
        w.show();
        w.txtdwmc->setText(QStringLiteral("青岛"));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
    }

    // The same with 2 beer on credit, all but saved.
    static void enterSmallReceipt(frmjxcgl_cgrkd &w)
    {
        startReceipt(w);
        addLines(w, {{"SP001", "2", nullptr}});
    }

    // The same paid from the bank, of 10 beer at 50 and 5 lager at 42 (710).
    static void startStandardReceipt(frmjxcgl_cgrkd &w)
    {
        startReceipt(w);
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        addLines(w, {{"SP001", "10", nullptr}, {"燕京", "5", "42"}});
    }

    // The standard receipt saved: 700 after discount, 300 paid, a freight
    // fee of 30.
    qint64 enterStandardReceipt()
    {
        frmjxcgl_cgrkd w;
        startStandardReceipt(w);
        w.txtyhhje->setText(QStringLiteral("700"));
        w.txtsfje->setText(QStringLiteral("300"));
        addFee(w, "运费", "30");
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.isVisible());
        return w.cgbid;
    }

    ledger::Baseline base_;
};

TEST_F(PurchaseReceiptTest, ANewReceiptOpensWithNumberDateMakerAndCashAccount)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("CGRK-2009-0305-00001"));
    EXPECT_EQ(w.txtdjhTag, w.txtdjh->text());
    EXPECT_EQ(w.dtpdqrq->date(), QDate(2009, 3, 5));
    EXPECT_EQ(w.txtzdr->text(), loginState().SessionOperatorName);
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w.cbockmc->currentIndex(), -1);
    EXPECT_EQ(w.cbockmc->itemText(w.cbockmc->count() - 1), QStringLiteral("新增仓库..."));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.txtflfk->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    EXPECT_TRUE(w.txthjje->text().isEmpty());
    EXPECT_EQ(w.cgbid, 0);
}

// The purchase documents, opened by their list's 新增, open with a client
// area of 12720 by 7260 twips, wider only as far as their controls need (the
// amount boxes hold the widest amount whole), however wide their lines'
// columns: lines wider than the grid scroll sideways.
TEST_F(PurchaseReceiptTest, TheEntryWindowsOpenAtTheirSizeWhateverTheirColumns)
{
    for (const char *name : {"frmjxcgl_cgrkgl", "frmjxcgl_cgthgl"}) {
        SCOPED_TRACE(name);
        QSize opened, least;
        int width = 0, shown = 0;
        onAdded<frames::EntryFrame>(name, [&](frames::EntryFrame *w) {
            opened = w->size();
            least = w->minimumSizeHint();
            width = w->VSFlexGrid1->view()->horizontalHeader()->length();
            shown = w->VSFlexGrid1->view()->viewport()->width();
        });
        EXPECT_EQ(opened, QSize(ui::twipsToPixels(12720), ui::twipsToPixels(7260)).expandedTo(least));
        EXPECT_GT(width, shown);
    }
}

TEST_F(PurchaseReceiptTest, SupplierTypeAheadListsActiveSuppliersOnly)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.txtdwmc->setText(QStringLiteral("qd"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛啤酒厂")});
    w.txtdwmc->setText(QStringLiteral("50%_'"));
    EXPECT_EQ(w.VSFlexGrid2->rows(), 1);
    w.txtdwmc->setText(QStringLiteral("   "));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    w.txtdwmc->clear();
    QTest::keyClick(w.txtdwmc, Qt::Key_Down);
    EXPECT_EQ(w.VSFlexGrid2->rows(), 3);
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(supplierA));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    // Leaving the box keeps the list; a click on the window closes it.
    w.txtdwmc->setText(QStringLiteral("燕京"));
    w.txtbz->setFocus();
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    // Typing over a choice keeps the chosen supplier until the save refuses it.
    EXPECT_EQ(w.txtdwmcTag(), QString::number(supplierA));
}

// A supplier taken from the list, and a stored receipt's supplier, were
// written without their look-up: Enter in the box then took the row taken
// before (or nothing), where it takes the first supplier matching the name.
TEST_F(PurchaseReceiptTest, ATakenOrStoredSuppliersNameIsLookedUpSoEnterTakesTheFirstMatch)
{
    const qint64 shortName =
        insert(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (1, 'GYS004', '啤酒厂', 'PJC', 0)"));
    const qint64 id = enterStandardReceipt();
    {
        frmjxcgl_cgrkd stored;
        stored.Editbz = QStringLiteral("Edit");
        stored.cgbid = id;
        onscreen::show(&stored);
        EXPECT_EQ(stored.txtdwmcTag(), QString::number(supplierA));
        EXPECT_FALSE(stored.VSFlexGrid2->isVisible());
        EXPECT_EQ(column(stored.VSFlexGrid2, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛啤酒厂")});
    }
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("PJC"));
    ASSERT_EQ(w.VSFlexGrid2->rows(), 4);
    onscreen::press(Qt::Key_Down);
    onscreen::press(Qt::Key_Down);
    onscreen::press(Qt::Key_Down);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("啤酒厂"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(shortName));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    // The hidden list holds the suppliers containing the whole name.
    EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")),
              (QStringList{QStringLiteral("青岛啤酒厂"), QStringLiteral("燕京啤酒厂"), QStringLiteral("啤酒厂")}));
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(supplierA));
}

// The supplier list closed as soon as the focus went on to another field,
// by Tab or by a click, where it stays until a choice or a click on the
// window's background.
TEST_F(PurchaseReceiptTest, TheSupplierListStaysWhenTheFocusGoesOnToAnotherField)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("qd"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    onscreen::press(Qt::Key_Tab);
    ASSERT_TRUE(w.cmddwmc->hasFocus());
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
    onscreen::click(w.txtzdr);
    ASSERT_TRUE(w.txtzdr->hasFocus());
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
    onscreen::clickBackground(&w);
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.txtdwmcTag(), QString());
    // So does a click on the header frame, beside its fields.
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("q"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    onscreen::clickBackground(w.findChild<QWidget *>(QStringLiteral("Frame1")));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
}

TEST_F(PurchaseReceiptTest, SavingPostsStockPricesDebtAccountsFeesAndTheSettlement)
{
    const qint64 id = enterStandardReceipt();
    ASSERT_GT(id, 0);
    auto header = [&](const char *col) {
        return number(QStringLiteral("SELECT %1 FROM cgb WHERE id=?").arg(QLatin1String(col)), {id});
    };
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT djh FROM cgb WHERE id=?"), {id}).toString(),
              QStringLiteral("CGRK-2009-0305-00001"));
    EXPECT_DOUBLE_EQ(header("hjje"), 710);
    EXPECT_DOUBLE_EQ(header("yhhje"), 700);
    EXPECT_DOUBLE_EQ(header("sfje"), 300);
    EXPECT_DOUBLE_EQ(header("qkje"), 400);
    EXPECT_DOUBLE_EQ(header("fjfy"), 30);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 10);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {lager}), 42);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, lager}),
                     5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT zjjj FROM spxxb_jg WHERE spid=?"), {lager}), 42);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 400);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 700);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 470);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hjje FROM qtszb WHERE sys=1 AND dyautodjh='CGRK-2009-0305-00001'")),
                     -30);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hxje FROM fkb_mx m JOIN fkb f ON f.id=m.fkbid "
                                           "WHERE f.sys=1 AND m.cgbid=?"),
                            {id}),
                     300);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 0);
    expectLedgerHolds();
}

TEST_F(PurchaseReceiptTest, AStoredReceiptOpensWithItsAmountsLinesAndFeesAndAnEditReplacesIt)
{
    const qint64 id = enterStandardReceipt();
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = id;
    w.show();
    EXPECT_TRUE(w.lbltx->text().isEmpty());
    EXPECT_TRUE(w.cmdbc->isEnabled());
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.cbockmc->currentText(), QStringLiteral("一号仓库"));
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("工商银行"));
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("710.0000"));
    EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("700.0000"));
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("300.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("400.0000"));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("30.0000"));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("spmc")),
              (QStringList{QStringLiteral("青岛啤酒"), QStringLiteral("燕京啤酒")}));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("je")),
              (QStringList{QStringLiteral("500.0000"), QStringLiteral("210.0000")}));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy WHERE dyautodjh=?"), {w.txtdjhTag}).toInt(),
              1);

    // Twenty beer instead of ten: the new total replaces discount and payment.
    w.VSFlexGrid1->select(1, 0);
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        ed->txtsl->setText(QStringLiteral("20"));
        ed->cmdedit->click();
    });
    w.cmdxg->click();
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("1,210.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(w.cgbid, id);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 20);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000 - 1210);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 470);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM fkb")).toInt(), 1);
    expectLedgerHolds();
}

// A closed year's copy is opened read-only: a stored receipt opens there
// without a message and its fees sheet shows the fee lines it stored.
TEST_F(PurchaseReceiptTest, AClosedYearsReceiptShowsItsFeesWithoutAWarning)
{
    const qint64 id = enterStandardReceipt();
    // The copy takes the file whole, with what its log still holds.
    testenv::exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    ASSERT_TRUE(QFile::copy(glmk::DataConnString(), installation::dataFile(QStringLiteral("bak2008.mdb"))));
    loginState().PeriodDbFile = QStringLiteral("bak2008.mdb");
    loginState().PeriodWritable = 0;
    ui::testing::reset();
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = id;
    w.show();
    EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
    EXPECT_FALSE(w.cmdbc->isEnabled());
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("30.0000"));
    QStringList fees;
    onModal<frames::frmjxcgl_fjfy>([&fees](frames::frmjxcgl_fjfy *sheet) {
        fees = column(sheet->VSFlexGrid1, QStringLiteral("je"));
        EXPECT_FALSE(sheet->cmdqd->isEnabled());
        sheet->close();
    });
    onscreen::click(w.cmdfjfy);
    EXPECT_EQ(fees, QStringList{QStringLiteral("-30.0000")});
}

TEST_F(PurchaseReceiptTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择供应商！"));
    w.txtdwmc->setText(QStringLiteral("燕京"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    w.txtdwmc->setText(QStringLiteral("青岛啤酒厂")); // typed over the choice
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该供应商，请重新选择供应商！"));
    EXPECT_TRUE(w.txtdwmc->text().isEmpty());
    w.txtdwmc->setText(QStringLiteral("青岛"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无采购明细，无法保存!"));
    addLines(w, {{"SP001", "1", nullptr}});
    w.txtdjh->setText(QStringLiteral("  "));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据号不能为空!"));
    EXPECT_EQ(w.txtdjh->text(), w.txtdjhTag);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空！"));
    choose(w.cbojbr, QStringLiteral("张三"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择收货仓库"));
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    w.txtflfk->clear();
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
}

TEST_F(PurchaseReceiptTest, ASaveWhoseAmountsAreNotHeldWholeIsRefusedAndWritesNothing)
{
    frmjxcgl_cgrkd w;
    startStandardReceipt(w);
    const auto stored = [] { return testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(); };
    // A line as a stored document could bring it: 1,234,567,890,123 × 45.
    w.VSFlexGrid1->setText(2, QStringLiteral("sl"), QStringLiteral("1,234,567,890,123.00"));
    w.VSFlexGrid1->setText(2, QStringLiteral("dj"), QStringLiteral("45.0000"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(),
              QStringLiteral("第2行：金额太大：最多15位有效数字（含小数位），请减少数量或单价！"));
    EXPECT_EQ(stored(), 0);
    w.VSFlexGrid1->setText(2, QStringLiteral("sl"), QStringLiteral("5.00"));
    // Each box holds its amount whole; what is still owed would not be.
    w.txtyhhje->setText(QStringLiteral("99999999999.9999"));
    w.txtsfje->setText(QStringLiteral("-99999999999.9999"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据金额太大：最多15位有效数字（含小数位），无法保存！"));
    EXPECT_EQ(stored(), 0);
    w.txtyhhje->setText(QStringLiteral("710"));
    w.txtsfje->setText(QStringLiteral("300"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(stored(), 1);
}

// Amounts typed past the decimals count as they show: the debt shown is the
// shown discounted total less the shown payment, as the save stores it. The
// typed figures subtracted (1.00005 − 0.00004) once showed 1.0000 for a debt
// of 1.0001.
TEST_F(PurchaseReceiptTest, TheDebtShownIsTheShownAmountsDifferenceAsTheSaveStoresIt)
{
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    w.txtyhhje->setText(QStringLiteral("1.00005"));
    w.txtsfje->setText(QStringLiteral("0.00004"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("1.0001"));
    w.cmdbc->click();
    ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {w.cgbid}), 1.0001);
    expectLedgerHolds();
}

TEST_F(PurchaseReceiptTest, ASaveThatWouldTakeTheSuppliersDebtPastFifteenDigitsIsRefusedNamingIt)
{
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    const qint64 supplier = w.txtdwmcTag().toLongLong();
    ASSERT_NE(supplier, 0);
    insert(QStringLiteral("UPDATE wldwb SET qkje = ? WHERE id = ?"), {99999999999.9999, supplier});
    const auto stock = [] { return testenv::scalar(QStringLiteral("SELECT TOTAL(kcsl) FROM ckglb_mx")).toDouble(); };
    const double stockBefore = stock();
    w.txtsfje->setText(QStringLiteral("0")); // all of it owed
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(),
              QStringLiteral("供应商“%1”的欠款太大：最多15位有效数字（含小数位），无法保存！")
                  .arg(testenv::scalar(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {supplier}).toString()));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplier}).toDouble(),
              99999999999.9999);
    EXPECT_EQ(stock(), stockBefore);
}

TEST_F(PurchaseReceiptTest, ARolledBackNewSaveLeavesTheWindowWithoutAnId)
{
    insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, djlx) VALUES ('TH-1', 'CGTH-2009-0301-00001', 1)"));
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    w.txtdjh->setText(QStringLiteral("TH-1"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("已存在该单据号,请更换!"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdbc->isEnabled());
    EXPECT_EQ(w.cgbid, 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 500);

    w.txtdjh->setText(QStringLiteral("RK-1"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(w.cgbid, testenv::scalar(QStringLiteral("SELECT id FROM cgb WHERE djh='RK-1'")).toLongLong());
    expectLedgerHolds();
}

// A save the database refuses tells the user in short where the details
// are: the database's own words and the statement go to the log file.
TEST_F(PurchaseReceiptTest, AFailedSaveShowsNoDatabaseTextAndLogsIt)
{
    testenv::exec(
        QStringLiteral("CREATE TRIGGER no_receipt BEFORE INSERT ON cgb BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    onscreen::click(w.cmdbc);
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("写入数据库失败，数据未能保存。"),
                                            QStringLiteral("refused")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.cgbid, 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
    expectLedgerHolds();
}

// A save onto a full disk names the cause, as a backup or a carry-over does.
TEST_F(PurchaseReceiptTest, ASaveOntoAFullDiskSaysTheDiskIsFull)
{
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    {
        testenv::FullDisk full(installation::dataFolder());
        glmk::ReleaseConnections();
        onscreen::click(w.cmdbc);
        EXPECT_GT(full.refused(), 0);
    }
    glmk::ReleaseConnections();
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("写入数据库失败，磁盘空间不足，数据未能保存。"),
                                            QStringLiteral("database or disk is full")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.cgbid, 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
    expectLedgerHolds();
}

// A data file that cannot be written (its permissions, found after the
// start) failed the save with no cause named, then with no file named;
// SQLite's read-only database is named as such, and the file with it.
TEST_F(PurchaseReceiptTest, ASaveToADataFileThatCannotBeWrittenSaysSo)
{
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    glmk::OpenData()->execScript(QStringLiteral("PRAGMA query_only=1"));
    onscreen::click(w.cmdbc);
    glmk::OpenData()->execScript(QStringLiteral("PRAGMA query_only=0"));
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(),
                                            QStringLiteral("写入数据库失败，文件“%1”不允许写入，数据未能保存。")
                                                .arg(QDir::toNativeSeparators(QFileInfo(installation::dataFile(
                                                    QStringLiteral("zv_main.mdb"))).absoluteFilePath())),
                                            QStringLiteral("readonly")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.cgbid, 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
    expectLedgerHolds();
}

// A save while another program is in the middle of a write to the data file
// said only "写入数据库失败，数据未能保存。": the file is named, and what to
// do, as the start and a restore say it. Saved again once the other program
// has let go, the receipt is kept.
TEST_F(PurchaseReceiptTest, ASaveWhileAnotherProgramWritesTheFileNamesItAndWhatToDo)
{
    frmjxcgl_cgrkd w;
    enterSmallReceipt(w);
    testenv::OtherWriter other;
    onscreen::click(w.cmdbc);
    other.letGo();
    EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), testenv::OtherWriter::refusedSave(),
                                            QStringLiteral("database is locked")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.cgbid, 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 1);
    expectLedgerHolds();
}

TEST_F(PurchaseReceiptTest, ClosingAnUnsavedReceiptAsksAndForgetsItsFees)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    addFee(w, "运费", "12");
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("12.0000"));
    ui::testing::queueAnswer(ui::Answer::No);
    w.cmdtc->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 1);
    ui::testing::queueAnswer(ui::Answer::Yes);
    w.cmdtc->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据还未保存，确认退出吗？"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 0);
    EXPECT_DOUBLE_EQ(loginState().ExtraFeeTotal, 0);
}

TEST_F(PurchaseReceiptTest, ClearingPaysTheRestInCashAndThenLocksTheReceipt)
{
    const qint64 id = enterStandardReceipt();
    {
        frmjxcgl_cgrkd w;
        w.Editbz = QStringLiteral("Edit");
        w.cgbid = id;
        w.show();
        ui::testing::queueAnswer(ui::Answer::Ok);
        w.cmdqz->click();
        const auto &msgs = ui::testing::messages();
        ASSERT_GE(msgs.size(), 2u);
        EXPECT_EQ(msgs[msgs.size() - 2].text, QStringLiteral("确实要清算本单的欠款400元吗"));
        EXPECT_EQ(msgs.back().text, QStringLiteral("清帐成功！"));
        EXPECT_FALSE(w.cmdbc->isEnabled());
        EXPECT_FALSE(w.cmdqz->isEnabled());
    }
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 70);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {id}), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM fkb WHERE sys=0")).toString(),
              QStringLiteral("采购入库清帐"));
    expectLedgerHolds();

    frmjxcgl_cgrkd again;
    again.Editbz = QStringLiteral("Edit");
    again.cgbid = id;
    again.show();
    EXPECT_EQ(again.lbltx->text(), QStringLiteral("此单已开始付款，无法修改！"));
    EXPECT_FALSE(again.cmdbc->isEnabled());
}

class ReceiptListTest : public PurchaseReceiptTest
{
protected:
    frmjxcgl_cgrkgl *openList()
    {
        auto *list = qobject_cast<frmjxcgl_cgrkgl *>(shell::WindowRegistry::instance().open(
            QStringLiteral("frmjxcgl_cgrkgl")));
        EXPECT_NE(list, nullptr);
        return list;
    }
};

TEST_F(ReceiptListTest, ListsTheMonthNewestFirstAndFollowsTheFilter)
{
    enterStandardReceipt();
    insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, sfje, flfk, djlx) "
                          "VALUES ('OLD', 'CGRK-2009-0210-00001', '2009-02-10', ?, ?, ?, 1, 300, 50, 0)"),
              {supplierB, warehouse, employee});
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cmbmonth->currentText(), QStringLiteral("三月"));
    EXPECT_EQ(list->cmbmonthTag, QStringLiteral("3"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), QStringList{QStringLiteral("CGRK-2009-0305-00001")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("fkje")), QStringList{QStringLiteral("300.0000")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("jbr")), QStringList{QStringLiteral("张三")});
    choose(list->cmbmonth, QStringLiteral("全部"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")),
              (QStringList{QStringLiteral("CGRK-2009-0305-00001"), QStringLiteral("OLD")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("fkje")).value(1), QStringLiteral("350.0000"));
    list->optqz->click();
    list->dtpqsrq->setDate(QDate(2009, 2, 1));
    list->dtpjzrq->setDate(QDate(2009, 2, 10));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), QStringList{QStringLiteral("OLD")});

    // The search dialogs narrow the list within its period.
    list->fillNarrowed(QStringLiteral("wldwb.dwmc LIKE ?"), {QStringLiteral("%青岛%")});
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
}

// A date typed over a period box fills the list once, for the date typed
// whole, and not for each half-typed date on the way (2009-03-31 and
// 2009-03-01 before 2009-03-10 here, the first of them holding the receipt).
// A list's figure is shown whole once it is on the screen, scrolled to as
// a user does, however narrow its layout made its column.
TEST_F(ReceiptListTest, AWideAmountShowsWholeInTheList)
{
    insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, sfje, flfk, djlx) "
                          "VALUES ('WIDE', 'CGRK-2009-0305-00009', '2009-03-05', ?, ?, ?, 1, 4050019999.595, 0, 0)"),
           {supplierA, warehouse, employee});
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    ui::FlexGrid *grid = list->VSFlexGrid1;
    const int fkje = grid->colIndex(QStringLiteral("fkje"));
    onscreen::show(list->window());
    grid->showCell(1, fkje);
    grid->view()->viewport()->repaint();
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->textMatrix(1, fkje), QStringLiteral("4,050,019,999.5950"));
    const QTableView *view = grid->view();
    EXPECT_LE(screencheck::cellTextWidth(view, view->model()->index(0, fkje - 1)),
              screencheck::cellRoom(view, fkje - 1));
}

TEST_F(ReceiptListTest, APeriodDateTypedOverItsBoxFillsTheListOnce)
{
    enterStandardReceipt();
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    onscreen::show(list->window());
    list->dtpqsrq->setDate(QDate(2009, 1, 1));
    list->dtpjzrq->setDate(QDate(2009, 12, 31));
    onscreen::click(list->optqz);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 2);
    auto *view = list->VSFlexGrid1->findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    QSignalSpy fills(view->model(), &QAbstractItemModel::rowsInserted);
    onscreen::clickInText(list->dtpjzrq, 6); // on the month of 2009-12-31
    ASSERT_TRUE(list->dtpjzrq->hasFocus());
    onscreen::type(QStringLiteral("0310"));
    onscreen::press(Qt::Key_Tab);
    EXPECT_EQ(list->dtpjzrq->date(), QDate(2009, 3, 10));
    EXPECT_EQ(fills.count(), 1);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), QStringList{QStringLiteral("CGRK-2009-0305-00001")});
}

TEST_F(ReceiptListTest, ThePeriodEndsWithItsLastDayAtAnyTimeTheLastDayADateBoxTakesToo)
{
    loginAs(QStringLiteral("system"), QDate(9999, 12, 20));
    for (const char *day : {"9999-12-31", "9999-12-31 18:30:00", "9999-11-30"})
        insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, djlx) "
                              "VALUES (?, ?, ?, ?, ?, ?, 1, 0)"),
               {QString::fromLatin1(day), QString::fromLatin1(day), QString::fromLatin1(day), supplierB, warehouse,
                employee});
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cmbmonth->currentText(), QStringLiteral("十二月"));
    QStringList shown = column(list->VSFlexGrid1, QStringLiteral("djh"));
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("9999-12-31"), QStringLiteral("9999-12-31 18:30:00")}));
    list->optqz->click();
    list->dtpqsrq->setDate(QDate(9999, 11, 30));
    list->dtpjzrq->setDate(QDate(9999, 12, 31));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 4);
}

// Every document list shares this filter: "○ 一月 ○ [from] 至 [to]", the
// from-date after its option and "至" between the two dates.
TEST_F(ReceiptListTest, ThePeriodFilterReadsFromDateToDate)
{
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    list->resize(1366, 700);
    list->show();
    QCoreApplication::processEvents();
    const auto box = [list](const QWidget *w) { return QRect(w->mapTo(list, QPoint(0, 0)), w->size()); };
    const QRect from = box(list->dtpqsrq), to = box(list->dtpjzrq), option = box(list->optqz);
    const QRect month = box(list->cmbmonth);
    QRect word;
    for (const QWidget *w : list->findChildren<QWidget *>()) {
        const QString text = w->property("text").toString();
        if (w->isVisible() && text.contains(QStringLiteral("至")))
            word = word.isNull() ? box(w) : QRect();
    }
    ASSERT_FALSE(word.isNull()); // one "至", and it is shown
    EXPECT_LT(month.right(), option.left());
    EXPECT_LE(option.right(), from.left());
    EXPECT_LT(from.left() - option.right(), 20) << "a gap between the option and its from-date";
    EXPECT_LE(from.right(), word.left());
    EXPECT_LE(word.right(), to.left());
    EXPECT_EQ(from.top() / 10, to.top() / 10);
}

TEST_F(ReceiptListTest, NewReceiptFromTheListRefreshesIt)
{
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    onModal<frmjxcgl_cgrkd>([this](frmjxcgl_cgrkd *w) {
        EXPECT_EQ(w->Editbz, QStringLiteral("Add"));
        w->txtdwmc->setText(QStringLiteral("燕京"));
        QTest::keyClick(w->txtdwmc, Qt::Key_Return);
        choose(w->cbockmc, QStringLiteral("一号仓库"));
        choose(w->cbojbr, QStringLiteral("张三"));
        addLines(*w, {{"SP002", "1", nullptr}});
        w->cmdbc->click();
    });
    list->cmdxz->click();
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("燕京啤酒厂")});
}

TEST_F(ReceiptListTest, DeletingReversesEverythingAndALockedReceiptStays)
{
    const qint64 id = enterStandardReceipt();
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    ui::testing::queueAnswer(ui::Answer::No);
    list->cmdsc->click();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 1);

    // A user's voucher on it: refused.
    const qint64 voucher = insert(QStringLiteral("INSERT INTO fkb (djh, autodjh, dwid, yhzhid, fkje, sys) "
                                                 "VALUES ('FK-1', 'FKD-2009-0305-00009', ?, 1, 0, 0)"),
                                  {supplierA});
    insert(QStringLiteral("INSERT INTO fkb_mx (fkbid, cgbid, hxje) VALUES (?, ?, 0)"), {voucher, id});
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单已开始付款，无法删除！"));
    testenv::exec(QStringLiteral("DELETE FROM fkb_mx WHERE fkbid=?"), {voucher});
    testenv::exec(QStringLiteral("DELETE FROM fkb WHERE id=?"), {voucher});

    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM fkb")).toInt(), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE spid=?"), {lager}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 500);
    expectLedgerHolds();
}

TEST_F(ReceiptListTest, ModifyOpensTheCurrentReceiptAndReportsOpenItReadOnly)
{
    const qint64 id = enterStandardReceipt();
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    bool opened = false;
    onModal<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd *w) {
        opened = true;
        EXPECT_EQ(w->Editbz, QStringLiteral("Edit"));
        EXPECT_EQ(w->cgbid, id);
        EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
        EXPECT_TRUE(w->cmdbc->isEnabled());
        w->cmdtc->click();
    });
    list->cmdxg->click();
    EXPECT_TRUE(opened);

    opened = false;
    onModal<frmjxcgl_cgrkd>([&](frmjxcgl_cgrkd *w) {
        opened = true;
        EXPECT_EQ(w->txtsfje->text(), QStringLiteral("300.0000"));
        EXPECT_FALSE(w->cmdbc->isEnabled());
        EXPECT_FALSE(w->cmdqz->isEnabled());
        EXPECT_FALSE(w->cmdbgsz->isEnabled());
        EXPECT_TRUE(w->cmddy->isEnabled());
        w->cmdtc->click();
    });
    EXPECT_TRUE(shell::WindowRegistry::instance().view(QStringLiteral("frmjxcgl_cgrkd"), id));
    EXPECT_TRUE(opened);
    // Looking changed nothing and asked nothing.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 0);
    expectLedgerHolds();
}

TEST_F(ReceiptListTest, WithoutTheEditRightOnlyViewingCommandsWork)
{
    loginState().SessionRights = QString(48, QLatin1Char('0'));
    loginState().SessionRights[20] = QLatin1Char('1');
    frmjxcgl_cgrkgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->cmdxz->isEnabled());
    EXPECT_FALSE(list->cmdxg->isEnabled());
    EXPECT_FALSE(list->cmdsc->isEnabled());
    EXPECT_TRUE(list->cmddy->isEnabled());
    EXPECT_TRUE(list->cmddc->isEnabled());
}

TEST_F(PurchaseReceiptTest, AClosedPeriodShowsButDoesNotWrite)
{
    const qint64 id = enterStandardReceipt();
    loginState().PeriodWritable = 0;
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = id;
    w.show();
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("300.0000"));
    EXPECT_FALSE(w.cmdbc->isEnabled());
    EXPECT_FALSE(w.cmdqz->isEnabled());
    EXPECT_FALSE(w.cmdbgsz->isEnabled());
    EXPECT_TRUE(w.cmddy->isEnabled());
}

TEST_F(PurchaseReceiptTest, PrintsTheReceiptWithItsSupplierToPdf)
{
    const qint64 id = enterStandardReceipt();
    report::testing::setPrinterInstalled(false);
    const QString pdf = dir_->filePath(QStringLiteral("receipt.pdf"));
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = id;
    w.show();
    ui::testing::queueModal([&](QDialog *d) {
        auto *p = qobject_cast<report::ReportPreview *>(d);
        EXPECT_TRUE(p);
        if (p) {
            ui::testing::queueFileName(pdf);
            p->tool(QStringLiteral("输出PDF"))->trigger();
        }
        return int(QDialog::Rejected);
    });
    w.cmddy->click();
    report::testing::setPrinterInstalled(std::nullopt);
    const QString text = pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    EXPECT_TRUE(text.contains(QStringLiteral("采购入库单")));
    EXPECT_TRUE(text.contains(QStringLiteral("供应商:青岛啤酒厂")));
    EXPECT_TRUE(text.contains(QStringLiteral("供应商地址:青岛市")));
    EXPECT_TRUE(text.contains(QStringLiteral("燕京啤酒")));
    EXPECT_TRUE(text.contains(QStringLiteral("经办人:张三")));
}


// The list, the entry window and the line editor driven only through what
// they show: buttons clicked where they stand, keys into the focused box,
// Enter to take a supplier or goods from its drop-down.
TEST_F(PurchaseReceiptTest, AReceiptEnteredAndDeletedOnTheScreenOnly)
{
    auto *list = qobject_cast<frmjxcgl_cgrkgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cgrkgl")));
    ASSERT_NE(list, nullptr);
    onscreen::show(list);
    bool entered = false;
    ui::testing::queueModal([&](QDialog *d) {
        auto *w = qobject_cast<frmjxcgl_cgrkd *>(d);
        EXPECT_TRUE(w);
        if (!w)
            return int(QDialog::Rejected);
        onscreen::show(w);
        onscreen::enter(w->txtdwmc, QStringLiteral("QDPJC"));
        EXPECT_EQ(w->txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
        for (QComboBox *box : {w->cbockmc, w->cbojbr}) {
            if (box->currentIndex() < 0) {
                box->setFocus();
                onscreen::press(Qt::Key_Down);
            }
        }
        EXPECT_EQ(w->cbockmc->currentText(), QStringLiteral("一号仓库"));
        EXPECT_EQ(w->cbojbr->currentText(), QStringLiteral("张三"));
        onLineEditorOnScreen(QStringLiteral("QDPJ"), QStringLiteral("10"), QStringLiteral("3"));
        onscreen::click(w->cmdxz);
        EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
        EXPECT_EQ(w->VSFlexGrid1->text(1, QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
        onscreen::click(w->cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        entered = true;
        return int(QDialog::Accepted);
    });
    onscreen::click(list->cmdxz);
    ASSERT_TRUE(entered);
    EXPECT_EQ(number(QStringLiteral("SELECT hjje FROM cgb")), 30);
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 10);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    expectLedgerHolds();

    ui::FlexGrid *g = list->VSFlexGrid1;
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {},
                      g->view()->visualRect(g->view()->model()->index(0, 1)).center());
    ui::testing::queueAnswer(ui::Answer::Yes);
    onscreen::click(list->cmdsc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM cgb")), 0);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    expectLedgerHolds();
    // 退出 closes the list, which may be gone once the click's events ran.
    const QPointer<QWidget> open(list);
    onscreen::click(list->cmdtc);
    EXPECT_TRUE(!open || !open->isVisible());
}

// A clerk editing a stored receipt presses Esc to close a drop-down: the
// window has no cancel button, so it stays open with the edit, where before
// it closed at once and the edit was lost unasked.
TEST_F(PurchaseReceiptTest, EscapeNoLongerClosesTheDocumentWindowAndLosesTheEdit)
{
    const qint64 id = enterStandardReceipt();
    for (const char *mode : {"Add", "Edit"}) {
        SCOPED_TRACE(mode);
        frmjxcgl_cgrkd w;
        w.Editbz = QString::fromLatin1(mode);
        w.cgbid = id;
        onscreen::show(&w);
        onscreen::click(w.txtbz);
        onscreen::type(QStringLiteral("改过"));
        onscreen::press(Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtbz->text().right(2), QStringLiteral("改过"));
        if (w.Editbz == QLatin1String("Add"))
            ui::testing::queueAnswer(ui::Answer::Yes); // a new one asks before it goes
        onscreen::click(w.cmdtc);
        EXPECT_FALSE(w.isVisible());
    }
}

// Esc closed the line editor at once, and the goods and quantity typed into
// it were gone; the editor has no cancel button, so Esc leaves it open, also
// while the goods list drops down.
TEST_F(PurchaseReceiptTest, EscapeNoLongerClosesTheLineEditorAndLosesTheLineBeingTyped)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("QDPJC"));
    bool shown = false;
    ui::testing::queueModal([&](QDialog *d) {
        auto *ed = qobject_cast<frames::LineEditorFrame *>(d);
        EXPECT_TRUE(ed);
        if (!ed)
            return int(QDialog::Rejected);
        shown = true;
        onscreen::show(ed);
        onscreen::click(ed->txtspmc);
        onscreen::type(QStringLiteral("QD"));
        onscreen::press(Qt::Key_Escape);
        EXPECT_TRUE(ed->isVisible());
        onscreen::press(Qt::Key_Return);
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        onscreen::click(ed->txtsl);
        onscreen::type(QStringLiteral("5"));
        onscreen::press(Qt::Key_Escape);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_EQ(ed->txtsl->text(), QStringLiteral("5"));
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(ed->cmdedit);
        return int(QDialog::Accepted);
    });
    onscreen::click(w.cmdxz);
    ASSERT_TRUE(shown);
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
}

// A 13-digit quantity once showed as ",234,567,890,123.00" and a large price
// as "345,678,901.0000": the boxes were narrower than the values they took.
TEST_F(PurchaseReceiptTest, LongValuesShowWholeNotCutAtTheirLeadingDigits)
{
    struct Shown {
        const char *box;
        const char *text;
    };
    struct Case {
        const char *box; // typed or pasted into, as a user does
        bool paste;
        const char *entered;
        std::vector<Shown> shown; // once the focus has left the box
    };
    // Quantities at 2 decimals, amounts at 4; a box of 20 places takes
    // 1,234,567,890,123.00, what is owed one digit more than any box. The
    // price is 0 while the quantity is long, so the amount stays one the
    // amount box can show.
    const std::vector<Case> editorCases = {
        {"txtdj", false, "0", {{"txtdj", "0.0000"}}},
        {"txtsl", false, "1234567890123", {{"txtsl", "1,234,567,890,123.00"}}},
        {"txtsl", true, "-999999999999.99", {{"txtsl", "-999,999,999,999.99"}}},
        {"txtsl", false, "1", {{"txtsl", "1.00"}}},
        {"txtdj", false, "12345678901", {{"txtdj", "12,345,678,901.0000"}}},
        {"txtdj", true, "-99999999999.9999", {{"txtdj", "-99,999,999,999.9999"}, {"txthj", "-99,999,999,999.9999"}}},
    };
    const std::vector<Case> entryCases = {
        {"txtsfje", false, "99999999999.9999",
         {{"txthjje", "-99,999,999,999.9999"}, {"txtsfje", "99,999,999,999.9999"}, {"txtqkje", "-199,999,999,999.9998"}}},
        {"txtflfk", true, "-88888888888.8888", {{"txtflfk", "-88,888,888,888.8888"}, {"txtzfk", "11,111,111,111.1111"}}},
        {"txtyhhje", false, "-99999999999", {{"txtyhhje", "-99,999,999,999.0000"}}},
    };
    const auto run = [](QWidget *window, const std::vector<Case> &cases, QWidget *elsewhere) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << (c.paste ? "pasted " : "typed ") << c.entered << " into " << c.box);
            auto *box = window->findChild<QLineEdit *>(QLatin1String(c.box));
            ASSERT_TRUE(box);
            onscreen::click(box);
            if (c.paste) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.entered));
                onscreen::press(Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                // A minus sign typed over a figure that has one is refused:
                // the figure is cleared first.
                onscreen::press(Qt::Key_Delete);
                onscreen::type(QString::fromLatin1(c.entered));
            }
            onscreen::click(elsewhere);
            for (const Shown &s : c.shown) {
                auto *shown = window->findChild<QLineEdit *>(QLatin1String(s.box));
                ASSERT_TRUE(shown);
                EXPECT_EQ(shown->text().toStdString(), s.text) << s.box;
                EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), screencheck::textWidth(shown))
                    << s.box << " cuts " << s.text;
            }
        }
    };
    frmjxcgl_cgrkd w;
    startReceipt(w);
    onscreen::show(&w);
    bool edited = false;
    ui::testing::queueModal([&](QDialog *d) {
        auto *ed = qobject_cast<frames::LineEditorFrame *>(d);
        EXPECT_TRUE(ed);
        if (!ed)
            return int(QDialog::Rejected);
        onscreen::show(ed);
        onscreen::enter(ed->txtspmc, QStringLiteral("QDPJ"));
        run(ed, editorCases, ed->txtbz);
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(ed->cmdedit);
        edited = true;
        return int(QDialog::Accepted);
    });
    onscreen::click(w.cmdxz);
    ASSERT_TRUE(edited);
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    onscreen::show(&w);
    run(&w, entryCases, w.txtbz);
}

// A line's amount cut short in the grid ("4,050,019,999.5…") read as
// another number: its column widens to the whole figure, and a width set
// in the grid settings that holds the figure stays as set.
TEST_F(PurchaseReceiptTest, ALinesAmountShowsWholeInTheGridNotCut)
{
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColWidth=5000 WHERE FormName='frmjxcgl_cgrkd' AND ColsSign='dj'"));
    frmjxcgl_cgrkd w;
    startReceipt(w);
    onscreen::show(&w);
    onLineEditorOnScreen(QStringLiteral("QDPJ"), QStringLiteral("1"), QStringLiteral("4050019999.595"));
    onscreen::click(w.cmdxz);
    ui::FlexGrid *grid = w.VSFlexGrid1;
    ASSERT_EQ(grid->rows(), 2);
    const int je = grid->colIndex(QStringLiteral("je")), dj = grid->colIndex(QStringLiteral("dj"));
    EXPECT_EQ(grid->textMatrix(1, je), QStringLiteral("4,050,019,999.5950"));
    const QTableView *view = grid->view();
    for (const int c : {je, dj}) {
        const QModelIndex cell = view->model()->index(0, c - 1);
        EXPECT_LE(screencheck::cellTextWidth(view, cell), screencheck::cellRoom(view, c - 1))
            << grid->textMatrix(1, c).toStdString() << " cut";
    }
    EXPECT_EQ(view->columnWidth(dj - 1), 333);
    EXPECT_EQ(grid->colWidth(je), 1500);
}

} // namespace

namespace
{
// Pixels of a box drawn in the highlight colour's hue (its text), and the
// colour of its background beside the left border.
int bluishPixels(QWidget *box)
{
    const QImage img = box->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.blue() > c.red() + 60 ? 1 : 0;
        }
    return n;
}

QColor backgroundOf(QWidget *box)
{
    return box->grab().toImage().pixelColor(4, box->height() / 2);
}

// The line total stands on the info colour (the tool-tip colour of every
// box that only shows a value), the total, the debt and the fees are written
// in the highlight colour though their boxes are off; the fees sheet's total
// stands on the info colour too.
TEST_F(PurchaseReceiptTest, TheTotalTheDebtAndTheFeesShowInTheirColours)
{
    frmjxcgl_cgrkd w;
    startReceipt(w);
    addLines(w, {{"SP001", "2", nullptr}});
    w.txtsfje->setText(QStringLiteral("30"));
    addFee(w, "运费", "12");
    onscreen::show(&w);
    const QColor info = QGuiApplication::palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(backgroundOf(w.txthjje), info);
    for (QLineEdit *box : {w.txthjje, w.txtqkje, w.txtfjfy})
        EXPECT_GT(bluishPixels(box), 0) << box->objectName().toStdString();
    EXPECT_EQ(bluishPixels(w.txtzfk), 0);
    onModal<frames::frmjxcgl_fjfy>([info](frames::frmjxcgl_fjfy *sheet) {
        EXPECT_EQ(backgroundOf(sheet->txthjje), info);
        sheet->cmdtc->click();
    });
    w.cmdfjfy->click();
}

// Tab goes on from the maker through the money boxes and the buttons to the
// lines, the fee button and the rebate payment, and round to the supplier.
TEST_F(PurchaseReceiptTest, TabGoesThroughTheButtonsToTheLinesTheFeesAndTheRebatePayment)
{
    frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtzdr);
    QStringList seen;
    for (int i = 0; i < 14; ++i) {
        onscreen::press(Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        seen << (!f ? QStringLiteral("-")
                 : w.VSFlexGrid1->isAncestorOf(f) ? QStringLiteral("VSFlexGrid1")
                 : f->objectName());
    }
    EXPECT_EQ(seen.join(QLatin1Char(' ')),
              QStringLiteral("txtyhhje txtsfje cmdxz cmdxg cmdsc cmdqz cmdbgsz cmddy cmdbc cmdtc VSFlexGrid1 cmdfjfy "
                             "txtflfk txtdwmc"));
}
// The window can go while the user is typing an amount (its owner closing
// under it): the box losing the focus rewrites the figure, and the money
// chain it sets off once reached helpers already destroyed and crashed.
TEST_F(PurchaseReceiptTest, AWindowDestroyedWhileAnAmountIsTypedDoesNotCrash)
{
    auto w = std::make_unique<frmjxcgl_cgrkd>();
    startReceipt(*w);
    addLines(*w, {{"SP001", "2", "50"}});
    onscreen::show(w.get());
    onscreen::click(w->txtsfje);
    onscreen::settle();
    onscreen::type(QStringLiteral("40"));
    ASSERT_EQ(w->txtqkje->text(), QStringLiteral("60.0000"));
    ASSERT_EQ(QApplication::focusWidget(), w->txtsfje);
    // Freed memory scribbled over, so a use after its release crashes here
    // rather than reading what happens to be left.
    mallopt(M_PERTURB, 0xa5);
    w.reset();
    mallopt(M_PERTURB, 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb")).toInt(), 0);
}

// The receipt's and the return's line editors wrote a stored line's goods
// name without its look-up, so Enter in the goods box took nothing; the
// return's wrote a name taken from its list so too, and the receipt's looked
// the first key after a cancelled goods picker up. Enter takes the first goods
// matching the stored name; the return looks the taken name up; after the
// receipt's picker the first key starts no look-up, the second does.
TEST_F(PurchaseReceiptTest, ThePurchaseLineEditorsLookNamesUpAsTheirWindowsDo)
{
    struct Case {
        const char *form;
        int listedAfterTheChoice; // the goods matching the taken name, or those it was taken from
        bool firstKeyLooksUp;
    };
    for (const Case &c : {Case{"frmjxcgl_cgrkd", 3, false}, Case{"frmjxcgl_cgthd", 1, true}}) {
        SCOPED_TRACE(c.form);
        ui::FlexGrid grid;
        holdPlainBeerLine(grid, QString::fromLatin1(c.form));
        std::unique_ptr<frames::LineEditorFrame> ed;
        if (QLatin1String(c.form) == QLatin1String("frmjxcgl_cgrkd"))
            ed = std::make_unique<purchase::frmjxcgl_cgrkd_edit>(&grid);
        else
            ed = std::make_unique<purchase::frmjxcgl_cgthd_edit>(&grid);
        enterOnTheStoredName(ed.get(), 3);
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        EXPECT_EQ(ed->txtspmcTag(), QString::number(beer));
        EXPECT_EQ(ed->txtdj->text(), QStringLiteral("50.0000"));
        EXPECT_EQ(ed->VSFlexGrid1->rows(), 1 + c.listedAfterTheChoice);
        EXPECT_EQ(keysAfterACancelledPicker(ed.get(), QStringLiteral("Y"), QStringLiteral("J")),
                  std::pair(c.firstKeyLooksUp, true));
        EXPECT_EQ(ed->VSFlexGrid1->rows(), 2);
    }
}

} // namespace
