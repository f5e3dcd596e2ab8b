#pragma once

#include "window/DesignArea.h"

class TEffectArea;

// The area of the paired design: a table of n pairs, each observed twice
// (before and after, a case and its matched control, two raters), with the
// first observation in the rows and the second in the columns. Beside the
// table McNemar's tests of the discordant pairs b and c, in the effect area
// the proportions of the two observations, the paired odds ratio b/c and the
// paired difference p1 - p2 with their intervals.
class TPairedArea : public TDesignArea {
    Q_OBJECT

public:
    TPairedArea(TStatusBar& statusBar, char decimalSeparator, QWidget& content,
                TEffectArea& effectArea, QObject* parent);

    THeadingTexts Headings() const override;
    QString RowsTitle() const override;
    // McNemar's tests, which the window places below the table.
    TMeasureGrid& McNemar() const { return *FMcNemar; }

protected:
    QString UndefinedReason(const TCounts& counts, std::string_view field) const override;

private:
    TMeasureGrid* FMcNemar;
};
