#include "shared/Pinyin.h"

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
        {"盡", "盡"}, // not in the rare table: unchanged, no longer "B"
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
