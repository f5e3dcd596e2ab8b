#include "window/Form1.h"

#include "analysis/numeric/Errors.h"
#include "analysis/numeric/NumberFormat.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ErrorMessage.h"
#include "window/DesignArea.h"
#include "window/EffectArea.h"
#include "window/FourfoldDisplay.h"
#include "window/ResultField.h"
#include "window/StatusBar.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

// A total is shown in the integer form; it can pass the 32-bit range of
// SetAsInteger, so the text is formed here from the 64-bit value.
void ShowTotal(TSaNumEditExC& field, std::int64_t total) {
    field.SetText(FormatInteger(total));
}

// The largest number of integerLength digits.
long long LargestNumber(int integerLength) {
    long long largest = 1;
    for (int i = 0; i < integerLength; ++i)
        largest *= 10;
    return largest - 1;
}

} // namespace

QString TForm1::ConditionText(bool yatesOK) {
    return yatesOK ? tr("Yatesの方法を用いる条件を満たしています。")
                   : tr("Yatesの方法を用いる条件を満たしていません。標本数が少なすぎる"
                        "(<40)かまたは期待度数が小さすぎます(<5)。");
}

void TForm1::FormCreate() {
    FTable.SetCounts({40, 15, 15, 3});
    RefreshTable();
    // The plain chi-square is a reference value: it always has the window's
    // background.
    SaNumEditExC14->SetColor(clBtnFace);
    SaNumEditExE_pC->SetColor(clBtnFace);
}

void TForm1::SaNumEditExC1Exit(TSaNumEdit&) {
    TakeOverCount(*SaNumEditExC1, FTable.a);
}
void TForm1::SaNumEditExC2Exit(TSaNumEdit&) {
    TakeOverCount(*SaNumEditExC2, FTable.b);
}
void TForm1::SaNumEditExC3Exit(TSaNumEdit&) {
    TakeOverCount(*SaNumEditExC3, FTable.c);
}
void TForm1::SaNumEditExC4Exit(TSaNumEdit&) {
    TakeOverCount(*SaNumEditExC4, FTable.d);
}

void TForm1::TakeOverCount(TSaNumEditExC& field, std::int32_t& count) {
    // A field the user has emptied gets back its text from before the last edit.
    if (field.DisplayText().empty())
        field.Undo();
    long double value = 0;
    try {
        value = field.GetAsFloat();
    } catch (const Exception& error) {
        StatusBar->SetSimpleText(QString::fromUtf8(error.ClassName() + ": ") +
                                 ErrorMessage(QString::fromUtf8(error.Message())));
    }
    // Halves go to the even neighbour. Rounding can carry the field's nine
    // integer digits over to ten (999999999.5 gives 1000000000), a count the
    // field could not show: the count stays within what the field holds.
    const long long largest = LargestNumber(field.IntegerLength());
    count = static_cast<std::int32_t>(std::clamp(std::llrint(value), -largest, largest));
    RefreshTable();
}

void TForm1::RefreshTable() {
    FTable.RefreshMargins();
    SaNumEditExC1->SetAsInteger(FTable.a);
    SaNumEditExC2->SetAsInteger(FTable.b);
    SaNumEditExC3->SetAsInteger(FTable.c);
    SaNumEditExC4->SetAsInteger(FTable.d);
    ShowTotal(*SaNumEditExC5, FTable.n1_);
    ShowTotal(*SaNumEditExC6, FTable.n2_);
    ShowTotal(*SaNumEditExC7, FTable.n_1);
    ShowTotal(*SaNumEditExC8, FTable.n_2);
    ShowTotal(*SaNumEditExC9, FTable.n);
    // Before the expected frequencies, which fail on an empty table: the
    // display shows every table, that one too.
    FourfoldDisplay->SetTable(FTable.a, FTable.b, FTable.c, FTable.d);
    EffectArea->TableChanged(FTable);
    for (TDesignArea* area : DesignAreas())
        area->TableChanged(CountsOf(FTable));
    // The other designs have no expected frequencies, and no error here.
    if (FDesign != TDesign::Independent)
        return;

    FTable.RefreshExpected();
    SaNumEditExC10->ShowValue(FTable.Ea, FDecimalSeparator);
    SaNumEditExC11->ShowValue(FTable.Eb, FDecimalSeparator);
    SaNumEditExC12->ShowValue(FTable.Ec, FDecimalSeparator);
    SaNumEditExC13->ShowValue(FTable.Ed, FDecimalSeparator);

    const TColor yatesColor = FTable.YatesOK ? clWindow : clBtnFace;
    SaNumEditExC16->SetColor(yatesColor);
    SaNumEditExE_pY->SetColor(yatesColor);
    LabelCondition->setText(ConditionText(FTable.YatesOK));
}
