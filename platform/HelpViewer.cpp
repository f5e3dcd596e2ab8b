/*
 * Shows an HTML help file in a separate window that is reused for each owner. Opening help finds
 * or creates the viewer, loads the file, shows the window, fits it to the screen and brings it to
 * the front. Loading ends either in the page or in a short message page naming the file, and the
 * window title is set to match.
 */
#include "platform/HelpViewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString MessagePage(const QString& message, const QString& helpFile) {
    // Escaping shows a path with "<" or "&" literally. Both texts go in by one arg call, so a "%2"
    // inside the message is not taken as a place marker.
    return QStringLiteral("<p>%1</p><p><code>%2</code></p>")
        .arg(message.toHtmlEscaped(), helpFile.toHtmlEscaped());
}

// The program's version follows the page's title, where a user looks for it.
QString ViewerTitle(const QString& pageTitle) {
    const QString version = QCoreApplication::applicationVersion();
    const QString title =
        pageTitle.isEmpty() ? QCoreApplication::translate("THelpViewer", "ヘルプ") : pageTitle;
    return version.isEmpty() ? title
                             : QCoreApplication::translate("THelpViewer", "%1（バージョン %2）")
                                   .arg(title, version);
}

// On a screen smaller than the viewer, its frame is made to fit the screen's
// available area and its top-left corner put on it; the frame is known once
// the viewer is shown.
void FitOnScreen(QWidget& viewer) {
    const QScreen* screen = viewer.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = viewer.frameGeometry().size() - viewer.size();
    // With an available area of 1024 x 560 and a frame adding 10 x 40, a 640 x 560 viewer becomes
    // 640 x 520.
    viewer.resize(viewer.size().boundedTo(available.size() - frame));
    const QRect placed = viewer.frameGeometry();
    // QRect's right and bottom are the last pixels inside, hence the + 1. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp requires.
    viewer.move(std::clamp(placed.left(), available.left(),
                           std::max(available.left(), available.right() - placed.width() + 1)),
                std::clamp(placed.top(), available.top(),
                           std::max(available.top(), available.bottom() - placed.height() + 1)));
}

} // namespace

THelpViewer::THelpViewer(QWidget* owner) : QWidget(owner, Qt::Window), FBrowser(new QTextBrowser) {
    // The program ends when its main window closes, whether help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    FBrowser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the browser to the layout makes this window its parent, which then deletes it.
    layout->addWidget(FBrowser);
    resize(640, 560);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
}

void THelpViewer::ShowContents(const QString& helpFile) {
    FHelpFile = helpFile;
    QFile file(helpFile);
    // A directory fails this test as a missing file does; the open below fails for a file that
    // exists but cannot be read.
    if (!QFileInfo(helpFile).isFile()) {
        FBrowser->setHtml(MessagePage(tr("ヘルプファイルが見つかりません。"), helpFile));
        setWindowTitle(ViewerTitle(QString()));
    } else if (!file.open(QIODevice::ReadOnly)) {
        FBrowser->setHtml(MessagePage(tr("ヘルプファイルを開くことができません。"), helpFile));
        setWindowTitle(ViewerTitle(QString()));
    } else {
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        // Set before the page is loaded, so that its relative images and links are looked up
        // beside the help file.
        FBrowser->setSearchPaths({QFileInfo(helpFile).absolutePath()});
        // The decoder follows the encoding the page declares; without a valid decoder the bytes
        // are read as UTF-8.
        FBrowser->setHtml(decoder.isValid() ? QString(decoder.decode(bytes))
                                            : QString::fromUtf8(bytes));
        setWindowTitle(ViewerTitle(FBrowser->documentTitle()));
    }
    FBrowser->moveCursor(QTextCursor::Start);
    FBrowser->ensureCursorVisible();
}

QString THelpViewer::PageText() const {
    return FBrowser->toPlainText();
}

THelpViewer* ShowHelpContents(const QString& helpFile, QWidget* owner) {
    // The viewer is the owner's direct child, which is how a later call finds it again; owner must
    // not be null.
    auto* viewer = owner->findChild<THelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!viewer)
        viewer = new THelpViewer(owner);
    viewer->ShowContents(helpFile);
    viewer->show();
    FitOnScreen(*viewer);
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}
