#include "tests/window/Form1Fixture.h"
#include "window/FourfoldDisplay.h"

namespace {

struct TRoundingCase {
    const char* name;
    const char* typed;
    std::int32_t count;
    const char* shown;
};

class Form1RoundingTest : public Form1Test, public testing::WithParamInterface<TRoundingCase> {};

// A count is taken over when its field is left: rounded to the nearest
// integer, halves to the even neighbour, and shown back rounded.
TEST_P(Form1RoundingTest, LeavingAFieldTakesOverItsRoundedCount) {
    TypeAndTab(GetParam().typed);
    EXPECT_EQ(Form->Table().a, GetParam().count);
    EXPECT_EQ(Shown("SaNumEditExC1"), GetParam().shown);
    EXPECT_EQ(QApplication::focusWidget(), &Field("SaNumEditExC2"));
}

INSTANTIATE_TEST_SUITE_P(Counts, Form1RoundingTest,
                         testing::Values(TRoundingCase{"HalfDownToEven", "2.5", 2, "2"},
                                         TRoundingCase{"HalfUpToEven", "3.5", 4, "4"},
                                         TRoundingCase{"AboveHalf", "2.501", 3, "3"},
                                         TRoundingCase{"NegativeHalf", "-2.5", -2, "-2"},
                                         TRoundingCase{"Thousands", "1234", 1234, "1,234"},
                                         // Rounded to ten digits, the count could not be shown.
                                         TRoundingCase{"StaysWithinNineDigits", "999999999.5",
                                                       999999999, "999,999,999"},
                                         TRoundingCase{"StaysWithinNineNegativeDigits",
                                                       "-999999999.5", -999999999, "-999,999,999"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Form1Test, ATakenOverCountRefreshesTotalsAndExpectedFrequencies) {
    TypeAndTab("1234");
    EXPECT_EQ(Shown("SaNumEditExC5"), "1,249");
    EXPECT_EQ(Shown("SaNumEditExC7"), "1,249");
    EXPECT_EQ(Shown("SaNumEditExC9"), "1,267");
    // 1249 * 1249 / 1267 = 1231.25572...
    EXPECT_EQ(Shown("SaNumEditExC10"), "1,231.25");
    EXPECT_TRUE(Status().isEmpty());
    // The fourfold display follows the refresh, before any calculation.
    const std::array<std::int32_t, 4> counts{1234, 15, 15, 3};
    EXPECT_EQ(Control<TFourfoldDisplay>("FourfoldDisplay").Counts(), counts);
}

// The totals of nine-digit counts have ten digits; their fields must show
// them, neither empty nor wrapped to 32 bits.
TEST_F(Form1Test, TotalsOfNineDigitCountsAreShownInFull) {
    EnterTable("999999999", "999999999", "999999999", "999999999");
    EXPECT_EQ(Shown("SaNumEditExC5"), "1,999,999,998");
    EXPECT_EQ(Shown("SaNumEditExC8"), "1,999,999,998");
    EXPECT_EQ(Shown("SaNumEditExC9"), "3,999,999,996");
    EXPECT_EQ(Shown("SaNumEditExC10"), "999,999,999");
    EXPECT_TRUE(ErrorBoxes.empty());
}

// An expected frequency below 0.0001 comes in exponent form from the general
// number format; cut at its "E", 1E-5 would show as 1.
TEST_F(Form1Test, ATinyExpectedFrequencyIsShownAsADecimal) {
    EnterTable("1", "0", "0", "99999");
    EXPECT_EQ(Shown("SaNumEditExC10"), "0.00");
    EXPECT_EQ(Shown("SaNumEditExC11"), "0.99");
    EXPECT_EQ(Shown("SaNumEditExC13"), "99,998.00");
    EXPECT_TRUE(ErrorBoxes.empty());
}

TEST_F(Form1Test, AnEmptiedFieldGetsItsTextBack) {
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_Backspace);
    ASSERT_EQ(Shown("SaNumEditExC1"), "");
    TypeAndTab("");
    EXPECT_EQ(Shown("SaNumEditExC1"), "40");
    EXPECT_EQ(Form->Table().a, 40);
    EXPECT_TRUE(Status().isEmpty());
}

class Form1EntryLanguageTest : public Form1LanguageTest {};
INSTANTIATE_TEST_SUITE_P(Languages, Form1EntryLanguageTest, BothLanguages(), LanguageTestName);

TEST_P(Form1EntryLanguageTest, ALoneMinusReportsTheConversionErrorAndCountsZero) {
    TypeAndTab("-");
    EXPECT_EQ(Status(), InLanguage("EConvertError: '-' は浮動小数点数ではありません",
                                   "EConvertError: '-' is not a valid floating point value"));
    EXPECT_EQ(Form->Table().a, 0);
    EXPECT_EQ(Shown("SaNumEditExC1"), "0");
    EXPECT_EQ(Shown("SaNumEditExC9"), "33");
    EXPECT_TRUE(ErrorBoxes.empty());
}

TEST_F(Form1Test, TheStatusTextStaysAfterALaterGoodRead) {
    TypeAndTab("-");
    TypeAndTab("7");
    EXPECT_EQ(Form->Table().b, 7);
    EXPECT_EQ(Status(), QStringLiteral("EConvertError: '-' は浮動小数点数ではありません"));
}

TEST_P(Form1EntryLanguageTest, TheYatesFieldsTurnGreyBelowTheConditionAndWhiteAgain) {
    EnterTable("20", "5", "3", "2");
    EXPECT_EQ(Shown("SaNumEditExC9"), "30");
    EXPECT_EQ(Shown("SaNumEditExC13"), "1.16"); // 5 * 7 / 30
    EXPECT_EQ(Background("SaNumEditExC16"), FaceColour());
    EXPECT_EQ(Background("SaNumEditExE_pY"), FaceColour());
    EXPECT_EQ(
        Condition(),
        InLanguage("Yatesの方法を用いる条件を満たしていません。標本数が少なすぎる(<40)かまたは"
                   "期待度数が小さすぎます(<5)。",
                   "Yates' correction does not apply: the sample is too small (<40) or an "
                   "expected frequency is too small (<5)."));
    const QLabel& condition = Control<QLabel>("LabelCondition");
    EXPECT_LE(condition.heightForWidth(condition.width()), condition.height());

    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    TypeAndTab("31");
    EXPECT_EQ(Shown("SaNumEditExC9"), "41");
    EXPECT_EQ(Background("SaNumEditExC16"), WindowColour());
    EXPECT_EQ(Background("SaNumEditExE_pY"), WindowColour());
    EXPECT_EQ(Condition(), InLanguage("Yatesの方法を用いる条件を満たしています。",
                                      "Yates' correction applies: its conditions are met."));
    EXPECT_EQ(Background("SaNumEditExC14"), FaceColour());
}

// A zero grand total fails the refresh after the totals are shown: the error
// box reports it, and the expected frequencies and the Yates state of the
// previous table stay.
TEST_P(Form1EntryLanguageTest, AllFourZeroShowTheErrorBoxAndKeepThePreviousExpectedValues) {
    EnterTable("0", "0", "0", "3");
    ASSERT_EQ(Shown("SaNumEditExC13"), "3");
    ASSERT_TRUE(ErrorBoxes.empty());

    Field("SaNumEditExC4").setFocus(Qt::TabFocusReason);
    TypeAndTab("0");

    ASSERT_EQ(ErrorBoxes.size(), 1u);
    EXPECT_EQ(ErrorBoxes[0].first,
              InLanguage("2x2分割表の独立性の検定", "2x2 Contingency Table Independence Test"));
    EXPECT_EQ(ErrorBoxes[0].second,
              InLanguage("不正な浮動小数点数演算命令.", "Invalid floating point operation."));
    for (const char* total : {"SaNumEditExC4", "SaNumEditExC5", "SaNumEditExC6", "SaNumEditExC7",
                              "SaNumEditExC8", "SaNumEditExC9"})
        EXPECT_EQ(Shown(total), "0") << total;
    EXPECT_EQ(Shown("SaNumEditExC13"), "3");
    EXPECT_EQ(Form->Table().Ed, 3);
    EXPECT_EQ(Background("SaNumEditExC16"), FaceColour());
    EXPECT_TRUE(Condition().startsWith(InLanguage("Yatesの方法を用いる条件を満たしていません。",
                                                  "Yates' correction does not apply")));
    EXPECT_EQ(QApplication::focusWidget(), &Control<QPushButton>("BtnCalc"));
}

// Only a move of the focus to another control of the window is leaving a
// field: deactivating the window keeps the typed text untaken.
TEST_F(Form1Test, DeactivatingTheWindowIsNoExit) {
    QTest::keyClicks(&Field("SaNumEditExC1"), QStringLiteral("5"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Form->Table().a, 40);
    EXPECT_EQ(Shown("SaNumEditExC1"), "5");

    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), &Field("SaNumEditExC1"));
    TypeAndTab("");
    EXPECT_EQ(Form->Table().a, 5);
}

} // namespace
