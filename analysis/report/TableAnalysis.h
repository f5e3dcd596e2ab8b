#pragma once

#include <array>
#include <cstdint>

// One 2x2 contingency table and everything derived from it:
//
//             column 1   column 2   row total
//   row 1     a          b          n1_ = a + b
//   row 2     c          d          n2_ = c + d
//   total     n_1        n_2        n
//
// The refresh operations rewrite the totals, expected frequencies and Yates
// condition; the result fields change only in the calculation steps. An
// operation that fails leaves every field it had not yet stored unchanged.
struct TTableAnalysis {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    // 64-bit, so that the totals of nine-digit counts do not wrap.
    std::int64_t n1_ = 0;
    std::int64_t n2_ = 0;
    std::int64_t n_1 = 0;
    std::int64_t n_2 = 0;
    std::int64_t n = 0;
    long double Ea = 0;
    long double Eb = 0;
    long double Ec = 0;
    long double Ed = 0;
    bool YatesOK = false;
    long double ChiSq = 0;
    long double ChiSqP = 0;
    long double YatesChiSq = 0;
    long double YatesP = 0;
    long double FisherP1 = 0; // two-sided; -1 when not computed
    long double FisherP2 = 0; // one-sided; -1 when not computed

    // A record of the four counts a, b, c, d, every other field 0.
    static TTableAnalysis OfCounts(const std::array<std::int32_t, 4>& counts);
    // The four counts a, b, c, d; every other field stays as it is.
    void SetCounts(const std::array<std::int32_t, 4>& counts);

    void RefreshMargins();
    void RefreshExpected();
    void CalcChiSq();
    void CalcYatesChiSq();
    void CalcFisher(bool oneSided);

private:
    long double MarginQuotient() const;
};

// The steps of the whole analysis, in the window's order.
enum class TAnalysisStep {
    RefreshMargins,
    RefreshExpected,
    CalcChiSq,
    CalcYatesChiSq,
    CalcFisherTwoSided,
    CalcFisherOneSided,
};

// The whole analysis in the window's order, from the margins up to and
// including `last`. A step that fails raises its error and leaves the later
// fields as they were; `failed`, when given, is then set to that step.
void AnalyseWholeTable(TTableAnalysis& table,
                       TAnalysisStep last = TAnalysisStep::CalcFisherOneSided,
                       TAnalysisStep* failed = nullptr);
