#pragma once

#include "SaNumEdit.h"

#include <QEvent>
#include <QObject>
#include <string>

// The plain edit text, read as another program reads it: the variants'
// Text may be written differently.
inline std::string EditText(TSaNumEdit& edit) {
    char buffer[256];
    const auto count =
        edit.Perform(WM_GETTEXT, sizeof buffer, reinterpret_cast<std::intptr_t>(buffer));
    return std::string(buffer, static_cast<std::size_t>(count));
}

inline void PostText(TSaNumEdit& edit, const std::string& text) {
    edit.Perform(WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};
