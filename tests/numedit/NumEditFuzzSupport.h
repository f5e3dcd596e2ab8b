#pragma once

#include "tests/support/FuzzCount.h"

#include <algorithm>
#include <random>
#include <string>

// What the fuzz tests of the text rules and of typing share: the form every
// edit text keeps and random texts.

// The limits an edit text keeps to.
struct TEditLimits {
    int IntegerLength = 9;
    int DecimalLength = 3;
    bool Minus = true;
    bool operator==(const TEditLimits&) const = default;
};

// The form of every edit text, checked independently of the rules that make
// it; returns the broken rule, or nullptr.
inline const char* BrokenFormRule(const std::string& t, const TEditLimits& limits) {
    if (t.find_first_not_of("-.0123456789") != std::string::npos)
        return "only sign, point and digits";
    const std::size_t minus = t.find('-');
    if (minus != std::string::npos && (minus != 0 || !limits.Minus || t.rfind('-') != 0))
        return "a minus only first, and only while allowed";
    const auto points = std::count(t.begin(), t.end(), '.');
    if (points > 1 || (points == 1 && limits.DecimalLength == 0))
        return "at most one point, none without decimals";
    const std::string body = minus == 0 ? t.substr(1) : t;
    const std::size_t point = body.find('.');
    const std::string integer = body.substr(0, point);
    if (point != std::string::npos &&
        body.size() - point - 1 > static_cast<std::size_t>(limits.DecimalLength))
        return "at most DecimalLength decimals";
    const bool zeroBeforePoint = integer == "0" && point != std::string::npos;
    const std::size_t allowed =
        std::max<std::size_t>(limits.IntegerLength, zeroBeforePoint ? 1 : 0);
    if (integer.size() > allowed)
        return "at most IntegerLength integer digits";
    if (integer.size() > 1 && integer.front() == '0')
        return "no leading zeros";
    return nullptr;
}

// Bytes that matter to the rules turn up often, code page 932 lead and trail
// bytes among them; any byte can.
inline std::string RandomText(std::mt19937& random) {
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
