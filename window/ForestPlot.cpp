/*
 * Draws the forest plot and describes it in words for assistive technology. Each change of data,
 * staleness or size goes through Recompute, which derives FGeometry from FData and the height,
 * then the description from both, and asks for a repaint. Paint only reads that state and turns
 * the geometry's fractions into pixels. The geometry keeps the first strata in order, so one index
 * serves FGeometry.Strata, FData.Strata and FData.Labels; the labels must reach at least as far as
 * the strata drawn.
 */
#include "window/ForestPlot.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBoxColour(0x2b, 0x5c, 0x8a);
const QColor kConditionalColour(0xd9, 0x8a, 0x2e);
const QColor kLineColour(0x1a, 0x1a, 0x1a);
const QColor kNoEffectColour(0x80, 0x80, 0x80);
const QColor kStaleColour(0x80, 0x80, 0x80);
constexpr qreal kMargin = 6;
constexpr qreal kLabelWidth = 58;
constexpr qreal kHeaderHeight = 18;
// Holds the tick labels, from 5 to 19 below the axis line, and the axis caption, from 19 to 33.
constexpr qreal kAxisHeight = 34;
constexpr qreal kNoteHeight = 14;
constexpr int kMostNotes = 4;
constexpr qreal kLargestRow = 22;
constexpr qreal kSmallestRow = 8;
constexpr qreal kArrow = 4;
// The pooled rows below the strata, after a row's gap.
constexpr int kPooledRows = 3;
constexpr int kLabelPixels = 11;

// Qt asks the installed factories about other objects too; null leaves those to the next one.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* plot = qobject_cast<TForestPlot*>(object))
        return new QAccessibleWidget(plot, QAccessible::Chart);
    return nullptr;
}

// Four significant digits, in the English digits the plot writes.
QString Rounded(const MeasureValue& value) {
    switch (value.kind) {
    case MeasureValue::Kind::NA:
        return QStringLiteral("NA");
    case MeasureValue::Kind::PlusInf:
        return QStringLiteral("∞");
    case MeasureValue::Kind::MinusInf:
        return QStringLiteral("-∞");
    case MeasureValue::Kind::Finite:
        break;
    }
    // QLocale formats a double, hence the cast; four digits hide the loss of precision.
    return QLocale(QLocale::English).toString(static_cast<double>(value.value), 'g', 4);
}

QString IntervalText(const TForestInterval& interval) {
    return QCoreApplication::translate("TForestPlot", "%1（信頼区間 %2～%3）")
        .arg(Rounded(interval.Estimate), Rounded(interval.Lower), Rounded(interval.Upper));
}

// The tip is the point given and the body lies behind it, towards the middle of the axis. The
// colour is the painter's current pen, so the caller sets that first.
void DrawArrow(QPainter& painter, QPointF tip, bool right) {
    const qreal back = right ? -kArrow : kArrow;
    QPainterPath path(tip);
    path.lineTo(tip + QPointF(back, -kArrow / 1.5));
    path.lineTo(tip + QPointF(back, kArrow / 1.5));
    path.closeSubpath();
    painter.fillPath(path, painter.pen().color());
}

} // namespace

TForestPlot::TForestPlot(QWidget* parent) : TPictureWidget(QStringLiteral("forest-plot"), parent) {
    InstallAccessibility();
    setAccessibleName(tr("フォレストプロット"));
    Recompute();
}

void TForestPlot::InstallAccessibility() {
    // The static's initializer runs once per process, so further plots don't install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}

// New data counts as current: a staleness reason has to be set after this call, not before.
void TForestPlot::Show(TForestData data) {
    FData = std::move(data);
    FHasData = true;
    FStale.clear();
    Recompute();
}

void TForestPlot::Clear() {
    FData = {};
    FHasData = false;
    FStale.clear();
    Recompute();
}

void TForestPlot::SetStale(const QString& reason) {
    if (reason == FStale)
        return;
    // Staleness leaves the geometry as it was, but the description quotes the notes and has to be
    // built again.
    FStale = reason;
    Recompute();
}

void TForestPlot::resizeEvent(QResizeEvent* event) {
    TPictureWidget::resizeEvent(event);
    // The height decides how many strata are drawn, so the geometry itself changes with the size.
    Recompute();
}

qreal TForestPlot::RowHeight() const {
    const qreal rows =
        height() - 2 * kMargin - kHeaderHeight - kAxisHeight - kMostNotes * kNoteHeight;
    // Counts the same strata that ForestGeometry keeps, so the rows fill the height. With 180
    // pixels for rows, 5 strata make 8 rows, and 22.5 is held to 22; 30 strata are cut to 19, and
    // 180 / 22 gives about 8.2.
    const auto count = static_cast<qreal>(std::min(FData.Strata.size(), MostRows()) + kPooledRows);
    return std::clamp(rows / count, kSmallestRow, kLargestRow);
}

std::size_t TForestPlot::MostRows() const {
    const qreal rows =
        height() - 2 * kMargin - kHeaderHeight - kAxisHeight - kMostNotes * kNoteHeight;
    // The room is worked out as in RowHeight and must stay the same there. The maximum is taken
    // before the cast, because a low widget gives a negative count, which an unsigned type can't
    // hold; one stratum is drawn even then.
    return static_cast<std::size_t>(std::max(1.0, std::floor(rows / kSmallestRow) - kPooledRows));
}

void TForestPlot::Recompute() {
    // The geometry comes first, as Description reads its ticks, strata and flags.
    FGeometry = ForestGeometry(FData.Strata, FData.MantelHaenszel, FData.Conditional, MostRows());
    setAccessibleDescription(Description());
    update();
}

QStringList TForestPlot::Notes() const {
    QStringList notes;
    if (!FStale.isEmpty())
        notes << FStale;
    if (FGeometry.AnyHaldane)
        notes << tr("□ 0のセルがあり、各セルに1/2を加えた層");
    if (FGeometry.AnyWeightZero)
        notes << tr("* Mantel–Haenszelの重みが0の層（最小の箱）");
    if (FGeometry.LeftOut > 0)
        notes << tr("ほか%1層は図に描いていません").arg(FGeometry.LeftOut);
    if (FData.ConditionalPending)
        notes << tr("条件付き推定は計算中です");
    // Five notes are possible and four have room. The list is in order of importance for this cut:
    // staleness stays, and the pending note goes first.
    while (notes.size() > kMostNotes)
        notes.removeLast();
    return notes;
}

QString TForestPlot::Description() const {
    if (!FHasData)
        return tr("まだ計算していません");
    QStringList lines;
    // ForestGeometry gives a tick for every whole decade, so there is a first and a last one even
    // without strata.
    lines << tr("オッズ比の目盛 %1～%2（対数）")
                 .arg(QString::fromStdString(FGeometry.Ticks.front().Label),
                      QString::fromStdString(FGeometry.Ticks.back().Label));
    for (std::size_t k = 0; k < FGeometry.Strata.size(); ++k) {
        // The three texts go into one arg call, which fills all places at once; chained calls
        // would also replace a "%2" that happens to stand in a stratum's label.
        QString line = tr("層 %1: オッズ比 %2、重み %3")
                           .arg(FData.Labels.at(k), IntervalText(FData.Strata[k].OddsRatio),
                                Rounded(FData.Strata[k].Weight));
        if (FData.Strata[k].Haldane)
            line += tr("（各セルに1/2を加えた値）");
        lines << line;
    }
    lines << tr("Mantel–Haenszel: オッズ比 %1").arg(IntervalText(FData.MantelHaenszel));
    if (!FData.ConditionalPending)
        lines << tr("条件付き最尤推定: オッズ比 %1").arg(IntervalText(FData.Conditional));
    for (const QString& note : Notes())
        lines << note;
    return lines.join(u'\n');
}

void TForestPlot::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(kLabelPixels);
    painter.setFont(font);
    // Measured with the font set on the painter, so that shortened texts fit the widths they are
    // drawn in.
    const QFontMetricsF metrics(font);
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (!FHasData) {
        painter.setPen(kNoEffectColour);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         tr("「計算」で層ごとのオッズ比の図を描きます"));
        return;
    }
    // Out-of-date values lose all their colours, so the boxes and both diamonds turn the same
    // grey.
    const QColor ink = FStale.isEmpty() ? kLineColour : kStaleColour;
    const QColor boxInk = FStale.isEmpty() ? kBoxColour : kStaleColour;
    const QColor conditionalInk = FStale.isEmpty() ? kConditionalColour : kStaleColour;
    const qreal left = area.left() + kLabelWidth + kMargin;
    // The axis ends short of the area's edge, as the last tick's label is centred on that end and
    // reaches past it.
    const qreal right = area.right() - 2 * kMargin;
    const qreal width = right - left;
    const auto x = [&](double position) { return left + position * width; };
    const qreal rowHeight = RowHeight();
    const qreal top = area.top() + kHeaderHeight;

    painter.setPen(ink);
    painter.drawText(QRectF(area.left(), area.top(), kLabelWidth, kHeaderHeight),
                     Qt::AlignLeft | Qt::AlignTop, tr("層"));
    painter.drawText(QRectF(left, area.top(), width, kHeaderHeight),
                     Qt::AlignHCenter | Qt::AlignTop,
                     tr("オッズ比と%1%信頼区間")
                         .arg(QString::number(static_cast<double>(FData.Level * 100), 'g', 6)));

    // Includes the empty row between the strata and the pooled estimates, so `bottom` lies just
    // below the last diamond.
    const std::size_t rows = FGeometry.Strata.size() + kPooledRows;
    const qreal bottom = top + rows * rowHeight;
    painter.setPen(QPen(kNoEffectColour, 1));
    painter.drawLine(QPointF(x(FGeometry.NoEffect), top), QPointF(x(FGeometry.NoEffect), bottom));

    // Sets the pen before the arrows, which take their colour from it. Limits held to the axis
    // already lie at 0 or 1, so the line meets the arrow's tip.
    const auto whisker = [&](const TForestMark& mark, qreal y) {
        if (!mark.HasLimits)
            return;
        painter.setPen(QPen(ink, 1));
        painter.drawLine(QPointF(x(mark.Lower), y), QPointF(x(mark.Upper), y));
        if (mark.LowerBeyond)
            DrawArrow(painter, QPointF(x(0), y), false);
        if (mark.UpperBeyond)
            DrawArrow(painter, QPointF(x(1), y), true);
    };
    const auto label = [&](const QString& text, qreal y) {
        painter.setPen(ink);
        painter.drawText(QRectF(area.left(), y - rowHeight / 2, kLabelWidth, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, kLabelWidth));
    };
    for (std::size_t k = 0; k < FGeometry.Strata.size(); ++k) {
        const TForestBox& box = FGeometry.Strata[k];
        const qreal y = top + (k + 0.5) * rowHeight;
        label(FData.Labels.at(k) + (box.WeightZero ? QStringLiteral(" *") : QString()), y);
        // The label is drawn before this check: a stratum with an undefined odds ratio keeps its
        // row and its name.
        if (!box.Mark.Shown)
            continue;
        whisker(box.Mark, y);
        // The smallest box in the lowest row would be 0.2 * 8 = 1.6 pixels wide; 3 keeps it
        // visible.
        const qreal side = std::max(box.Side * rowHeight, 3.0);
        const QRectF square(x(box.Mark.Estimate) - side / 2, y - side / 2, side, side);
        painter.setPen(QPen(boxInk, 1));
        // White instead of no brush, so that the interval's line drawn before doesn't show through
        // the open box.
        painter.setBrush(box.Haldane ? QBrush(Qt::white) : QBrush(boxInk));
        painter.drawRect(square);
        painter.setBrush(Qt::NoBrush);
    }
    const auto diamond = [&](const TForestMark& mark, qreal y, const QColor& colour) {
        if (!mark.Shown)
            return;
        // The diamond spans the same limits and covers the line; what remains to be seen are the
        // arrows at the ends of the axis.
        whisker(mark, y);
        const qreal half = 0.35 * rowHeight;
        QPainterPath path(QPointF(x(mark.Lower), y));
        path.lineTo(x(mark.Estimate), y - half);
        path.lineTo(x(mark.Upper), y);
        path.lineTo(x(mark.Estimate), y + half);
        path.closeSubpath();
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        painter.drawPath(path);
        painter.setBrush(Qt::NoBrush);
    };
    // The middle of the second row after the strata, as the first is the gap. With 5 strata and
    // rows of 22 that is 6.5 * 22 = 143 below `top`, and the conditional estimate follows at 165.
    const qreal pooled = top + (FGeometry.Strata.size() + 1.5) * rowHeight;
    label(tr("MH"), pooled);
    diamond(FGeometry.MantelHaenszel, pooled, boxInk);
    label(tr("条件付き"), pooled + rowHeight);
    diamond(FGeometry.Conditional, pooled + rowHeight, conditionalInk);

    painter.setPen(QPen(ink, 1));
    painter.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    for (const TForestTick& tick : FGeometry.Ticks) {
        const qreal at = x(tick.Position);
        painter.drawLine(QPointF(at, bottom), QPointF(at, bottom + 4));
        const QString text = QString::fromStdString(tick.Label);
        const qreal textWidth = metrics.horizontalAdvance(text);
        // The box is a little wider than the text, so that rounding in the metrics doesn't clip
        // the label.
        painter.drawText(QRectF(at - textWidth / 2 - 2, bottom + 5, textWidth + 4, kNoteHeight),
                         Qt::AlignCenter, text);
    }
    painter.drawText(QRectF(left, bottom + 5 + kNoteHeight, width, kNoteHeight), Qt::AlignCenter,
                     tr("オッズ比（対数目盛）"));

    // The notes follow the axis, not the widget's lower edge, so they move up when there are few
    // strata.
    qreal noteTop = bottom + kAxisHeight;
    for (const QString& note : Notes()) {
        painter.drawText(QRectF(area.left(), noteTop, area.width(), kNoteHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(note, Qt::ElideRight, area.width()));
        noteTop += kNoteHeight;
    }
}
