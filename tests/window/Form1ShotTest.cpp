#include "tests/window/Form1Fixture.h"
#include "window/WindowShot.h"

#include <QDir>

namespace {

// Writes the pictures of the window in each language into the build tree at
// the device-pixel ratios of common screens, for a person to look at: the
// captions, the effect sizes area, nothing cut off or overlapping.
class Form1ShotTest : public Form1LanguageTest {
protected:
    void WriteShots(const char* name) {
        const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto& [ratio, suffix] : {std::pair{1.0, "1x"}, {1.5, "1.5x"}, {2.0, "2x"}}) {
            const QImage shot = WindowShot(*Form, ratio);
            EXPECT_EQ(shot.width(), std::ceil(Form->width() * ratio));
            EXPECT_TRUE(
                shot.save(folder + QStringLiteral("/%1-%2@%3.png")
                                       .arg(QString::fromLatin1(name), LanguageName(GetParam()),
                                            QString::fromLatin1(suffix))));
        }
    }
};
INSTANTIATE_TEST_SUITE_P(Languages, Form1ShotTest, BothLanguages(), LanguageTestName);

TEST_P(Form1ShotTest, WritesPicturesOfTheWindowAfterCalculate) {
    Click("BtnCalc");
    ASSERT_FALSE(Shown("SaNumEditExE_pF2").empty());
    WriteShots("form-after-calculate");
}

// The long message of an unmet Yates condition must fit its box.
TEST_P(Form1ShotTest, WritesPicturesOfTheWindowWithTheYatesConditionUnmet) {
    EnterTable("20", "5", "3", "2");
    WriteShots("form-yates-unmet");
}

// Values too wide for their fields, rounded and in exponent form.
TEST_P(Form1ShotTest, WritesPicturesOfTheWindowWithCountsNearTenToTheNinth) {
    EnterTable("999999999", "999999999", "999999999", "1");
    Click("BtnCalc");
    WriteShots("form-counts-near-1e9");
}

// A zero cell: the Haldane correction's note beside the sample odds ratio.
TEST_P(Form1ShotTest, WritesPicturesOfTheWindowWithAZeroCell) {
    EnterTable("0", "15", "15", "3");
    Click("BtnCalc");
    WriteShots("form-zero-cell");
}

// The paired design on the table of its worked example, and the diagnostic
// design on the default table, after Calculate.
TEST_P(Form1ShotTest, WritesPicturesOfThePairedAndTheDiagnosticDesign) {
    ChooseDesign(TDesign::Paired);
    EnterTable("1", "1", "7", "12");
    Click("BtnCalc");
    WriteShots("form-paired");
    ChooseDesign(TDesign::Diagnostic);
    EnterTable("40", "15", "15", "3");
    Click("BtnCalc");
    WriteShots("form-diagnostic");
}

} // namespace
