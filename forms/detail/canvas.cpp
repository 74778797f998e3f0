#include "forms/detail/canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include "forms/detail/native.h"
#include "forms/surface.h"

namespace forms::detail {

Canvas::Canvas(Surface& owner, QWidget* parent) : QWidget(parent), owner_(owner)
{
    // Everything is painted here from the layers below; nothing underneath shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRegion area = event->region();
    // The layers below the controls, one rectangle of the area at a time: clipped to a
    // plain rectangle, Qt copies just that part of each image, where a clip of several
    // rectangles makes it blend the whole image, on worker threads, for every repaint.
    for (const QRect& part : area) {
        p.setClipRect(part);
        p.fillRect(part, toQt(owner_.backColor()));
        if (!picture_.isNull()) p.drawImage(QPoint(0, 0), picture_);
        p.drawImage(QPoint(0, 0), owner_.drawing().image);
    }
    p.setClipRegion(area);
    Painter painter(p);
    // Only the controls that reach into the area being repainted are drawn: a step of
    // a run repaints a few small areas, and laying out the text of every label for
    // each of them would cost more than the step itself. The margin is the one the
    // surface adds to every area it asks to repaint.
    for (const Windowless* child : owner_.paintOrder()) {
        if (!child->visible()) continue;
        if (!area.intersects(toQt(child->paintedArea()).adjusted(-3, -3, 3, 3))) continue;
        p.save();
        child->paint(painter);
        p.restore();
    }
}

} // namespace forms::detail
