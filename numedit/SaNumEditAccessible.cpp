/*
 * Presents the numeric field to assistive technologies as one editable line of text. Reads go
 * through Value, the edit text as a QString, and offsets count its characters; edits go through
 * Assign, which sends the whole new text as WM_SETTEXT, so the field normalises it like other
 * assigned text. The last part belongs to the field: the factory that makes these objects on
 * request, and the report Recommit sends after a change.
 */
#include "numedit/SaNumEditAccessible.h"

#include "numedit/SaNumEdit.h"
#include "platform/Cp932.h"

#include <QAccessible>
#include <algorithm>

TSaNumEditAccessible::TSaNumEditAccessible(TSaNumEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

TSaNumEdit& TSaNumEditAccessible::Edit() const {
    return *static_cast<TSaNumEdit*>(widget());
}

QString TSaNumEditAccessible::Value() const {
    // Reads the stored text directly, so a variant's GetText has no say here.
    return FromCp932(Edit().FEditText);
}

void TSaNumEditAccessible::Assign(const QString& text) {
    const std::string bytes = ToCp932(text);
    Edit().Perform(WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(bytes.c_str()));
}

void* TSaNumEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each cast picks the address of the base asked for; a bare this turned into void* could point
    // at another base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !Edit().ReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TSaNumEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit().ReadOnly();
    state.readOnly = Edit().ReadOnly();
    state.selectableText = true;
    return state;
}

QString TSaNumEditAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return Value();
    return QAccessibleWidget::text(type);
}

void TSaNumEditAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type == QAccessible::Value)
        Assign(text);
    else
        QAccessibleWidget::setText(type, text);
}

// The selection is all or nothing: one selection over the whole text.
void TSaNumEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const bool selected = selectionIndex == 0 && Edit().SelLength() != 0;
    *startOffset = 0;
    *endOffset = selected ? characterCount() : 0;
}

int TSaNumEditAccessible::selectionCount() const {
    return Edit().SelLength() != 0 ? 1 : 0;
}

void TSaNumEditAccessible::addSelection(int, int) {
    Edit().SelectAll();
}

void TSaNumEditAccessible::removeSelection(int) {
    Edit().Deselect();
}

void TSaNumEditAccessible::setSelection(int, int startOffset, int endOffset) {
    // A part cannot be selected: an empty range clears the selection, and a range such as 1 to 2
    // takes the whole text.
    if (startOffset == endOffset)
        Edit().Deselect();
    else
        Edit().SelectAll();
}

// The caret always stands after the typed number.
int TSaNumEditAccessible::cursorPosition() const {
    return characterCount();
}

void TSaNumEditAccessible::setCursorPosition(int) {}

QString TSaNumEditAccessible::text(int startOffset, int endOffset) const {
    const QString value = Value();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(value.size()));
    // Clamped from the start just found, so the length is never negative: on "12.5", 2 to 99 gives
    // ".5" and 3 to 1 gives nothing.
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
    return value.mid(startOffset, endOffset - startOffset);
}

// A number is one word and one line: every boundary but the character's
// takes in the whole text.
QString TSaNumEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    const int count = characterCount();
    // The offset after the last character, where the caret stands, counts as outside, so an empty
    // field has no valid offset.
    if (offset < 0 || offset >= count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    if (boundaryType == QAccessible::CharBoundary) {
        *startOffset = offset;
        *endOffset = offset + 1;
    } else {
        *startOffset = 0;
        *endOffset = count;
    }
    return text(*startOffset, *endOffset);
}

QString TSaNumEditAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    // In "12.5", offset 3 gives the "." at 2. For the wider boundaries the whole text is one unit,
    // with nothing before it.
    if (boundaryType == QAccessible::CharBoundary && offset > 0)
        return textAtOffset(offset - 1, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    return {};
}

QString TSaNumEditAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    if (boundaryType == QAccessible::CharBoundary)
        return textAtOffset(offset + 1, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    return {};
}

int TSaNumEditAccessible::characterCount() const {
    return static_cast<int>(Value().size());
}

QRect TSaNumEditAccessible::characterRect(int) const {
    return {};
}

int TSaNumEditAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void TSaNumEditAccessible::scrollToSubstring(int, int) {}

QString TSaNumEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void TSaNumEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TSaNumEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Builds the whole new text and lets the field judge it: on "1250", replacing 1 to 3 with "9"
// assigns "190". An "x" inserted into "12" at 1 gives "1x2", which normalises to "1".
void TSaNumEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const QString value = Value();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(value.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
    Assign(value.left(startOffset) + text + value.mid(endOffset));
}

// The field's side: the factory its constructor installs and the text
// changes it reports.
namespace {

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* edit = qobject_cast<TSaNumEdit*>(object))
        return new TSaNumEditAccessible(edit);
    // Null tells Qt that this factory does not serve the object, so that it can try others.
    return nullptr;
}

} // namespace

void TSaNumEdit::InstallAccessibility() {
    // The static's initialiser runs once, when the first field is constructed; later fields find
    // the factory in place.
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}

void TSaNumEdit::NotifyAccessibleTextChange(const std::string& Old) {
    // Spares the conversions when nobody listens, and stays silent when an assignment ends in the
    // same text.
    if (!QAccessible::isActive() || Old == FEditText)
        return;
    // Reports the whole text as replaced from offset 0, not just the characters that differ.
    QAccessibleTextUpdateEvent event(this, 0, FromCp932(Old), FromCp932(FEditText));
    QAccessible::updateAccessibility(&event);
}
