#include "window/EffectArea.h"

#include "analysis/fisher/FisherProbabilities.h"
#include "analysis/measures/ComputeEffectMeasures.h"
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
        AddRow(row, top);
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

void TEffectArea::AddRow(const TEffectRow& row, int top) {
    const std::string labelName = ObjectName(row.Name, "Label");
    AddLabel(this, labelName.c_str(), kLabelLeft, top + 4, row.Label, false);
    TRowFields fields;
    const auto add = [&]<class TField>(const char* suffix, const char* caption, int left, int width,
                                       const TFieldSettings& settings) {
        const std::string name = ObjectName(row.Name, suffix);
        const std::string accessibleName = std::string(row.Label) + caption;
        auto* field = AddField<TResultField<TField>>(
            this, {name.c_str(), left, top, width, accessibleName.c_str()}, settings);
        // The area's values are rounded, not cut like the tests' results.
        field->SetRoundsToDecimals(true);
        field->installEventFilter(this);
        FTabOrder.push_back(field);
        fields.push_back(field);
    };
    if (row.Probability)
        add.template operator()<TSaNumEditExE>("", "", kEstimateLeft, kProbabilityWidth,
                                               kProbability);
    else
        add.template operator()<TSaNumEditExC>("", "", kEstimateLeft, kValueWidth, kEffect);
    if (row.Lower) {
        add.template operator()<TSaNumEditExC>("Lower", " 信頼区間の下限", kLowerLeft, kValueWidth,
                                               kEffect);
        add.template operator()<TSaNumEditExC>("Upper", " 信頼区間の上限", kUpperLeft, kValueWidth,
                                               kEffect);
        const std::string methodName = ObjectName(row.Name, "Method");
        AddLabel(this, methodName.c_str(), kMethodLeft, top + 4, row.Method, false);
    }
    FRows.push_back(fields);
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
        if (OnLevelChange)
            OnLevelChange(FLevelPercent / 100);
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
    shown.UpperTail = OneSidedIsUpperTail(table.a, table.b, table.c, table.d);
    try {
        shown.Measures =
            ComputeEffectMeasures(table.a, table.b, table.c, table.d, FLevelPercent / 100);
    } catch (const std::exception&) {
        // Every measure stays undefined (NA): the other results are unaffected.
        shown.Measures = EffectMeasures{};
    }
    const auto rows = EffectRows(shown.Measures.haldane_corrected, shown.UpperTail);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MeasureValue EffectMeasures::*const members[] = {rows[i].Estimate, rows[i].Lower,
                                                               rows[i].Upper};
        for (std::size_t k = 0; k < FRows[i].size(); ++k)
            FRows[i][k]->ShowMeasure(shown.Measures.*members[k], FDecimalSeparator, reason);
    }
    ShowHaldaneNote(table, shown.Measures.haldane_corrected);
    FShown = shown;
}

void TEffectArea::ShowHaldaneNote(const TTableAnalysis& table, bool corrected) {
    if (!corrected)
        FHaldaneNote->clear();
    else if (table.n1_ == 0 || table.n2_ == 0 || table.n_1 == 0 || table.n_2 == 0)
        FHaldaneNote->setText(QStringLiteral("Haldaneの½補正：空の行・列があり、情報を持ちません"));
    else
        FHaldaneNote->setText(QStringLiteral("Haldaneの½補正あり"));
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
