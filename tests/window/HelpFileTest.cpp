#include "platform/HelpViewer.h"

#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The build puts the help file beside the program under the name the program
// asks for; the viewer shows it with its contents first.
TEST(HelpFileTest, TheBuiltHelpFileOpensAtItsContents) {
    const QString path = QStringLiteral(FOURFOLD_HELP_FILE);
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    QWidget owner;
    const THelpViewer* viewer = ShowHelpContents(path, &owner);

    // The platform adds the application's title to the window title.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("ヘルプ"));
    const QString text = viewer->PageText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("2x2分割表の独立性の検定")));
    for (const char* topic :
         {"目次", "Fisherの正確確率法", "Yatesの方法を用いる条件", "確率の読み方",
          "数値欄のキー操作", "数値計算についての注意", "効果量と信頼区間", "四分表の図",
          "2×2の表の貼り付け", "例：40, 15, 15, 3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
}

} // namespace
