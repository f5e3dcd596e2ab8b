/*
 * Turns a number into text that a field of limited width can show. FitFieldText tries the plain
 * decimal first, then fewer and fewer decimals, and last the exponent form with fewer and fewer
 * digits; the two callbacks decide what fits. Rounding works on the decimal text itself, so no
 * binary rounding gets in between.
 */
#include "window/FieldFit.h"

#include "analysis/numeric/NumberFormat.h"
#include "numedit/ExponentText.h"

#include <charconv>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 15;

int IntegerDigits(const std::string& plain) {
    const std::size_t start = !plain.empty() && plain[0] == '-' ? 1 : 0;
    const std::size_t point = plain.find('.');
    return static_cast<int>((point == std::string::npos ? plain.size() : point) - start);
}

// True for "-0.00" and for an empty text as well.
bool AllZeros(const std::string& plain) {
    return plain.find_first_not_of("-.0") == std::string::npos;
}

} // namespace

std::string FieldDecimalText(long double value, int integerLength, int decimalLength) {
    return ExponentText::ExponentToFieldDecimal(FormatGeneral(value, '.'), integerLength,
                                                decimalLength);
}

std::string RoundDecimalText(const std::string& plain, int decimals) {
    const std::size_t point = plain.find('.');
    const auto kept = static_cast<std::size_t>(decimals);
    if (point == std::string::npos || plain.size() - point - 1 <= kept)
        return plain;
    // The sign and the digits to keep, without the point.
    std::string digits = plain.substr(0, point) + plain.substr(point + 1, kept);
    // The first digit dropped alone decides, and the sign is left out of it, so halves go away
    // from zero: -0.25 becomes -0.3.
    bool carry = plain[point + 1 + kept] >= '5';
    std::size_t i = digits.size();
    // The carry runs leftwards through nines and stops at the sign. "-9.96" to one decimal starts
    // as "-99", becomes "-00" with the carry left over, then "-100" by the insertion after the
    // sign, and ends as "-10.0".
    while (carry && i > 0 && digits[i - 1] != '-') {
        --i;
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (carry)
        digits.insert(i, 1, '1');
    if (kept == 0)
        return digits;
    // Counted from the right end, as a carry may have added a digit on the left.
    const std::size_t integerEnd = digits.size() - kept;
    return digits.substr(0, integerEnd) + "." + digits.substr(integerEnd);
}

std::string ExponentFormText(long double value, int digits) {
    char buffer[64] = {};
    // The last byte of the zeroed buffer is held back, because to_chars writes no terminator and
    // the text is read as a C string below.
    std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific,
                  digits - 1);
    std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    // atoi drops the plus sign and the leading zeros of the exponent: "e+08" becomes "E8", "e-05"
    // becomes "E-5".
    return mantissa + "E" + std::to_string(std::atoi(text.c_str() + e + 1));
}

TFittedText FitFieldText(long double value, int integerLength, int decimalLength,
                         const std::function<bool(const std::string&)>& fitsEdit,
                         const std::function<bool(const std::string&)>& fitsShown,
                         bool roundToDecimals) {
    std::string whole = FieldDecimalText(value, integerLength, decimalLength);
    if (roundToDecimals)
        whole = RoundDecimalText(whole, decimalLength);
    // Zeros in place of a value other than 0 would be a wrong number.
    const bool keepsSmallValues = roundToDecimals && value != 0;
    const auto usable = [&](const std::string& edit) {
        return IntegerDigits(edit) <= integerLength && fitsEdit(edit) &&
               !(keepsSmallValues && AllZeros(edit));
    };
    if (usable(whole))
        return {TFittedText::Form::Whole, whole, {}, decimalLength};
    // Each try rounds `whole` again, not the previous try: 1.445 gives 1.45 and then 1.4, where
    // rounding 1.45 would give 1.5.
    for (int decimals = decimalLength - 1; decimals >= 0; --decimals) {
        const std::string rounded = RoundDecimalText(whole, decimals);
        if (usable(rounded))
            return {TFittedText::Form::Rounded, rounded, {}, decimals};
    }
    std::string shown;
    // When not even one digit fits, the one-digit form is still returned.
    for (int digits = kSignificantDigits; digits >= 1; --digits) {
        shown = ExponentFormText(value, digits);
        if (fitsShown(shown))
            break;
    }
    // Only a value already all zeros at the field's full decimals counts as small; one lost at
    // fewer decimals gets the plain Exponent form.
    const bool small = keepsSmallValues && AllZeros(whole);
    return {small ? TFittedText::Form::SmallExponent : TFittedText::Form::Exponent, {}, shown, 0};
}
