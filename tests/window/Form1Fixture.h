#pragma once

#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/ErrorBox.h"
#include "window/Form1.h"
#include "window/Language.h"
#include "window/StatusBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A fresh main window, shown and active, with the error box observed instead
// of opened. The window speaks Japanese, the language of the texts the tests
// compare, whatever the locale; Form1LanguageTest makes it in each language.
class Form1Test : public testing::Test {
protected:
    void SetUp() override {
        InstallLanguage(WindowLanguage());
        if (auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance()))
            application->SetTitle(ProgramTitle());
        SetErrorBoxObserver([this](const QString& title, const QString& text) {
            ErrorBoxes.emplace_back(title, text);
        });
        ShowForm();
    }

    // Shows a new main window and makes it active. Without a window manager
    // (a bare X server) nobody activates a new window but the program itself.
    void ShowForm(char decimalSeparator = '.') {
        Form = std::make_unique<TForm1>(decimalSeparator);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void TearDown() override {
        Form.reset();
        SetErrorBoxObserver({});
    }

    virtual TLanguage WindowLanguage() const { return TLanguage::Japanese; }

    template <class TControl = TSaNumEdit> TControl& Control(const char* name) const {
        // By name among all widgets, then cast: a wrong name or type fails here.
        auto* control =
            dynamic_cast<TControl*>(Form->findChild<QWidget*>(QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    TSaNumEdit& Field(const char* name) const { return Control<TSaNumEdit>(name); }
    // What a field shows: its number as formatted, marks and separators included.
    std::string Shown(const char* name) const { return Field(name).DisplayText(); }
    QColor Background(const char* name) const {
        return Field(name).Color().Resolve(Field(name).palette());
    }
    QColor WindowColour() const { return clWindow.Resolve(Form->palette()); }
    QColor FaceColour() const { return clBtnFace.Resolve(Form->palette()); }
    QString Status() const { return Control<TStatusBar>("StatusBar").SimpleText(); }
    QString Condition() const { return Control<QLabel>("LabelCondition").text(); }

    // Types into the field that has the focus and leaves it with Tab; errors
    // raised while leaving arrive with the events that follow.
    void TypeAndTab(const char* keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, QString::fromLatin1(keys));
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Enters the four counts from the first field on, ending on BtnCalc.
    void EnterTable(const char* a, const char* b, const char* c, const char* d) {
        Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
        for (const char* count : {a, b, c, d})
            TypeAndTab(count);
    }
    void Click(const char* button) {
        QTest::mouseClick(&Control<QPushButton>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TForm1> Form;
    std::vector<std::pair<QString, QString>> ErrorBoxes;
};

// The tests of a Form1LanguageTest run once in each language of the window;
// each file that has them instantiates its own:
//   class Form1StartLanguageTest : public Form1LanguageTest {};
//   INSTANTIATE_TEST_SUITE_P(Languages, Form1StartLanguageTest, BothLanguages(), LanguageTestName);
class Form1LanguageTest : public Form1Test, public testing::WithParamInterface<TLanguage> {
protected:
    TLanguage WindowLanguage() const override { return GetParam(); }

    // The text a test expects, in the language of its run.
    QString InLanguage(const char* japanese, const char* english) const {
        return QString::fromUtf8(GetParam() == TLanguage::Japanese ? japanese : english);
    }
};

inline auto BothLanguages() {
    return testing::Values(TLanguage::Japanese, TLanguage::English);
}

inline std::string LanguageTestName(const testing::TestParamInfo<TLanguage>& info) {
    return info.param == TLanguage::Japanese ? "Japanese" : "English";
}
