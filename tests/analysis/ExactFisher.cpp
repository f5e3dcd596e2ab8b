#include "tests/analysis/ExactFisher.h"

#include <cmath>
#include <vector>

ExactFisher ExactFisherProbabilities(std::int64_t a, std::int64_t b, std::int64_t c,
                                     std::int64_t d) {
    const std::int64_t row1 = a + b, row2 = c + d, column1 = a + c, n = row1 + row2;
    const std::int64_t lo = a > d ? a - d : 0;
    const std::int64_t hi = row1 < column1 ? row1 : column1;

    // weight[i - lo] = C(row1, i) * C(row2, column1 - i), the number of ways
    // to fill the table whose cell a is i; consecutive weights have the ratio
    // (row1 - i)(column1 - i) / ((i + 1)(d_i + 1)), and every quotient is exact.
    std::vector<mpz_class> weight;
    mpz_class w;
    mpz_class first;
    mpz_bin_uiui(w.get_mpz_t(), row1, lo);
    mpz_bin_uiui(first.get_mpz_t(), row2, column1 - lo);
    w *= first;
    for (std::int64_t i = lo; i <= hi; ++i) {
        weight.push_back(w);
        const std::int64_t di = n - row1 - column1 + i;
        w *= static_cast<unsigned long>(row1 - i);
        w *= static_cast<unsigned long>(column1 - i);
        mpz_divexact_ui(w.get_mpz_t(), w.get_mpz_t(), static_cast<unsigned long>(i + 1));
        mpz_divexact_ui(w.get_mpz_t(), w.get_mpz_t(), static_cast<unsigned long>(di + 1));
    }
    mpz_class total;
    mpz_bin_uiui(total.get_mpz_t(), n, column1);

    const mpz_class& observed = weight[a - lo];
    mpz_class twoSided = 0, oneSided = 0;
    for (const mpz_class& x : weight)
        if (x <= observed)
            twoSided += x;
    const bool upper = a * d - b * c >= 0;
    for (std::int64_t i = upper ? a : lo; i <= (upper ? hi : a); ++i)
        oneSided += weight[i - lo];
    return {mpq_class(twoSided, total), mpq_class(oneSided, total)};
}

double RelativeError(long double value, const mpq_class& exact) {
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent);
    // The 64-bit significand as an integer, scaled back by 2^(exponent - 64).
    mpq_class v(static_cast<unsigned long>(std::ldexp(std::fabs(fraction), 64)));
    if (exponent >= 64)
        v *= mpq_class(mpz_class(1) << (exponent - 64));
    else
        v /= mpq_class(mpz_class(1) << (64 - exponent));
    if (value < 0)
        v = -v;
    const mpq_class difference = abs(v - exact) / exact;
    return difference.get_d();
}
