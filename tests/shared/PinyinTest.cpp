#include "shared/Pinyin.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

TEST(PinyinInitials, Table)
{
    struct Case {
        const char *in;
        const char *out;
    } cases[] = {
        {"可口可乐", "KKKL"},
        {"abc可乐", "abcKL"},
        {"青岛啤酒 500ml", "QDPJ 500ml"},
        {"座位", "ZW"},
        {"", ""},
        {"鍋", "G"},
        {"庵", "A"},
        {"咤", "Z"},
        {"，。,.", "，。,."},
        {"😀", "😀"},
        {"燕京啤酒", "YJPJ"},
        {"五粮液", "WLY"},
        // GBK codes between first-level codes, second byte below A1.
        // Inside B0A1-D7F8 by number: the rare table holds them too.
        {"盡", "J"},
        {"說", "S"},
        {"紅", "H"},
        {"讀", "D"},
        {"種", "Z"},
        {"們", "M"},
        {"傳", "C"},
        {"嗎", "M"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glmk::PinyinInitials(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PinyinInitials, RareLookup)
{
    EXPECT_EQ(glmk::PinyinInitialRare(QStringLiteral("鍋")), QStringLiteral("G"));
    EXPECT_EQ(glmk::PinyinInitialRare(QStringLiteral("i")), QStringLiteral("i"));
    EXPECT_EQ(glmk::PinyinInitialRare(QStringLiteral("可")), QStringLiteral("可")); // first level: not listed
}

// GBK's additions whose codes lie numerically among the first level's (lead
// byte B0 to D7, second byte below A1) get their initials like every other
// character outside the first level.
TEST(PinyinInitials, AdditionsAmongFirstLevelCodesHaveInitials)
{
    const QStringDecoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    QStringList without;
    int seen = 0;
    for (int lead = 0xB0; lead <= 0xD7; ++lead) {
        for (int trail = 0x40; trail < 0xA1; ++trail) {
            if (trail == 0x7F)
                continue;
            const char bytes[] = {char(lead), char(trail)};
            QStringDecoder decoder("GBK");
            const QString c = decoder.decode(QByteArrayView(bytes, 2));
            if (c.size() != 1 || c.at(0).unicode() < 0x4E00 || c.at(0).unicode() > 0x9FFF)
                continue;
            ++seen;
            if (glmk::PinyinInitials(c) == c)
                without << c;
        }
    }
    EXPECT_GT(seen, 3000);
    EXPECT_EQ(without.join(QString()), QString());
}
