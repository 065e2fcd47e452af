/*
 * Checks that the ledger checker reports the right rule when a stored balance goes wrong. The
 * fixture posts a purchase receipt and a sale through the normal save, so the data file starts
 * consistent. Each case then damages it with one SQL statement and looks for its rule number among
 * the violations. The baseline is the one PostingFixture took before either document was saved.
 */
#include "PostingFixture.h"

#include <algorithm>

using namespace posting;

namespace {

struct Corruption {
    // Doubles as the suffix of the generated test name, so it must be unique and hold only
    // characters valid in an identifier.
    const char *name;
    const char *sql;
    int rule;
};

class LedgerChecker : public PostingFixture, public ::testing::WithParamInterface<Corruption> {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // 3 × 4 = 12 due; 5 paid and 1 of rebate leave 6 owed. The fee of -2 creates the fee
        // document that rule 10 needs.
        Draft d = draft(receipt, {{world.goods[0], 3, 4, {}}}, 5, 1);
        d.fees = {{QStringLiteral("运费"), QStringLiteral("支出"), -2}};
        ASSERT_TRUE(save(*conn, receipt, d, 0, session).ok());
        const DocumentKind &issue = kind(KindId::SalesIssue);
        ASSERT_TRUE(save(*conn, issue, draft(issue, {{world.goods[0], 1, 9, {}}}, 9), 0, session).ok());
    }
};

TEST_P(LedgerChecker, NamesTheBrokenRule)
{
    const auto clean = ledger::check(*conn, &base);
    ASSERT_TRUE(clean.empty()) << ledger::describe(clean).toStdString();
    conn->exec(QString::fromUtf8(GetParam().sql));
    const auto found = ledger::check(*conn, &base);
    // One corruption may break several rules, so further violations are tolerated.
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const auto &v) { return v.rule == GetParam().rule; }))
        << ledger::describe(found).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LedgerChecker,
    ::testing::Values(Corruption{"TotalStock", "UPDATE spxxb SET dqsl = dqsl + 1", 1},
                      Corruption{"WarehouseStock", "UPDATE ckglb_mx SET kcsl = kcsl + 1", 2},
                      Corruption{"ArticleStock", "UPDATE hswpb SET kcsl = 3", 3},
                      Corruption{"OpenAmount", "UPDATE cgb SET qkje = qkje + 1", 4},
                      Corruption{"PaidAmount", "UPDATE cgb SET sfje = sfje + 1, qkje = qkje - 1", 5},
                      Corruption{"VoucherLines", "DELETE FROM skb_mx", 6},
                      Corruption{"PartnerDebt", "UPDATE wldwb SET qkje = qkje + 1 WHERE dwlx = 2", 7},
                      Corruption{"Rebate", "UPDATE wldwb SET flje = flje + 1", 8},
                      Corruption{"Account", "UPDATE yhzhb SET yhye = yhye + 1", 9},
                      Corruption{"FeeDocument", "UPDATE qtszb SET hjje = hjje + 1", 10},
                      Corruption{"OrphanFeeDocument", "UPDATE cgb SET autodjh = 'X'", 10},
                      Corruption{"LineWithoutHeader", "UPDATE cgb_mx SET cgbid = 999", 11},
                      Corruption{"HeaderTotal", "UPDATE xsb SET hjje = hjje + 1, yhhje = yhhje + 1, qkje = qkje + 1", 11}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PostingFixture, CheckerFindsNothingOnAFreshFile)
{
    EXPECT_TRUE(ledger::check(*conn).empty());
}

} // namespace
