#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QMenu;
class QPainter;

// A picture of the window drawn as vectors in device-independent
// coordinates, so that it is sharp at any device-pixel ratio and in SVG. It
// takes the focus by Tab and by a click; its context menu, opened by the
// mouse, the menu key or Shift+F10, copies it as an image or saves it as PNG
// or SVG.
class TPictureWidget : public QWidget {
    Q_OBJECT

public:
    // `fileStem` names the file the save dialog offers.
    TPictureWidget(const QString& fileStem, QWidget* parent);

    // The picture on a white ground, at the given device-pixel ratio.
    QImage Render(qreal devicePixelRatio) const;
    void CopyImage() const;
    // False when the file could not be written.
    bool SavePng(const QString& path) const;
    bool SaveSvg(const QString& path) const;

    QMenu* ContextMenu() const { return FMenu; }

protected:
    virtual void Paint(QPainter& painter) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AskAndSave(const QString& caption, const QString& filter, const QString& suffix,
                    bool (TPictureWidget::*save)(const QString&) const);

    QString FFileStem;
    QMenu* FMenu;
};
