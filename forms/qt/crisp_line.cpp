#include "forms/qt/crisp_line.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QPaintEngine>
#include <QPen>
#include <QTransform>

namespace forms::detail {

namespace {

QPen flatPen(const QColor& color, qreal width, LineDashes dashes)
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dashes == LineDashes::Dashed) pen.setDashPattern({4, 2});
    return pen;
}

// Where the painter can still paint, in its own coordinates, when it paints pixels
// under a clip: a repaint of a small area clips every line that crosses it, and Qt
// walks a line's whole length to clip it pixel by pixel. Vector output keeps lines
// whole.
std::optional<QRectF> rasterClip(const QPainter& p)
{
    if (!p.hasClipping() || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return std::nullopt;
    return p.clipBoundingRect();
}

// The part of a level or upright line from `a` to `b` that can reach `clip`, widened by
// `margin`, its start moved on by whole periods of its dashes so that they fall where
// they fall on the whole line. Empty when none of it can.
std::optional<std::pair<QPointF, QPointF>> partIn(QPointF a, QPointF b, const QRectF& clip, qreal margin, qreal period)
{
    const bool level = a.y() == b.y();
    const qreal start = level ? a.x() : a.y(), end = level ? b.x() : b.y();
    const qreal lo = (level ? clip.left() : clip.top()) - margin, hi = (level ? clip.right() : clip.bottom()) + margin;
    const qreal across = level ? a.y() : a.x();
    if (across < (level ? clip.top() : clip.left()) - margin || across > (level ? clip.bottom() : clip.right()) + margin)
        return std::nullopt;
    const qreal direction = end >= start ? 1 : -1, length = std::abs(end - start);
    const qreal u0 = std::max<qreal>(0, direction > 0 ? lo - start : start - hi);
    const qreal u1 = std::min(length, direction > 0 ? hi - start : start - lo);
    if (u0 >= u1) return std::nullopt;
    const qreal from = start + direction * std::floor(u0 / period) * period, to = start + direction * u1;
    return level ? std::make_pair(QPointF(from, a.y()), QPointF(to, a.y())) :
                   std::make_pair(QPointF(a.x(), from), QPointF(a.x(), to));
}

} // namespace

void drawCrispLine(QPainter& p, QPointF a, QPointF b, int width, const QColor& color, LineDashes dashes)
{
    const QTransform t = p.deviceTransform();
    const qreal scale = t.m11();
    const bool scaledOnly = t.type() <= QTransform::TxScale && t.m22() == scale && scale > 0;
    if (scale == 1 && t.m22() == 1 && t.type() <= QTransform::TxTranslate) {
        const bool levelOrUpright = (a.x() == b.x()) != (a.y() == b.y());
        // Qt strokes a line through its path machinery, which costs several times
        // what filling the rectangle of its pixels does. Without smoothing the two
        // cover the same pixels, each edge rounded to the nearest pixel boundary,
        // except for an end exactly on a pixel's middle, which Qt rounds one way
        // under a clip and the other way without.
        const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
        const bool wholePixels = t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
        const bool level = a.y() == b.y();
        const qreal start = level ? a.x() : a.y(), end = level ? b.x() : b.y();
        auto halfway = [](qreal v) { return std::abs(v - std::floor(v) - 0.5) < 1e-9; };
        if (raster && wholePixels && levelOrUpright && dashes == LineDashes::Solid && !p.testRenderHint(QPainter::Antialiasing) &&
            !halfway(start) && !halfway(end)) {
            auto pixel = [](qreal v) { return std::floor(v + 0.5); };
            const qreal lo = pixel(std::min(start, end)), hi = pixel(std::max(start, end));
            const qreal top = pixel((level ? a.y() : a.x()) - width / 2.0);
            if (hi > lo) p.fillRect(level ? QRectF(lo, top, hi - lo, width) : QRectF(top, lo, width, hi - lo), color);
            return;
        }
        p.setPen(flatPen(color, width, dashes));
        const std::optional<QRectF> clip = rasterClip(p);
        if (clip && levelOrUpright) {
            const auto part = partIn(a, b, *clip, width + 2, dashes == LineDashes::Dashed ? 6.0 * width : 1.0);
            if (part) p.drawLine(part->first, part->second);
            return;
        }
        p.drawLine(a, b);
        return;
    }
    const std::optional<QRectF> clip = rasterClip(p);
    const int deviceWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const bool level = a.y() == b.y(), upright = a.x() == b.x();
    if (!scaledOnly || level == upright) {
        // Slanting, or on a painter that turns; a single point a flat-ended line does
        // not show at all.
        if (level && upright) return;
        const qreal deviceScale = std::sqrt(std::abs(t.determinant()));
        QPen pen = flatPen(color, std::max(1.0, std::round(width * deviceScale)) / deviceScale, dashes);
        if (dashes == LineDashes::Dashed) pen.setDashPattern({4.0 * width / pen.widthF(), 2.0 * width / pen.widthF()});
        p.setPen(pen);
        p.drawLine(a, b);
        return;
    }

    // The layout pixels the line covers at 1, where Qt rounds each edge of the line
    // to a whole pixel, are scaled to the zoom, and the thickness, rounded once, is
    // centred on them: the line stands where it stands at 1 against everything else,
    // only larger, and just as thick as every other line of its width.
    auto pixel = [](qreal v) { return std::floor(v + 0.5); };
    const qreal offsetAcross = level ? t.dy() : t.dx(), offsetAlong = level ? t.dx() : t.dy();
    const qreal middle = (pixel((level ? a.y() : a.x()) - width / 2.0) + width / 2.0) * scale + offsetAcross;
    const int from = static_cast<int>(std::lround(middle - deviceWidth / 2.0));
    const qreal start = level ? a.x() : a.y(), end = level ? b.x() : b.y();
    const qreal length = std::abs(end - start), direction = end >= start ? 1 : -1;
    const qreal on = dashes == LineDashes::Dashed ? 4.0 * width : length, off = dashes == LineDashes::Dashed ? 2.0 * width : 0;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Each piece is laid out in device pixels and mapped back: the painter then fills
    // exactly the pixels between the rounded edges.
    const QTransform back = t.inverted();
    const std::optional<QRectF> deviceClip = clip ? std::optional<QRectF>(t.mapRect(*clip).adjusted(-1, -1, 1, 1)) : std::nullopt;
    for (qreal u = 0; u < length; u += on + off) {
        const qreal e0 = start + direction * u, e1 = start + direction * std::min(u + on, length);
        const int lo = static_cast<int>(std::lround(pixel(std::min(e0, e1)) * scale + offsetAlong));
        const int hi = static_cast<int>(std::lround(pixel(std::max(e0, e1)) * scale + offsetAlong));
        if (hi <= lo) continue;
        const QRectF device = level ? QRectF(lo, from, hi - lo, deviceWidth) : QRectF(from, lo, deviceWidth, hi - lo);
        if (deviceClip && !deviceClip->intersects(device)) continue;
        p.fillRect(back.mapRect(device), color);
    }
    p.restore();
}

} // namespace forms::detail
