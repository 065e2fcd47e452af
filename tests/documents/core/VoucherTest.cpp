/*
 * Runs payment and receipt vouchers through saveVoucher and removeVoucher and checks what they do
 * to documents, partner debt, account balance and stored rows. Most tests first post documents
 * with owing, build a draft with voucher, save it, and then read the tables back through doc, num
 * or text. Amounts in voucher lines are signed from the partner's side of the debt: a return or a
 * recycling document stands in them as a negative. The allocation tests call allocate without a
 * database, and one long randomized test joins allocation, saving and deletion and checks them
 * against integer arithmetic.
 */
#include "PostingFixture.h"

#include "documents/core/Voucher.h"
#include "openings/OpeningStore.h"

#include "shared/Format.h"
#include "shared/OutsideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

using namespace posting;

// Adds to the posting fixture what voucher tests share: stock to trade with, documents that owe a
// chosen amount, and voucher drafts. owing and voucher pick the first supplier or customer, so a
// draft matches the documents made for it unless a test changes dwid.
class VoucherFixture : public PostingFixture {
protected:
    const VoucherKind &pay = voucherKind(VoucherSide::Payment);
    const VoucherKind &receive = voucherKind(VoucherSide::Receipt);

    // The base set-up must run first, because openStock needs the world and connection it
    // prepares. The 1000 units on hand leave ample goods for the issues and purchase returns,
    // which take one unit each.
    void SetUp() override
    {
        PostingFixture::SetUp();
        openStock(world.goods[0], world.warehouses[0], 1000, 1);
    }

    // A document of `kind` for the first partner of its side owing `amount`.
    qint64 owing(const DocumentKind &kind, double amount)
    {
        // One unit at the price `amount` makes the line total equal to the amount, and nothing is
        // paid at once, so the whole of it stays open.
        const Result r = save(*conn, kind, draft(kind, {{world.goods[0], 1, amount, {}}}), 0, session);
        // ASSERT_TRUE cannot be used here because it returns without a value; a failed save is
        // reported and the id is still returned to the caller.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Fills a complete header, so a test states only the amount and the lines. The values of a
    // line are, in order, the document's table, its id, yfje, wfje and the amount written off now.
    VoucherDraft voucher(const VoucherKind &vk, double fkje, std::vector<VoucherLine> lines)
    {
        VoucherDraft d;
        // Equal values in both fields stand for a number the user left as proposed. The first
        // payment test shows that the save then stores a generated one in its place.
        d.djh = d.autodjh = QStringLiteral("PROPOSED");
        d.ywrq = QDate(2009, 3, 5);
        d.dwid = vk.partnerType == 1 ? world.suppliers[0] : world.customers[0];
        d.yhzhid = world.accounts[0];
        d.jbrid = world.employees[0];
        d.zdr = QStringLiteral("管理员");
        d.fkje = fkje;
        d.lines = std::move(lines);
        return d;
    }

    // Table and column are put into the SQL text because a bound parameter can only stand for a
    // value; the id is bound.
    double doc(const QString &table, const char *column, qint64 id)
    {
        return num(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(QLatin1String(column), table), {id});
    }
};

// The voucher pays 800 because 1000 owed less 200 returned leaves 800. Both documents end with
// nothing open although the money moved is less than the receipt's amount.
TEST_F(VoucherFixture, PaymentWritesOffReceiptAndReturnAndGivesItAllBack)
{
    const qint64 rc = owing(receipt, 1000);
    const qint64 rt = owing(kind(KindId::PurchaseReturn), 200);
    const qint64 supplier = world.suppliers[0];
    // Read after both documents are posted, so the differences checked below come from the voucher
    // alone.
    const double debt = qkje(supplier), money = yhye(world.accounts[0]);

    const Result r = saveVoucher(*conn, pay,
                                 voucher(pay, 800, {{QStringLiteral("cgb"), rc, 0, 1000, 1000},
                                                    {QStringLiteral("cgb"), rt, 0, -200, -200}}),
                                 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(doc("cgb", "qkje", rc), 0);
    EXPECT_EQ(doc("cgb", "sfje", rc), 1000);
    // The return keeps its open amount as a positive 200 in cgb, while the voucher line for it
    // carries −200. Writing off −200 therefore brings qkje to 0 and sfje to 200.
    EXPECT_EQ(doc("cgb", "qkje", rt), 0);
    EXPECT_EQ(doc("cgb", "sfje", rt), 200);
    EXPECT_EQ(qkje(supplier), debt - 800);
    EXPECT_EQ(yhye(world.accounts[0]), money - 800);
    EXPECT_EQ(num(QStringLiteral("SELECT wfje FROM fkb_mx WHERE cgbid=?"), {rt}), -200);
    EXPECT_TRUE(text(QStringLiteral("SELECT autodjh FROM fkb WHERE id=?"), {r.id}).startsWith(QLatin1String("FKD-2009-")));
    EXPECT_EQ(text(QStringLiteral("SELECT djh FROM fkb WHERE id=?"), {r.id}),
              text(QStringLiteral("SELECT autodjh FROM fkb WHERE id=?"), {r.id}));
    expectLedger();

    // Documents a user's voucher names are locked.
    EXPECT_EQ(lockOf(*conn, receipt, rc, session, true), LockReason::Payment);
    EXPECT_EQ(remove(*conn, receipt, rc, session).message, QStringLiteral("此单已开始付款，无法删除！"));

    // Deleting runs the posting backwards: each document gets its open amount back, the return
    // again as a positive 200, and supplier and account return to the figures read before the
    // save.
    ASSERT_TRUE(removeVoucher(*conn, pay, r.id, session).ok());
    EXPECT_EQ(doc("cgb", "qkje", rc), 1000);
    EXPECT_EQ(doc("cgb", "qkje", rt), 200);
    EXPECT_EQ(qkje(supplier), debt);
    EXPECT_EQ(yhye(world.accounts[0]), money);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb_mx")), 0);
    EXPECT_EQ(lockOf(*conn, receipt, rc, session, true), LockReason::None);
    expectLedger();
}

// Four sources of a customer's balance are settled by one receipt voucher: 500 − 50 + 300 − 40 =
// 710. The last of them lies in another table, hsb, so a line has to name its table as well as its
// id.
TEST_F(VoucherFixture, ReceiptWritesOffIssueReturnOpeningAndRecycling)
{
    const qint64 issue = owing(kind(KindId::SalesIssue), 500);
    const qint64 ret = owing(kind(KindId::SalesReturn), 50);
    const auto opening = openings::saveDebt(*conn, openings::DebtKind::Receivable, 0, {world.customers[0], 300, {}},
                                            session);
    ASSERT_TRUE(opening.ok()) << opening.message.toStdString();
    // The voucher line needs the id of the row in xsb that carries the opening debt, so it is
    // looked up there; opening.id is kept for removeDebt below.
    const qint64 openingDoc = num(QStringLiteral("SELECT id FROM xsb WHERE djlx=3"));
    // A sales recycling document: ten crates taken back at 4, a credit of 40.
    const DocumentKind &recycling = kind(KindId::SalesRecycling);
    const Result taken = save(*conn, recycling, draft(recycling, {{world.articles[0], 10, 4, {}}}), 0, session);
    ASSERT_TRUE(taken.ok()) << taken.message.toStdString();
    const qint64 hsb = taken.id;
    // The baseline is taken again because the opening debt and the recycling document are now part
    // of the starting state.
    base = ledger::baseline(*conn);
    const double debt = qkje(world.customers[0]), money = yhye(world.accounts[0]);

    // The list is checked by position: the three xsb documents come in the order they were made
    // and the hsb document follows them. Amounts in the customer's favour are already negative
    // here, −50 and −40.
    const std::vector<OpenDocument> open = openDocuments(*conn, receive, world.customers[0], true);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(open[0].id, issue);
    EXPECT_EQ(open[1].wfje, -50);
    EXPECT_EQ(open[2].id, openingDoc);
    EXPECT_EQ(open[3].table, QStringLiteral("hsb"));
    EXPECT_EQ(open[3].wfje, -40);

    const Result r = saveVoucher(*conn, receive,
                                 voucher(receive, 710, {{QStringLiteral("xsb"), issue, 0, 500, 500},
                                                        {QStringLiteral("xsb"), ret, 0, -50, -50},
                                                        {QStringLiteral("xsb"), openingDoc, 0, 300, 300},
                                                        {QStringLiteral("hsb"), hsb, 0, -40, -40}}),
                                 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(doc("xsb", "qkje", openingDoc), 0);
    EXPECT_EQ(doc("hsb", "qkje", hsb), 0);
    EXPECT_EQ(doc("hsb", "sfje", hsb), 40);
    EXPECT_EQ(qkje(world.customers[0]), debt - 710);
    EXPECT_EQ(yhye(world.accounts[0]), money + 710);
    expectLedger();
    // The opening debt it names can no longer change.
    EXPECT_FALSE(openings::removeDebt(*conn, openings::DebtKind::Receivable, opening.id, session).ok());

    ASSERT_TRUE(removeVoucher(*conn, receive, r.id, session).ok());
    EXPECT_EQ(doc("xsb", "qkje", openingDoc), 300);
    EXPECT_EQ(qkje(world.customers[0]), debt);
    EXPECT_EQ(yhye(world.accounts[0]), money);
    expectLedger();
}

// Saving under an existing id must undo the old write-off before posting the new one. The receipt
// goes from 0 open back to 500 and then down to 200; without the undo, the second save would take
// 300 from a document that has nothing left open.
TEST_F(VoucherFixture, EditingTakesTheStoredVoucherBackFirst)
{
    const qint64 rc = owing(receipt, 500);
    const double debt = qkje(world.suppliers[0]);
    const Result first =
        saveVoucher(*conn, pay, voucher(pay, 500, {{QStringLiteral("cgb"), rc, 0, 500, 500}}), 0, session);
    ASSERT_TRUE(first.ok());
    VoucherDraft d = voucher(pay, 300, {{QStringLiteral("cgb"), rc, 0, 500, 300}});
    // The edit carries the number the voucher already has, as a window that loaded it would.
    d.djh = text(QStringLiteral("SELECT djh FROM fkb WHERE id=?"), {first.id});
    const Result second = saveVoucher(*conn, pay, d, first.id, session);
    ASSERT_TRUE(second.ok()) << second.message.toStdString();
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(doc("cgb", "qkje", rc), 200);
    EXPECT_EQ(qkje(world.suppliers[0]), debt - 300);
    // The before-amounts are those the window showed for the line.
    EXPECT_EQ(num(QStringLiteral("SELECT wfje FROM fkb_mx WHERE fkbid=?"), {first.id}), 500);
    expectLedger();
}

TEST_F(VoucherFixture, StoredVoucherShowsItsSettledDocumentsAsBeforeIt)
{
    const qint64 rc = owing(receipt, 500);
    const Result r = saveVoucher(*conn, pay, voucher(pay, 500, {{QStringLiteral("cgb"), rc, 0, 500, 500}}), 0, session);
    ASSERT_TRUE(r.ok());
    // Settled in full: gone from the open list, still shown with the voucher.
    EXPECT_TRUE(openDocuments(*conn, pay, world.suppliers[0], true).empty());
    // The voucher's own write-off is left out of the before-amounts: the document now has 0 open,
    // yet it is shown with 500 open, 0 paid earlier and 500 paid by this voucher.
    const std::vector<OpenDocument> shown = voucherDocuments(*conn, pay, r.id);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].wfje, 500);
    EXPECT_EQ(shown[0].yfje, 0);
    EXPECT_EQ(shown[0].bcfk, 500);
}

// Zero equals the sum of no lines, so the save accepts it. The delete must then cope with a
// voucher that has no rows in fkb_mx.
TEST_F(VoucherFixture, VoucherOfAmountZeroWithoutLinesCanBeDeleted)
{
    const Result r = saveVoucher(*conn, pay, voucher(pay, 0, {}), 0, session);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb_mx WHERE fkbid=?"), {r.id}), 0);
    ASSERT_TRUE(removeVoucher(*conn, pay, r.id, session).ok());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 0);
}

TEST_F(VoucherFixture, DeleteWithMissingPartnerRollsBackWithMessage)
{
    const qint64 rc = owing(receipt, 500);
    const Result r = saveVoucher(*conn, pay, voucher(pay, 100, {{QStringLiteral("cgb"), rc, 0, 500, 100}}), 0, session);
    ASSERT_TRUE(r.ok());
    // Changed directly in the table, so that the delete finds no supplier whose debt it could
    // restore.
    conn->exec(QStringLiteral("UPDATE fkb SET dwid = 999999 WHERE id=?"), {r.id});
    const Result gone = removeVoucher(*conn, pay, r.id, session);
    EXPECT_FALSE(gone.ok());
    EXPECT_TRUE(gone.message.contains(QStringLiteral("供应商")));
    // 500 less the 100 paid is still 400, and the voucher's line is still there: the failed delete
    // left neither the document nor the lines half undone.
    EXPECT_EQ(doc("cgb", "qkje", rc), 400); // nothing was given back
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb_mx")), 1);
}

TEST_F(VoucherFixture, LineForMissingDocumentIsRefusedAndNamed)
{
    // No document has this id. The message must contain it so that the user can tell which line is
    // meant, and the voucher's header must not stay behind without its line.
    const Result r =
        saveVoucher(*conn, pay, voucher(pay, 100, {{QStringLiteral("cgb"), 424242, 0, 100, 100}}), 0, session);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(QStringLiteral("424242")));
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM fkb")), 0);
}

// One voucher with a single line on a document of 1000: fkje is the voucher's amount, hxje the
// amount written off, and ok whether the save should accept the pair.
struct Refusal {
    const char *name;
    double fkje;
    double hxje;
    bool ok;
};
class VoucherAmounts : public VoucherFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(VoucherAmounts, AmountAndWriteOffsAreComparedAfterRounding)
{
    const qint64 rc = owing(receipt, 1000);
    const Result r =
        saveVoucher(*conn, pay, voucher(pay, GetParam().fkje, {{QStringLiteral("cgb"), rc, 0, 1000, GetParam().hxje}}),
                    0, session);
    EXPECT_EQ(r.ok(), GetParam().ok) << r.message.toStdString();
    if (!GetParam().ok) {
        EXPECT_EQ(r.message, pay.unequal);
    }
    expectLedger();
}

// 999.9999 against 1000 is one unit apart at four decimals and is refused. 0.1 + 0.2 differs from
// 0.3 only far below those decimals and passes. The last case shows that the write-off is compared
// with the voucher's amount and not with what the document has open.
INSTANTIATE_TEST_SUITE_P(Cases, VoucherAmounts,
                         ::testing::Values(Refusal{"Equal", 1000, 1000, true},
                                           Refusal{"OneUnitShort", 1000, 999.9999, false},
                                           Refusal{"RawDoublesDifferBelowTheDecimals", 0.3, 0.1 + 0.2, true},
                                           Refusal{"MoreThanOpenIsAccepted", 1200, 1200, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A typed number is compared with the numbers the vouchers show: the
// generated number of a voucher whose number was retyped is free.
TEST_F(VoucherFixture, TypedNumberIsUniqueAmongTheShownNumbers)
{
    const Result first = saveVoucher(*conn, pay, voucher(pay, 0, {}), 0, session);
    ASSERT_TRUE(first.ok());
    VoucherDraft d = voucher(pay, 0, {});
    // Kept different from both values of djh tried below, so that they are taken as typed numbers
    // and not as the proposed one.
    d.autodjh = QStringLiteral("FKD-OTHER");
    // Only djh is replaced; autodjh keeps the generated number. The draft's lower-case "typed"
    // must still collide with it, so the comparison ignores case.
    conn->exec(QStringLiteral("UPDATE fkb SET djh='TYPED' WHERE id=?"), {first.id});
    d.djh = QStringLiteral("typed");
    EXPECT_EQ(saveVoucher(*conn, pay, d, 0, session).message, QStringLiteral("已存在该单据号,请更换！"));
    d.djh = text(QStringLiteral("SELECT autodjh FROM fkb WHERE id=?"), {first.id});
    EXPECT_TRUE(saveVoucher(*conn, pay, d, 0, session).ok());
}

TEST_F(VoucherFixture, SettlementVoucherIsNeitherChangedNorDeletedHere)
{
    // Two units at 50 make 100, of which 60 is paid at once. That payment creates the voucher with
    // sys=1 looked up below.
    const Result rc = save(*conn, receipt, draft(receipt, {{world.goods[0], 2, 50, {}}}, 60), 0, session);
    ASSERT_TRUE(rc.ok());
    const qint64 v = num(QStringLiteral("SELECT id FROM fkb WHERE sys=1"));
    EXPECT_EQ(removeVoucher(*conn, pay, v, session).message, QStringLiteral("此单为系统产生，不能删除！"));
    EXPECT_EQ(saveVoucher(*conn, pay, voucher(pay, 0, {}), v, session).message,
              QStringLiteral("本单据由系统产生，无法修改！"));
    expectLedger();
}

// A line is accepted only if its document belongs to the voucher's partner and side. First the
// receipt of one supplier is put on another supplier's voucher, then a sales issue on a payment
// voucher; both saves are refused.
TEST_F(VoucherFixture, DocumentOfAnotherPartnerIsRefused)
{
    const qint64 rc = owing(receipt, 100);
    VoucherDraft d = voucher(pay, 100, {{QStringLiteral("cgb"), rc, 0, 100, 100}});
    d.dwid = world.suppliers[1];
    EXPECT_FALSE(saveVoucher(*conn, pay, d, 0, session).ok());
    // A sales document on a payment voucher too.
    const qint64 issue = owing(kind(KindId::SalesIssue), 100);
    EXPECT_FALSE(saveVoucher(*conn, pay, voucher(pay, 100, {{QStringLiteral("xsb"), issue, 0, 100, 100}}), 0, session)
                     .ok());
    expectLedger();
}

// An amount to spread over the open amounts in `open`, with what the grid holds before and after.
// Rows the allocation does not reach keep their value from `before`.
struct AllocationCase {
    const char *name;
    double amount;
    std::vector<double> open;
    std::vector<double> before;
    std::vector<double> after;
};
class Allocation : public ::testing::TestWithParam<AllocationCase> {};

// allocate changes the vector in place, so the test hands it a copy of the starting grid.
TEST_P(Allocation, FollowsTheOrderAndStopRule)
{
    std::vector<double> bcfk = GetParam().before;
    allocate(GetParam().amount, GetParam().open, bcfk, 2);
    EXPECT_EQ(bcfk, GetParam().after);
}

// In the first case 600 fits into 1000 and leaves 400; 700 does not fit, takes the 400 and ends
// the run, so the 9 stays. With the return first, −200 raises the remainder to 1200, and the rows
// take 600 and 600. In the third case the 4600 left over goes nowhere. 0.004 rounds to zero at two
// decimals and leaves the grid alone. Rounding 0.333 and 0.666 to 0.33 and 0.67 uses up 1 exactly,
// so the last row gets 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Allocation,
    ::testing::Values(AllocationCase{"StopsAtFirstPositiveThatDoesNotFit", 1000, {600, 700, -200}, {0, 0, 9}, {600, 400, 9}},
                      AllocationCase{"ReturnFirstAddsToWhatIsLeft", 1000, {-200, 600, 700}, {0, 0, 0}, {-200, 600, 600}},
                      AllocationCase{"RestIsDropped", 5000, {600, -200}, {0, 0}, {600, -200}},
                      AllocationCase{"NegativeAmountOnPositiveRow", -300, {500, -100}, {0, 0}, {-300, 0}},
                      AllocationCase{"NegativeAmountOverReturns", -300, {-100, -500, 200}, {0, 0, 0}, {-100, -200, 0}},
                      AllocationCase{"ZeroDoesNothing", 0, {100}, {7}, {7}},
                      AllocationCase{"ZeroAtTheDecimalsDoesNothing", 0.004, {100}, {7}, {7}},
                      // 0.3 − 0.1 as doubles is below 0.2: the remainder once
                      // stopped a cent short and left the third row as it was.
                      AllocationCase{"RemainderWorkedOutInWholeCents", 0.3, {0.1, 0.2, 5}, {0.1, 0.2, 5}, {0.1, 0.2, 0}},
                      AllocationCase{"OpenAmountsTakenAsShown", 1, {0.333, 0.666, 4}, {0, 0, 0}, {0.33, 0.67, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// The automatic allocation as its table reads, in whole units: an owed row
// (W ≥ 0) takes W while W ≤ R, else R and ends; a row in the partner's
// favour takes W while W ≥ R or R ≥ 0, else R and ends.
std::vector<qint64> allocatedUnits(qint64 amount, const std::vector<qint64> &open, std::vector<qint64> bcfk)
{
    // A zero amount must leave the grid as it was, whereas the loop would write a 0 into the first
    // owed row.
    if (amount == 0)
        return bcfk;
    qint64 r = amount;
    for (size_t i = 0; i < open.size(); ++i) {
        const qint64 w = open[i];
        // A row equal to the remainder is taken whole and does not end the run. Spreading 600 over
        // 600, −200 and 500 leaves 0 after the first row, 200 after the second, and the third
        // takes that 200.
        const bool ends = w >= 0 ? w > r : (w < r && r < 0);
        bcfk[i] = ends ? r : w;
        if (ends)
            break;
        r -= w;
    }
    return bcfk;
}

// Units in one whole at the given number of decimals: 1 for none, 100 for two. Integer arithmetic
// keeps it exact.
qint64 tenTo(int decimals)
{
    qint64 p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    return p;
}

// The text a user types for a number of units ("-12.05" at 2 decimals),
// read as the boxes read it.
double typedUnits(qint64 units, int decimals)
{
    // The sign is split off first because −5 units at two decimals is "-0.05": the whole part is 0
    // and could not carry the minus. For −1205 the parts are 12 and 5, and the 5 is padded to
    // "05".
    const qint64 scale = tenTo(decimals), a = units < 0 ? -units : units;
    QString text = (units < 0 ? QStringLiteral("-") : QString()) + QString::number(a / scale);
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(a % scale).rightJustified(decimals, QLatin1Char('0'));
    return fmt::numberInOutsideText(text);
}

qint64 unitsOf(double v, int decimals)
{
    // When there is no unit count, the smallest qint64 stands in for it, a number these tests
    // never expect, so the comparison fails instead of passing by chance.
    return fmt::unitsOf(v, decimals).value_or(std::numeric_limits<qint64>::min());
}

} // namespace

// Random amounts at the program's decimals, spread by the automatic
// allocation over a grid still holding an earlier allocation and saved as the
// window saves them, agree with exact arithmetic on whole units: done in raw
// doubles, 0.3 − 0.1 stayed below 0.2 and about one case in thirty came out a
// unit short and was then refused by the save.
TEST_F(VoucherFixture, AllocationAndSaveAgreeWithWholeUnitArithmetic)
{
    // The fixed seed repeats the same run each time with one standard library. Another library may
    // map the generator's numbers to ranges differently and so meet other cases.
    std::mt19937 rng(20261219);
    const auto between = [&](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(rng); };
    int saved = 0, refused = 0;
    for (const int d : {2, 4}) {
        session.amountDecimals = d;
        // One cent in units of the current decimals: 1 at two decimals, 100 at four.
        const qint64 cent = tenTo(d - 2);
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(QStringLiteral("%1 decimals, round %2").arg(d).arg(round).toStdString());
            const VoucherKind &vk = round % 2 == 0 ? receive : pay;
            const DocumentKind &owed = kind(&vk == &receive ? KindId::SalesIssue : KindId::PurchaseReceipt);
            const DocumentKind &returned = kind(&vk == &receive ? KindId::SalesReturn : KindId::PurchaseReturn);
            // Small amounts of a few cents and larger ones, some in the
            // partner's favour.
            std::vector<qint64> ids;
            const int rows = int(between(2, 6));
            for (int i = 0; i < rows; ++i) {
                // About one document in three is below one unit of currency, the others go up to
                // 2000.00. Document amounts are whole cents even at four decimals.
                const qint64 units = cent * (between(0, 2) == 0 ? between(1, 99) : between(1, 200000));
                ids.push_back(owing(between(0, 4) == 0 ? returned : owed, typedUnits(units, d)));
            }
            // Documents of earlier rounds are still open for the same partner, so the list is cut
            // down to this round's ids. Its order, not the order of posting, is the one the
            // allocation follows.
            std::vector<OpenDocument> shown;
            for (const OpenDocument &o : openDocuments(*conn, vk, vk.partnerType == 1 ? world.suppliers[0]
                                                                                        : world.customers[0],
                                                       true))
                if (std::find(ids.begin(), ids.end(), o.id) != ids.end())
                    shown.push_back(o);
            ASSERT_EQ(shown.size(), ids.size());
            std::vector<double> open;
            std::vector<qint64> openUnits;
            for (const OpenDocument &o : shown) {
                open.push_back(o.wfje);
                openUnits.push_back(unitsOf(o.wfje, d));
            }
            // The amounts a user types: what the first rows come to, now and
            // then a little more or less, or anything.
            const auto anAmount = [&]() -> qint64 {
                // The sum of the first one to all rows, signs included. Half of the draws use it
                // as it is, a quarter shift it by up to three units, and a quarter take an
                // unrelated amount, which may be negative.
                qint64 prefix = 0;
                for (size_t i = 0, n = size_t(between(1, qint64(open.size()))); i < n; ++i)
                    prefix += openUnits[i];
                switch (between(0, 3)) {
                case 0:
                    return between(-3000, 300000) * cent + between(0, cent - 1);
                case 1:
                    return prefix + between(-3, 3);
                default:
                    return prefix;
                }
            };
            for (int c = 0; c < 25; ++c) {
                const qint64 earlier = anAmount(), amount = anAmount();
                std::vector<double> bcfk(open.size(), 0.0);
                // The second allocation runs over the result of the first, as when a user changes
                // the amount. Rows behind the stopping point keep the earlier figures, and the
                // integer model is carried through the same two steps.
                allocate(typedUnits(earlier, d), open, bcfk, d);
                std::vector<qint64> expected = allocatedUnits(earlier, openUnits, std::vector<qint64>(open.size(), 0));
                allocate(typedUnits(amount, d), open, bcfk, d);
                expected = allocatedUnits(amount, openUnits, expected);
                std::vector<qint64> got;
                for (const double b : bcfk)
                    got.push_back(unitsOf(b, d));
                ASSERT_EQ(got, expected) << "earlier " << earlier << ", amount " << amount << " units";

                // Saved as the window saves: the amounts as the grid shows them.
                VoucherDraft draft = voucher(vk, typedUnits(amount, d), {});
                // Sums every row, including leftovers of the earlier allocation and without the
                // part of the amount that found no row. It can therefore differ from the amount,
                // and exactly then the save must refuse.
                qint64 written = 0;
                for (size_t i = 0; i < shown.size(); ++i) {
                    draft.lines.push_back({shown[i].table, shown[i].id, shown[i].yfje, shown[i].wfje,
                                           fmt::numberInOutsideText(fmt::number(bcfk[i], d))});
                    written += expected[i];
                }
                std::vector<qint64> before;
                for (const OpenDocument &o : shown)
                    before.push_back(unitsOf(doc(o.table, "qkje", o.id), d));
                const Result r = saveVoucher(*conn, vk, draft, 0, session);
                if (written != amount) {
                    EXPECT_EQ(r.message, vk.unequal) << "amount " << amount << ", written " << written;
                    ++refused;
                    continue;
                }
                ASSERT_TRUE(r.ok()) << r.message.toStdString() << " amount " << amount;
                ++saved;
                EXPECT_EQ(unitsOf(num(QStringLiteral("SELECT fkje FROM %1 WHERE id=?").arg(vk.tables.table), {r.id}),
                                  d),
                          amount);
                // Compared document by document, so that shares posted to the wrong rows are
                // noticed even when their total is right.
                for (size_t i = 0; i < shown.size(); ++i)
                    EXPECT_EQ(before[i] - unitsOf(doc(shown[i].table, "qkje", shown[i].id), d),
                              shown[i].k * expected[i]);
                // Every accepted voucher is deleted again, which brings the documents back to the
                // open amounts read once for the round. Without this, the later cases would work
                // with outdated figures.
                ASSERT_TRUE(removeVoucher(*conn, vk, r.id, session).ok());
                for (size_t i = 0; i < shown.size(); ++i)
                    EXPECT_EQ(unitsOf(doc(shown[i].table, "qkje", shown[i].id), d), before[i]);
            }
        }
    }
    // Both verdicts were met many times over.
    EXPECT_GT(saved, 100);
    EXPECT_GT(refused, 20);
    session.amountDecimals = 4;
    expectLedger();
}

// The save names a missing employee or account before it compares the
// amounts, and a partner gone by the time it is posted as the window's own
// partner check would: choose the partner again.
struct VoucherRefusalCase {
    const char *name;
    const char *missing; // the column of the draft left pointing at nothing
    const char *payment, *receipt;
};

class VoucherRefusal : public VoucherFixture, public ::testing::WithParamInterface<VoucherRefusalCase> {};

TEST_P(VoucherRefusal, NamesWhatIsMissingBeforeUnequalAmounts)
{
    const VoucherRefusalCase &c = GetParam();
    for (const VoucherKind *vk : {&pay, &receive}) {
        // An amount of 100 without lines is unequal from the start. A missing employee or account
        // must still be named first, while the missing partner gives way to the unequal-amounts
        // message, which shows that it is checked later.
        VoucherDraft d = voucher(*vk, 100, {});
        const QByteArray column(c.missing);
        (column == "dwid" ? d.dwid : column == "jbrid" ? d.jbrid : d.yhzhid) = 999999;
        const Result r = saveVoucher(*conn, *vk, d, 0, session);
        EXPECT_EQ(r.message, QString::fromUtf8(vk == &pay ? c.payment : c.receipt));
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM %1").arg(vk->tables.table)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoucherRefusal,
    ::testing::Values(VoucherRefusalCase{"Employee", "jbrid", "该经办人已经删除！", "该经办人已经删除！"},
                      VoucherRefusalCase{"Account", "yhzhid", "该银行账户已经删除！", "该银行账户已经删除！"},
                      VoucherRefusalCase{"Partner", "dwid", "本次付款金额和单据核销金额不相等，请核实！",
                                         "本次收款金额和单据核销金额不相等，请核实！"}),
    [](const ::testing::TestParamInfo<VoucherRefusalCase> &i) { return std::string(i.param.name); });

// With amount zero and no lines the amounts agree, so the save gets past that comparison and
// reaches the missing partner.
TEST_F(VoucherFixture, PartnerGoneWhenPostedAsksToChooseThePartnerAgain)
{
    for (const VoucherKind *vk : {&pay, &receive}) {
        VoucherDraft d = voucher(*vk, 0, {});
        d.dwid = 999999;
        EXPECT_EQ(saveVoucher(*conn, *vk, d, 0, session).message,
                  vk == &pay ? QStringLiteral("请正确选择供应商！") : QStringLiteral("请正确选择客户！"));
    }
}
