#include "analysis/unconditional/BernsteinSupremum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <queue>

namespace {

constexpr long double Unit = 0x1p-64L; // the extended unit roundoff
constexpr long double Unbounded = std::numeric_limits<long double>::max();

// The truncation of the sums: where a bound has to close the bracket, and
// where it only has to tell the pieces far below the best value apart.
constexpr long double Closing = 0x1p-60L, Sorting = 0x1p-12L;

struct Piece {
    long double lo, hi, upper;
    bool taylor; // whether the upper bound is the smaller of both
    bool operator<(const Piece& other) const { return upper < other.upper; }
};

struct PieceBounds {
    long double lower; // of P at the centre, or at the Taylor cubic's top
    long double upper; // of P over the piece
};

// With b_s(pi) = C(N, s) pi^s (1 - pi)^(N - s), c the centre and g_s = (s -
// N c) / (c (1 - c)): ln(1 + x) <= x gives b_s(c + t) <= b_s(c) e^(t g_s),
// so P(c + t) <= E(t) = sum h(s) b_s(c) e^(t g_s), a convex function of t
// whose largest value on the piece is at one of its ends. Its excess over P
// is about N t^2 / (2 c (1 - c)), so the bound tightens with the square of
// the width; times the Gaussian factor of the least curvature (below), it
// tightens with the cube. b_s(c) is walked from the binomial mode by the ratios of
// consecutive terms and normalised by their sum; e^(t g_s) by powers of
// e^(t / (c (1 - c))). Each side ends once the rest of its terms, bounded
// by a geometric series (the ratios fall outward), lies below tolerance
// times a lower bound of the supremum (reference, or the sum so far). Every
// rounding is bounded and the bounds widened by it. With withTaylor, also
// the Taylor bound of degree 3 with the fourth derivative bounded on the
// piece, which tightens with the cube of the width (where P is flat near its
// maximum, the tangent bound leaves many pieces of every width standing).
PieceBounds BoundPiece(const ConditionalShares& h, const std::vector<long double>& inverse,
                       long double lo, long double hi, long double reference, long double tolerance,
                       bool withTaylor) {
    const std::int64_t n = static_cast<std::int64_t>(h.upper.size()) - 1;
    const long double N = static_cast<long double>(n);
    const long double c = lo + (hi - lo) / 2, q = 1 - c;
    const long double tMinus = std::nextafter(lo - c, -Unbounded);
    const long double tPlus = std::nextafter(hi - c, Unbounded);
    const long double rc = c / q, cr = q / c, kappa = 1 / (c * q);
    const std::int64_t mode =
        std::clamp(static_cast<std::int64_t>(std::floor((N + 1) * c)), std::int64_t{0}, n);
    const long double modeG = (static_cast<long double>(mode) - N * c) * kappa;
    const long double rhoMinus = std::exp(tMinus * kappa), rhoPlus = std::exp(tPlus * kappa);
    const long double stepUp = std::max({1.0L, rhoMinus, rhoPlus});
    const long double stepDown = std::max({1.0L, 1 / rhoMinus, 1 / rhoPlus});
    constexpr long double Scale = 0x1p8000L; // the mode's term, far from both ends of the range
    constexpr long double FactorLimit = 0x1p5600L;

    // For the Taylor bound, the largest |g|, |g'|, |g''| and |g'''| over the
    // piece of each s, at one of its ends (g falls with pi, the others are
    // convex in it): g = s / pi - (N - s) / (1 - pi), |g'| = s / pi^2 +
    // (N - s) / (1 - pi)^2, |g''| <= 2 s / pi^3 + 2 (N - s) / (1 - pi)^3,
    // |g'''| = 6 s / pi^4 + 6 (N - s) / (1 - pi)^4.
    const bool inside = withTaylor && lo > 0 && hi < 1;
    const long double loQ = 1 - lo, hiQ = 1 - hi;
    const long double gLoS = 1 / lo + 1 / loQ, gLo0 = N / loQ, gHiS = 1 / hi + 1 / hiQ,
                      gHi0 = N / hiQ;
    const long double c2 = 1 / (c * c), q2 = 1 / (q * q);
    const std::array<long double, 4> firstAt{1 / (lo * lo), 1 / (loQ * loQ), 1 / (hi * hi),
                                             1 / (hiQ * hiQ)};
    const std::array<long double, 4> secondAt{2 / (lo * lo * lo), 2 / (loQ * loQ * loQ),
                                              2 / (hi * hi * hi), 2 / (hiQ * hiQ * hiQ)};
    const std::array<long double, 4> thirdAt{
        3 * firstAt[0] * firstAt[0], 3 * firstAt[1] * firstAt[1], 3 * firstAt[2] * firstAt[2],
        3 * firstAt[3] * firstAt[3]};
    const long double c3 = 2 * c2 / c, q3 = 2 * q2 / q;
    long double sumW = 0, sumLower = 0, eZero = 0, eMinus = 0, ePlus = 0, rest = 0;
    long double p0 = 0, p1 = 0, p2 = 0, p3 = 0, abs1 = 0, abs2 = 0, abs3 = 0, fourth = 0;
    long double l0 = 0, l1 = 0, l2 = 0, l3 = 0; // the same with the lower shares
    const auto add = [&](std::int64_t s, long double w, long double fMinus, long double fPlus) {
        const std::size_t k = static_cast<std::size_t>(s);
        const long double x = static_cast<long double>(s), y = N - x;
        const long double hw = h.upper[k] * w, lw = h.lower[k] * w;
        sumW += w;
        sumLower += lw;
        eZero += hw;
        eMinus += hw * fMinus;
        ePlus += hw * fPlus;
        if (inside) {
            // b_s'' = b_s (g^2 + g'), b_s''' = b_s (g^3 + 3 g g' + g''), g' = -g1.
            const long double g = (x - N * c) * kappa, g1 = x * c2 + y * q2, g2 = x * c3 - y * q3;
            const long double gg = g * g, a = std::fabs(g);
            p0 += hw;
            p1 += hw * g;
            p2 += hw * (gg - g1);
            p3 += hw * (g * (gg - 3 * g1) + g2);
            l0 += lw;
            l1 += lw * g;
            l2 += lw * (gg - g1);
            l3 += lw * (g * (gg - 3 * g1) + g2);
            abs1 += hw * a;
            abs2 += hw * (gg + g1);
            abs3 += hw * (a * (gg + 3 * g1) + std::fabs(g2));
            const long double gMax =
                std::max(std::fabs(x * gLoS - gLo0), std::fabs(x * gHiS - gHi0));
            const long double g1Max =
                std::max(x * firstAt[0] + y * firstAt[1], x * firstAt[2] + y * firstAt[3]);
            const long double g2Max =
                std::max(x * secondAt[0] + y * secondAt[1], x * secondAt[2] + y * secondAt[3]);
            const long double g3Max =
                2 * std::max(x * thirdAt[0] + y * thirdAt[1], x * thirdAt[2] + y * thirdAt[3]);
            // |b_s''''| <= b_s (|g|^4 + 6 g^2 |g'| + 4 |g| |g''| + 3 g'^2 + |g'''|).
            const long double m2 = gMax * gMax;
            fourth += hw * std::max(fMinus, fPlus) *
                      (m2 * (m2 + 6 * g1Max) + 4 * gMax * g2Max + 3 * g1Max * g1Max + g3Max);
        }
    };
    const long double startMinus = std::exp(tMinus * modeG), startPlus = std::exp(tPlus * modeG);
    add(mode, Scale, startMinus, startPlus);
    std::int64_t steps = 0, lowest = mode, highest = mode;
    for (int side = 0; side < 2; ++side) {
        const bool up = side == 0;
        long double w = Scale, fMinus = startMinus, fPlus = startPlus;
        for (std::int64_t s = mode; up ? s < n : s > 0;) {
            // b_(s+1) / b_s = rc (N - s) / (s + 1); b_(s-1) / b_s = s / ((N - s + 1) rc),
            // with 1 / k from the table.
            const long double r =
                up ? rc * static_cast<long double>(n - s) * inverse[static_cast<std::size_t>(s + 1)]
                   : cr * static_cast<long double>(s) *
                         inverse[static_cast<std::size_t>(n - s + 1)];
            const long double ratio = r * (up ? stepUp : stepDown);
            if (ratio < 1) {
                const long double term = w * std::max({1.0L, fMinus, fPlus}) * ratio;
                if (term <= tolerance * std::max(reference * sumW, sumLower) * (1 - ratio)) {
                    rest += term / (1 - ratio);
                    break;
                }
            }
            w = w * r;
            fMinus = up ? fMinus * rhoMinus : fMinus / rhoMinus;
            fPlus = up ? fPlus * rhoPlus : fPlus / rhoPlus;
            if (std::max(fMinus, fPlus) > FactorLimit)
                return {0, Unbounded};
            s += up ? 1 : -1;
            add(s, w, fMinus, fPlus);
            steps = std::max(steps, up ? s - mode : mode - s);
            lowest = std::min(lowest, s);
            highest = std::max(highest, s);
        }
    }
    const long double terms = static_cast<long double>(highest - lowest + 1);
    const long double tLargest = std::max(-tMinus, tPlus);
    const long double exponent = tLargest * kappa *
                                 std::max(N * c - static_cast<long double>(lowest),
                                          static_cast<long double>(highest) - N * c);
    // Each weight carries about 5 roundings a step, each factor the error
    // of its exponent times its size and one rounding a step, each sum one
    // a term; products that fell below the normal range are allowed for by
    // the smallest normal number each.
    const long double error = (16 * static_cast<long double>(steps) + 8 * std::fabs(exponent) +
                               8 * tLargest * N * kappa * std::max(c, q) + 4 * terms + 64) *
                              Unit;
    const long double underflow = terms * std::numeric_limits<long double>::min();
    // With m the least |g'| over the piece of the walked s (s / hi^2 + (N -
    // s) / (1 - lo)^2, linear in s), ln b_s(c + t) <= ln b_s(c) + t g_s - m
    // t^2 / 2, so P(c + t) <= E(t) e^(-m t^2 / 2), whose excess over P is of
    // the cube of the width: on each side E lies below its chord A + B |t|,
    // and the chord times the Gaussian below L e^(k (|t| - u) - m t^2 / 2)
    // for L = A + B u and k = B / L at any u >= 0 (ln is concave), u taken
    // near the top; the quadratic exponent's largest value on the side is in
    // closed form. The roundings of the chord's slope and of the exponent
    // are bounded apart; the sums' errors scale the bound as they do E.
    const auto curvature = [&](std::int64_t s) {
        const long double x = static_cast<long double>(s);
        return x / (hi * hi) + (N - x) / (loQ * loQ);
    };
    const long double m = std::min(curvature(lowest), curvature(highest)) * (1 - 16 * Unit);
    const auto gaussianSide = [&](long double end, long double reach) {
        const long double a = eZero;
        const long double b = (end - a) / reach * (1 + 4 * Unit) + 4 * Unit * (end + a) / reach;
        if (b <= 0)
            return a;
        if (!(m > 0))
            return std::max(a, end);
        const long double u =
            std::min(reach, 2 * b / (m * a + std::sqrt(m * m * a * a + 4 * m * b * b)));
        const long double l = a + b * u, k = b / l;
        const long double vertex = k / m;
        const long double exponent =
            vertex <= reach ? k * vertex / 2 - k * u : k * (reach - u) - m * reach * reach / 2;
        const long double slack =
            (16 + 16 * (k * reach + k * vertex + m * reach * reach + k * u)) * Unit;
        return l * std::exp(exponent) * (1 + 2 * slack);
    };
    long double largest = std::min(std::max(eMinus, ePlus), std::max(gaussianSide(eMinus, -tMinus),
                                                                     gaussianSide(ePlus, tPlus)));
    long double smallest = sumLower;
    if (inside) {
        // P(c + t) <= p0 + p1 t + p2 t^2 / 2 + p3 t^3 / 6 + t^4 / 24 max |P''''|,
        // with b_s <= b_s(c) e^(t g_s) on the piece; the cubic's largest
        // value is at an end or where its slope p1 + p2 t + p3 t^2 / 2 is 0;
        // the signed sums err by error times their absolute sums.
        const auto cubic = [&](long double t) { return p0 + t * (p1 + t * (p2 / 2 + t * p3 / 6)); };
        long double top = cubic(tMinus), topAt = lo - c;
        const auto consider = [&](long double t) {
            if (t > tMinus && t < tPlus && cubic(t) > top) {
                top = cubic(t);
                topAt = std::clamp(t, lo - c, hi - c);
            }
        };
        consider(std::nextafter(tPlus, 0.0L));
        if (cubic(tPlus) > top) {
            top = cubic(tPlus);
            topAt = hi - c;
        }
        if (p3 == 0) {
            if (p2 != 0)
                consider(-p1 / p2);
        } else {
            const long double discriminant = p2 * p2 - 2 * p3 * p1;
            if (discriminant >= 0) {
                const long double root = std::sqrt(discriminant);
                consider((-p2 + root) / p3);
                consider((-p2 - root) / p3);
            }
        }
        const long double t2 = tLargest * tLargest;
        const long double remainder =
            t2 * t2 / 24 * fourth +
            (error + 8 * N * kappa * tLargest * Unit) *
                (p0 + tLargest * abs1 + t2 / 2 * abs2 + t2 * tLargest / 6 * abs3);
        largest = std::min(largest, top + remainder);
        // The same expansion with the lower shares bounds P from below near
        // the cubic's top, within twice the remainder of the upper bound
        // (P at the centre alone falls short by P'' t^2 / 2). The lower
        // shares' sums are at most the upper ones, and so are their errors.
        // Products below the normal range err by the smallest normal number
        // times the sums' multipliers each.
        const long double t = topAt, spread = 1 + tLargest * N * kappa;
        smallest = std::max(smallest, l0 + t * (l1 + t * (l2 / 2 + t * l3 / 6)) - remainder -
                                          8 * underflow * spread * spread * spread);
    }
    const long double upper = (largest + rest + underflow) * (1 + error) / (sumW * (1 - error));
    const long double lower = smallest * (1 - error) / ((sumW + rest) * (1 + error));
    return {lower, upper};
}

} // namespace

std::optional<SupremumBounds> BernsteinSupremum(const ConditionalShares& h, std::stop_token stop,
                                                std::optional<long double> level) {
    const std::size_t n = h.upper.size() - 1;
    const long double cap = *std::max_element(h.upper.begin(), h.upper.end());
    if (cap <= 0)
        return SupremumBounds{0, 0};
    // Pieces of equal width in asin(sqrt(pi)), about 0.2 / sqrt(N) each,
    // where the tangent bound's excess is a few per cent at most; where P is
    // below the best value by more they are dropped at once.
    const std::size_t pieces =
        static_cast<std::size_t>(std::ceil(8 * std::sqrt(static_cast<long double>(n)))) + 8;
    std::vector<long double> edges(pieces + 1);
    for (std::size_t k = 0; k <= pieces; ++k) {
        const long double s =
            std::sin(std::numbers::pi_v<long double> / 2 * static_cast<long double>(k) /
                     static_cast<long double>(pieces));
        edges[k] = s * s;
    }
    edges.front() = 0;
    edges.back() = 1;

    // P(0) = h(0) and P(1) = h(N).
    long double best = std::max(h.lower.front(), h.lower.back());
    std::priority_queue<Piece> open;
    std::vector<long double> inverse(n + 2);
    for (std::size_t k = 1; k < inverse.size(); ++k)
        inverse[k] = 1 / static_cast<long double>(k);
    const auto evaluate = [&](long double lo, long double hi, bool taylor, long double tolerance) {
        const PieceBounds bounds = BoundPiece(h, inverse, lo, hi, best, tolerance, taylor);
        best = std::max(best, bounds.lower);
        open.push({lo, hi, std::min(bounds.upper, cap), taylor});
    };
    // First the piece at the largest share's s / N, for a good reference.
    const std::size_t largest = static_cast<std::size_t>(
        std::max_element(h.lower.begin(), h.lower.end()) - h.lower.begin());
    const long double start = static_cast<long double>(largest) / static_cast<long double>(n);
    const std::size_t first =
        std::min<std::size_t>(
            static_cast<std::size_t>(std::upper_bound(edges.begin(), edges.end(), start) -
                                     edges.begin()),
            pieces) -
        1;
    evaluate(edges[first], edges[first + 1], false, Sorting);
    for (std::size_t k = 0; k < pieces; ++k)
        if (k != first)
            evaluate(edges[k], edges[k + 1], false, Sorting);

    // Pieces too narrow to split keep their bound.
    long double settled = 0;
    std::size_t evaluations = 0;
    constexpr std::size_t MostEvaluations = 100000;
    for (;;) {
        if (stop.stop_requested())
            return std::nullopt;
        const long double upper = std::max(open.empty() ? 0 : open.top().upper, settled);
        if (open.empty() || upper <= best * (1 + SupremumGap))
            break;
        if (level && (best > *level || upper <= *level))
            break;
        const Piece piece = open.top();
        open.pop();
        // The Taylor bound only for the pieces the tangent bound keeps.
        if (!piece.taylor) {
            evaluate(piece.lo, piece.hi, true, Sorting);
            ++evaluations;
            continue;
        }
        const long double mid = piece.lo + (piece.hi - piece.lo) / 2;
        if (mid <= piece.lo || mid >= piece.hi || evaluations >= MostEvaluations) {
            settled = std::max(settled, piece.upper);
            continue;
        }
        evaluate(piece.lo, mid, true, Closing);
        evaluate(mid, piece.hi, true, Closing);
        evaluations += 2;
    }
    long double upper = std::max(open.empty() ? 0 : open.top().upper, settled);
    upper = std::min({upper, cap, 1.0L});
    upper = std::max(upper, std::numeric_limits<long double>::denorm_min());
    return SupremumBounds{std::min(best, upper), upper};
}
