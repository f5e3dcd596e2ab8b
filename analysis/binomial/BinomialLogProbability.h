#pragma once

#include <cstdint>

// ln P(X = x) of X ~ Bin(m, p) at t = ln(p / (1 - p)), in the saddle-point
// form of Loader (2000):
//   ln P(x) = d(m) - d(x) - d(m - x) - D(x, m p) - D(m - x, m q)
//             - ln(2 pi x (m - x) / m) / 2,
// d(n) = ln n! - (n + 1/2) ln n + n - ln(2 pi) / 2 the error of Stirling's
// formula and D(y, mu) = y ln(y / mu) + mu - y >= 0 the deviance of y from
// mu; at x = 0 and x = m it is m ln q and m ln p. Nothing in it cancels more
// than a few bits: d(n) is a table below 16 and its asymptotic series from
// there, D close to mu the series of Loader in v = (y - mu) / (y + mu),
// whose terms all have one sign, and p and q each keep their own relative
// accuracy. The rounding of p moves ln P by (x - m p) / q times p's relative
// error, as it moves the weights of the window; with it, against 256-bit
// values of 3,000 random cases up to 10^8 trials, ln P came within 8e-16
// where it is above -100 and within 1.2e-17 of |ln P| below.

// The odds psi = e^t of a success, with q = 1 / (1 + psi) and p = psi q,
// each to its own relative accuracy however close the other is to 1.
struct BinomialOdds {
    explicit BinomialOdds(long double logOdds);
    long double t, psi, q, p;
};

class BinomialLogProbability {
public:
    // 0 <= x <= trials.
    BinomialLogProbability(std::int64_t trials, std::int64_t x);

    long double At(const BinomialOdds& odds) const;

private:
    std::int64_t trials_, x_;
    long double constant_ = 0; // the terms without p, for 0 < x < m
};

// ln(1 + e^t), which neither overflows nor loses the small values.
long double LogOnePlusExp(long double t);
