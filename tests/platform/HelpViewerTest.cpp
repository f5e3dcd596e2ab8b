/*
 * Checks the help viewer through ShowHelpContents: what it shows for a present or absent file,
 * that a second request reuses the window, and how it closes. The fixture gives each test a fresh
 * temporary folder and owner widget. Most tests write a small page there, open it for that owner
 * and look at the viewer returned.
 */
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class HelpViewerTest : public testing::Test {
protected:
    // Opening with WriteOnly empties an existing file, so a second call replaces the page under
    // the same path. The file is closed on return, which puts the contents on disk before the
    // viewer reads them.
    QString WriteHelpFile(const QByteArray& html) {
        const QString path = folder.filePath(QStringLiteral("prog.hlp"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return path;
    }

    QTemporaryDir folder;
    QWidget owner;
};

TEST_F(HelpViewerTest, OpensAWindowOfItsOwnAtTheFilesContentsWithoutWaiting) {
    const QString path = WriteHelpFile("<html><head><meta charset=\"utf-8\"><title>使い方</title>"
                                       "</head><body><h1>目次</h1><p>度数を入れます。</p>"
                                       "</body></html>");
    THelpViewer* viewer = ShowHelpContents(path, &owner);

    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(viewer->HelpFile(), path);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("使い方"));
    EXPECT_TRUE(viewer->PageText().startsWith(QStringLiteral("目次")));
}

TEST_F(HelpViewerTest, TheTitleNamesTheProgramsVersion) {
    // The version belongs to the whole process, not to the fixture, so it stays set after this
    // test.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    const QString path = WriteHelpFile("<html><head><title>使い方</title></head></html>");

    EXPECT_EQ(ShowHelpContents(path, &owner)->windowTitle(),
              QStringLiteral("使い方（バージョン 9.8.7）"));
    EXPECT_EQ(
        ShowHelpContents(folder.filePath(QStringLiteral("absent.hlp")), &owner)->windowTitle(),
        QStringLiteral("ヘルプ（バージョン 9.8.7）"));
}

TEST_F(HelpViewerTest, AMissingFileIsReportedInTheViewer) {
    const QString path = folder.filePath(QStringLiteral("absent.hlp"));
    THelpViewer* viewer = ShowHelpContents(path, &owner);

    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->PageText().contains(QStringLiteral("ヘルプファイルが見つかりません")));
    EXPECT_TRUE(viewer->PageText().contains(path));
}

TEST_F(HelpViewerTest, AskingAgainReusesTheViewerAndReloadsTheFile) {
    const QString path = WriteHelpFile("<p>first</p>");
    THelpViewer* first = ShowHelpContents(path, &owner);
    WriteHelpFile("<p>second</p>");
    THelpViewer* second = ShowHelpContents(path, &owner);

    EXPECT_EQ(first, second);
    EXPECT_EQ(second->PageText(), QStringLiteral("second"));
}

TEST_F(HelpViewerTest, ClosingTheOwnerEndsTheEventLoopWhileHelpIsOpen) {
    owner.show();
    ShowHelpContents(WriteHelpFile("<p>x</p>"), &owner);
    QTimer::singleShot(0, &owner, [this] { owner.close(); });
    // If closing the owner does not end the loop, this timer ends it after five seconds with
    // status 1, so the test fails instead of hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// Escape, wherever the keyboard is in the viewer, closes it; asked again,
// it opens again.
TEST_F(HelpViewerTest, EscapeClosesTheViewer) {
    owner.show();
    const QString path = WriteHelpFile("<p>x</p>");
    THelpViewer* viewer = ShowHelpContents(path, &owner);
    // No widget of the viewer has the keyboard focus until its window is active, so the wait must
    // come before focusWidget is asked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(viewer->isAncestorOf(focused));

    // The key goes to the focused child, not to the viewer itself, so this also covers a child
    // that might keep Escape.
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(owner.isVisible());
    EXPECT_TRUE(ShowHelpContents(path, &owner)->isVisible());
}

} // namespace
