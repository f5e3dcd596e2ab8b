#pragma once

#include <QScrollArea>
#include <QSize>

// The content of a window of fixed size, in a frameless scroll area that
// fills the window. Where the screen's available area holds the window, the
// content shows whole and nothing of the scroll area is seen; where it is
// smaller, the window is made to fit the area as it is first shown and the
// content scrolls. A control that takes the focus is scrolled into view.
class TScrollingContent : public QScrollArea {
    Q_OBJECT

public:
    // The window takes the content's size.
    TScrollingContent(QSize contentSize, QWidget& window);
    ~TScrollingContent() override;

    QWidget& Content() const { return *widget(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitWindow();
    void ShowFocused(QWidget* focused);

    QMetaObject::Connection FFocusChanged;
};
