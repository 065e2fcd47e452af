// Every document list and the document of its first row printed to a PDF
// file through the preview's save, as a user prints them: the list's print
// button, then 修改 and the document window's print button. Each printout
// must hold its title, the whole document number, the goods (on a document)
// and the amount.

#include "app/Wiring.h"
#include "documents/core/MoneyPosting.h"
#include "documents/core/Posting.h"
#include "documents/core/Rebate.h"
#include "documents/core/Voucher.h"
#include "documents/frames/DocumentFixture.h"
#include "documents/frames/DocumentListFrame.h"
#include "documents/sales/Delivery.h"
#include "openings/frmjbxx_qkcx.h"
#include "reports/ReportWindow.h"
#include "shared/Format.h"
#include "shell/WindowRegistry.h"
#include "support/OnScreen.h"
#include "XlsxParts.h"

#include "platform/core/Clock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using posting::KindId;

// The number a window proposes; the save draws the document's own.
const QString kProposed = QStringLiteral("PROPOSED");

// One row of the print test's table, filled by position. A row that needs printer or
// documentPrints must therefore spell out the quantity before it, as the assembly row does with
// nullptr, true. A row that stops after goods gets no quantity, no printer and a document that
// prints.
struct PrintCase {
    const char *list;          // the list window
    const char *listTitle;     // its printout's title
    const char *documentTitle; // the document's printout title
    // Several lists share a table (cgb holds receipts and returns, bsbyb goods and articles), so
    // the test reads the row with the highest id, the one it has just saved.
    const char *table;         // where the document number is read
    // Searched as a substring. A payment names the document it settles, whose number is drawn by
    // the save, so its row gives just the prefix, such as CGRK-.
    const char *goods;         // what a document line names: goods, article, settled document
    // The document's total when it has no amount (a quantity); its list
    // then shows none either.
    const char *quantity = nullptr;
    bool printer = false;       // the document prints only with a printer installed
    bool documentPrints = true; // its window has a print button
};

// Gives its tests a database with stock and a fresh registration of the program's windows.
// documentFor() saves through the posting functions rather than through an editor, and the test
// then opens the list window on what was stored. The print, date, search title and period box
// tests all build on it.
class AllWindowsTest : public DocumentFixture
{
protected:
    // The base goes first: the rows written here refer to its warehouse and beer. The window
    // registry is one instance for the whole process, so it is emptied before registering.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        shell::WindowRegistry::instance().clear();
        app::registerAllWindows(shell::WindowRegistry::instance());
        // The recycling kinds and the article loss take an article from hswpb on their lines,
        // where the other kinds take goods such as beer.
        bottle = insert(
            QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, hsjg_gys, hsjg_kh) VALUES ('WP0001', '啤酒瓶', 1, 1)"));
        // The stock is held twice, per warehouse here and in total on the goods row below, and
        // both are set to 100 so that they agree. The documents take 10 at a time.
        testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 100)"), {warehouse, beer});
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 100, pjjj = 10 WHERE id=?"), {beer});
        conn_ = glmk::OpenData();
    }
    void TearDown() override
    {
        // Undone before the base's own TearDown: the connection is let go and the windows closed
        // while the fixture beneath them still stands.
        conn_.reset();
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    // Saves one document of 10 at 12.50, which makes the 125 given as its amount, and returns its
    // id. By default it is paid in full; with paid = 0 the whole 125 stays owing, which a payment
    // or receipt then settles.
    qint64 saved(KindId id, qint64 item, std::vector<posting::DraftLine> second = {}, double paid = 125)
    {
        const posting::DocumentKind &k = posting::kind(id);
        posting::Draft d;
        d.djh = d.autodjh = kProposed;
        d.ywrq = loginState().BusinessDate;
        // Partner type 2 takes the customer; every other type, including kinds that may need no
        // partner, gets the supplier.
        d.dwid = k.partnerType == 2 ? customer : supplierA;
        d.ckid = warehouse;
        // Still 0 unless the test has inserted its second warehouse, so that insert has to come
        // before documentFor().
        d.shckid = other;
        d.jbrid = employee;
        d.yhzhid = bank;
        d.lines = {{item, 10, 12.5, {}}};
        d.secondLines = std::move(second);
        d.yhhje = 125;
        d.sfje = paid;
        const posting::Result r = posting::save(*conn_, k, d, 0, posting::Session::fromLogin());
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. A failed save shows its message and the test runs on.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Makes one document of the list's kind, of 125.00.
    void documentFor(const QString &list)
    {
        // The kinds that need no more than one line of beer. A list name found neither here nor in
        // the branches below saves nothing and reports nothing; the caller notices it by the empty
        // document number or the missing row.
        const std::map<QString, KindId> kinds = {
            {"frmjxcgl_cgrkgl", KindId::PurchaseReceipt}, {"frmjxcgl_cgthgl", KindId::PurchaseReturn},
            {"frmjxcgl_xsckgl", KindId::SalesIssue},      {"frmjxcgl_lsckgl", KindId::RetailIssue},
            {"frmjxcgl_xsthgl", KindId::SalesReturn},     {"frmjxcgl_ckdbgl", KindId::WarehouseTransfer},
            {"frmjxcgl_bsbygl", KindId::GoodsLoss},       {"frmjxcgl_jrjcgl", KindId::Borrowing}};
        // Taken at each call, not kept in the fixture, so a test that logs in again on another day
        // saves under that login.
        const posting::Session session = posting::Session::fromLogin();
        if (kinds.count(list)) {
            saved(kinds.at(list), beer);
        } else if (list == "frmjxcgl_cghsgl" || list == "frmjxcgl_xshsgl") {
            saved(list == "frmjxcgl_cghsgl" ? KindId::PurchaseRecycling : KindId::SalesRecycling, bottle);
        } else if (list == "frmjxcgl_bsbywpgl") {
            saved(KindId::ArticleLoss, bottle);
        } else if (list == "frmjxcgl_spczgl") {
            // The lager is the main line and the beer the second one, both 10 at 12.50. The print
            // test looks for the main line's goods.
            saved(KindId::Assembly, lager, {{beer, 10, 12.5, {}}});
        } else if (list == "frmjxcgl_fkdgl" || list == "frmjxcgl_skdgl") {
            const bool pay = list == "frmjxcgl_fkdgl";
            // A voucher needs something to settle: a receipt or an issue of 125 is saved with
            // nothing paid, and the voucher line below points to it by table and id and settles
            // all of it.
            const qint64 doc = saved(pay ? KindId::PurchaseReceipt : KindId::SalesIssue, beer, {}, 0);
            const posting::VoucherKind &vk =
                posting::voucherKind(pay ? posting::VoucherSide::Payment : posting::VoucherSide::Receipt);
            posting::VoucherDraft v;
            v.djh = v.autodjh = kProposed;
            v.ywrq = loginState().BusinessDate;
            v.dwid = pay ? supplierA : customer;
            v.yhzhid = bank;
            v.jbrid = employee;
            v.fkje = 125;
            posting::VoucherLine l;
            l.table = pay ? QStringLiteral("cgb") : QStringLiteral("xsb");
            l.docId = doc;
            // Equal to the voucher's fkje, so the single line uses up the whole amount.
            l.hxje = 125;
            v.lines = {l};
            const posting::Result r = posting::saveVoucher(*conn_, vk, v, 0, session);
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
        } else if (list == "frmjxcgl_cgflgl" || list == "frmjxcgl_xsflgl") {
            const bool purchase = list == "frmjxcgl_cgflgl";
            // The rebate is worked on goods moved in its period, so a purchase or sale of 10 comes
            // first. The line below covers yesterday and today at 12.50, and 10 x 12.50 gives the
            // 125 the printouts are searched for.
            saved(purchase ? KindId::PurchaseReceipt : KindId::SalesIssue, beer);
            posting::RebateDraft d;
            d.djh = d.autodjh = kProposed;
            d.ywrq = loginState().BusinessDate;
            d.dwid = purchase ? supplierA : customer;
            d.jbrid = employee;
            d.lines = {{beer, d.ywrq.addDays(-1), d.ywrq, 12.5, {}}};
            const posting::Result r = posting::saveRebate(
                *conn_, posting::rebateKind(purchase ? posting::RebateSide::Purchase : posting::RebateSide::Sales), d,
                0, session);
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
        } else if (list == "frmqtgl_cqkgl") {
            posting::TransferDraft d{kProposed, kProposed, loginState().BusinessDate, cash, bank, 125, employee};
            expectSaved(posting::saveTransfer(*conn_, d, 0, session));
        } else if (list == "frmqtgl_qtszgl") {
            posting::IncomeDraft d{kProposed, kProposed, loginState().BusinessDate, bank, employee};
            d.lines = {{QStringLiteral("房租收入"), QStringLiteral("收入"), 125}};
            expectSaved(posting::saveIncome(*conn_, d, 0, session));
        } else if (list == "frmqtgl_qtgl") {
            posting::IouDraft d{kProposed, kProposed, loginState().BusinessDate, customer, 0, 125, employee};
            expectSaved(posting::saveIou(*conn_, d, 0, session));
        } else if (list == "frmqtgl_djgl") {
            posting::DepositDraft d{kProposed, kProposed, customer, loginState().BusinessDate, 125, bank, employee};
            expectSaved(posting::saveDeposit(*conn_, d, 0, session));
        } else if (list == "frmqtgl_fltxgl") {
            // The customer's flje is set to the 125 about to be cashed out. It is set again on
            // each call, so a second document in the same test finds the full amount too.
            testenv::exec(QStringLiteral("UPDATE wldwb SET flje = 125 WHERE id=?"), {customer});
            posting::CashOutDraft d{kProposed, kProposed, loginState().BusinessDate, customer, employee};
            d.txje = 125;
            expectSaved(posting::saveCashOut(*conn_, d, 0, session));
        } else if (list == "frmjxcgl_xsshckgl") {
            delivery::Draft d;
            d.djh = d.autodjh = kProposed;
            d.ywrq = loginState().BusinessDate;
            d.dwid = customer;
            d.ckid = warehouse;
            d.jbrid = employee;
            d.yhzhid = bank;
            // Again 10 at 12.50, so the delivery comes to the same 125 as the other documents.
            d.goods = {{beer, 10, 0, 12.5, {}}};
            const posting::Result r = delivery::save(*conn_, delivery::Mode::Add, d, 0, session);
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
        }
    }

    static void expectSaved(const posting::Result &r) { EXPECT_TRUE(r.ok()) << r.message.toStdString(); }

    // Prints through the button into the fixture's temporary directory and returns the text of the
    // PDF. The name becomes the file name, so two printouts of one test need different names.
    QString printed(QPushButton *button, const QString &name, bool printer = false)
    {
        return printToPdf(button, dir_->filePath(name + QStringLiteral(".pdf")), printer);
    }

    // Row ids. bottle is set for every test, other just by the tests that insert a second
    // warehouse.
    qint64 bottle = 0, other = 0;
    db::ConnectionPtr conn_;
};

// The parameter comes in through WithParamInterface instead of the fixture itself, so
// AllWindowsTest can also serve plain TEST_F tests.
class DocumentPrintTest : public AllWindowsTest, public ::testing::WithParamInterface<PrintCase>
{
};

// Saves a document, prints its list, then opens the document from the selected row and prints that
// as well. Both texts are searched for the number read back from the database.
TEST_P(DocumentPrintTest, ListAndDocumentPrintWhatTheyShow)
{
    const PrintCase &c = GetParam();
    const QString name = QString::fromLatin1(c.list);
    other = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
    documentFor(name);
    // Read from the table and not taken as kProposed, since most saves draw a number of their own.
    // Payments and rebates save a goods document as well, but that one lies in another table.
    const QString djh =
        testenv::scalar(QStringLiteral("SELECT djh FROM %1 ORDER BY id DESC LIMIT 1").arg(QLatin1String(c.table)))
            .toString();
    ASSERT_FALSE(djh.isEmpty());
    // Either the quantity as the row writes it, 10.00, or 125 in the program's amount format.
    const QString total = c.quantity ? QString::fromUtf8(c.quantity) : fmt::amount(125);

    auto *list = qobject_cast<frames::DocumentListFrame *>(shell::WindowRegistry::instance().open(name));
    ASSERT_NE(list, nullptr) << c.list;
    list->cmbmonthTag = QStringLiteral("0");
    list->refill();
    // Row 0 holds the headings, so one document makes two rows.
    ASSERT_GE(list->VSFlexGrid1->rows(), 2);
    // The edit button further down opens the selected row, so the selection must be on the
    // document first.
    list->VSFlexGrid1->select(1, 0);
    const QString listText = printed(list->cmddy, name);
    EXPECT_TRUE(listText.contains(QString::fromUtf8(c.listTitle))) << listText.toStdString();
    EXPECT_TRUE(listText.contains(djh)) << djh.toStdString() << " in " << listText.toStdString();
    if (!c.quantity) {
        EXPECT_TRUE(listText.contains(total)) << total.toStdString() << " in " << listText.toStdString();
    }

    if (!c.documentPrints) {
        // The check for the missing button sits in a handler that runs when the dialog opens.
        // Without this flag the test would pass even if no dialog came up.
        bool opened = false;
        ui::testing::queueModal([&](QDialog *d) {
            opened = true;
            EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("cmddy")), nullptr) << c.list;
            return int(QDialog::Rejected);
        });
        // The handler has to be queued before this click, which opens the dialog modally and comes
        // back once the handler has answered Rejected.
        list->cmdxg->click();
        EXPECT_TRUE(opened);
        return;
    }
    // Stays empty if no dialog opens or it has no print button, and the searches below then fail.
    QString documentText;
    ui::testing::queueModal([&](QDialog *d) {
        if (auto *print = d->findChild<QPushButton *>(QStringLiteral("cmddy")))
            documentText = printed(print, name + QStringLiteral("_doc"), c.printer);
        return int(QDialog::Rejected);
    });
    list->cmdxg->click();
    EXPECT_TRUE(documentText.contains(QString::fromUtf8(c.documentTitle))) << documentText.toStdString();
    EXPECT_TRUE(documentText.contains(djh)) << djh.toStdString() << " in " << documentText.toStdString();
    // For a payment or a receipt this finds the prefix of the settled document's number instead of
    // goods.
    EXPECT_TRUE(documentText.contains(QString::fromUtf8(c.goods))) << documentText.toStdString();
    EXPECT_TRUE(documentText.contains(total)) << total.toStdString() << " in " << documentText.toStdString();
}

// The list name doubles as the test's name, so each list may stand here once and its name may hold
// letters, digits and underscores alone.
INSTANTIATE_TEST_SUITE_P(
    Lists, DocumentPrintTest,
    ::testing::Values(
        PrintCase{"frmjxcgl_cgrkgl", "采购入库单列表", "采购入库单", "cgb", "青岛啤酒"},
        PrintCase{"frmjxcgl_cgthgl", "采购退货单列表", "采购退货单", "cgb", "青岛啤酒"},
        PrintCase{"frmjxcgl_xsckgl", "销售出库单列表", "销售出库单", "xsb", "青岛啤酒"},
        PrintCase{"frmjxcgl_lsckgl", "零售出库单列表", "零售出库单", "xsb", "青岛啤酒"},
        PrintCase{"frmjxcgl_xsthgl", "销售退货单列表", "销售退货单", "xsb", "青岛啤酒"},
        PrintCase{"frmjxcgl_cghsgl", "采购回收单列表", "采购回收单", "hsb", "啤酒瓶"},
        PrintCase{"frmjxcgl_xshsgl", "销售回收单列表", "销售回收单", "hsb", "啤酒瓶"},
        PrintCase{"frmjxcgl_ckdbgl", "仓库调拨单列表", "仓库调拨单", "ckdbb", "青岛啤酒", "10.00"},
        PrintCase{"frmjxcgl_bsbygl", "商品报损报溢单列表", "商品报损报溢单", "bsbyb", "青岛啤酒", "10.00"},
        PrintCase{"frmjxcgl_bsbywpgl", "物品报损报溢单列表", "物品报损报溢单", "bsbyb", "啤酒瓶", "10.00"},
        PrintCase{"frmjxcgl_jrjcgl", "借入借出单列表", "借入借出单", "jrjcb", "青岛啤酒"},
        PrintCase{"frmjxcgl_spczgl", "商品拆装单列表", "商品拆装单", "czb", "燕京啤酒", nullptr, true},
        PrintCase{"frmjxcgl_fkdgl", "付款单列表", "付款单", "fkb", "CGRK-"},
        PrintCase{"frmjxcgl_skdgl", "收款单列表", "收款单", "skb", "XSCK-"},
        PrintCase{"frmjxcgl_cgflgl", "采购返利单列表", "采购返利单", "flb", "青岛啤酒"},
        PrintCase{"frmjxcgl_xsflgl", "销售返利单列表", "销售返利单", "flb", "青岛啤酒"},
        PrintCase{"frmjxcgl_xsshckgl", "送货出库单列表", "送货出库单", "xsshckb", "青岛啤酒"},
        PrintCase{"frmqtgl_qtszgl", "其他收支单列表", "其他收支单", "qtszb", "房租收入"},
        // Windows without a print button of their own: the list alone.
        PrintCase{"frmqtgl_cqkgl", "存取款单列表", "", "cqkb", "", nullptr, false, false},
        PrintCase{"frmqtgl_qtgl", "欠条列表", "", "qtb", "", nullptr, false, false},
        PrintCase{"frmqtgl_djgl", "定金单列表", "", "djb", "", nullptr, false, false},
        PrintCase{"frmqtgl_fltxgl", "返利提现单列表", "", "fltxb", "", nullptr, false, false}),
    [](const ::testing::TestParamInfo<PrintCase> &i) { return std::string(i.param.list); });

} // namespace

namespace
{

// A list's business date as its window writes it: in the system's short date
// form, or as stored where the list says no form, both sorted by the date
// when the user clicks the column's header (by text, 2009/12/1 would come
// before 2009/3/5).
struct DateCase {
    // Also the name of the test, so it must be unique among the rows.
    const char *list;
    const char *march;    // 2009-03-05 as the list shows it
    const char *december; // 2009-12-01
};

class ListDateTest : public AllWindowsTest, public ::testing::WithParamInterface<DateCase>
{
};

// Saves one document in March and one in December, then reads the date column before and after a
// click on its header. In the slash form, sorting by text would put December first and fail; in
// the stored form text and date give the same order, so there it is chiefly the form that is
// tested.
TEST_P(ListDateTest, ListDatesShowInTheListsFormAndSortByTheDate)
{
    const DateCase &c = GetParam();
    const QString name = QString::fromLatin1(c.list);
    // Set before the list is opened and kept to the end of the test, as the expected slash dates
    // are those of this locale.
    testenv::SystemLocale locale("zh_CN");
    other = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
    for (const QDate day : {QDate(2009, 3, 5), QDate(2009, 12, 1)}) {
        jxc::clock::setNow(QDateTime(day, QTime(9, 0)));
        // The documents take their date from the login's business date, so moving the clock is not
        // enough: the login is repeated for each day.
        loginAs(QStringLiteral("system"), jxc::clock::today());
        documentFor(name);
        // The money documents are saved under the number given; the next one
        // is given it again.
        for (const char *table : {"cqkb", "qtszb", "qtb", "djb"})
            testenv::exec(QStringLiteral("UPDATE %1 SET djh = 'M' || id WHERE djh = ?").arg(QLatin1String(table)),
                          {kProposed});
    }
    auto *list = qobject_cast<frames::DocumentListFrame *>(shell::WindowRegistry::instance().open(name));
    ASSERT_NE(list, nullptr) << c.list;
    // With this tag at 0 the refill lists March and December together, as the row count below
    // needs: the headings and two documents.
    list->cmbmonthTag = QStringLiteral("0");
    list->refill();
    ui::FlexGrid *g = list->VSFlexGrid1;
    ASSERT_EQ(g->rows(), 3);
    // Before any click the later document stands on top, so the click has an order to turn round.
    EXPECT_EQ(g->text(1, QStringLiteral("ywrq")), QString::fromLatin1(c.december));
    EXPECT_EQ(g->text(2, QStringLiteral("ywrq")), QString::fromLatin1(c.march));

    // The header is clicked with the mouse at a real position, so the window must be on screen and
    // laid out.
    onscreen::show(list);
    QHeaderView *header = g->view()->horizontalHeader();
    // The grid counts its columns one higher than the view's header counts its sections.
    const int section = g->colIndex(QStringLiteral("ywrq")) - 1;
    // A hidden column has width 0, and the click would land on its neighbour.
    ASSERT_GT(header->sectionSize(section), 0);
    // Aimed at the middle of the section, since a press near its edge would start resizing the
    // column. The section's position in the viewport allows for sideways scrolling.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
    // The first click sorts upwards, so March comes to the top.
    EXPECT_EQ(g->text(1, QStringLiteral("ywrq")), QString::fromLatin1(c.march));
    EXPECT_EQ(g->text(2, QStringLiteral("ywrq")), QString::fromLatin1(c.december));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListDateTest,
    ::testing::Values(DateCase{"frmjxcgl_cgrkgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_lsckgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_xshsgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_ckdbgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_bsbygl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_bsbywpgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_spczgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_fkdgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_cgflgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_xsflgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmjxcgl_xsshckgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmqtgl_cqkgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmqtgl_qtszgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmqtgl_qtgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmqtgl_djgl", "2009/3/5", "2009/12/1"},
                      DateCase{"frmqtgl_fltxgl", "2009/3/5", "2009/12/1"},
                      // Their windows name no form: the date as stored.
                      DateCase{"frmjxcgl_cgthgl", "2009-03-05", "2009-12-01"},
                      DateCase{"frmjxcgl_xsckgl", "2009-03-05", "2009-12-01"},
                      DateCase{"frmjxcgl_xsthgl", "2009-03-05", "2009-12-01"},
                      DateCase{"frmjxcgl_cghsgl", "2009-03-05", "2009-12-01"},
                      DateCase{"frmjxcgl_jrjcgl", "2009-03-05", "2009-12-01"},
                      DateCase{"frmjxcgl_skdgl", "2009-03-05", "2009-12-01"}),
    [](const ::testing::TestParamInfo<DateCase> &i) { return std::string(i.param.list); });

// Where the computer chose no locale (C, POSIX, C.UTF-8, as scripts and
// service managers set LC_ALL) a list, its printout and its export showed
// "5 Mar 2009" and wrote it as a text cell: they take the program's own
// form, and the export a date cell shown in it. A locale chosen gives its
// own form in all three.
TEST_F(AllWindowsTest, AListItsPrintoutAndItsExportWriteDatesInTheSystemsShortForm)
{
    // No date is set in this test: the expected texts rest on the fixture's business date being 5
    // March 2009. The one document serves all four locales.
    other = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
    documentFor(QStringLiteral("frmjxcgl_cgrkgl"));
    // For each locale, the date as the grid and the printout show it, and the number format the
    // exported cell must carry, such as 3/5/09 beside m/d/yy.
    const struct {
        const char *locale, *shown, *format;
    } cases[] = {{"C", "2009/3/5", "yyyy/m/d"},
                 {"POSIX", "2009/3/5", "yyyy/m/d"},
                 {"C.UTF-8", "2009/3/5", "yyyy/m/d"},
                 {"en_US", "3/5/09", "m/d/yy"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        // Lives for one pass of the loop, so each case opens, prints and exports under its own
        // locale.
        const testenv::SystemLocale locale(c.locale);
        const QString shown = QString::fromLatin1(c.shown);
        auto *list = qobject_cast<frames::DocumentListFrame *>(
            shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cgrkgl")));
        ASSERT_NE(list, nullptr);
        list->cmbmonthTag = QStringLiteral("0");
        list->refill();
        ui::FlexGrid *g = list->VSFlexGrid1;
        ASSERT_EQ(g->rows(), 2);
        EXPECT_EQ(g->text(1, QStringLiteral("ywrq")), shown);

        const QString printedText = printed(list->cmddy, QStringLiteral("list-") + QLatin1String(c.locale));
        EXPECT_TRUE(printedText.contains(shown)) << printedText.toStdString();

        const QString file = dir_->filePath(QStringLiteral("list-%1.xlsx").arg(QLatin1String(c.locale)));
        // The file name and the answer are queued before the click because the export asks for
        // them while the click is still running. The workbook is read straight afterwards.
        ui::testing::queueFileName(file);
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(list->cmddc);
        const std::vector<xlsx::Sheet> sheets = xlsx::readWorkbook(file);
        ASSERT_EQ(sheets.size(), 1u);
        // The column is looked up by its heading, as the export need not place it where the grid
        // does. It stays -1 if none of the first 64 headings matches, and the test stops there.
        int column = -1;
        for (int k = 0; k < 64 && column < 0; ++k)
            if (sheets[0].cell(0, k).toString() == g->textMatrix(0, g->colIndex(QStringLiteral("ywrq"))))
                column = k;
        ASSERT_GE(column, 0);
        // A date cell holds the days since 30 December 1899, here 39877 for 5 March 2009. It is
        // the same number under each locale; a date written as text would not match.
        EXPECT_EQ(sheets[0].cell(1, column), QVariant(double(QDate(1899, 12, 30).daysTo(QDate(2009, 3, 5)))));
        EXPECT_EQ(testxlsx::numberFormats(file).value(xlsx::cellRef(1, column)), QString::fromLatin1(c.format));
        // The next locale must get a newly opened list, not this window. Clearing drops the
        // registrations along with the windows, so they are made again.
        shell::WindowRegistry::instance().clear();
        app::registerAllWindows(shell::WindowRegistry::instance());
    }
}

// The delivery list's search was titled as the sales lists' one, the rebate
// lists' searches by their own list names, the sales return list's not as
// the sales lists' one.
TEST_F(AllWindowsTest, SearchDialogsCarryTheirListsTitles)
{
    const std::pair<const char *, const char *> cases[] = {{"frmjxcgl_xsshckgl", "送货出库查询"},
                                                           {"frmjxcgl_cgflgl", "返利入库查询"},
                                                           {"frmjxcgl_xsflgl", "返利入库查询"},
                                                           {"frmjxcgl_xsckgl", "销售查询"},
                                                           {"frmjxcgl_xsthgl", "销售查询"}};
    for (const auto &[name, title] : cases) {
        auto *list = qobject_cast<frames::DocumentListFrame *>(
            shell::WindowRegistry::instance().open(QString::fromLatin1(name)));
        ASSERT_NE(list, nullptr) << name;
        // click() does nothing on a disabled button, so the dialog would not open and the title
        // would compare as empty.
        ASSERT_TRUE(list->cmdcz->isEnabled()) << name;
        QString shown;
        ui::testing::queueModal([&](QDialog *d) {
            shown = d->windowTitle();
            return int(QDialog::Rejected);
        });
        list->cmdcz->click();
        EXPECT_EQ(shown, QString::fromUtf8(title)) << name;
    }
}

// A date typed into a period box fills the list as soon as it stands whole,
// its day typed (two digits, or one no second can follow), once, and not
// again as the box is left; no part typed before it fills anything. Every
// list with period boxes: the document lists, the debt query and the stock
// ledger, typed as a clerk types, key by key into the focused box.
TEST_F(AllWindowsTest, ADateTypedWholeIntoAPeriodBoxFillsTheListOnce)
{
    // All but the last two are document lists. The debt query and the stock ledger are opened and
    // filled in their own ways below.
    const char *const lists[] = {
        "frmjxcgl_cgrkgl", "frmjxcgl_cgthgl", "frmjxcgl_xsckgl", "frmjxcgl_lsckgl", "frmjxcgl_xsthgl",
        "frmjxcgl_ckdbgl", "frmjxcgl_bsbygl", "frmjxcgl_jrjcgl", "frmjxcgl_cghsgl", "frmjxcgl_xshsgl",
        "frmjxcgl_bsbywpgl", "frmjxcgl_spczgl", "frmjxcgl_fkdgl", "frmjxcgl_skdgl", "frmjxcgl_cgflgl",
        "frmjxcgl_xsflgl", "frmqtgl_cqkgl", "frmqtgl_qtszgl", "frmqtgl_qtgl", "frmqtgl_djgl",
        "frmqtgl_fltxgl", "frmjxcgl_xsshckgl", "frmjbxx_qkcx", "frmbbcx_kcmx_cgxs"};
    // How the date is typed: into which box, after a click left of which of
    // its characters, and the keys; the list fills at the last key.
    const struct Way {
        // Says which box is typed into: dtpjzrq if true, dtpqsrq if false.
        bool end; // the end of the period, else its start
        int clickAfter;
        const char *keys;
        QDate date;
    } ways[] = {
        {true, 2, "2009-04-30", QDate(2009, 4, 30)}, // whole over the year, a day of two digits
        {false, 9, "28", QDate(2009, 1, 28)},         // the day alone
        {false, 2, "2009/2/5", QDate(2009, 2, 5)},    // a day of one digit no second can follow
    };
    other = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
    for (const char *name : lists) {
        SCOPED_TRACE(name);
        const QString list = QString::fromLatin1(name);
        // The two queries have no document kind of their own and documentFor() would save nothing
        // for them, so they get a purchase receipt. The documents pile up over the loop, which is
        // why the checks ask for more than the heading row and not for an exact count.
        documentFor(list == QLatin1String("frmjbxx_qkcx") || list == QLatin1String("frmbbcx_kcmx_cgxs")
                        ? QStringLiteral("frmjxcgl_cgrkgl")
                        : list);
        QWidget *w = nullptr;
        ui::FlexGrid *grid = nullptr;
        std::unique_ptr<openings::frmjbxx_qkcx> debts;
        if (list == QLatin1String("frmjbxx_qkcx")) {
            // The receipt was saved as paid in full, so a debt is written onto it for the query to
            // find.
            testenv::exec(QStringLiteral("UPDATE cgb SET qkje = 125 WHERE dwid = ?"), {supplierA});
            // Built here rather than opened through the registry, because it must be told its
            // partner before it is shown. debts owns the window; w merely points to it.
            debts = std::make_unique<openings::frmjbxx_qkcx>();
            debts->dwid = supplierA;
            debts->partnerKind = 1;
            w = debts.get();
            onscreen::show(w);
            grid = debts->VSFlexGrid1;
        } else {
            w = shell::WindowRegistry::instance().open(list);
            ASSERT_NE(w, nullptr);
            onscreen::show(w);
            if (auto *report = qobject_cast<reports::ReportWindow *>(w)) {
                // The ledger shows one goods item, so it is given the beer before its grid is
                // fetched.
                report->setLedgerGoods(beer);
                grid = report->shownGrid();
            } else {
                grid = qobject_cast<frames::DocumentListFrame *>(w)->VSFlexGrid1;
            }
        }
        // Found by object name, which lets one loop serve three unrelated window classes.
        auto *from = w->findChild<QDateEdit *>(QStringLiteral("dtpqsrq"));
        auto *to = w->findChild<QDateEdit *>(QStringLiteral("dtpjzrq"));
        ASSERT_TRUE(from && to);
        onscreen::click(w->findChild<QRadioButton *>(QStringLiteral("optqz")));
        // Set in code before the spy below exists, so fills caused by these two calls are not
        // counted.
        from->setDate(QDate(2009, 1, 1));
        to->setDate(QDate(2009, 3, 31));
        ASSERT_GT(grid->rows(), 1) << "the document is not listed";
        // Each fill cuts the grid back before it lists the document again.
        QSignalSpy fills(grid->view()->model(), &QAbstractItemModel::rowsRemoved);
        // The ways follow one another in the same window. The period goes from 1 January - 31
        // March to an end of 30 April, then to a start of 28 January, then of 5 February. The
        // document of 5 March stays inside each time, as the last check needs.
        for (const Way &way : ways) {
            SCOPED_TRACE(way.keys);
            QDateEdit *box = way.end ? to : from;
            fills.clear();
            onscreen::clickInText(box, way.clickAfter);
            ASSERT_TRUE(box->hasFocus());
            const QString keys = QString::fromLatin1(way.keys);
            for (int k = 0; k < keys.size(); ++k) {
                onscreen::type(keys.mid(k, 1));
                // No fill may come before the last key. With 28 the count is 0 after the 2, which
                // a second digit could follow, and 1 after the 8; with 2009/2/5 the lone 5 already
                // completes the day.
                EXPECT_EQ(fills.count(), k + 1 == keys.size() ? 1 : 0) << "after " << keys.left(k + 1).toStdString();
            }
            EXPECT_EQ(box->date(), way.date);
            // Leaving the box ends the editing, which must not fill the list a second time: the
            // count stays at 1.
            onscreen::press(Qt::Key_Tab);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(fills.count(), 1) << "left";
            EXPECT_GT(grid->rows(), 1);
        }
        w->close();
    }
}

} // namespace
