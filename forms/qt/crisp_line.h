#pragma once
// Private to the forms layer: straight lines drawn in whole device pixels at any zoom.
#include <QColor>
#include <QPainter>
#include <QPointF>

namespace forms::detail {

enum class LineDashes { Solid, Dashed };

// A line from `a` to `b` in layout pixels, `width` layout pixels wide with flat ends,
// on a painter scaled to the zoom. At 1 it is drawn as the lessons were always drawn.
// At any other scale a level or upright line becomes a rectangle over the pixels it
// covers at 1, scaled, with its thickness rounded once to whole device pixels, so every
// line of one width is equally thick at one zoom (a pen 2.134 pixels wide covers two
// or three rows, by where it falls). A slanting line gets a pen of a whole number of
// device pixels.
// Dashed lines have 4 pixels on and 2 off, as a thin dashed pen has at 1.
void drawCrispLine(QPainter& painter, QPointF a, QPointF b, int width, const QColor& color,
                   LineDashes dashes = LineDashes::Solid);

} // namespace forms::detail
