#pragma once
// Private to the forms layer: a rectangle in whole pixels of a container's client area.

namespace forms::detail {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

} // namespace forms::detail
