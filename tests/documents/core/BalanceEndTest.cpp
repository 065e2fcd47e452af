// A balance is judged where a save, edit or delete leaves it: the steps on
// the way (an edit's reversal before its new posting, a transfer from an
// account to itself) may pass fifteen digits when the end does not. At two
// amount decimals, fifteen digits end at 9,999,999,999,999.99.

#include "PostingFixture.h"

#include "documents/core/Common.h"
#include "documents/core/MoneyPosting.h"
#include "documents/core/Scope.h"
#include "documents/core/Voucher.h"
#include "shared/LoginState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace posting;

namespace {

constexpr double kT = 1e12; // a trillion

class BalanceEnd : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        conn->exec(QStringLiteral("UPDATE xtglb SET jews=2"));
        loginState().AmountDecimals = 2;
        session.amountDecimals = 2;
        account = world.accounts[0];
        other = world.accounts[1];
        base = ledger::baseline(*conn);
    }

    Result income(qint64 yhzhid, double je, qint64 existing = 0)
    {
        IncomeDraft d;
        d.djh = existing ? storedNumber("qtszb", existing) : QStringLiteral("SZ-%1").arg(++numbers);
        d.ywrq = QDate(2009, 3, 5);
        d.yhzhid = yhzhid;
        d.jbrid = world.employees[0];
        d.zdr = QStringLiteral("管理员");
        d.lines = {{QStringLiteral("杂项"), je < 0 ? QStringLiteral("支出") : QStringLiteral("收入"), je}};
        return saveIncome(*conn, d, existing, session);
    }
    QString storedNumber(const char *table, qint64 id)
    {
        return text(QStringLiteral("SELECT djh FROM %1 WHERE id=?").arg(QLatin1String(table)), {id});
    }
    // Other income (or expense) taking the account to `target`.
    void bringTo(qint64 yhzhid, double target)
    {
        // In steps a document holds whole.
        for (double left = target - yhye(yhzhid); left != 0; left = target - yhye(yhzhid))
            ASSERT_TRUE(income(yhzhid, std::clamp(left, -5 * kT, 5 * kT)).ok());
        ASSERT_EQ(yhye(yhzhid), target);
    }
    Result transfer(qint64 from, qint64 to, double je, qint64 existing = 0)
    {
        TransferDraft d;
        d.djh = existing ? storedNumber("cqkb", existing) : QStringLiteral("CQK-%1").arg(++numbers);
        d.ywrq = QDate(2009, 3, 5);
        d.zczhid = from;
        d.zrzhid = to;
        d.je = je;
        d.jbrid = world.employees[0];
        d.zdr = QStringLiteral("管理员");
        return saveTransfer(*conn, d, existing, session);
    }
    // One unit of goods bought from `supplier` at `price`, nothing paid.
    Result bought(qint64 supplier, double price, qint64 existing = 0, double fee = 0)
    {
        Draft d = draft(receipt, {{world.goods[0], 1, price, {}}});
        d.dwid = supplier;
        d.djh = existing ? storedNumber("cgb", existing) : QStringLiteral("CG-%1").arg(++numbers);
        if (fee != 0)
            d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), fee}};
        return save(*conn, receipt, d, existing, session);
    }
    // A payment of `amount` from the account writing off that much of `doc`.
    Result paid(qint64 doc, double amount, qint64 existing = 0)
    {
        VoucherDraft d;
        d.djh = d.autodjh = existing ? storedNumber("fkb", existing) : QStringLiteral("PROPOSED");
        d.ywrq = QDate(2009, 3, 5);
        d.dwid = world.suppliers[0];
        d.yhzhid = account;
        d.jbrid = world.employees[0];
        d.zdr = QStringLiteral("管理员");
        d.fkje = amount;
        d.lines = {{QStringLiteral("cgb"), doc, 0, amount, amount}};
        return saveVoucher(*conn, voucherKind(VoucherSide::Payment), d, existing, session);
    }
    QString named(const char *table, qint64 id)
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE id=?")
                        .arg(QLatin1String(table == QLatin1String("yhzhb") ? "yhmc" : "dwmc"), QLatin1String(table)),
                    {id});
    }
    static QString tooLarge(const QString &balance)
    {
        return balance + QStringLiteral("太大：最多15位有效数字（含小数位），无法保存！");
    }

    qint64 account = 0, other = 0;
    int numbers = 0;
};

#define SAVED(expr)                                                                                                    \
    [&] {                                                                                                              \
        const Result r_ = (expr);                                                                                      \
        EXPECT_TRUE(r_.ok()) << #expr << ": " << r_.message.toStdString();                                             \
        return r_.id;                                                                                                  \
    }()

// Each case ends within fifteen digits and passes them on the way; judged
// on the way, it was refused.
TEST_F(BalanceEnd, ABalancePassingFifteenDigitsOnTheWayIsTakenWhereItEnds)
{
    struct Case {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"a transfer from an account to itself, saved and deleted at 9e12",
         [&] {
             bringTo(account, 9 * kT);
             const qint64 id = SAVED(transfer(account, account, 2 * kT));
             EXPECT_EQ(yhye(account), 9 * kT);
             EXPECT_TRUE(removeTransfer(*conn, id, session).ok());
             EXPECT_EQ(yhye(account), 9 * kT);
         }},
        {"a stored transfer to itself deleted at -9e12",
         [&] {
             const qint64 id = SAVED(transfer(account, account, 2 * kT));
             bringTo(account, -9 * kT);
             const Result r = removeTransfer(*conn, id, session);
             EXPECT_TRUE(r.ok()) << r.message.toStdString();
             EXPECT_EQ(yhye(account), -9 * kT);
         }},
        {"a payment voucher of 4e12 edited to 3.9e12 at 9e12",
         [&] {
             bringTo(account, 5 * kT);
             const qint64 doc = SAVED(bought(world.suppliers[0], 4 * kT));
             const qint64 v = SAVED(paid(doc, 4 * kT));
             ASSERT_TRUE(income(account, 8 * kT).ok());
             EXPECT_EQ(yhye(account), 9 * kT);
             EXPECT_EQ(SAVED(paid(doc, 3.9 * kT, v)), v);
             EXPECT_EQ(yhye(account), 9.1 * kT);
             EXPECT_EQ(num(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {doc}), 0.1 * kT);
             EXPECT_EQ(qkje(world.suppliers[0]), 0.1 * kT);
         }},
        {"a transfer out of 2e12 edited to 2.5e12 at 9e12",
         [&] {
             bringTo(account, 9 * kT);
             const qint64 id = SAVED(transfer(account, other, 2 * kT));
             bringTo(account, 9 * kT);
             // An edited transfer is stored as a new row.
             EXPECT_NE(SAVED(transfer(account, other, 2.5 * kT, id)), id);
             EXPECT_EQ(yhye(account), 8.5 * kT);
         }},
        {"an expense of 2e12 edited to 2.5e12 at 9e12",
         [&] {
             const qint64 id = SAVED(income(account, -2 * kT));
             bringTo(account, 9 * kT);
             EXPECT_EQ(SAVED(income(account, -2.5 * kT, id)), id);
             EXPECT_EQ(yhye(account), 8.5 * kT);
         }},
        {"a receipt's fee of 2e12 edited to 2.5e12 with the cash account at 9e12",
         [&] {
             const qint64 id = SAVED(bought(world.suppliers[1], 10, 0, -2 * kT));
             bringTo(world.cash, 9 * kT);
             EXPECT_EQ(SAVED(bought(world.suppliers[1], 10, id, -2.5 * kT)), id);
             EXPECT_EQ(yhye(world.cash), 8.5 * kT);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        expectLedger();
        bringTo(account, 0);
        bringTo(world.cash, 0);
    }
}

// Where the end itself is past fifteen digits the save is still refused,
// naming that balance (not one that only passed on the way), and nothing
// is stored.
TEST_F(BalanceEnd, ASaveEndingPastFifteenDigitsIsRefusedNamingTheBalanceWhereItEnds)
{
    // A payment of 4e12 and a transfer of 1e12 out of the account, which
    // then holds 9.5e12; the other account holds 9e12.
    bringTo(account, 5 * kT);
    const qint64 doc = SAVED(bought(world.suppliers[0], 4 * kT));
    const qint64 voucher = SAVED(paid(doc, 4 * kT));
    const qint64 moved = SAVED(transfer(account, other, 1 * kT));
    bringTo(account, 9.5 * kT);
    bringTo(other, 9 * kT);
    // The supplier owes 9e12 on one receipt and 0.5e12 on another.
    SAVED(bought(world.suppliers[1], 9 * kT));
    const qint64 small = SAVED(bought(world.suppliers[1], 0.5 * kT));

    struct Case {
        const char *what;
        std::function<Result()> run;
        QString refusal;
    } cases[] = {
        {"the payment edited to 3e12 leaves the account at 10.5e12", [&] { return paid(doc, 3 * kT, voucher); },
         tooLarge(QStringLiteral("账户“%1”的余额").arg(named("yhzhb", account)))},
        {"the smaller receipt edited to 1.5e12 leaves the supplier owing 10.5e12",
         [&] { return bought(world.suppliers[1], 1.5 * kT, small); },
         tooLarge(QStringLiteral("供应商“%1”的欠款").arg(named("wldwb", world.suppliers[1])))},
        {"the transfer edited to 2e12 leaves the other account at 10e12",
         [&] { return transfer(account, other, 2 * kT, moved); },
         tooLarge(QStringLiteral("账户“%1”的余额").arg(named("yhzhb", other)))},
        {"the transfer edited to one from the account to itself leaves it at 10.5e12",
         [&] { return transfer(account, account, 1 * kT, moved); },
         tooLarge(QStringLiteral("账户“%1”的余额").arg(named("yhzhb", account)))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const testworld::Balances before = testworld::balances(*conn);
        const double fkje = num(QStringLiteral("SELECT fkje FROM fkb WHERE id=?"), {voucher});
        const Result r = c.run();
        EXPECT_EQ(r.message, c.refusal);
        EXPECT_TRUE(before.differences(testworld::balances(*conn), 0).isEmpty());
        EXPECT_EQ(num(QStringLiteral("SELECT fkje FROM fkb WHERE id=?"), {voucher}), fkje);
        EXPECT_EQ(num(QStringLiteral("SELECT yhhje FROM cgb WHERE id=?"), {small}), 0.5 * kT);
        EXPECT_EQ(num(QStringLiteral("SELECT je FROM cqkb WHERE id=?"), {moved}), 1 * kT);
    }
    expectLedger();
}

// The data generator saves many documents in one transaction of its own: a
// refused save inside it leaves the balances the next save starts from as
// they were.
TEST_F(BalanceEnd, ARefusedSaveInsideTheCallersTransactionLeavesTheNextSaveItsBalances)
{
    bringTo(account, 9 * kT);
    {
        db::Transaction tx(*conn);
        EXPECT_FALSE(transfer(other, account, 1 * kT).ok());
        EXPECT_EQ(yhye(account), 9 * kT);
        EXPECT_TRUE(transfer(account, account, 2 * kT).ok());
        EXPECT_TRUE(transfer(account, other, 0.5 * kT).ok());
        tx.commit();
    }
    EXPECT_EQ(yhye(account), 8.5 * kT);
    EXPECT_EQ(yhye(other), 0.5 * kT);
    expectLedger();
}

// A scope inside another (a posting called inside one) is not the end of
// the balances it moved: it hands them on, and a scope left without a
// commit gives back what it moved.
TEST_F(BalanceEnd, AnInnerScopeHandsItsBalancesOnAndTheOutermostJudgesWhereTheyEnd)
{
    bringTo(account, 9 * kT);
    const auto move = [&](double amount) {
        ASSERT_TRUE(moveBalance(*conn, QStringLiteral("yhzhb"), QStringLiteral("yhye"), account, amount, 2));
    };
    {
        Scope outer(*conn);
        {
            Scope inner(*conn);
            move(2 * kT);
            inner.commit();
        }
        {
            Scope dropped(*conn);
            move(-5 * kT);
        }
        EXPECT_EQ(yhye(account), 11 * kT);
        move(-2 * kT);
        EXPECT_NO_THROW(outer.commit());
    }
    EXPECT_EQ(yhye(account), 9 * kT);
    {
        Scope outer(*conn);
        {
            Scope inner(*conn);
            move(2 * kT);
            inner.commit();
        }
        try {
            outer.commit();
            ADD_FAILURE() << "committed past fifteen digits";
        } catch (const PostingError &e) {
            EXPECT_EQ(e.text(), tooLarge(QStringLiteral("账户“%1”的余额").arg(named("yhzhb", account))));
        }
    }
    EXPECT_EQ(yhye(account), 9 * kT);
    expectLedger();
}

// An account at 64,923,351,408,948.2, taken at one decimal, then the
// decimals raised to four: a transfer from it to itself moves nothing, and
// its balance is read back as the very figure it was (the sum past 2^53
// units of four decimals was rounded on its way back to a figure).
TEST_F(BalanceEnd, ANetZeroTransferLeavesABalancePastFifteenDigitsAsItWas)
{
    conn->exec(QStringLiteral("UPDATE yhzhb SET yhye = ? WHERE id = ?"), {64923351408948.2, account});
    conn->exec(QStringLiteral("UPDATE xtglb SET jews=4"));
    loginState().AmountDecimals = 4;
    session.amountDecimals = 4;
    const double before = yhye(account);
    SAVED(transfer(account, account, 4549472469.9527));
    EXPECT_EQ(yhye(account), before);
    EXPECT_EQ(yhye(account), 64923351408948.2);
}

} // namespace
