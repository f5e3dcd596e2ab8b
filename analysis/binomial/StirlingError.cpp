#include "analysis/binomial/StirlingError.h"

#include <array>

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

} // namespace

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
