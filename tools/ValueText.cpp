#include "tools/ValueText.h"

#include <charconv>

void AppendReal(std::string& out, long double x) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17);
    out.append(buffer, end);
}

std::string_view MeasureWord(MeasureValue::Kind kind) {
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
