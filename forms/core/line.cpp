#include "forms/line.h"

#include <algorithm>
#include <cmath>

namespace forms {

Line::Line(Container* container, const Row& row)
    : Windowless(container, row)
    , tx1_(unitsToTwips(row.x1()))
    , ty1_(unitsToTwips(row.y1()))
    , tx2_(unitsToTwips(row.x2()))
    , ty2_(unitsToTwips(row.y2()))
{
    if (row.further.borderWidth > 0) borderWidth_ = *row.further.borderWidth;
    borderStyle_ = row.further.borderStyle.value_or(borderStyle_);
    if (row.colors.border != unset) borderColor_ = row.colors.border;
}

Line::Line(const Line& original, const std::string& name)
    : Windowless(original, name)
    , tx1_(original.tx1_)
    , ty1_(original.ty1_)
    , tx2_(original.tx2_)
    , ty2_(original.ty2_)
    , borderWidth_(original.borderWidth_)
    , borderStyle_(original.borderStyle_)
    , borderColor_(original.borderColor_)
{
}

std::unique_ptr<Control> Line::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new Line(*this, name)); }

Single Line::x1() const { return twipsToUnits(tx1_); }
Single Line::y1() const { return twipsToUnits(ty1_); }
Single Line::x2() const { return twipsToUnits(tx2_); }
Single Line::y2() const { return twipsToUnits(ty2_); }

void Line::setEnd(double& end, Single v)
{
    const double twips = unitsToTwips(v);
    if (twips == end) return;
    end = twips;
    refresh();
}

void Line::setX1(Coordinate v) { setEnd(tx1_, v); }
void Line::setY1(Coordinate v) { setEnd(ty1_, v); }
void Line::setX2(Coordinate v) { setEnd(tx2_, v); }
void Line::setY2(Coordinate v) { setEnd(ty2_, v); }

detail::PixelRect Line::paintedArea() const
{
    auto px = [](double twips) { return static_cast<int>(std::floor(twips / twipsPerPixel)); };
    // A pen reaches half its width beside the line; one pixel more holds an end that
    // lies anywhere inside its pixel.
    const int margin = (borderWidth_ + 1) / 2 + 1;
    const int left = std::min(px(tx1_), px(tx2_)) - margin, right = std::max(px(tx1_), px(tx2_)) + margin;
    const int top = std::min(px(ty1_), px(ty2_)) - margin, bottom = std::max(px(ty1_), px(ty2_)) + margin;
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace forms
