// Lines and shapes are the core's data; a headless backend paints none of them.
#include "forms/line.h"
#include "forms/shape.h"

namespace forms {

void Line::paint(detail::Painter&) const {}
void Shape::paint(detail::Painter&) const {}

} // namespace forms
