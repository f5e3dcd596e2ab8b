/*
 * Makes the window's text labels, either for a layout to place or at a fixed position.
 */
#include "window/WindowControls.h"

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel* AddLabel(QWidget* parent, const char* name, int left, int top, const QString& caption,
                 bool bold) {
    QLabel* label = NewLabel(parent, name, caption, bold);
    label->move(left, top);
    // No layout sizes this label, so it is fitted to its text and font here.
    label->adjustSize();
    return label;
}
