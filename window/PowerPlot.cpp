/*
 * Turns a set of power points into a drawn chart. SetCurve stores the points, the largest n and
 * the test's name and asks for a repaint; Paint then derives the pixel geometry afresh from that
 * stored state and the widget's current size. The drawing order matters, because later layers
 * cover earlier ones: grid, frame, ticks and captions, the two curves, then the legend. Without
 * points the axes are still drawn, but no legend.
 */
#include "window/PowerPlot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor kExactColour(0x2a, 0x5b, 0x8c);
const QColor kNormalColour(0xd0, 0x7a, 0x1e);
const QColor kGridColour(0xe2, 0xe2, 0xe2);

// Each inner vector becomes a path of its own, so consecutive lines are not joined to each other.
// An empty line adds nothing to its path.
void DrawLines(QPainter& painter, const std::vector<std::vector<TPlotPoint>>& lines) {
    for (const auto& line : lines) {
        QPainterPath path;
        for (std::size_t i = 0; i < line.size(); ++i)
            i == 0 ? path.moveTo(line[i].X, line[i].Y) : path.lineTo(line[i].X, line[i].Y);
        painter.drawPath(path);
    }
}

} // namespace

TPowerPlot::TPowerPlot(QWidget* parent) : TPictureWidget(QStringLiteral("power"), parent) {
    setAccessibleName(tr("検出力の図"));
}

void TPowerPlot::SetCurve(std::vector<TPowerPoint> points, std::int64_t largestN,
                          const QString& testName) {
    FPoints = std::move(points);
    FLargestN = largestN;
    FTestName = testName;
    // The emptiness test also guards front() and back(), which need at least one point. The range
    // read out is that of the points held, which may end before largestN.
    setAccessibleDescription(FPoints.empty()
                                 ? QString()
                                 : tr("%1の正確な検出力と正規近似による検出力、n = %2～%3")
                                       .arg(FTestName)
                                       .arg(FPoints.front().N)
                                       .arg(FPoints.back().N));
    update();
}

void TPowerPlot::Clear() {
    // Passing the current largest n and name back in keeps the axis range while the points go.
    SetCurve({}, FLargestN, FTestName);
}

TPowerCurveGeometry TPowerPlot::Geometry() const {
    return PowerCurveGeometry(FPoints, FLargestN, width(), height());
}

void TPowerPlot::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const TPowerCurveGeometry g = Geometry();
    const QRectF frame(QPointF(g.Frame.Left, g.Frame.Top), QPointF(g.Frame.Right, g.Frame.Bottom));
    const QFontMetricsF metrics(font());

    painter.setPen(QPen(kGridColour, 1));
    for (const TPlotTick& tick : g.PowerTicks)
        painter.drawLine(QPointF(frame.left(), tick.Position),
                         QPointF(frame.right(), tick.Position));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(frame);
    for (const TPlotTick& tick : g.NTicks) {
        painter.drawLine(QPointF(tick.Position, frame.bottom()),
                         QPointF(tick.Position, frame.bottom() + 4));
        const QString label = QString::fromStdString(tick.Label);
        // drawText takes the baseline, so adding the ascent puts the top of the label 6 below the
        // frame, 2 clear of the 4-long tick.
        painter.drawText(QPointF(tick.Position - metrics.horizontalAdvance(label) / 2,
                                 frame.bottom() + 6 + metrics.ascent()),
                         label);
    }
    for (const TPlotTick& tick : g.PowerTicks) {
        painter.drawLine(QPointF(frame.left() - 4, tick.Position),
                         QPointF(frame.left(), tick.Position));
        const QString label = QString::fromStdString(tick.Label);
        painter.drawText(QPointF(frame.left() - 6 - metrics.horizontalAdvance(label),
                                 tick.Position + metrics.ascent() / 2 - 1),
                         label);
    }
    const QString nCaption = tr("群1の大きさ n1");
    painter.drawText(QPointF(frame.center().x() - metrics.horizontalAdvance(nCaption) / 2,
                             height() - metrics.descent() - 2),
                     nCaption);
    painter.save();
    // The origin moves to the frame's mid-height before the turn, so the text runs upwards and
    // starting at minus half its width centres it there.
    painter.translate(metrics.ascent() + 2, frame.center().y());
    painter.rotate(-90);
    const QString powerCaption = tr("検出力");
    painter.drawText(QPointF(-metrics.horizontalAdvance(powerCaption) / 2, 0), powerCaption);
    painter.restore();

    painter.save();
    // Keeps the curves inside the frame; the restore below lifts the clip again before the legend.
    painter.setClipRect(frame);
    // drawPath fills a path with the current brush, so a brush here would shade the area under a
    // curve.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kNormalColour, 1.5, Qt::DashLine));
    DrawLines(painter, g.Normal);
    painter.setPen(QPen(kExactColour, 1.25));
    DrawLines(painter, g.Exact);
    painter.restore();

    // The legend in the frame's lower right, where power curves leave room.
    if (FPoints.empty())
        return;
    const QString exact = tr("正確な検出力（%1）").arg(FTestName);
    const QString normal = tr("正規近似（プールした分散）");
    const qreal lineLength = 24, gap = 6, rowHeight = metrics.height() + 2;
    const qreal textWidth =
        std::max(metrics.horizontalAdvance(exact), metrics.horizontalAdvance(normal));
    // The box ends one gap inside the frame: its left edge lies 3 gaps plus line and text from the
    // right, its width takes up 2 of those gaps.
    const QRectF box(frame.right() - textWidth - lineLength - 3 * gap,
                     frame.bottom() - 2 * rowHeight - 2 * gap, textWidth + lineLength + 2 * gap,
                     2 * rowHeight + gap);
    painter.setPen(QPen(kGridColour, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    const auto entry = [&](int row, const QPen& pen, const QString& text) {
        // The centre of the row: with a rowHeight of 20 the box is 46 high and the rows lie at 13
        // and 33, equally far from its top and bottom.
        const qreal y = box.top() + gap / 2 + rowHeight * (row + 0.5);
        painter.setPen(pen);
        painter.drawLine(QPointF(box.left() + gap, y), QPointF(box.left() + gap + lineLength, y));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPointF(box.left() + 2 * gap + lineLength, y + metrics.ascent() / 2 - 1),
                         text);
    };
    entry(0, QPen(kExactColour, 1.25), exact);
    entry(1, QPen(kNormalColour, 1.5, Qt::DashLine), normal);
}
