#include "platform/Application.h"

#include <cstdlib>
#include <gtest/gtest.h>

// GoogleTest main for suites that need the program's own application object,
// whose notify() turns escaping errors into the error box. The offscreen
// platform is chosen before it exists, so no display is ever needed.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
