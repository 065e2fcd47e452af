/*
 * Checks the two password transforms in Tmp: a reversible scramble, which the same call with the
 * same two keys undoes, and a one-way hash, which can only be tested by passing user, password and
 * stored text to VerifyPassword.
 */
#include "shared/Tmp.h"
#include "support/TestEnv.h"

TEST(ScramblePassword, IsItsOwnInverseAndKeepsLength)
{
    // The null string must come back empty, and the embedded U+0000 must not cut the text short.
    for (const QString &s : {QString(), QStringLiteral("system123"), QStringLiteral("张三密码'\u0000x")}) {
        const QString once = Tmp::ScramblePassword(s, 0x5A, 0x3C);
        EXPECT_EQ(once.size(), s.size());
        EXPECT_EQ(Tmp::ScramblePassword(once, 0x5A, 0x3C), s);
    }
    const QString latin = Tmp::ScramblePassword(QStringLiteral("ab"), 1, 7);
    // The second key goes into the high byte and the first into the low: 'a' is 0x0061, so keys 1
    // and 7 give 0x0760.
    EXPECT_EQ(latin.at(0).unicode() >> 8, 7);
    EXPECT_EQ(latin.at(0).unicode() & 0xff, 'a' ^ 1);
}

class PasswordHash : public testenv::DataFixture {};

TEST_F(PasswordHash, StoredFormIsSaltedAndBoundToTheUser)
{
    const QString a = Tmp::HashPassword(QStringLiteral("zhang"), QStringLiteral("123"));
    const QString b = Tmp::HashPassword(QStringLiteral("zhang"), QStringLiteral("123"));
    EXPECT_NE(a, b); // salted
    EXPECT_FALSE(a.contains(QStringLiteral("123")));
    // Spaces around the typed password do not count.
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral(" 123 "), a));
    EXPECT_FALSE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("1234"), a));
    EXPECT_FALSE(Tmp::VerifyPassword(QStringLiteral("li"), QStringLiteral("123"), a));
    // Stored text that is no hash fails to verify.
    EXPECT_FALSE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("123"), QStringLiteral("garbage")));
}

// Hashes already stored in operators' rows must keep verifying whatever
// computes PBKDF2: this one was written by an earlier release.
TEST_F(PasswordHash, AHashStoredByAnEarlierReleaseStillVerifies)
{
    const QString stored = QStringLiteral(
        "pbkdf2-sha256$20000$Kfh+TTMrj6N8q2HICGPeXg==$9I1uNDNVClpJRz+dfVAZaUPXp7fWboJ0yPuopJymqso=");
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("密码123"), stored));
    EXPECT_FALSE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("密码124"), stored));
}
