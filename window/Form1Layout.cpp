/*
 * Builds the main window in code: every control gets a fixed pixel place in a window that cannot
 * be resized. CreateControls makes the controls, stores their pointers in the form and wires their
 * events, so it has to run before FormCreate, whose RefreshTable writes through those pointers.
 * From then on, leaving a count field, pasting into one or clicking a button leads to a method of
 * the form. The order inside matters: the status bar exists before the effect sizes area that is
 * given it, and the tab order comes last because it links finished controls.
 */
#include "window/Form1.h"

#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/DeferredException.h"
#include "window/EffectArea.h"
#include "window/FourfoldDisplay.h"
#include "window/ResultField.h"
#include "window/StatusBar.h"
#include "window/WindowControls.h"
#include "window/WindowFonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace {

constexpr int kClientWidth = 760;
// The area starts 8 pixels below the fourfold display, whose bottom edge is at 8 + 336 = 344.
constexpr int kAreaTop = 352;
constexpr int kStatusHeight = 19;
// A sum, so a change to the height of the effect sizes area moves the status bar and resizes the
// window with it.
constexpr int kClientHeight = kAreaTop + TEffectArea::kHeight + kStatusHeight;
// Settings not named here keep the defaults of TFieldSettings. Designated initialisers must follow
// the order in which the members are declared.
constexpr TFieldSettings kInput{.ReadOnly = false};
// A total of two nine-digit counts has ten digits.
constexpr TFieldSettings kTotal{.IntegerLength = 10};
constexpr TFieldSettings kExpected{.DecimalLength = 2};
constexpr TFieldSettings kStatistic{.DecimalLength = 6, .Comma = false};

// All four buttons share one column and size; only the top differs. The caption is read as UTF-8,
// and its "&" makes the next letter the Alt shortcut.
QPushButton* AddButton(QWidget* form, const char* name, int top, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), form);
    button->setObjectName(QString::fromLatin1(name));
    // The tops passed in are 32 apart, which leaves 7 pixels between buttons 25 high. The right
    // edge, 336 + 75 = 411, stays clear of the display at 424.
    button->setGeometry(336, top, 75, 25);
    // Enter presses the button that has the focus, and only that one.
    button->setAutoDefault(true);
    return button;
}

// A command's error must not unwind through the button's own click handling:
// it is raised again once the click is over, and shown like any other error.
auto Command(TForm1* form, void (TForm1::*handler)()) {
    // The bound call keeps a plain pointer to the form, so it may only run while the form lives.
    return WithErrorDeferred(std::bind_front(handler, form));
}

} // namespace

void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProgramTitle());
    setFixedSize(kClientWidth, kClientHeight);
    // Child widgets take over this font unless they are given their own, as LabelCondition is
    // below.
    setFont(WindowFont(QStringLiteral("ＭＳ Ｐゴシック"), kFontPixels));

    labelData = AddLabel(this, "labelData", 16, 16, "データと周辺度数（四分表）", true);
    labelExpectedDegree = AddLabel(this, "labelExpectedDegree", 16, 112, "期待度数", true);
    labelFisher = AddLabel(this, "labelFisher", 16, 192, "Fisherの正確確率法", true);
    labelFisherP1 = AddLabel(this, "labelFisherP1", 64, 208, "両側検定の場合の生起確率", false);
    labelFisherP2 = AddLabel(this, "labelFisherP2", 64, 232, "片側検定の場合の生起確率", false);
    labelYatesChiSq =
        AddLabel(this, "labelYatesChiSq", 16, 256, "Yatesの連続性の補正をしたカイ２乗", true);
    Label1 = AddLabel(this, "Label1", 24, 280, "CHISQ", false);
    labelYatesP = AddLabel(this, "labelYatesP", 160, 280, "上側確率", false);
    labelChiSq = AddLabel(this, "labelChiSq", 16, 304, "カイ２乗（参考）", true);
    Label2 = AddLabel(this, "Label2", 24, 328, "CHISQ", false);
    labelChiSqP = AddLabel(this, "labelChiSqP", 160, 328, "上側確率", false);

    GroupBox1 = new QGroupBox(QStringLiteral("状況"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(216, 112, 193, 73);
    // A child of the group box, so its position is relative to the box and not to the window.
    LabelCondition = new QLabel(GroupBox1);
    LabelCondition->setObjectName(QStringLiteral("LabelCondition"));
    LabelCondition->setWordWrap(true);
    LabelCondition->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelCondition->setFont(WindowFont(QStringLiteral("ＭＳ ゴシック"), kFontPixels));
    // Only after the font is set: the height is measured with it.
    PlaceLabelCondition();

    BtnCalc = AddButton(this, "BtnCalc", 224, "計算(&G)");
    BtnClip = AddButton(this, "BtnClip", 256, "コピー(&C)");
    BtnHelp = AddButton(this, "BtnHelp", 288, "ヘルプ(&H)");
    BtnExit = AddButton(this, "BtnExit", 320, "終了(&X)");
    // With the form as the context object, Qt drops each connection when the form is destroyed.
    connect(BtnCalc, &QPushButton::clicked, this, Command(this, &TForm1::BtnCalcClick));
    connect(BtnClip, &QPushButton::clicked, this, Command(this, &TForm1::BtnClipClick));
    connect(BtnHelp, &QPushButton::clicked, this, Command(this, &TForm1::BtnHelpClick));
    connect(BtnExit, &QPushButton::clicked, this, Command(this, &TForm1::BtnExitClick));

    using C = TSaNumEditExC;
    using RC = TResultField<TSaNumEditExC>;
    using RE = TResultField<TSaNumEditExE>;
    // The nine fields form the table as it is read: cells a to d in two rows, row totals to the
    // right, column totals below and the grand total in the corner. Columns start at 32, 160 and
    // 288, so fields 121 wide stand 7 pixels apart.
    SaNumEditExC1 =
        AddField<C>(this, {"SaNumEditExC1", 32, 32, 121, "a（行1・列1の度数）"}, kInput);
    SaNumEditExC2 =
        AddField<C>(this, {"SaNumEditExC2", 160, 32, 121, "b（行1・列2の度数）"}, kInput);
    SaNumEditExC3 =
        AddField<C>(this, {"SaNumEditExC3", 32, 56, 121, "c（行2・列1の度数）"}, kInput);
    SaNumEditExC4 =
        AddField<C>(this, {"SaNumEditExC4", 160, 56, 121, "d（行2・列2の度数）"}, kInput);
    SaNumEditExC5 = AddField<C>(this, {"SaNumEditExC5", 288, 32, 121, "n1_（行1の合計）"}, kTotal);
    SaNumEditExC6 = AddField<C>(this, {"SaNumEditExC6", 288, 56, 121, "n2_（行2の合計）"}, kTotal);
    SaNumEditExC7 = AddField<C>(this, {"SaNumEditExC7", 32, 80, 121, "n_1（列1の合計）"}, kTotal);
    SaNumEditExC8 = AddField<C>(this, {"SaNumEditExC8", 160, 80, 121, "n_2（列2の合計）"}, kTotal);
    SaNumEditExC9 = AddField<C>(this, {"SaNumEditExC9", 288, 80, 121, "n（総度数）"}, kTotal);
    // The second column starts at 120 while the first ends at 32 + 89 = 121, so neighbouring
    // fields share their border pixel.
    SaNumEditExC10 = AddField<RC>(this, {"SaNumEditExC10", 32, 128, 89, "期待度数 Ea"}, kExpected);
    SaNumEditExC11 = AddField<RC>(this, {"SaNumEditExC11", 120, 128, 89, "期待度数 Eb"}, kExpected);
    SaNumEditExC12 = AddField<RC>(this, {"SaNumEditExC12", 32, 152, 89, "期待度数 Ec"}, kExpected);
    SaNumEditExC13 = AddField<RC>(this, {"SaNumEditExC13", 120, 152, 89, "期待度数 Ed"}, kExpected);
    // ShowFisher takes a TResultField of this kind, because it may have to draw the field disabled
    // when there is no probability to show.
    SaNumEditExE_pF1 = AddField<RE>(
        this, {"SaNumEditExE_pF1", 216, 200, 97, "Fisher 両側検定の生起確率"}, kProbability);
    SaNumEditExE_pF2 = AddField<RE>(
        this, {"SaNumEditExE_pF2", 216, 224, 97, "Fisher 片側検定の生起確率"}, kProbability);
    // The numbers in the names do not follow the layout: C16 holds the Yates statistic and stands
    // above C14, the plain chi-square.
    SaNumEditExC16 = AddField<RC>(
        this, {"SaNumEditExC16", 64, 272, 89, "Yatesの補正をしたカイ２乗"}, kStatistic);
    SaNumEditExE_pY =
        AddField<RE>(this, {"SaNumEditExE_pY", 216, 272, 97, "Yatesの補正をしたカイ２乗の上側確率"},
                     kProbability);
    SaNumEditExC14 =
        AddField<RC>(this, {"SaNumEditExC14", 64, 320, 89, "カイ２乗（参考）"}, kStatistic);
    SaNumEditExE_pC = AddField<RE>(
        this, {"SaNumEditExE_pC", 216, 320, 97, "カイ２乗（参考）の上側確率"}, kProbability);
    // Leaving an input field is what carries its text into FTable; RefreshTable then rewrites the
    // totals and expected frequencies.
    SaNumEditExC1->OnExit = std::bind_front(&TForm1::SaNumEditExC1Exit, this);
    SaNumEditExC2->OnExit = std::bind_front(&TForm1::SaNumEditExC2Exit, this);
    SaNumEditExC3->OnExit = std::bind_front(&TForm1::SaNumEditExC3Exit, this);
    SaNumEditExC4->OnExit = std::bind_front(&TForm1::SaNumEditExC4Exit, this);
    // One handler serves all four fields, since a pasted 2×2 block fills the whole table whichever
    // field received it.
    for (TSaNumEditExC* input : {SaNumEditExC1, SaNumEditExC2, SaNumEditExC3, SaNumEditExC4})
        input->OnPasteText = std::bind_front(&TForm1::CountFieldPaste, this);

    // The right edge, 424 + 328 = 752, leaves an 8 pixel margin in the 760 pixel window.
    FourfoldDisplay = new TFourfoldDisplay(this);
    FourfoldDisplay->setObjectName(QStringLiteral("FourfoldDisplay"));
    FourfoldDisplay->setAccessibleName(QStringLiteral("四分表の図"));
    FourfoldDisplay->setGeometry(424, 8, 328, 336);

    StatusBar = new TStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setAccessibleName(QStringLiteral("ステータスバー"));
    StatusBar->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);

    // Dereferences StatusBar, which therefore has to be created first.
    EffectArea = new TEffectArea(*StatusBar, FDecimalSeparator, this);
    EffectArea->setGeometry(0, kAreaTop, kClientWidth, TEffectArea::kHeight);
    // Keeps the rings of the display at the confidence level chosen in the area. Until the first
    // change the display uses its own starting level, 0.95.
    EffectArea->OnLevelChange = [this](long double level) {
        FourfoldDisplay->SetConfidenceLevel(level);
    };

    SetTabOrder();
}

// The message starts below the group box's frame line, which the style draws
// through the middle of the caption (the designed place, 14, is on the line);
// a stand-in face with more line spacing may need a pixel or two more for the
// longer message than the designed 51.
void TForm1::PlaceLabelCondition() {
    // The style is asked for the contents rectangle as if it were drawing the box. The title must
    // be in the option, because the room kept for the caption depends on it.
    QStyleOptionGroupBox option;
    option.initFrom(GroupBox1);
    option.text = GroupBox1->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const int top =
        GroupBox1->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, GroupBox1)
            .top();
    // The message for an unmet condition is the longer of the two, so a label that holds it holds
    // both. It is here only to be measured and is cleared below; RefreshTable sets the real text.
    LabelCondition->setText(ConditionText(false));
    // A measured height of 48 gives 51, one of 54 gives 54. The width 177 leaves 8 pixels on each
    // side of the 193 pixel box, and must match the one set below.
    const int height = std::max(51, LabelCondition->heightForWidth(177));
    LabelCondition->setGeometry(8, top, 177, height);
    LabelCondition->clear();
}

// Tab order: the four input fields, the four buttons, the read-only fields
// (they take the focus by Tab too), the group box, then the effect sizes area.
void TForm1::SetTabOrder() {
    // The fourfold display is left out on purpose: it takes the focus by a click only.
    QWidget* const order[] = {SaNumEditExC1,   SaNumEditExC2,    SaNumEditExC3,    SaNumEditExC4,
                              BtnCalc,         BtnClip,          BtnHelp,          BtnExit,
                              SaNumEditExC5,   SaNumEditExC6,    SaNumEditExC7,    SaNumEditExC8,
                              SaNumEditExC9,   SaNumEditExC10,   SaNumEditExC11,   SaNumEditExC12,
                              SaNumEditExC13,  SaNumEditExE_pF1, SaNumEditExE_pF2, SaNumEditExC16,
                              SaNumEditExE_pY, SaNumEditExC14,   SaNumEditExE_pC,  GroupBox1};
    std::vector<QWidget*> chain(std::begin(order), std::end(order));
    for (QWidget* control : EffectArea->TabOrder())
        chain.push_back(control);
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back: for A, B, C first (A, B), then (B, C).
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
