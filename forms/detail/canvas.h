#pragma once
// Private to the forms layer: the widget that paints a form or a picture box.
#include <QImage>
#include <QString>
#include <QWidget>

#include "forms/color.h"
#include "forms/detail/drawing.h"

namespace forms {
class Surface;
}

namespace forms::detail {

class Canvas : public QWidget {
    Q_OBJECT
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

    // Paints the surface's layers and controls in layout pixels onto a painter already
    // scaled to the size wanted: the picture from its sharpest copy and the drawing
    // from its operations, so that a picture or a vector file made of the window is
    // as sharp as its own size allows. Used while the window renders itself for that.
    static void paintAsVectors(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintVectors(QPainter& p) const;
    QImage sharpest(double pixelsPerPixel) const;

    Surface& owner_;
    QString picturePath_;
    QImage natural_;   // the picture at its natural size
    mutable QImage copies_[2]; // its sharper copies, twice and three times, read when first wanted
    QImage picture_;   // the picture as the screen shows it at the surface's zoom
};

} // namespace forms::detail
