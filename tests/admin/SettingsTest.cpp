/*
 * Checks that saving settings and going live change the stored xtglb row and the login state
 * together, so number formatting follows without a new login. Both depend on that row being there
 * and on the period being writable, and the tests take away one condition at a time.
 */
#include "AdminFixture.h"
#include "admin/SystemSettings.h"
#include "shared/Format.h"

using namespace admin;

// Unlike CarryOver this adds no business data, so the go-live flag starts at 0.
class Settings : public admintest::AdminFixture
{
};

TEST_F(Settings, SavedValuesAreStoredAndDecimalsInForceAtOnce)
{
    SystemSettings v;
    v.xsws = 3;
    v.jews = 1;
    v.dwmc = QStringLiteral("  禾穗酒业 ");
    v.dwdz = QStringLiteral("北京");
    v.lxr = QStringLiteral("王");
    v.lxrdh = QStringLiteral("010-1");
    v.bz = QString();
    v.sfdy = true;
    ASSERT_TRUE(saveSettings(v).ok());
    auto back = readSettings();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->xsws, 3);
    EXPECT_EQ(back->jews, 1);
    EXPECT_EQ(back->dwmc, QStringLiteral("  禾穗酒业 ")); // saved as typed
    EXPECT_TRUE(back->sfdy);
    EXPECT_EQ(loginState().QuantityDecimals, 3);
    EXPECT_EQ(loginState().AmountDecimals, 1);
    // One decimal rounds 1234.56 to 1,234.6, and three decimals pad 2 to 2.000, so fmt follows the
    // new login values.
    EXPECT_EQ(fmt::amount(1234.56), QStringLiteral("1,234.6"));
    EXPECT_EQ(fmt::quantity(2), QStringLiteral("2.000"));
}

TEST_F(Settings, WithoutASettingsRowNothingIsWrittenAndDecimalsStay)
{
    testenv::exec(QStringLiteral("DELETE FROM xtglb"));
    SystemSettings v;
    v.jews = 0;
    // Saving without a row still counts as ok, but the decimals in force stay at 4 instead of
    // taking the 0 asked for.
    EXPECT_TRUE(saveSettings(v).ok());
    EXPECT_EQ(admintest::count(QStringLiteral("xtglb")), 0);
    EXPECT_EQ(loginState().AmountDecimals, 4);
    EXPECT_FALSE(readSettings().has_value());
}

TEST_F(Settings, ClosedYearIsReadOnly)
{
    // Stands in for a login into a closed year; the stored data itself is not touched.
    loginState().PeriodWritable = 0;
    EXPECT_EQ(saveSettings(SystemSettings{}).kind, Outcome::Refused);
    EXPECT_EQ(goLive().kind, Outcome::Refused);
}

TEST_F(Settings, GoLiveSetsTheFlagInFileAndLogin)
{
    ASSERT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 0);
    auto o = goLive();
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.message, QStringLiteral("启用成功，请重新运行系统！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
    EXPECT_EQ(loginState().GoLiveFlag, 1);
}

// No row holds the flag: nothing is set, so nothing may read as a success.
TEST_F(Settings, GoLiveWithoutASettingsRowIsNoSuccess)
{
    testenv::exec(QStringLiteral("DELETE FROM xtglb"));
    const Outcome o = goLive();
    // Differs from saveSettings, which reports ok when the row is missing.
    EXPECT_EQ(o.kind, Outcome::Refused);
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(loginState().GoLiveFlag, 0);
}
