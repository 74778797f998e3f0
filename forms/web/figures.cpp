// Lines and shapes as the page paints them: drawing operations on their container's
// canvas, in its layout pixels, drawn there by elements.js as the desktop draws them.
#include <algorithm>
#include <string>

#include "forms/line.h"
#include "forms/shape.h"
#include "forms/web/windowless.h"

namespace forms {

using web::cssOf;
using web::numberOf;

void Line::paint(detail::Painter& painter) const
{
    if (borderStyle_ == BorderStyle::None) return;
    // Dashes show only on thin lines, as on the desktop the lessons were drawn for.
    const bool dashed = borderStyle_ == BorderStyle::Dash && borderWidth_ == 1;
    painter.add("[\"line\"," + numberOf(tx1_ / twipsPerPixel) + "," + numberOf(ty1_ / twipsPerPixel) + "," +
                numberOf(tx2_ / twipsPerPixel) + "," + numberOf(ty2_ / twipsPerPixel) + "," + std::to_string(borderWidth_) + "," +
                cssOf(borderColor_) + "," + (dashed ? "1" : "0") + "]");
}

// A square or circle takes the shorter side of its box and stands centred in it; the
// border lies inside the box, as wide as it is set.
void Shape::paint(detail::Painter& painter) const
{
    const detail::PixelRect box = pixelRect();
    double x = box.x, y = box.y, w = box.w, h = box.h;
    if (shape_ == Square || shape_ == Circle) {
        const double side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    const bool round = shape_ == Oval || shape_ == Circle;
    const bool border = borderStyle_ != BorderStyle::None;
    painter.add("[\"shape\"," + std::string(round ? "1" : "0") + "," + numberOf(x) + "," + numberOf(y) + "," + numberOf(w) + "," +
                numberOf(h) + "," + (backStyle_ == BackStyle::Opaque ? cssOf(backColor_) : "\"\"") + "," +
                (fillStyle_ == FillStyle::Solid ? cssOf(fillColor_) : "\"\"") + "," + (border ? cssOf(borderColor_) : "\"\"") +
                "," + std::to_string(border ? borderWidth_ : 0) + "]");
}

} // namespace forms
