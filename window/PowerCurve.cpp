/*
 * Works out where the power plot's frame, ticks and curves lie, so that drawing needs no further
 * arithmetic on the data. PowerCurveGeometry sets the frame and the n range first, because X and
 * Y, through which all ticks and points pass, read them.
 */
#include "window/PowerCurve.h"

#include "analysis/numeric/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNTickCount = 8;
constexpr double kPowerTickStep = 0.2;

// Appends to the polyline in progress, or starts one after a gap.
void Extend(std::vector<std::vector<TPlotPoint>>& lines, bool& inGap, const TPlotPoint& point) {
    if (inGap || lines.empty())
        lines.emplace_back();
    inGap = false;
    lines.back().push_back(point);
}

} // namespace

double TPowerCurveGeometry::X(double n) const {
    return Frame.Left + (n - NLow) / (NHigh - NLow) * (Frame.Right - Frame.Left);
}

double TPowerCurveGeometry::Y(double power) const {
    // Power 0 lies on the frame's bottom and 1 on its top, as y grows downwards.
    return Frame.Bottom - power * (Frame.Bottom - Frame.Top);
}

std::vector<double> RoundTicks(double low, double high, int count) {
    if (!(high > low) || count < 1)
        return {low};
    const double rough = (high - low) / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    // This step stays when even 5 times the magnitude is too small. From 1 to 100 with count 8,
    // rough is 12.375 and the magnitude 10, so the step is 20 and the ticks are 20, 40, 60, 80 and
    // 100.
    double step = magnitude * 10;
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * magnitude >= rough) {
            step = factor * magnitude;
            break;
        }
    std::vector<double> ticks;
    for (double k = std::ceil(low / step); k * step <= high * (1 + 1e-12); ++k)
        ticks.push_back(k * step);
    return ticks;
}

TPowerCurveGeometry PowerCurveGeometry(const std::vector<TPowerPoint>& points,
                                       std::int64_t largestN, double width, double height,
                                       const TPlotMargins& margins) {
    TPowerCurveGeometry g;
    // The frame stays at least 1 wide and high on a picture smaller than its margins.
    g.Frame = {margins.Left, margins.Top, std::max(margins.Left + 1, width - margins.Right),
               std::max(margins.Top + 1, height - margins.Bottom)};
    const double first = points.empty() ? 1 : static_cast<double>(points.front().N);
    const double last = std::max(first, static_cast<double>(largestN));
    // The half steps leave room for the first and last stairs and keep the range above zero when
    // first equals last, so X does not divide by zero.
    g.NLow = first - 0.5;
    g.NHigh = last + 0.5;

    for (const double n : RoundTicks(first, last, kNTickCount))
        g.NTicks.push_back({g.X(n), FormatInteger(std::llround(n))});
    for (int k = 0; k * kPowerTickStep <= 1 + 1e-9; ++k) {
        const double power = k * kPowerTickStep;
        g.PowerTicks.push_back({g.Y(power), FormatGeneral(power, '.')});
    }

    bool exactGap = true, normalGap = true;
    for (const TPowerPoint& point : points) {
        const auto n = static_cast<double>(point.N);
        if (point.Exact) {
            const double y = g.Y(*point.Exact);
            // The stair for n = 3 runs from 2.5 to 3.5, where the one for n = 4 begins; the
            // polyline joins them with a vertical line.
            Extend(g.Exact, exactGap, {g.X(n - 0.5), y});
            g.Exact.back().push_back({g.X(n + 0.5), y});
        } else {
            exactGap = true;
        }
        if (point.Normal)
            Extend(g.Normal, normalGap, {g.X(n), g.Y(*point.Normal)});
        else
            normalGap = true;
    }
    return g;
}
