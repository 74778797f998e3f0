// The buttons and frames of the headless backend: nothing shows, and only the core
// decides what a click changes.
#include "forms/testing/headless/buttons.h"

#include "forms/commandbutton.h"
#include "forms/frame.h"

namespace forms::headless {

CheckBoxPart& partOf(const CheckBox& box) { return dynamic_cast<CheckBoxPart&>(registeredPart(box)); }
OptionButtonPart& partOf(const OptionButton& option) { return dynamic_cast<OptionButtonPart&>(registeredPart(option)); }

} // namespace forms::headless

namespace forms::detail {

std::unique_ptr<NativePart> makePart(CommandButton&, const Row&) { return std::make_unique<headless::Part>(); }
std::unique_ptr<CheckPart> makePart(CheckBox& box, const Row&) { return std::make_unique<headless::CheckBoxPart>(box); }
std::unique_ptr<OptionPart> makePart(OptionButton& option, const Row&)
{
    return std::make_unique<headless::OptionButtonPart>(option);
}
std::unique_ptr<NativePart> makePart(Frame&, const Row&) { return std::make_unique<headless::Part>(); }

} // namespace forms::detail
