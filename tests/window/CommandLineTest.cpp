/*
 * Checks how ReadCommandLine turns an argument list into help, version, language and error. Each
 * TLineCase holds one list with the result expected for it, and ReadsTheOptions runs once per
 * case.
 */
#include "window/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The cases fill these fields by position, and swapped bools would still compile, so keep the
// order. The first three are the test's name and its input, the others the expected result. The
// name becomes part of the GoogleTest name, so it must be unique and free of blanks and
// punctuation.
struct TLineCase {
    const char* name;
    QStringList arguments;
    bool qtOptionsTaken;
    bool help;
    bool version;
    std::optional<TLanguage> language;
    bool error;
};

class CommandLineTest : public testing::TestWithParam<TLineCase> {};

TEST_P(CommandLineTest, ReadsTheOptions) {
    const TLineCase& c = GetParam();
    // The program's name is put in front, as in a real argument list.
    const TCommandLine line =
        ReadCommandLine(QStringList{"fourfold"} + c.arguments, c.qtOptionsTaken);
    EXPECT_EQ(line.Help, c.help);
    EXPECT_EQ(line.Version, c.version);
    EXPECT_EQ(line.Language, c.language);
    // Only whether there is an error is compared; its text is printed when the check fails.
    EXPECT_EQ(!line.Error.isEmpty(), c.error) << line.Error.toStdString();
}

// An optional without a value: no language was chosen.
constexpr std::optional<TLanguage> kNone;
constexpr std::optional<TLanguage> kJa = TLanguage::Japanese;
constexpr std::optional<TLanguage> kEn = TLanguage::English;

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        TLineCase{"Nothing", {}, true, false, false, kNone, false},
        TLineCase{"English", {"--lang", "en"}, true, false, false, kEn, false},
        TLineCase{"JapaneseWithEquals", {"--lang=ja"}, true, false, false, kJa, false},
        TLineCase{"OtherLanguage", {"--lang", "fr"}, false, false, false, kNone, true},
        TLineCase{"LanguageMissing", {"--lang"}, false, false, false, kNone, true},
        TLineCase{"Help", {"--help"}, false, true, false, kNone, false},
        TLineCase{"HelpInEnglish", {"-h", "--lang", "en"}, false, true, false, kEn, false},
        TLineCase{"Version", {"--version"}, false, false, true, kNone, false},
        TLineCase{"ShortVersion", {"-v"}, false, false, true, kNone, false},
        // Before the application object has taken them, Qt's options pass;
        // "-reverse" is no bundle of "-r", "-e", "-v", ...
        TLineCase{"QtOptionsBeforeTheApplication",
                  {"-platform", "offscreen", "-reverse", "--lang", "en"},
                  false,
                  false,
                  false,
                  kEn,
                  false},
        TLineCase{"UnknownOptionAfterTheApplication", {"--bogus"}, true, false, false, kNone, true},
        TLineCase{"ArgumentAfterTheApplication", {"table.txt"}, true, false, false, kNone, true}),
    [](const auto& info) { return info.param.name; });

} // namespace
