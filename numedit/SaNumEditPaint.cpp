/*
 * Measures the texts, lays them out inside the border, paints them and blinks a caret of the
 * control's own. Layout() gathers sizes, margins and text widths afresh at each call; paintEvent
 * and CaretPoint both start from it, so digits and caret agree. Its rectangles are relative to the
 * area inside the border, and painting shifts by BorderWidth() to match. The caret lives from
 * CreateEditCaret to DestroyEditCaret, and UpdateCaret stores the position that paintEvent draws
 * it at. Painting also stores the number's rectangle, which MouseMove tests during a drag.
 */
#include "numedit/SaNumEdit.h"

#include "platform/Cp932.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

// Size, layout, painting and the caret.

int TSaNumEdit::BorderWidth() const {
    // Thickness of one side, matching what paintEvent draws: a panel of 2 pixels or a line of 1.
    // The mouse handlers subtract it to get positions inside the border.
    if (FBorderStyle == bsNone)
        return 0;
    return FCtl3D ? 2 : 1;
}

int TSaNumEdit::ClientWidth() const {
    // A width of 100 with the 3D border leaves 96. Nothing stops the result from going negative in
    // a very narrow widget.
    return width() - 2 * BorderWidth();
}

int TSaNumEdit::ClientHeight() const {
    return height() - 2 * BorderWidth();
}

void TSaNumEdit::SetClientHeight(int Height) {
    resize(width(), Height + 2 * BorderWidth());
}

int TSaNumEdit::MeasureText(const std::string& S) const {
    if (S.empty())
        return 0;
    // FromCp932 stops at the first invalid byte sequence, so text after one is neither measured
    // nor drawn. The extra pixel goes to non-empty text only; an empty text takes no room at all.
    return QFontMetrics(font()).horizontalAdvance(FromCp932(S)) + 1;
}

void TSaNumEdit::AdjustHeight() {
    // A text height of 15 with margins 2 and 3 gives a client height of 20, and a widget height of
    // 24 inside a 3D border.
    if (FAutoSize)
        SetClientHeight(FTextHeight + FTopMargin + FBottomMargin);
}

// The width follows the settings only while a form is designed; this
// control always runs, so its width is the one it is given.
void TSaNumEdit::AdjustWidth() {}

void TSaNumEdit::ParentChanged() {
    if (parentWidget() == nullptr)
        return;
    FTextHeight = QFontMetrics(font()).height();
    AdjustHeight();
    AdjustWidth();
    // Replaces a colour set earlier, so SetColor has to come after the control gets its parent.
    FColor = clWindow;
    update();
}

void TSaNumEdit::FontChanged() {
    // No measuring while FCreating is set; ParentChanged measures the font on its own.
    if (FCreating)
        return;
    const bool focused = hasFocus();
    // The caret's width and height follow the font, so it is taken down before they change and
    // made again afterwards.
    if (focused)
        DestroyEditCaret();
    FTextHeight = QFontMetrics(font()).height();
    AdjustHeight();
    AdjustWidth();
    FCaretWidth = font().bold() ? 2 : 1;
    if (focused) {
        CreateEditCaret();
        UpdateCaret();
    }
    update();
}

TLayout TSaNumEdit::Layout() const {
    TLayoutInput in;
    in.ClientWidth = ClientWidth();
    in.ClientHeight = ClientHeight();
    in.LeftMargin = FLeftMargin;
    in.RightMargin = FRightMargin;
    in.TopMargin = FTopMargin;
    in.BottomMargin = FBottomMargin;
    in.TextHeight = FTextHeight;
    in.TemplateWidth = TemplateWidth();
    // Measured as formatted, the same string paintEvent draws, not as the raw edit text.
    in.NumberWidth = MeasureText(FormatNumber(FEditText));
    // An empty number reserves no room for its marks.
    if (!FEditText.empty() || FIntegerFixed || FDecimalFixed) {
        // A fixed integer or decimal part keeps this room even while the edit text is empty.
        in.LeftMarkWidth = MeasureText(FLeftMark);
        in.RightMarkWidth = MeasureText(FRightMark);
    }
    in.Alignment = FAlignment;
    in.VertAlignment = FVertAlignment;
    return LayoutRects(in);
}

TRect TSaNumEdit::LeftMarkRect() const {
    return Layout().LeftMark;
}

TRect TSaNumEdit::TemplateRect() const {
    return Layout().Template;
}

TRect TSaNumEdit::NumberRect() const {
    return Layout().Number;
}

TRect TSaNumEdit::RightMarkRect() const {
    return Layout().RightMark;
}

TPoint TSaNumEdit::CaretPoint() const {
    const TRect number = NumberRect();
    return {number.Left + TypedWidth() - 1, number.Top};
}

void TSaNumEdit::CreateEditCaret() {
    // Set first, because UpdateCaret returns at once without it.
    FCaretCreated = true;
    const int flash = QApplication::cursorFlashTime();
    // The flash time covers a whole on-off cycle, so each phase gets half: 1000 ms toggles every
    // 500. At zero or below no timer runs and the caret stays lit.
    if (flash > 0)
        FCaretTimer.start(flash / 2, this);
    UpdateCaret();
}

void TSaNumEdit::UpdateCaret() {
    // Setters call this without checking for a caret or the focus themselves.
    if (!FCaretCreated || !hasFocus())
        return;
    FCaretPos = CaretPoint();
    // A moved caret shows at once, and restarting the timer gives it a full lit phase.
    FCaretBlinkOn = true;
    if (FCaretTimer.isActive())
        FCaretTimer.start(QApplication::cursorFlashTime() / 2, this);
    update();
    // The input method places its composition window at the caret.
    updateMicroFocus();
}

void TSaNumEdit::DestroyEditCaret() {
    FCaretCreated = false;
    FCaretTimer.stop();
    update();
}

void TSaNumEdit::timerEvent(QTimerEvent* event) {
    // The widget's other timers arrive here too and belong to the base class.
    if (event->timerId() != FCaretTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    FCaretBlinkOn = !FCaretBlinkOn;
    update();
}

void TSaNumEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
    else if (event->type() == QEvent::EnabledChange)
        update();
}

void TSaNumEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
    // A new size can move the number, so the stored caret position has to be worked out again.
    if (hasFocus())
        UpdateCaret();
}

namespace {

QRect ToQRect(const TRect& r) {
    // Right and Bottom are exclusive: Left 10 and Right 30 make a width of 20, the pixels 10 to
    // 29.
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// One line at the top-left of its rectangle, clipped to it.
void DrawPiece(QPainter& painter, const TRect& rect, const std::string& text) {
    painter.drawText(ToQRect(rect), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     FromCp932(text));
}

} // namespace

void TSaNumEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), FColor.Resolve(colours));
    if (FBorderStyle == bsSingle) {
        if (FCtl3D) {
            qDrawWinPanel(&painter, rect(), colours, true);
        } else {
            painter.setPen(colours.color(QPalette::Active, QPalette::Shadow));
            // A one-pixel pen draws the right and bottom edges just outside the given size, so the
            // rectangle is made one smaller to stay in the widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    const int border = BorderWidth();
    // The clip is given in widget coordinates and so must come before the translation, which would
    // shift it by the border.
    painter.setClipRect(rect().adjusted(border, border, -border, -border));
    painter.translate(border, border);

    QColor fill = FColor.Resolve(colours);
    QColor text = clWindowText.Resolve(colours);
    // Disabled wins over selected: a disabled control shows no highlight.
    if (!isEnabled()) {
        text = FDisabledColor.Resolve(colours);
    } else if (FSelLength != 0) {
        fill = clHighlight.Resolve(colours);
        text = clHighlightText.Resolve(colours);
    }

    const TLayout layout = Layout();
    FNumberRect = layout.Number;
    // The highlight runs over the marks as well as the number.
    TRect filled = layout.Number;
    if (!FLeftMark.empty())
        filled.Left = layout.LeftMark.Left;
    if (!FRightMark.empty())
        filled.Right = layout.RightMark.Right;
    const std::string number = FormatNumber(FEditText);
    painter.fillRect(ToQRect(filled), fill);

    painter.setFont(font());
    painter.setPen(text);
    if (!FLeftMark.empty() && !number.empty())
        DrawPiece(painter, layout.LeftMark, FLeftMark);
    DrawPiece(painter, layout.Number, number);
    if (!FRightMark.empty() && !number.empty())
        DrawPiece(painter, layout.RightMark, FRightMark);

    if (FCaretCreated && FCaretBlinkOn && hasFocus()) {
        // Like a system caret: the pixels under it are inverted.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // XOR with white turns a white background black and black text white. The position is the
        // one UpdateCaret stored, not this layout's, so a change that moves the number must call
        // UpdateCaret.
        painter.fillRect(QRect(FCaretPos.X, FCaretPos.Y, FCaretWidth, FTextHeight), Qt::white);
    }
}
