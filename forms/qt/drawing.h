#pragma once
// Private to the forms layer: a surface's drawing operations painted, and the backing
// image they are painted into for the screen.
#include <cstddef>
#include <map>
#include <memory>
#include <tuple>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include "forms/core/drawing.h"
#include "forms/layout.h"

namespace forms::detail {

// Paints one operation, in the surface's pixels.
void paint(QPainter& painter, const DrawOp& op);
// The pixels it can touch, pen and all.
QRectF bounds(const DrawOp& op);

inline QPointF toQt(Point p) { return {p.x, p.y}; }

// The font printed text is drawn with: at the layout's own size plain pixels, no
// smoothing, so that a text printed again at the same place over itself looks the
// same as printed once; `smooth` for the text drawn larger, where jagged pixels would
// stand out beside the smoothed captions.
QFont printFont(FontSpec wanted, bool smooth = false);

// The backing image of a surface: its back colour, its picture and its drawing in one
// opaque image, at the window's zoom and the screen's device pixel ratio, so that
// drawing stays sharp at every size and a repaint copies one image's pixels.
struct Drawing {
    QImage image;
    QColor back;
    QImage picture; // the picture at the zoom, if the surface shows one
    qreal zoom = 1;

    // An image of the surface's size in layout pixels at this zoom, with every
    // operation painted into it again. Memory is kept for zooms up to the largest.
    void renderAt(const DrawOpList& ops, int width, int height, qreal newZoom, qreal devicePixelRatio, qreal largestZoom = 1);
    // Back colour and picture only, as after Cls.
    void clear();
    void paintOne(const DrawOp& op);
    // The back colour, the picture and every operation of the list that reaches into
    // `area`, in the image's device-independent pixels, painted again there.
    void paintAgain(const DrawOpList& ops, const QRect& area);

private:
    // The operation as the image paints it.
    DrawOp placed(const DrawOp& op) const;
    // A small figure painted once into a sprite of its own and copied into the image
    // wherever it falls on the same fraction of a pixel, as a graph's dots do: Qt's
    // ellipse costs many times the copy. False where the copy would not be exact.
    bool stamp(const DrawOp& op);
    struct Stamp {
        QImage pixels;      // premultiplied, each pixel fully covered or not at all
        int dx = 0, dy = 0; // its top-left corner from the whole pixel under the centre
        bool exact = false;
    };
    // By the fraction of a pixel the centre falls on, the radius, the scale, the pen's
    // width and colour, and the fill's colour if filled.
    using StampKey = std::tuple<qreal, qreal, qreal, qreal, int, QRgb, QRgb>;
    std::map<StampKey, Stamp> stamps_;

    // The memory the image lies in, kept from one zoom to the next. An image made
    // afresh at every zoom is memory the system has to hand over page by page as it
    // is first written, and that took most of a zoom change's time; kept, only what a
    // larger zoom adds is new. It is reserved for the largest zoom step at once, which
    // costs nothing until written. The image never outlives it.
    std::unique_ptr<uchar[]> pixels_;
    std::size_t capacity_ = 0;
};

} // namespace forms::detail
