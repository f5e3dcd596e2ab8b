/*
 * Drives the main window through keyboard, mouse and clipboard, and checks how it behaves under
 * its three table designs. A test typically chooses a design, enters four counts and triggers
 * Calculate or Copy. It then compares field texts, tooltips, stale marks, status text and
 * clipboard contents with values computed directly by the paired and diagnostic analysis functions
 * or by the report builders. The window, its settings and the recorded error boxes come from the
 * base fixtures, and state carries over between steps within a test, so the order of steps
 * matters.
 */
#include "analysis/designs/DiagnosticDesign.h"
#include "analysis/designs/PairedDesign.h"
#include "analysis/diagnostic/ComputeDiagnosticMeasures.h"
#include "analysis/diagnostic/DiagnosticMeasureFields.h"
#include "analysis/paired/ComputePairedMeasures.h"
#include "analysis/paired/PairedMeasureFields.h"
#include "analysis/report/Report.h"
#include "platform/ClipboardText.h"
#include "platform/ErrorBeep.h"
#include "tests/window/Form1Fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <array>
#include <cstdlib>

namespace {

// A table to run through Calculate: the name goes into SCOPED_TRACE to identify a failing row, and
// the counts are a, b, c, d in reading order, so {1, 1, 7, 12} has b = 1 and c = 7.
struct TTableCase {
    const char* name;
    std::array<std::int32_t, 4> counts;
};

// Builds the options for an expected report. Both values are fractions, not the percentages typed
// into the window: 99 typed there corresponds to 0.99L here, and a prevalence of 2.5 to 0.025L.
// The prevalence stays unset for the paired design, which has none.
RecordOptions AtLevel(long double level, std::optional<long double> prevalence = std::nullopt) {
    RecordOptions options;
    options.confidenceLevel = level;
    options.prevalence = prevalence;
    return options;
}

class Form1DesignTest : public Form1Test {
protected:
    // Reads whatever the clipboard holds at the moment of the call, so a test has to trigger Copy
    // first and call this again after each further Copy.
    QString Html() const { return QGuiApplication::clipboard()->mimeData()->html(); }
    QString Tip(const char* name) const { return Field(name).toolTip(); }
    // isVisibleTo asks whether the control would be visible if the form were, so the answer
    // reflects what the design hides and not whether the form itself is on screen.
    bool IsShown(const char* name) const { return Control<QWidget>(name).isVisibleTo(Form.get()); }
    // The four strings are named locals because EnterTable receives bare character pointers, which
    // must stay valid until it returns.
    void EnterCounts(const std::array<std::int32_t, 4>& counts) {
        const std::string a = std::to_string(counts[0]), b = std::to_string(counts[1]),
                          c = std::to_string(counts[2]), d = std::to_string(counts[3]);
        EnterTable(a.c_str(), b.c_str(), c.c_str(), d.c_str());
    }
    void TypeInto(const char* field, const char* keys) {
        Field(field).setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&Field(field), QString::fromLatin1(keys));
    }
    // Every field of the measures shown by the window shows its value; the
    // fields the window does not show are left out, `shown` are shown.
    template <class Measures, class Table>
    void ExpectShowsEveryMeasure(const Measures& measures, const Table& fields,
                                 std::size_t shown) const {
        // Counts the measures that have a field in the window. Without this count, a renamed or
        // missing field would just be skipped by the lookup below and the test would still pass.
        std::size_t found = 0;
        for (const auto& field : fields) {
            const std::string name(field.name);
            if (Form->findChild<TSaNumEdit*>(QString::fromStdString(name)) == nullptr)
                continue;
            ++found;
            // field.member is a pointer to a data member, so the same table of names and members
            // picks the expected value out of the measures without a case for each measure.
            ExpectShows(name, measures.*field.member);
        }
        // An exact count also catches a measure that gained a field in the window without the
        // caller's number being updated.
        EXPECT_EQ(found, shown);
    }
};

// The tests of every design start from the independent one, and from a
// window whose settings remember none.
TEST_F(Form1DesignTest, TheIndependentDesignIsTheDefault) {
    EXPECT_EQ(Form->Design(), TDesign::Independent);
    EXPECT_EQ(Control<QComboBox>("DesignList").currentText(), QStringLiteral("独立な2群"));
    // Opening the window must not store a design by itself; the key appears only once a choice has
    // been made.
    EXPECT_FALSE(Settings.contains(QStringLiteral("design")));
}

// Alt+D reaches the list, the arrow keys choose; the choice is kept in the
// settings the window is given, and the next window starts with it.
TEST_F(Form1DesignTest, TheDesignChosenIsRememberedInTheSettings) {
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), &Control<QComboBox>("DesignList"));
    // In the order of the list: one Down from the independent design gives the paired one, and a
    // second gives the diagnostic one. Reordering the list means reordering these pairs.
    const std::pair<TDesign, const char*> choices[] = {{TDesign::Paired, "paired"},
                                                       {TDesign::Diagnostic, "diagnostic"}};
    for (const auto& [design, name] : choices) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(Form->Design(), design);
        // sync() writes out pending changes and picks up stored ones, so the value read next is
        // the one that was really saved.
        Settings.sync();
        EXPECT_EQ(Settings.value(QStringLiteral("design")).toString(), QString::fromLatin1(name));
    }
    // The old window is destroyed before the next is shown, so the design can reach the new one
    // only through the settings, which outlive the form.
    Form.reset();
    ShowForm();
    EXPECT_EQ(Form->Design(), TDesign::Diagnostic);
    EXPECT_EQ(Control<QComboBox>("DesignList").currentText(), QStringLiteral("診断検査"));
    EXPECT_TRUE(IsShown("lr_pos"));
    EXPECT_FALSE(IsShown("SaNumEditExE_pF1"));

    // A design this program does not know: the independent one.
    Form.reset();
    Settings.setValue(QStringLiteral("design"), QStringLiteral("crossover"));
    ShowForm();
    EXPECT_EQ(Form->Design(), TDesign::Independent);
    EXPECT_TRUE(IsShown("SaNumEditExE_pF1"));
}

// What the window must say for one design in one language. The test pairs a Japanese and an
// English instance and picks one by its parameter.
struct TDesignLook {
    TDesign design;
    // The order must match the labels array in the test, which is walked with the same index: row
    // 1, row 2, column 1, column 2.
    std::array<const char*, 4> headings; // rows, then columns
    const char* nameOfA;
    const char* title;
};

// Adds nothing to its base; a suite name of its own lets the tests here be instantiated for both
// languages separately from other language tests.
class Form1DesignLanguageTest : public Form1LanguageTest {};
INSTANTIATE_TEST_SUITE_P(Languages, Form1DesignLanguageTest, BothLanguages(), LanguageTestName);

// Under the paired and the diagnostic designs the table says what its cells
// are, to the eye and to assistive technologies; the tests of independence,
// the condition and the display give way to the design's own areas.
TEST_P(Form1DesignLanguageTest, EachDesignHasItsHeadingsAndItsAreas) {
    // Japanese first, English second in each pair; the loop below unpacks them in that order.
    const std::pair<TDesignLook, TDesignLook> looks[] = {
        {{TDesign::Paired,
          {"1回目：あり", "1回目：なし", "2回目：あり", "2回目：なし"},
          "a（1回目：あり・2回目：あり）",
          "効果量と信頼区間"},
         {TDesign::Paired,
          {"First: yes", "First: no", "Second: yes", "Second: no"},
          "a (First: yes, Second: yes)",
          "Effect sizes and confidence intervals"}},
        {{TDesign::Diagnostic,
          {"検査陽性", "検査陰性", "疾患あり", "疾患なし"},
          "a（検査陽性・疾患あり）",
          "検査の精度と信頼区間"},
         {TDesign::Diagnostic,
          {"Test positive", "Test negative", "Disease present", "Disease absent"},
          "a (Test positive, Disease present)",
          "Test accuracy and confidence intervals"}},
    };
    // Same check as IsShown, repeated here because this suite derives from Form1LanguageTest and
    // not from Form1DesignTest.
    const auto shown = [this](const char* name) {
        return Control<QWidget>(name).isVisibleTo(Form.get());
    };
    for (const auto& [japanese, english] : looks) {
        const TDesignLook& look = GetParam() == TLanguage::Japanese ? japanese : english;
        SCOPED_TRACE(look.nameOfA);
        ChooseDesign(look.design);
        const char* const labels[] = {"labelRowHeading1", "labelRowHeading2", "labelColumnHeading1",
                                      "labelColumnHeading2"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(shown(labels[i])) << labels[i];
            EXPECT_EQ(Control<QLabel>(labels[i]).text(), QString::fromUtf8(look.headings[i]));
        }
        EXPECT_EQ(Control<QLabel>("labelRowHeading3").text(), InLanguage("合計", "Total"));
        EXPECT_EQ(Field("SaNumEditExC1").accessibleName(), QString::fromUtf8(look.nameOfA));
        EXPECT_EQ(Control<QLabel>("labelEffect").text(), QString::fromUtf8(look.title));
        // These belong to the independent design. They have to be hidden and not just left empty,
        // since the other designs' areas take over from them.
        for (const char* gone :
             {"GroupBox1", "SaNumEditExC10", "SaNumEditExE_pF1", "SaNumEditExC16", "SaNumEditExC14",
              "labelFisher", "FourfoldDisplay", "EffectOrCmle", "labelEffectEstimate"})
            EXPECT_FALSE(shown(gone)) << gone;
        for (const char* kept : {"SaNumEditExC1", "SaNumEditExC9", "BtnCalc", "BtnExit",
                                 "EffectLevel", "DesignList", "StatusBar"})
            EXPECT_TRUE(shown(kept)) << kept;
        // The looks hold just the paired and the diagnostic design, so "not paired" means
        // diagnostic in the checks below. Another design added to the array would need its own
        // condition.
        const bool paired = look.design == TDesign::Paired;
        for (const char* own : {"mcnemar_cc_p", "or_paired_midp_lower", "rd_paired_tango_upper"})
            EXPECT_EQ(shown(own), paired) << own;
        for (const char* own :
             {"lr_pos", "DiagnosticPrevalenceInput", "npv_at", "sensitivity_exact_upper"})
            EXPECT_EQ(shown(own), !paired) << own;
        // The areas beside the buttons leave them every click.
        for (const char* area : {"PairedMcNemar", "DiagnosticRatios", "DiagnosticAtPrevalence"})
            for (const char* button : {"BtnCalc", "BtnClip", "BtnHelp", "BtnExit"})
                EXPECT_FALSE(shown(area) && Control<QWidget>(area).geometry().intersects(
                                                Control<QWidget>(button).geometry()))
                    << area << " " << button;
    }
    // The loop ends on the diagnostic design, so this also checks that its areas and the cell
    // names it gave to the count fields are withdrawn on the way back.
    ChooseDesign(TDesign::Independent);
    EXPECT_FALSE(shown("labelRowHeading1"));
    EXPECT_TRUE(shown("FourfoldDisplay"));
    EXPECT_TRUE(shown("EffectOrCmle"));
    EXPECT_FALSE(shown("mcnemar_p"));
    EXPECT_FALSE(shown("sensitivity"));
    EXPECT_EQ(Field("SaNumEditExC1").accessibleName(),
              InLanguage("a（行1・列1の度数）", "a (count in row 1, column 1)"));
}

// What a person meets by Tab, from the first count field round to it again.
std::vector<std::string> TabRound() {
    std::vector<std::string> visited;
    // Some widget must already have the focus: the walk starts from it, and a null focus widget
    // would be dereferenced in the loop.
    QWidget* start = QApplication::focusWidget();
    // The start is recorded before the first Tab and the loop stops on returning to it, so it
    // appears once, at the front. The limit of 100 ends a walk that never gets back, for instance
    // when the focus is caught in a smaller circle; the longest order expected in these tests has
    // 58 entries.
    do {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    } while (QApplication::focusWidget() != start && visited.size() < 100);
    return visited;
}

// Every control's place, name and visibility, and the tab order: the window
// of the independent design is the same after the other designs as before.
TEST_F(Form1DesignTest, TheIndependentWindowComesBackAsItWas) {
    // Takes a snapshot with one line per visible control: object name, position, size and
    // accessible name. Hidden controls are left out, so a control that another design leaves
    // visible shows up as an extra line, and one that stays hidden as a missing line.
    const auto look = [this] {
        QStringList controls;
        for (const QWidget* control : Form->findChildren<QWidget*>())
            if (control->isVisibleTo(Form.get()))
                controls << QStringLiteral("%1 %2,%3 %4x%5 %6")
                                .arg(control->objectName())
                                .arg(control->x())
                                .arg(control->y())
                                .arg(control->width())
                                .arg(control->height())
                                .arg(control->accessibleName());
        return controls;
    };
    const QStringList before = look();
    const std::vector<std::string> order = TabRound();
    ChooseDesign(TDesign::Paired);
    ChooseDesign(TDesign::Diagnostic);
    ChooseDesign(TDesign::Independent);
    EXPECT_EQ(look(), before);
    // The first walk began where the window puts the focus at the start. Choosing designs may have
    // moved it, and the two lists can be equal only if both walks begin at the same field.
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabRound(), order);
}

// After the document's controls, the list of designs, the level and the
// design's own values, as they are laid out.
TEST_F(Form1DesignTest, EachDesignHasItsTabOrder) {
    // The part of the order that the two designs share. It is compared from SaNumEditExC1 on, so
    // that field must have the focus when the walk begins.
    const std::vector<std::string> start = {
        "SaNumEditExC1", "SaNumEditExC2", "SaNumEditExC3", "SaNumEditExC4", "BtnCalc",
        "BtnClip",       "BtnHelp",       "BtnExit",       "SaNumEditExC5", "SaNumEditExC6",
        "SaNumEditExC7", "SaNumEditExC8", "SaNumEditExC9", "DesignList",    "EffectLevel"};
    // Each design's own stops, appended to the 15 shared ones: 22 for the paired design, making
    // 37, and 43 for the diagnostic one, making 58.
    const std::pair<TDesign, std::vector<std::string>> designs[] = {
        {TDesign::Paired,
         {"mcnemar_chisq",
          "mcnemar_p",
          "mcnemar_cc_chisq",
          "mcnemar_cc_p",
          "mcnemar_exact_two_sided",
          "mcnemar_midp_two_sided",
          "p1",
          "p2",
          "or_paired",
          "or_paired_exact_lower",
          "or_paired_exact_upper",
          "or_paired_midp_lower",
          "or_paired_midp_upper",
          "or_paired_wald_lower",
          "or_paired_wald_upper",
          "rd_paired",
          "rd_paired_newcombe_lower",
          "rd_paired_newcombe_upper",
          "rd_paired_tango_lower",
          "rd_paired_tango_upper",
          "rd_paired_wald_lower",
          "rd_paired_wald_upper"}},
        {TDesign::Diagnostic,
         {"lr_pos",
          "lr_pos_lower",
          "lr_pos_upper",
          "lr_neg",
          "lr_neg_lower",
          "lr_neg_upper",
          "dor",
          "dor_woolf_lower",
          "dor_woolf_upper",
          "DiagnosticPrevalenceInput",
          "ppv_at",
          "npv_at",
          "sensitivity",
          "sensitivity_wilson_lower",
          "sensitivity_wilson_upper",
          "sensitivity_exact_lower",
          "sensitivity_exact_upper",
          "specificity",
          "specificity_wilson_lower",
          "specificity_wilson_upper",
          "specificity_exact_lower",
          "specificity_exact_upper",
          "ppv",
          "ppv_wilson_lower",
          "ppv_wilson_upper",
          "ppv_exact_lower",
          "ppv_exact_upper",
          "npv",
          "npv_wilson_lower",
          "npv_wilson_upper",
          "npv_exact_lower",
          "npv_exact_upper",
          "prevalence",
          "prevalence_wilson_lower",
          "prevalence_wilson_upper",
          "prevalence_exact_lower",
          "prevalence_exact_upper",
          "accuracy",
          "accuracy_wilson_lower",
          "accuracy_wilson_upper",
          "accuracy_exact_lower",
          "accuracy_exact_upper",
          "youden"}},
    };
    for (const auto& [design, own] : designs) {
        SCOPED_TRACE(static_cast<int>(design));
        ChooseDesign(design);
        Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
        std::vector<std::string> expected = start;
        expected.insert(expected.end(), own.begin(), own.end());
        // Comparing whole vectors catches a wrong order as well as a missing or an extra stop,
        // such as a field of the other design that can still be reached.
        EXPECT_EQ(TabRound(), expected);
    }
}

// The published example of the paired design (McNemar 4.5, p 0.0339;
// corrected 3.125, p 0.0771; exact 0.0703125, mid-p 0.0390625; the mid-p
// interval of the paired odds ratio 0.0063 to 0.924), and tables at the
// edges: every value as the analysis gives it, an undefined one with its
// reason, and never the error box, also on leaving a count field.
TEST_F(Form1DesignTest, CalculateUnderPairedShowsTheValuesOfTheAnalysis) {
    ChooseDesign(TDesign::Paired);
    // Only b = 1 and c = 7 enter the McNemar tests. Uncorrected: (1 - 7)^2 / 8 = 4.5; corrected:
    // (6 - 1)^2 / 8 = 3.125. Exact, two-sided: 2 * (1 + 8) / 256 = 0.0703125; mid-p takes off the
    // probability of the observed split, 8 / 256, which leaves 0.0390625.
    EnterTable("1", "1", "7", "12");
    Click("BtnCalc");
    EXPECT_EQ(Status(), QStringLiteral("計算終了"));
    EXPECT_EQ(Shown("mcnemar_chisq"), "4.5");
    // The tooltip carries more digits than the field and may go on after the number, so only its
    // beginning is compared.
    EXPECT_TRUE(Tip("mcnemar_p").startsWith(QStringLiteral("0.0338948")));
    EXPECT_EQ(Shown("mcnemar_cc_chisq"), "3.125");
    EXPECT_TRUE(Tip("mcnemar_cc_p").startsWith(QStringLiteral("0.0770998")));
    EXPECT_EQ(Shown("mcnemar_exact_two_sided"), "0.0703125");
    EXPECT_EQ(Shown("mcnemar_midp_two_sided"), "0.0390625");
    EXPECT_EQ(Shown("or_paired_midp_lower"), "0.0063");
    EXPECT_EQ(Shown("or_paired_midp_upper"), "0.9241");
    EXPECT_EQ(Shown("rd_paired_tango_lower"), "-0.5172");

    // The all-zero table must stay last: the tooltip check after the loop reads what that case
    // left in the window.
    const TTableCase cases[] = {
        {"the published example", {1, 1, 7, 12}},
        {"another published example", {4, 9, 3, 16}},
        {"c = 0: an infinite odds ratio", {0, 3, 0, 4}},
        {"no discordant pairs", {5, 0, 0, 5}},
        {"no pairs", {0, 0, 0, 0}},
    };
    for (const TTableCase& table : cases) {
        SCOPED_TRACE(table.name);
        // The counts are replaced without resetting the window, so each case also checks that no
        // value or reason from the table before survives the new calculation.
        EnterCounts(table.counts);
        Click("BtnCalc");
        const auto [a, b, c, d] = table.counts;
        // Not shown: the one-sided exact tails and Newcombe's interval with the raw phi.
        ExpectShowsEveryMeasure(ComputePairedMeasures(a, b, c, d, 0.95L), PairedMeasureFields,
                                PairedMeasureFields.size() - 4);
    }
    EXPECT_TRUE(ErrorBoxes.empty());
    // Still the window of the last case, where n = 0 leaves the proportion without a denominator.
    EXPECT_EQ(Tip("p1"), QStringLiteral("度数がすべて0のため求められません"));
    EnterTable("5", "0", "0", "5");
    Click("BtnCalc");
    // With b = c = 0 the statistic would be 0 / 0, although the table has ten pairs; the reason
    // given must therefore differ from that of an empty table.
    EXPECT_EQ(Tip("mcnemar_chisq"), QStringLiteral("不一致のペア（b、c）がないため求められません"));
    EnterTable("0", "3", "0", "4");
    Click("BtnCalc");
    // b / c = 3 / 0 is shown as infinity, a value in its own right and not an undefined one. The
    // Wald limits need 1 / c, so they are undefined for the same table and give a reason instead.
    EXPECT_EQ(FromCp932(Shown("or_paired")), QStringLiteral("∞"));
    EXPECT_EQ(Tip("or_paired_wald_lower"), QStringLiteral("b または c が0のため求められません"));
    // A negative count, which the count fields take, leaves every value undefined.
    EnterTable("-3", "1", "7", "12");
    // Makes sure that the minus sign got as far as the table. If the field had dropped it, the
    // checks below would be testing an ordinary table.
    ASSERT_EQ(Form->Table().a, -3);
    Click("BtnCalc");
    EXPECT_EQ(Tip("mcnemar_p"), QStringLiteral("負の度数があるため求められません"));
    EXPECT_TRUE(ErrorBoxes.empty());
}

TEST_F(Form1DesignTest, CalculateUnderDiagnosticShowsTheValuesOfTheAnalysis) {
    ChooseDesign(TDesign::Diagnostic);
    // As in the paired test, the table without subjects comes last because the first tooltip check
    // after the loop depends on it.
    const TTableCase cases[] = {
        {"the default table", {40, 15, 15, 3}}, {"a liver scan", {231, 32, 27, 54}},
        {"no positive test", {0, 0, 3, 4}},     {"no false result", {5, 0, 0, 5}},
        {"no subject", {0, 0, 0, 0}},
    };
    for (const TTableCase& table : cases) {
        SCOPED_TRACE(table.name);
        EnterCounts(table.counts);
        Click("BtnCalc");
        // The level 0.95 and the prevalence 0.10 are never typed in this test: they are the
        // window's starting values, so changing those defaults breaks the comparison.
        const auto [a, b, c, d] = table.counts;
        ExpectShowsEveryMeasure(ComputeDiagnosticMeasures(a, b, c, d, 0.95L, 0.10L),
                                DiagnosticMeasureFields, DiagnosticMeasureFields.size());
    }
    EXPECT_TRUE(ErrorBoxes.empty());
    EXPECT_EQ(Tip("sensitivity"), QStringLiteral("度数がすべて0のため求められません"));
    // a = b = 0 means no positive test, so PPV has the denominator 0. The positive likelihood
    // ratio is 0 / 0, from (0 / 3) / (0 / 4), and the odds ratio has ad = 0 * 4 and bc = 0 * 3,
    // hence a reason of its own.
    EnterTable("0", "0", "3", "4");
    Click("BtnCalc");
    EXPECT_EQ(Tip("ppv_exact_lower"), QStringLiteral("検査陽性の例がないため求められません"));
    EXPECT_EQ(Tip("lr_pos"), QStringLiteral("検査陽性の例がないため求められません"));
    EXPECT_EQ(Tip("dor"), QStringLiteral("ad と bc がともに0のため求められません"));
    // Undefined values do not count as a failed calculation; the status still reports that it
    // finished.
    EXPECT_EQ(Status(), QStringLiteral("計算終了"));
}

// Under either design a level or a prevalence typed and not yet taken is
// taken by the command that follows, by its access key or its button.
TEST_P(Form1DesignLanguageTest, ATypedLevelOrPrevalenceIsTakenByTheCommandThatFollows) {
    // Clears the status first, because the text waited for may still be there from the calculation
    // before and would end the wait at once. The access key differs by language: Alt+G in
    // Japanese, Alt+C in English. The ASSERT leaves only this lambda, not the test that calls it.
    const auto calculate = [this] {
        Control<TStatusBar>("StatusBar").SetSimpleText(QString());
        QTest::keyClick(QApplication::focusWidget(),
                        GetParam() == TLanguage::Japanese ? Qt::Key_G : Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Status() == InLanguage("計算終了", "Calculation finished"); }));
    };
    const auto tip = [this](const char* name) { return Field(name).toolTip(); };
    // The text a tooltip must begin with: the value formatted with a point as the decimal
    // separator.
    const auto full = [](const MeasureValue& value) {
        return QString::fromStdString(FormatGeneral(value.value, '.'));
    };

    ChooseDesign(TDesign::Paired);
    EnterTable("1", "1", "7", "12");
    Field("EffectLevel").setFocus(Qt::TabFocusReason);
    // No Tab follows, so 90 is still just typed text when the access key arrives. The limits match
    // those for 0.90L only if the command takes the level before it computes.
    QTest::keyClicks(&Field("EffectLevel"), QStringLiteral("90"));
    calculate();
    const PairedMeasures at90 = ComputePairedMeasures(1, 1, 7, 12, 0.90L);
    EXPECT_TRUE(tip("or_paired_exact_lower").startsWith(full(at90.or_paired_exact_lower)));
    EXPECT_TRUE(tip("rd_paired_tango_upper").startsWith(full(at90.rd_paired_tango_upper)));

    ChooseDesign(TDesign::Diagnostic);
    Field("DiagnosticPrevalenceInput").setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&Field("DiagnosticPrevalenceInput"), QStringLiteral("2.5"));
    calculate();
    // The counts and the 90% level were entered under the paired design and are not entered again,
    // so this also checks that both survive the change of design.
    const DiagnosticMeasures at = ComputeDiagnosticMeasures(1, 1, 7, 12, 0.90L, 0.025L);
    EXPECT_TRUE(tip("ppv_at").startsWith(full(at.ppv_at)));
    EXPECT_TRUE(tip("sensitivity_wilson_lower").startsWith(full(at.sensitivity_wilson_lower)));

    // A new level typed, then Copy: the report at it, the table without the
    // limits of the old one.
    QGuiApplication::clipboard()->clear();
    // Only Copy follows this level, with no calculation, so the values in the window remain those
    // for 90% while the level in force becomes 99%.
    Field("EffectLevel").setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&Field("EffectLevel"), QStringLiteral("99"));
    // Copy is Alt+C in Japanese but Alt+O in English, where Alt+C already means Calculate.
    QTest::keyClick(&Field("EffectLevel"),
                    GetParam() == TLanguage::Japanese ? Qt::Key_C : Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    EXPECT_EQ(ClipboardText(),
              DiagnosticDesign.report({{{1, 1, 7, 12}}}, AtLevel(0.99L, 0.025L)).text);
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains(InLanguage("<tr><th>信頼水準（%）</th><td>99</td></tr>",
                                         "<tr><th>Confidence level (%)</th><td>99</td></tr>")));
    EXPECT_TRUE(html.contains(InLanguage("<tr><th>有病率（%）</th><td>2.5</td></tr>",
                                         "<tr><th>Prevalence (%)</th><td>2.5</td></tr>")));
    // The estimate does not depend on the level, so 1 / (1 + 7) = 0.125 is kept while its four
    // limits, computed for 90%, are blank.
    EXPECT_TRUE(html.contains(
        InLanguage("<tr><th>感度</th><td>%1</td><td></td><td></td><td></td><td></td></tr>",
                   "<tr><th>Sensitivity</th><td>%1</td><td></td><td></td><td></td><td></td></tr>")
            .arg(full(at.sensitivity))))
        << html.toStdString();
    EXPECT_TRUE(
        html.contains(InLanguage("計算の後で信頼水準が変わりました",
                                 "the confidence level has changed since the calculation")));
    EXPECT_TRUE(ErrorBoxes.empty());
}

// The values of the table before are drawn as out of date, and Copy's table
// leaves them out; the report is the design's, of the counts in force.
TEST_F(Form1DesignTest, AChangedTableThenCopyLeavesOutTheValuesOfTheTableBefore) {
    ChooseDesign(TDesign::Paired);
    EnterTable("1", "1", "7", "12");
    Click("BtnCalc");
    // Checked before the change as well, so that the stale marks found later can only come from
    // the new count.
    for (const char* name : {"mcnemar_p", "or_paired", "rd_paired_tango_upper"})
        ExpectStale(name, false);
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    // Tab leaves the field, and with that the new count is taken. Calculate is deliberately not
    // pressed.
    TypeAndTab("2");
    for (const char* name : {"mcnemar_p", "or_paired", "rd_paired_tango_upper"})
        ExpectStale(name, true);
    QTest::mouseClick(&Field("mcnemar_p"), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("古い値です：前回の計算の後で度数が変わりました。"
                                       "「計算」で更新されます"));
    Click("BtnClip");

    // The report is computed from the counts in force, a = 2, whereas the values in the window are
    // still those for a = 1. That is why the text is complete and the HTML table has gaps.
    EXPECT_EQ(ClipboardText(), PairedDesign.report({{{2, 1, 7, 12}}}, AtLevel(0.95L)).text);
    const QString html = Html();
    EXPECT_TRUE(
        html.contains(QStringLiteral("<tr><th>a（1回目：あり・2回目：あり）</th><td>2</td></tr>")));
    // The totals follow the new count without Calculate: 2 + 1 = 3.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<tr><th>n1_（1回目：ありの合計）</th><td>3</td></tr>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><th>McNemar検定（補正なし） カイ２乗の値</th><td></td></tr>")));
    // The estimate and its limits are blank but the method's name stays, as it does not depend on
    // the counts.
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<tr><th>対応のあるオッズ比 b/c</th><td></td><td></td><td></td><td>mid-p</td></tr>")));
    // 4.5 is the uncorrected chi-square of the earlier table. McNemar's test ignores a, so the
    // number would still be right for the new counts, yet it is left out: a value goes stale with
    // the table as a whole.
    EXPECT_FALSE(html.contains(QStringLiteral("4.5")));
    EXPECT_TRUE(html.endsWith(QStringLiteral(
        "<tr><th>注</th><td>空欄は省いた値です（計算の後で度数が変わりました）</td></tr>\n"
        "</table>\n")))
        << html.toStdString();

    // Back to the counts of the values: current again, and the status bar
    // no longer says otherwise.
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    // Staleness depends on whether the counts equal those last calculated, not on whether
    // something was edited. Typing the old count is therefore enough, without Calculate.
    TypeAndTab("1");
    ExpectStale("mcnemar_p", false);
    EXPECT_TRUE(Status().isEmpty());
    Click("BtnClip");
    EXPECT_TRUE(Html().contains(
        QStringLiteral("<tr><th>McNemar検定（補正なし） カイ２乗の値</th><td>4.5</td></tr>")));
    EXPECT_FALSE(Html().contains(QStringLiteral("<th>注</th>")));
}

// Another prevalence puts out of date only the values at it.
TEST_F(Form1DesignTest, AChangedPrevalenceThenCopyLeavesOutTheValuesAtTheOldOne) {
    ChooseDesign(TDesign::Diagnostic);
    Click("BtnCalc");
    Field("DiagnosticPrevalenceInput").setFocus(Qt::TabFocusReason);
    // Values that do not use the stated prevalence must stay current; ppv is the proportion
    // observed in the table, unlike ppv_at.
    TypeAndTab("20");
    ExpectStale("ppv_at", true);
    ExpectStale("npv_at", true);
    ExpectStale("ppv", false);
    ExpectStale("lr_pos_upper", false);
    EXPECT_TRUE(Tip("ppv_at").contains(QStringLiteral("有病率が変わりました")));
    Click("BtnClip");

    EXPECT_EQ(ClipboardText(),
              DiagnosticDesign.report({{{40, 15, 15, 3}}}, AtLevel(0.95L, 0.2L)).text);
    const QString html = Html();
    // Computed at the old prevalence of 10% on purpose, since that is what the window last
    // calculated. The odds ratio checked below, 40 * 3 / (15 * 15), does not depend on it.
    const DiagnosticMeasures m = ComputeDiagnosticMeasures(40, 15, 15, 3, 0.95L, 0.1L);
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>有病率（%）</th><td>20</td></tr>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><th>指定した有病率での陽性的中率 PPV</th><td></td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>診断オッズ比 DOR</th><td>%1</td>")
                                  .arg(QString::fromStdString(FormatGeneral(m.dor.value, '.')))));
    EXPECT_TRUE(html.contains(QStringLiteral("（計算の後で有病率が変わりました）")));
}

// Both ends of the range are accepted. A value outside it costs one beep, explains itself in the
// status bar and gives the field its earlier text back.
TEST_F(Form1DesignTest, ThePrevalenceFieldTakesZeroToOneHundredPercent) {
    ChooseDesign(TDesign::Diagnostic);
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), &Field("DiagnosticPrevalenceInput"));
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"0", true}, {"100", true}, {"0.005", true}, {"100.001", false}};
    // The cases share one window, so the text kept from before the rejected 100.001 is the one
    // left by the accepted 0.005.
    for (const auto& [typed, accepted] : cases) {
        SCOPED_TRACE(typed);
        const std::string before = Field("DiagnosticPrevalenceInput").GetText();
        const int beeps = ErrorBeepCount();
        Field("DiagnosticPrevalenceInput").setFocus(Qt::TabFocusReason);
        TypeAndTab(typed);
        EXPECT_EQ(ErrorBeepCount(), beeps + (accepted ? 0 : 1));
        if (accepted) {
            Click("BtnCalc");
            // The typed text is a percentage and the analysis takes a fraction, so 0.005 becomes
            // 0.00005.
            const DiagnosticMeasures m =
                ComputeDiagnosticMeasures(40, 15, 15, 3, 0.95L, std::strtold(typed, nullptr) / 100);
            ExpectShows("ppv_at", m.ppv_at);
            ExpectShows("npv_at", m.npv_at);
        } else {
            EXPECT_EQ(Status(), QStringLiteral("有病率は0～100(%)の範囲で指定してください"));
            EXPECT_EQ(Field("DiagnosticPrevalenceInput").GetText(), before);
        }
    }
}

// A block pasted into a count field under the paired design fills the table
// and puts the values out of date; no expected frequency is asked for.
TEST_F(Form1DesignTest, APastedBlockFillsThePairedTable) {
    ChooseDesign(TDesign::Paired);
    // Calculates the starting table first, so that there are values for the paste to put out of
    // date.
    Click("BtnCalc");
    // Tabs separate columns and the newline separates rows, so the block reads a = 1, b = 1, c =
    // 7, d = 12, with the total 21.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t1\n7\t12"));
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(CountsOf(Form->Table()), (TCounts{1, 1, 7, 12}));
    EXPECT_EQ(Shown("SaNumEditExC9"), "21");
    EXPECT_EQ(Status(), QStringLiteral("2×2の表を貼り付けました"));
    ExpectStale("mcnemar_chisq", true);
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_G, Qt::AltModifier);
    // Needs no clearing beforehand, because the status checked above is the message about the
    // paste and cannot be mistaken for the one awaited.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Status() == QStringLiteral("計算終了"); }));
    EXPECT_EQ(Shown("mcnemar_chisq"), "4.5");
    ExpectStale("mcnemar_chisq", false);
    EXPECT_TRUE(ErrorBoxes.empty());
}

// A design chosen anew shows its areas empty until Calculate, the
// independent one too, whose Copy is then the report of a table not yet
// calculated, as at the start.
TEST_F(Form1DesignTest, AChangeOfDesignShowsTheNewDesignsValuesEmptyUntilCalculate) {
    Click("BtnCalc");
    ChooseDesign(TDesign::Paired);
    EXPECT_EQ(Shown("mcnemar_p"), "");
    Click("BtnClip");
    EXPECT_EQ(ClipboardText(), PairedDesign.report({{{40, 15, 15, 3}}}, AtLevel(0.95L)).text);
    EXPECT_TRUE(Html().contains(QStringLiteral("（まだ計算していません）")));
    Click("BtnCalc");
    EXPECT_NE(Shown("mcnemar_p"), "");

    ChooseDesign(TDesign::Diagnostic);
    EXPECT_EQ(Shown("sensitivity"), "");
    Click("BtnCalc");
    // The paired design was calculated earlier in this test, yet it comes back empty: results are
    // not kept while another design is chosen. Empty fields must not be marked stale either.
    ChooseDesign(TDesign::Paired);
    EXPECT_EQ(Shown("mcnemar_p"), "");
    ExpectStale("mcnemar_p", false);

    ChooseDesign(TDesign::Independent);
    for (const char* name : {"SaNumEditExE_pF1", "SaNumEditExC14", "EffectOrCmle", "EffectRr"})
        EXPECT_EQ(Shown(name), "") << name;
    // Unlike the test results, the expected frequencies are back at once: 55 * 55 / 73 =
    // 41.438..., shown as 41.43.
    EXPECT_EQ(Shown("SaNumEditExC10"), "41.43");
    EXPECT_EQ(Condition(), QStringLiteral("Yatesの方法を用いる条件を満たしています。"));
    Click("BtnClip");
    // Rebuilds a table whose margins and expected frequencies are known but whose tests have not
    // been run. The margins come first because the expected frequencies are worked out from them.
    TTableAnalysis fresh = TTableAnalysis::OfCounts({40, 15, 15, 3});
    fresh.RefreshMargins();
    fresh.RefreshExpected();
    EXPECT_EQ(ClipboardText(), BuildReport(fresh, '.'));
    EXPECT_TRUE(Html().contains(QStringLiteral("（まだ計算していません）")));
    Click("BtnCalc");
    Click("BtnClip");
    // After Calculate the form's own table holds the results, so the expected report is built from
    // it and no longer from the fresh one.
    EXPECT_EQ(ClipboardText(), BuildReport(Form->Table(), '.'));
    EXPECT_TRUE(ErrorBoxes.empty());
}

// An empty table under the independent design stops at its expected
// frequencies as ever; under the others it is a table like any other.
TEST_F(Form1DesignTest, AnEmptyTableShowsTheErrorBoxOnlyUnderTheIndependentDesign) {
    for (const TDesign design : {TDesign::Paired, TDesign::Diagnostic}) {
        ChooseDesign(design);
        EnterTable("0", "0", "0", "0");
        Click("BtnCalc");
        // Also checked on the second pass, where the paired design's zeros are still in the window
        // while the diagnostic design is chosen; that change must not raise the box.
        EXPECT_TRUE(ErrorBoxes.empty());
        EXPECT_EQ(Shown("SaNumEditExC9"), "0");
    }
    // No Calculate here: returning to the independent design works out the expected frequencies at
    // once, and with n = 0 that alone raises the box. The count of exactly one shows that it is
    // not raised twice.
    ChooseDesign(TDesign::Independent);
    EXPECT_EQ(ErrorBoxes.size(), 1u);
}

} // namespace
