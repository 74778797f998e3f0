#pragma once
// Private to the forms layer: layout pixels become device pixels of the window at its
// zoom and, for the form's own children, shifted to where the layout is centred in
// full screen.
#include <cmath>

#include "forms/core/pixel_rect.h"

namespace forms {
class Container;
}

namespace forms::detail {

// Both edges are rounded, not the size, so that controls that meet in the layout still
// meet at every zoom.
inline PixelRect onDevice(const PixelRect& r, double zoom, int originX = 0, int originY = 0)
{
    if (zoom == 1) return {r.x + originX, r.y + originY, r.w, r.h};
    auto d = [zoom](int v) { return static_cast<int>(std::lround(v * zoom)); };
    const int x = d(r.x), y = d(r.y);
    return {x + originX, y + originY, d(r.x + r.w) - x, d(r.y + r.h) - y};
}

// The smallest rectangle that holds both; an empty one holds nothing.
inline PixelRect united(const PixelRect& a, const PixelRect& b)
{
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x = a.x < b.x ? a.x : b.x, y = a.y < b.y ? a.y : b.y;
    const int right = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
    const int bottom = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
    return {x, y, right - x, bottom - y};
}

// Where a container's layout origin sits in its native part: the centring offset of
// the form in full screen, nothing for the others.
struct Origin {
    int x = 0, y = 0;
};
Origin originIn(const Container& container);

} // namespace forms::detail
