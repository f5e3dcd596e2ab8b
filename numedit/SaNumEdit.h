#pragma once

#include "numedit/NumEditLayout.h"
#include "numedit/NumEditText.h"
#include "numedit/NumEditTypes.h"
#include "platform/Color.h"
#include "platform/Keys.h"
#include "platform/WindowMessages.h"

#include <QBasicTimer>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QAction;

class TSaNumEdit;

// Events are plain function members, assigned by the owner of the control.
using TNotifyEvent = std::function<void(TSaNumEdit& Sender)>;
using TKeyEvent = std::function<void(TSaNumEdit& Sender, TVirtualKey& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TSaNumEdit& Sender, char& Key)>;
// Returns true when the owner took the text and the control is not to paste it.
using TPasteTextEvent = std::function<bool(TSaNumEdit& Sender, const std::string& Text)>;

// A single-line editor for one signed decimal number, painted by itself.
// The number is kept as the edit text (the plain number, the Text property)
// and shown as the display text (thousands separators, fixed zeros and marks).
// Digits and the point are always appended at the end, the minus key toggles
// the sign, and the selection is all or nothing. Texts are code page 932 byte
// strings; every text rule is a virtual operation so that a variant can
// replace one rule.
class TSaNumEdit : public QWidget {
    Q_OBJECT

public:
    explicit TSaNumEdit(QWidget* parent = nullptr);
    ~TSaNumEdit() override;

    // Text property: the edit text, read and written through the virtual
    // operations. Assigning normalises the text; it records no undo and
    // fires no OnChange.
    virtual void SetText(const std::string& Value);
    virtual std::string GetText() const;

    // The display text (what the field shows); empty exactly when the field
    // shows no number.
    const std::string& DisplayText() const { return FDisplayText; }
    // 0 when nothing is selected; otherwise everything is.
    int SelLength() const { return FSelLength; }

    void ClearText();
    void Undo();
    // For a change the owner made to the edit text (a paste it took): Undo
    // gives back Before, unless the edit text is still Before.
    void RecordChangeFrom(const std::string& Before);
    void SelectAll();
    void Deselect();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // The window-message entry point: WM_GETTEXT and WM_SETTEXT work on the
    // edit text, WM_GETDLGCODE tells which keys the control wants, and
    // WM_IME_CHAR types a character from the input method.
    TMessageResult Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);

    // The input method's questions: whether it may run, where the caret is
    // (its composition window goes there) and the font.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool ArrowFocusMove() const { return FArrowFocusMove; }
    void SetArrowFocusMove(bool Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Comma() const { return FComma; }
    void SetComma(bool Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool DecimalFixed() const { return FDecimalFixed; }
    void SetDecimalFixed(bool Value);
    int DecimalLength() const { return FDecimalLength; }
    void SetDecimalLength(int Value);
    TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor Value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Value) { setEnabled(Value); }
    bool EnterFocusMove() const { return FEnterFocusMove; }
    void SetEnterFocusMove(bool Value);
    bool ErrorBeep() const { return FErrorBeep; }
    void SetErrorBeep(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool ImageCopy() const { return FImageCopy; }
    void SetImageCopy(bool Value);
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value);
    bool IntegerFixed() const { return FIntegerFixed; }
    void SetIntegerFixed(bool Value);
    int IntegerLength() const { return FIntegerLength; }
    void SetIntegerLength(int Value);
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int Value);
    const std::string& LeftMark() const { return FLeftMark; }
    void SetLeftMark(const std::string& Value);
    bool Minus() const { return FMinus; }
    void SetMinus(bool Value);
    TSaNumEditOptions Options() const { return FOptions; }
    // Takes effect at the next key or focus change that reads it; no repaint.
    void SetOptions(TSaNumEditOptions Value) { FOptions = Value; }
    // The menu a right click opens: the control's own unless another is set;
    // none once an assigned menu has been destroyed.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value) { FPopupMenu = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int Value);
    const std::string& RightMark() const { return FRightMark; }
    void SetRightMark(const std::string& Value);
    bool TabStop() const;
    void SetTabStop(bool Value);
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int Value);
    TVertAlignment VertAlignment() const { return FVertAlignment; }
    void SetVertAlignment(TVertAlignment Value);

    // Fired after the user changed the number (typing, cut, paste, Undo);
    // never by Text assignments or property setters.
    TNotifyEvent OnChange;
    // Fired when the focus moves to or from this control within its window;
    // not when the window is deactivated or a menu or message box opens.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnDblClick;
    // May change or zero the key before the control's own key tables.
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    // Offered the clipboard's text before the control's own paste.
    TPasteTextEvent OnPasteText;

    // The tags of the context menu's items, which are also their places.
    enum TEditMenuTag : int {
        mtUndo,
        mtSeparator1,
        mtCut,
        mtCopy,
        mtPaste,
        mtDelete,
        mtSeparator2,
        mtSelectAll,
    };
    static constexpr int EditMenuItemCount = mtSelectAll + 1;

    // The control's own context menu and its items.
    QMenu* EditMenu() const { return FEditMenu; }
    QAction* EditMenuItem(int Tag) const { return FEditMenuItems.at(Tag); }

protected:
    // The virtual operations, in their slot order.
    virtual void CreateEditCaret();
    virtual void UpdateCaret();
    virtual void DestroyEditCaret();
    virtual void AdjustHeight();
    virtual void AdjustWidth();
    virtual void DeleteChar();
    virtual void InputDigit(char& Key);
    virtual void InputPoint(char& Key);
    virtual void InputMinus(char& Key);
    virtual bool TextFits(const std::string& S) const;
    virtual int DisplayWidth(const std::string& S) const;
    virtual int TypedWidth() const;
    virtual std::string MakeDisplayText(const std::string& S) const;
    virtual std::string FormatNumber(const std::string& S) const;
    virtual int AvailableWidth() const;
    virtual void SwapUndo();
    virtual void SaveUndo();
    virtual std::string NormalizeText(const std::string& S) const;
    virtual std::string TrimLeadingZeros(const std::string& S) const;
    virtual void SplitNumber(const std::string& S, std::string& Sign, std::string& IntPart,
                             std::string& Point, std::string& Decimals) const;
    virtual std::string JoinNumber(const std::string& Sign, const std::string& IntPart,
                                   const std::string& Point, const std::string& Decimals) const;
    virtual std::string InsertCommas(const std::string& S) const;
    virtual int TemplateWidth() const;
    virtual std::string MakeTemplateText() const;
    virtual std::string MakeMaxText() const;
    virtual int MeasureText(const std::string& S) const;
    virtual TRect LeftMarkRect() const;
    virtual TRect TemplateRect() const;
    virtual TRect NumberRect() const;
    virtual TRect RightMarkRect() const;
    virtual TPoint CaretPoint() const;
    virtual void EditMenuPopup(QObject* Sender);
    virtual void EditMenuClick(QObject* Sender);

    // The control's key and mouse steps, after the owner's events.
    virtual void KeyDown(TVirtualKey& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void DblClick();
    virtual void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void DoEnter();
    virtual void DoExit();

    // The client area: the widget less its border.
    int ClientWidth() const;
    int ClientHeight() const;
    int BorderWidth() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    int FTopMargin = 2;
    int FLeftMargin = 2;
    int FBottomMargin = 2;
    int FRightMargin = 2;
    TAlignment FAlignment = taRightJustify;
    TVertAlignment FVertAlignment = taVCenter;
    bool FMinus = true;
    int FIntegerLength = 9;
    int FDecimalLength = 3;
    std::string FDisplayText;
    bool FErrorBeep = true;
    bool FComma = true;
    TColor FDisabledColor = clGrayText;
    bool FImageCopy = false;
    bool FEnterFocusMove = false;
    std::string FLeftMark;
    bool FArrowFocusMove = false;
    bool FDecimalFixed = false;
    std::string FRightMark;
    TSaNumEditOptions FOptions{eoArrowUp, eoArrowDown};
    bool FIntegerFixed = false;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FReadOnly = false;
    std::string FEditText;
    int FSelLength = 0;
    bool FHideSelection = true;
    bool FCreating = true;
    int FTextHeight = 0;
    std::string FUndoText;
    bool FCanUndo = false;
    int FCaretWidth = 1;
    bool FDblClicked = false;
    TRect FNumberRect;
    QMenu* FEditMenu = nullptr;
    std::array<QAction*, EditMenuItemCount> FEditMenuItems{};

    // The field's own text operations as the rules the composite text rules
    // are built from, so that a variant's replacement is used everywhere.
    class TFieldRules final : public NumEditText::TNumberRules {
    public:
        explicit TFieldRules(const TSaNumEdit& Field) : FField(Field) {}
        NumEditText::TNumberParts SplitNumber(std::string_view S) const override;
        std::string JoinNumber(const NumEditText::TNumberParts& Parts) const override;
        std::string InsertCommas(std::string_view S) const override;

    private:
        const TSaNumEdit& FField;
    };

private:
    friend class TSaNumEditAccessible;

    NumEditText::TSettings Settings() const;
    // The commit sequence: stores the edit text, brings the display and
    // caret in step and tells assistive technologies.
    void Commit(const std::string& EditText);
    // The rest of the commit sequence, for an edit text already stored in
    // place of Old.
    void Recommit(const std::string& Old);
    void Accept(const std::string& EditText, char& Key);
    void Refuse(char& Key);
    void Beep() const;
    // Registers the fields' interface for assistive technologies with Qt
    // (once); defined with that interface.
    static void InstallAccessibility();
    // Tells assistive technologies that the edit text changed from Old.
    void NotifyAccessibleTextChange(const std::string& Old);
    // The key and character steps of one key press; true when they took it.
    bool HandleKey(const QKeyEvent& Event);
    // Types each character through the key-press step; true when every one
    // was consumed.
    bool TypeCharacters(const std::string& Bytes);
    void Enter();
    void Leave();
    void WindowFocusChanged(QWidget* Now);
    void RenormalizeEditText();
    void RebuildDisplayText();
    void SetClientHeight(int Height);
    void OpenPopupMenu(const QPoint& GlobalPos);
    // Where a menu opened from the keyboard appears: below the caret.
    QPoint CaretPopupPoint() const;
    void WMGetText(std::uintptr_t BufferSize, char* Buffer, TMessageResult& Result) const;
    void WMSetText(const char* Text);
    void WMImeChar(std::uintptr_t& Code);
    void ParentChanged();
    void FontChanged();
    TLayout Layout() const;

    TColor FColor = clWindow;
    bool FCtl3D = true;
    TImeMode FImeMode = imDontCare;
    QPointer<QMenu> FPopupMenu;
    bool FEntered = false;
    bool FCaretCreated = false;
    bool FCaretBlinkOn = false;
    TPoint FCaretPos;
    QBasicTimer FCaretTimer;
    QMetaObject::Connection FFocusChangedConnection;
};
