#include "window/Form1.h"

#include "analysis/Errors.h"
#include "analysis/NumberFormat.h"
#include "analysis/Report.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ClipboardText.h"
#include "platform/DecimalSeparator.h"
#include "platform/HelpViewer.h"
#include "window/HelpPath.h"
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
void PutOnClipboard(const std::string& text) {
    SetClipboardText(text);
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
        ShowReal(*SaNumEditExC14, FTable.ChiSq);
        SaNumEditExE_pC->SetText(FormatGeneral(FTable.ChiSqP, '.'));

        StatusBar->SetSimpleText(QStringLiteral("Yates..."));
        FTable.CalcYatesChiSq();
        ShowReal(*SaNumEditExC16, FTable.YatesChiSq);
        SaNumEditExE_pY->SetText(FormatGeneral(FTable.YatesP, '.'));

        StatusBar->SetSimpleText(QStringLiteral("Fisher（両側）..."));
        FTable.CalcFisher(false);
        ShowFisher(*SaNumEditExE_pF1, FTable.FisherP1);

        StatusBar->SetSimpleText(QStringLiteral("Fisher（片側）..."));
        FTable.CalcFisher(true);
        ShowFisher(*SaNumEditExE_pF2, FTable.FisherP2);

        StatusBar->SetSimpleText(QStringLiteral("計算終了"));
    } catch (...) {
        reenable();
        throw;
    }
    reenable();
}

// A probability that was not computed (-1) leaves the field's earlier text,
// drawn disabled.
void TForm1::ShowFisher(TSaNumEditExE& field, long double probability) {
    if (probability != -1.0L) {
        field.SetEnabled(true);
        field.SetText(FormatGeneral(probability, '.'));
    } else {
        field.SetEnabled(false);
    }
}

void TForm1::BtnClipClick() {
    PutOnClipboard(BuildReport(FTable, LocaleDecimalSeparator()));
}

void TForm1::BtnHelpClick() {
    ShowHelpContents(HelpFilePath(QCoreApplication::applicationFilePath()), this);
}

void TForm1::BtnExitClick() {
    close();
}
