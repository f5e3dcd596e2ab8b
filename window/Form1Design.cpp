/*
 * Switches the window between its designs: it creates their areas and shows the one chosen. A
 * choice in DesignChoice goes through ChooseDesign, which stores it in the settings, to
 * ShowDesign, which the constructor also calls. ShowDesign sets FDesign first, since DesignArea
 * and RefreshTable decide by it, then shows or hides the controls, empties the results and
 * refreshes the table. The paired and diagnostic areas are handled together as TDesignArea, the
 * stratified area separately.
 */
#include "window/Form1.h"

#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/DeferredException.h"
#include "window/DesignChoice.h"
#include "window/DiagnosticArea.h"
#include "window/EffectArea.h"
#include "window/FourfoldDisplay.h"
#include "window/PairedArea.h"
#include "window/ResultField.h"
#include "window/StratifiedArea.h"
#include "window/TableHeadings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// Below the table with its headings.
constexpr int kAreaLeft = 16;
constexpr int kBelowTable = 4;

void PlaceAtItsSize(QWidget& widget, int left, int top) {
    widget.setGeometry(QRect(QPoint(left, top), widget.sizeHint()));
}

} // namespace

// The effect area, the nine table fields, the status bar and BtnCalc must exist before this runs,
// because it passes them on or reads their position.
void TForm1::CreateDesignAreas(QWidget& content) {
    DesignChoice = new TDesignChoice(EffectArea);
    EffectArea->AddToTitleRow(*DesignChoice);
    DesignChoice->OnChange = [this](TDesign design) {
        // ShowDesign ends in RefreshTable, which can throw on an empty table, hence the call
        // through CallWithErrorDeferred.
        CallWithErrorDeferred([&] { ChooseDesign(design); });
    };
    // Uses areas that are created further down, so the level must not change before this method
    // has ended.
    EffectArea->OnLevelChange = [this](long double level) {
        FourfoldDisplay->SetConfidenceLevel(level);
        for (TDesignArea* area : DesignAreas())
            area->LevelChanged(EffectArea->LevelPercent());
        StratifiedArea->LevelChanged(EffectArea->LevelPercent());
    };
    TableHeadings = std::make_unique<TTableHeadings>(
        content, std::array<QWidget*, TTableHeadings::kFields>{
                     SaNumEditExC1, SaNumEditExC2, SaNumEditExC3, SaNumEditExC4, SaNumEditExC5,
                     SaNumEditExC6, SaNumEditExC7, SaNumEditExC8, SaNumEditExC9});
    const int top = TableHeadings->Bottom() + kBelowTable;
    PairedArea = new TPairedArea(*StatusBar, FDecimalSeparator, content, *EffectArea, this);
    PlaceAtItsSize(PairedArea->McNemar(), kAreaLeft, top);
    DiagnosticArea = new TDiagnosticArea(*StatusBar, FDecimalSeparator, content, *EffectArea, this);
    // The same place as the McNemar part: ShowDesign shows at most one of the two areas.
    PlaceAtItsSize(DiagnosticArea->Ratios(), kAreaLeft, top);
    // Left of the buttons, level with the first of them.
    PlaceAtItsSize(DiagnosticArea->AtPrevalence(), kAreaLeft, BtnCalc->y());
    StratifiedArea = new TStratifiedArea(*StatusBar, FDecimalSeparator, content, *EffectArea, this);
}

// Null for the stratified design as well as the independent one, so a caller that gets null must
// look at FDesign to tell them apart, as BtnCalcClick does.
TDesignArea* TForm1::DesignArea() const {
    switch (FDesign) {
    case TDesign::Independent:
        break;
    case TDesign::Paired:
        return PairedArea;
    case TDesign::Diagnostic:
        return DiagnosticArea;
    case TDesign::Stratified:
        break;
    }
    return nullptr;
}

std::array<TDesignArea*, 2> TForm1::DesignAreas() const {
    return {PairedArea, DiagnosticArea};
}

std::vector<QWidget*> TForm1::ControlsOfIndependentDesign() const {
    return {labelExpectedDegree, SaNumEditExC10,  SaNumEditExC11, SaNumEditExC12, SaNumEditExC13,
            GroupBox1,           labelFisher,     labelFisherP1,  labelFisherP2,  SaNumEditExE_pF1,
            SaNumEditExE_pF2,    labelYatesChiSq, Label1,         labelYatesP,    SaNumEditExC16,
            SaNumEditExE_pY,     labelChiSq,      Label2,         labelChiSqP,    SaNumEditExC14,
            SaNumEditExE_pC,     FourfoldDisplay};
}

std::vector<QWidget*> TForm1::ControlsOfTheTable() const {
    return {labelData,     SaNumEditExC1, SaNumEditExC2, SaNumEditExC3, SaNumEditExC4,
            SaNumEditExC5, SaNumEditExC6, SaNumEditExC7, SaNumEditExC8, SaNumEditExC9};
}

void TForm1::ChooseDesign(TDesign design) {
    RememberDesign(FSettings, design);
    ShowDesign(design);
}

// Every result of the window is cleared, those of the independent design's
// record too; the counts stay, and their totals are shown again (under the
// independent design with the expected frequencies, which an empty table
// cannot have, as when a count is taken over).
void TForm1::ShowDesign(TDesign design) {
    FDesign = design;
    DesignChoice->SetDesign(design);
    TDesignArea* const shown = DesignArea();
    const bool stratified = design == TDesign::Stratified;
    for (QWidget* control : ControlsOfIndependentDesign())
        control->setVisible(design == TDesign::Independent);
    const THeadingTexts headings = shown ? shown->Headings() : THeadingTexts{};
    TableHeadings->Show(shown ? &headings : nullptr);
    // Asked before the fields are hidden, because Qt takes the focus away from a widget that is
    // hidden.
    const bool tableHadFocus =
        std::ranges::any_of(ControlsOfTheTable(), [](QWidget* c) { return c->hasFocus(); });
    for (QWidget* control : ControlsOfTheTable())
        control->setVisible(!stratified);
    for (TDesignArea* area : DesignAreas()) {
        area->SetShown(area == shown);
        area->Clear();
    }
    StratifiedArea->SetShown(stratified);
    StratifiedArea->Clear();
    if (tableHadFocus && stratified)
        StratifiedArea->FirstInput().setFocus(Qt::OtherFocusReason);
    if (shown)
        EffectArea->ShowRows(&shown->Rows(), shown->RowsTitle());
    else if (stratified)
        EffectArea->ShowRows(&StratifiedArea->Rows(), StratifiedArea->RowsTitle());
    else
        EffectArea->ShowRows(nullptr, QString());
    EffectArea->Clear();
    // The list's type is spelled out because the fields are of two different classes and none
    // could be deduced. The expected frequencies are not in it: RefreshTable writes them again
    // under the independent design.
    for (TMeasureDisplay* test :
         std::initializer_list<TMeasureDisplay*>{SaNumEditExE_pF1, SaNumEditExE_pF2, SaNumEditExC16,
                                                 SaNumEditExE_pY, SaNumEditExC14, SaNumEditExE_pC})
        test->Clear();
    FTestOrigins = {};
    FTable = TTableAnalysis::OfCounts(CountsOf(FTable));
    // Comes last because it can throw on an empty table under the independent design; by then the
    // window has already changed over.
    RefreshTable();
}
