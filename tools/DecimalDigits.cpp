#include "tools/DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t Low = 10'000'000'000'000'000;   // 10^16
constexpr std::uint64_t High = 100'000'000'000'000'000; // 10^17
constexpr int LargestPowerOfFive = 27;                  // 5^27 < 2^64

constexpr std::uint64_t PowerOfFive(int k) {
    std::uint64_t p = 1;
    for (int i = 0; i < k; ++i)
        p *= 5;
    return p;
}

// Rounds quotient + remainder / divisor to the nearest integer, ties to even.
template <typename Integer>
Integer RoundQuotient(Integer quotient, Integer remainder, Integer divisor) {
    const Integer twice = 2 * remainder; // no overflow: divisor < 2^127
    if (twice > divisor || (twice == divisor && (quotient & 1)))
        ++quotient;
    return quotient;
}

// A little-endian multiple-precision integer, for m * 5^k beyond 64 bits.
using Limbs = std::vector<std::uint64_t>;

void MultiplyBy(Limbs& n, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : n) {
        const u128 product = static_cast<u128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry)
        n.push_back(carry);
}

// Bit `bit` of n.
bool Bit(const Limbs& n, int bit) {
    const std::size_t limb = bit / 64;
    return limb < n.size() && (n[limb] >> (bit % 64) & 1);
}

// Whether any bit below `bit` is set.
bool AnyBitBelow(const Limbs& n, int bit) {
    for (int limb = 0; limb < bit / 64; ++limb)
        if (n[limb])
            return true;
    return bit % 64 && (n[bit / 64] & ((std::uint64_t{1} << (bit % 64)) - 1));
}

// floor(n / 2^shift) when it fits 64 bits (the caller makes sure), rounded
// or truncated.
struct Shifted {
    std::uint64_t truncated;
    std::uint64_t rounded;
};

Shifted ShiftRight(const Limbs& n, int shift) {
    std::uint64_t q = 0;
    for (int bit = 63; bit >= 0; --bit)
        q = q << 1 | Bit(n, shift + bit);
    const bool half = shift > 0 && Bit(n, shift - 1);
    const bool above = shift > 1 && AnyBitBelow(n, shift - 1);
    return {q, q + (half && (above || (q & 1)))};
}

// x * 10^k rounded to an integer and truncated, for x = m * 2^e.
Shifted Scaled(std::uint64_t m, int e, int k) {
    if (k >= 0 && k <= LargestPowerOfFive) {
        // x * 10^k = m * 5^k / 2^shift; as m >= 2^63, the shift is at least 8.
        const u128 product = static_cast<u128>(m) * PowerOfFive(k);
        const int shift = -(e + k);
        const u128 truncated = product >> shift;
        const u128 remainder = product - (truncated << shift);
        const u128 rounded = RoundQuotient(truncated, remainder, u128{1} << shift);
        return {static_cast<std::uint64_t>(truncated), static_cast<std::uint64_t>(rounded)};
    }
    if (k < 0) {
        // x / 10^j = m * 2^(e - j) / 5^j
        const int j = -k;
        const int shift = e - j;
        const u128 numerator = shift >= 0 ? static_cast<u128>(m) << shift : m;
        const u128 divisor = shift >= 0 ? u128{PowerOfFive(j)} : u128{PowerOfFive(j)} << -shift;
        const u128 truncated = numerator / divisor;
        const u128 rounded = RoundQuotient(truncated, numerator % divisor, divisor);
        return {static_cast<std::uint64_t>(truncated), static_cast<std::uint64_t>(rounded)};
    }
    // Small values: m * 5^k in full, then the shift.
    Limbs n{m};
    for (int left = k; left > 0; left -= LargestPowerOfFive)
        MultiplyBy(n, PowerOfFive(std::min(left, LargestPowerOfFive)));
    return ShiftRight(n, -(e + k));
}

} // namespace

std::optional<DecimalDigits> SeventeenDigits(long double x) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent); // x = fraction * 2^exp
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int e = binaryExponent - 64;

    // 2^(exp-1) <= x < 2^exp puts the decimal exponent at this estimate or
    // one above it.
    int exponent = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    if (exponent + 1 >= 44)
        return std::nullopt;
    for (;;) {
        const Shifted n = Scaled(m, e, 16 - exponent);
        if (n.truncated >= High) {
            ++exponent;
            continue;
        }
        if (n.truncated < Low) {
            --exponent;
            continue;
        }
        if (n.rounded == High)
            return DecimalDigits{Low, exponent + 1};
        return DecimalDigits{n.rounded, exponent};
    }
}
