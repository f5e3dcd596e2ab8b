#include "window/FourfoldDisplay.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

// The drawing of the display, shared by the screen, the images and SVG.

namespace {

// Dark blue for the cells a and d, light orange for b and c: apart in hue
// for colour-blind readers and in lightness in grey print.
const QColor kDiagonalColour(0x2b, 0x5c, 0x8a);
const QColor kOffDiagonalColour(0xf2, 0xb2, 0x6b);
const QColor kFrameColour(0x80, 0x80, 0x80);
const QColor kRingColour(0x1a, 0x1a, 0x1a);
constexpr qreal kMargin = 6;
constexpr qreal kPadding = 4;

// Quadrants in the order a, b, c, d: top left, top right, bottom left,
// bottom right, as the counts stand in the window. The angle is where each
// quarter starts, counter-clockwise from three o'clock.
constexpr qreal kStartAngle[4] = {90, 0, 180, 270};
constexpr const char* kCellNames[4] = {"a", "b", "c", "d"};

QPainterPath QuarterCircle(QPointF centre, qreal radius, int cell) {
    QPainterPath path(centre);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
               kStartAngle[cell], 90);
    path.closeSubpath();
    return path;
}

QPainterPath QuarterArc(QPointF centre, qreal radius, int cell) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(box, kStartAngle[cell]);
    path.arcTo(box, kStartAngle[cell], 90);
    return path;
}

// A ring is a dark line on a white one, so it shows on both fill colours
// and on the white ground.
void DrawRing(QPainter& painter, const QPainterPath& arc) {
    painter.strokePath(arc, QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(arc, QPen(kRingColour, 1.2, Qt::SolidLine, Qt::FlatCap));
}

// The labels of the rows and columns, counted from 0.
QString RowLabel(int row) {
    return QCoreApplication::translate("TFourfoldDisplay", "行%1").arg(row + 1);
}
QString ColumnLabel(int column) {
    return QCoreApplication::translate("TFourfoldDisplay", "列%1").arg(column + 1);
}

QString Caption(const TFourfoldGeometry& geometry, long double level) {
    switch (geometry.State) {
    case TFourfoldState::NegativeCount:
        return QCoreApplication::translate("TFourfoldDisplay",
                                           "負の度数があるため\n図は描けません");
    case TFourfoldState::AllZero:
        return QCoreApplication::translate("TFourfoldDisplay",
                                           "度数がすべて0のため\n図は描けません");
    case TFourfoldState::EmptyMargin:
        return QCoreApplication::translate("TFourfoldDisplay",
                                           "合計が0の行または列があるため\n標準化できません");
    case TFourfoldState::Standardised:
        break;
    }
    const QString areas =
        QCoreApplication::translate("TFourfoldDisplay", "面積は周辺度数をそろえた表の度数") + u'\n';
    if (!geometry.HasRings)
        return areas + QCoreApplication::translate("TFourfoldDisplay",
                                                   "度数0のセルがあるため信頼環はありません");
    return areas + QCoreApplication::translate("TFourfoldDisplay", "環はオッズ比の%1%信頼区間")
                       .arg(QString::number(static_cast<double>(level * 100), 'g', 6));
}

} // namespace

void TFourfoldDisplay::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const QFontMetricsF metrics(font(), painter.device());
    const qreal line = metrics.height();
    const QString caption = CaptionText();

    // Row labels on the left, column labels above, the caption's two lines
    // below; the square takes what is left.
    const qreal labelWidth = metrics.horizontalAdvance(RowLabel(1)) + 2 * kPadding;
    const qreal top = kMargin + line + kPadding;
    const qreal bottom = kMargin + 2 * line + kPadding;
    const qreal side =
        std::max<qreal>(0, std::min(width() - labelWidth - 2 * kMargin, height() - top - bottom));
    const QRectF square(labelWidth + kMargin + (width() - labelWidth - 2 * kMargin - side) / 2, top,
                        side, side);
    const QPointF centre = square.center();
    const qreal radius = side / 2;

    painter.setPen(Qt::NoPen);
    if (FGeometry.State == TFourfoldState::Standardised)
        for (int cell = 0; cell < 4; ++cell) {
            const bool diagonal = cell == 0 || cell == 3;
            painter.setBrush(diagonal ? kDiagonalColour : kOffDiagonalColour);
            painter.drawPath(
                QuarterCircle(centre, radius * static_cast<qreal>(FGeometry.Radii[cell]), cell));
        }
    if (FGeometry.HasRings)
        for (int cell = 0; cell < 4; ++cell)
            for (const auto* ring : {&FGeometry.LowerRing, &FGeometry.UpperRing})
                DrawRing(painter,
                         QuarterArc(centre, radius * static_cast<qreal>((*ring)[cell]), cell));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrameColour, 1));
    painter.drawRect(square);
    painter.drawLine(QPointF(centre.x(), square.top()), QPointF(centre.x(), square.bottom()));
    painter.drawLine(QPointF(square.left(), centre.y()), QPointF(square.right(), centre.y()));

    painter.setPen(Qt::black);
    for (int column = 0; column < 2; ++column)
        painter.drawText(QRectF(square.left() + column * radius, kMargin, radius, line),
                         Qt::AlignCenter, ColumnLabel(column));
    for (int row = 0; row < 2; ++row)
        painter.drawText(QRectF(kMargin, square.top() + row * radius, labelWidth, radius),
                         Qt::AlignCenter, RowLabel(row));

    // The counts stand in the quadrants' outer corners, on a white patch so
    // that a full quarter circle cannot hide them.
    for (int cell = 0; cell < 4; ++cell) {
        const QString text = CountText(cell);
        const QSizeF textSize(metrics.horizontalAdvance(text) + 2 * kPadding, line + kPadding);
        const bool left = cell % 2 == 0;
        const bool upper = cell < 2;
        const QPointF corner(left ? square.left() + 1 : square.right() - 1 - textSize.width(),
                             upper ? square.top() + 1 : square.bottom() - 1 - textSize.height());
        const QRectF patch(corner, textSize);
        painter.fillRect(patch, QColor(255, 255, 255, 220));
        painter.drawText(patch, Qt::AlignCenter, text);
    }

    const QRectF captionBox(kMargin, square.bottom() + kPadding, width() - 2 * kMargin,
                            height() - square.bottom() - kPadding - kMargin);
    if (FGeometry.State == TFourfoldState::Standardised)
        painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop, caption);
    else {
        // Across the empty square, on a patch that hides its cross.
        const QRectF message = painter.boundingRect(square, Qt::AlignCenter, caption)
                                   .adjusted(-kPadding, -kPadding, kPadding, kPadding);
        painter.fillRect(message, Qt::white);
        painter.drawText(message, Qt::AlignCenter, caption);
    }
}

QString TFourfoldDisplay::CountText(int cell) const {
    return QStringLiteral("%1 = %2").arg(QLatin1String(kCellNames[cell]),
                                         QLocale(QLocale::English).toString(FCounts[cell]));
}

QString TFourfoldDisplay::CaptionText() const {
    return Caption(FGeometry, FLevel);
}
