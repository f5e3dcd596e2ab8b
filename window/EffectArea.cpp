#include "window/EffectArea.h"

#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ErrorBeep.h"
#include "window/StatusBar.h"
#include "window/WindowControls.h"

#include <QEvent>
#include <QLabel>
#include <exception>

namespace {

constexpr int kLabelLeft = 16;
constexpr int kEstimateLeft = 200;
constexpr int kLowerLeft = 296;
constexpr int kUpperLeft = 392;
constexpr int kMethodLeft = 488;
constexpr int kNoteLeft = 584;
constexpr int kNoteWidth = 168;
constexpr int kFirstRowTop = 44;
constexpr int kRowStep = 24;
constexpr int kValueWidth = 89;
constexpr int kProbabilityWidth = 97;

constexpr long double kLowestLevel = 50;
constexpr long double kHighestLevel = 99.99L;

constexpr TFieldSettings kEffect{.DecimalLength = 4};
constexpr TFieldSettings kLevel{.ReadOnly = false, .IntegerLength = 3, .DecimalLength = 2};

std::string ObjectName(const char* stem, const char* suffix) {
    return std::string("Effect") + stem + suffix;
}

} // namespace

QString UndefinedReason(const TTableAnalysis& table) {
    if (table.n == 0)
        return QStringLiteral("度数がすべて0のため求められません");
    if (table.n1_ == 0 || table.n2_ == 0)
        return QStringLiteral("行の合計が0の行があるため求められません");
    if (table.n_1 == 0 || table.n_2 == 0)
        return QStringLiteral("列の合計が0の列があるため求められません");
    return QStringLiteral("この表では値が定まりません");
}

TEffectArea::TEffectArea(TStatusBar& statusBar, char decimalSeparator, QWidget* parent)
    : QWidget(parent), FStatusBar(statusBar), FDecimalSeparator(decimalSeparator) {
    setObjectName(QStringLiteral("EffectArea"));
    CreateControls();
}

void TEffectArea::CreateControls() {
    AddLabel(this, "labelEffect", kLabelLeft, 8, "効果量と信頼区間", true);
    AddLabel(this, "labelLevel", kMethodLeft, 8, "信頼水準", false);
    FLevel = AddField<TSaNumEditExC>(
        this, {"EffectLevel", kMethodLeft + 56, 4, 57, "信頼水準（%）"}, kLevel);
    FLevel->SetMinus(false);
    FLevel->SetText("95");
    FLevel->OnExit = std::bind_front(&TEffectArea::LevelExit, this);
    AddLabel(this, "labelLevelPercent", kMethodLeft + 117, 8, "%", false);
    FTabOrder.push_back(FLevel);

    AddLabel(this, "labelEffectEstimate", kEstimateLeft, 28, "推定値", false);
    AddLabel(this, "labelEffectLower", kLowerLeft, 28, "信頼区間の下限", false);
    AddLabel(this, "labelEffectUpper", kUpperLeft, 28, "信頼区間の上限", false);
    AddLabel(this, "labelEffectMethod", kMethodLeft, 28, "区間の求め方", false);

    int top = kFirstRowTop;
    for (const TEffectRow& row : EffectRows(false, true)) {
        const std::string label = ObjectName(row.Name, "Label");
        AddLabel(this, label.c_str(), kLabelLeft, top + 4, row.Label, false);
        TRowControls controls;
        const std::string estimate = ObjectName(row.Name, "");
        if (row.Probability)
            controls.Estimate = AddField<TProbabilityField>(
                this, {estimate.c_str(), kEstimateLeft, top, kProbabilityWidth, row.Label},
                kProbability);
        else
            controls.Estimate = AddField<TValueField>(
                this, {estimate.c_str(), kEstimateLeft, top, kValueWidth, row.Label}, kEffect);
        FTabOrder.push_back(controls.Estimate);
        if (row.Lower) {
            const std::string lower = ObjectName(row.Name, "Lower");
            const std::string upper = ObjectName(row.Name, "Upper");
            const std::string lowerName = std::string(row.Label) + " 信頼区間の下限";
            const std::string upperName = std::string(row.Label) + " 信頼区間の上限";
            controls.Lower = AddField<TValueField>(
                this, {lower.c_str(), kLowerLeft, top, kValueWidth, lowerName.c_str()}, kEffect);
            controls.Upper = AddField<TValueField>(
                this, {upper.c_str(), kUpperLeft, top, kValueWidth, upperName.c_str()}, kEffect);
            FTabOrder.push_back(controls.Lower);
            FTabOrder.push_back(controls.Upper);
            const std::string method = ObjectName(row.Name, "Method");
            AddLabel(this, method.c_str(), kMethodLeft, top + 4, row.Method, false);
        }
        for (TSaNumEdit* field : {controls.Estimate, static_cast<TSaNumEdit*>(controls.Lower),
                                  static_cast<TSaNumEdit*>(controls.Upper)})
            if (field)
                field->installEventFilter(this);
        FRows.push_back(controls);
        top += kRowStep;
    }

    // Beside the sample odds ratio; a second line may run into the free room
    // below it.
    FHaldaneNote = new QLabel(this);
    FHaldaneNote->setObjectName(QStringLiteral("EffectHaldaneNote"));
    FHaldaneNote->setGeometry(kNoteLeft, kFirstRowTop + kRowStep + 4, kNoteWidth, 2 * kRowStep);
    FHaldaneNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FHaldaneNote->setWordWrap(true);
}

std::vector<QWidget*> TEffectArea::TabOrder() const {
    return FTabOrder;
}

void TEffectArea::LevelExit(TSaNumEdit&) {
    std::optional<long double> level;
    try {
        level = FLevel->GetAsFloat();
    } catch (const std::exception&) {
    }
    if (level && *level >= kLowestLevel && *level <= kHighestLevel) {
        FLevelPercent = *level;
        return;
    }
    PlayErrorBeep();
    FStatusBar.SetSimpleText(QStringLiteral("信頼水準は50～99.99(%)の範囲で指定してください"));
    FLevel->SetText(
        FieldDecimalText(FLevelPercent, FLevel->IntegerLength(), FLevel->DecimalLength()));
}

void TEffectArea::ShowMeasures(const TTableAnalysis& table) {
    const QString reason = UndefinedReason(table);
    TShownEffects shown;
    shown.LevelPercent = FLevelPercent;
    shown.UpperTail = UpperTail(table.a, table.b, table.c, table.d);
    try {
        shown.Measures =
            ComputeEffectMeasures(table.a, table.b, table.c, table.d, FLevelPercent / 100);
    } catch (const std::exception&) {
        // Every measure stays undefined (NA): the other results are unaffected.
        shown.Measures = EffectMeasures{};
    }
    const auto rows = EffectRows(shown.Measures.haldane_corrected, shown.UpperTail);
    for (std::size_t i = 0; i < rows.size(); ++i)
        ShowRow(rows[i], FRows[i], shown.Measures, reason);
    ShowHaldaneNote(table, shown.Measures.haldane_corrected);
    FShown = shown;
}

void TEffectArea::ShowRow(const TEffectRow& row, const TRowControls& controls,
                          const EffectMeasures& measures, const QString& reason) {
    if (row.Probability)
        static_cast<TProbabilityField*>(controls.Estimate)
            ->ShowMeasure(measures.*row.Estimate, FDecimalSeparator, reason);
    else
        static_cast<TValueField*>(controls.Estimate)
            ->ShowMeasure(measures.*row.Estimate, FDecimalSeparator, reason);
    if (row.Lower) {
        controls.Lower->ShowMeasure(measures.*row.Lower, FDecimalSeparator, reason);
        controls.Upper->ShowMeasure(measures.*row.Upper, FDecimalSeparator, reason);
    }
}

void TEffectArea::ShowHaldaneNote(const TTableAnalysis& table, bool corrected) {
    if (!corrected)
        FHaldaneNote->clear();
    else if (table.n1_ == 0 || table.n2_ == 0 || table.n_1 == 0 || table.n_2 == 0)
        FHaldaneNote->setText(
            QStringLiteral("Haldaneの½補正：空の行・列があり、補正した値は情報を持ちません"));
    else
        FHaldaneNote->setText(QStringLiteral("Haldaneの½補正（各セル＋0.5）"));
}

// A disabled field takes neither the focus nor the click, but its reason can
// still be asked for: a click on any value field puts its tooltip into the
// status bar.
bool TEffectArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QString tip = static_cast<QWidget*>(watched)->toolTip();
        if (!tip.isEmpty())
            FStatusBar.SetSimpleText(tip);
    }
    return QWidget::eventFilter(watched, event);
}
