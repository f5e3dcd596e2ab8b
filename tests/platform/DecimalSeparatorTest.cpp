/*
 * Asks for the decimal separator of five fixed locales, so the result does not depend on the
 * machine's own settings. A separator that is not ASCII is reported as a point.
 */
#include "platform/DecimalSeparator.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// name becomes the test's suffix, so GoogleTest needs it unique and made of letters and digits
// only, hence EgyptNotAscii.
struct TLocaleCase {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    char separator;
};

class DecimalSeparatorOfTest : public testing::TestWithParam<TLocaleCase> {};

TEST_P(DecimalSeparatorOfTest, IsTheLocalesOwnAsciiSeparator) {
    const TLocaleCase& c = GetParam();
    EXPECT_EQ(DecimalSeparatorOf(QLocale(c.language, c.territory)), c.separator);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DecimalSeparatorOfTest,
    testing::Values(TLocaleCase{"C", QLocale::C, QLocale::AnyTerritory, '.'},
                    TLocaleCase{"Japan", QLocale::Japanese, QLocale::Japan, '.'},
                    TLocaleCase{"Germany", QLocale::German, QLocale::Germany, ','},
                    TLocaleCase{"France", QLocale::French, QLocale::France, ','},
                    // Its separator is U+066B, which the ASCII report cannot hold.
                    TLocaleCase{"EgyptNotAscii", QLocale::Arabic, QLocale::Egypt, '.'}),
    [](const auto& info) { return info.param.name; });

} // namespace
