#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <gtest/gtest.h>
#include <string>

// The same kind as the reference value, and a finite value within 1e-13
// relative of it; a value the reference puts below the normal extended
// range must be exactly 0.
::testing::AssertionResult MatchesReference(const MeasureValue& value,
                                            const MeasureValue& expected);

// Every field of a list of {name, member} against the reference; the failure
// names each field that differs.
template <class Measures, class Fields>
::testing::AssertionResult FieldsMatchReference(const Measures& actual, const Measures& expected,
                                                const Fields& fields) {
    std::string differences;
    for (const auto& field : fields)
        if (const ::testing::AssertionResult match =
                MatchesReference(actual.*field.member, expected.*field.member);
            !match)
            differences += std::string(field.name) + ": " + match.message() + "\n";
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences;
}
