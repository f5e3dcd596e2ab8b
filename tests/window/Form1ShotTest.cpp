#include "tests/window/Form1Fixture.h"
#include "window/PowerDialog.h"
#include "window/WindowShot.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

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

// The stratified design on the Doll & Hill strata and one with a zero cell,
// after Calculate: the grid, the results and the forest plot.
TEST_P(Form1ShotTest, WritesPicturesOfTheStratifiedDesign) {
    ChooseDesign(TDesign::Stratified);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("men\t647\t622\t2\t27\nwomen\t41\t28\t19\t32\nsmall\t3\t0\t1\t4\n"));
    QWidget& grid = Control<QWidget>("StrataGrid");
    grid.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    Click("BtnCalc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shown("or_cmle").empty(); }));
    WriteShots("form-stratified");
}

// The unconditional tests beside the effect sizes, and the power dialog
// with its plot after Calculate.
TEST_P(Form1ShotTest, WritesPicturesOfTheUnconditionalTestsAndThePowerDialog) {
    EnterTable("7", "8", "12", "3");
    Click("BtnCalc");
    WriteShots("form-unconditional");
    Click("EffectPowerButton");
    auto* dialog = Form->findChild<TPowerDialog*>(QStringLiteral("PowerDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->Calculate();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Running(), 60000);
    const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
    for (const auto& [ratio, suffix] : {std::pair{1.0, "1x"}, {2.0, "2x"}})
        EXPECT_TRUE(
            WindowShot(*dialog, ratio)
                .save(folder + QStringLiteral("/power-dialog-%1@%2.png")
                                   .arg(LanguageName(GetParam()), QString::fromLatin1(suffix))));
}

} // namespace
