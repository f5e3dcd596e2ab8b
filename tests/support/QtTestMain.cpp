#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// GoogleTest main for widget tests: the offscreen platform must be chosen
// before the application object exists, so no display is ever needed.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
