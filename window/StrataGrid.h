#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <QString>
#include <QTableWidget>
#include <functional>
#include <vector>

class TStatusBar;

// The grid of strata: a row for each stratum with its label and the four
// counts of its table (groups in the rows, the event in the first column, as
// under the independent design), and a last row of the column sums. The
// counts take digits only (full-width ones as theirs), up to 2^31 - 1;
// another key is refused with the beep. Ctrl+Insert adds a row below the
// current one, Ctrl+Delete removes the current one, Enter in the last row
// adds one after it; Ctrl+V fills the grid from a pasted block of strata.
class TStrataGrid : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kLabelColumn = 0;
    static constexpr int kColumns = 5;

    TStrataGrid(TStatusBar& statusBar, QWidget* parent);

    int StrataCount() const { return rowCount() - 1; }
    std::vector<Stratum> Strata() const;
    QString Label(int stratum) const;
    // Replaces every stratum; a stratum without a label gets its number.
    void SetStrata(const std::vector<QString>& labels, const std::vector<Stratum>& strata);

    // A row after the current stratum (after the last when none is current).
    void AddStratum();
    // Removes the current stratum; the last one left stays.
    void RemoveStratum();
    // A pasted text: a block of strata fills the grid, one count goes into
    // the current cell, anything else is refused with the beep and the reason
    // in the status bar. True when the grid took it.
    bool Paste(const QString& text);
    // Takes the value of a cell being edited, as leaving it would.
    void CommitEditing();

    // Fired when a count, a row or the labels have changed.
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TStrataCellEditor;
    void InsertStratum(int row, const QString& label, const Stratum& counts);
    void RefreshTotals();
    void Changed();
    bool IsCountCell(const QModelIndex& index) const;

    TStatusBar& FStatusBar;
    QWidget* FEditor = nullptr;
    bool FFilling = false;
};

// Whether a key typed into a count makes a count of at most 2^31 - 1: a
// digit (ASCII or full-width) given as `typed`, put in place of the
// selection [start, start + length) of `text`. The ASCII digit when so.
QChar TypedCountDigit(const QString& text, int start, int length, const QString& typed);
