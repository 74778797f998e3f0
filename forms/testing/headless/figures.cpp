// Lines are the core's data; a headless backend paints none of them.
#include "forms/line.h"

namespace forms {

void Line::paint(detail::Painter&) const {}

} // namespace forms
