#include "numedit/ExponentText.h"

#include "platform/Cp932LeadByte.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace ExponentText {

namespace {

// Positions count from 1; a start below 1 counts as 1, and a part that
// starts beyond the end or ends before its start is empty.
std::string Part(const std::string& s, std::int64_t from, std::int64_t to) {
    from = std::max<std::int64_t>(from, 1);
    to = std::min<std::int64_t>(to, static_cast<std::int64_t>(s.size()));
    if (from > to)
        return {};
    return s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

std::string From(const std::string& s, std::int64_t from) {
    return Part(s, from, static_cast<std::int64_t>(s.size()));
}

std::string Zeros(std::int64_t count, std::size_t maxZeros) {
    if (count <= 0)
        return {};
    return std::string(std::min(static_cast<std::size_t>(count), maxZeros), '0');
}

// ASCII letters lowered; the bytes of double-byte characters are left alone,
// so a trail byte is never taken for a letter.
std::string LowerAscii(std::string_view s, std::size_t& firstE) {
    std::string lowered(s);
    firstE = std::string::npos;
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(lowered[i]))) {
            ++i;
            continue;
        }
        if (lowered[i] >= 'A' && lowered[i] <= 'Z')
            lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
        if (lowered[i] == 'e' && firstE == std::string::npos)
            firstE = i;
    }
    return lowered;
}

// A 32-bit decimal integer with optional leading blanks and sign; nothing
// for any other text or a value out of range.
std::optional<std::int32_t> ReadInteger(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Cuts after the last digit from 1 to 9; a text with none is a zero.
std::string CutAfterLastSignificant(const std::string& r, const std::string& sign) {
    const std::size_t last = r.find_last_of("123456789");
    if (last == std::string::npos)
        return sign + "0";
    return r.substr(0, last + 1);
}

} // namespace

std::string ExponentToDecimal(std::string_view s, std::size_t maxZeros,
                              const NumEditText::TNumberRules& rules) {
    std::size_t k = 0;
    const std::string t = LowerAscii(s, k);
    if (k == std::string::npos || k == 0 || k + 1 == t.size())
        return std::string(s);
    const NumEditText::TNumberParts m = rules.SplitNumber(std::string_view(t).substr(0, k));
    const NumEditText::TNumberParts x = rules.SplitNumber(std::string_view(t).substr(k + 1));
    const std::int64_t e = ReadInteger(x.IntPart).value_or(0);
    if (e == 0)
        return std::string(s);

    const std::string& sign = m.Sign;
    const std::string& integer = m.IntPart;
    const std::string& decimals = m.Decimals;
    if (x.Sign.empty()) {
        const auto l = static_cast<std::int64_t>(decimals.size());
        if (e == l)
            return sign + integer + decimals;
        if (e > l)
            return sign + integer + decimals + Zeros(e - l, maxZeros);
        return sign + integer + Part(decimals, 1, e) + "." + From(decimals, e + 1);
    }
    const auto l = static_cast<std::int64_t>(integer.size());
    if (integer == "0")
        return sign + "0." + Zeros(e, maxZeros) + decimals;
    if (e == l)
        return sign + "0." + integer + decimals;
    if (e > l)
        return sign + "0." + Zeros(e - l, maxZeros) + integer + decimals;
    return sign + Part(integer, 1, l - e) + "." + From(integer, l - e + 1) + decimals;
}

std::string DecimalToExponent(std::string_view s, const NumEditText::TNumberRules& rules) {
    const NumEditText::TNumberParts p = rules.SplitNumber(s);
    if (p.IntPart.size() >= 2 && p.IntPart != "0") {
        const std::string r =
            p.Sign + p.IntPart.substr(0, 1) + "." + p.IntPart.substr(1) + p.Decimals;
        return CutAfterLastSignificant(r, p.Sign) + "E" + std::to_string(p.IntPart.size() - 1);
    }
    if (p.IntPart == "0" && !p.Decimals.empty()) {
        std::size_t j = p.Decimals.find_first_of("123456789");
        j = j == std::string::npos ? p.Decimals.size() : j + 1;
        const std::string r = p.Sign + p.Decimals.substr(j - 1, 1) + "." + p.Decimals.substr(j);
        // A negative zero keeps its sign ("-0E-8"): assigned back, it gives
        // the same edit text again.
        return CutAfterLastSignificant(r, p.Sign) + "E-" + std::to_string(j);
    }
    return std::string(s);
}

std::size_t ZerosWorthWriting(int integerLength, int decimalLength) {
    // Texts of the general number format never ask for more zeros than this.
    constexpr int GeneralFormatZeros = 5000;
    return static_cast<std::size_t>(std::max({integerLength, decimalLength, GeneralFormatZeros})) +
           1;
}

std::string ExponentToFieldDecimal(std::string_view s, int integerLength, int decimalLength,
                                   const NumEditText::TNumberRules& rules) {
    return ExponentToDecimal(s, ZerosWorthWriting(integerLength, decimalLength), rules);
}

} // namespace ExponentText
