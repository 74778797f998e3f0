#pragma once
// Private to the forms layer: the widget that paints a surface, the form's window or
// the inside of a picture box. Only the surfaces make one.
#include <QImage>
#include <QString>
#include <QWidget>

#include "forms/qt/drawing.h"
#include "forms/surface.h"

namespace forms {

class Surface::Canvas : public QWidget {
public:
    Canvas(Surface& owner, QWidget* parent);
    Surface& owner() const { return owner_; }

    // An embedded picture by its path; sharper copies for larger zooms sit beside it,
    // named with "@2x" and "@3x" before the extension.
    void setPicture(const QString& path);
    // Makes the picture for the surface's zoom, from the sharpest copy it needs.
    void zoomChanged();
    // The picture as the screen shows it at the surface's zoom; none if it has none.
    const QImage& picture() const { return picture_; }

protected:
    // Paints the surface's layers and controls: from the images kept for the screen,
    // or, during a vector pass, in layout pixels onto a painter already scaled to the
    // size wanted.
    void paintEvent(QPaintEvent* event) override;

private:
    void paintVectors(QPainter& p) const;
    QImage sharpest(double pixelsPerPixel) const;

    Surface& owner_;
    QString picturePath_;
    QImage natural_;           // the picture at its natural size
    mutable QImage copies_[2]; // its sharper copies, twice and three times, read when first wanted
    QImage picture_;           // the picture as the screen shows it at the surface's zoom
};

} // namespace forms
