#include "tests/analysis/PairedReference.h"

#include "tests/analysis/BinomialOracle.h"
#include "tests/analysis/ClosedFormReference.h"
#include "tests/analysis/MpfrReal.h"

#include <algorithm>

namespace {

const Real Zero(0.0L), One(1.0L), Two(2.0L);

MeasureValue Of(const Real& x) {
    return MeasureValue::Of(x.Nearest());
}

Real Abs(const Real& x) {
    return x.Sign() < 0 ? Zero - x : x;
}

Real Min(const Real& x, const Real& y) {
    return x < y ? x : y;
}

// The upper probability of chi-square with one degree of freedom.
MeasureValue ChiSquareP(const Real& x) {
    return Of(Erfc(Sqrt(x / Two)));
}

// Tango's score statistic by its definition; +-Inf (or 0) where the
// denominator is 0 is left to the callers, which never evaluate there.
Real Score(const Real& b, const Real& c, const Real& n, const Real& delta) {
    const Real A = Two * n;
    const Real B = Zero - b - c + (Two * n - b + c) * delta;
    const Real C = Zero - c * delta * (One - delta);
    Real discriminant = B * B - Real(4.0L) * A * C;
    if (discriminant.Sign() < 0)
        discriminant = Zero;
    const Real q = (Sqrt(discriminant) - B) / (Two * A);
    return (b - c - n * delta) / Sqrt(n * (Two * q + delta * (One - delta)));
}

// The delta in (lo, hi) where the falling score reaches target, by
// bisection to 2^-250.
Real ScoreRoot(const Real& b, const Real& c, const Real& n, const Real& target, Real lo, Real hi) {
    for (int i = 0; i < 250; ++i) {
        const Real mid = (lo + hi) / Two;
        (target < Score(b, c, n, mid) ? lo : hi) = mid;
    }
    return (lo + hi) / Two;
}

// Wilson's limits of x of n, each as its distance from p = x / n:
// p - lower = z (z (x - n/2) + n sqrt(R)) / (n (n + z^2)) and
// upper - p = z (z (n/2 - x) + n sqrt(R)) / (n (n + z^2)), R = x (n - x) / n +
// z^2 / 4, the textbook limits with p taken out: equal distances come out
// equal.
struct WilsonDistances {
    Real below, above;
};

WilsonDistances Wilson(const Real& x, const Real& n, const Real& z) {
    const Real z2 = z * z, halfN = n / Two;
    const Real root = Sqrt(x * (n - x) / n + z2 / Real(4.0L));
    const Real scale = z / (n * (n + z2));
    return {scale * (z * (x - halfN) + n * root), scale * (z * (halfN - x) + n * root)};
}

// sqrt(e^2 - 2 phi e f + f^2), as sqrt((e - f)^2 + 2 (1 - phi) e f).
Real SquareAndAdd(const Real& e, const Real& f, const Real& phi) {
    const Real gap = e - f;
    return Sqrt(gap * gap + Two * (One - phi) * e * f);
}

} // namespace

PairedMeasures ReferencePairedMeasures(std::int64_t a, std::int64_t b, std::int64_t c,
                                       std::int64_t d, long double level) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    PairedMeasures r;
    const std::int64_t n = a + b + c + d, m = b + c;
    const Real A(a), B(b), C(c), D(d), N(n), M(m);
    const Real z(ReferenceNormalTwoSidedQuantile(level));

    if (m == 0) {
        r.mcnemar_exact_less = r.mcnemar_exact_greater = MeasureValue::Of(1);
        r.mcnemar_exact_two_sided = r.mcnemar_midp_two_sided = MeasureValue::Of(1);
    } else {
        const Real difference = B - C;
        const Real chisq = difference * difference / M;
        r.mcnemar_chisq = Of(chisq);
        r.mcnemar_p = ChiSquareP(chisq);
        Real corrected = Abs(difference) - One;
        if (corrected.Sign() < 0)
            corrected = Zero;
        r.mcnemar_cc_chisq = Of(corrected * corrected / M);
        r.mcnemar_cc_p = ChiSquareP(corrected * corrected / M);

        const ReferenceTails tails = ReferenceBinomialTails(b, m, 0);
        const Real less = Real(tails.below) + Real(tails.at);
        const Real greater = Real(tails.at) + Real(tails.above);
        r.mcnemar_exact_less = Of(less);
        r.mcnemar_exact_greater = Of(greater);
        r.mcnemar_exact_two_sided = Of(Min(One, Two * Min(less, greater)));
        const ReferenceTails smaller = ReferenceBinomialTails(std::min(b, c), m, 0);
        const Real midP = Real(smaller.below) + Real(smaller.at) / Two;
        r.mcnemar_midp_two_sided = b == c ? MeasureValue::Of(1) : Of(Min(One, Two * midP));

        r.or_paired = c == 0 ? MeasureValue::Infinite() : Of(B / C);
        const ReferenceLimits exact = ReferenceExactLimits(b, m, level);
        r.or_paired_exact_lower = exact.lowerOdds;
        r.or_paired_exact_upper = exact.upperOdds;
        const ReferenceLimits midLimits = ReferenceMidPLimits(b, m, level);
        r.or_paired_midp_lower = midLimits.lowerOdds;
        r.or_paired_midp_upper = midLimits.upperOdds;
        if (b > 0 && c > 0) {
            const Real logRatio = Log(B / C), half = z * Sqrt(One / B + One / C);
            r.or_paired_wald_lower = Of(Exp(logRatio - half));
            r.or_paired_wald_upper = Of(Exp(logRatio + half));
        }
    }
    if (n == 0)
        return r;

    const Real p1 = (A + B) / N, p2 = (A + C) / N, rd = p1 - p2;
    r.p1 = Of(p1);
    r.p2 = Of(p2);
    r.rd_paired = Of(rd);
    const Real wald = z * Sqrt((M / N - rd * rd) / N);
    r.rd_paired_wald_lower = Of(rd - wald);
    r.rd_paired_wald_upper = Of(rd + wald);

    const WilsonDistances w1 = Wilson(A + B, N, z), w2 = Wilson(A + C, N, z);
    const Real product = (A + B) * (C + D) * (A + C) * (B + D);
    const Real agreement = A * D - B * C;
    Real phi = Zero, corrected = Zero;
    if (product.Sign() > 0) {
        const Real root = Sqrt(product);
        phi = agreement / root;
        if (N / Two < agreement)
            corrected = (agreement - N / Two) / root;
        else if (agreement.Sign() < 0)
            corrected = phi;
    }
    r.rd_paired_newcombe_lower = Of(rd - SquareAndAdd(w1.below, w2.above, corrected));
    r.rd_paired_newcombe_upper = Of(rd + SquareAndAdd(w1.above, w2.below, corrected));
    r.rd_paired_newcombe_rawphi_lower = Of(rd - SquareAndAdd(w1.below, w2.above, phi));
    r.rd_paired_newcombe_rawphi_upper = Of(rd + SquareAndAdd(w1.above, w2.below, phi));

    // T falls from +Inf at -1 to 0 at rd and on to -Inf at 1 (where its
    // numerator is not 0).
    r.rd_paired_tango_lower =
        c == n ? MeasureValue::Of(-1) : Of(ScoreRoot(B, C, N, z, Zero - One, rd));
    r.rd_paired_tango_upper =
        b == n ? MeasureValue::Of(1) : Of(ScoreRoot(B, C, N, Zero - z, rd, One));
    return r;
}
