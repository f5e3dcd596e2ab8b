#include "analysis/conditional/QuadratureSums.h"

#include "analysis/conditional/LogWeight.h"
#include "analysis/conditional/WindowWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// From this variance on the sums come from the smooth weights.
constexpr long double WideVariance = 0x1p14L;
// And from this one when the anchor lies this many standard deviations from
// the mode or more (the walk takes that many steps before the window).
constexpr long double FarAnchorVariance = 0x1p12L;
constexpr long double FarAnchorDistance = 64;
constexpr long double LogModeWeight = 16000 * std::numbers::ln2_v<long double>;

constexpr int Nodes = 20;
struct GaussLegendre {
    std::array<long double, Nodes> x, w; // on [0, 1]
};

// The nodes as roots of the Legendre polynomial by Newton's method.
const GaussLegendre& NodesOnUnitInterval() {
    static const GaussLegendre rule = [] {
        GaussLegendre g;
        for (int k = 0; k < Nodes; ++k) {
            long double z =
                std::cos(std::numbers::pi_v<long double> * (k + 0.75L) / (Nodes + 0.5L));
            long double derivative = 0;
            for (int iteration = 0; iteration < 100; ++iteration) {
                long double p0 = 1, p1 = z;
                for (int n = 2; n <= Nodes; ++n) {
                    const long double p2 = ((2 * n - 1) * z * p1 - (n - 1) * p0) / n;
                    p0 = p1, p1 = p2;
                }
                derivative = Nodes * (z * p1 - p0) / (z * z - 1);
                const long double step = p1 / derivative;
                z = z - step;
                if (std::fabs(step) <= 0x1p-66L)
                    break;
            }
            g.x[k] = (1 - z) / 2;
            g.w[k] = 1 / ((1 - z * z) * derivative * derivative);
        }
        return g;
    }();
    return rule;
}

struct Moments {
    long double zeroth = 0, first = 0, second = 0; // of s^0, s, s^2 times the weight
};

// The weights about p as e^(logScale + lw(s - offset)): lw may be about
// another cell, offset away.
struct WeightsOf {
    const LogWeight& lw;
    long double logScale, offset;
};

// The integrals of the weights times 1, s, s^2 from s = start outward in
// direction dir (the stretch from 0 to start is left out: see BulkStart),
// over panels of width H with 20 Gauss-Legendre nodes, the log weights of
// each from the polynomial about its centre (LogWeight::TaylorAbout).
// Within the region covered |lw''| stays within twice its value at 0
// (sigma^-2), which bounds |lw'| on a panel from its value at the start. H is
// at most 2 sigma and H times the largest |lw'| on the panel at most 12: on
// the Bernstein ellipse of rho = 8 about the panel the weight then grows at
// most e^34 over its largest value on the panel, and the rule's error is
// below 4.3 e^34 8^-40 / 63 H/2 < 2^-75 H times that value, which is at most
// 12 times the panel's integral. The weights are log-concave, so past a point
// where they fall at rate mu the rest of the integral of |s|^k times them is
// below w (D^k/mu + k D^(k-1)/mu^2 + k(k-1) D^(k-2)/mu^3), D = |s|; the panels
// end once that is below ApproximationShare of each integral. Nothing when they would
// leave the region.
std::optional<Moments> IntegrateSide(const WeightsOf& weights, int dir, long double start,
                                     long double& farthest) {
    const LogWeight& lw = weights.lw;
    const long double offset = weights.offset, logScale = weights.logScale;
    const GaussLegendre& rule = NodesOnUnitInterval();
    const long double curvature = -2 * lw.Series()[2];
    const long double sigma = 1 / std::sqrt(curvature);
    const long double slopeRise = 2 * curvature * (2 * sigma);
    Moments sums;
    long double s0 = start, slope = lw.Slope(start - offset);
    for (int panel = 0; panel < 1000; ++panel) {
        const long double width = std::min(2 * sigma, 12 / (std::fabs(slope) + slopeRise));
        const long double s1 = s0 + dir * width;
        if (!lw.Covers(s1 - offset))
            return std::nullopt;
        const long double half = width / 2, centre = s0 + dir * half;
        const auto taylor = lw.TaylorAbout(centre - offset, half);
        const std::size_t terms = lw.TermsUpTo(s1 - offset);
        for (int k = 0; k < Nodes; ++k) {
            const long double x = dir * half * (2 * rule.x[k] - 1), s = centre + x;
            const long double logWeight = taylor ? (*taylor)(x) : lw.At(s - offset, terms).value;
            const long double w = width * rule.w[k] * std::exp(logScale + logWeight);
            sums.zeroth = sums.zeroth + w;
            sums.first = sums.first + s * w;
            sums.second = sums.second + (s * s) * w;
        }
        s0 = s1;
        slope = taylor ? taylor->Slope(dir * half) : lw.Slope(s0 - offset);
        // The slope's own error is far below this margin.
        const long double mu = -dir * slope * (1 - 0x1p-20L);
        if (mu <= 0)
            continue;
        const long double logWeight = taylor ? (*taylor)(dir * half) : lw(s0 - offset);
        const long double w = std::exp(logScale + logWeight), D = std::fabs(s0);
        const long double rest0 = w / mu, rest1 = w * (D + 1 / mu) / mu,
                          rest2 = w * (D * D + (2 * D + 2 / mu) / mu) / mu;
        if (rest0 <= ApproximationShare * sums.zeroth &&
            rest1 <= ApproximationShare * std::fabs(sums.first) &&
            rest2 <= ApproximationShare * sums.second) {
            farthest = std::max(farthest, D);
            return sums;
        }
    }
    return std::nullopt;
}

// Sum over integers i >= 0 of g(i) = integral from 0 of g + g(0)/2 - sum of
// B_2k / (2k)! g^(2k-1)(0) (Euler-Maclaurin, the far end negligible), and
// over i <= 0 with the signs of the derivatives turned. With
// g(s) = s^k w(s) and w(s) = w(0) sum e_j s^j, the derivatives are
// g^(2j-1)(0) = (2j-1)! w(0) e_(2j-1-k). The remainder is below
// 2 (2 pi)^-40 times the integral of |g^(40)|: e_j falls like |lw'|^j / j!
// with |lw'(0)| at most 5/4 (or 1/sigma^2 for the curvature), which leaves
// it below 2^-90 of the sums. Returns the corrections for k = 0, 1, 2 over
// w(0).
std::array<long double, 3> EulerMaclaurinCorrections(const std::array<long double, 5>& lw) {
    // B_2k / (2k) for k = 1..20.
    static constexpr std::array<long double, 20> bernoulli{1.0L / 12,
                                                           -1.0L / 120,
                                                           1.0L / 252,
                                                           -1.0L / 240,
                                                           1.0L / 132,
                                                           -691.0L / 32760,
                                                           1.0L / 12,
                                                           -3617.0L / 8160,
                                                           43867.0L / 14364,
                                                           -174611.0L / 6600,
                                                           77683.0L / 276,
                                                           -236364091.0L / 65520,
                                                           657931.0L / 12,
                                                           -3392780147.0L / 3480,
                                                           1723168255201.0L / 85932,
                                                           -7709321041217.0L / 16320,
                                                           151628697551.0L / 12,
                                                           -26315271553053477373.0L / 69090840,
                                                           154210205991661.0L / 12,
                                                           -261082718496449122051.0L / 541200};
    // e^lw(s) as a power series: k e_k = sum of j lw_j e_(k-j).
    std::array<long double, 2 * bernoulli.size()> e{};
    e[0] = 1;
    for (std::size_t k = 1; k < e.size(); ++k) {
        long double sum = 0;
        for (std::size_t j = 1; j <= std::min<std::size_t>(k, 4); ++j)
            sum = sum + j * lw[j] * e[k - j];
        e[k] = sum / k;
    }
    std::array<long double, 3> corrections{};
    for (int moment = 0; moment < 3; ++moment)
        for (std::size_t k = 1; k <= bernoulli.size(); ++k)
            if (2 * static_cast<int>(k) - 1 - moment >= 0)
                corrections[moment] =
                    corrections[moment] + bernoulli[k - 1] * e[2 * k - 1 - moment];
    return corrections;
}

// The sums over the cells on side dir of p (p itself excluded), whose
// weight is e^logScale: the side's integrals and their corrections.
std::optional<Moments> SideSums(const LogWeight& lw, const WeightsOf& weights, int dir,
                                long double start, long double& farthest) {
    const auto integrals = IntegrateSide(weights, dir, start, farthest);
    if (!integrals)
        return std::nullopt;
    const long double w = std::exp(weights.logScale + weights.lw(-weights.offset));
    const std::array<long double, 3> c = EulerMaclaurinCorrections(lw.Series());
    return Moments{integrals->zeroth - w / 2 - dir * w * c[0], integrals->first - dir * w * c[1],
                   integrals->second - dir * w * c[2]};
}

// Where the anchor lies far in the tail, the weights from it toward the mode
// stay below 2^-80 ModeWeight / |s| up to some s = start: the integrals of
// the side that holds the mode, each at least ModeWeight |start|^k (sigma is
// above 2), leave out below 2^-80 of themselves without the stretch from 0 to
// start, over which the weights rise (the integral of |s|^k w is below
// |start|^(k+1) w(start)). Found by bisection between 0 and the mode.
long double BulkStart(const WeightsOf& weights, long double toMode) {
    const long double limit = LogModeWeight - 80 * std::numbers::ln2_v<long double>;
    const auto negligible = [&](long double s) {
        return weights.logScale + weights.lw(s - weights.offset) + std::log(std::fabs(s)) <= limit;
    };
    long double in = 0, out = toMode;
    while (std::fabs(out - in) > 1) {
        const long double mid = (in + out) / 2;
        (negligible(mid) ? in : out) = mid;
    }
    return in;
}

// The variance of the normal curve that the log weights lw follow about
// their centre.
long double VarianceAbout(const LogWeight& lw) {
    return -1 / (2 * lw.Series()[2]);
}

// The sums about p (whose log weights are lw) at t on the window's scale,
// w(mode) = ModeWeight. The mode's side takes the weights about the mode,
// whose region reaches farther there. Nothing where the mode lies outside
// that region or w(p) below WeightFloor.
std::optional<SplitMoments> SumsAbout(const TableMargins& m, const LogWeight& lw, std::int64_t p,
                                      long double t) {
    const std::int64_t mode = ModeOf(m, std::exp(t));
    const long double toMode = static_cast<long double>(mode - p);
    const long double variance = VarianceAbout(lw);
    if (variance < WideVariance &&
        toMode * toMode < FarAnchorDistance * FarAnchorDistance * variance)
        return std::nullopt;
    const LogWeight aboutMode(m, mode, t);
    if (!aboutMode.Covers(toMode))
        return std::nullopt;
    const long double logScale = LogModeWeight + aboutMode(-toMode);
    if (logScale < std::log(WeightFloor))
        return std::nullopt;
    const WeightsOf modeSide{aboutMode, LogModeWeight, toMode}, ownSide{lw, logScale, 0};
    const long double start = BulkStart(modeSide, toMode);
    SplitMoments s;
    long double farthest = 0;
    const auto below = toMode < 0 ? SideSums(lw, modeSide, -1, start, farthest)
                                  : SideSums(lw, ownSide, -1, 0, farthest);
    const auto above = !below       ? std::nullopt
                       : toMode > 0 ? SideSums(lw, modeSide, 1, start, farthest)
                                    : SideSums(lw, ownSide, 1, 0, farthest);
    if (!above)
        return std::nullopt;
    s.at = std::exp(logScale);
    s.below = below->zeroth, s.excessBelow = below->first, s.squaresBelow = below->second;
    s.above = above->zeroth, s.excessAbove = above->first, s.squaresAbove = above->second;
    s.farthest = farthest;
    return s;
}

// sigma^2 <= X + 1 for every cell X: no narrower table needs the forms.
bool CellsAllowWide(const TableMargins& m, std::int64_t p) {
    const std::int64_t smallest =
        std::min(std::min(p, m.row1 - p), std::min(m.column1 - p, m.n - m.row1 - m.column1 + p));
    return smallest + 1 >= FarAnchorVariance;
}

// Wide enough about p, with p within the region of the forms, and its
// slope at most 5/4: from WideVariance on, every anchor whose weight is in
// the window's range has a slope below
// (2 ln(ModeWeight / WeightFloor) / WideVariance)^(1/2) = 1.18.
bool IsWide(const LogWeight& lw) {
    return -2 * lw.Series()[2] * FarAnchorVariance <= 1 && std::fabs(lw.Series()[1]) <= 1.25L;
}

} // namespace

std::optional<SplitMoments> WideSplitMoments(const TableMargins& m, long double t,
                                             std::int64_t anchor) {
    if (!CellsAllowWide(m, anchor))
        return std::nullopt;
    const LogWeight lw(m, anchor, t);
    if (!IsWide(lw))
        return std::nullopt;
    return SumsAbout(m, lw, anchor, t);
}

// The two-sided sum counts the i whose weight is not above w(a) times
// tieMargin. The log weight is concave, so they are all i outside one run of
// cells about the mode, which lies on one side of a; its ends are found by
// bisection on the log weights about the mode, and the tail past its far end
// is summed about its first cell like the anchor's sides.
std::optional<FisherTestSums> WideFisherSums(const TableMargins& m, std::int64_t a, bool upward,
                                             long double tieMargin) {
    if (!CellsAllowWide(m, a))
        return std::nullopt;
    const LogWeight lw(m, a, 0);
    // Narrower distributions, even with a far out, are summed faster by the
    // walk at psi = 1, which steps over the weights between a and the mode.
    if (!IsWide(lw) || VarianceAbout(lw) < WideVariance)
        return std::nullopt;
    const std::int64_t mode = ModeOf(m, 1), span = mode > a ? mode - a : a - mode;
    const int dir = mode > a ? 1 : -1; // from a toward the mode
    const LogWeight aboutMode(m, mode, 0);
    const auto logWeight = [&](std::int64_t i) {
        return aboutMode(static_cast<long double>(i - mode));
    };
    const long double limit = logWeight(a) + std::log(tieMargin);
    const auto counted = [&](std::int64_t i) { return logWeight(i) <= limit; };
    // The far side's first counted cell past the mode, searched before any
    // sum is formed: where it lies out of the reach of the forms about the
    // mode, the walk takes the table.
    std::int64_t mirror = 0;
    std::optional<LogWeight> far;
    if (!counted(mode)) {
        std::int64_t out = 0, in = std::max<std::int64_t>(span, 1);
        while (!counted(mode + dir * in)) {
            const std::int64_t farthest = aboutMode.Reach();
            if (in >= farthest)
                return std::nullopt;
            out = in, in = std::min(2 * in, farthest);
        }
        while (in - out > 1) {
            const std::int64_t mid = out + (in - out) / 2;
            (counted(mode + dir * mid) ? in : out) = mid;
        }
        mirror = mode + dir * in;
        far.emplace(m, mirror, 0);
        if (!IsWide(*far))
            return std::nullopt;
    }

    const auto s = SumsAbout(m, lw, a, 0);
    if (!s)
        return std::nullopt;
    FisherTestSums r{
        0, upward ? s->at + s->above : s->below + s->at, s->Total(), {s->below, s->at, s->above}};
    if (counted(mode)) {
        r.twoSided = r.total;
        return r;
    }
    // The anchor's side: a and the cells toward the mode still counted.
    std::int64_t in = 0, out = span;
    while (out - in > 1) {
        const std::int64_t mid = in + (out - in) / 2;
        (counted(a + dir * mid) ? in : out) = mid;
    }
    r.twoSided = dir > 0 ? s->below + s->at : s->at + s->above;
    for (std::int64_t k = 1; k <= in; ++k)
        r.twoSided = r.twoSided + std::exp(LogModeWeight + logWeight(a + dir * k));
    // The far side: its tail from the mirror cell outward.
    const long double farScale = LogModeWeight + logWeight(mirror);
    long double farthest = 0;
    const auto tail = SideSums(*far, WeightsOf{*far, farScale, 0}, dir, 0, farthest);
    if (!tail)
        return std::nullopt;
    r.twoSided = r.twoSided + std::exp(farScale) + tail->zeroth;
    return r;
}
