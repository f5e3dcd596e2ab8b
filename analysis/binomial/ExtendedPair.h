#pragma once

#include "analysis/numeric/ExtendedPrecision.h"

#include <cstdint>

// A real as the unevaluated sum hi + lo of two extended values, |lo| at most
// half a unit in the last place of hi: some 127 bits. The operations are
// Dekker's and Knuth's error-free sums and products (the x87 has no fused
// multiply-add, so a product splits its factors into halves of 32 bits by
// Veltkamp's rule); each result is within a few units of 2^-126 relative,
// with no overflow in the range of the weights and logarithms it serves.
struct ExtendedPair {
    long double hi = 0, lo = 0;
};

namespace extended_pair_detail {

// s + e = a + b exactly, for any a and b.
inline ExtendedPair TwoSum(long double a, long double b) {
    const long double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// s + e = a + b exactly where |a| >= |b| (or a is 0).
inline ExtendedPair QuickTwoSum(long double a, long double b) {
    const long double s = a + b;
    return {s, b - (s - a)};
}

// Halves of 32 bits whose sum is a.
inline ExtendedPair Split(long double a) {
    constexpr long double Splitter = 0x1.00000002p32L; // 2^32 + 1
    const long double c = Splitter * a, high = c - (c - a);
    return {high, a - high};
}

// p + e = a b exactly.
inline ExtendedPair TwoProduct(long double a, long double b) {
    const long double p = a * b;
    const ExtendedPair x = Split(a), y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

} // namespace extended_pair_detail

inline ExtendedPair operator+(const ExtendedPair& a, const ExtendedPair& b) {
    using namespace extended_pair_detail;
    const ExtendedPair s = TwoSum(a.hi, b.hi), t = TwoSum(a.lo, b.lo);
    const ExtendedPair u = QuickTwoSum(s.hi, s.lo + t.hi);
    return QuickTwoSum(u.hi, u.lo + t.lo);
}

inline ExtendedPair operator-(const ExtendedPair& a) {
    return {-a.hi, -a.lo};
}

inline ExtendedPair operator-(const ExtendedPair& a, const ExtendedPair& b) {
    return a + -b;
}

inline ExtendedPair operator*(const ExtendedPair& a, const ExtendedPair& b) {
    using namespace extended_pair_detail;
    const ExtendedPair p = TwoProduct(a.hi, b.hi);
    return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a b for an extended b (an integer count, say).
inline ExtendedPair operator*(const ExtendedPair& a, long double b) {
    using namespace extended_pair_detail;
    const ExtendedPair p = TwoProduct(a.hi, b);
    return QuickTwoSum(p.hi, p.lo + a.lo * b);
}

// a / b by one long division: the quotient of the high parts, then that of
// the exact remainder.
inline ExtendedPair operator/(const ExtendedPair& a, const ExtendedPair& b) {
    using namespace extended_pair_detail;
    const long double q = a.hi / b.hi;
    const ExtendedPair r = a - b * ExtendedPair{q, 0};
    return QuickTwoSum(q, r.hi / b.hi);
}

inline ExtendedPair operator/(const ExtendedPair& a, long double b) {
    using namespace extended_pair_detail;
    const long double q = a.hi / b;
    const ExtendedPair p = TwoProduct(q, b);
    return QuickTwoSum(q, ((a.hi - p.hi) - p.lo + a.lo) / b);
}

// An integer below 2^95 in magnitude, exactly: its bits from 2^32 on and
// those below, each exact in extended precision, and their exact sum.
inline ExtendedPair PairOf(__int128 v) {
    const long double high = static_cast<long double>(static_cast<std::int64_t>(v >> 32)) * 0x1p32L;
    const long double low = static_cast<long double>(static_cast<std::int64_t>(v & 0xffffffff));
    return extended_pair_detail::TwoSum(high, low);
}
