// IOUs and deposits as a user keeps them: the entry windows' checks, saves
// and voids, the lists with their void filter, party names and total, the
// deposit statistics per partner; none of it moves a balance.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/MoneyPosting.h"
#include "documents/money/Memos.h"
#include "documents/money/OtherRegister.h"
#include "pickers/frmxz_wldw.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageBox.h"
#include "reports/Register.h"
#include "reports/ReportWindow.h"
#include "search/Register.h"
#include "search/SearchDialog.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace
{

using money::frmqtgl_djd;
using money::frmqtgl_djgl;
using money::frmqtgl_qtd;
using money::frmqtgl_qtgl;

class MemoWindowTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        money::registerOtherWindows(shell::WindowRegistry::instance());
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }
    // Balances and ledger as the fixture left them.
    void expectNothingMoved()
    {
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), 500);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(qkje) FROM wldwb")), 0);
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }
    qint64 deposit(qint64 dwid, double je, const QString &day, bool voided = false)
    {
        posting::DepositDraft d{.djh = QStringLiteral("D-%1").arg(++n_), .dwid = dwid,
                                .ywrq = QDate::fromString(day, Qt::ISODate), .djje = je, .yhzhid = cash,
                                .jbrid = employee};
        auto conn = glmk::OpenData();
        const posting::Result r = posting::saveDeposit(*conn, d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        if (voided) {
            EXPECT_TRUE(posting::voidMemo(*conn, posting::Memo::Deposit, r.id, posting::Session::fromLogin()).ok());
        }
        return r.id;
    }
    // The partner picker answers with a partner (0: cancelled).
    void pickerAnswers(qint64 id, const QString &name)
    {
        onModal<pickers::frmxz_wldw>([id, name](pickers::frmxz_wldw *p) {
            loginState().PickedPartnerId = qint32(id);
            loginState().PickedPartnerName = name;
            p->done(id ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // the customer owes the business; Q-2: the business owes supplier
    // A (its id returned).
    qint64 twoIous()
    {
        auto conn = glmk::OpenData();
        const posting::Session s = posting::Session::fromLogin();
        posting::IouDraft owed{.djh = QStringLiteral("Q-1"), .ywrq = QDate(2009, 3, 2), .qkdwid = customer,
                               .qkje = 10, .jbrid = employee};
        posting::IouDraft owing{.djh = QStringLiteral("Q-2"), .ywrq = QDate(2009, 3, 3), .skdwid = supplierA,
                                .qkje = 20, .jbrid = employee};
        EXPECT_TRUE(posting::saveIou(*conn, owed, 0, s).ok());
        const posting::Result r = posting::saveIou(*conn, owing, 0, s);
        EXPECT_TRUE(r.ok());
        return r.id;
    }
    int n_ = 0;
    ledger::Baseline base_;
};

TEST_F(MemoWindowTest, AnIouIsCheckedInOrderSavedAndVoided)
{
    frmqtgl_qtd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("QT-2009-0305-00001"));
    EXPECT_EQ(w.txtje->text(), QStringLiteral("0.0000"));
    EXPECT_TRUE(w.txtzdr->text().isEmpty());
    EXPECT_TRUE(w.cboqkdw->currentText().isEmpty());

    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空!"));
    choose(w.cbojbr, QStringLiteral("张三"));
    struct Step {
        const char *debtor, *creditor;
        const char *message;
    } steps[] = {
        {"", "", "欠款单位不能为空!"},
        {"本单位/本人", "", "赊款单位不能为空!"},
        // Typed, not chosen: the held id does not name it.
        {"青岛饭店", "本单位/本人", "欠款单位选择有误，请重新选择"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.message);
        w.cboqkdw->setEditText(QString::fromUtf8(s.debtor));
        w.cboskdw->setEditText(QString::fromUtf8(s.creditor));
        if (QString::fromUtf8(s.debtor) == QStringLiteral("本单位/本人"))
            choose(w.cboqkdw, QStringLiteral("本单位/本人"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(s.message));
    }
    // Both the business itself.
    choose(w.cboqkdw, QStringLiteral("本单位/本人"));
    choose(w.cboskdw, QStringLiteral("本单位/本人"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("欠条双方不能相同"));
    // Two partners (the same one twice).
    pickerAnswers(customer, QStringLiteral("青岛饭店"));
    choose(w.cboqkdw, QStringLiteral("客户/供应商"));
    pickerAnswers(customer, QStringLiteral("青岛饭店"));
    choose(w.cboskdw, QStringLiteral("客户/供应商"));
    EXPECT_EQ(w.cboskdw->currentText(), QStringLiteral("青岛饭店"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("欠条不能与本单位无关"));
    // A cancelled picker leaves the business itself.
    pickerAnswers(0, QString());
    choose(w.cboskdw, QStringLiteral("客户/供应商"));
    EXPECT_EQ(w.cboskdw->currentText(), QStringLiteral("本单位/本人"));
    EXPECT_EQ(w.cboskdwTag, QStringLiteral("0"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtb")).toInt(), 0);

    w.txtje->setText(QStringLiteral("-5"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qkdwid || '/' || skdwid || '/' || qkje || '/' || zfbz FROM qtb"))
                  .toString(),
              QStringLiteral("%1/0/-5.0/0").arg(customer));
    const qint64 id = testenv::scalar(QStringLiteral("SELECT id FROM qtb")).toLongLong();

    // Void from the window in "Edit": no question, the window stays open.
    frmqtgl_qtd e;
    e.Editbz = QStringLiteral("Edit");
    e.qtbid = id;
    e.show();
    EXPECT_EQ(e.cboqkdw->currentText(), QStringLiteral("青岛饭店"));
    EXPECT_EQ(e.cboskdw->currentText(), QStringLiteral("本单位/本人"));
    EXPECT_EQ(e.txtje->text(), QStringLiteral("-5.0000"));
    e.cmdzf->click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(e.cmdbc->isEnabled());
    EXPECT_FALSE(e.cmdzf->isEnabled());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT zfbz FROM qtb")).toInt(), 1);
    e.close();

    // A void IOU is still edited, and stays void.
    frmqtgl_qtd again;
    again.Editbz = QStringLiteral("Edit");
    again.qtbid = id;
    again.show();
    EXPECT_TRUE(again.cmdbc->isEnabled());
    again.txtje->setText(QStringLiteral("80"));
    again.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qkje || '/' || zfbz FROM qtb")).toString(), QStringLiteral("80.0/1"));
    expectNothingMoved();
}


// A party box took a text typed into it as the item it equals once the box
// was left or Enter pressed: "本单位/本人" typed as the debtor was saved as
// the business itself, "客户/供应商" typed opened the picker. Typing changes
// the text only; only a choice in the list, by click or keys, sets the held
// id, and the save refuses a text its held id does not name.
TEST_F(MemoWindowTest, AnIousPartyIsTakenOnlyAsChosenInItsListNeverAsTyped)
{
    enum class Way { Typed, TypedTab, TypedEnter, DownKey, ClickItem, KeysInList, ChosenThenTypedTab };
    enum class Other { Self, Partner };
    struct Case {
        const char *what;
        Way way;
        const char *text;   // typed, or the item chosen
        qint64 picked;      // the picker's answer when it is expected to open (0: cancelled)
        Other other;        // what the other box is given, in its list
        const char *held;   // "" none, "0" the business itself, "C" the customer
        bool saved;         // else refused with the box's "选择有误" notice
    } cases[] = {
        {"typed 本单位/本人", Way::Typed, "本单位/本人", -1, Other::Partner, "", false},
        {"typed 本单位/本人, Tab", Way::TypedTab, "本单位/本人", -1, Other::Partner, "", false},
        {"typed 本单位/本人, Enter", Way::TypedEnter, "本单位/本人", -1, Other::Partner, "", false},
        {"typed 客户/供应商, Tab", Way::TypedTab, "客户/供应商", -1, Other::Partner, "", false},
        {"typed a partner's name, Tab", Way::TypedTab, "青岛饭店", -1, Other::Self, "", false},
        {"chosen a partner, typed 本单位/本人 over it, Tab", Way::ChosenThenTypedTab, "本单位/本人", -1,
         Other::Partner, "C", false},
        {"本单位/本人 by Down", Way::DownKey, "本单位/本人", -1, Other::Partner, "0", true},
        {"本单位/本人 clicked in the list", Way::ClickItem, "本单位/本人", -1, Other::Partner, "0", true},
        {"客户/供应商 by keys in the list, a partner picked", Way::KeysInList, "客户/供应商", 1, Other::Self, "C",
         true},
        {"客户/供应商 clicked, the picker cancelled", Way::ClickItem, "客户/供应商", 0, Other::Partner, "0", true},
    };
    int unexpectedDialogs = 0;
    ui::testing::setModalFallback([&unexpectedDialogs](QDialog *) {
        ++unexpectedDialogs;
        return int(QDialog::Rejected);
    });
    for (const bool debtor : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(debtor ? "debtor: " : "creditor: ") + c.what);
            testenv::exec(QStringLiteral("DELETE FROM qtb"));
            unexpectedDialogs = 0;
            frmqtgl_qtd w;
            w.Editbz = QStringLiteral("Add");
            onscreen::show(&w);
            QComboBox *box = debtor ? w.cboqkdw : w.cboskdw;
            QComboBox *other = debtor ? w.cboskdw : w.cboqkdw;
            const QString &tag = debtor ? w.cboqkdwTag : w.cboskdwTag;
            onscreen::chooseFromList(w.cbojbr, QStringLiteral("张三"), true);
            if (c.other == Other::Partner)
                pickerAnswers(supplierA, QStringLiteral("青岛啤酒厂"));
            onscreen::chooseFromList(other, c.other == Other::Self ? QStringLiteral("本单位/本人") : QStringLiteral("客户/供应商"),
                         true);
            const QString text = QString::fromUtf8(c.text);
            if (c.way == Way::ChosenThenTypedTab) {
                pickerAnswers(customer, QStringLiteral("青岛饭店"));
                onscreen::chooseFromList(box, QStringLiteral("客户/供应商"), true);
                ASSERT_EQ(box->currentText(), QStringLiteral("青岛饭店"));
            }
            if (c.picked >= 0)
                pickerAnswers(c.picked ? customer : 0, c.picked ? QStringLiteral("青岛饭店") : QString());
            switch (c.way) {
            case Way::Typed:
            case Way::TypedTab:
            case Way::TypedEnter:
            case Way::ChosenThenTypedTab:
                onscreen::click(box);
                onscreen::press(Qt::Key_A, Qt::ControlModifier);
                onscreen::type(text);
                if (c.way == Way::TypedEnter)
                    onscreen::press(Qt::Key_Return);
                else if (c.way != Way::Typed)
                    onscreen::press(Qt::Key_Tab);
                EXPECT_EQ(box->currentText(), text);
                break;
            case Way::DownKey:
                box->setFocus();
                onscreen::press(Qt::Key_Down);
                break;
            case Way::ClickItem:
            case Way::KeysInList:
                onscreen::chooseFromList(box, text, c.way == Way::ClickItem);
                break;
            }
            EXPECT_EQ(unexpectedDialogs, 0);
            const QString held = QString::fromUtf8(c.held) == QLatin1String("C") ? QString::number(customer)
                                                                                   : QString::fromUtf8(c.held);
            EXPECT_EQ(tag, held);
            ui::testing::messages().clear();
            onscreen::click(w.cmdbc);
            const QString refusal =
                debtor ? QStringLiteral("欠款单位选择有误，请重新选择") : QStringLiteral("赊款单位选择有误，请重新选择");
            EXPECT_EQ(messageTexts(), QStringList{c.saved ? QStringLiteral("保存成功!") : refusal});
            const QString otherId = c.other == Other::Self ? QStringLiteral("0") : QString::number(supplierA);
            const QString stored =
                debtor ? held + QLatin1Char('/') + otherId : otherId + QLatin1Char('/') + held;
            EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(qkdwid || '/' || skdwid) FROM qtb")).toString(),
                      c.saved ? stored : QString());
            EXPECT_EQ(w.isVisible(), !c.saved);
        }
    }
}

// Every check of the IOU's save, in its order, each met in turn with keys and
// clicks as a user meets them.
TEST_F(MemoWindowTest, AnIousSaveMeetsEachOfItsChecksInTurn)
{
    auto conn = glmk::OpenData();
    posting::IouDraft taken{.djh = QStringLiteral("Q-9"), .ywrq = QDate(2009, 3, 1), .qkdwid = customer,
                            .qkje = 1, .jbrid = employee};
    ASSERT_TRUE(posting::saveIou(*conn, taken, 0, posting::Session::fromLogin()).ok());
    frmqtgl_qtd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    auto save = [&w] {
        ui::testing::messages().clear();
        onscreen::click(w.cmdbc);
        return messageTexts().join(QLatin1Char('|'));
    };
    auto typeInto = [](QWidget *box, const QString &text) {
        onscreen::click(box);
        onscreen::press(Qt::Key_A, Qt::ControlModifier);
        onscreen::press(Qt::Key_Delete);
        onscreen::type(text);
        onscreen::press(Qt::Key_Tab);
    };
    const QString proposed = w.txtdjh->text();
    typeInto(w.txtdjh, QStringLiteral("  "));
    EXPECT_EQ(save(), QStringLiteral("单据号不能为空!"));
    EXPECT_EQ(w.txtdjh->text(), proposed);
    typeInto(w.txtje, QString());
    EXPECT_EQ(save(), QStringLiteral("请正确填写金额"));
    typeInto(w.txtje, QStringLiteral("12"));
    EXPECT_EQ(save(), QStringLiteral("经办人不能为空!"));
    onscreen::chooseFromList(w.cbojbr, QStringLiteral("张三"), true);
    EXPECT_EQ(save(), QStringLiteral("欠款单位不能为空!"));
    typeInto(w.cboqkdw, QStringLiteral("青岛饭店"));
    EXPECT_EQ(save(), QStringLiteral("赊款单位不能为空!"));
    typeInto(w.cboskdw, QStringLiteral("青岛饭店"));
    EXPECT_EQ(save(), QStringLiteral("欠款单位选择有误，请重新选择"));
    onscreen::chooseFromList(w.cboqkdw, QStringLiteral("本单位/本人"), false);
    EXPECT_EQ(save(), QStringLiteral("赊款单位选择有误，请重新选择"));
    onscreen::chooseFromList(w.cboskdw, QStringLiteral("本单位/本人"), true);
    EXPECT_EQ(save(), QStringLiteral("欠条双方不能相同"));
    pickerAnswers(customer, QStringLiteral("青岛饭店"));
    onscreen::chooseFromList(w.cboqkdw, QStringLiteral("客户/供应商"), true);
    pickerAnswers(customer, QStringLiteral("青岛饭店"));
    onscreen::chooseFromList(w.cboskdw, QStringLiteral("客户/供应商"), false);
    EXPECT_EQ(save(), QStringLiteral("欠条不能与本单位无关"));
    onscreen::chooseFromList(w.cboskdw, QStringLiteral("本单位/本人"), true);
    typeInto(w.txtdjh, QStringLiteral("Q-9"));
    EXPECT_EQ(save(), QStringLiteral("已存在该单据号,请更换!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtb")).toInt(), 1);
    typeInto(w.txtdjh, QStringLiteral("Q-10"));
    EXPECT_EQ(save(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qkdwid || '/' || skdwid || '/' || qkje FROM qtb WHERE djh='Q-10'"))
                  .toString(),
              QStringLiteral("%1/0/12.0").arg(customer));
}

// A party box took a paste of any length; now it refuses one longer than a
// partner's name as every text box does, and still shows whole a longer
// stored name (an imported partner's) that the save accepts.
TEST_F(MemoWindowTest, AnIousPartyBoxRefusesAPasteLongerThanAPartnersName)
{
    const QString longName(60, QChar(0x996d)); // 60 × 饭
    testenv::exec(QStringLiteral("UPDATE wldwb SET dwmc=? WHERE id=?"), {longName, customer});
    frmqtgl_qtd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    for (QComboBox *box : {w.cboqkdw, w.cboskdw}) {
        SCOPED_TRACE(box->objectName().toStdString());
        auto paste = [box](const QString &text) {
            box->setFocus();
            box->lineEdit()->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            onscreen::settle();
        };
        ui::testing::messages().clear();
        paste(QString(51, u'x'));
        EXPECT_TRUE(box->currentText().isEmpty());
        ASSERT_EQ(ui::testing::messages().size(), 1u);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("文字太长，没有输入：此处最多50个字。"));
        paste(QString(50, u'x'));
        EXPECT_EQ(box->currentText(), QString(50, u'x'));
        EXPECT_EQ(ui::testing::messages().size(), 1u);
    }
    choose(w.cbojbr, QStringLiteral("张三"));
    pickerAnswers(customer, longName);
    choose(w.cboqkdw, QStringLiteral("客户/供应商"));
    EXPECT_EQ(w.cboqkdw->currentText(), longName);
    choose(w.cboskdw, QStringLiteral("本单位/本人"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qkdwid FROM qtb")).toLongLong(), customer);
}

TEST_F(MemoWindowTest, AnEditOfAVanishedRecordIsRefusedNotStoredAnew)
{
    const qint64 id = deposit(customer, 100, QStringLiteral("2009-03-05"));
    frmqtgl_djd w;
    w.Editbz = QStringLiteral("Edit");
    w.djbid = id;
    w.show();
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    testenv::exec(QStringLiteral("DELETE FROM djb"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM djb")).toInt(), 0);
    w.cmdzf->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    w.close();

    // A record that cannot be loaded opens unable to save.
    frmqtgl_djd gone;
    gone.Editbz = QStringLiteral("Edit");
    gone.djbid = id;
    gone.show();
    EXPECT_FALSE(gone.cmdbc->isEnabled());
    EXPECT_FALSE(gone.cmdzf->isEnabled());
}

TEST_F(MemoWindowTest, ADepositIsCheckedSavedAndListedWithItsTotal)
{
    deposit(supplierA, 40, QStringLiteral("2009-03-01"), true);
    auto *list = qobject_cast<frmqtgl_djgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_djgl")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lbldjhj->text(), QStringLiteral("定金合计：40.0000"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("sfzf")), QStringList{QStringLiteral("已作废")});

    onModal<frmqtgl_djd>([this](frmqtgl_djd *w) {
        // The deposit above took the business day's first number.
        EXPECT_EQ(w->txtdjh->text(), QStringLiteral("DJ-2009-0305-00002"));
        EXPECT_EQ(w->cboyhzh->currentText(), QStringLiteral("现金"));
        EXPECT_FALSE(w->txtzdr->text().isEmpty());
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单位名称不能为空！"));
        // A name typed without choosing holds no partner.
        w->txtdwmc->setText(QStringLiteral("zzz"));
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单位名称不能为空！"));
        pickerAnswers(customer, QStringLiteral("青岛饭店"));
        w->cmddwmc->click();
        EXPECT_EQ(w->txtdwmcTag(), QString::number(customer));
        w->txtje->setText(QStringLiteral("."));
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额！"));
        w->txtje->setText(QStringLiteral("1,200"));
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空！"));
        choose(w->cbojbr, QStringLiteral("张三"));
        w->txtdjh->setText(QStringLiteral(" D-1 "));
        w->cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("已存在该单据号,请更换!"));
        w->txtdjh->setText(QStringLiteral("D-2"));
        w->cmdbc->click();
    });
    list->cmdxz->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    ASSERT_EQ(list->VSFlexGrid1->rows(), 3);
    EXPECT_EQ(list->lbldjhj->text(), QStringLiteral("定金合计：1,240.0000"));

    // Void ones hidden: neither listed nor counted.
    list->chkzf->click();
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛饭店")});
    EXPECT_EQ(list->lbldjhj->text(), QStringLiteral("定金合计：1,200.0000"));

    // Delete: the record goes, nothing else moves; a vanished one is said to be gone.
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM djb")).toInt(), 1);
    list->chkzf->click();
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    testenv::exec(QStringLiteral("DELETE FROM djb"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    expectNothingMoved();
}

TEST_F(MemoWindowTest, TheIouListNamesThePartiesAndHidesVoidOnes)
{
    const qint64 voided = twoIous();
    auto conn = glmk::OpenData();
    const posting::Session s = posting::Session::fromLogin();
    ASSERT_TRUE(posting::voidMemo(*conn, posting::Memo::Iou, voided, s).ok());
    // Another month of the business year is not listed.
    posting::IouDraft old{.djh = QStringLiteral("Q-3"), .ywrq = QDate(2009, 1, 3), .qkdwid = supplierB, .qkje = 5,
                          .jbrid = employee};
    ASSERT_TRUE(posting::saveIou(*conn, old, 0, s).ok());

    auto *list = qobject_cast<frmqtgl_qtgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_qtgl")));
    ASSERT_TRUE(list);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), (QStringList{QStringLiteral("Q-2"), QStringLiteral("Q-1")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("qkdwmc")),
              (QStringList{QStringLiteral("本单位/本人"), QStringLiteral("青岛饭店")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("skdwmc")),
              (QStringList{QStringLiteral("青岛啤酒厂"), QStringLiteral("本单位/本人")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("sfzf")), (QStringList{QStringLiteral("已作废"), QString()}));
    list->chkzf->click();
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), QStringList{QStringLiteral("Q-1")});

    // The printout is the list as shown, under its period.
    const QString printed = printToPdf(list->cmddy, dir_->filePath(QStringLiteral("ious.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("日期：三月"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Q-1"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Q-2"))) << printed.toStdString();
    expectNothingMoved();
}

// "不显示作废单据" stood after the period in both lists, and the deposit total
// with it. The IOU list shows the box left of the period option, 200 twips
// before it; the deposit list shows the box and the total beside the path,
// at 3000 and 5000 twips from its left edge.
TEST_F(MemoWindowTest, EachMemoListShowsItsVoidBoxAndTotalAtTheirOwnPlaces)
{
    auto &registry = shell::WindowRegistry::instance();
    auto *ious = qobject_cast<frmqtgl_qtgl *>(registry.open(QStringLiteral("frmqtgl_qtgl")));
    ASSERT_TRUE(ious);
    onscreen::show(ious);
    const auto leftIn = [](QWidget *w, QWidget *window) { return w->mapTo(window, QPoint(0, 0)).x(); };
    const int gap = leftIn(ious->optmonth, ious) - (leftIn(ious->chkzf, ious) + ious->chkzf->width());
    EXPECT_GE(gap, ui::twipsToPixels(200));
    EXPECT_LE(gap, ui::twipsToPixels(200) + 20);
    EXPECT_TRUE(onscreen::shownWhole(ious->chkzf));

    auto *deposits = qobject_cast<frmqtgl_djgl *>(registry.open(QStringLiteral("frmqtgl_djgl")));
    ASSERT_TRUE(deposits);
    onscreen::show(deposits);
    EXPECT_EQ(deposits->chkzf->mapTo(deposits, QPoint(0, 0)),
              QPoint(ui::twipsToPixels(3000), ui::twipsToPixels(380)));
    EXPECT_EQ(deposits->lbldjhj->mapTo(deposits, QPoint(0, 0)),
              QPoint(ui::twipsToPixels(5000), ui::twipsToPixels(440)));
    EXPECT_TRUE(onscreen::shownWhole(deposits->chkzf));
    EXPECT_TRUE(onscreen::shownWhole(deposits->lbldjhj));
    EXPECT_LT(leftIn(deposits->lbldjhj, deposits) + deposits->lbldjhj->width(), leftIn(deposits->optmonth, deposits));
}

TEST_F(MemoWindowTest, TheIouSearchNamesBothPartiesAsTheListDoes)
{
    search::registerWindows(shell::WindowRegistry::instance());
    twoIous();

    auto *list = qobject_cast<frmqtgl_qtgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_qtgl")));
    ASSERT_TRUE(list);
    bool ran = false;
    onModal<frmjxcgl_search>([&](frmjxcgl_search *d) {
        ran = true;
        d->cmbcxtj->setCurrentIndex(d->cmbcxtj->findText(QStringLiteral("单据号")));
        d->txtgjz->setText(QStringLiteral("Q-1"));
        d->cmdcx->click();
        EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), QStringList{QStringLiteral("Q-1")});
        EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("qkdwmc")), QStringList{QStringLiteral("青岛饭店")});
        EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("skdwmc")), QStringList{QStringLiteral("本单位/本人")});
        d->cmbcxtj->setCurrentIndex(d->cmbcxtj->findText(QStringLiteral("全部")));
        d->txtgjz->clear();
        d->cmdcx->click();
    });
    list->cmdcz->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), (QStringList{QStringLiteral("Q-2"), QStringLiteral("Q-1")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("qkdwmc")),
              (QStringList{QStringLiteral("本单位/本人"), QStringLiteral("青岛饭店")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("skdwmc")),
              (QStringList{QStringLiteral("青岛啤酒厂"), QStringLiteral("本单位/本人")}));
}

// The total adds the amounts as the list shows them, whoever filled it.
TEST_F(MemoWindowTest, TheDepositTotalAddsTheShownAmountsOfWhatTheListHolds)
{
    search::registerWindows(shell::WindowRegistry::instance());
    deposit(customer, 1, QStringLiteral("2009-03-01"));
    deposit(customer, 1, QStringLiteral("2009-03-02"));
    deposit(supplierA, 1, QStringLiteral("2009-03-03"));
    // Stored finer than the list's decimals: each row shows 1.0000.
    testenv::exec(QStringLiteral("UPDATE djb SET djje = 1.00004"));
    auto *list = qobject_cast<frmqtgl_djgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_djgl")));
    ASSERT_TRUE(list);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djje")), QStringList(3, QStringLiteral("1.0000")));
    EXPECT_EQ(list->lbldjhj->text(), QStringLiteral("定金合计：3.0000"));

    bool ran = false;
    onModal<frmjxcgl_search>([&](frmjxcgl_search *d) {
        ran = true;
        d->cmbcxtj->setCurrentIndex(d->cmbcxtj->findText(QStringLiteral("单位名称")));
        d->txtgjz->setText(QStringLiteral("青岛饭店"));
        d->cmdcx->click();
        EXPECT_EQ(list->VSFlexGrid1->rows(), 3);
        EXPECT_EQ(list->lbldjhj->text(), QStringLiteral("定金合计：2.0000"));
        d->txtgjz->setText(QStringLiteral("无此单位"));
        d->cmdcx->click();
    });
    list->cmdcz->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_EQ(list->lbldjhj->text(), QStringLiteral("定金合计：0.0000"));
}

TEST_F(MemoWindowTest, TheStatisticsCountEachPartnersDepositsValidAndVoidApart)
{
    reports::registerWindows(shell::WindowRegistry::instance());
    deposit(customer, 100, QStringLiteral("2009-03-02"));
    deposit(customer, 50, QStringLiteral("2009-03-01"));
    deposit(customer, 30, QStringLiteral("2009-03-03"), true);
    deposit(supplierA, 70, QStringLiteral("2009-03-04"));
    deposit(supplierA, 999, QStringLiteral("2009-02-27")); // before the range

    auto *w = qobject_cast<reports::ReportWindow *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_djgl_bbcx")));
    ASSERT_TRUE(w);
    w->dtpqsrq->setDate(QDate(2009, 3, 1));
    w->dtpjzrq->setDate(QDate(2009, 3, 5));
    w->cmdcx->click();
    // The sums and the partners' groups come from the stored values: the
    // deposits' rows keep no texts of their own.
    for (const reports::ReportRow &row : w->table().rows)
        if (row.kind == reports::RowKind::Data) {
            EXPECT_FALSE(row.cells.keepsTexts());
        }
    ui::FlexGrid *g = w->VSFlexGrid1;
    // Partners in id order: the supplier first, shown negated.
    EXPECT_EQ(column(g, QStringLiteral("djje")),
              (QStringList{QStringLiteral("-70.0000"), QString(), QStringLiteral("50.0000"), QStringLiteral("100.0000"),
                           QStringLiteral("30.0000"), QString()}));
    EXPECT_EQ(column(g, QStringLiteral("hj")),
              (QStringList{QStringLiteral("-70.0000"), QStringLiteral("-70.0000"), QStringLiteral("150.0000"),
                           QStringLiteral("150.0000"), QStringLiteral("30.0000"), QStringLiteral("180.0000")}));
    EXPECT_EQ(column(g, QStringLiteral("sfzf")),
              (QStringList{QStringLiteral("有效"), QString(), QStringLiteral("有效"), QStringLiteral("有效"),
                           QStringLiteral("作废"), QString()}));
    EXPECT_EQ(g->text(2, QStringLiteral("dwbh")), QStringLiteral("总合计："));
}

// An edit wrote back every column but the generated number, so a deposit
// kept without one stayed outside the day's sequence for good.
TEST_F(MemoWindowTest, AStoredDepositWithoutAGeneratedNumberGetsOneWhenSavedAgain)
{
    const qint64 id = deposit(customer, 7, QStringLiteral("2009-03-01"));
    testenv::exec(QStringLiteral("UPDATE djb SET autodjh=NULL"));
    frmqtgl_djd w;
    w.Editbz = QStringLiteral("Edit");
    w.djbid = id;
    w.show();
    const QString proposed = w.txtdjhTag;
    EXPECT_EQ(proposed, QStringLiteral("DJ-2009-0305-00001"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM djb WHERE id=?"), {id}).toString(), proposed);

    // Saved again, it keeps the number it now has.
    frmqtgl_djd again;
    again.Editbz = QStringLiteral("Edit");
    again.djbid = id;
    again.show();
    again.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM djb WHERE id=?"), {id}).toString(), proposed);
    expectNothingMoved();
}

// A partner name typed over the deposit's choice was saved under the choice;
// then it was refused and the partner box emptied. The save is refused and
// the window keeps every entry, the typed name included.
TEST_F(MemoWindowTest, ADepositsRetypedPartnerIsRefusedWithEveryEntryKept)
{
    const qint64 id = deposit(customer, 7, QStringLiteral("2009-03-01"));
    const std::string before = testenv::storedRows({"djb"}, {});
    frmqtgl_djd w;
    w.Editbz = QStringLiteral("Edit");
    w.djbid = id;
    onscreen::show(&w);
    ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    onscreen::click(w.txtbz);
    onscreen::type(QStringLiteral("note"));
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("zzq"));
    onscreen::press(Qt::Key_Tab);
    auto entries = [&w] {
        return QStringList{w.txtdjh->text(),  w.dtpdqrq->text(),      w.txtdwmc->text(), w.txtdwmcTag(),
                           w.txtje->text(),   w.cboyhzh->currentText(), w.cbojbr->currentText(),
                           w.txtbz->text(),   w.txtzdr->text()};
    };
    const QStringList shown = entries();
    EXPECT_EQ(shown.at(2), QStringLiteral("zzq"));
    onscreen::clickBackground(&w);
    ui::testing::messages().clear();
    onscreen::click(w.cmdbc);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("无该单位，请重新选择单位！")});
    EXPECT_EQ(testenv::storedRows({"djb"}, {}), before);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(entries(), shown);
    // The chosen partner's name typed again is that partner.
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("青岛饭店"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT dwid FROM djb WHERE id=?"), {id}), customer);
    expectNothingMoved();
}

// The deposit's partner list drops 6075 × 1725 twips under the partner box,
// over the account, employee, remark and maker rows; it reached over the
// button row, where a click meant for 保存 landed on the list. It stays
// open when another field or a button is clicked, and a click on the
// window's background or on the frame closes it.
TEST_F(MemoWindowTest, TheDepositsPartnerListDropsOverTheLowerRowsAndLeavesTheButtonsFree)
{
    frmqtgl_djd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    // Grown to fit the list, the window keeps one fixed size: a window
    // system told a largest size below its smallest may resize it anyhow.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.size(), w.minimumSize());
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("q"));
    ui::DropDownGrid *list = w.VSFlexGrid2;
    ASSERT_TRUE(list->isVisible());
    const QRect placed = onscreen::placedUnder(list, w.txtdwmc);
    EXPECT_EQ(placed.topLeft(), QPoint(0, 0));
    EXPECT_EQ(placed.height(), ui::twipsToPixels(1725));
    EXPECT_GE(placed.width(), ui::twipsToPixels(6075));
    auto onScreen = [](const QWidget *c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); };
    const QRect at = onScreen(list);
    for (QWidget *covered : std::initializer_list<QWidget *>{w.cboyhzh, w.cbojbr, w.txtbz, w.txtzdr})
        EXPECT_TRUE(at.intersects(onScreen(covered))) << covered->objectName().toStdString();
    // Within the frame: the rows under the partner, not the buttons below.
    const QRect frame = onScreen(w.txtbz->parentWidget());
    EXPECT_LE(at.bottom(), frame.bottom());
    EXPECT_LE(at.right(), frame.right());
    for (QPushButton *b : {w.cmdbc, w.cmdzf, w.cmdtc})
        EXPECT_FALSE(at.intersects(onScreen(b))) << b->objectName().toStdString();
    // A click on another field leaves it open; on the frame it closes.
    onscreen::click(w.txtje);
    EXPECT_TRUE(list->isVisible());
    onscreen::clickBackground(w.txtbz->parentWidget());
    EXPECT_FALSE(list->isVisible());
    // 保存 is reached while the list shows.
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("q"));
    ASSERT_TRUE(list->isVisible());
    ui::testing::messages().clear();
    onscreen::click(w.cmdbc);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("单位名称不能为空！")});
}

// The deposit's partners are suppliers and customers alike: its drop-down
// heads them 单位编号 and 单位名称, not with the customer list's captions.
TEST_F(MemoWindowTest, TheDepositsPartnerDropDownHeadsEveryPartnerAsAPartner)
{
    frmqtgl_djd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Down); // an empty box lists every partner
    ui::FlexGrid *g = w.VSFlexGrid2;
    ASSERT_TRUE(g->isVisible());
    EXPECT_EQ((QStringList{g->textMatrix(0, 1), g->textMatrix(0, 2), g->textMatrix(0, 3)}),
              (QStringList{QStringLiteral("拼音首字"), QStringLiteral("单位编号"), QStringLiteral("单位名称")}));
    QStringList ids;
    for (int r = 1; r < g->rows(); ++r)
        ids << g->textMatrix(r, 0);
    EXPECT_TRUE(ids.contains(QString::number(supplierA)));
    EXPECT_TRUE(ids.contains(QString::number(customer)));
}

// The partner list was cut where it reached past the bottom of the deposit
// window, its last rows and the end of its scroll bar out of sight. It shows
// whole, with the focus left in the partner box, and Down and Enter still
// take its first row.
TEST_F(MemoWindowTest, TheDepositsPartnerListShowsWholeAndTakesItsFirstRowByDownAndEnter)
{
    frmqtgl_djd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("q"));
    ASSERT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_TRUE(onscreen::shownWhole(w.VSFlexGrid2));
    EXPECT_TRUE(w.txtdwmc->hasFocus());
    // Still taken as before: into the list, on a row, Enter.
    onscreen::press(Qt::Key_Down);
    onscreen::press(Qt::Key_Return);
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
}

TEST_F(MemoWindowTest, ANewIouIsNotProposedTheNumberAnEarlierOneWasTypedWith)
{
    // The day's first IOU was given, by hand, the number the next one would get.
    auto conn = glmk::OpenData();
    posting::IouDraft typed{.djh = QStringLiteral("QT-2009-0305-00002"), .ywrq = QDate(2009, 3, 5),
                            .qkdwid = customer, .qkje = 10, .jbrid = employee};
    ASSERT_TRUE(posting::saveIou(*conn, typed, 0, posting::Session::fromLogin()).ok());
    frmqtgl_qtd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    // Proposed, it would only be refused as taken ("已存在该单据号,请更换!").
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("QT-2009-0305-00003"));
}

} // namespace
