#include "window/ResultTableHtml.h"

#include "analysis/numeric/NumberFormat.h"

#include <initializer_list>

namespace {

class THtmlTable {
public:
    explicit THtmlTable(char separator) : FSeparator(separator) {}

    void Row(std::initializer_list<std::string> cells, const char* tag = "td") {
        FHtml += "<tr>";
        bool first = true;
        for (const std::string& cell : cells) {
            const char* cellTag = first ? "th" : tag;
            FHtml += std::string("<") + cellTag + ">" + Escaped(cell) + "</" + cellTag + ">";
            first = false;
        }
        FHtml += "</tr>\n";
    }
    std::string Number(long double x) const { return FormatGeneral(x, FSeparator); }
    std::string Measure(const MeasureValue& value) const {
        return value.IsFinite() ? Number(value.value) : std::string(MeasureWord(value.kind));
    }
    std::string Html() const {
        return "<meta charset=\"utf-8\">\n<table>\n" + FHtml + "</table>\n";
    }

private:
    static std::string Escaped(const std::string& text) {
        std::string escaped;
        for (const char ch : text) {
            if (ch == '<')
                escaped += "&lt;";
            else if (ch == '>')
                escaped += "&gt;";
            else if (ch == '&')
                escaped += "&amp;";
            else
                escaped += ch;
        }
        return escaped;
    }

    char FSeparator;
    std::string FHtml;
};

} // namespace

std::string ResultTableHtml(const TTableAnalysis& table,
                            const std::optional<TShownEffects>& effects, char decimalSeparator) {
    THtmlTable html(decimalSeparator);
    const auto integer = [](std::int64_t value) { return FormatInteger(value); };
    html.Row({"度数 a（行1・列1）", integer(table.a)});
    html.Row({"度数 b（行1・列2）", integer(table.b)});
    html.Row({"度数 c（行2・列1）", integer(table.c)});
    html.Row({"度数 d（行2・列2）", integer(table.d)});
    html.Row({"行1の合計 n1_", integer(table.n1_)});
    html.Row({"行2の合計 n2_", integer(table.n2_)});
    html.Row({"列1の合計 n_1", integer(table.n_1)});
    html.Row({"列2の合計 n_2", integer(table.n_2)});
    html.Row({"総度数 n", integer(table.n)});
    html.Row({"期待度数 Ea", html.Number(table.Ea)});
    html.Row({"期待度数 Eb", html.Number(table.Eb)});
    html.Row({"期待度数 Ec", html.Number(table.Ec)});
    html.Row({"期待度数 Ed", html.Number(table.Ed)});
    html.Row({"Fisherの正確確率法 両側検定の生起確率", html.Number(table.FisherP1)});
    html.Row({"Fisherの正確確率法 片側検定の生起確率", html.Number(table.FisherP2)});
    html.Row({"Yatesの補正をしたカイ２乗", html.Number(table.YatesChiSq)});
    html.Row({"Yatesの補正をしたカイ２乗の上側確率", html.Number(table.YatesP)});
    html.Row({"カイ２乗（参考）", html.Number(table.ChiSq)});
    html.Row({"カイ２乗（参考）の上側確率", html.Number(table.ChiSqP)});
    if (effects) {
        html.Row({"信頼水準（%）", html.Number(effects->LevelPercent)});
        html.Row({"効果量", "推定値", "信頼区間の下限", "信頼区間の上限", "区間の求め方"}, "th");
        const EffectMeasures& m = effects->Measures;
        for (const TEffectRow& row : EffectRows(m.haldane_corrected, effects->UpperTail)) {
            std::string label = row.Label;
            if (row.Lower == &EffectMeasures::or_haldane_lower)
                label += "（Haldaneの½補正）";
            if (row.Lower)
                html.Row({label, html.Measure(m.*row.Estimate), html.Measure(m.*row.Lower),
                          html.Measure(m.*row.Upper), row.Method});
            else
                html.Row({label, html.Measure(m.*row.Estimate)});
        }
    }
    return html.Html();
}
