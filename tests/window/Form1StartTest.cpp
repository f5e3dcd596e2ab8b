/*
 * Checks the main form as it stands after its start: values, colours, captions, fonts, places,
 * menus and tab order. Controls are looked up by object name, so the names in the tables below
 * must match those the form gives its controls. Tests of the parameterised suite run once in each
 * language, with InLanguage choosing the expected text; those on Form1Test run once, as they
 * compare no caption. The overlap test is the one that changes the form before measuring: it
 * chooses a design, then compares the rectangles ShownControls returns.
 */
#include "tests/window/Form1Fixture.h"
#include "window/FourfoldDisplay.h"
#include "window/WindowFonts.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace {

// Adds nothing to its base. A suite name of its own lets the instantiation below run these tests
// in both languages without touching other suites built on the same base.
class Form1StartLanguageTest : public Form1LanguageTest {};
INSTANTIATE_TEST_SUITE_P(Languages, Form1StartLanguageTest, BothLanguages(), LanguageTestName);

TEST_P(Form1StartLanguageTest, StartsOnTheDefaultTableWithItsDerivedValues) {
    // The totals are sums of the four counts: 40 + 15 = 55 and 15 + 3 = 18, the same by row and by
    // column, and 73 overall. An expected frequency is row total times column total over 73. 55 *
    // 55 / 73 = 41.438... must show as 41.43 and 18 * 18 / 73 = 4.438... as 4.43, so further
    // digits are cut, not rounded. The fields with an empty text hold no result yet at the start.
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

    EXPECT_EQ(Condition(), InLanguage("Yatesの方法を用いる条件を満たしています。",
                                      "Yates' correction applies: its conditions are met."));
    // The colours separate two pairs of result fields: with the condition met, SaNumEditExC16 and
    // SaNumEditExE_pY share the colour of an input field, while SaNumEditExC14 and SaNumEditExE_pC
    // recede into the face colour.
    EXPECT_EQ(Background("SaNumEditExC16"), WindowColour());
    EXPECT_EQ(Background("SaNumEditExE_pY"), WindowColour());
    EXPECT_EQ(Background("SaNumEditExC14"), FaceColour());
    EXPECT_EQ(Background("SaNumEditExE_pC"), FaceColour());
    EXPECT_EQ(Background("SaNumEditExC1"), WindowColour());
    // Were the two colours equal, the background checks above would pass whichever one a field
    // had.
    EXPECT_NE(WindowColour(), FaceColour());
    EXPECT_TRUE(Status().isEmpty());
    for (const char* button : {"BtnCalc", "BtnClip", "BtnHelp", "BtnExit"})
        EXPECT_TRUE(Control<QPushButton>(button).isEnabled()) << button;

    // The tab order test also starts from this field, so a change of the initial focus breaks
    // both.
    EXPECT_EQ(QApplication::focusWidget(), &Field("SaNumEditExC1"));
    // The field's text is selected on start, so a typed digit replaces the 40 instead of being
    // added to it.
    EXPECT_NE(Field("SaNumEditExC1").SelLength(), 0);
}

// On a screen that holds it the window is centred, and never put above the
// screen's top.
TEST_P(Form1StartLanguageTest, IsAFixedWindowCentredOnTheScreenWithItsTopOnIt) {
    EXPECT_EQ(Form->windowTitle(),
              InLanguage("2x2分割表の独立性の検定", "2x2 Contingency Table Independence Test"));
    // The height is the sum of what is stacked: the effect area starts at 352 and is 240 high, the
    // status bar follows at 592 with 19, and 592 + 19 = 611.
    EXPECT_EQ(Form->size(), QSize(760, 611));
    // Equal limits are what keeps the user from resizing the window.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    const QRect available = Form->screen()->availableGeometry();
    // One pixel of slack, because the centre of a rectangle with an even width falls between two
    // pixels and is rounded to an integer.
    EXPECT_LE(std::abs(Form->frameGeometry().center().x() - available.center().x()), 1);
    // With a frame 640 high on an area of 1080 rows from 0, the centre is 539 and the top 539 -
    // 320 = 219. On 600 rows it would be 299 - 320 = -21, and the maximum holds it at 0, so the
    // title bar stays reachable.
    EXPECT_EQ(
        Form->frameGeometry().top(),
        std::max(available.top(), available.center().y() - Form->frameGeometry().height() / 2));
}

// The geometry is relative to the control's parent, as QWidget::geometry() reports it, not to the
// screen.
struct TPlace {
    const char* name;
    QRect geometry;
};

// The English captions fit the places of the Japanese ones.
TEST_P(Form1StartLanguageTest, PlacesEveryControlAndFieldAtItsPlace) {
    // Edges to keep in mind when moving something: the display ends at x 424 + 328 = 752, 8 short
    // of the window's 760, and at y 8 + 336 = 344, 8 above the effect area. Input and total fields
    // are 121 wide at steps of 128, but the expected frequencies are 89 wide at a step of 88, so
    // neighbours in a row share one pixel column.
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
    // 8 + 177 = 185 leaves another 8 pixels to the box's width of 193, so the message sits centred
    // between the sides.
    EXPECT_EQ(condition.x(), 8);
    EXPECT_EQ(condition.width(), 177);
    EXPECT_GE(condition.height(), 51);
    // The box is 193 by 73; taking one pixel off each side keeps the label from covering the
    // outermost rows and columns, whatever height the font gives it.
    EXPECT_TRUE(
        Control<QWidget>("GroupBox1").rect().adjusted(1, 1, -1, -1).contains(condition.geometry()));
}

// The message's first line was drawn across the frame's top line (the label
// began at y 14, the line at 18): the line is the first row drawn in the
// group box's middle column, right of the caption, and the label starts
// below it.
TEST_P(Form1StartLanguageTest, TheConditionMessageStartsBelowTheGroupBoxFrame) {
    QWidget& box = Control<QWidget>("GroupBox1");
    const QImage image = box.grab().toImage();
    // Row 1 serves as the sample of the empty background, so it must lie above the frame line for
    // the search to work.
    const QRgb background = image.pixel(box.width() / 2, 1);
    int frameLine = -1;
    // Walks down the middle column and stops at the first pixel of another colour, since setting
    // frameLine ends the loop.
    for (int y = 0; y < image.height() && frameLine < 0; ++y)
        if (image.pixel(box.width() / 2, y) != background)
            frameLine = y;
    // Rejects two useless outcomes at once: -1 when no line was found, and 0 when the top row
    // already differs from the sample. With either, the comparison below would pass without
    // proving anything.
    ASSERT_GT(frameLine, 0);
    EXPECT_GT(Control<QLabel>("LabelCondition").y(), frameLine);
}

// The controls a person sees, each with its place in the content's coordinates.
std::vector<std::pair<const QWidget*, QRect>> ShownControls(const QWidget& content) {
    std::vector<std::pair<const QWidget*, QRect>> shown;
    for (const QWidget* control : content.findChildren<QWidget*>()) {
        // A widget with a visible direct child counts as a container and is left out. Its
        // rectangle encloses its children's, so keeping it would report an overlap for each of
        // them; the children are found by the recursive search themselves.
        const bool hasShownChild =
            std::ranges::any_of(control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
                                [&](const QWidget* child) { return child->isVisibleTo(&content); });
        // Visibility is asked relative to the content, so the answer does not depend on the window
        // being on screen. Mapping to the content makes rectangles from different parents
        // comparable.
        if (control->isVisibleTo(&content) && !hasShownChild)
            shown.emplace_back(control,
                               QRect(control->mapTo(&content, QPoint(0, 0)), control->size()));
    }
    return shown;
}

// The labels size themselves to their captions in the installed fonts; none
// may run into a neighbour or be cut, in either language, under any design.
TEST_P(Form1StartLanguageTest, NoTwoControlsOverlap) {
    const QWidget& content = *Control<QWidget>("FourfoldDisplay").parentWidget();
    for (const TDesign design : kDesigns) {
        SCOPED_TRACE(DesignCaption(design).toStdString());
        // Must come before the controls are collected: a design can change which controls are
        // visible and how large they are, so rectangles from the previous round would be stale.
        ChooseDesign(design);
        const auto controls = ShownControls(content);
        // Starting j after i compares each pair once and never a control with itself.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                // The expected-frequency fields of one row share their edge pixel.
                const QRect common = controls[i].second & controls[j].second;
                // A shared strip one pixel wide is accepted. SaNumEditExC10 covers x 32 to 120 and
                // SaNumEditExC11 starts at 120, so their common part has width 1; a strip of 2
                // would fail if it has any height.
                EXPECT_TRUE(common.isEmpty() || common.width() <= 1)
                    << controls[i].first->objectName().toStdString() << " and "
                    << controls[j].first->objectName().toStdString();
            }
        for (const auto& [control, place] : controls) {
            EXPECT_TRUE(content.rect().contains(place)) << control->objectName().toStdString();
            // The effect area's controls keep to the room the window gives it.
            if (Control<QWidget>("EffectArea").isAncestorOf(control)) {
                EXPECT_TRUE(Control<QWidget>("EffectArea").geometry().contains(place))
                    << control->objectName().toStdString();
            }
        }
        for (QLabel* label : Form->findChildren<QLabel*>()) {
            // A label narrower than its size hint would cut its caption. Wrapping labels are
            // exempt because they can break the text into lines, and LabelCondition because its
            // width is fixed at 177.
            if (label->isVisibleTo(Form.get()) &&
                label->objectName() != QStringLiteral("LabelCondition") && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << label->objectName().toStdString();
            }
        }
    }
}

// Both texts are kept side by side, so one table serves both runs of the test.
struct TCaption {
    const char* name;
    const char* japanese;
    const char* english;
};

TEST_P(Form1StartLanguageTest, CaptionsAndFonts) {
    const TCaption labels[] = {
        {"labelData", "データと周辺度数（四分表）", "Counts and marginal totals (fourfold table)"},
        {"labelExpectedDegree", "期待度数", "Expected frequencies"},
        {"labelFisher", "Fisherの正確確率法", "Fisher's exact test"},
        {"labelFisherP1", "両側検定の場合の生起確率", "Two-sided p-value"},
        {"labelFisherP2", "片側検定の場合の生起確率", "One-sided p-value"},
        {"labelYatesChiSq", "Yatesの連続性の補正をしたカイ２乗",
         "Chi-square with Yates' continuity correction"},
        {"Label1", "CHISQ", "CHISQ"},
        {"labelYatesP", "上側確率", "p-value"},
        {"labelChiSq", "カイ２乗（参考）", "Uncorrected chi-square (for reference)"},
        {"Label2", "CHISQ", "CHISQ"},
        {"labelChiSqP", "上側確率", "p-value"}};
    for (const auto& [name, japanese, english] : labels)
        EXPECT_EQ(Control<QLabel>(name).text(), InLanguage(japanese, english)) << name;
    // The letter after & is the Alt key of the button and has to differ within a language.
    // Calculate takes C in English, which is why Copy uses its o; in Japanese the calculation has
    // G and leaves C to the copy.
    const TCaption buttons[] = {{"BtnCalc", "計算(&G)", "&Calculate"},
                                {"BtnClip", "コピー(&C)", "C&opy"},
                                {"BtnHelp", "ヘルプ(&H)", "&Help"},
                                {"BtnExit", "終了(&X)", "E&xit"}};
    for (const auto& [name, japanese, english] : buttons)
        EXPECT_EQ(Control<QPushButton>(name).text(), InLanguage(japanese, english)) << name;
    EXPECT_EQ(Control<QGroupBox>("GroupBox1").title(), InLanguage("状況", "Condition"));
    EXPECT_EQ(Field("SaNumEditExC1").accessibleName(),
              InLanguage("a（行1・列1の度数）", "a (count in row 1, column 1)"));

    // QFontInfo tells the family really used after substitution, while QFont would only repeat the
    // requested name. The expected side goes through InstalledFamily for the same reason, so the
    // test also holds where the requested font is not installed.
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
    // Totals have room for one more integer digit than the counts: two counts of 999,999,999 add
    // up to 1,999,999,998, and four to 3,999,999,996, both ten digits long. The table takes
    // samples from each group of fields, not the whole form.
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
    // The setting and the Qt attribute are checked separately, because it is the attribute that Qt
    // itself consults when deciding whether an input method may compose text in the widget.
    for (const char* input : {"SaNumEditExC1", "SaNumEditExC2", "SaNumEditExC3", "SaNumEditExC4"}) {
        EXPECT_EQ(Field(input).ImeMode(), imDisable) << input;
        EXPECT_FALSE(Field(input).testAttribute(Qt::WA_InputMethodEnabled)) << input;
    }
    // These fields have eight decimals, in which a probability such as 1e-12 would show no
    // significant digit; the exponent form keeps it readable.
    for (const char* probability :
         {"SaNumEditExE_pF1", "SaNumEditExE_pF2", "SaNumEditExE_pY", "SaNumEditExE_pC"})
        EXPECT_TRUE(Control<TSaNumEditExE>(probability).CanExponent()) << probability;
}

// The context menus of a field and of the fourfold display. A separator of
// the field's menu showed its "-" caption beside the line.
TEST_P(Form1StartLanguageTest, TheMenusOfAFieldAndOfTheDisplay) {
    // The menu is found as a child of the field, so it has to be parented to it.
    const auto* menu = Field("SaNumEditExC1").findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // Separators are written as "-" here, which makes their positions part of the comparison:
    // moving one changes the joined string.
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        captions.join(u' '),
        InLanguage("元に戻す(&U) - 切り取り(&T) コピー(&C) 貼り付け(&P) 削除(&D) - すべて選択(&A)",
                   "&Undo - Cu&t &Copy &Paste &Delete - Select &All"));
    // Reads as an implication: if the action is a separator, its text must be empty. The joined
    // string cannot show this, since it replaces a separator's text.
    for (const QAction* action : menu->actions())
        EXPECT_TRUE(!action->isSeparator() || action->text().isEmpty());

    // Joined with a bar instead of a space, because these captions contain spaces themselves.
    const QMenu* display = Control<TFourfoldDisplay>("FourfoldDisplay").ContextMenu();
    captions.clear();
    for (const QAction* action : display->actions())
        captions.append(action->text());
    EXPECT_EQ(captions.join(u'|'),
              InLanguage("画像としてコピー(&C)|PNGで保存(&P)...|SVGで保存(&S)...",
                         "&Copy as Image|Save as &PNG...|Save as &SVG..."));
}

// Tab visits the input fields, the buttons, then the read-only fields, the
// fourfold display, the effect sizes area, and comes back round to the first
// field.
TEST_F(Form1Test, TabOrder) {
    // The first field is repeated at the end, which proves that the cycle closes. A new control
    // that accepts Tab must be entered at its place, or each later name is off by one.
    const char* const order[] = {
        "SaNumEditExC1", "SaNumEditExC2", "SaNumEditExC3", "SaNumEditExC4", "BtnCalc", "BtnClip",
        "BtnHelp", "BtnExit", "SaNumEditExC5", "SaNumEditExC6", "SaNumEditExC7", "SaNumEditExC8",
        "SaNumEditExC9", "SaNumEditExC10", "SaNumEditExC11", "SaNumEditExC12", "SaNumEditExC13",
        "SaNumEditExE_pF1", "SaNumEditExE_pF2", "SaNumEditExC16", "SaNumEditExE_pY",
        "SaNumEditExC14", "SaNumEditExE_pC",
        // The fourfold display, the design, then the effect sizes area in the designed order,
        // with the unconditional tests and the power dialog's button last.
        "FourfoldDisplay", "DesignList", "EffectLevel", "EffectOrCmle", "EffectOrCmleLower",
        "EffectOrCmleUpper", "EffectOrSample", "EffectOrSampleLower", "EffectOrSampleUpper",
        "EffectRr", "EffectRrLower", "EffectRrUpper", "EffectRd", "EffectRdLower", "EffectRdUpper",
        "EffectNnt", "EffectNntLower", "EffectNntUpper", "EffectPhi", "EffectMidpTwoSided",
        "EffectMidpOneSided", "EffectBoschlooTwoSided", "EffectBoschlooOneSided",
        "EffectBarnardTwoSided", "EffectPowerButton", "SaNumEditExC1"};
    // Each round checks the focus first and then presses Tab, so the first name tests the initial
    // focus and the key press after the last name goes unchecked.
    for (const char* name : order) {
        // Stops the test when nothing has the focus, since the next line dereferences the widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Lets pending events run, so the focus has settled before the next name is compared.
        QCoreApplication::processEvents();
    }
}

} // namespace
