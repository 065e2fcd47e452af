// The goods assembly document as a user enters it: the entry window with its
// two line grids and line editors, the fees sheet, the list that opens and
// deletes documents, and the printed document; every test checks what
// reached the database and runs the ledger checker.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/Posting.h"
#include "documents/frames/FeeSheet.h"
#include "documents/stock/Assembly.h"
#include "documents/stock/AssemblyRegister.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "shared/grid/GridLayout.h"
#include "support/OnScreen.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

namespace
{

using stock::frmjxcgl_spczd;
using stock::frmjxcgl_spczgl;

// One pass through a line editor, in the order a user fills it.
struct LineInput {
    const char *goods; // typed into the goods box; Enter takes the first match
    const char *qty;
    const char *price; // nullptr keeps the preset price
};

// Fixture for the assembly windows: it seeds stock for two goods, leaves a third without any, and
// offers helpers that drive the modal dialogs. A dialog blocks the click that opens it, so the
// helpers queue their handler or answer before clicking.
class AssemblyWindowTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        stock::registerAssemblyWindows(shell::WindowRegistry::instance());
        // The goods to be produced start without stock or average price, so the first production
        // sets the price by itself.
        insert(QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw) VALUES ('SP003', '礼盒装', 'LHZ', "
                              "'6+1', '盒')"));
        // 20 cases of beer at 50 and 4 of lager at 40 in the warehouse.
        for (const auto &[goods, q, p] : {std::tuple{beer, 20.0, 50.0}, std::tuple{lager, 4.0, 40.0}}) {
            // The same quantity goes into the opening stock, the warehouse stock and the goods
            // total. The three have to agree, since the baseline is taken from them below.
            testenv::exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?,?,?,?)"),
                          {warehouse, goods, q, p});
            testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,?)"), {warehouse, goods, q});
            testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl=?, pjjj=? WHERE id=?"), {q, p, goods});
        }
        auto conn = glmk::OpenData();
        // Taken last, so that the seeded stock counts as the starting point and not as a movement
        // of the test.
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    // Compares the checker's description with an empty text rather than testing a flag, so a
    // failure prints what does not balance.
    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }

    // Enters several lines in one opening of the editor. After each line the editor asks whether
    // to go on: Yes keeps it open for the next line and No ends it, so three lines need the
    // answers Yes, Yes, No.
    template <class Editor>
    static void addLines(QPushButton *button, std::initializer_list<LineInput> lines)
    {
        std::vector<LineInput> all(lines);
        onModal<Editor>([all](Editor *ed) {
            for (size_t i = 0; i < all.size(); ++i) {
                ed->txtspmc->setText(QString::fromUtf8(all[i].goods));
                // Enter looks the goods up and presets the price. A price of the test's own must
                // therefore be typed after this, or the look-up would replace it.
                QTest::keyClick(ed->txtspmc, Qt::Key_Return);
                ed->txtsl->setText(QString::fromUtf8(all[i].qty));
                if (all[i].price)
                    ed->txtdj->setText(QString::fromUtf8(all[i].price));
                // The question comes up inside the click on cmdedit, so its answer must already be
                // waiting.
                ui::testing::queueAnswer(i + 1 < all.size() ? ui::Answer::Yes : ui::Answer::No);
                ed->cmdedit->click();
            }
        });
        button->click();
    }

    // Two dialogs are nested here: the fee sheet opens the fee editor. The inner handler is set
    // while the sheet is already running, just before the click that needs it. No declines a
    // further fee, and control then returns to the sheet, which is confirmed in turn.
    static void addFee(frmjxcgl_spczd &w, const char *name, const char *amount)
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

    // Six cases of beer (at their average 50) and a case of lager become
    // two gift sets at 175 each, with 12 of packing paid in cash.
    void fillStandard(frmjxcgl_spczd &w)
    {
        // The figures the tests expect from this document: 6 × 50 + 1 × 40 = 340 consumed, 2 × 175
        // = 350 produced, and a fee of 12 kept apart from both sums.
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        // The goods box is tried with a goods number and with part of a name. Neither line states
        // a price, so both take the preset average.
        addLines<stock::frmjxcgl_spczd_qedit>(w.cmdqxz, {{"SP001", "6", nullptr}, {"燕京", "1", nullptr}});
        addLines<stock::frmjxcgl_spczd_hedit>(w.cmdhxz, {{"SP003", "2", "175"}});
        addFee(w, "运费", "12");
    }

    // Saves the standard document through the window and returns its id, which the window holds in
    // czbid after the save. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value; a caller that needs the id has to check it.
    qint64 enterStandard()
    {
        frmjxcgl_spczd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        fillStandard(w);
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.isVisible());
        return w.czbid;
    }

    // Opens the list through the registry by its name, which works because SetUp registered the
    // windows. The result is null if another type comes back, so callers assert it before use.
    frmjxcgl_spczgl *openList()
    {
        auto *list = qobject_cast<frmjxcgl_spczgl *>(
            shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_spczgl")));
        EXPECT_NE(list, nullptr);
        return list;
    }

    qint64 giftSet() { return number(QStringLiteral("SELECT id FROM spxxb WHERE spbh='SP003'")); }

    // An assembly of these lines saved as the posting module saves it.
    posting::Result saved(std::vector<posting::DraftLine> consumed, std::vector<posting::DraftLine> produced)
    {
        // Going past the window lets a test store quantities and prices finer than the window
        // displays, which typing into the editors might not.
        posting::Draft d;
        // The number and the proposed number are equal, as in a new document whose number the user
        // left alone.
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = QDate(2009, 3, 5);
        d.ckid = warehouse;
        d.jbrid = employee;
        d.zdr = QStringLiteral("管理员");
        d.lines = std::move(consumed);
        d.secondLines = std::move(produced);
        auto conn = glmk::OpenData();
        return posting::save(*conn, posting::kind(posting::KindId::Assembly), d, 0, posting::Session::fromLogin());
    }

    // The state after seeding, against which expectLedgerHolds checks.
    ledger::Baseline base_;
};

// A new window must offer a number, date and maker by itself but leave the warehouse open, as a
// preset one could be saved unnoticed.
TEST_F(AssemblyWindowTest, ANewDocumentOpensWithItsNumberDateAndMaker)
{
    frmjxcgl_spczd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("商品拆装单"));
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("SPCZ-2009-0305-00001"));
    // The tag remembers the proposed number, so that it can be put back when the user blanks the
    // box.
    EXPECT_EQ(w.txtdjhTag, w.txtdjh->text());
    EXPECT_EQ(w.dtpdqrq->date(), QDate(2009, 3, 5));
    EXPECT_EQ(w.txtzdr->text(), loginState().SessionOperatorName);
    EXPECT_EQ(w.cbockmc->currentIndex(), -1);
    EXPECT_EQ(w.cbojbr->itemText(w.cbojbr->count() - 1), QStringLiteral("新增员工..."));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("0.0000"));
    // A grid without lines still has its heading row, so one row means empty.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.VSFlexGrid2->colIndex(QStringLiteral("je")) > 0, true);
}

// Walks through the refusals by mending one fault at a time: consumed lines, produced lines,
// number, handler, warehouse. Each click must report the next fault in that order, which also
// shows that the earlier ones were accepted.
TEST_F(AssemblyWindowTest, SavingChecksInOrderAndStoresNothing)
{
    frmjxcgl_spczd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无拆装前明细，无法保存!"));
    addLines<stock::frmjxcgl_spczd_qedit>(w.cmdqxz, {{"SP001", "1", nullptr}});
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无拆装后明细，无法保存!"));
    addLines<stock::frmjxcgl_spczd_hedit>(w.cmdhxz, {{"SP002", "1", "60"}});
    // Blanks alone count as an empty number. The refusal also restores the proposed number, so the
    // next click gets past this check without any typing.
    w.txtdjh->setText(QStringLiteral("   "));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据号不能为空!"));
    EXPECT_EQ(w.txtdjh->text(), w.txtdjhTag);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空！"));
    choose(w.cbojbr, QStringLiteral("张三"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择拆装仓库"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM czb")), 0);
    // The document is still unsaved, and closing it asks for confirmation. Without a waiting
    // answer the question would stand open at the end of the test.
    ui::testing::queueAnswer(ui::Answer::Yes);
    w.close();
}

// Follows the standard document into the tables. Beer goes from 20 to 14 and keeps its price of
// 50, lager goes from 4 to 3, and the gift sets had no stock, so their average is the 175 they
// came in at. Cash pays the fee alone: 500 − 12 = 488.
TEST_F(AssemblyWindowTest, SavingMovesStockAveragePriceAndCash)
{
    const qint64 id = enterStandard();
    ASSERT_GT(id, 0);
    const qint64 set = giftSet();
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 14);
    EXPECT_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {beer}), 50);
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {lager}), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {set}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {set}), 175);
    EXPECT_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, set}), 2);
    // The consumed lines keep the average price the editor offered.
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(sl * dj) FROM czqb_mx WHERE czbid=?"), {id}), 340);
    EXPECT_EQ(number(QStringLiteral("SELECT czqhjje FROM czb WHERE id=?"), {id}), 340);
    EXPECT_EQ(number(QStringLiteral("SELECT czhhjje FROM czb WHERE id=?"), {id}), 350);
    EXPECT_EQ(number(QStringLiteral("SELECT fjfy FROM czb WHERE id=?"), {id}), 12);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 488);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM qtszb WHERE sys=1")).toString(),
              QStringLiteral("拆装附加费用"));
    expectLedgerHolds();
}

// Takes one document through its whole life from the list window: added, reopened, changed and
// deleted, with the ledger checked after the change and again after the deletion.
TEST_F(AssemblyWindowTest, TheListOpensEditsAndDeletesADocument)
{
    frmjxcgl_spczgl *list = openList();
    ASSERT_TRUE(list);
    // The entry window is modal, so its handler must be in place before the list's button is
    // clicked; the click returns once that window has closed.
    onModal<frmjxcgl_spczd>([this](frmjxcgl_spczd *w) { fillStandard(*w), w->cmdbc->click(); });
    list->cmdxz->click();
    // The heading and one document: the list has refreshed itself after the entry window closed.
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(list->VSFlexGrid1->text(1, QStringLiteral("czqhj")), QStringLiteral("340.0000"));
    EXPECT_EQ(list->VSFlexGrid1->text(1, QStringLiteral("jbr")), QStringLiteral("张三"));
    const qint64 id = list->VSFlexGrid1->text(1, QStringLiteral("id")).toLongLong();

    // Opened again it shows what was stored; the produced line becomes three
    // sets at 120 and is saved in place.
    onModal<frmjxcgl_spczd>([&](frmjxcgl_spczd *w) {
        EXPECT_EQ(w->czbid, id);
        EXPECT_EQ(w->cbockmc->currentText(), QStringLiteral("一号仓库"));
        EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
        EXPECT_EQ(w->VSFlexGrid2->text(1, QStringLiteral("spmc")), QStringLiteral("礼盒装"));
        EXPECT_EQ(w->txthhj->text(), QStringLiteral("350.0000"));
        EXPECT_EQ(w->txtfjfy->text(), QStringLiteral("12.0000"));
        // The change button works on the selected line, so the produced line is selected before
        // the click.
        w->VSFlexGrid2->select(1, 0);
        onModal<stock::frmjxcgl_spczd_hedit>([](stock::frmjxcgl_spczd_hedit *ed) {
            EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("礼盒装"));
            ed->txtsl->setText(QStringLiteral("3"));
            ed->txtdj->setText(QStringLiteral("120"));
            ed->cmdedit->click();
        });
        w->cmdhxg->click();
        // The total follows the edited line at once, 3 × 120 = 360, before anything is saved.
        EXPECT_EQ(w->txthhj->text(), QStringLiteral("360.0000"));
        w->cmdbc->click();
    });
    list->VSFlexGrid1->select(1, 1);
    list->cmdxg->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    // The edit replaces the stored document and does not add a second one.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM czb")), 1);
    // The old 2 sets leave before the 3 new ones enter, so 3 remain and not 5. The stock is 0 in
    // between, which is why the average becomes the new price of 120.
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {giftSet()}), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {giftSet()}), 120);
    // The fee was taken back and charged again; still 488 shows that it was not paid twice.
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 488);
    expectLedgerHolds();

    list->VSFlexGrid1->select(1, 1);
    // The deletion asks first, and the answer has to be queued before the click.
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 20);
    EXPECT_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {giftSet()}), 0);
    // Deleting returns the fee of 12 to cash, and the fee's own voucher goes with the document.
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 500);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    expectLedgerHolds();
}

// 2 gift sets at 100 on hand, 2 made at 175 (137.5), 3 sold: taken back
// alone, the made sets would leave -1 and the new ones come in at their own
// price. Saved unchanged, the price stays 137.5.
TEST_F(AssemblyWindowTest, AnUnchangedSaveMovesNoAveragePrice)
{
    const qint64 set = giftSet();
    // This stock is written after the baseline was taken, so the test compares quantity and price
    // directly and does not run the ledger checker.
    testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,2)"), {warehouse, set});
    testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl=2, pjjj=100 WHERE id=?"), {set});
    const qint64 id = enterStandard();
    posting::Draft sale;
    sale.djh = sale.autodjh = QStringLiteral("new");
    sale.ywrq = QDate(2009, 3, 5);
    sale.dwid = customer;
    sale.ckid = warehouse;
    sale.jbrid = employee;
    sale.yhzhid = bank;
    sale.lines = {{set, 3, 200, {}}};
    // The sale is paid in full, 3 × 200. It lowers the quantity from 4 to 1 but leaves the average
    // at 137.5.
    sale.yhhje = 600;
    auto conn = glmk::OpenData();
    ASSERT_TRUE(posting::save(*conn, posting::kind(posting::KindId::SalesIssue), sale, 0, posting::Session::fromLogin())
                    .ok());
    // Puts quantity and price into one text, so a single comparison covers both and a failure
    // shows them together.
    const auto state = [&] {
        return QStringLiteral("%1 @ %2")
            .arg(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {set}))
            .arg(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {set}), 0, 'f', 4);
    };
    ASSERT_EQ(state(), QStringLiteral("1 @ 137.5000"));
    frmjxcgl_spczd w;
    // The mode and the id must be set before show, because showing the window loads the stored
    // document.
    w.Editbz = QStringLiteral("Edit");
    w.czbid = id;
    w.show();
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(state(), QStringLiteral("1 @ 137.5000"));
}

// Prints through the preview into a PDF and searches its text, then tries the same button with no
// printer installed.
TEST_F(AssemblyWindowTest, PrintsTheDocumentWithBothSidesAndTotals)
{
    const qint64 id = enterStandard();
    const QString pdf = dir_->filePath(QStringLiteral("assembly.pdf"));
    frmjxcgl_spczd w;
    w.Editbz = QStringLiteral("Edit");
    w.czbid = id;
    w.show();
    report::testing::setPrinterInstalled(true);
    // The preview is modal, so the export runs inside this handler while the click on cmddy waits.
    // Rejected closes the preview again.
    ui::testing::queueModal([&](QDialog *d) {
        auto *p = qobject_cast<report::ReportPreview *>(d);
        EXPECT_TRUE(p);
        if (p) {
            // The paper tool goes by "页面设置" here; there is no layout dialog.
            EXPECT_TRUE(p->tool(QStringLiteral("页面设置")));
            EXPECT_FALSE(p->tool(QStringLiteral("纸张选择")));
            // The export asks for a file name, so the name must be waiting before the tool is
            // triggered.
            ui::testing::queueFileName(pdf);
            p->tool(QStringLiteral("输出PDF"))->trigger();
        }
        return int(QDialog::Rejected);
    });
    w.cmddy->click();
    // No dialog is queued for the second click: without a printer the window must stop at the
    // message and open no preview.
    report::testing::setPrinterInstalled(false);
    w.cmddy->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("您还没有安装打印机！！"));
    // Takes the override away, so that a later test does not inherit a pretended printer state.
    report::testing::setPrinterInstalled(std::nullopt);
    // The pages are joined before the search, so a text is found on whichever page it was printed.
    const QString text = pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    for (const char *part : {"商品拆装单", "单据号：SPCZ-2009-0305-00001", "仓库名称：一号仓库", "拆装前明细：",
                             "￥:340.0000", "青岛啤酒", "燕京啤酒", "拆装后明细：", "￥:350.0000", "礼盒装",
                             "经办人：张三", "收货单位(签字)："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
}

// Checks both answers to the question on leaving: No keeps the window open with its document, Yes
// closes it without saving.
TEST_F(AssemblyWindowTest, LeavingAnUnsavedNewDocumentAsksFirst)
{
    frmjxcgl_spczd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    ui::testing::queueAnswer(ui::Answer::No);
    w.cmdtc->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据还未保存，确认退出吗？"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    w.cmdtc->click();
    EXPECT_FALSE(w.isVisible());
}

// Lines stored with more decimals than are shown now were saved back rounded
// when the document was opened and saved unchanged.
TEST_F(AssemblyWindowTest, AnUnchangedSaveKeepsFiguresFinerThanTheirDecimals)
{
    const qint64 set = giftSet();
    // The quantities have four decimals and the price has six. Saving what the grid displays would
    // turn 0.5555 into 0.56 and move both the stock and the average.
    const posting::Result r = saved({{beer, 1.2345, 50, {}}}, {{set, 0.5555, 111.123456, {}}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const auto figures = [&] {
        return std::vector<double>{
            number(QStringLiteral("SELECT sl FROM czqb_mx WHERE czbid=?"), {r.id}),
            number(QStringLiteral("SELECT sl FROM czhb_mx WHERE czbid=?"), {r.id}),
            number(QStringLiteral("SELECT dj FROM czhb_mx WHERE czbid=?"), {r.id}),
            number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}),
            number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {set}),
            number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {set}),
        };
    };
    // The same figures are read before and after and compared exactly, without a tolerance, since
    // an unchanged save has no reason to alter a single digit.
    const std::vector<double> before = figures();
    frmjxcgl_spczd w;
    w.Editbz = QStringLiteral("Edit");
    w.czbid = r.id;
    onscreen::show(&w);
    // Makes sure the grid really displays less than is stored. If it displayed 0.5555, the test
    // would pass without proving anything.
    ASSERT_EQ(w.VSFlexGrid2->text(1, QStringLiteral("sl")), QStringLiteral("0.56"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(figures(), before);
    expectLedgerHolds();
}

// An assembly saved at two decimals, its goods made 1 × 0.25, 1.5 × 0.33
// and 3 × 0.1235 (0.25 + 0.50 + 0.37 = 1.12), reopened after the decimals
// were raised to four and saved with one of its goods taken apart deleted:
// the goods taken apart are worked out at four, those made keep what they
// stored, and the window opened again shows them so, not worked out again
// at four (0.2500, 0.4950, 0.3705: 1.1155).
TEST_F(AssemblyWindowTest, AnAssemblyEditedOnOneSideAfterTheDecimalsWereRaisedShowsTheOtherSideAsStored)
{
    // The amount decimals are held both in the login state and in the xtglb table, so both are set
    // to keep them in step.
    const auto setDecimals = [](int d) {
        loginState().AmountDecimals = qint16(d);
        testenv::exec(QStringLiteral("UPDATE xtglb SET jews=?"), {d});
    };
    const qint16 kept = loginState().QuantityDecimals;
    loginState().QuantityDecimals = 2;
    setDecimals(2);
    const qint64 set = giftSet();
    const posting::Result r = saved({{beer, 1, 50, {}}, {lager, 1, 40, {}}},
                                    {{set, 1, 0.25, {}}, {set, 1.5, 0.33, {}}, {set, 3, 0.1235, {}}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // Confirms the starting point: each line is rounded to two decimals before adding, so 0.495
    // counts as 0.50 and 0.3705 as 0.37.
    ASSERT_EQ(number(QStringLiteral("SELECT czhhjje FROM czb WHERE id=?"), {r.id}), 1.12);
    setDecimals(4);
    {
        frmjxcgl_spczd w;
        w.Editbz = QStringLiteral("Edit");
        w.czbid = r.id;
        onscreen::show(&w);
        // Row 0 is the heading, so row 2 is the second consumed line, the lager. Removing it
        // changes the consumed side and leaves the produced side untouched.
        w.VSFlexGrid1->setRow(2);
        ui::testing::queueAnswer(ui::Answer::Ok);
        onscreen::click(w.cmdqsc);
        ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }
    // Each side keeps its own decimals: jexs moves to four with the edited consumed side, while
    // czhjexs stays at two for the produced side.
    EXPECT_EQ(number(QStringLiteral("SELECT jexs FROM czb WHERE id=?"), {r.id}), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT czhjexs FROM czb WHERE id=?"), {r.id}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT czhhjje FROM czb WHERE id=?"), {r.id}), 1.12);
    frmjxcgl_spczd again;
    again.Editbz = QStringLiteral("Edit");
    again.czbid = r.id;
    onscreen::show(&again);
    // Reads the amounts from a second window, which has nothing but the database to go by. They
    // are displayed with four decimals but still hold the values rounded at two.
    QStringList made;
    for (int row = 1; row < again.VSFlexGrid2->rows(); ++row)
        made << again.VSFlexGrid2->text(row, QStringLiteral("je"));
    EXPECT_EQ(made.join(QLatin1Char(' ')), QStringLiteral("0.2500 0.5000 0.3700"));
    EXPECT_EQ(again.txthhj->text(), QStringLiteral("1.1200"));
    expectLedgerHolds();
    loginState().QuantityDecimals = kept;
}

// Both line editors wrote a stored line's goods name without its look-up, so
// Enter in the goods box took nothing, where it takes the first goods
// matching the name; and their list lay at the box, 2400 twips high, where
// it lies 30 twips left of it and 60 below, 1755 high.
TEST_F(AssemblyWindowTest, AStoredLinesGoodsNameIsLookedUpAndTheListDropsBelowTheBox)
{
    for (const bool consumed : {true, false}) {
        SCOPED_TRACE(consumed ? "consumed" : "produced");
        // Declared before the editor, which is given a pointer to it; the editor is therefore
        // destroyed first and does not outlive its grid.
        ui::FlexGrid grid;
        holdPlainBeerLine(grid, QStringLiteral("frmjxcgl_cgrkd"));
        // The common base type lets one set of checks run on both editors.
        std::unique_ptr<frames::LineEditorFrame> ed;
        if (consumed)
            ed = std::make_unique<stock::frmjxcgl_spczd_qedit>(&grid);
        else
            ed = std::make_unique<stock::frmjxcgl_spczd_hedit>(&grid);
        enterOnTheStoredName(ed.get(), 3);
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        // The tag holds the id of the goods that were found. The name alone would not prove a
        // look-up, as the stored line had already put it in the box.
        EXPECT_EQ(ed->txtspmcTag(), QString::number(beer));
        EXPECT_EQ(ed->txtdj->text(), QStringLiteral("50.0000"));
        const QRect placed = goodsListPlaced(ed.get(), QStringLiteral("Y"));
        // The expected place is given in twips and converted like the window's own measures, so
        // the check does not depend on the screen's resolution.
        EXPECT_EQ(placed.topLeft(), QPoint(ui::twipsToPixels(-30), ui::twipsToPixels(60)));
        EXPECT_EQ(placed.height(), ui::twipsToPixels(1755));
    }
}

} // namespace
