#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The help viewer: a window of its own beside the program's, showing one HTML
// help file. It is not modal; the program never waits for it, and Escape
// closes it. A file that cannot be read is reported in the viewer itself.
class THelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit THelpViewer(QWidget* owner);

    // Loads the file again and shows it from its contents (its top).
    void ShowContents(const QString& helpFile);

    const QString& HelpFile() const { return FHelpFile; }
    QString PageText() const;

private:
    QString FHelpFile;
    QTextBrowser* FBrowser;
};

// Opens the owner's help viewer at the contents of helpFile and returns at
// once. The viewer is made on first use and closes with its owner window.
THelpViewer* ShowHelpContents(const QString& helpFile, QWidget* owner);
