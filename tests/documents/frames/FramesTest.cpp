// The pieces of the document frames that hold without a posting: the money
// chain, the fees sheet, the line editor and the parked lines of a relayout.

#include "documents/frames/DocumentFixture.h"
#include "support/OnScreen.h"

#include "documents/core/Posting.h"
#include "documents/frames/FeeSheet.h"
#include "documents/money/Memos.h"
#include "documents/money/Vouchers.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"
#include "documents/rebates/Rebates.h"
#include "documents/recycling/Recycling.h"
#include "documents/sales/SalesDelivery.h"
#include "documents/sales/SalesIssue.h"
#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesReturn.h"
#include "documents/stock/Assembly.h"
#include "documents/stock/StockWindows.h"
#include "openings/OpeningEditors.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/frames/MoneyBoxes.h"
#include "documents/frames/ParkedLines.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/partners/PartnerEditor.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/ui/Colors.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/grid/frmGridSet.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <tuple>

namespace
{

class FramesTest : public DocumentFixture
{
protected:
    // A purchase receipt of 2 beer at 50 from supplier A, stored through
    // the posting module; its id.
    qint64 storeReceipt()
    {
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("CG-1");
        d.ywrq = loginState().BusinessDate;
        d.dwid = supplierA;
        d.ckid = warehouse;
        d.jbrid = employee;
        d.yhzhid = bank;
        d.zdr = loginState().SessionOperatorName;
        d.lines = {{beer, 2, 50, {}}};
        d.yhhje = 100;
        const posting::Result r = posting::save(*glmk::OpenData(), posting::kind(posting::KindId::PurchaseReceipt), d,
                                                0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }
};

TEST_F(FramesTest, MoneyBoxesFollowEachOtherAsTyped)
{
    QWidget w;
    QLineEdit total, discounted, paid, rebate, totalPaid, owed;
    frames::MoneyBoxes chain;
    chain.connect(&total, &discounted, &paid, &rebate, &totalPaid, &owed, &w);
    rebate.setText(QStringLiteral("0.0000"));
    struct Step {
        QLineEdit *box;
        const char *text;
        const char *discounted, *paid, *totalPaid, *owed;
    };
    const Step steps[] = {
        {&total, "100.0000", "100.0000", "100.0000", "100.0000", "0.0000"},
        {&discounted, "9", "9", "9", "9.0000", "0.0000"},
        {&discounted, "90", "90", "90", "90.0000", "0.0000"},
        {&paid, "50", "90", "50", "50.0000", "40.0000"},
        {&rebate, "10", "90", "50", "60.0000", "30.0000"},
        {&total, "120.0000", "120.0000", "120.0000", "130.0000", "-10.0000"},
        {&discounted, "", "", "", "10.0000", "-10.0000"},
        {&paid, "-", "", "-", "10.0000", "-10.0000"},
        {&total, "1,000.0000", "1,000.0000", "1,000.0000", "1,010.0000", "-10.0000"},
    };
    for (const Step &s : steps) {
        s.box->setText(QString::fromUtf8(s.text));
        SCOPED_TRACE(s.text);
        EXPECT_EQ(discounted.text(), QString::fromUtf8(s.discounted));
        EXPECT_EQ(paid.text(), QString::fromUtf8(s.paid));
        EXPECT_EQ(totalPaid.text(), QString::fromUtf8(s.totalPaid));
        EXPECT_EQ(owed.text(), QString::fromUtf8(s.owed));
    }
}

TEST_F(FramesTest, WithoutRebateBoxesOwedIsDiscountedLessPaid)
{
    QWidget w;
    QLineEdit total, discounted, paid, owed;
    frames::MoneyBoxes chain;
    chain.connect(&total, &discounted, &paid, nullptr, nullptr, &owed, &w);
    total.setText(QStringLiteral("80.0000"));
    paid.setText(QStringLiteral("30"));
    EXPECT_EQ(owed.text(), QStringLiteral("50.0000"));
}

TEST_F(FramesTest, FeeSheetKeepsSignedLinesAndHandsBackTheirTotal)
{
    onModal<frames::frmjxcgl_fjfy>([](frames::frmjxcgl_fjfy *sheet) {
        EXPECT_EQ(sheet->txtdjh->text(), QStringLiteral("QTSZ-2009-0305-00001"));
        auto addLine = [sheet](const char *name, const char *amount, const char *kind) {
            onModal<frames::frmjxcgl_fjfy_edit>([=](frames::frmjxcgl_fjfy_edit *ed) {
                ed->cmbfymc->setCurrentText(QString::fromUtf8(name));
                ed->txtje->setText(QString::fromUtf8(amount));
                ed->cmbszlx->setCurrentText(QString::fromUtf8(kind));
                ui::testing::queueAnswer(ui::Answer::No);
                ed->cmdqd->click();
            });
            sheet->cmdtj->click();
        };
        addLine("运费", "30", "支出");
        addLine("返还", "10", "收入");
        EXPECT_EQ(column(sheet->VSFlexGrid1, QStringLiteral("je")),
                  (QStringList{QStringLiteral("-30.0000"), QStringLiteral("10.0000")}));
        EXPECT_EQ(sheet->txthjje->text(), QStringLiteral("-20.0000"));
        sheet->cmdqd->click();
    });
    ASSERT_TRUE(frames::editFees(nullptr, QStringLiteral("CGRK-2009-0305-00001")));
    EXPECT_DOUBLE_EQ(loginState().ExtraFeeTotal, -20);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(fymc || ':' || je, ',') FROM Temp_fjfy "
                                             "WHERE dyautodjh='CGRK-2009-0305-00001' AND djh='QTSZ-2009-0305-00001'"))
                  .toString(),
              QStringLiteral("运费:-30.0,返还:10.0"));

    // Reopened, the sheet shows the confirmed lines; leaving it changes nothing.
    onModal<frames::frmjxcgl_fjfy>([](frames::frmjxcgl_fjfy *sheet) {
        EXPECT_EQ(sheet->VSFlexGrid1->rows(), 3);
        EXPECT_EQ(sheet->txthjje->text(), QStringLiteral("-20.0000"));
        ui::testing::queueAnswer(ui::Answer::Ok);
        sheet->VSFlexGrid1->select(1, 0);
        sheet->cmdsc->click();
        sheet->cmdtc->click();
    });
    EXPECT_FALSE(frames::editFees(nullptr, QStringLiteral("CGRK-2009-0305-00001")));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 2);

    frames::forgetFees();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 0);
    EXPECT_DOUBLE_EQ(loginState().ExtraFeeTotal, 0);
}

// The sheet opens on 添加费用, and Tab goes through its buttons to the
// number box and the lines.
TEST_F(FramesTest, TheFeeSheetOpensOnItsAddButtonAndTabsToTheNumberLast)
{
    QStringList seen;
    onModal<frames::frmjxcgl_fjfy>([&seen](frames::frmjxcgl_fjfy *sheet) {
        onscreen::show(sheet);
        for (int i = 0; i < 8; ++i) {
            QWidget *f = QApplication::focusWidget();
            seen << (!f ? QStringLiteral("-")
                     : sheet->VSFlexGrid1->isAncestorOf(f) ? QStringLiteral("VSFlexGrid1")
                     : f->objectName());
            onscreen::press(Qt::Key_Tab);
        }
        sheet->cmdtc->click();
    });
    frames::editFees(nullptr, QStringLiteral("X"));
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "cmdtj cmdxg cmdsc cmdqd cmdtc txtdjh VSFlexGrid1 cmdtj");
}

TEST_F(FramesTest, FeeSheetRefusesNoLinesAndAnotherDocumentsNumber)
{
    insert(QStringLiteral("INSERT INTO qtszb (djh, autodjh) VALUES ('QT-1', 'QTSZ-2009-0101-00001')"));
    onModal<frames::frmjxcgl_fjfy>([](frames::frmjxcgl_fjfy *sheet) {
        sheet->cmdqd->click();
        onModal<frames::frmjxcgl_fjfy_edit>([](frames::frmjxcgl_fjfy_edit *ed) {
            ed->cmbfymc->setCurrentText(QStringLiteral("运费"));
            for (const char *none : {"-", "-."}) {
                ed->txtje->setText(QString::fromLatin1(none));
                ed->cmdqd->click(); // refused, the editor stays
            }
            ed->txtje->setText(QStringLiteral("5"));
            ed->cmdqd->click();
        });
        sheet->cmdtj->click();
        sheet->txtdjh->setText(QStringLiteral("QT-1"));
        sheet->cmdqd->click();
        sheet->cmdtc->click();
    });
    EXPECT_FALSE(frames::editFees(nullptr, QStringLiteral("X")));
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("无附加费用，无法保存"), QStringLiteral("请正确填写金额！"),
                                           QStringLiteral("请正确填写金额！"), QStringLiteral("费用添加成功,是否继续添加？"),
                                           QStringLiteral("单据号重复，请更换！")}));
}

// A changed line shows its amount unsigned; the name box lights up with its
// name selected while it has the focus, as the amount box does.
TEST_F(FramesTest, TheFeeEditorShowsALineUnsignedAndLightsItsNameBox)
{
    ui::FlexGrid grid;
    glmk::InitGrid(&grid, 2, 5);
    glmk::ApplyGridSet(QStringLiteral("frmjxcgl_fjfy"), &grid, QStringLiteral("VSFlexGrid1"));
    grid.setText(1, QStringLiteral("fymc"), QStringLiteral("运费"));
    grid.setText(1, QStringLiteral("szlx"), QStringLiteral("支出"));
    grid.setText(1, QStringLiteral("je"), QStringLiteral("-30.0000"));
    grid.select(1, 0);
    frames::frmjxcgl_fjfy_edit ed(&grid);
    ed.Editbz = QStringLiteral("Edit");
    onscreen::show(&ed);
    EXPECT_EQ(ed.txtje->text(), QStringLiteral("30.0000"));
    EXPECT_EQ(ed.cmbszlx->currentText(), QStringLiteral("支出"));
    const QColor cyan(0, 255, 255);
    onscreen::click(ed.cmbfymc->lineEdit());
    onscreen::settle();
    EXPECT_EQ(ed.cmbfymc->lineEdit()->palette().color(QPalette::Base), cyan);
    EXPECT_EQ(ed.cmbfymc->lineEdit()->selectedText(), QStringLiteral("运费"));
    onscreen::click(ed.txtje);
    EXPECT_NE(ed.cmbfymc->lineEdit()->palette().color(QPalette::Base), cyan);
    EXPECT_EQ(ed.txtje->palette().color(QPalette::Base), cyan);
    ed.cmbszlx->setCurrentText(QStringLiteral("收入"));
    onscreen::click(ed.cmdqd);
    EXPECT_EQ(grid.text(1, QStringLiteral("je")), QStringLiteral("30.0000"));
}

// The fee name box took a typed text equal to its last item "新增费用..."
// as that item once Tab left the box, opening the fee-type editor, and it
// completed a typed start into an item's name ("运" Tab gave "运费"). A
// typed name stays as typed; only the item chosen in the list opens the
// editor.
TEST_F(FramesTest, TheFeeNameBoxKeepsWhatIsTypedAndOpensTheFeeEditorOnlyFromItsList)
{
    insert(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('运费')"));
    ui::FlexGrid grid;
    glmk::InitGrid(&grid, 1, 5);
    glmk::ApplyGridSet(QStringLiteral("frmjxcgl_fjfy"), &grid, QStringLiteral("VSFlexGrid1"));
    const onscreen::GivenText cases[] = {
        {"新增费用...", false, "新增费用...", 0},
        {"运", false, "运", 0},
        {"新", false, "新", 0},
        {"运费", true, "运费", 0},
        {"新增费用...", true, "", 1},
    };
    for (const onscreen::GivenText &c : cases) {
        frames::frmjxcgl_fjfy_edit ed(&grid);
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        onscreen::expectGiven(ed.cmbfymc, c);
    }
}

TEST_F(FramesTest, AFeeSheetTheDatabaseRefusesSaysSoShortTheDetailsLogged)
{
    testenv::exec(QStringLiteral("CREATE TRIGGER no_fees BEFORE INSERT ON Temp_fjfy BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    onFeeSheetWithLine(QStringLiteral("运费"), QStringLiteral("5"), [](frames::frmjxcgl_fjfy *sheet) {
        EXPECT_TRUE(testenv::shortFailureLogged(ui::testing::lastMessage(), QStringLiteral("附加费用保存失败："),
                                                QStringLiteral("refused")));
        sheet->cmdtc->click();
    });
    EXPECT_FALSE(frames::editFees(nullptr, QStringLiteral("CGRK-2009-0305-00001")));
}

// The type-ahead boxes of the windows: a partner box with its list, and the
// goods box of a line editor.
// A text stored longer than its box (by an import or another program) shows
// whole, and a save stores what the box holds: the stored text left alone,
// the user's change of it, never a cut one. A change that left it longer
// than the box took was refused with a message of its own.
TEST_F(FramesTest, ATextStoredLongerThanItsBoxIsSavedAsTheBoxHoldsIt)
{
    insert(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', '啤酒')"));
    testenv::exec(QStringLiteral("UPDATE spxxb SET lbkey='key0001' WHERE id=?"), {beer});
    insert(QStringLiteral("INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (1, 'key0001', '啤酒厂')"));
    testenv::exec(QStringLiteral("UPDATE wldwb SET lbkey='key0001' WHERE id=?"), {supplierB});
    const qint64 receipt = storeReceipt();

    const struct {
        const char *window, *table, *column;
        qint64 id;
        int length; // more than the box takes
        std::function<QWidget *()> open; // the stored record in "Edit"
        const char *box, *save, *saved;
    } windows[] = {
        {"goods editor", "spxxb", "spmc", beer, 60,
         [this] {
             auto *e = new frmjbxx_spgl_editsp;
             e->Editbz = QStringLiteral("Edit");
             e->spid = beer;
             return e;
         },
         "txtspmc", "cmdqd", "修改成功！"},
        {"supplier editor", "wldwb", "dwmc", supplierB, 60,
         [this] {
             auto *e = new frmjbxx_gysgl_editgys;
             e->Editbz = QStringLiteral("Edit");
             e->dwid = supplierB;
             return e;
         },
         "txtdwmc", "cmdqd", "供应商信息修改成功！"},
        {"purchase receipt's remark", "cgb", "bz", receipt, 300,
         [receipt] {
             auto *w = new purchase::frmjxcgl_cgrkd;
             w->Editbz = QStringLiteral("Edit");
             w->cgbid = receipt;
             return w;
         },
         "txtbz", "cmdbc", "保存成功!"},
    };
    for (const auto &w : windows) {
        const QString select =
            QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(QLatin1String(w.column), QLatin1String(w.table));
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(w.window) + (changed ? ", changed" : ", left alone"));
            const QString stored(w.length, QChar(u'长'));
            testenv::exec(
                QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(QLatin1String(w.table), QLatin1String(w.column)),
                {stored, w.id});
            std::unique_ptr<QWidget> window(w.open());
            onscreen::show(window.get());
            auto *box = window->findChild<QLineEdit *>(QLatin1String(w.box));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), stored);
            QString expected = stored;
            if (changed) {
                onscreen::click(box);
                onscreen::press(Qt::Key_End);
                onscreen::press(Qt::Key_Backspace);
                onscreen::type(QStringLiteral("新"));
                expected = stored.left(w.length - 1) + QStringLiteral("新");
                ASSERT_EQ(box->text(), expected);
            }
            ui::testing::messages().clear();
            onscreen::click(window->findChild<QPushButton *>(QLatin1String(w.save)));
            EXPECT_EQ(ui::testing::messages().size(), 1u);
            EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(w.saved));
            EXPECT_EQ(testenv::scalar(select, {w.id}).toString(), expected);
        }
    }
}

// A supplier whose name another program stored longer than the partner box
// was cut as its document opened, and the save then refused the name as
// typed over the choice ("无该供应商，请重新选择供应商！").
TEST_F(FramesTest, ADocumentOfAPartnerNamedLongerThanThePartnerBoxSaves)
{
    const qint64 receipt = storeReceipt();
    const QString name = QString(59, u'厂') + QStringLiteral("甲");
    testenv::exec(QStringLiteral("UPDATE wldwb SET dwmc=? WHERE id=?"), {name, supplierA});
    purchase::frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = receipt;
    onscreen::show(&w);
    EXPECT_EQ(w.txtdwmc->text(), name);
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT dwid FROM cgb WHERE id=?"), {receipt}).toLongLong(), supplierA);
}

struct TypeAheadBox {
    const char *window;
    std::function<std::unique_ptr<QWidget>(ui::FlexGrid *lines)> make;
    const char *box = "txtdwmc";
    const char *list = "VSFlexGrid2";
    const char *typed = "QD"; // lists at least one row in each
};

template <class W> std::unique_ptr<QWidget> newDocument(ui::FlexGrid *)
{
    auto w = std::make_unique<W>();
    w->Editbz = QStringLiteral("Add");
    return w;
}

// The document windows with a partner box, each as the user opens it new.
const TypeAheadBox kPartnerBoxes[] = {
    {"purchase receipt", newDocument<purchase::frmjxcgl_cgrkd>},
    {"sales issue", newDocument<sales::frmjxcgl_xsckd>},
    {"purchase return", newDocument<purchase::frmjxcgl_cgthd>},
    {"sales return", newDocument<sales::frmjxcgl_xsthd>},
    {"purchase recycling", newDocument<recycling::frmjxcgl_cghsd>},
    {"sales recycling", newDocument<recycling::frmjxcgl_xshsd>},
    {"delivery", newDocument<sales::frmjxcgl_xsshckd>},
    {"purchase rebate", newDocument<rebates::frmjxcgl_cgfld>},
    {"sales rebate", newDocument<rebates::frmjxcgl_xsfld>},
    {"borrowing and lending", newDocument<stock::frmjxcgl_jrjcd>},
    {"rebate cash-out", newDocument<rebates::frmqtgl_fltxd>},
};

// Every kind of type-ahead box: the partner boxes of the documents, the
// vouchers' and the deposit's, and the goods box of a line editor.
std::vector<TypeAheadBox> typeAheadBoxes()
{
    std::vector<TypeAheadBox> boxes(std::begin(kPartnerBoxes), std::end(kPartnerBoxes));
    boxes.push_back({"payment voucher", newDocument<money::frmjxcgl_fkd>});
    boxes.push_back({"receipt voucher", newDocument<money::frmjxcgl_skd>});
    boxes.push_back({"deposit", newDocument<money::frmqtgl_djd>});
    boxes.push_back({"sales issue line",
                     [](ui::FlexGrid *grid) -> std::unique_ptr<QWidget> {
                         auto ed = std::make_unique<sales::frmjxcgl_xsckd_edit>(grid);
                         ed->Editbz = QStringLiteral("Add");
                         return ed;
                     },
                     "txtspmc", "VSFlexGrid1", "PJ"});
    return boxes;
}

// The sales issue's lines, which a line editor writes to.
void layOutLines(ui::FlexGrid &lines)
{
    glmk::InitGrid(&lines, 1, 10);
    glmk::ApplyGridSet(QStringLiteral("frmjxcgl_xsckd"), &lines, QStringLiteral("VSFlexGrid1"));
}

// A type-ahead list closed on every click that reached its window, from
// the lines frame, the space beside the amounts or a label too (a partner's
// list, a line editor's goods list), and stayed on a click on the deposit's
// frame; only a click on the window's background or on the header frame
// closes it.
TEST_F(FramesTest, ATypeAheadListClosesOnAClickOnTheWindowOrTheHeaderFrameOnly)
{
    ui::FlexGrid lines;
    layOutLines(lines);
    for (const TypeAheadBox &c : typeAheadBoxes()) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> w = c.make(&lines);
        onscreen::show(w.get());
        auto *box = w->findChild<QLineEdit *>(QLatin1String(c.box));
        auto *list = w->findChild<ui::DropDownGrid *>(QLatin1String(c.list));
        ASSERT_TRUE(box && list);
        const auto dropDown = [&] {
            onscreen::click(box);
            box->selectAll();
            onscreen::type(QString::fromUtf8(c.typed));
            ASSERT_TRUE(list->isVisible());
        };
        dropDown();
        if (auto *lines = w->findChild<QWidget *>(QStringLiteral("Frame2"))) {
            onscreen::clickBackground(lines);
            EXPECT_TRUE(list->isVisible()) << "the lines frame, beside the amounts";
        }
        // The title, above the box where the list never covers it.
        QLabel *title = nullptr;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty() &&
                (!title || l->mapTo(w.get(), QPoint()).y() < title->mapTo(w.get(), QPoint()).y()))
                title = l;
        ASSERT_TRUE(title);
        onscreen::click(title);
        EXPECT_TRUE(list->isVisible()) << "a label";
        if (auto *header = w->findChild<QWidget *>(QStringLiteral("Frame1"))) {
            onscreen::clickBackground(header);
            EXPECT_FALSE(list->isVisible()) << "the header frame";
            dropDown();
        }
        onscreen::clickBackground(w.get());
        EXPECT_FALSE(list->isVisible()) << "the window's background";
        w->hide();
    }
}

// Up from the list's first row left the focus where it had stayed, in the
// box, with the caret at the end of its text: a digit typed then went on
// the end of it, and the box never lost its colour while the list had the
// keys. Down now moves the focus into the list, the box plain meanwhile and
// a typed character typing nothing; Up from the first row gives it back to
// the box, cyan with its whole text selected, so a digit replaces it.
TEST_F(FramesTest, UpFromATypeAheadListsFirstRowSelectsTheWholeTextOfTheBox)
{
    ui::FlexGrid lines;
    layOutLines(lines);
    const std::vector<TypeAheadBox> boxes = typeAheadBoxes();
    // Two partners of each kind match what is typed, so the list has a
    // second row to go down to.
    const QString partner = QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (?,?,?,?,0)");
    insert(partner, {1, "GYS004", "青岛饮料厂", "QDYLC"});
    insert(partner, {2, "KH002", "青岛酒店", "QDJD"});
    const QColor cyan(0, 255, 255);
    for (const TypeAheadBox &c : boxes) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> w = c.make(&lines);
        onscreen::show(w.get());
        auto *box = w->findChild<QLineEdit *>(QLatin1String(c.box));
        auto *list = w->findChild<ui::DropDownGrid *>(QLatin1String(c.list));
        ASSERT_TRUE(box && list);
        onscreen::click(box);
        box->selectAll();
        const QString typed = QString::fromUtf8(c.typed);
        onscreen::type(typed);
        ASSERT_TRUE(list->isVisible());
        ASSERT_GE(list->rows(), 2);

        onscreen::press(Qt::Key_Down);
        onscreen::settle();
        EXPECT_FALSE(box->hasFocus()) << "the list has the focus";
        EXPECT_NE(box->palette().color(QPalette::Base), cyan) << "the box left";
        onscreen::type(QStringLiteral("9"));
        EXPECT_EQ(box->text(), typed) << "a character typed in the list";
        onscreen::press(Qt::Key_Down);
        onscreen::press(Qt::Key_Up);
        EXPECT_EQ(list->row(), 1);
        EXPECT_FALSE(box->hasFocus()) << "Up on row 2 only moves";
        onscreen::press(Qt::Key_Up);
        onscreen::settle();
        EXPECT_TRUE(box->hasFocus()) << "Up on the first row";
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(box->palette().color(QPalette::Base), cyan);
        EXPECT_EQ(box->selectedText(), typed);
        onscreen::type(QStringLiteral("9"));
        EXPECT_EQ(box->text(), QStringLiteral("9"));

        // Enter in the list takes its row and hides it: the focus goes where
        // the window sends it (a goods on to its quantity), else back to the
        // box, never through the box on its way.
        box->selectAll();
        onscreen::type(typed);
        onscreen::press(Qt::Key_Down);
        onscreen::press(Qt::Key_Return);
        onscreen::settle();
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(list->keysInList());
        if (!box->hasFocus()) {
            EXPECT_EQ(box->selectedText(), QString()) << "a box the focus passed through";
        }
        w->hide();
    }
}

// "新增员工..." left with the employee editor's 退出 shows no employee, and
// names none, in every entry window: a clearing of the stored document is
// refused for want of one rather than naming the employee chosen before;
// choosing the employee again clears.
TEST_F(FramesTest, AfterTheEmployeeEditorWasLeftTheDropDownNamesNoEmployee)
{
    struct Case {
        const char *window;
        std::function<std::unique_ptr<frames::EntryFrame>()> make;
        const char *table; // the stored document cleared; none: a new document, no clearing
        int djlx;
        bool supplier;
    };
    const Case cases[] = {
        {"采购入库单", [] { return std::make_unique<purchase::frmjxcgl_cgrkd>(); }, "cgb", 0, true},
        {"采购退货单", [] { return std::make_unique<purchase::frmjxcgl_cgthd>(); }, "cgb", 1, true},
        {"销售出库单", [] { return std::make_unique<sales::frmjxcgl_xsckd>(); }, "xsb", 0, false},
        {"销售退货单", [] { return std::make_unique<sales::frmjxcgl_xsthd>(); }, "xsb", 1, false},
        {"采购回收单", [] { return std::make_unique<recycling::frmjxcgl_cghsd>(); }, "hsb", 0, true},
        {"销售回收单", [] { return std::make_unique<recycling::frmjxcgl_xshsd>(); }, "hsb", 1, false},
        {"零售出库单", [] { return std::make_unique<sales::frmjxcgl_lsckd>(); }, nullptr, 0, false},
        {"销售送货出库单", [] { return std::make_unique<sales::frmjxcgl_xsshckd>(); }, nullptr, 0, false},
        {"仓库调拨单", [] { return std::make_unique<stock::frmjxcgl_ckdbd>(); }, nullptr, 0, false},
        {"商品报损报溢单", [] { return std::make_unique<stock::frmjxcgl_bsbyd>(); }, nullptr, 0, false},
        {"物品报损报溢单", [] { return std::make_unique<stock::frmjxcgl_bsbywpd>(); }, nullptr, 0, false},
        {"借入借出单", [] { return std::make_unique<stock::frmjxcgl_jrjcd>(); }, nullptr, 0, false},
    };
    const auto vouchers = [] {
        return testenv::scalar(QStringLiteral("SELECT (SELECT count(*) FROM fkb) + (SELECT count(*) FROM skb)")).toInt();
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<frames::EntryFrame> w = c.make();
        qint64 id = 0;
        const QString table = c.table ? QString::fromLatin1(c.table) : QString();
        if (c.table) {
            const QString number = QStringLiteral("QZ-%1").arg(++n);
            const bool recycling = table == QLatin1String("hsb");
            QVariantList values{number, number, loginState().BusinessDate.toString(Qt::ISODate),
                                c.supplier ? supplierA : customer, employee, cash, c.djlx};
            if (!recycling)
                values << warehouse;
            id = insert(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, dwid, jbrid, yhzhid, hjje, yhhje, qkje, "
                                       "djlx%2) VALUES (?, ?, ?, ?, ?, ?, 30, 30, 30, ?%3)")
                            .arg(table, recycling ? QString() : QStringLiteral(", ckid"),
                                 recycling ? QString() : QStringLiteral(", ?")),
                        values);
            w->Editbz = QStringLiteral("Edit");
            w->documentId = id;
        } else {
            w->Editbz = QStringLiteral("Add");
        }
        onscreen::show(w.get());
        if (!c.table)
            choose(w->cbojbr, QStringLiteral("张三"));
        ASSERT_EQ(w->cbojbr->currentText(), QStringLiteral("张三"));
        EXPECT_EQ(w->cbojbrTag, employee);
        int editors = 0;
        ui::testing::queueModal([&editors](QDialog *editor) {
            ++editors;
            auto *exit = editor->findChild<QPushButton *>(QStringLiteral("cmdtc"));
            EXPECT_NE(exit, nullptr);
            if (exit)
                exit->click();
            return int(QDialog::Rejected);
        });
        onscreen::click(w->cbojbr);
        onscreen::press(Qt::Key_End);
        onscreen::press(Qt::Key_Return);
        onscreen::settle();
        ASSERT_EQ(editors, 1);
        EXPECT_EQ(w->cbojbr->currentText(), QString());
        EXPECT_EQ(w->cbojbrTag, 0);
        if (c.table) {
            const int before = vouchers();
            ui::testing::queueAnswer(ui::Answer::Ok);
            onscreen::click(w->cmdqz);
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请先选择经办人，再清帐！"));
            EXPECT_EQ(vouchers(), before);
            EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qkje FROM %1 WHERE id=?").arg(table), {id}).toDouble(), 30);

            choose(w->cbojbr, QStringLiteral("张三"));
            ui::testing::queueAnswer(ui::Answer::Ok);
            onscreen::click(w->cmdqz);
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("清帐成功！"));
            EXPECT_EQ(vouchers(), before + 1);
        }
        w->close();
    }
}

class LineEditorTest : public FramesTest
{
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        glmk::InitGrid(&grid, 1, 10);
        glmk::ApplyGridSet(QStringLiteral("frmjxcgl_cgrkd"), &grid, QStringLiteral("VSFlexGrid1"));
    }
    // Clicks into the box and types `text` over what it holds.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        onscreen::click(box);
        box->selectAll();
        onscreen::press(Qt::Key_Delete);
        onscreen::type(text);
    }
    ui::FlexGrid grid;
};

// The goods list closed as the focus went on to the picker button or the
// quantity; it stays over the fields below until a choice or a click on the
// window.
TEST_F(LineEditorTest, TheGoodsListStaysWhenTheFocusGoesOnToAnotherField)
{
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    onscreen::show(&ed);
    onscreen::type(QStringLiteral("yj"));
    ASSERT_TRUE(ed.VSFlexGrid1->isVisible());
    onscreen::press(Qt::Key_Tab);
    ASSERT_TRUE(ed.cmdspmc->hasFocus());
    EXPECT_TRUE(ed.VSFlexGrid1->isVisible());
    onscreen::press(Qt::Key_Tab);
    ASSERT_TRUE(ed.txtsl->hasFocus());
    EXPECT_TRUE(ed.VSFlexGrid1->isVisible());
    onscreen::clickBackground(&ed);
    EXPECT_FALSE(ed.VSFlexGrid1->isVisible());
    EXPECT_EQ(ed.txtspmcTag(), QString());
}

TEST_F(LineEditorTest, TypingAndEnterTakesTheFirstMatchWithItsPresetPrice)
{
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    ed.show();
    ed.txtspmc->setText(QStringLiteral("yj"));
    EXPECT_TRUE(ed.VSFlexGrid1->isVisible());
    EXPECT_EQ(ed.VSFlexGrid1->rows(), 2);
    QTest::keyClick(ed.txtspmc, Qt::Key_Return);
    EXPECT_EQ(ed.txtspmc->text(), QStringLiteral("燕京啤酒"));
    EXPECT_EQ(ed.txtspmcTag(), QString::number(lager));
    EXPECT_EQ(ed.txtdj->text(), QStringLiteral("40.0000"));
    EXPECT_EQ(ed.txtdw->text(), QStringLiteral("箱"));
    ed.txtsl->setText(QStringLiteral("3"));
    EXPECT_EQ(ed.txthj->text(), QStringLiteral("120.0000"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    ed.cmdedit->click();
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, QStringLiteral("spid")), QString::number(lager));
    EXPECT_EQ(grid.text(1, QStringLiteral("spbh")), QStringLiteral("SP002"));
    EXPECT_EQ(grid.text(1, QStringLiteral("sl")), QStringLiteral("3.00"));
    EXPECT_EQ(grid.text(1, QStringLiteral("je")), QStringLiteral("120.0000"));
    // Yes: empty for the next line, nothing chosen.
    EXPECT_TRUE(ed.txtspmc->text().isEmpty());
    EXPECT_TRUE(ed.txtspmcTag().isEmpty());
}

// A goods whose name another program stored longer than the goods box was
// cut as it was taken, so the line no longer named it and was refused
// ("请选择商品！"). It is taken whole, written quietly or looked up; so are a
// unit and a 规格型号 longer than their boxes, which showed cut on the
// line.
TEST_F(LineEditorTest, AGoodsNamedLongerThanTheGoodsBoxIsTakenWhole)
{
    const QString name = QString(59, u'酒') + QStringLiteral("王");
    const QString unit = QString(60, u'瓶'), ggxh = QString(60, u'规');
    const qint64 id = insert(
        QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, spdw, ggxh) VALUES ('SP060', ?, 'JW', ?, ?)"),
        {name, unit, ggxh});
    for (const bool looksUp : {false, true}) {
        SCOPED_TRACE(looksUp ? "looked up" : "written quietly");
        grid.setRows(1);
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase, frames::LineItems{.choiceLooksUp = looksUp});
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        onscreen::click(ed.txtspmc);
        onscreen::type(QStringLiteral("SP060"));
        onscreen::press(Qt::Key_Return);
        EXPECT_EQ(ed.txtspmc->text(), name);
        EXPECT_EQ(ed.txtdw->text(), unit);
        EXPECT_EQ(ed.txtggxh->text(), ggxh);
        ed.txtsl->setText(QStringLiteral("1"));
        ed.txtdj->setText(QStringLiteral("2"));
        ui::testing::messages().clear();
        ui::testing::queueAnswer(ui::Answer::No);
        ed.cmdedit->click();
        ASSERT_EQ(grid.rows(), 2);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("商品添加成功,是否继续添加？"));
        EXPECT_EQ(grid.text(1, QStringLiteral("spid")), QString::number(id));
        EXPECT_EQ(grid.text(1, QStringLiteral("spmc")), name);
        EXPECT_EQ(grid.text(1, QStringLiteral("spdw")), unit);
        EXPECT_EQ(grid.text(1, QStringLiteral("ggxh")), ggxh);
    }
}

// The goods list reached past the bottom edge of the line editor and was cut
// there.
TEST_F(LineEditorTest, TheGoodsDropDownShowsWholePastTheBottomOfTheEditor)
{
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    onscreen::show(&ed);
    onscreen::click(ed.txtspmc);
    onscreen::press(Qt::Key_Down); // an empty box lists all goods
    ASSERT_TRUE(ed.VSFlexGrid1->isVisible());
    EXPECT_TRUE(onscreen::shownWhole(ed.VSFlexGrid1));
    EXPECT_TRUE(ed.txtspmc->hasFocus());
    QTableView *rows = ed.VSFlexGrid1->view();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(1, 1)).center());
    EXPECT_FALSE(ed.VSFlexGrid1->isVisible());
    EXPECT_FALSE(ed.txtspmcTag().isEmpty());
}

// A key that matches a long catalogue lists every match: its last row is
// reached by the page keys and by the scroll bar, and taken into the box
// with its unit, as any other row.
constexpr int kCans = 600;

// kCans goods GZ0001 罐装0001 … that the key "gz" lists, after the others.
void insertCans()
{
    testenv::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw) "
                                 "SELECT printf('GZ%04d', i), printf('罐装%04d', i), printf('GZ%04d', i), '6罐', '提' FROM n")
                      .arg(kCans));
}

// Every key copied the texts of every row it matched into the list, though
// a screenful of them shows.
TEST_F(LineEditorTest, AKeyOverALongCatalogueMakesTheTextsOfTheRowsShownOnly)
{
    insertCans();
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    onscreen::show(&ed);
    onscreen::click(ed.txtspmc);
    onscreen::type(QStringLiteral("gz"));
    ASSERT_EQ(ed.VSFlexGrid1->rows(), 1 + kCans);
    onscreen::settle();
    const auto *rows = qobject_cast<const ui::FlexGridModel *>(ed.VSFlexGrid1->view()->model());
    ASSERT_TRUE(rows);
    const auto made = std::count_if(rows->rows.begin() + 1, rows->rows.end(),
                                    [](const ui::GridRow &r) { return !r.text.empty(); });
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 60); // the rows on the screen, a page or so
    EXPECT_EQ(ed.VSFlexGrid1->textMatrix(kCans, 3), QStringLiteral("罐装0600")); // made as it is read
}

TEST_F(LineEditorTest, ALongListReachesItsLastMatchByThePageKeysAndByScrolling)
{
    insertCans();
    const QString lastNumber = QStringLiteral("%1").arg(kCans, 4, 10, QLatin1Char('0'));
    const QString last = QString::number(
        testenv::scalar(QStringLiteral("SELECT id FROM spxxb WHERE spbh = ?"), {QStringLiteral("GZ") + lastNumber})
            .toLongLong());
    enum class Reach { PageKeys, ScrollBar };
    for (const Reach reach : {Reach::PageKeys, Reach::ScrollBar}) {
        SCOPED_TRACE(reach == Reach::PageKeys ? "by the page keys" : "by the scroll bar");
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        onscreen::click(ed.txtspmc);
        onscreen::type(QStringLiteral("gz"));
        ui::DropDownGrid *list = ed.VSFlexGrid1;
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->rows(), 1 + kCans);
        QTableView *rows = list->view();
        if (reach == Reach::PageKeys) {
            onscreen::press(Qt::Key_Down); // the keys go into the list
            int presses = 0;
            while (list->row() < list->rows() - 1 && presses++ < kCans)
                onscreen::press(Qt::Key_PageDown);
            ASSERT_EQ(list->row(), kCans);
            EXPECT_GT(presses, 10); // a page at a time, not a row
            onscreen::press(Qt::Key_Return);
        } else {
            rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
            onscreen::settle();
            const QModelIndex bottom = rows->model()->index(kCans - 1, 1);
            ASSERT_TRUE(rows->viewport()->rect().contains(rows->visualRect(bottom)));
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(bottom).center());
        }
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(ed.txtspmc->text(), QStringLiteral("罐装") + lastNumber);
        EXPECT_EQ(ed.txtspmcTag(), last);
        EXPECT_EQ(ed.txtdw->text(), QStringLiteral("提"));
        EXPECT_EQ(ed.txtggxh->text(), QStringLiteral("6罐"));
    }
}

// A goods without a price row filled the unit and model and moved the focus
// on as a priced one does; it proposes no price and the focus stays, but it
// takes its own unit and model, which the line could not mend otherwise.
TEST_F(LineEditorTest, AGoodsWithoutAPriceRowKeepsThePriceAndTheFocusButShowsItsOwnUnit)
{
    const qint64 unpriced = insert(QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, ggxh, spdw) VALUES "
                                                  "('SP003', '崂山啤酒', 'LSPJ', '听装', '听')"));
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    onscreen::show(&ed);
    onscreen::enter(ed.txtspmc, QStringLiteral("QDPJ"));
    ASSERT_EQ(ed.txtdj->text(), QStringLiteral("50.0000"));
    ASSERT_TRUE(ed.txtsl->hasFocus());
    onscreen::enter(ed.txtspmc, QStringLiteral("LSPJ"));
    EXPECT_EQ(ed.txtspmc->text(), QStringLiteral("崂山啤酒"));
    EXPECT_EQ(ed.txtspmcTag(), QString::number(unpriced));
    EXPECT_EQ(ed.ChosenGoodsCode(), QStringLiteral("SP003"));
    EXPECT_EQ(ed.txtdw->text(), QStringLiteral("听"));
    EXPECT_EQ(ed.txtggxh->text(), QStringLiteral("听装"));
    EXPECT_EQ(ed.txtdj->text(), QStringLiteral("50.0000"));
    EXPECT_TRUE(ed.txtspmc->hasFocus());
    EXPECT_FALSE(ed.VSFlexGrid1->isVisible());
}

// The goods list dropped 2400 twips high; it lies right under the goods box,
// 5655 × 1755 twips.
TEST_F(LineEditorTest, TheGoodsListDropsRightUnderTheGoodsBoxAtItsSize)
{
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    onscreen::show(&ed);
    const QRect placed = goodsListPlaced(&ed, QStringLiteral("PJ"));
    EXPECT_EQ(placed.topLeft(), QPoint(0, 0));
    EXPECT_EQ(placed.height(), ui::twipsToPixels(1755));
}

// The unit stood at the left of every line editor but the sales issue's and
// the rebates'. Each editor now shows it where its window draws it: centred,
// but for the purchase receipt's and the assembly's, which leave it at the left.
TEST_F(LineEditorTest, EveryLineEditorShowsTheUnitWhereItsWindowDrawsIt)
{
    using Make = std::function<QWidget *(ui::FlexGrid *)>;
    rebates::frmjxcgl_cgfld purchaseRebate;
    rebates::frmjxcgl_xsfld salesRebate;
    const Qt::Alignment left = Qt::AlignLeft, centred = Qt::AlignHCenter;
    const struct {
        const char *editor;
        Make make;
        Qt::Alignment unit;
    } editors[] = {
        {"frmjxcgl_cgrkd_edit", [](ui::FlexGrid *g) { return new purchase::frmjxcgl_cgrkd_edit(g); }, left},
        {"frmjxcgl_xsckd_edit", [](ui::FlexGrid *g) { return new sales::frmjxcgl_xsckd_edit(g); }, centred},
        {"frmjxcgl_cgthd_edit", [](ui::FlexGrid *g) { return new purchase::frmjxcgl_cgthd_edit(g); }, centred},
        {"frmjxcgl_xsthd_edit", [](ui::FlexGrid *g) { return new sales::frmjxcgl_xsthd_edit(g); }, centred},
        {"frmjxcgl_xsshckd_editck", [](ui::FlexGrid *g) { return new sales::frmjxcgl_xsshckd_editck(g, false); },
         centred},
        {"frmjxcgl_xsshckd_editth", [](ui::FlexGrid *g) { return new sales::frmjxcgl_xsshckd_editth(g); }, centred},
        {"frmjxcgl_lsckd_edit", [](ui::FlexGrid *g) { return new sales::frmjxcgl_lsckd_edit(g); }, centred},
        {"frmjxcgl_cgfld_edit",
         [&](ui::FlexGrid *) {
             return new rebates::RebateLineEditor(&purchaseRebate, QStringLiteral("frmjxcgl_cgfld_edit"));
         },
         centred},
        {"frmjxcgl_xsfld_edit",
         [&](ui::FlexGrid *) {
             return new rebates::RebateLineEditor(&salesRebate, QStringLiteral("frmjxcgl_xsfld_edit"));
         },
         centred},
        {"frmjxcgl_ckdbd_edit", [](ui::FlexGrid *g) { return new stock::frmjxcgl_ckdbd_edit(g); }, centred},
        {"frmjxcgl_bsbyd_edit", [](ui::FlexGrid *g) { return new stock::frmjxcgl_bsbyd_edit(g); }, centred},
        {"frmjxcgl_jrjcd_edit", [](ui::FlexGrid *g) { return new stock::frmjxcgl_jrjcd_edit(g); }, centred},
        {"frmjxcgl_spczd_qedit", [](ui::FlexGrid *g) { return new stock::frmjxcgl_spczd_qedit(g); }, left},
        {"frmjxcgl_spczd_hedit", [](ui::FlexGrid *g) { return new stock::frmjxcgl_spczd_hedit(g); }, left},
        {"frmjbxx_qcxx_qckc_edit", [](ui::FlexGrid *) { return new openings::frmjbxx_qcxx_qckc_edit; }, centred},
    };
    for (const auto &e : editors) {
        std::unique_ptr<QWidget> editor(e.make(&grid));
        ASSERT_EQ(editor->objectName(), QLatin1String(e.editor));
        const auto *unit = editor->findChild<QLineEdit *>(QStringLiteral("txtdw"));
        ASSERT_NE(unit, nullptr) << e.editor;
        EXPECT_EQ(unit->alignment() & Qt::AlignHorizontal_Mask, e.unit) << e.editor;
    }
}

// Typing in the goods box after a choice: the line took the chosen goods
// under the name as typed, so the document showed a name that was no goods
// and stored the goods chosen before. Now OK refuses the line, whether the
// editor keeps a retyped choice or drops it; the chosen goods' own name
// typed again is that goods.
TEST_F(LineEditorTest, TypingAfterAChoiceIsRefusedNotStoredUnderTheChosenGoods)
{
    struct Case {
        const char *name;
        frames::LineItems items;
    };
    const Case cases[] = {
        {"a priced line", {}},
        {"a line without a price", {.prices = false, .uniqueItems = true}},
        {"an editor that drops a retyped choice", {.retypingDropsChoice = true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::messages().clear();
        grid.setRows(1);
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase, c.items);
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        onscreen::enter(ed.txtspmc, QStringLiteral("QDPJ"));
        ASSERT_EQ(ed.txtspmcTag(), QString::number(beer));
        const QString chosenName = ed.txtspmc->text();
        ASSERT_TRUE(ed.txtsl->hasFocus());
        onscreen::type(QStringLiteral("3"));
        onscreen::click(ed.txtspmc);
        onscreen::type(QStringLiteral(" Tsingtao cans "));
        onscreen::clickBackground(&ed);
        onscreen::click(ed.cmdedit);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择商品！"));
        EXPECT_EQ(grid.rows(), 1);
        if (c.items.retypingDropsChoice)
            continue;
        // The box kept the focus the refusal gave it: its text typed over.
        onscreen::press(Qt::Key_Home);
        onscreen::press(Qt::Key_End, Qt::ShiftModifier);
        onscreen::type(chosenName);
        onscreen::clickBackground(&ed);
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(ed.cmdedit);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("商品添加成功,是否继续添加？"));
        ASSERT_EQ(grid.rows(), 2);
        EXPECT_EQ(grid.text(1, QStringLiteral("spid")), QString::number(beer));
        EXPECT_EQ(grid.text(1, QStringLiteral("spmc")), chosenName);
        EXPECT_EQ(grid.text(1, QStringLiteral("sl")), QStringLiteral("3.00"));
    }
}

// The goods, the quantity and the price each carry the "*" of a field that
// must be filled, right after the box (or its picker button), where shown.
TEST_F(LineEditorTest, TheGoodsQuantityAndPriceAreMarkedRequired)
{
    struct Case {
        const char *name;
        frames::LineItems items;
        std::vector<const char *> marked;
    };
    const Case cases[] = {
        {"a priced line", {}, {"cmdspmc", "txtsl", "cmddj"}},
        {"a line without a price", {.prices = false}, {"cmdspmc", "txtsl"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase, c.items);
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        std::vector<QRect> marks;
        for (QLabel *l : ed.findChildren<QLabel *>())
            if (l->isVisible() && l->text() == QLatin1String("*"))
                marks.push_back(QRect(l->mapTo(&ed, QPoint(0, 0)), l->size()));
        EXPECT_EQ(marks.size(), c.marked.size());
        for (const char *name : c.marked) {
            auto *w = ed.findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(w, nullptr);
            const QRect box(w->mapTo(&ed, QPoint(0, 0)), w->size());
            const bool beside = std::any_of(marks.begin(), marks.end(), [&](const QRect &m) {
                return m.left() >= box.right() && m.left() - box.right() <= 4 && m.center().y() > box.top() &&
                       m.center().y() < box.bottom();
            });
            EXPECT_TRUE(beside) << name;
        }
    }
}

// A lone "-" or "." once counted as the number 0: OK took it as a
// quantity or price of 0, and the amount showed 0 without a word.
TEST_F(LineEditorTest, ALoneSignOrPointIsNoNumber)
{
    struct Case {
        const char *quantity, *price;
        const char *amount;      // the amount box once both are typed
        QStringList messages;    // what typing and then OK say
    };
    const QString amountWrong = QStringLiteral("请正确输入信息！");
    const Case cases[] = {
        {"2", "", "0.0000", {QStringLiteral("请正确填写单价！")}},
        // Leaving the quantity box writes it anew ("2.00"), which asks again.
        {"2", ".", "0.0000", {amountWrong, amountWrong, QStringLiteral("请正确填写单价！")}},
        {"2", ".5", "1.0000", {QStringLiteral("商品添加成功,是否继续添加？")}},
        {"-", "3", "0.0000", {QStringLiteral("请正确填写数量！")}},
        {"-.", "3", "0.0000", {amountWrong, QStringLiteral("请正确填写数量！")}},
        {"-3", "3", "-9.0000", {QStringLiteral("商品添加成功,是否继续添加？")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " × " + c.price);
        grid.setRows(1);
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        onscreen::enter(ed.txtspmc, QStringLiteral("QDPJ"));
        ASSERT_TRUE(ed.txtsl->hasFocus());
        // The preset price is replaced by what the case types.
        typeOver(ed.txtdj, QString::fromUtf8(c.price));
        ui::testing::messages().clear();
        typeOver(ed.txtsl, QString::fromUtf8(c.quantity));
        EXPECT_EQ(ed.txthj->text(), QString::fromUtf8(c.amount));
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(ed.cmdedit);
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(grid.rows(), c.messages.back().startsWith(QStringLiteral("商品添加成功")) ? 2 : 1);
    }
}

// A word pasted into the quantity does not enter it; with a price there it
// is told as any other text that is no number, the amount keeping its figure.
// Without one the box says it refused the paste, as every number box does
// (once it said nothing).
TEST_F(LineEditorTest, APastedWordInTheQuantityIsToldWhenAPriceIsThere)
{
    const char *const byTheBox = "粘贴后不是数字，没有输入：“abc”。";
    struct Case {
        const char *price;
        const char *amount;
        const char *told;
    } cases[] = {{"2.5", "7.5000", "请正确输入信息！"}, {"", "0.0000", byTheBox}, {"-", "0.0000", byTheBox}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.price);
        grid.setRows(1);
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
        ed.Editbz = QStringLiteral("Add");
        onscreen::show(&ed);
        onscreen::enter(ed.txtspmc, QStringLiteral("QDPJ"));
        typeOver(ed.txtdj, QString::fromUtf8(c.price));
        typeOver(ed.txtsl, QStringLiteral("3"));
        ui::testing::messages().clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        onscreen::press(Qt::Key_Insert, Qt::ShiftModifier);
        onscreen::settle();
        EXPECT_EQ(ed.txtsl->text(), QStringLiteral("3"));
        EXPECT_EQ(ed.txthj->text(), QString::fromUtf8(c.amount));
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.told)});
        onscreen::click(ed.cmdtc);
    }
}

TEST_F(LineEditorTest, EditRewritesTheCurrentLineInPlace)
{
    holdOneLine(grid, QStringLiteral("frmjxcgl_cgrkd"), beer, QStringLiteral("SP001"), QStringLiteral("青岛啤酒"),
                QStringLiteral("1,200.00"), QStringLiteral("3.0000"));
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Edit");
    ed.show();
    EXPECT_EQ(ed.txthj->text(), QStringLiteral("3,600.0000"));
    ed.txtsl->setText(QStringLiteral("-5"));
    ed.txtdj->setText(QStringLiteral("2"));
    ed.cmdedit->click();
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, QStringLiteral("spid")), QString::number(beer));
    EXPECT_EQ(grid.text(1, QStringLiteral("je")), QStringLiteral("-10.0000"));
}

// A line's remark stored longer than the remark box (by another program)
// was cut to the box as the line was modified, and the cut one saved.
TEST_F(LineEditorTest, AModifiedLineKeepsARemarkStoredLongerThanItsBox)
{
    holdOneLine(grid, QStringLiteral("frmjxcgl_cgrkd"), beer, QStringLiteral("SP001"), QStringLiteral("青岛啤酒"),
                QStringLiteral("1.00"), QStringLiteral("3.0000"));
    const QString remark(200, u'注');
    grid.setText(1, QStringLiteral("bz"), remark);
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Edit");
    ed.show();
    EXPECT_EQ(ed.txtbz->text(), remark);
    ed.txtsl->setText(QStringLiteral("2"));
    ed.cmdedit->click();
    EXPECT_EQ(grid.text(1, QStringLiteral("sl")), QStringLiteral("2.00"));
    EXPECT_EQ(grid.text(1, QStringLiteral("bz")), remark);
}

TEST_F(LineEditorTest, ANewLayoutKeepsEveryLineUnderItsKeys)
{
    grid.setRows(3);
    grid.setText(1, QStringLiteral("spid"), QString::number(beer));
    grid.setText(1, QStringLiteral("spmc"), QStringLiteral("青岛啤酒"));
    grid.setText(1, QStringLiteral("sl"), QStringLiteral("1,234.50"));
    grid.setText(1, QStringLiteral("dj"), QStringLiteral("3.5000"));
    grid.setText(1, QStringLiteral("bz"), QStringLiteral("   "));
    grid.setText(2, QStringLiteral("spid"), QString::number(lager));
    grid.setText(2, QStringLiteral("spmc"), QStringLiteral("燕京啤酒"));
    grid.setText(2, QStringLiteral("sl"), QStringLiteral("2.00"));
    grid.setText(2, QStringLiteral("bz"), QStringLiteral("赠品"));
    // The user moves the quantity in front of the name and saves.
    onModal<frmGridSet>([](frmGridSet *dlg) {
        testenv::exec(QStringLiteral("UPDATE GridSet SET Cols = CASE ColsSign WHEN 'sl' THEN 3 WHEN 'spmc' THEN 6 "
                                     "ELSE Cols END WHERE FormName='frmjxcgl_cgrkd' AND ColsSign IN ('sl','spmc')"));
        dlg->xg = 1;
    });
    QWidget parent;
    EXPECT_TRUE(frames::relayoutKeepingLines(&parent, QStringLiteral("frmjxcgl_cgrkd"), &grid));
    EXPECT_EQ(grid.colKey(3), QStringLiteral("sl"));
    EXPECT_EQ(column(&grid, QStringLiteral("spmc")), (QStringList{QStringLiteral("青岛啤酒"), QStringLiteral("燕京啤酒")}));
    EXPECT_EQ(column(&grid, QStringLiteral("sl")), (QStringList{QStringLiteral("1,234.50"), QStringLiteral("2.00")}));
    EXPECT_EQ(column(&grid, QStringLiteral("dj")), (QStringList{QStringLiteral("3.5000"), QString()}));
    EXPECT_EQ(column(&grid, QStringLiteral("bz")), (QStringList{QString(), QStringLiteral("赠品")}));
    EXPECT_EQ(column(&grid, QStringLiteral("spid")), (QStringList{QString::number(beer), QString::number(lager)}));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM temp_mx")).toInt(), 0);
}

TEST_F(LineEditorTest, ALineWhoseAmountIsNotHeldWholeIsRefusedAndATooLongQuantityGivesOneMessage)
{
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    ed.show();
    QApplication::setActiveWindow(&ed);
    ed.txtspmc->setText(QStringLiteral("yj"));
    QTest::keyClick(ed.txtspmc, Qt::Key_Return);
    // Without a price the amount is 0 whatever the quantity.
    ed.txtdj->clear();
    ed.txtsl->setFocus();
    ed.txtsl->selectAll();
    {
        onscreen::RealMessageBoxes real;
        ui::testing::messages().clear();
        // Fourteen digits and the quantity's two decimals are sixteen.
        QTest::keyClicks(ed.txtsl, QStringLiteral("12345678901234"));
        onscreen::settle();
        ASSERT_EQ(ui::testing::messages().size(), 1u);
        EXPECT_TRUE(ui::testing::lastMessage().contains(QStringLiteral("15位有效数字")));
        EXPECT_EQ(fmt::numberInOutsideText(ed.txtsl->text()), 1234567890123.0);
        ed.txtdj->setFocus();
        onscreen::settle();
        EXPECT_EQ(ed.txtsl->text(), QStringLiteral("1,234,567,890,123.00"));
        EXPECT_EQ(ui::testing::messages().size(), 1u);
    }
    QApplication::setActiveWindow(&ed);

    // 40,000,000,000.0000 is held whole; a second line that takes the sum
    // to 100,000,000,000.0000 is not.
    ed.txtsl->setText(QStringLiteral("1000000"));
    ed.txtdj->setText(QStringLiteral("40000"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    ed.cmdedit->click();
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, QStringLiteral("je")), QStringLiteral("40,000,000,000.0000"));
    ed.txtspmc->setText(QStringLiteral("yj"));
    QTest::keyClick(ed.txtspmc, Qt::Key_Return);
    ed.txtsl->setText(QStringLiteral("1500000"));
    ed.txtdj->setText(QStringLiteral("40000"));
    ed.cmdedit->click();
    EXPECT_EQ(ui::testing::lastMessage(),
              QStringLiteral("单据合计金额太大：最多15位有效数字（含小数位），请减少数量或单价！"));
    EXPECT_EQ(grid.rows(), 2);
    ed.cmdtc->click();
}

// The amount box showed the product of two doubles, rounded by a nudge that
// grew with the value: 40.5002 × 99,999,999.99 showed …999.60, and
// 1,234,567,890,123 × 9,876.54 showed a drifted …59,149,515,416.0000 until
// 确定 refused it.
TEST_F(LineEditorTest, TheAmountBoxShowsTheExactFigureOrRefusesAtOnce)
{
    const auto typeLine = [](frames::LineEditorFrame &ed, const QString &quantity, const QString &price) {
        onscreen::show(&ed);
        ed.txtspmc->setText(QStringLiteral("yj"));
        QTest::keyClick(ed.txtspmc, Qt::Key_Return);
        ed.txtdj->clear();
        ed.txtsl->setFocus();
        onscreen::type(quantity);
        onscreen::press(Qt::Key_Return); // on to the price box
        EXPECT_TRUE(ed.txtdj->hasFocus());
        onscreen::type(price);
    };
    {
        LoginState &login = loginState();
        const auto kept = std::pair{login.QuantityDecimals, login.AmountDecimals};
        login.QuantityDecimals = 4;
        login.AmountDecimals = 2;
        frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
        ed.Editbz = QStringLiteral("Add");
        ui::testing::messages().clear();
        typeLine(ed, QStringLiteral("40.5002"), QStringLiteral("99999999.99"));
        EXPECT_EQ(ed.txthj->text(), QStringLiteral("4,050,019,999.59"));
        EXPECT_TRUE(ui::testing::messages().empty());
        ui::testing::queueAnswer(ui::Answer::No);
        ed.cmdedit->click();
        ASSERT_EQ(grid.rows(), 2);
        EXPECT_EQ(grid.text(1, QStringLiteral("je")), QStringLiteral("4,050,019,999.59"));
        std::tie(login.QuantityDecimals, login.AmountDecimals) = kept;
    }
    frames::LineEditorFrame ed(&grid, frames::PriceSide::Purchase);
    ed.Editbz = QStringLiteral("Add");
    ui::testing::messages().clear();
    // 1,234,567,890,123 × 9 is already beyond 99,999,999,999.9999: the
    // first digit of the price does not enter and the amount keeps its 0.
    typeLine(ed, QStringLiteral("1234567890123"), QStringLiteral("9876.54"));
    EXPECT_EQ(ui::testing::messages().front().text,
              QStringLiteral("金额太大：最多15位有效数字（含小数位），请减少数量或单价！"));
    // Each digit is refused in its turn, and the point alone is no price:
    // nothing entered.
    EXPECT_EQ(ed.txthj->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(ed.txtdj->text(), QString());
    EXPECT_EQ(fmt::numberInOutsideText(ed.txtsl->text()), 1234567890123.0);
    // A price it can hold shows its exact amount: 1,234,567,890,123 × 0.0001.
    ui::testing::messages().clear();
    ed.txtdj->selectAll();
    onscreen::type(QStringLiteral("0.0001"));
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(ed.txthj->text(), QStringLiteral("123,456,789.0123"));
    // Retyped as 0.1, the price stops at "0." and the amount with it.
    ed.txtdj->selectAll();
    onscreen::type(QStringLiteral("0.1"));
    EXPECT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ed.txtdj->text(), QStringLiteral("0."));
    EXPECT_EQ(ed.txthj->text(), QStringLiteral("0.0000"));
    ed.cmdtc->click();
}

} // namespace
