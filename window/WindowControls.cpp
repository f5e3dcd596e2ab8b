#include "window/WindowControls.h"

QLabel* AddLabel(QWidget* parent, const char* name, int left, int top, const QString& caption,
                 bool bold) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(left, top);
    label->adjustSize();
    return label;
}
