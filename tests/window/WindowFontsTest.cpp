/*
 * Checks that each designed face leads to an installed family, and that the font made from it
 * really has that family, size and pitch.
 */
#include "window/WindowFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct TFaceCase {
    const char* name;
    const char* designed;
    bool fixedPitch;
};

class WindowFontsTest : public testing::TestWithParam<TFaceCase> {};

// Each designed face is either installed or replaced by an installed face of
// its kind; the system's own substitute (some unrelated face) never decides.
TEST_P(WindowFontsTest, ResolvesToAnInstalledFaceOfTheSameKind) {
    const QString designed = QString::fromUtf8(GetParam().designed);
    const QString family = InstalledFamily(designed);
    ASSERT_TRUE(QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        << family.toStdString();

    // QFontInfo describes the font actually matched, while a QFont only repeats what was asked
    // for, so a silent substitution shows up here.
    const QFontInfo info(WindowFont(designed, 12));
    EXPECT_EQ(info.family().toLower(), family.toLower());
    EXPECT_EQ(info.pixelSize(), 12);
    const QFontMetrics metrics(WindowFont(designed, 12));
    // A narrow and a wide letter advance equally in a fixed-pitch face. Comparing the result with
    // the flag also fails a proportional face that was replaced by a fixed one.
    EXPECT_EQ(metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W'),
              GetParam().fixedPitch);
}

INSTANTIATE_TEST_SUITE_P(Faces, WindowFontsTest,
                         testing::Values(TFaceCase{"ProportionalGothic", "ＭＳ Ｐゴシック", false},
                                         TFaceCase{"FixedGothic", "ＭＳ ゴシック", true},
                                         TFaceCase{"Arial", "Arial", false}),
                         [](const auto& info) { return info.param.name; });

} // namespace
