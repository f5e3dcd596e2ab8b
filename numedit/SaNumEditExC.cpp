#include "numedit/SaNumEditExC.h"

#include "analysis/numeric/Errors.h"
#include "analysis/numeric/NumberFormat.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// An optional "-", digits, an optional "." with digits; at least one digit.
bool IsNumberText(const std::string& text) {
    std::size_t i = text.empty() || text.front() != '-' ? 0 : 1;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The "C" locale, whose decimal point is always ".".
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

void TSaNumEditExC::SetAsInteger(std::int32_t Value) {
    SetText(FormatInteger(Value));
}

long double TSaNumEditExC::GetAsFloat() const {
    const std::string text = GetText();
    if (!IsNumberText(text))
        throw EConvertError(text);
    errno = 0;
    const long double value = strtold_l(text.c_str(), nullptr, ClassicLocale());
    // Underflow passes silently; a number too large for the format is none.
    if (errno == ERANGE && std::isinf(value))
        throw EConvertError(text);
    return value;
}

void TSaNumEditExC::SetAsFloat(long double Value) {
    SetText(FormatGeneral(Value, '.'));
}
