#pragma once

#include "numedit/SaNumEdit.h"

#include <string>

// The exponent variant: a Text in exponent notation ("1.5E-5") is written out
// as a plain decimal before the field's normalisation, and reading Text gives
// the number back in exponent notation when its magnitude is 10 or more or
// below 1. Typing, the clipboard and the window messages work on the plain
// edit text.
class TSaNumEditExE : public TSaNumEdit {
    Q_OBJECT

public:
    explicit TSaNumEditExE(QWidget* parent = nullptr);

    void SetText(const std::string& Value) override;
    std::string GetText() const override;

    bool CanExponent() const { return FCanExponent; }
    // Takes effect at the next assignment or reading of Text.
    void SetCanExponent(bool Value);

    std::string ExponentToDecimal(const std::string& S) const;
    std::string DecimalToExponent(const std::string& S) const;

private:
    bool FCanExponent = false;
};
