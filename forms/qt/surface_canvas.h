#pragma once
// Private to the forms layer: the widget that paints a surface, the form's window or
// the inside of a picture box, and the surface's canvas part around it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "forms/core/backend.h"
#include "forms/qt/drawing.h"
#include "forms/qt/native.h"
#include "forms/surface.h"

namespace forms::detail {

class SurfaceCanvas : public QWidget {
public:
    SurfaceCanvas(Surface& owner, QWidget* parent);
    Surface& owner() const { return owner_; }

    // An embedded picture by its path; sharper copies for larger zooms sit beside it,
    // named with "@2x" and "@3x" before the extension.
    void setPicture(const QString& path);
    // Makes the picture and the drawing again for the surface's zoom, the picture from
    // the sharpest copy it needs.
    void zoomChanged();
    // The picture as the screen shows it at the surface's zoom; none if it has none.
    const QImage& picture() const { return picture_; }
    // The surface's back colour, picture and drawing as the screen shows them.
    Drawing& drawing() { return drawing_; }
    // Repaints a windowless child's last place at once, and its new one only when the
    // window paints next: a lesson sets a line's ends one after another, and each end
    // set alone would repaint the whole box the line sweeps on its way.
    void moved(const Windowless& child, const PixelRect& before);
    // An area of the surface's pixels on this widget, with the margin every repaint adds.
    QRect onCanvas(const PixelRect& area) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Paints the surface's layers and controls: from the images kept for the screen,
    // or, during a vector pass, in layout pixels onto a painter already scaled to the
    // size wanted.
    void paintEvent(QPaintEvent* event) override;

private:
    // A windowless control as painted, kept while it looks the same: copying it under a
    // repaint's rectangle costs far less than painting it again, line, shape or label.
    // Kept only where the copy is exact, every pixel painted wholly or not at all.
    struct Kept {
        std::uint64_t look = 0;
        double zoom = 0;
        QPoint origin;
        bool exact = false;
        QRect at; // in the widget's pixels
        QImage pixels;
    };
    // The copy of a control that has looked the same since the paint before, if exact.
    const Kept* kept(const Windowless& child, const QRect& reach, const QTransform& toArea);
    struct Reaching {
        const Windowless* child;
        QRect reach;
        const Kept* kept;
    };
    void paintVectors(QPainter& p) const;
    void repaintMoved();
    QImage sharpest(double pixelsPerPixel) const;

    Surface& owner_;
    Drawing drawing_;
    QString picturePath_;
    QImage natural_;           // the picture at its natural size
    mutable QImage copies_[2]; // its sharper copies, twice and three times, read when first wanted
    QImage picture_;           // the picture as the screen shows it at the surface's zoom
    std::unordered_map<const Windowless*, Kept> kept_;
    std::vector<Reaching> reaching_; // the controls a repaint reaches, kept for the next
    // The children moved since the window last painted, each with where it was shown.
    std::unordered_map<const Windowless*, PixelRect> moved_;
    QPointer<QWidget> watched_; // the window whose paints repaint them
};

// A surface's canvas part: the canvas, the host of its windowed children, inset in its
// native part by `inset` layout pixels on every side.
class CanvasPart final : public SurfacePart {
public:
    CanvasPart(SurfaceCanvas* canvas, int inset = 0);
    NativePart& childHost() override { return host_; }
    void cleared() override;
    void drawn(const DrawOp& op) override;
    void redrawn(const DrawOp& op) override;
    void repaint(const PixelRect& area) override;
    void moved(const Windowless& child, const PixelRect& before) override;
    void zoomChanged() override;
    int lineHeight(const FontSpec& font) const override;

private:
    QPointer<SurfaceCanvas> canvas_;
    Native host_; // the canvas, which goes with it
    int inset_;
};

// The canvas a surface paints on, for the tests that compare its pixels.
SurfaceCanvas& canvasOf(const Surface& surface);

} // namespace forms::detail
