#include "window/Form1.h"

#include "analysis/numeric/Errors.h"
#include "analysis/report/Report.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ClipboardText.h"
#include "platform/HelpViewer.h"
#include "window/DesignArea.h"
#include "window/EffectArea.h"
#include "window/HelpPath.h"
#include "window/InputFieldRule.h"
#include "window/ResultField.h"
#include "window/ResultTableHtml.h"
#include "window/StatusBar.h"
#include "window/StratifiedArea.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

class EClipboardError : public Exception {
public:
    EClipboardError()
        : Exception("EClipboardError",
                    QCoreApplication::translate("TForm1", "クリップボードを開くことができません")
                        .toStdString()) {}
};

// The clipboard is ours only if it gives back what was put on it; when
// another program holds it, the text there is not the report.
void PutOnClipboard(const std::string& text, const std::string& html) {
    SetClipboardTextAndHtml(text, html);
    if (ClipboardText() != text)
        throw EClipboardError();
}

} // namespace

void TForm1::BtnCalcClick() {
    if (!TakeTypedValueBeforeCommand(*this))
        return;
    StatusBar->SetSimpleText(tr("計算中です..."));
    // Disabling the focused button would move the focus on to the next
    // control; it comes back when the command ends.
    const bool hadFocus = BtnCalc->hasFocus();
    BtnCalc->setEnabled(false);
    const auto reenable = [&] {
        BtnCalc->setEnabled(true);
        if (hadFocus)
            BtnCalc->setFocus(Qt::OtherFocusReason);
    };
    try {
        if (TDesignArea* area = DesignArea())
            area->Calculate(CountsOf(FTable), EffectArea->LevelPercent());
        else if (FDesign == TDesign::Stratified)
            StratifiedArea->Calculate(EffectArea->LevelPercent());
        else
            CalculateTests();
        StatusBar->SetSimpleText(tr("計算終了"));
    } catch (...) {
        reenable();
        throw;
    }
    reenable();
}

void TForm1::CalculateTests() {
    const TCounts counts = CountsOf(FTable);
    FTestOrigins.Calculated = counts;
    try {
        StatusBar->SetSimpleText(tr("ChiSq..."));
        FTable.CalcChiSq();
        FTestOrigins.ChiSq = counts;
        SaNumEditExC14->ShowValue(FTable.ChiSq, FDecimalSeparator);
        SaNumEditExE_pC->ShowValue(FTable.ChiSqP, FDecimalSeparator);

        StatusBar->SetSimpleText(tr("Yates..."));
        FTable.CalcYatesChiSq();
        FTestOrigins.YatesChiSq = counts;
        SaNumEditExC16->ShowValue(FTable.YatesChiSq, FDecimalSeparator);
        SaNumEditExE_pY->ShowValue(FTable.YatesP, FDecimalSeparator);

        StatusBar->SetSimpleText(tr("Fisher（両側）..."));
        FTable.CalcFisher(false);
        FTestOrigins.FisherTwoSided = counts;
        ShowFisher(*SaNumEditExE_pF1, FTable.FisherP1);

        StatusBar->SetSimpleText(tr("Fisher（片側）..."));
        FTable.CalcFisher(true);
        FTestOrigins.FisherOneSided = counts;
        ShowFisher(*SaNumEditExE_pF2, FTable.FisherP2);
    } catch (...) {
        // The effect sizes need none of the tests' steps: a table that stops
        // one of them (a zero total) still shows its measures, most of them
        // undefined with their reasons.
        ShowEffects();
        throw;
    }
    ShowEffects();
}

void TForm1::ShowEffects() {
    EffectArea->ShowMeasures(FTable);
}

// A probability that was not computed (-1) leaves the field's earlier text,
// drawn disabled.
void TForm1::ShowFisher(TResultField<TSaNumEditExE>& field, long double probability) {
    if (probability != -1.0L) {
        field.ShowValue(probability, FDecimalSeparator);
    } else {
        field.SetEnabled(false);
        field.setToolTip(tr("表が大きすぎるため求めていません（前の表の値）"));
    }
}

void TForm1::BtnClipClick() {
    if (!TakeTypedValueBeforeCommand(*this))
        return;
    if (FDesign == TDesign::Stratified) {
        PutOnClipboard(StratifiedArea->ReportText(EffectArea->LevelPercent()),
                       StratifiedArea->Html(EffectArea->LevelPercent()));
        return;
    }
    if (const TDesignArea* area = DesignArea()) {
        const TCounts counts = CountsOf(FTable);
        PutOnClipboard(area->ReportText(counts, EffectArea->LevelPercent()),
                       area->Html(counts, EffectArea->LevelPercent()));
        return;
    }
    PutOnClipboard(BuildReport(FTable, FDecimalSeparator),
                   ResultTableHtml(FTable, FTestOrigins, EffectArea->Shown(),
                                   EffectArea->LevelPercent(), FDecimalSeparator));
}

void TForm1::BtnHelpClick() {
    ShowHelpContents(HelpFilePath(QCoreApplication::applicationFilePath()), this);
}

void TForm1::BtnExitClick() {
    close();
}
