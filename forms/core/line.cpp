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
    // A level or upright line covers whole pixels: those of its ends and between, and
    // half its width, rounded down, either side of them. A slanting pen reaches half
    // its width beside the line, and one pixel more holds an end anywhere in its pixel.
    const bool upright = tx1_ == tx2_, level = ty1_ == ty2_;
    int marginX = (borderWidth_ + 1) / 2 + 1, marginY = marginX;
    if (upright != level) {
        marginX = upright ? borderWidth_ / 2 : 0;
        marginY = level ? borderWidth_ / 2 : 0;
    }
    const int left = std::min(px(tx1_), px(tx2_)) - marginX, right = std::max(px(tx1_), px(tx2_)) + marginX;
    const int top = std::min(px(ty1_), px(ty2_)) - marginY, bottom = std::max(px(ty1_), px(ty2_)) + marginY;
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace forms
