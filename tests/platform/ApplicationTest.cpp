#include "Application.h"

#include "ErrorBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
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
        ++Handled;
        throw std::runtime_error("不正な浮動小数点数演算命令");
    }
};

class ApplicationNotifyTest : public testing::Test {
protected:
    void SetUp() override {
        application = dynamic_cast<TApplication*>(QCoreApplication::instance());
        ASSERT_NE(application, nullptr);
        application->SetTitle(QStringLiteral("2x2分割表の独立性の検定"));
        SetErrorBoxObserver(
            [this](const QString& title, const QString& text) { boxes.emplace_back(title, text); });
    }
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
    QCoreApplication::processEvents();

    EXPECT_EQ(object.Handled, 2);
    EXPECT_EQ(boxes.size(), 2u);
}

} // namespace
