/*
 * Converts between QString and code page 932 bytes in both directions, and pins down where the
 * plain conversion stops, what the substituting one puts in, and which bytes open a two-byte
 * character.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932Test, ConvertsJapaneseTextBothWays) {
    const QString text = QStringLiteral("－１，２３４．５あ円 5");
    const std::string bytes = ToCp932(text);
    EXPECT_EQ(bytes, "\x81\x7c\x82\x50\x81\x43\x82\x51\x82\x52\x82\x53\x81\x44\x82\x54"
                     "\x82\xa0\x89\x7e 5");
    EXPECT_EQ(FromCp932(bytes), text);
    EXPECT_EQ(ToCp932(QString()), "");
}

// Code page 932 has no such characters; the text ends there.
TEST(Cp932Test, UnrepresentableCharacterEndsTheConversion) {
    EXPECT_EQ(ToCp932(QStringLiteral("12\U0001F600"
                                     "34")),
              "12");
    EXPECT_EQ(ToCp932(QStringLiteral("7\u00e9"
                                     "8")),
              "7");
    // 0x82 opens a pair whose second byte is absent, so only the 12 before it is converted.
    EXPECT_EQ(FromCp932("12\x82"), QStringLiteral("12"));
}

TEST(Cp932Test, SubstitutingConversionKeepsEveryCharacter) {
    EXPECT_EQ(ToCp932Substituting(QStringLiteral("1\U0001F600\u00e9５")), "1??\x82\x54");
}

TEST(Cp932Test, LeadBytesAreTheDoubleByteRanges) {
    for (int byte : {0x81, 0x9f, 0xe0, 0xfc})
        EXPECT_TRUE(IsCp932LeadByte(static_cast<unsigned char>(byte))) << byte;
    // 0x80, 0xa0, 0xdf and 0xfd lie directly outside the two ranges 0x81 to 0x9f and 0xe0 to 0xfc.
    for (int byte : {0x00, 0x39, 0x80, 0xa0, 0xb1, 0xdf, 0xfd})
        EXPECT_FALSE(IsCp932LeadByte(static_cast<unsigned char>(byte))) << byte;
}

} // namespace
