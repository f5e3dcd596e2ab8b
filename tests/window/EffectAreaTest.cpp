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
#include "window/ResultTableHtml.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <cmath>
#include <cstdlib>

namespace {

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

    // The field shows the analysis value: a finite one in its tooltip in full,
    // an infinite one as the symbol, an undefined one as an empty, disabled
    // field with its reason.
    void ExpectShows(const std::string& name, const MeasureValue& value) const {
        const TSaNumEdit& field = Field(name.c_str());
        switch (value.kind) {
        case MeasureValue::Kind::Finite:
            EXPECT_TRUE(field.isEnabled()) << name;
            EXPECT_FALSE(field.DisplayText().empty()) << name;
            EXPECT_TRUE(
                field.toolTip().startsWith(QString::fromStdString(FormatGeneral(value.value, '.'))))
                << name << " " << field.toolTip().toStdString();
            break;
        case MeasureValue::Kind::PlusInf:
        case MeasureValue::Kind::MinusInf:
            EXPECT_EQ(FromCp932(field.DisplayText()), value.kind == MeasureValue::Kind::PlusInf
                                                          ? QStringLiteral("∞")
                                                          : QStringLiteral("-∞"))
                << name;
            break;
        case MeasureValue::Kind::NA:
            EXPECT_FALSE(field.isEnabled()) << name;
            EXPECT_TRUE(field.DisplayText().empty()) << name;
            EXPECT_FALSE(field.toolTip().isEmpty()) << name;
            break;
        }
    }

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
    EXPECT_EQ(Shown("EffectLevel"), "95");
    EXPECT_FALSE(Area().Shown().has_value());
}

TEST_F(EffectAreaTest, CalculateShowsTheMeasuresOfTheTable) {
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
    ASSERT_EQ(ErrorBoxes.size(), 1u);
    EXPECT_EQ(Status(), QStringLiteral("ChiSq..."));
    ASSERT_EQ(ComputeEffectMeasures(0, 0, 15, 3).rr.kind, MeasureValue::Kind::NA);
    EXPECT_EQ(Tip("EffectRr"), QStringLiteral("行の合計が0の行があるため求められません"));
    QTest::mouseClick(&Field("EffectRr"), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("行の合計が0の行があるため求められません"));
    if (ComputeEffectMeasures(0, 0, 15, 3).haldane_corrected) {
        EXPECT_TRUE(Note().contains(QStringLiteral("情報を持ちません")));
    }
}

TEST_F(EffectAreaTest, TheOneSidedMidPTakesTheTailOfTheOneSidedFisherTest) {
    EXPECT_FALSE(OneSidedIsUpperTail(40, 15, 15, 3));
    EXPECT_TRUE(OneSidedIsUpperTail(40, 3, 3, 15));
    // No association: the upper tail, as Fisher's one-sided test.
    EXPECT_TRUE(OneSidedIsUpperTail(2, 4, 3, 6));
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
        const long double before = Area().LevelPercent();
        const int beeps = ErrorBeepCount();
        Field("EffectLevel").setFocus(Qt::TabFocusReason);
        TypeAndTab(typed);
        if (accepted) {
            EXPECT_EQ(Area().LevelPercent(), std::strtold(typed, nullptr));
            EXPECT_EQ(ErrorBeepCount(), beeps);
        } else {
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
    EXPECT_EQ(Area().Shown()->Measures.or_exact_lower, at90.or_exact_lower);
    EXPECT_EQ(Area().Shown()->Measures.rr_katz_upper, at90.rr_katz_upper);
    ExpectShowsTheMeasuresOf(40, 15, 15, 3, 0.90L);
    // The fourfold display draws its rings at the same level.
    EXPECT_EQ(Control<TFourfoldDisplay>("FourfoldDisplay").ConfidenceLevel(), 0.90L);
}

// Copy keeps the report as the plain text and adds the table beside it.
TEST_F(EffectAreaTest, CopyPutsTheReportAndTheTableOnTheClipboard) {
    Click("BtnCalc");
    Click("BtnClip");
    EXPECT_EQ(ClipboardText(), BuildReport(Form->Table(), '.'));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasHtml());
    const QString html = data->html();
    EXPECT_EQ(html.toStdString(), ResultTableHtml(Form->Table(), Area().Shown(), '.'));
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
    const int room = field.width() - 4 - field.LeftMargin() - field.RightMargin();
    EXPECT_LE(QFontMetrics(field.font()).horizontalAdvance(FromCp932(shown)) + 1, room) << name;
    std::erase(shown, ',');
    const QString tip = field.toolTip();
    const long double full =
        std::strtold(tip.section(QStringLiteral("（"), 0, 0).toLatin1(), nullptr);
    const long double value = std::strtold(shown.c_str(), nullptr);
    const std::size_t e = shown.find('E');
    long double lastDigit = 0;
    if (e != std::string::npos) {
        const std::size_t point = shown.find('.');
        const long double decimals = point == std::string::npos ? 0 : e - point - 1;
        lastDigit = std::pow(10.0L, std::atoi(shown.c_str() + e + 1) - decimals);
        EXPECT_TRUE(tip.contains(QStringLiteral("指数形式"))) << name;
    } else {
        const std::size_t point = shown.find('.');
        lastDigit =
            std::pow(10.0L, point == std::string::npos ? 0.0L : -(shown.size() - point - 1.0L));
    }
    EXPECT_LE(std::fabs(value - full), lastDigit)
        << name << ": " << shown << " for " << tip.toStdString();
}

TEST_F(EffectAreaTest, NoResultFieldShowsAWrongNumberWithCountsNearTenToTheNinth) {
    const TTableCase cases[] = {
        {"nine-digit expected frequencies with decimals", "999999999", "1", "999999999",
         "999999999"},
        {"ten-digit expected frequencies", "999999999", "999999999", "999999999", "1"},
        {"a chi-square of ten digits", "999999999", "1", "1", "999999999"},
    };
    for (const TTableCase& table : cases) {
        SCOPED_TRACE(table.name);
        Calculate(table);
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
    EnterTable("100", "0", "0", "100");
    Click("BtnCalc");
    const std::string full = FormatGeneral(Form->Table().FisherP1, '.');
    ASSERT_NE(full.find("E-"), std::string::npos) << full;
    EXPECT_EQ(Tip("SaNumEditExE_pF1").toStdString(), full);
    EXPECT_EQ(std::strtold(Shown("SaNumEditExE_pF1").c_str(), nullptr), 0);
    EXPECT_EQ(Tip("SaNumEditExC10").toStdString(), FormatGeneral(Form->Table().Ea, '.'));
}

} // namespace
