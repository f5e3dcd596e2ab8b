#include "window/Form1.h"

#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/DeferredException.h"
#include "window/DesignArea.h"
#include "window/DesignChoice.h"
#include "window/EffectArea.h"
#include "window/FourfoldDisplay.h"
#include "window/ResultField.h"
#include "window/ScrollingContent.h"
#include "window/StatusBar.h"
#include "window/StratifiedArea.h"
#include "window/WindowControls.h"
#include "window/WindowFonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace {

constexpr int kClientWidth = 760;
constexpr int kAreaTop = 352;
constexpr int kStatusHeight = 19;
constexpr int kClientHeight = kAreaTop + TEffectArea::kHeight + kStatusHeight;
constexpr TFieldSettings kInput{.ReadOnly = false};
// A total of two nine-digit counts has ten digits.
constexpr TFieldSettings kTotal{.IntegerLength = 10};
constexpr TFieldSettings kExpected{.DecimalLength = 2};

QPushButton* AddButton(QWidget* parent, const char* name, int top, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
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
    // The controls lie on the content at their places in the window; it scrolls where the
    // screen is smaller than the window.
    QWidget* const content =
        &(new TScrollingContent(QSize(kClientWidth, kClientHeight), *this))->Content();
    setFont(WindowFont(QStringLiteral("ＭＳ Ｐゴシック"), kFontPixels));

    labelData = AddLabel(content, "labelData", 16, 16, tr("データと周辺度数（四分表）"), true);
    labelExpectedDegree = AddLabel(content, "labelExpectedDegree", 16, 112, tr("期待度数"), true);
    labelFisher = AddLabel(content, "labelFisher", 16, 192, tr("Fisherの正確確率法"), true);
    labelFisherP1 =
        AddLabel(content, "labelFisherP1", 64, 208, tr("両側検定の場合の生起確率"), false);
    labelFisherP2 =
        AddLabel(content, "labelFisherP2", 64, 232, tr("片側検定の場合の生起確率"), false);
    labelYatesChiSq = AddLabel(content, "labelYatesChiSq", 16, 256,
                               tr("Yatesの連続性の補正をしたカイ２乗"), true);
    Label1 = AddLabel(content, "Label1", 24, 280, tr("CHISQ"), false);
    labelYatesP = AddLabel(content, "labelYatesP", 160, 280, tr("上側確率"), false);
    labelChiSq = AddLabel(content, "labelChiSq", 16, 304, tr("カイ２乗（参考）"), true);
    Label2 = AddLabel(content, "Label2", 24, 328, tr("CHISQ"), false);
    labelChiSqP = AddLabel(content, "labelChiSqP", 160, 328, tr("上側確率"), false);

    GroupBox1 = new QGroupBox(tr("状況"), content);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(216, 112, 193, 73);
    LabelCondition = new QLabel(GroupBox1);
    LabelCondition->setObjectName(QStringLiteral("LabelCondition"));
    LabelCondition->setWordWrap(true);
    LabelCondition->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelCondition->setFont(WindowFont(QStringLiteral("ＭＳ ゴシック"), kFontPixels));
    PlaceLabelCondition();

    BtnCalc = AddButton(content, "BtnCalc", 224, tr("計算(&G)"));
    BtnClip = AddButton(content, "BtnClip", 256, tr("コピー(&C)"));
    BtnHelp = AddButton(content, "BtnHelp", 288, tr("ヘルプ(&H)"));
    BtnExit = AddButton(content, "BtnExit", 320, tr("終了(&X)"));
    connect(BtnCalc, &QPushButton::clicked, this, Command(this, &TForm1::BtnCalcClick));
    connect(BtnClip, &QPushButton::clicked, this, Command(this, &TForm1::BtnClipClick));
    connect(BtnHelp, &QPushButton::clicked, this, Command(this, &TForm1::BtnHelpClick));
    connect(BtnExit, &QPushButton::clicked, this, Command(this, &TForm1::BtnExitClick));

    using C = TSaNumEditExC;
    using RC = TResultField<TSaNumEditExC>;
    using RE = TResultField<TSaNumEditExE>;
    SaNumEditExC1 =
        AddField<C>(content, {"SaNumEditExC1", 32, 32, 121, tr("a（行1・列1の度数）")}, kInput);
    SaNumEditExC2 =
        AddField<C>(content, {"SaNumEditExC2", 160, 32, 121, tr("b（行1・列2の度数）")}, kInput);
    SaNumEditExC3 =
        AddField<C>(content, {"SaNumEditExC3", 32, 56, 121, tr("c（行2・列1の度数）")}, kInput);
    SaNumEditExC4 =
        AddField<C>(content, {"SaNumEditExC4", 160, 56, 121, tr("d（行2・列2の度数）")}, kInput);
    SaNumEditExC5 =
        AddField<C>(content, {"SaNumEditExC5", 288, 32, 121, tr("n1_（行1の合計）")}, kTotal);
    SaNumEditExC6 =
        AddField<C>(content, {"SaNumEditExC6", 288, 56, 121, tr("n2_（行2の合計）")}, kTotal);
    SaNumEditExC7 =
        AddField<C>(content, {"SaNumEditExC7", 32, 80, 121, tr("n_1（列1の合計）")}, kTotal);
    SaNumEditExC8 =
        AddField<C>(content, {"SaNumEditExC8", 160, 80, 121, tr("n_2（列2の合計）")}, kTotal);
    SaNumEditExC9 =
        AddField<C>(content, {"SaNumEditExC9", 288, 80, 121, tr("n（総度数）")}, kTotal);
    SaNumEditExC10 =
        AddField<RC>(content, {"SaNumEditExC10", 32, 128, 89, tr("期待度数 Ea")}, kExpected);
    SaNumEditExC11 =
        AddField<RC>(content, {"SaNumEditExC11", 120, 128, 89, tr("期待度数 Eb")}, kExpected);
    SaNumEditExC12 =
        AddField<RC>(content, {"SaNumEditExC12", 32, 152, 89, tr("期待度数 Ec")}, kExpected);
    SaNumEditExC13 =
        AddField<RC>(content, {"SaNumEditExC13", 120, 152, 89, tr("期待度数 Ed")}, kExpected);
    SaNumEditExE_pF1 = AddField<RE>(
        content, {"SaNumEditExE_pF1", 216, 200, 97, tr("Fisher 両側検定の生起確率")}, kProbability);
    SaNumEditExE_pF2 = AddField<RE>(
        content, {"SaNumEditExE_pF2", 216, 224, 97, tr("Fisher 片側検定の生起確率")}, kProbability);
    SaNumEditExC16 = AddField<RC>(
        content, {"SaNumEditExC16", 64, 272, 89, tr("Yatesの補正をしたカイ２乗")}, kStatistic);
    SaNumEditExE_pY = AddField<RE>(
        content, {"SaNumEditExE_pY", 216, 272, 97, tr("Yatesの補正をしたカイ２乗の上側確率")},
        kProbability);
    SaNumEditExC14 =
        AddField<RC>(content, {"SaNumEditExC14", 64, 320, 89, tr("カイ２乗（参考）")}, kStatistic);
    SaNumEditExE_pC = AddField<RE>(
        content, {"SaNumEditExE_pC", 216, 320, 97, tr("カイ２乗（参考）の上側確率")}, kProbability);
    SaNumEditExC1->OnExit = std::bind_front(&TForm1::SaNumEditExC1Exit, this);
    SaNumEditExC2->OnExit = std::bind_front(&TForm1::SaNumEditExC2Exit, this);
    SaNumEditExC3->OnExit = std::bind_front(&TForm1::SaNumEditExC3Exit, this);
    SaNumEditExC4->OnExit = std::bind_front(&TForm1::SaNumEditExC4Exit, this);
    for (TSaNumEditExC* input : {SaNumEditExC1, SaNumEditExC2, SaNumEditExC3, SaNumEditExC4})
        input->OnPasteText = std::bind_front(&TForm1::CountFieldPaste, this);

    FourfoldDisplay = new TFourfoldDisplay(content);
    FourfoldDisplay->setObjectName(QStringLiteral("FourfoldDisplay"));
    FourfoldDisplay->setGeometry(424, 8, 328, 336);

    StatusBar = new TStatusBar(content);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);

    EffectArea = new TEffectArea(*StatusBar, FDecimalSeparator, content);
    EffectArea->setGeometry(0, kAreaTop, kClientWidth, TEffectArea::kHeight);
    CreateDesignAreas(*content);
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
// (they take the focus by Tab too), the group box, the fourfold display, then
// the design choice, the level and the values of the designs below and beside
// the table (each design's own; the others are hidden).
void TForm1::SetTabOrder() {
    QWidget* const order[] = {
        SaNumEditExC1,   SaNumEditExC2,  SaNumEditExC3,    SaNumEditExC4,    BtnCalc,
        BtnClip,         BtnHelp,        BtnExit,          SaNumEditExC5,    SaNumEditExC6,
        SaNumEditExC7,   SaNumEditExC8,  SaNumEditExC9,    SaNumEditExC10,   SaNumEditExC11,
        SaNumEditExC12,  SaNumEditExC13, SaNumEditExE_pF1, SaNumEditExE_pF2, SaNumEditExC16,
        SaNumEditExE_pY, SaNumEditExC14, SaNumEditExE_pC,  GroupBox1,        FourfoldDisplay};
    std::vector<QWidget*> chain(std::begin(order), std::end(order));
    // The grid of strata stands in the table's place, before the buttons.
    const std::vector<QWidget*> strata = StratifiedArea->InputTabOrder();
    chain.insert(chain.begin() + 4, strata.begin(), strata.end());
    chain.push_back(&DesignChoice->List());
    // The level is the first of the effect area's controls.
    const std::vector<QWidget*> effects = EffectArea->TabOrder();
    chain.push_back(effects.front());
    for (const TDesignArea* area : DesignAreas())
        for (QWidget* control : area->TabOrder())
            chain.push_back(control);
    for (QWidget* control : StratifiedArea->ResultTabOrder())
        chain.push_back(control);
    chain.insert(chain.end(), effects.begin() + 1, effects.end());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
