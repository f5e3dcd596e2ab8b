/*
 * Computes association measures of a 2x2 table with rows a, b and c, d in multiprecision
 * arithmetic, and compares another set of measures with them. The normal quantile z of the level
 * is found first by bisection and passed with the counts to helpers that write straight into the
 * result's fields. A helper that finds a measure undefined leaves its field untouched, so the
 * comparison of kinds covers that outcome too. Values stay Real until Of rounds them, once each.
 * The comparison walks EffectMeasureFields and skips the conditional measures by name prefix.
 */
#include "tests/analysis/ClosedFormReference.h"

#include "analysis/measures/EffectMeasureFields.h"
#include "tests/analysis/MpfrReal.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <string_view>

namespace {

// The root of a monotone function by bisection over [-200, 200], to within
// 4e-34: well beyond the precision of a long double for roots from 1e-10 on.
template <typename Increasing> Real Bisect(Increasing increasingBelowRoot) {
    Real lo(-200.0L), hi(200.0L);
    // Each step halves the bracket of 400, and 400 / 2^120 is about 3e-34. The predicate must be
    // true below the root and false above it; a root outside the bracket would come back as one of
    // its ends.
    for (int i = 0; i < 120; ++i) {
        const Real mid = (lo + hi) / Real(2.0L);
        (increasingBelowRoot(mid) ? lo : hi) = mid;
    }
    return lo;
}

const Real Two(2.0L);

// Solves P(|Z| < z) = erf(z / sqrt(2)) = level; 0.95 gives z = 1.95996.
Real TwoSidedQuantile(long double level) {
    const Real l(level), root2 = Sqrt(Two);
    return Bisect([&](const Real& z) { return Erf(z / root2) < l; });
}

MeasureValue Of(const Real& x) {
    return MeasureValue::Of(x.Nearest());
}

void SetLogInterval(const Real& ratio, const Real& variance, const Real& z, MeasureValue& lower,
                    MeasureValue& upper) {
    // The ratio must be positive for its logarithm. The limits are symmetric about it as factors:
    // 40, 15, 15, 3 at 0.95 has odds ratio 0.533 and limits 0.135 and 2.108.
    const Real logRatio = Log(ratio), half = z * Sqrt(variance);
    lower = Of(Exp(logRatio - half));
    upper = Of(Exp(logRatio + half));
}

bool IsZero(const Real& x) {
    return x.Sign() == 0;
}

void SetOddsRatio(const Real& a, const Real& b, const Real& c, const Real& d, const Real& z,
                  MeasureValue& value, MeasureValue& lower, MeasureValue& upper) {
    const Real ad = a * d, bc = b * c, one(1.0L);
    // When both products are 0 the ratio is 0/0 and value stays as it was.
    if (!IsZero(bc))
        value = Of(ad / bc);
    else if (!IsZero(ad))
        value = MeasureValue::Infinite();
    // The variance sums the reciprocals of all four cells, so one zero cell rules out the limits
    // even where the ratio itself is finite.
    if (!IsZero(a) && !IsZero(b) && !IsZero(c) && !IsZero(d))
        SetLogInterval(ad / bc, one / a + one / b + one / c + one / d, z, lower, upper);
}

void SetRelativeRisk(const Real& a, const Real& b, const Real& c, const Real& d, const Real& z,
                     MeasureValue& value, MeasureValue& lower, MeasureValue& upper) {
    const Real n1 = a + b, n2 = c + d, one(1.0L);
    if (IsZero(n1) || IsZero(n2) || (IsZero(a) && IsZero(c)))
        return;
    if (IsZero(c)) {
        value = MeasureValue::Infinite();
        return;
    }
    const Real ratio = (a / n1) / (c / n2);
    value = Of(ratio);
    // A zero a gives a ratio of 0, which has no logarithm and so no limits.
    if (!IsZero(a))
        SetLogInterval(ratio, one / a - one / n1 + one / c - one / n2, z, lower, upper);
}

struct Wilson {
    Real lower, upper;
};

// Needs n > 0. Unlike the Wald interval it keeps a width at x = 0: there centre and spread are
// both z2 / 2, so the limits are 0 (up to rounding) and z2 / (n + z2), or 0.278 for n = 10 at
// 0.95.
Wilson WilsonLimits(const Real& x, const Real& n, const Real& z) {
    const Real z2 = z * z, four(4.0L);
    const Real centre = x + z2 / Two;
    const Real spread = z * Sqrt(x * (n - x) / n + z2 / four);
    return {(centre - spread) / (n + z2), (centre + spread) / (n + z2)};
}

} // namespace

long double ReferenceNormalUpperQuantile(long double upperProbability) {
    const Real p(upperProbability), root2 = Sqrt(Two);
    // The tail falls as z grows, hence p on the left of the comparison. Erfc keeps the relative
    // precision of a tiny p, which 1 - Erf would cancel away.
    return Bisect([&](const Real& z) { return p < Erfc(z / root2) / Two; }).Nearest();
}

long double ReferenceNormalTwoSidedQuantile(long double level) {
    return TwoSidedQuantile(level).Nearest();
}

EffectMeasures ReferenceClosedFormMeasures(std::int64_t a, std::int64_t b, std::int64_t c,
                                           std::int64_t d, long double level) {
    EffectMeasures m;
    const Real z = TwoSidedQuantile(level);
    const Real A(a), B(b), C(c), D(d), one(1.0L);
    const std::int64_t n1 = a + b, n2 = c + d, m1 = a + c, m2 = b + d, n = n1 + n2;

    // An empty margin would make an expected count, and the divisor of phi, 0.
    if (n1 > 0 && n2 > 0 && m1 > 0 && m2 > 0) {
        const Real N(n);
        Real g2(0.0L);
        // A zero cell is skipped because o ln o tends to 0 while Log(0) is infinite.
        for (const auto [o, row, column] :
             {std::array<std::int64_t, 3>{a, n1, m1}, {b, n1, m2}, {c, n2, m1}, {d, n2, m2}})
            if (o > 0)
                g2 = g2 + Real(o) * Log(Real(o) / (Real(row) * Real(column) / N));
        g2 = Two * g2;
        m.g2 = Of(g2);
        // The upper tail of chi-square with one degree of freedom, the square of a normal
        // variable.
        m.g2_p = Of(Erfc(Sqrt(g2 / Two)));
        // The margins are multiplied as Real, since the product of four large ones would overflow
        // 64 bits.
        m.phi = Of((A * D - B * C) / Sqrt(Real(n1) * Real(n2) * Real(m1) * Real(m2)));
    }

    SetOddsRatio(A, B, C, D, z, m.or_sample, m.or_woolf_lower, m.or_woolf_upper);
    SetRelativeRisk(A, B, C, D, z, m.rr, m.rr_katz_lower, m.rr_katz_upper);
    m.haldane_corrected = a == 0 || b == 0 || c == 0 || d == 0;
    if (m.haldane_corrected) {
        // All four cells are raised, not just the empty ones, so both ratios and their limits are
        // finite: 5, 0, 0, 5 gives an odds ratio of 5.5 * 5.5 / (0.5 * 0.5) = 121.
        const Real half(0.5L), ha = A + half, hb = B + half, hc = C + half, hd = D + half;
        SetOddsRatio(ha, hb, hc, hd, z, m.or_haldane, m.or_haldane_lower, m.or_haldane_upper);
        SetRelativeRisk(ha, hb, hc, hd, z, m.rr_haldane, m.rr_haldane_lower, m.rr_haldane_upper);
    } else {
        m.or_haldane = m.or_sample;
        m.or_haldane_lower = m.or_woolf_lower;
        m.or_haldane_upper = m.or_woolf_upper;
        m.rr_haldane = m.rr;
        m.rr_haldane_lower = m.rr_katz_lower;
        m.rr_haldane_upper = m.rr_katz_upper;
    }

    if (n1 > 0 && n2 > 0) {
        const Real N1(n1), N2(n2);
        const Real p1 = A / N1, p2 = C / N2, rd = p1 - p2;
        m.rd = Of(rd);
        // Equal proportions such as 1/3 and 2/6 round to the same Real, so their difference is
        // exactly 0.
        if (rd.Sign() == 0)
            m.nnt = MeasureValue::Infinite();
        else
            m.nnt = Of(one / rd);
        const Real wald = z * Sqrt(p1 * (one - p1) / N1 + p2 * (one - p2) / N2);
        m.rd_wald_lower = Of(rd - wald);
        m.rd_wald_upper = Of(rd + wald);
        const Wilson w1 = WilsonLimits(A, N1, z), w2 = WilsonLimits(C, N2, z);
        const auto square = [](const Real& x) { return x * x; };
        // The lowest difference pairs a low p1 with a high p2, so each limit combines opposite
        // Wilson limits.
        const Real lower = rd - Sqrt(square(p1 - w1.lower) + square(w2.upper - p2));
        const Real upper = rd + Sqrt(square(w1.upper - p1) + square(p2 - w2.lower));
        m.rd_newcombe_lower = Of(lower);
        m.rd_newcombe_upper = Of(upper);
        // Reciprocals swap the limits. When the interval of rd spans 0, nnt_lower exceeds
        // nnt_upper: -0.1 and 0.2 give 5 and -10.
        m.nnt_lower = upper.Sign() == 0 ? MeasureValue::Infinite() : Of(one / upper);
        m.nnt_upper = lower.Sign() == 0 ? MeasureValue::Infinite(true) : Of(one / lower);
    }
    return m;
}

namespace {

// A conditional field whose name matches no prefix here would be compared with a value the
// reference does not fill.
bool IsConditional(std::string_view name) {
    for (const std::string_view prefix :
         {"fisher_", "midp_", "or_cmle", "or_exact_", "or_midp_", "or_mue"})
        if (name.starts_with(prefix))
            return true;
    return false;
}

} // namespace

void ExpectClosedFormMeasuresMatch(const EffectMeasures& actual, const EffectMeasures& expected) {
    EXPECT_EQ(actual.haldane_corrected, expected.haldane_corrected);
    for (const EffectMeasureField& field : EffectMeasureFields) {
        if (IsConditional(field.name))
            continue;
        const MeasureValue& got = actual.*field.member;
        const MeasureValue& want = expected.*field.member;
        EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(want.kind)) << field.name;
        if (!got.IsFinite() || !want.IsFinite())
            continue;
        // The relative error below would divide by zero for an expected 0.
        if (std::fabs(want.value) < std::numeric_limits<long double>::min())
            EXPECT_EQ(got.value, 0) << field.name << " " << static_cast<double>(want.value);
        else
            EXPECT_LE(std::fabs(got.value - want.value) / std::fabs(want.value), 1e-13L)
                << field.name << ": " << std::setprecision(20) << got.value << " instead of "
                << want.value;
    }
}
