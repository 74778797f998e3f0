#include "forms/testing/headless/part.h"

#include <map>
#include <stdexcept>

namespace forms::headless {

namespace {
std::map<const Control*, Part*>& registered()
{
    static std::map<const Control*, Part*> parts;
    return parts;
}
} // namespace

Part::Part(const Control& control) : control_(&control) { registered()[control_] = this; }

Part::~Part()
{
    if (control_) registered().erase(control_);
}

Part& registeredPart(const Control& control)
{
    auto it = registered().find(&control);
    if (it == registered().end()) throw std::logic_error("a control with no registered headless part");
    return *it->second;
}

void Part::join(NativePart&, const detail::PixelRect&) {}
void Part::place(const detail::PixelRect&) {}
void Part::setVisible(bool) {}
void Part::setEnabled(bool) {}
void Part::leaveOutOfTabOrder() {}
void Part::setFont(const FontSpec&, double) {}
void Part::setAccessibleName(const std::string& name) { name_ = name; }
std::string Part::accessibleName() const { return name_; }

} // namespace forms::headless
