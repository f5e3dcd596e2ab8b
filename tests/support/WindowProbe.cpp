// Loaded into the fourfold program with LD_PRELOAD, this library drives the
// program as a user would, without any hook in the program itself: once the
// window is up it reports the window's title and icon sizes, presses Help,
// reports the help viewer's title and first line, and closes the window.
// Each report is one "name: value" line on standard output.

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void Report(const char* name, const QString& value) {
    std::printf("%s: %s\n", name, value.toUtf8().constData());
    std::fflush(stdout);
}

QWidget* TopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

void Probe() {
    QWidget* window = TopLevel(QStringLiteral("Form1"));
    if (!window) {
        Report("error", QStringLiteral("no window Form1"));
        QCoreApplication::exit(3);
        return;
    }
    Report("window-title", window->windowTitle());
    QStringList sizes;
    for (const QSize& size : QApplication::windowIcon().availableSizes())
        sizes.append(QString::number(size.width()));
    Report("icon-sizes", sizes.join(u' '));

    window->findChild<QPushButton*>(QStringLiteral("BtnHelp"))->click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* page = widget->findChild<QTextBrowser*>(QString(), Qt::FindDirectChildrenOnly);
            page && widget->isVisible()) {
            Report("help-title", widget->windowTitle());
            Report("help-first-line", page->toPlainText().section(u'\n', 0, 0));
        }
    window->close();
}

void ScheduleProbe() {
    QTimer::singleShot(0, qApp, Probe);
    // A program that never shows its window must not hang the test.
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(4); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ScheduleProbe)
