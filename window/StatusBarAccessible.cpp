#include "window/StatusBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

// How assistive technologies read the status bar: an object of the status
// bar's role whose name and text are the bar's text, and which tells them when
// the text changes, so that a screen reader announces it.

namespace {

// The text is read only: no selection, no caret to move.
class TStatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TStatusBarAccessible(TStatusBar* bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name)
            return Text();
        return QAccessibleWidget::text(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString& text = Text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(text.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(text.size()));
        return text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    const QString& Text() const { return static_cast<TStatusBar*>(widget())->SimpleText(); }
};

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<TStatusBar*>(object))
        return new TStatusBarAccessible(bar);
    return nullptr;
}

} // namespace

void TStatusBar::InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}

// Both, for the readers that follow the name and those that follow the text.
void TStatusBar::AnnounceText(const QString& old) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleTextUpdateEvent replaced(this, 0, old, FSimpleText);
    QAccessible::updateAccessibility(&replaced);
}
