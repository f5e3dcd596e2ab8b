#pragma once

#include "analysis/report/TableAnalysis.h"
#include "window/Design.h"
#include "window/ResultOrigins.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QSettings;
class TDesignArea;
class TDesignChoice;
class TDiagnosticArea;
class TPairedArea;
class TStratifiedArea;
class TTableHeadings;
class TFourfoldDisplay;
class QLabel;
class QPushButton;
class TSaNumEdit;
class TSaNumEditExC;
class TSaNumEditExE;
class TStatusBar;
class TEffectArea;
// "typename": lupdate would read "class TBase>" as a class of that name.
template <typename TBase> class TResultField;

// The program's title: the caption of the main window, the application's
// name on the task bar and the caption of the error box.
QString ProgramTitle();

// The main window: the table's four counts, their totals and expected
// frequencies, the Yates condition, the results of the three tests, the four
// command buttons and the status bar. It owns the one table the program works
// on. Every control carries its name below as its Qt object name. Below them
// the effect sizes area; numbers shown in text (the report, the tooltips) use
// the decimal separator the window is given.
//
// That is the window of the independent design. Under the paired and the
// diagnostic designs the table has headings, and the areas of the design
// take the place of the tests, of the condition, of the fourfold display and
// of the effect sizes. The design chosen last is kept in the settings the
// window is given, and chosen again at the next start.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(char decimalSeparator, QSettings& settings, QWidget* parent = nullptr);
    ~TForm1() override;

    const TTableAnalysis& Table() const { return FTable; }
    TDesign Design() const { return FDesign; }

    // The window has been created: the default table, shown.
    void FormCreate();
    // An input field has lost the focus to another control: its count is
    // taken over and the derived values are shown again.
    void SaNumEditExC1Exit(TSaNumEdit& Sender);
    void SaNumEditExC2Exit(TSaNumEdit& Sender);
    void SaNumEditExC3Exit(TSaNumEdit& Sender);
    void SaNumEditExC4Exit(TSaNumEdit& Sender);
    void BtnCalcClick();
    void BtnClipClick();
    void BtnHelpClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The message on the Yates condition.
    static QString ConditionText(bool yatesOK);
    void CreateControls();
    void SetTabOrder();
    void TakeOverCount(TSaNumEditExC& field, std::int32_t& count);
    // A text pasted into a count field: a 2x2 block fills all four counts, a
    // text that is neither a block nor one number is refused; true unless the
    // field is to paste it itself.
    bool CountFieldPaste(TSaNumEdit& Sender, const std::string& text);
    void RefreshTable();
    // The effect area's values from Calculate.
    void ShowEffects();
    void ShowFisher(TResultField<TSaNumEditExE>& field, long double probability);
    void PlaceLabelCondition();
    // Tests and effect sizes of the independent design, as Calculate shows them.
    void CalculateTests();

    // The design the user chose: shown, and kept in the settings.
    void ChooseDesign(TDesign design);
    // Shows the window of the design, its results empty until Calculate.
    void ShowDesign(TDesign design);
    void CreateDesignAreas(QWidget& content);
    // The area of the design shown; none for the independent design.
    TDesignArea* DesignArea() const;
    // The areas of every design but the independent one.
    std::array<TDesignArea*, 2> DesignAreas() const;
    // The document's controls that only the independent design shows.
    std::vector<QWidget*> ControlsOfIndependentDesign() const;
    // The table's counts and totals, which the stratified design's grid replaces.
    std::vector<QWidget*> ControlsOfTheTable() const;

    const char FDecimalSeparator;
    QSettings& FSettings;
    TDesign FDesign = TDesign::Independent;
    TTableAnalysis FTable;
    TTestOrigins FTestOrigins;
    bool FShown = false;
    // The status text of the last block pasted or refused; a single number
    // pasted later clears it.
    QString FPasteStatus;

    QLabel* labelData;
    QLabel* labelExpectedDegree;
    QLabel* labelFisher;
    QLabel* labelFisherP1;
    QLabel* labelFisherP2;
    QLabel* labelYatesChiSq;
    QLabel* Label1;
    QLabel* labelYatesP;
    QLabel* labelChiSq;
    QLabel* Label2;
    QLabel* labelChiSqP;
    QGroupBox* GroupBox1;
    QLabel* LabelCondition;
    QPushButton* BtnCalc;
    QPushButton* BtnClip;
    QPushButton* BtnHelp;
    QPushButton* BtnExit;
    TSaNumEditExC* SaNumEditExC1;
    TSaNumEditExC* SaNumEditExC2;
    TSaNumEditExC* SaNumEditExC3;
    TSaNumEditExC* SaNumEditExC4;
    TSaNumEditExC* SaNumEditExC5;
    TSaNumEditExC* SaNumEditExC6;
    TSaNumEditExC* SaNumEditExC7;
    TSaNumEditExC* SaNumEditExC8;
    TSaNumEditExC* SaNumEditExC9;
    TResultField<TSaNumEditExC>* SaNumEditExC10;
    TResultField<TSaNumEditExC>* SaNumEditExC11;
    TResultField<TSaNumEditExC>* SaNumEditExC12;
    TResultField<TSaNumEditExC>* SaNumEditExC13;
    TResultField<TSaNumEditExE>* SaNumEditExE_pF1;
    TResultField<TSaNumEditExE>* SaNumEditExE_pF2;
    TResultField<TSaNumEditExC>* SaNumEditExC16;
    TResultField<TSaNumEditExE>* SaNumEditExE_pY;
    TResultField<TSaNumEditExC>* SaNumEditExC14;
    TResultField<TSaNumEditExE>* SaNumEditExE_pC;
    TStatusBar* StatusBar;
    TFourfoldDisplay* FourfoldDisplay;
    TEffectArea* EffectArea;
    TDesignChoice* DesignChoice;
    std::unique_ptr<TTableHeadings> TableHeadings;
    TPairedArea* PairedArea;
    TDiagnosticArea* DiagnosticArea;
    TStratifiedArea* StratifiedArea;
};
