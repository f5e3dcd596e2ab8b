#include "tests/window/Form1Fixture.h"
#include "window/WindowShot.h"

#include <QDir>

namespace {

// Writes the pictures of the window into the build tree at the device-pixel
// ratios of common screens, for a person to look at: the Japanese captions,
// the effect sizes area, nothing cut off or overlapping.
void WriteShots(QWidget& form, const char* name) {
    const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [ratio, suffix] : {std::pair{1.0, "1x"}, {1.5, "1.5x"}, {2.0, "2x"}}) {
        const QImage shot = WindowShot(form, ratio);
        EXPECT_EQ(shot.width(), std::ceil(form.width() * ratio));
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/%1@%2.png").arg(name, suffix)));
    }
}

TEST_F(Form1Test, WritesPicturesOfTheWindowAfterCalculate) {
    Click("BtnCalc");
    ASSERT_EQ(Status(), QStringLiteral("計算終了"));
    WriteShots(*Form, "form-after-calculate");
}

// The long message of an unmet Yates condition must fit its box.
TEST_F(Form1Test, WritesPicturesOfTheWindowWithTheYatesConditionUnmet) {
    EnterTable("20", "5", "3", "2");
    WriteShots(*Form, "form-yates-unmet");
}

// Values too wide for their fields, rounded and in exponent form.
TEST_F(Form1Test, WritesPicturesOfTheWindowWithCountsNearTenToTheNinth) {
    EnterTable("999999999", "999999999", "999999999", "1");
    Click("BtnCalc");
    WriteShots(*Form, "form-counts-near-1e9");
}

// A zero cell: the Haldane correction's note beside the sample odds ratio.
TEST_F(Form1Test, WritesPicturesOfTheWindowWithAZeroCell) {
    EnterTable("0", "15", "15", "3");
    Click("BtnCalc");
    WriteShots(*Form, "form-zero-cell");
}

} // namespace
