/*
 * Runs random texts under random limits through the normalising rules, directly and after the
 * exponent conversion, and checks both results with BrokenFormRule, which shares no code with
 * those rules. The fixed seed makes the sequence repeatable, and the number of rounds comes from
 * FuzzCount.
 */
#include "numedit/NumEditText.h"

#include "numedit/ExponentText.h"
#include "tests/numedit/NumEditFuzzSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace NumEditText;

namespace {

TSettings RandomSettings(std::mt19937& random) {
    // Zero is included because a field without integer digits or without decimals follows rules of
    // its own.
    std::uniform_int_distribution<int> limit(0, 12);
    TSettings settings;
    settings.IntegerLength = limit(random);
    settings.DecimalLength = limit(random);
    settings.Minus = random() % 2 == 0;
    return settings;
}

TEST(NumEditTextFuzz, EveryTextNormalisesIntoTheEditTextForm) {
    std::mt19937 random(20240613);
    const long long count = FuzzCount(200000);
    for (long long i = 0; i < count; ++i) {
        const std::string input = RandomText(random);
        const TSettings settings = RandomSettings(random);
        const TEditLimits limits{settings.IntegerLength, settings.DecimalLength, settings.Minus};
        // One digit beyond the larger limit keeps an overflow visible after shortening: with
        // limits 9 and 3 the cap is 10, and ten integer digits are still too many.
        const std::size_t cap = std::max(settings.IntegerLength, settings.DecimalLength) + 1u;

        const std::string edit = TrimLeadingZeros(NormalizeText(input, settings));
        ASSERT_STREQ(BrokenFormRule(edit, limits), nullptr)
            << testing::PrintToString(input) << " gave " << edit;

        // The exponent variant's path: conversion, then the same rules; the
        // shortened conversion must give what the full one gives.
        const std::string converted = ExponentText::ExponentToDecimal(input, cap);
        const std::string viaExponent = TrimLeadingZeros(NormalizeText(converted, settings));
        ASSERT_STREQ(BrokenFormRule(viaExponent, limits), nullptr)
            << testing::PrintToString(input) << " gave " << viaExponent;
        const std::size_t referenceCap = 100000;
        const std::string full = ExponentText::ExponentToDecimal(input, referenceCap);
        // A result that reaches the reference cap may itself have been shortened, so only smaller
        // ones count as the full conversion.
        if (full.size() < referenceCap) {
            ASSERT_EQ(viaExponent, TrimLeadingZeros(NormalizeText(full, settings)))
                << testing::PrintToString(input);
        }
    }
    ReportFuzzCount("random texts through the text rules", count);
}

} // namespace
