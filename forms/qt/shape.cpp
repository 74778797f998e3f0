#include "forms/shape.h"

#include <algorithm>

#include "forms/qt/native.h"

namespace forms {

Shape::Shape(Container* container, const Row& row) : Boxed(container, row)
{
    const Further& f = row.further;
    shape_ = f.shape.value_or(shape_);
    backStyle_ = f.backStyle.value_or(backStyle_);
    fillStyle_ = f.fillStyle.value_or(fillStyle_);
    borderStyle_ = f.borderStyle.value_or(borderStyle_);
    if (f.borderWidth > 0) borderWidth_ = *f.borderWidth;
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fill != unset) fillColor_ = row.colors.fill;
    if (row.colors.border != unset) borderColor_ = row.colors.border;
}

Shape::Shape(const Shape& original, const std::string& name)
    : Boxed(original, name)
    , shape_(original.shape_)
    , backColor_(original.backColor_)
    , backStyle_(original.backStyle_)
    , fillColor_(original.fillColor_)
    , fillStyle_(original.fillStyle_)
    , borderColor_(original.borderColor_)
    , borderStyle_(original.borderStyle_)
    , borderWidth_(original.borderWidth_)
{
}

std::unique_ptr<Control> Shape::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new Shape(*this, name)); }

void Shape::setBackColor(Color c)
{
    if (c == backColor_) return;
    backColor_ = c;
    refresh();
}

void Shape::paint(detail::Painter& painter) const
{
    QPainter& p = painter.qt;
    QRectF box = detail::toQt(pixelRect());
    if (shape_ == Square || shape_ == Circle) {
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    const bool round = shape_ == Oval || shape_ == Circle;
    p.setRenderHint(QPainter::Antialiasing, round);
    // The border lies inside the box, as wide as it is set.
    const qreal inset = borderStyle_ == BorderStyle::None ? 0 : borderWidth_ / 2.0;
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    auto fill = [&](Color c) {
        p.setPen(Qt::NoPen);
        p.setBrush(detail::toQt(c));
        round ? p.drawEllipse(inner) : p.drawRect(inner);
    };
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
