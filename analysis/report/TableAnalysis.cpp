#include "analysis/report/TableAnalysis.h"

#include "analysis/fisher/Prob.h"
#include "analysis/numeric/CheckedDivide.h"
#include "analysis/numeric/ExtendedPrecision.h"

#include <cmath>

namespace {

// Upper probability of a chi-square statistic with one degree of freedom;
// -1 marks a negative statistic, which only negative counts produce.
long double UpperProbability(long double x) {
    if (x == 0)
        return 1;
    if (x < 0)
        return -1;
    return ChiSquareUpper(1, x);
}

} // namespace

TTableAnalysis TTableAnalysis::OfCounts(const std::array<std::int32_t, 4>& counts) {
    TTableAnalysis table;
    table.SetCounts(counts);
    return table;
}

void TTableAnalysis::SetCounts(const std::array<std::int32_t, 4>& counts) {
    a = counts[0];
    b = counts[1];
    c = counts[2];
    d = counts[3];
}

void TTableAnalysis::RefreshMargins() {
    n1_ = std::int64_t{a} + b;
    n2_ = std::int64_t{c} + d;
    n_1 = std::int64_t{a} + c;
    n_2 = std::int64_t{b} + d;
    n = n1_ + n2_;
}

void TTableAnalysis::RefreshExpected() {
    // Each product of two totals is exact in extended; the quotient is the
    // only rounding. Only the first quotient can fail (n = 0).
    const long double N = n;
    Ea = CheckedDivide(static_cast<long double>(n1_) * n_1, N);
    Eb = CheckedDivide(static_cast<long double>(n1_) * n_2, N);
    Ec = CheckedDivide(static_cast<long double>(n2_) * n_1, N);
    Ed = CheckedDivide(static_cast<long double>(n2_) * n_2, N);
    if (n > 40)
        YatesOK = true;
    else if (n < 20)
        YatesOK = false;
    else
        YatesOK = Ea >= 5.0L && Eb >= 5.0L && Ec >= 5.0L && Ed >= 5.0L;
}

// n / (n1_ n2_ n_1 n_2), divided in this order, so that the first zero total
// decides the error.
long double TTableAnalysis::MarginQuotient() const {
    long double q = n;
    for (const std::int64_t total : {n1_, n2_, n_1, n_2})
        q = CheckedDivide(q, total);
    return q;
}

void TTableAnalysis::CalcChiSq() {
    const long double A = a, B = b, C = c, D = d;
    const long double diff = A * D - B * C;
    const long double q = MarginQuotient();
    ChiSq = (diff * diff) * q;
    ChiSqP = UpperProbability(ChiSq);
}

void TTableAnalysis::CalcYatesChiSq() {
    const long double A = a, B = b, C = c, D = d, N = n;
    const long double diff = A * D - B * C;
    // The correction never goes past zero: when |ad - bc| < n/2 the corrected
    // difference is 0, so the statistic cannot exceed the uncorrected one.
    long double e = std::fabs(diff) - (N / 2.0L);
    if (e < 0)
        e = 0;
    const long double q = MarginQuotient();
    YatesChiSq = (e * e) * q;
    YatesP = UpperProbability(YatesChiSq);
}

void TTableAnalysis::CalcFisher(bool oneSided) {
    const long double r = FisherExact(a, b, c, d, oneSided);
    (oneSided ? FisherP2 : FisherP1) = r;
}

void AnalyseWholeTable(TTableAnalysis& table, TAnalysisStep last, TAnalysisStep* failed) {
    using enum TAnalysisStep;
    for (const TAnalysisStep step : {RefreshMargins, RefreshExpected, CalcChiSq, CalcYatesChiSq,
                                     CalcFisherTwoSided, CalcFisherOneSided}) {
        if (step > last)
            return;
        if (failed)
            *failed = step;
        switch (step) {
        case RefreshMargins:
            table.RefreshMargins();
            break;
        case RefreshExpected:
            table.RefreshExpected();
            break;
        case CalcChiSq:
            table.CalcChiSq();
            break;
        case CalcYatesChiSq:
            table.CalcYatesChiSq();
            break;
        case CalcFisherTwoSided:
            table.CalcFisher(false);
            break;
        case CalcFisherOneSided:
            table.CalcFisher(true);
            break;
        }
    }
}
