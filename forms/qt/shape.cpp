/*
 * Paints a shape in layout pixels: the box is cut to a square where the shape asks for one, then
 * filled, then outlined.
 */
#include "forms/shape.h"

#include <algorithm>

#include "forms/qt/native.h"

namespace forms {

void Shape::paint(detail::Painter& painter) const
{
    QPainter& p = painter.qt;
    QRectF box = detail::toQt(pixelRect());
    if (shape_ == Square || shape_ == Circle) {
        // A 40 by 20 box gives a side of 20, centred, so it spans 10 to 30 across.
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    const bool round = shape_ == Oval || shape_ == Circle;
    p.setRenderHint(QPainter::Antialiasing, round);
    // The border lies inside the box, as wide as it is set.
    const qreal inset = borderStyle_ == BorderStyle::None ? 0 : borderWidth_ / 2.0;
    // A pen straddles its outline: with a width of 4, an inset of 2 puts the stroke's outer edge
    // on the box.
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    auto fill = [&](Color c) {
        p.setPen(Qt::NoPen);
        p.setBrush(detail::toQt(c));
        round ? p.drawEllipse(inner) : p.drawRect(inner);
    };
    // The order matters: a solid fill covers the back colour, and the border goes over both.
    if (backStyle_ == BackStyle::Opaque) fill(backColor_);
    if (fillStyle_ == FillStyle::Solid) fill(fillColor_);
    if (borderStyle_ != BorderStyle::None) {
        QPen pen(detail::toQt(borderColor_));
        pen.setWidthF(borderWidth_);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        round ? p.drawEllipse(inner) : p.drawRect(inner);
    }
}

} // namespace forms
