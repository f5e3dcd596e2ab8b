#include "tools/ValueText.h"

#include "tools/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace {

// "%.17Lg" of the digits: fixed notation for exponents from -4 to 16,
// scientific otherwise; trailing zeros and a bare point dropped.
void AppendDigits(std::string& out, const DecimalDigits& decimal) {
    // The last nine digits and the first eight, each in 32-bit arithmetic.
    char digits[17];
    auto low = static_cast<std::uint32_t>(decimal.digits % 1'000'000'000);
    auto high = static_cast<std::uint32_t>(decimal.digits / 1'000'000'000);
    for (int k = 16; k >= 8; --k, low /= 10)
        digits[k] = static_cast<char>('0' + low % 10);
    for (int k = 7; k >= 0; --k, high /= 10)
        digits[k] = static_cast<char>('0' + high % 10);
    int count = 17;
    while (digits[count - 1] == '0')
        --count;

    const int exponent = decimal.exponent;
    if (exponent >= -4 && exponent < 17) {
        if (exponent < 0) {
            out += "0.";
            out.append(-exponent - 1, '0');
            out.append(digits, count);
        } else {
            out.append(digits, exponent + 1);
            if (count > exponent + 1) {
                out += '.';
                out.append(digits + exponent + 1, count - exponent - 1);
            }
        }
        return;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits + 1, count - 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    // At least two digits, at most four (10^4951 is the extended range's).
    char magnitude[4];
    char* first = magnitude + sizeof magnitude;
    for (int m = std::abs(exponent); m > 0 || first > magnitude + 2; m /= 10)
        *--first = static_cast<char>('0' + m % 10);
    out.append(first, magnitude + sizeof magnitude);
}

} // namespace

void AppendReal(std::string& out, long double x) {
    if (x == 0) {
        out += std::signbit(x) ? "-0" : "0";
        return;
    }
    if (const auto decimal = SeventeenDigits(std::fabs(x))) {
        if (x < 0)
            out += '-';
        AppendDigits(out, *decimal);
        return;
    }
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17);
    out.append(buffer, end);
}
