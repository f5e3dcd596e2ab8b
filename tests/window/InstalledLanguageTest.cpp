#include "analysis/numeric/Errors.h"
#include "platform/ErrorMessage.h"
#include "window/Language.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <gtest/gtest.h>

// What follows the installed language besides the window's own texts.

namespace {

QString MessageOf(const Exception& error) {
    return ErrorMessage(QString::fromUtf8(error.what()));
}

// Each test leaves the texts' own language installed, as it found it.
class InstalledLanguageTest : public testing::Test {
protected:
    void TearDown() override { InstallLanguage(TLanguage::Japanese); }
};

// The statistics and the numeric fields raise their errors in Japanese; the
// window shows them in its language, a quoted text kept as it is.
TEST_F(InstalledLanguageTest, TheErrorsOfTheStatisticsSpeakIt) {
    const std::pair<Exception, const char*> errors[] = {
        {EZeroDivide(), "Floating point division by zero"},
        {EInvalidOp(), "Invalid floating point operation"},
        {EOverflow(), "Floating point overflow"},
        {EConvertError("-"), "'-' is not a valid floating point value"},
        {EConvertError("1'2 は"), "'1'2 は' is not a valid floating point value"}};
    InstallLanguage(TLanguage::English);
    for (const auto& [error, english] : errors)
        EXPECT_EQ(MessageOf(error), QString::fromUtf8(english)) << english;
    InstallLanguage(TLanguage::Japanese);
    for (const auto& [error, english] : errors)
        EXPECT_EQ(MessageOf(error), QString::fromUtf8(error.what())) << english;
}

TEST_F(InstalledLanguageTest, AnyOtherErrorMessageIsShownAsItIs) {
    InstallLanguage(TLanguage::English);
    for (const char* message :
         {"クリップボードを開くことができません", "disk full", "", "0 による浮動小数点数除算です"})
        EXPECT_EQ(ErrorMessage(QString::fromUtf8(message)), QString::fromUtf8(message));
}

// Qt's own texts, such as those of the dialog that saves the fourfold
// display, come from Qt's catalogue of the language.
TEST_F(InstalledLanguageTest, TheSaveDialogSpeaksIt) {
    const auto buttons = [] {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList captions;
        for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            captions.append(button->text());
        return captions;
    };
    InstallLanguage(TLanguage::Japanese);
    EXPECT_EQ(buttons(), QStringList({QStringLiteral("保存(&S)"), QStringLiteral("キャンセル")}));
    InstallLanguage(TLanguage::English);
    EXPECT_EQ(buttons(), QStringList({QStringLiteral("&Save"), QStringLiteral("Cancel")}));
}

} // namespace
