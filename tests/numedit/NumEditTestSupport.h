#pragma once

#include "numedit/SaNumEditExC.h"
#include "platform/ErrorBeep.h"
#include "tests/support/PaintCounter.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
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

// Gives tests the control's protected operations.
class ProbeEdit : public TSaNumEditExC {
public:
    using TSaNumEdit::AvailableWidth;
    using TSaNumEdit::CaretPoint;
    using TSaNumEdit::ClientHeight;
    using TSaNumEdit::ClientWidth;
    using TSaNumEdit::LeftMarkRect;
    using TSaNumEdit::MeasureText;
    using TSaNumEdit::NumberRect;
    using TSaNumEdit::RightMarkRect;
    using TSaNumEdit::TemplateRect;
    using TSaNumEditExC::TSaNumEditExC;
};

// A shown, active window with a field between two others, the field focused
// and its number not selected. Beeps, changes, enters and exits are counted.
class FieldTest : public testing::Test {
protected:
    FieldTest() {
        form.resize(300, 120);
        before = new ProbeEdit(&form);
        before->setGeometry(10, 10, 121, 23);
        edit = new ProbeEdit(&form);
        edit->setGeometry(10, 40, 121, 23);
        after = new ProbeEdit(&form);
        after->setGeometry(10, 70, 121, 23);
        edit->OnChange = [this](TSaNumEdit&) { ++changes; };
        edit->OnEnter = [this](TSaNumEdit&) { ++enters; };
        edit->OnExit = [this](TSaNumEdit& sender) {
            ++exits;
            textSeenOnExit = EditText(sender);
        };
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        QApplication::processEvents();
        edit->Deselect();
        changes = enters = exits = 0;
        beepsBefore = ErrorBeepCount();
    }

    int Beeps() const { return ErrorBeepCount() - beepsBefore; }
    void Type(const char* keys) { QTest::keyClicks(edit, keys); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(edit, key, modifiers);
    }
    // Sets the edit text, nothing selected, the counters back to zero.
    void Start(const char* text) {
        edit->SetText(text);
        edit->Deselect();
        changes = 0;
        beepsBefore = ErrorBeepCount();
    }

    QWidget form;
    ProbeEdit* before;
    ProbeEdit* edit;
    ProbeEdit* after;
    int changes = 0;
    int enters = 0;
    int exits = 0;
    std::string textSeenOnExit;
    int beepsBefore = 0;
};
