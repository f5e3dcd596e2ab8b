/*
 * Turns an analysed table into sectioned key=value text. The integer and real formatters both pass
 * their text to one line writer that appends to the report, so the order of the calls is the order
 * of the output.
 */
#include "analysis/report/Report.h"

#include "analysis/numeric/NumberFormat.h"

std::string BuildReport(const TTableAnalysis& t, char decimalSeparator) {
    std::string report;
    const auto line = [&report](const std::string& text) { report += text + "\r\n"; };
    const auto integer = [&line](const char* key, std::int64_t value) {
        line(key + FormatInteger(value));
    };
    const auto real = [&line, decimalSeparator](const char* key, long double value) {
        line(key + FormatGeneral(value, decimalSeparator));
    };

    line("[DATA]");
    line("");
    line("[SAMPLE VALUES]");
    integer("a=", t.a);
    integer("b=", t.b);
    integer("c=", t.c);
    integer("d=", t.d);
    line("[PERIPHERAL VALUES]");
    integer("n1_=", t.n1_);
    integer("n2_=", t.n2_);
    integer("n_1=", t.n_1);
    integer("n_2=", t.n_2);
    integer("n  =", t.n);
    line("[EXPECTED VALUES]");
    real("Ea=", t.Ea);
    real("Eb=", t.Eb);
    real("Ec=", t.Ec);
    real("Ed=", t.Ed);
    line("[YATES CONDITION]");
    // The word is a string_view, which operator+ does not join to a literal, hence the explicit
    // string.
    line("condition=" + std::string(YatesConditionWord(t.YatesOK)));
    line("");
    line("[RESULTS]");
    line("");
    line("[FISHER]");
    // A Fisher field still at -1, not computed, is printed as that number.
    real("P1=", t.FisherP1);
    real("P2=", t.FisherP2);
    line("[YATES]");
    real("CHISQ=", t.YatesChiSq);
    real("P=", t.YatesP);
    line("[CHISQ]");
    real("CHISQ=", t.ChiSq);
    real("P=", t.ChiSqP);
    return report;
}
