/*
 * Checks the fourfold display by what it paints, saves, copies and tells a screen reader. Most
 * checks need no window: SetTable gives the counts, Render returns an image, and FilledPixels
 * counts its coloured pixels for comparison with the areas in Geometry(). Pictures worth looking
 * at are also written to the shot folder under names taken from the case. The focus test builds a
 * real window instead, because focus requires an active one.
 */
#include "window/FourfoldDisplay.h"
#include "window/Language.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FourfoldDisplayTest : public testing::Test {
protected:
    // The size the display has in the main window. Expected image sizes below derive from it, so
    // 656 by 672 for a PNG is twice this.
    void SetUp() override { Display.resize(328, 336); }

    // Pixels of the two fills: blue for a and d, orange for b and c.
    static std::pair<int, int> FilledPixels(const QImage& image) {
        int blue = 0;
        int orange = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // The margin of 60 between the channels leaves out white, grey and black, whose
                // red and blue are equal, and faint edge pixels. Red 70 with blue 180 counts as
                // blue, since 180 > 130. The comparison adds 1 or 0.
                blue += colour.blue() > colour.red() + 60;
                orange += colour.red() > colour.blue() + 60;
            }
        return {blue, orange};
    }

    static QString ShotPath(const QString& name) {
        const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
        // mkpath also succeeds when the folder exists, so tests can share it. EXPECT is needed
        // here, as ASSERT cannot be used in a function that returns a value.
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
    // For this table the odds ratio is 40 * 3 / (15 * 15) = 0.533. The standardised cells are
    // about 0.211 for a and d and 0.289 for b and c, so the share is about 0.730, the square root
    // of the odds ratio. The tolerance of 5% is then about 0.037.
    const double diagonalShare = static_cast<double>(geometry.Cells[0] + geometry.Cells[3]) /
                                 static_cast<double>(geometry.Cells[1] + geometry.Cells[2]);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QImage image = Display.Render(ratio);
        // At ratio 1.5 this is 492 by 504.
        EXPECT_EQ(image.size(), (QSizeF(328, 336) * ratio).toSize());
        EXPECT_TRUE(image.save(ShotPath(QStringLiteral("fourfold-display-%1.png").arg(ratio))));
        const auto [blue, orange] = FilledPixels(image);
        // Guards the division below.
        ASSERT_GT(orange, 0);
        // Rings and the counts' patches cover a little of each fill.
        EXPECT_NEAR(static_cast<double>(blue) / orange, diagonalShare, 0.05 * diagonalShare)
            << "ratio " << ratio;
    }
}

// The name is both the test's suffix and part of the picture's file name, so it must be unique and
// made of letters and digits. The counts are in the order a, b, c, d.
struct TDegenerateCase {
    const char* name;
    std::array<std::int32_t, 4> counts;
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
    // The sum is compared, not one colour: with a = 0 the standardised table is 0, 0.5, 0.5, 0, so
    // ZeroCell has orange pixels and no blue ones, yet counts as filled.
    EXPECT_EQ(blue + orange > 0, GetParam().filled);
    // Holds for ZeroCell too, although it is filled: the interval needs 1/a, which does not exist
    // for a = 0.
    EXPECT_FALSE(Display.Geometry().HasRings);
}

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
    // The PNG is written at twice the widget's size, whatever the screen's pixel ratio.
    EXPECT_EQ(QImage(png).size(), QSize(656, 672));
    ASSERT_TRUE(Display.SaveSvg(svg));
    const QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    // The SVG keeps the widget's own units, as a vector picture needs no enlargement.
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 328, 336));
    // The temporary folder is deleted at the end of the test, so a second copy goes where a person
    // can open it.
    EXPECT_TRUE(Display.SaveSvg(ShotPath(QStringLiteral("fourfold-display.svg"))));

    // The folder "missing" is not created, so neither file can be opened, and both calls must
    // report that by returning false.
    const QString missingFolder = folder.filePath(QStringLiteral("missing/display"));
    EXPECT_FALSE(Display.SavePng(missingFolder + QStringLiteral(".png")));
    EXPECT_FALSE(Display.SaveSvg(missingFolder + QStringLiteral(".svg")));
}

TEST_F(FourfoldDisplayTest, MenuCopiesTheImage) {
    QStringList names;
    for (const QAction* action : Display.ContextMenu()->actions())
        names << action->objectName();
    EXPECT_EQ(names, (QStringList{"CopyImage", "SavePng", "SaveSvg"}));

    Display.SetTable(40, 15, 15, 3);
    // Triggers CopyImage by position, which relies on the order checked above.
    Display.ContextMenu()->actions().constFirst()->trigger();
    const QImage copied = QApplication::clipboard()->image();
    // The copy follows the pixel ratio of the widget's screen, unlike the saved PNG with its fixed
    // doubling.
    EXPECT_EQ(copied.size(), Display.Render(Display.devicePixelRatioF()).size());
}

// The menu opens by the right button and, with the focus, by the menu key
// and Shift+F10; the focus comes by a click and by Tab.
TEST(FourfoldDisplayFocusTest, TakesTheFocusAndOpensTheMenuByMouseAndKeyboard) {
    QWidget window;
    // Created before the display, so it comes first in the default tab order and Tab leads from it
    // to the display. The window owns both.
    auto* field = new QLineEdit(&window);
    auto* display = new TFourfoldDisplay(&window);
    display->setGeometry(0, 30, 328, 336);
    window.resize(328, 366);
    window.show();
    window.activateWindow();
    // A widget has the focus only in an active window, so the checks below mean nothing without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu& menu = *display->ContextMenu();

    QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(display->hasFocus());
    // The event is built and sent by hand, so the display's handling is tested without relying on
    // the platform to turn a right click into a menu request.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            display->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(display, &click);
    EXPECT_TRUE(menu.isVisible());
    // Hidden after each way of opening it; otherwise the next visibility check would pass on the
    // menu left open.
    menu.hide();
    QTest::keyClick(display, Qt::Key_Menu);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    // Takes the focus away from the display first, so that having it again proves Tab brought it
    // there.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(display->hasFocus());
    QTest::keyClick(display, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

// A screen reader names the display and reads what it draws: the counts, the
// caption, and the odds ratio with the interval of the rings (Woolf's, worked
// by hand). The description follows the table and the level.
struct TDescriptionCase {
    const char* name;
    std::array<std::int32_t, 4> counts;
    long double level;
    const char* description;
};

class FourfoldDisplayDescriptionTest : public FourfoldDisplayTest,
                                       public testing::WithParamInterface<TDescriptionCase> {};

TEST_P(FourfoldDisplayDescriptionTest, IsAChartNamedAndDescribedForAssistiveTechnology) {
    // The expected texts are Japanese, so the language is set before the name and description are
    // read.
    InstallLanguage(TLanguage::Japanese);
    const auto [a, b, c, d] = GetParam().counts;
    Display.SetTable(a, b, c, d);
    Display.SetConfidenceLevel(GetParam().level);
    // Qt manages the returned interface, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Display);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Chart);
    EXPECT_TRUE(accessible->state().focusable);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("四分表の図"));
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QString::fromUtf8(GetParam().description));
}

// For the first table the root of 1/40 + 1/15 + 1/15 + 1/3 is 0.701. Times 1.96 that is 1.374, and
// exp(1.374) = 3.95, so the limits are 0.533 / 3.95 = 0.135 and 0.533 * 3.95 = 2.11. RingsAt90
// changes the level alone, which narrows them to 0.168 and 1.69. LargeCount shows that values
// beyond three digits keep their whole part, with separators. A zero cell drops the odds ratio
// line, and a negative count also drops the one on areas.
INSTANTIATE_TEST_SUITE_P(
    Tables, FourfoldDisplayDescriptionTest,
    testing::Values(
        TDescriptionCase{"Rings",
                         {40, 15, 15, 3},
                         0.95L,
                         "a = 40, b = 15, c = 15, d = 3\n"
                         "面積は周辺度数をそろえた表の度数\n環はオッズ比の95%信頼区間\n"
                         "オッズ比 0.533（信頼区間 0.135～2.11）"},
        TDescriptionCase{"RingsAt90",
                         {40, 15, 15, 3},
                         0.90L,
                         "a = 40, b = 15, c = 15, d = 3\n"
                         "面積は周辺度数をそろえた表の度数\n環はオッズ比の90%信頼区間\n"
                         "オッズ比 0.533（信頼区間 0.168～1.69）"},
        TDescriptionCase{"LargeCount",
                         {1000000, 15, 15, 3},
                         0.95L,
                         "a = 1,000,000, b = 15, c = 15, d = 3\n"
                         "面積は周辺度数をそろえた表の度数\n環はオッズ比の95%信頼区間\n"
                         "オッズ比 13,333（信頼区間 3,495～50,865）"},
        TDescriptionCase{
            "ZeroCell",
            {0, 5, 7, 9},
            0.95L,
            "a = 0, b = 5, c = 7, d = 9\n"
            "面積は周辺度数をそろえた表の度数\n度数0のセルがあるため信頼環はありません"},
        TDescriptionCase{"Negative",
                         {-1, 2, 3, 4},
                         0.95L,
                         "a = -1, b = 2, c = 3, d = 4\n負の度数があるため\n図は描けません"}),
    [](const auto& info) { return info.param.name; });

} // namespace
