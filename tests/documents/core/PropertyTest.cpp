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

} // namespace
