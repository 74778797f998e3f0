#include "forms/qt/surface_canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include "forms/form.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {
constexpr double largestZoom = Form::zoomSteps[std::size(Form::zoomSteps) - 1];
// A control larger than this on the screen, in pixels, is painted afresh every time.
constexpr qint64 keptPixelsAtMost = 1 << 20;
} // namespace

SurfaceCanvas::SurfaceCanvas(Surface& owner, QWidget* parent) : QWidget(parent), owner_(owner)
{
    // Everything is painted here from the layers below; nothing underneath shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceCanvas::setPicture(const QString& path)
{
    picturePath_ = path;
    natural_ = QImage(path);
    picture_ = natural_;
}

QImage SurfaceCanvas::sharpest(double pixelsPerPixel) const
{
    const int copy = pixelsPerPixel <= 2 ? 2 : 3;
    QImage& image = copies_[copy - 2];
    if (image.isNull()) {
        const QFileInfo file(picturePath_);
        image =
            QImage(file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@%1x.").arg(copy) + file.suffix());
        if (image.isNull()) image = natural_;
    }
    return image;
}

void SurfaceCanvas::zoomChanged()
{
    const double z = owner_.form().zoom();
    if (natural_.isNull()) {
    } else if (z == 1) {
        picture_ = natural_;
    } else {
        const qreal dpr = devicePixelRatioF();
        const QSize size(static_cast<int>(std::lround(natural_.width() * z * dpr)),
                         static_cast<int>(std::lround(natural_.height() * z * dpr)));
        const QImage source = sharpest(z * dpr);
        picture_ = source.size() == size ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture_.setDevicePixelRatio(dpr);
    }
    drawing_.back = toQt(owner_.backColor());
    drawing_.picture = picture_;
    drawing_.renderAt(owner_.drawOps(), owner_.clientWidth(), owner_.clientHeight(), z, qApp ? qApp->devicePixelRatio() : 1.0,
                      largestZoom);
    update();
}

void SurfaceCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (VectorPass::active()) {
        paintVectors(p);
        return;
    }
    const double z = owner_.form().zoom();
    const QPoint origin = originOf(owner_);
    const QRegion area = event->region();
    // The back colour, picture and drawing are one opaque image at the zoom's size,
    // copied one rectangle of the area at a time: clipped to a plain rectangle, Qt
    // copies just that part of the image, where a clip of several rectangles makes it
    // blend the whole image, on worker threads, for every repaint. Only full screen
    // has margins beside it.
    const QImage& image = drawing_.image;
    const QRectF imageArea(origin, image.deviceIndependentSize());
    p.translate(origin);
    if (z != 1) p.scale(z, z);
    const QTransform toArea = p.worldTransform();
    p.resetTransform();
    Painter painter(p);
    // Only the controls that reach into the area being repainted are drawn: a step of
    // a run repaints a few small areas, and laying out the text of every label for
    // each of them would cost more than the step itself. The margin is the one the
    // surface adds to every area it asks to repaint.
    const int margin = repaintMargin;
    reaching_.clear();
    for (const Windowless* child : owner_.paintOrder()) {
        if (!child->visible()) continue;
        const QRect reach = toDevice(child->paintedArea(), z, origin).adjusted(-margin, -margin, margin, margin);
        if (area.intersects(reach)) reaching_.push_back({child, reach, kept(*child, reach, toArea)});
    }
    // Layer by layer, in paint order, so that every pixel gets the image and then each
    // control above the one below. The rectangles of a step's area cut each other's
    // bands: a control painted afresh, stroked once for every rectangle it met, is
    // painted once over all of the area it reaches. The image and the kept copies
    // between two such controls are still copied a rectangle at a time, each under a
    // plain clip they share.
    auto from = reaching_.cbegin();
    for (bool withImage = true;; withImage = false) {
        const auto to = std::find_if(from, reaching_.cend(), [](const Reaching& r) { return !r.kept; });
        for (const QRect& part : area) {
            const auto meets = [&](const Reaching& r) { return part.intersects(r.reach); };
            if (!withImage && std::none_of(from, to, meets)) continue;
            p.setClipRect(part);
            if (withImage) {
                if (!imageArea.contains(part)) p.fillRect(part, toQt(owner_.backColor()));
                p.drawImage(origin, image);
            }
            for (auto r = from; r != to; ++r)
                if (meets(*r)) p.drawImage(r->kept->at.topLeft(), r->kept->pixels);
        }
        if (to == reaching_.cend()) break;
        p.save();
        p.setClipRegion(area.intersected(to->reach));
        p.setWorldTransform(toArea);
        to->child->paint(painter);
        p.restore();
        from = std::next(to);
    }
}

const SurfaceCanvas::Kept* SurfaceCanvas::kept(const Windowless& child, const QRect& reach, const QTransform& toArea)
{
    // Controls that come and go with a lesson's arrays leave no copies behind for long.
    if (kept_.size() > 2 * owner_.paintOrder().size() + 16) {
        for (auto it = kept_.begin(); it != kept_.end();) {
            const auto& order = owner_.paintOrder();
            it = std::find(order.begin(), order.end(), it->first) == order.end() ? kept_.erase(it) : std::next(it);
        }
    }
    Kept& k = kept_[&child];
    const double z = owner_.form().zoom();
    const QPoint origin = originOf(owner_);
    if (k.look != child.look() || k.zoom != z || k.origin != origin) {
        // Changed since it was last painted: painted as it is until it stays so.
        k = Kept{};
        k.look = child.look();
        k.zoom = z;
        k.origin = origin;
        return nullptr;
    }
    if (!k.pixels.isNull()) return k.exact ? &k : nullptr;
    // Painted once as it looks now: kept from this paint on, if the copy is exact. A
    // label's text is smoothed to suit the device it is painted on, which a copy made
    // once cannot follow, and a device pixel ratio other than 1 is left alone too.
    if (child.kind() == Kind::Label || devicePixelRatioF() != 1 || qint64(reach.width()) * reach.height() > keptPixelsAtMost)
        return nullptr;
    k.at = reach;
    k.pixels = QImage(reach.size(), QImage::Format_ARGB32_Premultiplied);
    k.pixels.fill(Qt::transparent);
    {
        QPainter sp(&k.pixels);
        sp.setWorldTransform(toArea * QTransform::fromTranslate(-reach.x(), -reach.y()));
        Painter painter(sp);
        child.paint(painter);
    }
    // Every pixel covered wholly or not at all, and none at the edge, where the reach
    // would have cut the control off. A copy can be a million pixels: each row is read
    // to its end without a branch, a pixel partly covered when its alpha, the top byte,
    // is from 1 to 254.
    const int w = k.pixels.width(), h = k.pixels.height();
    k.exact = true;
    for (int y = 0; y < h && k.exact; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(k.pixels.constScanLine(y));
        bool wrong = qAlpha(line[0]) != 0 || qAlpha(line[w - 1]) != 0;
        if (y == 0 || y == h - 1)
            for (int x = 1; x < w - 1; ++x) wrong |= qAlpha(line[x]) != 0;
        else
            for (int x = 1; x < w - 1; ++x) wrong |= line[x] - 0x01000000u < 0xFE000000u;
        k.exact = !wrong;
    }
    if (!k.exact) k.pixels = QImage(1, 1, QImage::Format_ARGB32_Premultiplied); // not tried again until it changes
    return k.exact ? &k : nullptr;
}

void SurfaceCanvas::paintVectors(QPainter& p) const
{
    const double z = owner_.form().zoom();
    p.translate(originOf(owner_));
    p.scale(z, z);
    const QRectF client(0, 0, owner_.clientWidth(), owner_.clientHeight());
    p.setClipRect(client, Qt::IntersectClip);
    p.fillRect(client, toQt(owner_.backColor()));
    if (!natural_.isNull()) {
        // Enough pixels for the painter's scale, and smoothed on the way down.
        const double scale = p.deviceTransform().m11();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(natural_.size())), scale <= 1 ? natural_ : sharpest(scale));
    }
    owner_.drawOps().forEach([&](const DrawOp& op) { detail::paint(p, op); });
    Painter painter(p);
    for (const Windowless* child : owner_.paintOrder()) {
        if (!child->visible()) continue;
        p.save();
        child->paint(painter);
        p.restore();
    }
}

CanvasPart::CanvasPart(SurfaceCanvas* canvas, int inset) : canvas_(canvas), inset_(inset) { host_.widget = canvas; }

void CanvasPart::cleared()
{
    if (!canvas_) return;
    canvas_->drawing().clear();
    canvas_->update();
}

void CanvasPart::drawn(const DrawOp& op)
{
    if (!canvas_) return;
    canvas_->drawing().paintOne(op);
    const Surface& owner = canvas_->owner();
    canvas_->update(toDevice(bounds(op), owner.form().zoom(), originOf(owner)));
}

void CanvasPart::redrawn(const DrawOp& op)
{
    if (!canvas_) return;
    const Surface& owner = canvas_->owner();
    const double z = owner.form().zoom();
    canvas_->drawing().paintAgain(owner.drawOps(), toDevice(bounds(op), z));
    canvas_->update(toDevice(bounds(op), z, originOf(owner)));
}

void CanvasPart::repaint(const PixelRect& area)
{
    if (canvas_) canvas_->update(canvas_->onCanvas(area));
}

void CanvasPart::moved(const Windowless& child, const PixelRect& before)
{
    if (canvas_) canvas_->moved(child, before);
}

QRect SurfaceCanvas::onCanvas(const PixelRect& area) const
{
    const int margin = repaintMargin;
    return toDevice(area, owner_.form().zoom(), originOf(owner_)).adjusted(-margin, -margin, margin, margin);
}

void SurfaceCanvas::moved(const Windowless& child, const PixelRect& before)
{
    if (!moved_.try_emplace(&child, before).second) return;
    if (watched_ != window()) {
        if (watched_) watched_->removeEventFilter(this);
        watched_ = window();
        watched_->installEventFilter(this);
    }
    const QRect left = onCanvas(before);
    update(left);
    // Qt asks the window to paint only for an area it shows; the new place must be
    // repainted however far away the old one was.
    if (!isVisible() || !rect().intersects(left))
        QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

// Just before the window paints: each moved child's old place and its new one. A child
// no longer among the surface's had its old place repainted when it first moved.
void SurfaceCanvas::repaintMoved()
{
    if (moved_.empty()) return;
    for (const Windowless* child : owner_.paintOrder()) {
        const auto found = moved_.find(child);
        if (found == moved_.end()) continue;
        update(onCanvas(found->second));
        update(onCanvas(child->paintedArea()));
    }
    moved_.clear();
}

bool SurfaceCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_ && event->type() == QEvent::UpdateRequest) repaintMoved();
    return QWidget::eventFilter(watched, event);
}

void CanvasPart::zoomChanged()
{
    if (!canvas_) return;
    if (inset_ > 0) {
        // Inside the box's border, which grows with the zoom.
        const Surface& owner = canvas_->owner();
        const int inset = static_cast<int>(std::lround(inset_ * owner.form().zoom()));
        const QRect outer = toQt(owner.deviceRect());
        canvas_->setGeometry(inset, inset, outer.width() - 2 * inset, outer.height() - 2 * inset);
    }
    canvas_->zoomChanged();
}

int CanvasPart::lineHeight(const FontSpec& font) const { return QFontMetrics(printFont(font)).height(); }

SurfaceCanvas& canvasOf(const Surface& surface) { return *static_cast<SurfaceCanvas*>(widgetOf(surface.childHost())); }

} // namespace forms::detail
