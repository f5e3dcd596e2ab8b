#include "window/FieldFit.h"

#include <gtest/gtest.h>

namespace {

// A field that shows at most `width` characters.
auto Width(std::size_t width) {
    return [width](const std::string& text) { return text.size() <= width; };
}

// Halves go away from zero, also below it, and a carry may add a digit, as in 9.99 to 10.0. Text
// with fewer decimals than asked for is not padded, and a negative value rounded to zero keeps its
// sign.
TEST(RoundDecimalTextTest, RoundsHalfUpAndCarries) {
    const struct {
        const char* plain;
        int decimals;
        const char* rounded;
    } cases[] = {
        {"41.4383561643836", 2, "41.44"},
        {"0.125", 2, "0.13"},
        {"1.04", 1, "1.0"},
        {"9.99", 1, "10.0"},
        {"-9.96", 1, "-10.0"},
        {"99.5", 0, "100"},
        {"12.3", 0, "12"},
        {"12.3", 3, "12.3"},
        {"929896761.338", 1, "929896761.3"},
        {"-0.04", 1, "-0.0"},
        {"7", 2, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundDecimalText(c.plain, c.decimals), c.rounded) << c.plain << " " << c.decimals;
}

// The second argument counts all mantissa digits, not decimals: with 4, 9.2989676 becomes 9.299.
TEST(ExponentFormTextTest, WritesTheMantissaWithoutTrailingZeros) {
    EXPECT_EQ(ExponentFormText(929896761.34L, 4), "9.299E8");
    EXPECT_EQ(ExponentFormText(1e9L, 4), "1E9");
    EXPECT_EQ(ExponentFormText(1.24e-73L, 3), "1.24E-73");
    EXPECT_EQ(ExponentFormText(-1333333331.6L, 2), "-1.3E9");
}

TEST(FitFieldTextTest, AValueThatFitsIsGivenAsItComes) {
    const TFittedText fitted = FitFieldText(41.4383561643836L, 9, 2, Width(20), Width(20));
    EXPECT_EQ(fitted.Shape, TFittedText::Form::Whole);
    EXPECT_EQ(fitted.EditText, "41.4383561643836");
}

// The tests' results keep the field's own rule (it cuts extra decimals); the
// effect sizes are rounded to the field's decimals.
TEST(FitFieldTextTest, RoundsToTheFieldsDecimalsWhenAsked) {
    EXPECT_EQ(FitFieldText(0.53727L, 9, 4, Width(20), Width(20)).EditText, "0.53727");
    // Rounding to the field's own decimals still counts as Whole; Rounded is kept for values that
    // lose decimals for lack of room.
    const TFittedText rounded = FitFieldText(0.53727L, 9, 4, Width(20), Width(20), true);
    EXPECT_EQ(rounded.Shape, TFittedText::Form::Whole);
    EXPECT_EQ(rounded.EditText, "0.5373");
}

// 929,896,761.34 in a field of 12 characters showed as "29,896,761.34".
TEST(FitFieldTextTest, AValueTooWideIsRoundedToFewerDecimals) {
    // The 2 stands for the separators in a nine-digit integer part. Two decimals need 12 + 2 = 14
    // characters, one needs 11 + 2 = 13 and fits.
    const auto fitsWithCommas = [](const std::string& edit) { return edit.size() + 2 <= 13; };
    const TFittedText fitted = FitFieldText(929896761.338L, 9, 2, fitsWithCommas, Width(13));
    EXPECT_EQ(fitted.Shape, TFittedText::Form::Rounded);
    EXPECT_EQ(fitted.EditText, "929896761.3");
    EXPECT_EQ(fitted.Decimals, 1);

    const TFittedText integer = FitFieldText(929896761.5L, 9, 2, Width(9), Width(9));
    EXPECT_EQ(integer.Shape, TFittedText::Form::Rounded);
    EXPECT_EQ(integer.EditText, "929896762");
}

// Ten integer digits are more than the field holds: it would stay empty.
TEST(FitFieldTextTest, AnIntegerPartThatDoesNotFitTurnsToTheExponentForm) {
    // The width of 40 would admit the plain number, so the limit of nine integer digits alone
    // forces the exponent form, which then gets as many digits as nine characters allow.
    const TFittedText tooManyDigits = FitFieldText(1333333331.6L, 9, 2, Width(40), Width(9));
    EXPECT_EQ(tooManyDigits.Shape, TFittedText::Form::Exponent);
    EXPECT_EQ(tooManyDigits.ShownText, "1.33333E9");
    EXPECT_TRUE(tooManyDigits.EditText.empty());

    const TFittedText probabilityStyle = FitFieldText(929896761.34L, 3, 8, Width(40), Width(7));
    EXPECT_EQ(probabilityStyle.ShownText, "9.299E8");
}

// Rounded to the field's four decimals these would be zeros: a value that is
// not 0 shown as 0.0000. The tests' results keep their own rule.
TEST(FitFieldTextTest, ASmallValueRoundedToZerosTurnsToTheExponentForm) {
    const struct {
        long double value;
        const char* shown;
    } cases[] = {{0.00004L, "4E-5"}, {-0.0000123L, "-1.23E-5"}, {1.24e-73L, "1.24E-73"}};
    for (const auto& c : cases) {
        const TFittedText fitted = FitFieldText(c.value, 9, 4, Width(20), Width(20), true);
        EXPECT_EQ(fitted.Shape, TFittedText::Form::SmallExponent) << c.shown;
        EXPECT_EQ(fitted.ShownText, c.shown);
    }
    EXPECT_EQ(FitFieldText(0.00005L, 9, 4, Width(20), Width(20), true).EditText, "0.0001");
    EXPECT_EQ(FitFieldText(0.0L, 9, 4, Width(20), Width(20), true).EditText, "0");
    EXPECT_EQ(FitFieldText(0.00004L, 9, 4, Width(20), Width(20)).Shape, TFittedText::Form::Whole);
}

} // namespace
