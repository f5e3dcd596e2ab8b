/*
 * Checks the conversion from exponent notation to plain decimals and back by tables of input and
 * expected text, then the size cap that the first conversion takes. The tables run with a cap too
 * large to matter, so they pin the full conversion. The last test sends capped and full results
 * through NormalizeText and TrimLeadingZeros and compares what is left, since the two may differ
 * in length but must normalise alike.
 */
#include "numedit/ExponentText.h"

#include "numedit/NumEditText.h"

#include <gtest/gtest.h>
#include <string>

using namespace ExponentText;

namespace {

constexpr std::size_t Unlimited = static_cast<std::size_t>(-1);

struct ConversionCase {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* input;
    const char* expected;
};

class ExponentToDecimalTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ExponentToDecimalTest, MovesThePointByTheExponent) {
    EXPECT_EQ(ExponentToDecimal(GetParam().input, Unlimited), GetParam().expected);
}

// A positive exponent uses up the decimals before it appends zeros: 1.5E3 takes the 5 and adds two
// zeros. A negative one moves the point into the integer digits and puts a zero before it once
// they run out, as 123E-3 gives 0.123. The exponent 2147483648 is one more than a signed 32-bit
// integer holds, so that text comes back as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentToDecimalTest,
    testing::Values(
        ConversionCase{"SmallProbability", "1.23456789012345E-5", "0.0000123456789012345"},
        ConversionCase{"Tiny", "5E-10", "0.0000000005"},
        ConversionCase{"TinyNegative", "-6.1E-18", "-0.0000000000000000061"},
        ConversionCase{"PlainDecimalUnchanged", "0.364839414695189", "0.364839414695189"},
        ConversionCase{"Thousands", "1.5E3", "1500"},
        ConversionCase{"LowerCaseE", "1.2345e2", "123.45"},
        ConversionCase{"PlusSign", "1.5E+3", "1500"},
        ConversionCase{"LeadingZeroInExponent", "1.5E-05", "0.000015"},
        ConversionCase{"PointInsideInteger", "125E-1", "12.5"},
        ConversionCase{"PointInsideLongInteger", "12345E-2", "123.45"},
        ConversionCase{"ExponentEqualsIntegerDigits", "123E-3", "0.123"},
        ConversionCase{"NegativeMantissa", "-1.5E3", "-1500"},
        ConversionCase{"ZeroIntegerPart", "0.5E-2", "0.005"},
        ConversionCase{"NoIntegerPart", ".5E1", "5"},
        ConversionCase{"DecimalsExactlyUsed", "1.25E2", "125"},
        ConversionCase{"ZeroExponentUnchanged", "1.5E0", "1.5E0"},
        ConversionCase{"EmptyExponentUnchanged", "1.5E", "1.5E"},
        ConversionCase{"LetterExponentUnchanged", "1.5Ex", "1.5Ex"},
        ConversionCase{"FirstECounts", "1e5e3", "1e5e3"},
        ConversionCase{"NoMantissaUnchanged", "E5", "E5"},
        ConversionCase{"OutOfRangeExponentUnchanged", "1E2147483648", "1E2147483648"},
        // Malformed exponents give a negative count; the point then moves
        // the other way round and stays defined.
        ConversionCase{"DoubledMinus", "1.5E--2", "1.5"},
        ConversionCase{"BlankBeforeMinus", "1.5E -2", "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

class DecimalToExponentTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(DecimalToExponentTest, WritesMagnitudesOutsideOneToTenWithAnExponent) {
    EXPECT_EQ(DecimalToExponent(GetParam().input), GetParam().expected);
}

// The exponent is the distance of the first nonzero digit from the units place: in 0.00001234 that
// digit is the fifth decimal, hence E-5. A zero with decimals has no such digit, and its exponent
// counts the decimals instead, eight of them giving 0E-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalToExponentTest,
    testing::Values(ConversionCase{"Half", "0.5", "5E-1"},
                    ConversionCase{"Probability", "0.36483941", "3.6483941E-1"},
                    ConversionCase{"Small", "0.00001234", "1.234E-5"},
                    ConversionCase{"ZeroWithDecimals", "0.00000000", "0E-8"},
                    // A negative zero keeps its sign, so that assigning the
                    // text back gives the same edit text.
                    ConversionCase{"NegativeZeroWithDecimals", "-0.00000000", "-0E-8"},
                    ConversionCase{"One", "1", "1"}, ConversionCase{"Zero", "0", "0"},
                    ConversionCase{"MinusOne", "-1", "-1"},
                    ConversionCase{"SingleDigitWithDecimals", "2.75", "2.75"},
                    ConversionCase{"Twelve", "12.5", "1.25E1"},
                    ConversionCase{"Hundred", "100", "1E2"},
                    ConversionCase{"NegativeSmall", "-0.05", "-5E-2"},
                    ConversionCase{"NegativeThousands", "-1500", "-1.5E3"},
                    ConversionCase{"Empty", "", ""}, ConversionCase{"LoneMinus", "-", "-"},
                    ConversionCase{"ZeroPoint", "0.", "0."}),
    [](const auto& info) { return std::string(info.param.name); });

NumEditText::TSettings ProbabilityField() {
    NumEditText::TSettings settings;
    settings.IntegerLength = 3;
    settings.DecimalLength = 8;
    return settings;
}

std::string Normalized(const std::string& text, const NumEditText::TSettings& settings) {
    return NumEditText::TrimLeadingZeros(NumEditText::NormalizeText(text, settings));
}

// A huge exponent must not build a text of that size, and the shortened text
// must normalise exactly as the full one would.
TEST(ExponentToDecimalTest, HugeExponentsStaySmallAndNormaliseAsInFull) {
    const NumEditText::TSettings settings = ProbabilityField();
    // One more than the larger limit of the field, 8: enough digits to overflow the three integer
    // places, or to fill the eight decimals with zeros.
    const std::size_t cap = 9;

    const std::string huge = ExponentToDecimal("1E2000000000", cap);
    EXPECT_LE(huge.size(), 20u);
    // Too many integer digits empty the text; they are not cut to the three that fit.
    EXPECT_EQ(Normalized(huge, settings), "");

    const std::string tiny = ExponentToDecimal("-1.5E-2000000000", cap);
    EXPECT_LE(tiny.size(), 20u);
    // Decimals beyond the eighth are cut, and the sign stays although only zeros remain.
    EXPECT_EQ(Normalized(tiny, settings), "-0.00000000");

    // These exponents are small enough to build the full text as the reference. The only nonzero
    // digit of -7E-9 is the ninth decimal, just past the field.
    for (const char* text : {"1E12", "2.5E-12", "-7E-9", "0.5E-30", "1.2.3E20", "9,9E15"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Normalized(ExponentToDecimal(text, cap), settings),
                  Normalized(ExponentToDecimal(text, Unlimited), settings));
    }
}

} // namespace
