#include "PostingFixture.h"
#include "PropertyRun.h"

namespace {

// JXC_PROPERTY_SEED and JXC_PROPERTY_STEPS reproduce or lengthen a run; the
// long run is bench_property.
property::Options options(bool allKinds)
{
    property::Options o;
    o.allKinds = allKinds;
    o.seed = qEnvironmentVariableIsSet("JXC_PROPERTY_SEED") ? qEnvironmentVariable("JXC_PROPERTY_SEED").toULongLong()
                                                            : (allKinds ? 20091 : 20090);
    o.steps = qEnvironmentVariableIsSet("JXC_PROPERTY_STEPS") ? qEnvironmentVariableIntValue("JXC_PROPERTY_STEPS") : 300;
    return o;
}

TEST_F(PostingFixture, PropertyPurchaseReceipts)
{
    const property::Report r = property::run(*conn, options(false), session);
    EXPECT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_GT(r.saved, 0);
    EXPECT_GT(r.removed + r.cleared + r.unchanged + r.refused + r.roundTrips, 0);
    std::printf("%s\n", qPrintable(r.summary()));
}

TEST_F(PostingFixture, PropertyAllGoodsKinds)
{
    const property::Report r = property::run(*conn, options(true), session);
    EXPECT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_GT(r.vouchers, 0);
    EXPECT_GT(r.voucherEdits + r.voucherDeletes, 0);
    EXPECT_GT(r.rebated, 0);
    EXPECT_GT(r.locked, 0);
    std::printf("%s\n", qPrintable(r.summary()));
}

// Money at 2 and quantities at 4 decimals with prices 300 million times
// their usual size: partner debts and account balances reach 12 and 13
// digits, where running sums of doubles drifted from their movements by
// cents. The checker adds the movements up exactly after every step.
TEST_F(PostingFixture, PropertyBalancesAtLargeSizesEqualTheirExactSums)
{
    conn->exec(QStringLiteral("UPDATE xtglb SET jews = 2, xsws = 4"));
    session.amountDecimals = 2;
    session.quantityDecimals = 4;
    property::Options o = options(true);
    o.seed = qEnvironmentVariableIsSet("JXC_PROPERTY_SEED") ? o.seed : 20092;
    o.priceScale = 3e8;
    const property::Report r = property::run(*conn, o, session);
    EXPECT_TRUE(r.ok()) << r.failure.toStdString();
    EXPECT_GT(r.saved, 0);
    EXPECT_GT(r.vouchers, 0);
    const double largest =
        num(QStringLiteral("SELECT MAX(MAX(abs(qkje)), (SELECT MAX(abs(yhye)) FROM yhzhb)) FROM wldwb"));
    EXPECT_GT(largest, 1e12);
    std::printf("%s; largest balance %.2f\n", qPrintable(r.summary()), largest);
}

} // namespace
