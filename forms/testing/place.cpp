#include "forms/line.h"
#include "forms/testing.h"

namespace forms::testing {

std::array<Single, 4> placeOf(const Control& control)
{
    if (auto* line = dynamic_cast<const Line*>(&control)) return {line->x1(), line->y1(), line->x2(), line->y2()};
    auto box = [](const auto& c) { return std::array<Single, 4>{c.left(), c.top(), c.width(), c.height()}; };
    if (auto* windowed = dynamic_cast<const Windowed*>(&control)) return box(*windowed);
    if (auto* figure = dynamic_cast<const Boxed<Windowless>*>(&control)) return box(*figure);
    return {};
}

} // namespace forms::testing
