#include "window/Form1.h"

#include "analysis/numeric/Errors.h"
#include "analysis/report/Report.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ClipboardText.h"
#include "platform/HelpViewer.h"
#include "window/EffectArea.h"
#include "window/HelpPath.h"
#include "window/ResultField.h"
#include "window/ResultTableHtml.h"
#include "window/StatusBar.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

class EClipboardError : public Exception {
public:
    EClipboardError() : Exception("EClipboardError", "クリップボードを開くことができません") {}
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
    StatusBar->SetSimpleText(QStringLiteral("計算中です..."));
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
        StatusBar->SetSimpleText(QStringLiteral("ChiSq..."));
        FTable.CalcChiSq();
        SaNumEditExC14->ShowValue(FTable.ChiSq, FDecimalSeparator);
        SaNumEditExE_pC->ShowValue(FTable.ChiSqP, FDecimalSeparator);

        StatusBar->SetSimpleText(QStringLiteral("Yates..."));
        FTable.CalcYatesChiSq();
        SaNumEditExC16->ShowValue(FTable.YatesChiSq, FDecimalSeparator);
        SaNumEditExE_pY->ShowValue(FTable.YatesP, FDecimalSeparator);

        StatusBar->SetSimpleText(QStringLiteral("Fisher（両側）..."));
        FTable.CalcFisher(false);
        ShowFisher(*SaNumEditExE_pF1, FTable.FisherP1);

        StatusBar->SetSimpleText(QStringLiteral("Fisher（片側）..."));
        FTable.CalcFisher(true);
        ShowFisher(*SaNumEditExE_pF2, FTable.FisherP2);

        EffectArea->ShowMeasures(FTable);

        StatusBar->SetSimpleText(QStringLiteral("計算終了"));
    } catch (...) {
        // The effect sizes need none of the tests' steps: a table that stops
        // one of them (a zero total) still shows its measures, most of them
        // undefined with their reasons.
        EffectArea->ShowMeasures(FTable);
        reenable();
        throw;
    }
    reenable();
}

// A probability that was not computed (-1) leaves the field's earlier text,
// drawn disabled.
void TForm1::ShowFisher(TResultField<TSaNumEditExE>& field, long double probability) {
    if (probability != -1.0L) {
        field.ShowValue(probability, FDecimalSeparator);
    } else {
        field.SetEnabled(false);
        field.setToolTip(QStringLiteral("表が大きすぎるため求めていません（前の表の値）"));
    }
}

void TForm1::BtnClipClick() {
    PutOnClipboard(BuildReport(FTable, FDecimalSeparator),
                   ResultTableHtml(FTable, EffectArea->Shown(), FDecimalSeparator));
}

void TForm1::BtnHelpClick() {
    ShowHelpContents(HelpFilePath(QCoreApplication::applicationFilePath()), this);
}

void TForm1::BtnExitClick() {
    close();
}
