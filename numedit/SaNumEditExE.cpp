#include "numedit/SaNumEditExE.h"

#include "numedit/ExponentText.h"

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
    return ExponentText::ExponentToFieldDecimal(S, FIntegerLength, FDecimalLength,
                                                TFieldRules(*this));
}

std::string TSaNumEditExE::DecimalToExponent(const std::string& S) const {
    return ExponentText::DecimalToExponent(S, TFieldRules(*this));
}
