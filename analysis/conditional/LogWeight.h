#pragma once

#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/TableMargins.h"
#include "analysis/numeric/ExtendedPrecision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

// The log weights of the distribution of cell a continued to a real cell by
// the gamma function, in the forms the quadrature sums integrate.

// ln(1 + u) - u for |u| <= 1/2, without the cancellation of the difference:
// with r = u / (2 + u), ln(1 + u) = 2 artanh r and 2r - u = -u^2 / (2 + u),
// so it is -u^2 / (2 + u) + 2 r^3 (1/3 + r^2/5 + ...), to the given number
// of terms of the series (SeriesTerms).
constexpr std::array<long double, 24> InverseOdd{
    1 / 3.0L,  1 / 5.0L,  1 / 7.0L,  1 / 9.0L,  1 / 11.0L, 1 / 13.0L, 1 / 15.0L, 1 / 17.0L,
    1 / 19.0L, 1 / 21.0L, 1 / 23.0L, 1 / 25.0L, 1 / 27.0L, 1 / 29.0L, 1 / 31.0L, 1 / 33.0L,
    1 / 35.0L, 1 / 37.0L, 1 / 39.0L, 1 / 41.0L, 1 / 43.0L, 1 / 45.0L, 1 / 47.0L, 1 / 49.0L};
inline long double Log1pMinusIdentity(long double u, std::size_t terms) {
    const long double inverse = 1 / (2 + u), r = u * inverse, r2 = r * r;
    long double series = 0;
    for (std::size_t k = terms; k-- > 0;)
        series = series * r2 + InverseOdd[k];
    return -u * u * inverse + 2 * r * r2 * series;
}

// The terms of that series for every |u| up to uBound: until (r^2)^terms is
// below SeriesRest (|r| <= 1/3: 23 terms at most).
constexpr long double SeriesRest = 0x1p-70L;
inline std::size_t SeriesTerms(long double uBound) {
    const long double rBound = uBound / (2 - uBound), r2Bound = rBound * rBound;
    std::size_t terms = 1;
    for (long double power = r2Bound; power > SeriesRest && terms < InverseOdd.size();
         power = power * r2Bound)
        ++terms;
    return terms;
}

// ln w(p + s) - ln w(p) of the weights continued to a real s by the gamma
// function, for the table whose cell a is p, with cells A, B, C, D. By
// Stirling's series ln G(z2) - ln G(z1) = (z2 - 1/2) ln z2 - (z1 - 1/2) ln z1
// - (z2 - z1) + S, S the difference of the series' terms 1/(12 z),
// -1/(360 z^3) and 1/(1260 z^5) (the next, -1/(1680 z^7), is below 2^-70
// from z = 2^11 on).
// With z1 = X + 1 and z2 = z1 + v for each cell X (v = s for A and D, -s
// for B and C) and ln z2 = ln z1 + u + M(u), u = v / z1, M(u) = ln(1 + u) - u,
// the four cells' sum is
//   s (L0 + t) - s^2 (1/(A+1) + 1/(B+1) + 1/(C+1) + 1/(D+1))
//   + sum over the cells of -(z2 - 1/2) M(u) + u / 2 - S,
// with L0 = ln((B+1)(C+1) / ((A+1)(D+1))) formed once: where the ratio lies
// within 1/2 and 3/2, as log1p of the exact integer difference of the
// products over one of them; elsewhere as the log of the ratio, where that
// difference, nearly all of one product, would carry its rounding into the
// ratio's small distance from 0 (at a ratio of 10^-6, into its 13th digit,
// and times s into every weight). Each term is formed
// to a few units in the last place of its own size, which is that of the
// result or below; no large terms cancel.
class LogWeight {
public:
    LogWeight(const TableMargins& m, std::int64_t p, long double t)
        : a1_(static_cast<long double>(p + 1)), b1_(static_cast<long double>(m.row1 - p + 1)),
          c1_(static_cast<long double>(m.column1 - p + 1)),
          d1_(static_cast<long double>(m.n - m.row1 - m.column1 + p + 1)),
          smallest_(std::min(std::min(a1_, b1_), std::min(c1_, d1_))),
          inverseSum_(1 / a1_ + 1 / b1_ + 1 / c1_ + 1 / d1_), cells_{Cell(a1_), Cell(b1_),
                                                                     Cell(c1_), Cell(d1_)} {
        const __int128 bc = static_cast<__int128>(m.row1 - p + 1) * (m.column1 - p + 1);
        const __int128 ad = static_cast<__int128>(p + 1) * (m.n - m.row1 - m.column1 + p + 1);
        const __int128 difference = bc - ad;
        const long double adValue = static_cast<long double>(ad);
        const bool nearOne = 2 * (difference < 0 ? -difference : difference) <= ad;
        slopeAtZero_ = (nearOne ? std::log1p(static_cast<long double>(difference) / adValue)
                                : std::log(static_cast<long double>(bc) / adValue)) +
                       t;
        // The Taylor coefficients at s = 0: the slope, then from the
        // polygamma functions' asymptotic series psi' ~ 1/z + 1/(2 z^2) +
        // 1/(6 z^3), psi'' ~ -1/z^2 - 1/z^3, psi''' ~ 2/z^3 + 3/z^4.
        const auto trigamma = [](long double z) { return (1 + (0.5L + 1 / (6 * z)) / z) / z; };
        const auto tetragamma = [](long double z) { return -(1 + 1 / z) / (z * z); };
        const auto pentagamma = [](long double z) { return (2 + 3 / z) / (z * z * z); };
        series_[0] = 0;
        series_[1] = Slope(0);
        series_[2] = -(trigamma(a1_) + trigamma(b1_) + trigamma(c1_) + trigamma(d1_)) / 2;
        series_[3] = (tetragamma(b1_) + tetragamma(c1_) - tetragamma(a1_) - tetragamma(d1_)) / 6;
        series_[4] = -(pentagamma(a1_) + pentagamma(b1_) + pentagamma(c1_) + pentagamma(d1_)) / 24;
    }

    // Within |s| <= half of every cell, where the forms hold.
    bool Covers(long double s) const { return 2 * std::fabs(s) <= smallest_; }
    std::int64_t Reach() const { return static_cast<std::int64_t>(smallest_ / 2); }

    // The series terms that serve every s up to |s|.
    std::size_t TermsUpTo(long double s) const { return SeriesTerms(std::fabs(s) / smallest_); }

    // lw and its derivative in s, the latter from the digamma functions of
    // the cells, psi(z) ~ ln z - 1/(2 z) - 1/(12 z^2) + 1/(120 z^4), with
    // ln z2 = ln z1 + u + M(u) as above.
    struct Point {
        long double value, slope;
    };
    Point At(long double s, std::size_t terms) const {
        // sign: +1 for A and D, whose cells grow with s.
        const auto cell = [terms](const Cell& x, long double v, long double sign) {
            const long double u = v * x.inverse, z2 = x.z + v, inverse2 = 1 / z2;
            const long double inverse2Cube = inverse2 * inverse2 * inverse2;
            const long double stirling =
                -u * inverse2 / 12 + (x.inverseCube - inverse2Cube) / 360 +
                (inverse2Cube * inverse2 * inverse2 - x.inverseFifth) / 1260;
            const long double m = Log1pMinusIdentity(u, terms);
            const long double digammaRest =
                inverse2 * (0.5L + inverse2 * (1 / 12.0L - inverse2 * inverse2 / 120));
            return Point{-(z2 - 0.5L) * m + u / 2 - stirling, sign * (digammaRest - (u + m))};
        };
        const Point a = cell(cells_[0], s, 1), d = cell(cells_[3], s, 1);
        const Point b = cell(cells_[1], -s, -1), c = cell(cells_[2], -s, -1);
        return {s * slopeAtZero_ - (s * s) * inverseSum_ + a.value + d.value + b.value + c.value,
                slopeAtZero_ + a.slope + d.slope + b.slope + c.slope};
    }
    long double operator()(long double s) const { return At(s, TermsUpTo(s)).value; }
    long double Slope(long double s) const { return At(s, TermsUpTo(s)).slope; }

    // lw(centre + x) = sum of d_k x^k for |x| <= h, to ApproximationShare: d_0 and d_1
    // as above, and each further d_k from the asymptotic series of the
    // polygamma functions, -(-sign)^k / k! psi^(k-1)(z) for each cell z at
    // the centre (sign -1 for B and C), to the term in B_6. The terms of
    // each cell fall as z (h/z)^k / (k (k-1)); the polynomial ends once their
    // rest is below that. Nothing where that would take more than 23 terms.
    struct Taylor {
        std::array<long double, 24> d;
        std::size_t degree;
        long double operator()(long double x) const {
            long double sum = d[degree];
            for (std::size_t k = degree; k-- > 0;)
                sum = sum * x + d[k];
            return sum;
        }
        long double Slope(long double x) const {
            long double sum = degree * d[degree];
            for (std::size_t k = degree; k-- > 1;)
                sum = sum * x + k * d[k];
            return sum;
        }
    };
    std::optional<Taylor> TaylorAbout(long double centre, long double h) const {
        const std::array<long double, 4> z{a1_ + centre, b1_ - centre, c1_ - centre, d1_ + centre};
        const long double nearest = std::min(std::min(z[0], z[1]), std::min(z[2], z[3]));
        const long double q = h / nearest;
        Taylor p;
        p.degree = 1;
        for (long double rest = 4 * nearest * q * q / (1 - q); rest > ApproximationShare;
             rest = rest * q)
            if (++p.degree == p.d.size())
                return std::nullopt;
        const Point atCentre = At(centre, TermsUpTo(std::fabs(centre) + h));
        p.d[0] = atCentre.value;
        p.d[1] = atCentre.slope;
        for (std::size_t k = 2; k <= p.degree; ++k)
            p.d[k] = 0;
        for (int cell = 0; cell < 4; ++cell) {
            const long double inverse = 1 / z[cell];
            // (-sign)^k: +1 for B and C, (-1)^k for A and D.
            const bool alternating = cell == 0 || cell == 3;
            long double power = inverse; // z^-(k-1)
            for (std::size_t k = 2; k <= p.degree; ++k) {
                const long double K = static_cast<long double>(k);
                const long double i2 = inverse * inverse;
                const long double term =
                    power *
                    (1 / (K * (K - 1)) +
                     inverse * (1 / (2 * K) +
                                inverse * (1 / 12.0L + i2 * (-(K + 1) * (K + 2) / 720 +
                                                             i2 * (K + 1) * (K + 2) * (K + 3) *
                                                                 (K + 4) / 30240))));
                p.d[k] = p.d[k] - (alternating && k % 2 ? -term : term);
                power = power * inverse;
            }
        }
        return p;
    }

    // ln w(p + s) - ln w(p) = series[1] s + ... + series[4] s^4 + ...
    const std::array<long double, 5>& Series() const { return series_; }

private:
    struct Cell {
        long double z, inverse, inverseCube, inverseFifth; // of the cell plus 1
        explicit Cell(long double plusOne)
            : z(plusOne), inverse(1 / plusOne), inverseCube(inverse * inverse * inverse),
              inverseFifth(inverseCube * inverse * inverse) {}
    };

    long double a1_, b1_, c1_, d1_; // the cells plus 1
    long double smallest_, inverseSum_;
    std::array<Cell, 4> cells_;
    long double slopeAtZero_ = 0;
    std::array<long double, 5> series_;
};
