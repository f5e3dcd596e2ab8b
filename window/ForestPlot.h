#pragma once

#include "window/ForestGeometry.h"
#include "window/PictureWidget.h"

#include <QString>
#include <vector>

// What the forest plot draws: the kept strata with their labels, and the
// pooled estimates at the level.
struct TForestData {
    std::vector<QString> Labels;
    std::vector<TForestStratum> Strata;
    TForestInterval MantelHaenszel;
    TForestInterval Conditional;
    long double Level = 0.95L;
    // The conditional estimate is still being computed.
    bool ConditionalPending = false;
};

// The forest plot of the stratified design: a row for each kept stratum with
// its odds ratio as a box (its area proportional to the Mantel-Haenszel
// weight; open where half was added to the cells) and Woolf's interval, the
// Mantel-Haenszel and the conditional estimates as diamonds as wide as their
// intervals, the line of no effect, and the log scale with its ticks. Limits
// beyond the scale end in arrows. Assistive technologies read it as a chart
// with a description of what it draws.
class TForestPlot : public TPictureWidget {
    Q_OBJECT

public:
    explicit TForestPlot(QWidget* parent);

    void Show(TForestData data);
    // Nothing drawn, as before the first Calculate.
    void Clear();
    // Marks what is drawn as out of date, saying why; empty: current.
    void SetStale(const QString& reason);

    bool HasData() const { return FHasData; }
    const TForestData& Data() const { return FData; }
    const TForestGeometry& Geometry() const { return FGeometry; }
    QString Description() const;

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void InstallAccessibility();
    void Recompute();
    // How many strata fit, and the height of a row.
    std::size_t MostRows() const;
    qreal RowHeight() const;
    QStringList Notes() const;

    bool FHasData = false;
    TForestData FData;
    TForestGeometry FGeometry;
    QString FStale;
};
