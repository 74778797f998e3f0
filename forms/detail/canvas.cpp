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
    p.setClipRegion(event->region());
    p.fillRect(rect(), toQt(owner_.backColor()));
    if (!picture_.isNull()) p.drawImage(QPoint(0, 0), picture_);
    p.drawImage(QPoint(0, 0), owner_.drawing().image);
    Painter painter(p);
    for (const Windowless* child : owner_.paintOrder()) {
        if (!child->visible()) continue;
        p.save();
        child->paint(painter);
        p.restore();
    }
}

} // namespace forms::detail
