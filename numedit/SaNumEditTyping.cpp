#include "numedit/SaNumEdit.h"

#include "platform/ErrorBeep.h"

// The four typing operations. Digits and the point are appended at the end,
// the minus key toggles the sign, Backspace and Delete remove the last
// character; with everything selected a key first empties the number.

void TSaNumEdit::Beep() const {
    if (FErrorBeep)
        PlayErrorBeep();
}

void TSaNumEdit::Refuse(char& Key) {
    Beep();
    Key = '\0';
}

void TSaNumEdit::Accept(const std::string& EditText, char& Key) {
    SaveUndo();
    Commit(EditText);
    Key = '\0';
    if (OnChange)
        OnChange(*this);
}

void TSaNumEdit::InputDigit(char& Key) {
    if (FReadOnly) {
        Key = '\0';
        return;
    }
    if (FSelLength != 0)
        ClearText();
    const auto length = static_cast<long long>(FEditText.size());
    const std::size_t point = FEditText.find('.');
    long long integerDigits = point == std::string::npos ? length : static_cast<long long>(point);
    if (FEditText.find('-') != std::string::npos)
        --integerDigits;
    const long long decimalDigits =
        point == std::string::npos ? 0 : length - static_cast<long long>(point) - 1;
    // With no decimals allowed, a point stands in the text only when Undo
    // brought back a text saved under other limits: its decimal part counts
    // as full, or digits would go in after the point without end.
    const bool full = point == std::string::npos ? integerDigits >= FIntegerLength
                                                 : decimalDigits >= FDecimalLength;
    if (full) {
        Refuse(Key);
        return;
    }
    const std::string candidate = TrimLeadingZeros(FEditText + Key);
    if (FOptions.Contains(eoORInputStop) && !TextFits(candidate)) {
        Refuse(Key);
        return;
    }
    Accept(candidate, Key);
}

void TSaNumEdit::InputPoint(char& Key) {
    if (FReadOnly) {
        Key = '\0';
        return;
    }
    if (FDecimalLength == 0) {
        Refuse(Key);
        return;
    }
    if (FSelLength != 0)
        ClearText();
    if (FEditText.find('.') != std::string::npos) {
        Refuse(Key);
        return;
    }
    // The width is tested before a "0" goes in front of a lone point.
    const std::string candidate = FEditText + ".";
    if (FOptions.Contains(eoORInputStop) && !TextFits(candidate)) {
        Refuse(Key);
        return;
    }
    Accept(TrimLeadingZeros(candidate), Key);
}

void TSaNumEdit::InputMinus(char& Key) {
    if (FReadOnly) {
        Key = '\0';
        return;
    }
    if (!FMinus) {
        Refuse(Key);
        return;
    }
    if (FSelLength != 0)
        ClearText();
    const std::size_t sign = FEditText.find('-');
    if (sign != std::string::npos) {
        std::string unsignedText = FEditText;
        unsignedText.erase(sign, 1);
        Accept(unsignedText, Key);
        return;
    }
    const std::string candidate = "-" + FEditText;
    if (FOptions.Contains(eoORInputStop) && !TextFits(candidate)) {
        Refuse(Key);
        return;
    }
    Accept(candidate, Key);
}

void TSaNumEdit::DeleteChar() {
    if (FReadOnly || FEditText.empty())
        return;
    if (FSelLength != 0) {
        ClearText();
        return;
    }
    std::string shorter = FEditText.substr(0, FEditText.size() - 1);
    if (!shorter.empty() && shorter.back() == '.')
        shorter.pop_back();
    char none = '\0';
    Accept(shorter, none);
}
