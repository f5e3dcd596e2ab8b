/*
 * Follows an exception thrown in an event handler through the application object to the error box,
 * and checks that later events are still delivered. The fixture's tests install an observer that
 * records title and text in place of a real box; the last test has no observer, so it opens the
 * real one and closes it from a timer.
 */
#include "platform/Application.h"

#include "platform/ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// An object whose event handler fails the way the program's handlers do.
class TFailingObject : public QObject {
public:
    int Handled = 0;

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the throw, so a failed delivery still shows in the count.
        ++Handled;
        throw std::runtime_error("不正な浮動小数点数演算命令");
    }
};

class ApplicationNotifyTest : public testing::Test {
protected:
    void SetUp() override {
        // The cast gives null if the test program runs with a plain QApplication, and the failed
        // assertion then keeps the test body from running.
        application = dynamic_cast<TApplication*>(QCoreApplication::instance());
        ASSERT_NE(application, nullptr);
        application->SetTitle(QStringLiteral("2x2分割表の独立性の検定"));
        SetErrorBoxObserver(
            [this](const QString& title, const QString& text) { boxes.emplace_back(title, text); });
    }
    // The observer holds this fixture's address, so it must not outlive the fixture; ErrorBoxTest
    // also depends on none being set.
    void TearDown() override { SetErrorBoxObserver({}); }

    TApplication* application = nullptr;
    std::vector<std::pair<QString, QString>> boxes;
};

TEST_F(ApplicationNotifyTest, AnErrorEscapingAHandlerIsShownInTheTitledBox) {
    TFailingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QStringLiteral("2x2分割表の独立性の検定"));
    EXPECT_EQ(boxes[0].second, QStringLiteral("不正な浮動小数点数演算命令."));
}

TEST_F(ApplicationNotifyTest, TheEventLoopCarriesOnAfterTheBox) {
    TFailingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    // Both events are delivered in this one call, which works only if the first exception is
    // caught before it leaves the event loop.
    QCoreApplication::processEvents();

    EXPECT_EQ(object.Handled, 2);
    EXPECT_EQ(boxes.size(), 2u);
}

// Without an observer the real box opens: modal, titled, with the error icon
// and one OK button, and the call returns once it is closed.
TEST(ErrorBoxTest, IsAModalBoxWithTheErrorIconAndAnOkButton) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    // ShowErrorBox blocks until the box is closed, so the timer is set beforehand and fires inside
    // the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        modal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(QStringLiteral("2x2分割表の独立性の検定"),
                 QStringLiteral("0 による浮動小数点数除算"));

    EXPECT_EQ(title, QStringLiteral("2x2分割表の独立性の検定"));
    EXPECT_EQ(text, QStringLiteral("0 による浮動小数点数除算."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_TRUE(modal);
}

} // namespace
