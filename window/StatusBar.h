#pragma once

#include <QString>
#include <QWidget>

// The status bar of the main window: one simple panel with one text across
// its width. The text stays until the program replaces it; nothing temporary
// (a tooltip, a status tip) can wipe it. Assistive technologies read the
// text as the bar's name and text, and are told of each new one.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget* parent = nullptr);

    const QString& SimpleText() const { return FSimpleText; }
    // Paints the new text at once, so that a long step that follows shows it
    // while it runs.
    void SetSimpleText(const QString& text);

signals:
    void SimpleTextChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // With the bar's accessible object, in StatusBarAccessible.cpp.
    static void InstallAccessibility();
    void AnnounceText(const QString& old);

    QString FSimpleText;
};
