#pragma once

#include <functional>
#include <string>

// How a result is put into a numeric field of fixed width so that the field
// never shows a wrong number: the value as it comes when it fits, else
// rounded to fewer decimals, else (when even its integer part does not fit)
// in exponent form, shown in place of the field's own text. A value that
// rounding would turn into zeros comes in exponent form too (SmallExponent).
struct TFittedText {
    enum class Form { Whole, Rounded, Exponent, SmallExponent };

    Form Shape = Form::Whole;
    // The edit text to give the field (Whole, Rounded); empty for the
    // exponent forms.
    std::string EditText;
    // The text shown instead of the field's own (the exponent forms).
    std::string ShownText;
    // Decimals kept (Rounded).
    int Decimals = 0;
};

// The value's digits as the window writes them into a field: the general
// number format, written out as a plain decimal for a field of these limits.
std::string FieldDecimalText(long double value, int integerLength, int decimalLength);

// `plain` ("-12.345") rounded half up to `decimals` places; no point when 0.
std::string RoundDecimalText(const std::string& plain, int decimals);

// The value in exponent form with at most `digits` significant digits
// ("9.299E8"); trailing zeros of the mantissa dropped.
std::string ExponentFormText(long double value, int digits);

// fitsEdit tells whether the field shows an edit text whole; fitsShown
// whether a text shown in place of the field's own fits. With
// roundToDecimals the value is first rounded to the field's decimals, and a
// value other than 0 is never given as zeros; without it the field keeps its
// own rule and cuts the decimals it has no place for. An edit text with more
// integer digits than integerLength is never offered: the field would refuse
// it and stay empty.
TFittedText FitFieldText(long double value, int integerLength, int decimalLength,
                         const std::function<bool(const std::string&)>& fitsEdit,
                         const std::function<bool(const std::string&)>& fitsShown,
                         bool roundToDecimals = false);
