/*
 * Checks the two ways a language is picked: LanguageOf goes through a list of locale names in
 * order, and LanguageNamed takes one exact code. The first falls back to English, while the second
 * answers nullopt to a name it does not know.
 */
#include "window/Language.h"

#include <gtest/gtest.h>

namespace {

struct TUiLanguagesCase {
    const char* name;
    QStringList uiLanguages;
    TLanguage language;
};

class LanguageOfTest : public testing::TestWithParam<TUiLanguagesCase> {};

TEST_P(LanguageOfTest, TheFirstJapaneseOrEnglishOfTheUiLanguagesDecides) {
    EXPECT_EQ(LanguageOf(GetParam().uiLanguages), GetParam().language);
}

// German before "ja" is passed over and gives Japanese; "fr-FR", "en", "ja" gives English, as "en"
// comes first. A list with neither, "C" alone and an empty list give English.
INSTANTIATE_TEST_SUITE_P(
    UiLanguages, LanguageOfTest,
    testing::Values(
        TUiLanguagesCase{"Japanese", {"ja-JP", "ja-Jpan-JP", "ja"}, TLanguage::Japanese},
        TUiLanguagesCase{"English", {"en-US", "en-Latn-US", "en"}, TLanguage::English},
        TUiLanguagesCase{"BritishEnglish", {"en-GB"}, TLanguage::English},
        TUiLanguagesCase{
            "JapaneseAfterGerman", {"de", "de-DE", "ja", "ja-JP"}, TLanguage::Japanese},
        TUiLanguagesCase{"EnglishBeforeJapanese", {"fr-FR", "en", "ja"}, TLanguage::English},
        TUiLanguagesCase{"JapaneseBeforeEnglish", {"ja", "en-US"}, TLanguage::Japanese},
        TUiLanguagesCase{"NeitherIsEnglish", {"de-DE", "fr"}, TLanguage::English},
        TUiLanguagesCase{"CLocale", {"C"}, TLanguage::English},
        TUiLanguagesCase{"None", {}, TLanguage::English}),
    [](const auto& info) { return info.param.name; });

TEST(LanguageTest, LangTakesJaAndEnOnly) {
    EXPECT_EQ(LanguageNamed(QStringLiteral("ja")), TLanguage::Japanese);
    EXPECT_EQ(LanguageNamed(QStringLiteral("en")), TLanguage::English);
    // The whole code must match, case included: "JA" and the form with a region, "ja-JP", are both
    // refused.
    for (const char* name : {"", "JA", "jp", "ja-JP", "english", "fr"})
        EXPECT_EQ(LanguageNamed(QString::fromLatin1(name)), std::nullopt) << name;
}

} // namespace
