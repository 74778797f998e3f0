#pragma once
// Private to the forms layer: layout pixels become device pixels of the window here, at
// the window's zoom and, for the form's own children, shifted to where the layout is
// centred in full screen.
#include <cmath>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include "forms/core/pixel_rect.h"
#include "forms/core/zoom.h"

class QPainter;
class QWidget;

namespace forms {
class Container;
}

namespace forms::detail {

// Added on every side of an area a surface repaints, in device pixels: a control's
// painted area holds all it paints, and its edges are rounded to the nearest device
// pixel, which a smoothed edge can still touch.
inline constexpr int repaintMargin = 1;

inline QRect toDevice(const PixelRect& r, double zoom, QPoint origin = {})
{
    const PixelRect d = onDevice(r, zoom, origin.x(), origin.y());
    return QRect(d.x, d.y, d.w, d.h);
}

inline QRect toDevice(const QRectF& r, double zoom, QPoint origin = {})
{
    if (zoom == 1) return r.toAlignedRect().translated(origin);
    return QRectF(r.topLeft() * zoom + QPointF(origin), r.size() * zoom).toAlignedRect();
}

// A lesson's window, as the widgets inside it see it: the zoom it shows the layout at.
class ZoomedWindow {
public:
    virtual double zoom() const = 0;

protected:
    ~ZoomedWindow() = default;
};

// The zoom of the window a widget sits in, or of the lesson's window that opened the
// menu or dialog it sits in; 1 outside a lesson's window.
double zoomOf(const QWidget* widget);

// The toolkit's own font at the zoom of `over`, for a menu or dialog that a lesson's
// window opens: its sizes grow with the style's, and its text with this.
QFont zoomedFont(const QWidget* over);

// While one of these lives, surfaces paint from their operations and their pictures'
// sharpest copies instead of the images kept for the screen, so that a picture or a
// vector file made of the window is as sharp as its own size allows.
class VectorPass {
public:
    VectorPass();
    ~VectorPass();
    VectorPass(const VectorPass&) = delete;
    VectorPass& operator=(const VectorPass&) = delete;
    static bool active();
};

// For a widget that paints itself in layout pixels: scales the painter to the window's
// zoom and gives the widget's rectangle in layout pixels.
QRect layoutRect(const QWidget& widget, QPainter& painter);

// originIn(container) as Qt's point.
inline QPoint originOf(const Container& container)
{
    const Origin o = originIn(container);
    return {o.x, o.y};
}

} // namespace forms::detail
