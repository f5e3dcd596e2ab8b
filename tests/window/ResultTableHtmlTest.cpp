/*
 * Reads the generated HTML back into rows of cell texts and compares chosen rows, so the tests
 * depend on labels, order and number format. Both tests start from the same analysed table and
 * differ in the decimal separator and in whether effect sizes are passed.
 */
#include "window/ResultTableHtml.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace {

using TRows = std::vector<std::vector<QString>>;

// The cells of every row, in order, unescaped.
TRows Cells(const std::string& html) {
    TRows rows;
    const QString text = QString::fromStdString(html);
    // The lazy .*? ends at the nearest closing tag; a greedy one would take all rows on a line as
    // one. A dot does not match a line break here, and the opening tag must have no attributes, or
    // the row is not found.
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<t[hd]>(.*?)</t[hd]>"));
    for (const auto& r : row.globalMatch(text)) {
        std::vector<QString> cells;
        // Only &lt; is turned back into its character; any other entity would stay as written in
        // the compared text.
        for (const auto& c : cell.globalMatch(r.captured(1)))
            cells.push_back(c.captured(1).replace(QStringLiteral("&lt;"), QStringLiteral("<")));
        rows.push_back(cells);
    }
    return rows;
}

TTableAnalysis DefaultTable() {
    TTableAnalysis table{.a = 40, .b = 15, .c = 15, .d = 3};
    // The expected counts and probabilities are results of this call, so it must come before the
    // table is rendered. Ea, for example, is 55 * 55 / 73 = 41.438...
    AnalyseWholeTable(table);
    return table;
}

TEST(ResultTableHtmlTest, OneValuePerCellWithItsLabel) {
    const TRows rows = Cells(ResultTableHtml(DefaultTable(), std::nullopt, '.'));
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], (std::vector<QString>{QStringLiteral("度数 a（行1・列1）"), "40"}));
    EXPECT_EQ(rows[8], (std::vector<QString>{QStringLiteral("総度数 n"), "73"}));
    EXPECT_EQ(rows[9], (std::vector<QString>{QStringLiteral("期待度数 Ea"), "41.4383561643836"}));
    EXPECT_EQ(rows[13][1], "0.531645615819319");
    EXPECT_EQ(rows[18], (std::vector<QString>{QStringLiteral("カイ２乗（参考）の上側確率"),
                                              "0.364839414695189"}));
}

TEST(ResultTableHtmlTest, EffectSizesWithTheirIntervalsMethodAndLevel) {
    // Only a few measures are set, and row 21 shows that one left unset is written as NA. An
    // infinite limit is written as Inf.
    TShownEffects effects;
    effects.LevelPercent = 90;
    // Selects which one-sided mid-p the last row shows: 0.25 from midp_less here, not 0.75 from
    // midp_greater.
    effects.UpperTail = false;
    effects.Measures.or_haldane = MeasureValue::Of(2.5L);
    effects.Measures.or_haldane_lower = MeasureValue::Of(0.125L);
    effects.Measures.or_haldane_upper = MeasureValue::Infinite();
    effects.Measures.haldane_corrected = true;
    effects.Measures.midp_less = MeasureValue::Of(0.25L);
    effects.Measures.midp_greater = MeasureValue::Of(0.75L);
    const TRows rows = Cells(ResultTableHtml(DefaultTable(), effects, ','));

    // The 19 rows of the plain table come first, then two more, then the effects from row 21. The
    // assertion also guards the indexing below.
    ASSERT_EQ(rows.size(), 19u + 2 + kEffectRowCount);
    EXPECT_EQ(rows[9][1], "41,4383561643836");
    EXPECT_EQ(rows[19], (std::vector<QString>{QStringLiteral("信頼水準（%）"), "90"}));
    EXPECT_EQ(rows[22], (std::vector<QString>{QStringLiteral("オッズ比（標本）（Haldaneの½補正）"),
                                              "2,5", "0,125", "Inf", "Woolf"}));
    EXPECT_EQ(rows[21], (std::vector<QString>{QStringLiteral("オッズ比（条件付き最尤推定）"), "NA",
                                              "NA", "NA", QStringLiteral("正確")}));
    EXPECT_EQ(rows.back(), (std::vector<QString>{QStringLiteral("mid-p（片側）"), "0,25"}));
}

} // namespace
