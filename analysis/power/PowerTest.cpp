/*
 * Maps tests to their names and back by linear search of one shared table, so both directions
 * agree.
 */
#include "analysis/power/PowerTest.h"

#include <array>
#include <utility>

namespace {

// A new test needs a row and a higher count; a count above the rows would add an empty-named
// Fisher entry.
constexpr std::array<std::pair<PowerTest, std::string_view>, 8> TestNames{{
    {PowerTest::Fisher, "fisher"},
    {PowerTest::FisherGreater, "fisher-greater"},
    {PowerTest::FisherLess, "fisher-less"},
    {PowerTest::MidP, "midp"},
    {PowerTest::ChiSquare, "chisq"},
    {PowerTest::Yates, "yates"},
    {PowerTest::Boschloo, "boschloo"},
    {PowerTest::Barnard, "barnard"},
}};

} // namespace

std::string_view PowerTestName(PowerTest test) {
    for (const auto& [named, name] : TestNames)
        if (named == test)
            return name;
    return {};
}

// The match is exact and case-sensitive: "Fisher" gives nullopt.
std::optional<PowerTest> PowerTestNamed(std::string_view name) {
    for (const auto& [test, named] : TestNames)
        if (named == name)
            return test;
    return std::nullopt;
}
