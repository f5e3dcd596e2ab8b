#include "window/FourfoldDisplay.h"

#include "analysis/numeric/NormalQuantile.h"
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

TFourfoldDisplay::TFourfoldDisplay(QWidget* parent) : QWidget(parent), FMenu(new QMenu(this)) {
    setFocusPolicy(Qt::StrongFocus);
    InstallAccessibility();
    setAccessibleName(tr("四分表の図"));
    const auto addAction = [this](const char* name, const QString& caption, auto command) {
        QAction* action = FMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                WithErrorDeferred(std::bind_front(command, this)));
    };
    addAction("CopyImage", tr("画像としてコピー(&C)"), &TFourfoldDisplay::CopyImage);
    addAction("SavePng", tr("PNGで保存(&P)..."), &TFourfoldDisplay::AskAndSavePng);
    addAction("SaveSvg", tr("SVGで保存(&S)..."), &TFourfoldDisplay::AskAndSaveSvg);
    Recompute();
}

void TFourfoldDisplay::SetTable(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::array<std::int32_t, 4> counts{a, b, c, d};
    if (counts == FCounts)
        return;
    FCounts = counts;
    Recompute();
}

void TFourfoldDisplay::SetConfidenceLevel(long double level) {
    if (!(level > 0 && level < 1) || level == FLevel)
        return;
    FLevel = level;
    Recompute();
}

void TFourfoldDisplay::Recompute() {
    const long double z = NormalTwoSidedQuantile(FLevel);
    FGeometry = FourfoldGeometry(FCounts[0], FCounts[1], FCounts[2], FCounts[3], z);
    setAccessibleDescription(Description());
    update();
}

QImage TFourfoldDisplay::Render(qreal devicePixelRatio) const {
    QImage image((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter);
    return image;
}

void TFourfoldDisplay::CopyImage() const {
    QGuiApplication::clipboard()->setImage(Render(devicePixelRatioF()));
}

bool TFourfoldDisplay::SavePng(const QString& path) const {
    return Render(std::max(devicePixelRatioF(), kSavedPixelRatio)).save(path, "PNG");
}

bool TFourfoldDisplay::SaveSvg(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    generator.setResolution(logicalDpiX());
    generator.setTitle(accessibleName());
    {
        QPainter painter(&generator);
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
        Paint(painter);
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

void TFourfoldDisplay::AskAndSavePng() {
    AskAndSave(tr("PNGで保存"), tr("PNG 画像 (*.png)"), QStringLiteral("png"),
               &TFourfoldDisplay::SavePng);
}

void TFourfoldDisplay::AskAndSaveSvg() {
    AskAndSave(tr("SVGで保存"), tr("SVG 画像 (*.svg)"), QStringLiteral("svg"),
               &TFourfoldDisplay::SaveSvg);
}

void TFourfoldDisplay::AskAndSave(const QString& caption, const QString& filter,
                                  const QString& suffix,
                                  bool (TFourfoldDisplay::*save)(const QString&) const) {
    QFileDialog dialog(this, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QStringLiteral("fourfold.") + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (!(this->*save)(path))
        ShowErrorBox(QGuiApplication::applicationDisplayName(),
                     tr("図を保存できませんでした: %1").arg(path));
}

void TFourfoldDisplay::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(rect().center())
                                                                     : event->globalPos();
    FMenu->popup(at);
}

void TFourfoldDisplay::keyPressEvent(QKeyEvent* event) {
    if (!IsContextMenuKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    FMenu->popup(mapToGlobal(rect().center()));
    event->accept();
}
