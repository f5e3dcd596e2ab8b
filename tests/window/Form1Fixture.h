#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/numeric/NumberFormat.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/Cp932.h"
#include "platform/ErrorBox.h"
#include "window/Form1.h"
#include "window/Language.h"
#include "window/StatusBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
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
        Form = std::make_unique<TForm1>(decimalSeparator, Settings);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void TearDown() override {
        Form.reset();
        // An error raised late (a count taken over as the focus left its
        // field) is delivered from the event queue: it belongs to this test,
        // not as a real message box to the next one.
        QCoreApplication::processEvents();
        SetErrorBoxObserver({});
        // The next test's widgets speak the texts' own language unless it
        // installs another.
        InstallLanguage(TLanguage::Japanese);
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

    // An out-of-date value is drawn grey and says so (the text starts with
    // `marker`) in its tooltip and to assistive technologies; a current one
    // in the window's text colour.
    void ExpectStale(const std::string& name, bool stale,
                     const QString& marker = QStringLiteral("古い値です")) const {
        const TSaNumEdit& field = Field(name.c_str());
        const QColor text = field.palette().color(QPalette::Active, QPalette::Text);
        const QColor grey = Form->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor normal = Form->palette().color(QPalette::Active, QPalette::Text);
        EXPECT_EQ(text, stale ? grey : normal) << name;
        EXPECT_EQ(field.toolTip().contains(marker), stale) << name;
        EXPECT_EQ(field.accessibleDescription().startsWith(marker), stale) << name;
    }

    // The field shows the analysis value: a finite one in its tooltip in full,
    // an infinite one as the symbol, an undefined one as an empty, disabled
    // field with its reason.
    void ExpectShows(const std::string& name, const MeasureValue& value) const {
        const TSaNumEdit& field = Field(name.c_str());
        switch (value.kind) {
        case MeasureValue::Kind::Finite:
            EXPECT_TRUE(field.isEnabled()) << name;
            EXPECT_FALSE(field.DisplayText().empty()) << name;
            EXPECT_TRUE(
                field.toolTip().startsWith(QString::fromStdString(FormatGeneral(value.value, '.'))))
                << name << " " << field.toolTip().toStdString();
            break;
        case MeasureValue::Kind::PlusInf:
        case MeasureValue::Kind::MinusInf:
            EXPECT_EQ(FromCp932(field.DisplayText()), value.kind == MeasureValue::Kind::PlusInf
                                                          ? QStringLiteral("∞")
                                                          : QStringLiteral("-∞"))
                << name;
            break;
        case MeasureValue::Kind::NA:
            EXPECT_FALSE(field.isEnabled()) << name;
            EXPECT_TRUE(field.DisplayText().empty()) << name;
            EXPECT_FALSE(field.toolTip().isEmpty()) << name;
            break;
        }
    }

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
    // Chooses the design from the window's list of designs.
    void ChooseDesign(TDesign design) {
        Control<QComboBox>("DesignList").setCurrentIndex(static_cast<int>(design));
        QCoreApplication::processEvents();
    }
    void Click(const char* button) {
        QTest::mouseClick(&Control<QPushButton>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Settings of the test's own, never the user's: the window starts with
    // the independent design.
    QTemporaryDir SettingsFolder;
    QSettings Settings{SettingsFolder.filePath(QStringLiteral("fourfold.conf")),
                       QSettings::IniFormat};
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
