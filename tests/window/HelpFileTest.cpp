#include "analysis/designs/PairedDesign.h"
#include "platform/HelpViewer.h"
#include "tests/window/Form1Fixture.h"
#include "window/HelpPath.h"

#include <QFileInfo>

namespace {

class HelpFileLanguageTest : public Form1LanguageTest {};
INSTANTIATE_TEST_SUITE_P(Languages, HelpFileLanguageTest, BothLanguages(), LanguageTestName);

// The build puts each language's help file beside the program under the name
// the program asks for; the viewer shows it with its contents first.
TEST_P(HelpFileLanguageTest, TheBuiltHelpFileOpensAtItsContents) {
    const QString path =
        QStringLiteral(FOURFOLD_HELP_DIR "/") + InLanguage("fourfold.hlp", "fourfold-en.hlp");
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    const THelpViewer* viewer = ShowHelpContents(path, Form.get());

    // The platform adds the application's title to the window title.
    EXPECT_EQ(viewer->windowTitle(), InLanguage("ヘルプ", "Help"));
    const QString text = viewer->PageText();
    EXPECT_TRUE(text.startsWith(
        InLanguage("2x2分割表の独立性の検定", "2x2 Contingency Table Independence Test")));
    const std::pair<const char*, const char*> topics[] = {
        {"目次", "Contents"},
        {"Fisherの正確確率法", "Fisher's exact test"},
        {"Yatesの方法を用いる条件", "The conditions for Yates' correction"},
        {"確率の読み方", "Reading the probabilities"},
        {"数値欄のキー操作", "Keys of the numeric fields"},
        {"数値計算についての注意", "Notes on the numerical computation"},
        {"効果量と信頼区間", "Effect sizes and confidence intervals"},
        {"四分表の図", "The fourfold display"},
        {"2×2の表の貼り付け", "Pasting a 2×2 table"},
        {"例：40, 15, 15, 3", "Example: 40, 15, 15, 3"},
        {"研究デザイン（独立な2群・対応のある2群・診断検査）",
         "Study designs (independent groups, paired, diagnostic test)"},
        {"McNemar検定", "McNemar's test"},
        {"例：1, 1, 7, 12", "Example: 1, 1, 7, 12"},
        {"例：231, 32, 27, 54", "Example: 231, 32, 27, 54"},
        {"[PAIRED DIFFERENCE]", "[PAIRED DIFFERENCE]"},
        {"[AT THE STATED PREVALENCE]", "[AT THE STATED PREVALENCE]"}};
    for (const auto& [japanese, english] : topics)
        EXPECT_TRUE(text.contains(InLanguage(japanese, english))) << japanese;

    // The start of the paired design's report of its example, as Copy writes it.
    const QString report =
        QString::fromStdString(PairedDesign.report({{{1, 1, 7, 12}}}, RecordOptions{}).text);
    const QString start = report.left(report.indexOf(QStringLiteral("mcnemar_cc_chisq")));
    EXPECT_TRUE(text.contains(QString(start).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))
        << start.toStdString();
}

// Help opens the file of the window's language beside the program; beside
// the test program there is none, which the viewer says in that language.
TEST_P(HelpFileLanguageTest, HelpOpensTheFileOfTheWindowsLanguage) {
    Click("BtnHelp");
    const auto* viewer = Form->findChild<THelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    EXPECT_EQ(viewer->HelpFile(), program.absolutePath() + u'/' + program.completeBaseName() +
                                      InLanguage(".hlp", "-en.hlp"));
    EXPECT_TRUE(viewer->PageText().startsWith(
        InLanguage("ヘルプファイルが見つかりません。", "The help file cannot be found.")));
}

} // namespace
