#include "forms/qt/drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <QFontMetrics>

#include "forms/qt/crisp_line.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {

QPen drawingPen(const QColor& color, int width)
{
    QPen pen(color);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// At a scale of no whole number of quarters, as full screen makes, a dot's centre
// seldom falls on the same fraction of a device pixel twice.
bool offQuarters(qreal scale) { return scale * 4 != std::floor(scale * 4); }

// The nearest quarter of a device pixel.
qreal onQuarter(qreal devicePixels) { return std::round(devicePixels * 4) / 4; }

} // namespace

QFont printFont(FontSpec wanted, bool smooth)
{
    // Kept, as fontFor keeps its fonts: every print, repaint and measure uses it.
    static std::map<std::tuple<qreal, bool, bool>, QFont> made;
    auto [it, isNew] = made.try_emplace({wanted.points, wanted.bold, smooth});
    if (isNew) {
        it->second = fontFor(wanted);
        it->second.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    }
    return it->second;
}

void paint(QPainter& p, const DrawOp& op)
{
    const QPointF a = toQt(op.a);
    switch (op.kind) {
    case DrawOp::Kind::Line:
        p.setBrush(Qt::NoBrush);
        drawCrispLine(p, a, toQt(op.b), op.width, toQt(op.pen));
        break;
    case DrawOp::Kind::Circle:
        p.setPen(drawingPen(toQt(op.pen), op.width));
        p.setBrush(op.filled ? QBrush(toQt(op.fill)) : QBrush(Qt::NoBrush));
        p.drawEllipse(a, op.radius, op.radius);
        break;
    case DrawOp::Kind::Text:
        // Larger than the layout, as in a zoom or full screen, the text is smoothed as
        // the captions beside it are; at the layout's own size it stays as it was made.
        p.setFont(printFont(op.font, p.deviceTransform().m11() > 1 + 1e-9));
        p.setPen(toQt(op.pen));
        drawText(p, a, QString::fromStdString(op.text));
        break;
    }
}

QRectF bounds(const DrawOp& op)
{
    const QPointF a = toQt(op.a);
    const int width = op.width;
    switch (op.kind) {
    case DrawOp::Kind::Line: return QRectF(a, toQt(op.b)).normalized().adjusted(-width, -width, width, width);
    case DrawOp::Kind::Circle: {
        const qreal margin = std::ceil(op.radius) + width + 1;
        return QRectF(a, QSizeF()).adjusted(-margin, -margin, margin, margin);
    }
    case DrawOp::Kind::Text: {
        const QFont f = printFont(op.font);
        return QRectF(a, QSizeF(textWidth(f, QString::fromStdString(op.text)) + 2, QFontMetrics(f).height() + 2));
    }
    }
    return {};
}

void Drawing::renderAt(const DrawOpList& ops, int width, int height, qreal newZoom, qreal devicePixelRatio, qreal largestZoom)
{
    zoom = newZoom;
    const auto pixelsAcross = [&](int layoutPixels, qreal z) {
        return static_cast<int>(std::lround(layoutPixels * z * devicePixelRatio));
    };
    const int w = pixelsAcross(width, zoom), h = pixelsAcross(height, zoom);
    if (w > 0 && h > 0) {
        const std::size_t needed = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        std::unique_ptr<uchar[]> old; // the image painted in it goes first
        if (needed > capacity_) {
            const qreal most = std::max(zoom, largestZoom);
            capacity_ = std::max(needed, static_cast<std::size_t>(pixelsAcross(width, most)) *
                                             static_cast<std::size_t>(pixelsAcross(height, most)) * 4);
            old = std::exchange(pixels_, std::unique_ptr<uchar[]>(new uchar[capacity_]));
        }
        image = QImage(pixels_.get(), w, h, static_cast<qsizetype>(w) * 4, QImage::Format_RGB32);
    } else {
        image = QImage();
    }
    image.setDevicePixelRatio(devicePixelRatio);
    clear();
    QPainter p(&image);
    if (zoom != 1) p.scale(zoom, zoom);
    ops.forEach([&](const DrawOp& op) { paint(p, placed(op)); });
}

DrawOp Drawing::placed(const DrawOp& op) const
{
    const qreal scale = zoom * image.devicePixelRatio();
    if (op.kind != DrawOp::Kind::Circle || !offQuarters(scale)) return op;
    // There a dot is put on the nearest quarter of a device pixel, an eighth of a pixel
    // at most, which nobody sees; it then falls on one of sixteen fractions, and is
    // stamped. Every paint of the image puts it there, so that it is the same dot.
    DrawOp snapped = op;
    snapped.a = {onQuarter(op.a.x * scale) / scale, onQuarter(op.a.y * scale) / scale};
    return snapped;
}

void Drawing::clear()
{
    image.fill(back);
    if (picture.isNull()) return;
    QPainter p(&image);
    p.drawImage(QPoint(0, 0), picture);
}

bool Drawing::stamp(const DrawOp& op)
{
    // The lessons' colours are all opaque: a blend into the sprite and then into the
    // image would round differently from one blend into the image.
    if (op.kind != DrawOp::Kind::Circle || op.radius > 8) return false;
    const qreal scale = zoom * image.devicePixelRatio();
    QPointF centre = toQt(op.a) * scale;
    // A dot placed on a quarter lies there give or take the rounding of the product.
    if (offQuarters(scale)) centre = QPointF(onQuarter(centre.x()), onQuarter(centre.y()));
    const qreal cx = std::floor(centre.x()), cy = std::floor(centre.y());
    // An unfilled circle's fill colour is no part of its pixels; a filled one's is never
    // transparent here.
    const StampKey key{centre.x() - cx,
                       centre.y() - cy,
                       op.radius,
                       scale,
                       op.width,
                       toQt(op.pen).rgba(),
                       op.filled ? toQt(op.fill).rgba() : QRgb(0)};
    auto [it, isNew] = stamps_.try_emplace(key);
    Stamp& s = it->second;
    if (isNew) {
        // Painted as into the image, only moved by whole pixels, which Qt's raster
        // fills the same way anywhere.
        const int half = static_cast<int>(std::ceil((std::ceil(op.radius) + op.width + 1) * scale)) + 1;
        s.dx = s.dy = -half;
        s.pixels = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        s.pixels.fill(Qt::transparent);
        {
            QPainter p(&s.pixels);
            p.translate(half - cx, half - cy);
            p.scale(scale, scale);
            paint(p, op);
        }
        s.exact = true;
        for (int y = 0; y < s.pixels.height() && s.exact; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(s.pixels.constScanLine(y));
            for (int x = 0; x < s.pixels.width(); ++x)
                if (qAlpha(row[x]) != 0 && qAlpha(row[x]) != 255) s.exact = false;
        }
        // A lesson plotting at ever new fractions of a pixel does not grow this.
        if (stamps_.size() > 256) {
            Stamp kept = std::move(s);
            stamps_.clear();
            it = stamps_.emplace(key, std::move(kept)).first;
        }
    }
    const Stamp& kept = it->second;
    if (!kept.exact) return false;
    const int left = static_cast<int>(cx) + kept.dx, top = static_cast<int>(cy) + kept.dy;
    // Qt's clip at the image's edge moves a pixel or two of a figure crossing it.
    if (left < 0 || top < 0 || left + kept.pixels.width() > image.width() || top + kept.pixels.height() > image.height())
        return false;
    for (int y = 0; y < kept.pixels.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(kept.pixels.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(top + y)) + left;
        for (int x = 0; x < kept.pixels.width(); ++x)
            if (qAlpha(from[x]) == 255) to[x] = from[x];
    }
    return true;
}

void Drawing::paintAgain(const DrawOpList& ops, const QRect& area)
{
    const QRect clip = area & QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
    if (clip.isEmpty()) return;
    QPainter p(&image);
    p.setClipRect(clip);
    p.fillRect(clip, back);
    if (!picture.isNull()) p.drawImage(QPoint(0, 0), picture);
    if (zoom != 1) p.scale(zoom, zoom);
    ops.forEach([&](const DrawOp& op) {
        if (toDevice(bounds(op), zoom).intersects(clip)) paint(p, placed(op));
    });
}

void Drawing::paintOne(const DrawOp& op)
{
    const DrawOp at = placed(op);
    if (stamp(at)) return;
    QPainter p(&image);
    if (zoom != 1) p.scale(zoom, zoom);
    paint(p, at);
}

} // namespace forms::detail
