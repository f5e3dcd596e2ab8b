#include "analysis/binomial/BinomialLogProbability.h"

#include "analysis/binomial/StirlingError.h"
#include "analysis/numeric/ExtendedExp.h"

#include <array>
#include <cmath>

namespace {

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
