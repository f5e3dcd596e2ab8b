/*
 * Cleans raw input into a plain number text and builds the texts derived from it for display,
 * measuring and typing. NormalizeText runs the input through ConvertFullWidth and FilterNumber,
 * then applies the digit limits. The other builders split a text into sign, integer part, point
 * and decimals, change single parts and join them again, going through the TNumberRules they are
 * given. They check no characters themselves, so they rely on text that is already normalized. No
 * state is kept between calls.
 */
#include "numedit/NumEditText.h"

#include "platform/Cp932LeadByte.h"

#include <algorithm>
#include <cstddef>

namespace NumEditText {

namespace {

constexpr unsigned FullWidthComma = 0x8143;

// A negative length counts as 0; cast directly, it would become a huge size and lift the limit.
std::size_t Limit(int length) {
    return static_cast<std::size_t>(std::max(length, 0));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Full-width digits, minus and full stop become ASCII and full-width commas
// go; the text ends at any other double-byte character and at a lead byte
// with no byte after it.
std::string ConvertFullWidth(std::string_view s) {
    std::string converted;
    converted.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (!IsCp932LeadByte(lead)) {
            converted += s[i];
            continue;
        }
        if (i + 1 == s.size())
            break;
        // Taking the trail byte here keeps it from being read as a character of its own. Bytes
        // 0x82 0x50 form 0x8250, which becomes '1'.
        const unsigned code = lead * 256u + static_cast<unsigned char>(s[++i]);
        if (const char ascii = AsciiOfFullWidth(code))
            converted += ascii;
        else if (code != FullWidthComma)
            break;
    }
    return converted;
}

// The leading number: commas dropped, a "-" only in the first position.
std::string FilterNumber(const std::string& c, const TSettings& settings) {
    std::string r;
    bool pointTaken = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const char ch = c[i];
        if (ch == ',')
            continue;
        if (ch == '.') {
            // Without decimals the point ends the number, so "1.5" gives "1"; otherwise a second
            // point does, so "1.2.3" gives "1.2".
            if (settings.DecimalLength <= 0 || pointTaken)
                break;
            pointTaken = true;
        } else if (ch == '-') {
            // The position is that in the converted text, dropped commas included: ",-5" stops at
            // the minus and gives an empty text.
            if (!settings.Minus || i != 0)
                break;
        } else if (!IsDigit(ch)) {
            break;
        }
        r += ch;
    }
    return r;
}

std::string Zeros(std::size_t count) {
    return std::string(count, '0');
}

} // namespace

char AsciiOfFullWidth(unsigned code) {
    constexpr unsigned FullWidthZero = 0x824F;
    constexpr unsigned FullWidthNine = 0x8258;
    constexpr unsigned FullWidthMinus = 0x817C;
    constexpr unsigned FullWidthFullStop = 0x8144;
    // The full-width digits are contiguous, so the distance from zero is the digit's value: 0x8254
    // gives '5'.
    if (code >= FullWidthZero && code <= FullWidthNine)
        return static_cast<char>('0' + (code - FullWidthZero));
    if (code == FullWidthMinus)
        return '-';
    if (code == FullWidthFullStop)
        return '.';
    // The null character means no ASCII counterpart, and ConvertFullWidth tests for it as false.
    return '\0';
}

// The two limits act differently: surplus decimals are cut off without rounding, while surplus
// integer digits empty the whole text.
std::string NormalizeText(std::string_view s, const TSettings& settings) {
    std::string r = FilterNumber(ConvertFullWidth(s), settings);
    if (r.empty())
        return r;
    const std::size_t point = r.find('.');
    // With DecimalLength 2, "1.239" has three decimals and is resized to 4 characters, "1.23". The
    // point itself stays, so its position still holds below.
    if (point != std::string::npos && r.size() - point - 1 > Limit(settings.DecimalLength))
        r.resize(point + 1 + Limit(settings.DecimalLength));
    std::size_t integerDigits = point == std::string::npos ? r.size() : point;
    if (r.front() == '-')
        --integerDigits;
    // Leading zeros count as digits here: "0012" is emptied when IntegerLength is 3.
    if (integerDigits > Limit(settings.IntegerLength))
        r.clear();
    return r;
}

std::string TrimLeadingZeros(std::string_view s) {
    // The minus is searched for anywhere but removed as the first character, so the text must
    // carry it only in front, as NormalizeText leaves it.
    const bool negative = s.find('-') != std::string_view::npos;
    std::string_view u = negative ? s.substr(1) : s;
    // Only zeros before the point are dropped; without a point the whole text is the integer part.
    const std::size_t integerEnd = std::min(u.find('.'), u.size());
    std::size_t zeros = 0;
    while (zeros < integerEnd && u[zeros] == '0')
        ++zeros;
    std::string result(u.substr(zeros));
    // At least one integer digit is put back: "000" becomes "0" and "-0.5" stays "-0.5". An empty
    // text stays empty, and a lone "-" stays as it is.
    if (zeros > 0 && result.empty())
        result = '0';
    if (!result.empty() && result.front() == '.')
        result.insert(0, 1, '0');
    if (negative)
        result.insert(0, 1, '-');
    return result;
}

TNumberParts SplitNumber(std::string_view s) {
    TNumberParts parts;
    if (!s.empty() && s.front() == '-') {
        parts.Sign = '-';
        s.remove_prefix(1);
    }
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos) {
        parts.IntPart = s;
    } else {
        parts.IntPart = s.substr(0, point);
        // The point is kept apart from the decimals so that "12." joins back to the same text.
        parts.Point = '.';
        parts.Decimals = s.substr(point + 1);
    }
    return parts;
}

std::string JoinNumber(const TNumberParts& parts) {
    return parts.Sign + parts.IntPart + parts.Point + parts.Decimals;
}

// Expects digits alone, since each character counts towards the groups of three: "1234567" becomes
// "1,234,567", but "-123" would become "-,123".
std::string InsertCommas(std::string_view s) {
    std::string result;
    result.reserve(s.size() + s.size() / 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        result += s[i];
        const std::size_t remaining = s.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            result += ',';
    }
    return result;
}

TNumberParts TNumberRules::SplitNumber(std::string_view s) const {
    return NumEditText::SplitNumber(s);
}

std::string TNumberRules::JoinNumber(const TNumberParts& parts) const {
    return NumEditText::JoinNumber(parts);
}

std::string TNumberRules::InsertCommas(std::string_view s) const {
    return NumEditText::InsertCommas(s);
}

const TNumberRules& PlainRules() {
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held.
    static const TNumberRules rules;
    return rules;
}

std::string FormatNumber(std::string_view s, const TSettings& settings, const TNumberRules& rules) {
    TNumberParts parts = rules.SplitNumber(s);
    if (settings.Comma)
        parts.IntPart = rules.InsertCommas(parts.IntPart);
    if (settings.DecimalFixed) {
        const std::size_t length = Limit(settings.DecimalLength);
        // Padding first and cutting afterwards gives exactly the wanted length for any input: at
        // length 3, "5" becomes "500" and "12345" becomes "123".
        parts.Decimals = (parts.Decimals + Zeros(length)).substr(0, length);
        if (length > 0)
            parts.Point = '.';
    }
    // This also fills an empty text: with two fixed decimals it comes out as "0.00".
    if ((settings.IntegerFixed || settings.DecimalFixed) && parts.IntPart.empty())
        parts.IntPart = '0';
    return rules.JoinNumber(parts);
}

std::string AddMarks(const std::string& number, const TSettings& settings) {
    // An empty number gets no marks, so a blank field shows nothing at all.
    if (number.empty())
        return number;
    return settings.LeftMark + number + settings.RightMark;
}

std::string MakeDisplayText(std::string_view s, const TSettings& settings,
                            const TNumberRules& rules) {
    return AddMarks(FormatNumber(s, settings, rules), settings);
}

// Fixed parts take their full width in zeros, the others keep the text's own length. With both
// parts fixed, five integer digits, two decimals, minus and commas, any text gives "-00,000.00".
std::string MakeTemplateText(std::string_view editText, const TSettings& settings,
                             const TNumberRules& rules) {
    TNumberParts parts = rules.SplitNumber(editText);
    if (settings.IntegerFixed) {
        parts.IntPart = Zeros(Limit(settings.IntegerLength));
        if (settings.Minus)
            parts.Sign = '-';
    }
    if ((settings.IntegerFixed || settings.DecimalFixed) && parts.IntPart.empty())
        parts.IntPart = '0';
    if (settings.DecimalFixed) {
        parts.Point = '.';
        parts.Decimals = Zeros(Limit(settings.DecimalLength));
    }
    // Commas come after the integer part is final; inserted earlier, they would be lost when zeros
    // replace it.
    if (settings.Comma)
        parts.IntPart = rules.InsertCommas(parts.IntPart);
    return rules.JoinNumber(parts);
}

// Depends on the settings alone and fills both limits whether or not the parts are fixed: four
// integer digits and two decimals with minus and commas give "-0,000.00".
std::string MakeMaxText(const TSettings& settings, const TNumberRules& rules) {
    TNumberParts parts{settings.Minus ? "-" : "", Zeros(Limit(settings.IntegerLength)), ".",
                       Zeros(Limit(settings.DecimalLength))};
    if (settings.Comma)
        parts.IntPart = rules.InsertCommas(parts.IntPart);
    return rules.JoinNumber(parts);
}

// Unlike FormatNumber it leaves the decimals as typed, so with commas "1234." becomes "1,234." and
// the point survives while decimals are still being entered.
std::string TypedText(std::string_view editText, const TSettings& settings,
                      const TNumberRules& rules) {
    TNumberParts parts = rules.SplitNumber(editText);
    if (settings.Comma)
        parts.IntPart = rules.InsertCommas(parts.IntPart);
    if (parts.IntPart.empty() && (settings.IntegerFixed || settings.DecimalFixed))
        parts.IntPart = '0';
    return rules.JoinNumber(parts);
}

} // namespace NumEditText
