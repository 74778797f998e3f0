// The buttons and frames of the headless backend: nothing shows, and only the core
// decides what a click changes.
#include "forms/commandbutton.h"
#include "forms/testing/headless/part.h"

namespace forms::detail {

std::unique_ptr<NativePart> makePart(CommandButton&, const Row&) { return std::make_unique<headless::Part>(); }

} // namespace forms::detail
