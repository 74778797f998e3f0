#include "forms/qt/relay_paint_engine.h"

#include <climits>
#include <cmath>

#include <QPainter>
#include <QTextItem>

namespace forms::detail {

RelayPaintEngine::RelayPaintEngine(QPainter& target)
    : QPaintEngine(AllFeatures & ~(PaintOutsidePaintEvent | PorterDuff)), target_(target)
{
}

bool RelayPaintEngine::begin(QPaintDevice*)
{
    base_ = target_.worldTransform();
    transform_ = QTransform();
    painterClip_.reset();
    givenClip_.reset();
    clipGiven_ = false;
    target_.save();
    setActive(true);
    return true;
}

bool RelayPaintEngine::end()
{
    target_.restore();
    setActive(false);
    return true;
}

void RelayPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyPen) target_.setPen(state.pen());
    if (flags & DirtyBrush) target_.setBrush(state.brush());
    if (flags & DirtyBrushOrigin) target_.setBrushOrigin(state.brushOrigin());
    if (flags & DirtyBackground) target_.setBackground(state.backgroundBrush());
    if (flags & DirtyBackgroundMode) target_.setBackgroundMode(state.backgroundMode());
    if (flags & DirtyHints) target_.setRenderHints(state.renderHints());
    if (flags & DirtyCompositionMode) target_.setCompositionMode(state.compositionMode());
    if (flags & DirtyOpacity) target_.setOpacity(state.opacity());
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
        // The painter keeps every clip it was given as one path in its present
        // coordinates; in device units it stays right whatever the transform does next.
        if (painter()->hasClipping()) painterClip_ = painter()->deviceTransform().map(painter()->clipPath());
        else painterClip_.reset();
    }
}

void RelayPaintEngine::follow()
{
    std::optional<QPainterPath> clip = painterClip_;
    // A widget rendered here is clipped to its own rectangle by the system clip,
    // which the painter's state does not carry.
    const QRegion system = systemClip();
    if (!system.isEmpty()) {
        QPainterPath area;
        area.addRegion(system);
        clip = clip ? clip->intersected(area) : area;
    }
    if (!clipGiven_ || clip != givenClip_) {
        target_.setWorldTransform(base_);
        if (clip) target_.setClipPath(*clip);
        else target_.setClipping(false);
        givenClip_ = clip;
        clipGiven_ = true;
    }
    target_.setWorldTransform(transform_ * base_);
}

void RelayPaintEngine::drawPath(const QPainterPath& path)
{
    follow();
    target_.drawPath(path);
}

void RelayPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    follow();
    switch (mode) {
    case PolylineMode: target_.drawPolyline(points, pointCount); break;
    case ConvexMode: target_.drawConvexPolygon(points, pointCount); break;
    case OddEvenMode: target_.drawPolygon(points, pointCount, Qt::OddEvenFill); break;
    case WindingMode: target_.drawPolygon(points, pointCount, Qt::WindingFill); break;
    }
}

void RelayPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr)
{
    follow();
    target_.drawPixmap(r, pixmap, sr);
}

void RelayPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags)
{
    follow();
    target_.drawImage(r, image, sr, flags);
}

void RelayPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    follow();
    target_.drawTextItem(p, textItem);
}

RelayDevice::RelayDevice(QPainter& target) : size_(target.device()->width(), target.device()->height()), engine_(target) {}

int RelayDevice::metric(PaintDeviceMetric metric) const
{
    // The painter's scale makes the target's units; the resolution stays a screen's,
    // as the widgets laid out their text for.
    constexpr int dpi = 96;
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * 25.4 / dpi));
    case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * 25.4 / dpi));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace forms::detail
