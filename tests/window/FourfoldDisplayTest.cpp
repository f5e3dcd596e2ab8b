/*
 * Tests the fourfold display on its own, without the main window. Each test sets a table on a
 * display of fixed size and then looks at the result from outside: by counting coloured pixels in
 * a rendered image, reading saved files back, or inspecting the clipboard and the menu. The
 * rendering tests also leave their pictures in the shot folder for a person to compare.
 */
#include "window/FourfoldDisplay.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FourfoldDisplayTest : public testing::Test {
protected:
    // Every expected size below derives from this one: 656 x 672 for the PNG, and 328 x 336 for
    // the view box of the SVG.
    void SetUp() override { Display.resize(328, 336); }

    // Pixels of the two fills: blue for a and d, orange for b and c.
    static std::pair<int, int> FilledPixels(const QImage& image) {
        int blue = 0;
        int orange = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // The comparison adds 0 or 1 per pixel. The margin of 60 leaves out white, grey
                // and black, whose red and blue are nearly equal, and also the palest edge pixels.
                // A change of the fill colours must keep that distance, or the fills are no longer
                // counted.
                blue += colour.blue() > colour.red() + 60;
                orange += colour.red() > colour.blue() + 60;
            }
        return {blue, orange};
    }

    static QString ShotPath(const QString& name) {
        const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
        // EXPECT and not ASSERT, as a fatal assertion returns without a value and cannot stand in
        // a function that returns a string. mkpath also succeeds when the folder already exists.
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder + QLatin1Char('/') + name;
    }

    TFourfoldDisplay Display;
};

// Drawn at the device-pixel ratios of common screens, for a person to look
// at; the areas of the fills keep the standardised cells' proportion at each.
TEST_F(FourfoldDisplayTest, RendersAtEveryPixelRatioWithAreasOfTheStandardisedCells) {
    Display.SetTable(40, 15, 15, 3);
    const TFourfoldGeometry& geometry = Display.Geometry();
    // A quotient of two areas does not depend on the scale, so the same value holds for each pixel
    // ratio below.
    const double diagonalShare = static_cast<double>(geometry.Cells[0] + geometry.Cells[3]) /
                                 static_cast<double>(geometry.Cells[1] + geometry.Cells[2]);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QImage image = Display.Render(ratio);
        // At ratio 1.5, for example, the image is 492 x 504 pixels.
        EXPECT_EQ(image.size(), (QSizeF(328, 336) * ratio).toSize());
        EXPECT_TRUE(image.save(ShotPath(QStringLiteral("fourfold-display-%1.png").arg(ratio))));
        const auto [blue, orange] = FilledPixels(image);
        // Guards the division below against an image without orange.
        ASSERT_GT(orange, 0);
        // Rings and the counts' patches cover a little of each fill.
        EXPECT_NEAR(static_cast<double>(blue) / orange, diagonalShare, 0.05 * diagonalShare)
            << "ratio " << ratio;
    }
}

struct TDegenerateCase {
    const char* name;
    std::array<std::int32_t, 4> counts;
    // Whether coloured fills are expected for this table; rings are expected for none of them.
    bool filled;
};

class FourfoldDisplayDegenerateTest : public FourfoldDisplayTest,
                                      public testing::WithParamInterface<TDegenerateCase> {};

// Nothing to divide by: no fill where the table cannot be standardised, no
// rings where the interval is undefined, and a picture either way.
TEST_P(FourfoldDisplayDegenerateTest, DrawsWhatIsMeaningful) {
    const auto [a, b, c, d] = GetParam().counts;
    Display.SetTable(a, b, c, d);
    const QImage image = Display.Render(1.5);
    EXPECT_TRUE(
        image.save(ShotPath(QStringLiteral("fourfold-display-%1.png").arg(GetParam().name))));
    const auto [blue, orange] = FilledPixels(image);
    // Compares two truth values: some coloured pixel was found, and the case expects one. ZeroCell
    // is the table that separates the two rules, having fills but no rings.
    EXPECT_EQ(blue + orange > 0, GetParam().filled);
    EXPECT_FALSE(Display.Geometry().HasRings);
}

// The case name ends up in both the test name and the picture's file name, so it must be unique
// and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Tables, FourfoldDisplayDegenerateTest,
                         testing::Values(TDegenerateCase{"ZeroCell", {0, 5, 7, 9}, true},
                                         TDegenerateCase{"EmptyRow", {0, 0, 3, 4}, false},
                                         TDegenerateCase{"AllZero", {0, 0, 0, 0}, false},
                                         TDegenerateCase{"Negative", {-1, 2, 3, 4}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FourfoldDisplayTest, SavesPngAndSvgThatReadBack) {
    Display.SetTable(40, 15, 15, 3);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("display.png"));
    const QString svg = folder.filePath(QStringLiteral("display.svg"));
    ASSERT_TRUE(Display.SavePng(png));
    // SavePng writes two image pixels per widget pixel: 2 * 328 = 656 and 2 * 336 = 672.
    EXPECT_EQ(QImage(png).size(), QSize(656, 672));
    ASSERT_TRUE(Display.SaveSvg(svg));
    const QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 328, 336));
    EXPECT_TRUE(Display.SaveSvg(ShotPath(QStringLiteral("fourfold-display.svg"))));

    // Saving does not create folders, so a path below a missing one makes both functions report
    // failure by their return value.
    const QString missingFolder = folder.filePath(QStringLiteral("missing/display"));
    EXPECT_FALSE(Display.SavePng(missingFolder + QStringLiteral(".png")));
    EXPECT_FALSE(Display.SaveSvg(missingFolder + QStringLiteral(".svg")));
}

TEST_F(FourfoldDisplayTest, MenuCopiesTheImage) {
    QStringList names;
    for (const QAction* action : Display.ContextMenu()->actions())
        names << action->objectName();
    // The order matters, as the test below triggers the first action as the copy. A separator
    // would appear here as an additional empty name.
    EXPECT_EQ(names, (QStringList{"CopyImage", "SavePng", "SaveSvg"}));

    Display.SetTable(40, 15, 15, 3);
    Display.ContextMenu()->actions().constFirst()->trigger();
    const QImage copied = QApplication::clipboard()->image();
    // The copy is made at the screen's own pixel ratio, unlike the saved PNG. Only the sizes are
    // compared, not the pixels.
    EXPECT_EQ(copied.size(), Display.Render(Display.devicePixelRatioF()).size());
}

// The menu opens by the right button and, with the focus, by the menu key
// and Shift+F10; it is not in the tab order.
TEST_F(FourfoldDisplayTest, MenuOpensByMouseAndKeyboard) {
    EXPECT_EQ(Display.focusPolicy(), Qt::ClickFocus);
    Display.show();
    Display.activateWindow();
    // Key presses and focus need an active window, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Display));
    QMenu& menu = *Display.ContextMenu();

    // The event is built and sent by hand, as a simulated mouse click need not produce a context
    // menu event.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            Display.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&Display, &click);
    // Checking right after the event works only if the handler opens the menu without waiting for
    // it to close; a blocking menu would hang the test here.
    EXPECT_TRUE(menu.isVisible());
    // Closed after each check, so that the next one cannot pass on a menu still open from before.
    menu.hide();

    Display.setFocus();
    QTest::keyClick(&Display, Qt::Key_Menu);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    QTest::keyClick(&Display, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

} // namespace
