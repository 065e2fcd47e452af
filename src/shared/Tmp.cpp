/*
 * Hashing and checking share one path: scrambledBytes trims, joins and scrambles user and
 * password, and derive stretches the result with a salt. HashPassword packs iteration count, salt
 * and hash into one string; VerifyPassword takes count and salt from it and repeats the
 * computation. Both installation key bytes enter the input, so changing them stops stored hashes
 * from matching.
 */
#include "shared/Tmp.h"

#include "platform/core/Pbkdf2.h"
#include "shared/Installation.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace Tmp {

QString ScramblePassword(const QString &text, quint8 low, quint8 high)
{
    QString out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        // With low 0x03 and high 0x10, 'A' (0x0041) becomes 0x1042.
        const ushort lo = ushort((u & 0xff) ^ low);
        const ushort hi = ushort(((u >> 8) & 0xff) ^ high);
        out[i] = QChar(ushort(hi << 8 | lo));
    }
    return out;
}

static QByteArray scrambledBytes(const QString &user, const QString &password)
{
    const auto s = installation::settings();
    const QString scrambled = ScramblePassword(user.trimmed() + password.trimmed(), s.scrambleLow, s.scrambleHigh);
    // Raw UTF-16 code units: the scrambled text may hold lone surrogates.
    return QByteArray(reinterpret_cast<const char *>(scrambled.utf16()), scrambled.size() * 2);
}

// Used for new hashes only; verification takes the stored count, so changing this keeps older
// hashes valid.
static constexpr int kIterations = 20000;

static QByteArray derive(const QByteArray &input, const QByteArray &salt, int iterations)
{
    return jxc::crypto::pbkdf2Sha256(input, salt, iterations, 32);
}

QString HashPassword(const QString &user, const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    for (auto &b : salt)
        b = char(QRandomGenerator::system()->bounded(256));
    const QByteArray hash = derive(scrambledBytes(user, password), salt, kIterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool VerifyPassword(const QString &user, const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 never contains '$', so a well-formed value splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(scrambledBytes(user, password), salt, iterations);
    // derive yields 32 bytes; any other stored length fails here, before the loop indexes both
    // arrays.
    if (actual.size() != expected.size())
        return false;
    unsigned char diff = 0; // constant time
    for (qsizetype i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

} // namespace Tmp
