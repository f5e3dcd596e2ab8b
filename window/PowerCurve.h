#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The picture of exact power against the size of the groups, without Qt: the
// plot's frame, its axes' ticks and the two curves in the picture's
// coordinates (y grows downwards).

// The power at n: exact (none where it is undefined) and the pooled normal
// approximation.
struct TPowerPoint {
    std::int64_t N = 0;
    std::optional<double> Exact;
    std::optional<double> Normal;
};

struct TPlotPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPlotPoint&, const TPlotPoint&) = default;
};

struct TPlotTick {
    double Position = 0; // x for the n axis, y for the power axis
    std::string Label;
};

struct TPlotFrame {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TPowerCurveGeometry {
    TPlotFrame Frame;
    std::vector<TPlotTick> NTicks;
    std::vector<TPlotTick> PowerTicks;
    // Exact power is a value at each whole n: a step of width 1 centred on
    // n, so that its saw-teeth show at every scale. A gap (an undefined
    // value) starts another polyline.
    std::vector<std::vector<TPlotPoint>> Exact;
    // The normal approximation through its values at each n.
    std::vector<std::vector<TPlotPoint>> Normal;
    // x of n, y of a power: for marks drawn on the plot.
    double NLow = 0, NHigh = 1;
    double X(double n) const;
    double Y(double power) const;
};

// The room around the frame for the tick labels and the axes' captions.
struct TPlotMargins {
    double Left = 48, Top = 12, Right = 16, Bottom = 40;
};

// The geometry of `points` (in increasing n) on a picture of the given size;
// the n axis runs from half a step before the first n to half a step after
// `largestN`, the power axis from 0 to 1.
TPowerCurveGeometry PowerCurveGeometry(const std::vector<TPowerPoint>& points,
                                       std::int64_t largestN, double width, double height,
                                       const TPlotMargins& margins = {});

// Round steps of 1, 2 or 5 times a power of ten between low and high, at
// most about `count` of them; the ticks are the multiples of the step within
// [low, high].
std::vector<double> RoundTicks(double low, double high, int count);
