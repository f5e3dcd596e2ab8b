/*
 * Evaluates the sum in one pass over the terms sorted by denominator: each run of equal
 * denominators becomes one exact numerator, whose integer part and fraction go to separate sums
 * joined at the end.
 */
#include "analysis/stratified/QuotientSum.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool FitsInt64(__int128 v) {
    return v >= std::numeric_limits<std::int64_t>::min() &&
           v <= std::numeric_limits<std::int64_t>::max();
}

} // namespace

long double QuotientSum::Value() {
    std::sort(terms_.begin(), terms_.end(),
              [](const Term& x, const Term& y) { return x.denominator < y.denominator; });
    __int128 whole = 0;
    CompensatedSum fractions;
    // For 7/3, -4/3 and 1/2, the group of 2 leaves the fraction 1/2 and the group of 3 adds up to
    // 3/3, so whole is 1 and the result 1.5.
    for (auto group = terms_.begin(); group != terms_.end();) {
        const __int128 denominator = group->denominator;
        __int128 numerator = 0;
        for (; group != terms_.end() && group->denominator == denominator; ++group)
            numerator += group->numerator;
        __int128 quotient, remainder;
        if (FitsInt64(numerator) && FitsInt64(denominator)) {
            const auto p = static_cast<std::int64_t>(numerator);
            const auto q = static_cast<std::int64_t>(denominator);
            quotient = p / q;
            remainder = p % q;
        } else {
            quotient = numerator / denominator;
            remainder = numerator % denominator;
        }
        // Division truncates toward zero, so the remainder keeps the numerator's sign: -7/3 splits
        // into -2 and -1/3.
        whole += quotient;
        if (remainder != 0)
            fractions.Add(static_cast<long double>(remainder) /
                          static_cast<long double>(denominator));
    }
    return static_cast<long double>(whole) + fractions.Value();
}
