#pragma once

#include "window/FourfoldGeometry.h"
#include "window/PictureWidget.h"

#include <QString>
#include <array>
#include <cstdint>

// The fourfold display of the window's table: one quarter circle per cell,
// its area proportional to the cell once the table is standardised to equal
// row and column margins (its odds ratio kept), with the rings of the odds
// ratio's confidence interval, the counts and the row and column labels.
// A picture of the window (copied as an image, saved as PNG or SVG).
// Assistive technologies read it as a chart with a description of what it
// draws.
class TFourfoldDisplay : public TPictureWidget {
    Q_OBJECT

public:
    explicit TFourfoldDisplay(QWidget* parent = nullptr);

    // Repaints on a real change only.
    void SetTable(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    const std::array<std::int32_t, 4>& Counts() const { return FCounts; }
    // The level of the rings, 0 < level < 1; any other value is ignored.
    void SetConfidenceLevel(long double level);
    long double ConfidenceLevel() const { return FLevel; }
    const TFourfoldGeometry& Geometry() const { return FGeometry; }
    // What it draws, in words and one line each, for its accessible
    // description: the counts, the caption's lines, and where it has rings the
    // odds ratio with the confidence interval they mark.
    QString Description() const;

protected:
    void Paint(QPainter& painter) const override;

private:
    // With the display's accessible object, in FourfoldDisplayAccessible.cpp.
    static void InstallAccessibility();
    void Recompute();
    // The count of a cell (0 to 3: a, b, c, d) as drawn in its quadrant.
    QString CountText(int cell) const;
    // The lines under the picture, or across it when it cannot be drawn.
    QString CaptionText() const;

    std::array<std::int32_t, 4> FCounts{};
    long double FLevel = 0.95L;
    TFourfoldGeometry FGeometry;
};
