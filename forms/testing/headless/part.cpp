#include "forms/testing/headless/part.h"

namespace forms::headless {

void Part::join(NativePart&, const detail::PixelRect&) {}
void Part::place(const detail::PixelRect&) {}
void Part::setVisible(bool) {}
void Part::setEnabled(bool) {}
void Part::leaveOutOfTabOrder() {}
void Part::setFont(const FontSpec&, double) {}
void Part::setAccessibleName(const std::string& name) { name_ = name; }
std::string Part::accessibleName() const { return name_; }

} // namespace forms::headless
