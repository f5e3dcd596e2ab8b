#include "tests/window/Form1Fixture.h"

#include <QDir>
#include <QPixmap>

namespace {

// Writes the picture of the window after Calculate on the default table into
// the build tree, for a person to look at: the Japanese captions, nothing cut
// off or overlapping.
TEST_F(Form1Test, WritesAPictureOfTheWindowAfterCalculate) {
    Click("BtnCalc");
    ASSERT_EQ(Status(), QStringLiteral("計算終了"));
    const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Form->grab().save(folder + QStringLiteral("/form-after-calculate.png")));
}

// The long message of an unmet Yates condition must fit its box.
TEST_F(Form1Test, WritesAPictureOfTheWindowWithTheYatesConditionUnmet) {
    EnterTable("20", "5", "3", "2");
    const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Form->grab().save(folder + QStringLiteral("/form-yates-unmet.png")));
}

} // namespace
