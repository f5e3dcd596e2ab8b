#include "analysis/designs/StratifiedDesign.h"
#include "analysis/stratified/StratifiedMeasureFields.h"
#include "platform/ClipboardText.h"
#include "platform/ErrorBeep.h"
#include "tests/window/Form1Fixture.h"
#include "window/ForestPlot.h"
#include "window/StrataGrid.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>

namespace {

// The Doll & Hill strata, with their labels and a header.
const char* const kDollAndHill = "層\ta\tb\tc\td\n男\t647\t622\t2\t27\n女\t41\t28\t19\t32\n";
const std::vector<Stratum> kDollAndHillStrata{{647, 622, 2, 27}, {41, 28, 19, 32}};

// The report tool's report of the strata.
std::string ToolReport(const std::vector<Stratum>& strata) {
    RecordInput input;
    input.tables = strata;
    return StratifiedDesign.report(input, RecordOptions{}).text;
}

// The same with the values of its last section, the exact ones, NA.
std::string WithoutExactValues(const std::string& report) {
    std::string text = report.substr(0, report.find("[EXACT]\r\n"));
    text.append("[EXACT]\r\n");
    for (const char* field : {"exact_less", "exact_greater", "exact_two_sided", "or_cmle",
                              "or_exact_lower", "or_exact_upper"})
        text.append(field).append("=NA\r\n");
    return text;
}

class Form1StratifiedTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        ChooseDesign(TDesign::Stratified);
    }

    TStrataGrid& Grid() const { return Control<TStrataGrid>("StrataGrid"); }
    TForestPlot& Plot() const { return Control<TForestPlot>("ForestPlot"); }
    QString Cell(int row, int column) const { return Grid().item(row, column)->text(); }
    QString Html() const { return QGuiApplication::clipboard()->mimeData()->html(); }

    void PasteIntoGrid(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Grid().setFocus(Qt::TabFocusReason);
        QTest::keyClick(&Grid(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Types the characters into the widget with the focus, full-width ones
    // too, as a keyboard gives them.
    static void Type(const QString& text) {
        for (const QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            const int key =
                c.unicode() < 0x80 ? int{QChar(c).toUpper().unicode()} : int{Qt::Key_unknown};
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
        QCoreApplication::processEvents();
    }
    // Calculate, and the run of the exact values to its end.
    void CalculateToTheEnd() {
        Click("BtnCalc");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !Control<QProgressBar>("StratifiedBusy").isVisible() && ExactShown(); }));
    }
    bool ExactShown() const {
        return !Field("exact_two_sided").toolTip().contains(QStringLiteral("計算中"));
    }
};

// A key into a count: digits, full-width ones as theirs, up to 2^31 - 1;
// anything else beeps and leaves the cell as it was.
TEST_F(Form1StratifiedTest, CountCellsTakeDigitsOnly) {
    Grid().setFocus(Qt::TabFocusReason);
    Grid().setCurrentCell(0, 1);
    const int beeps = ErrorBeepCount();
    Type(QStringLiteral("1"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &Grid());
    Type(QStringLiteral("２x3-"));
    EXPECT_EQ(ErrorBeepCount(), beeps + 2);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(0, 1), QStringLiteral("123"));
    EXPECT_EQ(Cell(Grid().StrataCount(), 1), QStringLiteral("123"));

    // A letter on a count does not even open the editor.
    Grid().setCurrentCell(1, 2);
    Type(QStringLiteral("q"));
    EXPECT_EQ(ErrorBeepCount(), beeps + 3);
    EXPECT_EQ(QApplication::focusWidget(), &Grid());

    // The largest count, and no digit more.
    Type(QStringLiteral("21474836470"));

    EXPECT_EQ(ErrorBeepCount(), beeps + 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(1, 2), QStringLiteral("2147483647"));
    EXPECT_EQ(Cell(Grid().StrataCount(), 2), QStringLiteral("2147483647"));
}

TEST_F(Form1StratifiedTest, APastedBlockWithLabelsAndAHeaderFillsTheGrid) {
    PasteIntoGrid(QString::fromUtf8(kDollAndHill));
    ASSERT_EQ(Grid().StrataCount(), 2);
    EXPECT_EQ(Grid().Strata(), kDollAndHillStrata);
    EXPECT_EQ(Grid().Label(0), QStringLiteral("男"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("688"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("59"));
    EXPECT_EQ(Status(), QStringLiteral("2層を貼り付けました"));

    // A label may be a number; four counts alone get the row's number.
    PasteIntoGrid(QStringLiteral("1990,1,2,3,4\r\n5,6,7,8\r\n"));
    EXPECT_EQ(Grid().Strata(), (std::vector<Stratum>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
    EXPECT_EQ(Grid().Label(0), QStringLiteral("1990"));
    EXPECT_EQ(Grid().Label(1), QStringLiteral("2"));

    // A cell that is no count: the grid stays, the beep and the place.
    const int beeps = ErrorBeepCount();
    PasteIntoGrid(QStringLiteral("1\t2\t3\t4\n5\t6\t-7\t8\n"));
    EXPECT_EQ(ErrorBeepCount(), beeps + 1);
    EXPECT_EQ(Grid().StrataCount(), 2);
    EXPECT_EQ(Grid().Label(0), QStringLiteral("1990"));
    EXPECT_TRUE(Status().contains(QStringLiteral("2行3列目の「-7」")));
}

TEST_F(Form1StratifiedTest, APasteBeyondTheMostStrataIsCutAndSaysSo) {
    QString text;
    for (std::size_t k = 0; k < MostStrata + 3; ++k)
        text += QStringLiteral("1 2 3 4\n");
    PasteIntoGrid(text);
    EXPECT_EQ(Grid().StrataCount(), static_cast<int>(MostStrata));
    EXPECT_TRUE(Status().contains(QStringLiteral("残りの3行は貼り付けていません")));
    EXPECT_EQ(Cell(Grid().StrataCount(), 4), QStringLiteral("40000"));
}

TEST_F(Form1StratifiedTest, RowsAreAddedAndRemovedByKeyboardAndMouse) {
    Grid().setFocus(Qt::TabFocusReason);
    Grid().setCurrentCell(0, 1);
    QTest::keyClick(&Grid(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Grid().StrataCount(), 3);
    EXPECT_EQ(Grid().currentRow(), 1);
    QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Grid().StrataCount(), 2);
    // Enter in the last stratum adds one after it.
    Grid().setCurrentCell(1, 3);
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid().StrataCount(), 3);
    EXPECT_EQ(Grid().currentRow(), 2);
    Click("BtnAddStratum");
    EXPECT_EQ(Grid().StrataCount(), 4);
    Click("BtnRemoveStratum");
    Click("BtnRemoveStratum");
    Click("BtnRemoveStratum");
    EXPECT_EQ(Grid().StrataCount(), 1);
    // The last stratum stays.
    const int beeps = ErrorBeepCount();
    Click("BtnRemoveStratum");
    EXPECT_EQ(Grid().StrataCount(), 1);
    EXPECT_EQ(ErrorBeepCount(), beeps + 1);
}

// Every value shown is the analysis' value for the strata at the level.
TEST_F(Form1StratifiedTest, CalculateShowsTheValuesOfTheAnalysis) {
    PasteIntoGrid(QString::fromUtf8(kDollAndHill));
    CalculateToTheEnd();
    const StratifiedResult expected = ComputeStratifiedMeasures(kDollAndHillStrata, 0.95L);
    for (const StratifiedMeasureField& field : StratifiedMeasureFields) {
        SCOPED_TRACE(std::string(field.name));
        ExpectShows(std::string(field.name), expected.measures.*field.member);
        ExpectStale(std::string(field.name), false);
    }
    ASSERT_TRUE(Plot().HasData());
    EXPECT_EQ(Plot().Data().Labels,
              (std::vector<QString>{QStringLiteral("男"), QStringLiteral("女")}));
    EXPECT_TRUE(ErrorBoxes.empty());
}

// An empty set is no error: every value empty with its reason.
TEST_F(Form1StratifiedTest, EmptyStrataShowTheirReasonsAndNoErrorBox) {
    CalculateToTheEnd();
    ExpectShows("or_mh", MeasureValue::NotAvailable());
    EXPECT_EQ(Field("or_mh").toolTip(), QStringLiteral("度数がすべて0のため求められません"));
    EXPECT_TRUE(ErrorBoxes.empty());
}

// A count typed after Calculate, then Copy without leaving the cell: the
// report is of the strata shown in the grid, without the exact values (Copy
// never computes them), and the table leaves the old values out.
TEST_F(Form1StratifiedTest, ACellChangedThenCopyFollowsTheStaleRule) {
    PasteIntoGrid(QString::fromUtf8(kDollAndHill));
    CalculateToTheEnd();
    Grid().setFocus(Qt::MouseFocusReason);
    Grid().setCurrentCell(1, 1);
    Type(QStringLiteral("40"));
    ASSERT_NE(QApplication::focusWidget(), &Grid());
    Click("BtnClip");
    const std::vector<Stratum> changed{{647, 622, 2, 27}, {40, 28, 19, 32}};
    EXPECT_EQ(ClipboardText(), WithoutExactValues(ToolReport(changed)));
    EXPECT_EQ(Grid().Strata(), changed);
    for (const char* field : {"or_mh", "cmh_p", "breslow_day_chisq", "exact_two_sided"})
        ExpectStale(field, true);
    EXPECT_TRUE(Html().contains(QStringLiteral("<td>40</td>")));
    EXPECT_TRUE(Html().contains(QStringLiteral("計算の後で度数が変わりました")));
    EXPECT_FALSE(Plot().Description().isEmpty());
    EXPECT_TRUE(Plot().Description().contains(QStringLiteral("古い値です")));

    CalculateToTheEnd();
    ExpectStale("or_mh", false);
    Click("BtnClip");
    EXPECT_EQ(ClipboardText(), ToolReport(changed));
    EXPECT_FALSE(Html().contains(QStringLiteral("計算の後で度数が変わりました")));
}

// A count typed into a cell, then Alt+G without leaving it: Calculate takes
// the count. A count typed while the exact values of a large set are
// computed cancels their run, and no value of it is shown.
TEST_F(Form1StratifiedTest, ATypedCountIsTakenByCalculateAndCancelsARun) {
    PasteIntoGrid(QString::fromUtf8(kDollAndHill));
    const auto typeInto = [&](int row, int column, const char* digits) {
        Grid().setFocus(Qt::MouseFocusReason);
        Grid().setCurrentCell(row, column);
        for (const char* digit = digits; *digit; ++digit)
            QTest::keyClick(QApplication::focusWidget(), *digit);
    };
    typeInto(1, 1, "40");
    ASSERT_NE(QApplication::focusWidget(), &Grid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTest::qWait(200);
    const std::vector<Stratum> typed{{647, 622, 2, 27}, {40, 28, 19, 32}};
    EXPECT_EQ(Grid().Strata(), typed);
    ExpectShows("or_mh", ComputeStratifiedMeasures(typed, 0.95L).measures.or_mh);
    ExpectStale("or_mh", false);

    // A set whose exact values take about half a second.
    QString large;
    for (int k = 0; k < 100; ++k)
        large += QStringLiteral("5000\t4000\t4500\t5500\n");
    PasteIntoGrid(large);
    Control<QPushButton>("BtnCalc").click();
    typeInto(0, 1, "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_TRUE(Field("exact_two_sided")
                    .toolTip()
                    .startsWith(QStringLiteral("計算を中止したため求めていません")));
    ExpectShows("exact_two_sided", MeasureValue::NotAvailable());
    ExpectStale("or_mh", true);
}

// Copy while the exact values are computed takes the values shown: the
// closed forms, the exact ones NA, at once; once they are shown, Copy is the
// report tool's report byte for byte.
TEST_F(Form1StratifiedTest, CopyTakesTheValuesShownWithoutComputingThem) {
    PasteIntoGrid(QString::fromUtf8(kDollAndHill));
    // Clicked directly, the run's result cannot arrive between the two.
    Control<QPushButton>("BtnCalc").click();
    Control<QPushButton>("BtnClip").click();
    EXPECT_EQ(ClipboardText(), WithoutExactValues(ToolReport(kDollAndHillStrata)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ExactShown(); }));
    Click("BtnClip");
    EXPECT_EQ(ClipboardText(), ToolReport(kDollAndHillStrata));
}

// A change of the strata while the exact values are computed cancels their
// run: nothing of it is shown, and the next Calculate shows its own.
TEST_F(Form1StratifiedTest, ANewTableOrCalculateCancelsTheRunningExactValues) {
    PasteIntoGrid(QString::fromUtf8(kDollAndHill));
    Control<QPushButton>("BtnCalc").click();
    PasteIntoGrid(QStringLiteral("5 622 2 27\n41 28 19 32\n"));
    QTest::qWait(300);
    EXPECT_TRUE(Field("exact_two_sided")
                    .toolTip()
                    .startsWith(QStringLiteral("計算を中止したため求めていません")));
    EXPECT_FALSE(Control<QProgressBar>("StratifiedBusy").isVisible());

    // Two Calculates in a row: the first run's result never arrives.
    Control<QPushButton>("BtnCalc").click();
    CalculateToTheEnd();
    const StratifiedResult expected =
        ComputeStratifiedMeasures(std::vector<Stratum>{{5, 622, 2, 27}, {41, 28, 19, 32}}, 0.95L);
    for (const char* field : {"exact_two_sided", "or_cmle", "or_mh"}) {
        const auto member =
            std::find_if(StratifiedMeasureFields.begin(), StratifiedMeasureFields.end(),
                         [&](const auto& f) { return f.name == field; })
                ->member;
        ExpectShows(field, expected.measures.*member);
    }
}

} // namespace
