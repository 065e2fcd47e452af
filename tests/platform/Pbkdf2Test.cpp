#include "platform/core/Pbkdf2.h"

#include <QPasswordDigestor>
#include <gtest/gtest.h>

TEST(Pbkdf2Sha256, GivesThePublishedKeys)
{
    EXPECT_EQ(jxc::crypto::pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    EXPECT_EQ(jxc::crypto::pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
              QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
}

TEST(Pbkdf2Sha256, GivesWhatQtGivesForEveryShapeOfInput)
{
    // Passwords short, a block long and longer (hashed first), salts empty to
    // past a block, keys shorter and longer than one digest.
    const QByteArray passwords[] = {"", "a", QByteArray(63, 'p'), QByteArray(64, 'q'), QByteArray(65, 'r'),
                                    QByteArray(200, '\xe5'), QByteArray::fromHex("00ff0080")};
    const QByteArray salts[] = {"", "s", QByteArray(16, '\x01'), QByteArray(55, 'x'), QByteArray(64, 'y'),
                                QByteArray(130, 'z')};
    for (const QByteArray &p : passwords)
        for (const QByteArray &s : salts)
            for (int iterations : {1, 2, 3, 1000})
                for (int length : {1, 20, 32, 33, 64, 100})
                    ASSERT_EQ(jxc::crypto::pbkdf2Sha256(p, s, iterations, length),
                              QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, p, s, iterations, length))
                        << p.toHex().constData() << " " << s.toHex().constData() << " " << iterations << " " << length;
}
