#pragma once

#include "window/DesignArea.h"

class TEffectArea;
class TSaNumEditExC;

// The area of the diagnostic design: a test against the true condition,
// positive and negative in the rows, the condition present and absent in the
// columns. In the effect area sensitivity, specificity, the predictive
// values, the prevalence and the accuracy of the sample with Wilson's and the
// exact intervals, and Youden's J; beside the table the likelihood ratios and
// the diagnostic odds ratio, and the predictive values at the prevalence of
// its prevalence field.
class TDiagnosticArea : public TDesignArea {
    Q_OBJECT

public:
    TDiagnosticArea(TStatusBar& statusBar, char decimalSeparator, QWidget& content,
                    TEffectArea& effectArea, QObject* parent);

    THeadingTexts Headings() const override;
    QString RowsTitle() const override;
    std::vector<QWidget*> TabOrder() const override;
    // The ratios, and the prevalence field with the predictive values at it,
    // which the window places below the table.
    TMeasureGrid& Ratios() const { return *FRatios; }
    TMeasureGrid& AtPrevalence() const { return *FAtPrevalence; }

protected:
    std::optional<long double> PrevalencePercent() const override { return FPrevalencePercent; }
    QString UndefinedReason(const TCounts& counts, std::string_view field) const override;
    void AddHtmlSettings(THtmlTable& html) const override;

private:
    void AddPrevalenceField(TMeasureGrid& grid);
    bool TakePrevalence();
    QString PrevalenceRefusal() const;

    long double FPrevalencePercent = 10;
    TSaNumEditExC* FPrevalence = nullptr;
    TMeasureGrid* FProportions = nullptr;
    TMeasureGrid* FRatios = nullptr;
    TMeasureGrid* FAtPrevalence = nullptr;
};
