#include "analysis/binomial/BinomialLogProbability.h"

#include "analysis/numeric/ExtendedExp.h"

#include <array>
#include <cmath>

namespace {

// d(n) for n = 1 ... 15, rounded from 256-bit values.
constexpr std::array<long double, 16> StirlingErrors = {
    0,
    0xa.6038de6d052d65bp-7L,
    0xa.954dc91f532449cp-8L,
    0xe.2bcd1346c0599d3p-9L,
    0xa.a513317ebc5476bp-9L,
    0x8.85a7289fe5f65cp-9L,
    0xe.358b3df5ef9adfcp-10L,
    0xc.2ea6b097254329ep-10L,
    0xa.a9402f3d983b15dp-10L,
    0x9.7a438d8955b204ap-10L,
    0x8.87cea603a1d3a24p-10L,
    0xf.82c984400a7c1e3p-11L,
    0xe.380c399d54e2f85p-11L,
    0xd.2028a38079b5f5p-11L,
    0xc.303b60016a53a37p-11L,
    0xb.6047b78ca5082fp-11L,
};

// From n = 16 on, d(n) = sum of B_2k / (2k (2k - 1) n^(2k - 1)) over k = 1 ...
// 10: the first term left out is below 1e-24, 2^-70 of d(16).
long double StirlingError(std::int64_t n) {
    if (n < static_cast<std::int64_t>(StirlingErrors.size()))
        return StirlingErrors[n];
    constexpr std::array<long double, 10> Coefficients = {
        1.0L / 12,        -1.0L / 360, 1.0L / 1260,       -1.0L / 1680,      1.0L / 1188,
        -691.0L / 360360, 1.0L / 156,  -3617.0L / 122400, 43867.0L / 244188, -174611.0L / 125400,
    };
    const long double N = static_cast<long double>(n), inverseSquare = 1 / (N * N);
    long double sum = Coefficients.back();
    for (std::size_t k = Coefficients.size() - 1; k-- > 0;)
        sum = Coefficients[k] + sum * inverseSquare;
    return sum / N;
}

// 1/3, 1/5, ... 1/37 for the series of D below: with v^2 < 1/100 its tenth
// term lies below 2^-64 of the sum, long before the last. Each inverse is
// rounded once, a unit in the last place of terms far below the sum.
constexpr std::array<long double, 18> OddInverses = {
    1.0L / 3,  1.0L / 5,  1.0L / 7,  1.0L / 9,  1.0L / 11, 1.0L / 13,
    1.0L / 15, 1.0L / 17, 1.0L / 19, 1.0L / 21, 1.0L / 23, 1.0L / 25,
    1.0L / 27, 1.0L / 29, 1.0L / 31, 1.0L / 33, 1.0L / 35, 1.0L / 37,
};

// D(y, mu) = y ln(y / mu) + mu - y, for y > 0 and mu > 0. Within a tenth of
// y + mu of each other, with v = (y - mu) / (y + mu):
//   D = (y - mu) v + 2 y (v^3 / 3 + v^5 / 5 + ...),
// terms that fall by v^2 < 1/100 and share one sign; farther apart the two
// terms of the direct form cancel by a few bits at most.
long double Deviance(long double y, long double mu) {
    const long double difference = y - mu, total = y + mu;
    if (std::fabs(difference) >= 0.1L * total)
        return y * std::log(y / mu) + (mu - y);
    const long double v = difference / total, v2 = v * v;
    long double sum = difference * v, power = 2 * y * v;
    for (const long double inverse : OddInverses) {
        power = power * v2;
        const long double next = sum + power * inverse;
        if (next == sum)
            break;
        sum = next;
    }
    return sum;
}

constexpr long double LogTwoPi = 0xe.b3f8e4325f5a535p-3L;

} // namespace

long double LogOnePlusExp(long double t) {
    return t > 0 ? t + std::log1p(ExtendedExp(-t)) : std::log1p(ExtendedExp(t));
}

BinomialLogProbability::BinomialLogProbability(std::int64_t trials, std::int64_t x)
    : trials_(trials), x_(x) {
    if (x == 0 || x == trials)
        return;
    const long double m = static_cast<long double>(trials), X = static_cast<long double>(x);
    const long double rest = static_cast<long double>(trials - x);
    constant_ = (StirlingError(trials) - StirlingError(x) - StirlingError(trials - x)) -
                (LogTwoPi + std::log(X * rest / m)) / 2;
}

BinomialOdds::BinomialOdds(long double logOdds)
    : t(logOdds), psi(ExtendedExp(logOdds)), q(1 / (1 + psi)), p(psi * q) {}

long double BinomialLogProbability::At(const BinomialOdds& odds) const {
    const long double m = static_cast<long double>(trials_);
    if (x_ == 0)
        return -m * LogOnePlusExp(odds.t);
    if (x_ == trials_)
        return -m * LogOnePlusExp(-odds.t);
    const long double X = static_cast<long double>(x_);
    const long double rest = static_cast<long double>(trials_ - x_);
    return constant_ - (Deviance(X, m * odds.p) + Deviance(rest, m * odds.q));
}
