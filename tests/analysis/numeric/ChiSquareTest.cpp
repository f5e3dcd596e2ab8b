#include "analysis/numeric/ChiSquare.h"

#include "analysis/numeric/Errors.h"
#include "tests/analysis/MpfrReal.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Q(df/2, x/2) = Gamma(df/2, x/2) / Gamma(df/2) at 256 bits. MPFR's
// incomplete gamma takes seconds for y in the thousands; there the
// asymptotic series Gamma(s, y) = y^(s-1) e^-y (1 + (s-1)/y + (s-1)(s-2)/y^2
// + ...) is summed instead: its terms alternate from k > s - 1 on, so it
// stops within its first omitted term, far below 2^-256 of the sum by the
// time the terms fall below that.
long double ReferenceUpper(std::int32_t df, long double x) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const Real one(1.0L), two(2.0L);
    const Real s = Real(static_cast<std::int64_t>(df)) / two, y = Real(x) / two;
    Real upper, whole;
    if (y < Real(1000.0L)) {
        mpfr_gamma_inc(upper.get(), s.get(), y.get(), MPFR_RNDN);
    } else {
        Real term = one, sum = one;
        const Real negligible(0x1p-280L);
        for (std::int64_t k = 1; k < 1000; ++k) {
            term = term * (s - Real(k)) / y;
            sum = sum + term;
            Real size = term;
            mpfr_abs(size.get(), term.get(), MPFR_RNDN);
            if (size < negligible)
                break;
        }
        Real power;
        mpfr_pow(power.get(), y.get(), (s - one).get(), MPFR_RNDN);
        upper = power * Exp(Real(0.0L) - y) * sum;
    }
    mpfr_gamma(whole.get(), s.get(), MPFR_RNDN);
    return (upper / whole).Nearest();
}

struct UpperCase {
    std::int32_t df;
    long double x;
};

void PrintTo(const UpperCase& t, std::ostream* os) {
    *os << "df " << t.df << ", x " << static_cast<double>(t.x);
}

class ChiSquareUpperOfSeveralDegreesTest : public testing::TestWithParam<UpperCase> {};

TEST_P(ChiSquareUpperOfSeveralDegreesTest, KeepsFifteenDigitsDownToTheSmallestProbabilities) {
    const UpperCase& t = GetParam();
    const long double expected = ReferenceUpper(t.df, t.x);
    const long double actual = ChiSquareUpper(t.df, t.x);
    EXPECT_LE(std::fabs(actual - expected), 1e-15L * expected)
        << actual << " instead of " << expected;
}

INSTANTIATE_TEST_SUITE_P(SeveralDegrees, ChiSquareUpperOfSeveralDegreesTest,
                         testing::Values(
                             // Near 1, near the median, in the far tail; even and odd df.
                             UpperCase{2, 1e-6L}, UpperCase{3, 1e-6L},
                             UpperCase{2, 1.3862943611198906L}, UpperCase{3, 2.3659738843753377L},
                             UpperCase{4, 10}, UpperCase{5, 3}, UpperCase{9, 8.3},
                             UpperCase{10, 100}, UpperCase{25, 30}, UpperCase{99, 150},
                             UpperCase{1000, 990}, UpperCase{9999, 10500},
                             // p near 1e-300, where 1 - P gives 0.
                             UpperCase{2, 1381.5L}, UpperCase{7, 1360}, UpperCase{40, 1250},
                             // p near 1e-4900, where e^(-x/2) is still normal, and beyond it.
                             UpperCase{2, 22564}, UpperCase{3, 22560}, UpperCase{30, 22420},
                             UpperCase{10, 22730}));

TEST(ChiSquareUpperOfSeveralDegreesDomainTest,
     ZeroGivesOneAndOutsideTheDomainIsAnInvalidOperation) {
    EXPECT_EQ(ChiSquareUpper(4, 0), 1);
    EXPECT_THROW(ChiSquareUpper(4, -1), EInvalidOp);
    EXPECT_THROW(ChiSquareUpper(3, INFINITY), EInvalidOp);
    EXPECT_THROW(ChiSquareUpper(2, NAN), EInvalidOp);
}

} // namespace
