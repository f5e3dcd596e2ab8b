/*
 * Decides whether a computed measure agrees with its reference and, if not, reports both values as
 * text.
 */
#include "tests/analysis/ReferenceMatch.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// 21 significant digits are enough to tell any two 64-bit-significand extended values apart.
std::string Describe(const MeasureValue& v) {
    if (!v.IsFinite())
        return std::string(MeasureWord(v.kind));
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v.value);
    return text;
}

} // namespace

::testing::AssertionResult MatchesReference(const MeasureValue& value,
                                            const MeasureValue& expected) {
    const long double e = expected.value;
    // Numbers are compared only when the kinds agree and are finite. A reference of 0 also takes
    // the exact branch.
    const bool same =
        value.kind == expected.kind &&
        (!value.IsFinite() || (std::fabs(e) < std::numeric_limits<long double>::min()
                                   ? value.value == 0
                                   : std::fabs(value.value - e) <= 1e-13L * std::fabs(e)));
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(value) << " instead of " << Describe(expected);
}
