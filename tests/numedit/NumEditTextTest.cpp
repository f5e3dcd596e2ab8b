/*
 * Checks the text rules of the numeric edit field in the order a text passes them: NormalizeText
 * reduces input to a number within the limits, TrimLeadingZeros tidies its integer part, and the
 * display functions add commas, fixed places and marks. Tables cover the rules with many cases,
 * and single tests cover the helpers that group, split and join. The functions take their settings
 * as arguments, so the cases are independent of each other.
 */
#include "numedit/NumEditText.h"

#include <gtest/gtest.h>
#include <string>

using namespace NumEditText;

namespace {

TSettings Limits(int integerLength, int decimalLength, bool minus = true) {
    TSettings settings;
    settings.IntegerLength = integerLength;
    settings.DecimalLength = decimalLength;
    settings.Minus = minus;
    return settings;
}

struct NormalizeCase {
    const char* name;
    // Bytes outside ASCII are written as hex escapes. Such an escape swallows all hex digits that
    // follow it, so a literal with a digit right after one has to be split in two.
    std::string input;
    TSettings settings;
    const char* expected;
};

class NormalizeTextTest : public testing::TestWithParam<NormalizeCase> {};

// Reading stops at the first character that cannot continue the number, and what came before is
// kept: 1.2.3 gives 1.2. The two limits act differently: surplus decimals are cut, while one
// integer digit too many empties the whole text, since dropping it would change the magnitude.
// Commas are skipped without counting as digits. Leading zeros survive this step, as the
// full-width case giving 09 shows.
TEST_P(NormalizeTextTest, KeepsTheLongestUsableNumber) {
    EXPECT_EQ(NormalizeText(GetParam().input, GetParam().settings), GetParam().expected);
}

// Code page 932 bytes: full-width digits 0x824F-0x8258, minus 0x817C, full
// stop 0x8144, comma 0x8143; hiragana "a" 0x82A0, a kanji 0x897E.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeTextTest,
    testing::Values(
        NormalizeCase{"GroupingCommasDropped", "1,234", Limits(9, 3), "1234"},
        NormalizeCase{"CommasAnywhereDropped", "1,2,3,4", Limits(9, 3), "1234"},
        NormalizeCase{"ExtraDecimalsTruncated", "12.3456", Limits(9, 3), "12.345"},
        NormalizeCase{"ExponentCutAtE", "1.5E-5", Limits(9, 3), "1.5"},
        NormalizeCase{"PlusSignIsNoNumber", "+5", Limits(9, 3), ""},
        NormalizeCase{"LeadingBlankIsNoNumber", " 5", Limits(9, 3), ""},
        NormalizeCase{"UnitAfterNumberCut", "5 kg", Limits(9, 3), "5"},
        NormalizeCase{"SecondMinusEnds", "--5", Limits(9, 3), "-"},
        NormalizeCase{"MinusAfterCommaEnds", ",-5", Limits(9, 3), ""},
        NormalizeCase{"TenDigitsEmpty", "1234567890", Limits(9, 3), ""},
        NormalizeCase{"NineDigitsWithSignKept", "-123456789", Limits(9, 3), "-123456789"},
        NormalizeCase{"CommasDoNotCountAsDigits", "123,456,789", Limits(9, 3), "123456789"},
        NormalizeCase{"SecondPointEnds", "1.2.3", Limits(9, 3), "1.2"},
        NormalizeCase{"NoDecimalsDropsPoint", "12.5", Limits(9, 0), "12"},
        NormalizeCase{"NoDecimalsLonePointEmpty", ".", Limits(9, 0), ""},
        NormalizeCase{"NegativeNotAllowed", "-5", Limits(9, 3, false), ""},
        NormalizeCase{"ZeroIntegerDigitsAllowDecimals", ".25", Limits(0, 3), ".25"},
        NormalizeCase{"ZeroIntegerDigitsRefuseDigit", "1.25", Limits(0, 3), ""},
        NormalizeCase{"EmptyStaysEmpty", "", Limits(9, 3), ""},
        NormalizeCase{"FullWidthNumber",
                      "\x81\x7c\x82\x50\x81\x43\x82\x51\x82\x52\x82\x53\x81\x44\x82\x54",
                      Limits(9, 3), "-1234.5"},
        NormalizeCase{"FullWidthZeroAndNine", "\x82\x4f\x82\x58", Limits(9, 3), "09"},
        NormalizeCase{"HiraganaEndsNumber",
                      "12\x82\xa0"
                      "34",
                      Limits(9, 3), "12"},
        NormalizeCase{"KanjiEndsNumber", "7\x89\x7e", Limits(9, 3), "7"},
        NormalizeCase{"LeadByteLastEndsNumber", "12\x82", Limits(9, 3), "12"},
        // The byte after a lead byte belongs to it, even when it looks like
        // a digit.
        NormalizeCase{"LeadByteSwallowsNextByte",
                      "1\x82"
                      "5",
                      Limits(9, 3), "1"},
        NormalizeCase{"HalfWidthKatakanaEnds",
                      "3\xb1"
                      "4",
                      Limits(9, 3), "3"},
        NormalizeCase{"FullWidthMinusOnlyFirst", "1\x81\x7c", Limits(9, 3), "1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* input;
    const char* expected;
};

class TrimLeadingZerosTest : public testing::TestWithParam<TextCase> {};

TEST_P(TrimLeadingZerosTest, DropsZerosBeforeTheIntegerDigits) {
    EXPECT_EQ(TrimLeadingZeros(GetParam().input), GetParam().expected);
}

// The last zero of an integer part stays, so 000 becomes 0, and a point without digits before it
// gains one, so .5 becomes 0.5. A lone minus and an empty text get no zero, which leaves a number
// that is only begun as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimLeadingZerosTest,
    testing::Values(TextCase{"Digits", "007", "7"}, TextCase{"AllZeros", "000", "0"},
                    TextCase{"NegativeZeros", "-00", "-0"},
                    TextCase{"BeforePoint", "00.50", "0.50"}, TextCase{"LeadingPoint", ".5", "0.5"},
                    TextCase{"NegativePoint", "-.5", "-0.5"}, TextCase{"LonePoint", ".", "0."},
                    TextCase{"Zero", "0", "0"}, TextCase{"LoneMinus", "-", "-"},
                    TextCase{"Empty", "", ""}, TextCase{"DecimalZerosKept", "0.000", "0.000"},
                    TextCase{"InnerZerosKept", "1005", "1005"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InsertCommasTest, GroupsInThreesFromTheRight) {
    EXPECT_EQ(InsertCommas("1234567"), "1,234,567");
    // A digit count divisible by three must not produce a comma at the front.
    EXPECT_EQ(InsertCommas("123456"), "123,456");
    EXPECT_EQ(InsertCommas("1000"), "1,000");
    EXPECT_EQ(InsertCommas("100"), "100");
    EXPECT_EQ(InsertCommas(""), "");
}

TEST(SplitNumberTest, SplitsSignIntegerPointAndDecimals) {
    const TNumberParts parts = SplitNumber("-1234.50");
    EXPECT_EQ(parts.Sign, "-");
    EXPECT_EQ(parts.IntPart, "1234");
    EXPECT_EQ(parts.Point, ".");
    EXPECT_EQ(parts.Decimals, "50");
    // A sign alone must survive splitting and joining, with the other parts empty.
    const TNumberParts minus = SplitNumber("-");
    EXPECT_EQ(JoinNumber(minus), "-");
    EXPECT_EQ(minus.IntPart, "");
    EXPECT_EQ(minus.Point, "");
}

// One edit text with the two texts made from it: display is what the field shows, marks included,
// and templateText is the number's pattern without marks.
struct FormatCase {
    const char* name;
    const char* editText;
    TSettings settings;
    const char* display;
    const char* templateText;
};

// Works on its own copy of the settings, so calls can be nested around Limits without affecting
// another case.
TSettings With(TSettings settings, bool integerFixed, bool decimalFixed,
               const std::string& leftMark = "", const std::string& rightMark = "") {
    settings.IntegerFixed = integerFixed;
    settings.DecimalFixed = decimalFixed;
    settings.LeftMark = leftMark;
    settings.RightMark = rightMark;
    return settings;
}

TSettings NoComma(TSettings settings) {
    settings.Comma = false;
    return settings;
}

class DisplayTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(DisplayTextTest, ShowsTheNumberWithItsFixedPlacesAndMarks) {
    EXPECT_EQ(MakeDisplayText(GetParam().editText, GetParam().settings), GetParam().display);
    EXPECT_EQ(MakeTemplateText(GetParam().editText, GetParam().settings), GetParam().templateText);
}

// Fixed decimals pad the display to the full count, 12.5 becoming 12.500, while the template has
// zeros in all decimal places, 12.000. With fixed integer places the template no longer depends on
// the typed digits: nine places give -000,000,000 even for an empty text, with the minus present
// whenever the settings allow one. Zero integer places still give one 0. Marks appear only around
// a number, so an empty text has none unless a fixed setting turns it into a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTextTest,
    testing::Values(
        FormatCase{"Grouped", "1234", Limits(9, 3), "1,234", "1,234"},
        FormatCase{"NegativeGrouped", "-1234567", Limits(9, 3), "-1,234,567", "-1,234,567"},
        FormatCase{"DecimalsNeverGrouped", "1234.5678", Limits(9, 4), "1,234.5678", "1,234.5678"},
        FormatCase{"HundredHasNoSeparator", "-100", Limits(9, 3), "-100", "-100"},
        FormatCase{"CommaOff", "1234", NoComma(Limits(9, 3)), "1234", "1234"},
        FormatCase{"Empty", "", Limits(9, 3), "", ""},
        FormatCase{"DecimalFixedPads", "12.5", With(Limits(9, 3), false, true), "12.500", "12.000"},
        FormatCase{"DecimalFixedEmpty", "", With(Limits(9, 3), false, true), "0.000", "0.000"},
        FormatCase{"DecimalFixedMinus", "-", With(Limits(9, 3), false, true), "-0.000", "-0.000"},
        FormatCase{"DecimalFixedTrailingPoint", "7.", With(Limits(9, 3), false, true), "7.000",
                   "7.000"},
        FormatCase{"DecimalFixedNoDecimalsNoPoint", "5", With(Limits(9, 0), false, true), "5",
                   "5."},
        FormatCase{"IntegerFixedEmpty", "", With(Limits(9, 3), true, false), "0", "-000,000,000"},
        FormatCase{"IntegerFixedMinus", "-", With(Limits(9, 3), true, false), "-0", "-000,000,000"},
        FormatCase{"IntegerFixedNoMinus", "5", With(Limits(9, 3, false), true, false), "5",
                   "000,000,000"},
        FormatCase{"IntegerFixedZeroLength", "", With(Limits(0, 3), true, false), "0", "-0"},
        FormatCase{"MarksAroundNumber", "1234", With(Limits(9, 3), false, false, "\\", "\x89\x7e"),
                   "\\1,234\x89\x7e", "1,234"},
        FormatCase{"NoMarksAroundEmpty", "", With(Limits(9, 3), false, false, "\\", "\x89\x7e"), "",
                   ""},
        FormatCase{"MarksAroundFixedZero", "", With(Limits(9, 3), false, true, "<", ">"), "<0.000>",
                   "0.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits alone decide this text: a minus if allowed, a zero for each integer and decimal
// place, and the commas. The point is there even with no decimals, so three places without minus
// give 000. with its point.
TEST(MakeMaxTextTest, IsTheWidestNumberTheLimitsAllow) {
    EXPECT_EQ(MakeMaxText(Limits(9, 3)), "-000,000,000.000");
    EXPECT_EQ(MakeMaxText(NoComma(Limits(3, 0, false))), "000.");
}

// Differs from the display text in the padding: under fixed decimals 12.5 stays 12.5, where
// MakeDisplayText gives 12.500. An empty text still becomes 0 there, but without the decimals, and
// stays empty when nothing is fixed. Commas are inserted, and a point just typed is kept, as in
// -1,234. with no decimals yet.
TEST(TypedTextTest, HasNoAppendedZeros) {
    EXPECT_EQ(TypedText("12.5", With(Limits(9, 3), false, true)), "12.5");
    EXPECT_EQ(TypedText("", With(Limits(9, 3), false, true)), "0");
    EXPECT_EQ(TypedText("-1234.", Limits(9, 3)), "-1,234.");
    EXPECT_EQ(TypedText("", Limits(9, 3)), "");
}

} // namespace
