#include "numedit/NumEditText.h"

#include "numedit/ExponentText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace NumEditText;

namespace {

// The form of every edit text, checked independently of the rules that make
// it; returns the broken rule, or nullptr.
const char* BrokenFormRule(const std::string& t, const TSettings& settings) {
    if (t.find_first_not_of("-.0123456789") != std::string::npos)
        return "only sign, point and digits";
    const std::size_t minus = t.find('-');
    if (minus != std::string::npos && (minus != 0 || !settings.Minus || t.rfind('-') != 0))
        return "a minus only first, and only while allowed";
    const auto points = std::count(t.begin(), t.end(), '.');
    if (points > 1 || (points == 1 && settings.DecimalLength == 0))
        return "at most one point, none without decimals";
    const std::string body = minus == 0 ? t.substr(1) : t;
    const std::size_t point = body.find('.');
    const std::string integer = body.substr(0, point);
    if (point != std::string::npos &&
        body.size() - point - 1 > static_cast<std::size_t>(settings.DecimalLength))
        return "at most DecimalLength decimals";
    const bool zeroBeforePoint = integer == "0" && point != std::string::npos;
    const std::size_t allowed =
        std::max<std::size_t>(settings.IntegerLength, zeroBeforePoint ? 1 : 0);
    if (integer.size() > allowed)
        return "at most IntegerLength integer digits";
    if (integer.size() > 1 && integer.front() == '0')
        return "no leading zeros";
    return nullptr;
}

// Bytes that matter to the rules turn up often; any byte can.
std::string RandomText(std::mt19937& random) {
    static const std::string interesting = "0123456789-.,eE+ ";
    static const unsigned char cp932[] = {0x81, 0x82, 0x4f, 0x58, 0x7c, 0x44, 0x43, 0xa0, 0xe0};
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        const int k = kind(random);
        if (k < 6)
            text += interesting[random() % interesting.size()];
        else if (k < 8)
            text += static_cast<char>(cp932[random() % sizeof cp932]);
        else
            text += static_cast<char>(random() % 256);
    }
    return text;
}

TSettings RandomSettings(std::mt19937& random) {
    std::uniform_int_distribution<int> limit(0, 12);
    TSettings settings;
    settings.IntegerLength = limit(random);
    settings.DecimalLength = limit(random);
    settings.Minus = random() % 2 == 0;
    return settings;
}

TEST(NumEditTextFuzz, EveryTextNormalisesIntoTheEditTextForm) {
    std::mt19937 random(20240613);
    for (int i = 0; i < 50000; ++i) {
        const std::string input = RandomText(random);
        const TSettings settings = RandomSettings(random);
        const std::size_t cap = std::max(settings.IntegerLength, settings.DecimalLength) + 1u;

        const std::string edit = TrimLeadingZeros(NormalizeText(input, settings));
        const char* broken = BrokenFormRule(edit, settings);
        ASSERT_EQ(broken, nullptr) << testing::PrintToString(input) << " gave " << edit;

        // The exponent variant's path: conversion, then the same rules; the
        // shortened conversion must give what the full one gives.
        const std::string converted = ExponentText::ExponentToDecimal(input, cap);
        const std::string viaExponent = TrimLeadingZeros(NormalizeText(converted, settings));
        broken = BrokenFormRule(viaExponent, settings);
        ASSERT_EQ(broken, nullptr) << testing::PrintToString(input) << " gave " << viaExponent;
        const std::size_t referenceCap = 100000;
        const std::string full = ExponentText::ExponentToDecimal(input, referenceCap);
        if (full.size() < referenceCap) {
            ASSERT_EQ(viaExponent, TrimLeadingZeros(NormalizeText(full, settings)))
                << testing::PrintToString(input);
        }
    }
}

} // namespace
