#pragma once

#include <string_view>

// A measure's value where the measure may be undefined (NA) or infinite:
// the program never stores an infinity or a NaN in a long double it shows.
struct MeasureValue {
    enum class Kind { Finite, NA, PlusInf, MinusInf };

    Kind kind = Kind::NA;
    long double value = 0; // meaningful only when kind is Finite

    static MeasureValue Of(long double x) { return {Kind::Finite, x}; }
    static MeasureValue NotAvailable() { return {Kind::NA, 0}; }
    static MeasureValue Infinite(bool negative = false) {
        return {negative ? Kind::MinusInf : Kind::PlusInf, 0};
    }

    bool IsFinite() const { return kind == Kind::Finite; }
    bool operator==(const MeasureValue&) const = default;
};

// The words for the values that are no finite number: "NA", "Inf", "-Inf";
// empty for a finite one.
constexpr std::string_view MeasureWord(MeasureValue::Kind kind) {
    switch (kind) {
    case MeasureValue::Kind::Finite:
        break;
    case MeasureValue::Kind::NA:
        return "NA";
    case MeasureValue::Kind::PlusInf:
        return "Inf";
    case MeasureValue::Kind::MinusInf:
        return "-Inf";
    }
    return {};
}
