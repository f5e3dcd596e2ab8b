/*
 * Shows a picture that a subclass draws in Paint, and copies or saves the same picture from a
 * context menu. The screen, the image and the SVG all go through Paint on a white ground, so they
 * differ only in the painter's device. Paint must therefore draw in widget coordinates and not
 * depend on the pixel ratio. The frame and the focus mark belong to paintEvent alone and do not
 * appear in copies or files.
 */
#include "window/PictureWidget.h"

#include "platform/DeferredException.h"
#include "platform/ErrorBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>

namespace {

// Saved pictures are drawn at twice the screen's pixel density at least, for
// print.
constexpr qreal kSavedPixelRatio = 2;

bool IsContextMenuKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Menu && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

} // namespace

TPictureWidget::TPictureWidget(const QString& fileStem, QWidget* parent)
    : QWidget(parent), FFileStem(fileStem), FMenu(new QMenu(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // The object name identifies the action independently of its translated caption.
    const auto addAction = [this](const char* name, const QString& caption, auto command) {
        QAction* action = FMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, WithErrorDeferred(command));
    };
    addAction("CopyImage", tr("画像としてコピー(&C)"), [this] { CopyImage(); });
    addAction("SavePng", tr("PNGで保存(&P)..."), [this] {
        AskAndSave(tr("PNGで保存"), tr("PNG 画像 (*.png)"), QStringLiteral("png"),
                   &TPictureWidget::SavePng);
    });
    addAction("SaveSvg", tr("SVGで保存(&S)..."), [this] {
        AskAndSave(tr("SVGで保存"), tr("SVG 画像 (*.svg)"), QStringLiteral("svg"),
                   &TPictureWidget::SaveSvg);
    });
}

QImage TPictureWidget::Render(qreal devicePixelRatio) const {
    QImage image((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before the painter starts, Paint keeps its widget coordinates: a 300 x
    // 200 widget at ratio 1.5 fills 450 x 300 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter);
    return image;
}

void TPictureWidget::CopyImage() const {
    QGuiApplication::clipboard()->setImage(Render(devicePixelRatioF()));
}

bool TPictureWidget::SavePng(const QString& path) const {
    // A 300 x 200 widget on a screen of ratio 1 is saved as 600 x 400 pixels; on a screen of ratio
    // 3 it keeps 3.
    return Render(std::max(devicePixelRatioF(), kSavedPixelRatio)).save(path, "PNG");
}

bool TPictureWidget::SaveSvg(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    // The screen's resolution keeps fonts sized in points as large, relative to the drawing, as
    // they are in the widget.
    generator.setResolution(logicalDpiX());
    generator.setTitle(accessibleName());
    {
        // The generator completes the document when its painter ends, so this scope has to close
        // before the file does.
        QPainter painter(&generator);
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
        Paint(painter);
    }
    file.close();
    // Read after close, because closing flushes the buffered data and that write can fail too.
    return file.error() == QFileDevice::NoError;
}

void TPictureWidget::AskAndSave(const QString& caption, const QString& filter,
                                const QString& suffix,
                                bool (TPictureWidget::*save)(const QString&) const) {
    QFileDialog dialog(this, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // The offered name is the stem with the suffix; the default suffix covers a name typed without
    // one.
    dialog.selectFile(FFileStem + QLatin1Char('.') + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (!(this->*save)(path))
        ShowErrorBox(QGuiApplication::applicationDisplayName(),
                     tr("図を保存できませんでした: %1").arg(path));
}

void TPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The frame and the focus mark are drawn without the picture's pen,
    // brush and hints.
    painter.save();
    Paint(painter);
    painter.restore();
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Half a pixel inwards puts the one-pixel line on whole pixels and inside the widget: at a
    // width of 100 it runs from 0.5 to 99.5.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TPictureWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened from the keyboard has no useful mouse position, so it appears at the picture's
    // centre.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(rect().center())
                                                                     : event->globalPos();
    FMenu->popup(at);
}

void TPictureWidget::keyPressEvent(QKeyEvent* event) {
    if (!IsContextMenuKey(*event)) {
        // Other keys go to the base class, which leaves them unaccepted so that the parent can
        // handle them.
        QWidget::keyPressEvent(event);
        return;
    }
    FMenu->popup(mapToGlobal(rect().center()));
    event->accept();
}
