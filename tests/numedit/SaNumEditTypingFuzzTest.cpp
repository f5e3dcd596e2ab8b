/*
 * Plays random user steps on numeric edit fields and checks after each step that the edit text
 * keeps its form and that the display follows from it. The test builds one TypingRun after
 * another, each owning a TrackedEdit with random settings. Step acts on the field, works out which
 * limits its edit text may now follow, and hands the text to Check. This relies on SaveUndo and
 * SwapUndo running during the step, because Step brings editLimits up to date at its end.
 */
#include "analysis/numeric/Errors.h"
#include "numedit/NumEditText.h"
#include "numedit/SaNumEditExC.h"
#include "platform/ClipboardText.h"
#include "tests/numedit/NumEditFuzzSupport.h"
#include "tests/numedit/NumEditTestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>

namespace {

TEditLimits LimitsOf(const TSaNumEdit& field) {
    return {field.IntegerLength(), field.DecimalLength(), field.Minus()};
}

// Takes each limit on its own, so the result can be looser than both arguments: {5, 2, false} and
// {3, 4, true} give {5, 4, true}.
TEditLimits Loosest(const TEditLimits& a, const TEditLimits& b) {
    return {std::max(a.IntegerLength, b.IntegerLength), std::max(a.DecimalLength, b.DecimalLength),
            a.Minus || b.Minus};
}

// Lets Check build the expected display apart from the field's own. A new setting that affects the
// display has to be copied here too.
NumEditText::TSettings SettingsOf(const TSaNumEdit& field) {
    NumEditText::TSettings settings;
    settings.IntegerLength = field.IntegerLength();
    settings.DecimalLength = field.DecimalLength();
    settings.Minus = field.Minus();
    settings.Comma = field.Comma();
    settings.IntegerFixed = field.IntegerFixed();
    settings.DecimalFixed = field.DecimalFixed();
    settings.LeftMark = field.LeftMark();
    settings.RightMark = field.RightMark();
    return settings;
}

// A field that knows, for its edit text and its undo text, the limits each
// keeps to. Undo may bring back a text saved under other limits than the
// field has now; typing then keeps to the looser of the two.
class TrackedEdit : public TSaNumEditExC {
public:
    explicit TrackedEdit(QWidget* parent) : TSaNumEditExC(parent) {}

    TEditLimits editLimits;
    TEditLimits undoLimits;
    bool saved = false;

protected:
    void SaveUndo() override {
        TSaNumEditExC::SaveUndo();
        // During a step editLimits still describes the text from before it, which is the text now
        // going into undo.
        undoLimits = editLimits;
        saved = true;
    }
    void SwapUndo() override {
        TSaNumEditExC::SwapUndo();
        std::swap(editLimits, undoLimits);
    }
};

// Pick(0, 3) indexes this array, so those bounds must change together with the number of marks.
const char* const Marks[] = {"", "\\", "kg", "\x81\x8f"};

// One field with random settings and a run of random user steps on it; after
// every step the texts are checked against the rules every edit text and
// display text keep.
class TypingRun {
public:
    // The field is a member with the form as its Qt parent, so the run must end before the form
    // does: the field's destructor takes it off the form's child list, and the form never tries to
    // delete it.
    TypingRun(QWidget& form, std::mt19937& random) : random(random), field(&form) {
        field.SetIntegerLength(Pick(0, 12));
        field.SetDecimalLength(Pick(0, 6));
        field.SetMinus(Pick(0, 3) != 0);
        field.SetComma(Pick(0, 1) != 0);
        field.SetIntegerFixed(Pick(0, 4) == 0);
        field.SetDecimalFixed(Pick(0, 4) == 0);
        field.SetLeftMark(Marks[Pick(0, 3)]);
        field.SetRightMark(Marks[Pick(0, 3)]);
        if (Pick(0, 4) == 0) {
            field.SetOptions({eoArrowUp, eoArrowDown, eoORInputStop});
            field.resize(Pick(10, 160), field.height());
        }
        field.editLimits = field.undoLimits = LimitsOf(field);
    }

    void Step() {
        const std::string before = EditText(field);
        const TEditLimits current = LimitsOf(field);
        field.saved = false;
        // Whether the step put a text through the normalisation.
        bool normalised = false;
        // The number of case labels sets the weight: a digit comes up in 7 of 30 draws, an undo or
        // a paste in 2 of 30 each.
        switch (Pick(0, 29)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: {
            const int digit = Pick(0, 9);
            Key(Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit));
            break;
        }
        case 7:
        case 8:
            Key(Qt::Key_Period, Qt::NoModifier, ".");
            break;
        case 9:
        case 10:
            Key(Qt::Key_Minus, Qt::NoModifier, "-");
            break;
        case 11:
            Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
            break;
        case 12:
            Key(Qt::Key_Delete, Qt::NoModifier, "");
            break;
        case 13: {
            static const char* const others[] = {",", "e", " ", "+", "a"};
            const QString other = others[Pick(0, 4)];
            Key(other.at(0).toLatin1(), Qt::NoModifier, other);
            break;
        }
        case 14: {
            // Full-width digits, minus and full stop through the input method.
            static const char* const fullWidth[] = {"５", "０", "－", "．", "１２", "あ"};
            QInputMethodEvent event;
            event.setCommitString(QString::fromUtf8(fullWidth[Pick(0, 5)]));
            QApplication::sendEvent(&field, &event);
            break;
        }
        case 15:
        case 16:
            field.Undo();
            break;
        case 17:
        case 18:
            SetClipboardText(RandomText(random));
            Key(Qt::Key_V, Qt::ControlModifier, "");
            // A paste may leave the field as it was; a stored undo text is taken as the sign that
            // it went in.
            normalised = field.saved;
            break;
        case 19:
            Key(Qt::Key_X, Qt::ControlModifier, "");
            break;
        case 20:
        case 21:
            Key(Qt::Key_A, Qt::ControlModifier, "");
            break;
        case 22:
            Key(Qt::Key_Home, Qt::NoModifier, "");
            break;
        case 23:
            field.ClearText();
            break;
        case 24: {
            const std::string text =
                Pick(0, 1) == 0 ? RandomText(random) : before + RandomText(random);
            field.SetText(text);
            // Setting the text the field already has does not count as a normalisation, so limits
            // brought back by an undo stay in force.
            normalised = text != before;
            break;
        }
        case 25:
            field.SetIntegerLength(Pick(0, 12));
            normalised = LimitsOf(field) != current;
            break;
        case 26:
            field.SetDecimalLength(Pick(0, 6));
            normalised = LimitsOf(field) != current;
            break;
        case 27:
            field.SetMinus(!field.Minus());
            normalised = true;
            break;
        case 28:
            switch (Pick(0, 4)) {
            case 0:
                field.SetComma(!field.Comma());
                break;
            case 1:
                field.SetIntegerFixed(!field.IntegerFixed());
                break;
            case 2:
                field.SetDecimalFixed(!field.DecimalFixed());
                break;
            case 3:
                field.SetLeftMark(Marks[Pick(0, 3)]);
                break;
            case 4:
                field.SetRightMark(Marks[Pick(0, 3)]);
                break;
            }
            break;
        case 29:
            field.SetReadOnly(Pick(0, 3) == 0);
            break;
        }
        const std::string after = EditText(field);
        // A normalised or empty text owes nothing to older limits. Otherwise both sets count: if
        // undo brings back a text saved under 8 integer digits while the field now allows 5,
        // SwapUndo puts 8 in editLimits and Loosest keeps it.
        if (normalised || after.empty())
            field.editLimits = LimitsOf(field);
        else
            field.editLimits = Loosest(field.editLimits, LimitsOf(field));
        Check(after);
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // sendEvent returns once the field has handled the key, so Step can read the new text at once
    // and the event can live on the stack.
    void Key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&field, &event);
    }

    // A failed assertion leaves only this function, so the test loop has to ask HasFatalFailure
    // after each step.
    void Check(const std::string& editText) {
        // Backspace on "0.5" gives "0" even where no integer digit is allowed:
        // the zero that stood before the point stays.
        const bool zeroLeftOfAPoint =
            field.editLimits.IntegerLength == 0 && (editText == "0" || editText == "-0");
        if (!zeroLeftOfAPoint) {
            ASSERT_STREQ(BrokenFormRule(editText, field.editLimits), nullptr)
                << "edit text " << testing::PrintToString(editText);
        }
        const std::string display = NumEditText::MakeDisplayText(editText, SettingsOf(field));
        ASSERT_EQ(field.DisplayText(), display) << "edit text " << editText;
        ASSERT_EQ(display.empty(),
                  editText.empty() && !field.IntegerFixed() && !field.DecimalFixed());
        if (!editText.empty() && editText != "-") {
            ASSERT_NO_THROW(field.GetAsFloat()) << editText;
        }
    }

    std::mt19937& random;
    TrackedEdit field;
};

TEST(TypingFuzz, EveryStepKeepsTheEditTextFormAndTheDisplayInStep) {
    QWidget form;
    // The fixed seed makes a failure repeatable. The runs share the generator by reference, so
    // each field continues the sequence instead of starting it over.
    std::mt19937 random(20261220);
    const long long steps = FuzzCount(100000);
    const long long stepsPerField = 200;
    long long done = 0;
    while (done < steps) {
        TypingRun run(form, random);
        // The default 100000 steps make 500 fields; a count of 450 would give runs of 200, 200 and
        // 50 steps.
        for (long long i = 0; i < stepsPerField && done < steps; ++i, ++done) {
            run.Step();
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
    ReportFuzzCount("typing steps", done);
}

} // namespace
