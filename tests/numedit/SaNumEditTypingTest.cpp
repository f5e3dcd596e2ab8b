/*
 * Drives a numeric edit field with single key presses and checks what each one leaves behind: the
 * stored edit text, the grouped or padded display text, the change notifications and the error
 * beeps. RunSequence does this step by step from a table, while the other tests load a text with
 * Start, type, and look at the result. Where typing meets a selection, Undo shows which
 * intermediate text was recorded.
 */
#include "tests/numedit/NumEditTestSupport.h"

#include <QFontMetrics>

namespace {

using TypingTest = FieldTest;

struct Step {
    Qt::Key key;
    char character;
    const char* editText;
    const char* displayText;
    bool accepted;
};

// Types the steps one by one, checking the texts, changes and beeps after each.
void RunSequence(ProbeEdit& edit, const int& changes, std::initializer_list<Step> steps,
                 int beepsBefore) {
    // changes refers to the caller's live counter, so it is read anew after each key, and it must
    // stand at zero when the sequence begins.
    int expectedChanges = 0;
    int expectedBeeps = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after '" << step.character << "'");
        QTest::keyClick(&edit, step.key);
        // A step gives either one change or one beep. A second 0 that leaves "0" as it was still
        // counts as a change.
        expectedChanges += step.accepted ? 1 : 0;
        expectedBeeps += step.accepted ? 0 : 1;
        EXPECT_EQ(EditText(edit), step.editText);
        EXPECT_EQ(edit.DisplayText(), step.displayText);
        EXPECT_EQ(changes, expectedChanges);
        EXPECT_EQ(ErrorBeepCount() - beepsBefore, expectedBeeps);
    }
}

// The 1 after 5.250 is refused because three decimals are already in place, yet the sign and
// Backspace still work. A digit typed after a lone 0 replaces it, so 0, 0, 5 gives 5 and not 005.
TEST_F(TypingTest, WorkedSequenceAppendsTrimsLimitsAndTogglesTheSign) {
    RunSequence(*edit, changes,
                {{Qt::Key_0, '0', "0", "0", true},
                 {Qt::Key_0, '0', "0", "0", true},
                 {Qt::Key_5, '5', "5", "5", true},
                 {Qt::Key_Period, '.', "5.", "5.", true},
                 {Qt::Key_2, '2', "5.2", "5.2", true},
                 {Qt::Key_5, '5', "5.25", "5.25", true},
                 {Qt::Key_0, '0', "5.250", "5.250", true},
                 {Qt::Key_1, '1', "5.250", "5.250", false},
                 {Qt::Key_Minus, '-', "-5.250", "-5.250", true},
                 {Qt::Key_Backspace, '\b', "-5.25", "-5.25", true},
                 {Qt::Key_Minus, '-', "5.25", "5.25", true}},
                beepsBefore);
}

TEST_F(TypingTest, FullIntegerPartStillTakesPointAndSign) {
    Start("123456789");
    RunSequence(*edit, changes,
                {{Qt::Key_0, '0', "123456789", "123,456,789", false},
                 {Qt::Key_Period, '.', "123456789.", "123,456,789.", true},
                 {Qt::Key_Minus, '-', "-123456789.", "-123,456,789.", true}},
                beepsBefore);
}

TEST_F(TypingTest, PointAndSignOnEmptyFieldGiveZeroForms) {
    Type(".");
    EXPECT_EQ(EditText(*edit), "0.");
    Type("-");
    EXPECT_EQ(EditText(*edit), "-0.");
    Type("5");
    EXPECT_EQ(EditText(*edit), "-0.5");
}

// The refusal comes before the selection is touched, unlike that of a digit that is too wide,
// which clears the selection first.
TEST_F(TypingTest, RefusedPointOrSignLeavesTheSelection) {
    Start("12");
    edit->SetDecimalLength(0);
    edit->SetMinus(false);
    edit->SelectAll();
    Type(".");
    EXPECT_NE(edit->SelLength(), 0);
    Type("-");
    EXPECT_NE(edit->SelLength(), 0);
    EXPECT_EQ(EditText(*edit), "12");
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(changes, 0);
}

// The replacement has two stages, clearing to "" and then adding 7, but reports one change. Undo
// swaps the current text with the one recorded before the digit, which is the empty one, so the
// second Undo brings back 7 and 42 is out of reach.
TEST_F(TypingTest, DigitOverSelectionReplacesAndUndoGivesTheEmptyTextFirst) {
    Start("42");
    edit->SelectAll();
    Type("7");
    EXPECT_EQ(EditText(*edit), "7");
    EXPECT_EQ(changes, 1);
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "");
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "7");
}

// The selected 42 is cleared first, so the minus meets an empty field and gives "-" rather than
// -42.
TEST_F(TypingTest, MinusOverSelectionLeavesTheSignAlone) {
    Start("42");
    edit->SelectAll();
    Type("-");
    EXPECT_EQ(EditText(*edit), "-");
}

// eoORInputStop in a field too narrow for any digit: the selection is
// cleared before the refusal, and that clearing alone is kept.
TEST_F(TypingTest, RefusedDigitOverSelectionLeavesTheFieldEmpty) {
    edit->SetOptions({eoORInputStop});
    // Margins and border take twelve pixels, the amount fitWidth adds in the next test, so no
    // width is left for text.
    edit->resize(12, edit->height());
    Start("42");
    edit->SelectAll();
    Type("7");
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Beeps(), 1);
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "42");
}

TEST_F(TypingTest, WidthTestUsesTheWholeDisplayTextButThePointBeforeItsZero) {
    edit->SetOptions({eoORInputStop});
    // The available width is the client width less the margins and twice
    // the border.
    const auto fitWidth = [this](const std::string& text) {
        edit->resize(edit->MeasureText(text) + 12, edit->height());
        ASSERT_EQ(edit->AvailableWidth(), edit->MeasureText(text));
    };

    edit->SetDecimalFixed(true);
    fitWidth("5.00");
    Type("5");
    EXPECT_EQ(EditText(*edit), "") << "5.000 is shown, and it does not fit";
    EXPECT_EQ(Beeps(), 1);

    edit->SetDecimalFixed(false);
    fitWidth(".");
    Type(".");
    EXPECT_EQ(EditText(*edit), "0.") << "tested as \".\", stored as \"0.\"";

    PostText(*edit, "");
    edit->SetLeftMark("$");
    // Only the digit is measured here, so "$5" is too wide by the mark.
    fitWidth("5");
    Type("5");
    EXPECT_EQ(EditText(*edit), "") << "the mark counts";
}

// Removing the last digit of 0.5 leaves "0.", and the exposed point goes with it; in 12.05 a digit
// still follows the point, which stays. Each pass expects exactly one change, so Start has to
// bring the count back to zero.
TEST_F(TypingTest, BackspaceRemovesTheLastCharacterAndAPointBeforeIt) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"12.05", "12.0"}, {"0.5", "0"}, {"5.", "5"}, {"-5", "-"}, {"-", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Start(c.before);
        Press(Qt::Key_Backspace);
        EXPECT_EQ(EditText(*edit), c.after);
        EXPECT_EQ(changes, 1);
    }
    Start("7");
    Press(Qt::Key_Delete);
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(TypingTest, BackspaceOverSelectionEmptiesWithoutChange) {
    Start("123");
    edit->SelectAll();
    Press(Qt::Key_Backspace);
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(TypingTest, BackspaceOnEmptyFixedFieldDoesNothing) {
    edit->SetDecimalFixed(true);
    // The stored text is empty and 0.000 is only how it is shown, so the selection has nothing
    // behind it to delete.
    Start("");
    edit->SelectAll();
    ASSERT_EQ(edit->DisplayText(), "0.000");
    Press(Qt::Key_Backspace);
    EXPECT_NE(edit->SelLength(), 0);
    EXPECT_EQ(changes, 0);
    edit->Undo();
    EXPECT_EQ(changes, 0) << "no undo record";
}

TEST_F(TypingTest, NoIntegerDigitsStillTakesAPointAndDecimals) {
    edit->SetIntegerLength(0);
    Type("5");
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(Beeps(), 1);
    Type(".5");
    EXPECT_EQ(EditText(*edit), "0.5");
}

TEST_F(TypingTest, NoDecimalsStopsDigitsAtTheIntegerLimit) {
    edit->SetDecimalLength(0);
    edit->SetIntegerLength(3);
    Type("1234");
    EXPECT_EQ(EditText(*edit), "123");
    EXPECT_EQ(Beeps(), 1);
}

// The decimals count as full also where they were switched off: the restored
// point let every digit in after it, and the text grew past any limit.
TEST_F(TypingTest, TextRestoredFromOlderLimitsTakesNoFurtherDecimal) {
    const struct {
        const char* saved;
        int decimalLength;
    } cases[] = {{"1.234", 1}, {"1.2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimalLength);
        edit->SetDecimalLength(3);
        Start(c.saved);
        edit->ClearText();
        // The limit is lowered while the text sits in the undo record, so Undo brings back 1.234
        // under a limit of one decimal without trimming it.
        edit->SetDecimalLength(c.decimalLength);
        edit->Undo();
        // A digit typed over a selection would replace the text instead of being tested against
        // the limit.
        edit->Deselect();
        Type("5");
        EXPECT_EQ(EditText(*edit), c.saved);
        EXPECT_EQ(Beeps(), 1);
    }
}

// The x and the comma, which beep in a writable field, are dropped without a sound here.
TEST_F(TypingTest, ReadOnlyDiscardsKeysSilently) {
    Start("12");
    edit->SetReadOnly(true);
    Type("3.-x,");
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    EXPECT_EQ(EditText(*edit), "12");
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(TypingTest, OtherCharactersBeepAndChangeNothing) {
    Start("12");
    Type(",a +");
    EXPECT_EQ(EditText(*edit), "12");
    EXPECT_EQ(Beeps(), 4);
    edit->SetErrorBeep(false);
    Type(",");
    EXPECT_EQ(Beeps(), 4);
}

} // namespace
