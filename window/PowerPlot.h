#pragma once

#include "window/PictureWidget.h"
#include "window/PowerCurve.h"

#include <QString>
#include <vector>

// The plot of the power dialog: exact power against n as steps, the pooled
// normal approximation as a line, with axes and a legend; a picture of the
// window (copied as an image, saved as PNG or SVG).
class TPowerPlot : public TPictureWidget {
    Q_OBJECT

public:
    explicit TPowerPlot(QWidget* parent = nullptr);

    // The curve up to largestN, in the legend under the test's name; the
    // points may stop short of it while they are being computed.
    void SetCurve(std::vector<TPowerPoint> points, std::int64_t largestN, const QString& testName);
    void Clear();
    const std::vector<TPowerPoint>& Points() const { return FPoints; }
    TPowerCurveGeometry Geometry() const;

protected:
    void Paint(QPainter& painter) const override;

private:
    std::vector<TPowerPoint> FPoints;
    std::int64_t FLargestN = 100;
    QString FTestName;
};
