#pragma once

#include "analysis/report/TableAnalysis.h"

#include <array>
#include <cstdint>
#include <optional>

// The four counts a, b, c, d of a table: what a result was computed for.
using TCounts = std::array<std::int32_t, 4>;

inline TCounts CountsOf(const TTableAnalysis& table) {
    return {table.a, table.b, table.c, table.d};
}

// The counts the tests' results in the window's table were last computed
// for, step by step (empty before a step's first calculation): a Calculate
// that stops keeps the values of an earlier table in the steps it did not
// reach.
struct TTestOrigins {
    // The counts of the last Calculate, whether or not it got through.
    std::optional<TCounts> Calculated;
    std::optional<TCounts> ChiSq;
    std::optional<TCounts> YatesChiSq;
    std::optional<TCounts> FisherTwoSided;
    std::optional<TCounts> FisherOneSided;
};
