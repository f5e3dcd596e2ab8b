#pragma once

#include "analysis/designs/Record.h"
#include "analysis/numeric/MeasureValue.h"

#include <string>
#include <string_view>
#include <variant>

// How the tsv and json formats write a value.

// A real with 17 significant digits, correctly rounded from the extended
// value, as printf's "%.17Lg" writes it in the C locale: trailing zeros
// dropped, scientific notation ("1.5e-05", "1e+20") below 10^-4 and from
// 10^17 on.
void AppendReal(std::string& out, long double x);

// A record value: numbers and marks (true, false) as they are, the words and texts through
// appendText(out, text), the format's way of writing text.
template <typename AppendText>
void AppendRecordValue(std::string& out, const RecordValue& value, AppendText appendText) {
    if (const auto* measure = std::get_if<MeasureValue>(&value)) {
        if (measure->IsFinite())
            AppendReal(out, measure->value);
        else
            appendText(out, MeasureWord(measure->kind));
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*integer);
    } else if (const auto* word = std::get_if<RecordWord>(&value)) {
        appendText(out, word->text);
    } else if (const auto* mark = std::get_if<bool>(&value)) {
        out += *mark ? "true" : "false"; // bare in json too: a literal of its own
    } else {
        appendText(out, std::get<std::string>(value));
    }
}
