/*
 * Checks the three texts of a number field and the conversions between them: the edit text that
 * WM_GETTEXT and WM_SETTEXT work on, the display text with commas and marks, and the Text
 * property. An assigned text is normalised under the length and sign limits, and the display text
 * is built from the result. In the exponent variant the Text property also converts to and from
 * exponent notation, which the window messages bypass. Most tests count changes as well, since
 * assignments and setters must not fire OnChange while undo must.
 */
#include "analysis/numeric/Errors.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "tests/numedit/NumEditTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The field is a child of the form, which deletes it. The form stays hidden unless a test shows
// it, as the text rules need no window on screen.
class TextModelTest : public testing::Test {
protected:
    TextModelTest() {
        edit = new TSaNumEditExC(&form);
        edit->OnChange = [this](TSaNumEdit&) { ++changes; };
    }

    QWidget form;
    TSaNumEditExC* edit;
    int changes = 0;
};

// One row of the table: setUp sets the limits, input then hands over the value, and both resulting
// texts are compared.
struct WorkedExample {
    const char* name;
    std::function<void(TSaNumEditExC&)> setUp;
    std::function<void(TSaNumEditExC&)> input;
    const char* editText;
    const char* displayText;
};

class WorkedExampleTest : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExampleTest, FieldShowsTheHandedValueUnderItsLimits) {
    QWidget form;
    TSaNumEditExC edit(&form);
    GetParam().setUp(edit);
    GetParam().input(edit);
    EXPECT_EQ(EditText(edit), GetParam().editText);
    EXPECT_EQ(edit.DisplayText(), GetParam().displayText);
}

// Keeps the defaults: nine integer digits, three decimals, a minus allowed and commas shown.
void Counts(TSaNumEditExC&) {}
void Expected(TSaNumEditExC& edit) {
    edit.SetDecimalLength(2);
}
void ChiSquare(TSaNumEditExC& edit) {
    edit.SetDecimalLength(6);
    edit.SetComma(false);
}
auto Integer(std::int32_t value) {
    return [value](TSaNumEditExC& edit) { edit.SetAsInteger(value); };
}
auto Float(long double value) {
    return [value](TSaNumEditExC& edit) { edit.SetAsFloat(value); };
}
// The closure keeps the pointer, not a copy, so the text must outlive the test run, as string
// literals do.
auto Text(const char* text) {
    return [text](TSaNumEditExC& edit) { edit.SetText(text); };
}

// Decimals are cut, not rounded: 55 * 55 / 73 = 41.438 gives 41.43. Too many integer digits empty
// the field instead, as ten do here against nine allowed. Without exponent support the reading
// stops at the E, so 1.5E-5 leaves 1.5.
INSTANTIATE_TEST_SUITE_P(
    Fields, WorkedExampleTest,
    testing::Values(
        WorkedExample{"CountInteger", Counts, Integer(1234), "1234", "1,234"},
        WorkedExample{"CountText", Counts, Text("1234"), "1234", "1,234"},
        WorkedExample{"NegativeCount", Counts, Integer(-1234567), "-1234567", "-1,234,567"},
        WorkedExample{"TenDigitCountEmpties", Counts, Integer(1234567890), "", ""},
        WorkedExample{"ExpectedTruncated", Expected, Float(13.125L), "13.12", "13.12"},
        WorkedExample{"ExpectedFrequency", Expected, Float(55.0L * 55 / 73), "41.43", "41.43"},
        WorkedExample{"ChiSquare", ChiSquare, Text("0.0740740740740741"), "0.074074", "0.074074"},
        WorkedExample{"ChiSquareExponentCut", ChiSquare, Text("1.23456789012345E-5"), "1.234567",
                      "1.234567"},
        WorkedExample{"ChiSquareSmallValue", ChiSquare, Float(1.5e-5L), "1.5", "1.5"},
        WorkedExample{"ChiSquareLarge", ChiSquare, Text("1234.5"), "1234.5", "1234.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextModelTest, AssigningTheSameTextDoesNothingNotEvenARepaint) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edit->SetText("7");
    QApplication::processEvents();
    // Counting starts after the pending events are handled, so the first paints of the window are
    // not included.
    PaintCounter paints(*edit);

    edit->SetText("7");
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 0);

    // The text handed in is compared before it is normalised: 007 differs from 7, so the field is
    // set and repainted although the edit text ends up the same.
    edit->SetText("007");
    QApplication::processEvents();
    EXPECT_EQ(EditText(*edit), "7");
    EXPECT_GT(paints.Count, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(TextModelTest, LimitSettersRenormaliseWithoutUndoOrChange) {
    edit->SetText("12.345");
    edit->SetDecimalLength(1);
    EXPECT_EQ(EditText(*edit), "12.3");
    edit->SetDecimalLength(0);
    EXPECT_EQ(EditText(*edit), "12");
    // A negative length falls back to the default of nine and leaves the text alone.
    edit->SetIntegerLength(-1);
    EXPECT_EQ(edit->IntegerLength(), 9);
    EXPECT_EQ(EditText(*edit), "12");
    // Excess decimals are cut, but excess integer digits empty the field: cutting 12 to one digit
    // would show a different number.
    edit->SetIntegerLength(1);
    EXPECT_EQ(EditText(*edit), "");

    edit->SetIntegerLength(9);
    edit->SetText("-5");
    edit->SetMinus(false);
    EXPECT_EQ(EditText(*edit), "");
    // Allowing the minus again does not bring the text back, since it was emptied and not just
    // hidden.
    edit->SetMinus(true);
    EXPECT_EQ(EditText(*edit), "");

    EXPECT_EQ(changes, 0);
    edit->Undo();
    EXPECT_EQ(changes, 0) << "no setter records undo";
    EXPECT_EQ(EditText(*edit), "");
}

TEST_F(TextModelTest, FormatSettersRebuildOnlyTheDisplay) {
    edit->SetText("1234");
    EXPECT_EQ(edit->DisplayText(), "1,234");
    edit->SetComma(false);
    EXPECT_EQ(edit->DisplayText(), "1234");
    // Fixed decimals pad the display to the decimal limit of three; the edit text stays 1234, as
    // the last check shows.
    edit->SetDecimalFixed(true);
    EXPECT_EQ(edit->DisplayText(), "1234.000");
    edit->SetLeftMark("<");
    EXPECT_EQ(edit->DisplayText(), "<1234.000");
    EXPECT_EQ(edit->GetText(), "1234");

    TSaNumEditExC empty(&form);
    empty.SetLeftMark("$");
    EXPECT_EQ(empty.DisplayText(), "") << "marks show only beside a number";
    // A fixed integer part shows 0 even for an empty edit text, so there is a number for the mark
    // to stand beside.
    empty.SetIntegerFixed(true);
    EXPECT_EQ(empty.DisplayText(), "$0");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextModelTest, UndoAndRedoAlternateAndSelectAll) {
    edit->SetText("42");
    edit->Undo();
    EXPECT_EQ(changes, 0) << "nothing saved yet";
    EXPECT_EQ(edit->SelLength(), 0);

    // Clearing saves the old text for undo, which the plain assignment above did not.
    edit->ClearText();
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(changes, 0) << "clearing fires no change";

    edit->Undo();
    EXPECT_EQ(EditText(*edit), "42");
    EXPECT_EQ(edit->DisplayText(), "42");
    EXPECT_NE(edit->SelLength(), 0);
    EXPECT_EQ(changes, 1);

    // Undo swaps the current text with the saved one, so a second call acts as redo and brings the
    // empty text back.
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(changes, 2);
}

// The restored text is taken as it was saved, even when a limit changed.
TEST_F(TextModelTest, UndoRestoresTextSavedUnderOlderLimits) {
    edit->SetText("1.234");
    edit->ClearText();
    // The field is empty at this point, so the new limit has nothing to cut; the saved text is not
    // touched by it.
    edit->SetDecimalLength(1);
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "1.234");
    EXPECT_EQ(edit->DisplayText(), "1.234");
}

TEST_F(TextModelTest, GetAsFloatReadsEveryNumberForm) {
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"5.", 5.0L}, {"-0", 0.0L}, {"41.43", 41.43L}, {"-1234567", -1234567.0L}, {"0.5", 0.5L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->SetText(c.text);
        // The comparison is exact, so the conversion must give the same long double as the
        // literal. The -0 case passes because negative zero equals zero.
        EXPECT_EQ(edit->GetAsFloat(), c.value);
    }
}

TEST_F(TextModelTest, GetAsFloatOfNoNumberRaisesConvertErrorQuotingTheText) {
    for (const char* text : {"", "-"}) {
        SCOPED_TRACE(text);
        // A number goes in first, so that assigning the empty text is a real change and not the
        // same text again.
        edit->SetText("1");
        edit->SetText(text);
        try {
            edit->GetAsFloat();
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.ClassName(), "EConvertError");
            EXPECT_EQ(error.Message(), std::string("'") + text + "' は浮動小数点数ではありません");
        }
    }
}

TEST_F(TextModelTest, GetTextMessageFillsAtMostTheBuffer) {
    edit->SetText("-12345");
    // The size includes the terminating null: 4 leaves room for three characters, and 7 just fits
    // the six of -12345. The returned count leaves the null out.
    const struct {
        std::uintptr_t size;
        const char* copied;
    } cases[] = {{1, ""}, {2, "-"}, {4, "-12"}, {7, "-12345"}, {64, "-12345"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        const auto count =
            edit->Perform(WM_GETTEXT, c.size, reinterpret_cast<std::intptr_t>(buffer));
        EXPECT_EQ(count, static_cast<TMessageResult>(std::strlen(c.copied)));
        EXPECT_STREQ(buffer, c.copied);
        // For the small sizes this is the first byte past the room given. For 64 that would lie
        // outside the array, so index 8 is read, which the text and its null do not reach.
        EXPECT_EQ(buffer[std::min<std::uintptr_t>(c.size, 8)], 'x') << "wrote past the buffer";
    }
    char untouched = 'x';
    // With no room at all, not even the terminating null may be written.
    EXPECT_EQ(edit->Perform(WM_GETTEXT, 0, reinterpret_cast<std::intptr_t>(&untouched)), 0);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(TextModelTest, SetTextMessageNormalisesWithoutUndoOrChange) {
    // The comma is dropped and the fourth decimal cut.
    PostText(*edit, "1,234.5678");
    EXPECT_EQ(EditText(*edit), "1234.567");
    PostText(*edit, "\x82\x4f\x82\x4f\x82\x58");
    EXPECT_EQ(EditText(*edit), "9");
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "9");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextModelTest, AccessibilityReadsAndSetsTheEditText) {
    edit->SetText("1234");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Value), "1234");
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, 2), "12");

    // Full-width signs and digits become plain ones, and the unit behind them is left out.
    accessible->setText(QAccessible::Value, QStringLiteral("－５．２５kg"));
    EXPECT_EQ(EditText(*edit), "-5.25");
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    accessible->editableTextInterface()->insertText(0, "1");
    EXPECT_EQ(EditText(*edit), "1");
    EXPECT_EQ(changes, 0);

    // A read-only field withdraws the editing interface, so assistive tools are not offered a way
    // to change it.
    edit->SetReadOnly(true);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
}

// A read-only field of three integer digits and eight decimals. Read-only does not stop the
// program from assigning texts.
class ExponentFieldTest : public testing::Test {
protected:
    ExponentFieldTest() {
        edit = new TSaNumEditExE(&form);
        edit->SetDecimalLength(8);
        edit->SetIntegerLength(3);
        edit->SetReadOnly(true);
    }

    QWidget form;
    TSaNumEditExE* edit;
};

TEST_F(ExponentFieldTest, ShowsGeneralFormatValuesAsPlainDecimals) {
    // The point is moved first and the limits applied after: 1.23456789012345E-5 becomes
    // 0.0000123456 and is cut to 0.00001234. Values too small for eight decimals keep their sign
    // and zeros, and 1E3 has four integer digits against three allowed, so it empties the field.
    const struct {
        const char* assigned;
        const char* shown;
    } cases[] = {{"0.5", "0.5"},
                 {"1", "1"},
                 {"0", "0"},
                 {"-1", "-1"},
                 {"0.364839414695189", "0.36483941"},
                 {"0.00012345", "0.00012345"},
                 {"1.23456789012345E-5", "0.00001234"},
                 {"5E-10", "0.00000000"},
                 {"-6.1E-18", "-0.00000000"},
                 {"1E3", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assigned);
        edit->SetText(c.assigned);
        EXPECT_EQ(EditText(*edit), c.shown);
        EXPECT_EQ(edit->DisplayText(), c.shown);
    }
}

TEST_F(ExponentFieldTest, ReadsTheNumberBackInExponentNotation) {
    // The exponent follows from the first nonzero digit: in 0.00001234 it is the fifth decimal,
    // hence E-5. A zero with decimals takes their number instead, 0E-8, and an exponent of zero is
    // not written.
    const struct {
        const char* editText;
        const char* text;
    } cases[] = {{"0.5", "5E-1"},
                 {"0.36483941", "3.6483941E-1"},
                 {"0.00001234", "1.234E-5"},
                 {"0.00000000", "0E-8"},
                 {"1", "1"},
                 {"0", "0"},
                 {"-1", "-1"},
                 {"12.5", "1.25E1"},
                 {"100", "1E2"},
                 {"-0.05", "-5E-2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editText);
        PostText(*edit, c.editText);
        EXPECT_EQ(edit->GetText(), c.text);
    }
}

TEST_F(ExponentFieldTest, NegativeZeroReadsBackAsItselfAndReassignsUnchanged) {
    edit->SetText("-6.1E-18");
    const std::string text = edit->GetText();
    EXPECT_EQ(text, "-0E-8");
    // Emptying the field first makes sure that the final text comes from the reassignment.
    PostText(*edit, "");
    edit->SetText(text);
    EXPECT_EQ(EditText(*edit), "-0.00000000");
}

TEST_F(ExponentFieldTest, HugeExponentsNeedNoHugeText) {
    // Writing out the zeros would take about two billion characters. The outcome is settled by the
    // limits alone: too many integer digits, or eight decimal zeros.
    edit->SetText("1E2000000000");
    EXPECT_EQ(EditText(*edit), "");
    edit->SetText("1E-2000000000");
    EXPECT_EQ(EditText(*edit), "0.00000000");
    edit->SetText("-2.5E-2147483647");
    EXPECT_EQ(EditText(*edit), "-0.00000000");
}

// The room for zeros was the largest limit plus one, counted in int: the
// largest IntegerLength overflowed it.
TEST_F(ExponentFieldTest, LargestIntegerLengthStillConverts) {
    edit->SetIntegerLength(std::numeric_limits<int>::max());
    edit->SetText("1.5E3");
    EXPECT_EQ(EditText(*edit), "1500");
}

TEST_F(ExponentFieldTest, OnlyTheTextPropertyConverts) {
    PostText(*edit, "1.5E-5");
    EXPECT_EQ(EditText(*edit), "1.5") << "the window-text message works on the edit text";

    // With exponents off, both directions are plain: the assigned text stops at the E, and 0.5
    // reads back as 0.5 instead of 5E-1.
    edit->SetCanExponent(false);
    edit->SetText("2.5E-5");
    EXPECT_EQ(EditText(*edit), "2.5");
    EXPECT_EQ(edit->GetText(), "2.5");
    PostText(*edit, "0.5");
    EXPECT_EQ(edit->GetText(), "0.5");
}

// A variant that replaces each piece rule and the formatting, each leaving a
// mark of its own: every text the field builds must carry the marks of the
// rules it is made from.
class ReplacedRulesEdit : public TSaNumEditExE {
public:
    using TSaNumEdit::MakeMaxText;
    using TSaNumEdit::MakeTemplateText;
    using TSaNumEdit::MeasureText;
    using TSaNumEdit::TypedWidth;
    using TSaNumEditExE::TSaNumEditExE;

protected:
    void SplitNumber(const std::string& S, std::string& Sign, std::string& IntPart,
                     std::string& Point, std::string& Decimals) const override {
        TSaNumEditExE::SplitNumber(S, Sign, IntPart, Point, Decimals);
        // An empty sign stays empty, so the mark shows up just for negative numbers.
        if (!Sign.empty())
            Sign = "m";
    }
    std::string JoinNumber(const std::string& Sign, const std::string& IntPart,
                           const std::string& Point, const std::string& Decimals) const override {
        return TSaNumEditExE::JoinNumber(Sign, IntPart, Point, Decimals) + "#";
    }
    std::string InsertCommas(const std::string& S) const override { return "<" + S + ">"; }
    std::string FormatNumber(const std::string& S) const override {
        return "[" + TSaNumEditExE::FormatNumber(S) + "]";
    }
};

TEST(ReplacedRulesTest, EveryTextIsBuiltFromTheVariantsRules) {
    QWidget form;
    auto* edit = new ReplacedRulesEdit(&form);
    edit->SetCanExponent(false);
    edit->SetLeftMark("L");
    edit->SetText("-1234.5");
    // The text splits into m, 1234, the point and 5. InsertCommas wraps the integer part,
    // JoinNumber adds the #, FormatNumber puts the brackets around that, and the left mark goes
    // outside.
    EXPECT_EQ(edit->DisplayText(), "L[m<1234>.5#]");
    EXPECT_EQ(edit->MakeTemplateText(), "m<1234>.5#");
    // The widest text is made from the default limits, nine integer digits and three decimals. Its
    // minus is not passed through SplitNumber, so it lacks the m, but the other two piece rules
    // leave their marks.
    EXPECT_EQ(edit->MakeMaxText(), "-<000000000>.000#");
    EXPECT_EQ(edit->TypedWidth(), edit->MeasureText("m<1234>.5#"));

    edit->SetCanExponent(true);
    // Both exponent conversions take the sign from SplitNumber. They do not use JoinNumber, so no
    // # appears.
    EXPECT_EQ(edit->GetText(), "m1.2345E3");
    EXPECT_EQ(edit->ExponentToDecimal("-1.5E3"), "m1500");
}

} // namespace
