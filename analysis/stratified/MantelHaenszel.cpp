#include "analysis/stratified/MantelHaenszel.h"

#include "analysis/numeric/ExtendedExp.h"
#include "analysis/stratified/QuotientSum.h"
#include "analysis/stratified/StratumMargins.h"

#include <cmath>

// The sums of positive terms are formed term by term in extended precision:
// each term is a product of at most three exact integers divided by n or n^2,
// a few roundings, and a sum of positive terms cancels nothing, so the sums
// keep a relative error of about K 2^-64 for K strata.

namespace {

// ratio e^(-+z sqrt(variance)), each limit a NA when the ratio is 0 or
// infinite (the variance then has no meaning).
void SetRatio(long double numerator, long double denominator, long double variance, long double z,
              MeasureValue& ratio, MeasureValue& lower, MeasureValue& upper) {
    if (denominator == 0) {
        ratio = numerator > 0 ? MeasureValue::Infinite() : MeasureValue::NotAvailable();
        return;
    }
    const long double r = numerator / denominator;
    ratio = MeasureValue::Of(r);
    if (numerator == 0)
        return;
    const long double spread = ExtendedExp(z * std::sqrt(variance));
    lower = MeasureValue::Of(r / spread);
    upper = MeasureValue::Of(r * spread);
}

void SetOddsRatio(std::span<const Stratum> strata, long double z, StratifiedMeasures& measures) {
    long double R = 0, S = 0, PR = 0, PSQR = 0, QS = 0;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        const long double n = static_cast<long double>(t.n);
        const long double nn = n * n;
        const long double ad = static_cast<long double>(t.a * t.d);
        const long double bc = static_cast<long double>(t.b * t.c);
        const long double P = static_cast<long double>(t.a + t.d);
        const long double Q = static_cast<long double>(t.b + t.c);
        R += ad / n;
        S += bc / n;
        PR += P * ad / nn;
        PSQR += (P * bc + Q * ad) / nn;
        QS += Q * bc / nn;
    }
    long double variance = 0;
    if (R > 0 && S > 0)
        variance = PR / (2 * R * R) + PSQR / (2 * R * S) + QS / (2 * S * S);
    SetRatio(R, S, variance, z, measures.or_mh, measures.or_mh_lower, measures.or_mh_upper);
}

// The Greenland-Robins numerator n1 n2 m1 - a c n is a d n1 + b c n2, a
// sum of positive products.
void SetRiskRatio(std::span<const Stratum> strata, long double z, StratifiedMeasures& measures) {
    long double R = 0, S = 0, G = 0;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        const long double n = static_cast<long double>(t.n);
        const long double n1 = static_cast<long double>(t.n1);
        const long double n2 = static_cast<long double>(t.n2);
        R += t.a * n2 / n;
        S += t.c * n1 / n;
        G += (static_cast<long double>(t.a * t.d) * n1 + static_cast<long double>(t.b * t.c) * n2) /
             (n * n);
    }
    const long double variance = R > 0 && S > 0 ? G / R / S : 0;
    SetRatio(R, S, variance, z, measures.rr_mh, measures.rr_mh_lower, measures.rr_mh_upper);
}

// Sato's P = sum of (2 n1^2 c - 2 n2^2 a + n1 n2 (n2 - n1)) / (2 n^2), whose
// terms may cancel: their numerators are exact in 128 bits (below 2^98).
void SetRiskDifference(std::span<const Stratum> strata, long double crossDifferences, long double z,
                       StratifiedMeasures& measures) {
    long double W = 0, Q = 0;
    QuotientSum P;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        const long double n = static_cast<long double>(t.n);
        W += ExactProduct(t.n1, t.n2) / n;
        Q += static_cast<long double>(t.a * t.d + t.b * t.c) / (2 * n);
        const __int128 n1 = t.n1, n2 = t.n2;
        P.Add(2 * n1 * n1 * t.c - 2 * n2 * n2 * t.a + n1 * n2 * (n2 - n1), 2 * __int128{t.n} * t.n);
    }
    if (W == 0)
        return;
    const long double rd = crossDifferences / W;
    measures.rd_mh = MeasureValue::Of(rd);
    const long double variance = (rd * P.Value() + Q) / (W * W);
    if (variance < 0)
        return;
    const long double halfWidth = z * std::sqrt(variance);
    measures.rd_mh_lower = MeasureValue::Of(rd - halfWidth);
    measures.rd_mh_upper = MeasureValue::Of(rd + halfWidth);
}

} // namespace

long double SumOfCrossDifferences(std::span<const Stratum> strata) {
    QuotientSum sum;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        sum.Add(t.CrossDifference(), t.n);
    }
    return sum.Value();
}

void FillMantelHaenszelEstimates(std::span<const Stratum> strata, long double crossDifferences,
                                 long double z, StratifiedMeasures& measures) {
    SetOddsRatio(strata, z, measures);
    SetRiskRatio(strata, z, measures);
    SetRiskDifference(strata, crossDifferences, z, measures);
}
