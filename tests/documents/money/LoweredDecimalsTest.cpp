// Documents stored while four amount decimals were set, opened after they
// were lowered to two and saved unchanged through their windows: nothing in
// the database moves. A voucher allocated after the lowering keeps each
// partner's debt the exact sum of its documents' open amounts, and an income
// or expense line is held whole on its own, as a goods line is.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/MoneyPosting.h"
#include "documents/core/Posting.h"
#include "documents/core/Rebate.h"
#include "documents/core/Voucher.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/money/IncomeExpense.h"
#include "documents/money/Memos.h"
#include "documents/money/Transfer.h"
#include "documents/money/Vouchers.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"
#include "documents/purchase/Register.h"
#include "documents/rebates/RebateFrames.h"
#include "documents/rebates/Rebates.h"
#include "documents/recycling/ArticleLineEditor.h"
#include "documents/recycling/Recycling.h"
#include "documents/sales/Delivery.h"
#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesDelivery.h"
#include "documents/sales/SalesIssue.h"
#include "documents/sales/SalesReturn.h"
#include "documents/stock/StockWindows.h"
#include "platform/xlsx/Workbook.h"
#include "reports/Register.h"
#include "reports/ReportWindow.h"
#include "shared/Format.h"
#include "shared/MoneyUpper.h"
#include "shared/input/StoredFigure.h"
#include "shell/WindowRegistry.h"
#include "XlsxParts.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The figures a save could move, row by row: every column but the row's id,
// its time stamp and its voucher (a transfer's edit stores it as a new row,
// a document's save writes its settlement voucher anew), each number as the
// double it is.
std::string storedFigures()
{
    return testenv::storedRows({"cgb", "cgb_mx", "xsb", "xsb_mx", "fkb", "fkb_mx", "skb", "skb_mx", "qtszb", "qtszb_mx",
                                "cqkb", "qtb", "djb", "flb", "flb_mx", "fltxb", "wldwb", "yhzhb", "spxxb", "ckglb_mx",
                                "xsshckb", "xsshckb_mx"},
                               {QStringLiteral("id"), QStringLiteral("sjrq"), QStringLiteral("fkbid"),
                                QStringLiteral("skbid")});
}

class LoweredDecimalsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Opening stock, so that sales can go out.
        testenv::exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, 1000, 1)"), {warehouse, beer});
        testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000)"), {warehouse, beer});
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 1000, pjjj = 1 WHERE id=?"), {beer});
        setDecimals(4);
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn, 4);
    }

    static void setDecimals(int decimals)
    {
        loginState().AmountDecimals = qint16(decimals);
        testenv::exec(QStringLiteral("UPDATE xtglb SET jews=?"), {decimals});
    }

    static void setQuantityDecimals(int decimals)
    {
        loginState().QuantityDecimals = qint16(decimals);
        testenv::exec(QStringLiteral("UPDATE xtglb SET xsws=?"), {decimals});
    }

    static posting::Session session() { return posting::Session::fromLogin(); }

    // A goods document of `kind` with one beer line (or one of `item`) of
    // sl × dj, paid `paid` at once from the bank.
    qint64 goods(posting::KindId kind, double sl, double dj, double paid, qint64 partner = 0, qint64 item = 0)
    {
        return goods(kind, {{item != 0 ? item : beer, sl, dj, {}}}, paid, partner);
    }

    // The same with the lines given, at no discount.
    qint64 goods(posting::KindId kind, const std::vector<posting::DraftLine> &lines, double paid, qint64 partner = 0)
    {
        auto conn = glmk::OpenData();
        const posting::Result r =
            posting::save(*conn, posting::kind(kind), goodsDraft(kind, lines, paid, partner), 0, session());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // That document's draft, at the decimals set now.
    posting::Draft goodsDraft(posting::KindId kind, const std::vector<posting::DraftLine> &lines, double paid,
                              qint64 partner = 0) const
    {
        const posting::DocumentKind &k = posting::kind(kind);
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = loginState().BusinessDate;
        d.dwid = partner != 0 ? partner : k.partnerType == 1 ? supplierA : customer;
        d.ckid = warehouse;
        d.jbrid = employee;
        d.yhzhid = bank;
        d.zdr = loginState().SessionOperatorName;
        d.lines = lines;
        fmt::Sum total(loginState().AmountDecimals);
        for (const posting::DraftLine &l : lines)
            total.add(fmt::lineAmount(l.sl, l.dj, loginState().AmountDecimals));
        d.yhhje = total.value();
        d.sfje = paid;
        return d;
    }

    // A rebate of the side to `partner` over yesterday and today, a line of
    // each goods at its rebate price.
    qint64 rebate(posting::RebateSide side, qint64 partner, const std::vector<std::pair<qint64, double>> &lines)
    {
        posting::RebateDraft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = loginState().BusinessDate;
        d.dwid = partner;
        d.jbrid = employee;
        d.zdr = loginState().SessionOperatorName;
        for (const auto &[spid, fldj] : lines)
            d.lines.push_back({spid, d.ywrq.addDays(-1), d.ywrq, fldj, {}});
        return stored(posting::saveRebate(*glmk::OpenData(), posting::rebateKind(side), d, 0, session()));
    }

    // A sales rebate, stored at four decimals, to a customer of its own (so
    // it covers only its sale) of beerSold beer and lagerSold lager sold,
    // at the rebate prices given; its id, and the customer in *partner.
    qint64 salesRebateOfItsOwn(double beerSold, double beerPrice, double lagerSold, double lagerPrice, qint64 *partner)
    {
        setDecimals(4);
        setQuantityDecimals(4);
        const int n = ++ownCustomers_;
        *partner = insert(
            QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (2, ?, ?, ?, 0)"),
            {QStringLiteral("FL%1").arg(n), QStringLiteral("返利饭店%1").arg(n), QStringLiteral("FLFD%1").arg(n)});
        goods(posting::KindId::SalesIssue, {{beer, beerSold, 2.31, {}}, {lager, lagerSold, 2.31, {}}}, 0, *partner);
        return rebate(posting::RebateSide::Sales, *partner, {{beer, beerPrice}, {lager, lagerPrice}});
    }

    // 1000 lager on hand, as an opening left them, so that it can go out.
    void lagerOnHand()
    {
        testenv::exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, 1000, 1)"),
                      {warehouse, lager});
        testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000)"),
                      {warehouse, lager});
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 1000, pjjj = 1 WHERE id=?"), {lager});
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn, 4);
    }

    static double rebateFigure(qint64 id, const char *column)
    {
        return number(QStringLiteral("SELECT %1 FROM flb WHERE id=?").arg(QLatin1String(column)), {id});
    }

    // A delivery of sl beer at dj to the customer, paid into the bank.
    delivery::Draft delivered(double sl, double dj) const
    {
        delivery::Draft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = loginState().BusinessDate;
        d.dwid = customer;
        d.ckid = warehouse;
        d.jbrid = employee;
        d.yhzhid = bank;
        d.zdr = loginState().SessionOperatorName;
        d.goods = {{beer, sl, 0, dj, {}}};
        return d;
    }

    // A user's voucher of the side writing `amount` off one document.
    qint64 voucher(posting::VoucherSide side, qint64 doc, double amount)
    {
        const bool pay = side == posting::VoucherSide::Payment;
        posting::VoucherDraft v;
        v.djh = v.autodjh = QStringLiteral("new");
        v.ywrq = loginState().BusinessDate;
        v.dwid = pay ? supplierA : customer;
        v.yhzhid = bank;
        v.jbrid = employee;
        v.zdr = loginState().SessionOperatorName;
        v.fkje = amount;
        posting::VoucherLine l;
        l.table = pay ? QStringLiteral("cgb") : QStringLiteral("xsb");
        l.docId = doc;
        l.hxje = amount;
        v.lines = {l};
        auto conn = glmk::OpenData();
        const posting::Result r = posting::saveVoucher(*conn, posting::voucherKind(side), v, 0, session());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    static qint64 stored(const posting::Result &r)
    {
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_, 4)).toStdString(), "");
    }

    // The window shown and saved as it opened: "保存成功!", and the figures
    // stand as before.
    void savedUnchanged(std::unique_ptr<QWidget> w, const std::function<std::string()> &figures,
                        const std::string &before, const std::function<void(QWidget *)> &touch = {})
    {
        onscreen::show(w.get());
        if (touch)
            touch(w.get());
        ui::testing::messages().clear();
        auto *save = w->findChild<QPushButton *>(QStringLiteral("cmdbc"));
        ASSERT_TRUE(save && save->isEnabled());
        onscreen::click(save);
        EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
        EXPECT_EQ(figures(), before);
        expectLedgerHolds();
        w.reset();
        testenv::closeTopLevelWindows();
    }

    // The first line opened with 修改商品 (`modify`) and written back with
    // 确定 as it stood.
    template <class Editor> void modifiedAsItWas(ui::FlexGrid *grid, QPushButton *modify)
    {
        grid->select(1, 0);
        onModal<Editor>([](Editor *ed) {
            onscreen::show(ed);
            onscreen::click(ed->cmdedit);
        });
        onscreen::click(modify);
    }

    // What a user types over a box's whole text: the box clicked, its text
    // selected from its start to its end, and typed over.
    static void typedOver(QLineEdit *box, const QString &text)
    {
        onscreen::click(box);
        onscreen::press(Qt::Key_Home);
        onscreen::press(Qt::Key_End, Qt::ShiftModifier);
        onscreen::type(text);
    }

    // 修改 on a window's first line, `box` of its line editor typed over,
    // then `confirm` (确定).
    template <class Window, class Editor>
    static std::function<void(QWidget *, const QString &)> lineTypedIn(QLineEdit *const Editor::*box,
                                                                       QPushButton *Editor::*confirm)
    {
        return [box, confirm](QWidget *w, const QString &text) {
            auto *window = static_cast<Window *>(w);
            window->VSFlexGrid1->select(1, 0);
            onModal<Editor>([=](Editor *e) {
                onscreen::show(e);
                typedOver(e->*box, text);
                onscreen::click(e->*confirm);
            });
            onscreen::click(window->cmdxg);
        };
    }

    // One stored document of every window that saves a whole document, and
    // the window opened on it as its list opens it.
    struct StoredDocument {
        const char *name, *table;
        std::function<qint64()> store;
        std::function<std::unique_ptr<QWidget>(qint64)> open;
    };
    std::vector<StoredDocument> everyStoredDocument();

    ledger::Baseline base_;
    int ownCustomers_ = 0;
};

// A window of the kind opened on the stored row `id`, as its list opens it.
template <class W, class Member> std::function<std::unique_ptr<QWidget>(qint64)> opened(Member member)
{
    return [member](qint64 id) -> std::unique_ptr<QWidget> {
        auto w = std::make_unique<W>();
        w->Editbz = QStringLiteral("Edit");
        (*w).*member = id;
        return w;
    };
}

template <class W> std::function<std::unique_ptr<QWidget>(qint64)> openedEntry()
{
    return [](qint64 id) -> std::unique_ptr<QWidget> {
        auto w = std::make_unique<W>();
        w->Editbz = QStringLiteral("Edit");
        w->documentId = id;
        return w;
    };
}

std::vector<LoweredDecimalsTest::StoredDocument> LoweredDecimalsTest::everyStoredDocument()
{
    using K = posting::KindId;
    return {
        {"purchase receipt", "cgb", [this] { return goods(K::PurchaseReceipt, 1.2345, 2.31, 1.0001); },
         openedEntry<purchase::frmjxcgl_cgrkd>()},
        {"purchase return", "cgb", [this] { return goods(K::PurchaseReturn, 1.2345, 2.31, 1.0001); },
         openedEntry<purchase::frmjxcgl_cgthd>()},
        {"sales issue", "xsb", [this] { return goods(K::SalesIssue, 1.2345, 2.31, 1.0001); },
         openedEntry<sales::frmjxcgl_xsckd>()},
        {"sales return", "xsb", [this] { return goods(K::SalesReturn, 1.2345, 2.31, 1.0001); },
         openedEntry<sales::frmjxcgl_xsthd>()},
        {"sales delivery", "xsshckb",
         [this] {
             // Every delivery can take articles back: the master data holds some.
             testenv::exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP001', '啤酒箱')"));
             return stored(delivery::save(*glmk::OpenData(), delivery::Mode::Add, delivered(1.2345, 2.3105), 0,
                                          session()));
         },
         openedEntry<sales::frmjxcgl_xsshckd>()},
        {"payment voucher", "fkb",
         [this] { return voucher(posting::VoucherSide::Payment, goods(K::PurchaseReceipt, 1, 0.2049, 0), 0.1049); },
         opened<money::frmjxcgl_fkd>(&money::frmjxcgl_fkd::voucherId)},
        {"receipt voucher", "skb",
         [this] { return voucher(posting::VoucherSide::Receipt, goods(K::SalesIssue, 1, 0.2049, 0), 0.1049); },
         opened<money::frmjxcgl_skd>(&money::frmjxcgl_skd::voucherId)},
        {"transfer between accounts", "cqkb",
         [this] {
             return stored(posting::saveTransfer(*glmk::OpenData(),
                                                 {QStringLiteral("new"), QStringLiteral("new"), loginState().BusinessDate, cash, bank,
                                                  0.1049, employee, loginState().SessionOperatorName, {}},
                                                 0, session()));
         },
         opened<money::frmqtgl_cqkd>(&money::frmqtgl_cqkd::cqkbid)},
        {"other income and expense", "qtszb",
         [this] {
             posting::IncomeDraft d{QStringLiteral("new"), QStringLiteral("new"), loginState().BusinessDate, bank, employee,
                                    loginState().SessionOperatorName};
             d.lines = {{QStringLiteral("房租收入"), QStringLiteral("收入"), 0.1049},
                        {QStringLiteral("水电费"), QStringLiteral("支出"), -0.0051}};
             return stored(posting::saveIncome(*glmk::OpenData(), d, 0, session()));
         },
         opened<money::frmqtgl_qtszd>(&money::frmqtgl_qtszd::qtszbid)},
        {"IOU", "qtb",
         [this] {
             return stored(posting::saveIou(*glmk::OpenData(),
                                            {QStringLiteral("new"), QStringLiteral("new"), loginState().BusinessDate, customer, 0,
                                             0.1049, employee, loginState().SessionOperatorName},
                                            0, session()));
         },
         opened<money::frmqtgl_qtd>(&money::frmqtgl_qtd::qtbid)},
        {"deposit", "djb",
         [this] {
             return stored(posting::saveDeposit(*glmk::OpenData(),
                                                {QStringLiteral("new"), QStringLiteral("new"), customer, loginState().BusinessDate,
                                                 0.1049, bank, employee, loginState().SessionOperatorName},
                                                0, session()));
         },
         opened<money::frmqtgl_djd>(&money::frmqtgl_djd::djbid)},
        {"purchase rebate", "flb",
         [this] {
             goods(K::PurchaseReceipt, 1.2345, 2.31, 0);
             posting::RebateDraft d;
             d.djh = d.autodjh = QStringLiteral("new");
             d.ywrq = loginState().BusinessDate;
             d.dwid = supplierA;
             d.jbrid = employee;
             d.zdr = loginState().SessionOperatorName;
             d.lines = {{beer, loginState().BusinessDate.addDays(-1), loginState().BusinessDate, 0.1049, {}}};
             return stored(posting::saveRebate(*glmk::OpenData(), posting::rebateKind(posting::RebateSide::Purchase),
                                               d, 0, session()));
         },
         opened<rebates::frmjxcgl_cgfld>(&rebates::frmjxcgl_cgfld::flbid)},
        {"rebate cash-out", "fltxb",
         [this] {
             testenv::exec(QStringLiteral("UPDATE wldwb SET flje = 1 WHERE id=?"), {supplierA});
             auto conn = glmk::OpenData();
             base_ = ledger::baseline(*conn, 4);
             return stored(posting::saveCashOut(*conn,
                                                {QStringLiteral("new"), QStringLiteral("new"), loginState().BusinessDate, supplierA,
                                                 employee, loginState().SessionOperatorName, {}, 0.1049},
                                                0, session(), {}));
         },
         opened<rebates::frmqtgl_fltxd>(&rebates::frmqtgl_fltxd::fltxbid)},
    };
}

// Each figure a save sends back was shown rounded (2.8517 as 2.85): the
// earlier mend kept only the goods lines' cells, and the header's total,
// discounted total, paid and open amounts, a voucher's amount and write-off
// (moving the bank), the other money documents' amounts and the rebates'
// were stored as shown, and a delivery's lines and totals.
TEST_F(LoweredDecimalsTest, AnUnchangedSaveAfterTheDecimalsWereLoweredMovesNothing)
{
    for (const StoredDocument &c : everyStoredDocument()) {
        SCOPED_TRACE(c.name);
        setDecimals(4);
        const qint64 id = c.store();
        const std::string before = storedFigures();
        setDecimals(2);
        savedUnchanged(c.open(id), storedFigures, before);
    }
}

// A number, maker and remark another program stored longer than their boxes
// were cut as the document opened, and a save left alone stored them cut.
TEST_F(LoweredDecimalsTest, ATextStoredLongerThanItsBoxIsSavedWholeWithTheDocument)
{
    const QString maker = QString(40, u'王'), remark = QString(200, u'注');
    int n = 0;
    for (const StoredDocument &c : everyStoredDocument()) {
        SCOPED_TRACE(c.name);
        // Two kinds share a table and a number names one document of it.
        const QString number = QStringLiteral("DJ-%1-").arg(++n) + QString(55, u'9');
        const qint64 id = c.store();
        testenv::exec(QStringLiteral("UPDATE %1 SET djh=?, zdr=?, bz=? WHERE id=?").arg(QLatin1String(c.table)),
                      {number, maker, remark, id});
        // A save may store the document anew, as the table's last row.
        const auto texts = [&] {
            return testenv::scalar(QStringLiteral("SELECT djh || '/' || zdr || '/' || bz FROM %1 ORDER BY id DESC LIMIT 1")
                                       .arg(QLatin1String(c.table)))
                .toString()
                .toStdString();
        };
        std::unique_ptr<QWidget> w = c.open(id);
        onscreen::show(w.get());
        for (const auto &[box, text] : {std::pair{"txtdjh", number}, std::pair{"txtzdr", maker}, std::pair{"txtbz", remark}})
        {
            const auto *shown = w->findChild<QLineEdit *>(QLatin1String(box));
            ASSERT_NE(shown, nullptr) << box;
            EXPECT_EQ(shown->text().toStdString(), text.toStdString()) << box;
        }
        savedUnchanged(std::move(w), texts, texts());
    }
}

// A rebate over 2.2345 bought (0.2344) and one over 2.2345 sold (0.2532),
// and a delivery of 2.2345 at 2.3105 confirmed with 1.2345 kept, 0.3333
// returned, 3.2051 articles at 0.5049 taken back and 1.0001 paid, all stored
// at four amount and quantity decimals; the amounts, the quantities or both
// lowered to two or none, the rebate saved unchanged and the delivery
// confirmed again unchanged through their windows. The rebate once stored
// the quantity it showed (2.23) and a due and granted rebate worked out from
// it, moving the partner's rebate balance; the confirmation read its
// returned goods and articles back from their cells' texts (3.21 at 0.50)
// and moved the customer's debt, the articles' stock and average price.
TEST_F(LoweredDecimalsTest, AnUnchangedRebateOrConfirmationMovesNothingAfterEitherDecimalsWereLowered)
{
    const qint64 crate = insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, kcsl, pjdj) VALUES ('WP009', '酒箱', 1000, 0.5)"));
    testenv::exec(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) VALUES (?, 1000, 0.5)"), {crate});
    {
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn, 4);
    }
    using K = posting::KindId;
    const auto onDay = [] { return loginState().BusinessDate; };
    const auto rebate = [&](posting::RebateSide side, double fldj) {
        const bool purchase = side == posting::RebateSide::Purchase;
        goods(purchase ? K::PurchaseReceipt : K::SalesIssue, 2.2345, 2.31, 0);
        posting::RebateDraft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = onDay();
        d.dwid = purchase ? supplierA : customer;
        d.jbrid = employee;
        d.zdr = loginState().SessionOperatorName;
        d.lines = {{beer, onDay().addDays(-1), onDay(), fldj, {}}};
        return stored(posting::saveRebate(*glmk::OpenData(), posting::rebateKind(side), d, 0, session()));
    };
    const auto confirmedDelivery = [&] {
        delivery::Draft d = delivered(2.2345, 2.3105);
        const qint64 id = stored(delivery::save(*glmk::OpenData(), delivery::Mode::Add, d, 0, session()));
        d.djh = testenv::scalar(QStringLiteral("SELECT djh FROM xsshckb WHERE id=?"), {id}).toString();
        d.goods[0].shsl = 1.2345;
        d.returns = {{beer, 0.3333, 1.2345, {}}};
        d.articles = {{crate, 3.2051, 0.5049, {}}};
        d.yhhje = fmt::lineAmount(1.2345, 2.3105, 4);
        d.sfje = 1.0001;
        stored(delivery::save(*glmk::OpenData(), delivery::Mode::Confirm, d, id, session()));
        return id;
    };
    const auto toConfirm = [](qint64 id) -> std::unique_ptr<QWidget> {
        auto w = std::make_unique<sales::frmjxcgl_xsshckd>();
        w->Editbz = QStringLiteral("Editck");
        w->xsshckbid = id;
        return w;
    };
    // The window shows what the delivery owes as stored (2.8523 − 0.4115 −
    // 1.6183 − 1.0001), not the difference of its shown texts.
    const auto showsStoredDebt = [](QWidget *w) {
        auto *d = static_cast<sales::frmjxcgl_xsshckd *>(w);
        EXPECT_EQ(d->txtqkje->text(), fmt::amount(-0.1776));
        EXPECT_EQ(d->txtthhj->text(), fmt::amount(0.4115));
        EXPECT_EQ(d->txtshje->text(), fmt::amount(2.8523));
        EXPECT_EQ(d->txthshj->text(), fmt::amount(1.6183));
    };
    // 修改商品 then 确定 on the goods line as it stands (the delivery's kept
    // quantity was read back from its cell's text).
    const auto lineLeftAsItWas = [this, showsStoredDebt](QWidget *w) {
        auto *d = static_cast<sales::frmjxcgl_xsshckd *>(w);
        modifiedAsItWas<sales::frmjxcgl_xsshckd_editck>(d->VSFlexGrid1, d->cmdxg);
        showsStoredDebt(w);
    };
    const auto rebateLineLeftAsItWas = [this](QWidget *w) {
        auto *r = static_cast<rebates::RebateEntryFrame *>(w);
        modifiedAsItWas<rebates::RebateLineEditor>(r->VSFlexGrid1, r->cmdxg);
    };
    struct Kind {
        const char *name;
        std::function<qint64()> store;
        std::function<std::unique_ptr<QWidget>(qint64)> open;
        std::function<void(QWidget *)> touch = {};
    };
    const Kind kinds[] = {
        {"purchase rebate", [&] { return rebate(posting::RebateSide::Purchase, 0.1049); },
         opened<rebates::frmjxcgl_cgfld>(&rebates::frmjxcgl_cgfld::flbid)},
        {"sales rebate", [&] { return rebate(posting::RebateSide::Sales, 0.1133); },
         opened<rebates::frmjxcgl_xsfld>(&rebates::frmjxcgl_xsfld::flbid)},
        {"purchase rebate after its line was changed to what it was",
         [&] { return rebate(posting::RebateSide::Purchase, 0.1049); },
         opened<rebates::frmjxcgl_cgfld>(&rebates::frmjxcgl_cgfld::flbid), rebateLineLeftAsItWas},
        {"delivery confirmed again", confirmedDelivery, toConfirm, showsStoredDebt},
        {"delivery confirmed again after its line was changed to what it was", confirmedDelivery, toConfirm,
         lineLeftAsItWas},
    };
    // Amount and quantity decimals the figures are shown at.
    const std::pair<int, int> lowered[] = {{2, 4}, {4, 2}, {2, 2}, {0, 4}, {4, 0}, {0, 0}};
    for (const Kind &k : kinds) {
        for (const auto &[amounts, quantities] : lowered) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(amounts) + "/" + std::to_string(quantities));
            setDecimals(4);
            setQuantityDecimals(4);
            const qint64 id = k.store();
            // A regenerated document has new ids to link it: the figures stand
            // without them.
            const auto figures = [] {
                return testenv::storedRows({"cgb", "cgb_mx", "xsb", "xsb_mx", "hsb", "hsb_mx", "skb", "skb_mx", "flb",
                                            "flb_mx", "flb_cgxs", "wldwb", "yhzhb", "spxxb", "ckglb_mx", "hswpb",
                                            "xsshckb", "xsshckb_mx"},
                                           {QStringLiteral("id"), QStringLiteral("sjrq"), QStringLiteral("skbid"),
                                            QStringLiteral("xsbid"), QStringLiteral("hsbid")});
            };
            const std::string before = figures();
            setDecimals(amounts);
            setQuantityDecimals(quantities);
            savedUnchanged(k.open(id), figures, before, k.touch);
        }
    }
    setQuantityDecimals(2);
}

// A goods line of 3 × 12.3456 (37.0368), 10.1234 paid, stored at four amount
// and quantity decimals, the decimals lowered: 修改商品 then 确定 on the line
// left as it was read the price back from the cell's shown text (12.35) and
// wrote the amount from it, so the line command's reset of the discounted
// amount and the payment stored 37.05 against a total of 37.0368; 新增商品
// then 退出 reset them from the line total's shown text (37.04), and the debt
// the window showed was the difference of the shown texts (26.92 where the
// list shows 26.91). Now the line keeps its figures, the line command resets
// the discounted amount and the payment to the stored total, and nothing
// else moves.
TEST_F(LoweredDecimalsTest, ALineCommandLeftUnchangedAfterTheDecimalsWereLoweredResetsFromTheStoredFigures)
{
    using K = posting::KindId;
    const auto entry = [](auto *w) { return std::unique_ptr<frames::EntryFrame>(w); };
    // The line editor answers 确定 (or 退出) as soon as it opens.
    const auto goodsEditor = [](bool modify) {
        onModal<frames::LineEditorFrame>([modify](frames::LineEditorFrame *ed) {
            onscreen::show(ed);
            onscreen::click(modify ? ed->cmdedit : ed->cmdtc);
        });
    };
    const auto articleEditor = [](bool modify) {
        onModal<recycling::ArticleLineEditor>([modify](recycling::ArticleLineEditor *ed) {
            onscreen::show(ed);
            onscreen::click(modify ? ed->cmdedit : ed->cmdtc);
        });
    };
    const qint64 crate =
        insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, pysz) VALUES ('WP0009', '周转箱', 'ZZX')"));
    const struct {
        const char *name;
        K kind;
        const char *table;
        std::function<std::unique_ptr<frames::EntryFrame>()> make;
        std::function<void(bool)> editor;
        bool articles = false;
        bool paysAll = false; // a counter sale is paid whole
    } kinds[] = {
        {"purchase receipt", K::PurchaseReceipt, "cgb", [&] { return entry(new purchase::frmjxcgl_cgrkd); }, goodsEditor},
        {"purchase return", K::PurchaseReturn, "cgb", [&] { return entry(new purchase::frmjxcgl_cgthd); }, goodsEditor},
        {"sales issue", K::SalesIssue, "xsb", [&] { return entry(new sales::frmjxcgl_xsckd); }, goodsEditor},
        {"retail issue", K::RetailIssue, "xsb", [&] { return entry(new sales::frmjxcgl_lsckd); }, goodsEditor, false,
         true},
        {"sales return", K::SalesReturn, "xsb", [&] { return entry(new sales::frmjxcgl_xsthd); }, goodsEditor},
        {"purchase recycling", K::PurchaseRecycling, "hsb", [&] { return entry(new recycling::frmjxcgl_cghsd); },
         articleEditor, true},
        {"sales recycling", K::SalesRecycling, "hsb", [&] { return entry(new recycling::frmjxcgl_xshsd); },
         articleEditor, true},
    };
    const struct {
        int amounts, quantities;
    } lowered[] = {{2, 4}, {4, 2}, {2, 2}, {0, 4}, {4, 0}, {0, 0}};
    const struct {
        double sl, dj;
    } lines[] = {{3, 12.3456}, {2.2345, 12.3456}};
    const auto setBoth = [](int amounts, int quantities) {
        setDecimals(amounts);
        loginState().QuantityDecimals = qint16(quantities);
        testenv::exec(QStringLiteral("UPDATE xtglb SET xsws=?"), {quantities});
    };
    for (const auto &k : kinds)
        for (const auto &d : lowered)
            for (const auto &line : lines)
                for (const bool modify : {true, false}) {
                    SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(d.amounts) + "/" +
                                 std::to_string(d.quantities) + ", " + std::to_string(line.sl) + " × 12.3456, " +
                                 (modify ? "修改商品 → 确定" : "新增商品 → 退出"));
                    setBoth(4, 4);
                    const qint64 id =
                        goods(k.kind, line.sl, line.dj, k.paysAll ? fmt::lineAmount(line.sl, line.dj, 4) : 10.1234,
                              0, k.articles ? crate : 0);
                    const QString header = QStringLiteral("SELECT %2 FROM %1 WHERE id=?").arg(QLatin1String(k.table));
                    const auto stored = [&](const char *column) {
                        return number(header.arg(QLatin1String(column)), {id});
                    };
                    const double total = stored("hjje");
                    ASSERT_EQ(total, fmt::lineAmount(line.sl, line.dj, 4));
                    const std::string storedLines = testenv::storedRows({"cgb_mx", "xsb_mx", "hsb_mx"}, {QStringLiteral("id")});
                    setBoth(d.amounts, d.quantities);

                    std::unique_ptr<frames::EntryFrame> w = k.make();
                    w->Editbz = QStringLiteral("Edit");
                    w->documentId = id;
                    onscreen::show(w.get());
                    // The debt as the list shows it.
                    EXPECT_EQ(w->txtqkje->text(), fmt::amount(stored("qkje")));
                    ASSERT_GE(w->VSFlexGrid1->rows(), 2);
                    w->VSFlexGrid1->select(1, 0);
                    k.editor(modify);
                    onscreen::click(modify ? w->cmdxg : w->cmdxz);
                    EXPECT_EQ(w->txtyhhje->text(), fmt::amount(total));
                    EXPECT_EQ(w->txtqkje->text(), fmt::amount(0));
                    ui::testing::messages().clear();
                    onscreen::click(w->cmdbc);
                    EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
                    EXPECT_EQ(testenv::storedRows({"cgb_mx", "xsb_mx", "hsb_mx"}, {QStringLiteral("id")}), storedLines);
                    EXPECT_EQ(stored("hjje"), total);
                    EXPECT_EQ(stored("yhhje"), total);
                    EXPECT_EQ(stored("sfje"), total);
                    EXPECT_EQ(stored("qkje"), 0);
                    expectLedgerHolds();
                    w.reset();
                    testenv::closeTopLevelWindows();
                }
}

// A receipt of 3 × 12.3456 (37.0368) and 1 × 1 stored at four amount
// decimals, lowered to two, the second line's quantity typed as 2: the first
// line's cell showed the product of its shown figures (3 × 12.35 = 37.05),
// the window totalled the cells to 39.05 and the line command reset the
// discounted amount and the payment to it, while the save totalled the
// stored lines to 39.04: the supplier was paid 0.01 over the goods.
TEST_F(LoweredDecimalsTest, ALineEditedAfterTheDecimalsWereLoweredTotalsTheOtherLinesAsTheirDocumentStoredThem)
{
    const qint64 id = goods(posting::KindId::PurchaseReceipt, {{beer, 3, 12.3456, {}}, {lager, 1, 1, {}}}, 10.1234);
    ASSERT_EQ(number(QStringLiteral("SELECT hjje FROM cgb WHERE id=?"), {id}), 38.0368);
    setDecimals(2);

    purchase::frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.documentId = id;
    onscreen::show(&w);
    EXPECT_EQ(w.VSFlexGrid1->text(1, QStringLiteral("je")), QStringLiteral("37.04"));
    w.VSFlexGrid1->select(2, 0);
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        onscreen::show(ed);
        onscreen::click(ed->txtsl);
        onscreen::press(Qt::Key_End);
        for (int i = 0; i < 12; ++i)
            onscreen::press(Qt::Key_Backspace);
        onscreen::type(QStringLiteral("2"));
        onscreen::click(ed->cmdedit);
    });
    onscreen::click(w.cmdxg);
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("39.04"));
    EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("39.04"));
    ui::testing::messages().clear();
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
    const auto column = [&](const char *c) {
        return number(QStringLiteral("SELECT %1 FROM cgb WHERE id=?").arg(QLatin1String(c)), {id});
    };
    EXPECT_EQ(column("hjje"), 39.04);
    EXPECT_EQ(column("yhhje"), 39.04);
    EXPECT_EQ(column("sfje"), 39.04);
    EXPECT_EQ(column("qkje"), 0);
    // The edited document is totalled anew at the decimals now set.
    auto conn = glmk::OpenData();
    EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_, 2)).toStdString(), "");
}

// Three lines of 0.25 stored while two decimals were set (0.75), opened at
// one and a line deleted: the two left are worked out at one decimal each,
// as the save stores them, not shown as their stored 0.25 + 0.25.
TEST_F(LoweredDecimalsTest, ALineDeletedAfterTheDecimalsWereLoweredWorksOutEveryLineAtTheDecimalsSetNow)
{
    setDecimals(2);
    const qint64 id =
        goods(posting::KindId::PurchaseReceipt, {{beer, 1, 0.25, {}}, {lager, 1, 0.25, {}}, {beer, 1, 0.25, {}}}, 0);
    setDecimals(1);
    const double now = fmt::Sum(1).add(fmt::lineAmount(1, 0.25, 1)).add(fmt::lineAmount(1, 0.25, 1)).value();
    purchase::frmjxcgl_cgrkd w;
    w.Editbz = QStringLiteral("Edit");
    w.documentId = id;
    onscreen::show(&w);
    w.VSFlexGrid1->select(3, 0);
    ui::testing::queueAnswer(ui::Answer::Ok);
    onscreen::click(w.cmdsc);
    EXPECT_EQ(w.txthjje->text().toStdString(), fmt::amount(now).toStdString());
    EXPECT_EQ(glmk::SumCellFigures(w.VSFlexGrid1, QStringLiteral("je")), now);
    ui::testing::messages().clear();
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
    EXPECT_EQ(number(QStringLiteral("SELECT hjje FROM cgb WHERE id=?"), {id}), now);
}

// Sales of 0.1049, 0.2051 and 5.0001 stored at 4 decimals, a receipt of
// 0.30 allocated after the lowering (自动分配金额, and typed 0.10 / 0.20):
// the customer's debt was rounded as it moved (5.01) while the documents
// kept their finer open amounts (5.0101).
TEST_F(LoweredDecimalsTest, AnAllocationAfterTheDecimalsWereLoweredKeepsTheDebtTheSumOfItsDocuments)
{
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "自动分配金额" : "typed");
        // A customer of its own for each way.
        const QString name = automatic ? QStringLiteral("自动饭店") : QStringLiteral("手工饭店");
        const qint64 partner =
            insert(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (2, ?, ?, ?, 0)"),
                   {automatic ? "KH101" : "KH102", name, automatic ? "ZDFD" : "SGFD"});
        setDecimals(4);
        for (const double amount : {0.1049, 0.2051, 5.0001})
            goods(posting::KindId::SalesIssue, 1, amount, 0, partner);
        setDecimals(2);

        money::frmjxcgl_skd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onscreen::enter(w.txtdwmc, name);
        ASSERT_EQ(w.VSFlexGrid1->rows(), 4);
        w.cbojbr->setCurrentIndex(w.cbojbr->findText(QStringLiteral("张三")));
        onscreen::click(w.txtbcfkje);
        onscreen::press(Qt::Key_A, Qt::ControlModifier);
        onscreen::type(QStringLiteral("0.30"));
        if (automatic) {
            onscreen::click(w.cmdfp);
        } else {
            for (const auto &[row, typed] : {std::pair{1, "0.10"}, std::pair{2, "0.20"}}) {
                w.VSFlexGrid1->select(row, 0);
                onModal<money::VoucherAmountDialog>([typed](money::VoucherAmountDialog *d) {
                    onscreen::show(d);
                    onscreen::press(Qt::Key_A, Qt::ControlModifier);
                    onscreen::type(QString::fromUtf8(typed));
                    onscreen::click(d->cmdqd);
                });
                onscreen::click(w.cmdxgje);
            }
        }
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
        const double open = number(QStringLiteral("SELECT SUM(qkje) FROM xsb WHERE dwid=?"), {partner});
        EXPECT_EQ(fmt::roundTo(open, 4), 5.0101);
        EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {partner}), 5.0101);
        expectLedgerHolds();
    }
}

// Only the document's sum was held whole: lines of +10,000,000,000,000.00
// and −9,999,999,999,999.99 summed to 0.01 and were stored. (The window's
// line editor takes no such amount; the save is where the rule holds.)
TEST_F(LoweredDecimalsTest, AnIncomeLinePastFifteenDigitsIsRefusedAsAGoodsLineIs)
{
    setDecimals(2);
    const QString refusal = QStringLiteral("第1行：金额太大：最多15位有效数字（含小数位），请减少数量或单价！");
    posting::IncomeDraft d{QStringLiteral("new"), QStringLiteral("new"), loginState().BusinessDate, bank, employee,
                           loginState().SessionOperatorName};
    d.lines = {{QStringLiteral("房租收入"), QStringLiteral("收入"), 10'000'000'000'000.00},
               {QStringLiteral("水电费"), QStringLiteral("支出"), -9'999'999'999'999.99}};
    EXPECT_EQ(posting::saveIncome(*glmk::OpenData(), d, 0, session()).message, refusal);
    EXPECT_FALSE(testenv::scalar(QStringLiteral("SELECT 1 FROM qtszb")).isValid());
}

// Lines of 980.78 × 166,381,606.377 (163,183,751,902.4341, 16 digits) and
// −629 × 258,164,418 add up to 798,332,980.4341, within 15 digits: a
// receipt, a return and a sale of them were stored, as only their total was
// held whole. Refused now through the save, and through the window of one
// stored while two decimals were set (14 digits then) once four are.
TEST_F(LoweredDecimalsTest, AGoodsLinePastFifteenDigitsIsRefusedWhereTheTotalIsWithinThem)
{
    using K = posting::KindId;
    const QString refusal = QStringLiteral("第1行：金额太大：最多15位有效数字（含小数位），请减少数量或单价！");
    const struct {
        const char *name;
        K kind;
        const char *table;
        std::function<std::unique_ptr<QWidget>(qint64)> open;
    } kinds[] = {
        {"purchase receipt", K::PurchaseReceipt, "cgb", openedEntry<purchase::frmjxcgl_cgrkd>()},
        {"purchase return", K::PurchaseReturn, "cgb", openedEntry<purchase::frmjxcgl_cgthd>()},
        {"sales issue", K::SalesIssue, "xsb", openedEntry<sales::frmjxcgl_xsckd>()},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        const auto documents = [&] {
            return testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(k.table))).toInt();
        };
        setDecimals(4);
        const int before = documents();
        const posting::Draft d =
            goodsDraft(k.kind, {{beer, 980.78, 166'381'606.377, {}}, {lager, -629, 258'164'418, {}}}, 0);
        ASSERT_TRUE(fmt::heldWhole(d.yhhje, 4));
        EXPECT_EQ(posting::save(*glmk::OpenData(), posting::kind(k.kind), d, 0, session()).message, refusal);
        EXPECT_EQ(documents(), before);

        setDecimals(2);
        const qint64 id = goods(k.kind, {{beer, 980.78, 166'381'606.38, {}}, {lager, -629, 258'164'418, {}}}, 0);
        setDecimals(4);
        const std::string stored = storedFigures();
        std::unique_ptr<QWidget> w = k.open(id);
        onscreen::show(w.get());
        ui::testing::messages().clear();
        onscreen::click(w->findChild<QPushButton *>(QStringLiteral("cmdbc")));
        EXPECT_EQ(ui::testing::lastMessage(), refusal);
        EXPECT_EQ(storedFigures(), stored);
        w.reset();
        testenv::closeTopLevelWindows();
    }
}

// The same lines delivered, and kept by the customer, stored while two
// decimals were set: once four are, the delivery saved again and its
// confirmation saved again were stored, the confirmation posting a sales
// issue with those lines, as only the delivery's totals were held whole.
TEST_F(LoweredDecimalsTest, ADeliveryLinePastFifteenDigitsIsRefusedWhereTheTotalIsWithinThem)
{
    const QString refusal = QStringLiteral("第1行：金额太大：最多15位有效数字（含小数位），请减少数量或单价！");
    setDecimals(2);
    const auto deliveredLines = [&] {
        delivery::Draft d = delivered(980.78, 166'381'606.38);
        d.goods.push_back({lager, -629, 0, 258'164'418, {}});
        return d;
    };
    const auto saved = [&](delivery::Mode mode, const delivery::Draft &d, qint64 id) {
        return delivery::save(*glmk::OpenData(), mode, d, id, session());
    };
    const qint64 open = stored(saved(delivery::Mode::Add, deliveredLines(), 0));
    const qint64 confirmed = stored(saved(delivery::Mode::Add, deliveredLines(), 0));
    const auto asStored = [&](qint64 id) {
        delivery::Draft d = deliveredLines();
        d.djh = d.autodjh = testenv::scalar(QStringLiteral("SELECT djh FROM xsshckb WHERE id=?"), {id}).toString();
        return d;
    };
    delivery::Draft kept = asStored(confirmed);
    for (delivery::GoodsLine &g : kept.goods)
        g.shsl = g.fhsl;
    kept.yhhje = fmt::Sum::atFigures(2)
                     .add(fmt::lineAmount(980.78, 166'381'606.38, 2))
                     .add(fmt::lineAmount(-629, 258'164'418, 2))
                     .value();
    ASSERT_TRUE(fmt::heldWhole(kept.yhhje, 4));
    stored(saved(delivery::Mode::Confirm, kept, confirmed));

    setDecimals(4);
    const std::string before = storedFigures();
    EXPECT_EQ(saved(delivery::Mode::Edit, asStored(open), open).message, refusal);
    EXPECT_EQ(saved(delivery::Mode::Confirm, kept, confirmed).message, refusal);
    EXPECT_EQ(storedFigures(), before);
}

// A purchase and a sales rebate over 2.2345 bought or sold, stored at four
// amount and quantity decimals, the decimals lowered: 修改商品 then 确定 on
// its line as it stood wrote the line's amount from its price rounded to the
// decimals set now (2.2345 × 0.10 = 0.22 where the line is 0.2344, shown
// 0.23), and the due and the granted rebate the window showed were the sum
// of those rounded amounts. Now the line keeps its figures and its amount,
// and the window shows the stored due and grants it.
TEST_F(LoweredDecimalsTest, ARebateLineConfirmedAsItStoodAfterTheDecimalsWereLoweredShowsTheStoredDue)
{
    using K = posting::KindId;
    const struct {
        const char *name;
        posting::RebateSide side;
        double fldj;
        std::function<std::unique_ptr<QWidget>(qint64)> open;
    } kinds[] = {
        {"purchase rebate", posting::RebateSide::Purchase, 0.1049,
         opened<rebates::frmjxcgl_cgfld>(&rebates::frmjxcgl_cgfld::flbid)},
        {"sales rebate", posting::RebateSide::Sales, 0.1133,
         opened<rebates::frmjxcgl_xsfld>(&rebates::frmjxcgl_xsfld::flbid)},
    };
    const std::pair<int, int> lowered[] = {{2, 4}, {4, 2}, {2, 2}, {0, 4}, {4, 0}, {0, 0}};
    for (const auto &k : kinds)
        for (const auto &[amounts, quantities] : lowered) {
            SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(amounts) + "/" + std::to_string(quantities));
            setDecimals(4);
            setQuantityDecimals(4);
            const bool purchase = k.side == posting::RebateSide::Purchase;
            goods(purchase ? K::PurchaseReceipt : K::SalesIssue, 2.2345, 2.31, 0);
            posting::RebateDraft d;
            d.djh = d.autodjh = QStringLiteral("new");
            d.ywrq = loginState().BusinessDate;
            d.dwid = purchase ? supplierA : customer;
            d.jbrid = employee;
            d.zdr = loginState().SessionOperatorName;
            d.lines = {{beer, d.ywrq.addDays(-1), d.ywrq, k.fldj, {}}};
            const qint64 id = stored(posting::saveRebate(*glmk::OpenData(), posting::rebateKind(k.side), d, 0, session()));
            const double due = number(QStringLiteral("SELECT hjje FROM flb WHERE id=?"), {id});
            ASSERT_EQ(due, fmt::lineAmount(2.2345, k.fldj, 4));
            setDecimals(amounts);
            setQuantityDecimals(quantities);
            std::unique_ptr<QWidget> w = k.open(id);
            onscreen::show(w.get());
            auto *r = static_cast<rebates::RebateEntryFrame *>(w.get());
            const QString line = r->VSFlexGrid1->text(1, QStringLiteral("je"));
            EXPECT_EQ(line.toStdString(), fmt::amount(due).toStdString());
            modifiedAsItWas<rebates::RebateLineEditor>(r->VSFlexGrid1, r->cmdxg);
            EXPECT_EQ(r->VSFlexGrid1->text(1, QStringLiteral("je")).toStdString(), line.toStdString());
            EXPECT_EQ(r->txthjje->text().toStdString(), fmt::amount(due).toStdString());
            EXPECT_EQ(r->txtflje->text().toStdString(), fmt::amount(due).toStdString());
            w.reset();
            testenv::closeTopLevelWindows();
        }
    setQuantityDecimals(2);
}

// Figures stored at four decimals and shown at two or none, a figure typed
// over one with the text it showed (0.5049 shown "1", typed "1"): the box
// told typed from shown by comparing texts, so the save kept the stored
// figure and the bank, the stock or the partner moved by it. Each box kind
// (amount, quantity, price) of the document kinds, typed into as a user does.
TEST_F(LoweredDecimalsTest, AFigureTypedWithTheTextShownIsTakenAsTyped)
{
    using K = posting::KindId;
    testenv::exec(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP001', '啤酒箱')"));
    const auto latest = [](const char *sql) { return [sql] { return number(QString::fromUtf8(sql)); }; };
    struct Box {
        const char *name;
        std::function<qint64()> store;
        std::function<std::unique_ptr<QWidget>(qint64)> open;
        // Types the text into the window's box.
        std::function<void(QWidget *, const QString &)> type;
        std::function<double()> stored;
    };
    const Box boxes[] = {
        {"other income, the line's amount",
         [&] {
             // A number of its own: the edit keeps the one it was stored with.
             static int stores = 0;
             const QString djh = QStringLiteral("SZ%1").arg(++stores);
             posting::IncomeDraft d{djh,  djh,      loginState().BusinessDate,
                                    bank, employee, loginState().SessionOperatorName};
             d.lines = {{QStringLiteral("房租收入"), QStringLiteral("收入"), 0.5049}};
             return stored(posting::saveIncome(*glmk::OpenData(), d, 0, session()));
         },
         opened<money::frmqtgl_qtszd>(&money::frmqtgl_qtszd::qtszbid),
         lineTypedIn<money::frmqtgl_qtszd, money::frmqtgl_qtszd_edit>(&money::frmqtgl_qtszd_edit::txtje,
                                                                      &money::frmqtgl_qtszd_edit::cmdqd),
         latest("SELECT je FROM qtszb_mx ORDER BY id DESC LIMIT 1")},
        {"purchase receipt, the line's quantity", [&] { return goods(K::PurchaseReceipt, 1.2345, 0.5049, 0); },
         openedEntry<purchase::frmjxcgl_cgrkd>(),
         lineTypedIn<frames::EntryFrame, frames::LineEditorFrame>(&frames::LineEditorFrame::txtsl,
                                                                  &frames::LineEditorFrame::cmdedit),
         latest("SELECT sl FROM cgb_mx ORDER BY id DESC LIMIT 1")},
        {"sales issue, the line's price", [&] { return goods(K::SalesIssue, 1.2345, 0.5049, 0); },
         openedEntry<sales::frmjxcgl_xsckd>(),
         lineTypedIn<frames::EntryFrame, frames::LineEditorFrame>(&frames::LineEditorFrame::txtdj,
                                                                  &frames::LineEditorFrame::cmdedit),
         latest("SELECT dj FROM xsb_mx ORDER BY id DESC LIMIT 1")},
        {"purchase return, the amount paid", [&] { return goods(K::PurchaseReturn, 1.2345, 2.31, 0.5049); },
         openedEntry<purchase::frmjxcgl_cgthd>(),
         [&](QWidget *w, const QString &text) { typedOver(static_cast<frames::EntryFrame *>(w)->txtsfje, text); },
         latest("SELECT sfje FROM cgb ORDER BY id DESC LIMIT 1")},
        {"delivery confirmed again, the quantity kept",
         [&] {
             delivery::Draft d = delivered(2.2345, 2.3105);
             const qint64 id = stored(delivery::save(*glmk::OpenData(), delivery::Mode::Add, d, 0, session()));
             d.djh = testenv::scalar(QStringLiteral("SELECT djh FROM xsshckb WHERE id=?"), {id}).toString();
             d.goods[0].shsl = 1.2345;
             d.yhhje = fmt::lineAmount(1.2345, 2.3105, 4);
             stored(delivery::save(*glmk::OpenData(), delivery::Mode::Confirm, d, id, session()));
             return id;
         },
         [](qint64 id) -> std::unique_ptr<QWidget> {
             auto w = std::make_unique<sales::frmjxcgl_xsshckd>();
             w->Editbz = QStringLiteral("Editck");
             w->xsshckbid = id;
             return w;
         },
         lineTypedIn<sales::frmjxcgl_xsshckd, sales::frmjxcgl_xsshckd_editck>(&sales::frmjxcgl_xsshckd_editck::txtshsl,
                                                                              &sales::frmjxcgl_xsshckd_editck::cmdedit),
         latest("SELECT shsl FROM xsshckb_mx ORDER BY id DESC LIMIT 1")},
        {"purchase rebate, the rebate granted",
         [&] {
             // A supplier of its own: the rebate covers only its receipt.
             goods(K::PurchaseReceipt, 2.2345, 2.31, 0, supplierB);
             return rebate(posting::RebateSide::Purchase, supplierB, {{beer, 0.2261}});
         },
         opened<rebates::frmjxcgl_cgfld>(&rebates::frmjxcgl_cgfld::flbid),
         [&](QWidget *w, const QString &text) {
             typedOver(static_cast<rebates::RebateEntryFrame *>(w)->txtflje, text);
         },
         latest("SELECT flje FROM flb ORDER BY id DESC LIMIT 1")},
    };
    for (const Box &b : boxes)
        for (const int decimals : {0, 2}) {
            setDecimals(4);
            setQuantityDecimals(4);
            const qint64 id = b.store();
            // Typed as the box shows the stored figure (0.5049 as "1" or
            // "0.50"), as a user types it.
            const double figure = b.stored();
            QString typed = fmt::number(figure, decimals);
            if (typed.endsWith(QLatin1Char('.')))
                typed.chop(1);
            SCOPED_TRACE(std::string(b.name) + " at " + std::to_string(decimals) + " decimals, " +
                         std::to_string(figure) + " typed as " + typed.toStdString());
            ASSERT_NE(fmt::roundTo(figure, decimals), figure);
            setDecimals(decimals);
            setQuantityDecimals(decimals);
            std::unique_ptr<QWidget> w = b.open(id);
            onscreen::show(w.get());
            b.type(w.get(), typed);
            ui::testing::messages().clear();
            onscreen::click(w->findChild<QPushButton *>(QStringLiteral("cmdbc")));
            EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
            EXPECT_EQ(b.stored(), fmt::roundTo(figure, decimals));
            // Every balance moved by the figure stored (a document totalled
            // at the decimals set now adds its lines up at those, not at 4).
            std::vector<ledger::Violation> broken = ledger::check(*glmk::OpenData(), &base_, 4);
            std::erase_if(broken, [](const ledger::Violation &v) { return v.rule == 11; });
            EXPECT_EQ(ledger::describe(broken).toStdString(), "");
            w.reset();
            testenv::closeTopLevelWindows();
        }
    setQuantityDecimals(2);
}

// A sales rebate of 1.2345 × 0.1049 (0.1295) and 2.2345 × 0.2051 (0.4583)
// stored at four amount and quantity decimals, both lowered to two or none,
// then its second line deleted (删除商品) or its price typed as 0.3 (修改商品)
// and saved: the window showed each line's exact product rounded once, the
// save multiplied the quantity and the price rounded to the decimals first
// (1.23 × 0.10), storing and granting 0.12 where the window showed 0.13, and
// 0.79 where it showed 0.80; with the first line deleted, the second one's
// price was rounded as one typed.
TEST_F(LoweredDecimalsTest, ARebateWorkedOutAgainAfterTheDecimalsWereLoweredStoresTheDueItShowed)
{
    lagerOnHand();
    const auto deleted = [](int row) {
        return [row](rebates::RebateEntryFrame *w) {
            w->VSFlexGrid1->select(row, 0);
            ui::testing::queueAnswer(ui::Answer::Ok);
            onscreen::click(w->cmdsc);
        };
    };
    const auto pricedAt03 = [](rebates::RebateEntryFrame *w) {
        w->VSFlexGrid1->select(2, 0);
        onModal<rebates::RebateLineEditor>([](rebates::RebateLineEditor *e) {
            onscreen::show(e);
            typedOver(e->txtfldj, QStringLiteral("0.3"));
            onscreen::click(e->cmdedit);
        });
        onscreen::click(w->cmdxg);
    };
    const struct {
        const char *name;
        std::function<void(rebates::RebateEntryFrame *)> change;
        int decimals;
        double due;
    } cases[] = {
        {"删除商品 on line 2", deleted(2), 2, 0.13},
        {"line 2's price typed as 0.3", pricedAt03, 2, 0.80},
        // The second line moved up keeps its price: 2.2345 × 0.2051, not
        // 2.23 × 0.21 (0.47).
        {"删除商品 on line 1", deleted(1), 2, 0.46},
        {"删除商品 on line 2", deleted(2), 0, 0},
        {"line 2's price typed as 0.3", pricedAt03, 0, 0},
        {"删除商品 on line 1", deleted(1), 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.decimals) + "/" + std::to_string(c.decimals));
        qint64 partner = 0;
        const qint64 id = salesRebateOfItsOwn(1.2345, 0.1049, 2.2345, 0.2051, &partner);
        const auto figure = [id](const char *column) { return rebateFigure(id, column); };
        ASSERT_EQ(figure("hjje"), 0.5878);
        setDecimals(c.decimals);
        setQuantityDecimals(c.decimals);

        auto w = std::make_unique<rebates::frmjxcgl_xsfld>();
        w->Editbz = QStringLiteral("Edit");
        w->flbid = id;
        onscreen::show(w.get());
        c.change(w.get());
        EXPECT_EQ(w->txthjje->text().toStdString(), fmt::amount(c.due).toStdString());
        EXPECT_EQ(w->txtflje->text().toStdString(), fmt::amount(c.due).toStdString());
        ui::testing::messages().clear();
        onscreen::click(w->cmdbc);
        EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
        EXPECT_EQ(figure("hjje"), c.due);
        EXPECT_EQ(figure("flje"), c.due);
        // Posted as shown: the customer's rebate balance is the granted rebate.
        EXPECT_EQ(number(QStringLiteral("SELECT flje FROM wldwb WHERE id=?"), {partner}), c.due);
        w.reset();
        testenv::closeTopLevelWindows();
    }
    setQuantityDecimals(2);
}

// A sales rebate stored at four amount and quantity decimals, opened at
// fewer, 修改商品 then 确定 on line 2 left as it stood: the window totalled
// the lines' cells as they show at the decimals set now and showed that due
// and rebate (0 for 1.2345 × 0.1049 + 2.2345 × 0.2051 = 0.5878 at 0/0; 0.24
// for 1.2345 × 0.1 twice = 0.247 at 2/2, shown 0.25 before), while the save,
// finding the lines as stored, kept and granted the stored due. Now the
// totals show the stored due, and what they show is stored.
TEST_F(LoweredDecimalsTest, AnUnchangedRebateLineCommandShowsTheDueItsSaveStores)
{
    lagerOnHand();
    const struct {
        double beerPrice, lagerSold, lagerPrice;
        double due;
        int decimals;
    } cases[] = {{0.1049, 2.2345, 0.2051, 0.5878, 0}, {0.1, 1.2345, 0.1, 0.247, 2}};
    for (const auto &c : cases) {
        const int decimals = c.decimals;
        SCOPED_TRACE("at " + std::to_string(decimals) + "/" + std::to_string(decimals));
        qint64 partner = 0;
        const qint64 id = salesRebateOfItsOwn(1.2345, c.beerPrice, c.lagerSold, c.lagerPrice, &partner);
        const auto figure = [id](const char *column) { return rebateFigure(id, column); };
        ASSERT_EQ(figure("hjje"), c.due);
        const std::string lines = testenv::storedRows({"flb_mx", "flb_cgxs"}, {QStringLiteral("id")});
        setDecimals(decimals);
        setQuantityDecimals(decimals);

        auto w = std::make_unique<rebates::frmjxcgl_xsfld>();
        w->Editbz = QStringLiteral("Edit");
        w->flbid = id;
        onscreen::show(w.get());
        const QString due = w->txthjje->text();
        EXPECT_EQ(due, fmt::amount(c.due));
        w->VSFlexGrid1->select(2, 0);
        onModal<rebates::RebateLineEditor>([](rebates::RebateLineEditor *e) {
            onscreen::show(e);
            onscreen::click(e->cmdedit);
        });
        onscreen::click(w->cmdxg);
        EXPECT_EQ(w->txthjje->text(), due);
        EXPECT_EQ(w->txtflje->text(), due);
        ui::testing::messages().clear();
        onscreen::click(w->cmdbc);
        EXPECT_EQ(ui::testing::lastMessage().toStdString(), "保存成功!");
        // Shown is stored: the due and the rebate granted, and the balance it moved.
        EXPECT_EQ(fmt::amount(figure("hjje")), w->txthjje->text());
        EXPECT_EQ(fmt::amount(figure("flje")), w->txtflje->text());
        EXPECT_EQ(figure("hjje"), c.due);
        EXPECT_EQ(figure("flje"), c.due);
        EXPECT_EQ(number(QStringLiteral("SELECT flje FROM wldwb WHERE id=?"), {partner}), c.due);
        EXPECT_EQ(testenv::storedRows({"flb_mx", "flb_cgxs"}, {QStringLiteral("id")}), lines);
        expectLedgerHolds();
        w.reset();
        testenv::closeTopLevelWindows();
    }
    setQuantityDecimals(2);
}

} // namespace

namespace
{

// What a printout says after a caption ("总计：" gives "11,151.2" of
// "总计：11,151.2本页小计…").
QString printedAfter(const QString &text, const QString &caption)
{
    const auto m = QRegularExpression(QRegularExpression::escape(caption) + QStringLiteral("([-\\d,.]*)")).match(text);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(no %1)").arg(caption);
}

// A stored payment voucher printed after the amount decimals were lowered:
// its subtotal, total and capitals are the write-offs as stored, added and
// rounded once to the decimals shown, as the window shows the voucher and as
// it moved the debt, not the sum of the rows' rounded texts.
TEST_F(LoweredDecimalsTest, APrintedVoucherTotalsItsStoredWriteOffsRoundedOnce)
{
    struct Case {
        int decimals;
        qint64 supplier; // each voucher to a supplier of its own
        double first, second;
        const char *rows[2];
        const char *total;
        const char *capitals;
    };
    const Case cases[] = {
        {1, supplierA, 260.49, 10890.75, {"260.5", "10,890.8"}, "11,151.2", "壹万壹仟壹佰伍拾壹元贰角整"},
        {0, supplierB, 100.5, 200.5, {"101.", "201."}, "301.", "叁佰零壹元整"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimals);
        setDecimals(2);
        const qint64 a = goods(posting::KindId::PurchaseReceipt, 1, c.first, 0, c.supplier);
        const qint64 b = goods(posting::KindId::PurchaseReceipt, 1, c.second, 0, c.supplier);
        posting::VoucherDraft v;
        v.djh = v.autodjh = QStringLiteral("new");
        v.ywrq = loginState().BusinessDate;
        v.dwid = c.supplier;
        v.yhzhid = bank;
        v.jbrid = employee;
        v.fkje = fmt::roundTo(c.first + c.second, 2);
        for (const auto &[doc, amount] : {std::pair{a, c.first}, std::pair{b, c.second}}) {
            posting::VoucherLine l;
            l.table = QStringLiteral("cgb");
            l.docId = doc;
            l.hxje = amount;
            v.lines.push_back(l);
        }
        const posting::Result saved = posting::saveVoucher(
            *glmk::OpenData(), posting::voucherKind(posting::VoucherSide::Payment), v, 0, session());
        ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
        setDecimals(c.decimals);

        money::frmjxcgl_fkd w;
        w.Editbz = QStringLiteral("Edit");
        w.fkbid = saved.id;
        onscreen::show(&w);
        EXPECT_EQ(w.txtbcfkje->text(), QString::fromUtf8(c.total));
        const QString text = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("voucher%1.pdf").arg(c.decimals)));
        for (const char *row : c.rows)
            EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row << " in " << text.toStdString();
        EXPECT_EQ(printedAfter(text, QStringLiteral("小计：")), QString::fromUtf8(c.total)) << text.toStdString();
        EXPECT_EQ(printedAfter(text, QStringLiteral("总计：")), QString::fromUtf8(c.total));
        EXPECT_TRUE(text.contains(QStringLiteral("本页小计(大写):") + QString::fromUtf8(c.capitals)))
            << text.toStdString();
        w.close();
    }
}

} // namespace

namespace
{

// Receipts stored at two decimals, exported from their list and from the
// purchase detail report after the amount decimals were lowered to one: each
// amount cell holds the amount as stored (1.25, not the 1.3 it shows) in the
// format it is shown in, and the report's total the stored amounts added
// (3.5, not the shown 1.3 + 2.3).
TEST_F(LoweredDecimalsTest, AnExportAfterTheDecimalsWereLoweredHoldsTheStoredFigures)
{
    purchase::registerWindows(shell::WindowRegistry::instance());
    reports::registerWindows(shell::WindowRegistry::instance());
    setDecimals(2);
    goods(posting::KindId::PurchaseReceipt, 1, 1.25, 0);
    goods(posting::KindId::PurchaseReceipt, 1, 2.25, 0);
    setDecimals(1);
    struct Case {
        const char *form;
        std::vector<double> amounts; // the column's numbers down the sheet, in any order
    };
    const Case cases[] = {{"frmjxcgl_cgrkgl", {1.25, 2.25}}, {"frmbbcx_cgbb_cgmxb", {1.25, 2.25, 3.5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        QWidget *w = shell::WindowRegistry::instance().open(QString::fromLatin1(c.form));
        ASSERT_TRUE(w);
        onscreen::show(w);
        if (auto *report = qobject_cast<reports::ReportWindow *>(w)) {
            report->dtpqsrq->setDate(loginState().BusinessDate.addDays(-1));
            report->dtpjzrq->setDate(loginState().BusinessDate);
            onscreen::click(report->cmdcx);
        }
        auto *grid = w->findChild<ui::FlexGrid *>(QStringLiteral("VSFlexGrid1"));
        ASSERT_TRUE(grid);
        const QString caption = grid->textMatrix(0, grid->colIndex(QStringLiteral("hjje")));
        const QString file = dir_->filePath(QString::fromLatin1(c.form) + QStringLiteral(".xlsx"));
        ui::testing::queueFileName(file);
        ui::testing::queueAnswer(ui::Answer::No);
        onscreen::click(w->findChild<QPushButton *>(QStringLiteral("cmddc")));
        const std::vector<xlsx::Sheet> sheets = xlsx::readWorkbook(file);
        ASSERT_FALSE(sheets.empty());
        const xlsx::Sheet &sheet = sheets[0];
        int col = -1;
        for (int k = 0; k < 40 && col < 0; ++k)
            if (sheet.cell(0, k).toString() == caption)
                col = k;
        ASSERT_GE(col, 0) << caption.toStdString();
        std::vector<double> amounts;
        for (int r = 1; r < sheet.rowCount(); ++r)
            if (sheet.cell(r, col).typeId() == QMetaType::Double) {
                amounts.push_back(sheet.cell(r, col).toDouble());
                EXPECT_EQ(testxlsx::numberFormatOf(file, QString(QChar(u'A' + col)) + QString::number(r + 1)),
                          QStringLiteral("#,##0.0"))
                    << r;
            }
        std::sort(amounts.begin(), amounts.end());
        EXPECT_EQ(amounts, c.amounts);
        w->close();
        testenv::closeTopLevelWindows();
    }
}

// The rows a printout is checked against: the text that names a row (a
// goods or article name, a document number) and the figure stored for it.
using StoredRows = std::vector<std::pair<QString, double>>;

StoredRows storedRowsOf(const QString &sql, const QVariantList &params = {})
{
    StoredRows rows;
    auto conn = glmk::OpenData();
    for (auto rs = conn->query(sql, params); !rs.eof(); rs.moveNext())
        rows.emplace_back(rs.textAt(0), rs.value(1).toDouble());
    return rows;
}

// Documents, a list and a report stored at two decimals, printed to PDF
// after the amount and quantity decimals were lowered to one, over more
// than one page: each row prints its stored figure rounded, each page's
// subtotal and capitals are the stored figures of its rows added and
// rounded once, the total (and a report's 总合计 row) the whole column's.
// Every figure stored ends in 5 at the second decimal, so a sum of the
// rounded rows is off by a twentieth per row.
TEST_F(LoweredDecimalsTest, EveryPrintoutAfterTheDecimalsWereLoweredAddsItsStoredFiguresRoundedOnce)
{
    purchase::registerWindows(shell::WindowRegistry::instance());
    reports::registerWindows(shell::WindowRegistry::instance());
    using K = posting::KindId;
    constexpr int kLines = 60;
    const auto figure = [](int k) { return 100.0 * k + 0.25; };
    // Goods (or articles) of their own, each on hand in plenty.
    const auto items = [&](const char *prefix, bool articles) {
        std::vector<qint64> ids;
        for (int k = 1; k <= kLines; ++k) {
            const QString name = QString::fromUtf8(prefix) + QString::number(100 + k);
            if (articles) {
                ids.push_back(insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, kcsl, pjdj) VALUES (?, ?, 1000, 1)"),
                                     {name, name}));
                continue;
            }
            const qint64 id = insert(
                QStringLiteral("INSERT INTO spxxb (spbh, spmc, pysz, dqsl, pjjj) VALUES (?, ?, 'HP', 1000, 1)"),
                {name, name});
            testenv::exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, 1000, 1)"),
                          {warehouse, id});
            testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000)"),
                          {warehouse, id});
            ids.push_back(id);
        }
        return ids;
    };
    const std::vector<qint64> listed = items("列货", false), goodsLines = items("货品", false),
                              articles = items("物品", true);
    const qint64 other = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
    // Line k of a document: one at the figure, or (a transfer's, which
    // prints quantities) k + 0.25 of them.
    const auto document = [&](K kind, const std::vector<qint64> &ids, bool quantities = false) {
        std::vector<posting::DraftLine> lines;
        for (int k = 1; k <= kLines; ++k)
            lines.push_back(quantities ? posting::DraftLine{ids[size_t(k - 1)], k + 0.25, 1, {}}
                                       : posting::DraftLine{ids[size_t(k - 1)], 1, figure(k), {}});
        posting::Draft d = goodsDraft(kind, lines, 0);
        d.shckid = other;
        return stored(posting::save(*glmk::OpenData(), posting::kind(kind), d, 0, session()));
    };
    const auto entry = [](auto *w, qint64 id) -> QWidget * {
        w->Editbz = QStringLiteral("Edit");
        w->documentId = id;
        return w;
    };
    // A document's lines by the name of their goods or article, with the
    // figure stored (`stored`, over the line l).
    const auto lineRows = [](const char *lines, const char *link, const char *stored, bool articles = false) {
        return [=](qint64 id) {
            return storedRowsOf(
                QStringLiteral("SELECT n.%1, %2 FROM %3 l JOIN %4 n ON n.id = l.%5 WHERE l.%6 = ?")
                    .arg(QLatin1String(articles ? "wpmc" : "spmc"), QLatin1String(stored), QLatin1String(lines),
                         QLatin1String(articles ? "hswpb" : "spxxb"), QLatin1String(articles ? "wpid" : "spid"),
                         QLatin1String(link)),
                {id});
        };
    };
    struct Case {
        const char *name;
        std::function<qint64()> store;
        std::function<QWidget *(qint64)> open;
        std::function<StoredRows(qint64)> rows;
        bool totals = true;    // its layout prints page subtotals, a total and capitals
        bool totalRow = false; // the window's own 总合计 row closes the printout
    };
    // The list and the report come first: they print every receipt stored
    // so far.
    const Case cases[] = {
        {"receipt list",
         [&] {
             for (int k = 1; k <= kLines; ++k)
                 goods(K::PurchaseReceipt, 1, figure(k), 0, 0, listed[size_t(k - 1)]);
             return qint64(0);
         },
         [](qint64) { return shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cgrkgl")); },
         [](qint64) { return storedRowsOf(QStringLiteral("SELECT djh, hjje FROM cgb")); }, false},
        {"purchase receipt", [&] { return document(K::PurchaseReceipt, goodsLines); },
         [&](qint64 id) { return entry(new purchase::frmjxcgl_cgrkd, id); }, lineRows("cgb_mx", "cgbid", "l.sl * l.dj")},
        {"purchase detail report", [] { return qint64(0); },
         [](qint64) {
             auto *w = qobject_cast<reports::ReportWindow *>(
                 shell::WindowRegistry::instance().open(QStringLiteral("frmbbcx_cgbb_cgmxb")));
             if (w) {
                 onscreen::show(w);
                 w->dtpqsrq->setDate(loginState().BusinessDate.addDays(-1));
                 w->dtpjzrq->setDate(loginState().BusinessDate);
                 onscreen::click(w->cmdcx);
             }
             return w;
         },
         [](qint64) {
             return storedRowsOf(
                 QStringLiteral("SELECT spxxb.spmc, cgb_mx.sl * cgb_mx.dj FROM cgb_mx JOIN spxxb ON spxxb.id = cgb_mx.spid"));
         },
         true},
        {"sales issue", [&] { return document(K::SalesIssue, goodsLines); },
         [&](qint64 id) { return entry(new sales::frmjxcgl_xsckd, id); }, lineRows("xsb_mx", "xsbid", "l.sl * l.dj")},
        {"stock transfer", [&] { return document(K::WarehouseTransfer, goodsLines, true); },
         [&](qint64 id) { return entry(new stock::frmjxcgl_ckdbd, id); },
         lineRows("ckdbb_mx", "ckdbbid", "l.sl"), false},
        {"purchase recycling", [&] { return document(K::PurchaseRecycling, articles); },
         [&](qint64 id) { return entry(new recycling::frmjxcgl_cghsd, id); },
         lineRows("hsb_mx", "hsbid", "l.sl * l.dj", true)},
        {"purchase rebate",
         [&] {
             std::vector<std::pair<qint64, double>> lines;
             for (int k = 1; k <= kLines; ++k)
                 lines.emplace_back(goodsLines[size_t(k - 1)], figure(k));
             return rebate(posting::RebateSide::Purchase, supplierA, lines);
         },
         [](qint64 id) {
             auto *w = new rebates::frmjxcgl_cgfld;
             w->Editbz = QStringLiteral("Edit");
             w->flbid = id;
             return static_cast<QWidget *>(w);
         },
         lineRows("flb_mx", "flbid", "l.flsl * l.fldj")},
        // Delivered, then all kept by the customer: its confirmation
        // generated an issue of the lines.
        {"sales delivery",
         [&] {
             delivery::Draft d = delivered(1, 1);
             d.goods.clear();
             for (int k = 1; k <= kLines; ++k)
                 d.goods.push_back({goodsLines[size_t(k - 1)], 1, 0, figure(k), {}});
             const qint64 id = stored(delivery::save(*glmk::OpenData(), delivery::Mode::Add, d, 0, session()));
             d.djh = testenv::scalar(QStringLiteral("SELECT djh FROM xsshckb WHERE id=?"), {id}).toString();
             fmt::Sum kept(2);
             for (delivery::GoodsLine &g : d.goods)
                 kept.add(fmt::lineAmount(g.shsl = g.fhsl, g.dj, 2));
             d.yhhje = kept.value();
             stored(delivery::save(*glmk::OpenData(), delivery::Mode::Confirm, d, id, session()));
             return id;
         },
         [](qint64 id) {
             auto *w = new sales::frmjxcgl_xsshckd;
             w->Editbz = QStringLiteral("Edit");
             w->xsshckbid = id;
             return static_cast<QWidget *>(w);
         },
         lineRows("xsshckb_mx", "xsshckbid", "l.fhsl * l.dj")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDecimals(2);
        setQuantityDecimals(2);
        const qint64 id = c.store();
        const StoredRows rows = c.rows(id);
        ASSERT_GE(rows.size(), size_t(kLines));
        setDecimals(1);
        setQuantityDecimals(1);
        QWidget *w = c.open(id);
        ASSERT_TRUE(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        onscreen::show(w);
        const QString pdf = dir_->filePath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        pdfprobe::printToPdf(w->findChild<QPushButton *>(QStringLiteral("cmddy")), pdf);
        const QStringList pages = pdfprobe::pages(pdf);
        ASSERT_GE(pages.size(), 2);
        fmt::Sum all = fmt::Sum::atFigures(2);
        std::vector<bool> seen(rows.size());
        for (int p = 0; p < pages.size(); ++p) {
            fmt::Sum sub = fmt::Sum::atFigures(2);
            for (const QString &line : pages[p].split(QLatin1Char('\n')))
                for (size_t r = 0; r < rows.size(); ++r)
                    if (!seen[r] && line.contains(rows[r].first)) {
                        seen[r] = true;
                        EXPECT_TRUE(line.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                        .contains(fmt::number(rows[r].second, 1)))
                            << rows[r].first.toStdString() << ": " << line.toStdString();
                        sub.add(rows[r].second);
                        all.add(rows[r].second);
                    }
            const QString text = pdfprobe::squeezed(pages[p]);
            if (!c.totals)
                continue;
            EXPECT_EQ(printedAfter(text, QStringLiteral("小计：")).toStdString(), fmt::number(sub.value(), 1).toStdString())
                << p;
            EXPECT_TRUE(text.contains(QStringLiteral("本页小计(大写):") +
                                      glmk::MoneyToChineseUpper(fmt::roundTo(sub.value(), 1))))
                << p << " " << text.toStdString();
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), std::ptrdiff_t(rows.size()));
        const std::string total = fmt::number(all.value(), 1).toStdString();
        const QString last = pdfprobe::squeezed(pages.last());
        if (c.totals) {
            EXPECT_EQ(printedAfter(last, QStringLiteral("总计：")).toStdString(), total);
        }
        if (c.totalRow) {
            EXPECT_EQ(printedAfter(last, QStringLiteral("总合计")).toStdString(), total) << last.toStdString();
        }
        w->close();
        testenv::closeTopLevelWindows();
    }
}

} // namespace
