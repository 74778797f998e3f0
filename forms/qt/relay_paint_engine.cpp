/*
 * Hands painting that arrives at one device straight on to a painter already active on another.
 * Pens, brushes and the like pass through as they change, but the transform and the clip are only
 * remembered, since both must be joined with the target's own transform. Every drawing call
 * therefore goes through follow first, which brings the target up to date.
 */
#include "forms/qt/relay_paint_engine.h"

#include <QPainter>
#include <QTextItem>

namespace forms::detail {

RelayPaintEngine::RelayPaintEngine(QPainter& target)
    : QPaintEngine(AllFeatures & ~(PaintOutsidePaintEvent | PorterDuff)), target_(target)
{
}

// The target's transform is read before follow first replaces it. The save here is undone by the
// restore in end, so the target gets its own state back.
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
    // This is the painter's clip alone; follow adds the system clip at each drawing call.
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) painterClip_ = painterClip(*painter());
}

void RelayPaintEngine::follow()
{
    const std::optional<QPainterPath> clip = withSystemClip(painterClip_, systemClip());
    // On the first call with no clip both optionals are empty and compare equal, so clipGiven_ is
    // what makes the target's clipping get set even then.
    if (!clipGiven_ || clip != givenClip_) {
        // The clip is in this device's units, so it is set under the base transform alone; under
        // the painter's transform it would be moved or scaled a second time.
        target_.setWorldTransform(base_);
        if (clip) target_.setClipPath(*clip);
        else target_.setClipping(false);
        givenClip_ = clip;
        clipGiven_ = true;
    }
    // Qt applies the left factor first: with a painter shift of 10 and a base scale of 2, x = 5
    // becomes 15, then 30.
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

RelayDevice::RelayDevice(QPainter& target)
    : ScreenResolutionDevice(QSize(target.device()->width(), target.device()->height())), engine_(target)
{
}

} // namespace forms::detail
