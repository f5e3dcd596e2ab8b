#include "SaNumEditExE.h"

#include "ExponentText.h"

#include <algorithm>

namespace {

// Texts of the general number format never ask for more zeros than this;
// they are written out in full.
constexpr int ExactZeros = 5000;

} // namespace

TSaNumEditExE::TSaNumEditExE(QWidget* parent) : TSaNumEdit(parent) {
    FCanExponent = true;
}

void TSaNumEditExE::SetCanExponent(bool Value) {
    FCanExponent = Value;
}

void TSaNumEditExE::SetText(const std::string& Value) {
    TSaNumEdit::SetText(FCanExponent ? ExponentToDecimal(Value) : Value);
}

std::string TSaNumEditExE::GetText() const {
    const std::string text = TSaNumEdit::GetText();
    return FCanExponent ? DecimalToExponent(text) : text;
}

// Beyond the zeros that the field's limits can tell apart, further zeros
// change nothing in the normalised edit text, so they are not written.
std::string TSaNumEditExE::ExponentToDecimal(const std::string& S) const {
    const std::size_t maxZeros =
        static_cast<std::size_t>(std::max({FIntegerLength, FDecimalLength, ExactZeros})) + 1;
    return ExponentText::ExponentToDecimal(S, maxZeros);
}

std::string TSaNumEditExE::DecimalToExponent(const std::string& S) const {
    return ExponentText::DecimalToExponent(S);
}
