// Other income and expense through the posting module: the signed total
// moves one account, an edit keeps its id and moves only the difference, and
// the fee documents of goods documents are neither changed nor deleted here.
// The money documents' numbers drawn at the save carry the business date.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/MoneyPosting.h"
#include "support/LedgerChecker.h"

#include <functional>

namespace
{

// Runs the money-document saves against the fixture's database and reads the tables back to see
// what each one stored, moved or refused. The save and remove helpers build an income draft and
// open a connection of their own on each call, so a test sees just what earlier calls left in the
// database. The baseline taken in SetUp is what expectLedgerHolds later hands to the ledger check,
// so it has to be read before a test posts anything. The last two tests skip these helpers and
// call the posting functions directly, because they also cover transfers, IOUs and deposits.
class IncomePostingTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        // Comparing the description with an empty string, rather than counting violations, makes a
        // failure print which ledger rules broke.
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }
    static double balance(qint64 account)
    {
        return number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {account});
    }
    // An `existing` of 0 stores a new document, and another id edits that one. The default number
    // stays SZ-1 on an edit too, so a document must not collide with its own number.
    posting::Result save(qint64 account, std::vector<posting::FeeLine> lines, qint64 existing = 0,
                         const QString &djh = QStringLiteral("SZ-1"))
    {
        posting::IncomeDraft d;
        d.djh = djh;
        d.ywrq = QDate(2009, 3, 5);
        d.yhzhid = account;
        d.jbrid = employee;
        d.zdr = QStringLiteral("system");
        d.lines = std::move(lines);
        auto conn = glmk::OpenData();
        return posting::saveIncome(*conn, d, existing, posting::Session::fromLogin());
    }
    posting::Result remove(qint64 id)
    {
        auto conn = glmk::OpenData();
        return posting::removeIncome(*conn, id, posting::Session::fromLogin());
    }
    ledger::Baseline base_;
};

// The amount carries its own sign next to the 支出 or 收入 label: an expense is negative, so a
// document's total is the plain sum of its lines.
const posting::FeeLine kRent{QStringLiteral("房租"), QStringLiteral("支出"), -300};
const posting::FeeLine kScrap{QStringLiteral("废品"), QStringLiteral("收入"), 120.5};

TEST_F(IncomePostingTest, TheSignedTotalMovesTheAccountAndAnEditOnlyTheDifference)
{
    // The bank opens at 1000: 1000 − 300 + 120.5 = 820.5, and the document's total is −300 + 120.5
    // = −179.5.
    const posting::Result first = save(bank, {kRent, kScrap});
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_DOUBLE_EQ(balance(bank), 820.5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hjje FROM qtszb WHERE id=?"), {first.id}), -179.5);
    // No WHERE is needed while this is the table's one row. The draft leaves autodjh empty, so the
    // number read here was drawn by the save.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM qtszb")).toString(),
              QStringLiteral("QTSZ-2009-0305-00001"));

    // Only the income, on the cash account: the bank gets its money back.
    const posting::Result edit = save(cash, {kScrap}, first.id);
    ASSERT_TRUE(edit.ok()) << edit.message.toStdString();
    EXPECT_EQ(edit.id, first.id);
    EXPECT_DOUBLE_EQ(balance(bank), 1000);
    EXPECT_DOUBLE_EQ(balance(cash), 620.5);
    // The edit replaces the two stored lines with the one given; lines left over from the first
    // save would make this 3.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb_mx")).toInt(), 1);
    expectLedgerHolds();

    ASSERT_TRUE(remove(first.id).ok());
    EXPECT_DOUBLE_EQ(balance(cash), 500);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb_mx")).toInt(), 0);
    const posting::Result again = remove(first.id);
    EXPECT_EQ(again.message, QStringLiteral("该单据已被网络其他用户删除！"));
    // Editing a deleted id must report it missing and not fall back to inserting a new document,
    // which the count of 0 below confirms.
    EXPECT_EQ(save(bank, {kRent}, first.id).lock, posting::LockReason::Missing);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 0);
    expectLedgerHolds();
}

TEST_F(IncomePostingTest, RefusalsWriteNothing)
{
    // This save sets up two later checks: it takes the number SZ-1, and it brings the bank from
    // 1000 to 700.
    ASSERT_TRUE(save(bank, {kRent}).ok());
    // Inserted straight into the table with sys = 1, so it moves no balance and the bank still
    // stands at 700 at the end.
    const qint64 fees = insert(QStringLiteral("INSERT INTO qtszb (djh, autodjh, yhzhid, hjje, sys, dyautodjh) "
                                              "VALUES ('FY-1', 'QTSZ-2009-0305-00009', 1, 0, 1, 'CGRK-X')"));
    // Each row breaks one rule, so the message shows which check refused it. The blank number and
    // " SZ-1 " also show that the number is trimmed before it is checked.
    struct Case {
        const char *what;
        qint64 account;
        std::vector<posting::FeeLine> lines;
        qint64 existing;
        const char *djh;
        const char *message;
    } cases[] = {
        {"no lines", bank, {}, 0, "SZ-2", "无费用明细，无法保存!"},
        {"no number", bank, {kScrap}, 0, "  ", "单据号不能为空!"},
        {"another's number", bank, {kScrap}, 0, " SZ-1 ", "已存在该单据号,请更换!"},
        {"a gone account", 999, {kScrap}, 0, "SZ-2", "该银行账户已经删除！"},
        {"a fee document", bank, {kScrap}, fees, "FY-1", "本单据由系统产生，无法修改！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(save(c.account, c.lines, c.existing, QString::fromUtf8(c.djh)).message, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(remove(fees).message, QStringLiteral("此单为系统产生，不能删除！"));
    // The two rows are SZ-1 and the fee document, so no refused save left a header behind.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 2);
    EXPECT_DOUBLE_EQ(balance(bank), 700);
}

// A number drawn at the save (none proposed, or the proposed one taken
// meanwhile) carried the document's own date; it carries the business date,
// as the number the window proposes does.
TEST_F(IncomePostingTest, ANumberDrawnAtTheSaveCarriesTheBusinessDateNotTheDocumentsDate)
{
    const QDate otherDay(2009, 3, 1);
    const posting::Session s = posting::Session::fromLogin();
    // The expected numbers below spell out 0305, so the test stops here if the login's business
    // date is another day.
    ASSERT_EQ(s.businessDate, QDate(2009, 3, 5));
    auto conn = glmk::OpenData();
    struct Case {
        const char *table;
        const char *number;
        // The four kinds take different draft types; wrapping each call lets one loop run them.
        // The lambdas capture the connection and session by reference and must run while both are
        // in scope.
        std::function<posting::Result()> save;
    };
    // None of the drafts sets autodjh, which makes each save draw a number. Each kind has its own
    // prefix and table, so every one of them starts at 00001.
    const Case cases[] = {
        {"cqkb", "CQK-2009-0305-00001",
         [&] {
             return posting::saveTransfer(*conn, {.djh = QStringLiteral("C-1"), .ywrq = otherDay, .zczhid = cash,
                                                  .zrzhid = bank, .je = 10, .jbrid = employee},
                                          0, s);
         }},
        {"qtszb", "QTSZ-2009-0305-00001",
         [&] {
             return posting::saveIncome(*conn, {.djh = QStringLiteral("S-1"), .ywrq = otherDay, .yhzhid = cash,
                                                .jbrid = employee, .lines = {kScrap}},
                                        0, s);
         }},
        {"qtb", "QT-2009-0305-00001",
         [&] {
             return posting::saveIou(*conn, {.djh = QStringLiteral("Q-1"), .ywrq = otherDay, .qkdwid = customer,
                                             .qkje = 10, .jbrid = employee},
                                     0, s);
         }},
        {"djb", "DJ-2009-0305-00001",
         [&] {
             return posting::saveDeposit(*conn, {.djh = QStringLiteral("D-1"), .dwid = customer, .ywrq = otherDay,
                                                 .djje = 10, .yhzhid = cash, .jbrid = employee},
                                         0, s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const posting::Result r = c.save();
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // A table name can't be bound as a parameter, so it is put into the text, while the id is
        // bound.
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM %1 WHERE id=?").arg(QLatin1String(c.table)),
                                  {r.id})
                      .toString(),
                  QString::fromLatin1(c.number));
    }
}

// An IOU's or a deposit's number is taken when a stored number equals the
// one typed, trimmed: a stored " Q-1 " (its blanks kept) does not take a
// "Q-1" typed now, as the trimmed stored number did; the very number
// stored is taken.
TEST_F(IncomePostingTest, AMemosNumberIsTakenByAStoredNumberEqualToTheOneTypedTrimmed)
{
    const posting::Session s = posting::Session::fromLogin();
    auto conn = glmk::OpenData();
    const auto iou = [&](const char *djh) {
        return posting::saveIou(*conn, {.djh = QString::fromUtf8(djh), .ywrq = s.businessDate, .qkdwid = customer,
                                        .qkje = 10, .jbrid = employee},
                                0, s);
    };
    const auto deposit = [&](const char *djh) {
        return posting::saveDeposit(*conn, {.djh = QString::fromUtf8(djh), .dwid = customer, .ywrq = s.businessDate,
                                            .djje = 10, .yhzhid = cash, .jbrid = employee},
                                    0, s);
    };
    // Both kinds run the same list. The deposits start afresh although the IOUs already hold these
    // numbers, since a number is taken only within its own kind.
    for (const auto &save : {std::function<posting::Result(const char *)>(iou), std::function<posting::Result(const char *)>(deposit)}) {
        const struct {
            const char *djh;
            // The order matters, as each accepted number stays stored for the next rows. " M-1 "
            // goes in with its blanks, so "M-1" is still free; once that is stored, " M-1 " and
            // "m-1 " are both refused, the latter because case is ignored. "M-2" then blocks " M-2
            // " in the same way.
            bool taken;
        } cases[] = {{" M-1 ", false}, {"M-1", false}, {" M-1 ", true}, {"m-1 ", true}, {"M-2", false}, {" M-2 ", true}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.djh);
            const posting::Result r = save(c.djh);
            EXPECT_EQ(r.ok(), !c.taken) << r.message.toStdString();
            if (c.taken) {
                EXPECT_EQ(r.message, QStringLiteral("已存在该单据号,请更换!"));
            }
        }
    }
}

} // namespace
