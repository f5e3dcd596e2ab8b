#pragma once

#include <optional>
#include <string_view>

// The tests whose exact power is computed, by the names the report tool
// takes: fisher, fisher-greater, fisher-less, midp, chisq, yates, boschloo,
// barnard.
enum class PowerTest {
    Fisher,
    FisherGreater,
    FisherLess,
    MidP,
    ChiSquare,
    Yates,
    Boschloo,
    Barnard
};

std::string_view PowerTestName(PowerTest test);
std::optional<PowerTest> PowerTestNamed(std::string_view name);
