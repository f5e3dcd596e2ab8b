/*
 * Checks the HTML that ResultTableHtml makes of a table's counts, tests and effect sizes. Cells
 * turns it back into rows of text, and the tests address these by number, so a row added or moved
 * shifts the indices after it. Counts and totals come first, then expected counts and six test
 * rows, then the level and the effect sizes if effects are given, and last a note if values were
 * left out. The helpers supply a table, its effects and the counts that each result was computed
 * from; when those counts differ from the table's, the cells must be blank.
 */
#include "window/ResultTableHtml.h"

#include "analysis/numeric/NumberFormat.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using TRows = std::vector<std::vector<QString>>;

// The cells of every row, in order, unescaped.
TRows Cells(const std::string& html) {
    TRows rows;
    const QString text = QString::fromStdString(html);
    // Lazy, so that a match ends at the first closing tag. The dot matches no line break and the
    // tag has no attributes, so a row written in another way would not be found.
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<t[hd]>(.*?)</t[hd]>"));
    for (const auto& r : row.globalMatch(text)) {
        // Only &lt; is turned back below; another entity would stay in the text as written.
        std::vector<QString> cells;
        for (const auto& c : cell.globalMatch(r.captured(1)))
            cells.push_back(c.captured(1).replace(QStringLiteral("&lt;"), QStringLiteral("<")));
        // A row without cells is kept as well, so that the indices stay those of the HTML's rows.
        rows.push_back(cells);
    }
    return rows;
}

// Row 1 and column 1 both total 55 out of 73, so the expected count Ea is 55 × 55 / 73 =
// 41.4383561643836.
constexpr TCounts kDefaultCounts{40, 15, 15, 3};

TTableAnalysis DefaultTable() {
    TTableAnalysis table{.a = 40, .b = 15, .c = 15, .d = 3};
    AnalyseWholeTable(table);
    return table;
}

// Gives all five origins the same counts, as after a Calculate that ran to its end on them.
TTestOrigins TestsOf(const TCounts& counts) {
    return {counts, counts, counts, counts, counts};
}

// Measures of the default table at 90 %, as far as the rows below look.
TShownEffects EffectsAtNinety() {
    // The values are set by hand, not computed from the counts. Measures left unset appear as NA,
    // as the conditional odds ratio does.
    TShownEffects effects;
    effects.Counts = kDefaultCounts;
    effects.LevelPercent = 90;
    // With the lower tail chosen, the mid-p row shows midp_less, 0.25, and not midp_greater, 0.75.
    effects.UpperTail = false;
    effects.Measures.or_haldane = MeasureValue::Of(2.5L);
    effects.Measures.or_haldane_lower = MeasureValue::Of(0.125L);
    effects.Measures.or_haldane_upper = MeasureValue::Infinite();
    effects.Measures.haldane_corrected = true;
    effects.Measures.nnt = MeasureValue::Of(-20);
    effects.Measures.nnt_lower = MeasureValue::Of(-50);
    effects.Measures.nnt_upper = MeasureValue::Of(-12.5L);
    effects.Measures.midp_less = MeasureValue::Of(0.25L);
    effects.Measures.midp_greater = MeasureValue::Of(0.75L);
    return effects;
}

// Rows 0 to 8 hold the counts and totals, and the expected counts fill 9 to 12.
constexpr std::size_t kFirstTestRow = 13;
constexpr std::size_t kTestRows = 6;
// The first 19 rows are there without effects too; the level's row and one more precede the first
// effect.
constexpr std::size_t kFirstEffectRow = 19 + 2;

TEST(ResultTableHtmlTest, OneValuePerCellWithItsLabel) {
    const TRows rows =
        Cells(ResultTableHtml(DefaultTable(), TestsOf(kDefaultCounts), std::nullopt, 95, '.'));
    // Guards the indexing below. Nothing is left out here, so 19 also means that no note was
    // added.
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], (std::vector<QString>{QStringLiteral("度数 a（行1・列1）"), "40"}));
    EXPECT_EQ(rows[8], (std::vector<QString>{QStringLiteral("総度数 n"), "73"}));
    EXPECT_EQ(rows[9], (std::vector<QString>{QStringLiteral("期待度数 Ea"), "41.4383561643836"}));
    EXPECT_EQ(rows[13][1], "0.531645615819319");
    EXPECT_EQ(rows[18], (std::vector<QString>{QStringLiteral("カイ２乗（参考）の上側確率"),
                                              "0.364839414695189"}));
}

TEST(ResultTableHtmlTest, EffectSizesWithTheirIntervalsMethodAndLevel) {
    const TRows rows =
        Cells(ResultTableHtml(DefaultTable(), TestsOf(kDefaultCounts), EffectsAtNinety(), 90, ','));

    ASSERT_EQ(rows.size(), 19u + 2 + kEffectRowCount);
    EXPECT_EQ(rows[9][1], "41,4383561643836");
    EXPECT_EQ(rows[19], (std::vector<QString>{QStringLiteral("信頼水準（%）"), "90"}));
    EXPECT_EQ(rows[22], (std::vector<QString>{QStringLiteral("オッズ比（標本）（Haldaneの½補正）"),
                                              "2,5", "0,125", "Inf", "Woolf"}));
    EXPECT_EQ(rows[21], (std::vector<QString>{QStringLiteral("オッズ比（条件付き最尤推定）"), "NA",
                                              "NA", "NA", QStringLiteral("正確")}));
    EXPECT_EQ(rows[25], (std::vector<QString>{QStringLiteral("NNT（治療必要数）"), "-20", "-50",
                                              "-12,5", "Altman"}));
    // With no value left out there is no note, so the last row is still an effect.
    EXPECT_EQ(rows.back(), (std::vector<QString>{QStringLiteral("mid-p（片側）"), "0,25"}));
}

// A risk difference whose interval holds 0: NNT's lower limit is positive,
// its upper one negative, and the row says what that means.
TEST(ResultTableHtmlTest, AnNntIntervalThroughInfinityIsSaidInItsRow) {
    TShownEffects effects = EffectsAtNinety();
    // Limits of one sign, such as -50 and -12.5, get no remark; 8 with -Inf adds a sixth cell to
    // the row.
    effects.Measures.nnt_lower = MeasureValue::Of(8);
    effects.Measures.nnt_upper = MeasureValue::Infinite(true);
    const TRows rows =
        Cells(ResultTableHtml(DefaultTable(), TestsOf(kDefaultCounts), effects, 90, '.'));
    EXPECT_EQ(rows[25], (std::vector<QString>{
                            QStringLiteral("NNT（治療必要数）"), "-20", "8", "-Inf", "Altman",
                            QStringLiteral("区間は無限大を通ります： NNT ≥ 下限 または "
                                           "NNT ≤ 上限")}));
}

// Values of other counts or another level, and values never computed, leave
// their cells empty; the last row says why.
TEST(ResultTableHtmlTest, LeavesOutEveryValueThatIsNotOfThisTableAndLevel) {
    // A single count that differs by one is enough to make a result one of another table.
    constexpr TCounts kOther{41, 15, 15, 3};
    TTestOrigins stopped = TestsOf(kOther);
    // Calculated names this table while the test results are still of the other: the state of a
    // run that ended early.
    stopped.Calculated = kDefaultCounts;
    TTestOrigins fisherOfThis = TestsOf(kOther);
    fisherOfThis.FisherTwoSided = kDefaultCounts;
    TTableAnalysis tooLarge = DefaultTable();
    // Marks Fisher's test as not computed, so its row is blank although its origin is this table.
    // The other tests are blank for their counts, and the note joins both reasons.
    tooLarge.FisherP1 = -1;
    TShownEffects otherCounts = EffectsAtNinety();
    otherCounts.Counts = kOther;
    TTableAnalysis empty{};
    AnalyseWholeTable(empty, TAnalysisStep::RefreshMargins);
    // Set after the analysis, so that a blank cell can only come from the zero counts and not from
    // a zero in the field.
    empty.Ea = 41.4L; // left by the table before

    const struct {
        const char* name;
        TTableAnalysis table;
        TTestOrigins tests;
        std::optional<TShownEffects> effects;
        long double level;
        // Counted from kFirstTestRow: 0 stands for row 13.
        std::vector<std::size_t> emptyTestRows;
        bool effectsEmpty;
        // Limits depend on the level and estimates do not: measures made at 90 and shown at 95
        // keep their value and lose only the limits.
        bool limitsEmpty;
        const char* why;
    } cases[] = {
        {"before any Calculate",
         DefaultTable(),
         {},
         std::nullopt,
         95,
         {0, 1, 2, 3, 4, 5},
         false,
         false,
         "まだ計算していません"},
        {"counts changed after Calculate",
         DefaultTable(),
         TestsOf(kOther),
         otherCounts,
         90,
         {0, 1, 2, 3, 4, 5},
         true,
         true,
         "計算の後で度数が変わりました"},
        {"a Calculate that stopped",
         DefaultTable(),
         stopped,
         EffectsAtNinety(),
         90,
         {0, 1, 2, 3, 4, 5},
         false,
         false,
         "この表の計算が途中で止まりました"},
        {"level changed after Calculate",
         DefaultTable(),
         TestsOf(kDefaultCounts),
         EffectsAtNinety(),
         95,
         {},
         false,
         true,
         "計算の後で信頼水準が変わりました"},
        {"Fisher's test not computed",
         tooLarge,
         fisherOfThis,
         std::nullopt,
         95,
         {0, 1, 2, 3, 4, 5},
         false,
         false,
         "計算の後で度数が変わりました、表が大きすぎるためFisherの正確確率法は求めていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRows rows = Cells(ResultTableHtml(c.table, c.tests, c.effects, c.level, '.'));
        for (std::size_t i = 0; i < kTestRows; ++i) {
            const bool omitted = std::find(c.emptyTestRows.begin(), c.emptyTestRows.end(), i) !=
                                 c.emptyTestRows.end();
            EXPECT_EQ(rows[kFirstTestRow + i][1].isEmpty(), omitted) << "test row " << i;
        }
        if (c.effects) {
            // The level asked for is shown, 95 in the case of a changed level, not the 90 of the
            // measures.
            EXPECT_EQ(rows[19][1].toStdString(), FormatGeneral(c.level, '.'));
            for (std::size_t i = 0; i < kEffectRowCount; ++i) {
                const std::vector<QString>& row = rows[kFirstEffectRow + i];
                EXPECT_EQ(row[1].isEmpty(), c.effectsEmpty) << row[0].toStdString();
                // A row of two cells, such as mid-p, has no interval to check.
                if (row.size() > 2) {
                    EXPECT_EQ(row[2].isEmpty(), c.limitsEmpty) << row[0].toStdString();
                    EXPECT_EQ(row[3].isEmpty(), c.limitsEmpty) << row[0].toStdString();
                    // The method's name stays even where the limits are blank.
                    EXPECT_FALSE(row[4].isEmpty()) << row[0].toStdString();
                }
            }
            // Values left out are no Haldane-corrected ones.
            EXPECT_EQ(rows[kFirstEffectRow + 1][0].contains(QStringLiteral("Haldane")),
                      !c.effectsEmpty);
        }
        EXPECT_EQ(rows.back(),
                  (std::vector<QString>{
                      QStringLiteral("注"),
                      QStringLiteral("空欄は省いた値です（%1）").arg(QString::fromUtf8(c.why))}));
    }

    // The origins are four zeros like the table itself, so the reason given is the zero counts and
    // not a change of counts.
    const TRows rows = Cells(ResultTableHtml(empty, TestsOf({}), std::nullopt, 95, '.'));
    EXPECT_EQ(rows[9], (std::vector<QString>{QStringLiteral("期待度数 Ea"), ""}));
    EXPECT_EQ(rows.back()[1], QStringLiteral("空欄は省いた値です（度数がすべて0です）"));
}

} // namespace
