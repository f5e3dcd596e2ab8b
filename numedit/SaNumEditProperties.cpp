/*
 * Stores the settings and starts the follow-up each kind needs. Plain switches are only stored, to
 * be read when next needed; colours ask for a repaint; margins, border and alignment also move the
 * caret. Settings that affect the text go through RebuildDisplayText, which passes the number on
 * unchanged, or RenormalizeEditText, which normalizes it first and so may change it. Negative
 * margins and lengths are ignored without notice.
 */
#include "numedit/SaNumEdit.h"

// The property setters: each compares, stores, and brings the texts, size and
// picture in step only on a real change.

void TSaNumEdit::SetAlignment(TAlignment Value) {
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    update();
    // The caret position is stored, not computed while painting, so it must follow the number to
    // its new place.
    UpdateCaret();
}

void TSaNumEdit::SetArrowFocusMove(bool Value) {
    FArrowFocusMove = Value;
}

void TSaNumEdit::SetAutoSelect(bool Value) {
    if (Value == FAutoSelect)
        return;
    // Takes effect at the next DoEnter; the present selection stays as it is.
    FAutoSelect = Value;
    update();
}

void TSaNumEdit::SetAutoSize(bool Value) {
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    // AdjustHeight tests the flag just stored: switching on fits the height to the text, switching
    // off leaves the height as it is.
    AdjustHeight();
    AdjustWidth();
    update();
    UpdateCaret();
}

void TSaNumEdit::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // With automatic sizing, the widget's height follows the border: a client height of 20 goes
    // from 24 in all with the 3D border to 20 with none. Otherwise the height stays and the client
    // area changes.
    AdjustHeight();
    AdjustWidth();
    update();
    UpdateCaret();
}

void TSaNumEdit::SetBottomMargin(int Value) {
    if (Value < 0 || Value == FBottomMargin)
        return;
    FBottomMargin = Value;
    AdjustHeight();
    update();
    UpdateCaret();
}

void TSaNumEdit::SetColor(TColor Value) {
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

// The width follows the settings, never the number, so it is adjusted first.
void TSaNumEdit::RebuildDisplayText() {
    AdjustWidth();
    Recommit(FEditText);
}

void TSaNumEdit::RenormalizeEditText() {
    AdjustWidth();
    // Callers store the new limit before coming here, so the text is normalized with that limit in
    // place.
    Commit(NormalizeText(FEditText));
}

void TSaNumEdit::SetComma(bool Value) {
    if (Value == FComma)
        return;
    FComma = Value;
    RebuildDisplayText();
}

void TSaNumEdit::SetCtl3D(bool Value) {
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    // The border goes between 1 and 2 pixels a side, unless the style is bsNone, which has no
    // border either way.
    AdjustHeight();
    AdjustWidth();
    update();
}

void TSaNumEdit::SetDecimalFixed(bool Value) {
    if (Value == FDecimalFixed)
        return;
    FDecimalFixed = Value;
    RebuildDisplayText();
}

void TSaNumEdit::SetDecimalLength(int Value) {
    // Zero is valid and means no decimals: InputPoint then refuses the point.
    if (Value < 0 || Value == FDecimalLength)
        return;
    FDecimalLength = Value;
    RenormalizeEditText();
}

void TSaNumEdit::SetDisabledColor(TColor Value) {
    if (Value == FDisabledColor)
        return;
    FDisabledColor = Value;
    update();
}

void TSaNumEdit::SetEnterFocusMove(bool Value) {
    FEnterFocusMove = Value;
}

void TSaNumEdit::SetErrorBeep(bool Value) {
    // Beep() reads the flag at each refused key, so storing it is enough.
    FErrorBeep = Value;
}

void TSaNumEdit::SetHideSelection(bool Value) {
    // Read by DoExit when the control is left; a selection showing now is not touched.
    FHideSelection = Value;
}

void TSaNumEdit::SetImageCopy(bool Value) {
    FImageCopy = Value;
}

void TSaNumEdit::SetImeMode(TImeMode Value) {
    FImeMode = Value;
    // Only imDisable switches the input method off for this widget; every other mode leaves it on.
    setAttribute(Qt::WA_InputMethodEnabled, Value != imDisable);
}

void TSaNumEdit::SetIntegerFixed(bool Value) {
    if (Value == FIntegerFixed)
        return;
    FIntegerFixed = Value;
    RebuildDisplayText();
}

void TSaNumEdit::SetIntegerLength(int Value) {
    // At zero, InputDigit finds the integer part full from the start and refuses digits while
    // there is no point.
    if (Value < 0 || Value == FIntegerLength)
        return;
    FIntegerLength = Value;
    RenormalizeEditText();
}

void TSaNumEdit::SetLeftMargin(int Value) {
    if (Value < 0 || Value == FLeftMargin)
        return;
    FLeftMargin = Value;
    AdjustWidth();
    update();
    UpdateCaret();
}

void TSaNumEdit::SetLeftMark(const std::string& Value) {
    if (Value == FLeftMark)
        return;
    FLeftMark = Value;
    RebuildDisplayText();
}

void TSaNumEdit::SetMinus(bool Value) {
    if (Value == FMinus)
        return;
    // InputMinus refuses the minus key once this is off; the number already held goes through
    // normalization again.
    FMinus = Value;
    RenormalizeEditText();
}

void TSaNumEdit::SetReadOnly(bool Value) {
    FReadOnly = Value;
}

void TSaNumEdit::SetRightMargin(int Value) {
    if (Value < 0 || Value == FRightMargin)
        return;
    FRightMargin = Value;
    AdjustWidth();
    update();
    UpdateCaret();
}

void TSaNumEdit::SetRightMark(const std::string& Value) {
    if (Value == FRightMark)
        return;
    FRightMark = Value;
    RebuildDisplayText();
}

bool TSaNumEdit::TabStop() const {
    // The focus policy itself holds the setting, so there is no field to keep in step.
    // Qt::StrongFocus includes the tab bit and Qt::ClickFocus does not.
    return (focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A control without a tab stop still takes the focus when clicked.
void TSaNumEdit::SetTabStop(bool Value) {
    setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TSaNumEdit::SetTopMargin(int Value) {
    if (Value < 0 || Value == FTopMargin)
        return;
    FTopMargin = Value;
    AdjustHeight();
    update();
    UpdateCaret();
}

void TSaNumEdit::SetVertAlignment(TVertAlignment Value) {
    if (Value == FVertAlignment)
        return;
    FVertAlignment = Value;
    update();
    UpdateCaret();
}
