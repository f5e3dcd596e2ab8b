/*
 * Sets up the numeric field and keeps its display text, caret and one-step undo in line with the
 * stored edit text. SetText normalises and trims a text and hands it to Commit, which stores it;
 * Recommit then rebuilds the display text, repaints and reports the change. The composite text
 * rules get the current Settings and a TFieldRules, which calls back into the field's virtual
 * operations, so a variant's replacement reaches shown text and measured widths alike.
 */
#include "numedit/SaNumEdit.h"

#include "platform/DeferredException.h"
#include "platform/DialogKeys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <cstring>
#include <utility>

namespace {

// Captions of the context menu by tag; "-" makes a separator line.
constexpr std::array<const char*, TSaNumEdit::EditMenuItemCount> EditMenuCaptions{
    QT_TRANSLATE_NOOP("TSaNumEdit", "元に戻す(&U)"),
    "-",
    QT_TRANSLATE_NOOP("TSaNumEdit", "切り取り(&T)"),
    QT_TRANSLATE_NOOP("TSaNumEdit", "コピー(&C)"),
    QT_TRANSLATE_NOOP("TSaNumEdit", "貼り付け(&P)"),
    QT_TRANSLATE_NOOP("TSaNumEdit", "削除(&D)"),
    "-",
    QT_TRANSLATE_NOOP("TSaNumEdit", "すべて選択(&A)"),
};

} // namespace

TSaNumEdit::TSaNumEdit(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    resize(121, 20);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setFocusPolicy(Qt::StrongFocus);
    // Virtual calls made here reach this class's versions, so a variant's own formatting is not
    // used for this first display text.
    FDisplayText = MakeDisplayText(FEditText);

    FEditMenu = new QMenu(this);
    // The tag is at once the caption's index, the action's data and the place in FEditMenuItems,
    // so the captions must keep the order of TEditMenuTag.
    for (int tag = 0; tag < static_cast<int>(FEditMenuItems.size()); ++tag) {
        // A separator is a plain line: some styles draw an action's text beside it.
        const bool separator = std::strcmp(EditMenuCaptions[tag], "-") == 0;
        auto* item = new QAction(separator ? QString() : tr(EditMenuCaptions[tag]), this);
        item->setSeparator(separator);
        item->setData(tag);
        connect(item, &QAction::triggered, this,
                WithErrorDeferred([this, item] { EditMenuClick(item); }));
        FEditMenu->addAction(item);
        FEditMenuItems[tag] = item;
    }
    connect(FEditMenu, &QMenu::aboutToShow, this,
            WithErrorDeferred([this] { EditMenuPopup(FEditMenu); }));
    if (FPopupMenu == nullptr)
        FPopupMenu = FEditMenu;
    // The handle is kept for the destructor: Qt itself would drop the connection only in the
    // QObject destructor, after this class's members are gone.
    FFocusChangedConnection = connect(qApp, &QApplication::focusChanged, this,
                                      [this](QWidget*, QWidget* now) { WindowFocusChanged(now); });

    FCreating = false;
    if (parentWidget() != nullptr)
        ParentChanged();
}

// The base class's destruction moves the focus away and reports it; by then
// this control is no longer one to tell.
TSaNumEdit::~TSaNumEdit() {
    disconnect(FFocusChangedConnection);
}

NumEditText::TSettings TSaNumEdit::Settings() const {
    NumEditText::TSettings settings;
    settings.IntegerLength = FIntegerLength;
    settings.DecimalLength = FDecimalLength;
    settings.Minus = FMinus;
    settings.Comma = FComma;
    settings.IntegerFixed = FIntegerFixed;
    settings.DecimalFixed = FDecimalFixed;
    settings.LeftMark = FLeftMark;
    settings.RightMark = FRightMark;
    return settings;
}

// The early return compares the raw text, so "007" over "7" is still committed, ending in the same
// "7". Normalising comes first, so the trim sees ASCII zeros only.
void TSaNumEdit::SetText(const std::string& Value) {
    if (Value == FEditText)
        return;
    Commit(TrimLeadingZeros(NormalizeText(Value)));
}

std::string TSaNumEdit::GetText() const {
    return FEditText;
}

// EditText must not be FEditText itself: the exchange moves the old text out before it assigns the
// new one.
void TSaNumEdit::Commit(const std::string& EditText) {
    const std::string old = std::exchange(FEditText, EditText);
    Recommit(old);
}

void TSaNumEdit::Recommit(const std::string& Old) {
    FDisplayText = MakeDisplayText(FEditText);
    update();
    UpdateCaret();
    NotifyAccessibleTextChange(Old);
}

void TSaNumEdit::ClearText() {
    // Saved before the commit empties the field: with "123" entered, Undo gives back "123"; in the
    // other order it would give back the empty text.
    SaveUndo();
    Commit("");
    Deselect();
}

void TSaNumEdit::Undo() {
    if (!FCanUndo)
        return;
    const std::string old = FEditText;
    SwapUndo();
    Recommit(old);
    SelectAll();
    if (OnChange)
        OnChange(*this);
}

void TSaNumEdit::SaveUndo() {
    FUndoText = FEditText;
    FCanUndo = true;
}

void TSaNumEdit::RecordChangeFrom(const std::string& Before) {
    if (FEditText == Before)
        return;
    FUndoText = Before;
    FCanUndo = true;
}

// Swapping instead of copying makes the next Undo a redo: from "12" with "1" saved, the first
// gives "1" and the second "12" again.
void TSaNumEdit::SwapUndo() {
    std::swap(FEditText, FUndoText);
    FCanUndo = true;
}

std::string TSaNumEdit::NormalizeText(const std::string& S) const {
    return NumEditText::NormalizeText(S, Settings());
}

std::string TSaNumEdit::TrimLeadingZeros(const std::string& S) const {
    return NumEditText::TrimLeadingZeros(S);
}

NumEditText::TNumberParts TSaNumEdit::TFieldRules::SplitNumber(std::string_view S) const {
    NumEditText::TNumberParts parts;
    FField.SplitNumber(std::string(S), parts.Sign, parts.IntPart, parts.Point, parts.Decimals);
    return parts;
}

std::string TSaNumEdit::TFieldRules::JoinNumber(const NumEditText::TNumberParts& Parts) const {
    return FField.JoinNumber(Parts.Sign, Parts.IntPart, Parts.Point, Parts.Decimals);
}

std::string TSaNumEdit::TFieldRules::InsertCommas(std::string_view S) const {
    return FField.InsertCommas(std::string(S));
}

void TSaNumEdit::SplitNumber(const std::string& S, std::string& Sign, std::string& IntPart,
                             std::string& Point, std::string& Decimals) const {
    // The parts are complete before any output is written, so S may be one of the output strings.
    NumEditText::TNumberParts parts = NumEditText::SplitNumber(S);
    Sign = std::move(parts.Sign);
    IntPart = std::move(parts.IntPart);
    Point = std::move(parts.Point);
    Decimals = std::move(parts.Decimals);
}

std::string TSaNumEdit::JoinNumber(const std::string& Sign, const std::string& IntPart,
                                   const std::string& Point, const std::string& Decimals) const {
    return NumEditText::JoinNumber({Sign, IntPart, Point, Decimals});
}

std::string TSaNumEdit::InsertCommas(const std::string& S) const {
    return NumEditText::InsertCommas(S);
}

std::string TSaNumEdit::FormatNumber(const std::string& S) const {
    return NumEditText::FormatNumber(S, Settings(), TFieldRules(*this));
}

// Calls the virtual FormatNumber and adds the marks here, so a variant that replaces only
// FormatNumber changes the shown text too. An empty number gets no marks and stays empty.
std::string TSaNumEdit::MakeDisplayText(const std::string& S) const {
    return NumEditText::AddMarks(FormatNumber(S), Settings());
}

std::string TSaNumEdit::MakeTemplateText() const {
    return NumEditText::MakeTemplateText(FEditText, Settings(), TFieldRules(*this));
}

std::string TSaNumEdit::MakeMaxText() const {
    return NumEditText::MakeMaxText(Settings(), TFieldRules(*this));
}

bool TSaNumEdit::TextFits(const std::string& S) const {
    return DisplayWidth(S) <= AvailableWidth();
}

int TSaNumEdit::DisplayWidth(const std::string& S) const {
    return MeasureText(MakeDisplayText(S));
}

int TSaNumEdit::TypedWidth() const {
    return MeasureText(NumEditText::TypedText(FEditText, Settings(), TFieldRules(*this)));
}

int TSaNumEdit::TemplateWidth() const {
    return MeasureText(MakeTemplateText());
}

// Takes off two pixels a side for a single border in 3-D, otherwise one, even with no border. A
// client width of 100 with margins of 2 leaves 100 - 2 - 2 - 4 = 92 in the 3-D case.
int TSaNumEdit::AvailableWidth() const {
    const int border = FBorderStyle == bsSingle && FCtl3D ? 2 : 1;
    return ClientWidth() - FLeftMargin - FRightMargin - 2 * border;
}

TMessageResult TSaNumEdit::Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    TMessageResult result = 0;
    switch (Msg) {
    case WM_GETTEXT:
        WMGetText(WParam, reinterpret_cast<char*>(LParam), result);
        break;
    case WM_SETTEXT:
        WMSetText(reinterpret_cast<const char*>(LParam));
        break;
    case WM_GETDLGCODE:
        result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FEnterFocusMove ? DLGC_WANTALLKEYS : 0);
        break;
    case WM_IME_CHAR:
        WMImeChar(WParam);
        break;
    default:
        break;
    }
    return result;
}

// BufferSize counts the closing zero: size 4 over "12345" copies "123" and returns 3. With no room
// or no buffer nothing is written and Result keeps the caller's 0.
void TSaNumEdit::WMGetText(std::uintptr_t BufferSize, char* Buffer, TMessageResult& Result) const {
    if (BufferSize == 0 || Buffer == nullptr)
        return;
    const std::size_t count = std::min<std::size_t>(BufferSize - 1, FEditText.size());
    std::memcpy(Buffer, FEditText.data(), count);
    Buffer[count] = '\0';
    Result = static_cast<TMessageResult>(count);
}

// As the base class's Text writer, never a variant's.
void TSaNumEdit::WMSetText(const char* Text) {
    // Null counts as the empty text. Only SetText is pinned to this class; the NormalizeText and
    // TrimLeadingZeros it calls are still a variant's.
    TSaNumEdit::SetText(Text != nullptr ? Text : "");
}
