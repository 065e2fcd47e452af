// The account list and editor, with the rules of the cash account "现金"
// (row 1 of a new database, CashAccountId 1).

#include "support/OnScreen.h"
#include "MasterdataFixture.h"
#include "masterdata/Accounts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using ui::Answer;
using ui::testing::queueAnswer;

// Drives the account list window and its edit dialog against a test database, and compares the
// grid text, the messages and the stored yhzhb rows with what is expected. A dialog or question
// opened by a click runs inside that click, so its onModal handler or queued answer has to be in
// place first. Grid row 1 is the cash account, and the first account added after it becomes row 2
// with id 2, which several tests write as a literal. Behaviour also depends on the shared login
// state (AmountDecimals, GoLiveFlag, CashAccountId), which tests change before opening a dialog or
// refreshing the list.
class AccountTest : public MasterdataTest
{
protected:
    // Reads the stored number past all formatting, so a test can tell a balance that was rewritten
    // from one that merely shows differently. A NULL balance would read as 0 as well.
    static double balanceOf(qint64 id)
    {
        return testenv::scalar(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {id}).toDouble();
    }
    // The code is "YH" plus the name, as in "YH工行", so it carries no number. The result serves
    // callers as the new account's id.
    static qint64 addBank(const QString &name = QStringLiteral("工行"), double balance = 0)
    {
        return insert(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc, yhzh, yhye) VALUES (?, ?, '6222', ?)"),
                      {QStringLiteral("YH") + name, name, balance});
    }
};

TEST_F(AccountTest, BalanceShowsInTheAmountFormat)
{
    addBank(QStringLiteral("工行"), 1234.5);
    addBank(QStringLiteral("农行"), -50);
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("银行账户管理"));
    // The list leaves out the heading, so index 0 is grid row 1, the cash account with its zero
    // balance; the two added accounts follow in the order they were inserted.
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("yhye")),
              (QStringList{QStringLiteral("0.0000"), QStringLiteral("1,234.5000"), QStringLiteral("-50.0000")}));
    // The open list keeps its text until it is refreshed, hence the click: 1234.5 then goes from
    // "1,234.5000" to "1,234.50".
    loginState().AmountDecimals = 2;
    w.cmdsx->click();
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("yhye"))[1], QStringLiteral("1,234.50"));
}

TEST_F(AccountTest, CashAccountOpensForModifyOnlyWhileNoDocumentUsesIt)
{
    // Each case puts a single reference to the cash account into one document table. cqkb comes
    // twice because either of its two account columns must block the edit on its own, while a row
    // in fkb or skb must not.
    struct Case {
        const char *table, *column;
        bool refused;
    } cases[] = {
        {"cgb", "yhzhid", true},  {"xsb", "yhzhid", true},  {"hsb", "yhzhid", true},  {"qtszb", "yhzhid", true},
        {"cqkb", "zrzhid", true}, {"cqkb", "zczhid", true}, {"fkb", "yhzhid", false}, {"skb", "yhzhid", false},
    };
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    ASSERT_EQ(column(w.VSFlexGrid1, QStringLiteral("yhmc")).value(0), QStringLiteral("现金"));
    for (const Case &c : cases) {
        // Without this the refusal of an earlier case would still be the last message, and the
        // cases that expect an empty one would fail.
        ui::testing::messages().clear();
        insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(QLatin1String(c.table), QLatin1String(c.column)));
        bool opened = false;
        // The handler is set only where the dialog should open. Its flag proves both that the
        // dialog appeared and that it took the row for the cash account.
        if (!c.refused)
            onModal<frmjbxx_qtgl_yhzhgl_edit>([&](frmjbxx_qtgl_yhzhgl_edit *e) { opened = e->isCashAccount(); });
        w.VSFlexGrid1->select(1, 0);
        w.cmdxg->click();
        EXPECT_EQ(ui::testing::lastMessage(), c.refused ? QStringLiteral("现金账户无法修改！") : QString())
            << c.table << "." << c.column;
        EXPECT_EQ(opened, !c.refused) << c.table;
        // Takes the reference away again, so that the next case is decided by its own table alone.
        testenv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
    }

    // An ordinary account opens whatever uses it.
    addBank();
    // Id 2 is the account just added. cgb is a table that blocked the cash account above, so the
    // difference comes from the account and not from the table.
    insert(QStringLiteral("INSERT INTO cgb (yhzhid) VALUES (2)"));
    // The list was filled before the account was inserted; row 2 exists only after this refresh.
    w.cmdsx->click();
    w.VSFlexGrid1->select(2, 0);
    bool opened = false;
    onModal<frmjbxx_qtgl_yhzhgl_edit>([&](frmjbxx_qtgl_yhzhgl_edit *e) { opened = e->yhid == 2; });
    w.cmdxg->click();
    EXPECT_TRUE(opened);
}

TEST_F(AccountTest, CashAccountIsNeverDeleted)
{
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    w.cmdsc->click();
    // The list holds this one text only, so the refusal comes without a confirmation question
    // before it.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("现金账户无法删除！")});
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM yhzhb")).toInt(), 1);
}

TEST_F(AccountTest, OrdinaryAccountDeleteAsksOnceAndChecks)
{
    addBank();
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    w.VSFlexGrid1->select(2, 0);
    // The reference is stored after the list was loaded, so the refusal has to come from a look at
    // the database during the delete.
    insert(QStringLiteral("INSERT INTO djb (yhzhid) VALUES (2)"));
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    // The order matters: the question comes first, and the check for documents runs only after the
    // Yes.
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("确认删除该银行账户吗？"),
                                           QStringLiteral("定金信息中含有该账户记录，无法删除！")}));
    testenv::exec(QStringLiteral("DELETE FROM djb"));
    queueAnswer(Answer::Yes);
    w.cmdsc->click();
    // rows() counts the heading too, so 2 means the heading and the cash account.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM yhzhb")).toInt(), 1);
}

TEST_F(AccountTest, AnAccountDeletedMeanwhileLeavesTheListWithoutAWord)
{
    addBank();
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    w.VSFlexGrid1->select(2, 0);
    // Removes the row behind the list's back; the grid still shows it as row 2 when the delete is
    // clicked.
    testenv::exec(QStringLiteral("DELETE FROM yhzhb WHERE id=2"));
    queueAnswer(Answer::Yes);
    onscreen::click(w.cmdsc);
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("确认删除该银行账户吗？")}));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
}

TEST_F(AccountTest, AddWritesTheRowIntoTheListAndKeepsTheOpeningAmount)
{
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    onModal<frmjbxx_qtgl_yhzhgl_edit>([&](frmjbxx_qtgl_yhzhgl_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("银行账户－新增"));
        // The cash account's own code is YH0001, yet the first code proposed is YH01; the save
        // below moves the proposal on to YH02.
        EXPECT_EQ(e->txtyhbh->text(), QStringLiteral("YH01"));
        EXPECT_EQ(e->label(QStringLiteral("yhye"))->text(), QStringLiteral("期初金额："));
        EXPECT_TRUE(e->txtyhye->isEnabled());
        EXPECT_EQ(e->txtyhye->text(), QStringLiteral("0.0000"));
        // Qt gives keyboard focus only within the active window. Without this, leaving the amount
        // box would send no focus-out event and the text would stay unformatted.
        QApplication::setActiveWindow(e);
        e->txtyhmc->setText(QStringLiteral("建行"));
        e->txtyhye->setFocus();
        e->txtyhye->setText(QStringLiteral("1234.5"));
        e->txtbz->setFocus(); // leaving the box formats it
        EXPECT_EQ(e->txtyhye->text(), QStringLiteral("1,234.5000"));
        // Yes keeps the dialog open for another account: it gets a new code and an empty name, but
        // the amount stays as it was.
        queueAnswer(Answer::Yes);
        e->cmdqd->click();
        EXPECT_EQ(e->txtyhbh->text(), QStringLiteral("YH02"));
        EXPECT_TRUE(e->txtyhmc->text().isEmpty());
        EXPECT_EQ(e->txtyhye->text(), QStringLiteral("1,234.5000"));
        EXPECT_EQ(e->focusWidget(), e->txtyhmc);
        e->txtyhmc->setText(QStringLiteral("中行"));
        e->txtyhye->setFocus();
        // The amount carried over is selected so that the typed 7 replaces "1,234.5000" instead of
        // being added to it.
        e->txtyhye->selectAll();
        QTest::keyClicks(e->txtyhye, QStringLiteral("7"));
        // No ends the dialog, which lets the click on cmdxz return. click() does not move the
        // focus, so this save reads the "7" before any formatting.
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    w.cmdxz->click();
    EXPECT_DOUBLE_EQ(testenv::scalar(QStringLiteral("SELECT yhye FROM yhzhb WHERE yhmc='建行'")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(testenv::scalar(QStringLiteral("SELECT yhye FROM yhzhb WHERE yhmc='中行'")).toDouble(), 7);
    ui::FlexGrid *g = w.VSFlexGrid1;
    EXPECT_EQ(column(g, QStringLiteral("yhmc")),
              (QStringList{QStringLiteral("现金"), QStringLiteral("建行"), QStringLiteral("中行")}));
    EXPECT_EQ(column(g, QStringLiteral("yhye"))[1], QStringLiteral("1,234.5000"));
    // The row written into the grid must carry the id the database gave it, as later edits and
    // deletes start from the selected row.
    EXPECT_EQ(column(g, QStringLiteral("id"))[2],
              testenv::scalar(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc='中行'")).toString());
    EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The selection follows the last account added, here row 3.
    EXPECT_EQ(g->row(), 3);
}

// The opening amount takes any text as typed, pasted too; leaving the box
// formats a number and leaves any other text as it stands. A text that is no
// number the balance could take is refused by the save, which would
// otherwise store 0 (or leave the cash account's balance) under
// "添加成功"/"修改成功" while the box shows what was typed; nothing is
// stored and the box has the focus. An empty box stores no opening amount.
TEST_F(AccountTest, TheOpeningAmountTakesAnyTextAndTheSaveRefusesOneThatIsNoNumber)
{
    struct Case {
        const char *typed;
        const char *left; // the text once the box is left
    };
    const Case refused[] = {{"12abc", "12abc"}, {"1-2", "1-2"}, {"12 元", "12 元"},
                            // Fifteen digits and four decimals are more than a balance holds whole.
                            {"999999999999999", "999999999999999"}};
    for (const Case &c : refused) {
        for (const char *mode : {"Add", "Edit"}) {
            SCOPED_TRACE(std::string(c.typed) + " " + mode);
            ui::testing::messages().clear();
            // 300 is neither 0 nor one of the typed values, so a save that wrote anything would
            // show in the balance afterwards.
            testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye=300 WHERE id=1"));
            frmjbxx_qtgl_yhzhgl_edit e;
            e.Editbz = QString::fromLatin1(mode);
            e.yhid = QLatin1String(mode) == QLatin1String("Edit") ? 1 : 0; // the cash account
            onscreen::show(&e);
            // Only the new account needs a name typed; the cash account has one, and its name box
            // is disabled.
            if (e.yhid == 0)
                e.txtyhmc->setText(QStringLiteral("建行"));
            onscreen::click(e.txtyhye);
            e.txtyhye->selectAll();
            onscreen::type(QString::fromUtf8(c.typed));
            EXPECT_EQ(e.txtyhye->text(), QString::fromUtf8(c.typed));
            onscreen::click(e.txtbz);
            EXPECT_EQ(e.txtyhye->text(), QString::fromUtf8(c.left));
            onscreen::click(e.cmdqd);
            EXPECT_EQ(messageTexts(),
                      QStringList{QStringLiteral("“%1”不是数字，请重新输入！").arg(QString::fromUtf8(c.typed))});
            EXPECT_EQ(QApplication::focusWidget(), e.txtyhye);
            EXPECT_TRUE(e.isVisible());
            // One row means the Add pass stored no account; the balance check below does the same
            // for the Edit pass.
            EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM yhzhb")).toInt(), 1);
            EXPECT_DOUBLE_EQ(balanceOf(1), 300);
        }
    }
    // A pasted word goes in as it is; a number typed is formatted on leaving.
    frmjbxx_qtgl_yhzhgl_edit e;
    e.Editbz = QStringLiteral("Add");
    onscreen::show(&e);
    e.txtyhmc->setText(QStringLiteral("建行"));
    onscreen::click(e.txtyhye);
    e.txtyhye->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // Shift+Insert is a paste by keyboard, so the text arrives in one piece and not key by key.
    onscreen::press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.txtyhye->text(), QStringLiteral("abc"));
    e.txtyhye->selectAll();
    onscreen::type(QStringLiteral("-1234.5"));
    onscreen::click(e.txtbz);
    EXPECT_EQ(e.txtyhye->text(), QStringLiteral("-1,234.5000"));
    // Emptied, the box stores no opening amount: the balance stays 0.
    onscreen::click(e.txtyhye);
    // A single Backspace empties the box only if the click selected the whole text. The assert
    // after it stops the test if anything is left.
    onscreen::press(Qt::Key_Backspace);
    ASSERT_EQ(e.txtyhye->text(), QString());
    ui::testing::messages().clear();
    queueAnswer(Answer::No);
    onscreen::click(e.cmdqd);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("添加成功，是否继续添加？")});
    EXPECT_DOUBLE_EQ(testenv::scalar(QStringLiteral("SELECT yhye FROM yhzhb WHERE yhmc='建行'")).toDouble(), 0);
}

TEST_F(AccountTest, NoSecondAccountNamedCash)
{
    const qint64 bank = addBank();
    // The modes cover both ways to add and a rename of an ordinary account. The name with spaces
    // around it shows that the comparison ignores them.
    struct Case {
        const char *mode;
        qint64 id;
        qint64 cashId; // the login state's
        const char *name;
    } cases[] = {
        {"NewAdd", 0, 1, "现金"},
        {"Add", 0, 1, " 现金 "},
        {"Edit", bank, 1, "现金"},
        // The login state knows no cash account: the stored row still counts.
        {"NewAdd", 0, 0, "现金"},
    };
    for (const Case &c : cases) {
        ui::testing::messages().clear();
        // With 0 here no id marks the cash account, so the refusal can rest only on the row stored
        // under that name.
        loginState().CashAccountId = int(c.cashId);
        frmjbxx_qtgl_yhzhgl_edit e;
        e.Editbz = QString::fromLatin1(c.mode);
        e.yhid = c.id;
        e.show();
        e.txtyhmc->setText(QString::fromUtf8(c.name));
        e.cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("现金为系统默认，不能保存！")) << c.mode << c.cashId;
        EXPECT_EQ(e.focusWidget(), e.txtyhmc);
    }
    // trim counts a stored " 现金 " as well, so a name saved with its spaces could not slip past
    // this check.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM yhzhb WHERE trim(yhmc)='现金'")).toInt(), 1);
}

TEST_F(AccountTest, CashAccountBeforeGoLiveTakesAnOpeningAmountAndKeepsItsName)
{
    frmjbxx_qtgl_yhzhgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.yhid = 1;
    e.show();
    EXPECT_FALSE(e.txtyhbh->isEnabled());
    EXPECT_FALSE(e.txtyhmc->isEnabled());
    EXPECT_FALSE(e.txtyhzh->isEnabled());
    EXPECT_TRUE(e.txtyhye->isEnabled());
    EXPECT_EQ(e.label(QStringLiteral("yhye"))->text(), QStringLiteral("期初金额："));
    // With code, name and number disabled, the focus starts in the opening amount.
    EXPECT_EQ(e.focusWidget(), e.txtyhye);
    e.txtyhye->setText(QStringLiteral("-500"));
    e.txtbz->setText(QStringLiteral("柜台"));
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_DOUBLE_EQ(balanceOf(1), -500);
    // Joins three columns into one check: name and code are unchanged and the note is stored. A
    // NULL in any of them would make the whole text NULL and fail it.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT yhmc || yhbh || bz FROM yhzhb WHERE id=1")).toString(),
              QStringLiteral("现金YH0001柜台"));
}

TEST_F(AccountTest, CashBalanceCannotBeRewrittenAfterGoLive)
{
    // Either sign of going live must lock the balance by itself: the flag in the login state, or
    // qybz in the xtglb table.
    for (const char *how : {"login", "settings"}) {
        testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye=800 WHERE id=1"));
        if (QLatin1String(how) == QLatin1String("login"))
            loginState().GoLiveFlag = 1;
        else
            testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=1"));
        frmjbxx_qtgl_yhzhgl_edit e;
        e.Editbz = QStringLiteral("Edit");
        e.yhid = 1;
        e.show();
        EXPECT_FALSE(e.txtyhye->isEnabled()) << how;
        EXPECT_EQ(e.label(QStringLiteral("yhye"))->text(), QStringLiteral("银行余额：")) << how;
        // A posting moves the balance while the dialog is open.
        testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye=900 WHERE id=1"));
        // setText works on a disabled box too, so the box now says 0. The save must leave the 900
        // alone, writing neither this 0 nor the 800 read on opening.
        e.txtyhye->setText(QStringLiteral("0"));
        e.txtbz->setText(QStringLiteral("x"));
        e.cmdqd->click();
        EXPECT_DOUBLE_EQ(balanceOf(1), 900) << how;
        // Clears the login flag so that the second pass depends on the stored setting alone.
        loginState().GoLiveFlag = 0;
    }
}

TEST_F(AccountTest, OrdinaryAccountEditNeverWritesTheBalanceBack)
{
    // Two decimals make the shown text lose digits: 1234.56789 shows as "1,234.57". A save that
    // wrote the box back would change the stored balance, which the check after the edit would
    // catch.
    loginState().AmountDecimals = 2;
    const qint64 bank = addBank(QStringLiteral("工行"), 1234.56789);
    frmjbxx_qtgl_yhzhgl w;
    w.show();
    w.VSFlexGrid1->select(2, 0);
    onModal<frmjbxx_qtgl_yhzhgl_edit>([&](frmjbxx_qtgl_yhzhgl_edit *e) {
        EXPECT_FALSE(e->txtyhye->isEnabled());
        EXPECT_EQ(e->txtyhye->text(), QStringLiteral("1,234.57"));
        EXPECT_EQ(e->label(QStringLiteral("yhye"))->text(), QStringLiteral("银行余额："));
        e->txtyhmc->setText(QStringLiteral("工商银行"));
        e->cmdqd->click();
    });
    w.cmdxg->click();
    EXPECT_DOUBLE_EQ(balanceOf(bank), 1234.56789);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("yhmc"))[1], QStringLiteral("工商银行"));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("id"))[1], QString::number(bank));
}

TEST_F(AccountTest, CodesRunPastNinetyNine)
{
    // Fills YH01 to YH99, padded to two digits, so the next number no longer fits that width and
    // the code has to grow to YH100.
    for (int i = 1; i <= 99; ++i)
        insert(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc) VALUES (?, ?)"),
               {QStringLiteral("YH%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("账户%1").arg(i)});
    frmjbxx_qtgl_yhzhgl_edit e;
    e.Editbz = QStringLiteral("NewAdd");
    e.show();
    EXPECT_EQ(e.txtyhbh->text(), QStringLiteral("YH100"));
    // The title in NewAdd mode differs from the "银行账户－新增" that the list's add button brings up.
    EXPECT_EQ(e.windowTitle(), QStringLiteral("银行账户管理_编辑"));
}

TEST_F(AccountTest, BalanceTextReading)
{
    // Grouped text has to be readable because the box itself formats with commas. A point needs a
    // digit on at least one side: ".5" and "1." are numbers, "." and "-." are not. A leading space
    // is refused.
    struct Case {
        const char *text;
        bool number;
        double value;
    } cases[] = {{"1234.5", true, 1234.5}, {"1,234.50", true, 1234.5}, {"-50", true, -50}, {".5", true, 0.5},
                 {"", false, 0},           {"abc", false, 0},          {" 12", false, 0},  {"1.2.3", false, 0},
                 {"-", false, 0},          {"12-", false, 0},          {".", false, 0},    {"-.", false, 0},
                 {"1.", true, 1}};
    for (const Case &c : cases) {
        double v = 0;
        EXPECT_EQ(masterdata::readAmountText(QString::fromLatin1(c.text), &v), c.number) << c.text;
        // The value is compared only for accepted texts; what the variable holds after a refusal
        // is left open.
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(AccountTest, ArrowKeysSkipTheBalanceAndDisabledBoxes)
{
    frmjbxx_qtgl_yhzhgl_edit e;
    e.Editbz = QStringLiteral("Add");
    e.show();
    QApplication::setActiveWindow(&e);
    e.txtyhbh->setFocus();
    // Left leaves the box only from the very start with nothing selected; otherwise it would move
    // the cursor. From the first box the focus wraps round to the last, txtbz.
    e.txtyhbh->setCursorPosition(0);
    e.txtyhbh->deselect();
    QTest::keyClick(e.txtyhbh, Qt::Key_Left);
    EXPECT_EQ(e.focusWidget(), e.txtbz);
    QTest::keyClick(e.txtbz, Qt::Key_Up);
    EXPECT_EQ(e.focusWidget(), e.txtyhzh);
    // With the whole text selected, Right moves on to the next box, again passing over the
    // balance.
    e.txtyhzh->selectAll();
    QTest::keyClick(e.txtyhzh, Qt::Key_Right);
    EXPECT_EQ(e.focusWidget(), e.txtbz);

    frmjbxx_qtgl_yhzhgl_edit cash;
    cash.Editbz = QStringLiteral("Edit");
    cash.yhid = 1;
    cash.show();
    QApplication::setActiveWindow(&cash);
    cash.txtbz->setFocus();
    QTest::keyClick(cash.txtbz, Qt::Key_Up);
    // The balance box is the only other one enabled here and the arrows skip it, so there is
    // nowhere to go and the focus stays.
    EXPECT_EQ(cash.focusWidget(), cash.txtbz);
}

TEST_F(AccountTest, BalanceCaptionNeverComesFromTheLayout)
{
    // Both captions are changed in the stored layout. The name label must follow, which proves the
    // layout is read, while the balance label keeps the text chosen by the account's state.
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColName='余额' WHERE FormName='frmjbxx_qtgl_yhzhgl' AND ColsSign='yhye'"));
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColName='开户行' WHERE FormName='frmjbxx_qtgl_yhzhgl' AND ColsSign='yhmc'"));
    frmjbxx_qtgl_yhzhgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.yhid = 1;
    e.show();
    EXPECT_EQ(e.label(QStringLiteral("yhmc"))->text(), QStringLiteral("开户行："));
    EXPECT_EQ(e.label(QStringLiteral("yhye"))->text(), QStringLiteral("期初金额："));
}
