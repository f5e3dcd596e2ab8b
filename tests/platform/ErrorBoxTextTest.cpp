/*
 * Checks when an error message gets a closing full stop before it is shown. The last character
 * decides: one that sorts above the full stop (0x2E) gets it, others do not.
 */
#include "platform/ErrorBox.h"

#include <gtest/gtest.h>

namespace {

struct TFullStopCase {
    const char* name;
    const char* message;
    const char* shown;
};

class ErrorBoxTextTest : public testing::TestWithParam<TFullStopCase> {};

// The slash is 0x2F, just above, so "a/" becomes "a/."; the hyphen is 0x2D, just below, so "x -"
// stays. An empty message has no last character and stays empty.
TEST_P(ErrorBoxTextTest, AppendsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(TFullStopCase{"JapaneseEnding", "0 による浮動小数点数除算",
                                  "0 による浮動小数点数除算."},
                    TFullStopCase{"AlreadyAFullStop", "Done.", "Done."},
                    TFullStopCase{"LetterEnding", "Overflow", "Overflow."},
                    TFullStopCase{"DigitEnding", "code 0", "code 0."},
                    TFullStopCase{"ClosingParenthesisBelowFullStop", "(see help)", "(see help)"},
                    TFullStopCase{"ExclamationBelowFullStop", "Stop!", "Stop!"},
                    TFullStopCase{"HyphenBelowFullStop", "x -", "x -"},
                    TFullStopCase{"SlashJustAboveFullStop", "a/", "a/."},
                    TFullStopCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
