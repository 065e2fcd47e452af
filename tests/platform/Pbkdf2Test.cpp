/*
 * Checks pbkdf2Sha256 in two ways: against fixed keys written out in hex, and against Qt's own
 * PBKDF2 over a grid of inputs. The first does not depend on Qt's derivation being right; the
 * second reaches lengths the fixed keys leave out.
 */
#include "platform/core/Pbkdf2.h"

#include <QPasswordDigestor>
#include <gtest/gtest.h>

// The PBKDF2-HMAC-SHA256 vectors of RFC 7914 (section 11) and the SHA-256
// counterparts of RFC 6070's, which the well-known libraries publish.
TEST(Pbkdf2Sha256, GivesThePublishedKeys)
{
    const struct Vector {
        // Bytes, not text: the last entry gives its sizes (9 and 5), since a QByteArray made from
        // a plain literal would end at the first zero byte.
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
        // Lower-case hex as toHex() writes it, two digits a byte: a length of 64 needs 128 digits
        // here.
        const char *key;
    } vectors[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
    };
    for (const Vector &v : vectors)
        EXPECT_EQ(jxc::crypto::pbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex(), QByteArray(v.key))
            << v.password.constData() << " " << v.iterations;
}

TEST(Pbkdf2Sha256, GivesWhatQtGivesForEveryShapeOfInput)
{
    // Passwords short, a block long and longer (hashed first), salts empty to
    // past a block, keys shorter and longer than one digest.
    const QByteArray passwords[] = {"", "a", QByteArray(63, 'p'), QByteArray(64, 'q'), QByteArray(65, 'r'),
                                    QByteArray(200, '\xe5'), QByteArray::fromHex("00ff0080")};
    // With the 4-byte block number PBKDF2 appends, 55 bytes become 59, and SHA-256's 9 bytes of
    // least padding push them past one 64-byte block.
    const QByteArray salts[] = {"", "s", QByteArray(16, '\x01'), QByteArray(55, 'x'), QByteArray(64, 'y'),
                                QByteArray(130, 'z')};
    // 7 × 6 × 4 × 6 = 1008 comparisons; ASSERT ends the test at the first mismatch. Length 33
    // takes one byte of a second 32-byte digest, 100 four bytes of a fourth.
    for (const QByteArray &p : passwords)
        for (const QByteArray &s : salts)
            for (int iterations : {1, 2, 3, 1000})
                for (int length : {1, 20, 32, 33, 64, 100})
                    ASSERT_EQ(jxc::crypto::pbkdf2Sha256(p, s, iterations, length),
                              QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, p, s, iterations, length))
                        << p.toHex().constData() << " " << s.toHex().constData() << " " << iterations << " " << length;
}
