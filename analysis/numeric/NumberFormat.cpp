#include "analysis/numeric/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string FormatInteger(std::int64_t value) {
    return std::to_string(value);
}

namespace {

struct Digits {
    std::string digits; // d1 d2 ... without trailing zeros, d1 != '0'
    int exponent;       // E in 0.d1d2... x 10^E
};

// The value is first written with 18 significant digits (correctly rounded,
// ties to even), then cut to 15 by rounding half up on the 16th digit.
// to_chars, unlike printf, ignores the process locale (a Qt program sets it
// from the environment), so the buffer always reads "d.ddd...e+XX".
Digits SignificantDigits(long double magnitude) {
    char buffer[64] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 17);
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 17);
    int exponent = std::atoi(buffer + 20) + 1;

    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i < 0) {
            digits.assign(1, '1');
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent};
}

} // namespace

std::string FormatGeneral(long double x, char decimalSeparator) {
    if (x == 0)
        return "0";
    const auto [digits, exponent] = SignificantDigits(std::fabs(x));
    const int count = static_cast<int>(digits.size());
    std::string result = std::signbit(x) ? "-" : "";

    if (exponent >= -3 && exponent <= 15) {
        if (exponent >= 1) {
            result += digits.substr(0, exponent);
            if (count < exponent)
                result.append(exponent - count, '0');
            else if (count > exponent)
                result += decimalSeparator + digits.substr(exponent);
        } else {
            result += '0';
            result += decimalSeparator;
            result.append(-exponent, '0');
            result += digits;
        }
        return result;
    }

    result += digits[0];
    if (count > 1)
        result += decimalSeparator + digits.substr(1);
    result += 'E';
    result += std::to_string(exponent - 1);
    return result;
}
