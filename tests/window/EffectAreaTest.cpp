/*
 * Drives the window as a user would, typing counts, clicking Calculate or Copy and reading the
 * fields, tooltips, status bar and clipboard. Most expected values come from calling
 * ComputeEffectMeasures directly with the same counts and level. EffectRows links the two sides: a
 * row's name gives the names of its fields, and its member pointers give the measures they show.
 * Further tests cover values gone out of date, numbers too small or too wide for their field, and
 * the layout.
 */
#include "window/EffectArea.h"

#include "analysis/fisher/FisherProbabilities.h"
#include "analysis/measures/ComputeEffectMeasures.h"
#include "analysis/numeric/NumberFormat.h"
#include "analysis/report/Report.h"
#include "platform/ClipboardText.h"
#include "platform/Cp932.h"
#include "platform/ErrorBeep.h"
#include "tests/window/Form1Fixture.h"
#include "window/FourfoldDisplay.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The counts are text because they are typed into the fields. The name labels a failure through
// SCOPED_TRACE.
struct TTableCase {
    const char* name;
    const char* a;
    const char* b;
    const char* c;
    const char* d;
};

class EffectAreaTest : public Form1Test {
protected:
    void Calculate(const TTableCase& table) {
        EnterTable(table.a, table.b, table.c, table.d);
        Click("BtnCalc");
    }
    const TEffectArea& Area() const { return Control<TEffectArea>("EffectArea"); }
    QString Tip(const std::string& name) const { return Field(name.c_str()).toolTip(); }
    QString Note() const { return Control<QLabel>("EffectHaldaneNote").text(); }
    QString Html() const { return QGuiApplication::clipboard()->mimeData()->html(); }

    // The names of the area's value fields, the estimate's first in each row.
    static std::vector<std::vector<std::string>> ValueFields() {
        std::vector<std::vector<std::string>> rows;
        // Only the rows' names and whether they have limits are used here, not the measures that
        // the two arguments select.
        for (const TEffectRow& row : EffectRows(false, true)) {
            const std::string stem = std::string("Effect") + row.Name;
            // A row without limits stays a group of one field, so index 0 is the estimate in each
            // group and a higher index a limit.
            rows.push_back({stem});
            if (row.Lower) {
                rows.back().push_back(stem + "Lower");
                rows.back().push_back(stem + "Upper");
            }
        }
        return rows;
    }

    // The estimates go out of date with the counts, the intervals with the
    // level too.
    void ExpectStaleValues(bool estimates, bool intervals) const {
        for (const auto& row : ValueFields())
            for (std::size_t k = 0; k < row.size(); ++k)
                ExpectStale(row[k], k == 0 ? estimates : intervals);
    }

    // Follows each row's member pointers into freshly computed measures and expects the matching
    // field to show that value. The level is a fraction here, 0.95, where the window's field has
    // 95. The Haldane note must be empty exactly when no correction was made.
    void ExpectShowsTheMeasuresOf(int a, int b, int c, int d, long double level = 0.95L) {
        const EffectMeasures m = ComputeEffectMeasures(a, b, c, d, level);
        for (const TEffectRow& row :
             EffectRows(m.haldane_corrected, OneSidedIsUpperTail(a, b, c, d))) {
            const std::string stem = std::string("Effect") + row.Name;
            ExpectShows(stem, m.*row.Estimate);
            if (row.Lower) {
                ExpectShows(stem + "Lower", m.*row.Lower);
                ExpectShows(stem + "Upper", m.*row.Upper);
            }
        }
        EXPECT_EQ(Note().isEmpty(), !m.haldane_corrected);
    }
};

TEST_F(EffectAreaTest, NothingIsShownBeforeCalculate) {
    EXPECT_EQ(Shown("EffectOrCmle"), "");
    // The level is an input, so it has its default before the first calculation.
    EXPECT_EQ(Shown("EffectLevel"), "95");
    EXPECT_FALSE(Area().Shown().has_value());
}

TEST_F(EffectAreaTest, CalculateShowsTheMeasuresOfTheTable) {
    // The tables run one after another in the same window, so each calculation must replace the
    // values of the one before. In the last, the counts and the row totals, up to 1999999998, fit
    // a 32-bit int, but the grand total of 2999999998 does not.
    const TTableCase cases[] = {
        {"default table", "40", "15", "15", "3"},
        {"a zero cell", "0", "15", "15", "3"},
        {"an empty row", "0", "0", "15", "3"},
        {"counts near 10^9", "999999999", "1", "999999999", "999999999"},
    };
    for (const TTableCase& table : cases) {
        SCOPED_TRACE(table.name);
        Calculate(table);
        ExpectShowsTheMeasuresOf(std::atoi(table.a), std::atoi(table.b), std::atoi(table.c),
                                 std::atoi(table.d));
    }
}

// An empty row leaves the risks undefined; the reason is in the tooltip, and
// a click on the disabled field puts it into the status bar. The chi-square
// step stops at the zero total as ever, with its error box and status text.
TEST_F(EffectAreaTest, AnUndefinedValueGivesItsReason) {
    EnterTable("0", "0", "15", "3");
    Click("BtnCalc");
    // Exactly one error box, from the chi-square step, whose status text stays because the
    // calculation stopped there.
    ASSERT_EQ(ErrorBoxes.size(), 1u);
    EXPECT_EQ(Status(), QStringLiteral("ChiSq..."));
    ASSERT_EQ(ComputeEffectMeasures(0, 0, 15, 3).rr.kind, MeasureValue::Kind::NA);
    EXPECT_EQ(Tip("EffectRr"), QStringLiteral("行の合計が0の行があるため求められません"));
    EXPECT_EQ(Field("EffectRr").accessibleDescription(),
              QStringLiteral("行の合計が0の行があるため求められません"));
    // The field is disabled, yet a click on it must still bring the reason into the status bar.
    QTest::mouseClick(&Field("EffectRr"), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("行の合計が0の行があるため求められません"));
    if (ComputeEffectMeasures(0, 0, 15, 3).haldane_corrected) {
        EXPECT_TRUE(Note().contains(QStringLiteral("情報を持ちません")));
    }
}

TEST_F(EffectAreaTest, TheOneSidedMidPTakesTheTailOfTheOneSidedFisherTest) {
    // In the first table a = 40 lies below its expected 55 * 55 / 73 = 41.4, in the second above
    // 43 * 43 / 61 = 30.3. In the third, a equals its expected 6 * 5 / 15 = 2.
    EXPECT_FALSE(OneSidedIsUpperTail(40, 15, 15, 3));
    EXPECT_TRUE(OneSidedIsUpperTail(40, 3, 3, 15));
    // No association: the upper tail, as Fisher's one-sided test.
    EXPECT_TRUE(OneSidedIsUpperTail(2, 4, 3, 6));
    // Relies on the one-sided mid-p being the last row; the second argument selects which tail's
    // member it points to.
    EXPECT_EQ(EffectRows(false, false).back().Estimate, &EffectMeasures::midp_less);
    EXPECT_EQ(EffectRows(false, true).back().Estimate, &EffectMeasures::midp_greater);
}

TEST_F(EffectAreaTest, TheLevelFieldTakesFiftyToNinetyNinePointNineNine) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"90", true},     {"50", true},   {"99.99", true},
                 {"49.99", false}, {"100", false}, {"0", false}};
    for (const auto& [typed, accepted] : cases) {
        SCOPED_TRACE(typed);
        // Read anew in each pass, because an accepted level stays for the next one. For the
        // refused entries it is therefore 99.99, the last level accepted.
        const long double before = Area().LevelPercent();
        const int beeps = ErrorBeepCount();
        Field("EffectLevel").setFocus(Qt::TabFocusReason);
        TypeAndTab(typed);
        if (accepted) {
            EXPECT_EQ(Area().LevelPercent(), std::strtold(typed, nullptr));
            EXPECT_EQ(ErrorBeepCount(), beeps);
        } else {
            // A refused entry leaves the level alone, beeps once, explains itself in the status
            // bar and puts the former level back into the field.
            EXPECT_EQ(Area().LevelPercent(), before);
            EXPECT_EQ(ErrorBeepCount(), beeps + 1);
            EXPECT_EQ(Status(), QStringLiteral("信頼水準は50～99.99(%)の範囲で指定してください"));
            EXPECT_EQ(Field("EffectLevel").GetText(), FormatGeneral(before, '.'));
        }
    }
}

TEST_F(EffectAreaTest, CalculateUsesTheLevelOfTheField) {
    Field("EffectLevel").setFocus(Qt::TabFocusReason);
    TypeAndTab("90");
    Click("BtnCalc");
    ASSERT_TRUE(Area().Shown().has_value());
    EXPECT_EQ(Area().Shown()->LevelPercent, 90);
    const EffectMeasures at90 = ComputeEffectMeasures(40, 15, 15, 3, 0.90L);
    // The limits are compared for exact equality, so the window must hand the computation the same
    // long double as 0.90L; a level that went through double would differ in its last bits.
    EXPECT_EQ(Area().Shown()->Measures.or_exact_lower, at90.or_exact_lower);
    EXPECT_EQ(Area().Shown()->Measures.rr_katz_upper, at90.rr_katz_upper);
    ExpectShowsTheMeasuresOf(40, 15, 15, 3, 0.90L);
    // The fourfold display draws its rings at the same level.
    EXPECT_EQ(Control<TFourfoldDisplay>("FourfoldDisplay").ConfidenceLevel(), 0.90L);
}

// Copy keeps the report as the plain text and adds the table beside it.
TEST_F(EffectAreaTest, CopyPutsTheReportAndTheTableOnTheClipboard) {
    // The window opens with 40 15 / 15 3, so no counts need to be typed.
    Click("BtnCalc");
    Click("BtnClip");
    EXPECT_EQ(ClipboardText(), BuildReport(Form->Table(), '.'));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasHtml());
    const QString html = data->html();
    // Every value is of this table: no cell left out, no note.
    EXPECT_FALSE(html.contains(QStringLiteral("<td></td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<th>注</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>度数 a（行1・列1）</th><td>40</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>信頼水準（%）</th><td>95</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<tr><th>Fisherの正確確率法 両側検定の生起確率</th><td>0.531645615819319</td></tr>")));
    EXPECT_TRUE(ErrorBoxes.empty());
}

// What a result field shows is its value, rounded or in exponent form where
// the field is too narrow, within what its last digit says, and it fits.
void ExpectFaithful(const TSaNumEdit& field) {
    const std::string name = field.objectName().toStdString();
    std::string shown = field.DisplayText();
    ASSERT_FALSE(shown.empty()) << name;
    // The width left for text: the field's own less 4 pixels and its two margins.
    const int room = field.width() - 4 - field.LeftMargin() - field.RightMargin();
    EXPECT_LE(QFontMetrics(field.font()).horizontalAdvance(FromCp932(shown)) + 1, room) << name;
    // Done after the width check, since the separators take up room on screen. Left in, they would
    // end the number early: strtold reads "1,234" as 1.
    std::erase(shown, ',');
    const QString tip = field.toolTip();
    // The tooltip starts with the full value; a remark in full-width parentheses may follow and is
    // cut off here.
    const long double full =
        std::strtold(tip.section(QStringLiteral("（"), 0, 0).toLatin1(), nullptr);
    const long double value = std::strtold(shown.c_str(), nullptr);
    const std::size_t e = shown.find('E');
    long double lastDigit = 0;
    if (e != std::string::npos) {
        const std::size_t point = shown.find('.');
        const long double decimals = point == std::string::npos ? 0 : e - point - 1;
        // The value of one unit in the last digit shown. For 1.25E-5 there are 2 decimals before
        // the E, so it is 10 to the power -5 - 2 = -7.
        lastDigit = std::pow(10.0L, std::atoi(shown.c_str() + e + 1) - decimals);
        EXPECT_TRUE(tip.contains(QStringLiteral("指数形式"))) << name;
    } else {
        const std::size_t point = shown.find('.');
        // For 0.0341 the size is 6 and the point is at 1, which leaves 4 decimals and a unit of
        // 0.0001; without a point the unit is 1. The 1.0L makes the difference floating before its
        // sign is changed, as negating an unsigned value would wrap around.
        lastDigit =
            std::pow(10.0L, point == std::string::npos ? 0.0L : -(shown.size() - point - 1.0L));
    }
    // A whole unit is allowed, not half of one, so a value cut off instead of rounded would pass
    // too.
    EXPECT_LE(std::fabs(value - full), lastDigit)
        << name << ": " << shown << " for " << tip.toStdString();
}

TEST_F(EffectAreaTest, NoResultFieldShowsAWrongNumberWithCountsNearTenToTheNinth) {
    // The last table has 999999999 twice on its diagonal and 1 elsewhere, which puts chi-square
    // just below the total of 2000000000.
    const TTableCase cases[] = {
        {"nine-digit expected frequencies with decimals", "999999999", "1", "999999999",
         "999999999"},
        {"ten-digit expected frequencies", "999999999", "999999999", "999999999", "1"},
        {"a chi-square of ten digits", "999999999", "1", "1", "999999999"},
    };
    for (const TTableCase& table : cases) {
        SCOPED_TRACE(table.name);
        Calculate(table);
        // A calculation that stopped early could leave results of the table before in the fields,
        // so the test goes on only after a complete one.
        ASSERT_EQ(Status(), QStringLiteral("計算終了"));
        for (const char* field :
             {"SaNumEditExC10", "SaNumEditExC11", "SaNumEditExC12", "SaNumEditExC13",
              "SaNumEditExC16", "SaNumEditExE_pY", "SaNumEditExC14", "SaNumEditExE_pC"})
            ExpectFaithful(Field(field));
    }
}

// A probability far below the field's eight decimals shows as zeros; its
// tooltip gives the value.
TEST_F(EffectAreaTest, ATinyFisherProbabilityIsInItsTooltip) {
    // The two-sided probability is 2 over the number of ways to choose 100 of 200, about 2.2E-59.
    EnterTable("100", "0", "0", "100");
    Click("BtnCalc");
    const std::string full = FormatGeneral(Form->Table().FisherP1, '.');
    // Makes sure that the value really needs an exponent; otherwise the checks below would say
    // nothing about tiny values.
    ASSERT_NE(full.find("E-"), std::string::npos) << full;
    EXPECT_EQ(Tip("SaNumEditExE_pF1").toStdString(), full);
    EXPECT_EQ(std::strtold(Shown("SaNumEditExE_pF1").c_str(), nullptr), 0);
    EXPECT_EQ(Tip("SaNumEditExC10").toStdString(), FormatGeneral(Form->Table().Ea, '.'));
}

TEST_F(EffectAreaTest, ChangedCountsOrLevelMarkTheValuesAsOutOfDateUntilCalculate) {
    Click("BtnCalc");
    ExpectStaleValues(false, false);

    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    // One changed count is enough to put both the estimates and the limits out of date.
    TypeAndTab("41");
    ExpectStaleValues(true, true);
    EXPECT_FALSE(Control<QLabel>("EffectNntNote").isEnabled());
    // A click on an out-of-date field gives the cause in the status bar, just as it gives the
    // reason of an undefined value.
    QTest::mouseClick(&Field("EffectRr"), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("古い値です：前回の計算の後で度数が変わりました。"
                                       "「計算」で更新されます"));
    // Back to the counts they were computed for, the values are current
    // again, and the status bar no longer says otherwise.
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    TypeAndTab("40");
    ExpectStaleValues(false, false);
    EXPECT_TRUE(Status().isEmpty());

    Field("EffectLevel").setFocus(Qt::TabFocusReason);
    TypeAndTab("90");
    // The estimates do not depend on the level, so only the limits go out of date.
    ExpectStaleValues(false, true);
    EXPECT_TRUE(Tip("EffectRrLower").contains(QStringLiteral("信頼水準が変わりました")));

    // A pasted block changes the counts at once.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));
    // The block is pasted into the first count field and spreads over the four of them; d = 4
    // shows that its last cell arrived.
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Form->Table().d, 4);
    ExpectStaleValues(true, true);
    // The level has been 90 since the last calculation, which used 95, so both causes are named
    // now.
    EXPECT_TRUE(Tip("EffectRrLower").contains(QStringLiteral("度数と信頼水準が変わりました")));

    Click("BtnCalc");
    ExpectStaleValues(false, false);
    // Calculate takes the pasted counts together with the 90 still in the level field.
    ExpectShowsTheMeasuresOf(1, 2, 3, 4, 0.90L);
    EXPECT_TRUE(Control<QLabel>("EffectNntNote").isEnabled());
}

// The report shows the record as it stands, as ever; the table beside it
// leaves out every value that is not of the new counts.
TEST_F(EffectAreaTest, ChangedCountsThenCopyLeaveOutTheValuesOfTheEarlierTable) {
    Click("BtnCalc");
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    TypeAndTab("41");
    Click("BtnClip");

    EXPECT_EQ(ClipboardText(), BuildReport(Form->Table(), '.'));
    // The probability still belongs to a = 40, although the report is already built from the
    // changed record.
    EXPECT_NE(ClipboardText().find("\r\nP1=0.531645615819319\r\n"), std::string::npos);
    const QString html = Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>度数 a（行1・列1）</th><td>41</td></tr>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><th>Fisherの正確確率法 両側検定の生起確率</th><td></td></tr>")));
    // The risk ratio and its two limits are blank, but the name of the method stays, as it does
    // not depend on the counts.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><th>リスク比</th><td></td><td></td><td></td><td>Katz</td></tr>")));
    EXPECT_FALSE(html.contains(QStringLiteral("0.531645615819319")));
    // The old risk ratio is looked for in the whole table, so that it cannot turn up in another
    // cell either.
    EXPECT_FALSE(html.contains(
        QString::fromStdString(FormatGeneral(ComputeEffectMeasures(40, 15, 15, 3).rr.value, '.'))));
    // The note must be the last row, and it gives changed counts as the reason for the blanks.
    EXPECT_TRUE(html.endsWith(QStringLiteral(
        "<tr><th>注</th><td>空欄は省いた値です（計算の後で度数が変わりました）</td></tr>\n"
        "</table>\n")))
        << html.toStdString();
}

// A Calculate stopped by a zero total leaves the tests' results of the table
// before; the effect sizes are of this table.
TEST_F(EffectAreaTest, AFailedCalculateThenCopyLeavesOutTheTestsOfTheEarlierTable) {
    Click("BtnCalc");
    EnterTable("0", "0", "15", "3");
    Click("BtnCalc");
    ASSERT_EQ(ErrorBoxes.size(), 1u);
    // The effect sizes were computed for the new counts before the tests stopped, so none of them
    // is marked.
    ExpectStaleValues(false, false);
    Click("BtnClip");

    EXPECT_EQ(ClipboardText(), BuildReport(Form->Table(), '.'));
    const QString html = Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>カイ２乗（参考）</th><td></td></tr>")));
    // The chi-square of the first table: 73 * (40 * 3 - 15 * 15)^2 / (55 * 18 * 55 * 18) = 0.8212.
    EXPECT_FALSE(html.contains(QStringLiteral("0.821166207529844")));
    // NA and a blank differ: the risk ratio is current but undefined for an empty row, while a
    // blank stands for a value left out.
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>リスク比</th><td>NA</td>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<td>空欄は省いた値です（この表の計算が途中で止まりました）</td>")))
        << html.toStdString();
}

// 40 15 / 15 3: the risk difference's interval holds 0, so NNT's runs from
// 1/U up through infinity and on from minus infinity to 1/L.
TEST_F(EffectAreaTest, AnNntIntervalThroughInfinityIsSaidBesideItsRow) {
    Click("BtnCalc");
    const EffectMeasures m = ComputeEffectMeasures(40, 15, 15, 3);
    // The two conditions set up the case: without an interval on both sides of 0 there is no
    // passage through infinity to report.
    ASSERT_LT(m.rd_newcombe_lower.value, 0);
    ASSERT_GT(m.rd_newcombe_upper.value, 0);
    const auto full = [](long double x) { return QString::fromStdString(FormatGeneral(x, '.')); };
    // The risk difference is 40/55 - 15/18 = -7/66, so the NNT is -66/7, about -9.43. Taking
    // reciprocals changes the limits over: the lower NNT field holds 1/U and the upper one 1/L.
    EXPECT_TRUE(Tip("EffectNnt").startsWith(full(1 / m.rd.value)));
    EXPECT_TRUE(Tip("EffectNntLower").startsWith(full(1 / m.rd_newcombe_upper.value)));
    EXPECT_TRUE(Tip("EffectNntUpper").startsWith(full(1 / m.rd_newcombe_lower.value)));
    EXPECT_EQ(Control<QLabel>("EffectNntNote").text(),
              QStringLiteral("区間は無限大を通ります：\nNNT ≥ 下限 または\nNNT ≤ 上限"));
    EXPECT_EQ(Control<QLabel>("EffectNntMethod").text(), QStringLiteral("Altman"));

    // Here the risk difference is 40/43 - 3/18, about 0.76, and its interval lies wholly above 0,
    // so the note must be gone.
    EnterTable("40", "3", "3", "15");
    Click("BtnCalc");
    ASSERT_GT(ComputeEffectMeasures(40, 3, 3, 15).rd_newcombe_lower.value, 0);
    EXPECT_TRUE(Control<QLabel>("EffectNntNote").text().isEmpty());
}

// Rounded to their decimals these would read 0.0000 and 0.00000000.
TEST_F(EffectAreaTest, ASmallValueIsShownInExponentForm) {
    const TTableCase cases[] = {
        {"a risk difference of -1.25E-5", "10000", "10000", "10000", "10001"},
        {"mid-p values far below 1E-8", "100", "0", "0", "100"},
    };
    for (const TTableCase& table : cases) {
        SCOPED_TRACE(table.name);
        Calculate(table);
        // Picks the field that each table is meant to test. The comparison goes through
        // std::string because two char pointers would be compared by address.
        const char* field = table.a == std::string("100") ? "EffectMidpTwoSided" : "EffectRd";
        EXPECT_NE(Shown(field).find("E-"), std::string::npos) << Shown(field);
        ExpectFaithful(Field(field));
        // The remark on the exponent form must also reach assistive technology, not just the
        // tooltip.
        EXPECT_TRUE(Field(field).accessibleDescription().contains(QStringLiteral("指数形式")));
    }
}

// Alt+L reaches the level field from anywhere in the window.
TEST_F(EffectAreaTest, TheLevelFieldHasItsAccessKey) {
    const auto& label = Control<QLabel>("labelLevel");
    EXPECT_EQ(label.text(), QStringLiteral("信頼水準(&L)"));
    EXPECT_EQ(label.buddy(), &Field("EffectLevel"));
    // The key goes to a count field, so the focus has to move across the window.
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &Field("EffectLevel"));
}

// Every caption is as wide as its text, nothing overlaps, and under Japanese
// the area keeps the height the window gives it.
TEST_F(EffectAreaTest, TheAreaLaysOutItsControlsWithoutClippingThem) {
    // Fills the values and notes first, so that the layout is judged with its texts in place.
    Click("BtnCalc");
    const TEffectArea& area = Area();
    EXPECT_LE(area.minimumSizeHint().height(), TEffectArea::kHeight);
    EXPECT_LE(area.minimumSizeHint().width(), area.width());
    // The controls shown, in the area's coordinates; a container of others
    // (the design choice) is not compared with what it holds.
    std::vector<std::pair<const QWidget*, QRect>> shown;
    // Keeps the visible widgets that have no visible widget inside them. Positions are mapped to
    // the area, because a nested widget's own geometry is relative to its parent.
    for (const QWidget* child : area.findChildren<QWidget*>())
        if (child->isVisible() && !child->geometry().isEmpty() &&
            std::ranges::none_of(child->findChildren<QWidget*>(),
                                 [](const QWidget* inner) { return inner->isVisible(); }))
            shown.emplace_back(child, QRect(child->mapTo(&area, QPoint(0, 0)), child->size()));
    for (const auto& [child, place] : shown) {
        const std::string name = child->objectName().toStdString();
        EXPECT_TRUE(area.rect().contains(place)) << name;
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            // A caption that wraps needs enough height at its present width; one that does not
            // wrap needs enough width.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().width();
            EXPECT_GE(label->wordWrap() ? label->height() : label->width(), needed) << name;
        }
        for (const auto& [other, otherPlace] : shown) {
            if (other != child) {
                EXPECT_FALSE(place.intersects(otherPlace))
                    << name << " " << other->objectName().toStdString();
            }
        }
    }
}

} // namespace
