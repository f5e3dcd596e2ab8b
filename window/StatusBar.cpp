/*
 * Holds one line of text and paints it, cut to the width, on the style's status bar panel. A new
 * text is stored, painted, announced and then signalled, in that order.
 */
#include "window/StatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <utility>

namespace {

constexpr int kTextMargin = 4;

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
}

void TStatusBar::SetSimpleText(const QString& text) {
    if (text == FSimpleText)
        return;
    // Stored before the repaint, which reads it; the old text is kept for the announcement.
    const QString old = std::exchange(FSimpleText, text);
    repaint();
    AnnounceText(old);
    emit SimpleTextChanged(FSimpleText);
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    // Some styles draw the panel flat; the line keeps the bar apart from the window.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    const QRect textRect = rect().adjusted(kTextMargin, 0, -kTextMargin, 0);
    // Only the painted text is shortened with an ellipsis; SimpleText still gives the whole.
    const QString shown = fontMetrics().elidedText(FSimpleText, Qt::ElideRight, textRect.width());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
