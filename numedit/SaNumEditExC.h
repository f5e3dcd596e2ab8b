#pragma once

#include "numedit/SaNumEdit.h"

#include <cstdint>

// The count variant: reads and writes its number as a value.
class TSaNumEditExC : public TSaNumEdit {
    Q_OBJECT

public:
    using TSaNumEdit::TSaNumEdit;

    // Text := the integer's decimal digits.
    void SetAsInteger(std::int32_t Value);
    // Text converted with "." as the decimal point, whatever the locale.
    // Throws EConvertError, quoting the text, for "" and "-".
    long double GetAsFloat() const;
    // Text := the general number format (15 significant digits) with ".".
    void SetAsFloat(long double Value);
};
