/*
 * Turns each UTF-16 unit of a text into one output unit, so the result keeps the text's length.
 * The unit's GBK code is looked up in the boundary ranges, and what is still no letter goes
 * through the rare-character table, which hands back unchanged what it does not hold.
 */
#include "shared/Pinyin.h"

#include <QByteArray>
#include <algorithm>
#include <iconv.h>

namespace glmk {
namespace {

struct RareInitial {
    unsigned short cp;
    char letter;
};
#include "pinyin_rare.inc"

// The first character of each initial letter in GB2312's first level, which
// is ordered by pinyin; the last entry only closes the range of Z.
struct Boundary {
    unsigned code;
    char letter;
};
constexpr Boundary kBoundaries[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'}, {0xD7F9, 0},
};

// Gives the two GBK bytes as one number, lead byte high, or 0 for ASCII, surrogates, failed
// conversions and a failed iconv_open. 0 fails the caller's low-byte test, so such characters skip
// the ranges.
unsigned gbkCode(QChar c)
{
    static iconv_t cd = iconv_open("GBK", "UTF-16LE");
    if (cd == iconv_t(-1) || c.unicode() < 0x80 || c.isSurrogate())
        return 0;
    char16_t in = char16_t(c.unicode());
    char *ip = reinterpret_cast<char *>(&in);
    size_t il = sizeof in;
    unsigned char out[4];
    char *op = reinterpret_cast<char *>(out);
    size_t ol = sizeof out;
    // Resets the descriptor kept between calls, so no state of an earlier conversion carries over.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || sizeof out - ol != 2)
        return 0;
    return unsigned(out[0]) << 8 | out[1];
}

QChar rare(QChar c)
{
    const auto *end = std::end(kRareInitials);
    // A binary search: kRareInitials must stay sorted by ascending cp, or entries are missed.
    const auto *it = std::lower_bound(std::begin(kRareInitials), end, c.unicode(),
                                      [](const RareInitial &r, unsigned short cp) { return r.cp < cp; });
    if (it != end && it->cp == c.unicode())
        return QLatin1Char(it->letter);
    return c;
}

} // namespace

QString PinyinInitialRare(const QString &character)
{
    if (character.size() != 1)
        return character;
    return QString(rare(character.at(0)));
}

QString PinyinInitials(const QString &text)
{
    static const QString letters = QStringLiteral("ABCDEFGHJKLMNOPQRSTUVWXYZ");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        QChar candidate = c;
        const unsigned code = gbkCode(c);
        // Only GB2312's own codes (both bytes A1 or above) are in pinyin
        // order; GBK's additions between them (盡 is B14D) are not.
        const bool firstLevel = (code & 0xFF) >= 0xA1;
        // Ranges are half open: 0xBFC9 is at least 0xBFA6 and below 0xC0AC, giving K. Codes from
        // 0xD7F9 up match none and go on to the rare table.
        for (size_t j = 0; firstLevel && j + 1 < std::size(kBoundaries); ++j) {
            if (code >= kBoundaries[j].code && code < kBoundaries[j + 1].code) {
                candidate = QLatin1Char(kBoundaries[j].letter);
                break;
            }
        }
        if (!letters.contains(candidate, Qt::CaseInsensitive))
            candidate = rare(candidate);
        out += candidate;
    }
    return out;
}

} // namespace glmk
