#include "forms/line.h"

#include "forms/qt/crisp_line.h"
#include "forms/qt/native.h"

namespace forms {

void Line::paint(detail::Painter& painter) const
{
    if (borderStyle_ == BorderStyle::None) return;
    // Dashes show only on thin lines, as on the desktop the lessons were drawn for.
    const auto dashes =
        borderStyle_ == BorderStyle::Dash && borderWidth_ == 1 ? detail::LineDashes::Dashed : detail::LineDashes::Solid;
    auto px = [](double twips) { return twips / twipsPerPixel; };
    detail::drawCrispLine(painter.qt, QPointF(px(tx1_), px(ty1_)), QPointF(px(tx2_), px(ty2_)), borderWidth_,
                          detail::toQt(borderColor_), dashes);
}

} // namespace forms
