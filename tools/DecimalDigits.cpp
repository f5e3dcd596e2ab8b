#include "tools/DecimalDigits.h"

#include "analysis/numeric/ExtendedPrecision.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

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

// A little-endian multiple-precision integer, for m * 5^k beyond 64 bits, on
// the stack: m * 5^4967 for the smallest subnormal stays below 2^11600.
struct Limbs {
    std::array<std::uint64_t, 184> limb;
    std::size_t size;
};

void MultiplyBy(Limbs& n, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < n.size; ++k) {
        const u128 product = static_cast<u128>(n.limb[k]) * factor + carry;
        n.limb[k] = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry)
        n.limb[n.size++] = carry;
}

// Bit `bit` of n.
bool Bit(const Limbs& n, int bit) {
    const std::size_t limb = bit / 64;
    return limb < n.size && (n.limb[limb] >> (bit % 64) & 1);
}

// Whether any bit below `bit` is set.
bool AnyBitBelow(const Limbs& n, int bit) {
    for (int limb = 0; limb < bit / 64; ++limb)
        if (n.limb[limb])
            return true;
    return bit % 64 && (n.limb[bit / 64] & ((std::uint64_t{1} << (bit % 64)) - 1));
}

// floor(n / 2^shift) when it fits 64 bits (the caller makes sure), rounded
// or truncated.
struct Shifted {
    std::uint64_t truncated;
    std::uint64_t rounded;
};

Shifted ShiftRight(const Limbs& n, int shift) {
    // The 64 bits from `shift` on, from the one or two limbs that hold them.
    const std::size_t limb = shift / 64;
    const int offset = shift % 64;
    const auto word = [&](std::size_t k) { return k < n.size ? n.limb[k] : 0; };
    std::uint64_t q = word(limb) >> offset;
    if (offset > 0)
        q |= word(limb + 1) << (64 - offset);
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
    Limbs n;
    n.limb[0] = m;
    n.size = 1;
    for (int left = k; left > 0; left -= LargestPowerOfFive)
        MultiplyBy(n, PowerOfFive(std::min(left, LargestPowerOfFive)));
    return ShiftRight(n, -(e + k));
}

// x = m 2^e with 2^63 <= m < 2^64, read from the x87 extended layout: a
// 64-bit significand whose leading bit is explicit, then a 15-bit exponent
// biased by 16383 (0 for subnormals, whose exponent is that of 1).
struct Binary {
    std::uint64_t m;
    int e;
};

Binary Decomposed(long double x) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + sizeof significand,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    if (biased == 0) {
        const int shift = std::countl_zero(significand);
        return {significand << shift, 1 - 16383 - 63 - shift};
    }
    return {significand, biased - 16383 - 63};
}

} // namespace

std::optional<DecimalDigits> SeventeenDigits(long double x) {
    const auto [m, e] = Decomposed(x);
    const int binaryExponent = e + 64; // 2^(binaryExponent - 1) <= x < 2^binaryExponent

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
