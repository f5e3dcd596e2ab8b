#pragma once

#include <QApplication>
#include <QString>

// The application object. Its title names the program on the task bar and
// captions the standard error box. Every error that escapes an event handler
// ends up in notify(), which shows it in the error box and lets the program
// carry on with the next event; nothing is undone.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString FTitle;
};
