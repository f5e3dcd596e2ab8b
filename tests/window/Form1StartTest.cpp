/*
 * Checks the state of the main window right after it is shown: its values and colours, the place
 * of its controls, captions and fonts, field settings, the context menu and the tab order. The
 * tests run on the Form1Test fixture, which builds and activates a new TForm1 for each of them, so
 * no edit or focus change carries over. Controls are found by object name, which makes those names
 * part of what is tested. Only the tab order test sends keys; the others read the untouched
 * window, so their expected texts all belong to the default table 40, 15, 15, 3.
 */
#include "tests/window/Form1Fixture.h"
#include "window/WindowFonts.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QScreen>

namespace {

TEST_F(Form1Test, StartsOnTheDefaultTableWithItsDerivedValues) {
    // The totals follow from the counts: 40 + 15 = 55, 15 + 3 = 18, and 55 + 18 = 73. Expected
    // frequencies are cut to two decimals, not rounded: 55 * 55 / 73 = 41.438... shows as 41.43,
    // and 18 * 18 / 73 = 4.438... as 4.43. The result fields stay empty, as nothing has been
    // calculated yet.
    const std::pair<const char*, const char*> shown[] = {
        {"SaNumEditExC1", "40"},     {"SaNumEditExC2", "15"},     {"SaNumEditExC3", "15"},
        {"SaNumEditExC4", "3"},      {"SaNumEditExC5", "55"},     {"SaNumEditExC6", "18"},
        {"SaNumEditExC7", "55"},     {"SaNumEditExC8", "18"},     {"SaNumEditExC9", "73"},
        {"SaNumEditExC10", "41.43"}, {"SaNumEditExC11", "13.56"}, {"SaNumEditExC12", "13.56"},
        {"SaNumEditExC13", "4.43"},  {"SaNumEditExE_pF1", ""},    {"SaNumEditExE_pF2", ""},
        {"SaNumEditExC16", ""},      {"SaNumEditExE_pY", ""},     {"SaNumEditExC14", ""},
        {"SaNumEditExE_pC", ""}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Shown(name), text) << name;

    EXPECT_EQ(Condition(), QStringLiteral("Yatesの方法を用いる条件を満たしています。"));
    // The two Yates fields change colour with the condition, so they are white here; the two
    // fields of the reference chi-square are grey from the start.
    EXPECT_EQ(Background("SaNumEditExC16"), WindowColour());
    EXPECT_EQ(Background("SaNumEditExE_pY"), WindowColour());
    EXPECT_EQ(Background("SaNumEditExC14"), FaceColour());
    EXPECT_EQ(Background("SaNumEditExE_pC"), FaceColour());
    EXPECT_EQ(Background("SaNumEditExC1"), WindowColour());
    // Without this difference the background checks above would prove nothing: a palette giving
    // both colours the same value would let them pass for a field in the wrong state.
    EXPECT_NE(WindowColour(), FaceColour());
    EXPECT_TRUE(Status().isEmpty());
    for (const char* button : {"BtnCalc", "BtnClip", "BtnHelp", "BtnExit"})
        EXPECT_TRUE(Control<QPushButton>(button).isEnabled()) << button;

    EXPECT_EQ(QApplication::focusWidget(), &Field("SaNumEditExC1"));
    // The number has to be selected for the first typed key to replace it. TypeAndTab in the
    // fixture relies on this: typing 1234 gives 1234 and not digits added to the 40.
    EXPECT_NE(Field("SaNumEditExC1").SelLength(), 0);
}

// The test screen (800 x 600) is lower than the window: centred across, kept
// at the top.
TEST_F(Form1Test, IsAFixedWindowCentredOnTheScreenWithItsTopOnIt) {
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("2x2分割表の独立性の検定"));
    EXPECT_EQ(Form->size(), QSize(760, 611));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    const QRect available = Form->screen()->availableGeometry();
    // One pixel of tolerance, because QRect::center() works in whole pixels and rounds when a
    // width is even.
    EXPECT_LE(std::abs(Form->frameGeometry().center().x() - available.center().x()), 1);
    // The upper limit wins on a low screen. With rows 0 to 599 available the centre is 299; a
    // frame of 611 rows would start at 299 - 305 = -6, above the screen, so the top becomes 0.
    EXPECT_EQ(
        Form->frameGeometry().top(),
        std::max(available.top(), available.center().y() - Form->frameGeometry().height() / 2));
}

// The geometry is relative to the control's direct parent, as QWidget::geometry() returns it, not
// to the screen.
struct TPlace {
    const char* name;
    QRect geometry;
};

TEST_F(Form1Test, PlacesEveryControlAndFieldAtItsPlace) {
    // Some places depend on each other. The effect sizes area ends at 352 + 240 = 592, where the
    // status bar starts, and 592 + 19 gives the window height of 611. SaNumEditExC10 covers
    // columns 32 to 120 and SaNumEditExC11 starts at 120, so they share one column, which
    // NoTwoControlsOverlap has to allow.
    const TPlace places[] = {
        {"SaNumEditExC1", {32, 32, 121, 23}},     {"SaNumEditExC2", {160, 32, 121, 23}},
        {"SaNumEditExC3", {32, 56, 121, 23}},     {"SaNumEditExC4", {160, 56, 121, 23}},
        {"SaNumEditExC5", {288, 32, 121, 23}},    {"SaNumEditExC6", {288, 56, 121, 23}},
        {"SaNumEditExC7", {32, 80, 121, 23}},     {"SaNumEditExC8", {160, 80, 121, 23}},
        {"SaNumEditExC9", {288, 80, 121, 23}},    {"SaNumEditExC10", {32, 128, 89, 23}},
        {"SaNumEditExC11", {120, 128, 89, 23}},   {"SaNumEditExC12", {32, 152, 89, 23}},
        {"SaNumEditExC13", {120, 152, 89, 23}},   {"SaNumEditExE_pF1", {216, 200, 97, 23}},
        {"SaNumEditExE_pF2", {216, 224, 97, 23}}, {"SaNumEditExC16", {64, 272, 89, 23}},
        {"SaNumEditExE_pY", {216, 272, 97, 23}},  {"SaNumEditExC14", {64, 320, 89, 23}},
        {"SaNumEditExE_pC", {216, 320, 97, 23}},  {"BtnCalc", {336, 224, 75, 25}},
        {"BtnClip", {336, 256, 75, 25}},          {"BtnHelp", {336, 288, 75, 25}},
        {"BtnExit", {336, 320, 75, 25}},          {"GroupBox1", {216, 112, 193, 73}},
        {"EffectArea", {0, 352, 760, 240}},       {"StatusBar", {0, 592, 760, 19}},
        {"FourfoldDisplay", {424, 8, 328, 336}}};
    for (const auto& [name, geometry] : places)
        EXPECT_EQ(Control<QWidget>(name).geometry(), geometry) << name;

    // The condition message keeps its designed left edge and width; its height
    // follows the installed face, within the group box.
    const QLabel& condition = Control<QLabel>("LabelCondition");
    EXPECT_EQ(condition.x(), 8);
    EXPECT_EQ(condition.width(), 177);
    // Only a lower limit is fixed, since the height depends on the font found. The check below
    // sets the upper one: the label must stay within the group box less a border of one pixel.
    EXPECT_GE(condition.height(), 51);
    EXPECT_TRUE(
        Control<QWidget>("GroupBox1").rect().adjusted(1, 1, -1, -1).contains(condition.geometry()));
}

// The message's first line was drawn across the frame's top line (the label
// began at y 14, the line at 18): the line is the first row drawn in the
// group box's middle column, right of the caption, and the label starts
// below it.
TEST_F(Form1Test, TheConditionMessageStartsBelowTheGroupBoxFrame) {
    QWidget& box = Control<QWidget>("GroupBox1");
    const QImage image = box.grab().toImage();
    // Row 1 serves as the background sample, so it must lie above the frame line. The middle
    // column must also be clear of the caption, or its letters would be taken for the line.
    const QRgb background = image.pixel(box.width() / 2, 1);
    int frameLine = -1;
    for (int y = 0; y < image.height() && frameLine < 0; ++y)
        if (image.pixel(box.width() / 2, y) != background)
            frameLine = y;
    // Catches both failures of the search: -1 means that no row differed, 0 that the line was
    // drawn above the sampled row. The comparison below needs one image pixel per widget pixel, as
    // grab() returns device pixels.
    ASSERT_GT(frameLine, 0);
    EXPECT_GT(Control<QLabel>("LabelCondition").y(), frameLine);
}

// The labels size themselves to their captions in the installed fonts; none
// may run into a neighbour or be cut.
TEST_F(Form1Test, NoTwoControlsOverlap) {
    // The cast gives both entries of the list the same type, QWidget*, without which the loop
    // would not compile.
    for (QWidget* parent : {static_cast<QWidget*>(Form.get()), &Control<QWidget>("EffectArea")}) {
        // Only direct children are compared, because their geometries share one coordinate system.
        // Deeper ones have their own origin and naturally lie on top of their parents. The effect
        // sizes area is therefore a second round of the loop.
        const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                // The expected-frequency fields of one row share their edge pixel.
                const QRect common = controls[i]->geometry() & controls[j]->geometry();
                // An overlap one pixel wide passes at whatever height, which covers the shared
                // column 120 of SaNumEditExC10 and SaNumEditExC11.
                EXPECT_TRUE(common.isEmpty() || common.width() <= 1)
                    << controls[i]->objectName().toStdString() << " and "
                    << controls[j]->objectName().toStdString();
            }
        for (const QWidget* control : controls)
            EXPECT_TRUE(parent->rect().contains(control->geometry()))
                << control->objectName().toStdString();
    }
    for (QLabel* label : Form->findChildren<QLabel*>()) {
        // Labels that wrap may be narrower than their size hint without losing text.
        // LabelCondition has a fixed width and is checked with the other places.
        if (label->objectName() != QStringLiteral("LabelCondition") && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << label->objectName().toStdString();
        }
    }
}

TEST_F(Form1Test, CaptionsAndFonts) {
    const std::pair<const char*, const char*> captions[] = {
        {"labelData", "データと周辺度数（四分表）"},
        {"labelExpectedDegree", "期待度数"},
        {"labelFisher", "Fisherの正確確率法"},
        {"labelFisherP1", "両側検定の場合の生起確率"},
        {"labelFisherP2", "片側検定の場合の生起確率"},
        {"labelYatesChiSq", "Yatesの連続性の補正をしたカイ２乗"},
        {"Label1", "CHISQ"},
        {"labelYatesP", "上側確率"},
        {"labelChiSq", "カイ２乗（参考）"},
        {"Label2", "CHISQ"},
        {"labelChiSqP", "上側確率"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Control<QLabel>(name).text(), QString::fromUtf8(caption)) << name;
    // Only the first entry names the pair type; the list takes its element type from it. The
    // ampersand in a caption marks the access key, so "(&G)" makes Alt+G press the button.
    for (const auto& [name, caption] : {std::pair{"BtnCalc", "計算(&G)"},
                                        {"BtnClip", "コピー(&C)"},
                                        {"BtnHelp", "ヘルプ(&H)"},
                                        {"BtnExit", "終了(&X)"}})
        EXPECT_EQ(Control<QPushButton>(name).text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(Control<QGroupBox>("GroupBox1").title(), QStringLiteral("状況"));

    // QFontInfo reports the face really used after font matching, where QFont::family() would only
    // repeat the requested name. The expected side goes through InstalledFamily, so the test does
    // not demand one particular font on the machine.
    const auto family = [](const QWidget& widget) { return QFontInfo(widget.font()).family(); };
    const QString gothicP = InstalledFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(family(Control<QLabel>("labelFisherP1")), gothicP);
    EXPECT_TRUE(Control<QLabel>("labelData").font().bold());
    EXPECT_FALSE(Control<QLabel>("Label1").font().bold());
    EXPECT_EQ(family(Control<QPushButton>("BtnCalc")), gothicP);
    EXPECT_EQ(family(Control<QLabel>("LabelCondition")),
              InstalledFamily(QStringLiteral("ＭＳ ゴシック")));
    EXPECT_EQ(family(Field("SaNumEditExE_pC")), InstalledFamily(QStringLiteral("Arial")));
    EXPECT_EQ(QFontInfo(Field("SaNumEditExC1").font()).pixelSize(), 12);
}

TEST_F(Form1Test, FieldSettings) {
    struct TSettings {
        const char* name;
        bool readOnly;
        int integerLength;
        int decimalLength;
        bool comma;
    };
    // Totals take ten integer digits where counts take nine: four counts of 999,999,999 add up to
    // 3,999,999,996.
    const TSettings settings[] = {
        {"SaNumEditExC1", false, 9, 3, true},   {"SaNumEditExC4", false, 9, 3, true},
        {"SaNumEditExC5", true, 10, 3, true},   {"SaNumEditExC9", true, 10, 3, true},
        {"SaNumEditExC10", true, 9, 2, true},   {"SaNumEditExC13", true, 9, 2, true},
        {"SaNumEditExE_pF1", true, 3, 8, true}, {"SaNumEditExE_pC", true, 3, 8, true},
        {"SaNumEditExC16", true, 9, 6, false},  {"SaNumEditExC14", true, 9, 6, false}};
    for (const TSettings& s : settings) {
        const TSaNumEdit& field = Field(s.name);
        EXPECT_EQ(field.ReadOnly(), s.readOnly) << s.name;
        EXPECT_EQ(field.IntegerLength(), s.integerLength) << s.name;
        EXPECT_EQ(field.DecimalLength(), s.decimalLength) << s.name;
        EXPECT_EQ(field.Comma(), s.comma) << s.name;
    }
    for (const char* input : {"SaNumEditExC1", "SaNumEditExC2", "SaNumEditExC3", "SaNumEditExC4"}) {
        EXPECT_EQ(Field(input).ImeMode(), imDisable) << input;
        // The field's own setting and the Qt attribute are checked separately, because the
        // attribute is what Qt acts on when it decides whether an input method may compose text
        // here.
        EXPECT_FALSE(Field(input).testAttribute(Qt::WA_InputMethodEnabled)) << input;
    }
    // The cast to TSaNumEditExE checks the class too: a field of another type makes Control fail.
    for (const char* probability :
         {"SaNumEditExE_pF1", "SaNumEditExE_pF2", "SaNumEditExE_pY", "SaNumEditExE_pC"})
        EXPECT_TRUE(Control<TSaNumEditExE>(probability).CanExponent()) << probability;
}

// A separator of the fields' context menu showed its "-" caption beside the line.
TEST_F(Form1Test, TheFieldsMenuSeparatorsArePlainLines) {
    // The menu is looked up among the field's children, so it must exist, owned by the field,
    // before it is first opened.
    const auto* menu = Field("SaNumEditExC1").findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    int separators = 0;
    for (const QAction* action : menu->actions())
        if (action->isSeparator()) {
            ++separators;
            EXPECT_TRUE(action->text().isEmpty());
        }
    // The exact number keeps the test from passing on a menu that has no separators at all.
    EXPECT_EQ(separators, 2);
}

// Tab visits the input fields, the buttons, then the read-only fields, the
// effect sizes area, and comes back round to the first field.
TEST_F(Form1Test, TabOrder) {
    // The first field stands at the end again to prove that the ring closes. FourfoldDisplay is
    // absent because it takes the focus by click only.
    const char* const order[] = {
        "SaNumEditExC1", "SaNumEditExC2", "SaNumEditExC3", "SaNumEditExC4", "BtnCalc", "BtnClip",
        "BtnHelp", "BtnExit", "SaNumEditExC5", "SaNumEditExC6", "SaNumEditExC7", "SaNumEditExC8",
        "SaNumEditExC9", "SaNumEditExC10", "SaNumEditExC11", "SaNumEditExC12", "SaNumEditExC13",
        "SaNumEditExE_pF1", "SaNumEditExE_pF2", "SaNumEditExC16", "SaNumEditExE_pY",
        "SaNumEditExC14", "SaNumEditExE_pC",
        // The effect sizes area follows the designed order.
        "EffectLevel", "EffectOrCmle", "EffectOrCmleLower", "EffectOrCmleUpper", "EffectOrSample",
        "EffectOrSampleLower", "EffectOrSampleUpper", "EffectRr", "EffectRrLower", "EffectRrUpper",
        "EffectRd", "EffectRdLower", "EffectRdUpper", "EffectNnt", "EffectPhi",
        "EffectMidpTwoSided", "EffectMidpOneSided", "SaNumEditExC1"};
    for (const char* name : order) {
        // Stops the test before the null pointer is used, should a Tab lead to no widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
}

} // namespace
