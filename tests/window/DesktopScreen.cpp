#include <QByteArray>
#include <QtGlobal>

// The window's tests run on a desktop screen (1280 x 1024) that holds the whole
// window: on Qt's own offscreen screen (800 x 600) it would scroll. The screen
// is chosen before the test main makes the application (static
// initialisation comes first).

namespace {

const bool kDesktopScreen = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FOURFOLD_DESKTOP_SCREEN_CONFIG);
    return true;
}();

} // namespace
